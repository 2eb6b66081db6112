#pragma once

#include <QFont>
#include <QStringList>

#include <functional>

class QWidget;

// What a user sees wrong in a window as it is laid out now, one line per
// fault: a visible control that its parent cuts, that lies over a visible
// sibling, or whose text does not fit it (a label, a button's caption, an
// edit's line). The controls a control is made of (a combo box's edit, a
// scroll area's viewport and what scrolls in it) are its own business and
// are not looked into; a group box may hold its controls as siblings.
QStringList BvnLayoutFaults(QWidget* window);

// The application's font at another point size for the scope's lifetime:
// the larger system font a user may have chosen.
class CAppFontSizeScope
{
public:
    explicit CAppFontSizeScope(int pointSize);
    ~CAppFontSizeScope();
    CAppFontSizeScope(const CAppFontSizeScope&) = delete;
    CAppFontSizeScope& operator=(const CAppFontSizeScope&) = delete;

private:
    QFont m_saved;
};

// The larger system font windows are also looked at with.
inline constexpr int kLargerFontPointSize = 12;

// Runs look with the system's font (point size 0) and again with the larger
// one, each in a scoped trace naming it.
void BvnWithEachFontSize(const std::function<void(int pointSize)>& look);
