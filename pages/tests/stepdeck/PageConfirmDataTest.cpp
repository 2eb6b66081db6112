// The confirmation step in a project's wizard: the checks on the way
// forward, the captions, field insertion with the button entries, the field
// table with its button box, generation with and without the form's page
// template, the field signature, the button type with its pictures and
// loading a page from a file.
#include <functional>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "Buttons.h"
#include "ColorObjects.h"
#include "ColorRef.h"
#include "DlgInplaceEditor.h"
#include "DlgInsertFieldTable2.h"
#include "EditorDll.h"
#include "EndToEndSupport.h"
#include "FormData.h"
#include "FormElement.h"
#include "FormElementContainer.h"
#include "FormStyle2.h"
#include "GenerationFixtures.h"
#include "HandlingOptions.h"
#include "ImageButtonStyles.h"
#include "InstallSettings.h"
#include "ListElements.h"
#include "PageConfirmData.h"
#include "ProjectTestWizard.h"
#include "RecordingPrompts.h"
#include "ServerSideData.h"
#include "SimpleBorderStyle.h"
#include "TemplatePageTestSupport.h"
#include "Utils.h"
#include "WidgetPictures.h"
#include "WikiToHTML.h"
#include "XEdit.h"
#include "diskfaults.h"
#include "qtprinters.h"
#include "testsettings.h"

namespace confirmpagetest {
using namespace templatepagetest;
using CConfirmPage = CPageConfirmData;
using COptions = CDlgConfirmPageOpts;
constexpr int kConfirmStep = CQuilletPageContainer::kConfirmDataIndex;
// Asked both when a page is generated over existing content and when a page is loaded from a file.
// The blank on each side of the line feed is part of the text compared.
const QString kConfirmReplaceQuestion =
    QStringLiteral("This will replace the entire content with the new content. \n Proceed?");
// The mark in braces is where the generated code goes. The div with the id "site" gives the tests
// something of the frame to find around it.
const QString kConfirmPageTemplate = QStringLiteral(
    "<html><head></head><body><div id=\"site\">{_PLACE_GENERATED_CODE_HERE_}</div></body></html>");

// Takes any window, because the controls are spread over two: the load button is looked up on the
// page itself, the insert and generate buttons on its options panel. The object name is the id in
// decimal.
template <class T = QWidget> T* ConfirmControl(QWidget* window, unsigned id)
{
    T* control = window->findChild<T*>(QString::number(id));
    EXPECT_NE(control, nullptr) << id;
    return control;
}

// Replaces an edit's text as the user does.
void RetypeCaption(QLineEdit* edit, const QString& text)
{
    // Real key strokes are used because QLineEdit emits textEdited for them but not for setText,
    // and some tests depend on a change made by the user. Blanks at the ends arrive as typed.
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

// A form named contact with a confirmation page and no mail: a name, an
// Email field and comments.
class ConfirmDataPage : public ::testing::Test
{
public:
    static void SetUpTestSuite() { InitEditorDll(); }

protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test's body, so no test runs without
        // its folder.
        ASSERT_TRUE(m_files.isValid());
        m_stylePath = m_files.filePath("confirm.css");
        // The colour is a mark: tests look for #123456 in a generated page to see that this file's
        // rules got into it.
        templatepagetest::WriteTextFile(m_stylePath, "h2 { color: #123456; }");
        BvnSetAppSettingValue(CConfirmPage::kStyleSetting, m_stylePath);
        CFormData& data = m_wizard.Data();
        data.SetFormName("contact");
        // The form starts as one that is not drawn. Tests about the page template or the type of
        // the buttons switch visual editing on themselves, before they enter the step.
        data.SetVisualEdit(0);
        data.SetSeverSideProcessingReqd(1);
        Server()->SetFormProcessingOptions(1, 0, 0, 0);
        genfixtures::AddTextBox(&data, "name", "Your name", 20, 20);
        genfixtures::AddTextBox(&data, "Email", "Your email", 20, 60);
        genfixtures::AddTextBox(&data, "comments", "Comments", 20, 100);
        genfixtures::AddButton(&data, eSubmitButton, "Submit", "Send", 20, 140);
        data.InitVisualStyleForAllElements();
    }
    // Settings and prompts outlive the fixture. Without the reset the style path, which points
    // into a folder that is deleted, and the help site's address would still be set in later
    // tests.
    void TearDown() override
    {
        BvnResetSettings();
        BvnTestPrompts().Reset();
    }

    CServerSideData* Server() { return m_wizard.Data().GetServerSideData(); }
    CConfirmPageData* Buttons() { return Server()->GetConfirmPageData(); }
    // Moves to the step; a marker is waited for in the editor.
    CConfirmPage* Enter(const char* marker = nullptr)
    {
        // The editor takes its content in asynchronously, so the page is handed out after the load
        // has been waited for. Tests with a stored page also pass a marker from it; without one
        // the editor may rightly be empty.
        EXPECT_TRUE(m_wizard.MoveTo(kConfirmStep));
        auto* page = m_wizard.Page<CConfirmPage>(kConfirmStep);
        EXPECT_NE(page, nullptr);
        if (page)
            WaitForEditorLoad(page->GetEditor());
        if (page && marker)
            ContentWith(page->GetEditor(), marker);
        return page;
    }
    COptions* Options(CConfirmPage* page) { return page->GetOptionsPanel(); }
    QString Content(CConfirmPage* page, const QString& marker)
    {
        // The marker is the text to wait for. Tests still check the returned content for it, so
        // that text which does not turn up becomes a failure that shows the content.
        return ContentWith(page->GetEditor(), marker);
    }
    void Click(QWidget* window, unsigned id)
    {
        QTest::mouseClick(ConfirmControl(window, id), Qt::LeftButton);
    }
    // The field-table dialog answered with its default table.
    static void QueueDefaultTable()
    {
        // Has to be called before the click that opens the dialog, as the click does not return
        // until the dialog is answered. The dialog is accepted as it opens.
        BvnTestPrompts().QueueDialog([](QDialog* dialog) { dialog->accept(); });
    }
    // The Email field's position in the form's elements.
    int EmailIndex()
    {
        // The field lists carry this position as the data of an entry, so the expected number is
        // looked up and does not depend on the order in SetUp.
        CFormElementContainer* elements = m_wizard.Data().GetElementContainer();
        for (int index = 0; index < elements->GetElementCount(); ++index)
            if (elements->GetElementAt(index)->GetName() == "Email")
                return index;
        return -1;
    }
    // Builds the expected table as the dialog would give it if accepted unchanged: the dialog is
    // made but not shown, and its wiki table is converted to HTML.
    QString DefaultFieldTable()
    {
        CDlgInsertFieldTable2 dialog(&m_wizard.Data(), false, QString());
        return CWikiToHTML().ConvertToHtmlTable(dialog.GenerateFieldsMx());
    }

    // Members are destroyed in reverse order, so the wizard is gone before the folder with the
    // files it refers to is deleted.
    QTemporaryDir m_files;
    QString m_stylePath;
    CProjectTestWizard m_wizard;
};
} // namespace confirmpagetest
using namespace confirmpagetest;

