/*
 * Checks a set of twelve element styles: which style sits at which index, how fonts cascade from
 * the page style, what CSS the set writes, how it exchanges values with the older form style, and
 * how it is saved and loaded. The fixture's helpers fetch a style by type and index, change the
 * styles, and turn styles into lines of archive text. The persistence tests compare those lines
 * rather than single members, and they build hand-made bodies with other versions and counts to
 * put in place of the saved one.
 */
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>
#include <typeinfo>

#include "BoxStyles.h"
#include "CSSImageRecordingScriptWriter.h"
#include "ColorObjects.h"
#include "ControlStyles.h"
#include "FormBoxStyles.h"
#include "FormData.h"
#include "FormStyle.h"
#include "FormStyle2.h"
#include "HTMLFont.h"
#include "ImageButtonStyles.h"
#include "InputBoxStyles.h"
#include "InvalidArgException.h"
#include "ModelTestUtils.h"
#include "RecordingStyleCodeGen.h"
#include "SimpleBorderStyle.h"
#include "StyleWriters.h"
#include "TestArchive.h"
#include "TextBoxStyle.h"
#include "TextKindStyles.h"
#include "VisualFormStyle.h"
#include "localescope.h"
#include "testsettings.h"

namespace {

class FormStyle2Test : public ::testing::Test
{
protected:
    // Returns null when the style at the index is not a T or derived from T. Apart from the index
    // test, callers use the result without a check, so the type must match the index.
    template <class T> static T* StyleAt(CFormStyle2& set, CFormStyle2::EElement index)
    {
        return dynamic_cast<T*>(set.GetElementStyle(index));
    }

    // What an object writes on its own, without the header.
    template <class T> static QStringList BodyOf(T* object)
    {
        // A fresh archive per call keeps the text free of other objects. Two styles count as equal
        // in these tests when their lines are equal, so a member that is not saved goes unnoticed.
        CTestArchive file;
        file.Save(object);
        return file.BodyLines();
    }

    // The lines of each of the twelve styles, in index order.
    static QList<QStringList> StyleBodies(CFormStyle2& set)
    {
        QList<QStringList> bodies;
        for (int i = 0; i < CFormStyle2::eElementCount; ++i)
            bodies.append(BodyOf(set.GetElementStyle(CFormStyle2::EElement(i))));
        return bodies;
    }

    // Builds the body text of a saved set. The count is written as given and is not derived from
    // the parts, which lets a test announce more styles than it supplies.
    static QStringList SetObject(int version, int count, const QList<QStringList>& parts)
    {
        QStringList lines{QString("CFormStyle2.%1{").arg(version), QString("nitems:%1").arg(count)};
        for (const QStringList& part : parts)
            lines += part;
        lines += "}";
        return lines;
    }

    // A set whose every style differs somewhere from its defaults.
    static void ChangeEveryStyle(CFormStyle2& set)
    {
        // A style missed here would save the same text as a fresh one, and the load tests could
        // not tell whether it had been read or left at its default.
        StyleAt<CFormStyleObj>(set, CFormStyle2::eFormStyle)->SetMargin(7);
        StyleAt<CLabelStyle>(set, CFormStyle2::eLabelStyle)->GetFont()->SetFontFace("Tahoma");
        StyleAt<CPageStyle>(set, CFormStyle2::ePageStyle)->GetFont()->SetFontFace("Georgia");
        StyleAt<CHeadingStyle>(set, CFormStyle2::eHeadingStyle)->GetBgColor()->SetColor(0x00010203u);
        StyleAt<CImageButtonStyle>(set, CFormStyle2::eImageButtonStyle)->GetBorder()->SetWidth(6);
        StyleAt<CFloatingErrorboxStyle>(set, CFormStyle2::eFloatingErrorboxStyle)->GetCurve()->SetCurve(11);
        StyleAt<CProgressBoxStyle>(set, CFormStyle2::eProgressBoxStyle)->GetOuterBgColor()->SetTransparent();
        StyleAt<CPageHeadingStyle>(set, CFormStyle2::ePageHeadingStyle)->GetFont()->SetItalic(true);
        StyleAt<CPageNumberStyle>(set, CFormStyle2::ePageNumberStyle)->SetUseGlobalStyle(false);
        StyleAt<CTextboxStyleEx>(set, CFormStyle2::eTextboxStyle)->SetHeight(33);
        StyleAt<CMultilineboxStyle>(set, CFormStyle2::eMultilineboxStyle)->SetDefaultStyle(false);
        StyleAt<CDropdownListStyle>(set, CFormStyle2::eDropdownListStyle)->SetDefaultStyle(false);
    }

