// Window placement and the layout helpers.
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "CommandEvent.h"
#include "MenuTable.h"
#include "QletConfigControl.h"
#include "RecordingPrompts.h"
#include "Utils.h"
#include "WidgetPictures.h"

namespace {
// Window placement is checked as a round trip through the user settings: SaveWindowPlacement
// writes one text under a key, and RestoreWindowPlacement parses it and applies it to another
// window. StoredPlacement reads that text back, and some tests write a text by hand to reach cases
// a saved window would not give. The later tests cover moving and aligning controls, numbers in
// controls and picture files. The popup menu test has to queue its answer first, since the
// recorder answers from that queue during the call.
QString StoredPlacement(const QString& key)
{
    QString value;
    CQletConfigControl().GetUserSettingValue(key, value);
    return value;
}

// The primary screen without the space panels and docks reserve. Its corner need not be 0,0, so
// the tests add their offsets to left() and top().
QRect Available()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}
} // namespace

TEST(WindowPlacement, ANormalWindowSavesItsRectangleAndRestoresItElsewhere)
{
    QWidget window;
    window.setGeometry(Available().left() + 40, Available().top() + 30, 300, 200);
    window.show();
    ASSERT_TRUE(CUtils::SaveWindowPlacement(&window, "EditorPos"));
    // What the window holds: the frame around it is the window manager's.
    const QRect held = window.geometry();
    // right and bottom are one past the last pixel: left plus width, not QRect::right(), which is
    // one less. With an area starting at 0,0 and the window put exactly where asked, the text is
    // left=40 top=30 right=340 bottom=230 maximized=0.
    EXPECT_EQ(StoredPlacement("EditorPos"),
              QString::asprintf("left=%d top=%d right=%d bottom=%d maximized=0", held.left(), held.top(),
                                held.left() + held.width(), held.top() + held.height()));

    QWidget other;
    other.resize(120, 90);
    ASSERT_TRUE(CUtils::RestoreWindowPlacement(&other, "EditorPos", true));
    other.show();
    EXPECT_EQ(other.geometry(), held);
    EXPECT_EQ(other.frameGeometry(), window.frameGeometry());
    EXPECT_FALSE(other.isMaximized());

    // Without the size flag only the position is restored.
    QWidget keeps;
    keeps.resize(120, 90);
    ASSERT_TRUE(CUtils::RestoreWindowPlacement(&keeps, "EditorPos", false));
    EXPECT_EQ(keeps.geometry().topLeft(), held.topLeft());
    EXPECT_EQ(keeps.size(), QSize(120, 90));
}

TEST(WindowPlacement, AMaximizedWindowRestoresMaximized)
{
    QWidget window;
    window.resize(200, 100);
    window.showMaximized();
    // Lets the maximized state arrive from the window system before it is saved.
    QApplication::processEvents();
    ASSERT_TRUE(CUtils::SaveWindowPlacement(&window, "MainPos"));
    EXPECT_TRUE(StoredPlacement("MainPos").endsWith(" maximized=1"))
        << StoredPlacement("MainPos").toStdString();

    QWidget other;
    other.resize(200, 100);
    ASSERT_TRUE(CUtils::RestoreWindowPlacement(&other, "MainPos", true));
    EXPECT_TRUE(other.isMaximized());
    // The stored rectangle does not count, even one off the screen.
    CQletConfigControl().SaveUserSettingValue("MainPos", "left=-9000 top=-9000 right=0 bottom=0 maximized=1");
    QWidget third;
    EXPECT_TRUE(CUtils::RestoreWindowPlacement(&third, "MainPos", true));
    EXPECT_TRUE(third.isMaximized());
}

TEST(WindowPlacement, ACornerOffTheScreenOrAMissingSettingLeavesTheWindowWhereItIs)
{
    const QRect area = Available();
    QWidget window;
    window.setGeometry(area.left() + 10, area.top() + 10, 100, 80);
    const QRect before = window.frameGeometry();
    // An area starting at 0 and 1920 wide has its last column at 1919, so left=1920 is the first
    // position off its right side; the third text does the same with the first row below the area.
    // In the second text top is on the screen, so left alone causes the refusal.
    const QString cases[] = {
        QString::asprintf("left=%d top=20 right=400 bottom=300 maximized=0", area.left() + area.width()),
        QString::asprintf("left=-3000 top=%d right=10 bottom=300 maximized=0", area.top() + 20),
        QString::asprintf("left=%d top=%d right=900 bottom=900 maximized=0", area.left() + 5,
                          area.top() + area.height()),
    };
    for (const QString& text : cases) {
        CQletConfigControl().SaveUserSettingValue("DialogPos", text);
        EXPECT_FALSE(CUtils::RestoreWindowPlacement(&window, "DialogPos", true)) << text.toStdString();
        EXPECT_EQ(window.frameGeometry(), before);
    }
    EXPECT_FALSE(CUtils::RestoreWindowPlacement(&window, "NeverSavedPos", true));
    EXPECT_FALSE(CUtils::RestoreWindowPlacement(nullptr, "DialogPos", true));
    EXPECT_FALSE(CUtils::SaveWindowPlacement(nullptr, "DialogPos"));
}

