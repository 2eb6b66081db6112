/*
 * Builds each kind of form button, sets it up, and checks what it writes to a page or an archive
 * and what it reads back. Page checks hand the button to a CPageElementWriter, which gathers HTML,
 * script, includes and errors under one form name, or to a recorder that lists the calls made on
 * it. Archive checks save a button as lines of text, edit those lines to look like an earlier
 * version where needed, and load them into a fresh button. The fixture supplies the colour
 * factory, a temporary picture folder and cleared PNG fix settings. Two tables are matched by
 * index to the list AllKinds returns, so the order of that list must not change on its own.
 */
#include <QImage>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

#include "BVNConfigSettings.h"
#include "BoxStyles.h"
#include "Buttons.h"
#include "ColorObjects.h"
#include "FormStyle.h"
#include "FormStyle2.h"
#include "HTMLFont.h"
#include "ImageButtonStyles.h"
#include "ModelTestUtils.h"
#include "PageElementWriter.h"
#include "RecordingElementWriter.h"
#include "SimpleBorderStyle.h"
#include "TestArchive.h"
#include "testsettings.h"

namespace {

using ModelTest::RemoveObject;

// The names of the objects a body opens, in order.
QStringList ObjectNames(const QStringList& lines)
{
    QStringList names;
    for (const QString& line : lines) {
        // An opening line such as "submit.1{" is kept whole, so comparing the names also compares
        // the stored version numbers. Closing lines are a bare "}" and fall out here.
        if (line.endsWith('{'))
            names.append(line);
    }
    return names;
}

// GoogleTest builds a new fixture object for each test, so the picture folder and the scopes are
// fresh each time. The application settings live outside the object and have to be cleared by hand
// in SetUp and TearDown.
class ButtonsTest : public ::testing::Test
{
protected:
    // A failed ASSERT here makes GoogleTest skip the test body, while TearDown still runs. Both
    // PNG fix settings are removed first because a leftover value would change the includes,
    // scripts and errors that the image tests compare exactly.
    void SetUp() override
    {
        ASSERT_NE(CFormObjectMaker::m_pFactory, nullptr);
        ASSERT_TRUE(m_dir.isValid());
        // The doctype is a stored setting, so it is fixed before markup is compared. The expected
        // strings below are HTML 4.01 text, in which input and img tags end without a slash.
        ASSERT_TRUE(CBVNConfigSettings::SaveDocType(DOCTYPE_HTML41_TRANSITIONAL));
        BvnRemoveAppSettingValue("IE6PNGFixJS");
        BvnRemoveAppSettingValue("SpacerGif");
    }
    // Undoes SetUpPngFix. Without this, a test that expects the PNG fix to be unset would depend
    // on which test ran before it.
    void TearDown() override
    {
        BvnRemoveAppSettingValue("IE6PNGFixJS");
        BvnRemoveAppSettingValue("SpacerGif");
    }

    // Returns the full path of the new picture. Generated pages refer to it by file name under
    // images/, so the name passed here reappears in the expected src attributes. QTemporaryDir
    // deletes the folder when the fixture goes away.
    QString WritePicture(const QString& name, int width, int height) const
    {
        return ModelTest::WritePicture(m_dir, name, width, height);
    }

    // The two paths show up differently in the output: the script path appears unchanged in the
    // includes, while the spacer is written as images/spacer.gif. TearDown removes both values
    // again.
    static void SetUpPngFix()
    {
        BvnSetAppSettingValue("IE6PNGFixJS", "/opt/brevanto/js/pngfix.js");
        BvnSetAppSettingValue("SpacerGif", "/opt/brevanto/images/spacer.gif");
    }

    // Buttons make colour objects, in fixture members too: first member, so the
    // factory is there before the others and is left as it was found.
    const ModelTest::CScriptFolderScope m_scripts;
    // Members are destroyed in reverse order of declaration, after the locals of the test body.
    // The scope therefore outlives the buttons and styles a test creates on its stack.
    const CColorFactoryScope m_colors;
    QTemporaryDir m_dir;
};

// One of every kind, for tables of cases.
struct SKind
{
    // Label for SCOPED_TRACE, so a failure inside a loop tells which kind it belongs to.
    const char* what;
    std::unique_ptr<CFormButton> button;
};

// Makes new objects on each call, so a test can hold one set to save and another to load into.
// KindFacts and EveryKindSavesAndLoads index their tables by position here, and the latter expects
// the general button at index 6.
std::vector<SKind> AllKinds()
{
    // The unique_ptr makes SKind move-only. The entries are pushed one by one because a braced
    // list for the whole vector would have to copy them.
    std::vector<SKind> kinds;
    kinds.push_back({"submit", std::make_unique<CSubmitButton>()});
    kinds.push_back({"next", std::make_unique<CNextButton>()});
    kinds.push_back({"prev", std::make_unique<CPrevButton>()});
    kinds.push_back({"save", std::make_unique<CSaveAndCloseButton>()});
    kinds.push_back({"reset", std::make_unique<CResetButton>()});
    kinds.push_back({"print", std::make_unique<CPrintButton>()});
    kinds.push_back({"general", std::make_unique<CGeneralButtonEx>()});
    return kinds;
}

} // namespace

// ---------------------------------------------------------------------------
// Kinds

