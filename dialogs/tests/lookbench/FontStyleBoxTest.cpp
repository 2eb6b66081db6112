// The font box in a panel stack over a page font, driven as a user would.
#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QRadioButton>

#include "ColorObjects.h"
#include "FontStyleBox.h"
#include "HTMLFont.h"
#include "LookbenchTestSupport.h"
#include "XFontPreviewCombo.h"
#include "lookbenchids.h"

using namespace lookbench;

namespace {
// A customised font: Verdana 10pt, bold, dark blue.
void LbCustomFont(CHTMLFont& font)
{
    font.SetIsInherit(false);
    // Group 2 is what the web fonts radio stores, and group 1 is what the radio for all fonts
    // stores.
    font.SetFontGrop(CHTMLFont::EFontGroup(2));
    font.SetFontFace("Verdana");
    font.SetFontSize("10", "pt");
    font.SetBold(true);
    // Blue is the highest byte, so 0x800000 reads "000080" in the edit.
    font.GetColor()->SetColor(0x800000);
}

} // namespace

TEST(FontStyleBox, ACustomFontIsShownAndEveryChangeIsStored)
{
    CHTMLFont font;
    LbCustomFont(font);
    SLbChangeLog log;
    CStyleHelper helper(nullptr, nullptr, nullptr, nullptr, &log, true);
    SLbStack s;
    // With false the box offers the choice between inheriting and customizing; with true those two
    // radios are hidden.
    CFontStyleBox box(&font, false);
    box.SetHelper(&helper);
    box.SetPreviewLink(&log);
    s.Add(&box);
    LbLoad(&box);
    EXPECT_TRUE(log.entries.isEmpty());
    auto* faces = LbControl<CXFontPreviewCombo>(&box, IDC_COMBO_FONT);
    EXPECT_EQ(faces->GetSelectedFont(), "Verdana");
    EXPECT_EQ(LbControl<QLineEdit>(&box, IDC_EDIT_FONT_SIZE)->text(), "10");
    EXPECT_EQ(LbControl<QComboBox>(&box, IDC_COMBO_SIZE_UNITS)->currentText(), "pt");
    EXPECT_EQ(LbControl<QLineEdit>(&box, IDC_EDIT_TEXT_COLOR)->text(), "000080");
    EXPECT_EQ(LbControl<QComboBox>(&box, IDC_COMBO_SIZE_KEYWORD)->count(), 9);

    LbClick(&box, IDC_CHECK_ITALIC);
    EXPECT_TRUE(font.IsItalic());
    // Bold was set before and not touched, so storing the italic tick must not lose it.
    EXPECT_TRUE(font.IsBold());
    EXPECT_GE(log.Count("update"), 1);
    EXPECT_GE(log.Count("refresh"), 1);
    LbRetype(&box, IDC_EDIT_TEXT_COLOR, "FF0000");
    EXPECT_EQ(font.GetColor()->GetColor(), 0x0000FFu);
    LbRetype(&box, IDC_EDIT_FONT_SIZE, "14");
    // The arrow keys pass over other units on the way, and each step may be stored. What counts is
    // the unit it stops at.
    LbPickComboText(&box, IDC_COMBO_SIZE_UNITS, "px");
    EXPECT_EQ(font.GetFontSize(), "14");
    EXPECT_EQ(font.GetFontSizeUnits(), "px");
    // The sample has to follow the stored font: the number goes over as it is, and the unit
    // decides whether it counts points or pixels.
    EXPECT_EQ(box.GetSample()->GetSampleStyle().size, 14);
    EXPECT_FALSE(box.GetSample()->GetSampleStyle().points) << "a pixel size is drawn in pixels";
    EXPECT_EQ(box.GetSample()->GetSampleStyle().color, 0x0000FFu);

    // Steps the typed 14 up by one and stores it like any other change.
    QTest::keyClick(LbControl(&box, IDC_EDIT_FONT_SIZE), Qt::Key_Up);
    EXPECT_EQ(font.GetFontSize(), "15") << "the spin steps the size";

    LbClick(&box, IDC_RADIO_FONTS_ALL);
    EXPECT_EQ(int(font.GetFontGroup()), 1);
    // The number of families depends on the machine, so it is compared with Qt's own list and not
    // with a fixed number.
    EXPECT_EQ(faces->GetCount(), QFontDatabase::families().size()) << "every family of the system";
    // Which face is selected after the refill depends on the machine too; the font must merely
    // agree with the list.
    EXPECT_EQ(font.GetFontName(), faces->GetSelectedFont());
    LbClick(&box, IDC_RADIO_FONTS_WEB);
    EXPECT_EQ(int(font.GetFontGroup()), 2);
    EXPECT_EQ(faces->GetCount(), 9);

    // Choosing the radio alone stores the keyword shown in the list and empties the units, without
    // the list being touched.
    LbClick(&box, IDC_RADIO_SIZE_KEYWORD);
    EXPECT_EQ(LbControl<QComboBox>(&box, IDC_COMBO_SIZE_KEYWORD)->currentText(), "medium");
    EXPECT_EQ(font.GetFontSize(), "medium");
    EXPECT_EQ(font.GetFontSizeUnits(), "");
    EXPECT_FALSE(LbControl(&box, IDC_EDIT_FONT_SIZE)->isEnabled());
    EXPECT_TRUE(LbControl(&box, IDC_COMBO_SIZE_KEYWORD)->isEnabled());
    BvnSaveWidgetPicture(&box, "lookbench");
}

