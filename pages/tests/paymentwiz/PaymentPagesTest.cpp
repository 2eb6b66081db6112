// The payment wizard's pages on their own, loaded from and saved into the
// form's PayPal settings as a user drives them.
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "DlgPaypaItem.h"
#include "ExpanderControl.h"
#include "HTMLStaticEx2.h"
#include "PageDonation.h"
#include "PageProductShipping.h"
#include "PageProducts.h"
#include "PageSubscription.h"
#include "PaymentTestForm.h"
#include "PaypalGeneral.h"
#include "QletButton.h"
#include "SectionHeader2.h"
#include "SpinEdit.h"
#include "WidgetPictures.h"
#include "XCheckBox.h"
#include "paymentwizids.h"

namespace {
// Validates the page; the error box it shows is answered and its text
// returned (empty when the page passed).
QString PayRefusal(CGenericWizardPage& page, int goingBack)
{
    // The count taken before validation is what tells a refusal from a pass, since records of
    // earlier prompts may still be there. The OK answer is queued in advance because the error box
    // is answered while Validate is running.
    const qsizetype before = BvnTestPrompts().Records().size();
    BvnTestPrompts().QueueButton(IDOK);
    const int passed = page.Validate(goingBack);
    // No new record means that no box was shown. The queued OK is then unused and has to be
    // cleared, or it would answer the next prompt. Reset drops the earlier records as well.
    if (BvnTestPrompts().Records().size() == before) {
        BvnTestPrompts().Reset();
        EXPECT_TRUE(passed);
        return QString();
    }
    EXPECT_FALSE(passed);
    EXPECT_EQ(BvnTestPrompts().Last().messageBox.icon, EMessageIcon::Error);
    return BvnTestPrompts().Last().messageBox.text;
}

// Stands in for the wizard and only counts the notices, so a test can tell how often the page
// asked for a new sequence.
class CCountingSink : public CAbstractPageEventSink
{
public:
    void OnPageSequenceChange() override { ++changes; }
    int changes = 0;
};

// What the user sees of each row: "index kind | Remove? | other button's text".
QStringList RowButtons(CPageProducts& page)
{
    QStringList rows;
    for (int i = 0; i < page.GetItemDlgCount(); ++i) {
        CDlgPaypaItem* row = page.GetItemDlg(i);
        // The two buttons do not keep one meaning. The control with the "add" id reads "Remove
        // Item" in a middle row and "Add more items" in the last one, so the text is recorded
        // along with its visibility.
        auto* remove = PayControl<QPushButton>(row, IDC_BUTTON_REMOVE_ITEM);
        auto* other = PayControl<QPushButton>(row, IDC_BUTTON_ADD_ITEM);
        // Visibility is asked relative to the row, so a button counts as shown when the row itself
        // has not hidden it, even if the row or its page is off screen. A hidden button gives an
        // empty column.
        rows.append(QStringLiteral("%1 %2 | %3 | %4")
                        .arg(row->GetIndex())
                        .arg(row->GetPlaceKind())
                        .arg(remove->isVisibleTo(row) ? remove->text() : QString())
                        .arg(other->isVisibleTo(row) ? other->text() : QString()));
    }
    return rows;
}

QStringList RowNames(CPageProducts& page)
{
    QStringList names;
    for (int i = 0; i < page.GetItemDlgCount(); ++i)
        names.append(PayText(page.GetItemDlg(i), IDC_EDIT_ITEM_NAME));
    return names;
}

// Each item becomes "name|price|quantity", read from the settings and not from the page. An empty
// quantity leaves a trailing bar, as in "Pen|%Price%|".
QStringList StoredItems(const CPaypalProductSettings* products)
{
    QStringList items;
    for (int i = 0; i < products->GetItemCount(); ++i) {
        items.append(products->GetItemName(i) + u'|' + products->GetItemUnitPrice(i) + u'|' +
                     products->GetItemQuantity(i));
    }
    return items;
}

// Lets the rows removed by their own buttons go.
void PayDeleteRemovedRows()
{
    // Deferred deletions normally wait for control to return to the event loop, which does not
    // happen inside a test body. Sending them explicitly, with a null receiver meaning every
    // object, destroys the removed rows before the page is inspected.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
} // namespace

TEST(PaypalGeneralPageTest, CurrencyListShowsNamesSortedAndSavesTheirCodes)
{
    SPaymentTestForm f;
    CPaypalGeneral page(f.Settings());
    PayOpenPage(page);
    auto* list = PayControl<QComboBox>(&page, IDC_COMBO_CURRENCY);
    // Every entry, in the order shown, with the code it saves.
    QStringList saved;
    // Selecting and saving every entry in turn ties each name to the code it writes. The order
    // follows the names and not the codes: Swiss Franc, saved as CHF, comes after Swedish Krona,
    // saved as SEK.
    for (int i = 0; i < list->count(); ++i) {
        list->setCurrentIndex(i);
        page.Save(nullptr);
        saved.append(list->itemText(i) + u'=' + f.Settings()->GetCurrencyCode());
    }
    EXPECT_EQ(saved, (QStringList{"Australian Dollar=AUD",
                                  "Canadian Dollar=CAD",
                                  "Czech Koruna=CZK",
                                  "Danish Krone=DKK",
                                  "Euro=EUR",
                                  "Hong Kong Dollar=HKD",
                                  "Hungarian Forint=HUF",
                                  "Israeli New Sheqel=ILS",
                                  "Japanese Yen=JPY",
                                  "Mexican Peso=MXN",
                                  "New Zealand Dollar=NZD",
                                  "Norwegian Krone=NOK",
                                  "Philippine Peso=PHP",
                                  "Polish Zloty=PLN",
                                  "Pound Sterling=GBP",
                                  "Singapore Dollar=SGD",
                                  "Swedish Krona=SEK",
                                  "Swiss Franc=CHF",
                                  "Taiwan New Dollar=TWD",
                                  "Thai Baht=THB",
                                  "Turkish Lira=TRY",
                                  "U.S. Dollar=USD"}));

    // NOK and NZD sort one way by code and the other way by name, so a mix-up between the two
    // orders would show here. Unknown, empty and lower-case codes all fall back to the U.S.
    // Dollar, and the next save replaces the stored code with USD.
    const struct
    {
        const char* stored;
        const char* shown;
        const char* saved;
    } cases[] = {{"NOK", "Norwegian Krone", "NOK"},
                 {"NZD", "New Zealand Dollar", "NZD"},
                 {"XYZ", "U.S. Dollar", "USD"},
                 {"", "U.S. Dollar", "USD"},
                 {"nok", "U.S. Dollar", "USD"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // Each case gets its own form and page, so the currency saved by one case cannot influence
        // the next.
        SPaymentTestForm form;
        form.Settings()->SetCurrency(c.stored);
        CPaypalGeneral fresh(form.Settings());
        PayOpenPage(fresh);
        EXPECT_EQ(PayControl<QComboBox>(&fresh, IDC_COMBO_CURRENCY)->currentText(), c.shown);
        fresh.Save(nullptr);
        EXPECT_EQ(form.Settings()->GetCurrencyCode(), c.saved);
    }
}

TEST(PaypalGeneralPageTest, NeedsAnEmailAddressEitherWayAndKeepsItAsTyped)
{
    SPaymentTestForm f;
    f.Settings()->SetEmail("shop@example.com");
    f.Settings()->SetTestMode(true);
    f.Settings()->SetPaymentType(CPaypalStdDS::eDonation);
    CPaypalGeneral page(f.Settings());
    PayOpenPage(page);
    EXPECT_EQ(PayText(&page, IDC_EDIT_PAYPAL_EMAIL), "shop@example.com");
    EXPECT_TRUE(PayControl<CXCheckBox>(&page, IDC_CHECK_TEST_MODE)->isChecked());
    EXPECT_TRUE(PayControl<QRadioButton>(&page, IDC_RADIO_DONATION)->isChecked());
    BvnSaveWidgetPicture(&page, "paymentwiz");

    // Going back is checked as strictly as going forward, so blanks alone are refused in both
    // directions. Blanks around a real address are accepted.
    const struct
    {
        const char* typed;
        int back;
        const char* refusal;
    } cases[] = {{"   ", 0, "Please provide the email address you have signed up with Paypal"},
                 {"   ", 1, "Please provide the email address you have signed up with Paypal"},
                 {"", 0, "Please provide the email address you have signed up with Paypal"},
                 {" sales@example.org ", 0, ""},
                 {" sales@example.org ", 1, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.typed << "\" back " << c.back);
        PayType(&page, IDC_EDIT_PAYPAL_EMAIL, c.typed);
        EXPECT_EQ(PayRefusal(page, c.back), c.refusal);
    }
    PayClick(PayControl<CXCheckBox>(&page, IDC_CHECK_TEST_MODE));
    page.Save(nullptr);
    // Validation ignores the surrounding blanks but saving does not remove them, so the address is
    // stored with both. The product rows and the additional charges, by contrast, are trimmed when
    // saved.
    EXPECT_EQ(f.Settings()->GetEmail(), " sales@example.org ");
    EXPECT_FALSE(f.Settings()->IsTestMode());
    EXPECT_EQ(f.Settings()->GetPaymentType(), CPaypalStdDS::eDonation);

    // A payment type the page does not know leaves the radios alone.
    f.Settings()->SetPaymentType(7);
    // Type 7 matches none of the radio buttons, so this load must leave the donation button
    // checked from before.
    page.Load(nullptr);
    EXPECT_TRUE(PayControl<QRadioButton>(&page, IDC_RADIO_DONATION)->isChecked());
}

TEST(PaypalGeneralPageTest, PaymentTypeIsStoredAtOnceAndChangesTheSequence)
{
    SPaymentTestForm f;
    CPaypalGeneral page(f.Settings());
    CCountingSink sink;
    // The sink is attached before the page opens, and the count is expected to be exactly 1 after
    // the first click. This also shows that loading the page raises no notice of its own.
    page.SetPageEventSink(&sink);
    PayOpenPage(page);
    EXPECT_TRUE(PayControl<QRadioButton>(&page, IDC_RADIO_PRODUCT)->isChecked());
    PayType(&page, IDC_EDIT_PAYPAL_EMAIL, "shop@example.com");

    // The page starts on the product button and the cases end with it, so every click moves to a
    // button that is not yet checked and is therefore a real change.
    const struct
    {
        int radio;
        int type;
    } cases[] = {{IDC_RADIO_SUBSCRIPTION, CPaypalStdDS::eSubscription},
                 {IDC_RADIO_DONATION, CPaypalStdDS::eDonation},
                 {IDC_RADIO_PRODUCT, CPaypalStdDS::eProduct}};
    int changes = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.radio);
        PayClick(PayControl<QRadioButton>(&page, c.radio));
        // There is no Save call in the loop: the type must already be in the settings when the
        // click returns, because the page sequence depends on it.
        EXPECT_EQ(f.Settings()->GetPaymentType(), c.type);
        EXPECT_EQ(sink.changes, ++changes);
    }
    // The click stored the whole page.
    EXPECT_EQ(f.Settings()->GetEmail(), "shop@example.com");
}

