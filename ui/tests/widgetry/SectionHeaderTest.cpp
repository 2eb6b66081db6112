// Section headers as drawn, and sections of a dialog that collapse.
#include <QApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include "PanelFixtures.h"
#include "Rect.h"
#include "SectionHeader2.h"
#include "SectionSeperator2.h"

namespace {
QColor Argb(quint32 argb)
{
    return QColor::fromRgba(argb);
}

// Points well inside the triangle of a header with margin 3 and triangle 10
// in a 40-pixel header: it starts at (3, 15).
const QPoint kRightPointingOnly(4, 23); // near the lower left corner
const QPoint kDownPointingOnly(11, 16); // near the upper right corner

void MoveMouse(QWidget* widget, QPoint at)
{
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}
} // namespace

TEST(SectionHeaderDrawing, TheTrianglePointsRightWhileCollapsedAndDownWhileExpandedInTheStateColour)
{
    QWidget host;
    CSectionHeader2 header(0xE0F0FF); // COLORREF: RGB(255, 240, 224)
    header.Create("Layout", CRect(0, 0, 300, 40), &host);
    host.show();

    QImage picture = header.grab().toImage();
    EXPECT_EQ(picture.pixelColor(295, 2), QColor(255, 240, 224)) << "background";
    EXPECT_EQ(picture.pixelColor(kRightPointingOnly), Argb(CSectionHeader2::kNormalColor));
    EXPECT_EQ(picture.pixelColor(kDownPointingOnly), QColor(255, 240, 224));
    const QRectF collapsedBox = header.GetCaptionBox();

    header.ExpandEx(true);
    picture = header.grab().toImage();
    EXPECT_EQ(picture.pixelColor(kDownPointingOnly), Argb(CSectionHeader2::kNormalColor));
    EXPECT_EQ(picture.pixelColor(kRightPointingOnly), QColor(255, 240, 224));
    EXPECT_GT(header.GetCaptionBox().width(), collapsedBox.width()) << "the bold caption is wider";

    // Hot while the mouse is over the caption, in the darker colour.
    MoveMouse(&header, header.GetCaptionBox().center().toPoint());
    ASSERT_TRUE(header.IsHot());
    EXPECT_EQ(header.grab().toImage().pixelColor(kDownPointingOnly), Argb(CSectionHeader2::kHotColor));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&header, &leave);
    EXPECT_FALSE(header.IsHot());

    // A separator keeps the dialog's font and draws in its own grey.
    CSectionSeperator2 separator(0, &host);
    separator.setGeometry(0, 50, 300, 40);
    separator.setText("Options");
    const QImage line = separator.grab().toImage();
    EXPECT_EQ(line.pixelColor(kRightPointingOnly), Argb(CSectionSeperator2::kSeparatorColor));
    EXPECT_EQ(line.pixelColor(295, 2), QColor(Qt::white));
    EXPECT_EQ(separator.GetCaptionFont().pixelSize(), host.font().pixelSize());
    EXPECT_EQ(separator.GetCaptionFont().pointSizeF(), host.font().pointSizeF());
}

TEST(SectionHeaderDrawing, ExpandExTellsTheReceiverOnlyOfAChange)
{
    CSectionHeader2 header;
    CCountingSectionReceiver receiver;
    header.SetEventReceiver(&receiver);
    header.ExpandEx(false);
    EXPECT_EQ(receiver.m_nClicks, 0);
    header.ExpandEx(true);
    header.ExpandEx(true);
    EXPECT_EQ(receiver.m_nClicks, 1);
    header.SetExpanded(false);
    EXPECT_EQ(receiver.m_nClicks, 1);
    EXPECT_FALSE(header.IsExpanded());
}

namespace {
// A dialog 300 x 400 with a separator from y = 10 to 30 and the end of its
// section, control 1050, at y = 150: a section 120 pixels high.
struct SSectionDialog
{
    QWidget dialog;
    CSectionSeperator2* separator;
    QWidget* end;
    CCountingSectionReceiver receiver;

    SSectionDialog()
    {
        dialog.resize(300, 400);
        separator = new CSectionSeperator2(0, &dialog);
        separator->setGeometry(0, 10, 300, 20);
        separator->SetSectionEndID(1050);
        separator->SetEventReceiver(&receiver);
        end = new QWidget(&dialog);
        end->setObjectName("1050");
        end->setGeometry(0, 150, 300, 20);
        dialog.show();
    }
};
} // namespace

TEST(SectionSeparator, CollapseShrinksTheDialogEachTimeAndExpandGrowsItOnce)
{
    SSectionDialog s;
    s.separator->Collapse();
    EXPECT_EQ(s.separator->GetSectionHeight(), 120);
    EXPECT_EQ(s.dialog.height(), 280);
    EXPECT_EQ(s.dialog.width(), 300);
    s.separator->Collapse();
    EXPECT_EQ(s.dialog.height(), 160);
    EXPECT_EQ(s.receiver.m_nClicks, 0);

    s.separator->Expand(true);
    EXPECT_EQ(s.dialog.height(), 280);
    EXPECT_EQ(s.receiver.m_nClicks, 1);
    s.separator->Expand(true);
    EXPECT_EQ(s.dialog.height(), 280);
    EXPECT_EQ(s.receiver.m_nClicks, 1);

    s.separator->Expand(false);
    EXPECT_EQ(s.dialog.height(), 160);
    EXPECT_EQ(s.receiver.m_nClicks, 2);
}

TEST(SectionSeparator, TheSectionCanStartBelowAnotherControlOrNotBeFound)
{
    SSectionDialog s;
    auto* start = new QWidget(&s.dialog);
    start->setObjectName("1040");
    start->setGeometry(0, 40, 300, 30); // bottom at 70
    s.separator->SetSectionStartID(1040);
    s.separator->Collapse();
    EXPECT_EQ(s.separator->GetSectionHeight(), 80);
    EXPECT_EQ(s.dialog.height(), 320);

    // A missing end control changes nothing; the dialog stays as it is.
    SSectionDialog lost;
    lost.separator->SetSectionEndID(9999);
    lost.separator->Collapse();
    EXPECT_EQ(lost.separator->GetSectionHeight(), 0);
    EXPECT_EQ(lost.dialog.height(), 400);
    lost.separator->Expand(true);
    EXPECT_EQ(lost.dialog.height(), 400);
}