TEST_F(ConfirmDataPage, ForwardNeedsContentAndTheConfirmButtonsName)
{
    // With neither a stored confirmation page nor a page template the editor is empty on entering,
    // which is the state the first check refuses.
    CConfirmPage* page = Enter();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->objectName(), "7719");
    EXPECT_EQ(m_wizard.Host().Titles().last().title, "Edit Confirmation Page Template ");

    BvnTestPrompts().QueueButton(IDOK);
    EXPECT_EQ(page->Validate(0), 0);
    EXPECT_EQ(MessagesShown(),
              QStringList{
                  "The page contents is empty ! Press the 'Auto Generate Page' button to create the content "
                  "automatically and then you can edit and customize it."});
    EXPECT_EQ(BvnTestPrompts().Last().messageBox.icon, EMessageIcon::Error);
    // The focus lies on a widget inside the editor and not on the editor itself, so the test asks
    // for an ancestor and not for equality.
    EXPECT_TRUE(page->GetEditor()->isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(page->Validate(1), 1) << "backward passes";

    // A page without the Confirm button: the error box with the solution
    // search, which a configured help site offers.
    BvnSetAppSettingValue("MakerSiteURL", "https://maker.example.org");
    BvnTestPrompts().Reset();
    // The page has content and even one of the step's buttons, so what is refused is the missing
    // confirm button alone.
    SetContentAndWait(page->GetEditor(), "<html><body><p>%_bvn_edit_button_% only</p></body></html>", "only");
    BvnTestPrompts().QueueButton(IDCUSTOM1 + 1);
    EXPECT_EQ(page->Validate(0), 0);
    ASSERT_EQ(BvnTestPrompts().Records().size(), 1);
    const SMessageBox& box = BvnTestPrompts().Last().messageBox;
    EXPECT_EQ(box.text,
              "This page is for the user to \"Confirm\" before the final submission.The form is *not* "
              "submitted until the user presses a confirm button in this page.\nHowever, this page does "
              "not have a confirm button.\n\nPress the 'Autogenerate' button to create a sample template.");
    EXPECT_TRUE(box.customButtons.contains("Search for Solutions"));

    // The bare name as words is enough.
    BvnTestPrompts().Reset();
    SetContentAndWait(page->GetEditor(),
                      "<html><body><p>Press _bvn_confirm_button_ to go on</p></body></html>", "to go on");
    // No answer is queued here, because a page that passes shows no box.
    EXPECT_EQ(page->Validate(0), 1);
    EXPECT_TRUE(BvnTestPrompts().Records().isEmpty());
}

TEST_F(ConfirmDataPage, CaptionsOfBlanksFailInOrderAndAreStoredAsTyped)
{
    // A stored page with the confirm button gets past the checks on the content, so that the
    // captions are what is left to fail.
    Server()->SetConfirmPageTemplate("<html><body><p>%_bvn_confirm_button_%</p></body></html>");
    CConfirmPage* page = Enter("%_bvn_confirm_button_%");
    ASSERT_NE(page, nullptr);
    COptions* options = Options(page);
    const struct
    {
        CXEdit* edit;
        const char* message;
        const char* mended;
    } captions[] = {
        {options->GetConfirmLabelEdit(),
         "The label of the 'Confirm' button should not be empty!. Your visitor presses the confirm button as "
         "a final "
         "confirmation before sending the form data. Please provide the label for the 'Confirm' button.",
         " Send it "},
        {options->GetEditLabelEdit(), "The 'edit' button label should not be empty!", "Change "},
        {options->GetPrintLabelEdit(), "The 'print' button label should not be empty!", " Print"},
    };
    // All three captions are blanked before the first check. The rounds that follow mend one each,
    // so the order of the messages is the order of the checks: the first round reports 'Confirm'
    // although the other two are blank as well.
    for (const auto& caption : captions)
        RetypeCaption(caption.edit, "   ");
    for (const auto& caption : captions) {
        BvnTestPrompts().Reset();
        BvnTestPrompts().QueueButton(IDOK);
        EXPECT_EQ(page->Validate(0), 0);
        EXPECT_EQ(MessagesShown(), QStringList{QString::fromLatin1(caption.message)});
        EXPECT_EQ(QApplication::focusWidget(), caption.edit) << caption.message;
        RetypeCaption(caption.edit, caption.mended);
    }
    BvnTestPrompts().Reset();
    EXPECT_EQ(page->Validate(0), 1);
    m_wizard.SaveProject();
    // Blanks alone count as empty, but blanks around a caption are kept, so " Send it " is stored
    // with both of them.
    EXPECT_EQ(Server()->GetConformButtonLabel(), " Send it ");
    EXPECT_EQ(Buttons()->GetEditButtonLabel(), "Change ");
    EXPECT_EQ(Buttons()->GetPrintButtonLabel(), " Print");
}

