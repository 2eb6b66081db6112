/*
 * Translates between the checked button of an exclusive group and its position in the order of the
 * Add calls.
 */
#include "RadioIndex.h"

#include <QButtonGroup>
#include <QRadioButton>

CRadioIndex::CRadioIndex(QObject* owner) : m_pGroup(new QButtonGroup(owner)) {}

void CRadioIndex::Add(QRadioButton* button)
{
    m_pGroup->addButton(button);
    m_buttons.append(button);
}

int CRadioIndex::Get() const
{
    for (int i = 0; i < m_buttons.size(); ++i) {
        if (m_buttons[i]->isChecked())
            return i;
    }
    return -1;
}

void CRadioIndex::Set(int index)
{
    // At answers null for an index outside the list, -1 included, which leads to the clearing
    // below.
    if (QRadioButton* button = At(index)) {
        button->setChecked(true);
        return;
    }
    // An exclusive group keeps one button checked: clearing needs a pause.
    m_pGroup->setExclusive(false);
    for (QRadioButton* button : m_buttons)
        button->setChecked(false);
    m_pGroup->setExclusive(true);
}
