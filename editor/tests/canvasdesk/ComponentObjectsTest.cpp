// The component objects: calculated field, date picker, captcha and custom
// widget, drawn, checked, and made by the factory.
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

#include "CalcField.h"
#include "CanvasDeskTestSupport.h"
#include "Captcha.h"
#include "ComponentObjects.h"
#include "DatePicker.h"
#include "DlgAddCaptcha.h"
#include "FormCanvasSupport.h"
#include "FormComponent.h"
#include "FormStyle2.h"
#include "HTMLFont.h"
#include "PaintRecorder.h"
#include "VisualElementFactory.h"
#include "testsettings.h"

namespace {
// The painter calls of one Draw of object into rect.
template <class TObject> std::unique_ptr<CPaintRecorder> ComponentPaint(TObject* object, const CRect& rect)
{
    // The recorder lives on the heap so that it keeps its address when it is handed to the caller.
    // The painter is declared after it and ends on return, while its device still exists.
    auto recorder = std::make_unique<CPaintRecorder>(QSize(400, 300));
    QPainter painter(recorder.get());
    object->Draw(&painter, rect);
    return recorder;
}

// One single call must match in both colour and bounds; the right colour in another place does not
// count.
bool ComponentHasFill(const CPaintRecorder& recorder, const QColor& colour, const QRectF& bounds)
{
    for (const SPaintCall& call : recorder.Calls())
        if (call.Filled() && call.brush.color() == colour && call.bounds == bounds)
            return true;
    return false;
}

// PNG keeps the colours exactly, which lets a test look for them pixel by pixel. The result is
// false if the file could not be written.
bool ComponentWritePicture(const QString& path, QColor colour = Qt::yellow, int side = 20)
{
    QImage picture(side, side, QImage::Format_RGB32);
    picture.fill(colour);
    return picture.save(path, "PNG");
}
} // namespace

// Objects are made by type number, by class name and from an existing element. The name checker
// given to the factory must reach the objects as their error handler.
TEST(ComponentObjects, TheFactoryMakesTheComponentsByNameAndByElement)
{
    CFormData document;
    CRecordingNameChecker checker;
    CVisualElementFactory factory(&document, &checker, nullptr);
    const struct
    {
        int type;
        const char* kind;
        CRect rect;
    } kinds[] = {{48, "CalculationField", CRect(0, 0, 120, 22)},
                 {55, "DatePicker", CRect(0, 0, 140, 22)},
                 {56, "CustomWidget", CRect(0, 0, 140, 140)}};
    for (const auto& c : kinds) {
        // The caller owns what the factory makes, hence the unique_ptr here and below.
        std::unique_ptr<CVisualFormElement> object(factory.CreateBasicElement(c.type));
        ASSERT_NE(object, nullptr) << c.type;
        EXPECT_EQ(object->GetType(), c.kind);
        EXPECT_EQ(object->GetRect(), c.rect) << c.type;
        EXPECT_EQ(object->GetErrorHandler(), &checker);
    }

    std::unique_ptr<CVisualFormElement> captcha(factory.CreateComponent("CCaptcha"));
    std::unique_ptr<CVisualFormElement> calc(factory.CreateComponent("CCalcField"));
    std::unique_ptr<CVisualFormElement> date(factory.CreateComponent("CDatePicker"));
    EXPECT_NE(dynamic_cast<CVisualCaptcha*>(captcha.get()), nullptr);
    EXPECT_NE(dynamic_cast<CVisualCalcField*>(calc.get()), nullptr);
    EXPECT_NE(dynamic_cast<CVisualCalendar*>(date.get()), nullptr);
    // The casts above already give null for a null object, so this check is only needed before the
    // object itself is used.
    ASSERT_NE(captcha, nullptr);
    EXPECT_EQ(captcha->GetRect(), CRect(0, 0, 245, 130));
    EXPECT_EQ(captcha->GetType(), "Captcha");
    // The general call and the captcha's own one must give the same dialog, not two.
    EXPECT_EQ(captcha->GetPropertyDialog(), dynamic_cast<CVisualCaptcha*>(captcha.get())->GetCaptchaDialog());

    // A captcha element of a loaded document, and the copy, which has no
    // name checker.
    CCaptcha element;
    // The element is a local declared before the object, so it outlives the object that shows it.
    std::unique_ptr<CVisualFormElement> loaded(factory.CreateVisualElement(&element));
    EXPECT_NE(dynamic_cast<CVisualCaptcha*>(loaded.get()), nullptr);
    std::unique_ptr<CDiagramEntity> copy(captcha->Clone());
    ASSERT_NE(dynamic_cast<CVisualCaptcha*>(copy.get()), nullptr);
    EXPECT_EQ(static_cast<CVisualCaptcha*>(copy.get())->GetErrorHandler(), nullptr);
    std::unique_ptr<CDiagramEntity> calcCopy(calc->Clone());
    // Unlike the captcha's copy, the copy of a calculated field keeps the name checker of its
    // source.
    EXPECT_EQ(static_cast<CVisualFormElement*>(calcCopy.get())->GetErrorHandler(), &checker);
}