TEST(PaypalGeneralPageTest, LinksOpenTheSignUpPagesOverHttps)
{
    SPaymentTestForm f;
    CPaypalGeneral page(f.Settings());
    PayOpenPage(page);
    const struct
    {
        int id;
        const char* text;
        const char* address;
    } cases[] = {{IDC_HTML_EMAIL_HINT, "Signup with Paypal", CPaypalGeneral::kSignupUrl},
                 {IDC_HTML_TEST_MODE_HINT, "Signup with paypal sandbox", CPaypalGeneral::kSandboxSignupUrl}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        QLabel* text = PayControl<CHTMLStaticEx2>(&page, c.id)->GetHtmlStatic();
        // The first group captures the link's target and the second its visible text. The pattern
        // expects an anchor with no attribute other than href and no nested tags.
        const QRegularExpressionMatch link =
            QRegularExpression(QStringLiteral("<a href=\"([^\"]*)\">([^<]*)</a>")).match(text->text());
        ASSERT_TRUE(link.hasMatch());
        EXPECT_EQ(link.captured(2), c.text);
        BvnTestOpener().Reset();
        // The signal is emitted with the target found in the label, as Qt does when the link is
        // clicked, so there is no need to work out where the link is drawn. The opener was reset
        // just before, so the single record belongs to this link.
        emit text->linkActivated(link.captured(1));
        ASSERT_EQ(BvnTestOpener().Records().size(), 1);
        EXPECT_EQ(BvnTestOpener().Records()[0].url, QUrl(c.address));
        EXPECT_EQ(BvnTestOpener().Records()[0].url.scheme(), "https");
    }
}

