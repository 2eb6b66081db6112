// The property dialogs of the input fields and of the calculated field and
// date picker, opened from their objects on the form editor and driven as a
// user would; the element is checked afterwards.
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "CalcField.h"
#include "CanvasDeskTestSupport.h"
#include "DatePicker.h"
#include "DlgFormula.h"
#include "ErrorHandler.h"
#include "FileUpload.h"
#include "FormDataValidator.h"
#include "FormLocale.h"
#include "HiddenElement.h"
#include "InputFieldDialogs.h"
#include "MultilineText.h"
#include "SheetCalcEditor.h"
#include "TextBox.h"
#include "WebPictureIds.h"
#include "calcedids.h"
#include "testsettings.h"

namespace {
// A form of one page with the document's own name checker; the elements
// are added before the editor starts.
struct SInputDlgFixture : SDeskDocumentFixture
{
    SInputDlgFixture() : SDeskDocumentFixture(1) {}
    // Hides the base's Add to supply a default rectangle. Called without a template argument it
    // returns a CFormElement, which the tests cast to the class belonging to the type they passed.
    template <class TElement = CFormElement>
    TElement* Add(EElementType type, const QString& name, const CRect& rect = CRect(20, 20, 160, 42))
    {
        return SDeskDocumentFixture::Add<TElement>(type, name, rect);
    }
    // For classes the test creates itself, such as CCalcField and CDatePicker, instead of naming
    // an EElementType. The cast holds because the element added is the one just made.
    template <class TElement>
    TElement* AddMade(const QString& name, const CRect& rect = CRect(20, 20, 160, 42))
    {
        return static_cast<TElement*>(AddFormElement(document, new TElement, name, rect, 0));
    }
    // The property dialog of the named object, shown as a double click
    // shows it.
    template <class TDialog> TDialog* Open(const QString& name)
    {
        // Works only after Start(). Returns null when no object has this name or its dialog is of
        // another class, so callers assert the result before using it.
        CVisualFormObject* object = host->Object(name);
        if (!object)
            return nullptr;
        // Any earlier selection is dropped first, so that the properties shown belong to this
        // object alone.
        Desk().UnselectAll();
        Desk().SelectObject(object);
        Desk().ShowPropertiesOfSelected();
        auto* dialog = dynamic_cast<TDialog*>(object->GetPropertyDialog());
        if (dialog) {
            // The object's name also names the saved picture. A failed save is reported but does
            // not stop the test, and the dialog is still returned.
            EXPECT_FALSE(BvnSaveWidgetPicture(dialog, "canvasdesk", name).isEmpty());
        }
        return dialog;
    }
};

// Writes a plain PNG of exactly this size and returns whether the file could be saved.
bool InputDlgWritePicture(const QString& path, int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    return picture.save(path, "PNG");
}
} // namespace

TEST(InputFieldDialogs, TextBoxValuesAreStoredOnCloseAsOneStepAndTheSizeStays)
{
    SInputDlgFixture f;
    auto* box = static_cast<CTextBox*>(f.Add(eTextBox, "email"));
    box->SetDefaultValue("you@");
    f.Start();
    auto* dialog = f.Open<CPropsDlgTextBox>("email");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Textbox Properties");
    EXPECT_EQ(DlgControl<QPushButton>(dialog, IDOK)->text(), "Close");
    EXPECT_EQ(dialog->GetNameEdit()->text(), "email");
    EXPECT_EQ(DlgControl<QLineEdit>(dialog, IDC_INPUT_DEFAULT_VALUE)->text(), "you@");

    DlgType(DlgControl<QLineEdit>(dialog, IDC_INPUT_DEFAULT_VALUE), "secret");
    DlgClickBox(DlgControl<QCheckBox>(dialog, IDC_INPUT_PASSWORD));
    DlgClickBox(DlgControl<QCheckBox>(dialog, IDC_INPUT_AUTOHIDE));
    // Both check boxes and the text have been changed by now, yet the element still holds the old
    // value. Closing the dialog is what stores them.
    EXPECT_EQ(f.Element<CTextBox>("email")->GetDefaultValue(), "you@") << "nothing before Close";
    DlgClickOk(dialog);
    EXPECT_FALSE(dialog->isVisible());

    CTextBox* saved = f.Element<CTextBox>("email");
    EXPECT_EQ(saved->GetDefaultValue(), "secret");
    EXPECT_TRUE(saved->IsPasswordField());
    EXPECT_TRUE(saved->IsAutoHideDefault());
    const CElementRect rect = saved->GetElementRect();
    // The default rectangle runs from 20 to 160, so the width must still be 140 after the save.
    EXPECT_EQ(rect.GetRight() - rect.GetLeft(), 140);

    // A single undo must bring back the text and both flags. If the dialog stored them as separate
    // steps, one of the checks below would fail.
    f.Undo();
    CTextBox* restored = f.Element<CTextBox>("email");
    EXPECT_EQ(restored->GetDefaultValue(), "you@");
    EXPECT_FALSE(restored->IsPasswordField());
    EXPECT_FALSE(restored->IsAutoHideDefault());
}

