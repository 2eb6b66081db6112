/*
 * Checks the PayPal payment settings held by a CIntegratedWebServices object: defaults, the
 * readable summary, item access and the archive round trip. FilledPayment sets up product,
 * subscription and donation data together, and the payment type picks which of them the summary
 * prints. Archive tests save through CTestArchive, in some cases edit the text lines, load into
 * another object and compare getters or whole summaries. Amounts, quantities and the number of
 * recurrences are text, not numbers, so "12.50" keeps its last zero.
 */
#include <QStringList>
#include <gtest/gtest.h>

#include "Conditions.h"
#include "InvalidArgException.h"
#include "ModelTestUtils.h"
#include "PayPalSettings.h"
#include "TestArchive.h"
#include "qtprinters.h"

namespace {

// Fills the three kinds of payment at once, though a payment has one type, so that a test can
// switch the type and see another section without more setup. The pointer returned comes from
// services and must not be used after it is gone.
CPaypalStdDS* FilledPayment(CIntegratedWebServices& services)
{
    services.EnablePaypalStd(true);
    CPaypalStdDS* paypal = services.GetPaypalStd();
    paypal->SetEmail(QStringLiteral("shop@example.com"));
    paypal->SetTestMode(true);
    paypal->SetCurrency(QStringLiteral("EUR"));
    paypal->SetPaymentType(CPaypalStdDS::eSubscription);
    CPaypalProductSettings* products = paypal->GetProductSettings();
    products->AddItem(QStringLiteral("Book"), QStringLiteral("12.50"), QStringLiteral("2"));
    // A quantity need not be a number; this one is kept and printed as the text %qty%.
    products->AddItem(QStringLiteral("Pen"), QStringLiteral("1"), QStringLiteral("%qty%"));
    products->SetAdditionalCharges(QStringLiteral("5"), QStringLiteral("1.20"), QStringLiteral("10%"));
    CPaypalSubscriptionSettings* subscription = paypal->GetSubscriptionSettings();
    subscription->SetName(QStringLiteral("Club"));
    subscription->SetPrice(QStringLiteral("9.99"));
    subscription->SetBillingCycle(2, CPaypalSubscriptionSettings::eWeek);
    subscription->SetRecurringFinite(true);
    subscription->SetRecurTimes(QStringLiteral("12"));
    subscription->SetTrial(7, CPaypalSubscriptionSettings::eDay, QStringLiteral("0.00"));
    CPaypalDonationSettings* donation = paypal->GetDonationSettings();
    donation->SetDescription(QStringLiteral("Roof fund"));
    donation->SetAmount(QStringLiteral("20"));
    paypal->SetConditional(true);
    // This object ends with the function, yet the archive test saves the payment later and expects
    // the source Pay back. The list therefore has to keep its own copy of the condition, not the
    // pointer.
    CConditionalValidation condition;
    condition.SetData(QStringLiteral("Pay"), eCondChecked, QString());
    paypal->GetConditions()->Add(&condition);
    return paypal;
}

} // namespace

// ------------------------------------------------------------------ Defaults

TEST(PaypalSettings, Defaults)
{
    // The PayPal object exists even while the service is switched off. The enabled flag, not a
    // null pointer, tells whether PayPal is in use.
    CIntegratedWebServices services;
    EXPECT_FALSE(services.IsPayPalStdEnabled());
    const CPaypalStdDS* paypal = services.GetPaypalStd();
    ASSERT_NE(paypal, nullptr);
    EXPECT_EQ(paypal->GetEmail(), QString());
    EXPECT_FALSE(paypal->IsTestMode());
    EXPECT_EQ(paypal->GetCurrencyCode(), QString());
    EXPECT_EQ(paypal->GetPaymentType(), CPaypalStdDS::eProduct);
    EXPECT_FALSE(paypal->IsConditional());
    EXPECT_EQ(paypal->GetConditions()->GetCount(), 0);
    EXPECT_EQ(paypal->GetProductSettings()->GetItemCount(), 0);
    EXPECT_EQ(paypal->GetDonationSettings()->GetDescription(), QString());

    const CPaypalSubscriptionSettings* sub = paypal->GetSubscriptionSettings();
    int length = 0, type = 0;
    QString price;
    sub->GetBillingCycle(length, type);
    EXPECT_EQ(length, 1);
    EXPECT_EQ(type, CPaypalSubscriptionSettings::eMonth);
    EXPECT_FALSE(sub->IsRecurringFinite());
    // A trial length of 0 means no trial, and the summary then leaves out both trial lines. The
    // price "0" is the text that the summary turns into Free once there is a trial.
    sub->GetTrial(length, type, price);
    EXPECT_EQ(length, 0);
    EXPECT_EQ(type, CPaypalSubscriptionSettings::eMonth);
    EXPECT_EQ(price, QStringLiteral("0"));
}

