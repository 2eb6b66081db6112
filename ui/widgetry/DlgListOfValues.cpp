/*
 * Shows a list of strings and hands back the one picked. OnInitDialog fills the list from the
 * borrowed array, and accept stores the text of the selected row for GetSelectedItem.
 */
#include "DlgListOfValues.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QListWidget>
#include <QVBoxLayout>

#include "CommonDialogIds.h"
#include "DialogUnits.h"
#include "StringArrayEx.h"
#include "Utils.h"

CDlgListOfValues::CDlgListOfValues(const QString& title, CStringArrayEx* values, QWidget* parent)
    : CDialogBase(IDD, parent), m_strTitle(title), m_pValues(values)
{
    setSizeGripEnabled(true);
}

CDlgListOfValues::~CDlgListOfValues() = default;

bool CDlgListOfValues::OnInitDialog()
{
    auto* frame = new QGroupBox(this);
    frame->setObjectName(QString::number(IDC_FRAME_VALUES));
    m_pList = new QListWidget(frame);
    m_pList->setObjectName(QString::number(IDC_LIST_VALUES));
    (new QVBoxLayout(frame))->addWidget(m_pList);
    // The list grows with the window; OK and Cancel keep to the bottom right.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame, 1);
    layout->addWidget(CreateButtonBox());
    resize(BvnDialogUnits(this, 189, 155));

    setWindowTitle(m_strTitle);
    // Null gives an empty list, from which OK can't succeed. The array is read here once and not
    // written.
    if (m_pValues)
        m_pList->addItems(*m_pValues);
    m_pList->setFocus();
    return true;
}

void CDlgListOfValues::accept()
{
    if (m_pList) {
        const QList<QListWidgetItem*> picked = m_pList->selectedItems();
        // Returning without QDialog::accept keeps the dialog open, so an accepted dialog that was
        // built has a pick.
        if (picked.isEmpty()) {
            CUtils::ShowErrorBox(QString::fromLatin1(kNoPickText));
            return;
        }
        // The text alone is kept, so equal entries can't be told apart by the caller.
        m_strSelected = picked.front()->text();
    }
    QDialog::accept();
}