TEST(PaypalProductsPageTest, RowsShowTheButtonsOfTheirPlaceAndRenumberWhenOneGoes)
{
    SPaymentTestForm f;
    CPaypalProductSettings* products = f.Settings()->GetProductSettings();
    // Three items are the smallest number that gives a first, a middle and a last row at the same
    // time.
    products->AddItem("Book", "12.50", "1");
    products->AddItem("Poster", "4", "2");
    products->AddItem("Pen", "%Price%", "%Copies%");
    CPageProducts page(&f.form, f.Settings());
    PayOpenPage(page);
    EXPECT_FALSE(PayControl<QLabel>(&page, IDC_STATIC_PLACE)->isVisible());
    EXPECT_EQ(page.GetExpander()->GetPaneCount(), 3);
    ASSERT_EQ(RowNames(page), (QStringList{"Book", "Poster", "Pen"}));
    // The second number is the row's place: 1 is the first of several rows, 2 the only row, 3 a
    // middle row and 4 the last of several. The first of several shows no button, a middle row can
    // only be removed, and the last can be removed or followed by a new one.
    EXPECT_EQ(RowButtons(page),
              (QStringList{"0 1 |  | ", "1 3 |  | Remove Item", "2 4 | Remove Item | Add more items"}));
    // Tall enough for the three rows.
    page.resize(page.width(), page.GetItemDlg(2)->geometry().bottom() + 10);
    QCoreApplication::processEvents();
    BvnSaveWidgetPicture(&page, "paymentwiz");

    // The middle row's button removes that row.
    PayClick(PayControl<QPushButton>(page.GetItemDlg(1), IDC_BUTTON_ADD_ITEM));
    // The clicked button sits inside the row it removes, so the row is deleted later and not
    // during the click. The deletion is completed here before the remaining rows are counted.
    PayDeleteRemovedRows();
    ASSERT_EQ(RowNames(page), (QStringList{"Book", "Pen"}));
    // Pen moves from index 2 to 1 and stays the last row, while Book stays the first of several
    // and so still has no button.
    EXPECT_EQ(RowButtons(page), (QStringList{"0 1 |  | ", "1 4 | Remove Item | Add more items"}));
    EXPECT_EQ(page.GetExpander()->GetPaneCount(), 2);

    PayClick(PayControl<QPushButton>(page.GetItemDlg(1), IDC_BUTTON_REMOVE_ITEM));
    PayDeleteRemovedRows();
    ASSERT_EQ(RowNames(page), QStringList{"Book"});
    // With one row left the place becomes 2. It offers only "Add more items", so the user cannot
    // remove the last remaining row.
    EXPECT_EQ(RowButtons(page), QStringList{"0 2 |  | Add more items"});

    PayClick(PayControl<QPushButton>(page.GetItemDlg(0), IDC_BUTTON_ADD_ITEM));
    ASSERT_EQ(RowNames(page), (QStringList{"Book", ""}));
    EXPECT_EQ(RowButtons(page), (QStringList{"0 1 |  | ", "1 4 | Remove Item | Add more items"}));
    // The rows lie one under the other.
    EXPECT_GE(page.GetItemDlg(1)->y(), page.GetItemDlg(0)->y() + page.GetItemDlg(0)->height());

    // Enter and Escape in a row close nothing.
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
        // Each row is a dialog of its own, and a dialog by default closes on Escape and may accept
        // on Return. Either would make the row vanish from the page.
        QTest::keyClick(PayControl<QLineEdit>(page.GetItemDlg(0), IDC_EDIT_ITEM_NAME), key);
        EXPECT_TRUE(page.GetItemDlg(0)->isVisible()) << key;
    }
}