// ----------------------------------------------------------------- Summaries

TEST(PaypalSummary, ProductPayment)
{
    CIntegratedWebServices services;
    CPaypalStdDS* paypal = FilledPayment(services);
    // FilledPayment leaves the type at subscription; after this call the same data prints its
    // items and charges. One blank line follows the head and each item.
    paypal->SetPaymentType(CPaypalStdDS::eProduct);
    EXPECT_EQ(paypal->GetSummary(), QStringLiteral("Email : shop@example.com\n"
                                                   "Test Mode : Yes\n"
                                                   "Currency : EUR\n"
                                                   "Payment Type : Product/Service\n"
                                                   "\n"
                                                   "Item Name: Book\n"
                                                   "Unit Price: 12.50\n"
                                                   "Quantity: 2\n"
                                                   "\n"
                                                   "Item Name: Pen\n"
                                                   "Unit Price: 1\n"
                                                   "Quantity: %qty%\n"
                                                   "\n"
                                                   "Shipping Charge : 5\n"
                                                   "Tax : 1.20\n"
                                                   "Discount : 10%\n"));
}

// The three charge lines are printed even when empty, and the blank line before them stays when
// there are no items.
TEST(PaypalSummary, ProductsWithoutItemsOrCharges)
{
    CPaypalProductSettings products;
    EXPECT_EQ(products.GetSummary(), QStringLiteral("\nShipping Charge : \nTax : \nDiscount : \n"));
}

TEST(PaypalSummary, SubscriptionAndDonation)
{
    CIntegratedWebServices services;
    CPaypalStdDS* paypal = FilledPayment(services);
    paypal->SetTestMode(false);
    EXPECT_EQ(paypal->GetSummary(), QStringLiteral("Email : shop@example.com\n"
                                                   "Test Mode : No\n"
                                                   "Currency : EUR\n"
                                                   "Payment Type : Subscription\n"
                                                   "Subscription Name: Club\n"
                                                   "Amount: 9.99\n"
                                                   "Billing cycle: Every 2 Weeks\n"
                                                   "Recur 12 times\n"
                                                   "Trial Period: 7 Days\n"
                                                   "Trial Price: 0.00\n"));
    paypal->SetPaymentType(CPaypalStdDS::eDonation);
    EXPECT_EQ(paypal->GetSummary(), QStringLiteral("Email : shop@example.com\n"
                                                   "Test Mode : No\n"
                                                   "Currency : EUR\n"
                                                   "Payment Type : Donation\n"
                                                   "Desciption: Roof fund\n"
                                                   "Amount: 20\n"));
    // A type outside the three known ones is accepted: the summary keeps the head, leaves the
    // type's name empty and prints no section.
    paypal->SetPaymentType(4);
    EXPECT_EQ(paypal->GetSummary(), QStringLiteral("Email : shop@example.com\n"
                                                   "Test Mode : No\n"
                                                   "Currency : EUR\n"
                                                   "Payment Type : \n"));
}

