/*
 * Lists the comparison rules of one element and changes them directly in its validation container,
 * so no separate saving step is needed here. Each line holds the address of its rule as a number
 * in Qt::UserRole, and OnRemove turns it back into a pointer. A line is therefore valid only as
 * long as its rule lives, and Refill rebuilds the lines from the container on loading, on creation
 * and on each show.
 */
#include "TextboxValidationComparisonPage.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "DlgValidationAddComparison.h"
#include "FormElement.h"
#include "FormElementContainer.h"
#include "PromptService.h"
#include "Validation.h"
#include "ValidationKinds.h"
#include "checkrulesids.h"

CTextboxValidationComparisonPage::CTextboxValidationComparisonPage(CFormElementContainer* container)
    : CValTabPage(IDD, QStringLiteral("  Comparison   ")), m_pContainer(container)
{
}

CTextboxValidationComparisonPage::~CTextboxValidationComparisonPage() = default;

bool CTextboxValidationComparisonPage::OnInitDialog()
{
    auto* comparisons = new QGroupBox(QStringLiteral("Comparisons"), this);
    comparisons->setObjectName(QString::number(IDC_GROUP_COMPARISONS));
    auto* inner = new QGroupBox(comparisons);
    inner->setObjectName(QString::number(IDC_GROUP_COMPARE));
    auto* words = new QLabel(
        QStringLiteral("Compare the value of the element with that of other Elements in the form"), inner);
    words->setWordWrap(true);
    m_pList = new QListWidget(inner);
    m_pList->setObjectName(QString::number(IDC_LIST_COMPARISONS));
    m_pList->setAccessibleName(QStringLiteral("Comparisons"));
    auto* add = new QPushButton(QStringLiteral("&Add ..."), inner);
    add->setObjectName(QString::number(IDC_BUTTON_ADD_COMPARISON));
    auto* remove = new QPushButton(QStringLiteral("&Remove"), inner);
    remove->setObjectName(QString::number(IDC_BUTTON_REMOVE));

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(remove);
    buttons->addStretch(1);
    auto* row = new QHBoxLayout;
    row->addWidget(m_pList, 1);
    row->addLayout(buttons);
    auto* innerLayout = new QVBoxLayout(inner);
    innerLayout->addWidget(words);
    innerLayout->addLayout(row);
    (new QVBoxLayout(comparisons))->addWidget(inner);
    (new QVBoxLayout(this))->addWidget(comparisons);

    connect(add, &QPushButton::clicked, this, &CTextboxValidationComparisonPage::OnAdd);
    connect(remove, &QPushButton::clicked, this, &CTextboxValidationComparisonPage::OnRemove);
    // Shows the rules of an element that LoadRules received before the list existed.
    Refill();
    return true;
}

// Rebuilding on each show brings in rules that changed while the tab was hidden and discards lines
// whose rule may be gone.
void CTextboxValidationComparisonPage::showEvent(QShowEvent* event)
{
    CValTabPage::showEvent(event);
    Refill();
}

// Keeps the pointer for later adding and removing, so the element must outlive its use here. Null
// is allowed: the list is then emptied, and OnAdd and OnRemove do nothing.
void CTextboxValidationComparisonPage::LoadRules(CFormElement* element)
{
    m_pElement = element;
    if (IsCreated())
        Refill();
}

void CTextboxValidationComparisonPage::Refill()
{
    if (!m_pList)
        return;
    m_pList->clear();
    CValidationContainer* rules = m_pElement ? m_pElement->GetValidationContainer() : nullptr;
    for (int i = 0; rules && i < rules->GetCount(); ++i) {
        // The container holds rules of other kinds too, which belong to other tabs.
        if (rules->GetAt(i)->GetValidationType() == eValidationComparison)
            AddLine(rules->GetAt(i));
    }
}

// Needs m_pElement, which both callers have made sure of. An element named "Age" gives a line that
// reads "Age", a space and the rule's validation name. Passing m_pList to the constructor already
// appends the line.
void CTextboxValidationComparisonPage::AddLine(CValidation* rule)
{
    auto* line = new QListWidgetItem(m_pElement->GetName() + u' ' + rule->GetValidationName(), m_pList);
    line->setData(Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(rule)));
}

void CTextboxValidationComparisonPage::OnAdd()
{
    if (!m_pElement)
        return;
    CDlgValidationAddComparison dialog(m_pContainer, this);
    // The dialog receives the element's position in the container, or -1 when the page has no
    // container.
    dialog.m_nFirstElement = m_pContainer ? m_pContainer->GetElementIndex(m_pElement) : -1;
    if (dialog.DoModal() != IDOK)
        return;
    CValidationContainer* rules = m_pElement->GetValidationContainer();
    // The rule is created only after OK, so cancelling leaves the container untouched. A negative
    // position means no rule was added, and then no line and no report follow.
    const int position = rules->AddValidation(eValidationComparison, nullptr);
    if (position < 0)
        return;
    // The cast relies on the rule at this position having been created just above as
    // eValidationComparison.
    auto* rule = static_cast<CValidationComparison*>(rules->GetAt(position));
    // The comparison and its second element are set before the error text is generated for the
    // rule.
    rule->SetData(CValidationComparison::ComparisonType(dialog.m_nComparison), dialog.m_strElement2);
    rule->GenerateErrorStringIfEmpty(m_pElement);
    AddLine(rule);
    ReportChange();
}

void CTextboxValidationComparisonPage::OnRemove()
{
    // The current line may be unselected, and then nothing is removed.
    QListWidgetItem* line = m_pList->currentItem();
    if (!m_pElement || !line || !line->isSelected())
        return;
    // The address is read first because it is stored in the line. Deleting a QListWidgetItem also
    // takes it out of its list.
    auto* rule = reinterpret_cast<CValidation*>(line->data(Qt::UserRole).value<quintptr>());
    m_pElement->GetValidationContainer()->RemoveValidation(rule);
    delete line;
    ReportChange();
}
