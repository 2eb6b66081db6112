/*
 * Shows a condition list as rows of text and passes the user's changes on to it. Create builds the
 * controls, Load fills them, and both Load and Save do nothing until the controls exist. Adding,
 * editing and removing go straight to the borrowed condition list, while the match choice stays in
 * the radio buttons until Save. A row's number is also the index of its condition, and the link
 * clicks depend on that, so rows and conditions must stay in the same order.
 */
#include "DlgConditions.h"

#include <QGridLayout>
#include <QPushButton>
#include <QRadioButton>

#include "Conditions.h"
#include "DialogUnits.h"
#include "DlgValidationCondition.h"
#include "FormData.h"
#include "IconPack.h"
#include "IconTable.h"
#include "PromptService.h"
#include "rulepickerids.h"

CDlgConditions::CDlgConditions(CConditions* conditions, CFormData* formData, IConditionDlgFilter* filter,
                               QWidget* parent)
    : QWidget(parent), m_pConditions(conditions), m_pFormData(formData), m_pFilter(filter)
{
    setObjectName(QString::number(IDD));
    // The add button's icon is in the common resources.
    InitCommonResDll();
}

CDlgConditions::~CDlgConditions() = default;

bool CDlgConditions::Create(QWidget* parent)
{
    // Qt hides a widget when its parent changes, so the host has to show the panel after this
    // call.
    if (parent != parentWidget())
        setParent(parent);
    // The list pointer doubles as the sign that the controls are built. A second Create only moves
    // the panel and does not build a second set of controls.
    if (!m_pList)
        CreateControls();
    return true;
}

void CDlgConditions::CreateControls()
{
    m_pMatchAll = new QRadioButton(QStringLiteral("Match all"), this);
    m_pMatchAll->setObjectName(QString::number(IDC_RADIO_MATCH_ALL));
    m_pMatchAny = new QRadioButton(QStringLiteral("Match any"), this);
    m_pMatchAny->setObjectName(QString::number(IDC_RADIO_MATCH_ANY));
    m_pMatchAll->setChecked(true);
    m_pAdd = new QPushButton(BvnLoadIcon(IDI_ADD_CONDITION), QStringLiteral("Add new ..."), this);
    m_pAdd->setObjectName(QString::number(IDC_BUTTON_ADD_CONDITION));
    // Inside a QDialog a push button is auto-default unless told otherwise, and Enter could then
    // open the add dialog instead of pressing the window's own default button.
    m_pAdd->setAutoDefault(false);
    connect(m_pAdd, &QPushButton::clicked, this, &CDlgConditions::OnButtonAdd);

    m_pList = new CLinkListCtrl(this);
    m_pList->setObjectName(QString::number(IDC_LIST_CONDITIONS));
    m_pList->InsertColumn(0, QStringLiteral("Condition"), Qt::AlignLeft, 240);
    // The link columns are 60 pixels wide, or as wide as "Remove" needs
    // in the list's font.
    const int linkWidth = qMax(60, m_pList->fontMetrics().horizontalAdvance(QStringLiteral("Remove")) +
                                       3 * CLinkListCtrl::kTextMargin);
    m_pList->InsertColumn(kEditColumn, QStringLiteral(" "), Qt::AlignLeft, linkWidth);
    m_pList->InsertColumn(kRemoveColumn, QStringLiteral(" "), Qt::AlignLeft, linkWidth);
    m_pList->SetLinkClickHandler(this);

    // The choice and the button keep to the top; the list takes the rest.
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pMatchAll, 0, 0);
    layout->addWidget(m_pMatchAny, 0, 1);
    layout->setColumnStretch(2, 1);
    layout->addWidget(m_pAdd, 0, 3);
    // The list spans all four grid columns: the two radio buttons, the stretching gap and the add
    // button.
    layout->addWidget(m_pList, 1, 0, 1, 4);
    layout->setRowStretch(1, 1);
    resize(BvnDialogUnits(this, 247, 92));
}

void CDlgConditions::Load(CConditions* conditions)
{
    // The pointer is stored even before Create; the rows then appear with the first Load after the
    // controls are built.
    m_pConditions = conditions;
    Load();
}