TEST_F(ButtonsTest, KindFacts)
{
    // One row per kind, in the order of AllKinds. The first three columns after the type hold what
    // a new button reports; the string and page name columns are compared after the name and
    // caption have been set.
    const struct
    {
        EElementType type;
        QString prefix;
        QString label;
        QString buttonType;
        QString buttonString; // named "MyButton", labelled "Go"
        // The previous-page and save-and-close buttons keep a fixed name on the page whatever
        // SetName was given. The other kinds use the given name.
        QString nameOnPage;
        // One flag stands for three behaviours that go together: an error placeholder, an input
        // tag for images, and a submit lock that starts at 1.
        bool submitKind;
        // Of the submit kinds, the plain submit button alone counts as a field. The next, previous
        // and save-and-close buttons do not, although the loop can treat them as CSubmitButton
        // too. The flag also gives the expected IsSaveableField.
        int isField;
        bool needsDB;
        // Compared just where the cast to CSubmitButton succeeds; for other kinds the column is a
        // filler.
        bool special;
    } facts[] = {
        {eSubmitButton, "Submit", "", "submit", "submit", "MyButton", true, 1, false, false},
        {eNextButton, "bvn_next_page", "Next >>", "submit", "Go", "MyButton", true, 0, false, false},
        {ePrevButton, "bvn_prev_page", "<< Prev", "submit", "Go", "bvn_prev_page", true, 0, false, true},
        {eSaveAndCloseButton, "bvn_save_n_close", "Save and Close", "submit", "Go", "bvn_save_n_close", true,
         0, true, true},
        {eResetButton, "Reset", "", "reset", "reset", "MyButton", false, 0, false, false},
        {ePrintButton, "button", "", "button", "Go", "MyButton", false, 0, false, false},
        {eGeneralButtonEx, "Button", "", "button", "GeneralButton", "MyButton", false, 0, false, false},
    };
    std::vector<SKind> kinds = AllKinds();
    // Has to be fatal, since the loop uses the same index for both containers and would read past
    // the end of the table if a kind were added without a row.
    ASSERT_EQ(kinds.size(), std::size(facts));
    for (size_t i = 0; i < kinds.size(); ++i) {
        CFormButton* button = kinds[i].button.get();
        const auto& f = facts[i];
        SCOPED_TRACE(kinds[i].what);
        // The defaults are read before SetName and SetCaption below, which would overwrite the
        // label under test.
        EXPECT_EQ(button->GetElementType(), f.type);
        EXPECT_EQ(button->GetElementNamePrefix(), f.prefix);
        EXPECT_EQ(button->GetCaption(), f.label);
        EXPECT_EQ(button->GetVisualType(), CFormButton::eImageButton);
        EXPECT_EQ(button->GetTabIndex(), 0);
        EXPECT_EQ(button->GetButtonType(), f.buttonType);
        button->SetName("MyButton");
        button->SetCaption("Go");
        // Plain submit, reset and general buttons answer with a fixed text even though the caption
        // is now "Go". The same texts appear as the alt attribute of image buttons in the markup
        // tests, for example alt='submit'.
        EXPECT_EQ(button->GetButtonString(), f.buttonString);
        EXPECT_EQ(button->GetNameOnPage(), f.nameOnPage);
        EXPECT_EQ(button->NeedErrorPlaceholder(), f.submitKind);
        EXPECT_EQ(button->NeedInputTagForImage(), f.submitKind);
        EXPECT_EQ(button->GetSubmitLock(), f.submitKind ? 1 : 0);
        EXPECT_EQ(button->IsField(), f.isField);
        EXPECT_EQ(button->IsSaveableField(), f.isField != 0);
        EXPECT_EQ(button->IsDBSupportRequired(), f.needsDB);
        EXPECT_EQ(button->IsCloneable(), 1);
        EXPECT_TRUE(button->IsTabIndexSupported());
        EXPECT_FALSE(button->SuggestSaving());
        if (auto* submit = dynamic_cast<CSubmitButton*>(button)) {
            EXPECT_EQ(submit->IsSpecialActionButton(), f.special);
        }
        // Only submit kinds keep a submit lock.
        button->SetSubmitLock(0);
        // Switching off and then on tells the two groups apart: a submit kind goes 1, 0, 1, while
        // for the others the setter has no effect and the lock stays 0.
        EXPECT_EQ(button->GetSubmitLock(), 0);
        button->SetSubmitLock(1);
        EXPECT_EQ(button->GetSubmitLock(), f.submitKind ? 1 : 0);
    }
    // These names open the objects in the archive, as in "submit.1{" or "formbutton.4{". Changing
    // one would change the saved format, which EveryKindSavesAndLoads checks.
    EXPECT_EQ(CFormButton::GetElementName(), "formbutton");
    EXPECT_EQ(CSubmitButton::GetElementName(), "submit");
    EXPECT_EQ(CNextButton::GetElementName(), "NextButton");
    EXPECT_EQ(CPrevButton::GetElementName(), "PrevButton");
    EXPECT_EQ(CSaveAndCloseButton::GetElementName(), "SaveAndCloseButton");
    EXPECT_EQ(CResetButton::GetElementName(), "reset");
    EXPECT_EQ(CPrintButton::GetElementName(), "printbutton");
    EXPECT_EQ(CGeneralButtonEx::_getClassName(), "CGeneralButtonEx");
}

TEST_F(ButtonsTest, DataAccessorsAndDestroy)
{
    CNextButton button;
    button.SetData(CFormButton::eTextLink, "Forward", "Onwards", "/img/next.png");
    // The first rectangle is there to be replaced. Setting the z-order between the two calls shows
    // that SetElementRect overwrites the four edges and leaves the z-order alone.
    button.SetElementRect(1, 2, 3, 4);
    button.GetElementRectPtr()->SetZorder(6);
    button.SetElementRect(10, 20, 110, 50); // the z-order stays
    button.SetTabIndex(5);
    // Differs from the default border of 2, so the last check can tell a kept value from a reset
    // one.
    button.GetImageButton()->SetBorder(9);

    // Starts with a value other than the one stored, so the check below passes only if GetData
    // fills it in.
    CFormButton::EVisualType type = CFormButton::eStandardButton;
    QString name, label, image;
    button.GetData(type, name, label, image);
    EXPECT_EQ(type, CFormButton::eTextLink);
    EXPECT_EQ(name, "Forward");
    EXPECT_EQ(label, "Onwards");
    EXPECT_EQ(image, "/img/next.png");
    EXPECT_EQ(button.GetImageFilePath(), "/img/next.png");
    const CElementRect rect = button.GetElementRect();
    EXPECT_EQ(RecordedRect(rect), "(10,20,110,50,z6)");

    // Destroy clears the data set through SetData and the tab index, but not the rectangle or the
    // image settings. The label ends up empty, not as the "Next >>" that a new CNextButton starts
    // with.
    button.Destroy();
    button.GetData(type, name, label, image);
    EXPECT_EQ(type, CFormButton::eImageButton);
    EXPECT_TRUE(name.isEmpty());
    EXPECT_TRUE(label.isEmpty());
    EXPECT_TRUE(image.isEmpty());
    EXPECT_EQ(button.GetTabIndex(), 0);
    EXPECT_EQ(button.GetElementRect().GetRight(), 110); // kept
    EXPECT_EQ(button.GetImageButton()->GetBorder(), 9); // kept
}

// ---------------------------------------------------------------------------
// Image settings

TEST_F(ButtonsTest, ImageSettingsDefaults)
{
    CImageButton settings;
    EXPECT_EQ(settings.GetBorder(), 2);
    CHTMLFont* font = settings.GetTextStyle()->GetFontRef();
    EXPECT_EQ(font->GetFontName(), "Arial");
    // Size and unit are held as separate strings, "9" and "pt", and are joined here for the
    // comparison.
    EXPECT_EQ(font->GetFontSize() + font->GetFontSizeUnits(), "9pt");
    EXPECT_TRUE(font->IsBold());
    EXPECT_EQ(settings.GetTextStyle()->GetModifiableBgColor()->GetColor(), 0x008000u);
    EXPECT_EQ(settings.GetTextStyle()->GetModifiableTextColor()->GetColor(), 0xFFFFFFu);
    // Colours keep red in the low byte: 0x000080 has 0x80 = 128 there, which is what GetRed
    // returns on the next line. Read as web notation the same digits would mean dark blue.
    EXPECT_EQ(settings.GetBorderColor()->GetColor(), 0x000080u);
    EXPECT_EQ(settings.GetBorderColor()->GetRed(), 128);
    EXPECT_EQ(settings.GetCurve(), 85);
    EXPECT_TRUE(settings.IsCurvyCorners());
    EXPECT_TRUE(settings.GetImageFilePath().isEmpty());
    // Both getters lead to the same object, so a change made through one is seen through the
    // other.
    EXPECT_EQ(settings.GetStyle()->GetTextStyle(), settings.GetTextStyle());

    // Curved corners are expressed by the curve itself: switching them off sets it to 0, and
    // switching them on again from there gives the default 85.
    settings.SetCurvyCorners(false);
    EXPECT_EQ(settings.GetCurve(), 0);
    EXPECT_FALSE(settings.IsCurvyCorners());
    settings.SetCurvyCorners(true);
    EXPECT_EQ(settings.GetCurve(), 85);
}