TEST_F(ConfirmDataPage, FieldListsOfferTheFieldsAndTheThreeButtons)
{
    CConfirmPage* page = Enter();
    ASSERT_NE(page, nullptr);
    QComboBox* list = Options(page)->GetFieldList();
    EXPECT_EQ(list->objectName(), "7774");
    // Filled by the same FillFields call that serves the full editor; each entry has to carry the
    // same data in both lists.
    QComboBox other; // the list of the full HTML editor
    page->FillFields(&other);
    // A field's entry carries its position among the form's elements, which starts at 0. The three
    // buttons carry negative numbers, so they cannot be taken for a field.
    const struct
    {
        const char* entry;
        int data;
        const char* inserted;
    } entries[] = {
        {"Email", EmailIndex(), "%Email%"},
        {"'Confirm' button", -1023, "%_bvn_confirm_button_%"},
        {"'Edit' button", -1022, "%_bvn_edit_button_%"},
        {"'Print' button", -1021, "%_bvn_print_button_%"},
    };
    for (const auto& entry : entries) {
        for (QComboBox* fields : {list, &other}) {
            const int index = fields->findText(entry.entry);
            ASSERT_GE(index, 0) << entry.entry;
            EXPECT_EQ(fields->itemData(index).toInt(), entry.data) << entry.entry;
        }
        list->setCurrentIndex(list->findText(entry.entry));
        // The content is set anew for each entry, so that text inserted in an earlier round cannot
        // satisfy the check of this one.
        SetContentAndWait(page->GetEditor(), "<html><body><p>Here:</p></body></html>", "Here:");
        Click(Options(page), COptions::IDC_BUTTON_INSERT_FIELD);
        const QString content = Content(page, entry.inserted);
        EXPECT_TRUE(content.contains(entry.inserted)) << entry.entry << content.toStdString();
    }
    EXPECT_EQ(list->itemText(list->count() - 1), "'Print' button") << "the buttons follow the fields";
    // With nothing selected the result is an empty text and not a pair of percent signs, so there
    // is nothing to insert.
    list->setCurrentIndex(-1);
    EXPECT_EQ(page->GetFieldString(list), "");
}

TEST_F(ConfirmDataPage, FieldTableInsertsTheTableTheButtonBoxAndTheExtraCodeMarker)
{
    Server()->SetConfirmPageTemplate("<html><body><p>Table:</p></body></html>");
    CConfirmPage* page = Enter("Table:");
    ASSERT_NE(page, nullptr);
    // With false the default table is taken without opening the dialog: the count of two dialogs
    // at the end is made up by the two clicks below. The line ends are part of the text compared.
    EXPECT_EQ(
        page->GetFieldBox(false),
        DefaultFieldTable() +
            "\r\n<div class='ButtonBox'> %_bvn_print_button_% %_bvn_edit_button_% %_bvn_confirm_button_% "
            "</div>\r\n\r\n<!--{ExtraCodePlace}-->\r\n");

    // The cancelled dialog comes first, while the page has no table yet, so a table found after it
    // could not come from an earlier insertion.
    BvnTestPrompts().QueueDialog([](QDialog* dialog) { dialog->reject(); });
    Click(Options(page), COptions::IDC_BUTTON_FIELD_TABLE);
    EXPECT_FALSE(Content(page, "Table:").contains("ButtonBox")) << "cancelled";
    QueueDefaultTable();
    Click(Options(page), COptions::IDC_BUTTON_FIELD_TABLE);
    const QString content = Content(page, "ButtonBox");
    // Parts are looked for instead of the whole box, because the text has been through the editor
    // and need not come back character for character.
    for (const char* part : {"%_bvn_print_button_% %_bvn_edit_button_% %_bvn_confirm_button_%",
                             "<!--{ExtraCodePlace}-->", "%comments%", "ButtonBox"})
        EXPECT_TRUE(content.contains(part)) << part << "\n" << content.toStdString();
    EXPECT_EQ(DialogsShown(), 2);
    EXPECT_EQ(BvnTestPrompts().Records().first().dialogName, "2662");
}

TEST_F(ConfirmDataPage, AutoGenerateMakesAPageNamingTheCurrentCaptions)
{
    CConfirmPage* page = Enter();
    ASSERT_NE(page, nullptr);
    // The captions are changed in the panel and not saved, so the generated sentences must take
    // "Go" and "Change" from the edits and not from the stored labels.
    RetypeCaption(Options(page)->GetConfirmLabelEdit(), "Go");
    RetypeCaption(Options(page)->GetEditLabelEdit(), "Change");
    QueueDefaultTable();
    Click(Options(page), COptions::IDC_BUTTON_AUTO_GENERATE);
    EXPECT_TRUE(MessagesShown().isEmpty()) << "an empty editor is filled without asking";
    const QString content = Content(page, "Please Confirm...");
    for (const char* part :
         {"Confirm form submission</title>", "background-color:transparent", "window.parent.scroll(0,0);",
          "Please Confirm...</h2>", "Press the 'Go' button to proceed with the submission.",
          "If you want to make changes, press the 'Change' button.", "#123456", "%_bvn_confirm_button_%",
          "{ExtraCodePlace}"})
        EXPECT_TRUE(content.contains(part)) << part << "\n" << content.toStdString();
    // The signature of the field list is stored by generating itself; nothing has been saved up to
    // here.
    EXPECT_EQ(Server()->GetConfPageFieldSign(), m_wizard.Data().GetFieldListSignature());
    EXPECT_FALSE(BvnSaveWidgetPicture(&m_wizard.Host(), "stepdeck", "confirm-generated").isEmpty());
}