TEST(InputFieldDialogs, HiddenFieldKeepsAnUnchangedNameAndStoresAnEmptyValue)
{
    SInputDlgFixture f;
    // An empty value is a legal default for a hidden field, so the test starts with a filled one
    // and clears it.
    static_cast<CHiddenElement*>(f.Add(eHidden, "source", CRect(20, 20, 60, 38)))->SetData("source", "ad");
    f.Start();
    auto* dialog = f.Open<CPropsDlgHiddenField>("source");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(DlgControl<QPushButton>(dialog, IDOK)->text(), "&Close");
    EXPECT_EQ(DlgControl<QLineEdit>(dialog, IDC_INPUT_DEFAULT_VALUE)->text(), "ad");
    DlgControl<QLineEdit>(dialog, IDC_INPUT_DEFAULT_VALUE)->clear();
    // No answer is queued for a message box, because keeping the name must not count as a clash
    // with the field itself.
    DlgClickOk(dialog);
    QString name;
    // Preset to something else, so that the empty result below can only come from GetData.
    QString value = "unset";
    ASSERT_NE(f.Element<CHiddenElement>("source"), nullptr);
    f.Element<CHiddenElement>("source")->GetData(name, value);
    EXPECT_EQ(name, "source");
    EXPECT_EQ(value, "");
}

// Two kinds of change meet in one dialog: the alignment goes to the element on the click, while
// the typed name waits for Close. One undo must still take back both.
TEST(InputFieldDialogs, NumberFieldRightAlignShowsAtOnceAndUndoesWithTheRest)
{
    SInputDlgFixture f;
    auto* field = static_cast<CDecimalField*>(f.Add(eDecimalField, "price"));
    field->SetRightAlign(false);
    field->SetDefaultValueString("1.5");
    f.Start();
    auto* dialog = f.Open<CPropsDlgDecimalField>("price");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Decimal Field Properties");
    EXPECT_EQ(DlgControl<QLineEdit>(dialog, IDC_INPUT_DEFAULT_VALUE)->text(), "1.5");
    DlgType(dialog->GetNameEdit(), "cost");

    SPaintCounter paints;
    // The counter watches only during the click. Paints from opening the dialog or from closing it
    // would otherwise satisfy the check.
    f.Desk().viewport()->installEventFilter(&paints);
    DlgClickBox(DlgControl<QCheckBox>(dialog, IDC_INPUT_RIGHT_ALIGN));
    f.Desk().viewport()->removeEventFilter(&paints);
    // The element is still found as price, although cost has already been typed.
    EXPECT_TRUE(f.Element<CDecimalField>("price")->IsRightAlign()) << "applied before Close";
    EXPECT_GE(paints.paints, 1) << "the canvas is redrawn at once";

    DlgClickOk(dialog);
    ASSERT_NE(f.Element<CDecimalField>("cost"), nullptr);
    EXPECT_TRUE(f.Element<CDecimalField>("cost")->IsRightAlign());
    f.Undo();
    ASSERT_NE(f.Element<CDecimalField>("price"), nullptr) << "the name goes back in the same step";
    EXPECT_FALSE(f.Element<CDecimalField>("price")->IsRightAlign());
}