void CDlgConditions::Load()
{
    if (!m_pList)
        return;
    LoadConditions();
    // Without a condition list the panel shows "Match all" and no rows.
    m_nMatchChoice = (!m_pConditions || m_pConditions->GetMatchType() == CConditions::eMatchAll) ? 0 : 1;
    (m_nMatchChoice == 0 ? m_pMatchAll : m_pMatchAny)->setChecked(true);
}

void CDlgConditions::Save()
{
    if (!m_pList || !m_pConditions)
        return;
    m_nMatchChoice = m_pMatchAny->isChecked() ? 1 : 0;
    m_pConditions->SetMatchType(m_nMatchChoice == 0 ? CConditions::eMatchAll : CConditions::eMatchAny);
}

void CDlgConditions::AddConditionToList(const QString& text)
{
    // Inserting at rowCount appends, so the new row gets the index that the condition has at the
    // end of the list.
    const int row = m_pList->InsertItem(m_pList->rowCount(), text);
    m_pList->SetItemText(row, kEditColumn, QStringLiteral("Edit"));
    m_pList->SetItemText(row, kRemoveColumn, QStringLiteral("Remove"));
    m_pList->AddLink(row, kEditColumn, QString(), QStringLiteral("Modify this condition"));
    m_pList->AddLink(row, kRemoveColumn, QString(), QStringLiteral("Remove this condition"));
}

const CLocaleInfo* CDlgConditions::Locale() const
{
    return m_pFormData ? m_pFormData->GetLocaleInfoW() : nullptr;
}

void CDlgConditions::LoadConditions()
{
    if (!m_pList)
        return;
    // The rows are rebuilt from nothing, so a repeated load does not double them.
    m_pList->ClearList();
    const int count = m_pConditions ? m_pConditions->GetCount() : 0;
    for (int i = 0; i < count; ++i)
        AddConditionToList(m_pConditions->GetConditionAt(i)->ToString(Locale()));
}

void CDlgConditions::OnButtonAdd()
{
    if (!m_pConditions)
        return;
    // The new condition lives on the stack while the dialog edits it. Unless the dialog ends with
    // IDOK, the list is left untouched.
    CConditionalValidation fresh;
    CDlgValidationCondition dialog(m_pFormData ? m_pFormData->GetElementContainer() : nullptr, m_pFilter,
                                   this);
    dialog.SetLocale(Locale());
    dialog.SetCondition(&fresh);
    if (dialog.DoModal() != IDOK)
        return;
    m_pConditions->Add(&fresh);
    if (m_pList)
        AddConditionToList(fresh.ToString(Locale()));
}

void CDlgConditions::ModifyItem(int row)
{
    // The row serves directly as the index into the condition list. Without a list or a condition
    // there is nothing to edit and no dialog opens.
    CConditionalValidation* condition = m_pConditions ? m_pConditions->GetConditionAt(row) : nullptr;
    if (!condition)
        return;
    CDlgValidationCondition dialog(m_pFormData ? m_pFormData->GetElementContainer() : nullptr, m_pFilter,
                                   this);
    dialog.SetLocale(Locale());
    dialog.SetCondition(condition);
    // The dialog works on the stored condition itself, so after IDOK just the text in column 0
    // needs renewing; the links stay as they are.
    if (dialog.DoModal() == IDOK && m_pList)
        m_pList->SetItemText(row, 0, condition->ToString(Locale()));
}

void CDlgConditions::RemoveItem(int row)
{
    if (!m_pConditions)
        return;
    m_pConditions->RemoveConditionAt(row);
    // A full reload brings row numbers and indices together again: with three conditions, removing
    // row 1 turns the former condition 2 into row 1.
    LoadConditions();
}

void CDlgConditions::OnListLinkClick(int row, int column)
{
    // Clicks in other columns, such as the condition text in column 0, do nothing.
    if (column == kEditColumn)
        ModifyItem(row);
    else if (column == kRemoveColumn)
        RemoveItem(row);
}
