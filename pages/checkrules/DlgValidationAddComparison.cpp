/*
 * Lets the user complete a comparison whose first element is already known, by choosing a
 * comparison type and a second element. OnInitDialog builds the controls from one table of
 * comparisons and from the container's fields, OnChoiceChanged shows the choice so far as a line
 * of text, and accept() refuses to close until both parts are chosen. m_nFirstElement has to be
 * set before the dialog is initialised, because the name and the field list are read from it
 * there.
 */
#include "DlgValidationAddComparison.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "FormElement.h"
#include "FormElementContainer.h"
#include "FormUIUtils.h"
#include "PromptService.h"
#include "checkrulesids.h"

namespace {
// The comparison buttons by type.
const struct
{
    // Names the radio button as a widget; the button group knows the button by its row instead.
    int id;
    const char* text;
    const char* sign;
} kComparisonButtons[] = {
    {IDC_RADIO_EQUAL, "&Equal To", "="},
    {IDC_RADIO_NOT_EQUAL, "&Not Equal To", "!="},
    {IDC_RADIO_LESS, "&Less Than", "<"},
    {IDC_RADIO_LESS_OR_EQUAL, "Less Than o&r Equal To", "<="},
    {IDC_RADIO_GREATER, "&Greater Than", ">"},
    {IDC_RADIO_GREATER_OR_EQUAL, "Greater &Than or Equal To", ">="},
};
// A row's position is the comparison type: it is the button's id in the group, the value left in
// m_nComparison and the index ComparisonSign uses. Reordering the rows would change what a type
// means; type 2, for example, is "<".
constexpr int kComparisonCount = int(std::size(kComparisonButtons));

QLabel* MakeSunkenStatic(QWidget* parent, int id)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::number(id));
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    return label;
}
} // namespace

CDlgValidationAddComparison::CDlgValidationAddComparison(CFormElementContainer* container, QWidget* parent)
    : CDialogBase(IDD, parent), m_pContainer(container)
{
    setWindowTitle(QStringLiteral("Add Comparison"));
}

CDlgValidationAddComparison::~CDlgValidationAddComparison() = default;

QString CDlgValidationAddComparison::ComparisonSign(int comparison)
{
    if (comparison < 0 || comparison >= kComparisonCount)
        return QStringLiteral("?");
    return QString::fromLatin1(kComparisonButtons[comparison].sign);
}

bool CDlgValidationAddComparison::OnInitDialog()
{
    // A position outside the container leaves the name empty instead of reading past the elements.
    if (m_pContainer && m_nFirstElement >= 0 && m_nFirstElement < m_pContainer->GetElementCount())
        m_strElement1 = m_pContainer->GetElementAt(m_nFirstElement)->GetName();
    auto* first = MakeSunkenStatic(this, IDC_STATIC_FIRST_ELEMENT);
    first->setText(m_strElement1);

    auto* group = new QGroupBox(QStringLiteral("Comparison"), this);
    auto* buttons = new QVBoxLayout(group);
    m_pComparisons = new QButtonGroup(this);
    for (int type = 0; type < kComparisonCount; ++type) {
        auto* radio = new QRadioButton(QString::fromLatin1(kComparisonButtons[type].text), group);
        radio->setObjectName(QString::number(kComparisonButtons[type].id));
        m_pComparisons->addButton(radio, type);
        buttons->addWidget(radio);
    }
    // A type set by the caller beforehand is shown as chosen; with -1 the group has no such button
    // and none is checked.
    if (QAbstractButton* chosen = m_pComparisons->button(m_nComparison))
        chosen->setChecked(true);

    m_pSecond = new QComboBox(this);
    m_pSecond->setObjectName(QString::number(IDC_COMBO_SECOND_ELEMENT));
    // This prompt holds index 0, so an index above 0 means that a real element is chosen.
    // OnChoiceChanged and accept() both rely on it.
    m_pSecond->addItem(QStringLiteral("Select the Second Element..."), -1);
    if (m_pContainer)
        CFormUIUtils::AddFieldstoList(m_pContainer, m_pSecond, nullptr, false, m_nFirstElement, false);
    m_pSecond->setCurrentIndex(0);

    m_pSigns = MakeSunkenStatic(this, IDC_STATIC_COMPARISON);
    m_pSigns->setAlignment(Qt::AlignCenter);

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Element (1):"), first);
    fields->addRow(group);
    fields->addRow(QStringLiteral("Ele&ment (2):"), m_pSecond);
    fields->addRow(m_pSigns);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(CreateButtonBox());

    connect(m_pComparisons, &QButtonGroup::idClicked, this, &CDlgValidationAddComparison::OnChoiceChanged);
    connect(m_pSecond, &QComboBox::currentIndexChanged, this, &CDlgValidationAddComparison::OnChoiceChanged);
    return true;
}

void CDlgValidationAddComparison::OnChoiceChanged()
{
    m_nComparison = m_pComparisons->checkedId();
    const bool second = m_pSecond->currentIndex() > 0;
    // One choice is enough for a preview. With "Age" first and "Limit" second but no type yet,
    // checkedId() is -1 and the line reads "Age ? Limit"; with type 2 added it reads "Age <
    // Limit".
    if (!second && m_nComparison < 0)
        return;
    m_pSigns->setText(m_strElement1 + u' ' + ComparisonSign(m_nComparison) + u' ' +
                      (second ? m_pSecond->currentText() : QString()));
}

void CDlgValidationAddComparison::accept()
{
    m_nComparison = m_pComparisons->checkedId();
    // Returning before the base accept() keeps the dialog open with the choices made so far. The
    // second element is checked first, so a user who chose nothing sees one message at a time.
    if (m_pSecond->currentIndex() <= 0) {
        BvnMessageBox(QString::fromLatin1(kNoSecondElementText), EMessageButtons::OK, EMessageIcon::Error, 0,
                      this);
        m_pSecond->setFocus();
        return;
    }
    if (m_nComparison < 0) {
        BvnMessageBox(QString::fromLatin1(kNoComparisonText), EMessageButtons::OK, EMessageIcon::Error, 0,
                      this);
        return;
    }
    m_strElement2 = m_pSecond->currentText();
    CDialogBase::accept();
}
