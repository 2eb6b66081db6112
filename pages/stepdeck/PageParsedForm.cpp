/*
 * Builds a page of radio buttons and a check box over the form's options and turns the stored
 * option numbers into radio indexes and back. OnInitDialog makes the controls; Load and Save do
 * nothing until that has happened. Load reads the options into m_nServerSide and m_nLook and from
 * there into the radios, and Save goes the other way. A click on a choice runs Save first and then
 * announces that the sequence of pages may have changed, so whoever reacts reads the new options.
 */
#include "PageParsedForm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "BVNConfigSettings.h"
#include "FormData.h"
#include "QletGroupBox.h"
#include "XCheckBox.h"
#include "XEdit.h"

CPageParsedForm::CPageParsedForm(CFormData* formData)
    : CQuilletPage(IDD), m_pFormData(formData), m_serverSideRadios(this), m_lookRadios(this)
{
}

CPageParsedForm::~CPageParsedForm() = default;

bool CPageParsedForm::OnInitDialog()
{
    m_pGroup = new CQletGroupBox(QString(), this);
    m_pGroup->setObjectName(QString::number(IDC_GROUP_OPTIONS));
    ReceiveCommandsOf(m_pGroup);
    const auto newLabel = [this](unsigned id, const QString& text) {
        auto* label = new QLabel(text, m_pGroup);
        label->setObjectName(QString::number(id));
        return label;
    };
    // The order of the calls gives each radio its index in the group, and Load and Save compute
    // with that index. Adding a radio in another place therefore changes what is stored for the
    // ones after it.
    const auto newRadio = [this](unsigned id, const QString& text, CRadioIndex& radios) {
        auto* radio = new QRadioButton(text, m_pGroup);
        radio->setObjectName(QString::number(id));
        radios.Add(radio);
        return radio;
    };

    auto* grid = new QGridLayout(m_pGroup);
    grid->setVerticalSpacing(4);
    m_pFormName = new CXEdit(m_pGroup);
    m_pFormName->setObjectName(QString::number(IDC_EDIT_FORM_NAME));
    m_pFormName->setReadOnly(true);
    m_pFormName->setMinimumWidth(240);
    grid->addWidget(newLabel(IDC_STATIC_FORM_NAME, QStringLiteral("Form Name:")), 0, 0);
    grid->addWidget(m_pFormName, 0, 1);

    grid->addWidget(newLabel(IDC_STATIC_SERVER_SIDE, QStringLiteral("Server side processing:")), 1, 0, 1, 2);
    auto* serverSide = new QVBoxLayout;
    serverSide->setContentsMargins(16, 0, 0, 0);
    serverSide->addWidget(newRadio(IDC_RADIO_SERVER_SIDE,
                                   QStringLiteral("I need &Brevanto Forms' server side processing support"),
                                   m_serverSideRadios));
    serverSide->addWidget(
        newRadio(IDC_RADIO_NO_SERVER_SIDE,
                 QStringLiteral("No s&erver side processing  support required. \nJust add validations"),
                 m_serverSideRadios));
    grid->addLayout(serverSide, 2, 0, 1, 2);

    QLabel* lookLabel = newLabel(IDC_STATIC_LOOK, QStringLiteral("Look && Feel support:"));
    grid->addWidget(lookLabel, 3, 0, 1, 2);
    auto* look = new QVBoxLayout;
    look->setContentsMargins(16, 0, 0, 0);
    QRadioButton* standard = newRadio(IDC_RADIO_LOOK_STANDARD, QStringLiteral("Standard"), m_lookRadios);
    // With a buddy the label shows "&&" as one "&".
    lookLabel->setBuddy(standard);
    look->addWidget(standard);
    look->addWidget(newRadio(IDC_RADIO_LOOK_CUSTOM, QStringLiteral("Custom"), m_lookRadios));
    QRadioButton* none = newRadio(IDC_RADIO_LOOK_NONE, QStringLiteral("None"), m_lookRadios);
    // The hidden radio still takes index 2 of the group, so a stored look of 3 has a radio to
    // check and is stored as 3 again.
    none->hide();
    look->addWidget(none);
    grid->addLayout(look, 4, 0, 1, 2);

    m_pPageTemplate = new CXCheckBox(QStringLiteral("Common Page Template Required"), m_pGroup);
    m_pPageTemplate->setObjectName(QString::number(IDC_CHECK_PAGE_TEMPLATE));
    grid->addWidget(m_pPageTemplate, 5, 0, 1, 2);
    // Hiding affects only the view: the box keeps its state, and Load and Save go on using it.
    m_pPageTemplate->setVisible(CBVNConfigSettings::IsBlendingOptionEnabled());

    // Top-centre anchor: the group keeps its size, the space the page gains
    // is shared on both sides.
    auto* column = new QVBoxLayout;
    column->addWidget(m_pGroup);
    column->addStretch(1);
    auto* page = new QHBoxLayout(this);
    page->addStretch(1);
    page->addLayout(column);
    page->addStretch(1);

    // The bounds 2 and 3 must match the number of radios added to each group above. The clicked
    // signal comes from the user's clicks and not from a change made in code, so filling the
    // controls in Load does not store anything.
    for (int index = 0; index < 2; ++index)
        connect(m_serverSideRadios.At(index), &QRadioButton::clicked, this,
                &CPageParsedForm::OnChoiceClicked);
    for (int index = 0; index < 3; ++index)
        connect(m_lookRadios.At(index), &QRadioButton::clicked, this, &CPageParsedForm::OnChoiceClicked);
    connect(m_pPageTemplate, &QCheckBox::clicked, this, &CPageParsedForm::OnChoiceClicked);
    return true;
}