TEST(ComponentObjects, CalcFieldShowsItsFormulaAndAnEmptyOneStopsTheCheck)
{
    CFormData document;
    MakePages(document, 1);
    auto* field = static_cast<CCalcField*>(
        AddFormElement(document, new CCalcField, "total", CRect(20, 20, 160, 42), 0));
    // The host is made once the element is in the document, so that the desk has an object for it
    // that can be found by name.
    CDeskHost host(document);
    auto* object = dynamic_cast<CVisualCalcField*>(host.Object("total"));
    ASSERT_NE(object, nullptr);
    // With no formula a sample text is shown, with a blank in front. A real formula is shown as
    // "=" and the formula, without the blank.
    EXPECT_EQ(ComponentPaint(object, CRect(20, 20, 160, 42))->Text(), " =calculate()");

    // The answer is queued before the check, because the message box comes up inside Validate.
    BvnTestPrompts().QueueButton(IDOK);
    EXPECT_FALSE(host.Desk().Validate());
    EXPECT_EQ(
        BvnTestPrompts().Last().messageBox.text,
        "Calculation Field 'total' : The formula is empty. Please provide a formula for the calculation.");
    // A failed check also selects the object at fault.
    EXPECT_TRUE(object->IsSelected());

    // Only the element is changed; the object reads the formula when it draws and when it is
    // checked, so nothing has to be refreshed.
    field->SetFormula("a+b");
    EXPECT_EQ(ComponentPaint(object, CRect(20, 20, 160, 42))->Text(), "=a+b");
    EXPECT_TRUE(host.Desk().Validate());
    SaveDeskPicture(host.Desk(), "calc");
}

