// The auto-response step in a project's wizard: the name and e-mail field
// lists with their first-visit choices, what is stored, the checks on the
// way forward and the plain-text field table.
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "DlgInplaceEditor.h"
#include "EditorDll.h"
#include "EmailSettings.h"
#include "FieldLists.h"
#include "FormData.h"
#include "GenerationFixtures.h"
#include "PageAutoResponse.h"
#include "ProjectTestWizard.h"
#include "RecordingPrompts.h"
#include "ServerSideData.h"
#include "WidgetPictures.h"
#include "XEdit.h"
#include "qtprinters.h"

namespace autoresponsetest {
using CResponsePage = CPageAutoResponse;
constexpr int kResponseStep = CQuilletPageContainer::kAutoResponseIndex;

// Looks a control up by its object name, which is the id in decimal, and by its type. An id that
// exists with another type gives null as well; the failure then names the id, but null is still
// returned and the caller would dereference it.
template <class T = QWidget> T* ResponseControl(CResponsePage* page, unsigned id)
{
    T* control = page->findChild<T*>(QString::number(id));
    EXPECT_NE(control, nullptr) << id;
    return control;
}

QComboBox* NameList(CResponsePage* page)
{
    return ResponseControl<QComboBox>(page, CResponsePage::IDC_COMBO_NAME_FIELD);
}

QComboBox* EmailList(CResponsePage* page)
{
    return ResponseControl<QComboBox>(page, CResponsePage::IDC_COMBO_EMAIL_FIELD);
}

QStringList ListEntries(const QComboBox* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->itemText(i);
    return texts;
}

// A form that answers its visitors, with the given elements.
class AutoResponsePage : public ::testing::Test
{
public:
    static void SetUpTestSuite() { InitEditorDll(); }

protected:
    // Of the four processing options the last one is switched on here, while the confirmation
    // step's tests switch on the first. The text mail format is what makes the editor a plain one
    // in these tests, so the field table can go in without a dialog.
    void SetUp() override
    {
        CFormData& data = m_wizard.Data();
        data.SetFormName("contact");
        data.SetVisualEdit(0);
        data.SetSeverSideProcessingReqd(1);
        Server()->SetFormProcessingOptions(0, 0, 0, 1);
        Server()->SetMailFormat(eEmailFormatText);
    }
    // The prompts are shared by the tests of the process, so answers left in the queue or old
    // records would reach the next test.
    void TearDown() override { BvnTestPrompts().Reset(); }

    CServerSideData* Server() { return m_wizard.Data().GetServerSideData(); }
    CEmailInfo* Mail() { return Server()->GetMail2VisitorObject(); }
    // Each element is placed 40 below the one before, so that they do not overlap: with two
    // elements present the third gets a top of 20 + 40 * 2 = 100 and a bottom of 120.
    void Add(EElementType type, const char* name)
    {
        const int top = 20 + 40 * m_wizard.Data().GetElementContainer()->GetElementCount();
        genfixtures::AddElement(&m_wizard.Data(), type, QString::fromLatin1(name), 20, top, 140, top + 20);
    }
    // Can be called again on the same form, as the loop over stored names does, since the submit
    // button is added just once. Failures here are not fatal, so callers check the returned page
    // for null themselves.
    CResponsePage* Enter()
    {
        // The element list step on the way asks for a submit button.
        if (!m_wizard.Data().GetElementContainer()->IsSubmitButtonPresent())
            genfixtures::AddButton(&m_wizard.Data(), eSubmitButton, "Submit", "Send", 20, 400);
        EXPECT_TRUE(m_wizard.MoveTo(kResponseStep));
        auto* page = m_wizard.Page<CResponsePage>(kResponseStep);
        EXPECT_NE(page, nullptr);
        return page;
    }

    CProjectTestWizard m_wizard;
};
} // namespace autoresponsetest
using namespace autoresponsetest;

