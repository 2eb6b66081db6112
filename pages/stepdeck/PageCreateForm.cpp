/*
 * Lets the user set a form's general properties: name, heading, method, look, page template and
 * who processes the submitted data. Each radio group is mirrored by an integer index, and
 * UpdateData copies between the two, so the indexes are current only after UpdateData(true). The
 * name and method go through a handler object, which reads and sets them with the page's accessor
 * methods, while Save and Load deal with the rest directly. A click on a look, template or
 * processor button saves the page at once and announces a changed page sequence, because the steps
 * that follow depend on the stored choices.
 */
#include "PageCreateForm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "FormData.h"
#include "Opener.h"
#include "QletClassFactory.h"
#include "QletGroupBox.h"
#include "QletHyperLink.h"
#include "XEdit.h"

namespace {
constexpr int kEditWidth = 260;

QRadioButton* AddRadio(CRadioIndex& group, unsigned id, const QString& text, QWidget* parent,
                       QHBoxLayout* row)
{
    auto* radio = new QRadioButton(text, parent);
    radio->setObjectName(QString::number(id));
    // The order in which buttons are added is their index in the group, and Save and Load
    // translate these indexes into stored values. A new button between existing ones would shift
    // the meaning of those after it.
    group.Add(radio);
    row->addWidget(radio);
    return radio;
}

CXEdit* AddEdit(unsigned id, QWidget* parent)
{
    auto* edit = new CXEdit(parent);
    edit->setObjectName(QString::number(id));
    edit->setFixedWidth(kEditWidth);
    return edit;
}
} // namespace

// The handler receives the page before any control exists. The controls are made in OnInitDialog,
// which calls the handler's OnInit once they are there.
CPageCreateForm::CPageCreateForm(CFormData* formData)
    : CQuilletPage(IDD), m_methodRadios(this), m_lookRadios(this), m_serverSideRadios(this),
      m_templateRadios(this), m_pFormData(formData),
      m_pHandler(std::make_unique<CCreateFormPageHandler>(CQletClassFactory::GetOSShell(),
                                                          CQletClassFactory::GetStringTable(), this,
                                                          CQletClassFactory::GetConfigControl()))
{
}

CPageCreateForm::~CPageCreateForm() = default;

