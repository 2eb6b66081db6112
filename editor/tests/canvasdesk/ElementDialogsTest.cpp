// The style page and dialog and the tabbed element dialogs, opened from their
// objects on a canvas and driven as a user would.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>

#include <functional>

#include "AutoSizerControl.h"
#include "BasicStyleBoxes.h"
#include "ButtonObjects.h"
#include "ComponentObjects.h"
#include "ControlStyles.h"
#include "ElementPropertyPages.h"
#include "ElementStyleEditor.h"
#include "ExpanderControl.h"
#include "FieldLabel.h"
#include "FormCanvasSupport.h"
#include "FormComponent.h"
#include "FormPages.h"
#include "FormSecurity.h"
#include "HiddenTexts.h"
#include "InputFieldObjects.h"
#include "PageElements.h"
#include "RecordingPrompts.h"
#include "SectionHeader2.h"
#include "ShapeObjects.h"
#include "SimpleBorderStyle.h"
#include "StylePropertyPages.h"
#include "TextBox.h"
#include "TextKindStyles.h"
#include "TextObjects.h"
#include "Utils.h"
#include "VisualElements.h"
#include "lookbenchids.h"
#include "WindowScrolling.h"

namespace {
// Members are destroyed in reverse order, so the canvas goes before the checker and the document
// that the placed objects were made with. Each test or case builds its own fixture, so the count
// of property changes starts at zero.
struct SElDlgFixture
{
    CFormData document;
    CRecordingNameChecker checker;
    std::unique_ptr<CFormTestCanvas> canvas = MakeFormCanvas();

