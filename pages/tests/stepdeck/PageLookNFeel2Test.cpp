// The look-and-feel page with the style editor in a project's wizard, driven
// as a user would: colours typed into the sections, the style-file buttons
// and the custom CSS button pressed.
#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "BasicStyleBoxes.h"
#include "ColorObjects.h"
#include "ControlStyles.h"
#include "ElementStyleEditor.h"
#include "ExpanderControl.h"
#include "FieldLabel.h"
#include "FontStyleBox.h"
#include "FormData.h"
#include "FormStyle.h"
#include "FormStyle2.h"
#include "FormStyleFile.h"
#include "GenerationFixtures.h"
#include "HTMLFont.h"
#include "InputBoxStyles.h"
#include "PageContainer.h"
#include "PageLookNFeel2.h"
#include "ProjectTestWizard.h"
#include "RecordingPrompts.h"
#include "SectionHeader2.h"
#include "StyleEditorFacade.h"
#include "TextKindStyles.h"
#include "VisualFormStyle.h"
#include "WidgetPictures.h"
#include "WinFile.h"
#include "WindowKeys.h"
#include "WindowScrolling.h"
#include "XFontPreviewCombo.h"
#include "lookbenchids.h"

namespace {
constexpr int kLook2Index = CQuilletPageContainer::kStyleEditorLookIndex;
// The text boxes' section of the global style editor.
constexpr int kLook2TextboxSection = 3;

class PageLookNFeel2Wizard : public ::testing::Test
{
protected:
    // A form drawn on the canvas with the custom look and a heading that has
    // not been given its look.
    void SetUp() override { SetUpForm(); }
    void SetUpForm()
    {
        CFormData& data = m_wizard.Data();
        data.SetFormName("contact");
        data.SetLooknFeel(eLookNFeelCustom);
        data.SetVisualEdit(1);
        m_heading = new CHeading;
        m_heading->SetName("heading1");
        data.GetElementContainer()->AddElement(m_heading);
    }
    CPageLookNFeel2* Enter()
    {
        EXPECT_TRUE(m_wizard.MoveTo(kLook2Index));
        auto* page = m_wizard.Page<CPageLookNFeel2>(kLook2Index);
        EXPECT_NE(page, nullptr);
        return page;
    }
    void Press(CWizsheetUIInterface::EButtonType button)
    {
        QTest::mouseClick(m_wizard.Host().GetButton(button), Qt::LeftButton);
    }
    void Click(CPageLookNFeel2* page, int id)
    {
        auto* button = page->findChild<QWidget*>(QString::number(id));
        ASSERT_NE(button, nullptr) << id;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // The colour edit of the text boxes' background.
    QLineEdit* TextboxColourEdit(CPageLookNFeel2* page)
    {
        CElementStyleEditor* section = page->GetStyleEditor()->GetEditors()[kLook2TextboxSection];
        for (CSubStyleBox* box : section->GetBoxes())
            if (auto* colour = dynamic_cast<CBgColorBox*>(box))
                return colour->findChild<QLineEdit*>(QString::number(lookbench::IDC_EDIT_BG_COLOR));
        ADD_FAILURE() << "no background colour box";
        return nullptr;
    }
    void Retype(QLineEdit* edit, const QString& text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
    quint32 TextboxColour()
    {
        auto* style = dynamic_cast<CTextboxStyleEx*>(
            m_wizard.Data().GetFormStyle2()->GetElementStyle(CFormStyle2::eTextboxStyle));
        return style ? style->GetBgColor()->GetColor() : 0xFFFFFFFFu;
    }

    CProjectTestWizard m_wizard;
    CHeading* m_heading = nullptr;
};

// A click on the caption of a header the host has scrolled into sight: the
// header opens, or closes when it was open.
void ClickHeader(CExpanderControl* host, CSectionHeader2* header)
{
    // A header may reach under the scroll bar: its caption is what a user
    // clicks. The caption's box is measured when it is drawn.
    header->grab();
    ASSERT_TRUE(BvnScrollIntoSight(host, header, header->GetCaptionBox().toAlignedRect()))
        << header->text().toStdString();
    host->grab();
    const bool expanded = header->IsExpanded();
    QTest::mouseClick(header, Qt::LeftButton, {}, header->GetCaptionBox().center().toPoint());
    ASSERT_NE(header->IsExpanded(), expanded) << header->text().toStdString();
}
} // namespace

TEST_F(PageLookNFeel2Wizard, ShowsTheStepWithOneSectionPerKindAndItsButtons)
{
    CPageLookNFeel2* page = Enter();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(m_wizard.Host().Titles().last().title, "Customize The Look & Feel");
    EXPECT_EQ(m_wizard.Host().Titles().last().icon, 7631u);
    EXPECT_EQ(page->GetLabel(), "Look and Feel");
    EXPECT_EQ(page->GetHelpFileName(), "look-n-feel-page2.html");
    EXPECT_EQ(page->objectName(), "7830");
    for (int id : {CPageLookNFeel2::IDC_BUTTON_LOAD_STYLE, CPageLookNFeel2::IDC_BUTTON_SAVE_STYLE,
                   CPageLookNFeel2::IDC_BUTTON_CUSTOM_CSS})
        EXPECT_TRUE(page->findChild<QWidget*>(QString::number(id))->isVisible()) << id;
    EXPECT_FALSE(page->findChild<QWidget*>(QString::number(CPageLookNFeel2::IDC_STATIC_PLACE))->isVisible());
    EXPECT_TRUE(page->GetPanelHost()->isVisible());
    EXPECT_EQ(page->GetStyleEditor()->GetEditors().size(), 12u);
    BvnSaveWidgetPicture(&m_wizard.Host(), "stepdeck", "look2-collapsed");

    // The host grows with the page's height only.
    const QSize before = page->GetPanelHost()->size();
    page->resize(page->width() + 120, page->height() + 80);
    QCoreApplication::processEvents();
    EXPECT_EQ(page->GetPanelHost()->size(), before + QSize(0, 80));
    page->resize(page->width() - 120, page->height() - 80);
    QCoreApplication::processEvents();

    CSectionHeader2* header = nullptr;
    ASSERT_TRUE(page->GetPanelHost()->Find("Textboxes", header));
    header->ExpandEx(true);
    BvnSaveWidgetPicture(&m_wizard.Host(), "stepdeck", "look2-expanded");
}

// A keyboard alone edits a style: Tab reaches each of the twelve sections,
// Space and Return open a section and its panes, and Tab goes on to their
// settings, where a typed colour is the style's.
TEST_F(PageLookNFeel2Wizard, TheKeyboardOpensEverySectionAndReachesItsSettings)
{
    CPageLookNFeel2* page = Enter();
    ASSERT_NE(page, nullptr);
    m_wizard.Host().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_wizard.Host()));
    QWidget* start = page->findChild<QWidget*>(QString::number(CPageLookNFeel2::IDC_BUTTON_LOAD_STYLE));
    ASSERT_NE(start, nullptr);
    start->setFocus();

