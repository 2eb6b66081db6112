// The classic look-and-feel page in a project's wizard, driven as a user
// would: tabs clicked, values typed, colours and fonts chosen.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "AbstractPage.h"
#include "ColorButton.h"
#include "ColorObjects.h"
#include "DlgSelectFont.h"
#include "FieldLabel.h"
#include "FormData.h"
#include "FormStyle.h"
#include "FormStyleFile.h"
#include "PageContainer.h"
#include "PageLookNFeel.h"
#include "ProjectTestWizard.h"
#include "PropertyList.h"
#include "RecordingPrompts.h"
#include "WidgetPictures.h"
#include "WinFile.h"

namespace {
// The temporary folder of the test, so that the page's snapshot files can be
// counted.
class CLookPageTempFolder
{
public:
    // The members set the order: m_dir is created first, while TMPDIR still has its old value,
    // then m_before saves that value, and only then does the body point TMPDIR at the new folder.
    CLookPageTempFolder() : m_before(qgetenv("TMPDIR")) { qputenv("TMPDIR", m_dir.path().toLocal8Bit()); }
    // The old value goes back before the members are destroyed, so TMPDIR no longer names the
    // folder when m_dir removes it.
    ~CLookPageTempFolder() { qputenv("TMPDIR", m_before); }
    QStringList Files() const { return QDir(m_dir.path()).entryList(QDir::Files); }

private:
    QTemporaryDir m_dir;
    QByteArray m_before;
};

// Tests that need a form call SetUpForm themselves, since only they know whether it is parsed; the
// two tests at the end work on the wizard's data without it.
class PageLookNFeel : public ::testing::Test
{
protected:
    // A form edited as a list (or imported) with the custom look, and a
    // heading that has not been given its look.
    void SetUpForm(bool parsed)
    {
        CFormData& data = m_wizard.Data();
        data.SetFormName("contact");
        data.SetLooknFeel(eLookNFeelCustom);
        // With the custom look, a page made without the visual flag is enabled only while this is
        // 0.
        data.SetVisualEdit(0);
        data.SetIsParsed(parsed ? 1 : 0);
        // The fixture keeps this pointer only to look at the heading's text style later and never
        // deletes it. Until the page hands out a look, that style is null.
        m_heading = new CHeading;
        m_heading->SetName("heading1");
        data.GetElementContainer()->AddElement(m_heading);
    }
    // The answer No is queued only for the first move of a form that is not parsed. The checks are
    // EXPECT because a function returning a value cannot use ASSERT, so callers test the result
    // for null themselves.
    CPageLookNFeel* Enter()
    {
        // Leaving the element list: no submit button wanted.
        if (!m_wizard.IsStarted() && !m_wizard.Data().IsParsed())
            BvnTestPrompts().QueueButton(IDNO);
        EXPECT_TRUE(m_wizard.MoveTo(CQuilletPageContainer::kClassicLookIndex));
        auto* page = m_wizard.Page<CPageLookNFeel>(CQuilletPageContainer::kClassicLookIndex);
        EXPECT_NE(page, nullptr);
        return page;
    }
    void Press(CWizsheetUIInterface::EButtonType button)
    {
        QTest::mouseClick(m_wizard.Host().GetButton(button), Qt::LeftButton);
    }
    // Widgets carry their numeric id as object name, so a search needs the id written out as
    // decimal text.
    CPropertyListCtrl* List(CPageLookNFeel* page) const
    {
        return page->findChild<CPropertyListCtrl*>(
            QString::number(CPageLookNFeel::IDC_LIST_STYLE_PROPERTIES));
    }
    // Tabs are found by label, not position, since the set of tabs differs with the kind of form.
    // A label that is missing fails the test, and nothing is clicked.
    void ClickTab(CPageLookNFeel* page, const QString& label)
    {
        QTabBar* tabs = List(page)->TabBar();
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabText(i) == label) {
                QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
                return;
            }
        ADD_FAILURE() << "no tab " << label.toStdString();
    }
    // Searches below the property list only, by type as well as id. Look the editor up again after
    // a load, because the list then makes new ones.
    template <class T> T* Editor(CPageLookNFeel* page, int id) const
    {
        auto* editor = List(page)->findChild<T*>(QString::number(id));
        EXPECT_NE(editor, nullptr) << id;
        return editor;
    }
    // Selecting everything first makes the keys replace the old value instead of adding to it.
    // Return ends the entry, and the tests read the style straight afterwards.
    void Type(QLineEdit* edit, const QString& text)
    {
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    QStringList TabLabels(CPageLookNFeel* page) const
    {
        QStringList labels;
        for (int i = 0; i < List(page)->TabBar()->count(); ++i)
            labels << List(page)->TabBar()->tabText(i);
        return labels;
    }
    // Asks the form data each time, so no test holds a style pointer across a load.
    CFormStyle* Style() { return m_wizard.Data().GetFormStyle(); }

    // Must stand before m_wizard: TMPDIR is then redirected before the wizard exists, and the
    // folder outlives the wizard and its pages.
    CLookPageTempFolder m_temp;
    CProjectTestWizard m_wizard;
    CHeading* m_heading = nullptr;
};
} // namespace

