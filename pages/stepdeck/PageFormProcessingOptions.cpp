/*
 * Shows the processing settings of a form as check boxes, mail format radios and an error address
 * edit, and writes them back to the one settings object taken from the form data. OnInitDialog
 * creates the controls; until it has run, Load and Save return without doing anything. Load then
 * copies settings to controls and Save copies them back. A click on one of the six feature boxes
 * runs that same full Save and afterwards announces a change in the page sequence, while the other
 * controls are stored only when some Save runs.
 */
#include "PageFormProcessingOptions.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "DlgAddressbook.h"
#include "FormData.h"
#include "Opener.h"
#include "QletButton.h"
#include "QletGroupBox.h"
#include "QletHyperLink.h"
#include "XCheckBox.h"
#include "XEdit.h"

namespace {
// Setting checked: the check box's state as a setting.
int Checked(const CXCheckBox* check)
{
    return check->isChecked() ? 1 : 0;
}
} // namespace

// The settings object is fetched once and its pointer kept, so the form data must go on using the
// same object for as long as the page lives. The control pointers stay null until OnInitDialog.
CPageFormProcessingOptions::CPageFormProcessingOptions(CFormData* formData)
    : CQuilletPage(IDD), m_mailFormatRadios(this), m_pFormData(formData),
      m_pServerSideData(formData->GetServerSideData())
{
}

CPageFormProcessingOptions::~CPageFormProcessingOptions() = default;