// The page shown on entering is the page generated for a page never made:
// the default field table, without asking.
TEST_F(ConfirmDataPage, WithAPageTemplateEnteringShowsTheDefaultPageInTheTemplateAtOnce)
{
    // Visual editing and the page template are set before the step is entered, because the page is
    // generated on entering.
    m_wizard.Data().SetVisualEdit(1);
    COutputConfig* output = m_wizard.Data().GetOutputConfig();
    output->SetPageTemplateRequired(1);
    output->SetPageTemplateContent(kConfirmPageTemplate);
    CConfirmPage* page = Enter();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(DialogsShown(), 0) << "the default field table is taken without asking";
    const QString content = Content(page, "Please Confirm...");
    for (const char* field : {"%name%", "%Email%", "%comments%"})
        EXPECT_TRUE(content.contains(field)) << field << "\n" << content.toStdString();
    // The style, the heading and the buttons in this order inside the
    // template's frame.
    qsizetype at = content.indexOf(QRegularExpression(R"(id=["']site["'])"));
    EXPECT_GE(at, 0) << content.toStdString();
    // Each search starts at the beginning of the content, and comparing with the place of the part
    // before it checks the order. A missing part gives -1, which is not greater than a place
    // already found and so fails too.
    for (const char* part :
         {"h2 { color: #123456; }</style>", "Please Confirm...", "%_bvn_confirm_button_%"}) {
        const qsizetype next = content.indexOf(part);
        EXPECT_GT(next, at) << part << "\n" << content.toStdString();
        at = next;
    }
    EXPECT_FALSE(content.contains("{_PLACE_GENERATED_CODE_HERE_}"));
    // This is the title of the page generated without a template. Inside a template it has no
    // place, as the template brings its own head.
    EXPECT_FALSE(content.contains("Confirm form submission")) << "the template is the page";
    for (const unsigned id : {COptions::IDC_STATIC_BUTTON_TYPE, COptions::IDC_RADIO_IMAGE_BUTTON,
                              COptions::IDC_RADIO_STANDARD_BUTTON, COptions::IDC_STATIC_IMAGE_NOTE})
        EXPECT_TRUE(ConfirmControl(Options(page), id)->isVisible()) << id << ": a visually edited form";
    EXPECT_FALSE(BvnSaveWidgetPicture(&m_wizard.Host(), "stepdeck", "confirm-generated-visual").isEmpty());
    EXPECT_FALSE(BvnSaveWidgetPicture(Options(page), "stepdeck", "confirm-panel-visual").isEmpty());
}

TEST_F(ConfirmDataPage, CancelOrNoKeepTheTemplateAndOnlyNoStoresTheSignature)
{
    Server()->SetConfirmPageTemplate("<html><body><p>Mine %_bvn_confirm_button_%</p></body></html>");
    // A value that no real field list is expected to give, so it shows whether a step below has
    // written the signature.
    Server()->SetConfPageFieldSign("old");
    CConfirmPage* page = Enter("Mine");
    ASSERT_NE(page, nullptr);

    // First run: the dialog for the field table is cancelled, so there is no question about
    // replacing, and both the content and the old signature stay.
    BvnTestPrompts().QueueDialog([](QDialog* dialog) { dialog->reject(); });
    Click(Options(page), COptions::IDC_BUTTON_AUTO_GENERATE);
    EXPECT_TRUE(MessagesShown().isEmpty());
    EXPECT_TRUE(Content(page, "Mine").contains("Mine"));
    EXPECT_EQ(Server()->GetConfPageFieldSign(), "old");

    // Second run: the dialog is accepted and the question that follows it is answered with No. The
    // content stays, but the signature is already the current one, so storing it does not depend
    // on the answer.
    QueueDefaultTable();
    BvnTestPrompts().QueueButton(IDNO);
    Click(Options(page), COptions::IDC_BUTTON_AUTO_GENERATE);
    EXPECT_EQ(MessagesShown(), QStringList{kConfirmReplaceQuestion});
    EXPECT_TRUE(Content(page, "Mine").contains("Mine"));
    EXPECT_EQ(Server()->GetConfPageFieldSign(), m_wizard.Data().GetFieldListSignature());

    // Third run: with Yes the generated page takes the place of the whole content, so "Mine" is
    // gone and the new page is not put in beside it.
    QueueDefaultTable();
    BvnTestPrompts().QueueButton(IDYES);
    Click(Options(page), COptions::IDC_BUTTON_AUTO_GENERATE);
    const QString generated = Content(page, "Please Confirm...");
    EXPECT_TRUE(generated.contains("Please Confirm..."));
    EXPECT_FALSE(generated.contains("Mine"));
}