// In a German form the default is shown, taken and drawn as German writes
// numbers; a text that is no number there is refused with a message, the
// stored number unchanged.
TEST(InputFieldDialogs, NumberFieldDefaultIsWrittenAsTheFormWritesNumbers)
{
    SInputDlgFixture f;
    // The locale is set before the dialog opens, since the dialog formats the default when it
    // fills the edit.
    f.document.GetLocaleInfoW()->SetLocaleName("de-DE");
    auto* field = static_cast<CDecimalField*>(f.Add(eDecimalField, "price"));
    field->SetDefaultValue(1234.5);
    f.Start();
    auto* dialog = f.Open<CPropsDlgDecimalField>("price");
    ASSERT_NE(dialog, nullptr);
    auto* value = DlgControl<QLineEdit>(dialog, IDC_INPUT_DEFAULT_VALUE);
    EXPECT_EQ(value->text(), "1.234,5");
    struct SCase
    {
        QString typed;
        bool taken;
        // For a refused text this is the value left by the case before it, so the order of the
        // cases matters: 2.5 stays through both refusals.
        double stored;
    };
    // In German the point groups thousands and the comma starts the decimals. So 1.5 is no number,
    // 1.234 is taken as 1234, a unit after the number is refused, and blanks around it are
    // accepted.
    for (const SCase& c : {SCase{"2,5", true, 2.5}, SCase{"1.5", false, 2.5}, SCase{"2,5 kg", false, 2.5},
                           SCase{"1.234", true, 1234}, SCase{" -0,25 ", true, -0.25}}) {
        // An accepted value closed the dialog in the round before, so it is opened again. After a
        // refusal it is still open, and the next text is typed over the selected one.
        if (!dialog->isVisible())
            dialog = f.Open<CPropsDlgDecimalField>("price");
        ASSERT_NE(dialog, nullptr);
        value = DlgControl<QLineEdit>(dialog, IDC_INPUT_DEFAULT_VALUE);
        DlgType(value, c.typed);
        // Messages pile up over the rounds, so the count before the click is kept and compared
        // with the count after it.
        const qsizetype shown = BvnTestPrompts().MessageTexts().size();
        if (!c.taken)
            BvnTestPrompts().QueueButton(IDOK);
        DlgClickOk(dialog);
        // No answer left over means that the message box really appeared and used it up.
        EXPECT_EQ(BvnTestPrompts().PendingAnswers(), 0) << c.typed.toStdString();
        EXPECT_EQ(BvnTestPrompts().MessageTexts().size(), shown + (c.taken ? 0 : 1)) << c.typed.toStdString();
        // A refused value keeps the box open with the owner's text selected,
        // to be typed over.
        EXPECT_EQ(dialog->isVisible(), !c.taken) << c.typed.toStdString();
        if (!c.taken) {
            EXPECT_EQ(BvnTestPrompts().MessageTexts().last(),
                      "The default value is not a number as this form writes numbers (for example 1.234,5).");
            EXPECT_EQ(value->text(), c.typed);
            EXPECT_EQ(value->selectedText(), c.typed);
            EXPECT_FALSE(BvnSaveWidgetPicture(dialog, "canvasdesk", "inputfield-decimal-refused").isEmpty());
        }
        EXPECT_DOUBLE_EQ(f.Element<CDecimalField>("price")->GetDefaultValue(), c.stored)
            << c.typed.toStdString();
    }
    // The same value is written in two ways: with the form's locale it has a comma, without one a
    // point.
    EXPECT_EQ(f.Element<CDecimalField>("price")->GetDefaultValueString(f.document.GetLocaleInfoW()), "-0,25");
    EXPECT_EQ(f.Element<CDecimalField>("price")->GetDefaultValueString(), "-0.25") << "stored with a point";
}