TEST(FontStyleBox, LoadingAKeywordSizeEnablesTheKeywordListAndNotTheUnits)
{
    CHTMLFont font;
    LbCustomFont(font);
    // A keyword size has no unit. The load has to tell from the font's size that the keyword radio
    // applies.
    font.SetFontSize("large", "");
    SLbStack s;
    CFontStyleBox box(&font, true);
    s.Add(&box);
    LbLoad(&box);
    EXPECT_TRUE(LbControl<QRadioButton>(&box, IDC_RADIO_SIZE_KEYWORD)->isChecked());
    EXPECT_EQ(LbControl<QComboBox>(&box, IDC_COMBO_SIZE_KEYWORD)->currentText(), "large");
    EXPECT_TRUE(LbControl(&box, IDC_COMBO_SIZE_KEYWORD)->isEnabled());
    EXPECT_FALSE(LbControl(&box, IDC_EDIT_FONT_SIZE)->isEnabled());
    EXPECT_FALSE(LbControl(&box, IDC_COMBO_SIZE_UNITS)->isEnabled());
}

TEST(FontStyleBox, WithoutTheInheritChoiceTheFontIsNeverInherited)
{
    CHTMLFont font; // inherited after construction
    SLbStack s;
    CFontStyleBox box(&font, true);
    s.Add(&box);
    LbLoad(&box);
    EXPECT_FALSE(LbControl(&box, IDC_RADIO_INHERIT)->isVisible());
    EXPECT_FALSE(LbControl(&box, IDC_RADIO_CUSTOMIZE)->isVisible());
    EXPECT_TRUE(LbControl(&box, IDC_COMBO_FONT)->isVisible()) << "the font shows though it was inherited";
    // One change made by the user is enough to store the font as a customised one, with the
    // inherit flag cleared.
    LbClick(&box, IDC_CHECK_BOLD);
    EXPECT_FALSE(font.IsInherit());
    EXPECT_TRUE(font.IsBold());
}

TEST(FontStyleBox, AnInheritedFontCollapsesTheBoxAndCustomizeExpandsIt)
{
    CHTMLFont font;
    LbCustomFont(font);
    SLbStack s;
    CFontStyleBox box(&font, false);
    s.Add(&box);
    LbLoad(&box);
    // Both heights are taken with the font customised, as the measure for collapsing and expanding
    // below.
    const int full = box.height();
    const int stackFull = s.stack->height();

    // The flag is set on the font directly, so the box can learn of it only through the load.
    font.SetIsInherit(true);
    LbLoad(&box);
    EXPECT_LT(box.height(), full / 4) << "only the two inherit radios are left";
    EXPECT_TRUE(LbControl(&box, IDC_RADIO_INHERIT)->isVisible());
    EXPECT_LT(s.stack->height(), stackFull) << "the stack was re-arranged";
    const int collapsed = box.height();
    // Loading the same state twice must not take the hidden part off the height a second time.
    LbLoad(&box);
    EXPECT_EQ(box.height(), collapsed) << "a second load of the inherited font shrinks nothing more";
    BvnSaveWidgetPicture(&box, "lookbench", "inherited");

    LbClick(&box, IDC_RADIO_CUSTOMIZE);
    // The height must come back exactly; a difference would add up each time the user switches
    // between the two.
    EXPECT_EQ(box.height(), full);
    EXPECT_EQ(s.stack->height(), stackFull);
    EXPECT_FALSE(font.IsInherit());
    LbClick(&box, IDC_RADIO_INHERIT);
    EXPECT_TRUE(font.IsInherit());
    EXPECT_LT(box.height(), full / 4);
}