TEST_F(ConfirmDataPage, SavingStoresTheSignatureOnlyAfterAnEdit)
{
    Server()->SetConfirmPageTemplate("<html><body><p>Mine %_bvn_confirm_button_%</p></body></html>");
    CConfirmPage* page = Enter("Mine");
    ASSERT_NE(page, nullptr);
    // The stored template as the editor writes it, then a visit that
    // changes nothing.
    m_wizard.SaveProject();
    // Back and forward again gives a new visit with nothing edited. The wizard keeps the page, so
    // the pointer from the first visit is still good.
    QTest::mouseClick(m_wizard.Host().GetButton(CWizsheetUIInterface::ButtonBack), Qt::LeftButton);
    ASSERT_TRUE(m_wizard.MoveTo(kConfirmStep));
    ContentWith(page->GetEditor(), "Mine");
    // Set after the step has been entered again, so that a change of it can come from the save
    // below alone.
    Server()->SetConfPageFieldSign("old");
    m_wizard.SaveProject();
    EXPECT_EQ(Server()->GetConfPageFieldSign(), "old");

    // Text put in by code counts as an edit like typed text: the save after it stores both the new
    // content and the current signature.
    page->GetEditor()->InsertString("<p>More</p>");
    ContentWith(page->GetEditor(), "More");
    m_wizard.SaveProject();
    EXPECT_TRUE(Server()->GetConfirmPageTemplate().contains("More"));
    EXPECT_EQ(Server()->GetConfPageFieldSign(), m_wizard.Data().GetFieldListSignature());
}

TEST_F(ConfirmDataPage, TheButtonTypeIsChosenOnlyOnVisuallyEditedFormsWhereImagesAreRendered)
{
    Server()->SetConfirmPageTemplate("<html><body><p>%_bvn_confirm_button_%</p></body></html>");
    // The image type is stored although the form is not drawn, so the save further down would show
    // it if the hidden radio buttons were written back over it.
    Buttons()->SetButtonType(CFormButton::eImageButton);
    CConfirmPage* page = Enter("%_bvn_confirm_button_%");
    ASSERT_NE(page, nullptr);
    const unsigned typeControls[] = {COptions::IDC_STATIC_BUTTON_TYPE, COptions::IDC_RADIO_IMAGE_BUTTON,
                                     COptions::IDC_RADIO_STANDARD_BUTTON, COptions::IDC_STATIC_IMAGE_NOTE};
    for (const unsigned id : typeControls)
        EXPECT_FALSE(ConfirmControl(Options(page), id)->isVisible()) << id;
    EXPECT_FALSE(BvnSaveWidgetPicture(&m_wizard.Host(), "stepdeck", "confirm-plain-form").isEmpty());
    EXPECT_FALSE(BvnSaveWidgetPicture(Options(page), "stepdeck", "confirm-panel-plain-form").isEmpty());
    m_wizard.SaveProject();
    EXPECT_EQ(Buttons()->GetButtonType(), CFormButton::eImageButton) << "kept as stored, not offered";
    // Back to the standard type, so that choosing the image button later is a real change and its
    // result cannot be left over from before.
    Buttons()->SetButtonType(CFormButton::eStandardButton);

    // The same form edited visually: the image button is chosen.
    QTest::mouseClick(m_wizard.Host().GetButton(CWizsheetUIInterface::ButtonBack), Qt::LeftButton);
    // Changed while the wizard stands on another step, because the panel decides on entering which
    // of its controls it shows.
    m_wizard.Data().SetVisualEdit(1);
    ASSERT_TRUE(m_wizard.MoveTo(kConfirmStep));
    ContentWith(page->GetEditor(), "%_bvn_confirm_button_%");
    auto* image = ConfirmControl<QRadioButton>(Options(page), COptions::IDC_RADIO_IMAGE_BUTTON);
    EXPECT_TRUE(image->isVisible());
    EXPECT_FALSE(image->isChecked()) << "the stored standard type";
    ClickRadioMark(image);
    m_wizard.SaveProject();
    EXPECT_EQ(Buttons()->GetButtonType(), CFormButton::eImageButton);

    QString buttonsFolder;
    ASSERT_TRUE(CUtils::GetUserDataPath("Buttons", buttonsFolder));
    // Links in the folder's path are resolved, since the pictures' paths are expected in that form
    // and are compared as text.
    const QString folder = QFileInfo(buttonsFolder).canonicalFilePath();
    QStringList pictures;
    // The casts give the braced list a single element type, so that one loop can go over the three
    // buttons.
    for (CFormButton* button : {static_cast<CFormButton*>(Buttons()->GetConfirmButton()),
                                static_cast<CFormButton*>(Buttons()->GetEditButton()),
                                static_cast<CFormButton*>(Buttons()->GetPrintButton())}) {
        const QFileInfo picture(button->GetImageButton()->GetImageFilePath());
        EXPECT_TRUE(picture.isFile()) << button->GetName().toStdString();
        EXPECT_EQ(picture.absolutePath(), folder);
        pictures << picture.fileName();
    }
    // Each button needs a picture file of its own. With a shared name one drawing would replace
    // another and fewer than three names would be left.
    pictures.removeDuplicates();
    EXPECT_EQ(pictures.size(), 3) << pictures.join(", ").toStdString();
}