TEST(InputFieldDialogs, MultilineAndFileUploadEditTheirNamesAndTexts)
{
    SInputDlgFixture f;
    static_cast<CMultilineTextElement*>(f.Add(eMultilineText, "notes", CRect(20, 60, 200, 120)))
        ->SetDefaultText("first");
    f.Add(eFileUpload, "cv", CRect(20, 150, 240, 174));
    f.Start();

    auto* multiline = f.Open<CPropsDlgMultiline>("notes");
    ASSERT_NE(multiline, nullptr);
    auto* text = DlgControl<QPlainTextEdit>(multiline, IDC_INPUT_DEFAULT_TEXT);
    EXPECT_EQ(text->toPlainText(), "first");
    // The text is loaded with the cursor at its start, so without this the new line would be typed
    // in front of first.
    text->moveCursor(QTextCursor::End);
    // Return must add a line here and not press the dialog's Close button.
    QTest::keyClick(text, Qt::Key_Return);
    QTest::keyClicks(text, "second");
    // A default text holds no tab: Tab goes on to the next control.
    multiline->activateWindow();
    // A widget has the focus only in an active window. Without the wait focusWidget() could be
    // null, and the comparison below would pass without proving anything.
    ASSERT_TRUE(QTest::qWaitForWindowActive(multiline));
    text->setFocus();
    QTest::keyClick(text, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), text);
    // Checked after the Tab key, so this also shows that no tab character was inserted.
    EXPECT_EQ(text->toPlainText(), "first\nsecond");
    DlgClickBox(DlgControl<QCheckBox>(multiline, IDC_INPUT_AUTOHIDE));
    DlgClickOk(multiline);
    EXPECT_EQ(f.Element<CMultilineTextElement>("notes")->GetDefaultText(), "first\nsecond");
    EXPECT_TRUE(f.Element<CMultilineTextElement>("notes")->IsAutoHideDefault());

    // Set before the dialog is opened, because the link is there only when a help site is
    // configured.
    BvnSetAppSettingValue("MakerSiteURL", "https://maker.example.org");
    auto* upload = f.Open<CPropsDlgFileUpload>("cv");
    ASSERT_NE(upload, nullptr);
    EXPECT_EQ(upload->windowTitle(), "File Uploadbox Properties");
    QTest::mouseClick(DlgControl<QWidget>(upload, IDC_UPLOAD_PREFER_NEW), Qt::LeftButton);
    ASSERT_EQ(BvnTestOpener().Records().size(), 1);
    EXPECT_TRUE(
        BvnTestOpener().Records()[0].url.toString().endsWith("/prefer_file_uploadbox_rather_t_2.html"));
    DlgType(upload->GetNameEdit(), "resume");
    DlgClickOk(upload);
    EXPECT_NE(f.Element<CFileElement>("resume"), nullptr);
    // The setting outlives the fixture, so it is emptied again for the tests that follow.
    BvnSetAppSettingValue("MakerSiteURL", "");
}

TEST(InputFieldDialogs, RefusedNamesKeepTheDialogOpenWithTheTypedText)
{
    SInputDlgFixture f;
    f.Add(eTextBox, "first");
    f.Add(eTextBox, "second", CRect(20, 60, 160, 82));
    f.Start();
    auto* dialog = f.Open<CPropsDlgTextBox>("second");
    ASSERT_NE(dialog, nullptr);
    DlgType(dialog->GetNameEdit(), "first");
    // The message box opens and waits inside the click on Close, so its answer has to be queued
    // beforehand.
    BvnTestPrompts().QueueButton(IDOK);
    DlgClickOk(dialog);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(BvnTestPrompts().Last().messageBox.icon, EMessageIcon::Error);
    EXPECT_EQ(dialog->GetNameEdit()->text(), "first");
    // The element keeps its old name in the document, although the edit still shows the refused
    // one.
    EXPECT_NE(f.Element<CTextBox>("second"), nullptr);
}

