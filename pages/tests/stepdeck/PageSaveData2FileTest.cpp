// The data file step in a project's wizard: the fields on either side, moved
// across and up and down with their selection, fields renamed elsewhere, and
// the file size limit.
#include <QApplication>
#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "DataFileFields.h"
#include "ElementTypes.h"
#include "FormData.h"
#include "FormElement.h"
#include "FormElementContainer.h"
#include "HandlingOptions.h"
#include "PageSaveData2File.h"
#include "ProjectTestWizard.h"
#include "RecordingPrompts.h"
#include "ServerSideData.h"
#include "StepdeckTestPages.h"
#include "WidgetPictures.h"
#include "XEdit.h"
#include "qtprinters.h"

namespace datafilepagetest {
constexpr int kFileStep = CQuilletPageContainer::kSaveData2FileIndex;
using CFilePage = CPageSaveData2File;

// The fields the server fills in, which every form has, in their order.
const QStringList kServerFieldNames = {
    "FormSubmissionTime", "FormSubmissionDate",      "VisitorsIP",      "FormRefererPage",
    "UserAgent",          "VisitorsOperatingSystem", "VisitorsBrowser", "UniqueID"};

// The list's entries besides the server's fields, a selected one marked
// with "*".
QStringList Entries(QListWidget* list)
{
    QStringList entries;
    for (int row = 0; row < list->count(); ++row) {
        const QListWidgetItem* item = list->item(row);
        if (!kServerFieldNames.contains(item->text()))
            entries << (item->isSelected() ? u'*' + item->text() : item->text());
    }
    return entries;
}

// Selects the entries as a user does: a click, then Ctrl+clicks.
void SelectEntries(QListWidget* list, const QStringList& names)
{
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    for (const QString& name : names) {
        const QList<QListWidgetItem*> found = list->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        list->scrollToItem(found[0]);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers,
                          list->visualItemRect(found[0]).center());
        modifiers = Qt::ControlModifier;
    }
}

// A processed form that keeps a data file: text fields a to e and a hidden
// field (saveable, not suggested) among them.
class DataFilePage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CFormData& data = Data();
        data.SetFormName("contact");
        data.SetSeverSideProcessingReqd(1);
        data.GetServerSideData()->SetFormProcessingOptions(0, 0, 1, 0);
        for (const char* name : {"a", "b", "secret", "c", "d", "e"})
            AddField(QByteArray(name) == "secret" ? eHidden : eTextBox, QString::fromLatin1(name));
        // Left out earlier, so the lists show the form's own fields.
        *File()->GetFieldsNot2SaveArray() = kServerFieldNames;
    }

    CFormData& Data() { return m_wizard.Data(); }
    CForm2File* File() { return Data().GetServerSideData()->GetForm2File(); }
    CFormElement* AddField(EElementType type, const QString& name) { return m_wizard.AddElement(type, name); }

    // Moves to the step: with Next, or with Back from a later step.
    CFilePage* Enter()
    {
        for (int i = 0; i < 20 && m_wizard.IsStarted() && m_wizard.GetCurrentIndex() > kFileStep; ++i)
            QTest::mouseClick(m_wizard.Host().GetButton(CWizsheetUIInterface::ButtonBack), Qt::LeftButton);
        EXPECT_TRUE(m_wizard.MoveTo(kFileStep));
        auto* page = m_wizard.Page<CFilePage>(kFileStep);
        EXPECT_NE(page, nullptr);
        return page;
    }
    void Press(CWizsheetUIInterface::EButtonType button)
    {
        QTest::mouseClick(m_wizard.Host().GetButton(button), Qt::LeftButton);
    }
    void Leave()
    {
        Press(CWizsheetUIInterface::ButtonNext);
        ASSERT_NE(m_wizard.GetCurrentIndex(), kFileStep);
    }
    QListWidget* Saved(CFilePage* page) { return StepControl<QListWidget>(page, CFilePage::IDC_LIST_SAVED); }
    QListWidget* NotSaved(CFilePage* page)
    {
        return StepControl<QListWidget>(page, CFilePage::IDC_LIST_NOT_SAVED);
    }
    CXEdit* Limit(CFilePage* page) { return StepControl<CXEdit>(page, CFilePage::IDC_EDIT_SIZE_LIMIT); }

    CProjectTestWizard m_wizard;
};