TEST_F(ConfirmDataPage, LoadFromFileReportsAnUnreadableFileAndResolvesLinks)
{
    Server()->SetConfirmPageTemplate("<html><body><p>Kept %_bvn_confirm_button_%</p></body></html>");
    CConfirmPage* page = Enter("Kept");
    ASSERT_NE(page, nullptr);
    // A file that is gone, and one whose read fails after the open: the
    // system's reason is told and the page stays.
    const QString missing = m_files.filePath("gone/page.html");
    // The reasons are the system's texts for a file that does not exist and for a failed read. The
    // second case opens without an error, so it needs the check after reading and not just the one
    // after opening.
    const struct
    {
        QString path;
        QString reason;
    } failures[] = {{missing, "No such file or directory"}, {UnreadableFilePath(), "Input/output error"}};
    for (const auto& failure : failures) {
        // An empty path means there is no such file to try here, and the case is left out and not
        // failed.
        if (failure.path.isEmpty())
            continue;
        SCOPED_TRACE(failure.path.toStdString());
        BvnTestPrompts().Reset();
        // The path answers the file dialog and the button answers the error box, so one click uses
        // up both.
        BvnTestPrompts().QueuePath(failure.path);
        BvnTestPrompts().QueueButton(IDOK);
        Click(page, CConfirmPage::IDC_BUTTON_LOAD);
        EXPECT_EQ(MessagesShown(),
                  QStringList{"Failed Opening the file " + failure.path + " : " + failure.reason});
        EXPECT_TRUE(Content(page, "Kept").contains("Kept"));
    }

    const QString pagePath = m_files.filePath("page.html");
    templatepagetest::WriteTextFile(
        pagePath, "<html><body><img src=\"logo.png\"><p>Loaded %_bvn_confirm_button_%</p></body></html>");
    // The content is not a real picture; the test is about the link to it and not about drawing
    // it.
    templatepagetest::WriteTextFile(m_files.filePath("logo.png"), "png");
    BvnTestPrompts().Reset();
    BvnTestPrompts().QueuePath(pagePath);
    // The editor holds the page from before, so loading asks before it replaces that page.
    BvnTestPrompts().QueueButton(IDYES);
    Click(page, CConfirmPage::IDC_BUTTON_LOAD);
    EXPECT_EQ(MessagesShown(), QStringList{kConfirmReplaceQuestion});
    const QString content = Content(page, "Loaded");
    EXPECT_TRUE(content.contains("Loaded")) << content.toStdString();
    // The link "logo.png" is relative to the loaded page's folder and becomes an absolute path
    // there, as the page in the editor no longer lies beside the picture.
    EXPECT_TRUE(content.contains(QDir(m_files.path()).absoluteFilePath("logo.png"))) << content.toStdString();
}

TEST_F(ConfirmDataPage, TheFullEditorClosedUntouchedAsksNothingAndLeavesThePageAsItWas)
{
    // The doctype, the line breaks and the last line feed are what an editor would easily write
    // differently, so the comparison at the end shows whether the text was written back at all.
    const QString written = "<!DOCTYPE html>\n<html><head><title>Check</title></head>\n<body>\n"
                            "<p>%name%</p>\n<p>%_bvn_confirm_button_%</p>\n</body></html>\n";
    Server()->SetConfirmPageTemplate(written);
    CConfirmPage* page = Enter("%_bvn_confirm_button_%");
    ASSERT_NE(page, nullptr);
    // SaveProject returns the project as text, and ChangesSince compares a later state with it; an
    // empty result means no difference.
    const QString before = m_wizard.SaveProject();
    EXPECT_EQ(CloseFullEditorUntouched(page, CConfirmPage::IDC_BUTTON_EDITOR, "confirm-full-editor"),
              QStringList{});
    EXPECT_EQ(m_wizard.ChangesSince(before), "");
    EXPECT_EQ(Server()->GetConfirmPageTemplate(), written);
}

TEST_F(ConfirmDataPage, TheFirstVisitOfAListFormKeepsItsImageButtons)
{
    // A form made from a template whose confirmation page has image
    // buttons; the type is offered only on forms drawn on the canvas.
    Server()->SetConfirmPageTemplate("<html><body><p>%_bvn_confirm_button_%</p></body></html>");
    Buttons()->SetButtonType(CFormButton::eImageButton);
    // Done before the text for the comparison is taken, so that the marks are part of both sides.
    m_wizard.MarkAllStepsSeen();
    // The project as it stands on the step before it; then the first visit.
    ASSERT_TRUE(m_wizard.MoveTo(CQuilletPageContainer::kProcessingOptionsIndex));
    // Taken on the step before, so that whatever entering and leaving the confirmation step
    // changes shows up in the comparison.
    const QString before = m_wizard.SaveProject();
    CConfirmPage* page = Enter("%_bvn_confirm_button_%");
    ASSERT_NE(page, nullptr);
    QTest::mouseClick(m_wizard.Host().GetButton(CWizsheetUIInterface::ButtonNext), Qt::LeftButton);
    // If Next were refused, the step would not have been left and the comparison below would prove
    // little.
    ASSERT_NE(m_wizard.GetCurrentIndex(), kConfirmStep);
    EXPECT_EQ(Buttons()->GetButtonType(), CFormButton::eImageButton);
    EXPECT_EQ(m_wizard.ChangesSince(before), "");
}

// Bold switched off before Return and Bullets in the confirmation page's
// full editor: the list item is not bold in the project saved.
TEST_F(ConfirmDataPage, BoldSwitchedOffBeforeReturnAndBulletsLeavesTheItemPlainInTheSavedProject)
{
    Server()->SetConfirmPageTemplate("<html><head><title>Check</title></head><body><p>Dear visitor</p>"
                                     "<p>%_bvn_confirm_button_%</p></body></html>");
    CConfirmPage* page = Enter("%_bvn_confirm_button_%");
    ASSERT_NE(page, nullptr);
    // Fatal, because without the typed text and the list the check of the saved project would have
    // nothing to look at.
    ASSERT_TRUE(BulletsAfterBoldInFullEditor(page, CConfirmPage::IDC_BUTTON_EDITOR, "Dear visitor"));
    ExpectOnlyTheTypedBoldIsBold(m_wizard.SaveProject(), QStringLiteral("Dear visitor"));
}