TEST(ComponentObjects, ANewDatePickerTakesTheDefaultIconAndOneWhoseIconIsGoneIsDrawnWithItUnchanged)
{
    QTemporaryDir folder;
    const QString own = folder.filePath("own.png");
    const QString fallback = folder.filePath("default.png");
    ASSERT_TRUE(ComponentWritePicture(own, Qt::yellow));
    // Colour and size both differ from the first picture, 16 against 20, so either one tells which
    // file was used.
    ASSERT_TRUE(ComponentWritePicture(fallback, Qt::green, 16));
    BvnSetAppSettingValue("CalendarDefaultIcon", fallback);
    // Looks through the whole grabbed desk for one pixel of exactly this colour.
    const auto showsColour = [](CCanvasDesk& desk, QColor colour) {
        const QImage shown = desk.grab().toImage();
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (shown.pixelColor(x, y) == colour)
                    return true;
        return false;
    };

    // Read and drawn, the element keeps what it holds; a missing icon is
    // drawn as the default one while the setting names one.
    const struct
    {
        bool deleted;
        bool setting;
        // The invalid colour in the last row equals neither yellow nor green, so neither icon may
        // be seen there.
        QColor drawn;
    } cases[] = {{false, true, Qt::yellow}, {true, true, Qt::green}, {true, false, QColor()}};
    for (const auto& c : cases) {
        // The setting outlives the round, so the row without it has to come last.
        if (!c.setting)
            BvnRemoveAppSettingValue("CalendarDefaultIcon");
        CFormData document;
        MakePages(document, 1);
        auto* picker = static_cast<CDatePicker*>(
            AddFormElement(document, new CDatePicker, "when", CRect(20, 20, 160, 42), 0));
        // No file "gone.png" is ever written, so this path stands for a deleted icon.
        const QString path = c.deleted ? folder.filePath("gone.png") : own;
        picker->SetImageFile(path);
        CDeskHost host(document);
        ASSERT_EQ(static_cast<CVisualFormElement*>(host.Object("when"))->GetFormElement(), picker);
        SaveDeskPicture(host.Desk(), "datepicker");
        // The default icon may only be drawn in place of the missing one. Its path must not get
        // into the element, or saving the form would change it.
        EXPECT_EQ(picker->GetImageFile(), path);
        int width = 0;
        int height = 0;
        picker->GetImageSize(width, height);
        // The size stays 20 by 20 even where the default icon, 16 by 16, is drawn instead.
        EXPECT_EQ(QSize(width, height), QSize(20, 20)) << path.toStdString();
        for (QColor colour : {QColor(Qt::yellow), QColor(Qt::green)})
            EXPECT_EQ(showsColour(host.Desk(), colour), colour == c.drawn)
                << path.toStdString() << " " << colour.name().toStdString();
    }

    // A new one, as the palette adds it, starts with the default icon.
    BvnSetAppSettingValue("CalendarDefaultIcon", fallback);
    CFormData document;
    MakePages(document, 1);
    CDeskHost host(document);
    CVisualElementFactory factory(&document, nullptr, &host.Desk());
    CVisualFormElement* added = factory.CreateComponent(CDatePicker::GetObjectName());
    host.Desk().AddNewObjectCentred(added);
    auto* picker = dynamic_cast<CDatePicker*>(added->GetFormElement());
    ASSERT_NE(picker, nullptr);
    // The test sets no image file this time: both the path and the size of 16 come from the
    // default icon.
    EXPECT_EQ(picker->GetImageFile(), fallback);
    int width = 0;
    int height = 0;
    picker->GetImageSize(width, height);
    EXPECT_EQ(QSize(width, height), QSize(16, 16));
    // Removed again so that later tests do not start with this icon, whose folder is deleted at
    // the end.
    BvnRemoveAppSettingValue("CalendarDefaultIcon");
}

