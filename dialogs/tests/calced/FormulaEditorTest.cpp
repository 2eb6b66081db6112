// The formula page of the formula editor, driven as a user would: field,
// function and key pad buttons, the check of the formula, and the sheet's
// OK and Cancel.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextCursor>

#include "CalcedTestForm.h"
#include "DlgFormula.h"
#include "EditFormula.h"
#include "FormulaFunctions.h"
#include "FormulaValidation.h"
#include "PromptService.h"
#include "RecordingPrompts.h"
#include "ScrollButtonCtrl.h"
#include "SheetCalcEditor.h"
#include "WidgetPictures.h"
#include "calcedids.h"
#include "qtprinters.h"
#include "testsettings.h"

// Each test starts with its own form, whose field "total" holds "a*2", and a sheet that edits that
// field. Controls are looked up by objectName, which is the control id as text.
class FormulaEditorTest : public ::testing::Test
{
protected:
    FormulaEditorTest() : m_sheet(std::make_unique<CSheetCalcEditor>(m_form.form.get(), m_form.total)) {}

    void Show()
    {
        m_sheet->show();
        // A failed ASSERT in a helper leaves only the helper; the calling test goes on.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_sheet.get()));
    }

    template <typename T> T* Find(int id) const
    {
        // A missing control is reported with its id, but the null is still returned to the caller.
        T* control = m_sheet->findChild<T*>(QString::number(id));
        EXPECT_NE(control, nullptr) << id;
        return control;
    }
    CEditFormula* Box() const { return Find<CEditFormula>(IDC_EDIT_FORMULA); }
    QString Message() const { return Find<QLabel>(IDC_STATIC_MESSAGE)->text(); }
    QString Selected() const { return Box()->textCursor().selectedText(); }

    // Typed; QTest types ASCII only, so other text is pasted in.
    void SetFormula(const QString& formula)
    {
        // With everything selected, the first key or the pasted text replaces the old formula. An
        // empty argument types nothing and so leaves the old text standing.
        Box()->selectAll();
        const bool ascii =
            std::all_of(formula.begin(), formula.end(), [](QChar c) { return c.unicode() < 128; });
        if (ascii)
            QTest::keyClicks(Box(), formula);
        else
            Box()->insertPlainText(formula);
    }
    void Select(int start, int end)
    {
        QTextCursor cursor = Box()->textCursor();
        // The first call puts anchor and caret at start, the second moves just the caret. Equal
        // arguments therefore set a bare caret. The cursor is a copy, so it has to be handed back
        // to the box.
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        Box()->setTextCursor(cursor);
    }
    void Click(int id) { QTest::mouseClick(Find<QPushButton>(id), Qt::LeftButton); }

    // Declared before m_sheet because the sheet is built from it; members are destroyed in reverse
    // order, so the form also outlives the sheet.
    SCalcedTestForm m_form;
    std::unique_ptr<CSheetCalcEditor> m_sheet;
};

namespace {
// Takes the expected text from the parser itself, so the test checks that the page passes the
// message on and does not depend on its wording.
QString ParserMessage(const QString& formula)
{
    QString error;
    CheckFormula(formula, nullptr, error);
    return error;
}
} // namespace

TEST_F(FormulaEditorTest, ValidationShowsTheParsersMessageAndSelectsTheError)
{
    Show();
    EXPECT_EQ(m_sheet->windowTitle(), "Formula Editor");
    EXPECT_EQ(Box()->toPlainText(), "a*2");
    EXPECT_FALSE(m_sheet->GetButton(CPropertySheet::kApplyNowId)->isVisible());
    const struct
    {
        QString formula;
        QString selected; // empty: the caret at the end
    } errors[] = {
        {"a+(", ""},
        {"*a", "*"}, // an error at position 0 selects the first character
        {"a+*b", "*"},
        {"map_to_number(\"größe\",1)+*b", "*"},
    };
    // The last row checks that positions count characters: the wrong "*" is at 25, but in UTF-8
    // bytes it would be at 27, since "ö" and "ß" take two bytes each. In "a+*b" the second
    // operator, at position 2, is the one selected.
    for (const auto& test : errors) {
        SetFormula(test.formula);
        QTest::mouseClick(Find<QPushButton>(IDC_BUTTON_VALIDATE), Qt::LeftButton);
        EXPECT_EQ(Message(), ParserMessage(test.formula)) << qPrintable(test.formula);
        EXPECT_FALSE(Message().isEmpty());
        EXPECT_EQ(Selected(), test.selected) << qPrintable(test.formula);
        EXPECT_TRUE(Box()->hasFocus());
        EXPECT_EQ(m_sheet->GetFormula(), "a*2") << "an invalid formula is not taken";
    }
    BvnSaveWidgetPicture(m_sheet.get(), "calced", "error");

    // A name that is no field of the form passes.
    SetFormula("max(a, nosuchfield) + !other");
    QTest::mouseClick(Find<QPushButton>(IDC_BUTTON_VALIDATE), Qt::LeftButton);
    EXPECT_EQ(Message(), "Validation success!");
    // A formula that passes goes to the sheet at once; the form's field gets it later.
    EXPECT_EQ(m_sheet->GetFormula(), "max(a, nosuchfield) + !other");
    EXPECT_EQ(m_form.total->GetFormula(), "a*2") << "only OK changes the field";
}