TEST_F(ButtonsTest, ButtonsFollowTheFormsImageButtonStyleUntilChanged)
{
    // An image button keeps its own look and a reference look. While the two agree it counts as
    // untouched and takes over the form's style; once they differ it keeps its own. The last
    // argument of InitVisualStyle forces the form's look on it regardless.
    CFormStyle oldStyle;
    CFormStyle2 formStyle2;
    // The pointer leads into formStyle2 itself, so the changes made through formLook below are
    // changes of the form's style that the next InitVisualStyle call picks up.
    auto* formLook =
        dynamic_cast<CImageButtonStyle*>(formStyle2.GetElementStyle(CFormStyle2::eImageButtonStyle));
    ASSERT_NE(formLook, nullptr);

    CSubmitButton untouched;
    CSubmitButton edited;
    for (CSubmitButton* button : {&untouched, &edited})
        button->InitVisualStyle(&oldStyle, &formStyle2, false);
    // Both take the form's look (border 2 grey, 12px, curve 85).
    EXPECT_EQ(untouched.GetImageButton()->GetBorderColor()->GetColor(), 0x7F7F7Fu);
    EXPECT_EQ(untouched.GetImageButton()->GetTextStyle()->GetFontRef()->GetFontSize(), "12");

    // This single change is enough to make the button's look its own.
    edited.GetImageButton()->SetBorder(7);
    formLook->GetBorder()->SetWidth(5);
    formLook->GetCorner()->SetCurve(10);
    for (CSubmitButton* button : {&untouched, &edited})
        button->InitVisualStyle(&oldStyle, &formStyle2, false);
    // The untouched button takes both new values. The edited one keeps its whole look, not just
    // the border that was changed: its curve is still the 85 it got from the form earlier, not 10.
    EXPECT_EQ(untouched.GetImageButton()->GetBorder(), 5);
    EXPECT_EQ(untouched.GetImageButton()->GetCurve(), 10);
    EXPECT_EQ(edited.GetImageButton()->GetBorder(), 7);
    EXPECT_EQ(edited.GetImageButton()->GetCurve(), 85);

    // Still its own look after another change of the form's style.
    formLook->GetBorder()->SetWidth(4);
    // Repeated because declining the form's style must not quietly bring the reference look up to
    // date with it, or make the button follow again on the next call.
    edited.InitVisualStyle(&oldStyle, &formStyle2, false);
    EXPECT_EQ(edited.GetImageButton()->GetBorder(), 7);

    // Forced, both take the form's look.
    formLook->GetBorder()->SetWidth(3);
    // Forcing also renews the reference look, which is why the unforced call further down can
    // change the edited button again.
    for (CSubmitButton* button : {&untouched, &edited})
        button->InitVisualStyle(&oldStyle, &formStyle2, true);
    EXPECT_EQ(untouched.GetImageButton()->GetBorder(), 3);
    EXPECT_EQ(edited.GetImageButton()->GetBorder(), 3);
    // The 10 was set on the form's style before and refused by this button then; it arrives now
    // because forcing replaces the whole look.
    EXPECT_EQ(edited.GetImageButton()->GetCurve(), 10);

    // ... and follow it again from then on.
    formLook->GetBorder()->SetWidth(1);
    edited.InitVisualStyle(&oldStyle, &formStyle2, false);
    EXPECT_EQ(edited.GetImageButton()->GetBorder(), 1);

    // Without the per-kind styles nothing changes.
    edited.InitVisualStyle(nullptr, nullptr, true);
    // The force flag was on in this call, so the border stays at 1 because there was no style to
    // take one from, not because the button was counted as edited.
    EXPECT_EQ(edited.GetImageButton()->GetBorder(), 1);
}

TEST_F(ButtonsTest, ACloneOfAButtonFollowingTheFormsStyleFollowsItTooAndReadsBackUnchanged)
{
    // A button taken by the form's look (as the canvas makes one) and its
    // clone (as undo, the property box and paste make them).
    CFormStyle oldStyle;
    CFormStyle2 formStyle2;
    CSubmitButton made;
    made.InitVisualStyle(&oldStyle, &formStyle2, true);
    // The caller owns the clone, so it goes straight into a unique_ptr. The typed pointer taken
    // from it below is borrowed and valid as long as this one lives.
    std::unique_ptr<CFormElement> clone(made.Clone());
    ASSERT_NE(clone, nullptr);
    auto* copy = dynamic_cast<CSubmitButton*>(clone.get());
    ASSERT_NE(copy, nullptr);

    // Loading a project gives every element its look again: that changes
    // nothing a save writes.
    const auto savedText = [](CFormElement& button) {
        // A new archive for each call, so the returned lines describe one button and nothing saved
        // before it.
        CTestArchive file;
        file.Save(&button);
        return file.BodyLines();
    };
    for (CSubmitButton* button : {&made, copy}) {
        // Comparing the saved text is stricter than Compare, which leaves out such things as the
        // page ID and the generated picture's path. It also covers the reference look, which is
        // stored next to the button's own.
        const QStringList before = savedText(*button);
        button->InitVisualStyle(&oldStyle, &formStyle2, false);
        EXPECT_EQ(savedText(*button), before) << (button == copy ? "clone" : "made");
    }

    // The clone still follows a later change of the form's look.
    auto* formLook =
        dynamic_cast<CImageButtonStyle*>(formStyle2.GetElementStyle(CFormStyle2::eImageButtonStyle));
    ASSERT_NE(formLook, nullptr);
    // Border 5 differs from the form's initial 2. The copy can reach it without forcing only if
    // cloning carried over a reference look that matches its own look.
    formLook->GetBorder()->SetWidth(5);
    copy->InitVisualStyle(&oldStyle, &formStyle2, false);
    EXPECT_EQ(copy->GetImageButton()->GetBorder(), 5);
}

