/*
 * Lets the user pick one field of a form by typing part of its name. Each change of the search
 * text makes FillList rebuild the list from the container, and each item carries its element's
 * container index. accept stores that index, and GetSelectedElement looks the element up again on
 * request, so the container must still exist and keep its order until then.
 */
#include "DlgFindField.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "CommonDialogIds.h"
#include "DialogUnits.h"
#include "FormElement.h"
#include "FormElementContainer.h"
#include "XEdit.h"
#include "XListBox.h"

namespace {
// Sorted by name without regard to letter case, as a sorted list box sorts.
class CFieldItem : public QListWidgetItem
{
public:
    // Sorting separates the row from the container index, so the index travels with the item. With
    // a non-field at 0, "Name" at 1 and "Age" at 2, row 0 is "Age" and holds 2. It also tells two
    // fields of the same name apart.
    CFieldItem(const QString& name, int index) : QListWidgetItem(name) { setData(Qt::UserRole, index); }
    bool operator<(const QListWidgetItem& other) const override
    {
        return text().compare(other.text(), Qt::CaseInsensitive) < 0;
    }
};
} // namespace

CDlgFindField::CDlgFindField(CFormElementContainer* container, QWidget* parent)
    : CDialogBase(IDD, parent), m_pContainer(container)
{
    setWindowTitle(QStringLiteral("Find Field"));
    setSizeGripEnabled(true);
}

CDlgFindField::~CDlgFindField() = default;

CFormElement* CDlgFindField::GetSelectedElement() const
{
    if (!m_pContainer || m_nSelectedIndex < 0)
        return nullptr;
    return m_pContainer->GetElementAt(m_nSelectedIndex);
}

bool CDlgFindField::OnInitDialog()
{
    m_pSearch = new CXEdit(this);
    m_pSearch->setObjectName(QString::number(IDC_EDIT_FIND));
    connect(m_pSearch, &QLineEdit::textChanged, this, &CDlgFindField::FillList);
    auto* label = new QLabel(QStringLiteral("Find:"), this);
    label->setBuddy(m_pSearch);
    m_pList = new CNiceListBox(this);
    m_pList->setObjectName(QString::number(IDC_LIST_FIELDS));
    // Turned on before filling, so each addItem puts its item in sorted place.
    m_pList->setSortingEnabled(true);
    m_pList->setAccessibleName(QStringLiteral("Fields"));

    // The search box stretches across, the list grows both ways; OK and
    // Cancel keep to the bottom right.
    auto* search = new QHBoxLayout;
    search->addWidget(label);
    search->addWidget(m_pSearch, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(search);
    layout->addWidget(m_pList, 1);
    layout->addWidget(CreateButtonBox());
    resize(BvnDialogUnits(this, 199, 191));

    // An empty filter lists all the fields, with none selected.
    FillList(QString());
    m_pSearch->setFocus();
    return true;
}

void CDlgFindField::FillList(const QString& filter)
{
    m_pList->clear();
    const QString lowered = filter.toLower();
    // A null container simply gives an empty list.
    const int count = m_pContainer ? m_pContainer->GetElementCount() : 0;
    for (int i = 0; i < count; ++i) {
        CFormElement* element = m_pContainer->GetElementAt(i);
        if (!element || !element->IsField())
            continue;
        const QString name = element->GetName();
        if (!lowered.isEmpty() && !name.toLower().contains(lowered))
            continue;
        m_pList->addItem(new CFieldItem(name, i));
    }
    // Typing "na" selects the first match, so OK can take it at once. With no filter nothing is
    // selected, and the user has to choose.
    if (!lowered.isEmpty() && m_pList->count() > 0)
        m_pList->setCurrentRow(0);
}

void CDlgFindField::accept()
{
    if (m_pList) {
        const QList<QListWidgetItem*> chosen = m_pList->selectedItems();
        // OK without a choice leaves the dialog open and the index unchanged.
        if (chosen.isEmpty())
            return;
        m_nSelectedIndex = chosen.front()->data(Qt::UserRole).toInt();
    }
    QDialog::accept();
}
