/*
 * Runs the step that edits the page template around the generated form and keeps the user from
 * going forward until the template holds the code placeholder. OnInitDialog builds the controls
 * around a plain edit, and the first Load puts the HTML editor in its place, so OnInitDialog has
 * to come first. Text enters the editor through ShowInEditor and is read back through
 * GetTemplateText. Save, Validate and OnEditor read through the latter, because the editor may
 * still be loading the page it was given.
 */
#include "PageTemplatePage.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "DlgHTMLEditor.h"
#include "DlgInplaceEditor.h"
#include "FormData.h"
#include "FormUIUtils.h"
#include "HTMLPageGen.h"
#include "HTMLRewrite.h"
#include "LinkResolver.h"
#include "PromptService.h"
#include "QletButton.h"
#include "QletGroupBox.h"
#include "TemplatePage.h"
#include "XEdit.h"

namespace {
void ShowPageTemplateError(const QString& text)
{
    BvnMessageBox(text, EMessageButtons::OK, EMessageIcon::Error);
}
} // namespace

// formData must not be null, as its output settings are fetched here. The editor object exists
// from now on, so m_pEditor is never null, but the editor is not created until the first Load;
// Load and Save ask IsCreated for that.
CPageTemplatePage::CPageTemplatePage(CFormData* formData)
    : CQuilletPage(IDD), m_pFormData(formData), m_pOutputConfig(formData->GetOutputConfig()),
      m_pEditor(new CDlgInplaceEditor)
{
}

CPageTemplatePage::~CPageTemplatePage()
{
    // Until the first Load the editor has no parent.
    if (!m_pEditor->parent())
        delete m_pEditor;
}

bool CPageTemplatePage::OnInitDialog()
{
    m_pGroup = new CQletGroupBox(QStringLiteral("Page Template"), this);
    m_pGroup->setObjectName(QString::number(IDC_GROUP_TEMPLATE));
    ReceiveCommandsOf(m_pGroup);
    // Holds the editor's place in the group's layout until the first Load replaces it.
    m_pPlaceholder = new CXEdit(m_pGroup);
    m_pPlaceholder->setObjectName(QString::number(IDC_EDIT_TEMPLATE));
    auto* group = new QVBoxLayout(m_pGroup);
    group->addWidget(m_pPlaceholder, 1);

    const auto newButton = [this](unsigned id, const QString& text) {
        auto* button = new CQletButton(text, this);
        button->setObjectName(QString::number(id));
        return button;
    };
    m_pInsertPlaceholder =
        newButton(IDC_BUTTON_INSERT_PLACEHOLDER, QStringLiteral("&Insert code placeholder"));
    m_pLoadFile = newButton(IDC_BUTTON_LOAD_FILE, QStringLiteral("&Load file ..."));
    m_pEditorButton = newButton(IDC_BUTTON_EDITOR, QStringLiteral("&Editor ..."));

    // The group and the editor grow with the page; the buttons keep their
    // sizes at the bottom right.
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (CQletButton* button : {m_pInsertPlaceholder, m_pLoadFile, m_pEditorButton})
        buttons->addWidget(button);
    auto* page = new QVBoxLayout(this);
    page->addWidget(m_pGroup, 1);
    page->addLayout(buttons);

    connect(m_pLoadFile, &QPushButton::clicked, this, &CPageTemplatePage::OnLoadFile);
    connect(m_pInsertPlaceholder, &QPushButton::clicked, this, &CPageTemplatePage::OnInsertPlaceholder);
    connect(m_pEditorButton, &QPushButton::clicked, this, &CPageTemplatePage::OnEditor);
    return true;
}

void CPageTemplatePage::Load(CAbstractDataStore*)
{
    // Without the placeholder OnInitDialog has not run, and there is no layout to put the editor
    // into.
    if (!m_pPlaceholder)
        return;
    // Done on the first entry only; later entries reuse the same editor.
    if (!m_pEditor->IsCreated()) {
        m_pEditor->SetEditorType(CDlgInplaceEditor::kHTML);
        m_pEditor->Create(this, m_pPlaceholder);
        // The editor takes the placeholder's place, so it stretches with
        // the page. Moving it into the group hides it: it is shown again,
        // or a page entered with an empty template shows an empty group.
        delete m_pGroup->layout()->replaceWidget(m_pPlaceholder, m_pEditor);
        m_pEditor->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        m_pEditor->show();
    }
    const QString text = m_pOutputConfig->GetPageTemplateContent();
    if (!text.isEmpty())
        ShowInEditor(text);
    else
        EnableEditWindows(false);
}