TEST(ComponentObjects, CaptchaDrawsItsImageInstructionEntryBoxAndRefreshLink)
{
    CFormData document;
    CVisualCaptcha object(&document, nullptr);
    auto* captcha = static_cast<CCaptcha*>(object.CreateFormElement());
    // The test takes ownership of the element. Declared after the visual object, it is freed
    // before it.
    std::unique_ptr<CFormElement> owned(captcha);
    captcha->Set("abc", 150, 40, 4, 2, true);
    // The part between {link} and {/link} is the one looked for below in blue.
    captcha->SetInstrn("Type the code", "Can't read? {link}Refresh{/link}");
    const CRect rect(10, 20, 255, 150);
    const auto recorder = ComponentPaint(&object, rect);

    // The image box starts at the top left corner of the rectangle and has the 150 by 40 given to
    // Set.
    EXPECT_TRUE(ComponentHasFill(*recorder, QColor(204, 204, 204), QRectF(10, 20, 150, 40)));
    QRectF instruction;
    QRectF link;
    for (const SPaintCall& call : recorder->OfKind(SPaintCall::Text)) {
        if (call.text.contains("Type"))
            instruction = call.bounds;
        if (call.text.contains("Refresh")) {
            link = call.bounds;
            EXPECT_EQ(call.pen.color(), QColor(0, 0, 255));
        }
    }
    ASSERT_FALSE(instruction.isNull());
    // 5 right of the rectangle's left edge at 10. The top must be at least 20 + 40 = 60, the
    // bottom of the image.
    EXPECT_EQ(instruction.left(), 15);
    EXPECT_GE(instruction.top(), 60);
    // The entry box: 120 wide from 5 right of the edge, under the text.
    bool entryBox = false;
    for (const SPaintCall& call : recorder->Calls())
        if (call.Filled() && call.bounds.left() == 15 && call.bounds.width() == 120 &&
            call.bounds.top() > instruction.top())
            entryBox = true;
    EXPECT_TRUE(entryBox);
    ASSERT_FALSE(link.isNull());
    EXPECT_GT(link.top(), instruction.bottom());

    // The steps carry the point on.
    QImage image(300, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Passed on from step to step, so the order of the calls matters: each leaves in it the place
    // it has reached.
    QPoint point;
    object.DrawCaptchaText(&painter, rect, point);
    // The bottom right corner of the image: 10 + 150 and 20 + 40.
    EXPECT_EQ(point, QPoint(160, 60));
    object.DrawEditBox(&painter, rect, point);
    // Across, 10 + 5 + 120 = 135, the right end of the entry box. Down, 22 on from the 60 left by
    // the step before.
    EXPECT_EQ(point, QPoint(135, 82));
}

// The result is cut to a whole number, not rounded: 13 gives 7.8 and so 7. For 10 and 11 the sums
// are 6 and 6.6, which the minimum lifts to 7, and 20 gives 12.
TEST(ComponentObjects, CaptchaRefreshTextIsThreeFifthsOfThePageFontButAtLeast7)
{
    const struct
    {
        const char* pixels;
        double size;
    } cases[] = {{"10", 7}, {"11", 7}, {"20", 12}, {"13", 7}};
    for (const auto& c : cases) {
        CHTMLFont font;
        font.SetFontSize(c.pixels, "px");
        EXPECT_EQ(CVisualCaptcha::GetRefreshFont(&font).m_dPointSize, c.size) << c.pixels;
    }
}

TEST(ComponentObjects, CaptchaDialogRedrawsTheCanvasForTheSizeNotForTheLines)
{
    CFormData document;
    MakePages(document, 1);
    AddFormElement(document, new CCaptcha, "captcha", CRect(20, 20, 265, 150), 0);
    CDeskHost host(document);
    QApplication::processEvents(); // the canvas paints once shown on the screen
    auto* object = dynamic_cast<CVisualCaptcha*>(host.Object("captcha"));
    ASSERT_NE(object, nullptr);
    // The object is selected first, as the next call opens the properties of whatever is selected.
    host.Desk().SelectObject(object);
    host.Desk().ShowPropertiesOfSelected();
    CDlgAddCaptcha* dialog = object->GetCaptchaDialog();
    ASSERT_TRUE(dialog->isVisible());
    EXPECT_FALSE(BvnSaveWidgetPicture(dialog, "canvasdesk", "captcha").isEmpty());

    const struct
    {
        int id;
        bool redrawn;
    } cases[] = {{CCaptchaPageGeneral::IDC_EDIT_WIDTH, true}, {CCaptchaPageGeneral::IDC_EDIT_LINES, false}};
    for (const auto& c : cases) {
        // The dialog's fields carry their id, written as a number, as object name.
        auto* edit = dialog->findChild<QLineEdit*>(QString::number(c.id));
        ASSERT_NE(edit, nullptr);
        SPaintCounter paints;
        // The filter is on the viewport only while the key is typed, and the counter is new in
        // each round, so that other paints are not counted.
        host.Desk().viewport()->installEventFilter(&paints);
        // With the old text selected, the typed "3" replaces it instead of being added to it.
        edit->selectAll();
        QTest::keyClicks(edit, "3");
        host.Desk().viewport()->removeEventFilter(&paints);
        EXPECT_EQ(paints.paints > 0, c.redrawn) << c.id;
    }
    SaveDeskPicture(host.Desk(), "captcha");
}

TEST(ComponentObjects, CustomWidgetIsAGreyBoxWithADarkOutline)
{
    CFormData document;
    CVisualCustomWidget object(&document, nullptr);
    EXPECT_EQ(object.GetRect(), CRect(0, 0, 140, 140));
    // The corners are given the wrong way round, right before left and bottom before top. The box
    // must still be drawn from 10, 10 with a size of 40 by 30.
    const auto recorder = ComponentPaint(&object, CRect(50, 40, 10, 10));
    EXPECT_TRUE(ComponentHasFill(*recorder, QColor(238, 238, 238), QRectF(10, 10, 40, 30)));
    // For the outline only the colour is checked, not where it runs.
    bool outlined = false;
    for (const SPaintCall& call : recorder->Calls())
        if (call.Stroked() && call.pen.color() == QColor(51, 51, 51))
            outlined = true;
    EXPECT_TRUE(outlined);
}
