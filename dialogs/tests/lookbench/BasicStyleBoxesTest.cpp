// The base's change path and the basic boxes, driven in a panel stack over
// the styles of a document.
#include <QDialog>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>
#include <QToolButton>

#include <functional>
#include <memory>

#include "BasicStyleBoxes.h"
#include "BoxStyles.h"
#include "ColorButtonEx.h"
#include "ControlStyles.h"
#include "FormBoxStyles.h"
#include "FormData.h"
#include "FormStyle2.h"
#include "InputBoxStyles.h"
#include "LookbenchTestSupport.h"
#include "RecordingPrompts.h"
#include "SimpleBorderStyle.h"
#include "XCheckBox.h"
#include "lookbenchids.h"

using namespace lookbench;

namespace {
// A colour box that logs its saves into the change log.
class CLbLoggingColorBox : public CBgColorBox
{
public:
    CLbLoggingColorBox(CAbstractColor* color, SLbChangeLog* log) : CBgColorBox(color), m_pLog(log) {}
    void SaveStyle() override
    {
        // The entry is logged before the base class stores, so "save" stands ahead of whatever the
        // store itself sets off.
        m_pLog->entries << "save";
        CBgColorBox::SaveStyle();
    }

private:
    // Borrowed: the test declares its log before the box, so the log outlives it.
    SLbChangeLog* m_pLog;
};

// T has to be the class the document keeps for kind. With any other class the cast gives null, and
// the tests use the result without checking it. The style stays with the document, so the document
// must outlive the pointer.
template <typename T> T* LbStyle(CFormData& document, CFormStyle2::EElement kind)
{
    return dynamic_cast<T*>(document.GetFormStyle2()->GetElementStyle(kind));
}
} // namespace

TEST(StyleBoxChangePath, AUserChangeSavesRefreshesAndTellsInThisOrderButNotWhileLoading)
{
    CWinColor color;
    // Colours hold red in the lowest byte, while the edit shows red first: 0x0000FF is red and
    // reads "FF0000".
    color.SetColor(0x0000FF);
    SLbChangeLog log;
    // The log implements both the update receiver and the preview refresh, so both kinds of call
    // land in one list and their order can be compared.
    CStyleHelper helper(nullptr, nullptr, nullptr, nullptr, &log, true);
    SLbStack s;
    // Declared after the stack so that it is destroyed first. A Qt parent deletes the children it
    // still has, and this box lives in the test's own frame.
    CLbLoggingColorBox box(&color, &log);
    box.SetHelper(&helper);
    box.SetPreviewLink(&log);
    s.Add(&box);

    // Loading fills the same edit that a user types into. The loading flag set around it has to
    // keep that from being logged as a change.
    LbLoad(&box);
    EXPECT_TRUE(log.entries.isEmpty()) << log.entries.join(",").toStdString();
    EXPECT_EQ(LbControl<QLineEdit>(&box, IDC_EDIT_BG_COLOR)->text(), "FF0000");

    // One retype is several changes: the Delete key and then each typed character. The log can
    // therefore hold more than one round, and only the first three entries are compared for order.
    LbRetype(&box, IDC_EDIT_BG_COLOR, "00FF00");
    ASSERT_GE(log.entries.size(), 3);
    EXPECT_EQ(log.entries.mid(0, 3), QStringList({"save", "refresh", "update"}));
    // However many rounds the typing caused, each kind must occur equally often, so no save goes
    // without its update.
    EXPECT_EQ(log.Count("save"), log.Count("update"));
    EXPECT_EQ(color.GetColor(), 0x00FF00u);
    BvnSaveWidgetPicture(&box, "lookbench");

    // A box without context or preview link still stores.
    box.SetHelper(nullptr);
    box.SetPreviewLink(nullptr);
    log.entries.clear();
    LbRetype(&box, IDC_EDIT_BG_COLOR, "102030");
    // The typed text is red 10, green 20, blue 30. Stored with red lowest, that gives 0x302010.
    EXPECT_EQ(color.GetColor(), 0x302010u);
    // Saves are still logged here, because the box writes those itself; only the two calls that go
    // through the helper and the link must be missing.
    EXPECT_EQ(log.Count("refresh") + log.Count("update"), 0);
}