TEST(WindowPlacement, ATextThatStopsParsingLeavesTheRestAtZero)
{
    const QRect area = Available();
    // right= is not followed by a number: right, bottom and maximized stay 0,
    // so the window moves with its size kept.
    CQletConfigControl().SaveUserSettingValue(
        "HalfPos", QString::asprintf("left=%d  top= %d right=x", area.left() + 7, area.top() + 9));
    QWidget window;
    window.resize(50, 40);
    // The double space before top and the space after its equals sign do not stop the parsing; the
    // x after right= does. Left and top were read by then, so the position still applies and the
    // result is true.
    ASSERT_TRUE(CUtils::RestoreWindowPlacement(&window, "HalfPos", false));
    EXPECT_EQ(window.frameGeometry().topLeft(), QPoint(area.left() + 7, area.top() + 9));
}

TEST(ControlLayout, MoveBelowControlAndFitDialogToControl)
{
    QWidget dialog;
    dialog.setGeometry(Available().left() + 100, Available().top() + 100, 300, 400);
    auto* anchor = new QLabel("Anchor", &dialog);
    anchor->setGeometry(10, 20, 100, 30);
    auto* moved = new QLineEdit(&dialog);
    moved->setGeometry(40, 200, 50, 60);
    dialog.show();

    CUtils::MoveBelowControl(&dialog, moved, anchor);
    // Only y changes: the anchor ends at 20 + 30 = 50, and a gap of 5 gives 55.
    EXPECT_EQ(moved->geometry(), QRect(40, 55, 50, 60));

    auto* last = new QPushButton("Last", &dialog);
    last->setGeometry(10, 150, 80, 25);
    last->show();
    const int outerTop = dialog.frameGeometry().top();
    EXPECT_TRUE(CUtils::FitDialogToControl(&dialog, last));
    const int lastBottom = last->mapToGlobal(QPoint(0, last->height())).y();
    EXPECT_EQ(dialog.frameGeometry().top(), outerTop);
    // The button ends at 150 + 25 = 175 inside the dialog, so the lower edge of the dialog's frame
    // comes to 185 in the same coordinates. Screen coordinates are used because the frame lies
    // outside the dialog's own.
    EXPECT_EQ(dialog.frameGeometry().top() + dialog.frameGeometry().height(), lastBottom + 10);
    EXPECT_EQ(dialog.width(), 300);
    BvnSaveWidgetPicture(&dialog, "windowkit");
}

TEST(ControlLayout, PlaceholdersHandTheirPlaceToTheWindowAndHide)
{
    QWidget page;
    page.resize(400, 300);
    auto* placeholder = new QLabel("placeholder", &page);
    placeholder->setGeometry(30, 40, 120, 70);
    auto* panel = new QLabel("panel", &page);
    panel->setStyleSheet("background: #c0d8f0");
    panel->setGeometry(200, 200, 50, 50);
    panel->hide();
    page.show();

    EXPECT_TRUE(CUtils::MoveToPlaceholder(&page, placeholder, panel));
    EXPECT_EQ(panel->geometry(), QRect(30, 40, 50, 50));
    EXPECT_TRUE(panel->isHidden());
    EXPECT_FALSE(placeholder->isVisible());
    // The result tells here whether the placeholder was still visible: the first call hid it, so
    // the second answers false.
    EXPECT_FALSE(CUtils::MoveToPlaceholder(&page, placeholder, panel));

    placeholder->show();
    EXPECT_TRUE(CUtils::ShowAtPlaceholder(&page, placeholder, panel, true));
    EXPECT_EQ(panel->geometry(), QRect(30, 40, 120, 70));
    EXPECT_TRUE(panel->isVisible());
    EXPECT_FALSE(placeholder->isVisible());
    BvnSaveWidgetPicture(&page, "windowkit");

    auto* second = new QLabel("second", &page);
    second->setGeometry(0, 0, 20, 10);
    second->hide();
    // False again because the placeholder is hidden already, yet the window is moved and shown all
    // the same. With the last argument false it keeps its 20 by 10 instead of taking the
    // placeholder's size.
    EXPECT_FALSE(CUtils::ShowAtPlaceholder(&page, placeholder, second, false));
    EXPECT_EQ(second->geometry(), QRect(30, 40, 20, 10));
    EXPECT_TRUE(second->isVisible());
}