TEST_F(FormulaEditorTest, StripsHoldTheOtherFieldsAndTheFunctions)
{
    Show();
    CDlgFormula* page = m_sheet->GetFormulaPage();
    QStringList fields;
    for (int i = 0; i < page->GetFieldStrip()->GetButtonCount(); ++i) {
        const QPushButton* button = page->GetFieldStrip()->GetButton(i);
        fields << button->text() + "=" + button->objectName();
        EXPECT_TRUE(button->toolTip().isEmpty());
    }
    // Not the edited field, nor the text block; ids are 3000 + container index.
    QStringList expected;
    for (const char* name : {"a", "other", "color", "size"})
        expected << QString("%1=%2").arg(name).arg(3000 + m_form.Elements()->GetElementIndexByName(name));
    // Comparing whole lists checks the order as well as the names and ids. The ids are 3000, 3002,
    // 3004 and 3005.
    EXPECT_EQ(fields, expected);
    // Makes sure there is a gap between the two indexes. Without it, ids counted by the button's
    // place in the strip could not be told from ids taken from the container.
    EXPECT_EQ(
        m_form.Elements()->GetElementIndexByName("other") - m_form.Elements()->GetElementIndexByName("a"), 2);

    const CFormulaFunctions functions(600);
    // Fatal, because the loop below asks the strip for a button for each function in the table.
    ASSERT_EQ(page->GetFunctionStrip()->GetButtonCount(), functions.GetSize());
    for (int i = 0; i < functions.GetSize(); ++i) {
        QString name;
        QString help;
        int id = 0;
        functions.GetFunction(i, name, id, help);
        const QPushButton* button = page->GetFunctionStrip()->GetButton(i);
        EXPECT_EQ(button->text(), name);
        EXPECT_EQ(button->objectName(), QString::number(600 + i));
        EXPECT_EQ(button->toolTip(), help);
    }
    BvnSaveWidgetPicture(m_sheet.get(), "calced");
}

TEST_F(FormulaEditorTest, ButtonsInsertAtTheSelectionAndThePositionFollows)
{
    Show();
    CDlgFormula* page = m_sheet->GetFormulaPage();
    SetFormula("1+xx");
    // Selects "xx" with the caret at 4, yet the label reads 2: it shows where the selection
    // starts.
    Select(2, 4);
    EXPECT_EQ(Find<QLabel>(IDC_STATIC_POS)->text(), "pos 2");
    // Button 1 is "other" because the edited field "total" has no button. The name goes in with a
    // space on each side, so the text is 9 characters long and the caret stands at its end.
    QTest::mouseClick(page->GetFieldStrip()->GetButton(1), Qt::LeftButton); // "other"
    EXPECT_EQ(Box()->toPlainText(), "1+ other ");
    EXPECT_TRUE(Box()->hasFocus());
    EXPECT_EQ(Find<QLabel>(IDC_STATIC_POS)->text(), "pos 9");

    // A function goes in with a space before it and an opening bracket after it. The two spaces in
    // a row are the one after "other" and the one before "max".
    QTest::mouseClick(page->GetFunctionStrip()->GetButton(0), Qt::LeftButton); // max
    EXPECT_EQ(Box()->toPlainText(), "1+ other  max(");
    Box()->undo();
    EXPECT_EQ(Box()->toPlainText(), "1+ other ") << "an insertion is undone as one step";

    // Ids outside the form or the table insert nothing useful and break nothing.
    page->OnElementButtonPress(3000 + 99);
    EXPECT_EQ(Box()->toPlainText(), "1+ other ");
    // An id past the function table gives an empty name, so just the space and the bracket are
    // inserted.
    page->OnFunctionButtonPress(899);
    EXPECT_EQ(Box()->toPlainText(), "1+ other  (");
}