TEST_F(ButtonsTest, CopyAndCompare)
{
    // The values set here differ from those of a new button, so a field that CopyTo skips would
    // show up as a default in the copy. The lock, for instance, is 0 where a new button has 1.
    CSaveAndCloseButton button;
    button.SetData(CFormButton::eImageFile, "Later", "Finish later", "/img/later.png");
    button.SetElementRect(10, 20, 110, 50);
    button.GetElementRectPtr()->SetZorder(3);
    button.SetTabIndex(8);
    button.SetSubmitLock(0);
    button.GetImageButton()->SetBorder(6);
    button.GetImageButton()->SetImageFilePath("/gen/later.png");
    button.SetPageID(4);

    CSaveAndCloseButton copy;
    // CopyTo answers 1 when it copied and 0 when the target is of another kind, as the reset
    // button at the end shows.
    ASSERT_EQ(button.CopyTo(&copy), 1);
    CFormButton::EVisualType type;
    QString name, label, image;
    copy.GetData(type, name, label, image);
    EXPECT_EQ(type, CFormButton::eImageFile);
    EXPECT_EQ(name, "Later");
    EXPECT_EQ(label, "Finish later");
    EXPECT_EQ(image, "/img/later.png");
    EXPECT_TRUE(copy.GetElementRect().Compare(button.GetElementRect()));
    EXPECT_EQ(copy.GetTabIndex(), 8);
    EXPECT_EQ(copy.GetSubmitLock(), 0);
    EXPECT_EQ(copy.GetImageButton()->GetBorder(), 6);
    EXPECT_EQ(copy.GetImageButton()->GetImageFilePath(), "/gen/later.png");
    // The settings must be a separate object with equal content; a shared one would let an edit of
    // the copy change the original.
    EXPECT_NE(copy.GetImageButton(), button.GetImageButton());
    // The page ID, 4 on the source, stays behind. The next check still finds the two equal, so
    // Compare does not look at it either.
    EXPECT_EQ(copy.GetPageID(), 0u);
    EXPECT_TRUE(copy.Compare(&button));

    // The generated image's path does not count.
    copy.GetImageButton()->SetImageFilePath("/gen/other.png");
    EXPECT_TRUE(copy.Compare(&button));

    // Each entry changes one thing on a fresh copy. Several differ just in letter case, such as
    // "later" against "Later", which shows that the comparison is case-sensitive. The lambdas
    // capture nothing, so they convert to plain function pointers.
    const struct
    {
        const char* what;
        void (*change)(CFormButton&);
    } differences[] = {
        {"name", [](CFormButton& b) { b.SetName("later"); }},
        {"label", [](CFormButton& b) { b.SetCaption("Finish Later"); }},
        {"visual type", [](CFormButton& b) { b.SetVisualType(CFormButton::eTextLink); }},
        {"z-order", [](CFormButton& b) { b.GetElementRectPtr()->SetZorder(4); }},
        {"own style", [](CFormButton& b) { b.GetImageButton()->SetCurve(20); }},
        {"image",
         [](CFormButton& b) {
             b.SetData(CFormButton::eImageFile, "Later", "Finish later", "/img/Later.png");
         }},
    };
    for (const auto& d : differences) {
        // A new copy for each entry, since changes that piled up would hide one that Compare
        // overlooks.
        CSaveAndCloseButton other;
        button.CopyTo(&other);
        d.change(other);
        EXPECT_FALSE(other.Compare(&button)) << d.what;
    }

    // A value copy keeps its own image settings.
    const CSaveAndCloseButton valueCopy(button);
    EXPECT_NE(valueCopy.GetImageButton(), button.GetImageButton());
    EXPECT_EQ(valueCopy.GetImageButton()->GetBorder(), 6);

    CResetButton reset;
    EXPECT_EQ(button.CopyTo(&reset), 0);
    // It is enough that one of the two directions reports a difference; the check fails only if
    // both buttons claim to be equal to each other.
    EXPECT_FALSE(button.Compare(&reset) && reset.Compare(&button));
}

// ---------------------------------------------------------------------------
// Table layout and the confirmation page

TEST_F(ButtonsTest, TableLayoutStandardButtonsHaveNoExtras)
{
    // GenerateCode writes the table layout: a row with one cell across two columns, holding the
    // error placeholder for submit kinds and then the button.
    CSubmitButton submit;
    submit.SetData(CFormButton::eStandardButton, "Send", "Send it", "");
    submit.SetTabIndex(3);
    CPageElementWriter writer("order", 1);
    submit.GenerateCode(&writer);
    EXPECT_EQ(writer.GetHtml(),
              "<tr >\r\n"
              "   <td colspan='2' align='center'>\r\n"
              "      <div id='order_Send_errorloc' class='error_strings'>%order_Send_errorloc%</div>\r\n"
              "      <input type='submit' name='Send' value='Send it' tabindex='3'>\r\n"
              "   </td>\r\n"
              "</tr>\r\n");
    // A new submit button has its lock on, yet nothing is written for it here. The loading script
    // appears in the positioned layout.
    EXPECT_TRUE(writer.GetScript().isEmpty());
    EXPECT_TRUE(writer.GetIncludes().isEmpty());

    // A special action button as a plain input also writes only its input.
    CPrevButton prev;
    prev.SetData(CFormButton::eStandardButton, "Back", "<< Back", "");
    CPageElementWriter prevWriter("order", 1);
    prev.GenerateCode(&prevWriter);
    // The two names part ways in this output: the placeholder id uses the given name, Back, while
    // the input carries the fixed name bvn_prev_page. The angle brackets of the caption are
    // escaped.
    EXPECT_EQ(prevWriter.GetHtml(),
              "<tr >\r\n"
              "   <td colspan='2' align='center'>\r\n"
              "      <div id='order_Back_errorloc' class='error_strings'>%order_Back_errorloc%</div>\r\n"
              "      <input type='submit' name='bvn_prev_page' value='&lt;&lt; Back'>\r\n"
              "   </td>\r\n"
              "</tr>\r\n");
    EXPECT_TRUE(prevWriter.GetScript().isEmpty());

    // Buttons that are no submit kind write no error placeholder.
    CResetButton reset;
    reset.SetData(CFormButton::eStandardButton, "Clear", "Clear", "");
    CPageElementWriter resetWriter("order");
    reset.GenerateCode(&resetWriter);
    // The reset button is a plain button that calls a script function with the form's id. The
    // attribute is enclosed in single quotes, so those inside it are written as &#039;, which the
    // browser turns back before running the handler.
    EXPECT_EQ(resetWriter.GetHtml(), "<tr >\r\n"
                                     "   <td colspan='2' align='center'>\r\n"
                                     "      <input type='button' name='Clear' value='Clear' "
                                     "onclick='bvn_clear_form(&#039;form#order&#039;)'>\r\n"
                                     "   </td>\r\n"
                                     "</tr>\r\n");
    // The clearing function needs script files, so they are requested even by this plain input.
    // Comparing lists also fixes the order, with jQuery ahead of the helper script.
    EXPECT_EQ(resetWriter.GetIncludes(),
              QStringList({"js/jquery/jquery-1.7.2.min.js", "js/jquery.zun.utils.js"}));
}