TEST(StyleBoxChangePath, PuttingABoxIntoItsStackStoresNothing)
{
    // Made, the boxes write "None" into their colour edits; that is no
    // colour the user chose.
    CWinColor color;
    // The colours and the width differ from what the fresh controls show, so a store made while
    // the boxes are being built would be noticed.
    color.SetColor(0x0000FF);
    CSimpleBorderStyle border;
    border.SetWidth(3);
    border.GetColor()->SetColor(0x00FF00);
    SLbChangeLog log;
    CStyleHelper helper(nullptr, nullptr, nullptr, nullptr, &log, true);
    SLbStack s;
    CBgColorBox colourBox(&color);
    CSimpleBorderStyleBox borderBox(&border);
    // The list type is spelled out because the two addresses have different pointer types, from
    // which no common element type is deduced.
    for (CSubStyleBox* box : std::initializer_list<CSubStyleBox*>{&colourBox, &borderBox}) {
        // Helper and link are set before the box is added, so a call made while its controls are
        // created would reach the log.
        box->SetHelper(&helper);
        box->SetPreviewLink(&log);
        s.Add(box);
    }
    // No load has run yet, so the edit shows "None" although the style has a colour. Storing the
    // edit's content at this point would lose that colour.
    EXPECT_EQ(LbControl<QLineEdit>(&colourBox, IDC_EDIT_BG_COLOR)->text(), "None");
    EXPECT_EQ(color.GetColor(), 0x0000FFu);
    EXPECT_EQ(border.GetColor()->GetColor(), 0x00FF00u);
    EXPECT_EQ(border.GetWidth(), 3);
    EXPECT_TRUE(log.entries.isEmpty()) << log.entries.join(",").toStdString();
}

TEST(StyleBoxChangePath, ChoosingTheDefaultEntryStoresNoColourFirstAndThenTheDefaultColour)
{
    // Each row gives the exact sequence of stores expected from one choice, and the text left in
    // the edit. Without a default colour the second store is again "no colour", so it appears
    // twice.
    const struct
    {
        bool withDefault;
        QList<quint32> stored;
        const char* edit;
    } cases[] = {
        {true, {CColorButton::kNoColor, 0x333333}, "333333"},
        {false, {CColorButton::kNoColor, CColorButton::kNoColor}, "None"},
    };
    for (const auto& c : cases) {
        CLbRecordingColor color;
        // The qualified call passes by the recording override, so the starting colour is not
        // counted as a store.
        color.CWinColor::SetColor(0x0000FF);
        SLbStack s;
        CBgColorBox box(&color);
        if (c.withDefault)
            box.GetColorButton()->SetDefault("Default", 0x333333);
        s.Add(&box);
        LbLoad(&box);
        // Drops whatever was recorded up to here, so the list holds only what the choice in the
        // popup stores.
        color.stored.clear();
        // The answer has to be queued before the click that opens the popup, since the choice is
        // expected to be complete when the click returns. The entry is found by its object name,
        // which is its number.
        BvnTestPrompts().QueueDialog([](QDialog* popup) {
            popup->findChild<QToolButton*>(QString::number(CColorButton::kPopupDefaultId))->click();
        });
        QTest::mouseClick(LbControl(&box, IDC_BUTTON_BG_COLOR), Qt::LeftButton);
        EXPECT_EQ(color.stored, c.stored) << c.edit;
        EXPECT_EQ(LbControl<QLineEdit>(&box, IDC_EDIT_BG_COLOR)->text(), c.edit);
    }
}

TEST(DefaultLookBoxes, TheTickHidesThePanesBelowItAndIsStored)
{
    CFormData document;
    auto* dropdown = LbStyle<CDropdownListStyle>(document, CFormStyle2::eDropdownListStyle);
    auto* multiline = LbStyle<CMultilineboxStyle>(document, CFormStyle2::eMultilineboxStyle);
    // The two boxes differ in class and constructor arguments. The functions in each row hide
    // that, so the same steps run over both.
    const struct
    {
        const char* name;
        std::function<CSubStyleBox*(CAutoSizerControl*)> make;
        std::function<bool()> isDefault;
        std::function<void(bool)> setDefault;
        CAbstractColor* colour;
    } cases[] = {
        {"dropdown",
         [&](CAutoSizerControl* stack) {
             return new CDefaultStyleFlagBox(dropdown->GetDefaultStyleFlag(), stack);
         },
         [&] { return dropdown->IsDefaultStyle(); }, [&](bool on) { dropdown->SetDefaultStyle(on); },
         dropdown->GetBgColor()},
        {"multiline", [&](CAutoSizerControl* stack) { return new CMultilineGeneralBox(multiline, stack); },
         [&] { return multiline->IsDefaultStyle(); }, [&](bool on) { multiline->SetDefaultStyle(on); },
         multiline->GetBgColor()},
    };
    for (const auto& c : cases) {
        SLbStack s;
        // Made on the heap by the row's function and owned here. Declared after the stack, it is
        // gone before the stack's window is destroyed.
        std::unique_ptr<CSubStyleBox> flag(c.make(s.stack));
        CBgColorBox colour(c.colour);
        // The order of adding matters: the tick acts on the panes below its own, so the colour box
        // has to come second.
        s.Add(flag.get());
        s.Add(&colour);
        // The styles live in the document across the rounds, so the starting state is set
        // explicitly before each load.
        c.setDefault(false);
        LbLoad(flag.get());
        EXPECT_TRUE(colour.isVisible()) << c.name;

        LbClick(flag.get(), IDC_CHECK_DEFAULT_STYLE);
        EXPECT_TRUE(c.isDefault()) << c.name;
        EXPECT_FALSE(colour.isVisible()) << c.name;
        BvnSaveWidgetPicture(flag.get(), "lookbench", c.name);
        LbClick(flag.get(), IDC_CHECK_DEFAULT_STYLE);
        EXPECT_FALSE(c.isDefault()) << c.name;
        EXPECT_TRUE(colour.isVisible()) << c.name;

        // The style is changed behind the box's back, so only the load that follows can hide the
        // pane.
        c.setDefault(true);
        LbLoad(flag.get());
        EXPECT_FALSE(colour.isVisible()) << c.name << ": loading a default look hides the panes too";
    }
}

