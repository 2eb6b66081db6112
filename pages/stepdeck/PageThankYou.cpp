/*
 * Lets the user choose what is shown after a successful submission, either an address or an HTML
 * page written in the embedded editor, and stores that choice in the form's server-side data.
 * OnInitDialog has to run before Load, which creates the editor; until then Save and Validate do
 * nothing. The radio buttons hold the current choice, and m_nChoice is a copy that is read again
 * from them before each decision in Save, Validate and UpdateWndStatus. Generated and loaded pages
 * both end up in the editor and reach the form's data only through Save.
 */
#include "PageThankYou.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "DlgInplaceEditor.h"
#include "FormData.h"
#include "MainWindowRequests.h"
#include "PageModules.h"
#include "PromptService.h"
#include "QletButton.h"
#include "RadioIndex.h"
#include "ServerSideData.h"
#include "StringTable.h"
#include "StringUtils.h"
#include "Utils.h"
#include "XEdit.h"
#include "stepdeckids.h"

namespace {
void ShowThankYouError(const QString& text)
{
    BvnMessageBox(text, EMessageButtons::OK, EMessageIcon::Error);
}
} // namespace

// formData must not be null, as the server-side data is fetched from it here.
CPageThankYou::CPageThankYou(CFormData* formData)
    : CTemplatePage(IDD, formData), m_pServerSideData(formData->GetServerSideData())
{
}

// Defaulted here, where RadioIndex.h is included, because deleting the object owned by m_pChoice
// needs the complete type.
CPageThankYou::~CPageThankYou() = default;

bool CPageThankYou::OnInitDialog()
{
    const auto newTool = [this](unsigned id, const QString& text, unsigned icon) {
        auto* button = new CToolButton(text, this);
        button->setObjectName(QString::number(id));
        button->SetIconResource(icon, 16, 16);
        return button;
    };

    auto* explanation = new QLabel(
        QStringLiteral("The 'thank you' page is displayed after the form is successfully submitted "), this);
    explanation->setWordWrap(true);
    auto* url = new QRadioButton(QStringLiteral("&URL:"), this);
    url->setObjectName(QString::number(IDC_RADIO_URL));
    auto* page = new QRadioButton(QStringLiteral("HT&ML page"), this);
    page->setObjectName(QString::number(IDC_RADIO_CONTENT_PAGE));
    m_pChoice = std::make_unique<CRadioIndex>(this);
    // Add gets no value along with the button, so the order of the two calls is what ties the
    // buttons to kURL and kPage.
    m_pChoice->Add(url);
    m_pChoice->Add(page);
    m_pURL = new CXEdit(this);
    m_pURL->setObjectName(QString::number(IDC_EDIT_URL));
    m_pURL->setAccessibleName(QStringLiteral("URL"));
    auto* placeholder = new QPlainTextEdit(this);
    placeholder->setObjectName(QString::number(IDC_EDIT_PAGE));
    m_pAutoGenerate = newTool(IDC_BUTTON_AUTOGEN, QStringLiteral("&Auto generate"), 2363);
    // The field list, the insert and table buttons and the editor button laid out below are not
    // made in this method itself, so this call has to come before the layout code.
    CreateFieldControls(QStringLiteral("&Edit ..."), {0, IDC_COMBO_FIELDS, IDC_BUTTON_INSERT_FIELD,
                                                      IDC_BUTTON_FIELD_TABLE, IDC_BUTTON_EDIT});
    m_pLoadFile = newTool(IDC_BUTTON_LOAD_FILE, QStringLiteral("&Load File ..."), 2364);

    auto* choice = new QGridLayout;
    choice->addWidget(url, 0, 0);
    choice->addWidget(m_pURL, 0, 1);
    choice->addWidget(page, 1, 0, 1, 2);
    auto* tools = new QHBoxLayout;
    tools->addWidget(m_pAutoGenerate);
    tools->addStretch(1);
    tools->addWidget(m_pFieldList);
    tools->addWidget(m_pInsertField);
    tools->addWidget(m_pFieldTable);
    tools->addWidget(m_pEditorButton);
    tools->addWidget(m_pLoadFile);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(explanation);
    layout->addLayout(choice);
    layout->addLayout(tools);
    layout->addWidget(placeholder, 1);
    m_pPlaceholder = placeholder;

    connect(url, &QRadioButton::clicked, this, &CPageThankYou::OnRadioUrl);
    connect(page, &QRadioButton::clicked, this, &CPageThankYou::OnRadioCreateContentPage);
    connect(m_pAutoGenerate, &QPushButton::clicked, this, &CPageThankYou::OnButtonAutogenTyou);
    connect(m_pLoadFile, &QPushButton::clicked, this, &CPageThankYou::OnButtonLoadTyou);
    return true;
}

