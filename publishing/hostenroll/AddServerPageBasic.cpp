/*
 * Asks for the web address and the upload method and keeps both in the shared profile. Load fills
 * the controls from the profile, Validate trims the address and refuses an empty one, and Save
 * writes both values back. The upload method does not wait for Save: a click stores it at once and
 * announces a changed page sequence, because later pages decide from the profile whether they take
 * part.
 */
#include "AddServerPageBasic.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "ServerProfile.h"
#include "hostenrollids.h"

CAddServerPageBasic::CAddServerPageBasic(CServerProfile* profile, const QString& webAddress)
    : CAddServerPage(IDD, profile, IDS_TITLE_SERVER_INFO, QStringLiteral("Web Server: General"),
                     QStringLiteral("add-server-dialog.html#ServerInfo")),
      m_strInitialWebAddress(webAddress)
{
}

CAddServerPageBasic::~CAddServerPageBasic() = default;

bool CAddServerPageBasic::OnInitDialog()
{
    auto* addressGroup = new QGroupBox(QStringLiteral("Web address of the server"), this);
    auto* addressLayout = new QGridLayout(addressGroup);
    addressLayout->addWidget(new QLabel(QStringLiteral("http://"), addressGroup), 0, 0);
    m_pWebAddress = new QLineEdit(addressGroup);
    m_pWebAddress->setObjectName(QString::number(IDC_EDIT_WEB_ADDRESS));
    // The label before the box is only the scheme; the group says what it is.
    m_pWebAddress->setAccessibleName(addressGroup->title());
    addressLayout->addWidget(m_pWebAddress, 0, 1);
    addressLayout->addWidget(
        new QLabel(QStringLiteral("Example: www.yourwebsite.com  or  forms.yourwebsite.com"), addressGroup),
        1, 1);

    auto* methodGroup = new QGroupBox(QStringLiteral("How do you publish web pages?"), this);
    auto* methodLayout = new QVBoxLayout(methodGroup);
    // Both radio buttons have the group box as parent, which makes Qt treat them as exclusive:
    // checking one clears the other.
    m_pRadioFTP = new QRadioButton(QStringLiteral("FTP"), methodGroup);
    m_pRadioFTP->setObjectName(QString::number(IDC_RADIO_FTP));
    m_pRadioCopy = new QRadioButton(QStringLiteral("Copy to a local/network folder"), methodGroup);
    m_pRadioCopy->setObjectName(QString::number(IDC_RADIO_COPY));
    methodLayout->addWidget(m_pRadioFTP);
    methodLayout->addWidget(m_pRadioCopy);
    // clicked comes from the user's action and not from setChecked, so Load can preset a button
    // without announcing a changed page sequence.
    connect(m_pRadioFTP, &QRadioButton::clicked, this, &CAddServerPageBasic::OnUploadTypeClicked);
    connect(m_pRadioCopy, &QRadioButton::clicked, this, &CAddServerPageBasic::OnUploadTypeClicked);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(addressGroup);
    layout->addWidget(methodGroup);
    layout->addStretch(1);
    return true;
}

void CAddServerPageBasic::Load(CAbstractDataStore* store)
{
    const QString address = GetProfile()->GetWebAddressNoScheme();
    // A stored address wins. The one given to the constructor is only a proposal and reaches the
    // profile with Save.
    m_pWebAddress->setText(address.isEmpty() ? m_strInitialWebAddress : address);
    (GetProfile()->IsUploadMethodFTP() ? m_pRadioFTP : m_pRadioCopy)->setChecked(true);
    CAddServerPage::Load(store);
}

int CAddServerPageBasic::Validate(int)
{
    // The trimmed text goes back into the box because Save reads the box again. An entry of blanks
    // only becomes empty here and is refused below.
    m_pWebAddress->setText(m_pWebAddress->text().trimmed());
    if (m_pWebAddress->text().isEmpty())
        return RefuseWith(QStringLiteral("Web address is empty!"), m_pWebAddress);
    return 1;
}

void CAddServerPageBasic::Save(CAbstractDataStore*)
{
    GetProfile()->SetWebAddress(m_pWebAddress->text());
    GetProfile()->SetUploadType(GetCheckedUploadType());
}

int CAddServerPageBasic::GetCheckedUploadType() const
{
    // FTP is also the answer when neither button is checked.
    return m_pRadioCopy->isChecked() ? eUploadTypeCopyToFolder : eUploadTypeFTP;
}

void CAddServerPageBasic::OnUploadTypeClicked()
{
    // The profile must hold the new method before the event goes out. In the other order, pages
    // that answer IsPageEnabled from the profile would still go by the former method.
    GetProfile()->SetUploadType(GetCheckedUploadType());
    TriggerPageSequenceChangeEvent();
}
