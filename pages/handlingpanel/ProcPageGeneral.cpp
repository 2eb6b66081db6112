/*
 * Shows the main processing switches and keeps them in step with the form's data and with the page
 * sequence. A click runs OnSwitchClicked, which stores the whole panel and then tells the page.
 * Unique-value rules tie the panel to the form's elements: LoadSettings turns the database on when
 * it finds such a rule, and CheckUniqueValidations stops the way forward if the user has since
 * switched the database off and wants to keep the rules.
 */
#include "ProcPageGeneral.h"

#include <QGridLayout>

#include <algorithm>

#include "CommandEvent.h"
#include "FormData.h"
#include "FormElement.h"
#include "FormElementContainer.h"
#include "Opener.h"
#include "PayPalSettings.h"
#include "PromptService.h"
#include "QletHyperLink.h"
#include "QuilletPage.h"
#include "ServerSideData.h"
#include "StaticSeparator.h"
#include "Validation.h"
#include "XCheckBox.h"
#include "XPictureCtrl.h"

namespace {
// Turns a switch into the 0 or 1 that StoreSettings passes to the data's setters.
int Checked(const CXCheckBox* check)
{
    return check->isChecked() ? 1 : 0;
}
} // namespace

CProcPageGeneral::CProcPageGeneral(CFormData* form, CServerSideData* data, CQuilletPage* page)
    : CProcPageBase(IDD), m_pForm(form), m_pData(data), m_pPage(page)
{
}

CProcPageGeneral::~CProcPageGeneral() = default;

bool CProcPageGeneral::OnInitDialog()
{
    auto* grid = new QGridLayout(this);
    grid->setVerticalSpacing(2);
    grid->setColumnStretch(1, 1);
    // The helpers below share this counter by reference, and each separator or switch takes the
    // next row. Pictures go in column 0, switches in column 1, and separators span both.
    int row = 0;
    const auto addSeparator = [&](unsigned id, const char* text) {
        auto* separator = new CStaticSeparator(QString::fromLatin1(text), this);
        separator->setObjectName(QString::number(id));
        grid->addWidget(separator, row++, 0, 1, 2);
    };
    const auto addCheck = [&](unsigned id, const char* text) {
        auto* check = new CXCheckBox(QString::fromLatin1(text), this);
        check->setObjectName(QString::number(id));
        grid->addWidget(check, row++, 1);
        // Qt emits clicked for user actions but not for setChecked. LoadSettings can therefore set
        // the switches one by one without a half-loaded panel being stored over the data.
        connect(check, &QCheckBox::clicked, this, &CProcPageGeneral::OnSwitchClicked);
        return check;
    };
    // The picture beside a group, from its first row down.
    const auto addPicture = [&](unsigned id, const char* picture, int firstRow, int rows) {
        auto* control = new CXPictureCtrl(this);
        control->setObjectName(QString::number(id));
        control->setFixedSize(32, 32);
        control->SetPicture(QString::fromLatin1(picture));
        grid->addWidget(control, firstRow, 0, rows, 1, Qt::AlignTop | Qt::AlignHCenter);
    };

    int first = row;
    m_pConfirmPage = addCheck(IDC_CHECK_CONFIRM_PAGE, "&Show a 'confirm the submission' page \n( allows your "
                                                      "visitor to verify/take a print before submission )");
    addPicture(IDC_PICTURE_CONFIRM, "printer.png", first, 1);
    addSeparator(IDC_SEPARATOR_EMAILS, "Send emails");
    // The first row of the group has to be noted before its switches advance the counter. Here it
    // is 2, after the confirm switch in row 0 and the separator in row 1, so the email picture
    // covers rows 2 and 3.
    first = row;
    m_pFormMail = addCheck(IDC_CHECK_FORM_MAIL, "Send form submission Emails");
    m_pAutoResponse =
        addCheck(IDC_CHECK_AUTO_RESPONSE, "Sen&d an auto-response to the visitor who submitted the form");
    addPicture(IDC_PICTURE_EMAIL, "email_go.png", first, 2);
    addSeparator(IDC_SEPARATOR_SAVE, "Save submissions");
    first = row;
    m_pDatabase = addCheck(IDC_CHECK_DATABASE, "Save the form submission data in a database table");
    m_pDataFile = addCheck(IDC_CHECK_DATA_FILE, "S&ave the form submission data to a file on the server");
    addPicture(IDC_PICTURE_DATABASE, "database_lightning.png", first, 2);
    addSeparator(IDC_SEPARATOR_PAYMENT, "Payment Processing");
    first = row;
    m_pPaypal = addCheck(IDC_CHECK_PAYPAL, "Do Payment processing using PayPal ");
    addPicture(IDC_PICTURE_PAYMENT, "money.png", first, 1);
    addSeparator(IDC_SEPARATOR_CUSTOM, "Custom Processing");
    m_pExtensionModules =
        addCheck(IDC_CHECK_EXTENSION_MODULES, "Do custom form processing using your own Extension Modules");
    auto* link = new CQletHyperLink(QStringLiteral("more about Extension Modules"), this);
    link->setObjectName(QString::number(IDC_LINK_EXTENSION_MODULES));
    // Without an address the click comes back here as a command.
    link->SetURL(QString());
    link->SetBackgroundColor(0xFFFFFF);
    COpener::HideWithoutHelpSite(link);
    grid->addWidget(link, row++, 1, Qt::AlignLeft);
    return true;
}

