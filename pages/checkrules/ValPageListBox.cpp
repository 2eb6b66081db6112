/*
 * Edits the rule that names one list item the visitor must not leave selected. LoadElement fills
 * the combo box with the element's items and looks up the item named by the rule; SaveElement
 * writes the chosen item's text, index and value back, or removes the rule when the box is clear.
 * Each combo entry carries the address of its group item, so the items have to stay alive from a
 * load to the following save.
 */
#include "ValPageListBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

#include "GroupItems.h"
#include "ValControls.h"
#include "ValidationKinds.h"
#include "checkrulesids.h"

CValPageListBox::CValPageListBox() : CValPage(IDD) {}

CValPageListBox::~CValPageListBox() = default;

void CValPageListBox::CreateControls()
{
    m_pDontSelect =
        BvnMakeValCheck(this, IDC_CHECK_DONT_SELECT_ITEM,
                        QStringLiteral("&The visitor should not keep the following list item selected:"));
    m_pItems = new QComboBox(this);
    m_pItems->setObjectName(QString::number(IDC_COMBO_DONT_SELECT_ITEM));
    auto* example = new QLabel(
        QStringLiteral("For Example:\nYou can add a \"Select....\" item in the list box and leave it "
                       "selected by default. \n If this validation is enabled, your visitor has "
                       "to select an item other than the \"Select ...\" item from the list."),
        this);
    example->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pDontSelect);
    layout->addWidget(m_pItems);
    layout->addWidget(example);
    layout->addStretch(1);
    BvnEnableByBox(m_pDontSelect, m_pItems);
    connect(m_pDontSelect, &QCheckBox::clicked, this, [this] {
        BvnEnableByBox(m_pDontSelect, m_pItems);
        ReportChange();
    });
    // Unlike clicked, currentIndexChanged also fires when code changes the list, which is why
    // LoadElement fills it inside a loading scope.
    connect(m_pItems, &QComboBox::currentIndexChanged, this, &CValPageListBox::ReportChange);
}

int CValPageListBox::LoadElement(CFormElement* element)
{
    if (!element || !m_pItems || !element->GetValidationContainer())
        return 1;
    bool stale = false;
    {
        // The inner block limits the loading state to the filling, so that it has ended when a
        // stale item is reported below.
        const CValPageLoadingScope loading(m_bLoading);
        m_pItems->clear();
        CGroupItemArray* items = element->GetGroupItemArray();
        for (int i = 0; items && i < items->GetSize(); ++i)
            m_pItems->addItem(items->GetAt(i)->GetCaption(),
                              QVariant::fromValue(reinterpret_cast<quintptr>(items->GetAt(i))));
        if (m_pItems->count() > 0)
            m_pItems->setCurrentIndex(0);
        m_pDontSelect->setChecked(false);
        if (auto* rule = BvnFindRule<CValidationDontSelectItem>(element, eValidationDontSelectItem)) {
            const QString text = rule->GetDontSelectItem();
            int found = rule->GetDontSelectItemIndex();
            // The stored index holds only if that place still has the same text, which also tells
            // apart items with equal captions. Otherwise the first caption beginning with the text
            // wins, in any letter case: with "Select" stored at 0 and the list now "Red", "Select
            // ...", place 0 fails and the search finds 1.
            if (found < 0 || found >= m_pItems->count() || m_pItems->itemText(found) != text) {
                found = -1;
                for (int i = 0; i < m_pItems->count(); ++i) {
                    if (m_pItems->itemText(i).startsWith(text, Qt::CaseInsensitive)) {
                        found = i;
                        break;
                    }
                }
            }
            if (found >= 0) {
                m_pDontSelect->setChecked(true);
                m_pItems->setCurrentIndex(found);
            } else {
                stale = true;
            }
        }
    }
    // setChecked sends no clicked signal, so the combo box has to be enabled or disabled here by
    // hand.
    BvnEnableByBox(m_pDontSelect, m_pItems);
    // The item is gone: the change makes the next store drop the rule.
    if (stale)
        ReportChange();
    return 1;
}

int CValPageListBox::SaveElement(CFormElement* element)
{
    if (!element || !m_pItems || !element->GetValidationContainer())
        return 1;
    CValidationContainer* rules = element->GetValidationContainer();
    if (!m_pDontSelect->isChecked()) {
        rules->UnsetValidation(eValidationDontSelectItem);
        return 1;
    }
    const int position = m_pItems->currentIndex();
    // An empty list has no current item; a rule already in the element then stays as it is.
    if (position < 0)
        return 1;
    auto* item = reinterpret_cast<CGroupItem*>(m_pItems->currentData().value<quintptr>());
    // The condition is simply true, because the unticked case has returned above. Text and index
    // are both stored, as LoadElement checks one against the other.
    BvnFillOrDropRule<CValidationDontSelectItem>(element, eValidationDontSelectItem, true, [&](auto* rule) {
        rule->SetDontSelectItem(m_pItems->currentText());
        rule->SetDontSelectItemIndex(position);
        rule->SetDontSelectItemValue(item ? item->GetValue() : QString());
    });
    return 1;
}