TEST_F(FormulaEditorTest, KeyPadTypesAndDeletes)
{
    Show();
    EXPECT_EQ(Find<QPushButton>(IDC_BUTTON_AND)->text(), "&&&&"); // shows "&&"
    // Digit keys have the id 6340 plus the digit, so 6347, 6340 and 6345 type 7, 0 and 5. Del
    // removes the character after the caret and Backspace the one before it; at the end or the
    // start of the text they do nothing. In the last row Del therefore has no effect and the two
    // Backspaces leave "a".
    const struct
    {
        QString start;
        int caret;
        QList<int> buttons;
        QString expected;
    } cases[] = {
        {"", 0, {6347, 6340, IDC_BUTTON_DOT, 6345, IDC_BUTTON_COMMA}, "70.5,"},
        {"a", 1, {IDC_BUTTON_AND, IDC_BUTTON_OR, IDC_BUTTON_NOT, IDC_BUTTON_SPACE}, "a&&||! "},
        {"",
         0,
         {IDC_BUTTON_GE, IDC_BUTTON_LE, IDC_BUTTON_GT, IDC_BUTTON_LT, IDC_BUTTON_EQ, IDC_BUTTON_NE},
         ">=<=><==!="},
        {"",
         0,
         {IDC_BUTTON_LEFTBRACE, IDC_BUTTON_PLUS, IDC_BUTTON_MINUS, IDC_BUTTON_STAR, IDC_BUTTON_SLASH,
          IDC_BUTTON_RIGHTBRACE},
         "(+-*/)"},
        {"abc", 1, {IDC_BUTTON_DEL}, "ac"},
        {"abc", 1, {IDC_BUTTON_BACKSP}, "bc"},
        {"abc", 0, {IDC_BUTTON_BACKSP}, "abc"},
        {"abc", 3, {IDC_BUTTON_DEL, IDC_BUTTON_BACKSP, IDC_BUTTON_BACKSP}, "a"},
    };
    for (const auto& test : cases) {
        Box()->setPlainText(test.start);
        // setPlainText puts the caret at the start, so it has to be placed afterwards. It is not
        // placed again between clicks: each key must leave it where the next one continues.
        Select(test.caret, test.caret);
        for (int id : test.buttons)
            Click(id);
        EXPECT_EQ(Box()->toPlainText(), test.expected) << qPrintable(test.start);
        EXPECT_TRUE(Box()->hasFocus());
    }
    // A selection is replaced by what a key inserts and removed by Del.
    Box()->setPlainText("12345");
    Select(1, 4);
    // The 9 replaces "234", which leaves "195"; Del then removes the selected "19".
    Click(6349);
    EXPECT_EQ(Box()->toPlainText(), "195");
    Select(0, 2);
    Click(IDC_BUTTON_DEL);
    EXPECT_EQ(Box()->toPlainText(), "5");
}

TEST_F(FormulaEditorTest, InvalidFormulaKeepsThePageAndOkDoesNotClose)
{
    Show();
    QTabWidget* tabs = m_sheet->GetTabControl();
    SetFormula("a+(");
    tabs->setCurrentIndex(1);
    EXPECT_EQ(tabs->currentIndex(), 0) << "the change of tab is turned back";
    // The Validate button was not pressed, so the message shows that the attempt to change the tab
    // runs the check itself.
    EXPECT_FALSE(Message().isEmpty());
    // OK goes through the same check: the sheet stays open and the field keeps its formula.
    QTest::mouseClick(m_sheet->GetButton(IDOK), Qt::LeftButton);
    EXPECT_TRUE(m_sheet->isVisible());
    EXPECT_EQ(m_form.total->GetFormula(), "a*2");

    SetFormula("a+3");
    tabs->setCurrentIndex(1);
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_EQ(m_sheet->GetFormula(), "a+3") << "leaving the page takes the valid formula";
}

