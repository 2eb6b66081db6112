// The property box base: one box open at a time, one undo step per opening,
// and one position shared by every box.
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "DiagramPropertyDlg.h"
#include "DiagramTestSupport.h"
#include "PromptService.h"
#include "QletConfigControl.h"

namespace {
// A snapshot of an object's title.
class CTitleSnapshot : public IEntityPropertyContainer
{
public:
    // Goes up in the constructor and down in the destructor, so a test that reads 0 knows that
    // each snapshot handed to the base was freed.
    inline static int s_alive = 0;
    explicit CTitleSnapshot(const QString& title) : m_title(title) { ++s_alive; }
    ~CTitleSnapshot() override { --s_alive; }
    bool IsDifferent(IEntityPropertyContainer* other) override
    {
        // The cast is unchecked: both sides must be title snapshots, which holds because CTitleBox
        // makes no other kind.
        return static_cast<CTitleSnapshot*>(other)->m_title != m_title;
    }
    QString m_title;
};

// A box that edits the title of its object.
class CTitleBox : public CDiagramPropertyDlg
{
public:
    static constexpr int IDD = 5000;
    static constexpr int IDC_TITLE = 5001;
    int hidings = 0;

    CTitleBox() : CDiagramPropertyDlg(IDD) {}
    // Returns null until OnInitDialog has built the controls, which the first test uses to show
    // that a box is built late.
    QLineEdit* TitleEdit() const { return findChild<QLineEdit*>(QString::number(IDC_TITLE)); }

    void SetValues() override
    {
        // Fills the edit and hands the base the state before editing. The flag then tells the next
        // OnHiding that there is something to commit.
        TitleEdit()->setText(GetEntity()->GetTitle());
        SetSnapshot(new CTitleSnapshot(GetEntity()->GetTitle()));
        m_loaded = true;
    }
    void OnHiding() override
    {
        ++hidings;
        // Commits once per load: a hiding without a SetValues before it writes nothing back. The
        // title is set before the snapshot is made, because the snapshot reads it from the object.
        if (m_loaded) {
            GetEntity()->SetTitle(TitleEdit()->text());
            CommitSnapshot(new CTitleSnapshot(GetEntity()->GetTitle()));
            m_loaded = false;
        }
        CDiagramPropertyDlg::OnHiding();
    }

protected:
    void OnInitDialog() override
    {
        setWindowTitle("Title");
        auto* layout = new QVBoxLayout(this);
        auto* edit = new QLineEdit(this);
        // The control's number, written in decimal, is its object name, and TitleEdit and
        // PressClose find the controls by that name.
        edit->setObjectName(QString::number(IDC_TITLE));
        layout->addWidget(edit);
        auto* close = new QPushButton("&Close", this);
        close->setObjectName(QString::number(IDOK));
        connect(close, &QPushButton::clicked, this, &QDialog::accept);
        layout->addWidget(close);
    }

private:
    bool m_loaded = false;
};

// An object that owns its box and applies title snapshots.
class CTitledEntity : public CTrackedEntity
{
public:
    explicit CTitledEntity(const CRect& rect) : CTrackedEntity(rect)
    {
        SetTitle("first");
        // The member initialiser of m_box has run before this body, so the pointer is already
        // valid here.
        SetPropertyDialog(m_box.get(), CTitleBox::IDD);
    }
    // Undo passes the snapshot from before the edit and redo the one from after it, so one method
    // serves both ways.
    void ChangeProperties(IEntityPropertyContainer* properties) override
    {
        SetTitle(static_cast<CTitleSnapshot*>(properties)->m_title);
    }
    CTitleBox* Box() const { return m_box.get(); }

private:
    std::unique_ptr<CTitleBox> m_box = std::make_unique<CTitleBox>();
};

CTitledEntity* PutTitled(CDiagramEditor& canvas, const CRect& rect)
{
    auto* object = new CTitledEntity(rect);
    canvas.GetCurrentContainer()->AddWithoutUndo(object);
    return object;
}

void DoubleClickAt(CDiagramEditor& canvas, QPoint pagePoint)
{
    // The plain click comes first, as a real mouse sends it, and the release at the end leaves no
    // button down for the next event.
    ClickAt(canvas, pagePoint);
    QTest::mouseDClick(canvas.viewport(), Qt::LeftButton, {}, canvas.PageToClient(pagePoint));
    QTest::mouseRelease(canvas.viewport(), Qt::LeftButton, {}, canvas.PageToClient(pagePoint));
}

void PressClose(CTitleBox* box)
{
    // The box must have been shown once, since its button is made in OnInitDialog.
    QTest::mouseClick(box->findChild<QPushButton*>(QString::number(IDOK)), Qt::LeftButton);
}
} // namespace