TEST(PaypalProductsPageTest, SavesCompleteRowsTrimmedAndLoadsAsManyRowsAsItems)
{
    SPaymentTestForm f;
    CPaypalProductSettings* products = f.Settings()->GetProductSettings();
    CPageProducts page(&f.form, f.Settings());
    PayOpenPage(page);
    // No items: one empty row.
    EXPECT_EQ(RowNames(page), QStringList{""});

    // A row is complete when name and price are not blank after trimming; the quantity may be
    // empty. Poster lacks a price and the next two rows lack a name, so of five rows only Book and
    // Pen are saved.
    const struct
    {
        const char* name;
        const char* price;
        const char* quantity;
    } rows[] = {{"  Book ", " 12.50 ", " 2 "},
                {"Poster", "", "1"},
                {"", "5", "1"},
                {"   ", "5", "1"},
                {"Pen", " %Price% ", ""}};
    // New rows come from the last row's "Add more items".
    for (int i = 1; i < int(std::size(rows)); ++i)
        PayClick(PayControl<QPushButton>(page.GetItemDlg(i - 1), IDC_BUTTON_ADD_ITEM));
    // The page opened with one empty row and the loop added four, each from the row that was last
    // at the time. A wrong count stops the test here, before rows that do not exist are used
    // below.
    ASSERT_EQ(page.GetItemDlgCount(), int(std::size(rows)));
    for (int i = 0; i < int(std::size(rows)); ++i) {
        CDlgPaypaItem* row = page.GetItemDlg(i);
        PayType(row, IDC_EDIT_ITEM_NAME, rows[i].name);
        PayType(row, IDC_EDIT_UNIT_PRICE, rows[i].price);
        PayType(row, IDC_EDIT_QUANTITY, rows[i].quantity);
    }
    // This item goes into the settings behind the page's back. It must be gone after the save,
    // which proves that Save replaces the stored list and does not add to it.
    products->AddItem("Stale", "1", "1");
    page.Save(nullptr);
    EXPECT_EQ(StoredItems(products), (QStringList{"Book|12.50|2", "Pen|%Price%|"}));

    // Back on the page: as many rows as items, with their values.
    page.Load(nullptr);
    // The page still had its five rows before this load, so the incomplete ones have to be taken
    // away and not merely left empty.
    EXPECT_EQ(RowNames(page), (QStringList{"Book", "Pen"}));
    EXPECT_EQ(PayText(page.GetItemDlg(1), IDC_EDIT_UNIT_PRICE), "%Price%");

    // An empty list still gives one blank row, since new rows can only be added from the button of
    // an existing one.
    products->RemoveAllItems();
    page.Load(nullptr);
    EXPECT_EQ(RowNames(page), QStringList{""});
    EXPECT_EQ(RowButtons(page), QStringList{"0 2 |  | Add more items"});

    for (const char* name : {"A", "B", "C"})
        products->AddItem(name, "1", "3");
    // Loading must also work in the growing direction, here from one blank row to three filled
    // ones.
    page.Load(nullptr);
    EXPECT_EQ(RowNames(page), (QStringList{"A", "B", "C"}));
    EXPECT_EQ(PayText(page.GetItemDlg(2), IDC_EDIT_QUANTITY), "3");
}