bool CProcPageGeneral::event(QEvent* event)
{
    // The type is tested before the cast, since only an event of this type may be read as a
    // CCommandEvent. Everything but the link's command goes on to the base class.
    if (event->type() == CCommandEvent::kType &&
        static_cast<CCommandEvent*>(event)->GetCommandId() == IDC_LINK_EXTENSION_MODULES) {
        COpener::ShowHelpPage(QString::fromLatin1(kExtensionModulesHelpPage));
        return true;
    }
    return CProcPageBase::event(event);
}

// Collects the list afresh on each call, so it follows the form's current elements. The pointers
// are borrowed from the elements, and an element without a container is left out, so callers need
// no null test.
QList<CValidationContainer*> CProcPageGeneral::ElementRules()
{
    QList<CValidationContainer*> rules;
    CFormElementContainer* elements = m_pForm->GetElementContainer();
    for (int i = 0; i < elements->GetElementCount(); ++i) {
        if (CValidationContainer* element = elements->GetElementAt(i)->GetValidationContainer())
            rules.append(element);
    }
    return rules;
}

// One element with the rule is enough, and the search ends at the first one found. A form without
// elements gives false.
bool CProcPageGeneral::HasUniqueValidations()
{
    const QList<CValidationContainer*> rules = ElementRules();
    return std::any_of(rules.begin(), rules.end(), [](const CValidationContainer* element) {
        return element->IsPresent(eValidationUniqueField) != 0;
    });
}

void CProcPageGeneral::LoadSettings()
{
    // OnInitDialog makes all the switches together, so this one pointer tells whether any of them
    // can be used.
    if (!m_pDatabase)
        return;
    m_pConfirmPage->setChecked(m_pData->IsShowConfirmPageEnabled() == 1);
    m_pFormMail->setChecked(m_pData->IsFormMailEnabled() == 1);
    m_pDataFile->setChecked(m_pData->IsSave2FileEnabled() == 1);
    m_pAutoResponse->setChecked(m_pData->IsAutoResponseEnabled() == 1);
    m_pExtensionModules->setChecked(m_pData->IsExtensionModulesEnabled() == 1);
    // Unique values are checked against the database table.
    if (HasUniqueValidations()) {
        m_pData->EnableSimpleDB(1);
        m_pPage->TriggerPageSequenceChangeEvent();
    }
    m_pDatabase->setChecked(m_pData->IsSimpleDBEnabled() != 0);
    m_pPaypal->setChecked(m_pData->GetIntegratedWebServices()->IsPayPalStdEnabled());
}

void CProcPageGeneral::StoreSettings()
{
    if (!m_pDatabase)
        return;
    m_pData->SetFormProcessingOptions(Checked(m_pConfirmPage), Checked(m_pFormMail), Checked(m_pDataFile),
                                      Checked(m_pAutoResponse));
    m_pData->EnableSimpleDB(Checked(m_pDatabase));
    m_pData->EnableExtensionModules(Checked(m_pExtensionModules));
    m_pData->GetIntegratedWebServices()->EnablePaypalStd(m_pPaypal->isChecked());
}

void CProcPageGeneral::OnSwitchClicked()
{
    // Storing comes first so that whoever reacts to the page's event reads the new switches from
    // the data. One click writes all seven switches, not just the one clicked.
    StoreSettings();
    m_pPage->TriggerPageSequenceChangeEvent();
}

bool CProcPageGeneral::CheckUniqueValidations()
{
    // The live switch is asked, not the stored value. When it is on, the elements are not searched
    // at all; before the controls exist, the rules alone decide.
    if ((m_pDatabase && m_pDatabase->isChecked()) || !HasUniqueValidations())
        return true;
    SMessageBox box;
    box.caption = QString::fromLatin1(kUniqueCaption);
    box.text = QString::fromLatin1(kUniqueText);
    box.icon = EMessageIcon::Warning;
    box.customButtons = {QStringLiteral("Remove 'Unique' Validations"), QStringLiteral("OK")};
    box.defaultButton = 1;
    // Only this answer leads to the removal. Any other result leaves the rules as they are and
    // returns false, which Validate turns into 0.
    if (BvnPrompts().MessageBox(box) != IDCUSTOM1)
        return false;
    // The list holds pointers, so the form's own elements are changed. Every container is visited,
    // also those without the unique rule, and the database switch stays off.
    for (CValidationContainer* element : ElementRules())
        element->UnsetValidation(eValidationUniqueField);
    return true;
}