// The formula passes through two stages: the editor's OK writes it into the dialog's edit, and
// Close writes it from there into the element. Cancel in the editor stops at the first.
TEST(InputFieldDialogs, CalcFieldTakesTheFormulaFromTheEditorIntoTheEditOnly)
{
    const struct
    {
        const char* typed; // into the formula editor; null: Cancel
        const char* edit;  // the formula edit afterwards
        int changes;       // of the edit's text
    } cases[] = {
        {"a+b*2", "a+b*2", 1},
        {"a+b", "a+b", 0},
        {nullptr, "a+b", 0},
    };
    for (const auto& c : cases) {
        SInputDlgFixture f;
        // The fields a and b are on the form so that the names in the formula refer to something
        // when it is validated.
        f.Add(eTextBox, "a");
        f.Add(eTextBox, "b", CRect(20, 60, 160, 82));
        f.AddMade<CCalcField>("total", CRect(20, 100, 160, 122))->SetFormula("a+b");
        f.Start();
        auto* dialog = f.Open<CPropsDlgCalcField>("total");
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), "Calculation Field Properties");
        auto* edit = DlgControl<QLineEdit>(dialog, IDC_CALC_FORMULA);
        EXPECT_EQ(edit->text(), "a+b");
        // QLineEdit emits textChanged only when the text differs, so accepting a+b again counts no
        // change, just like Cancel.
        QSignalSpy changes(edit, &QLineEdit::textChanged);

        // The formula editor runs inside the click further down, so the function that operates it
        // is queued first. An ASSERT in it leaves only this function, not the test.
        BvnTestPrompts().QueueDialog([&](QDialog* shown) {
            auto* sheet = dynamic_cast<CSheetCalcEditor*>(shown);
            ASSERT_NE(sheet, nullptr);
            EXPECT_FALSE(BvnSaveWidgetPicture(sheet, "canvasdesk", "formula").isEmpty());
            if (!c.typed) {
                sheet->reject();
                return;
            }
            // The controls carry their numeric ids as object names, which is how they are found
            // here.
            auto* box = sheet->findChild<QPlainTextEdit*>(QString::number(IDC_EDIT_FORMULA));
            ASSERT_NE(box, nullptr);
            box->setPlainText(c.typed);
            QTest::mouseClick(sheet->findChild<QPushButton*>(QString::number(IDC_BUTTON_VALIDATE)),
                              Qt::LeftButton);
            QTest::mouseClick(sheet->GetButton(IDOK), Qt::LeftButton);
        });
        QTest::mouseClick(DlgControl<QPushButton>(dialog, IDC_CALC_EDIT_FORMULA), Qt::LeftButton);
        EXPECT_EQ(edit->text(), c.edit) << c.edit;
        EXPECT_EQ(changes.count(), c.changes) << c.edit;
        EXPECT_EQ(f.Element<CCalcField>("total")->GetFormula(), "a+b") << "the element waits for the save";

        DlgClickBox(DlgControl<QCheckBox>(dialog, IDC_CALC_READONLY));
        DlgClickOk(dialog);
        // Closing stores what the edit holds: the new formula in the first case, the old one in
        // the other two.
        EXPECT_EQ(f.Element<CCalcField>("total")->GetFormula(), c.edit);
        EXPECT_TRUE(f.Element<CCalcField>("total")->IsReadOnly());
    }
}

