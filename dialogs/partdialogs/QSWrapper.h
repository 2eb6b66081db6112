#pragma once

#include <QRect>

#include "ElementTypes.h"

class CFormData;
class CFormElement;
class CQuickSet;
class CToolButton;
class QAbstractButton;
class QMenu;
class QWidget;

// Offers the user's quick sets (saved, ready-made elements) from pop-up
// menus under small buttons beside the element-type buttons. The chosen
// entry reaches the owner window as a command (3000 + the entry's place in
// the menu); the owner passes it to OnQuickSetCommand, which returns a copy
// with a name free in the document for the caller to add.
class CQSWrapper
{
public:
    // Both borrowed.
    CQSWrapper(CFormData* document, QWidget* owner);
    // A copy takes over the source's quick set; the source keeps none.
    CQSWrapper(CQSWrapper& other);
    CQSWrapper& operator=(CQSWrapper& other);
    virtual ~CQSWrapper();

    // Loads the user's quick-set file; a broken file is reported.
    void LoadDefaultQSFile();
    // The button's icon, tool tip, visibility (only when it offers
    // something) and the name a screen reader says for it: the quick sets of
    // kindName, the caption of the button beside it.
    void InitSingleButton(CToolButton* button, EElementType type, bool paletteIcon, const QString& kindName);
    // The menu of one type beside button; 0 (no menu) when the type has no
    // quick set, else 1.
    int ShowQSMenu(EElementType type, QAbstractButton* button);
    // Check-box groups, then single check boxes.
    void OnButtonQsCheckBox(QAbstractButton* button);
    // Submit, reset and general buttons.
    void OnButtonQsButtonTypes(QAbstractButton* button);
    // The copy for a command of the last menu shown (the caller owns it), or
    // null.
    CFormElement* OnQuickSetCommand(unsigned command);
    // true: menus open to the left of their button.
    void SetAlign(bool right) { m_bRightAlign = right; }

    CQuickSet* GetQuickSet() const { return m_pQuickSet; }

    static constexpr const char* kTooltipText = "Click to select from a list of commonly used fields";

protected:
    void ShowMenu(QMenu* menu, const QRect& buttonRect);
    CFormElement* HandleQSCommand(EElementType type, int index);
    CFormElement* HandleCheckboxQSCommand(unsigned command);
    CFormElement* HandleButtonQSCommand(unsigned command);

private:
    // Shows the menu of the types' entries, in order, remembering
    // menuType; false when there is no entry.
    bool ShowSectionsMenu(std::initializer_list<EElementType> types, int menuType, QAbstractButton* button);

    CQuickSet* m_pQuickSet;
    CFormData* m_pDocument;
    QWidget* m_pOwner;
    int m_nLastMenuType = -1;
    bool m_bRightAlign = false;
};
