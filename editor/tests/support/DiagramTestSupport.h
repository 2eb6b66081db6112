/*
 * Builds a canvas that a test can drive like a user and then question about what happened. A test
 * makes a shown canvas, puts counted objects on its current page, sends mouse and key input
 * through Qt's test functions, and reads the recorded events and counters. Mouse positions are
 * given in page units and turned into viewport positions at the moment of sending, so they follow
 * the canvas's current mapping. The object counters are static and shared by all tests of a
 * program, so a test compares them with a value it took earlier.
 */
#pragma once

// What the canvas tests share: a canvas that records the events it raises,
// objects that count themselves, and the mouse in page units.
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "DiagramEditor.h"
#include "DiagramEntityContainer.h"
#include "WidgetPictures.h"

class CRecordingCanvas : public CDiagramEditor
{
public:
    std::vector<int> events;
    int propertyChanges = 0;

    using CDiagramEditor::GetPageAt;

    // Only records the code and does not call the base.
    void OnDiagramEvent(DiagramEditor::EDiagramEvents code) override { events.push_back(code); }
    void RecordPropertyChange(CDiagramEntity* object, IEntityPropertyContainer* before,
                              IEntityPropertyContainer* after) override
    {
        // Counts the call and then passes it on, so the undo step is still made and the snapshots
        // are handled as in the plain canvas.
        ++propertyChanges;
        CDiagramEditor::RecordPropertyChange(object, before, after);
    }
    // Counts since the events were last cleared, which MakeCanvas does before it returns.
    int Count(int code) const { return int(std::count(events.begin(), events.end(), code)); }
    CDiagramEntityContainer* Page() const { return GetCurrentContainer(); }
};

// Counts the objects alive and the calls of the hooks the framework makes.
class CTrackedEntity : public CDiagramEntity
{
public:
    inline static int s_alive = 0;
    inline static int s_afterAdding = 0;
    // Goes up when an object enters the clipboard and down when it leaves, so an unchanged value
    // means that the calls were balanced.
    inline static int s_clipboardHolds = 0;
    int layer = 999;

    CTrackedEntity() { ++s_alive; }
    explicit CTrackedEntity(const CRect& rect, int zLayer = 999) : layer(zLayer)
    {
        ++s_alive;
        SetRect(rect);
    }
    ~CTrackedEntity() override { --s_alive; }
    CDiagramEntity* Clone() override
    {
        auto* clone = new CTrackedEntity;
        clone->Copy(this);
        // The layer belongs to this class and is unknown to the base, so it is copied by hand. The
        // clone counts as alive, and the caller owns it.
        clone->layer = layer;
        return clone;
    }
    int GetZLayer() const override { return layer; }
    void AfterAddingElementsToCanvas() override { ++s_afterAdding; }
    void OnAddingToClipboard() override { ++s_clipboardHolds; }
    void OnRemovingFromClipboard() override { --s_clipboardHolds; }
};

// A shown canvas of clientSize whose page has pageSize.
template <class TCanvas = CRecordingCanvas>
std::unique_ptr<TCanvas> MakeCanvas(QSize clientSize = QSize(800, 600), QSize pageSize = QSize(300, 400))
{
    auto canvas = std::make_unique<TCanvas>();
    // Without a parent the canvas is a window of its own. The page size is set before the scroll
    // bars, which depend on it.
    canvas->Create(CDiagramEditor::kStyleVisible, CRect(0, 0, clientSize.width(), clientSize.height()),
                   nullptr);
    canvas->SetCanvasSize(pageSize.width(), pageSize.height());
    canvas->SetupScrollbars();
    // Drops the events of the setup, so the first one a test sees comes from its own actions.
    canvas->events.clear();
    return canvas;
}

// An object put on the canvas's current page without an undo step.
inline CTrackedEntity* PutObject(CDiagramEditor& canvas, const CRect& rect, int group = 0)
{
    auto* object = new CTrackedEntity(rect);
    object->SetGroup(group);
    // The page takes the object over; the returned pointer is only for looking at it and ends with
    // the object.
    canvas.GetCurrentContainer()->AddWithoutUndo(object);
    return object;
}

inline QPoint ClientPoint(CDiagramEditor& canvas, QPoint pagePoint)
{
    return canvas.PageToClient(pagePoint);
}

inline void PressAt(CDiagramEditor& canvas, QPoint pagePoint, Qt::KeyboardModifiers modifiers = {},
                    Qt::MouseButton button = Qt::LeftButton)
{
    // Mouse input goes to the viewport, the child widget that receives it in a scroll area,
    // whereas Key sends to the canvas itself.
    QTest::mousePress(canvas.viewport(), button, modifiers, canvas.PageToClient(pagePoint));
}

inline void MoveTo(CDiagramEditor& canvas, QPoint pagePoint)
{
    QTest::mouseMove(canvas.viewport(), canvas.PageToClient(pagePoint));
}

inline void ReleaseAt(CDiagramEditor& canvas, QPoint pagePoint, Qt::KeyboardModifiers modifiers = {},
                      Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mouseRelease(canvas.viewport(), button, modifiers, canvas.PageToClient(pagePoint));
}

inline void ClickAt(CDiagramEditor& canvas, QPoint pagePoint, Qt::KeyboardModifiers modifiers = {})
{
    PressAt(canvas, pagePoint, modifiers);
    ReleaseAt(canvas, pagePoint, modifiers);
}

inline void DragFromTo(CDiagramEditor& canvas, QPoint from, QPoint to)
{
    PressAt(canvas, from);
    // A stop halfway gives the canvas two moves, as in a real drag: from (10, 10) to (50, 30) it
    // passes (30, 20).
    MoveTo(canvas, (from + to) / 2);
    MoveTo(canvas, to);
    ReleaseAt(canvas, to);
}

inline void Key(CDiagramEditor& canvas, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    QTest::keyClick(&canvas, key, modifiers);
}

inline void SavePicture(CDiagramEditor& canvas, const QString& suffix = QString())
{
    // An empty result counts as a failed save and fails the test, which then goes on.
    EXPECT_FALSE(BvnSaveWidgetPicture(&canvas, "diagramframe", suffix).isEmpty());
}
