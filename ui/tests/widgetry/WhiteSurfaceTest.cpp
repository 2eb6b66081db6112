// The white dialog, page and sheet bases: which controls are white and
// which keep the system's colours, read from what the window shows.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "RecordingPrompts.h"
#include "SystemColours.h"
#include "TabPage.h"
#include "WidgetPictures.h"
#include "XDialog.h"
#include "XPropertySheet.h"

namespace {
constexpr unsigned kCustomId = 1230;

// The same controls on each kind of surface: a check box, a static text, an
// edit box and a check box whose id the surface names as keeping its colours.
void AddSurfaceControls(QWidget* surface)
{
    auto* check = new QCheckBox("Send a copy to me", surface);
    check->setObjectName("1220");
    check->setGeometry(10, 10, 200, 24);
    auto* text = new QLabel("Subject of the mail:", surface);
    text->setGeometry(10, 44, 200, 24);
    auto* edit = new QLineEdit(surface);
    edit->setObjectName("1221");
    edit->setGeometry(10, 78, 200, 26);
    auto* custom = new QCheckBox("Keeps its own colours", surface);
    custom->setObjectName(QString::number(kCustomId));
    custom->setGeometry(10, 114, 200, 24);
}

// The colours shown: beside the check box's text, beside the static text,
// inside the edit box, beside the custom check box and on the surface.
struct SShownColours
{
    QColor check, text, edit, custom, surface;
};

SShownColours ReadColours(QWidget* surface)
{
    const QImage picture = surface->grab().toImage();
    return {picture.pixelColor(200, 12), picture.pixelColor(200, 46), picture.pixelColor(200, 90),
            picture.pixelColor(200, 116), picture.pixelColor(250, 60)};
}

class CTestXDialog : public CXDialog
{
public:
    CTestXDialog() : CXDialog(2905) {}
    int IsControlHavingCustomCtlColor(unsigned id) override { return id == kCustomId; }

protected:
    bool OnInitDialog() override
    {
        setWindowTitle("Mail options");
        resize(280, 150);
        AddSurfaceControls(this);
        return true;
    }
};

class CTestXTabPage : public CXTabPage
{
public:
    CTestXTabPage() : CXTabPage(2906) {}
    int IsControlHavingCustomCtlColor(unsigned id) override { return id == kCustomId; }
};

class CTestXPropertyPage : public CXPropertyPage
{
public:
    int IsControlHavingCustomCtlColor(unsigned id) override { return id == kCustomId; }
};
} // namespace

TEST(WhiteSurface, AnXDialogIsWhiteButItsEditBoxAndTheNamedControlKeepTheSystemColours)
{
    CSystemColoursScope system;
    CTestXDialog dialog;
    BvnTestPrompts().QueueDialog([](QDialog* shown) {
        EXPECT_EQ(shown->objectName(), "2905");
        const SShownColours colours = ReadColours(shown);
        EXPECT_EQ(colours.surface, QColor(Qt::white));
        EXPECT_EQ(colours.check, QColor(Qt::white));
        EXPECT_EQ(colours.text, QColor(Qt::white));
        EXPECT_EQ(colours.edit, kSystemBase);
        EXPECT_EQ(colours.custom, kSystemWindow);
        EXPECT_FALSE(BvnSaveWidgetPicture(shown, "widgetry").isEmpty());
        shown->reject();
    });
    EXPECT_EQ(dialog.DoModal(), QDialog::Rejected);
}

TEST(WhiteSurface, PagesAndSheetsAreWhiteAndOnlyThePagesAskAboutTheirControls)
{
    CSystemColoursScope system;
    const struct
    {
        const char* kind;
        std::function<std::unique_ptr<QWidget>()> make;
        QColor custom; // what the named check box shows
    } kinds[] = {
        {"tab page", [] { return std::unique_ptr<QWidget>(new CTestXTabPage); }, kSystemWindow},
        {"property page", [] { return std::unique_ptr<QWidget>(new CTestXPropertyPage); }, kSystemWindow},
        {"property sheet", [] { return std::unique_ptr<QWidget>(new CXPropertySheet("Sheet")); },
         QColor(Qt::white)},
    };
    for (const auto& kind : kinds) {
        std::unique_ptr<QWidget> surface = kind.make();
        surface->resize(280, 150);
        AddSurfaceControls(surface.get());
        surface->show();
        const SShownColours colours = ReadColours(surface.get());
        EXPECT_EQ(colours.surface, QColor(Qt::white)) << kind.kind;
        EXPECT_EQ(colours.check, QColor(Qt::white)) << kind.kind;
        EXPECT_EQ(colours.text, QColor(Qt::white)) << kind.kind;
        EXPECT_EQ(colours.edit, kSystemBase) << kind.kind;
        EXPECT_EQ(colours.custom, kind.custom) << kind.kind;
    }
}