TEST_F(PageLookNFeel, ShowsTheStepAndWritesEveryChangeIntoTheStyleAtOnce)
{
    SetUpForm(false);
    CPageLookNFeel* page = Enter();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(m_wizard.Host().Titles().last().title, "Customize The Look & Feel");
    EXPECT_EQ(m_wizard.Host().Titles().last().icon, 7631u);
    EXPECT_EQ(page->GetLabel(), "Look and Feel");
    EXPECT_EQ(page->GetHelpFileName(), "look-n-feel-page.html");
    EXPECT_EQ(TabLabels(page).size(), 10);
    EXPECT_TRUE(
        page->findChild<QWidget*>(QString::number(CPageLookNFeel::IDC_BUTTON_LOAD_STYLE))->isVisible());
    BvnSaveWidgetPicture(&m_wizard.Host(), "stepdeck", "form");

    // No tab is clicked first: this editor belongs to the tab the list opens with.
    Type(Editor<QLineEdit>(page, 100), "3");
    EXPECT_EQ(Style()->GetBorderThickness(), 3);

    ClickTab(page, "Blank Separator");
    // The handler has to be queued before the click below, because the popup is opened and
    // answered within that click.
    BvnTestPrompts().QueueDialog([](QDialog* popup) {
        QTest::mouseClick(popup->findChild<QAbstractButton*>(QString::number(CColorButton::kPopupDefaultId)),
                          Qt::LeftButton);
    });
    QTest::mouseClick(Editor<CColorButton>(page, 123), Qt::LeftButton);
    EXPECT_EQ(Style()->GetBlankSeperatorBgColor()->GetColor(), kColorTransparent);

    ClickTab(page, "Form Heading");
    BvnTestPrompts().QueueDialog([](QDialog* d) {
        auto* face = d->findChild<QComboBox*>(QString::number(CDlgSelectFont::IDC_SELFONT_FACE));
        auto* size = d->findChild<QComboBox*>(QString::number(CDlgSelectFont::IDC_SELFONT_SIZE));
        // A failed ASSERT here leaves only this handler, not the test around it.
        ASSERT_TRUE(face && size);
        face->lineEdit()->selectAll();
        QTest::keyClicks(face->lineEdit(), "Georgia");
        size->lineEdit()->selectAll();
        QTest::keyClicks(size->lineEdit(), "large");
        QTest::mouseClick(d->findChild<QCheckBox*>(QString::number(CDlgSelectFont::IDC_SELFONT_ITALIC)),
                          Qt::LeftButton);
        BvnSaveWidgetPicture(d, "stepdeck", "font");
        QTest::mouseClick(d->findChild<QPushButton*>(QString::number(IDOK)), Qt::LeftButton);
    });
    QTest::mouseClick(Editor<QPushButton>(page, 109), Qt::LeftButton);
    CHTMLFont* heading = Style()->m_FormHeadingStyle.GetFontRef();
    EXPECT_EQ(heading->GetFontName(), "Georgia");
    // Size and units are stored apart. Joining them checks a keyword such as "large" without
    // caring which part holds it.
    EXPECT_EQ(heading->GetFontSize() + heading->GetFontSizeUnits(), "large");
    EXPECT_TRUE(heading->IsItalic());
    BvnSaveWidgetPicture(&m_wizard.Host(), "stepdeck", "edited");
}