TEST_F(ButtonsTest, AnImageButtonOutsideALayoutIsThePictureDrawnForTheRun)
{
    // The picture is drawn for the run from the caption at the button's
    // size, whatever picture an earlier version stored; it is written as the
    // drawn image, pulled out by the clear margin of the border's width that
    // the picture has around the button.
    const QString drawn = WritePicture("confirm.png", 90, 24);
    // The error list is expected to be empty below, and a drawn picture is reported when the PNG
    // fix script is not configured.
    SetUpPngFix();
    CSubmitButton confirm;
    confirm.SetData(CFormButton::eImageButton, "Confirm", "Confirmed", "");
    confirm.SetElementRect(10, 10, 96, 30);
    confirm.GetImageButton()->SetImageFilePath("/gone/stored.png");
    CPageElementWriter writer("order");
    writer.SetDrawnPicture(drawn);
    confirm.GenerateButtonCode(&writer);
    // The request carries the size of the rectangle, not that of the picture: 96 - 10 = 86 by 30 -
    // 10 = 20. The picture adds the default border of 2 as a margin on both sides, 86 + 4 = 90 by
    // 20 + 4 = 24, and margin:-2px in the tag takes it back.
    EXPECT_EQ(writer.GetPictureRequests(), QStringList{"Confirmed 86 x 20 Confirm"});
    EXPECT_EQ(writer.GetHtml(),
              "<input type='image' name='Confirm' id='order_Confirm_img' src='images/confirm.png' "
              "alt='submit' style='width:90px;height:24px;border:none;margin:-2px'>\r\n");
    EXPECT_TRUE(writer.GetErrors().isEmpty());
    // Generating changes nothing in the document.
    EXPECT_EQ(confirm.GetVisualType(), CFormButton::eImageButton);
    EXPECT_EQ(confirm.GetImageButton()->GetImageFilePath(), "/gone/stored.png");

    // A picture that cannot be drawn is told, and no image without a source
    // is written.
    CPageElementWriter failing("order");
    // This writer was given no drawn picture, which is how the failure is brought about. The path
    // stored in the button is not used as a fallback.
    confirm.GenerateButtonCode(&failing);
    EXPECT_EQ(failing.GetErrors(), QStringList{"Failed drawing the picture of the image button Confirm"});
    EXPECT_FALSE(failing.GetHtml().contains("<input")) << failing.GetHtml().toStdString();

    // Own images and links are not written outside a layout.
    for (CFormButton::EVisualType type : {CFormButton::eImageFile, CFormButton::eTextLink}) {
        CSubmitButton other;
        other.SetData(type, "Edit", "Edit", drawn);
        // The recorder lists the calls themselves, so an empty list shows that not even an opening
        // tag was started.
        CRecordingElementWriter recorder;
        other.GenerateButtonCode(&recorder);
        EXPECT_TRUE(recorder.GetCalls().isEmpty()) << type;
        EXPECT_EQ(other.GetVisualType(), type);
    }

    // The print button of the confirmation page, as an input.
    CPrintButton print;
    print.SetData(CFormButton::eStandardButton, "Print", "Print", "");
    CPageElementWriter printWriter("order");
    print.GenerateButtonCode(&printWriter);
    EXPECT_EQ(printWriter.GetHtml(),
              "<input type='button' name='Print' value='Print' onclick='window.print()'>\r\n");
    // window.print() is built into the browser, so no script file is needed, unlike the reset
    // button's clearing function.
    EXPECT_TRUE(printWriter.GetIncludes().isEmpty());
}

// ---------------------------------------------------------------------------
// Positioned layout

TEST_F(ButtonsTest, SubmitWithLockInThePositionedLayout)
{
    CSubmitButton submit;
    submit.SetData(CFormButton::eStandardButton, "Send", "Send", "");
    // The arguments are left, top, right and bottom. The expected style follows from them: width
    // 110 - 10 = 100 and height 50 - 20 = 30, for the container and the input alike.
    submit.SetElementRect(10, 20, 110, 50);
    submit.SetTabIndex(2);
    CPageElementWriter writer("order");
    submit.GenerateDivBasedCode(&writer);
    EXPECT_EQ(writer.GetHtml(), "<div id='Send_container' class='loading_div' "
                                "style='position:absolute;left:10px;top:20px;width:100px;height:30px'>\r\n"
                                "   <input type='submit' name='Send' value='Send' tabindex='2' id='Send' "
                                "style='float:left;width:100px;height:30px'>\r\n"
                                "</div>\r\n");
    // The lock, on by default, has three traces in this layout: the loading_div class on the
    // container, these includes, and the script call naming form and button.
    EXPECT_EQ(writer.GetIncludes(), QStringList({"js/jquery/jquery-1.7.2.min.js", "js/jquery.zun.utils.js"}));
    EXPECT_EQ(writer.GetScript(), "jQuery(function($)\r\n"
                                  "{\r\n"
                                  "   bvn_show_loading_on_formsubmit('order','Send');\r\n"
                                  "});\r\n");

    // With the lock off the three traces must vanish together. A new writer is used because a
    // writer keeps what earlier calls added.
    submit.SetSubmitLock(0);
    CPageElementWriter unlocked("order");
    submit.GenerateDivBasedCode(&unlocked);
    EXPECT_FALSE(unlocked.GetHtml().contains("loading_div"));
    EXPECT_TRUE(unlocked.GetScript().isEmpty());
    EXPECT_TRUE(unlocked.GetIncludes().isEmpty());
}

TEST_F(ButtonsTest, LinksSitInALabelContainerWithCentredText)
{
    CSubmitButton submit;
    submit.SetData(CFormButton::eTextLink, "Send", "Send <now>", "");
    submit.SetElementRect(10, 120, 110, 150);
    CPageElementWriter writer("order");
    // The offset is taken off the vertical position: the button's top of 120 becomes top:20px in
    // the output, while left stays 10.
    writer.SetSectionOffset(100);
    submit.GenerateDivBasedCode(&writer);
    EXPECT_EQ(writer.GetHtml(),
              "<div id='Send_container' class='element_label' "
              "style='position:absolute;left:10px;top:20px;width:100px;height:30px;text-align:center'>\r\n"
              "   <a id='Send' href='#'>Send &lt;now&gt;</a>\r\n"
              "</div>\r\n");
    // A link does not submit by itself: the click handler does; the lock's
    // loading picture follows the link.
    EXPECT_EQ(writer.GetScript(),
              "jQuery(function($)\r\n"
              "{\r\n"
              "   $('#order #Send').click(function(){ $(this).closest('form').submit(); });\r\n"
              "   bvn_show_loading_on_formsubmit('order','Send');\r\n"
              "});\r\n");

    // As a standard input there is no click handler.
    submit.SetVisualType(CFormButton::eStandardButton);
    // The lock has to be off here, or its loading call would fill the script and hide whether a
    // click handler was written.
    submit.SetSubmitLock(0);
    CPageElementWriter input("order");
    submit.GenerateDivBasedCode(&input);
    EXPECT_TRUE(input.GetScript().isEmpty());
    // Goes into the same writer on purpose: the script must stay empty after both layouts.
    submit.GenerateCode(&input);
    EXPECT_TRUE(input.GetScript().isEmpty());
}

TEST_F(ButtonsTest, PageButtonsAndTheirNamesOnThePage)
{
    // The picture has to exist for the image pass; when it cannot be copied, the tag loses its
    // image attributes. The plain input pass makes no use of it.
    const QString picture = WritePicture("nav.png", 40, 20);
    CNextButton next;
    next.SetData(CFormButton::eImageFile, "GoOn", "Next >>", picture);
    CPrevButton prev;
    prev.SetData(CFormButton::eImageFile, "GoBack", "<< Prev", picture);
    for (CFormButton::EVisualType type : {CFormButton::eStandardButton, CFormButton::eImageFile}) {
        next.SetVisualType(type);
        prev.SetVisualType(type);
        CPageElementWriter writer("order");
        next.GenerateDivBasedCode(&writer);
        prev.GenerateDivBasedCode(&writer);
        // The next button posts under the name it was given, the previous button under its fixed
        // one. GoBack must not appear as a name, though it can still be part of an id.
        EXPECT_TRUE(writer.GetHtml().contains(R"(name='GoOn')")) << type;
        EXPECT_TRUE(writer.GetHtml().contains(R"(name='bvn_prev_page')")) << type;
        EXPECT_FALSE(writer.GetHtml().contains(R"(name='GoBack')")) << type;
    }
}

