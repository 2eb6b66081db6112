#pragma once

// Helpers of the style box tests: a shown panel stack holding boxes, the
// loading sequence of the editors, controls by id, typing, and recorders of
// the change path.
#include <QComboBox>
#include <QLineEdit>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include "AutoSizerControl.h"
#include "ColorObjects.h"
#include "Rect.h"
#include "SectionHeader2.h" // the stack's panes own their headers
#include "StyleHelper.h"
#include "SubStyleBox.h"
#include "WidgetPictures.h"

template <typename T = QWidget> T* LbControl(QWidget* box, int id)
{
    T* control = box->findChild<T*>(QString::number(id));
    EXPECT_NE(control, nullptr) << id;
    return control;
}

// Clears the edit and types text into it, as a user would.
inline void LbRetype(QWidget* box, int id, const QString& text)
{
    auto* edit = LbControl<QLineEdit>(box, id);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

inline void LbClick(QWidget* box, int id)
{
    QWidget* control = LbControl(box, id);
    QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, QPoint(6, control->height() / 2));
}

// Picks the item with text in a closed drop-down list by the arrow keys, as
// a user would.
inline void LbPickComboText(QWidget* box, int id, const QString& text)
{
    auto* combo = LbControl<QComboBox>(box, id);
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Home);
    while (combo->currentText() != text && combo->currentIndex() < combo->count() - 1)
        QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(combo->currentText(), text);
}

// What an element editor does to load a box.
inline void LbLoad(CSubStyleBox* box)
{
    box->SetLoading(true);
    box->LoadStyle();
    box->SetLoading(false);
}

// A shown window with a panel stack; boxes are added as fixed panels. The
// boxes belong to the test.
struct SLbStack
{
    QWidget window;
    CAutoSizerControl* stack;
    SLbStack()
    {
        window.resize(620, 700);
        stack = new CAutoSizerControl(0, &window);
        stack->Create(CRect(0, 0, 600, 700), &window);
        window.show();
    }
    void Add(CSubStyleBox* box)
    {
        stack->AddFixedPanel(box);
        stack->ReArrangeAll();
    }
};

// One log of the change path: "save", "refresh" and "update" in the order
// they happened.
struct SLbChangeLog : IStyleUpdateReceiver, IPreviewRefresh
{
    QStringList entries;
    void OnStyleUpdate() override { entries << "update"; }
    void RefreshPreview() override { entries << "refresh"; }
    int Count(const QString& entry) const { return int(entries.count(entry)); }
};

// A colour that records every value stored into it.
class CLbRecordingColor : public CWinColor
{
public:
    QList<quint32> stored;
    void SetColor(quint32 color) override
    {
        stored << color;
        CWinColor::SetColor(color);
    }
};
