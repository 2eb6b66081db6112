// The payment wizard run through its facade as the PayPal page runs it:
// which pages the payment type shows, what Next refuses, and what the
// settings hold after Finish or Cancel.
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

#include <functional>

#include "DlgGenericWizard.h"
#include "DlgPaypaItem.h"
#include "PageProducts.h"
#include "PaymentTestForm.h"
#include "PaypalStdFacade.h"
#include "PaypalWizPage.h"
#include "WidgetPictures.h"
#include "XEdit.h"
#include "paymentwizids.h"

namespace {
// The page the user sees.
CPaypalWizPage* ShownPaymentPage(QDialog* wizard)
{
    // The wizard has its pages as children all along, shown or not, so visibility alone tells
    // which one is current. With no page visible the result is nullptr, which callers have to
    // check before they use the page.
    for (CPaypalWizPage* page : wizard->findChildren<CPaypalWizPage*>()) {
        if (page->isVisible())
            return page;
    }
    return nullptr;
}

// Finds a button by its object name, which is the control id in decimal. Unlike PayControl, it
// records no failure when there is no such button; it just returns nullptr.
QPushButton* WizardButton(QDialog* wizard, int id)
{
    return wizard->findChild<QPushButton*>(QString::number(id));
}

// Runs the facade's wizard; drive gets it shown and must close it.
void RunPaymentWizard(SPaymentTestForm& f, const std::function<void(QDialog*)>& drive)
{
    // Has to be queued before the facade is called, because drive runs while that call is still
    // under way. Whatever drive stores in captured variables can therefore be read once
    // RunPaymentWizard returns.
    BvnTestPrompts().QueueDialog(drive);
    // True is expected after Cancel as well as after Finish, since the tests that cancel come
    // through here too. Whether the user accepted has to be read from the wizard's result().
    EXPECT_TRUE(CPaypalStdFacade().ShowPayPalStdWizard(&f.form, f.Settings()));
    EXPECT_EQ(BvnTestPrompts().Last().dialogName, QString::number(CDlgGenericWizard::IDD));
}

void ClickWizardButton(QDialog* wizard, int id)
{
    QTest::mouseClick(WizardButton(wizard, id), Qt::LeftButton);
}
} // namespace

// All six pages exist from the start, whatever the payment type, so they can be read here without
// being visited. Each is flattened to object name, label, title, help file and icon id, joined by
// bars. The list also fixes the order of the pages, and keeps label and title apart: page 8929 is
// "Products" by label but "Setup Product/Service" by title.
TEST(PaymentWizardTest, SixPagesWithTheirTemplatesLabelsTitlesAndHelp)
{
    SPaymentTestForm f;
    f.Settings()->SetEmail("shop@example.com");
    RunPaymentWizard(f, [](QDialog* wizard) {
        EXPECT_EQ(wizard->windowTitle(), "Paypal Setup : General Settings");
        QStringList pages;
        for (CPaypalWizPage* page : wizard->findChildren<CPaypalWizPage*>()) {
            pages.append(QStringList{page->objectName(), page->GetLabel(), page->GetTitle(),
                                     page->GetHelpFileName(), QString::number(page->GetIconBitmapID())}
                             .join(u'|'));
        }
        EXPECT_EQ(pages, (QStringList{"8918|General Settings|General Settings|paypal-page.html|0",
                                      "8929|Products|Setup Product/Service|paypal-page.html|0",
                                      "8933|Subscription|Setup Subscription|paypal-page.html|0",
                                      "8935|Donation|Setup Donation|paypal-page.html|0",
                                      "8926|Additional Charges|Additional Charges|paypal-page.html|0",
                                      "8928|Summary|Summary|paypal-page.html|0"}));
        ClickWizardButton(wizard, CDlgGenericWizard::IDC_BUTTON_CANCEL);
    });
}