TEST_F(AutoResponsePage, TheListsOfferTextAndHiddenFieldsAndPreselectNameAndEmail)
{
    // The check box and the list box have "name" and "email" in their names but are of the wrong
    // type, so a preselection that went by the name alone would pick them. "comments" comes before
    // both right fields and shows that the first text field is not simply taken.
    Add(eSingleCheckBox, "name_ok");
    Add(eTextBox, "comments");
    Add(eHidden, "FirstName");
    Add(eListBox, "email_list");
    Add(eTextBox, "Email");
    CResponsePage* page = Enter();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->objectName(), "7718");
    EXPECT_EQ(m_wizard.Host().Titles().last().title, "Configure Auto-response Email");
    // After the "Select ..." entry the fields follow in the order in which they were added; the
    // two lists offer the same ones.
    const QStringList offered{"Select ...", "comments", "FirstName", "Email"};
    EXPECT_EQ(ListEntries(NameList(page)), offered);
    EXPECT_EQ(ListEntries(EmailList(page)), offered);
    EXPECT_EQ(NameList(page)->currentText(), "FirstName");
    EXPECT_EQ(EmailList(page)->currentText(), "Email");
    EXPECT_TRUE(
        ListEntries(ResponseControl<QComboBox>(page, CResponsePage::IDC_COMBO_FIELD)).contains("name_ok"))
        << "every field can be inserted";
    EXPECT_FALSE(ResponseControl(page, CResponsePage::IDC_BUTTON_EDITOR)->isVisible());
    EXPECT_TRUE(page->GetEditor()->IsEmpty()) << "nothing is generated";
    EXPECT_FALSE(BvnSaveWidgetPicture(&m_wizard.Host(), "stepdeck", "autoresponse-text").isEmpty());
}

TEST_F(AutoResponsePage, AnOnlyEmailFieldIsPreselectedAndStoredFieldsAreSelectedAgain)
{
    Add(eTextBox, "Email");
    Add(eTextBox, "visitor");
    struct SCase
    {
        const char* storedName;
        const char* storedEmail;
        const char* name;
        const char* email;
    };
    // With nothing stored, "Email" is found by its name, while "visitor" does not look like a name
    // field and the name list stays on "Select ...". In the second case the stored "visitor" wins
    // over that default in both lists.
    const SCase cases[] = {
        {"", "", "Select ...", "Email"},
        {"visitor", "visitor", "visitor", "visitor"},
        {"VIS", "gone", "visitor", "Email"}, // prefix without case; a field that is gone keeps the default
    };
    for (const SCase& c : cases) {
        // The names are stored before the step is entered, because the selection is made on
        // entering.
        Mail()->SetSingleEmail(QString::fromLatin1(c.storedName), QString::fromLatin1(c.storedEmail));
        CResponsePage* page = Enter();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(NameList(page)->currentText(), c.name) << c.storedName;
        EXPECT_EQ(EmailList(page)->currentText(), c.email) << c.storedEmail;
        // Going back makes the next Enter a real new visit. What leaving the step stores does not
        // matter, as the next round sets both names again.
        QTest::mouseClick(m_wizard.Host().GetButton(CWizsheetUIInterface::ButtonBack), Qt::LeftButton);
    }
}

