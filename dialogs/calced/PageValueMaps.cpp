/*
 * Lets the user give numbers to the items of the list-like elements a formula uses. When the outer
 * page becomes active, it has the tab sheet read the working copy's formula and build one page per
 * matching name. A page fills its grid from the element's items and the calculation field's map,
 * and remembers what it showed. On leaving, it checks the cells first and then writes changed
 * numbers back into the map. The outer page passes leaving on to the current tab, so a bad number
 * there holds the whole page.
 */
#include "PageValueMaps.h"

#include <algorithm>

#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "CalcEditorHelper.h"
#include "CalcField.h"
#include "DialogUnits.h"
#include "ElementTypes.h"
#include "FormData.h"
#include "FormElement.h"
#include "FormElementContainer.h"
#include "FormLocale.h"
#include "FormulaValidation.h"
#include "GridCtrl.h"
#include "GroupItems.h"
#include "PromptService.h"
#include "ValueMaps.h"
#include "calcedids.h"

namespace {

// The kinds of element whose chosen items stand for numbers.
bool HasValueMap(EElementType type)
{
    return type == eCheckboxGroup || type == eRadioGroup || type == eListBox || type == eDropdownList ||
           type == eMultiSelectBox;
}

// The number of a cell as the form writes numbers; false when it is none.
// An empty cell maps nothing: *mapped is false then.
bool CellNumber(const QString& text, const CLocaleInfo& locale, bool* mapped, double* value)
{
    *mapped = !text.trimmed().isEmpty();
    // A blank cell succeeds without touching value, so callers must look at mapped before they use
    // the number.
    return !*mapped || locale.ReadNumber(text, value);
}

} // namespace

// ---------------------------------------------------------------------------
// CPageElementValueMap

CPageElementValueMap::CPageElementValueMap(CFormElement* element, CCalcEditorHelper* state, QWidget* parent)
    : CCalcSheetPage(IDD, parent), m_pElement(element), m_pState(state),
      m_pGrid(std::make_unique<CGridCtrl>())
{
    setWindowTitle(element != nullptr ? element->GetName() : QString());
    setMinimumSize(BvnDialogUnits(this, 298, 162));
}

CPageElementValueMap::~CPageElementValueMap() = default;

bool CPageElementValueMap::OnInitDialog()
{
    auto* layout = new QVBoxLayout(this);
    m_pGrid->Create(QRect(QPoint(0, 0), BvnDialogUnits(this, 290, 150)), this, IDC_GRID_VALUE_MAP,
                    CGridCtrl::kStyleChild | CGridCtrl::kStyleVisible);
    // The layout makes the grid a child of this page, yet m_pGrid still owns it. Members are
    // destroyed before the QWidget base deletes its remaining children, so the grid is deleted
    // once.
    layout->addWidget(m_pGrid.get());
    SetupHeader();
    return true;
}

// Row 0 holds the headings, so item rows start at 1 and row r belongs to m_shown[r - 1]. It runs
// again after each DeleteAllItems, before any item row is inserted.
void CPageElementValueMap::SetupHeader()
{
    m_pGrid->SetColumnCount(2);
    m_pGrid->SetRowCount(1);
    m_pGrid->SetItemText(0, 0, QStringLiteral("Item"));
    m_pGrid->SetItemText(0, 1, QStringLiteral("Numeric Value"));
    m_pGrid->SetFixedRowCount(1);
    m_pGrid->SetFixedColumnCount(1);
}

void CPageElementValueMap::OnSetActive()
{
    CCalcSheetPage::OnSetActive();
    m_pGrid->DeleteAllItems();
    m_shown.clear();
    SetupHeader();
    CGroupItemArray* items = m_pElement != nullptr ? m_pElement->GetGroupItemArray() : nullptr;
    if (items == nullptr || items->GetSize() == 0)
        return;
    // Looking at the tab makes no map.
    const CValueMap* map = m_pState->GetCalcField()->GetValueMap(m_pElement->GetName());
    for (int i = 0; i < items->GetSize(); ++i) {
        const QString item = items->GetAt(i)->GetValue();
        const int row = m_pGrid->InsertRow(item);
        m_pGrid->SetCellType(row, 1, CGridCell::GetThisClass());
        double value = 0;
        const bool mapped = map != nullptr && map->GetItem(item, value);
        const QString text = mapped ? Locale().FormatNumber(value) : QString();
        m_pGrid->SetItemText(row, 1, text);
        // Keeps the number itself beside its text, because the formatted text may hold fewer
        // digits. Save takes the number from here when the text is unchanged.
        m_shown.push_back({text, mapped, value});
    }
}