TEST(FontStyleBox, NothingIsStoredBeforeTheFirstLoad)
{
    CHTMLFont font;
    LbCustomFont(font);
    SLbChangeLog log;
    CStyleHelper helper(nullptr, nullptr, nullptr, nullptr, &log, true);
    SLbStack s;
    CFontStyleBox box(&font, true);
    box.SetHelper(&helper);
    s.Add(&box);
    // The box is in the stack but not loaded, so its controls do not show the font yet. Storing
    // them would overwrite the font with their initial values.
    LbClick(&box, IDC_CHECK_ITALIC);
    LbRetype(&box, IDC_EDIT_FONT_SIZE, "30");
    // Even a direct call stores nothing before the first load.
    box.SaveStyle();
    EXPECT_FALSE(font.IsItalic());
    EXPECT_EQ(font.GetFontSize(), "10");
    EXPECT_TRUE(log.entries.isEmpty());
    // The load also sets the italic tick back to the font's state, which is off. The next click
    // therefore ticks it and does not untick it.
    LbLoad(&box);
    LbClick(&box, IDC_CHECK_ITALIC);
    EXPECT_TRUE(font.IsItalic()) << "after the first load changes count";
}

// Tab through the font box enters each choice of radio buttons at its chosen
// one: never at "All" or "Size" while another is chosen, where Space would
// change the font's group or size.
TEST(FontStyleBox, TabEntersEachChoiceAtItsChosenButton)
{
    CHTMLFont font;
    LbCustomFont(font);
    SLbStack s;
    CFontStyleBox box(&font, true);
    s.Add(&box);
    LbLoad(&box);
    // Keyboard focus needs an active window, and activation is only requested here, so the test
    // waits for it.
    s.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&s.window));
    // The web fonts and the size in units are the second choices in question; if they were not
    // chosen, the walk would prove nothing.
    ASSERT_TRUE(LbControl<QRadioButton>(&box, IDC_RADIO_FONTS_WEB)->isChecked());
    ASSERT_TRUE(LbControl<QRadioButton>(&box, IDC_RADIO_SIZE_UNITS)->isChecked());
    LbControl(&box, IDC_EDIT_TEXT_COLOR)->setFocus(Qt::MouseFocusReason);
    QStringList radiosReached;
    QWidget* start = QApplication::focusWidget();
    // The limit ends the walk if Tab never returns to the start; the check after the loop then
    // fails.
    for (int press = 0; press < 60; ++press) {
        // The key goes to whichever widget has the focus now, so every press continues from where
        // the last one led.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // The mnemonic sign is taken out of the text so that it compares with the plain label. A
        // radio reached while unchecked is marked.
        if (auto* radio = qobject_cast<QRadioButton*>(QApplication::focusWidget()))
            radiosReached.append(radio->text().remove(u'&').trimmed() +
                                 (radio->isChecked() ? "" : " (not chosen)"));
        if (QApplication::focusWidget() == start)
            break;
    }
    EXPECT_EQ(QApplication::focusWidget(), start) << "Tab goes round the box";
    // Both chosen radios must have been reached. Otherwise the next check would also pass on a
    // walk that met no radio at all.
    EXPECT_TRUE(radiosReached.contains("Common Webfonts") && radiosReached.contains("Size in Units"))
        << radiosReached.join(", ").toStdString();
    EXPECT_FALSE(radiosReached.join(", ").contains("not chosen")) << radiosReached.join(", ").toStdString();
    // Walking through the box must not have changed the font.
    EXPECT_EQ(int(font.GetFontGroup()), 2);
    EXPECT_EQ(font.GetFontSize(), "10");
}