TEST_F(ButtonsTest, SpecialActionScripts)
{
    const QString picture = WritePicture("later.png", 40, 20);
    // The markup is searched for inside the page, whereas the script is compared in full. In the
    // script the second argument is the id of the element to watch, which is Later for the link
    // and the input but order_Later_img for the image. The third is the button's fixed name.
    const struct
    {
        CFormButton::EVisualType type;
        QString markup;
        QString script;
    } cases[] = {
        {CFormButton::eTextLink, R"(<a id='Later' href='javascript:void(0);;'>Save and Close</a>)",
         "jQuery(function($)\r\n"
         "{\r\n"
         "   bvn_init_special_action_button('order','Later','bvn_save_n_close');\r\n"
         "});\r\n"},
        {CFormButton::eStandardButton,
         R"(<input type='submit' name='bvn_save_n_close' value='Save and Close' id='Later' )"
         R"(style='float:left;width:0px;height:0px'>)",
         "jQuery(function($)\r\n"
         "{\r\n"
         "   bvn_init_special_action_button('order','Later','bvn_save_n_close');\r\n"
         "});\r\n"},
        {CFormButton::eImageFile,
         R"(<input type='image' name='bvn_save_n_close' id='order_Later_img' src='images/later.png' )"
         R"(alt='Save and Close' style='border:none'>)",
         "jQuery(function($)\r\n"
         "{\r\n"
         "   bvn_init_special_action_button('order','order_Later_img','bvn_save_n_close');\r\n"
         "});\r\n"},
    };
    for (const auto& c : cases) {
        CSaveAndCloseButton button;
        button.SetData(c.type, "Later", "Save and Close", picture);
        // Turned off so that the script holds the action call alone. The zero width and height in
        // the expected input come from the rectangle, which is left unset.
        button.SetSubmitLock(0);
        CPageElementWriter writer("order");
        button.GenerateDivBasedCode(&writer);
        EXPECT_TRUE(writer.GetHtml().contains(c.markup)) << writer.GetHtml().toStdString();
        EXPECT_EQ(writer.GetScript(), c.script) << c.type;
        EXPECT_EQ(writer.GetIncludes(),
                  QStringList({"js/jquery/jquery-1.7.2.min.js", "js/jquery.zun.utils.js"}))
            << c.type;
    }

    // With the lock on, the loading picture watches the image.
    CPrevButton prev;
    prev.SetData(CFormButton::eImageFile, "Back", "<< Prev", picture);
    CPageElementWriter writer("order");
    prev.GenerateDivBasedCode(&writer);
    // The lock is on by default here. Both calls must name the image's id, order_Back_img, because
    // no element with the plain id would be there to receive the click.
    EXPECT_EQ(writer.GetScript(),
              "jQuery(function($)\r\n"
              "{\r\n"
              "   bvn_init_special_action_button('order','order_Back_img','bvn_prev_page');\r\n"
              "   bvn_show_loading_on_formsubmit('order','order_Back_img');\r\n"
              "});\r\n");

    // A quote in the form name stays inside the script strings.
    CPageElementWriter quoted("o'neil");
    prev.GenerateDivBasedCode(&quoted);
    EXPECT_TRUE(
        quoted.GetScript().startsWith("jQuery(function($)\r\n{\r\n   bvn_init_special_action_button('o\\'neil',"))
        << quoted.GetScript().toStdString();
}

TEST_F(ButtonsTest, ResetPrintAndGeneralImageMarkup)
{
    const QString picture = WritePicture("pic.png", 40, 20);
    // The three kinds that do not submit put their image inside a link and not in an image input.
    // Constness of the table covers the pointers, not the buttons, so the loop can still set them
    // up. Of the three, print alone uses the caption as alt text.
    const struct
    {
        const char* what;
        std::unique_ptr<CFormButton> button;
        QString markup;
    } cases[] = {
        {"reset", std::make_unique<CResetButton>(),
         R"(<a id='B' href='javascript:bvn_clear_form(&#039;form#order&#039;);'>)"
         R"(<img tabindex='4' id='order_B_img' src='images/pic.png' alt='reset' )"
         R"(style='width:80px;height:30px;border:none'></a>)"},
        {"print", std::make_unique<CPrintButton>(),
         R"(<a id='B' href='javascript:window.print();' class='bvn_print_button'>)"
         R"(<img tabindex='4' id='order_B_img' src='images/pic.png' alt='Label' )"
         R"(style='width:80px;height:30px;border:none' border='0'></a>)"},
        {"general", std::make_unique<CGeneralButtonEx>(),
         R"(<a href=''><img id='order_B_img' src='images/pic.png' alt='GeneralButton' )"
         R"(style='width:80px;height:30px;border:none'></a>)"},
    };
    for (const auto& c : cases) {
        c.button->SetData(CFormButton::eImageFile, "B", "Label", picture);
        c.button->SetElementRect(0, 0, 80, 30); // an own image takes the rectangle's size
        c.button->SetTabIndex(4);
        CPageElementWriter writer("order");
        c.button->GenerateCode(&writer);
        EXPECT_EQ(writer.GetHtml(),
                  "<tr >\r\n   <td colspan='2' align='center'>" + c.markup + "</td>\r\n</tr>\r\n")
            << c.what;
        EXPECT_TRUE(writer.GetErrors().isEmpty()) << c.what;
    }
}

TEST_F(ButtonsTest, StandardInputsOfResetPrintAndGeneral)
{
    // The recorder keeps the calls in order as text such as "AddAttribute(type,button)", so a test
    // can look for single attributes without spelling out the page.
    CRecordingElementWriter recorder;
    recorder.SetFormName("order");
    CPrintButton print;
    print.SetData(CFormButton::eStandardButton, "P", "Print", "");
    print.GenerateDivBasedCode(&recorder);
    // The archive shows the print button built on top of the reset button, which has a click
    // handler of its own. Exactly one handler means that printing replaces clearing and is not
    // added to it.
    EXPECT_EQ(recorder.GetCalls().filter("onclick").size(), 1);
    EXPECT_TRUE(recorder.GetCalls().contains("AddAttribute(type,button)"));
    EXPECT_TRUE(recorder.GetCalls().contains("AddAttribute(onclick,window.print())"));

    CGeneralButtonEx general;
    general.SetData(CFormButton::eStandardButton, "G", "Go", "");
    CPageElementWriter writer("order");
    general.GenerateDivBasedCode(&writer);
    // The double quotes in the handler are escaped as &quot; inside the attribute. Position and
    // size are 0 because no rectangle was set.
    EXPECT_EQ(writer.GetHtml(),
              "<div id='G_container' style='position:absolute;left:0px;top:0px;width:0px;height:0px'>\r\n"
              "   <input type='button' name='G' value='Go' id='G' style='float:left;width:0px;height:0px' "
              "onclick='location.href=&quot;&quot;'>\r\n"
              "</div>\r\n");
}