bool CPageCreateForm::OnInitDialog()
{
    auto* page = new QVBoxLayout(this);

    m_pFormGroup = new CQletGroupBox(QStringLiteral("Form"), this);
    m_pFormGroup->setObjectName(QString::number(IDC_GROUP_FORM));
    // The "more info" link is a child of this group and not of the page itself, while its command
    // is handled in the page's OnCommand.
    ReceiveCommandsOf(m_pFormGroup);
    auto* form = new QGridLayout(m_pFormGroup);
    const auto addRow = [&](const QString& label, QWidget* buddy, QLayout* field) {
        auto* text = new QLabel(label, m_pFormGroup);
        text->setBuddy(buddy);
        // The row count grows with each call, so every new line lands below the one before. The
        // field's layout has no parent until addLayout takes it over.
        const int row = form->rowCount();
        form->addWidget(text, row, 0);
        form->addLayout(field, row, 1);
    };
    const auto row = [] {
        auto* line = new QHBoxLayout;
        line->setSpacing(12);
        return line;
    };

    m_pFormName = AddEdit(IDC_EDIT_FORM_NAME, m_pFormGroup);
    QHBoxLayout* name = row();
    name->addWidget(m_pFormName);
    name->addStretch(1);
    addRow(QStringLiteral("Form &Name:"), m_pFormName, name);

    m_pHeading = AddEdit(IDC_EDIT_FORM_HEADING, m_pFormGroup);
    QHBoxLayout* heading = row();
    heading->addWidget(m_pHeading);
    heading->addStretch(1);
    addRow(QStringLiteral("Form Hea&ding:"), m_pHeading, heading);

    QHBoxLayout* method = row();
    QRadioButton* get =
        AddRadio(m_methodRadios, IDC_RADIO_METHOD_GET, QStringLiteral("&Get"), m_pFormGroup, method);
    AddRadio(m_methodRadios, IDC_RADIO_METHOD_POST, QStringLiteral("&Post"), m_pFormGroup, method);
    method->addStretch(1);
    addRow(QStringLiteral("Method:"), get, method);

    QHBoxLayout* look = row();
    QRadioButton* standard =
        AddRadio(m_lookRadios, IDC_RADIO_LOOK_STANDARD, QStringLiteral("&Standard"), m_pFormGroup, look);
    AddRadio(m_lookRadios, IDC_RADIO_LOOK_CUSTOM, QStringLiteral("&Custom"), m_pFormGroup, look);
    // Hidden but still added to the group: it holds index 2, so a form stored with this look keeps
    // it through Load and Save although the user cannot pick it here.
    AddRadio(m_lookRadios, IDC_RADIO_LOOK_NONE, QStringLiteral("Non&e"), m_pFormGroup, look)->hide();
    look->addStretch(1);
    addRow(QStringLiteral("Look and Feel:"), standard, look);

    QHBoxLayout* pageTemplate = row();
    QRadioButton* yes = AddRadio(m_templateRadios, IDC_RADIO_TEMPLATE_YES, QStringLiteral("&Yes"),
                                 m_pFormGroup, pageTemplate);
    AddRadio(m_templateRadios, IDC_RADIO_TEMPLATE_NO, QStringLiteral("N&o"), m_pFormGroup, pageTemplate);
    m_pMoreInfo = new CQletHyperLink(QStringLiteral("more info ..."), m_pFormGroup);
    m_pMoreInfo->setObjectName(QString::number(IDC_LINK_MORE_INFO));
    COpener::HideWithoutHelpSite(m_pMoreInfo);
    pageTemplate->addWidget(m_pMoreInfo);
    pageTemplate->addStretch(1);
    addRow(QStringLiteral("Page template:"), yes, pageTemplate);

    m_pProcessingGroup = new CQletGroupBox(QStringLiteral("Form Processing"), this);
    m_pProcessingGroup->setObjectName(QString::number(IDC_GROUP_PROCESSING));
    auto* processing = new QGridLayout(m_pProcessingGroup);
    auto* own = new QRadioButton(QStringLiteral("Use &Brevanto Forms' form processor"), m_pProcessingGroup);
    own->setObjectName(QString::number(IDC_RADIO_OWN_PROCESSOR));
    m_serverSideRadios.Add(own);
    processing->addWidget(own, 0, 0, 1, 3);
    auto* other = new QRadioButton(QStringLiteral("Ot&her"), m_pProcessingGroup);
    other->setObjectName(QString::number(IDC_RADIO_OTHER_PROCESSOR));
    m_serverSideRadios.Add(other);
    processing->addWidget(other, 1, 0);
    m_pActionURL = AddEdit(IDC_EDIT_ACTION_URL, m_pProcessingGroup);
    m_pActionURLLabel = new QLabel(QStringLiteral("Action &URL:"), m_pProcessingGroup);
    m_pActionURLLabel->setObjectName(QString::number(IDC_STATIC_ACTION_URL));
    m_pActionURLLabel->setBuddy(m_pActionURL);
    processing->addWidget(m_pActionURLLabel, 1, 1);
    processing->addWidget(m_pActionURL, 1, 2);
    processing->setColumnStretch(3, 1);

    page->addWidget(m_pFormGroup);
    page->addWidget(m_pProcessingGroup);
    page->addStretch(1);

    // The clicked signal comes from the user's action and not from setting a button in code, so
    // UpdateData(false) during Load does not set off a save. The method buttons are not connected;
    // their choice is stored with the next Save.
    for (QRadioButton* radio :
         {m_lookRadios.At(0), m_lookRadios.At(1), m_templateRadios.At(0), m_templateRadios.At(1)})
        connect(radio, &QRadioButton::clicked, this, &CPageCreateForm::OnStoreChoice);
    for (QRadioButton* radio : {own, other})
        connect(radio, &QRadioButton::clicked, this, &CPageCreateForm::OnProcessorChoice);

    // Runs after the controls exist, since the handler reaches them through the page. UpdateData
    // below then shows the indexes as they stand after it.
    m_pHandler->OnInit();
    m_pMoreInfo->SetBackgroundColor(0xFFFFFF);
    m_pMoreInfo->SetURL(QString(), QString());
    UpdateData(false);
    return true;
}

bool CPageCreateForm::UpdateData(bool save)
{
    // False tells Save that there are no controls to read yet.
    if (!m_pFormName)
        return false;
    // Ties each index to its radio group, so that both directions of the copy use the same list. A
    // further group has to be entered here to be loaded and saved.
    const std::pair<int*, CRadioIndex*> bound[] = {{&m_nMethod, &m_methodRadios},
                                                   {&m_nLookNFeel, &m_lookRadios},
                                                   {&m_nServerSide, &m_serverSideRadios},
                                                   {&m_nPageTemplate, &m_templateRadios}};
    for (const auto& [index, radios] : bound) {
        if (save)
            *index = radios->Get();
        else
            radios->Set(*index);
    }
    return true;
}

int CPageCreateForm::Validate(int)
{
    // The direction of the move is ignored, so the handler's check also applies when the user goes
    // back.
    return m_pHandler->Validate();
}

