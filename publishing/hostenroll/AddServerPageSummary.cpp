/*
 * Shows what the profile now holds and asks for the name to keep it under. Load writes the summary
 * and, for a new profile, first settles a free name in the profile, then copies it into the edit.
 * Validate refuses an empty name and asks before a new profile takes a name already in use; Save
 * puts the edit's text into the profile.
 */
#include "AddServerPageSummary.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "HostEnrollText.h"
#include "PromptService.h"
#include "ServerProfile.h"
#include "StringTable.h"
#include "hostenrollids.h"

namespace {
// Bounds the search for a free name, so that it ends even when every numbered name is taken.
constexpr int kMaxNameSuffix = 99;
} // namespace

CAddServerPageSummary::CAddServerPageSummary(CServerProfile* profile, CServerProfileArray* profiles,
                                             EMode mode)
    : CAddServerPage(IDD, profile, IDS_TITLE_SUMMARY, QStringLiteral("Summary"),
                     QStringLiteral("add-server-dialog.html#Summary")),
      m_pProfiles(profiles), m_eMode(mode)
{
}

CAddServerPageSummary::~CAddServerPageSummary() = default;

bool CAddServerPageSummary::OnInitDialog()
{
    auto* group = new QGroupBox(QStringLiteral("Server configuration summary:"), this);
    m_pSummary = new QPlainTextEdit(group);
    m_pSummary->setObjectName(QString::number(IDC_EDIT_SUMMARY));
    m_pSummary->setReadOnly(true);
    (new QVBoxLayout(group))->addWidget(m_pSummary);

    m_pName = new QLineEdit(this);
    m_pName->setObjectName(QString::number(IDC_EDIT_PROFILE_NAME));
    auto* name = new QHBoxLayout;
    name->addWidget(new QLabel(QStringLiteral("Server Profile Name:"), this));
    name->addWidget(m_pName, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group, 1);
    layout->addLayout(name);
    return true;
}

void CAddServerPageSummary::Load(CAbstractDataStore* store)
{
    ShowSummary();
    // Only for a new profile: one that is already stored would find its own name in the list and
    // be renamed.
    if (m_eMode == eModeAdd)
        MakeUniqueProfileName();
    m_pName->setText(GetProfile()->GetProfileName());
    CAddServerPage::Load(store);
}

void CAddServerPageSummary::ShowSummary()
{
    const CServerProfile* profile = GetProfile();
    const QString method =
        profile->IsUploadMethodFTP() ? QStringLiteral("FTP") : QStringLiteral("Copy To Folder");
    // The publish folder is kept relative to the server's root: the root
    // itself is empty, and shown as "/".
    const QString folder = profile->GetWebPublishFolder();
    m_pSummary->setPlainText(
        ToCRLF(BvnFormatHostString(IDS_SERVER_SUMMARY, {profile->GetWebAddress(), method,
                                                        folder.isEmpty() ? QStringLiteral("/") : folder})));
}

void CAddServerPageSummary::MakeUniqueProfileName()
{
    CServerProfile* profile = GetProfile();
    profile->CreateServerProfileNameIfEmpty();
    const QString name = profile->GetProfileName();
    QString unique = name;
    // The number is put after the original name each time, not after the last try. With "Web" and
    // "Web_1" taken, suffix 1 gives "Web_1", suffix 2 gives "Web_2", which is free and ends the
    // loop. If "_99" is taken too, it is kept and Validate's question decides.
    for (int suffix = 1; m_pProfiles->Find(unique) >= 0 && suffix <= kMaxNameSuffix; ++suffix)
        unique = name + QStringLiteral("_%1").arg(suffix);
    profile->SetProfileName(unique);
}

int CAddServerPageSummary::Validate(int goingBack)
{
    if (goingBack)
        return 1;
    const QString name = m_pName->text();
    if (name.isEmpty())
        return RefuseWith(QStringLiteral("Profile Name is empty!"), m_pName);
    // The question comes up only when adding and only for a name in the list. Yes lets the page
    // pass without touching the list here; No returns to the name edit.
    if (m_eMode == eModeAdd && m_pProfiles->Find(name) >= 0 &&
        BvnMessageBox(BvnFormatHostString(IDS_REPLACE_PROFILE, {name}), EMessageButtons::YesNo,
                      EMessageIcon::Question) == IDNO) {
        m_pName->setFocus(Qt::OtherFocusReason);
        return 0;
    }
    return 1;
}

void CAddServerPageSummary::Save(CAbstractDataStore*)
{
    GetProfile()->SetProfileName(m_pName->text());
}