TEST(DiagramPropertyBox, ABoxIsBuiltWhenFirstShownAndOpeningAnotherHidesIt)
{
    auto canvas = MakeCanvas();
    CTitledEntity* a = PutTitled(*canvas, CRect(20, 20, 80, 50));
    CTitledEntity* b = PutTitled(*canvas, CRect(120, 20, 180, 50));
    EXPECT_EQ(a->Box()->TitleEdit(), nullptr);
    EXPECT_FALSE(a->Box()->IsCreated());

    // The point (30, 30) lies inside the rectangle of a, which spans 20 to 80 across and 20 to 50
    // down.
    DoubleClickAt(*canvas, QPoint(30, 30));
    ASSERT_TRUE(a->Box()->isVisible());
    EXPECT_EQ(a->Box()->TitleEdit()->text(), "first");
    EXPECT_EQ(a->Box()->objectName(), "5000");
    EXPECT_EQ(a->Box()->GetRedrawWnd(), canvas.get());
    EXPECT_FALSE(BvnSaveWidgetPicture(a->Box(), "diagramframe", "box").isEmpty());

    // While a box is open, selecting another object shows that object's box.
    canvas->events.clear();
    ClickAt(*canvas, QPoint(130, 30));
    EXPECT_FALSE(a->Box()->isVisible());
    // The edit was left unchanged, so this hiding commits equal snapshots; it still has to run
    // exactly once.
    EXPECT_EQ(a->Box()->hidings, 1);
    EXPECT_TRUE(b->Box()->isVisible());
    // The events were cleared just before the click, so the single close belongs to the box of a,
    // and opening the box of b adds none.
    EXPECT_EQ(canvas->Count(DiagramEditor::ePropertiesBoxClosed), 1);

    // Ctrl+Enter on the object whose box is open leaves it open.
    Key(*canvas, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(b->Box()->isVisible());
    EXPECT_EQ(canvas->Count(DiagramEditor::ePropertiesBoxClosed), 1);
    SavePicture(*canvas);
}

TEST(DiagramPropertyBox, OneOpeningIsOneStepOrNoneAndTheSnapshotsAreFreed)
{
    auto canvas = MakeCanvas();
    CTitledEntity* object = PutTitled(*canvas, CRect(20, 20, 80, 50));
    object->Select(true, false);

    canvas->ShowPropertiesOfSelected();
    PressClose(object->Box());
    EXPECT_FALSE(object->Box()->isVisible());
    // The snapshots before and after both hold "first", so no step is recorded and the base frees
    // the two of them.
    EXPECT_EQ(canvas->propertyChanges, 0);
    EXPECT_EQ(CTitleSnapshot::s_alive, 0);
    EXPECT_EQ(canvas->Count(DiagramEditor::ePropertiesBoxClosed), 1);

    canvas->ShowPropertiesOfSelected();
    QLineEdit* edit = object->Box()->TitleEdit();
    edit->clear();
    QTest::keyClicks(edit, "second");
    PressClose(object->Box());
    EXPECT_EQ(object->GetTitle(), "second");
    EXPECT_EQ(canvas->propertyChanges, 1);
    // The recorded step keeps both snapshots, "first" for undo and "second" for redo.
    EXPECT_EQ(CTitleSnapshot::s_alive, 2);

    Key(*canvas, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(object->GetTitle(), "first");
    Key(*canvas, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(object->GetTitle(), "second");

    // Esc only hides; the change is recorded when the canvas closes the box.
    canvas->ShowPropertiesOfSelected();
    object->Box()->TitleEdit()->setText("third");
    QTest::keyClick(object->Box(), Qt::Key_Escape);
    EXPECT_FALSE(object->Box()->isVisible());
    // Still the count from "second": the new text so far stands only in the edit.
    EXPECT_EQ(canvas->propertyChanges, 1);
    // An empty spot of the 300 x 400 page, away from the object. The click makes the canvas close
    // the box, and OnHiding then commits "third" although the box was already out of sight.
    ClickAt(*canvas, QPoint(200, 300));
    EXPECT_EQ(canvas->propertyChanges, 2);
    EXPECT_EQ(object->GetTitle(), "third");

    // The recorded steps go with the canvas, and their snapshots must go with them.
    canvas.reset();
    EXPECT_EQ(CTitleSnapshot::s_alive, 0);
}

TEST(DiagramPropertyBox, EveryBoxOpensWhereTheLastOneWasLeft)
{
    auto canvas = MakeCanvas();
    CTitledEntity* a = PutTitled(*canvas, CRect(20, 20, 80, 50));
    CTitledEntity* b = PutTitled(*canvas, CRect(120, 20, 180, 50));
    a->Select(true, false);
    canvas->ShowPropertiesOfSelected();
    // QWidget::move places the outer frame, so the last check compares the frame's corner and not
    // that of geometry().
    a->Box()->move(150, 120);
    PressClose(a->Box());
    QString stored;
    ASSERT_TRUE(CQletConfigControl().GetUserSettingValue("DiagramPropertyDlg", stored));
    // What the box holds; the window manager's frame comes around it.
    const QRect held = a->Box()->geometry();
    // Right and bottom are stored as left plus width and top plus height. QRect::right() would be
    // one less: with left 150 and width 200 the setting holds 350, where right() gives 349.
    EXPECT_EQ(stored, QString::asprintf("left=%d top=%d right=%d bottom=%d maximized=0", held.left(),
                                        held.top(), held.left() + held.width(), held.top() + held.height()));

    // Takes a out of the selection, so that b alone is the object whose box is asked for.
    canvas->UnselectAll();
    b->Select(true, false);
    canvas->ShowPropertiesOfSelected();
    // The box of b was never moved or shown before, so its place can only come from what closing
    // the other box left behind.
    EXPECT_EQ(b->Box()->frameGeometry().topLeft(), QPoint(150, 120));
}

TEST(DiagramPropertyBox, ClearingThePageClosesTheOpenBoxOfItsObject)
{
    auto canvas = MakeCanvas();
    CTitledEntity* object = PutTitled(*canvas, CRect(20, 20, 80, 50));
    object->Select(true, false);
    canvas->ShowPropertiesOfSelected();
    // Leaves an edit pending, so the clear meets an open box with uncommitted text and a live
    // snapshot.
    object->Box()->TitleEdit()->setText("changed");

    canvas->ClearPage();
    EXPECT_EQ(canvas->Page()->GetSize(), 0);
    EXPECT_EQ(canvas->Count(DiagramEditor::ePropertiesBoxClosed), 1);
    // Neither the snapshot taken at opening nor one made while closing may outlive the clear, not
    // even inside an undo step.
    EXPECT_EQ(CTitleSnapshot::s_alive, 0);
    // The canvas no longer counts the deleted object's box as open.
    Key(*canvas, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(canvas->Count(DiagramEditor::ePropertiesBoxClosed), 1);
}