    // Once round the window: every section's header is a stop, named by its
    // title and heard as collapsed.
    QStringList sections;
    BvnTabUntil([&](QWidget* focus) {
        if (auto* header = qobject_cast<CSectionHeader2*>(focus)) {
            QAccessibleInterface* heard = QAccessible::queryAccessibleInterface(header);
            if (heard->state().collapsed && heard->text(QAccessible::Name) == header->text())
                sections.append(header->text());
        }
        return !sections.isEmpty() && focus == start;
    });
    sections.removeDuplicates();
    EXPECT_EQ(sections.size(), 12) << sections.join(" | ").toStdString();
    EXPECT_TRUE(sections.contains("Textboxes")) << sections.join(" | ").toStdString();

    const auto header = [](const char* title) {
        return [title](QWidget* focus) {
            auto* found = qobject_cast<CSectionHeader2*>(focus);
            return found && found->text() == QLatin1String(title);
        };
    };
    auto* textboxes = qobject_cast<CSectionHeader2*>(BvnTabUntil(header("Textboxes")));
    ASSERT_NE(textboxes, nullptr);
    QTest::keyClick(textboxes, Qt::Key_Space);
    EXPECT_TRUE(textboxes->IsExpanded());
    // The section's first control: the default look, whose panes show once
    // it is switched off.
    QTest::keyClick(textboxes, Qt::Key_Tab);
    auto* useDefault = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
    ASSERT_NE(useDefault, nullptr);
    if (useDefault->isChecked())
        QTest::keyClick(useDefault, Qt::Key_Space);
    auto* background = qobject_cast<CSectionHeader2*>(BvnTabUntil(header("Background Color"), 40));
    ASSERT_NE(background, nullptr);
    QTest::keyClick(background, Qt::Key_Return);
    EXPECT_TRUE(background->IsExpanded());
    QLineEdit* colour = TextboxColourEdit(page);
    ASSERT_NE(colour, nullptr);
    ASSERT_EQ(BvnTabUntil([colour](QWidget* focus) { return focus == colour; }, 40), colour);
    QTest::keyClick(colour, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(colour, "10E020");
    EXPECT_EQ(TextboxColour(), 0x20E010u);
    BvnSaveWidgetPicture(&m_wizard.Host(), "stepdeck", "look2-keyboard");
}

TEST_F(PageLookNFeel2Wizard, ALoadedStyleShowsInItsSectionAtOnceAndReachesTheElementsOnLeaving)
{
    CPageLookNFeel2* page = Enter();
    ASSERT_NE(page, nullptr);
    QLineEdit* colour = TextboxColourEdit(page);
    ASSERT_NE(colour, nullptr);
    Retype(colour, "10E020");
    EXPECT_EQ(TextboxColour(), 0x20E010u);

    QTemporaryDir styles;
    const QString path = styles.filePath("green.zqsl");
    BvnTestPrompts().QueuePath(path);
    Click(page, CPageLookNFeel2::IDC_BUTTON_SAVE_STYLE);
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(saved.readAll());
    for (const char* part : {"formstyle", "1.5", "Brevanto Forms", "CFormStyle2"})
        EXPECT_TRUE(text.contains(QLatin1String(part))) << part;

    Retype(colour, "0000FF");
    EXPECT_EQ(TextboxColour(), 0xFF0000u);
    BvnTestPrompts().QueueButton(IDYES);
    BvnTestPrompts().QueuePath(path);
    Click(page, CPageLookNFeel2::IDC_BUTTON_LOAD_STYLE);
    EXPECT_EQ(TextboxColour(), 0x20E010u);
    EXPECT_EQ(colour->text(), "10E020") << "the section shows the loaded colour";
    EXPECT_EQ(m_heading->GetTextStyle(), nullptr) << "the elements keep their look until the page is left";

    // The custom CSS opens on its CSS page; Cancel changes nothing.
    QString title, tab;
    BvnTestPrompts().QueueDialog([&](QDialog* sheet) {
        title = sheet->windowTitle();
        auto* tabs = sheet->findChild<QTabWidget*>();
        ASSERT_NE(tabs, nullptr);
        tab = tabs->tabText(tabs->currentIndex());
        BvnSaveWidgetPicture(sheet, "stepdeck", "look2-css");
        sheet->reject();
    });
    Click(page, CPageLookNFeel2::IDC_BUTTON_CUSTOM_CSS);
    EXPECT_EQ(title, "Custom Code");
    EXPECT_EQ(tab, "CSS");
}

TEST_F(PageLookNFeel2Wizard, LeavingUnchangedGivesEveryElementItsLookAndOnlyAnEditRewritesTheOldStyle)
{
    CFormData& data = m_wizard.Data();
    auto* labels =
        dynamic_cast<CLabelStyle*>(data.GetFormStyle2()->GetElementStyle(CFormStyle2::eLabelStyle));
    ASSERT_NE(labels, nullptr);
    labels->GetFont()->SetFontFace("Georgia");
    CTextStyle* oldLabels = data.GetFormStyle()->GetVisualFormStyle()->GetFormLabelTextStyle();
    ASSERT_NE(oldLabels->GetFontRef()->GetFontName(), "Georgia");
    CPageLookNFeel2* page = Enter();
    ASSERT_NE(page, nullptr);
    Press(CWizsheetUIInterface::ButtonNext);
    ASSERT_NE(m_wizard.GetCurrentIndex(), kLook2Index);
    EXPECT_EQ(m_heading->GetTextStyle(), &data.GetFormStyle()->m_FormHeadingStyle);
    EXPECT_NE(oldLabels->GetFontRef()->GetFontName(), "Georgia") << "a look rewrites nothing";
    EXPECT_TRUE(m_wizard.Page<CPageLookNFeel2>(kLook2Index)->IsNavigationEnabled()) << "visited";

    // An edit in another section brings over only that kind: the labels'
    // old style stays as it was.
    Press(CWizsheetUIInterface::ButtonBack);
    ASSERT_EQ(m_wizard.GetCurrentIndex(), kLook2Index);
    const QString before = m_wizard.SaveProject();
    QLineEdit* colour = TextboxColourEdit(page);
    ASSERT_NE(colour, nullptr);
    Retype(colour, "10E020");
    Press(CWizsheetUIInterface::ButtonNext);
    ASSERT_NE(m_wizard.GetCurrentIndex(), kLook2Index);
    EXPECT_NE(oldLabels->GetFontRef()->GetFontName(), "Georgia");
    const std::string changes = m_wizard.ChangesSince(before);
    EXPECT_NE(changes, "");
    EXPECT_EQ(changes.find("Georgia"), std::string::npos) << changes;

    // An edit of the labels' style brings it over.
    Press(CWizsheetUIInterface::ButtonBack);
    ASSERT_EQ(m_wizard.GetCurrentIndex(), kLook2Index);
    labels->GetFont()->SetFontFace("Verdana");
    Press(CWizsheetUIInterface::ButtonNext);
    EXPECT_EQ(oldLabels->GetFontRef()->GetFontName(), "Verdana");
}

TEST_F(PageLookNFeel2Wizard, TheSectionsEditTheStylesOfADocumentReInitialisedAfterThePagesWereMade)
{
    // An imported form re-initialises the document, whose per-kind styles
    // are then new, after the container made its pages.
    m_wizard.Data().ReInitialize();
    SetUpForm();
    CPageLookNFeel2* page = Enter();
    ASSERT_NE(page, nullptr);
    QLineEdit* colour = TextboxColourEdit(page);
    ASSERT_NE(colour, nullptr);
    Retype(colour, "10E020");
    EXPECT_EQ(TextboxColour(), 0x20E010u);
}

TEST(PageLookNFeel2Enabling, OnlyForAFormDrawnOnTheCanvasWithTheCustomLook)
{
    const struct
    {
        ELookNFeelSupport look;
        int visualEdit;
        int enabled;
    } cases[] = {
        {eLookNFeelCustom, 1, 1},   {eLookNFeelCustom, 0, 0}, {eLookNFeelStandard, 1, 0},
        {eLookNFeelStandard, 0, 0}, {eLookNFeelNone, 1, 0},
    };
    CProjectTestWizard wizard;
    CFormData& data = wizard.Data();
    for (const auto& c : cases) {
        data.SetLooknFeel(c.look);
        data.SetVisualEdit(c.visualEdit);
        EXPECT_EQ(wizard.Page(kLook2Index)->IsPageEnabled(), c.enabled) << c.look << " " << c.visualEdit;
    }
}

TEST(PageLookNFeel2StyleFolder, TheStyleFilesOfTheSettingsFolderLoadIntoAForm)
{
    QString folder;
    for (const auto& [name, value] : genfixtures::RuntimeSettings())
        if (name == "StyleTemplateFolder")
            folder = value;
    ASSERT_FALSE(folder.isEmpty()) << BVN_APP_SETTINGS_FILE;
    const QStringList files = QDir(folder).entryList({"*.zqsl"}, QDir::Files);
    ASSERT_GE(files.size(), 3) << folder.toStdString();
    QStringList faces;
    for (const QString& name : files) {
        CProjectTestWizard wizard;
        CFormData& data = wizard.Data();
        CWinFile file;
        EXPECT_NO_THROW(BvnLoadFormStyle2FromFile(&data, QDir(folder).filePath(name), &file))
            << name.toStdString();
        auto* labels =
            dynamic_cast<CLabelStyle*>(data.GetFormStyle2()->GetElementStyle(CFormStyle2::eLabelStyle));
        ASSERT_NE(labels, nullptr);
        faces << labels->GetFont()->GetFontName();
    }
    faces.removeDuplicates();
    EXPECT_GE(faces.size(), 2) << "the files differ";
}

TEST_F(PageLookNFeel2Wizard, LookingAtEverySectionChangesNothingAndAFontNotInstalledHereIsKept)
{
    // Fields of the kinds whose fonts the step shows, with the look a new
    // form gives them: the multi-line box's "Courier New" is no font of
    // this machine, the label colours are not set.
    ASSERT_FALSE(QFontDatabase::families().contains("Courier New"));
    CFormData& data = m_wizard.Data();
    genfixtures::AddTextBox(&data, "name", "Your name", 20, 20);
    genfixtures::AddElement(&data, eMultilineText, "comments", 20, 60, 220, 120);
    genfixtures::AddElement(&data, eDropdownList, "choice", 20, 140, 220, 162);
    genfixtures::AddLabel(&data, "nameLabel", "Name", "name", 240, 20);
    genfixtures::AddButton(&data, eSubmitButton, "Submit", "Send", 20, 180);
    data.InitVisualStyleForAllElements();
    m_wizard.MarkAllStepsSeen();
    const QString before = m_wizard.SaveProject();
    ASSERT_TRUE(before.contains("Courier New"));

    CPageLookNFeel2* page = Enter();
    ASSERT_NE(page, nullptr);
    // Every section opened, as a user looks through them.
    for (CSectionHeader2* header : page->GetPanelHost()->findChildren<CSectionHeader2*>())
        header->ExpandEx(true);
    QCoreApplication::processEvents();
    BvnSaveWidgetPicture(&m_wizard.Host(), "stepdeck", "look2-every-section");
    Press(CWizsheetUIInterface::ButtonNext);
    ASSERT_NE(m_wizard.GetCurrentIndex(), kLook2Index);
    // Nothing of the project changed: no font (its face, whether it is the
    // page's) and no colour left unset (the labels').
    EXPECT_EQ(m_wizard.ChangesSince(before), "");

    // Back on the step, a change of the bold tick of the multi-line boxes
    // writes their font without losing the face the list could not show.
    Press(CWizsheetUIInterface::ButtonBack);
    ASSERT_EQ(m_wizard.GetCurrentIndex(), kLook2Index);
    auto* multiline = dynamic_cast<CMultilineboxStyle*>(
        data.GetFormStyle2()->GetElementStyle(CFormStyle2::eMultilineboxStyle));
    ASSERT_NE(multiline, nullptr);
    CFontStyleBox* box = nullptr;
    for (CElementStyleEditor* section : page->GetStyleEditor()->GetEditors())
        for (CSubStyleBox* each : section->GetBoxes())
            if (auto* font = dynamic_cast<CFontStyleBox*>(each))
                if (font->GetFont() == multiline->GetFont())
                    box = font;
    ASSERT_NE(box, nullptr);
    const bool bold = multiline->GetFont()->IsBold();
    auto* tick = box->findChild<QAbstractButton*>(QString::number(lookbench::IDC_CHECK_BOLD));
    ASSERT_NE(tick, nullptr);
    QTest::mouseClick(tick, Qt::LeftButton, {}, QPoint(6, tick->height() / 2));
    EXPECT_EQ(multiline->GetFont()->IsBold(), !bold);
    EXPECT_EQ(multiline->GetFont()->GetFontName(), "Courier New");
}

// A section's font box, opened by mouse clicks in the step's own window,
// shows every one of its controls: two sections deep, the box must not reach
// past the right edge of the host, which scrolls only down.
TEST_F(PageLookNFeel2Wizard, EveryControlOfAnOpenedFontBoxCanBeSeen)
{
    struct SCase
    {
        const char* section;
        const char* pane;
        bool customizeOffered; // false: the font never inherits, its controls show at once
    };
    const SCase cases[] = {
        {"Page Titles", "Font Style", true},
        {"Progress Box", "Text Style", false},
    };
    CPageLookNFeel2* page = Enter();
    ASSERT_NE(page, nullptr);
    CExpanderControl* host = page->GetPanelHost();
    EXPECT_TRUE(page->rect().contains(host->geometry()));
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.section);
        CSectionHeader2* section = nullptr;
        ASSERT_TRUE(host->Find(c.section, section));
        ClickHeader(host, section);
        // The pane's header is the one of that title the opened section shows.
        CSectionHeader2* pane = nullptr;
        for (CSectionHeader2* header : host->findChildren<CSectionHeader2*>())
            if (header->isVisible() && header->text() == QLatin1String(c.pane) && !header->IsExpanded())
                pane = header;
        ASSERT_NE(pane, nullptr);
        ClickHeader(host, pane);
        CFontStyleBox* box = nullptr;
        for (CFontStyleBox* each : host->findChildren<CFontStyleBox*>())
            if (each->isVisible())
                box = each;
        ASSERT_NE(box, nullptr);

