/*
 * Edits the logging switch, the debug switch and the address for error mails in the server-side
 * data. OnInitDialog builds the controls, after which LoadSettings and StoreSettings copy the
 * three values in and out. The address book button works on the edit box, not on the data, so a
 * change made there reaches the data with the next StoreSettings.
 */
#include "ProcPageTroubleshoot.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

#include "DlgAddressbook.h"
#include "QletButton.h"
#include "ServerSideData.h"
#include "XCheckBox.h"
#include "XEdit.h"

CProcPageTroubleshoot::CProcPageTroubleshoot(CServerSideData* data) : CProcPageBase(IDD), m_pData(data) {}

CProcPageTroubleshoot::~CProcPageTroubleshoot() = default;

bool CProcPageTroubleshoot::OnInitDialog()
{
    auto* grid = new QGridLayout(this);
    grid->setVerticalSpacing(2);
    m_pLogging = new CXCheckBox(QStringLiteral("Enable &Logging"), this);
    m_pLogging->setObjectName(QString::number(IDC_CHECK_LOGGING));
    auto* logNote = new QLabel(QStringLiteral("All activities in the form are logged to a text file. \n"
                                              "You can download the log from the Form Maintenance page"),
                               this);
    m_pDebugMode = new CXCheckBox(QStringLiteral("&Debug Mode ( Display errors on the page itself )"), this);
    m_pDebugMode->setObjectName(QString::number(IDC_CHECK_DEBUG_MODE));
    auto* emailLabel = new QLabel(QStringLiteral("&Email address to receive errors:"), this);
    m_pErrorEmail = new CXEdit(this);
    m_pErrorEmail->setObjectName(QString::number(IDC_EDIT_ERROR_EMAIL));
    // The buddy makes the label's mnemonic, Alt+E, move the focus to the edit box.
    emailLabel->setBuddy(m_pErrorEmail);
    auto* addressBook = new CQletButton(QStringLiteral("&..."), this);
    addressBook->setObjectName(QString::number(IDC_BUTTON_ADDRESS_BOOK));
    addressBook->setFixedWidth(32);
    auto* emailNote = new QLabel(QStringLiteral("The script sends an email in case there is an error"), this);
    // Hidden and kept out of the grid, so it takes no room.
    auto* group = new QGroupBox(this);
    group->setObjectName(QString::number(IDC_GROUP));
    group->hide();

    grid->addWidget(m_pLogging, 0, 0, 1, 2);
    grid->addWidget(logNote, 1, 0, 1, 2);
    grid->addWidget(m_pDebugMode, 2, 0, 1, 2);
    grid->addWidget(emailLabel, 3, 0, 1, 2);
    grid->addWidget(m_pErrorEmail, 4, 0);
    grid->addWidget(addressBook, 4, 1);
    grid->addWidget(emailNote, 5, 0, 1, 2);
    // Column 0 takes the spare width, so the edit box grows while the button keeps its 32 pixels
    // beside it. The other rows span both columns.
    grid->setColumnStretch(0, 1);
    connect(addressBook, &QPushButton::clicked, this, &CProcPageTroubleshoot::OnAddressBook);
    return true;
}

void CProcPageTroubleshoot::LoadSettings()
{
    // The three controls are made together, so one pointer answers for all of them.
    if (!m_pLogging)
        return;
    // Only the value 1 counts as on, for logging and debug mode alike, and StoreSettings writes
    // back just 0 or 1.
    m_pLogging->setChecked(m_pData->IsLoggingEnabledW() == 1);
    m_pDebugMode->setChecked(m_pData->IsDebugMode() == 1);
    m_pErrorEmail->setText(m_pData->GetErrorEmail());
}

void CProcPageTroubleshoot::StoreSettings()
{
    if (!m_pLogging)
        return;
    m_pData->EnableLogging(m_pLogging->isChecked() ? 1 : 0);
    m_pData->SetDebugMode(m_pDebugMode->isChecked() ? 1 : 0);
    // Spaces around the address are dropped, and a text of spaces alone is stored as empty.
    m_pData->SetErrorEmail(m_pErrorEmail->text().trimmed());
}

void CProcPageTroubleshoot::OnAddressBook()
{
    // The dialog is given the edit box itself, so nothing has to be copied back after it closes.
    CDlgAddressbook book(m_pErrorEmail, false);
    book.DoModal();
}
