#pragma once

#include <QList>
#include <QPointer>

class CFormElement;
class CFormElementContainer;
class QAbstractButton;
class QLineEdit;
class QWidget;

// A pop-up menu of the form's fields beside a button, with "More ..." for
// the field finder. The chosen field's placeholder ("%" name "%") replaces
// the text of an edit box. The menu's command goes to the owner window as a
// command event; the owner hands it back to HandleElementClick.
class CElementDropDown
{
public:
    static constexpr int kDefaultMoreCommand = 3000;

    // container and owner are borrowed.
    CElementDropDown(CFormElementContainer* container, QWidget* owner);
    virtual ~CElementDropDown();

    // "More ..." gets first, the fields first + 1 onwards.
    void SetCmdIdStart(int first);
    int GetMoreCommand() const { return m_nMoreCommand; }
    int GetFirstElementCommand() const { return m_nFirstElementCommand; }

    // Shows the menu at the button's top-right corner; edit receives the choice.
    void DropDown(QAbstractButton* button, QLineEdit* edit);
    // A command of the menu: "More ..." or a field; other ids do nothing.
    void HandleElementClick(unsigned commandId);
    // Shows the field finder and puts its choice into the edit box.
    void ShowElementListDlgBox();

private:
    void PutElement(CFormElement* element);

    int m_nFirstElementCommand = kDefaultMoreCommand + 1;
    int m_nMoreCommand = kDefaultMoreCommand;
    CFormElementContainer* m_pContainer;
    QPointer<QWidget> m_pOwner;
    // The container index of each field entry, by position.
    QList<int> m_entryMap;
    QPointer<QLineEdit> m_pTarget;
};