// A form whose fields were never chosen shows the defaults: the fields that
// suggest saving in element order, the others left out. A look stores
// nothing: the defaults follow the form, as the generator writes them.
TEST_F(DataFilePage, ANewFormShowsItsSuggestedFieldsInElementOrderAndALookStoresNothing)
{
    File()->GetFieldsNot2SaveArray()->clear();
    CFilePage* page = Enter();
    ASSERT_NE(page, nullptr);
    const QStringList saved = {"FormSubmissionTime", "VisitorsIP", "UniqueID", "a", "b", "c", "d", "e"};
    const QStringList notSaved = {"FormSubmissionDate",      "FormRefererPage", "UserAgent",
                                  "VisitorsOperatingSystem", "VisitorsBrowser", "secret"};
    auto texts = [](QListWidget* list) {
        QStringList all;
        for (int row = 0; row < list->count(); ++row)
            all << list->item(row)->text();
        return all;
    };
    EXPECT_EQ(texts(Saved(page)), saved);
    EXPECT_EQ(texts(NotSaved(page)), notSaved);
    for (QListWidget* list : {Saved(page), NotSaved(page)})
        EXPECT_EQ(list->selectionMode(), QAbstractItemView::ExtendedSelection);
    // Each entry keeps its element's index.
    for (QListWidget* list : {Saved(page), NotSaved(page)})
        for (int row = 0; row < list->count(); ++row)
            EXPECT_EQ(list->item(row)->data(Qt::UserRole).toInt(),
                      Data().GetElementContainer()->GetElementIndexByName(list->item(row)->text()));
    EXPECT_EQ(Limit(page)->text(), "1024");

    ASSERT_NO_FATAL_FAILURE(Leave());
    EXPECT_FALSE(CDataFileFields::IsChoiceStored(*File()));
    QStringList defaults;
    QStringList leftOut;
    CDataFileFields::GetFieldLists(*File(), Data().GetElementContainer(), defaults, leftOut);
    EXPECT_EQ(defaults, saved);
    EXPECT_EQ(leftOut, notSaved);
}

TEST_F(DataFilePage, ASelectedBlockMovesWithItsShapeAndStopsAtEitherEnd)
{
    CFilePage* page = Enter();
    ASSERT_NE(page, nullptr);
    QListWidget* saved = Saved(page);
    const struct
    {
        QStringList selected;
        unsigned button;
        int clicks;
        QStringList after;
    } cases[] = {
        // b and d move up together, one gap between them, until b is on top.
        {{"b", "d"}, CFilePage::IDC_BUTTON_MOVE_UP, 1, {"*b", "a", "*d", "c", "e"}},
        {{"b", "d"}, CFilePage::IDC_BUTTON_MOVE_UP, 3, {"*b", "a", "*d", "c", "e"}},
        {{"b", "c"}, CFilePage::IDC_BUTTON_MOVE_DOWN, 1, {"a", "d", "*b", "*c", "e"}},
        {{"b", "c"}, CFilePage::IDC_BUTTON_MOVE_DOWN, 4, {"a", "d", "e", "*b", "*c"}},
    };
    for (const auto& c : cases) {
        // Back to a to e in order first.
        Press(CWizsheetUIInterface::ButtonBack);
        File()->GetFields2SaveArray()->clear();
        Press(CWizsheetUIInterface::ButtonNext);
        ASSERT_EQ(Entries(saved), (QStringList{"a", "b", "c", "d", "e"}));
        SelectEntries(saved, c.selected);
        for (int i = 0; i < c.clicks; ++i)
            StepClick(page, c.button);
        EXPECT_EQ(Entries(saved), c.after) << c.button << " x" << c.clicks;
    }
    ASSERT_NO_FATAL_FAILURE(Leave());
    EXPECT_EQ(*File()->GetFields2SaveArray(), (QStringList{"a", "d", "e", "b", "c"}));
}