const CLocaleInfo& CPageElementValueMap::Locale() const
{
    // Used when there is no form or the form has no locale. It is static because the function
    // returns a reference.
    static const CLocaleInfo fallback;
    CFormData* form = m_pState->GetFormData();
    return form && form->GetLocaleInfoW() ? *form->GetLocaleInfoW() : fallback;
}

bool CPageElementValueMap::OnKillActive()
{
    if (!CheckNumbers())
        return false;
    Save();
    return true;
}

bool CPageElementValueMap::CheckNumbers()
{
    // A page that was not created has no rows to check and must not block leaving.
    if (!IsCreated())
        return true;
    // Ends an open cell edit before the cells are read.
    m_pGrid->StopEditing();
    for (int row = 1; row < m_pGrid->GetRowCount(); ++row) {
        double value = 0.0;
        bool mapped = false;
        if (!CellNumber(m_pGrid->GetItemText(row, 1), Locale(), &mapped, &value)) {
            BvnMessageBox(
                QStringLiteral("The numeric value of %1 is not a number as this form writes numbers "
                               "(for example %2).")
                    .arg(m_pGrid->GetItemText(row, 0), Locale().NumberExample()),
                EMessageButtons::OK, EMessageIcon::Warning, 0, this);
            // Puts the user on the first bad cell; later rows are not looked at until this one is
            // right.
            m_pGrid->SetFocusCell(row, 1);
            m_pGrid->SetSelectedRange(row, 1, row, 1);
            return false;
        }
    }
    return true;
}

void CPageElementValueMap::Save()
{
    if (!IsCreated())
        return;
    m_pGrid->StopEditing();
    if (m_pElement == nullptr)
        return;
    // Each row's pair: a cell as it was shown keeps its number (or its want
    // of one) exactly; an empty cell maps nothing.
    std::vector<SShownCell> rows;
    bool changed = false;
    for (int row = 1; row < m_pGrid->GetRowCount(); ++row) {
        SShownCell cell{m_pGrid->GetItemText(row, 1)};
        const size_t shown = size_t(row - 1);
        // Comparing text avoids a round trip through formatting: if 0.123456 were shown as "0.12",
        // an untouched cell would still save 0.123456.
        if (shown < m_shown.size() && cell.text == m_shown[shown].text) {
            cell = m_shown[shown];
        } else {
            changed = true;
            // Leaves before the map is touched, so an unreadable number cannot leave it half
            // written.
            if (!CellNumber(cell.text, Locale(), &cell.mapped, &cell.value))
                return;
        }
        rows.push_back(cell);
    }
    if (!changed)
        return;
    CCalcField* field = m_pState->GetCalcField();
    const bool any = std::any_of(rows.begin(), rows.end(), [](const SShownCell& cell) { return cell.mapped; });
    // A map is created only when there is a number to put in it. With every cell blank, an
    // existing map is still fetched so that it can be emptied; if there is none, nothing is left
    // to do.
    CValueMap* map = any ? field->GetCreateValueMap(m_pElement->GetName()) : field->GetValueMap(m_pElement->GetName());
    if (map == nullptr)
        return;
    // The map is rebuilt from all rows, not just the changed ones. If two items had 1 and 2 and
    // the second cell is cleared, the map is emptied and the first item alone is added back.
    map->DestroyMap();
    for (int row = 1; row < m_pGrid->GetRowCount(); ++row)
        if (rows[size_t(row - 1)].mapped)
            map->AddValueMap(m_pGrid->GetItemText(row, 0).trimmed(), rows[size_t(row - 1)].value);
    // What the grid shows now is what the map holds.
    m_shown = rows;
}

// ---------------------------------------------------------------------------
// CSheetValueMaps

CSheetValueMaps::CSheetValueMaps(CCalcEditorHelper* state, QWidget* parent)
    : QTabWidget(parent), m_pState(state), m_pActivation(new CPageActivation(this))
{
    // A sheet needs a page to be made at all.
    AddPage(nullptr);
}