TEST(PaymentWizardTest, ThePaymentTypeDecidesThePagesBeforeTheSummary)
{
    const struct
    {
        const char* name;
        int radio;
        // The value expected in the settings after Finish; the field above it is the id of the
        // button to click.
        int type;
        // Titles in the order Next reaches them, with the general page first and the summary last.
        QStringList titles;
    } cases[] = {
        {"product",
         IDC_RADIO_PRODUCT,
         CPaypalStdDS::eProduct,
         {"General Settings", "Setup Product/Service", "Additional Charges", "Summary"}},
        {"subscription",
         IDC_RADIO_SUBSCRIPTION,
         CPaypalStdDS::eSubscription,
         {"General Settings", "Setup Subscription", "Summary"}},
        {"donation",
         IDC_RADIO_DONATION,
         CPaypalStdDS::eDonation,
         {"General Settings", "Setup Donation", "Summary"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SPaymentTestForm f;
        // Without an address the general page refuses Next, and the walk would end after one
        // title.
        f.Settings()->SetEmail("shop@example.com");
        // Stored as another type, so that the click has to change the pages.
        f.Settings()->SetPaymentType(c.type == CPaypalStdDS::eDonation ? CPaypalStdDS::eProduct
                                                                       : CPaypalStdDS::eDonation);
        // Neither Accepted (1) nor Rejected (0), so the check after the run also fails if drive
        // never gets as far as reading the result.
        int result = -1;
        RunPaymentWizard(f, [&](QDialog* wizard) {
            PayClick(PayControl<QRadioButton>(wizard, c.radio));
            QStringList titles;
            // Walks with Next until the button is disabled or a click brings up no other page. A
            // refused Next leaves the same page visible, which sets page to nullptr and ends the
            // loop, so the fault shows as a short title list and not as an endless test. For
            // "donation" the walk collects three titles, for "product" four.
            for (CPaypalWizPage* page = ShownPaymentPage(wizard); page;) {
                titles.append(page->GetTitle());
                BvnSaveWidgetPicture(wizard, "paymentwiz",
                                     QString::fromLatin1(c.name) + u'-' + page->objectName());
                if (!WizardButton(wizard, CDlgGenericWizard::IDC_BUTTON_NEXT)->isEnabled())
                    break;
                ClickWizardButton(wizard, CDlgGenericWizard::IDC_BUTTON_NEXT);
                CPaypalWizPage* next = ShownPaymentPage(wizard);
                page = next == page ? nullptr : next;
            }
            EXPECT_EQ(titles, c.titles);
            ClickWizardButton(wizard, CDlgGenericWizard::IDC_BUTTON_FINISH);
            result = wizard->result();
        });
        EXPECT_EQ(result, QDialog::Accepted);
        EXPECT_EQ(f.Settings()->GetPaymentType(), c.type);
    }
}

TEST(PaymentWizardTest, NextStaysOnTheGeneralPageWithoutAnEmailAddress)
{
    SPaymentTestForm f;
    RunPaymentWizard(f, [](QDialog* wizard) {
        // Blanks and not an empty text: they have to count as no address, and must not reach the
        // settings either, as the check after the run shows.
        PayType(wizard, IDC_EDIT_PAYPAL_EMAIL, "   ");
        // The box opens during the click on Next, so its answer must already be waiting.
        BvnTestPrompts().QueueButton(IDOK);
        ClickWizardButton(wizard, CDlgGenericWizard::IDC_BUTTON_NEXT);
        EXPECT_EQ(BvnTestPrompts().Last().messageBox.text,
                  "Please provide the email address you have signed up with Paypal");
        EXPECT_EQ(BvnTestPrompts().Last().messageBox.icon, EMessageIcon::Error);
        ASSERT_NE(ShownPaymentPage(wizard), nullptr);
        EXPECT_EQ(ShownPaymentPage(wizard)->objectName(), "8918");
        ClickWizardButton(wizard, CDlgGenericWizard::IDC_BUTTON_CANCEL);
    });
    EXPECT_EQ(f.Settings()->GetEmail(), "");
}

TEST(PaymentWizardTest, CancelOnTheSummaryKeepsWhatThePagesWrote)
{
    SPaymentTestForm f;
    // Held across the wizard run, so the checks at the end also need the pages to edit this very
    // object and not put another in its place.
    CPaypalProductSettings* products = f.Settings()->GetProductSettings();
    products->AddItem("Book", "12.50", "1");
    products->AddItem("Poster", "4", "2");
    // Price and count name the fields "Price" and "Copies" of the test form, where the other two
    // items have fixed numbers.
    products->AddItem("Pen", "%Price%", "%Copies%");
    QString shownSummary;
    RunPaymentWizard(f, [&](QDialog* wizard) {
        PayType(wizard, IDC_EDIT_PAYPAL_EMAIL, "shop@example.com");
        ClickWizardButton(wizard, CDlgGenericWizard::IDC_BUTTON_NEXT);
        // No payment type is chosen here, so the test relies on a new form starting with the one
        // that leads to the products page.
        auto* productsPage = qobject_cast<CPageProducts*>(ShownPaymentPage(wizard));
        ASSERT_NE(productsPage, nullptr);
        ASSERT_EQ(productsPage->GetItemDlgCount(), 3);
        BvnSaveWidgetPicture(wizard, "paymentwiz", "products");
        // The search starts at the first item's own dialog, so the name typed goes to "Book" and
        // not to another of the three items.
        PayType(productsPage->GetItemDlg(0), IDC_EDIT_ITEM_NAME, "Atlas");
        ClickWizardButton(wizard, CDlgGenericWizard::IDC_BUTTON_NEXT);
        PayType(wizard, IDC_EDIT_SHIPPING, "4.95");
        ClickWizardButton(wizard, CDlgGenericWizard::IDC_BUTTON_NEXT);
        ASSERT_NE(ShownPaymentPage(wizard), nullptr);
        EXPECT_EQ(ShownPaymentPage(wizard)->objectName(), "8928");
        shownSummary = PayControl<CXMultiLineEdit>(wizard, IDC_EDIT_SUMMARY)->GetMultiLineText();
        BvnSaveWidgetPicture(wizard, "paymentwiz", "summary");
        ClickWizardButton(wizard, CDlgGenericWizard::IDC_BUTTON_CANCEL);
    });
    EXPECT_EQ(f.Settings()->GetEmail(), "shop@example.com");
    EXPECT_EQ(products->GetItemName(0), "Atlas");
    EXPECT_EQ(products->GetItemCount(), 3);
    EXPECT_EQ(products->GetShippingCharge(), "4.95");
    // Equality alone would also hold for two stale texts, so the next two checks look for values
    // typed during the run.
    EXPECT_EQ(shownSummary, f.Settings()->GetSummary());
    EXPECT_TRUE(shownSummary.contains("Item Name: Atlas\n"));
    EXPECT_TRUE(shownSummary.contains("Shipping Charge : 4.95\n"));
}