void CPageCreateForm::Save(CAbstractDataStore* store)
{
    // Brings the indexes up to date before they are used below, and leaves the store untouched
    // when the controls do not exist.
    if (!UpdateData(true))
        return;
    m_pHandler->Save(store);
    // Looks are stored counting from 1, so index 1, "Custom", becomes 2. This must agree with
    // Load, which subtracts eLookNFeelStandard. The processor is stored the other way round: index
    // 0, the program's own, becomes 1 and index 1 becomes 0.
    store->SetFormOptions(m_nLookNFeel + 1, m_nServerSide == 0 ? 1 : 0);
    // With the program's own processor chosen, the stored address is left alone and not replaced
    // by the text of a disabled field.
    if (m_nServerSide == 1)
        store->SetActionURL(m_pActionURL->text());
    store->SetFormHeading(m_pHeading->text());
    // "Yes" is the first button, so index 0 means that a template is required.
    m_pFormData->GetOutputConfig()->SetPageTemplateRequired(m_nPageTemplate == 0 ? 1 : 0);
    CQuilletPage::Save(store);
}

void CPageCreateForm::Load(CAbstractDataStore* store)
{
    if (!m_pFormName)
        return;
    m_pHandler->Load(store);
    int lookNFeel = 0;
    int serverSide = 0;
    // Both variables start at 0, so that a store that sets neither keeps the look shown and
    // selects the other processor.
    store->GetFormOptions(lookNFeel, serverSide);
    // A value outside the three keeps the choice shown.
    if (lookNFeel >= eLookNFeelStandard && lookNFeel <= eLookNFeelNone)
        m_nLookNFeel = lookNFeel - eLookNFeelStandard;
    m_pHeading->setText(store->GetFormHeading());
    // Only the value 1 selects the program's own processor; other values show "Other".
    m_nServerSide = serverSide == 1 ? 0 : 1;
    if (serverSide == 0)
        m_pActionURL->setText(m_pFormData->GetActionURL());
    m_nPageTemplate = m_pFormData->GetOutputConfig()->IsPageTemplateRequired() ? 0 : 1;
    // Comes after the indexes have been set, because it writes all the groups at once.
    UpdateData(false);
    EnableActionURL();
}

int CPageCreateForm::IsPageEnabled()
{
    // A form that was parsed does not get this step.
    return m_pFormData->IsParsed() ? 0 : 1;
}

QString CPageCreateForm::GetLabel()
{
    return QStringLiteral("Form: General");
}

QString CPageCreateForm::GetTitle()
{
    return QStringLiteral("Configure General Form Properties");
}

unsigned CPageCreateForm::GetIconBitmapID()
{
    return 2291;
}

QString CPageCreateForm::GetHelpFileName()
{
    return QStringLiteral("gen-form-properties.html");
}

int CPageCreateForm::IsControlHavingCustomCtlColor(unsigned id)
{
    return id == IDC_LINK_MORE_INFO ? 1 : 0;
}

void CPageCreateForm::GetFormNameFieldText(QString& text)
{
    text = m_pFormName->text();
}

void CPageCreateForm::SetFormNameFieldText(const QString& text)
{
    m_pFormName->setText(text);
}

void CPageCreateForm::SetFocusOnFormNameField()
{
    m_pFormName->setFocus(Qt::OtherFocusReason);
}

int CPageCreateForm::GetFormMethodValue()
{
    // Reads all the groups, not just the method, so the other indexes are refreshed as well.
    UpdateData(true);
    return m_nMethod;
}

void CPageCreateForm::SetFormMethodValue(int method)
{
    m_nMethod = method;
    // Writes all the groups from their indexes. A choice in another group that has not been read
    // with UpdateData(true) is therefore put back to its old index.
    UpdateData(false);
}

bool CPageCreateForm::OnCommand(int commandId)
{
    // False leaves commands of other controls unhandled.
    if (commandId != IDC_LINK_MORE_INFO)
        return false;
    COpener::ShowHelpPage(QString::fromLatin1(kMoreInfoHelpPage));
    return true;
}

void CPageCreateForm::OnStoreChoice()
{
    // Saving comes before the announcement, because other steps decide from the form's data
    // whether they are enabled and would otherwise answer for the previous choice.
    Save(m_pFormData);
    TriggerPageSequenceChangeEvent();
}

void CPageCreateForm::OnProcessorChoice()
{
    // The choice must be stored first: EnableActionURL and the test below ask the form's data and
    // not the radio buttons. The address field is then enabled before it gets the focus, since a
    // disabled widget does not accept it.
    OnStoreChoice();
    EnableActionURL();
    if (!m_pFormData->NeedServerSideProcessing())
        m_pActionURL->setFocus(Qt::OtherFocusReason);
}

void CPageCreateForm::EnableActionURL()
{
    // Taken from the stored form data, so call this after a Save or a Load and not straight after
    // a radio button has changed.
    const bool other = !m_pFormData->NeedServerSideProcessing();
    m_pActionURL->setEnabled(other);
    m_pActionURLLabel->setEnabled(other);
}
