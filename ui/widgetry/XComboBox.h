#pragma once

#include <QComboBox>

#include "FocusRecord.h"
#include "UIColorHandler.h"

// The program's flat drop-down list: it paints itself (box, text and drop
// button) in the state's colours, and its list drops wide enough for the
// widest item. Items carry an int as their data (addItem(text, data)).
class CXComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit CXComboBox(QWidget* parent = nullptr);
    ~CXComboBox() override;

    // Selects the last item whose data is data; no change when none has it.
    void SelectItemWithData(int data);
    // The data of the selected item; 0 when none is selected.
    int GetSelectedItemData() const;

    // The width of the list as it last dropped: the widest item text plus a
    // vertical scroll bar plus the width of "0".
    int GetDroppedWidth() const { return m_nDroppedWidth; }
    // Where the drop button starts, and its width (the width of a scroll bar's arrow).
    int GetDropButtonWidth() const;
    QWidget* GetPrevFocus() const { return m_focus.GetPrevFocus(); }
    CUIColorHandler& GetColorHandler() { return m_colors; }

    void showPopup() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CUIColorHandler m_colors;
    CFocusRecord m_focus;
    quint32 m_crArrowNormal;
    quint32 m_crArrowFocus;
    int m_nDroppedWidth = 0;
};

// An editable combo box that completes what the user types with the first
// item that starts with it (letter case ignored), the completed rest
// selected so that the next key overwrites it. Delete and Backspace never
// complete.
class CComboCompletion : public QComboBox
{
    Q_OBJECT
public:
    explicit CComboCompletion(QWidget* parent = nullptr);
    ~CComboCompletion() override;

    void EnableCompletion(int enable) { m_bAutoComplete = enable ? 1 : 0; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnEditUpdate(const QString& typed);

    int m_bAutoComplete = 1;
    int m_bAllowForKey = 1;
};