        const auto control = [box](int id) { return box->findChild<QWidget*>(QString::number(id)); };
        auto* customize = qobject_cast<QAbstractButton*>(control(lookbench::IDC_RADIO_CUSTOMIZE));
        ASSERT_NE(customize, nullptr);
        ASSERT_EQ(customize->isVisibleTo(box), c.customizeOffered);
        if (c.customizeOffered) {
            ASSERT_TRUE(BvnScrollIntoSight(host, customize));
            QTest::mouseClick(customize, Qt::LeftButton, {}, QPoint(6, customize->height() / 2));
            ASSERT_TRUE(customize->isChecked());
        }
        for (int id : {lookbench::IDC_EDIT_FONT_SIZE, lookbench::IDC_COMBO_SIZE_UNITS,
                       lookbench::IDC_BUTTON_TEXT_COLOR, lookbench::IDC_CHECK_BOLD}) {
            QWidget* shown = control(id);
            ASSERT_NE(shown, nullptr) << id;
            EXPECT_TRUE(BvnScrollIntoSight(host, shown))
                << id << " at " << shown->mapTo(host, QPoint(0, 0)).x() << "+" << shown->width()
                << " in a host " << host->width() << " wide";
        }
        BvnSaveWidgetPicture(&m_wizard.Host(), "stepdeck",
                             QStringLiteral("look2-font-box-%1").arg(&c - cases));
        ClickHeader(host, section); // closed again: the next section's box is the only one shown
    }
}

