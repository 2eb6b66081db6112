/*
 * Edits the required, unique and input type rules of a text box through members that stand between
 * the element and the controls. LoadRules reads the rules into the members, and PutValues shows
 * them as soon as the controls exist, so loading may come before or after OnInitDialog. SaveRules
 * goes the other way: TakeValues reads the controls, then the element's rules are switched or
 * filled.
 */
#include "TextboxBasicValidationPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "CommandEvent.h"
#include "Opener.h"
#include "QletHyperLink.h"
#include "ValControls.h"
#include "ValidationKinds.h"
#include "checkrulesids.h"

CTextboxBasicValidationPage::CTextboxBasicValidationPage() : CValTabPage(IDD, QStringLiteral("  Basic   ")) {}

CTextboxBasicValidationPage::~CTextboxBasicValidationPage() = default;

int CTextboxBasicValidationPage::IsControlHavingCustomCtlColor(unsigned id)
{
    return id == unsigned(IDC_LINK_REQUIRES_DB) ? 1 : 0;
}

bool CTextboxBasicValidationPage::OnInitDialog()
{
    m_pRequired = BvnMakeValCheck(this, IDC_CHECK_REQUIRED, QStringLiteral("&Required Field"));
    auto* required = new QGroupBox(this);
    required->setObjectName(QString::number(IDC_GROUP_BASIC));
    (new QVBoxLayout(required))->addWidget(m_pRequired);

    auto* type = new QGroupBox(QStringLiteral("Input T&ype"), this);
    type->setObjectName(QString::number(IDC_GROUP_INPUT_TYPE));
    m_pInputType = new QComboBox(type);
    m_pInputType->setObjectName(QString::number(IDC_COMBO_INPUT_TYPE));
    // The position in this list is cast to EInputType on saving and set from the rule's kind on
    // loading, so the order of the entries must match that enumeration, with position 0 kept for
    // no rule.
    m_pInputType->addItems({QStringLiteral("No Type Validation"), QStringLiteral("Alphabetic"),
                            QStringLiteral("Alpha-numeric"), QStringLiteral("Numeric"),
                            QStringLiteral("Email")});
    m_pAllowSpaces = BvnMakeValCheck(type, IDC_CHECK_ALLOW_SPACES, QStringLiteral("Allo&w Spaces"));
    auto* typeRow = new QHBoxLayout(type);
    typeRow->addWidget(m_pInputType, 1);
    typeRow->addWidget(m_pAllowSpaces);

    auto* unique = new QGroupBox(this);
    unique->setObjectName(QString::number(IDC_GROUP_UNIQUE));
    m_pUnique = BvnMakeValCheck(unique, IDC_CHECK_UNIQUE, QStringLiteral("Must be unique"));
    auto* link = new CQletHyperLink(QStringLiteral("[ Requires DB ]"), unique);
    link->setObjectName(QString::number(IDC_LINK_REQUIRES_DB));
    link->SetURL(QString());
    link->SetBackgroundColor(0xFFFFFF);
    COpener::HideWithoutHelpSite(link);
    // The link without an address hands its click to the group.
    unique->installEventFilter(this);
    auto* uniqueRow = new QHBoxLayout(unique);
    uniqueRow->addWidget(m_pUnique);
    uniqueRow->addWidget(link);
    uniqueRow->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(required);
    layout->addWidget(type);
    layout->addWidget(unique);
    layout->addStretch(1);

    // The values go in before the signals are connected, so this first fill runs no handler.
    PutValues();
    // The spaces rule is applied first, so the change is reported with the check box already in
    // its final state.
    connect(m_pInputType, &QComboBox::currentIndexChanged, this, [this] {
        ApplySpacesRule();
        ReportChange();
    });
    // Unlike toggled, clicked is not emitted by setChecked, so PutValues does not set it off.
    connect(m_pRequired, &QCheckBox::clicked, this, &CTextboxBasicValidationPage::ReportChange);
    connect(m_pUnique, &QCheckBox::clicked, this, &CTextboxBasicValidationPage::ReportChange);
    return true;
}