// A date picker with a small icon, and pictures of the edge sizes.
class DatePickerDlgTest : public ::testing::Test
{
protected:
    // A failed ASSERT here makes googletest skip the test body, so the tests use m_dialog without
    // checking it again.
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        // 16 x 16 is the starting icon and 80 x 80 the largest allowed. The other two are one
        // pixel too large in one direction each, so width and height are tested separately.
        for (const QSize size : {QSize(16, 16), QSize(80, 80), QSize(81, 80), QSize(80, 81)})
            ASSERT_TRUE(InputDlgWritePicture(Icon(size), size.width(), size.height()));
        m_picker = m_form.AddMade<CDatePicker>("when");
        m_picker->SetImageFile(Icon(QSize(16, 16)));
        // The help links are made only with a help site.
        BvnSetAppSettingValue("MakerSiteURL", "https://maker.example.org");
        m_form.Start();
        m_dialog = m_form.Open<CPropsDlgDatePicker>("when");
        ASSERT_NE(m_dialog, nullptr);
    }
    // Runs even when SetUp failed halfway, so the help site never leaks into other tests.
    void TearDown() override { BvnSetAppSettingValue("MakerSiteURL", ""); }
    // Builds names such as icon80x81.png, so a size is enough to find its picture again.
    QString Icon(QSize size) const
    {
        return m_folder.filePath(QStringLiteral("icon%1x%2.png").arg(size.width()).arg(size.height()));
    }
    // Looks the element up by name on every call, so the checks see what the document holds at
    // that moment.
    CDatePicker* Picker() { return m_form.Element<CDatePicker>("when"); }
    // The user picks path with the chooser's Browse; a refused picture is
    // told with a message box.
    void Browse(const QString& path, bool refused = false)
    {
        // One click on the button uses these answers in turn: the menu command, the path for the
        // file dialog and, for a refused picture, the OK of the message box.
        BvnTestPrompts().QueueCommand(ID_IMAGESELECT_BROWSE);
        BvnTestPrompts().QueuePath(path);
        if (refused)
            BvnTestPrompts().QueueButton(IDOK);
        QTest::mouseClick(DlgControl<QPushButton>(m_dialog, IDC_IMAGESELECT_BUTTON), Qt::LeftButton);
    }

    // Declared first and so destroyed last: the icon files exist as long as the form that uses
    // them.
    QTemporaryDir m_folder;
    SInputDlgFixture m_form;
    CDatePicker* m_picker = nullptr;
    CPropsDlgDatePicker* m_dialog = nullptr;
};

TEST_F(DatePickerDlgTest, IconsOfUpTo80PixelsAreTakenLargerOnesRefused)
{
    EXPECT_EQ(m_dialog->GetImageChooser()->GetImageFileName(), Icon(QSize(16, 16)));
    Browse(Icon(QSize(80, 80)));
    // Checked before Close: a picture that is accepted reaches the element as soon as it is
    // chosen.
    EXPECT_EQ(Picker()->GetImageFile(), Icon(QSize(80, 80)));
    int width = 0;
    int height = 0;
    Picker()->GetImageSize(width, height);
    EXPECT_EQ(QSize(width, height), QSize(80, 80));

    for (const QSize size : {QSize(81, 80), QSize(80, 81)}) {
        Browse(Icon(size), true);
        EXPECT_EQ(BvnTestPrompts().Last().messageBox.text,
                  "Image is too big for the date-picker. please choose a smaller image (less than 80 pixels "
                  "width & height)");
        // Both refusals must leave the 80 x 80 icon from the first choice, in the element and in
        // the chooser alike.
        EXPECT_EQ(Picker()->GetImageFile(), Icon(QSize(80, 80))) << size.width();
        EXPECT_EQ(m_dialog->GetImageChooser()->GetImageFileName(), Icon(QSize(80, 80)))
            << "the chooser keeps the old icon";
    }
    // No answer is queued, since the icon kept is valid and closing must raise no message.
    DlgClickOk(m_dialog);
    EXPECT_FALSE(m_dialog->isVisible());
}

TEST_F(DatePickerDlgTest, QuotesAroundTheSmartInitValueAreDropped)
{
    auto* smart = DlgControl<QLineEdit>(m_dialog, IDC_DATE_SMART_INIT);
    // Only the outer pair goes. The quotes around 2 belong to the expression and must survive.
    DlgType(smart, "\"today + \"2\" days\"");
    DlgType(DlgControl<QLineEdit>(m_dialog, IDC_DATE_YEAR_RANGE), "-5:+5");
    DlgClickOk(m_dialog);
    EXPECT_EQ(Picker()->GetSmartInit(), "today + \"2\" days");
    EXPECT_EQ(Picker()->GetYearRange(), "-5:+5");
}

