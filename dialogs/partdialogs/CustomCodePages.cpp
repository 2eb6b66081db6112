/*
 * Edits a form's custom XHTML, CSS and JavaScript in pages that copy text between their edits and
 * a borrowed code object. The first show event runs OnInitDialog, which builds the edits and fills
 * them; OnOK later runs Store, which reads them back. One flag in the base class ties the two
 * together, so a Store override can use its edit pointers without checking them for null. Nothing
 * reaches the code object before Store.
 */
#include "CustomCodePages.h"

#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "CommandEvent.h"
#include "CustomPageCode.h"
#include "DialogParts.h"
#include "Opener.h"
#include "XEdit.h"
#include "partdialogsids.h"
#include "TextBoxKeys.h"

CCustomCodePage::CCustomCodePage(int templateId, CCustomClientSideCode* code) : m_pCode(code)
{
    // The name is the template id in decimal. Both XHTML pages pass 1332, so the name alone does
    // not tell them apart.
    setObjectName(QString::number(templateId));
}

CCustomCodePage::~CCustomCodePage() = default;

void CCustomCodePage::showEvent(QShowEvent* event)
{
    // Show events also come each time the user returns to a tab. Without the flag a second
    // OnInitDialog would create a second set of edits and reload the stored texts into them,
    // losing what was typed.
    if (!m_bInitialised) {
        m_bInitialised = true;
        OnInitDialog();
    }
    QWidget::showEvent(event);
}

void CCustomCodePage::OnOK()
{
    // The edit pointers of a page that was never shown are still null, so Store must not run; the
    // code object then keeps the texts it had.
    if (m_bInitialised)
        Store();
}

CXMultiLineEdit* CCustomCodePage::MakeEdit(int id)
{
    auto* edit = PartDlg::Named(new CXMultiLineEdit(this), id);
    edit->SetFlatBorder(false);
    BvnCtrlTabLeavesTextBox(edit);
    return edit;
}

namespace {
// A framed box with a title above its edit.
QGroupBox* CodeFrame(QWidget* page, int frameId, const char* title, QWidget* edit)
{
    auto* frame = PartDlg::Named(new QGroupBox(QString::fromLatin1(title), page), frameId);
    auto* layout = new QVBoxLayout(frame);
    // The edit arrives as a child of the page and moves into the frame, which from then on owns
    // it.
    edit->setParent(frame);
    layout->addWidget(edit);
    return frame;
}
} // namespace

// ---------------------------------------------------------------- XHTML

CCustomHTMLCodePage::CCustomHTMLCodePage(CCustomClientSideCode* code, bool formPageOnly)
    : CCustomCodePage(IDD, code), m_bFormPageOnly(formPageOnly)
{
}

CCustomHTMLCodePage::~CCustomHTMLCodePage() = default;

void CCustomHTMLCodePage::OnInitDialog()
{
    // The part is picked once and kept, so Store writes to the same part the texts were read from.
    // It must stay alive until then.
    m_pPart = m_bFormPageOnly ? m_pCode->GetCustomXHTMLFormPage() : m_pCode->GetCustomXHTMLAllPages();
    auto* note = PartDlg::Named(
        PartDlg::Note(this, m_bFormPageOnly
                                ? "The custom code you provide here is inserted only in the form page."
                                : "The custom code you provide here is inserted in to all the pages "
                                  "including the form page, confirmation page and the 'Thank You' "
                                  "page."),
        IDC_STATIC_NOTE);
    auto* noteFrame = PartDlg::Named(new QGroupBox(this), IDC_FRAME_NOTE);
    (new QVBoxLayout(noteFrame))->addWidget(note);
    m_pHeadTags = MakeEdit(IDC_EDIT_HEAD_TAGS);
    m_pHeader = MakeEdit(IDC_EDIT_HEADER);
    m_pFooter = MakeEdit(IDC_EDIT_FOOTER);
    auto* codes = PartDlg::Named(new QGroupBox(this), IDC_FRAME_CODE);
    auto* codeLayout = new QVBoxLayout(codes);
    codeLayout->addWidget(PartDlg::Note(codes, "Between <head> and </head> tags"));
    // The stretch factors 1, 1 and 2 share out the spare height: of 400 spare pixels the footer
    // gets about 200 and the other two about 100 each. The captions have no stretch.
    codeLayout->addWidget(m_pHeadTags, 1);
    codeLayout->addWidget(PartDlg::Note(codes, "Header ( Top of the page )"));
    codeLayout->addWidget(m_pHeader, 1);
    codeLayout->addWidget(PartDlg::Note(codes, "Footer ( Bottom of the page )"));
    codeLayout->addWidget(m_pFooter, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(noteFrame);
    layout->addWidget(codes, 1);

    m_pHeadTags->SetMultiLineText(m_pPart->GetHeaderTagCode());
    m_pHeader->SetMultiLineText(m_pPart->GetHeaderCode());
    m_pFooter->SetMultiLineText(m_pPart->GetFooterCode());
}

void CCustomHTMLCodePage::Store()
{
    m_pPart->SetHeaderTagCode(m_pHeadTags->GetMultiLineText());
    m_pPart->SetHeaderCode(m_pHeader->GetMultiLineText());
    m_pPart->SetFooterCode(m_pFooter->GetMultiLineText());
}

// ---------------------------------------------------------------- CSS

CCustomCSSCodePage::CCustomCSSCodePage(CCustomClientSideCode* code) : CCustomCodePage(IDD, code) {}

CCustomCSSCodePage::~CCustomCSSCodePage() = default;

void CCustomCSSCodePage::OnInitDialog()
{
    m_pCSS = MakeEdit(IDC_EDIT_CSS);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(CodeFrame(this, IDC_FRAME_CODE, "Custom CSS Code for the Form", m_pCSS), 1);
    m_pCSS->SetMultiLineText(m_pCode->GetCustomCSS());
}

void CCustomCSSCodePage::Store()
{
    m_pCode->SetCustomCSS(m_pCSS->GetMultiLineText());
}

// ---------------------------------------------------------------- JavaScript

CCustomJSCodePage::CCustomJSCodePage(CCustomClientSideCode* code) : CCustomCodePage(IDD, code) {}

CCustomJSCodePage::~CCustomJSCodePage() = default;

void CCustomJSCodePage::OnInitDialog()
{
    m_pJS = MakeEdit(IDC_EDIT_SCRIPT);
    auto* link = PartDlg::HelpLink(this, IDC_LINK_JS_EVENTS, "How to handle Javascript events");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        CodeFrame(this, IDC_FRAME_CODE, "Custom JavaScript Code ( to run on page load )", m_pJS), 1);
    layout->addWidget(link, 0, Qt::AlignLeft | Qt::AlignBottom);
    m_pJS->SetMultiLineText(m_pCode->GetCustomJS());
}

void CCustomJSCodePage::Store()
{
    m_pCode->SetCustomJS(m_pJS->GetMultiLineText());
}

// Receives the click on the help link made in OnInitDialog, which is told apart by its command id.
void CCustomJSCodePage::customEvent(QEvent* event)
{
    // The type is tested first because the cast is valid only for a CCommandEvent; the short
    // circuit keeps other events away from it.
    if (event->type() == CCommandEvent::kType &&
        static_cast<CCommandEvent*>(event)->GetCommandId() == IDC_LINK_JS_EVENTS) {
        COpener::ShowHelpPage(QStringLiteral("how_to_handle_javascript_event.html"));
        return;
    }
    CCustomCodePage::customEvent(event);
}
