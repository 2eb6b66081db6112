#pragma once

// What the property boxes of pages and sections build alike.

class CDlgConditions;
class QDialog;
class QPushButton;
class QVBoxLayout;
class QWidget;

// The place of the condition pane (id 4973) in parent: the pane, created as
// its child, at its top-left corner at the size the pane made for itself.
QWidget* BvnMakeConditionsPanePlace(QWidget* parent, CDlgConditions* pane);
// "Close" (IDOK) at the left under what layout holds; it accepts dialog.
QPushButton* BvnAddPropsCloseButton(QDialog* dialog, QVBoxLayout* layout);
