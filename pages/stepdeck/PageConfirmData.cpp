/*
 * Runs the wizard step in which the confirmation page's HTML template is edited, with an options
 * panel beside the editor for generating a page, inserting fields and setting the button captions.
 * The panel calls back into the page through the OnButton methods, and these write into the
 * editor; nothing reaches the server-side data before Save, except the field signature that
 * AutoGenerate stores. Load must come first, since it turns the placeholder into the editor and
 * notes a digest of the stored template. Save compares against that digest, the default page and
 * the old captions to find out what the user really changed.
 */
#include "PageConfirmData.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "Buttons.h"
#include "DlgHTMLEditor.h"
#include "DlgInplaceEditor.h"
#include "ExportedEditorUtils.h"
#include "FieldLists.h"
#include "FormData.h"
#include "FormUIUtils.h"
#include "HTMLPageGen.h"
#include "HandlingOptions.h"
#include "LinkResolver.h"
#include "PageModules.h"
#include "PromptService.h"
#include "QletButton.h"
#include "QletGroupBox.h"
#include "Rect.h"
#include "ScrollDlgCtrl.h"
#include "ServerSideData.h"
#include "SolutionSearchLink.h"
#include "StringUtils.h"
#include "Utils.h"
#include "XEdit.h"

namespace {
constexpr quint32 kWhite = 0x00FFFFFF;

void ShowConfirmPageError(const QString& text, QWidget* focus)
{
    // The message comes first, so that the focus ends on the control to be corrected and not on
    // the box.
    BvnMessageBox(text, EMessageButtons::OK, EMessageIcon::Error);
    focus->setFocus();
}

QString ButtonPlaceholder(const char* name)
{
    // Only "%1" is replaced and the outer percent signs stay: "_bvn_edit_button_" becomes
    // "%_bvn_edit_button_%".
    return QStringLiteral("%%1%").arg(QLatin1String(name));
}
} // namespace

// The panel gets the page as its callback interface while the page has no controls yet; these are
// made in OnInitDialog. The page owns the panel and gives the scrolling host a plain pointer to
// it. As a member the panel is destroyed before the Qt base class deletes the page's child
// widgets.
CPageConfirmData::CPageConfirmData(CFormData* formData)
    : CTemplatePage(IDD, formData), m_pOptions(std::make_unique<CDlgConfirmPageOpts>(formData, this))
{
}

CPageConfirmData::~CPageConfirmData() = default;

bool CPageConfirmData::OnInitDialog()
{
    const auto newTool = [this](unsigned id, const QString& text, unsigned icon) {
        auto* button = new CToolButton(text, this);
        button->setObjectName(QString::number(id));
        button->SetIconResource(icon, 16, 16);
        return button;
    };

    auto* header =
        new CQletGroupBox(QStringLiteral("Edit the template for the 'form data confirmation' page"), this);
    header->setObjectName(QString::number(IDC_GROUP_HEADER));
    auto* explanation = new QLabel(
        QStringLiteral(
            "When your visitor submits the form, a page is displayed that shows the entered form data. "
            "The visitor can press a 'Confirmed' button to complete the submission."),
        header);
    explanation->setObjectName(QString::number(IDC_STATIC_EXPLANATION));
    explanation->setWordWrap(true);
    auto* headerLayout = new QVBoxLayout(header);
    headerLayout->addWidget(explanation);

    auto* placeholder = new QPlainTextEdit(this);
    placeholder->setObjectName(QString::number(IDC_EDIT_TEMPLATE));
    m_pEditorButton = newTool(IDC_BUTTON_EDITOR, QStringLiteral("&Editor ..."), 2362);
    auto* load = newTool(IDC_BUTTON_LOAD, QStringLiteral("&Load from HTML File ..."), 2364);
    auto* optionsPlaceholder = new QLabel(QStringLiteral("Static"), this);
    optionsPlaceholder->setObjectName(QString::number(IDC_STATIC_OPTIONS));

    auto* tools = new QHBoxLayout;
    tools->addStretch(1);
    tools->addWidget(m_pEditorButton);
    tools->addWidget(load);
    auto* editing = new QVBoxLayout;
    editing->addLayout(tools);
    editing->addWidget(placeholder, 1);
    auto* body = new QHBoxLayout;
    body->addLayout(editing, 1);
    body->addWidget(optionsPlaceholder);
    auto* page = new QVBoxLayout(this);
    page->addWidget(header);
    page->addLayout(body, 1);

    // The panel scrolls in a white host that takes its placeholder's place.
    m_pOptionsHost = new CScrollDlgCtrl(kWhite, this);
    m_pOptionsHost->Create(CRect(0, 0, 200, 200), this);
    m_pOptionsHost->AddDialog(m_pOptions.get());
    // The panel's own size is needed for the width of the host, so it is measured after it has
    // been added. A panel 180 wide gives a host of 200.
    CRect panel;
    m_pOptions->GetRect(panel);
    // Wide enough that only a short page makes the panel scroll, and then
    // only downwards.
    m_pOptionsHost->setFixedWidth(panel.Width() + 20);
    // replaceWidget hands back the layout item of the replaced widget, and the caller has to
    // delete it. The label itself is not deleted with the item; it stays a child of the page and
    // would still be drawn without the hide below.
    delete body->replaceWidget(optionsPlaceholder, m_pOptionsHost);
    optionsPlaceholder->hide();
    m_pPlaceholder = placeholder;

    connect(m_pEditorButton, &QPushButton::clicked, this, &CPageConfirmData::OnButtonEditor);
    connect(load, &QPushButton::clicked, this, &CPageConfirmData::OnButtonLoad);
    return true;
}