TEST_F(FormulaEditorTest, OkStoresTheFormulaAndCancelLeavesIt)
{
    const struct
    {
        int button;
        QString stored;
    } cases[] = {{IDCANCEL, "a*2"}, {IDOK, "other + 1"}};
    for (const auto& test : cases) {
        // Put back for each row, and a new sheet is made after it, so that neither row depends on
        // what the other stored.
        m_form.total->SetFormula("a*2");
        m_sheet = std::make_unique<CSheetCalcEditor>(m_form.form.get(), m_form.total);
        // Queued before DoModal, which does not return until the dialog closes. The callback works
        // the sheet from inside that call and closes it with the row's button; its captures by
        // reference hold because DoModal returns within the same pass of the loop.
        BvnTestPrompts().QueueDialog([&](QDialog* dialog) {
            EXPECT_EQ(dialog, m_sheet.get());
            SetFormula("other + 1");
            // Validated first, so that Cancel follows a success.
            QTest::mouseClick(Find<QPushButton>(IDC_BUTTON_VALIDATE), Qt::LeftButton);
            EXPECT_EQ(Message(), "Validation success!");
            QTest::mouseClick(m_sheet->GetButton(test.button), Qt::LeftButton);
        });
        EXPECT_EQ(m_sheet->DoModal(), test.button == IDOK ? QDialog::Accepted : QDialog::Rejected);
        EXPECT_EQ(m_form.total->GetFormula(), test.stored) << test.button;
    }
    // The sheet left after the loop is the one closed with OK.
    EXPECT_EQ(m_sheet->GetFormula(), "other + 1");
}

TEST_F(FormulaEditorTest, HelpPagesGoToTheOpener)
{
    // Set before the sheet is shown, since the link to the function reference is visible only with
    // a help site.
    BvnSetAppSettingValue("MakerSiteURL", "https://maker.example.org");
    Show();
    QTest::keyClick(Box(), Qt::Key_F1);
    QLabel* link = Find<QLabel>(IDC_STATIC_FUNC_REF);
    EXPECT_TRUE(link->toolTip().isEmpty());
    QTest::mouseClick(link, Qt::LeftButton);
    // Fatal, because the next lines read records 0 and 1: first the page opened by F1, then the
    // one opened by the link.
    ASSERT_EQ(BvnTestOpener().Records().size(), 2);
    EXPECT_TRUE(BvnTestOpener().Records()[0].url.toString().endsWith("/formula-editor.html"));
    EXPECT_TRUE(BvnTestOpener().Records()[1].url.toString().endsWith("/calculation-field-functions.html"));
    BvnSetAppSettingValue("MakerSiteURL", "");
}

TEST_F(FormulaEditorTest, WithoutAHelpSiteTheFunctionReferenceIsHidden)
{
    // Set here as well, so that the result does not depend on which tests ran earlier.
    BvnSetAppSettingValue("MakerSiteURL", "");
    Show();
    EXPECT_FALSE(Find<QLabel>(IDC_STATIC_FUNC_REF)->isVisible());
    EXPECT_TRUE(Find<QPushButton>(IDC_BUTTON_VALIDATE)->isVisible());
    BvnSaveWidgetPicture(m_sheet.get(), "calced", "nosite");
}

// Uses the edit box alone, without form or sheet. "ab3c" covers positions 5 to 8, and position 9,
// directly behind it, still selects it. Position 1 lies in "12", which has no letter, so nothing
// is selected; the same goes for the "+" at 3 and the "4" at 10.
TEST(FormulaEditWord, SelectEntireWordNeedsALetter)
{
    CEditFormula box;
    box.setPlainText("12 + ab3c*4");
    const struct
    {
        int position;
        QString selected;
    } cases[] = {{7, "ab3c"}, {5, "ab3c"}, {9, "ab3c"}, {1, ""}, {3, ""}, {10, ""}};
    for (const auto& test : cases) {
        // Drops the selection of the previous row; otherwise "ab3c" could remain and spoil the
        // rows that expect none.
        box.moveCursor(QTextCursor::Start);
        box.SelectEntireWord(test.position);
        EXPECT_EQ(box.textCursor().selectedText(), test.selected) << test.position;
    }
}