    template <class TKind> TKind* Place(TKind* object, const CRect& rect)
    {
        return PlaceMadeObject(*canvas, document, object, rect);
    }
    // Selects the object and double-clicks it at its centre.
    template <class TDialog = CFormElementPropertyDlg> TDialog* Open(CVisualFormElement* object)
    {
        const CRect rect = object->GetRect();
        const QPoint centre((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
        ClickAt(*canvas, centre);
        QTest::mouseDClick(canvas->viewport(), Qt::LeftButton, {}, canvas->PageToClient(centre));
        // The dialog is asked from the object after the double-click, and the cast checks its
        // kind. A wrong kind or no dialog fails the test here without stopping it, and null is
        // returned.
        auto* dialog = dynamic_cast<TDialog*>(object->GetPropertyDialog());
        EXPECT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog && dialog->isVisible());
        return dialog;
    }
    // Clicks OK, the child button named by its number. A page can refuse to close, so a test that
    // needs the dialog gone checks isVisible itself.
    static void Close(QDialog* dialog)
    {
        QTest::mouseClick(dialog->findChild<QPushButton*>(QString::number(IDOK)), Qt::LeftButton);
    }
};

template <class T = QWidget> T* ElControl(QWidget* parent, int id)
{
    T* control = parent->findChild<T*>(QString::number(id));
    EXPECT_NE(control, nullptr) << id;
    return control;
}

// Key events are used so that the edit sends the same signals as real typing; setText would not
// emit textEdited. The field is empty for a moment after Delete, and each key then gives an
// intermediate value, such as "t" and "ta" on the way to "taken".
void ElRetype(QWidget* parent, int id, const QString& text)
{
    auto* edit = ElControl<QLineEdit>(parent, id);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

void ElShowTab(CPropsDlgTabbed* dialog, int index)
{
    dialog->GetSheet()->setCurrentIndex(index);
}

// The border width edit of a style editor's first simple border box.
QLineEdit* ElBorderWidthEdit(QWidget* host)
{
    return host->findChild<QLineEdit*>(QStringLiteral("9449"));
}
} // namespace

TEST(ElementDialogs, EveryObjectOpensItsDialogOnADoubleClickAndAnUnchangedOpeningRecordsNothing)
{
    using FPlace = std::function<CVisualFormElement*(SElDlgFixture&)>;
    // Each case makes its object from the fixture passed in, since the constructors need that
    // fixture's document, checker or canvas. The std::function type gives lambdas with different
    // return types one common signature.
    struct SCase
    {
        FPlace place;
        QString caption;
        QString id;
    } cases[] = {
        {[](SElDlgFixture& f) {
             return f.Place(new CVisualBoxElement(&f.document), CRect(20, 20, 160, 120));
         },
         "Properties", "5022"},
        {[](SElDlgFixture& f) {
             return f.Place(new CVisualCustomWidget(&f.document, &f.checker), CRect(20, 20, 160, 120));
         },
         "Properties", "5022"},
        {[](SElDlgFixture& f) { return f.Place(new CVisualFieldLabel(&f.document), CRect(20, 20, 120, 40)); },
         "Properties", "5022"},
        {[](SElDlgFixture& f) {
             return f.Place(new CVisualPageProgressBox(&f.document, f.canvas.get()), CRect(20, 20, 170, 38));
         },
         "ProgressBox Properties", "5022"},
        {[](SElDlgFixture& f) {
             return f.Place(new CVisualSaveNCloseButton(&f.document, &f.checker), CRect(20, 20, 140, 45));
         },
         "Save & Close Button", "4988"},
        {[](SElDlgFixture& f) { return f.Place(new CVisualHorizLine(&f.document), CRect(20, 20, 160, 30)); },
         "Style", "5018"},
        {[](SElDlgFixture& f) { return f.Place(new CVisualVertLine(&f.document), CRect(20, 20, 30, 160)); },
         "Vertical Line Properties", "5018"},
    };
    for (const SCase& c : cases) {
        SElDlgFixture f;
        CVisualFormElement* object = c.place(f);
        CFormElementPropertyDlg* dialog = f.Open(object);
        ASSERT_NE(dialog, nullptr) << c.caption.toStdString();
        EXPECT_EQ(dialog->windowTitle(), c.caption);
        EXPECT_EQ(dialog->objectName(), c.id);
        // Nothing the dialog does not draw reaches a screen reader.
        EXPECT_EQ(BvnHiddenLabelsHeard(dialog).join('\n').toStdString(), "") << c.caption.toStdString();
        BvnSaveWidgetPicture(dialog, "canvasdesk",
                             QString::number(object->GetFormElement()->GetElementType()));
        SElDlgFixture::Close(dialog);
        EXPECT_FALSE(dialog->isVisible()) << c.caption.toStdString();
        EXPECT_EQ(f.canvas->propertyChanges, 0) << c.caption.toStdString();
    }
}

TEST(ElementDialogs, TheBoxTitleAndStyleReachTheBoxAtOnceAsOneUndoStepAndItsStylePageHasNoGlobalChoice)
{
    SElDlgFixture f;
    auto* object = f.Place(new CVisualBoxElement(&f.document), CRect(20, 20, 120, 60));
    // This pointer is followed only while the dialog is open, because closing with a change can
    // put a copy of the element into the object.
    auto* box = static_cast<CBoxElement*>(object->GetFormElement());
    auto* dialog = f.Open<CPropsDlgBoxElement2>(object);
    ElRetype(dialog, IDC_BOX_TITLE, "Contact");
    EXPECT_EQ(box->GetTitle(), "Contact");

    ElShowTab(dialog, 1);
    auto* style = static_cast<CPageStyleTab*>(dialog->GetPage(1));
    EXPECT_FALSE(ElControl(style, IDC_STYLE_USE_GLOBAL)->isVisible());
    EXPECT_FALSE(ElControl(style, IDC_STYLE_GLOBAL_HINT)->isVisible());
    EXPECT_TRUE(style->GetPaneHost()->isVisible());
    auto* editor = dynamic_cast<CBoxStyleEditor*>(style->GetStyleEditor());
    ASSERT_NE(editor, nullptr);
    // The box is 100 by 40, so the slider's limit of 20 equals half its shorter side.
    EXPECT_EQ(editor->GetCornerBox()->GetSlider()->maximum(), 20);
    ElRetype(style->GetPaneHost(), 9449, "6");
    EXPECT_EQ(box->GetStyle()->GetBorderStyle()->GetWidth(), 6);
    BvnSaveWidgetPicture(dialog, "canvasdesk", "style");
    SElDlgFixture::Close(dialog);
    // Title and width were both checked on the box while the dialog was still open; the undo step
    // is counted after closing, and the two edits together make one.
    EXPECT_EQ(f.canvas->propertyChanges, 1);
}

TEST(ElementDialogs, UsingTheGlobalStyleHidesTheLabelsPanesStoresAtOnceAndUntickingShowsThemAgain)
{
    SElDlgFixture f;
    auto* object = f.Place(new CVisualFieldLabel(&f.document), CRect(20, 20, 120, 40));
    auto* label = static_cast<CFieldLabel*>(object->GetFormElement());
    // An own style is set first, so the page opens with its panes shown and the check box
    // unticked, whatever a new label starts with.
    label->GetStyle()->SetUseGlobalStyle(false);
    auto* dialog = f.Open<CPropsDlgLabelEx>(object);
    ElShowTab(dialog, 1);
    auto* style = static_cast<CPageStyleTab*>(dialog->GetPage(1));
    auto* useGlobal = ElControl<QCheckBox>(style, IDC_STYLE_USE_GLOBAL);
    EXPECT_TRUE(useGlobal->isVisible());
    EXPECT_FALSE(useGlobal->isChecked());
    EXPECT_TRUE(style->GetPaneHost()->isVisible());
    // The edit takes red, green and blue in hexadecimal, while the stored colour has red in its
    // lowest byte: "102030" is red 0x10, green 0x20 and blue 0x30, stored as 0x302010.
    ElRetype(style->GetPaneHost(), 9473, "102030");
    EXPECT_EQ(label->GetStyle()->GetBgColor()->GetColor(), 0x302010u);
    BvnSaveWidgetPicture(dialog, "canvasdesk", "own");

    // The click lands 5 pixels from the left edge, on the box itself, because the widget can be
    // wider than its box and text, and a click beyond those does not toggle it.
    QTest::mouseClick(useGlobal, Qt::LeftButton, {}, QPoint(5, useGlobal->height() / 2));
    EXPECT_TRUE(label->GetStyle()->UseGlobalStyle());
    EXPECT_FALSE(style->GetPaneHost()->isVisible());
    BvnSaveWidgetPicture(dialog, "canvasdesk", "global");
    QTest::mouseClick(useGlobal, Qt::LeftButton, {}, QPoint(5, useGlobal->height() / 2));
    EXPECT_FALSE(label->GetStyle()->UseGlobalStyle());
    EXPECT_TRUE(style->GetPaneHost()->isVisible());
    // The label's own colour outlives the switch to the global style, in the edit as well as in
    // the stored style, so unticking brings back what the user had set.
    EXPECT_EQ(ElControl<QLineEdit>(style->GetPaneHost(), 9473)->text(), "102030");
    EXPECT_EQ(label->GetStyle()->GetBgColor()->GetColor(), 0x302010u);
    SElDlgFixture::Close(dialog);
    EXPECT_EQ(f.canvas->propertyChanges, 1);
}

// The label's font box, opened by a click on its header, shows every control
// in the style page, the host's own scroll bar bringing it into sight: the
// host scrolls only down, so the dialog is as wide as the box.
TEST(ElementDialogs, TheLabelsOpenedFontBoxShowsEveryControl)
{
    SElDlgFixture f;
    auto* object = f.Place(new CVisualFieldLabel(&f.document), CRect(20, 20, 120, 40));
    static_cast<CFieldLabel*>(object->GetFormElement())->GetStyle()->SetUseGlobalStyle(false);
    auto* dialog = f.Open<CPropsDlgLabelEx>(object);
    ElShowTab(dialog, 1);
    CExpanderControl* host = static_cast<CPageStyleTab*>(dialog->GetPage(1))->GetPaneHost();
    CSectionHeader2* header = nullptr;
    ASSERT_TRUE(host->Find("Font Style", header));
    header->grab(); // the caption's box is measured when it is drawn
    QTest::mouseClick(header, Qt::LeftButton, {}, header->GetCaptionBox().center().toPoint());
    ASSERT_TRUE(header->IsExpanded());
    // Each control must be reachable by scrolling the host, since existing as a child says nothing
    // about being seen. The message gives the position and the widths because the host cannot
    // scroll sideways to a control that sticks out.
    for (int id : {lookbench::IDC_EDIT_FONT_SIZE, lookbench::IDC_COMBO_SIZE_UNITS,
                   lookbench::IDC_BUTTON_TEXT_COLOR, lookbench::IDC_CHECK_BOLD}) {
        auto* control = host->findChild<QWidget*>(QString::number(id));
        ASSERT_NE(control, nullptr) << id;
        EXPECT_TRUE(BvnScrollIntoSight(host, control))
            << id << " at " << control->mapTo(host, QPoint(0, 0)).x() << "+" << control->width()
            << " in a host " << host->width() << " wide";
    }
    BvnSaveWidgetPicture(dialog, "canvasdesk");
    SElDlgFixture::Close(dialog);
}

TEST(ElementDialogs, TheLineDialogOpenedTwiceReusesItsEditorAndAChangeIsOneUndoStep)
{
    SElDlgFixture f;
    auto* object = f.Place(new CVisualHorizLine(&f.document), CRect(20, 20, 160, 30));
    auto* line = static_cast<CLineElement*>(object->GetFormElement());
    auto* dialog = f.Open<CPropsDlgStyle>(object);
    CElementStyleEditor* editor = dialog->GetStyleEditor();
    ASSERT_NE(editor, nullptr);
    // The editor pointer and the pane count of the first opening are kept for comparison: a second
    // opening that built everything again would show a new editor or more panes.
    const int panes = dialog->GetPaneHost()->GetPaneCount();
    EXPECT_EQ(ElControl<QLabel>(dialog, 9467)->text(), "Width:");
    ElRetype(dialog, 9449, "5");
    EXPECT_EQ(line->GetStyle()->GetWidth(), 5);
    BvnSaveWidgetPicture(dialog, "canvasdesk", "width5");
    SElDlgFixture::Close(dialog);
    EXPECT_EQ(f.canvas->propertyChanges, 1);

    dialog = f.Open<CPropsDlgStyle>(object);
    EXPECT_EQ(dialog->GetStyleEditor(), editor);
    EXPECT_EQ(dialog->GetPaneHost()->GetPaneCount(), panes);
    EXPECT_EQ(ElBorderWidthEdit(dialog->GetPaneHost())->text(), "5");
    SElDlgFixture::Close(dialog);
    EXPECT_EQ(f.canvas->propertyChanges, 1);
}

namespace {
// A label at (100, 100)-(180, 120) on page 0 and text boxes placed by the
// test, each on the page it names.
struct SElLabelFixture : SElDlgFixture
{
    CVisualFieldLabel* object = Place(new CVisualFieldLabel(&document), CRect(100, 100, 180, 120));
    // Reads the element from the object on each call, so a check after closing sees the element
    // the object holds then, even if a change has replaced it.
    CFieldLabel* Label() const { return static_cast<CFieldLabel*>(object->GetFormElement()); }
    CFormPageContainer* Pages() { return document.GetPageContainer(); }
    SElLabelFixture()
    {
        // The label is entered on page 0 and a second page is added, so that Field can put a box
        // on page 1 and GetPage finds it.
        Pages()->GetCreatePage(0)->AddElement(Label());
        Pages()->InsertPage(1, new CFormPage);
    }
    // The box is placed on the canvas and entered on the named page of the document. The page
    // number affects only the document side, so a field can lie right beside the label in
    // coordinates and still belong to another page.
    CTextBox* Field(const QString& name, const CRect& rect, int page = 0)
    {
        auto* box =
            static_cast<CTextBox*>(PlaceObject<CVisualTextBox>(*canvas, document, rect)->GetFormElement());
        box->SetName(name);
        Pages()->GetPage(page)->AddElement(box);
        return box;
    }
    QComboBox* LabelFor(QWidget* dialog) const { return ElControl<QComboBox>(dialog, IDC_LABEL_FOR); }
};
} // namespace

// With the label at (100, 100)-(180, 120), a field on the right counts when its left edge is less
// than 10 beyond 180 and its top less than 15 below 100; a field below counts when its left edge
// is less than 20 beyond 100. The cases stand on both sides of these limits: 189 passes and 190
// fails, 114 passes and 115 fails, 119 passes and 120 fails.
TEST(LabelPage, TheFieldJustRightOrJustBelowOnTheLabelsPageIsGuessed)
{
    struct SCase
    {
        CRect field;
        int page;
        QString guessed; // empty: "===Select==="
    } cases[] = {
        {CRect(189, 114, 260, 134), 0, "Field"}, // 9 right of the right edge, 14 below the top
        {CRect(190, 100, 260, 120), 0, ""},      // 10 right: too far
        {CRect(180, 115, 260, 135), 0, ""},      // 15 below the top: too low
        {CRect(119, 129, 200, 149), 0, "Field"}, // just below, 19 right of the left edge
        {CRect(120, 129, 200, 149), 0, ""},      // 20 right of the left edge
        {CRect(180, 100, 260, 120), 1, ""},      // right beside, but on another page
    };
    for (const SCase& c : cases) {
        SElLabelFixture f;
        f.Field("Field", c.field, c.page);
        auto* dialog = f.Open<CPropsDlgLabelEx>(f.object);
        QComboBox* list = f.LabelFor(dialog);
        EXPECT_EQ(list->itemText(0), "===Select===");
        // The list holds the "===Select===" row and the fields on the label's own page, so it has
        // 2 rows for a field on page 0 and 1 row for a field on page 1.
        EXPECT_EQ(list->count(), c.page == 0 ? 2 : 1) << c.field.left << "," << c.field.top;
        EXPECT_EQ(list->currentText(), c.guessed.isEmpty() ? QString("===Select===") : c.guessed)
            << c.field.left << "," << c.field.top;
        // Shown, not stored: the label and its generated page stay as they
        // were until the user chooses.
        SElDlgFixture::Close(dialog);
        EXPECT_EQ(f.Label()->GetLabelFor(), "");
        EXPECT_EQ(f.canvas->propertyChanges, 0);
        if (c.guessed.isEmpty())
            continue;
        // The guess chosen with the keyboard (away and back) is stored.
        dialog = f.Open<CPropsDlgLabelEx>(f.object);
        list = f.LabelFor(dialog);
        list->setFocus();
        // Up selects "===Select===" in row 0 and Down returns to the guess in row 1. The text ends
        // as it began, but now the user has made a choice, so closing stores it.
        QTest::keyClick(list, Qt::Key_Up);
        QTest::keyClick(list, Qt::Key_Down);
        EXPECT_EQ(list->currentText(), c.guessed);
        SElDlgFixture::Close(dialog);
        EXPECT_EQ(f.Label()->GetLabelFor(), c.guessed);
    }
}

TEST(LabelPage, AStoredNameThatIsGoneSelectsTheGuessAndSelectStoresNoName)
{
    SElLabelFixture f;
    // "Below" starts 5 under the label's bottom edge and level with its left edge, so it is the
    // guess, while "Away" is too far off. "Removed" names neither field, so the stored name cannot
    // be selected.
    f.Field("Below", CRect(100, 125, 200, 145));
    f.Field("Away", CRect(300, 300, 360, 320));
    f.Label()->SetLabelFor("Removed");
    auto* dialog = f.Open<CPropsDlgLabelEx>(f.object);
    QComboBox* list = f.LabelFor(dialog);
    EXPECT_EQ(list->currentText(), "Below");
    BvnSaveWidgetPicture(dialog, "canvasdesk");
    // The rows follow the order in which the fields were added: 0 is "===Select===", 1 is "Below"
    // and 2 is "Away".
    list->setCurrentIndex(2);
    EXPECT_EQ(list->currentText(), "Away");
    SElDlgFixture::Close(dialog);
    EXPECT_EQ(f.Label()->GetLabelFor(), "Away");
    EXPECT_EQ(f.canvas->propertyChanges, 1);

    dialog = f.Open<CPropsDlgLabelEx>(f.object);
    // "Below" still lies next to the label, but a stored name that exists takes precedence over
    // the guess.
    EXPECT_EQ(f.LabelFor(dialog)->currentText(), "Away");
    f.LabelFor(dialog)->setCurrentIndex(0);
    SElDlgFixture::Close(dialog);
    EXPECT_EQ(f.Label()->GetLabelFor(), "");
}

TEST(LabelPage, FindSelectsTheChosenFieldAndTheAlignmentsAndTextReachTheLabelAtOnce)
{
    SElLabelFixture f;
    f.Field("Email", CRect(300, 300, 360, 320));
    f.Field("Phone", CRect(300, 340, 360, 360));
    auto* dialog = f.Open<CPropsDlgLabelEx>(f.object);
    // The answer is queued before the click because the finder opens and closes while the click is
    // handled: the list is expected to show "Phone" as soon as the click returns. Typing "pho"
    // finds it, so case is ignored.
    BvnTestPrompts().QueueDialog([](QDialog* finder) {
        QTest::keyClicks(ElControl<QLineEdit>(finder, 2652), "pho");
        finder->accept();
    });
    QTest::mouseClick(ElControl<QPushButton>(dialog, IDC_LABEL_FIND), Qt::LeftButton);
    EXPECT_EQ(f.LabelFor(dialog)->currentText(), "Phone");
    EXPECT_EQ(f.Label()->GetLabelFor(), ""); // not applied at once

    struct SAlign
    {
        int horizontal;
        int vertical;
        CTextBlock::EHAlign h;
        CTextBlock::EVAlign v;
    } aligns[] = {{IDC_LABEL_LEFT, IDC_LABEL_TOP, CTextBlock::eHAlignLeft, CTextBlock::eVAlignTop},
                  {IDC_LABEL_CENTER, IDC_LABEL_MIDDLE, CTextBlock::eHAlignCenter, CTextBlock::eVAlignCenter},
                  {IDC_LABEL_RIGHT, IDC_LABEL_BOTTOM, CTextBlock::eHAlignRight, CTextBlock::eVAlignBottom}};
    // Each pass clicks one button of the horizontal group and one of the vertical group and then
    // checks both, so a click in one group must not disturb the other. The last pass leaves right
    // and bottom, which the reopened dialog must show.
    for (const SAlign& a : aligns) {
        QTest::mouseClick(ElControl<QRadioButton>(dialog, a.horizontal), Qt::LeftButton, {}, QPoint(5, 8));
        QTest::mouseClick(ElControl<QRadioButton>(dialog, a.vertical), Qt::LeftButton, {}, QPoint(5, 8));
        EXPECT_EQ(f.Label()->GetHorizAlign(), a.h);
        EXPECT_EQ(f.Label()->GetVerticalAlign(), a.v);
    }
    auto* text = ElControl<QPlainTextEdit>(dialog, IDC_LABEL_TEXT);
    text->selectAll();
    QTest::keyClicks(text, "Your phone");
    QString stored;
    f.Label()->GetText(stored);
    EXPECT_EQ(stored, "Your phone");
    SElDlgFixture::Close(dialog);
    EXPECT_EQ(f.Label()->GetLabelFor(), "Phone");

    // Loading shows the stored alignments.
    dialog = f.Open<CPropsDlgLabelEx>(f.object);
    EXPECT_TRUE(ElControl<QRadioButton>(dialog, IDC_LABEL_RIGHT)->isChecked());
    EXPECT_TRUE(ElControl<QRadioButton>(dialog, IDC_LABEL_BOTTOM)->isChecked());
    SElDlgFixture::Close(dialog);
}

TEST(ElementDialogs, TheProgressBoxTextReachesTheCanvasAsTyped)
{
    SElDlgFixture f;
    auto* object = f.Place(new CVisualPageProgressBox(&f.document, f.canvas.get()), CRect(20, 20, 170, 38));
    auto* dialog = f.Open<CPropsDlgProgressBox>(object);
    // The caption is compared before the dialog closes, and "%d" must be stored as typed, not
    // filled in. All the keystrokes together count as one change.
    ElRetype(dialog, IDC_PROGRESS_TEXT, "Step %d");
    EXPECT_EQ(object->GetFormElement()->GetCaption(), "Step %d");
    SElDlgFixture::Close(dialog);
    EXPECT_EQ(f.canvas->propertyChanges, 1);
}

TEST(ElementDialogs, TheSaveAndCloseMessagesPageWritesTheFormsMessageWhenLeft)
{
    SElDlgFixture f;
    // The message belongs to the form's data, not to the button, so it is set before the dialog
    // opens and read back from the document.
    f.document.GetFormPersistData()->SetSavedMessage("Saved.");
    auto* object = f.Place(new CVisualSaveNCloseButton(&f.document, &f.checker), CRect(20, 20, 140, 45));
    auto* dialog = f.Open<CPropsDlgSaveButton>(object);
    dialog->GetSheet()->SetActivePage(1);
    auto* message = ElControl<QPlainTextEdit>(dialog, IDC_SAVED_MESSAGE);
    EXPECT_EQ(message->toPlainText(), "Saved.");
    QCoreApplication::processEvents();
    BvnSaveWidgetPicture(dialog, "canvasdesk", "messages");
    // Leaving the page writes its text back, so a message that was not edited must come through
    // unchanged.
    dialog->GetSheet()->SetActivePage(0);
    EXPECT_EQ(f.document.GetFormPersistData()->GetSavedMessage(), "Saved.");
    dialog->GetSheet()->SetActivePage(1);
    message->selectAll();
    QTest::keyClicks(message, "Your entries are kept.");
    // Here the messages page is still in front when OK is pressed, so closing must write the
    // message too.
    SElDlgFixture::Close(dialog);
    EXPECT_EQ(f.document.GetFormPersistData()->GetSavedMessage(), "Your entries are kept.");
}

TEST(ElementDialogs, ARefusedWidgetNameKeepsTheDialogOpenAndABrowsedScriptArrivesOnlyWhenSaved)
{
    SElDlgFixture f;
    auto* object = f.Place(new CVisualCustomWidget(&f.document, &f.checker), CRect(20, 20, 160, 120));
    auto* widget = static_cast<CCustomFormWidget*>(object->GetFormElement());
    f.checker.refused << "taken";
    auto* dialog = f.Open<CPropsDlgCustomWidget>(object);
    auto* html = ElControl<QPlainTextEdit>(dialog, IDC_CUSTOM_HTML);
    QTest::keyClicks(html, "<b>x</b>");
    ElRetype(dialog, IDC_CUSTOM_NAME, "taken");
    // The checker refuses this name, so OK must leave the dialog open with the text still in the
    // edit for correction. The last name asked shows that the checker was consulted about it.
    SElDlgFixture::Close(dialog);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(ElControl<QLineEdit>(dialog, IDC_CUSTOM_NAME)->text(), "taken");
    EXPECT_EQ(f.checker.asked.last(), "taken");

    ElRetype(dialog, IDC_CUSTOM_NAME, "widget1");
    ElShowTab(dialog, 1);
    // The path is queued first because the click runs the file chooser, which takes it as its
    // answer.
    BvnTestPrompts().QueuePath("/tmp/widgets/slider.js");
    QTest::mouseClick(ElControl<QPushButton>(dialog, IDC_CUSTOM_JS_BROWSE), Qt::LeftButton);
    const SPromptRecord& chooser = BvnTestPrompts().Last();
    EXPECT_EQ(chooser.kind, EPromptKind::OpenFile);
    EXPECT_EQ(chooser.fileChooser.title, "Select Javascript File");
    EXPECT_EQ(chooser.fileChooser.filters, CUtils::FilterToNameFilters("Javascript Files (*.js)|*.js||"));
    EXPECT_EQ(ElControl<QLineEdit>(dialog, IDC_CUSTOM_JS_FILE)->text(), "/tmp/widgets/slider.js");
    EXPECT_EQ(widget->GetJSFilePath(), "");
    BvnSaveWidgetPicture(dialog, "canvasdesk", "script");
    SElDlgFixture::Close(dialog);
    EXPECT_FALSE(dialog->isVisible());
    widget = static_cast<CCustomFormWidget*>(object->GetFormElement()); // the change put a copy in place
    EXPECT_EQ(widget->GetJSFilePath(), "/tmp/widgets/slider.js");
    EXPECT_EQ(widget->GetHTMLCode(), "<b>x</b>");
    EXPECT_EQ(widget->GetName(), "widget1");
    // The refused attempt must not count: name, code and script arrive together as one change at
    // the second OK.
    EXPECT_EQ(f.canvas->propertyChanges, 1);
}