TEST(AlignRect, PlacesTheRectangleByTheFlagsAndNeverChangesItsSize)
{
    const CRect container(10, 20, 110, 220); // 100 x 200
    struct
    {
        // The high hex digit places the rectangle across and the low one down: 1 is the near edge,
        // 2 the far edge, 3 the middle; with 0 or 4 that axis is left alone. For 0x33, x is 10 +
        // (100 - 30) / 2 = 45 and y is 20 + (200 - 40) / 2 = 100; for 0x12, x is 10 and y is 220 -
        // 40 = 180.
        unsigned flags;
        CRect expected;
    } cases[] = {
        {0x33, CRect(45, 100, 75, 140)}, {0x00, CRect(3, 4, 33, 44)},     {0x22, CRect(80, 180, 110, 220)},
        {0x11, CRect(10, 20, 40, 60)},   {0x30, CRect(45, 4, 75, 44)},    {0x03, CRect(3, 100, 33, 140)},
        {0x44, CRect(3, 4, 33, 44)},     {0x12, CRect(10, 180, 40, 220)},
    };
    for (const auto& c : cases) {
        CRect rect(3, 4, 33, 44); // 30 x 40
        CUtils::AlignRect(container, rect, c.flags);
        EXPECT_EQ(rect, c.expected) << std::hex << c.flags;
    }
    // A rectangle wider than its container: the half truncates toward zero.
    CRect wide(0, 0, 30, 10);
    // (11 - 30) / 2 is -9.5 and becomes -9, where rounding down would give -10. The low digit is
    // 0, so y does not move.
    CUtils::AlignRect(CRect(0, 0, 11, 10), wide, 0x30);
    EXPECT_EQ(wide, CRect(-9, 0, 21, 10));
}

namespace {
// Keeps the ids of the commands sent to it in their order of arrival, so a test can check that one
// came and that no second one did.
class CCommandOwner : public QWidget
{
public:
    QList<int> commands;

protected:
    void customEvent(QEvent* event) override
    {
        if (event->type() == CCommandEvent::kType)
            commands.append(static_cast<CCommandEvent*>(event)->GetCommandId());
    }
};
} // namespace

TEST(PopupMenuAtControl, OffersTheTableMenuBesideTheControlAndSendsTheChosenCommandToTheOwner)
{
    BvnRegisterMenus(
        {{64001,
          {SMenuItem::SubMenu("Options", {SMenuItem::Command("Open form page", 7701), SMenuItem::Separator(),
                                          SMenuItem::Command("Open admin page", 7702)})}}});
    CCommandOwner owner;
    owner.setGeometry(Available().left() + 50, Available().top() + 60, 300, 200);
    auto* button = new QPushButton("More", &owner);
    button->setGeometry(100, 20, 80, 30);
    owner.show();

    BvnTestPrompts().QueueCommand(7702);
    CUtils::ShowPopupMenuAtControl(button, 64001, 4, &owner);
    const SPromptRecord& asked = BvnTestPrompts().Last();
    EXPECT_EQ(asked.kind, EPromptKind::PopupMenu);
    EXPECT_EQ(asked.menuId, 64001u);
    const QPoint topLeft = button->mapToGlobal(QPoint(0, 0));
    // The 4 is the margin passed in: the menu opens 4 left of the button's right edge and 4 above
    // its middle. With the button at 100,20 and 80 by 30 that is 176,31 inside the owner.
    EXPECT_EQ(asked.screenPos, QPoint(topLeft.x() + 80 - 4, topLeft.y() + 30 - 15 - 4));
    EXPECT_EQ(asked.owner, &owner);
    // The entries of the Options submenu are offered, not Options itself, and the separator is not
    // among the recorded items.
    ASSERT_EQ(asked.menuItems.size(), 2);
    EXPECT_EQ(asked.menuItems[0].text, "Open form page");
    EXPECT_EQ(asked.menuItems[1].commandId, 7702);
    EXPECT_EQ(owner.commands, QList<int>{7702});

    // Dismissed: no command.
    BvnTestPrompts().QueueCommand(0);
    CUtils::ShowPopupMenuAtControl(button, 64001, 4, &owner);
    EXPECT_EQ(owner.commands, QList<int>{7702});
    // A menu the table lacks pops up nothing.
    CUtils::ShowPopupMenuAtControl(button, 64999, 4, &owner);
    // The two menus that popped up, the dismissed one included; the unknown id adds no record and
    // needs no queued answer.
    EXPECT_EQ(BvnTestPrompts().Records().size(), 2);
}