void CPageConfirmData::Load(CAbstractDataStore*)
{
    // Either pointer shows that OnInitDialog has run. Testing both lets the page be loaded again
    // when the editor already exists.
    if (!m_pPlaceholder && !m_pEditor)
        return;
    MakeEditor(m_pPlaceholder);
    m_pEditor->SetEditorType(CDlgInplaceEditor::kHTML);
    FillFields(m_pOptions->GetFieldList());

    CServerSideData* server = m_pFormData->GetServerSideData();
    CConfirmPageData* buttons = server->GetConfirmPageData();
    m_pOptions->GetConfirmLabelEdit()->setText(server->GetConformButtonLabel());
    m_pOptions->GetEditLabelEdit()->setText(buttons->GetEditButtonLabel());
    m_pOptions->GetPrintLabelEdit()->setText(buttons->GetPrintButtonLabel());
    // Whatever is not an image button is shown as the standard type; Save compares in the same
    // way.
    m_pOptions->SetButtonChoice(buttons->GetButtonType() == CFormButton::eImageButton
                                    ? CDlgConfirmPageOpts::kImageButton
                                    : CDlgConfirmPageOpts::kStandardButton);

    const QString pageTemplate = server->GetConfirmPageTemplate();
    // The digest is taken from the stored template and not from the default that may be shown in
    // its place. Save uses it to tell an edited template from one that was only looked at.
    m_strTemplateSign = CStringUtils::GetMD5OfText(pageTemplate);
    // A page never made is the one generated for it: within a page
    // template, the default (made without asking for a field table).
    m_pEditor->SetContent(pageTemplate.trimmed().isEmpty() ? CConfirmPageGen::MakeDefaultPage(m_pFormData)
                                                           : pageTemplate);
    ShowEditor();
    update();
    // Hiding the choice goes with the test in Save, which leaves the button type alone under the
    // same condition.
    m_pOptions->ShowButtonTypeControls(m_pFormData->IsVisualEditEnabled() != 0);
}

void CPageConfirmData::Save(CAbstractDataStore* store)
{
    // No editor means the page was never loaded, and its blank controls must not overwrite the
    // stored template and captions.
    if (!m_pEditor)
        return;
    CServerSideData* server = m_pFormData->GetServerSideData();
    CConfirmPageData* buttons = server->GetConfirmPageData();
    const QString pageTemplate = GetEditorContent();
    // A look at a page never made stores nothing: the default it shows
    // keeps following the form and its captions.
    const bool defaultKept = server->GetConfirmPageTemplate().trimmed().isEmpty() &&
                             pageTemplate == CConfirmPageGen::MakeDefaultPage(m_pFormData);
    if (!defaultKept)
        server->SetConfirmPageTemplate(pageTemplate);
    // The captions as typed: blanks around a caption are the user's.
    const QString captions[] = {m_pOptions->GetConfirmLabelEdit()->text(),
                                m_pOptions->GetEditLabelEdit()->text(),
                                m_pOptions->GetPrintLabelEdit()->text()};
    // This has to be worked out before the setters below run; afterwards the stored captions would
    // equal the typed ones and the result would be false every time.
    const bool captionsChanged = captions[0] != server->GetConformButtonLabel() ||
                                 captions[1] != buttons->GetEditButtonLabel() ||
                                 captions[2] != buttons->GetPrintButtonLabel();
    // The captions are stored after the comparison with the default page as well. That page
    // follows the captions, so with new ones already stored the text in the editor would no longer
    // match it, and an untouched default would be saved as if the user had written it.
    server->SetConfirmButtonLabel(captions[0]);
    buttons->SetEditButtonLabel(captions[1]);
    buttons->SetPrintButtonLabel(captions[2]);
    // The type is chosen only where its choice is shown (a form drawn on the
    // canvas); elsewhere the buttons stay as they are. The pictures (and the
    // form's button style they take) are made only when the user chose a type
    // or changed a caption here: a look keeps the buttons, pictures or none,
    // as they were.
    if (m_pFormData->IsVisualEditEnabled()) {
        const bool image = m_pOptions->GetButtonChoice() == CDlgConfirmPageOpts::kImageButton;
        // Both sides are reduced to image or not image, so a stored type that is neither of the
        // two counts as standard and is not rewritten unless the user picks images.
        const bool typeChanged = image != (buttons->GetButtonType() == CFormButton::eImageButton);
        if (typeChanged)
            buttons->SetButtonType(image ? CFormButton::eImageButton : CFormButton::eStandardButton);
        // The captions and the type are in the form's data by now, which matters because
        // CreateButtonImages works on the stored buttons and reads nothing from the panel.
        if (typeChanged || m_pOptions->IsButtonChoiceMade() || captionsChanged)
            CreateButtonImages();
    }
    // The signature records the fields the form has at the time the template was changed. A
    // template saved just as it was loaded keeps its old signature, even if the form's fields have
    // changed since.
    if (!defaultKept && CStringUtils::GetMD5OfText(pageTemplate) != m_strTemplateSign)
        server->SetConfPageFieldSign(m_pFormData->GetFieldListSignature());
    CQuilletPage::Save(store);
}

