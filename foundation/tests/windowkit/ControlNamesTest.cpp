// Controls named to a screen reader by the labels that caption them.
#include <QAccessible>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "ControlNames.h"

namespace {
QString NameOf(QWidget* widget)
{
    return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
}
} // namespace

TEST(ControlNames, EachControlTakesTheLabelThatCaptionsIt)
{
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    // Beside it in a row.
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel("Name:", &window));
    auto* name = new QLineEdit(&window);
    row->addWidget(name);
    column->addLayout(row);
    // Above it in a column, and a wrapped hint above a box, which is no caption.
    column->addWidget(new QLabel("Items:", &window));
    auto* items = new QPlainTextEdit(&window);
    column->addWidget(items);
    auto* hint = new QLabel("Leave it empty", &window);
    hint->setWordWrap(true);
    column->addWidget(hint);
    auto* unlabelled = new QLineEdit(&window);
    column->addWidget(unlabelled);
    // At its left in a grid, the control inside a row of its own.
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel("Folder:", &window), 0, 0);
    auto* inner = new QHBoxLayout;
    auto* folder = new QComboBox(&window);
    inner->addWidget(folder);
    grid->addLayout(inner, 0, 1);
    column->addLayout(grid);
    // One named by the program keeps its name.
    auto* keeps = new QLabel("Other:", &window);
    column->addWidget(keeps);
    auto* named = new QLineEdit(&window);
    named->setAccessibleName("Own name");
    column->addWidget(named);
    // Placed by hand, without a layout.
    QWidget placed(&window);
    auto* caption = new QLabel("Site:", &placed);
    caption->setGeometry(0, 0, 40, 20);
    auto* site = new QLineEdit(&placed);
    site->setGeometry(50, 0, 100, 20);
    column->addWidget(&placed);

    BvnNameControlsByTheirLabels(&window);
    EXPECT_EQ(NameOf(name), "Name:");
    EXPECT_EQ(NameOf(items), "Items:");
    EXPECT_EQ(NameOf(unlabelled), "");
    EXPECT_EQ(NameOf(folder), "Folder:");
    EXPECT_EQ(NameOf(named), "Own name");
    EXPECT_EQ(keeps->buddy(), nullptr);
    EXPECT_EQ(NameOf(site), "Site:");
    placed.setParent(nullptr);
}