    // Styles make colours; the factory is left as it was found.
    const CColorFactoryScope m_colors;
};

TEST_F(FormStyle2Test, TwelveStylesAtFixedIndicesOwnedByTheSet)
{
    CFormStyle2 set;
    EXPECT_NE(StyleAt<CFormStyleObj>(set, CFormStyle2::eFormStyle), nullptr);
    EXPECT_NE(StyleAt<CLabelStyle>(set, CFormStyle2::eLabelStyle), nullptr);
    EXPECT_NE(StyleAt<CPageStyle>(set, CFormStyle2::ePageStyle), nullptr);
    // The page heading style is a heading style too: test the exact kind.
    EXPECT_EQ(typeid(*set.GetElementStyle(CFormStyle2::eHeadingStyle)), typeid(CHeadingStyle));
    EXPECT_NE(StyleAt<CImageButtonStyle>(set, CFormStyle2::eImageButtonStyle), nullptr);
    EXPECT_NE(StyleAt<CFloatingErrorboxStyle>(set, CFormStyle2::eFloatingErrorboxStyle), nullptr);
    EXPECT_NE(StyleAt<CProgressBoxStyle>(set, CFormStyle2::eProgressBoxStyle), nullptr);
    EXPECT_NE(StyleAt<CPageHeadingStyle>(set, CFormStyle2::ePageHeadingStyle), nullptr);
    EXPECT_NE(StyleAt<CPageNumberStyle>(set, CFormStyle2::ePageNumberStyle), nullptr);
    EXPECT_NE(StyleAt<CTextboxStyleEx>(set, CFormStyle2::eTextboxStyle), nullptr);
    EXPECT_NE(StyleAt<CMultilineboxStyle>(set, CFormStyle2::eMultilineboxStyle), nullptr);
    EXPECT_NE(StyleAt<CDropdownListStyle>(set, CFormStyle2::eDropdownListStyle), nullptr);

    // Both getters must return the same object for an index, and that object must point back to
    // this set.
    for (int i = 0; i < CFormStyle2::eElementCount; ++i) {
        CElementStyle* style = set.GetElementStyle(CFormStyle2::EElement(i));
        EXPECT_EQ(style->GetContainer(), &set) << i;
        EXPECT_EQ(set.GetElementStyleWithStates(CFormStyle2::EElement(i)), style) << i;
    }
    EXPECT_EQ(CFormStyle2::_getClassName(), "CFormStyle2");
}

TEST_F(FormStyle2Test, AnIndexOutsideTheArrayThrows)
{
    CFormStyle2 set;
    // The values lie on both sides of the valid range 0 to 11: -1 is just below it and 12 is the
    // first index past the last style.
    for (int index : {-1, 12, 13, 1000}) {
        EXPECT_THROW(set.GetElementStyle(CFormStyle2::EElement(index)), CInvalidArgException) << index;
        EXPECT_THROW(set.GetElementStyleWithStates(CFormStyle2::EElement(index)), CInvalidArgException)
            << index;
    }
}

TEST_F(FormStyle2Test, PageFontIsThePageStylesOwnFont)
{
    CFormStyle2 set;
    CHTMLFont* pageFont = set.GetPageFont();
    ASSERT_NE(pageFont, nullptr);
    // Compares pointers, not contents: a change made through GetPageFont is a change to the page
    // style itself.
    EXPECT_EQ(pageFont, StyleAt<CPageStyle>(set, CFormStyle2::ePageStyle)->GetFont());

    // Inheriting text styles cascade to it.
    CLabelStyle* label = StyleAt<CLabelStyle>(set, CFormStyle2::eLabelStyle);
    // The label starts out inheriting, so its cascaded font is the page font. Once the flag is
    // cleared, the same call returns the label's own font.
    ASSERT_TRUE(label->GetFont()->IsInherit());
    EXPECT_EQ(label->GetCascadedFont(), pageFont);
    label->GetFont()->SetIsInherit(false);
    EXPECT_EQ(label->GetCascadedFont(), label->GetFont());
}

TEST_F(FormStyle2Test, HeadingFontFollowsAChangedPageFontInTheCLocale)
{
    // A decimal comma in the user's locale must not reach the size text.
    const CGermanLocaleScope german;

    // The locale scope must stay alive until the cascaded size has been read, because the number
    // is turned into text under it.
    CFormStyle2 set;
    set.GetPageFont()->SetFontSize("12", "px");
    CHeadingStyle* heading = StyleAt<CHeadingStyle>(set, CFormStyle2::eHeadingStyle);
    ASSERT_TRUE(heading->GetFont()->IsInherit());
    // In CSS units 13.5pt is 18px, one and a half times the page's 12px. The text has six decimals
    // and a point; German formatting would give 13,500000pt.
    CHTMLFont* cascaded = heading->GetCascadedFont();
    const QString size = cascaded->GetFontSize() + cascaded->GetFontSizeUnits();
    const bool bold = cascaded->IsBold();
    EXPECT_EQ(size, "13.500000pt");
    EXPECT_TRUE(bold);
}

TEST_F(FormStyle2Test, GenerateCodeWritesTheFixedRulesThenEveryStyleInIndexOrder)
{
    // Has to be set before the code is generated: the copied image is expected at this folder plus
    // loading.gif, while the style sheet refers to it as images/loading.gif.
    BvnSetAppSettingValue("AppImagesLocation", "/opt/brevanto/images");
    CFormStyle2 set;
    ChangeEveryStyle(set);
    // ChangeEveryStyle gives the text box a height but does not touch its default flag, unlike
    // those of the multi-line box and the drop-down list, so the flag is cleared here.
    StyleAt<CTextboxStyleEx>(set, CFormStyle2::eTextboxStyle)->SetDefaultStyle(false);

    // The form's name becomes part of a selector: "order" gives body#bvn_order_body.
    CFormData form;
    form.SetFormName("order");
    CCSSImageRecordingScriptWriter images;
    CCSSCodeGen css(&images, &form);
    EXPECT_TRUE(set.GenerateCode(&css));
    EXPECT_EQ(images.GetCopiedImages(), QStringList({"/opt/brevanto/images/loading.gif"}));

    const QString fixedRules = ".bvn_textbox\r\n{\r\n"
                               "    padding:1px;\r\n"
                               "}\r\n"
                               ".bvn_textarea\r\n{\r\n"
                               "    padding:2px;\r\n"
                               "    resize:none;\r\n"
                               "}\r\n"
                               ".error_strings\r\n{\r\n"
                               "    font-family:Verdana;\r\n"
                               "    font-size:12px;\r\n"
                               "    color:#660000;\r\n"
                               "}\r\n"
                               "img\r\n{\r\n"
                               "    border:0;\r\n"
                               "}\r\n"
                               ".loading_div\r\n{\r\n"
                               "    background-color:transparent;\r\n"
                               "    background-image:url(\"images/loading.gif\");\r\n"
                               "    background-position:center center;\r\n"
                               "    background-repeat:no-repeat;\r\n"
                               "}\r\n"
                               "input[type='submit'],input[type='reset']\r\n{\r\n"
                               "    font:inherit;\r\n"
                               "    color:inherit;\r\n"
                               "}\r\n"
                               ".bvn_cr_box\r\n{\r\n"
                               "    font-family:Verdana;\r\n"
                               "    font-size:10px;\r\n"
                               "    color:#888888;\r\n"
                               "}\r\n"
                               ".bvn_cr_box a\r\n{\r\n"
                               "    color:#888888;\r\n"
                               "}\r\n";
    // Each style's rules, written on their own, follow in index order.
    QString perKind;
    // A new generator per style keeps its rules apart from the others. It gets the same form as
    // the full run, since the form's name enters the selectors and the texts would differ
    // otherwise.
    for (int i = 0; i < CFormStyle2::eElementCount; ++i) {
        CCSSCodeGen own(nullptr, &form);
        set.GetElementStyle(CFormStyle2::EElement(i))->GenerateCode(&own);
        perKind += own.GenerateCode();
    }
    // The equality alone would also hold if the styles wrote nothing, so the next checks look for
    // rules that must come from the styles.
    EXPECT_EQ(css.GenerateCode(), fixedRules + perKind);
    EXPECT_TRUE(perKind.contains("body#bvn_order_body"));
    EXPECT_TRUE(perKind.indexOf(".form_outer_div") < perKind.indexOf("select\r\n"));
    // The setting outlives the test's objects and would reach later tests if it stayed.
    BvnRemoveAppSettingValue("AppImagesLocation");
}

TEST_F(FormStyle2Test, FixedRulesComeFirstEvenWhenNoStyleWritesAnything)
{
    CFormStyle2 set;
    CRecordingStyleCodeGen writer;
    set.GenerateCode(&writer);
    const QStringList& calls = writer.GetCalls();
    // The last slice below starts at 31 and takes four calls, so 35 must exist. The fixed rules
    // make 34 calls, at indices 0 to 33, and index 34 opens the first style's class.
    ASSERT_GE(calls.size(), 35);
    EXPECT_EQ(calls.mid(0, 4), QStringList({"StartClass(bvn_textbox)", "AddAttribute(padding,1,px)",
                                            "EndClass()", "StartClass(bvn_textarea)"}));
    // The image is included before its class is opened.
    const qsizetype image = calls.indexOf(QRegularExpression("^IncludeImage\\(.*loading\\.gif\\)$"));
    // The pattern accepts any folder before loading.gif because this test does not set the image
    // location. Without a match the index would be -1 and the next line would look at call 0.
    ASSERT_GE(image, 0);
    EXPECT_EQ(calls.at(image + 1), "StartClass(loading_div)");
    EXPECT_EQ(calls.mid(31, 4), QStringList({"StartClass(bvn_cr_box a)", "AddAttribute(color,#888888)",
                                             "EndClass()", "StartClass(form_outer_div)"}));
}

TEST_F(FormStyle2Test, ErrorStringCSSIsTheFloatingErrorBox)
{
    CFormStyle2 set;
    // Both generators are built without a form or script writer, so the two texts can differ only
    // through the styles' own output.
    CCSSCodeGen fromSet(nullptr, nullptr);
    set.GenerateErrorStringCSS(&fromSet);
    CCSSCodeGen fromStyle(nullptr, nullptr);
    set.GetElementStyle(CFormStyle2::eFloatingErrorboxStyle)->GenerateCode(&fromStyle);
    EXPECT_EQ(fromSet.GenerateCode(), fromStyle.GenerateCode());
    // Shows that the two equal texts are not both empty.
    EXPECT_TRUE(fromSet.GenerateCode().contains("background:none repeat scroll 0 0 #333333;"));
}

TEST_F(FormStyle2Test, ImportTakesOverTheOldStyleAndUpdateWritesTheLabelsBack)
{
    CFormStyle oldStyle;
    CVisualFormStyle* visual = oldStyle.GetVisualFormStyle();
    // The three borders get the different widths 3, 4 and 5, and the two fonts different faces, so
    // a value imported into the wrong style shows up.
    visual->SetFormBorderThickness(3);
    visual->GetFormLabelTextStyle()->GetFontRef()->SetFontFace("Tahoma");
    visual->GetErrorBoxStyle()->SetBorder(4);
    oldStyle.m_ImageButtonStyle.SetBorder(5);
    oldStyle.m_FormHeadingStyle.GetFontRef()->SetFontFace("Georgia");

    CFormStyle2 set;
    set.Import(&oldStyle);
    EXPECT_EQ(StyleAt<CFormStyleObj>(set, CFormStyle2::eFormStyle)->GetBorderStyle()->GetWidth(), 3);
    EXPECT_EQ(StyleAt<CLabelStyle>(set, CFormStyle2::eLabelStyle)->GetFont()->GetFontName(), "Tahoma");
    EXPECT_EQ(StyleAt<CHeadingStyle>(set, CFormStyle2::eHeadingStyle)->GetFont()->GetFontName(), "Georgia");
    EXPECT_EQ(StyleAt<CImageButtonStyle>(set, CFormStyle2::eImageButtonStyle)->GetBorder()->GetWidth(), 5);
    EXPECT_EQ(
        StyleAt<CFloatingErrorboxStyle>(set, CFormStyle2::eFloatingErrorboxStyle)->GetBorder()->GetWidth(),
        4);

    // The face differs from the imported Tahoma, so finding it in the old style proves that the
    // update wrote it.
    StyleAt<CLabelStyle>(set, CFormStyle2::eLabelStyle)->GetFont()->SetFontFace("Courier New");
    set.UpdateOldFormStyle(&oldStyle);
    // The set has one label style but the old style has two label texts, and the update writes the
    // font to both.
    EXPECT_EQ(visual->GetFormLabelTextStyle()->GetFontRef()->GetFontName(), "Courier New");
    EXPECT_EQ(visual->GetElementLabelTextStyle()->GetFontRef()->GetFontName(), "Courier New");
}

TEST_F(FormStyle2Test, SaveWritesTheCountThenEveryStyleInsideItsObject)
{
    CFormStyle2 source;
    ChangeEveryStyle(source);
    CTestArchive file;
    file.Save(&source);
    // The saved object has version 2 and announces twelve items. The styles' own texts follow
    // directly, with no key or separator between them.
    EXPECT_EQ(file.BodyLines(), SetObject(2, 12, StyleBodies(source)));

    CFormStyle2 loaded;
    file.Load(&loaded);
    EXPECT_EQ(StyleBodies(loaded), StyleBodies(source));
    EXPECT_EQ(StyleAt<CTextboxStyleEx>(loaded, CFormStyle2::eTextboxStyle)->GetHeightOriginal(), 33);
    // Loading keeps each style's link to its own set.
    for (int i = 0; i < CFormStyle2::eElementCount; ++i)
        EXPECT_EQ(loaded.GetElementStyle(CFormStyle2::EElement(i))->GetContainer(), &loaded) << i;
}

TEST_F(FormStyle2Test, VersionOneDropsItsLeadingTextBoxStyle)
{
    CFormStyle2 source;
    ChangeEveryStyle(source);
    // A version 1 set starts with this extra style. Creating states 1 and 2 makes the entry to be
    // dropped more than a bare default; the loader must get past the whole of it, or the form
    // style would be read from the wrong place.
    CTextBoxStyle oldTextBox;
    oldTextBox.GetCreateStateStyle(1);
    oldTextBox.GetCreateStateStyle(2);
    const QStringList oldTextBoxBody = BodyOf(&oldTextBox);
    ASSERT_FALSE(oldTextBoxBody.isEmpty());
    EXPECT_EQ(oldTextBoxBody.at(0), "CElementStyleWithStates.1{");

    CTestArchive file;
    // Saving first gives the archive its header; the next call then replaces the body with the
    // version 1 text.
    file.Save(&source);
    // Thirteen items are the old text box plus the twelve styles. After the first is dropped, the
    // rest belong at indices 0 to 11.
    file.SetBodyLines(SetObject(1, 13, QList<QStringList>{oldTextBoxBody} + StyleBodies(source)));
    CFormStyle2 loaded;
    file.Load(&loaded);
    EXPECT_EQ(StyleBodies(loaded), StyleBodies(source));
}

TEST_F(FormStyle2Test, ASmallerCountLeavesTheLaterStylesAtTheirDefaults)
{
    CFormStyle2 source;
    ChangeEveryStyle(source);
    const QList<QStringList> changed = StyleBodies(source);
    CFormStyle2 fresh;
    const QList<QStringList> defaults = StyleBodies(fresh);

    CTestArchive file;
    file.Save(&source);
    // The counts cover no styles, a few, and all but the last.
    for (int count : {0, 3, 11}) {
        file.SetBodyLines(SetObject(2, count, changed.mid(0, count)));
        CFormStyle2 loaded;
        file.Load(&loaded);
        // With a count of 3, indices 0 to 2 hold the changed styles and 3 to 11 still match a
        // fresh set.
        EXPECT_EQ(StyleBodies(loaded), changed.mid(0, count) + defaults.mid(count)) << count;
    }

    // The same after the version-1 reduction: 4 items are the text-box style and three styles.
    CTextBoxStyle oldTextBox;
    file.SetBodyLines(SetObject(1, 4, QList<QStringList>{BodyOf(&oldTextBox)} + changed.mid(0, 3)));
    CFormStyle2 loaded;
    file.Load(&loaded);
    EXPECT_EQ(StyleBodies(loaded), changed.mid(0, 3) + defaults.mid(3));
}

TEST_F(FormStyle2Test, ACountAboveTwelveThrowsTheInvalidArgumentException)
{
    CFormStyle2 source;
    ChangeEveryStyle(source);
    const QList<QStringList> bodies = StyleBodies(source);
    CTextBoxStyle oldTextBox;
    const QStringList oldTextBoxBody = BodyOf(&oldTextBox);

    CTestArchive file;
    file.Save(&source);
    // Thirteen items are announced but twelve bodies supplied. The exception must be the one for a
    // bad index, not an archive error about missing text.
    file.SetBodyLines(SetObject(2, 13, bodies));
    CFormStyle2 loaded;
    // The twelve styles are loaded by the time this throws, so the count is not rejected before
    // reading begins and the target does not return to its defaults.
    EXPECT_THROW(file.Load(&loaded), CInvalidArgException);
    // The styles read before the failure keep what they read.
    EXPECT_EQ(StyleBodies(loaded), bodies);

    // For version 1 the limit is one higher: 14 less the dropped text box leaves 13, one too many.
    file.SetBodyLines(SetObject(1, 14, QList<QStringList>{oldTextBoxBody} + bodies));
    CFormStyle2 loadedOld;
    EXPECT_THROW(file.Load(&loadedOld), CInvalidArgException);

    // Thirteen items of version 1 are the text-box style and all twelve styles.
    file.SetBodyLines(SetObject(1, 13, QList<QStringList>{oldTextBoxBody} + bodies));
    CFormStyle2 fits;
    EXPECT_NO_THROW(file.Load(&fits));
}

} // namespace