TEST(PaypalSubscriptionPageTest, RecurrenceCountsAndUnitsAreStoredAsChosen)
{
    SPaymentTestForm f;
    CPaypalSubscriptionSettings* subscription = f.Settings()->GetSubscriptionSettings();
    subscription->SetName("Weekly news");
    subscription->SetPrice("3");
    // The finite flag and the number of times are stored separately, so switching to "Until
    // Cancelled" later can clear the flag without losing the 12.
    subscription->SetRecurringFinite(true);
    subscription->SetRecurTimes("12");
    subscription->SetBillingCycle(2, CPaypalSubscriptionSettings::eWeek);
    subscription->SetTrial(1, CPaypalSubscriptionSettings::eMonth, "0");
    CPageSubscription page(&f.form, f.Settings());
    PayOpenPage(page);
    auto* times = PayControl<QLineEdit>(&page, IDC_EDIT_RECUR_TIMES);
    auto* timesButton = PayControl<QPushButton>(&page, IDC_BUTTON_FIELD_RECUR_TIMES);
    auto* billing = PayControl<CSpinEdit>(&page, IDC_EDIT_BILLING_COUNT);
    // The edit carries the id of its arrows as a property, so the pair can still be matched
    // although both belong to one control.
    EXPECT_EQ(billing->property("spinId").toInt(), IDC_SPIN_BILLING_COUNT);
    EXPECT_EQ(billing->GetText(), "2");
    EXPECT_EQ(PayControl<QComboBox>(&page, IDC_COMBO_BILLING_UNIT)->currentText(), "Weeks");
    EXPECT_TRUE(PayControl<QRadioButton>(&page, IDC_RADIO_FIXED_TIMES)->isChecked());
    EXPECT_TRUE(times->isVisible());
    EXPECT_TRUE(timesButton->isVisible());
    EXPECT_EQ(times->text(), "12");
    BvnSaveWidgetPicture(&page, "paymentwiz");

    // "Until Cancelled" hides the number of times and keeps the stored one.
    PayClick(PayControl<QRadioButton>(&page, IDC_RADIO_UNTIL_CANCELLED));
    EXPECT_FALSE(times->isVisible());
    EXPECT_FALSE(timesButton->isVisible());
    // The text is put into the edit while it is hidden. Save must skip it, so the stored number
    // stays 12 and not 99.
    PayType(&page, IDC_EDIT_RECUR_TIMES, "99");
    page.Save(nullptr);
    EXPECT_FALSE(subscription->IsRecurringFinite());
    EXPECT_EQ(subscription->GetRecurTimes(), "12");
    // The page has to return to a fixed number of times here, because the count cases further down
    // expect the flag and the typed number to be saved.
    PayClick(PayControl<QRadioButton>(&page, IDC_RADIO_FIXED_TIMES));
    EXPECT_TRUE(times->isVisible());

    // The unit lists give the settings' date types.
    const struct
    {
        const char* unit;
        int type;
    } units[] = {{"Days", 1}, {"Weeks", 2}, {"Months", 3}, {"Years", 4}};
    for (const auto& u : units) {
        SCOPED_TRACE(u.unit);
        // Billing and trial get the same unit, so one expected value serves both. The type is
        // checked after each getter because the second call overwrites the results of the first.
        PayControl<QComboBox>(&page, IDC_COMBO_BILLING_UNIT)->setCurrentText(u.unit);
        PayControl<QComboBox>(&page, IDC_COMBO_TRIAL_UNIT)->setCurrentText(u.unit);
        page.Save(nullptr);
        int count = 0, type = 0;
        QString price;
        subscription->GetBillingCycle(count, type);
        EXPECT_EQ(type, u.type);
        subscription->GetTrial(count, type, price);
        EXPECT_EQ(type, u.type);
    }

    // The arrows keep to 0 to 100; the text takes any whole number; an
    // emptied count is 0.
    const struct
    {
        const char* typed;
        Qt::Key arrow;
        int stored;
    } counts[] = {{"100", Qt::Key_Up, 100},
                  {"0", Qt::Key_Down, 0},
                  {"7", Qt::Key_Up, 8},
                  {"250", Qt::Key_unknown, 250},
                  {"", Qt::Key_unknown, 0}};
    for (const auto& c : counts) {
        SCOPED_TRACE(c.typed);
        // Setting the text does not limit it, which is why 250 is stored as it is. Only the arrow
        // keys apply the range: 100 stays 100 on Up, 0 stays 0 on Down, and 7 becomes 8.
        billing->SetText(c.typed);
        if (c.arrow != Qt::Key_unknown)
            QTest::keyClick(billing, c.arrow);
        // A field placeholder is accepted as the number of times and stored as text, so the value
        // can come from the submitted form.
        PayType(&page, IDC_EDIT_RECUR_TIMES, "%Copies%");
        PayType(&page, IDC_EDIT_TRIAL_PRICE, "1.50");
        auto* trial = PayControl<CSpinEdit>(&page, IDC_EDIT_TRIAL_COUNT);
        trial->SetText(c.typed);
        page.Save(nullptr);
        // Starting at -1 makes sure that a getter which fails to fill in the count cannot pass for
        // the expected 0 of an emptied edit.
        int count = -1, type = 0;
        QString price;
        subscription->GetBillingCycle(count, type);
        EXPECT_EQ(count, c.stored);
        // The count now holds the trial's value, which had no arrow key applied: in the third case
        // it was set to 7 while the billing count is 8. Only the price is compared for that
        // reason.
        subscription->GetTrial(count, type, price);
        EXPECT_EQ(price, "1.50");
        EXPECT_TRUE(subscription->IsRecurringFinite());
        EXPECT_EQ(subscription->GetRecurTimes(), "%Copies%");
    }
}

