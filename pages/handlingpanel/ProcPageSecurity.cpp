/*
 * Edits the form's security data: a switch for the spam checks, and a switch for banned addresses
 * with a button that opens their list. LoadSettings and StoreSettings carry the two switches only;
 * the address list is handled by its own dialog, outside the store step. Whether the form is
 * parsed decides if the first switch is offered.
 */
#include "ProcPageSecurity.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "DlgListOfValuesEditable.h"
#include "FormData.h"
#include "FormSecurity.h"
#include "QletButton.h"
#include "XCheckBox.h"

CProcPageSecurity::CProcPageSecurity(CFormSecurityData* security, CFormData* form)
    : CProcPageBase(IDD), m_pSecurity(security), m_pForm(form)
{
}

CProcPageSecurity::~CProcPageSecurity() = default;

bool CProcPageSecurity::OnInitDialog()
{
    auto* column = new QVBoxLayout(this);
    column->setSpacing(2);
    m_pValidations = new CXCheckBox(QStringLiteral("Enable security validations to prevent spammers"), this);
    m_pValidations->setObjectName(QString::number(IDC_CHECK_SECURITY_VALIDATIONS));
    m_pBanIPs = new CXCheckBox(QStringLiteral("Reject submissions from selected IP Addresses"), this);
    m_pBanIPs->setObjectName(QString::number(IDC_CHECK_BAN_IPS));
    m_pEditBanned = new CQletButton(QStringLiteral("Edit Banned IP Address list"), this);
    m_pEditBanned->setObjectName(QString::number(IDC_BUTTON_EDIT_BANNED));
    // The group box is hidden and never added to the layout, so it takes no room.
    auto* group = new QGroupBox(this);
    group->setObjectName(QString::number(IDC_GROUP));
    group->hide();

    column->addWidget(m_pValidations);
    auto* ban = new QHBoxLayout;
    ban->addWidget(m_pBanIPs);
    ban->addWidget(m_pEditBanned);
    ban->addStretch(1);
    column->addLayout(ban);
    connect(m_pBanIPs, &QCheckBox::clicked, this, &CProcPageSecurity::OnBanClicked);
    connect(m_pEditBanned, &QPushButton::clicked, this, &CProcPageSecurity::OnEditBannedList);
    return true;
}

void CProcPageSecurity::LoadSettings()
{
    if (!m_pBanIPs)
        return;
    // For a parsed form the switch is hidden and left unset, and StoreSettings does not rely on
    // it.
    if (m_pForm->IsParsed())
        m_pValidations->hide();
    else
        m_pValidations->setChecked(m_pSecurity->IsSecurityValidationsEnabled());
    m_pBanIPs->setChecked(m_pSecurity->IsSomeIPsBanned());
    // setChecked emits no clicked signal, so the button's visibility has to be brought up to date
    // by hand.
    OnBanClicked();
}

void CProcPageSecurity::StoreSettings()
{
    if (!m_pBanIPs)
        return;
    // A parsed form stores false here whatever the hidden switch holds.
    m_pSecurity->EnableSecurityValidations(!m_pForm->IsParsed() && m_pValidations->isChecked());
    m_pSecurity->SetBanSomeIPs(m_pBanIPs->isChecked());
}

void CProcPageSecurity::OnBanClicked()
{
    // This changes the button alone; the banned addresses are not touched when the switch goes
    // off.
    m_pEditBanned->setVisible(m_pBanIPs->isChecked());
}

void CProcPageSecurity::OnEditBannedList()
{
    // The dialog works on the list that the security data hands out, and its result is not looked
    // at here.
    CDlgListOfValuesEditable list(*m_pSecurity->GetBannedIPList());
    list.SetTitle(QStringLiteral("Banned IP Address List"));
    list.SetDescr(QStringLiteral("Add the blocked IP addresses in the list below. You can add IP addresses "
                                 "like 192.168.*.* to block entire IP ranges"));
    list.SetListHeader(QStringLiteral("IP Addresses"));
    list.SetSampleRow(QStringLiteral("0.0.0.0"));
    list.DoModal();
}
