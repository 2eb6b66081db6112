#pragma once

#include <QWidget>

#include "ChildDialog.h"

class CColorButtonEx;
class CStyleHelper;
class CXCheckBox;
class CXComboBox;
class CXEdit;
class IPreviewRefresh;
class QBrush;
class QButtonGroup;
class QLabel;
class QRadioButton;

// The base of the style boxes: a borderless pane of a panel stack that edits
// one part of a style. It paints its background colour; its static texts,
// check boxes and radio buttons are drawn on it. Every control handler of a
// box ends in NotifyChange unless the box says otherwise: the change is
// stored at once, the section's preview repainted and the update receiver
// told. The box builds its controls at construction, placed in dialog units
// as its template gives them; Create puts it into its host.
class CSubStyleBox : public QWidget, public IChildDialog, public ISectionEventReceiver
{
    Q_OBJECT
public:
    // cx, cy: the template's size in dialog units; backgroundColor: COLORREF,
    // 0 for white.
    CSubStyleBox(int templateId, int cx, int cy, quint32 backgroundColor);
    ~CSubStyleBox() override;

    int GetTemplateID() const { return m_nTemplateID; }
    quint32 GetBgColor() const { return m_crBackground; }

    // Stores the controls into the style part.
    virtual void SaveStyle() {}
    // Shows the style part's values in the controls.
    virtual void LoadStyle() {}
    // Once, right after the box was put into its host.
    virtual void InitControls() {}
    // A background of the box's own for control; false leaves the control
    // to the base's rule (statics transparent, the rest their own).
    virtual bool GetCtlBrush(QBrush& brush, QWidget* control);

    // IChildDialog
    bool Create(QWidget* parent) override;
    // The box's window rectangle on the screen.
    void GetRect(CRect& rect) override;
    QWidget* GetCWnd() override { return this; }
    void SetEventReceiver(IChildDialogEventReceiver* receiver) override { m_pEventReceiver = receiver; }
    // A section header inside the box changed the box's height.
    void OnSectionClick() override;

    void SetPreviewLink(IPreviewRefresh* link) { m_pPreviewLink = link; }
    IPreviewRefresh* GetPreviewLink() const { return m_pPreviewLink; }
    void SetHelper(CStyleHelper* helper) { m_pHelper = helper; }
    CStyleHelper* GetHelper() const { return m_pHelper; }
    // Set by the editor around LoadStyle: control updates then neither store
    // nor notify.
    void SetLoading(bool loading) { m_bLoading = loading; }
    bool IsLoading() const { return m_bLoading; }

    // The change path: SaveStyle, the preview, the update receiver.
    void NotifyChange();

protected:
    void paintEvent(QPaintEvent* event) override;
    // The dialog data: save true reads the controls into the box's values,
    // false writes the values into the controls. Nothing in the base.
    virtual void DoDataExchange(bool save);

    IChildDialogEventReceiver* GetEventReceiver() const { return m_pEventReceiver; }
    // The pixel rectangle of a template rectangle in dialog units.
    QRect DlgRect(int x, int y, int cx, int cy) const;
    // Controls placed at a template rectangle, named by their id (0: no id).
    QLabel* AddStatic(int id, const QString& text, const QRect& rect);
    CXEdit* AddEdit(int id, const QRect& rect);
    // An edit that takes digits only, for a size in pixels.
    CXEdit* AddNumberEdit(int id, const QRect& rect);
    CXComboBox* AddCombo(int id, const QRect& rect);
    // Check boxes take the box's colour when it was given one.
    CXCheckBox* AddCheck(int id, const QString& text, const QRect& rect);
    QRadioButton* AddRadio(int id, const QString& text, const QRect& rect);
    // A colour button bound to edit.
    CColorButtonEx* AddColorButton(int id, const QString& text, CXEdit* edit, const QRect& rect);
    void Place(QWidget* control, int id, const QRect& rect);

private:
    void ApplyControlColours();

    int m_nTemplateID;
    IChildDialogEventReceiver* m_pEventReceiver = nullptr;
    IPreviewRefresh* m_pPreviewLink = nullptr;
    quint32 m_crBackground;
    bool m_bOwnBackground;
    CStyleHelper* m_pHelper = nullptr;
    bool m_bLoading = false;
};

// The text of an integer in an edit box, and the integer of an edit box's
// text (0 for text that does not start with a number).
QString BvnBoxIntText(int value);
int BvnBoxTextInt(const QWidget* edit);
// The radio buttons of group checked as index says (-1: none), each button's
// index its id in the group.
void BvnCheckRadioIndex(QButtonGroup* group, int index);