TEST(PaypalSubscriptionPageTest, ANewSubscriptionStartsAtOneMonthUntilCancelled)
{
    SPaymentTestForm f;
    // Nothing is put into the settings beforehand, so the values below are the defaults that a
    // user sees on first reaching this page.
    CPageSubscription page(&f.form, f.Settings());
    PayOpenPage(page);
    EXPECT_EQ(PayControl<CSpinEdit>(&page, IDC_EDIT_BILLING_COUNT)->GetText(), "1");
    EXPECT_EQ(PayControl<QComboBox>(&page, IDC_COMBO_BILLING_UNIT)->currentText(), "Months");
    EXPECT_TRUE(PayControl<QRadioButton>(&page, IDC_RADIO_UNTIL_CANCELLED)->isChecked());
    EXPECT_FALSE(PayControl<QLineEdit>(&page, IDC_EDIT_RECUR_TIMES)->isVisible());
    EXPECT_EQ(PayControl<CSpinEdit>(&page, IDC_EDIT_TRIAL_COUNT)->GetText(), "0");
    EXPECT_EQ(PayText(&page, IDC_EDIT_TRIAL_PRICE), "0");
}

TEST(PaypalChargesPagesTest, DonationAndAdditionalChargesLoadAndSaveTheirFields)
{
    SPaymentTestForm f;
    CPaypalProductSettings* products = f.Settings()->GetProductSettings();
    // The arguments are shipping, tax and discount, in that order. Three different values are used
    // so that two swapped edits would be noticed.
    products->SetAdditionalCharges("5", "1.20", "2");
    CPageProductShipping charges(&f.form, f.Settings());
    PayOpenPage(charges);
    EXPECT_EQ(PayText(&charges, IDC_EDIT_SHIPPING), "5");
    EXPECT_EQ(PayText(&charges, IDC_EDIT_TAX), "1.20");
    EXPECT_EQ(PayText(&charges, IDC_EDIT_DISCOUNT), "2");
    PayType(&charges, IDC_EDIT_SHIPPING, "%Copies%");
    PayType(&charges, IDC_EDIT_TAX, "0.19");
    PayType(&charges, IDC_EDIT_DISCOUNT, " 3 ");
    charges.Save(nullptr);
    EXPECT_EQ(products->GetShippingCharge(), "%Copies%");
    EXPECT_EQ(products->GetTaxAmount(), "0.19");
    // The charge loses its surrounding blanks on saving. The donation description below keeps its
    // trailing one, so the two pages follow different rules.
    EXPECT_EQ(products->GetDiscount(), "3");
    BvnSaveWidgetPicture(&charges, "paymentwiz", "charges");

    CPaypalDonationSettings* donation = f.Settings()->GetDonationSettings();
    donation->SetDescription("Roof repair");
    donation->SetAmount("%Price%");
    CPageDonation page(&f.form, f.Settings());
    PayOpenPage(page);
    EXPECT_EQ(PayText(&page, IDC_EDIT_DONATION_DESCRIPTION), "Roof repair");
    EXPECT_EQ(PayText(&page, IDC_EDIT_DONATION_AMOUNT), "%Price%");
    PayType(&page, IDC_EDIT_DONATION_DESCRIPTION, "New organ ");
    PayType(&page, IDC_EDIT_DONATION_AMOUNT, "25");
    page.Save(nullptr);
    EXPECT_EQ(donation->GetDescription(), "New organ ");
    EXPECT_EQ(donation->GetAmount(), "25");
    BvnSaveWidgetPicture(&page, "paymentwiz", "donation");
}

