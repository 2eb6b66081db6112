#pragma once

#include <QTreeWidget>

#include "UIColorHandler.h"

// The program's flat list with columns: a one-pixel border in the state's
// colour around the system's window colour. Up and Down (without Ctrl) move
// the selection next to the selected items without moving the focus item
// or scrolling; without Shift the other items lose their selection.
class CXListControl : public QTreeWidget
{
    Q_OBJECT
public:
    explicit CXListControl(QWidget* parent = nullptr);
    ~CXListControl() override;

    CUIColorHandler& GetColorHandler() { return m_colors; }

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The rows selected, in order.
    QList<int> SelectedRows() const;
    void SelectRow(int row, bool keepOthers);

    CUIColorHandler m_colors;
};