TEST_F(PageLookNFeel, ASavedStyleFileLoadsBackIntoTheListAndTheStyle)
{
    SetUpForm(false);
    CPageLookNFeel* page = Enter();
    ASSERT_NE(page, nullptr);
    Type(Editor<QLineEdit>(page, 100), "3");
    QTemporaryDir styles;
    const QString path = styles.filePath("blue.zqsl");
    BvnTestPrompts().QueuePath(path);
    QTest::mouseClick(page->findChild<QWidget*>(QString::number(CPageLookNFeel::IDC_BUTTON_SAVE_STYLE)),
                      Qt::LeftButton);
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(saved.readAll());
    for (const char* part : {"formstyle", "1.5", "Brevanto Forms"})
        EXPECT_TRUE(text.contains(QLatin1String(part))) << part;

    // A value other than the saved 3, so that the two loads can be told apart: after No it must
    // still be 7, after Yes it must be 3.
    Type(Editor<QLineEdit>(page, 100), "7");
    EXPECT_EQ(Style()->GetBorderThickness(), 7);
    // No keeps the style; Yes and the file bring the saved one back.
    BvnTestPrompts().QueueButton(IDNO);
    QTest::mouseClick(page->findChild<QWidget*>(QString::number(CPageLookNFeel::IDC_BUTTON_LOAD_STYLE)),
                      Qt::LeftButton);
    EXPECT_EQ(Style()->GetBorderThickness(), 7);
    // Answers are queued in the order the page asks: first the confirmation, then the path.
    BvnTestPrompts().QueueButton(IDYES);
    BvnTestPrompts().QueuePath(path);
    QTest::mouseClick(page->findChild<QWidget*>(QString::number(CPageLookNFeel::IDC_BUTTON_LOAD_STYLE)),
                      Qt::LeftButton);
    EXPECT_EQ(Style()->GetBorderThickness(), 3);
    // The list's old editors go with the next turn of the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The editor is searched for anew, since the one typed into before the load is due for
    // deletion and could be found under the same id.
    EXPECT_EQ(Editor<QLineEdit>(page, 100)->text(), "3") << "the list shows the loaded style";

    // A file of the style-editor page is refused and the style stays.
    const QString perKind = styles.filePath("perkind.zqsl");
    {
        // The block ends the file object's life before the page opens the same path.
        CWinFile file;
        BvnSaveFormStyle2ToFile(&m_wizard.Data(), perKind, &file);
    }
    // Starting afresh keeps prompts of the earlier loads out of the messages checked below.
    BvnTestPrompts().Reset();
    BvnTestPrompts().QueueButton(IDYES);
    BvnTestPrompts().QueuePath(perKind);
    BvnTestPrompts().QueueButton(IDOK);
    QTest::mouseClick(page->findChild<QWidget*>(QString::number(CPageLookNFeel::IDC_BUTTON_LOAD_STYLE)),
                      Qt::LeftButton);
    const QStringList messages = BvnTestPrompts().MessageTexts();
    ASSERT_FALSE(messages.isEmpty());
    // Only the start of the message is fixed; the reason that follows it may vary.
    EXPECT_TRUE(messages.last().startsWith("Error while loading the file ( " + perKind + " ). \n"))
        << messages.last().toStdString();
    EXPECT_EQ(Style()->GetBorderThickness(), 3);

    // The loaded style gives the elements their look on leaving.
    Press(CWizsheetUIInterface::ButtonNext);
    // Compares addresses: the heading points at the style's own member, not at a copy of it.
    EXPECT_EQ(m_heading->GetTextStyle(), &Style()->m_FormHeadingStyle);
}

