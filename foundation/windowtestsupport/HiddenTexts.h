#pragma once

#include <QStringList>

class QWidget;

// The texts a screen reader is given of labels that window keeps hidden
// themselves (a placeholder, a help link without a help site), one line
// each with the label's class and object name. Labels of a hidden group
// (one kind of setting shown in place of another) and the pages a tab or a
// stack shows in turn are not counted: they are drawn in their turn.
QStringList BvnHiddenLabelsHeard(QWidget* window);