// Brings the controls in line with the chosen radio button: the address field is enabled for a
// URL, the editor and its tools for a page. The choice is read from the buttons, so a value put
// into m_nChoice beforehand is overwritten.
void CPageThankYou::UpdateWndStatus()
{
    m_nChoice = m_pChoice->Get();
    const bool page = m_nChoice == kPage;
    m_pURL->setEnabled(!page);
    // The editor does not exist before the first Load.
    if (m_pEditor)
        m_pEditor->Enable(page ? 1 : 0);
    // The casts give the list's elements one common type, which a braced list in a range-based for
    // needs.
    for (QWidget* button : {static_cast<QWidget*>(m_pAutoGenerate), static_cast<QWidget*>(m_pEditorButton),
                            static_cast<QWidget*>(m_pLoadFile), static_cast<QWidget*>(m_pFieldTable)})
        button->setEnabled(page);
}

// Connected to clicked, which Qt emits for the user's clicks but not for setChecked. Load
// therefore calls UpdateWndStatus and sets the focus itself.
void CPageThankYou::OnRadioUrl()
{
    UpdateWndStatus();
    if (m_nChoice == kURL)
        m_pURL->setFocus();
}

void CPageThankYou::OnRadioCreateContentPage()
{
    UpdateWndStatus();
    if (m_nChoice == kPage && m_pEditor)
        m_pEditor->SetFocusOnEditor();
}

void CPageThankYou::InitElementList()
{
    FillFields(m_pFieldList);
}

void CPageThankYou::Load(CAbstractDataStore*)
{
    // With neither a placeholder nor an editor the controls have not been built yet.
    if (!m_pPlaceholder && !m_pEditor)
        return;
    MakeEditor(m_pPlaceholder);
    m_pEditor->SetEditorType(CDlgInplaceEditor::kHTML);
    EThankYouPageType type = eThankYouPageContent;
    QString text;
    m_pServerSideData->GetThankYouPage(type, text);
    if (type != eThankYouPageURL) {
        m_nChoice = kPage;
        m_pEditor->SetContent(text);
    } else {
        m_nChoice = kURL;
        m_pURL->setText(text);
        // An address is no page content.
        text.clear();
    }
    InitElementList();
    if (m_pFormData->IsPageTemplateRequired() && text.isEmpty())
        OnButtonAutogenTyou();
    ShowEditor();
    // Has to precede UpdateWndStatus, which reads the choice back from the buttons and would
    // otherwise replace the loaded one with their old state.
    m_pChoice->Set(m_nChoice);
    UpdateWndStatus();
    if (m_nChoice == kPage)
        m_pEditor->SetFocusOnEditor();
    else
        m_pURL->setFocus();
}