TEST_F(PageLookNFeel, LeavingGivesTheElementsTheirLookOnlyWhenTheStyleChanged)
{
    SetUpForm(false);
    ASSERT_NE(Enter(), nullptr);
    // The snapshot is written on entering the step and is what leaving compares the style with.
    EXPECT_EQ(m_temp.Files().size(), 1) << "the snapshot";
    Press(CWizsheetUIInterface::ButtonNext);
    ASSERT_NE(m_wizard.GetCurrentIndex(), CQuilletPageContainer::kClassicLookIndex);
    EXPECT_EQ(m_heading->GetTextStyle(), nullptr) << "untouched: no new look";

    Press(CWizsheetUIInterface::ButtonBack);
    ASSERT_EQ(m_wizard.GetCurrentIndex(), CQuilletPageContainer::kClassicLookIndex);
    auto* page = m_wizard.Page<CPageLookNFeel>(CQuilletPageContainer::kClassicLookIndex);
    ClickTab(page, "Horizontal Line Separator");
    Type(Editor<QLineEdit>(page, 121), "5");
    Press(CWizsheetUIInterface::ButtonNext);
    EXPECT_EQ(Style()->m_nLineThickness, 5);
    EXPECT_EQ(m_heading->GetTextStyle(), &Style()->m_FormHeadingStyle);
    EXPECT_EQ(m_temp.Files().size(), 1) << "one snapshot at a time, none for the comparison";

    const QStringList before = m_temp.Files();
    {
        // A second page on the same data, outside the wizard, writes its own snapshot on Load, so
        // the count goes from 1 to 2 until the block ends.
        CPageLookNFeel gone(&m_wizard.Data(), false);
        gone.Load(&m_wizard.Data());
        EXPECT_EQ(m_temp.Files().size(), before.size() + 1);
    }
    // Compares names, not just the count, so the file left must be the one of the wizard's page.
    EXPECT_EQ(m_temp.Files(), before) << "the snapshot goes with its page";
}

TEST_F(PageLookNFeel, AnImportedFormShowsOnlyTheErrorTabsAndNoStyleFiles)
{
    SetUpForm(true);
    CPageLookNFeel* page = Enter();
    ASSERT_NE(page, nullptr);
    // The whole list is compared, order included: 3 tabs here against 10 for a form that is not
    // imported.
    EXPECT_EQ(TabLabels(page),
              QStringList({"Error Strings", "Floating error box", "'Close' box of floating error box"}));
    for (int id : {CPageLookNFeel::IDC_BUTTON_LOAD_STYLE, CPageLookNFeel::IDC_BUTTON_SAVE_STYLE,
                   CPageLookNFeel::IDC_GROUP_STYLE_TEMPLATES})
        EXPECT_FALSE(page->findChild<QWidget*>(QString::number(id))->isVisible()) << id;
    BvnSaveWidgetPicture(&m_wizard.Host(), "stepdeck", "imported");
}

TEST_F(PageLookNFeel, IsEnabledForTheCustomLookOnTheFormsOfItsFlag)
{
    // The page is enabled when the look is custom and visualEdit matches the page's flag. So flag
    // true with visualEdit 0 gives 0, and no other look gives 1 even where the two match.
    const struct
    {
        bool visualFlag;
        ELookNFeelSupport look;
        int visualEdit;
        int enabled;
    } cases[] = {
        {false, eLookNFeelCustom, 0, 1}, {false, eLookNFeelCustom, 1, 0},   {true, eLookNFeelCustom, 1, 1},
        {true, eLookNFeelCustom, 0, 0},  {false, eLookNFeelStandard, 0, 0}, {true, eLookNFeelStandard, 1, 0},
        {false, eLookNFeelNone, 0, 0},   {true, eLookNFeelNone, 1, 0},
    };
    CFormData& data = m_wizard.Data();
    for (const auto& c : cases) {
        data.SetLooknFeel(c.look);
        data.SetVisualEdit(c.visualEdit);
        // The page is never created as a window, as the answer needs only the form data and the
        // flag.
        CPageLookNFeel page(&data, c.visualFlag);
        EXPECT_EQ(page.IsPageEnabled(), c.enabled) << c.visualFlag << " " << c.look << " " << c.visualEdit;
    }
}

TEST_F(PageLookNFeel, TheVisualFlagShowsTheVisualFormManager)
{
    CFormData& data = m_wizard.Data();
    CPageLookNFeel page(&data, true);
    // Created directly on the host, without the container, and no style is loaded into it.
    ASSERT_EQ(page.Create(&m_wizard.Host()), 1);
    EXPECT_NE(dynamic_cast<CVisualFormPropertyItemMgr*>(page.GetPropertyManager()), nullptr);
    // The visual manager has 8 tabs, where the one of the list-edited form has 10.
    EXPECT_EQ(TabLabels(&page).size(), 8);
    // No wizard step lays this page out, so it gets a size by hand for the picture.
    page.resize(640, 420);
    BvnSaveWidgetPicture(&page, "stepdeck", "visual");
}
