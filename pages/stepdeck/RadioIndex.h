#pragma once

#include <QList>

class QButtonGroup;
class QObject;
class QRadioButton;

// A group of radio buttons bound to an index, as a dialog's radio group is:
// the position of the checked button among those added, -1 while none is
// checked. Buttons of one group exclude each other whatever their parents.
class CRadioIndex
{
public:
    // The group object is made a child of owner.
    explicit CRadioIndex(QObject* owner);

    // Adds the next button of the group.
    void Add(QRadioButton* button);
    QRadioButton* At(int index) const { return m_buttons.value(index); }
    // The position of the checked button; -1 for none.
    int Get() const;
    // Checks the button at index; an index outside the group checks none.
    void Set(int index);

private:
    QButtonGroup* m_pGroup;
    QList<QRadioButton*> m_buttons;
};