TEST(PaypalFieldPickersTest, EveryArrowButtonPutsTheChosenFieldIntoTheEditOfItsRow)
{
    SPaymentTestForm f;
    // This has to be set before the subscription page opens. Otherwise the page starts on "Until
    // Cancelled", and the edit for the number of times is hidden together with its field button,
    // which one of the cases clicks.
    f.Settings()->GetSubscriptionSettings()->SetRecurringFinite(true);
    CPageProducts products(&f.form, f.Settings());
    CPageProductShipping charges(&f.form, f.Settings());
    CPageSubscription subscription(&f.form, f.Settings());
    CPageDonation donation(&f.form, f.Settings());
    // The casts give all four pointers the same type, which the braced list in a range-based for
    // needs.
    for (CGenericWizardPage* page :
         {static_cast<CGenericWizardPage*>(&products), static_cast<CGenericWizardPage*>(&charges),
          static_cast<CGenericWizardPage*>(&subscription), static_cast<CGenericWizardPage*>(&donation)})
        PayOpenPage(*page);
    // The form has no items, so opening the products page made one blank row. It exists only after
    // the page has been opened, hence the lookup here and not earlier.
    QWidget* row = products.GetItemDlg(0);

    const struct
    {
        QWidget* window;
        int button;
        int edit;
    } cases[] = {{row, IDC_BUTTON_FIELD_ITEM_NAME, IDC_EDIT_ITEM_NAME},
                 {row, IDC_BUTTON_FIELD_UNIT_PRICE, IDC_EDIT_UNIT_PRICE},
                 {row, IDC_BUTTON_FIELD_QUANTITY, IDC_EDIT_QUANTITY},
                 {&charges, IDC_BUTTON_FIELD_DISCOUNT, IDC_EDIT_DISCOUNT},
                 {&charges, IDC_BUTTON_FIELD_TAX, IDC_EDIT_TAX},
                 {&charges, IDC_BUTTON_FIELD_SHIPPING, IDC_EDIT_SHIPPING},
                 {&subscription, IDC_BUTTON_FIELD_SUBSCRIPTION_NAME, IDC_EDIT_SUBSCRIPTION_NAME},
                 {&subscription, IDC_BUTTON_FIELD_SUBSCRIPTION_AMOUNT, IDC_EDIT_SUBSCRIPTION_AMOUNT},
                 {&subscription, IDC_BUTTON_FIELD_RECUR_TIMES, IDC_EDIT_RECUR_TIMES},
                 {&subscription, IDC_BUTTON_FIELD_TRIAL_PRICE, IDC_EDIT_TRIAL_PRICE},
                 {&donation, IDC_BUTTON_FIELD_DONATION_DESCRIPTION, IDC_EDIT_DONATION_DESCRIPTION},
                 {&donation, IDC_BUTTON_FIELD_DONATION_AMOUNT, IDC_EDIT_DONATION_AMOUNT}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        auto* button = PayControl<CQletButton>(c.window, c.button);
        EXPECT_TRUE(button->text().isEmpty());
        EXPECT_EQ(button->GetTooltipText(), "Fields from the form");
        EXPECT_FALSE(button->icon().isNull());
        // Some text is typed first so that the final check can tell replacing from inserting: the
        // edit must end up as %Price% alone, with nothing left of the old text.
        PayType(c.window, c.edit, "12 and more");
        // Clearing the records for each case makes the single record below belong to this click.
        // The choice is queued before the click because the menu is answered while the click is
        // being handled.
        BvnTestPrompts().Reset();
        BvnTestPrompts().QueueCommand(kPayPickPrice);
        PayClick(button);
        ASSERT_EQ(BvnTestPrompts().Records().size(), 1);
        QStringList offered;
        for (const SMenuRecordItem& item : BvnTestPrompts().Last().menuItems)
            offered.append(QStringLiteral("%1 %2").arg(item.commandId).arg(item.text));
        // The form's fields are offered in order with consecutive command ids from 4301. The entry
        // for more fields has the lower id 4300 but comes last in the menu.
        EXPECT_EQ(offered, (QStringList{"4301 Customer", "4302 Price", "4303 Copies", "4300 More ..."}));
        EXPECT_EQ(PayText(c.window, c.edit), "%Price%");
    }
    // A dismissed menu leaves the text.
    BvnTestPrompts().QueueCommand(0);
    // Command 0 stands for closing the menu without a choice. The edit still holds %Price% from
    // the last case of the loop, so an unwanted change would be visible.
    PayClick(PayControl<QPushButton>(&donation, IDC_BUTTON_FIELD_DONATION_AMOUNT));
    EXPECT_EQ(PayText(&donation, IDC_EDIT_DONATION_AMOUNT), "%Price%");
    BvnTestPrompts().Reset();
}