TEST(DefaultLookBoxes, TheTextBoxBoxHidesItsHeightWhileTickedAndStoresTheTypedHeight)
{
    CFormData document;
    auto* textbox = LbStyle<CTextboxStyleEx>(document, CFormStyle2::eTextboxStyle);
    // Starts from the ticked state, so the load has to hide the height controls as well as the
    // pane below.
    textbox->SetDefaultStyle(true);
    SLbStack s;
    CTextboxGeneralBox general(textbox, s.stack);
    CBgColorBox colour(textbox->GetBgColor());
    s.Add(&general);
    s.Add(&colour);
    LbLoad(&general);
    EXPECT_FALSE(LbControl(&general, IDC_EDIT_TEXTBOX_HEIGHT)->isVisible());
    EXPECT_FALSE(LbControl(&general, IDC_STATIC_TEXTBOX_HEIGHT)->isVisible());
    EXPECT_FALSE(colour.isVisible());

    // The box was loaded ticked, so this click takes the tick away.
    LbClick(&general, IDC_CHECK_DEFAULT_STYLE);
    EXPECT_TRUE(LbControl(&general, IDC_EDIT_TEXTBOX_HEIGHT)->isVisible());
    EXPECT_TRUE(colour.isVisible());
    LbRetype(&general, IDC_EDIT_TEXTBOX_HEIGHT, "30");
    EXPECT_EQ(textbox->GetHeightOriginal(), 30);
    EXPECT_FALSE(textbox->IsDefaultStyle());
    QStringList notes;
    // The note is looked for among the texts of all labels, so the test does not depend on which
    // label carries it.
    for (const QLabel* label : general.findChildren<QLabel*>())
        notes << label->text();
    EXPECT_TRUE(
        notes.contains("This textbox style is used for all textboxes (number fields, calculation fields, "
                       "date pickers, captchas)"))
        << notes.join('|').toStdString();
    // Digits only, whatever is typed.
    auto* height = LbControl<QLineEdit>(&general, IDC_EDIT_TEXTBOX_HEIGHT);
    height->selectAll();
    // The letters are refused one by one and the digits kept: "4a2px" leaves "42". With the old
    // text selected, the first digit replaces it.
    QTest::keyClicks(height, "4a2px");
    EXPECT_EQ(height->text(), "42");
    EXPECT_EQ(textbox->GetHeightOriginal(), 42);
    BvnSaveWidgetPicture(&general, "lookbench");
}

TEST(SimpleBorderBox, TheWidthIsTheLeadingNumberOfItsTextAndLinesGetShortLabels)
{
    CSimpleBorderStyle border;
    border.SetWidth(3);
    // Reading stops at the first character that is no digit, so "12px" gives 12; text without a
    // leading number gives 0.
    const struct
    {
        const char* typed;
        int stored;
    } cases[] = {{"12px", 12}, {"abc", 0}, {"7", 7}};
    SLbStack s;
    CSimpleBorderStyleBox box(&border);
    s.Add(&box);
    LbLoad(&box);
    EXPECT_EQ(LbControl<QLabel>(&box, IDC_STATIC_BORDER_WIDTH)->text(), "Border Width:");
    for (const auto& c : cases) {
        LbRetype(&box, IDC_EDIT_BORDER_WIDTH, c.typed);
        EXPECT_EQ(border.GetWidth(), c.stored) << c.typed;
    }
    LbRetype(&box, IDC_EDIT_BORDER_COLOR, "00FF00");
    EXPECT_EQ(border.GetColor()->GetColor(), 0x00FF00u);
    BvnSaveWidgetPicture(&box, "lookbench");

    CSimpleBorderStyleBox line(&border);
    // Set before the box is added; the labels are checked straight afterwards without a load.
    line.SetShortLabels(true);
    s.Add(&line);
    EXPECT_EQ(LbControl<QLabel>(&line, IDC_STATIC_BORDER_WIDTH)->text(), "Width:");
    EXPECT_EQ(LbControl<QLabel>(&line, IDC_STATIC_BORDER_COLOR)->text(), "Color:");
}