bool CPageFormProcessingOptions::OnInitDialog()
{
    // The object name of a control is its id in decimal, for example "7798" for the features
    // group.
    const auto newGroup = [this](unsigned id, const QString& title) {
        auto* group = new CQletGroupBox(title, this);
        group->setObjectName(QString::number(id));
        ReceiveCommandsOf(group);
        return group;
    };
    const auto newCheck = [](unsigned id, const QString& text, QWidget* parent) {
        auto* check = new CXCheckBox(text, parent);
        check->setObjectName(QString::number(id));
        return check;
    };

    m_pFeaturesGroup = newGroup(IDC_GROUP_FEATURES, QStringLiteral("Processing of the Submitted Data"));
    auto* features = new QVBoxLayout(m_pFeaturesGroup);
    features->setSpacing(2);
    m_pConfirmPage =
        newCheck(IDC_CHECK_CONFIRM_PAGE,
                 QStringLiteral("&Show a 'confirm the submission' page \n( allows your visitor to "
                                "verify/take a print before submission )"),
                 m_pFeaturesGroup);
    m_pFormMail = newCheck(IDC_CHECK_FORM_MAIL,
                           QStringLiteral("&Mail the submitted form data to one or more email addresses"),
                           m_pFeaturesGroup);
    m_pAutoResponse = newCheck(IDC_CHECK_AUTO_RESPONSE,
                               QStringLiteral("Sen&d an auto-response to the visitor who submitted the form"),
                               m_pFeaturesGroup);
    m_pDatabase =
        newCheck(IDC_CHECK_DATABASE, QStringLiteral("Save the form submission data in a database table"),
                 m_pFeaturesGroup);
    m_pDataFile =
        newCheck(IDC_CHECK_DATA_FILE,
                 QStringLiteral("S&ave the form submission data to a file on the server"), m_pFeaturesGroup);
    m_pExtensionModules = newCheck(
        IDC_CHECK_EXTENSION_MODULES,
        QStringLiteral("Do custom form processing using your own Extension Modules"), m_pFeaturesGroup);
    m_pMoreInfo = new CQletHyperLink(QStringLiteral("( More Info )"), m_pFeaturesGroup);
    m_pMoreInfo->setObjectName(QString::number(IDC_LINK_MORE_INFO));
    // The order of this list is the order on the page, and it differs from the order of the
    // members. The extension box is left out because it shares a row with its help link.
    for (CXCheckBox* check : {m_pConfirmPage, m_pFormMail, m_pAutoResponse, m_pDatabase, m_pDataFile})
        features->addWidget(check);
    auto* extensions = new QHBoxLayout;
    extensions->addWidget(m_pExtensionModules);
    extensions->addWidget(m_pMoreInfo);
    extensions->addStretch(1);
    features->addLayout(extensions);

    m_pEmailGroup = newGroup(IDC_GROUP_EMAIL, QStringLiteral("Emails"));
    auto* email = new QVBoxLayout(m_pEmailGroup);
    email->setSpacing(2);
    auto* formatLabel = new QLabel(QStringLiteral("Format of the emails:"), m_pEmailGroup);
    formatLabel->setObjectName(QString::number(IDC_STATIC_MAIL_FORMAT));
    email->addWidget(formatLabel);
    // The order of the pairs carries meaning: Load and Save count plain text as 0 and HTML as 1,
    // so swapping the entries would swap the two formats.
    for (const auto& [id, text] :
         {std::pair{IDC_RADIO_PLAIN_TEXT, "&Plain Text"}, {IDC_RADIO_HTML, "&HTML"}}) {
        auto* radio = new QRadioButton(QString::fromLatin1(text), m_pEmailGroup);
        radio->setObjectName(QString::number(id));
        m_mailFormatRadios.Add(radio);
        email->addWidget(radio);
    }
    email->addStretch(1);

    m_pErrorsGroup = newGroup(IDC_GROUP_ERRORS, QStringLiteral("Errors"));
    auto* errors = new QGridLayout(m_pErrorsGroup);
    errors->setVerticalSpacing(2);
    m_pLogging = newCheck(IDC_CHECK_LOGGING, QStringLiteral("Enable &Logging"), m_pErrorsGroup);
    errors->addWidget(m_pLogging, 0, 0, 1, 2);
    auto* errorLabel = new QLabel(QStringLiteral("&Email address to receive errors:"), m_pErrorsGroup);
    errorLabel->setObjectName(QString::number(IDC_STATIC_ERROR_EMAIL));
    m_pErrorEmail = new CXEdit(m_pErrorsGroup);
    m_pErrorEmail->setObjectName(QString::number(IDC_EDIT_ERROR_EMAIL));
    // With the edit as buddy, the mnemonic in the label's text moves the focus to the edit, as a
    // label cannot take the focus itself.
    errorLabel->setBuddy(m_pErrorEmail);
    m_pAddressBook = new CQletButton(QStringLiteral("&..."), m_pErrorsGroup);
    m_pAddressBook->setObjectName(QString::number(IDC_BUTTON_ADDRESS_BOOK));
    m_pAddressBook->setFixedWidth(32);
    errors->addWidget(errorLabel, 1, 0, 1, 2);
    errors->addWidget(m_pErrorEmail, 2, 0);
    errors->addWidget(m_pAddressBook, 2, 1);
    m_pDebugMode =
        newCheck(IDC_CHECK_DEBUG_MODE, QStringLiteral("&Debug Mode ( Display errors on the page itself )"),
                 m_pErrorsGroup);
    errors->addWidget(m_pDebugMode, 3, 0, 1, 2);

    // Top-centre anchor: the controls keep their sizes, the space the page
    // gains is shared on both sides.
    auto* content = new QGridLayout;
    // The features group spans both columns, above the email and error groups that stand side by
    // side. Row 2 holds nothing and takes the spare height.
    content->addWidget(m_pFeaturesGroup, 0, 0, 1, 2);
    content->addWidget(m_pEmailGroup, 1, 0);
    content->addWidget(m_pErrorsGroup, 1, 1);
    content->setRowStretch(2, 1);
    auto* page = new QHBoxLayout(this);
    page->addStretch(1);
    page->addLayout(content);
    page->addStretch(1);

    // The clicked signal comes from the user's action and not from setChecked. With toggled
    // instead, the first box that Load changes would run Save while the remaining controls still
    // hold old values, and those would overwrite the settings.
    for (CXCheckBox* check :
         {m_pFormMail, m_pDataFile, m_pAutoResponse, m_pExtensionModules, m_pDatabase, m_pConfirmPage})
        connect(check, &QCheckBox::clicked, this, &CPageFormProcessingOptions::OnFeatureClicked);
    connect(m_pAddressBook, &QPushButton::clicked, this, &CPageFormProcessingOptions::OnAddressBook);

    m_pMoreInfo->SetBackgroundColor(0xFFFFFF);
    m_pMoreInfo->SetURL(QString(), QString());
    return true;
}