TEST_F(DatePickerDlgTest, AnIconThatCannotBeReadKeepsTheDialogOpen)
{
    // The icon was readable when the dialog opened and is removed behind its back, so the path has
    // to be checked again on Close.
    QFile::remove(Icon(QSize(16, 16)));
    BvnTestPrompts().QueueButton(IDOK);
    DlgClickOk(m_dialog);
    EXPECT_TRUE(m_dialog->isVisible());
    EXPECT_EQ(BvnTestPrompts().Last().messageBox.text,
              "Invalid image path. Please check whether the path is correct");
}

namespace {
// A newer upload box with its dialog open on the labels page.
struct SUploadExFixture : SInputDlgFixture
{
    CPropsDlgFileUploadEx* dialog = nullptr;

    SUploadExFixture()
    {
        // A second element whose name the tests can clash with.
        Add(eTextBox, "taken");
        static_cast<CFileUploadEx*>(Add(eFileUploadEx, "files", CRect(20, 60, 200, 230)))
            ->SetLabels("Upload", "Drop here", "Errors");
        Start();
        // Null when the dialog could not be opened. Edit() passes the null on, but ShowPage() does
        // not check, so the tests assert dialog first.
        dialog = Open<CPropsDlgFileUploadEx>("files");
    }
    QLineEdit* Edit(int id) { return dialog ? DlgControl<QLineEdit>(dialog, id) : nullptr; }
    void ShowPage(int index) { dialog->GetSheet()->setCurrentIndex(index); }
};
} // namespace

TEST(FileUploadExDialog, TheButtonLabelReachesTheCanvasAsTypedAndMustNotBeBlank)
{
    SUploadExFixture f;
    ASSERT_NE(f.dialog, nullptr);
    EXPECT_EQ(f.dialog->windowTitle(), "File Uploadbox Properties");
    f.ShowPage(1);
    QApplication::processEvents(); // the page's controls show
    EXPECT_FALSE(BvnSaveWidgetPicture(f.dialog, "canvasdesk", "labels").isEmpty());
    EXPECT_EQ(f.Edit(IDC_UPLOAD_DROPZONE_LABEL)->text(), "Drop here");

    SPaintCounter paints;
    f.Desk().viewport()->installEventFilter(&paints);
    // Typed key by key after the existing text, so Upload becomes Upload files. The element
    // follows without a save, unlike the drop zone label below.
    QTest::keyClicks(f.Edit(IDC_UPLOAD_BUTTON_LABEL), " files");
    f.Desk().viewport()->removeEventFilter(&paints);
    EXPECT_EQ(f.Element<CFileUploadEx>("files")->GetButtonLabel(), "Upload files");
    EXPECT_GE(paints.paints, 1);
    DlgType(f.Edit(IDC_UPLOAD_DROPZONE_LABEL), "Drop files");
    EXPECT_EQ(f.Element<CFileUploadEx>("files")->GetDropzoneLabel(), "Drop here") << "only on save";

    // Three blanks are not an empty string, but they must be refused like one.
    f.Edit(IDC_UPLOAD_BUTTON_LABEL)->setText("   ");
    BvnTestPrompts().QueueButton(IDOK);
    DlgClickOk(f.dialog);
    EXPECT_TRUE(f.dialog->isVisible());
    EXPECT_EQ(BvnTestPrompts().Last().messageBox.text, "The button label should not be empty");

    DlgType(f.Edit(IDC_UPLOAD_BUTTON_LABEL), "Add");
    DlgClickOk(f.dialog);
    EXPECT_FALSE(f.dialog->isVisible());
    EXPECT_EQ(f.Element<CFileUploadEx>("files")->GetDropzoneLabel(), "Drop files");
    // One undo goes back to the label from before the dialog, past Upload files, which had already
    // reached the element while typing, and past Add.
    f.Undo();
    EXPECT_EQ(f.Element<CFileUploadEx>("files")->GetButtonLabel(), "Upload");
}