// From the keyboard alone, a font that inherits the page's: its pane draws
// only the choice of Inherit and Customize, and Tab reaches nothing else of
// it, nor does a screen reader hear the rest as shown. Customize draws the
// rest, every control reached and named.
TEST_F(PageLookNFeel2Wizard, AnInheritedFontsPaneIsReachedByTabOnlyWhereItIsDrawn)
{
    auto* labels = dynamic_cast<CLabelStyle*>(
        m_wizard.Data().GetFormStyle2()->GetElementStyle(CFormStyle2::eLabelStyle));
    ASSERT_NE(labels, nullptr);
    labels->GetFont()->SetIsInherit(true);
    CPageLookNFeel2* page = Enter();
    ASSERT_NE(page, nullptr);
    m_wizard.Host().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_wizard.Host()));
    page->findChild<QWidget*>(QString::number(CPageLookNFeel2::IDC_BUTTON_LOAD_STYLE))->setFocus();

    const auto header = [](const char* title) {
        return [title](QWidget* focus) {
            auto* found = qobject_cast<CSectionHeader2*>(focus);
            return found && found->text() == QLatin1String(title);
        };
    };
    QWidget* section = BvnTabUntil(header("Labels"));
    ASSERT_NE(section, nullptr);
    QTest::keyClick(section, Qt::Key_Space);
    auto* pane = qobject_cast<CSectionHeader2*>(BvnTabUntil(header("Font Style"), 40));
    ASSERT_NE(pane, nullptr);
    QTest::keyClick(pane, Qt::Key_Space);
    ASSERT_TRUE(pane->IsExpanded());
    QTest::keyClick(pane, Qt::Key_Tab);
    auto* inherit = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
    ASSERT_NE(inherit, nullptr);
    ASSERT_EQ(inherit->objectName(), QString::number(lookbench::IDC_RADIO_INHERIT));
    ASSERT_TRUE(inherit->isChecked());
    auto* box = qobject_cast<CFontStyleBox*>(inherit->parentWidget());
    ASSERT_NE(box, nullptr);
    BvnSaveWidgetPicture(&m_wizard.Host(), "stepdeck", "look2-font-inherited");

    EXPECT_EQ(BvnUndrawnTabStops().join('\n').toStdString(), "");
    EXPECT_EQ(QApplication::focusWidget(), inherit);
    EXPECT_EQ(BvnFalseAccessibleClaims().join('\n').toStdString(), "");

    // Customize with the arrow key: the rest is drawn, reached and named.
    QTest::keyClick(inherit, Qt::Key_Right);
    auto* customize = box->findChild<QAbstractButton*>(QString::number(lookbench::IDC_RADIO_CUSTOMIZE));
    ASSERT_EQ(QApplication::focusWidget(), customize);
    if (!customize->isChecked())
        QTest::keyClick(customize, Qt::Key_Space);
    ASSERT_TRUE(customize->isChecked());
    EXPECT_FALSE(labels->GetFont()->IsInherit());
    QTest::keyClick(customize, Qt::Key_Tab);
    auto* fontList = box->findChild<CXFontPreviewCombo*>();
    ASSERT_NE(fontList, nullptr);
    EXPECT_TRUE(fontList->isAncestorOf(BvnTabUntil([box](QWidget* focus) { return box->isAncestorOf(focus) && !qobject_cast<QAbstractButton*>(focus); }, 10)));
    EXPECT_EQ(BvnUndrawnTabStops().join('\n').toStdString(), "");
    EXPECT_EQ(BvnUnnamedControls(box).join('\n').toStdString(), "");
    EXPECT_EQ(BvnFalseAccessibleClaims().join('\n').toStdString(), "");
    BvnSaveWidgetPicture(&m_wizard.Host(), "stepdeck", "look2-font-customized");
}