TEST_F(ConfirmDataPage, AProjectWithPicturedButtonsAndADropDownListReadsBackAsItWasSaved)
{
    // The button pictures travel in the project file; the list's item text
    // ends in a line feed, as its dialog gives it.
    const QString picture = m_files.filePath("button.png");
    // A picture that can really be read, as its content has to go into the project file and come
    // out again.
    QImage image(40, 20, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(picture));
    for (CFormButton* button : {static_cast<CFormButton*>(Buttons()->GetConfirmButton()),
                                static_cast<CFormButton*>(Buttons()->GetEditButton()),
                                static_cast<CFormButton*>(Buttons()->GetPrintButton())})
        button->GetImageButton()->SetImageFilePath(picture);
    // The cast relies on the element type passed to AddElement on the next line; the two have to
    // be changed together.
    auto* list = static_cast<CDropdownList*>(
        genfixtures::AddElement(&m_wizard.Data(), eDropdownList, "size", 20, 180, 220, 202));
    list->SetItems("Small,S\nLarge,L\n");
    m_wizard.MarkAllStepsSeen();
    const QString saved = m_wizard.SaveProject();
    // Makes sure that the list's items got into the file. If they were lost in saving, both sides
    // of the comparison below would lack them and it would pass.
    ASSERT_TRUE(saved.contains("Large,L"));

    CProjectTestWizard reopened;
    // OpenProject returns 0 for success. A second wizard is used, so nothing can be left over in
    // memory from the first one.
    ASSERT_EQ(reopened.OpenProject(saved), 0u);
    EXPECT_EQ(reopened.ChangesSince(saved), "");
}

// A drawn form whose confirmation buttons are image buttons with no pictures
// yet, as a new project has them: a look leaves the project (and so the
// generated standard buttons) as it was; a caption or the type changed by
// the user draws the pictures.
TEST_F(ConfirmDataPage, ALookAtADrawnFormStoresNothingAndAnEditDrawsThePictures)
{
    m_wizard.Data().SetVisualEdit(1);
    Server()->SetConfirmPageTemplate("<html><body><p>%_bvn_confirm_button_%</p></body></html>");
    // The starting point of the test: no button has a picture path, so a picture found later was
    // drawn during the visit.
    for (CFormButton* button : {static_cast<CFormButton*>(Buttons()->GetConfirmButton()),
                                static_cast<CFormButton*>(Buttons()->GetEditButton()),
                                static_cast<CFormButton*>(Buttons()->GetPrintButton())})
        ASSERT_TRUE(button->GetImageButton()->GetImageFilePath().isEmpty());
    m_wizard.MarkAllStepsSeen();
    const QString saved = m_wizard.SaveProject();

    // The second visit ends with the type it began with. It goes through the standard type because
    // a click on a radio button that is already checked changes nothing. It still counts as an
    // edit and draws the pictures.
    const struct
    {
        const char* edit;
        std::function<void(COptions*)> change;
    } visits[] = {
        {"a look", [](COptions*) {}},
        {"the image type chosen again",
         [](COptions* options) {
             ClickRadioMark(ConfirmControl<QRadioButton>(options, COptions::IDC_RADIO_STANDARD_BUTTON));
             ClickRadioMark(ConfirmControl<QRadioButton>(options, COptions::IDC_RADIO_IMAGE_BUTTON));
         }},
        {"the Edit caption retyped",
         [](COptions* options) { RetypeCaption(options->GetEditLabelEdit(), QStringLiteral("Change")); }},
    };
    // Each visit opens the same saved text in a wizard of its own, so that the pictures drawn by
    // one edit are not there for the next.
    for (const auto& visit : visits) {
        SCOPED_TRACE(visit.edit);
        // Compared as a std::string, since == on two char pointers would compare addresses and not
        // the text.
        const bool look = visit.edit == std::string("a look");
        CProjectTestWizard wizard;
        ASSERT_EQ(wizard.OpenProject(saved), 0u);
        ASSERT_TRUE(wizard.MoveTo(CQuilletPageContainer::kProcessingOptionsIndex));
        // The project is saved on the step before and compared after Next, so the whole visit lies
        // between the two states.
        const QString before = wizard.SaveProject();
        ASSERT_TRUE(wizard.MoveTo(kConfirmStep));
        auto* page = wizard.Page<CConfirmPage>(kConfirmStep);
        ASSERT_NE(page, nullptr);
        // The change waits until the stored page is in the editor, so that the visit is not left
        // in the middle of loading.
        ContentWith(page->GetEditor(), "%_bvn_confirm_button_%");
        visit.change(Options(page));
        QTest::mouseClick(wizard.Host().GetButton(CWizsheetUIInterface::ButtonNext), Qt::LeftButton);
        ASSERT_NE(wizard.GetCurrentIndex(), kConfirmStep);
        // Holds in both directions: a look must change nothing, and an edit must change something.
        // The differences are printed in either case.
        EXPECT_EQ(wizard.ChangesSince(before).empty(), look) << wizard.ChangesSince(before);
        CConfirmPageData* buttons = wizard.Data().GetServerSideData()->GetConfirmPageData();
        for (CFormButton* button : {static_cast<CFormButton*>(buttons->GetConfirmButton()),
                                    static_cast<CFormButton*>(buttons->GetEditButton()),
                                    static_cast<CFormButton*>(buttons->GetPrintButton())}) {
            EXPECT_EQ(button->GetVisualType(), CFormButton::eImageButton);
            // Retyping the Edit caption alone gives pictures to all three buttons. After a look
            // the path is still empty, and isFile is false for that.
            EXPECT_EQ(QFileInfo(button->GetImageButton()->GetImageFilePath()).isFile(), !look)
                << button->GetName().toStdString();
        }
    }
}