// A white page inside a white dialog answers for its own controls only.
TEST(WhiteSurface, ANestedSurfaceColoursItsOwnControls)
{
    CSystemColoursScope system;
    CTestXDialog dialog;
    auto* page = new CXTabPage(2907, &dialog); // names no control
    page->setGeometry(0, 150, 280, 150);
    AddSurfaceControls(page);
    dialog.show();
    dialog.resize(280, 300);
    const QImage picture = dialog.grab().toImage();
    EXPECT_EQ(picture.pixelColor(200, 116), kSystemWindow) << "the dialog's own control";
    EXPECT_EQ(picture.pixelColor(200, 150 + 116), QColor(Qt::white)) << "the page's control of the same id";
    EXPECT_EQ(picture.pixelColor(200, 150 + 90), kSystemBase);
}

namespace {
constexpr unsigned kOwnColoursId = 1231;
const QColor kOwnColour(0x30, 0x60, 0x90);

class CTestTwoNamesPage : public CXTabPage
{
public:
    CTestTwoNamesPage() : CXTabPage(2908) {}
    int IsControlHavingCustomCtlColor(unsigned id) override { return id == kCustomId || id == kOwnColoursId; }
};
} // namespace

// Controls added after the surface was shown, also inside a plain control of
// it, follow the same rules; a named control that set its own colours keeps
// them.
TEST(WhiteSurface, ControlsAddedLaterFollowTheRulesAndNamedControlsKeepTheirOwnColours)
{
    CSystemColoursScope system;
    CTestTwoNamesPage page;
    page.resize(280, 190);
    page.show();
    auto* box = new QWidget(&page);
    box->setGeometry(0, 0, 280, 150);
    box->show();
    AddSurfaceControls(box);
    auto* own = new QLabel("Own colours", &page);
    own->setObjectName(QString::number(kOwnColoursId));
    QPalette colours = own->palette();
    colours.setColor(QPalette::Window, kOwnColour);
    own->setPalette(colours);
    own->setAutoFillBackground(true);
    own->setGeometry(10, 156, 200, 24);
    for (QWidget* control : page.findChildren<QWidget*>())
        control->show();

    const SShownColours shown = ReadColours(&page);
    EXPECT_EQ(shown.check, QColor(Qt::white));
    EXPECT_EQ(shown.text, QColor(Qt::white));
    EXPECT_EQ(shown.edit, kSystemBase);
    EXPECT_EQ(shown.custom, kSystemWindow);
    EXPECT_EQ(page.grab().toImage().pixelColor(200, 160), kOwnColour);
}

// A dialog laid into a window as a panel (the element palette beside the
// canvas) stays shown under the keys that close a dialog window: Escape, and
// Return on its default button; a dialog window still closes on Escape.
TEST(DialogPanel, EscapeAndReturnLeaveADialogLaidIntoAWindowShown)
{
    QWidget window;
    CXDialog panel(4336);
    panel.setParent(&window, Qt::Widget);
    auto* button = new QPushButton("Textbox", &panel);
    button->setDefault(true);
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&clicks] { ++clicks; });
    window.resize(200, 100);
    window.show();
    panel.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    button->setFocus();
    for (int press = 0; press < 3; ++press) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    EXPECT_TRUE(panel.isVisible());
    EXPECT_TRUE(button->isVisible());
    EXPECT_EQ(clicks, 3);
    BvnSaveWidgetPicture(&window, "widgetry", "dialog-panel");

    CXDialog dialog(4337);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
}