TEST_F(DataFilePage, AddAndRemoveMoveTheSelectedEntriesToTheEndOfTheOtherSide)
{
    CFilePage* page = Enter();
    ASSERT_NE(page, nullptr);
    SelectEntries(Saved(page), {"a", "c"});
    StepClick(page, CFilePage::IDC_BUTTON_REMOVE);
    EXPECT_EQ(Entries(Saved(page)), (QStringList{"b", "d", "e"}));
    EXPECT_EQ(Entries(NotSaved(page)), (QStringList{"secret", "*a", "*c"}));

    SelectEntries(NotSaved(page), {"secret", "c"});
    StepClick(page, CFilePage::IDC_BUTTON_ADD);
    EXPECT_EQ(Entries(Saved(page)), (QStringList{"b", "d", "e", "*secret", "*c"}));
    EXPECT_EQ(Entries(NotSaved(page)), QStringList{"a"});

    ASSERT_NO_FATAL_FAILURE(Leave());
    EXPECT_EQ(*File()->GetFields2SaveArray(), (QStringList{"b", "d", "e", "secret", "c"}));
    EXPECT_EQ(*File()->GetFieldsNot2SaveArray(), kServerFieldNames + QStringList{"a"});
    // The next visit shows the stored sides.
    CFilePage* again = Enter();
    EXPECT_EQ(Entries(Saved(again)), (QStringList{"b", "d", "e", "secret", "c"}));
    EXPECT_EQ(Entries(NotSaved(again)), QStringList{"a"});
}

TEST_F(DataFilePage, AFieldRenamedElsewhereLandsAtTheEndOfItsSide)
{
    CFilePage* page = Enter();
    ASSERT_NE(page, nullptr);
    SelectEntries(Saved(page), {"e"});
    StepClick(page, CFilePage::IDC_BUTTON_MOVE_UP);
    StepClick(page, CFilePage::IDC_BUTTON_MOVE_UP);
    ASSERT_NO_FATAL_FAILURE(Leave());
    ASSERT_EQ(*File()->GetFields2SaveArray(), (QStringList{"a", "b", "e", "c", "d"}));

    Data().GetElementContainer()->GetElementByName("e")->SetName("email");
    Data().GetElementContainer()->GetElementByName("secret")->SetName("token");
    page = Enter();
    EXPECT_EQ(Entries(Saved(page)), (QStringList{"a", "b", "c", "d", "email"}));
    EXPECT_EQ(Entries(NotSaved(page)), QStringList{"token"});
    ASSERT_NO_FATAL_FAILURE(Leave());
    EXPECT_EQ(*File()->GetFields2SaveArray(), (QStringList{"a", "b", "c", "d", "email"}));
}

TEST_F(DataFilePage, TheSizeLimitTakesWholeNumbersAndAnEmptyEditKeepsTheLimit)
{
    const struct
    {
        const char* typed;
        int stored;
    } cases[] = {{"0", 0}, {"2048", 2048}, {"", 2048}, {"-5x12", 512}, {"abc", 512}};
    CFilePage* page = Enter();
    ASSERT_NE(page, nullptr);
    for (const auto& c : cases) {
        CXEdit* limit = Limit(page);
        limit->setFocus();
        limit->selectAll();
        QTest::keyClick(limit, Qt::Key_Delete);
        QTest::keyClicks(limit, c.typed);
        ASSERT_NO_FATAL_FAILURE(Leave());
        EXPECT_EQ(File()->GetFileSizeLimit(), c.stored) << c.typed;
        page = Enter();
        EXPECT_EQ(Limit(page)->text(), QString::number(c.stored)) << c.typed;
    }
}

TEST_F(DataFilePage, PictureWithEntriesOnBothSides)
{
    CFilePage* page = Enter();
    ASSERT_NE(page, nullptr);
    SelectEntries(Saved(page), {"b", "d"});
    StepClick(page, CFilePage::IDC_BUTTON_REMOVE);
    SelectEntries(Saved(page), {"c"});
    EXPECT_EQ(Entries(NotSaved(page)), (QStringList{"secret", "*b", "*d"}));
    EXPECT_EQ(Entries(Saved(page)), (QStringList{"a", "*c", "e"}));
    EXPECT_FALSE(BvnSaveWidgetPicture(page, "stepdeck", "datafile").isEmpty());
}
} // namespace datafilepagetest