// The rows cover, in order: an endless cycle with the singular Month and no trial; plurals and a
// trial price of exactly "0", which reads Free; a finite run with the price " 0", which is not
// trimmed and so is not Free; and the unknown unit type 9, which leaves an empty word after the
// space.
TEST(PaypalSummary, SubscriptionCycleRecurrenceAndTrial)
{
    const struct
    {
        int cycle, cycleType;
        bool finite;
        int trial, trialType;
        const char* trialPrice;
        const char* summary;
    } cases[] = {
        {1, 3, false, 0, 3, "0",
         "Subscription Name: S\nAmount: 5\nBilling cycle: Every 1 Month\nRecur until cancelled.\n"},
        {2, 2, false, 7, 1, "0",
         "Subscription Name: S\nAmount: 5\nBilling cycle: Every 2 Weeks\nRecur until cancelled.\n"
         "Trial Period: 7 Days\nTrial Price: Free\n"},
        {1, 4, true, 1, 4, " 0",
         "Subscription Name: S\nAmount: 5\nBilling cycle: Every 1 Year\nRecur 3 times\n"
         "Trial Period: 1 Year\nTrial Price:  0\n"},
        {3, 9, false, 0, 1, "0",
         "Subscription Name: S\nAmount: 5\nBilling cycle: Every 3 \nRecur until cancelled.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.summary);
        CPaypalSubscriptionSettings sub;
        sub.SetName(QStringLiteral("S"));
        sub.SetPrice(QStringLiteral("5"));
        sub.SetBillingCycle(c.cycle, c.cycleType);
        sub.SetRecurringFinite(c.finite);
        // Set in each case, but it shows up in the one finite case as "Recur 3 times"; the others
        // say until cancelled and ignore it.
        sub.SetRecurTimes(QStringLiteral("3"));
        sub.SetTrial(c.trial, c.trialType, QString::fromUtf8(c.trialPrice));
        EXPECT_EQ(sub.GetSummary(), QString::fromUtf8(c.summary));
    }
}

// The email decides whether there is a summary at all: without one the result is empty, even
// though an item is there.
TEST(PaypalSummary, EmptyWithoutEmailEvenWithItems)
{
    CPaypalStdDS paypal;
    paypal.GetProductSettings()->AddItem(QStringLiteral("Book"), QStringLiteral("1"), QStringLiteral("1"));
    EXPECT_EQ(paypal.GetSummary(), QString());
}

// Types 1 to 4 stand for day, week, month and year; 0 and 5, just outside that range, give empty
// text instead of an error. The word is singular for a count of 0 as well as 1, and 2 gives the
// plural.
TEST(PaypalSubscription, DateTypeCodesAndWords)
{
    const struct
    {
        int type;
        const char* code;
        const char* one;
        const char* many;
    } cases[] = {
        {1, "D", "Day", "Days"},   {2, "W", "Week", "Weeks"}, {3, "M", "Month", "Months"},
        {4, "Y", "Year", "Years"}, {0, "", "", ""},           {5, "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(CPaypalSubscriptionSettings::DateTypeEnumToString(c.type), QString::fromUtf8(c.code));
        EXPECT_EQ(CPaypalSubscriptionSettings::DateTypeEnumToStringEx(c.type, 1), QString::fromUtf8(c.one));
        EXPECT_EQ(CPaypalSubscriptionSettings::DateTypeEnumToStringEx(c.type, 0), QString::fromUtf8(c.one));
        EXPECT_EQ(CPaypalSubscriptionSettings::DateTypeEnumToStringEx(c.type, 2), QString::fromUtf8(c.many));
    }
    CPaypalSubscriptionSettings sub;
    sub.SetBillingCycle(6, CPaypalSubscriptionSettings::eWeek);
    sub.SetTrial(1, CPaypalSubscriptionSettings::eYear, QStringLiteral("2"));
    EXPECT_EQ(sub.GetBillingCycleNum(), 6);
    EXPECT_EQ(sub.GetBillingCycleDateType(), QStringLiteral("W"));
    EXPECT_EQ(sub.GetTrialPeriodNum(), 1);
    EXPECT_EQ(sub.GetTrialPeriodDateType(), QStringLiteral("Y"));
    EXPECT_EQ(sub.GetTrialPrice(), QStringLiteral("2"));
}

// ------------------------------------------------------------------ Products

TEST(PaypalProducts, ChargesAreTrimmed)
{
    // A charge made of blanks counts as absent, so the Present checks go by the trimmed text.
    // Trimming covers tabs and line ends as well as spaces.
    CPaypalProductSettings products;
    products.SetAdditionalCharges(QStringLiteral(" 5 "), QString(), QString());
    EXPECT_EQ(products.GetShippingCharge(), QStringLiteral("5"));
    EXPECT_TRUE(products.IsExtraChargesPresent());
    EXPECT_FALSE(products.IsDiscountPresent());

    products.SetAdditionalCharges(QStringLiteral(" \t"), QStringLiteral("\n2\r"), QStringLiteral(" 1 "));
    EXPECT_EQ(products.GetShippingCharge(), QString());
    EXPECT_EQ(products.GetTaxAmount(), QStringLiteral("2"));
    EXPECT_EQ(products.GetDiscount(), QStringLiteral("1"));
    EXPECT_TRUE(products.IsExtraChargesPresent());
    EXPECT_TRUE(products.IsDiscountPresent());

    // The call replaces all three charges. Were the values from the call above still there, the
    // check would be true again.
    products.SetAdditionalCharges(QStringLiteral("  "), QString(), QString());
    EXPECT_FALSE(products.IsExtraChargesPresent());
}

// There are two kinds of miss. A null slot inside the range counts as an item and its name and
// quantity read as empty text, while an index outside 0 to 1 throws CInvalidArgException.
TEST(PaypalProducts, ItemAccessChecksTheIndex)
{
    CPaypalProductSettings products;
    products.AddItem(QStringLiteral("Book"), QStringLiteral("12.50"), QStringLiteral("2"));
    products.GetItems()->Add(nullptr); // an empty slot
    ASSERT_EQ(products.GetItemCount(), 2);
    EXPECT_EQ(products.GetItemName(0), QStringLiteral("Book"));
    EXPECT_EQ(products.GetItemUnitPrice(0), QStringLiteral("12.50"));
    EXPECT_EQ(products.GetItemQuantity(0), QStringLiteral("2"));
    EXPECT_EQ(products.GetItemName(1), QString());
    EXPECT_EQ(products.GetItemQuantity(1), QString());
    // The nearest wrong values on both sides: -1, and 2, which equals the count.
    for (int index : {-1, 2}) {
        SCOPED_TRACE(index);
        EXPECT_THROW(products.GetItemName(index), CInvalidArgException);
        EXPECT_THROW(products.GetItemUnitPrice(index), CInvalidArgException);
        EXPECT_THROW(products.GetItemQuantity(index), CInvalidArgException);
    }
    // The list still holds the null slot here, so clearing has to cope with it.
    products.RemoveAllItems();
    EXPECT_EQ(products.GetItemCount(), 0);
}

// ------------------------------------------------------------------ Archives

TEST(PaypalArchive, SavesAndLoadsEveryField)
{
    CIntegratedWebServices services;
    FilledPayment(services);
    CTestArchive archive;
    archive.Save(&services);
    const QStringList lines = archive.BodyLines();
    // These names are the file format and have to match letter by letter; a renamed one would no
    // longer fit files already saved. Objects carry their version after the dot, and a filled
    // string such as Roof fund has a line of its own after its field.
    for (const char* expected :
         {"CIntegratedWebServices.1{", "EnablePaypalStd:1", "CPaypalStdDS.1{", "CPaypalProductSettings.1{",
          "CPaypalItemArray.1{", "CPaypalItem.1{", "CPaypalSubscriptionSettings.1{", "BilingCycle:2",
          "CPaypalDonationSettings.1{", "Desciption:1", "Roof fund", "Conditional:1"}) {
        EXPECT_TRUE(lines.contains(QString::fromUtf8(expected))) << expected;
    }

    CIntegratedWebServices loaded;
    archive.Load(&loaded);
    EXPECT_TRUE(loaded.IsPayPalStdEnabled());
    const CPaypalStdDS* paypal = loaded.GetPaypalStd();
    EXPECT_EQ(paypal->GetEmail(), QStringLiteral("shop@example.com"));
    EXPECT_TRUE(paypal->IsTestMode());
    EXPECT_EQ(paypal->GetCurrencyCode(), QStringLiteral("EUR"));
    EXPECT_EQ(paypal->GetPaymentType(), CPaypalStdDS::eSubscription);
    EXPECT_TRUE(paypal->IsConditional());
    ASSERT_EQ(paypal->GetConditions()->GetCount(), 1);
    EXPECT_EQ(paypal->GetConditions()->GetConditionAt(0)->GetSourceElementName(), QStringLiteral("Pay"));
    EXPECT_EQ(paypal->GetConditions()->GetConditionAt(0)->GetConditionType(), eCondChecked);

    const CPaypalProductSettings* products = paypal->GetProductSettings();
    // GetItemName(1) throws when fewer than two items were loaded, so the count is asserted first.
    ASSERT_EQ(products->GetItemCount(), 2);
    EXPECT_EQ(products->GetItemName(1), QStringLiteral("Pen"));
    EXPECT_EQ(products->GetItemUnitPrice(0), QStringLiteral("12.50"));
    EXPECT_EQ(products->GetItemQuantity(1), QStringLiteral("%qty%"));
    EXPECT_EQ(products->GetShippingCharge(), QStringLiteral("5"));
    EXPECT_EQ(products->GetTaxAmount(), QStringLiteral("1.20"));
    EXPECT_EQ(products->GetDiscount(), QStringLiteral("10%"));

    const CPaypalSubscriptionSettings* sub = paypal->GetSubscriptionSettings();
    int length = 0, type = 0;
    QString price;
    EXPECT_EQ(sub->GetName(), QStringLiteral("Club"));
    EXPECT_EQ(sub->GetPrice(), QStringLiteral("9.99"));
    sub->GetBillingCycle(length, type);
    EXPECT_EQ(length, 2);
    EXPECT_EQ(type, CPaypalSubscriptionSettings::eWeek);
    EXPECT_TRUE(sub->IsRecurringFinite());
    EXPECT_EQ(sub->GetRecurTimes(), QStringLiteral("12"));
    sub->GetTrial(length, type, price);
    EXPECT_EQ(length, 7);
    EXPECT_EQ(type, CPaypalSubscriptionSettings::eDay);
    EXPECT_EQ(price, QStringLiteral("0.00"));

    EXPECT_EQ(paypal->GetDonationSettings()->GetDescription(), QStringLiteral("Roof fund"));
    EXPECT_EQ(paypal->GetDonationSettings()->GetAmount(), QStringLiteral("20"));
    // The loaded type is subscription, so this compares the head and the subscription section but
    // no products or donation. Those need the separate checks above.
    EXPECT_EQ(paypal->GetSummary(), services.GetPaypalStd()->GetSummary());
}

// Flags are saved as 1, but loading takes other non-zero numbers as true too, negative ones
// included: -3, 2 and 7 read as true and 0 as false.
TEST(PaypalArchive, AnyNonZeroNumberIsTrue)
{
    CIntegratedWebServices services;
    FilledPayment(services);
    CTestArchive archive;
    archive.Save(&services);
    // The edits are asserted because a line left at the saved 1 would let the checks for true pass
    // without testing anything.
    ASSERT_TRUE(archive.EditLine(QStringLiteral("EnablePaypalStd:1"), QStringLiteral("EnablePaypalStd:-3")));
    ASSERT_TRUE(archive.EditLine(QStringLiteral("TestMode:1"), QStringLiteral("TestMode:2")));
    ASSERT_TRUE(archive.EditLine(QStringLiteral("RecurFixedTimes:1"), QStringLiteral("RecurFixedTimes:7")));
    ASSERT_TRUE(archive.EditLine(QStringLiteral("Conditional:1"), QStringLiteral("Conditional:0")));
    CIntegratedWebServices loaded;
    archive.Load(&loaded);
    EXPECT_TRUE(loaded.IsPayPalStdEnabled());
    EXPECT_TRUE(loaded.GetPaypalStd()->IsTestMode());
    EXPECT_TRUE(loaded.GetPaypalStd()->GetSubscriptionSettings()->IsRecurringFinite());
    EXPECT_FALSE(loaded.GetPaypalStd()->IsConditional());
}

// These objects are saved as version 1. Raising the numbers to 3 and 2 while the other lines stay
// the same must change nothing, so the loader may neither refuse a newer version nor expect more
// fields from it.
TEST(PaypalArchive, ObjectsOfAnyVersionAreRead)
{
    CIntegratedWebServices services;
    FilledPayment(services);
    CTestArchive archive;
    archive.Save(&services);
    QStringList lines = archive.BodyLines();
    SetObjectVersion(lines, QStringLiteral("CPaypalStdDS"), 3);
    SetObjectVersion(lines, QStringLiteral("CPaypalSubscriptionSettings"), 2);
    ASSERT_TRUE(archive.SetBodyLines(lines));
    CIntegratedWebServices loaded;
    archive.Load(&loaded);
    EXPECT_EQ(loaded.GetPaypalStd()->GetSummary(), services.GetPaypalStd()->GetSummary());
}

// Loading adds the stored items after those already in the object and does not clear the list:
// Kept stays at 0 and A follows at 1. A caller that wants the file's items alone has to load into
// a new object or empty the list first.
TEST(PaypalArchive, DefaultsRoundTripAndItemsAppend)
{
    CPaypalStdDS paypal;
    paypal.GetProductSettings()->AddItem(QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("1"));
    CTestArchive archive;
    archive.Save(&paypal);
    CPaypalStdDS loaded;
    loaded.GetProductSettings()->AddItem(QStringLiteral("Kept"), QStringLiteral("2"), QStringLiteral("2"));
    archive.Load(&loaded);
    ASSERT_EQ(loaded.GetProductSettings()->GetItemCount(), 2);
    EXPECT_EQ(loaded.GetProductSettings()->GetItemName(0), QStringLiteral("Kept"));
    EXPECT_EQ(loaded.GetProductSettings()->GetItemName(1), QStringLiteral("A"));
    EXPECT_EQ(loaded.GetPaymentType(), CPaypalStdDS::eProduct);
    EXPECT_EQ(loaded.GetSubscriptionSettings()->GetTrialPrice(), QStringLiteral("0"));
    EXPECT_EQ(loaded.GetSubscriptionSettings()->GetBillingCycleNum(), 1);
}