TEST(WindowInt, WritesAndReadsTheNumberOfEditsLabelsButtonsAndComboBoxes)
{
    QLineEdit edit;
    QLabel label;
    QPushButton button;
    QComboBox combo;
    combo.setEditable(true);
    for (QWidget* w : std::initializer_list<QWidget*>{&edit, &label, &button, &combo}) {
        CUtils::SetWindowInt(w, -42);
        EXPECT_EQ(CUtils::GetWindowInt(w), -42) << w->metaObject()->className();
    }
    struct
    {
        QString text;
        // Leading spaces and a sign are accepted, and reading stops at the first character that is
        // no digit, so 3.9 gives 3. A text without a number gives 0, which a caller can't tell
        // from a real 0.
        int value;
    } cases[] = {{"  17px", 17}, {"+8", 8}, {"abc", 0}, {"", 0}, {"-", 0}, {"3.9", 3}};
    for (const auto& c : cases) {
        edit.setText(c.text);
        EXPECT_EQ(CUtils::GetWindowInt(&edit), c.value) << c.text.toStdString();
    }
}

TEST(WindowPlacement, AStoredRectangleWithoutSizeKeepsTheWindowsSize)
{
    const QRect area = Available();
    // In the last text right lies 30 left of left, which would make a width of -30, so the window
    // keeps its own size.
    const QString cases[] = {
        QString(),
        QString::asprintf("left=%d top=%d", area.left() + 7, area.top() + 9),
        QString::asprintf("left=%d top=%d right=%d bottom=%d maximized=0", area.left() + 50, area.top() + 50,
                          area.left() + 20, area.top() + 80),
    };
    for (const QString& text : cases) {
        CQletConfigControl().SaveUserSettingValue("SizelessPos", text);
        QWidget window;
        window.resize(150, 110);
        EXPECT_TRUE(CUtils::RestoreWindowPlacement(&window, "SizelessPos", true)) << text.toStdString();
        EXPECT_EQ(window.size(), QSize(150, 110)) << text.toStdString();
    }
}

// A size kept smaller than what the window holds needs (a setting of an
// earlier version, or one written by hand) opens it large enough to show
// all of it.
TEST(WindowPlacement, AStoredSizeTooSmallForWhatTheWindowHoldsOpensItWhole)
{
    const QRect area = Available();
    CQletConfigControl().SaveUserSettingValue(
        "SmallPos", QString::asprintf("left=%d top=%d right=%d bottom=%d maximized=0", area.left() + 20,
                                      area.top() + 20, area.left() + 120, area.top() + 70));
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* body = new QLabel("body");
    body->setMinimumSize(300, 200);
    layout->addWidget(body);
    layout->addWidget(new QPushButton("OK"));
    ASSERT_TRUE(CUtils::RestoreWindowPlacement(&window, "SmallPos", true));
    window.show();
    EXPECT_GE(window.width(), window.minimumSizeHint().width());
    EXPECT_GE(window.height(), window.minimumSizeHint().height());
    EXPECT_EQ(window.geometry().topLeft(), QPoint(area.left() + 20, area.top() + 20));
    BvnSaveWidgetPicture(&window, "windowkit");
}

TEST(WindowPictures, EveryPictureOfATestKeepsAFileOfItsOwn)
{
    QLabel label("first");
    const QString first = BvnSaveWidgetPicture(&label, "windowkit");
    label.setText("second");
    const QString second = BvnSaveWidgetPicture(&label, "windowkit");
    const QString named = BvnSaveWidgetPicture(&label, "windowkit", "named");
    const QString namedAgain = BvnSaveWidgetPicture(&label, "windowkit", "named");
    const QStringList paths{first, second, named, namedAgain};
    // A set drops equal paths, so four entries mean four different files, although one name was
    // given twice.
    EXPECT_EQ(QSet<QString>(paths.begin(), paths.end()).size(), 4) << paths.join(' ').toStdString();
    for (const QString& path : paths)
        EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
    EXPECT_TRUE(first.endsWith("/WindowPictures.EveryPictureOfATestKeepsAFileOfItsOwn.png"));
}