// A drawn form as a new project has it: the confirmation step shows "Image
// button" for its three buttons, which have no pictures, and the form's
// Submit is an image button without one. Generated after a look at the
// step, the page gets what the step shows: each image button is its picture,
// drawn from its caption and the image button style of the moment (also
// after the style changed), and the project stays byte for byte as it was.
TEST_F(ConfirmDataPage, ADrawnFormsPageGetsTheImageButtonsTheStepShowsDrawnWhenGenerated)
{
    // The generator reads these from the application's settings; TearDown clears them again.
    for (const auto& [name, value] : genfixtures::RuntimeSettings())
        BvnSetAppSettingValue(name, value);
    m_wizard.Data().SetVisualEdit(1);
    auto* submit =
        dynamic_cast<CFormButton*>(m_wizard.Data().GetElementContainer()->GetElementByName("Submit"));
    // Fatal, as the next line uses the pointer, and the cast gives null if the element is missing
    // or is not a button.
    ASSERT_NE(submit, nullptr);
    submit->SetVisualType(CFormButton::eImageButton);
    Server()->SetConfirmPageTemplate("<html><body><p>%name%</p><p>%_bvn_print_button_% %_bvn_edit_button_% "
                                     "%_bvn_confirm_button_%</p></body></html>");
    Server()->SetThankYouPage(eThankYouPageContent, "<html><body><p>Thank you</p></body></html>");
    m_wizard.MarkAllStepsSeen();

    CConfirmPage* page = Enter("%_bvn_confirm_button_%");
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(ConfirmControl<QRadioButton>(Options(page), COptions::IDC_RADIO_IMAGE_BUTTON)->isChecked());
    EXPECT_FALSE(BvnSaveWidgetPicture(&m_wizard.Host(), "stepdeck", "confirm-image-buttons").isEmpty());
    // The step left with Next, as a user goes on to generate.
    QTest::mouseClick(m_wizard.Host().GetButton(CWizsheetUIInterface::ButtonNext), Qt::LeftButton);
    ASSERT_NE(m_wizard.GetCurrentIndex(), kConfirmStep);
    // The state after the step has been left. Generating is compared with this one, so it covers
    // what the run does and not what the visit did.
    const QString saved = m_wizard.SaveProject();

    // Generated as the designer generates, with the program's own
    // installation files: the text files joined, the pictures in images/.
    const QString out = m_files.filePath("out");
    const auto generate = [&]() {
        CServerInstallSettings install;
        EXPECT_EQ(e2e::GenerateForm(&m_wizard.Data(), &install, out, 2), "");
        QString text;
        // The files come in no fixed order, so the joined text is good for asking what it contains
        // but not for the order of things across files.
        QDirIterator files(out, {"*.html", "*.php", "*.txt"}, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            if (file.open(QIODevice::ReadOnly))
                text += QString::fromUtf8(file.readAll());
        }
        // As the page has it, also where a script keeps it in a literal.
        return text.replace("\\'", "'");
    };
    // A file that is missing or cannot be read gives a null image, which is checked before the
    // pixels are looked at.
    const auto picture = [&](const QString& name) { return QImage(out + "/images/" + name); };
    // The fill just inside the border at the left, half way down.
    const auto fill = [](const QImage& image) { return image.pixelColor(8, image.height() / 2); };
    // The form's name and the button's name joined by a hyphen. The HTML checked below links to
    // the same files under images/.
    const QString names[] = {"contact-bvn_confirm.png", "contact-bvn_confirm_edit.png",
                             "contact-bvn_confirm_print.png", "contact-Submit.png"};

    const QString text = generate();
    EXPECT_EQ(m_wizard.ChangesSince(saved), "") << "generating changes nothing in the project";
    for (const char* input :
         {"type='image' name='bvn_confirm'",
          "id='contact_bvn_confirm_img' src='images/contact-bvn_confirm.png'",
          "type='image' name='bvn_confirm_edit'",
          "id='contact_bvn_confirm_edit_img' src='images/contact-bvn_confirm_edit.png'",
          "id='contact_bvn_confirm_print_img' src='images/contact-bvn_confirm_print.png'",
          "type='image' name='Submit'", "id='contact_Submit_img' src='images/contact-Submit.png'"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(input))) << input;
    // An image button without a picture would leave a source that ends at the folder.
    EXPECT_FALSE(text.contains("src='images/'"));
    // There is no closing quote after the name on purpose: the text then also matches
    // bvn_confirm_edit and bvn_confirm_print, so none of the three may be left as a standard
    // button.
    EXPECT_FALSE(text.contains("type='submit' name='bvn_confirm"));
    auto* style = static_cast<CImageButtonStyle*>(
        m_wizard.Data().GetFormStyle2()->GetElementStyle(CFormStyle2::eImageButtonStyle));
    // The expected fill and border are read from the form's style and not written down here, so a
    // change of the default style does not break the test.
    const QColor styleFill = BvnColorFromRef(style->GetBgColor()->GetColor());
    const int border = style->GetBorder()->GetWidth();
    for (const QString& name : names) {
        const QImage drawn = picture(name);
        ASSERT_FALSE(drawn.isNull()) << name.toStdString();
        // The border is added on both sides. With a border of 2 the three confirmation buttons
        // would be 104 by 29 and Submit, which is one higher, 104 by 30.
        EXPECT_EQ(drawn.size(), QSize(100 + 2 * border, (name.endsWith("Submit.png") ? 26 : 25) + 2 * border))
            << name.toStdString();
        // The corner pixel has to be fully transparent, so that the page shows through outside the
        // button's shape.
        EXPECT_EQ(qAlpha(drawn.pixel(0, 0)), 0) << name.toStdString();
        EXPECT_EQ(fill(drawn), styleFill) << name.toStdString();
    }

    // The image button style changed on Look & Feel: the next run draws the
    // buttons in it.
    style->GetBgColor()->SetColor(0x00FF0000);
    m_wizard.Data().InitVisualStyleForAllElements();
    // A new state to compare with, taken after the change of style, so that the change itself does
    // not count as something generating did.
    const QString restyled = m_wizard.SaveProject();
    // Writes into the same folder as the first run, so pictures that were kept and not drawn again
    // would still show the old fill.
    generate();
    EXPECT_EQ(m_wizard.ChangesSince(restyled), "");
    for (const QString& name : names)
        EXPECT_EQ(fill(picture(name)), QColor(0, 0, 255)) << name.toStdString();
}