CSheetValueMaps::~CSheetValueMaps()
{
    // Activation is suspended first because deleting pages changes the current tab.
    m_pActivation->Suspend();
    // A page deleted here detaches itself from its Qt parent, so the tab widget does not delete it
    // again.
    m_pages.clear();
}

void CSheetValueMaps::AddPage(CFormElement* element)
{
    m_pages.push_back(std::make_unique<CPageElementValueMap>(element, m_pState));
    addTab(m_pages.back().get(), m_pages.back()->windowTitle());
}

CPageElementValueMap* CSheetValueMaps::GetPage(int index) const
{
    return index >= 0 && index < GetPageCount() ? m_pages[size_t(index)].get() : nullptr;
}

CPageElementValueMap* CSheetValueMaps::GetActivePage() const
{
    return qobject_cast<CPageElementValueMap*>(currentWidget());
}

// New pages are appended before the old ones go, so the sheet has a page throughout. With two old
// pages and a formula using one radio group and one text field, the new page arrives at index 2,
// indices 1 and 0 are erased, and 1 is returned.
int CSheetValueMaps::Rebuild()
{
    // The tab changes caused by adding and removing pages below happen between Suspend and Start.
    m_pActivation->Suspend();
    CFormulaVariables variables;
    CollectFormulaVariables(m_pState->GetFormula(), variables);
    CFormElementContainer* container =
        m_pState->GetFormData() != nullptr ? m_pState->GetFormData()->GetElementContainer() : nullptr;

    const size_t oldPages = m_pages.size();
    int added = 0;
    for (const QString& name : variables.GetNames()) {
        CFormElement* element = container != nullptr ? container->GetElementByName(name) : nullptr;
        if (element != nullptr && HasValueMap(element->GetElementType())) {
            AddPage(element);
            ++added;
        }
    }
    if (added == 0)
        AddPage(nullptr);
    // Erasing from the highest old index down keeps the remaining old indices valid.
    for (size_t i = oldPages; i-- > 0;)
        m_pages.erase(m_pages.begin() + std::ptrdiff_t(i));
    if (added > 0)
        setCurrentIndex(0);
    m_pActivation->Start();
    return added;
}

// ---------------------------------------------------------------------------
// CPageValueMaps

CPageValueMaps::CPageValueMaps(CCalcEditorHelper* state, QWidget* parent)
    : CCalcSheetPage(IDD, parent), m_pState(state), m_pSheet(std::make_unique<CSheetValueMaps>(state))
{
    setWindowTitle(QStringLiteral("Value Maps"));
    setMinimumSize(BvnDialogUnits(this, 380, 235));
}

CPageValueMaps::~CPageValueMaps() = default;

bool CPageValueMaps::OnInitDialog()
{
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(this);
    group->setObjectName(QString::number(IDC_STATIC_VALUE_MAPS_GROUP));
    auto* text =
        new QLabel(QStringLiteral("Map from string values in the form element to numeric values to be "
                                  "used in the calculation. \nThe  elements used in the formula are "
                                  "given below. Provide their corresponding numeric values."),
                   group);
    text->setObjectName(QString::number(IDC_STATIC_VALUE_MAPS_TEXT));
    text->setWordWrap(true);
    (new QVBoxLayout(group))->addWidget(text);
    layout->addWidget(group);

    // The Qt parent is set for display; m_pSheet keeps ownership and deletes the sheet before the
    // base class deletes children.
    m_pSheet->setParent(this);
    m_pSheet->setObjectName(QString::number(IDC_STATIC_PLACEHOLDER));
    layout->addWidget(m_pSheet.get(), 1);
    // Keeps the text at the top while the tabs are hidden.
    layout->addStretch();
    return true;
}

void CPageValueMaps::OnSetActive()
{
    CCalcSheetPage::OnSetActive();
    // Rebuilt at each activation, since the formula may have changed while another page was shown.
    m_pSheet->setVisible(m_pSheet->Rebuild() > 0);
}

bool CPageValueMaps::OnKillActive()
{
    CPageElementValueMap* page = m_pSheet->GetActivePage();
    return !page || page->OnKillActive();
}

void CPageValueMaps::OnOK()
{
    OnKillActive();
    m_pState->Commit();
}
