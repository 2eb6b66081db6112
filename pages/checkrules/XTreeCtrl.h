#pragma once

#include <QTreeWidget>

#include "UIColorHandler.h"

// A tree with the flat look of the program's controls: a plain one-pixel
// border in the colour of its state (normal, hover, focus, disabled).
class CXTreeCtrl : public QTreeWidget
{
    Q_OBJECT
public:
    explicit CXTreeCtrl(QWidget* parent = nullptr);
    ~CXTreeCtrl() override;

    const CUIColorHandler& GetColorHandler() const { return m_colors; }

protected:
    bool event(QEvent* event) override;

private:
    CUIColorHandler m_colors;
};