int CPageConfirmData::Validate(int goingBack)
{
    // Going back is allowed with an unfinished page, and a page that was never loaded has nothing
    // to check.
    if (goingBack || !m_pEditor)
        return 1;
    if (m_pEditor->IsEmpty()) {
        BvnMessageBox(
            QStringLiteral("The page contents is empty ! Press the 'Auto Generate Page' button to "
                           "create the content automatically and then you can edit and customize it."),
            EMessageButtons::OK, EMessageIcon::Error);
        m_pEditor->SetFocusOnEditor();
        return 0;
    }
    // The name is looked for without the percent signs that ButtonPlaceholder adds. The constant
    // and the literal in GetFieldString must stay equal, or a button inserted from the list would
    // not be recognised here.
    if (!GetEditorContent().contains(QLatin1String(kConfirmButtonName))) {
        CXErrorMessageBox::ShowErrorMessage(
            QStringLiteral(
                "This page is for the user to \"Confirm\" before the final submission.The form is *not* "
                "submitted until the user presses a confirm button in this page.\nHowever, this page "
                "does not have a confirm button.\n\nPress the 'Autogenerate' button to create a sample "
                "template."),
            true);
        return 0;
    }
    // Pairs each caption's edit with its message, so that the loop below can check them alike and
    // stop at the first empty one.
    const struct
    {
        CXEdit* edit;
        const char* message;
    } captions[] = {
        {m_pOptions->GetConfirmLabelEdit(), "The label of the 'Confirm' button should not be empty!. Your "
                                            "visitor presses the confirm button as a "
                                            "final confirmation before sending the form data. Please provide "
                                            "the label for the 'Confirm' button."},
        {m_pOptions->GetEditLabelEdit(), "The 'edit' button label should not be empty!"},
        {m_pOptions->GetPrintLabelEdit(), "The 'print' button label should not be empty!"},
    };
    for (const auto& caption : captions) {
        // Trimming serves the test alone: a caption of blanks is refused, while " OK " passes and
        // is stored by Save with its blanks.
        if (caption.edit->text().trimmed().isEmpty()) {
            ShowConfirmPageError(QString::fromLatin1(caption.message), caption.edit);
            return 0;
        }
    }
    return 1;
}

int CPageConfirmData::IsPageEnabled()
{
    // The second question is put to the server-side data only when the form needs server-side
    // processing.
    return m_pFormData->NeedServerSideProcessing() &&
                   m_pFormData->GetServerSideData()->IsShowConfirmPageEnabled()
               ? 1
               : 0;
}

QString CPageConfirmData::GetLabel()
{
    return QStringLiteral("Confirm Data Page");
}

unsigned CPageConfirmData::GetIconBitmapID()
{
    return 7724;
}

QString CPageConfirmData::GetTitle()
{
    return QStringLiteral("Edit Confirmation Page Template ");
}

QString CPageConfirmData::GetHelpFileName()
{
    return QStringLiteral("confirm-data-page.html");
}

void CPageConfirmData::OnButtonAutoGenerate()
{
    AutoGenerate(true);
}

void CPageConfirmData::OnButtonInsertAll()
{
    // An empty box means the field-table dialog was cancelled. Nothing is inserted then, but the
    // focus still returns to the editor, so that the user can go on typing.
    const QString box = GetFieldBox(true);
    if (!box.isEmpty() && m_pEditor)
        m_pEditor->InsertString(box);
    if (m_pEditor)
        m_pEditor->SetFocusOnEditor();
}