void CPageParsedForm::Load(CAbstractDataStore*)
{
    // The name edit stands for the whole window here: the controls are made together in
    // OnInitDialog, so if it is null the others are missing too.
    if (!m_pFormName)
        return;
    m_pFormName->setText(m_pFormData->GetFormName());
    int look = 0;
    int serverSide = 0;
    m_pFormData->GetFormOptions(look, serverSide);
    // The numbers run opposite ways: a stored 1 means processing is wanted, which is radio 0, and
    // any other value selects radio 1.
    m_nServerSide = serverSide == 1 ? 0 : 1;
    // Without server-side processing the box shows unchecked whatever the output settings hold,
    // and the next Save writes that unchecked state.
    m_pPageTemplate->setChecked(serverSide != 0 && m_pFormData->GetOutputConfig()->IsPageTemplateRequired());
    // A value outside 1 to 3 leaves the radio as it was.
    if (look >= 1 && look <= 3)
        m_nLook = look - 1;
    m_serverSideRadios.Set(m_nServerSide);
    m_lookRadios.Set(m_nLook);
}

void CPageParsedForm::Save(CAbstractDataStore* store)
{
    if (!m_pFormName)
        return;
    // The radios are read back into the members first, since the options below are computed from
    // the members.
    m_nServerSide = m_serverSideRadios.Get();
    m_nLook = m_lookRadios.Get();
    // The check box is written even while it is hidden.
    m_pFormData->GetOutputConfig()->SetPageTemplateRequired(m_pPageTemplate->isChecked() ? 1 : 0);
    // Reverses the mapping of Load. With "Custom" checked and processing wanted, the indexes are 1
    // and 0, and the options stored are look 2 and server side 1; Load turns these into 1 and 0
    // again.
    m_pFormData->SetFormOptions(m_nLook + 1, m_nServerSide == 0 ? 1 : 0);
    CQuilletPage::Save(store);
}

int CPageParsedForm::IsPageEnabled()
{
    return m_pFormData->IsParsed();
}

QString CPageParsedForm::GetLabel()
{
    return QStringLiteral("Form: General");
}

QString CPageParsedForm::GetTitle()
{
    return QStringLiteral("Select General Options");
}

unsigned CPageParsedForm::GetIconBitmapID()
{
    return 2291;
}

QString CPageParsedForm::GetHelpFileName()
{
    return QStringLiteral("general-options.html");
}

void CPageParsedForm::OnChoiceClicked()
{
    // The order matters: the pages that follow depend on the stored options, so announcing the
    // change before storing would have them judged by the old choice.
    Save(m_pFormData);
    TriggerPageSequenceChangeEvent();
}