void CPageTemplatePage::Save(CAbstractDataStore* store)
{
    // A step that was never loaded leaves the stored template alone instead of overwriting it with
    // the text of an editor not yet created.
    if (m_pEditor->IsCreated())
        m_pOutputConfig->SetPageTemplateContent(GetTemplateText());
    CQuilletPage::Save(store);
}

void CPageTemplatePage::ShowInEditor(const QString& text)
{
    // Kept before the editor gets the page, so GetTemplateText can answer with it while the editor
    // is still loading.
    m_strGivenText = text;
    // An empty page reads as empty whether loaded or not.
    m_bEditorLoading = !CHTMLBodyExtractor().IsEmptyPage(text);
    m_pEditor->SetContent(text);
}

QString CPageTemplatePage::GetTemplateText()
{
    // The editor reads as empty until its engine has loaded the page given
    // to it; until it shows content that page is the template.
    QString text;
    m_pEditor->GetContent(text);
    if (!m_bEditorLoading)
        return text;
    // Example: after a page with text is given, the first reads may come back empty and the given
    // text is returned. The first read with content clears the flag; from then on an empty read
    // means the page was emptied, and it is returned as empty.
    if (text.isEmpty())
        return m_strGivenText;
    m_bEditorLoading = false;
    return text;
}

int CPageTemplatePage::Validate(int goingBack)
{
    // Going back is allowed with an unfinished template; the two checks apply to the way forward.
    if (goingBack)
        return 1;
    const QString text = GetTemplateText();
    if (text.isEmpty()) {
        ShowPageTemplateError(QStringLiteral("The page template is empty! \n Press the 'Load file ...' "
                                             "button to load the template page."));
        return 0;
    }
    // This is the same code that OnInsertPlaceholder and InsertField put in, so a loaded file that
    // already contains it passes as well.
    if (!text.contains(CHTMLPageGen::GetTemplateReplacementCode())) {
        ShowPageTemplateError(QStringLiteral(
            "Code placeholder not inserted. \nThe 'code placeholder' is the location in your template "
            "page to put the generated code ( the form for example )\n\nMove the cursor to the location "
            "in the page and press the 'insert code placeholder' button."));
        return 0;
    }
    return 1;
}

int CPageTemplatePage::IsPageEnabled()
{
    return m_pOutputConfig->IsPageTemplateRequired();
}

QString CPageTemplatePage::GetLabel()
{
    return QStringLiteral("Page Template");
}

QString CPageTemplatePage::GetTitle()
{
    return QStringLiteral("Load common page template");
}

unsigned CPageTemplatePage::GetIconBitmapID()
{
    return 7632;
}

QString CPageTemplatePage::GetHelpFileName()
{
    return QStringLiteral("page-template-edit.html");
}

int CPageTemplatePage::FillFields(QComboBox* fields)
{
    fields->addItem(QStringLiteral("Code Placeholder"));
    fields->setCurrentIndex(0);
    return 1;
}

// The combo box is ignored because FillFields offers a single entry, so there is no selection to
// look up.
void CPageTemplatePage::InsertField(CDlgHTMLEditor* editor, QComboBox*)
{
    editor->InsertStringEnsureOnce(CHTMLPageGen::GetTemplateReplacementCode());
}

// The load button is not among them: with an empty template it is the way to get a page, and
// OnLoadFile then enables the rest.
void CPageTemplatePage::EnableEditWindows(bool enable)
{
    m_pInsertPlaceholder->setEnabled(enable);
    m_pEditorButton->setEnabled(enable);
    m_pEditor->Enable(enable ? 1 : 0);
}

void CPageTemplatePage::OnLoadFile()
{
    QString path;
    if (!CFormUIUtils::BrowseForHTMLPage(path, true) || path.isEmpty())
        return;
    QString text;
    QString error;
    CLinkResolver resolver;
    // On failure the old template and the state of the buttons stay as they were, since both
    // change only after a successful read.
    if (!resolver.GrabContentWithAbsolutePath(path, text, error)) {
        CTemplatePage::ShowFileOpenError(path, error);
        return;
    }
    ShowInEditor(text);
    m_pEditor->SetFocusOnEditor();
    EnableEditWindows(true);
}

void CPageTemplatePage::OnInsertPlaceholder()
{
    m_pEditor->InsertStringOnce(CHTMLPageGen::GetTemplateReplacementCode());
}

void CPageTemplatePage::OnEditor()
{
    CDlgHTMLEditor editor(this);
    editor.SetInsertFieldLabel(QStringLiteral("Insert"));
    // Goes through GetTemplateText, so a page the embedded editor is still loading does not open
    // as an empty one here.
    editor.SetContent(GetTemplateText());
    editor.DoModal();
    ShowInEditor(editor.GetSavedContent());
}
