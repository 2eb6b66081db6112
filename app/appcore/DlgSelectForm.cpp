/*
 * Fills a combo box with the names from a borrowed list, sorts it and, on OK, copies the shown
 * name into a string that the caller reads once the dialog has ended. Only accept() sets that
 * string, so it stays empty after a cancel.
 */
#include "DlgSelectForm.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

#include "DialogUnits.h"
#include "StringArrayEx.h"
#include "appcoreids.h"

CDlgSelectForm::CDlgSelectForm(CStringArrayEx* formNames, QWidget* parent)
    : CDialogBase(IDD, parent), m_pFormNames(formNames)
{
    setWindowTitle(QStringLiteral("Select Form"));
}

CDlgSelectForm::~CDlgSelectForm() = default;

bool CDlgSelectForm::OnInitDialog()
{
    auto* text =
        new QLabel(QStringLiteral("There are more than one form in the page. \nPlease select the form to "
                                  "be processed from the list below:"),
                   this);
    m_pList = new QComboBox(this);
    m_pList->setObjectName(QString::number(IDC_SELECT_FORM_LIST));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(m_pList);
    layout->addStretch(1);
    layout->addWidget(CreateButtonBox());
    setMinimumSize(BvnDialogUnits(this, 220, 80));

    // Load: each name with its index in the given list; the list sorts.
    if (m_pFormNames) {
        for (qsizetype index = 0; index < m_pFormNames->size(); ++index)
            m_pList->addItem(m_pFormNames->at(index), int(index));
    }
    // Sorting moves rows, but each index stays with its name: "b", "a" go in with 0 and 1, and row
    // 0 then shows "a" with 1.
    m_pList->model()->sort(0);
    // Set after the sort, so the alphabetically first name is preselected.
    m_pList->setCurrentIndex(m_pList->count() > 0 ? 0 : -1);
    return true;
}

void CDlgSelectForm::accept()
{
    if (m_pList)
        m_strSelectedForm = m_pList->currentText();
    CDialogBase::accept();
}