TEST_F(ButtonsTest, ImageAttributesAndTheirFailure)
{
    // Larger than the rectangle set below, so the output tells which of the two sizes was used.
    const QString drawn = WritePicture("drawn.png", 120, 30);
    CNextButton next;
    next.SetData(CFormButton::eImageButton, "Next", "Next >>", "");
    next.GetImageButton()->SetImageFilePath(drawn);
    next.SetElementRect(0, 0, 50, 10); // a generated image keeps its own size

    SetUpPngFix();
    CPageElementWriter writer("order");
    writer.SetDrawnPicture(drawn);
    next.GenerateCode(&writer);
    EXPECT_TRUE(writer.GetHtml().contains(R"(<input type='image' name='Next' id='order_Next_img' )"
                                          R"(src='images/drawn.png' alt='Next &gt;&gt;' )"
                                          R"(style='width:120px;height:30px;border:none;margin:-2px'>)"))
        << writer.GetHtml().toStdString();
    // This call stands outside a ready function and uses double quotes, unlike the form scripts
    // above. The image id matches the one in the tag, and the spacer is given as its place on the
    // page.
    EXPECT_EQ(writer.GetScript(), "bvn_fix_png(\"order_Next_img\",\"images/spacer.gif\");\r\n");
    // The lock is on by default, but the table layout asks for none of its scripts, so the PNG fix
    // file is the one include.
    EXPECT_EQ(writer.GetIncludes(), QStringList({"/opt/brevanto/js/pngfix.js"}));
    EXPECT_TRUE(writer.GetErrors().isEmpty());

    // A zero-size rectangle gives no size to an own image.
    next.SetData(CFormButton::eImageFile, "Next", "Next >>", drawn);
    // With a real rectangle an own image is scaled to it; at 0 by 0 the width and height are left
    // out, so the picture is not shrunk to nothing. An own image also gets no negative margin.
    next.SetElementRect(0, 0, 0, 0);
    CPageElementWriter own("order");
    next.GenerateCode(&own);
    EXPECT_TRUE(own.GetHtml().contains(R"(alt='Next &gt;&gt;' style='border:none'>)"))
        << own.GetHtml().toStdString();

    // Nothing to copy: reported, and the tag has none of the image's attributes.
    for (CFormButton::EVisualType type : {CFormButton::eImageFile, CFormButton::eImageButton}) {
        // Both kinds go through copying: the own image from its stored path and the drawn one from
        // the path the writer supplies. Both are the same file here, so one expected message
        // serves for both.
        next.SetVisualType(type);
        CPageElementWriter failing("order");
        failing.SetDrawnPicture(drawn);
        failing.SetCopyImageFails(true);
        next.GenerateCode(&failing);
        // Must be fatal, because first() on an empty list is not allowed. Just the first message
        // is compared, so further messages may follow it.
        ASSERT_FALSE(failing.GetErrors().isEmpty()) << type;
        EXPECT_EQ(failing.GetErrors().first(), "Failed copying image file: " + drawn) << type;
        // The tag ends right after the name: no id, src, alt or style. The button keeps its place
        // and its name on the page even without a picture.
        EXPECT_TRUE(failing.GetHtml().contains(R"(<input type='image' name='Next'>)"))
            << failing.GetHtml().toStdString();
    }
}

TEST_F(ButtonsTest, MissingPngFixIsReportedAndTheCallStillWritten)
{
    const QString drawn = WritePicture("drawn.png", 120, 30);
    CResetButton reset;
    reset.SetData(CFormButton::eImageButton, "Clear", "Clear", "");
    CPageElementWriter writer("order");
    writer.SetDrawnPicture(drawn);
    reset.GenerateDivBasedCode(&writer);
    // SetUp removed the setting, so the script file cannot be found. The message is compared
    // letter for letter, including its double space.
    EXPECT_EQ(writer.GetErrors(), QStringList({"'IE6 PNG fix JS file'  not found"}));
    // The fix call is still written with the image's id, and its second argument is an empty
    // string since no spacer is set.
    EXPECT_EQ(writer.GetScript(), "bvn_fix_png(\"order_Clear_img\",\"\");\r\n");
    // Tests for absence and not for an empty list, as the reset button may ask for script files of
    // its own.
    EXPECT_FALSE(writer.GetIncludes().contains("/opt/brevanto/js/pngfix.js"));
}

// ---------------------------------------------------------------------------
// Archive

TEST_F(ButtonsTest, EveryKindSavesAndLoads)
{
    // The object names that must open first for each kind, in the order of AllKinds, from the
    // derived class down to formbutton. The print button passes through reset, and the page and
    // save kinds pass through submit.
    const QStringList wrappers[] = {
        {"submit.1{", "formbutton.4{"},
        {"NextButton.1{", "submit.1{", "formbutton.4{"},
        {"PrevButton.1{", "submit.1{", "formbutton.4{"},
        {"SaveAndCloseButton.1{", "submit.1{", "formbutton.4{"},
        {"reset.1{", "formbutton.4{"},
        {"printbutton.1{", "reset.1{", "formbutton.4{"},
        {"CGeneralButtonEx.1{", "formbutton.4{"},
    };
    std::vector<SKind> kinds = AllKinds();
    // Load targets start with their defaults, so values that match after loading must have come
    // from the archive.
    std::vector<SKind> loadedKinds = AllKinds();
    for (size_t i = 0; i < kinds.size(); ++i) {
        SCOPED_TRACE(kinds[i].what);
        CFormButton* button = kinds[i].button.get();
        button->SetData(CFormButton::eTextLink, "Btn", "Label \"q\"", "/img/b.png");
        button->SetElementRect(5, 6, 105, 36);
        button->GetElementRectPtr()->SetZorder(2);
        button->SetTabIndex(7);
        button->SetPageID(3);
        // For submit kinds this departs from the default of 1, so the check after loading means
        // something. For the others the value is 0 anyway.
        button->SetSubmitLock(0);
        button->GetImageButton()->SetBorder(4);
        button->GetImageButton()->SetImageFilePath("/gen/b.png");

        CTestArchive archive;
        archive.Save(button);
        const QStringList names = ObjectNames(archive.BodyLines());
        EXPECT_EQ(names.mid(0, wrappers[i].size()), wrappers[i]);
        // The base's parts; the image settings hold the own, then the reference style.
        EXPECT_EQ(names.mid(wrappers[i].size(), 4),
                  QStringList({"FormElement.1{", "CElementRect.1{", "CImageButton.3{", "CBoxStyle.3{"}))
            << names.join(' ').toStdString();
        // The button's own look and the reference look are both stored. If one were lost, a loaded
        // button could not tell whether its look was changed by the user.
        EXPECT_EQ(names.count("CBoxStyle.3{"), 2);
        // The general button closes its own object before the base is written, while the submit
        // kinds nest the base inside theirs. The list of names cannot show this, so the raw lines
        // are checked.
        if (i == 6) {
            EXPECT_EQ(archive.BodyLines().mid(0, 3),
                      QStringList({"CGeneralButtonEx.1{", "}", "formbutton.4{"}));
        }

        CFormButton* loaded = loadedKinds[i].button.get();
        archive.Load(loaded);
        // Compare ignores the page ID and the generated picture's path, so both are checked
        // separately below.
        EXPECT_TRUE(loaded->Compare(button));
        EXPECT_EQ(loaded->GetTabIndex(), 7);
        EXPECT_EQ(loaded->GetPageID(), 3u);
        // The quotes must come through the text format unharmed.
        EXPECT_EQ(loaded->GetCaption(), "Label \"q\"");
        EXPECT_EQ(RecordedRect(loaded->GetElementRect()), "(5,6,105,36,z2)");
        EXPECT_EQ(loaded->GetSubmitLock(), 0);
        EXPECT_EQ(loaded->GetImageButton()->GetBorder(), 4);
        EXPECT_EQ(loaded->GetImageButton()->GetImageFilePath(), "/gen/b.png");
    }
}