TEST_F(AutoResponsePage, ForwardChecksTheEmailFieldSubjectAndContentAndStoresAnEmptyName)
{
    Add(eTextBox, "Email");
    // Subject and content start empty so that their checks fail in turn. The sender is filled in
    // to show at the end that saving empties it.
    Mail()->SetEmailInfo("sender@example.org", "", "");
    CResponsePage* page = Enter();
    ASSERT_NE(page, nullptr);
    // Entering has preselected "Email"; entry 0 is "Select ..." and brings back the state the
    // first check refuses.
    EmailList(page)->setCurrentIndex(0);
    auto* subject = ResponseControl<CXEdit>(page, CResponsePage::IDC_EDIT_SUBJECT);

    const char* const messages[] = {
        "Please select the field where your visitor will enter her email address. \n Your auto-response is "
        "sent "
        "to this email address. \n Preferably select the Name field also.",
        "The subject line is empty! Please enter the subject line for the email.",
        "The email content is empty. Please enter the content of the auto-response email.",
    };
    // Each round meets one message and then mends just that fault, so the next round gets as far
    // as the next check. Round one selects the email field, round two types the subject, and round
    // three mends nothing, as the content is filled in after the loop.
    for (const char* message : messages) {
        BvnTestPrompts().Reset();
        // The answer has to be in the queue before Validate runs, since the message box is shown
        // and answered inside that call.
        BvnTestPrompts().QueueButton(IDOK);
        EXPECT_EQ(page->Validate(0), 0);
        ASSERT_EQ(BvnTestPrompts().Records().size(), 1);
        EXPECT_EQ(BvnTestPrompts().Last().messageBox.text, message);
        EXPECT_EQ(BvnTestPrompts().Last().messageBox.icon, EMessageIcon::Error);
        // The argument 1 means going backward, which passes while the same fault is still there.
        EXPECT_EQ(page->Validate(1), 1);
        if (EmailList(page)->currentIndex() == 0) {
            EXPECT_EQ(QApplication::focusWidget(), EmailList(page));
            EmailList(page)->setCurrentText("Email");
        } else if (subject->text().isEmpty()) {
            EXPECT_EQ(QApplication::focusWidget(), subject);
            subject->setFocus();
            QTest::keyClicks(subject, "Thanks, %name%");
        }
    }
    BvnTestPrompts().Reset();
    page->GetEditor()->SetContent("We got it.");
    EXPECT_EQ(page->Validate(0), 1);
    m_wizard.SaveProject();
    // The three texts of the mail and the two field names are read back through output arguments,
    // after SaveProject has moved the page's state into the data.
    QString from, stored, content, name, email;
    Mail()->GetEmailInfo(from, stored, content);
    Mail()->GetSingleEmail(name, email);
    EXPECT_EQ(from, "") << "the from text is stored empty";
    EXPECT_EQ(stored, "Thanks, %name%");
    EXPECT_EQ(content, "We got it.");
    EXPECT_EQ(name, "") << "the name list on Select ...";
    EXPECT_EQ(email, "Email");
}

TEST_F(AutoResponsePage, InsertFieldGoesToTheSubjectOnlyWhenItHadTheFocus)
{
    Add(eTextBox, "Email");
    Mail()->SetEmailInfo("", "Hi ", "Dear ");
    CResponsePage* page = Enter();
    ASSERT_NE(page, nullptr);
    auto* subject = ResponseControl<CXEdit>(page, CResponsePage::IDC_EDIT_SUBJECT);
    auto* fields = ResponseControl<QComboBox>(page, CResponsePage::IDC_COMBO_FIELD);
    fields->setCurrentText("Email");
    subject->setFocus();
    // Position 3 is the end of "Hi ", so the field goes in behind the blank and gives "Hi
    // %Email%".
    subject->setCursorPosition(3);
    QTest::mouseClick(ResponseControl(page, CResponsePage::IDC_BUTTON_INSERT_FIELD), Qt::LeftButton);
    EXPECT_EQ(subject->text(), "Hi %Email%");
    // The field list in between: the editor.
    subject->setFocus();
    fields->setFocus();
    QTest::mouseClick(ResponseControl(page, CResponsePage::IDC_BUTTON_INSERT_FIELD), Qt::LeftButton);
    EXPECT_EQ(subject->text(), "Hi %Email%");
    QString content;
    page->GetEditor()->GetContent(content);
    EXPECT_TRUE(content.contains("%Email%")) << content.toStdString();

    // The confirmation step opens a dialog for its field table; here the list of fields is made
    // from the form's elements and put into the editor at once.
    QTest::mouseClick(ResponseControl(page, CResponsePage::IDC_BUTTON_FIELD_TABLE), Qt::LeftButton);
    EXPECT_TRUE(BvnTestPrompts().Records().isEmpty()) << "plain text needs no dialog";
    // The content is read anew because the click has added to it. The expected list comes from the
    // same function for the same elements, so this checks that it was inserted, not how it is
    // written.
    page->GetEditor()->GetContent(content);
    EXPECT_TRUE(content.contains(CTemplateGen::GetFormFieldsAsAList(m_wizard.Data().GetElementContainer())));
}
