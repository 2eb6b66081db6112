/*
 * Edits a copy of a string list in a grid and writes it back on closing with OK. The title,
 * description, header and sample row are read by OnInitDialog, or by OnAdd for the sample row, so
 * they are set beforehand. OnAdd and OnRemove change grid rows only; accept is the one place that
 * writes m_values.
 */
#include "DlgListOfValuesEditable.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "CommonDialogIds.h"
#include "DialogUnits.h"
#include "PromptService.h"
#include "ReportCtrl.h"
#include "StringArrayEx.h"

// Holds a reference to the caller's list, which has to live as long as the dialog.
CDlgListOfValuesEditable::CDlgListOfValuesEditable(CStringArrayEx& values, QWidget* parent)
    : CDialogBase(IDD, parent), m_values(values)
{
    setSizeGripEnabled(true);
}

CDlgListOfValuesEditable::~CDlgListOfValuesEditable() = default;

bool CDlgListOfValuesEditable::OnInitDialog()
{
    auto* description = new QLabel(this);
    description->setObjectName(QString::number(IDC_STATIC_LISTDESCR));
    description->setWordWrap(true);
    description->setTextFormat(Qt::PlainText);
    auto* add = new QPushButton(QStringLiteral("Add ..."), this);
    add->setObjectName(QString::number(IDC_BUTTON_ADD));
    add->setAutoDefault(false);
    connect(add, &QPushButton::clicked, this, &CDlgListOfValuesEditable::OnAdd);
    auto* remove = new QPushButton(QStringLiteral("Remove"), this);
    remove->setObjectName(QString::number(IDC_BUTTON_REMOVE));
    remove->setAutoDefault(false);
    connect(remove, &QPushButton::clicked, this, &CDlgListOfValuesEditable::OnRemove);
    auto* frame = new QGroupBox(this);
    m_pList = new CReportCtrl(frame);
    m_pList->setObjectName(QString::number(IDC_LIST_VALUES));
    (new QVBoxLayout(frame))->addWidget(m_pList);
    QDialogButtonBox* buttons = CreateButtonBox(true, false);
    // Only the label changes: the button remains the standard Ok button with its accept role.
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Close"));

    // The description stretches across, the list grows both ways; Add and
    // Remove keep to the top right, Close to the bottom right.
    auto* top = new QHBoxLayout;
    top->addWidget(description, 1);
    top->addWidget(add, 0, Qt::AlignTop);
    top->addWidget(remove, 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(frame, 1);
    layout->addWidget(buttons);
    resize(BvnDialogUnits(this, 187, 198));

    setWindowTitle(m_strTitle);
    description->setText(m_strDescription);
    m_pList->SetColumnHeader(m_strListHeader + QStringLiteral(",230"));
    m_pList->SetEditable(true);
    // One row for each value, in order, with the value in column 0, where accept reads it back.
    for (int i = 0; i < int(m_values.size()); ++i)
        m_pList->InsertItem(i, {m_values[i]});
    return true;
}

// Appends after the last row, since the count is the next free index. A sample row "new;x" gives
// the cells "new" and "x"; an empty one still gives one empty cell to edit. The row is scrolled
// into view before the edit of its first cell starts.
void CDlgListOfValuesEditable::OnAdd()
{
    const int row = m_pList->InsertItem(m_pList->GetItemCount(), m_strSampleRow.split(u';'));
    m_pList->EnsureVisible(row);
    m_pList->StartEdit(row, 0);
}

void CDlgListOfValuesEditable::OnRemove()
{
    m_pList->DeleteItem(m_pList->GetFirstSelectedItem());
}

void CDlgListOfValuesEditable::accept()
{
    if (m_pList) {
        // Ends an open cell edit before the rows are read, as the user may press Close while still
        // typing.
        m_pList->EndEdit();
        // The list is rebuilt from the grid rather than patched, so removed rows vanish and the
        // order is that of the rows. Rows " red ", "" and "blue" become "red", "" and "blue".
        // Column 0 alone is stored; further cells of a sample row are not.
        m_values.clear();
        for (int row = 0; row < m_pList->GetItemCount(); ++row)
            m_values.append(m_pList->GetItemText(row, 0).trimmed());
    }
    QDialog::accept();
}