TEST(FileUploadExDialog, ARefusedNameNeverReachesTheDocument)
{
    // Closed with the button, and hidden by the editor (Esc, then a click
    // beside the box), which checks nothing before it saves.
    for (const bool hiddenByEditor : {false, true}) {
        // A fresh form for each way of closing, so the first round cannot influence the second.
        SUploadExFixture f;
        ASSERT_NE(f.dialog, nullptr);
        DlgType(f.Edit(IDC_INPUT_NAME), "taken");
        // One message is expected either way. If the dialog were hidden without the check, this
        // answer would stay pending and the count below would show it.
        BvnTestPrompts().QueueButton(IDOK);
        if (hiddenByEditor) {
            QTest::keyClick(f.dialog, Qt::Key_Escape);
            ClickAt(f.Desk(), QPoint(450, 350));
        } else {
            DlgClickOk(f.dialog);
        }
        EXPECT_EQ(BvnTestPrompts().PendingAnswers(), 0) << hiddenByEditor;
        // Both elements are still found under their own names, so the clash never reached the
        // document.
        EXPECT_NE(f.Element<CFileUploadEx>("files"), nullptr) << hiddenByEditor;
        EXPECT_NE(f.Element<CTextBox>("taken"), nullptr) << hiddenByEditor;
    }

    // An allowed new name is stored.
    SUploadExFixture f;
    ASSERT_NE(f.dialog, nullptr);
    DlgType(f.Edit(IDC_INPUT_NAME), "uploads");
    DlgClickOk(f.dialog);
    EXPECT_NE(f.Element<CFileUploadEx>("uploads"), nullptr);
}

TEST_F(DatePickerDlgTest, TheMoreInfoLinksOpenTheirHelpSections)
{
    const struct
    {
        int id;
        const char* page;
    } cases[] = {{IDC_DATE_SMART_INIT_INFO, "/propsdlg-datepicker.html#smartinit"},
                 {IDC_DATE_YEAR_RANGE_INFO, "/propsdlg-datepicker.html#year_range"}};
    for (const auto& c : cases) {
        // Forgets the page opened in the round before, so that the count of one refers to this
        // click.
        BvnTestOpener().Reset();
        QTest::mouseClick(DlgControl<QWidget>(m_dialog, c.id), Qt::LeftButton);
        ASSERT_EQ(BvnTestOpener().Records().size(), 1) << c.page;
        EXPECT_TRUE(BvnTestOpener().Records()[0].url.toString().endsWith(c.page)) << c.page;
    }
}

TEST(InputFieldDialogs, HelpLinksShowOnlyWithAHelpSite)
{
    for (const bool site : {false, true}) {
        // Set before the form and its dialogs are created, because they decide then whether the
        // links are shown.
        BvnSetAppSettingValue("MakerSiteURL", site ? "https://maker.example.org" : "");
        // Keeps the two rounds apart, since Open() saves its pictures under the object's name.
        const QString suffix = site ? "_site" : "_nosite";
        SInputDlgFixture f;
        f.Add(eFileUpload, "upload" + suffix);
        f.AddMade<CDatePicker>("date" + suffix, CRect(20, 60, 160, 82));
        f.Start();
        // Each dialog is looked at while it is open.
        QWidget* upload = f.Open<CPropsDlgFileUpload>("upload" + suffix);
        ASSERT_NE(upload, nullptr);
        // isVisible() is true only while the whole dialog is shown, so the check must come before
        // the next dialog is opened.
        EXPECT_EQ(DlgControl<QWidget>(upload, IDC_UPLOAD_PREFER_NEW)->isVisible(), site) << site;
        QWidget* date = f.Open<CPropsDlgDatePicker>("date" + suffix);
        ASSERT_NE(date, nullptr);
        for (const int link : {IDC_DATE_SMART_INIT_INFO, IDC_DATE_YEAR_RANGE_INFO})
            EXPECT_EQ(DlgControl<QWidget>(date, link)->isVisible(), site) << link << " site " << site;
    }
    BvnSetAppSettingValue("MakerSiteURL", "");
}