// Reads from the settings object kept by the constructor; the store passed in is not used.
void CPageFormProcessingOptions::Load(CAbstractDataStore*)
{
    // One pointer stands for all controls, since OnInitDialog creates them together.
    if (!m_pFormMail)
        return;
    CServerSideData* data = m_pServerSideData;
    const std::pair<CXCheckBox*, int> states[] = {
        {m_pConfirmPage, data->IsShowConfirmPageEnabled()},
        {m_pFormMail, data->IsFormMailEnabled()},
        {m_pAutoResponse, data->IsAutoResponseEnabled()},
        {m_pDataFile, data->IsSave2FileEnabled()},
        {m_pDatabase, data->IsSimpleDBEnabled()},
        {m_pExtensionModules, data->IsExtensionModulesEnabled()},
        {m_pLogging, data->IsLoggingEnabledW()},
        {m_pDebugMode, data->IsDebugMode()},
    };
    // Only the value 1 checks a box. Any other value shows as unchecked, and the next Save then
    // writes it back as 0.
    for (const auto& [check, setting] : states)
        check->setChecked(setting == 1);
    // Every format other than plain text is shown as HTML, so the following Save stores it as HTML
    // too.
    m_nMailFormat = data->GetMailFormat() == eEmailFormatText ? 0 : 1;
    m_pErrorEmail->setText(data->GetErrorEmail());
    m_mailFormatRadios.Set(m_nMailFormat);
}

// Writes all the controls, not just a changed one. Before the controls exist it returns early, and
// the base class's Save is then not called either.
void CPageFormProcessingOptions::Save(CAbstractDataStore* store)
{
    if (!m_pFormMail)
        return;
    CServerSideData* data = m_pServerSideData;
    // The four arguments are plain ints in the order confirm page, form mail, data file,
    // auto-response. The compiler cannot notice two of them being swapped.
    data->SetFormProcessingOptions(Checked(m_pConfirmPage), Checked(m_pFormMail), Checked(m_pDataFile),
                                   Checked(m_pAutoResponse));
    m_nMailFormat = m_mailFormatRadios.Get();
    // Only index 1 gives HTML. Index 0 is stored as plain text, and so is -1, when no radio is
    // chosen.
    data->SetMailFormat(m_nMailFormat == 1 ? eEmailFormatHTML : eEmailFormatText);
    data->EnableLogging(Checked(m_pLogging));
    data->SetDebugMode(Checked(m_pDebugMode));
    // Only the stored address loses its outer blanks; the edit keeps them until the next Load.
    data->SetErrorEmail(m_pErrorEmail->text().trimmed());
    data->EnableSimpleDB(Checked(m_pDatabase));
    data->EnableExtensionModules(Checked(m_pExtensionModules));
    CQuilletPage::Save(store);
}

// Tests the same condition as CPageGenerateCodeEx::IsPageEnabled with the opposite result, so for
// one form exactly one of the two steps is enabled.
int CPageFormProcessingOptions::IsPageEnabled()
{
    return m_pFormData->NeedServerSideProcessing() ? 1 : 0;
}

QString CPageFormProcessingOptions::GetLabel()
{
    return QStringLiteral("Form Processing \nOptions");
}

QString CPageFormProcessingOptions::GetTitle()
{
    return QStringLiteral("Select Form Processing Options");
}

unsigned CPageFormProcessingOptions::GetIconBitmapID()
{
    return 2299;
}

QString CPageFormProcessingOptions::GetHelpFileName()
{
    return QStringLiteral("form-proc-options-page.html");
}

int CPageFormProcessingOptions::IsControlHavingCustomCtlColor(unsigned id)
{
    return id == IDC_LINK_MORE_INFO ? 1 : 0;
}

// Handles the help link, which has no signal connected in OnInitDialog. False tells the caller
// that the id was not handled here.
bool CPageFormProcessingOptions::OnCommand(int commandId)
{
    if (commandId != IDC_LINK_MORE_INFO)
        return false;
    COpener::ShowHelpPage(QString::fromLatin1(kMoreInfoHelpPage));
    return true;
}

// The store must come before the event, because pages decide from the form's settings whether they
// are enabled. An error address typed so far is stored along with the switch.
void CPageFormProcessingOptions::OnFeatureClicked()
{
    Save(m_pFormData);
    TriggerPageSequenceChangeEvent();
}

// The dialog works on the edit itself and its result is not looked at. An address that changes
// there reaches the settings with the next Save.
void CPageFormProcessingOptions::OnAddressBook()
{
    CDlgAddressbook book(m_pErrorEmail, false, this);
    book.DoModal();
}