// Takes the link's command as it reaches the group box; returning true ends its handling there.
// Other events go on to the base class.
bool CTextboxBasicValidationPage::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == CCommandEvent::kType &&
        static_cast<CCommandEvent*>(event)->GetCommandId() == IDC_LINK_REQUIRES_DB) {
        COpener::ShowHelpPage(QString::fromLatin1(kUniqueHelpPage));
        return true;
    }
    return CValTabPage::eventFilter(watched, event);
}

// The loading scope covers setCurrentIndex, whose signal would run the handler that calls
// ReportChange. An input type of -1, the value before the first load, is shown as position 0.
// ApplySpacesRule comes last, so a stored tick cannot remain beside a kind that takes no spaces.
void CTextboxBasicValidationPage::PutValues()
{
    const CValPageLoadingScope loading(m_bLoading);
    m_pRequired->setChecked(m_bRequired != 0);
    m_pUnique->setChecked(m_bUnique != 0);
    m_pInputType->setCurrentIndex(m_nInputType < 0 ? 0 : m_nInputType);
    m_pAllowSpaces->setChecked(m_bAllowSpaces != 0);
    ApplySpacesRule();
}

void CTextboxBasicValidationPage::TakeValues()
{
    m_bRequired = m_pRequired->isChecked();
    m_bUnique = m_pUnique->isChecked();
    m_nInputType = m_pInputType->currentIndex();
    m_bAllowSpaces = m_pAllowSpaces->isChecked();
}

// Goes by the combo box and not by m_nInputType, which may lag behind until TakeValues. Changing
// from Alphabetic to Numeric clears the tick, and changing back enables the box but does not
// restore the tick.
void CTextboxBasicValidationPage::ApplySpacesRule()
{
    const int type = m_pInputType->currentIndex();
    const bool spaces = type == eInputAlpha || type == eInputAlphaNumeric;
    m_pAllowSpaces->setEnabled(spaces);
    if (!spaces)
        m_pAllowSpaces->setChecked(false);
}

void CTextboxBasicValidationPage::LoadRules(CFormElement* element)
{
    CValidationContainer* rules = element->GetValidationContainer();
    m_bRequired = rules->IsPresent(eValidationReqdField);
    m_bUnique = rules->IsPresent(eValidationUniqueField);
    // Reset first, so an element without an input type rule does not show the values of the one
    // loaded before.
    m_nInputType = 0;
    m_bAllowSpaces = 0;
    if (auto* type = BvnFindRule<CValidationInputType>(element, eValidationInputType)) {
        const int kind = type->GetInputType();
        // A kind outside the range from eInputAlpha to eInputEmail is shown as no type validation.
        m_nInputType = kind >= eInputAlpha && kind <= eInputEmail ? kind : 0;
        m_bAllowSpaces = type->GetAllowSpaces();
    }
    if (IsCreated())
        PutValues();
}

void CTextboxBasicValidationPage::SaveRules(CFormElement* element)
{
    // Until the controls exist the user can have changed nothing here, so the element's rules are
    // left as they are.
    if (!IsCreated())
        return;
    TakeValues();
    BvnSwitchRule(element, eValidationReqdField, m_bRequired != 0);
    BvnSwitchRule(element, eValidationUniqueField, m_bUnique != 0);
    const int position = m_nInputType;
    BvnFillOrDropRule<CValidationInputType>(element, eValidationInputType, position >= 1, [&](auto* rule) {
        // Position 3 is stored as EInputType(3), while position 1 lies below the tested range and
        // gets eInputAlpha from the fallback.
        const bool known = position >= eInputAlphaNumeric && position <= eInputEmail;
        rule->SetData(EInputType(known ? position : eInputAlpha), m_bAllowSpaces);
    });
}