void CPageConfirmData::OnButtonInsertField(QComboBox* list)
{
    // Empty when the list has no selection; as above, the editor gets the focus either way.
    const QString field = GetFieldString(list);
    if (!field.isEmpty() && m_pEditor)
        m_pEditor->InsertString(field);
    if (m_pEditor)
        m_pEditor->SetFocusOnEditor();
}

int CPageConfirmData::FillFields(QComboBox* list)
{
    CTemplatePage::FillFields(list);
    // The entries carry negative numbers as item data, by which GetFieldString tells them from the
    // form's fields.
    list->addItem(QStringLiteral("'Confirm' button"), int(kConfirmEntry));
    list->addItem(QStringLiteral("'Edit' button"), int(kEditEntry));
    list->addItem(QStringLiteral("'Print' button"), int(kPrintEntry));
    // With no current entry GetFieldString would yield an empty string and inserting would do
    // nothing.
    if (list->currentIndex() < 0)
        list->setCurrentIndex(0);
    return 1;
}

void CPageConfirmData::InsertField(CDlgHTMLEditor* editor, QComboBox* list)
{
    // Writes into the editor passed in, which need not be the one on this page, and leaves the
    // focus to the caller.
    editor->InsertString(GetFieldString(list));
}

QString CPageConfirmData::GetFieldString(QComboBox* list)
{
    QString field;
    // For a button entry the returned item data decides and the text in field is ignored: the
    // 'Edit' entry holds -1022 and gives "%_bvn_edit_button_%". Other entries use the text that
    // GetInsertField put into field.
    switch (CFormUIUtils::GetInsertField(list, m_pFormData->GetElementContainer(), field)) {
    case kConfirmEntry:
        return ButtonPlaceholder("_bvn_confirm_button_");
    case kEditEntry:
        return ButtonPlaceholder("_bvn_edit_button_");
    case kPrintEntry:
        return ButtonPlaceholder("_bvn_print_button_");
    default:
        return field;
    }
}

QString CPageConfirmData::GetFieldBox(bool ask)
{
    QString table;
    // A cancelled dialog ends here with an empty string, which the caller takes as nothing to
    // insert.
    if (!MakeFieldTable(false, ask, table))
        return QString();
    return CConfirmPageGen::MakeFieldBox(table);
}

void CPageConfirmData::AutoGenerate(bool ask)
{
    if (!m_pEditor)
        return;
    QString table;
    if (!MakeFieldTable(false, ask, table))
        return;
    // The captions come from the panel's edits and not from the stored data, so a page generated
    // before the next Save already shows what the user has just typed.
    ReplaceEntireContent(CConfirmPageGen::MakePage(m_pFormData, table, m_pOptions->GetConfirmLabelEdit()->text(),
                                                   m_pOptions->GetEditLabelEdit()->text()));
    m_pEditor->SetFocusOnEditor();
    // Stored also when the user kept the old template: the table was chosen
    // for the current fields.
    m_pFormData->GetServerSideData()->SetConfPageFieldSign(m_pFormData->GetFieldListSignature());
}

bool CPageConfirmData::ReplaceEntireContent(const QString& content)
{
    // The result matters to OnButtonLoad, which moves the focus only on true; AutoGenerate goes on
    // either way.
    return ReplaceEditorContent(m_pEditor, content);
}

void CPageConfirmData::OnButtonLoad()
{
    QString path;
    // A cancelled dialog and an empty path both leave the editor as it is.
    if (!CUtils::BrowseForHTMLFile(this, path) || path.isEmpty())
        return;
    QString content;
    QString error;
    // On failure the method returns before the editor is touched, and the reason left in error is
    // shown with the path.
    if (!CLinkResolver().GrabContentWithAbsolutePath(path, content, error)) {
        ShowFileOpenError(path, error);
        return;
    }
    if (ReplaceEntireContent(content))
        m_pEditor->SetFocusOnEditor();
}

void CPageConfirmData::CreateButtonImages()
{
    CConfirmPageData* buttons = m_pFormData->GetServerSideData()->GetConfirmPageData();
    CExportedEditorUtils::CreateButtonImages(m_pFormData, buttons->GetConfirmButton());
    CExportedEditorUtils::CreateButtonImages(m_pFormData, buttons->GetEditButton());
    // The Print button is handed over as a CResetButton. A static_cast makes no check at run time,
    // so GetPrintButton has to go on returning an object of that type.
    CExportedEditorUtils::CreateButtonImages(m_pFormData,
                                             static_cast<CResetButton*>(buttons->GetPrintButton()));
}