TEST(CurvyCornerBox, TheSliderStoresWhenReleasedAndTheTickDecides)
{
    CCurvyCornerStyle corner;
    // A curve of 0 means no curvy corners: the box loads unticked with its slider hidden.
    corner.SetCurve(0);
    SLbStack s;
    CCurvyCornerBox box(&corner);
    s.Add(&box);
    LbLoad(&box);
    auto* slider = LbControl<QSlider>(&box, IDC_SLIDER_CURVE);
    EXPECT_FALSE(slider->isVisible());
    LbClick(&box, IDC_CHECK_CURVY);
    EXPECT_TRUE(slider->isVisible());
    EXPECT_EQ(slider->minimum(), 5);
    EXPECT_EQ(slider->maximum(), 90);

    // A drag: pressed, moved, released.
    slider->setSliderDown(true);
    slider->setSliderPosition(30);
    EXPECT_EQ(corner.GetCurve(), 5) << "the tick stored the slider's start, the drag nothing yet";
    slider->setSliderDown(false);
    EXPECT_EQ(corner.GetCurve(), 30);
    BvnSaveWidgetPicture(&box, "lookbench");

    slider->setFocus();
    // A key moves the value by one step, from 30 to 31, but there is no release, so the style
    // keeps 30 until the box is saved explicitly.
    QTest::keyClick(slider, Qt::Key_Right);
    EXPECT_EQ(slider->value(), 31);
    EXPECT_EQ(corner.GetCurve(), 30) << "keys store nothing";
    box.SaveStyle();
    EXPECT_EQ(corner.GetCurve(), 31);

    LbClick(&box, IDC_CHECK_CURVY);
    // Without the tick 0 is stored, whatever the slider says; it still stood at 31.
    EXPECT_EQ(corner.GetCurve(), 0);
    EXPECT_FALSE(slider->isVisible());
}

TEST(FormGeneralBox, StoresAlignmentAndMarginOnlyWhenSaved)
{
    CFormData document;
    auto* form = LbStyle<CFormStyleObj>(document, CFormStyle2::eFormStyle);
    form->GetAlignment()->Set(CHorizAlignment::eLeft);
    form->SetMargin(4);
    SLbStack s;
    CFormGeneralBox box(form);
    s.Add(&box);
    LbLoad(&box);
    EXPECT_TRUE(LbControl<QRadioButton>(&box, IDC_RADIO_ALIGN_LEFT)->isChecked());
    EXPECT_EQ(LbControl<QLineEdit>(&box, IDC_EDIT_MARGIN)->text(), "4");

    LbClick(&box, IDC_RADIO_ALIGN_RIGHT);
    LbRetype(&box, IDC_EDIT_MARGIN, "25");
    // Unlike the colour and border boxes, this one leaves the style alone while the user edits.
    // The old values must stay until SaveStyle is called.
    EXPECT_EQ(form->GetAlignment()->Get(), CHorizAlignment::eLeft);
    EXPECT_EQ(form->GetMargin(), 4);
    BvnSaveWidgetPicture(&box, "lookbench");
    box.SaveStyle();
    EXPECT_EQ(form->GetAlignment()->Get(), CHorizAlignment::eRight);
    EXPECT_EQ(form->GetMargin(), 25);

    form->GetAlignment()->Set(CHorizAlignment::eNone);
    LbLoad(&box);
    // "Right" was still chosen from the steps above, so the load has to clear it. Qt does not let
    // the checked button of an exclusive group be simply unchecked.
    for (int id : {IDC_RADIO_ALIGN_LEFT, IDC_RADIO_ALIGN_CENTER, IDC_RADIO_ALIGN_RIGHT})
        EXPECT_FALSE(LbControl<QRadioButton>(&box, id)->isChecked()) << id;
    // Saving with no button chosen must keep "none" and not fall back to one of the three
    // alignments.
    box.SaveStyle();
    EXPECT_EQ(form->GetAlignment()->Get(), CHorizAlignment::eNone);
}
