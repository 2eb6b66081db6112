/*
 * Shows the form's whole HTML code for copying, or a note in its place when the form cannot be
 * used that way. The note and a help link are put on top of the base page's layout, then the form
 * decides whether code is generated at all. The link's click returns to customEvent as a command.
 */
#include "PageCopyFullFormCode.h"

#include <QBoxLayout>
#include <QPushButton>

#include "CodeGenFacade.h"
#include "CodegenOutput.h"
#include "CommandEvent.h"
#include "CopyCodeOptions.h"
#include "DialogUnits.h"
#include "FormData.h"
#include "FormSecurity.h"
#include "HTMLStaticEx2.h"
#include "InstallRecord.h"
#include "Opener.h"
#include "QletHyperLink.h"
#include "ServerSideData.h"
#include "XEdit.h"
#include "deploydeskids.h"

// The base gets no options object and no field flags: nothing on this page adjusts the code.
CPageCopyFullFormCode::CPageCopyFullFormCode(CInstallRecordEx* record, CFormData* form)
    : CCopyCodePageBase(IDD, record, form, nullptr, QString(), 0)
{
}

CPageCopyFullFormCode::~CPageCopyFullFormCode() = default;

bool CPageCopyFullFormCode::OnInitDialog()
{
    CCopyCodePageBase::OnInitDialog();
    auto* link = new CQletHyperLink(QStringLiteral("More Info: full form code, customization"), this);
    link->setObjectName(QString::number(IDC_LINK_FULL_CODE_INFO));
    link->SetURL(QString()); // the click comes back as a command: the help page
    COpener::HideWithoutHelpSite(link);
    m_pNote = new CHTMLStaticEx2(this);
    m_pNote->Create(this);
    m_pNote->setObjectName(QString::number(IDC_STATIC_FULL_CODE_NOTE));
    m_pNote->setMinimumHeight(BvnDialogUnits(this, 0, 56).height());
    // Inserting at 0 and then at 1 puts the note first and the link right below it, ahead of
    // whatever the layout already holds.
    m_pLayout->insertWidget(0, m_pNote);
    m_pLayout->insertWidget(1, link, 0, Qt::AlignLeft);
    resize(BvnDialogUnits(this, kPageWidth, 200));

    const bool multiPage = m_pForm->HasPages();
    // Several pages are tested first and win: a form that also validates its form ID gets the
    // multi-page note, since turning that check off would not make the code available.
    if (multiPage || m_pForm->GetServerSideData()->GetSecurityData()->IsFormIDInputValidationEnabled()) {
        m_pNote->SetHtmlText(QString::fromLatin1(multiPage ? kMultiPageNote : kSecurityNote));
        m_pCode->hide();
        m_pCopy->hide();
        m_pLayout->addStretch(1); // the note and the link stay at the top
        return true;
    }
    m_pNote->SetHtmlText(QString::fromLatin1(kRawCodeNote));
    CCodegenOutput output;
    CCodeGenFacade facade(m_pForm);
    QString code;
    // The code is built for the address and the settings of the install record. The edit is filled
    // only on success, so a failed generation puts no partial code into it.
    if (facade.GenerateCopyPasteCode(CCodeGenFacade::eFullFormCode, m_pRecord->GetFormURL(),
                                     m_pRecord->GetInstallSettings(), &output, code))
        m_pCode->SetMultiLineText(code);
    return true;
}

void CPageCopyFullFormCode::OnCopyCode()
{
    CopyToClipboard(m_pCode);
}

void CPageCopyFullFormCode::customEvent(QEvent* event)
{
    // The type is tested before the cast, as only an event of that type carries a command id.
    // Other commands go on to the base page.
    if (event->type() == CCommandEvent::kType &&
        static_cast<CCommandEvent*>(event)->GetCommandId() == IDC_LINK_FULL_CODE_INFO) {
        COpener::ShowHelpPage(QString::fromLatin1(kInfoHelpPage));
        return;
    }
    CCopyCodePageBase::customEvent(event);
}