void CPageThankYou::Save(CAbstractDataStore* store)
{
    // Without an editor the page was never loaded, and the stored setting is kept.
    if (!m_pEditor)
        return;
    m_nChoice = m_pChoice->Get();
    // Only the chosen alternative is handed over; the text in the other control is not saved.
    if (m_nChoice == kPage)
        m_pServerSideData->SetThankYouPage(eThankYouPageContent, GetEditorContent());
    else
        m_pServerSideData->SetThankYouPage(eThankYouPageURL, m_pURL->text());
    CQuilletPage::Save(store);
}

// Going back is not checked. Going forward, only the chosen alternative is examined, so an invalid
// address does not matter while the HTML page is selected. Each refusal puts the focus on the
// control to correct.
int CPageThankYou::Validate(int goingBack)
{
    if (goingBack || !m_pEditor)
        return 1;
    m_nChoice = m_pChoice->Get();
    if (m_nChoice == kURL) {
        const QString url = m_pURL->text();
        if (url.isEmpty()) {
            ShowThankYouError(QStringLiteral(
                "Please provide the URL of the page to display once the form is successfully submitted"));
            m_pURL->setFocus();
            return 0;
        }
        if (!CStringUtils::IsValidURL(url)) {
            ShowThankYouError(QStringLiteral(
                "Please provide a proper URL. (Example: http://www.example.com/thank-you.html)"));
            m_pURL->setFocus();
            return 0;
        }
    } else if (m_pEditor->IsEmpty()) {
        ShowThankYouError(QStringLiteral(
            "Please provide the content for the page to display when the form is successfully submitted. \n "
            "Press "
            "Auto generate button to generate a sample page or click Load File to load an existing page."));
        m_pEditor->SetFocusOnEditor();
        return 0;
    }
    // Reached only on the way forward and after the chosen alternative has passed its checks. The
    // step continues whatever comes of the request, as no result is looked at.
    SendMainWindowRequest(WM_ASKSAVEDOCUMENT, kSaveQuestion, 0);
    return 1;
}

int CPageThankYou::IsPageEnabled()
{
    return m_pFormData->NeedServerSideProcessing() ? 1 : 0;
}

QString CPageThankYou::GetLabel()
{
    return QStringLiteral("'Thank you' page");
}

unsigned CPageThankYou::GetIconBitmapID()
{
    return 7633;
}

QString CPageThankYou::GetTitle()
{
    return QStringLiteral("\"Thank You !\" Page");
}

QString CPageThankYou::GetHelpFileName()
{
    return QStringLiteral("edit-response-page.html");
}

void CPageThankYou::OnButtonAutogenTyou()
{
    // The result can be dropped because AutoGen has already shown the error. Load uses this method
    // too.
    AutoGen(m_pEditor);
}

// Returns 1 when a default page could be made from the form's data and 0 after showing an error.
// On failure the editor keeps its content. With a null editor the page is generated and discarded,
// so only the result remains.
int CPageThankYou::AutoGen(CDlgInplaceEditor* editor)
{
    QString text;
    if (!CThankYouPageCodeGen::MakeDefaultPage(m_pFormData, text)) {
        ShowThankYouError(BvnLoadString(IDS_THANKYOU_TEMPLATE_FAILED));
        return 0;
    }
    if (editor)
        editor->SetContent(text);
    return 1;
}

void CPageThankYou::OnButtonLoadTyou()
{
    LoadFileContent(m_pEditor);
}

void CPageThankYou::LoadFileContent(CDlgInplaceEditor* editor)
{
    QString path;
    // A cancelled dialog and an empty path both leave the editor as it is.
    if (!CUtils::BrowseForHTMLFile(this, path) || path.isEmpty())
        return;
    QString text;
    QString error;
    // The content is replaced only after the whole file was read, so a failed read costs the user
    // nothing already in the editor.
    if (!CUtils::ReadFileToString(path, text, &error)) {
        ShowFileOpenError(path, error);
        return;
    }
    ReplaceContent(editor, text);
}

void CPageThankYou::ReplaceContent(CDlgInplaceEditor* editor, const QString& content)
{
    ReplaceEditorContent(editor, content);
}