TEST_F(ButtonsTest, SubmitLockIsStoredAfterTheButton)
{
    CSubmitButton submit;
    CTestArchive archive;
    archive.Save(&submit);
    const QStringList body = archive.BodyLines();
    ASSERT_GE(body.size(), 3);
    // The first brace closes the formbutton object, then comes the lock, and the last brace closes
    // submit. Reading has to follow the same order, base first and lock second.
    EXPECT_EQ(body.mid(body.size() - 3), QStringList({"}", "submitlock:1", "}"}));

    QStringList lines = archive.Lines();
    // A new submit button already has lock 1, so the text is changed to 0 to prove that loading
    // takes the value from the file.
    lines[lines.indexOf("submitlock:1")] = "submitlock:0";
    ASSERT_TRUE(archive.SetLines(lines));
    CSubmitButton loaded;
    archive.Load(&loaded);
    EXPECT_EQ(loaded.GetSubmitLock(), 0);
}

TEST_F(ButtonsTest, OlderButtonObjectsLoadWithDefaults)
{
    CPrintButton button;
    // The values stored here differ from the defaults expected for parts that are cut out below:
    // tab index 7 against 0, border 4 against 2.
    button.SetData(CFormButton::eStandardButton, "Print", "Print it", "/img/p.png");
    button.SetElementRect(5, 6, 105, 36);
    button.SetTabIndex(7);
    button.GetImageButton()->SetBorder(4);
    button.GetImageButton()->SetImageFilePath("/gen/p.png");

    // Each pass cuts out what its version did not store yet: the tab index in all three, the image
    // settings before 3, the rectangle before 2. Version 2, for example, loads its rectangle but
    // falls back to border 2 and no generated picture.
    for (int version = 1; version <= 3; ++version) {
        // Saved anew for each version, since the lines are cut up for the one before.
        CTestArchive archive;
        archive.Save(&button);
        QStringList lines = archive.Lines();
        // Just the base object is set back; the print and reset objects around it keep their
        // current version.
        SetObjectVersion(lines, "formbutton", version);
        RemoveNumberKey(lines, "TabIndex");
        if (version < 3)
            RemoveObject(lines, "CImageButton");
        if (version < 2)
            RemoveObject(lines, "CElementRect");
        ASSERT_TRUE(archive.SetLines(lines));

        CPrintButton loaded;
        archive.Load(&loaded);
        EXPECT_EQ(loaded.GetName(), "Print") << version;
        EXPECT_EQ(loaded.GetCaption(), "Print it") << version;
        EXPECT_EQ(loaded.GetImageFilePath(), "/img/p.png") << version;
        EXPECT_EQ(loaded.GetVisualType(), CFormButton::eStandardButton) << version;
        EXPECT_EQ(loaded.GetTabIndex(), 0) << version;
        EXPECT_EQ(RecordedRect(loaded.GetElementRect()), version >= 2 ? "(5,6,105,36)" : "(0,0,0,0)")
            << version;
        // Follows from the cut above: version 3 still holds the image settings and gives 4, while
        // 1 and 2 leave the constructor's 2 in place.
        EXPECT_EQ(loaded.GetImageButton()->GetBorder(), version >= 3 ? 4 : 2) << version;
        EXPECT_EQ(loaded.GetImageButton()->GetImageFilePath(), version >= 3 ? "/gen/p.png" : "") << version;
    }
}

TEST_F(ButtonsTest, OlderImageSettings)
{
    CSubmitButton button;
    button.SetName("Send");
    button.GetImageButton()->SetImageFilePath("/gen/send.png");
    button.GetImageButton()->SetBorder(3);

    // Version 2: the path as a plain text, then both styles.
    {
        CTestArchive archive;
        archive.Save(&button);
        QStringList lines = archive.Lines();
        // The saved body already has the layout this version expects, so changing the number is
        // all it takes to make an older object.
        SetObjectVersion(lines, "CImageButton", 2);
        ASSERT_TRUE(archive.SetLines(lines));
        CSubmitButton loaded;
        archive.Load(&loaded);
        EXPECT_EQ(loaded.GetImageButton()->GetImageFilePath(), "/gen/send.png");
        EXPECT_EQ(loaded.GetImageButton()->GetBorder(), 3);
        EXPECT_TRUE(loaded.Compare(&button));
    }

    // Version 1: loose parts of the own look, then the path; no styles.
    CTextStyle text;
    text.GetFontRef()->SetFontFace("Verdana");
    text.GetFontRef()->SetFontSize("11", "px");
    CTestArchive partsFile;
    partsFile.Save(&text);
    // Taken before the colour is saved to the same archive, so that each list holds the lines of
    // one object.
    const QStringList textLines = partsFile.BodyLines();
    std::unique_ptr<CAbstractColor> color(CFormObjectMaker::CreateNewColorObject());
    // With red in the low byte this is pure blue, and it differs from the default border colour
    // 0x000080.
    color->SetColor(0x00FF0000u);
    partsFile.Save(color.get());
    const QStringList colorLines = partsFile.BodyLines();

    CTestArchive archive;
    archive.Save(&button);
    QStringList lines = archive.Lines();
    // Called twice, once for the button's own look and once for the reference look. What remains
    // in the image settings is the path.
    RemoveObject(lines, "CBoxStyle");
    RemoveObject(lines, "CBoxStyle");
    // The position of the opening line is needed twice: to set the version back and to insert the
    // loose parts right after it, ahead of the path.
    const qsizetype at = lines.indexOf("CImageButton.3{");
    ASSERT_GE(at, 0);
    lines[at] = "CImageButton.1{";
    // The loader reads the parts by position, so their order is part of the format: text style,
    // border, border colour, corner flag, curve.
    QStringList parts = textLines;
    parts << "border:5" << colorLines << "CurvyCorners:1"
          << "Curve:30";
    // Counting up from the line after the opening one keeps the order; inserting at one fixed
    // place would turn it around. The first part lands at at + 1, the second at at + 2.
    for (qsizetype i = 0; i < parts.size(); ++i)
        lines.insert(at + 1 + i, parts[i]);
    ASSERT_TRUE(archive.SetLines(lines));

    CSubmitButton loaded;
    archive.Load(&loaded);
    CImageButton* settings = loaded.GetImageButton();
    EXPECT_EQ(settings->GetImageFilePath(), "/gen/send.png");
    EXPECT_EQ(settings->GetBorder(), 5);
    // The stored curve has to win over the corner flag, which would give 85 if it were applied
    // last.
    EXPECT_EQ(settings->GetCurve(), 30);
    EXPECT_EQ(settings->GetBorderColor()->GetColor(), 0x00FF0000u);
    EXPECT_EQ(settings->GetTextStyle()->GetFontRef()->GetFontName(), "Verdana");
    EXPECT_EQ(loaded.GetName(), "Send");

    // The reference look stays the default, so the loaded look counts as the
    // user's own and the form's style does not replace it.
    CFormStyle2 formStyle2;
    // The form's fresh look has border 2 and curve 85. Since this call is not forced and the
    // loaded look differs from the reference, 5 and 30 must remain.
    loaded.InitVisualStyle(nullptr, &formStyle2, false);
    EXPECT_EQ(settings->GetBorder(), 5);
    EXPECT_EQ(settings->GetCurve(), 30);
}
