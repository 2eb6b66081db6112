// The quick-set editor and its add dialog, driven as a user drives them: the
// entries by type, adding an element of the open form, removing, loading,
// saving and making a file the default.
#include <QTest>
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <memory>

#include "ColorFactoryScope.h"
#include "DlgEditQuickset.h"
#include "ElementTypes.h"
#include "FormData.h"
#include "FormElement.h"
#include "FormElementFactory.h"
#include "QletConfigControl.h"
#include "QuickSets.h"
#include "RecordingPrompts.h"
#include "ReportCtrl.h"
#include "WidgetPictures.h"
#include "accounts.h"
#include "appcoreids.h"
#include "diskfaults.h"

namespace {
// Drives the quick-set editor through its real controls: a test finds them by id, clicks them, and
// queues beforehand the answers to the prompts a click will raise. The fixture writes a library of
// five entries into a temporary folder and stores its path in the user setting from which a new
// editor takes its file, so the setting must be right before OpenEditor runs. Results are checked
// in the visible rows, the recorded message boxes and the saved file loaded into a fresh set. The
// last test stands apart and checks the library named by the build's application settings.
const QString kQsUserSetting = QStringLiteral("UsersQuicksetFile");

// Finds a control by its class and by its id, which the dialogs carry in decimal as the object
// name. The check is an EXPECT because gtest's ASSERT macros return without a value and cannot be
// used in a function that returns one.
template <class T> T* QsChild(QWidget* dialog, int id)
{
    T* child = dialog->findChild<T*>(QString::number(id));
    EXPECT_NE(child, nullptr) << id;
    return child;
}

// Writes a quick-set file with one entry per (type, display name).
void QsWriteSet(const QString& path, const QList<std::pair<EElementType, QString>>& entries)
{
    CFormElementFactory factory;
    CQuickSet set;
    for (const auto& [type, name] : entries) {
        // The set is given a plain pointer and no ownership: the element is freed at the end of
        // each pass, before the set is saved.
        std::unique_ptr<CFormElement> element(factory.CreateFormElement(type));
        ASSERT_NE(element, nullptr) << type;
        ASSERT_NE(set.Add2QuickSet(name, element.get()), 0) << name.toStdString();
    }
    ASSERT_NE(set.SaveToFile(path), 0);
}

// The rows of the editor's list as "name|type".
QStringList QsRows(QWidget* editor)
{
    auto* list = QsChild<CReportCtrl>(editor, IDC_QS_ENTRY_LIST);
    QStringList rows;
    for (int row = 0; row < list->GetItemCount(); ++row)
        rows.append(list->GetItemText(row, 0) + u'|' + list->GetItemText(row, 1));
    return rows;
}

// The entries of a saved quick-set file as "name|type id", in type order.
QStringList QsFileEntries(const QString& path)
{
    CQuickSet set;
    set.LoadFromFile(path);
    QStringList entries;
    for (int type = 0; type < CQuickSet::kKindCount; ++type) {
        // Within one type the order of adding stays: Name and Email, added second and fifth by the
        // fixture, come out as the first two entries, both with type id 0.
        for (int index = 0; index < set.GetCount(type); ++index)
            entries.append(set.GetAt(type, index) + u'|' + QString::number(type));
    }
    return entries;
}

// Chooses by the visible text. The combo box signals only a change of index, so choosing the type
// that is already current does not refill the list.
void QsChooseType(QWidget* editor, const QString& text)
{
    auto* types = QsChild<QComboBox>(editor, IDC_QS_TYPE_LIST);
    const int index = types->findText(text);
    // A missing text fails the test but leaves only this helper; the caller goes on with the type
    // chosen before.
    ASSERT_GE(index, 0) << text.toStdString();
    types->setCurrentIndex(index);
}

// The button's handler runs before this returns, with the prompts it raises, so their answers must
// be queued before the call.
void QsClick(QWidget* dialog, int id)
{
    QTest::mouseClick(QsChild<QPushButton>(dialog, id), Qt::LeftButton);
}

// Gives empty bytes both for an empty file and for one that cannot be opened.
QByteArray QsReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Collects the message box texts since the last Reset of the prompts, in the order shown. Choosers
// and dialogs are recorded too but left out here, and reading does not clear anything, so counts
// add up over a test.
QStringList QsMessages()
{
    QStringList texts;
    for (const SPromptRecord& record : BvnTestPrompts().Records()) {
        if (record.kind == EPromptKind::MessageBox)
            texts.append(record.messageBox.text);
    }
    return texts;
}

// Gives each test its own library file and an empty form. The entries are added out of type order
// on purpose of the checks: rows and file entries are expected sorted by type, which this order
// would not give by itself.
class QuicksetEditorTest : public ::testing::Test
{
protected:
    QuicksetEditorTest()
    {
        m_strFile = m_dir.filePath(QStringLiteral("common.fqst"));
        QsWriteSet(m_strFile, {{eSubmitButton, "Send"},
                               {eTextBox, "Name"},
                               {eHeading, "Title"},
                               {eSingleCheckBox, "Agree"},
                               {eTextBox, "Email"}});
        CQletConfigControl().SaveUserSettingValue(kQsUserSetting, m_strFile);
    }
    // Runs before the members go, so the setting is emptied before the temporary folder it points
    // into is removed, whatever path a test stored last.
    ~QuicksetEditorTest() override { CQletConfigControl().SaveUserSettingValue(kQsUserSetting, QString()); }

    // Shows the editor without a modal loop, so the test keeps control and can read result() and
    // isVisible() after a click. The editor works on the elements of m_form and must be gone
    // before the fixture is; the tests hold it in a local variable.
    std::unique_ptr<CDlgEditQuickset> OpenEditor()
    {
        auto editor = std::make_unique<CDlgEditQuickset>(m_form.GetElementContainer());
        editor->show();
        return editor;
    }

    // Declared first, so it is in place before m_form is built and ends after it.
    CColorFactoryScope m_colours;
    QTemporaryDir m_dir;
    QString m_strFile;
    CFormData m_form;
};

TEST_F(QuicksetEditorTest, OpensOnAllWithEveryTypeInTypeOrderAndFiltersAndRemovesByType)
{
    auto editor = OpenEditor();
    auto* types = QsChild<QComboBox>(editor.get(), IDC_QS_TYPE_LIST);
    QStringList typeTexts;
    for (int i = 0; i < types->count(); ++i)
        typeTexts.append(types->itemText(i));
    EXPECT_EQ(typeTexts,
              QStringList({"All", "Checkbox - Single", "CheckboxGroup", "Decimal Field", "File", "Hidden",
                           "Listbox", "Multiline", "Radio Group", "Reset", "Submit", "Textbox"}));
    EXPECT_EQ(types->currentText(), "All");
    // After "All" the types stand by name, not by id, so a row's place does not tell its type; the
    // item's data carries the type id.
    EXPECT_EQ(types->itemData(types->findText("Decimal Field")).toInt(), int(eDecimalField));
    auto* list = QsChild<CReportCtrl>(editor.get(), IDC_QS_ENTRY_LIST);
    EXPECT_EQ(list->horizontalHeaderItem(0)->text(), "Display Name");
    EXPECT_EQ(list->horizontalHeaderItem(1)->text(), "Type");
    EXPECT_EQ(list->columnWidth(0), 100);
    EXPECT_EQ(list->columnWidth(1), 130);
    EXPECT_EQ(QsChild<QLineEdit>(editor.get(), IDC_QS_FILE_PATH)->text(), m_strFile);
    // A heading has no name in the type table.
    EXPECT_EQ(QsRows(editor.get()), QStringList({"Name|Textbox", "Email|Textbox", "Agree|Checkbox - Single",
                                                 "Send|Submit", "Title|"}));
    BvnSaveWidgetPicture(editor.get(), "appcore");

    QsChooseType(editor.get(), "Textbox");
    EXPECT_EQ(QsRows(editor.get()), QStringList({"Name|Textbox", "Email|Textbox"}));
    // Without a selection nothing is removed; the second entry of a type
    // goes by its own place.
    QsClick(editor.get(), IDC_QS_REMOVE);
    EXPECT_EQ(QsRows(editor.get()).size(), 2);
    list->SelectItem(1);
    QsClick(editor.get(), IDC_QS_REMOVE);
    EXPECT_EQ(QsRows(editor.get()), QStringList({"Name|Textbox"}));

    QsChooseType(editor.get(), "Checkbox - Single");
    EXPECT_EQ(QsRows(editor.get()), QStringList({"Agree|Checkbox - Single"}));
    list->SelectItem(0);
    QsClick(editor.get(), IDC_QS_REMOVE);
    // Going to another type and back fills the list anew, which shows that the entry left the set
    // and not just the visible rows.
    QsChooseType(editor.get(), "Submit");
    QsChooseType(editor.get(), "Checkbox - Single");
    EXPECT_TRUE(QsRows(editor.get()).isEmpty());

    // Nothing is written until the editor saves.
    EXPECT_EQ(QsFileEntries(m_strFile).size(), 5);
    QsClick(editor.get(), IDOK);
    EXPECT_EQ(editor->result(), IDOK);
    // Email and Agree are the two removed above; the other three of the five entries are written.
    EXPECT_EQ(QsFileEntries(m_strFile), QStringList({"Name|0", "Send|8", "Title|20"}));
}

TEST_F(QuicksetEditorTest, ABrokenDefaultFileIsToldAndTheEditorOpensEmpty)
{
    // The file is spoiled before the editor is built, because the editor loads the library named
    // by the setting when it opens.
    QFile broken(m_strFile);
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
    broken.write("not a quick set\n");
    broken.close();
    BvnTestPrompts().QueueButton(IDOK);
    auto editor = OpenEditor();
    EXPECT_EQ(QsMessages(), QStringList({"Error loading Quick set file: " + m_strFile}));
    EXPECT_TRUE(QsRows(editor.get()).isEmpty());
    // With no path kept, OK has to ask for a file, as the saving test shows, so the broken file is
    // not written over unasked.
    EXPECT_TRUE(QsChild<QLineEdit>(editor.get(), IDC_QS_FILE_PATH)->text().isEmpty());
}

TEST_F(QuicksetEditorTest, AddTakesAnElementOfTheOpenFormUnderItsNameAndCaption)
{
    CFormElementFactory factory;
    CFormElementContainer* elements = m_form.GetElementContainer();
    // Rows are counted from what a new form already holds. Row 0 is "Select ...", the old elements
    // follow, FirstName is at before + 1 and Agree at before + 2, which makes before + 3 rows:
    // with 2 old elements, rows 3 and 4 of 5.
    const int before = elements->GetElementCount();
    CFormElement* first = factory.CreateFormElement(eTextBox);
    first->SetName("FirstName");
    first->SetCaption("First name");
    elements->AddElement(first);
    CFormElement* agree = factory.CreateFormElement(eSingleCheckBox);
    agree->SetName("Agree");
    elements->AddElement(agree);

    auto editor = OpenEditor();
    QStringList sources;
    // Runs inside the click on IDC_QS_ADD below, while the add dialog is open, so the locals
    // captured by reference are still alive and sources is filled when it is checked.
    BvnTestPrompts().QueueDialog([&](QDialog* dialog) {
        auto* source = QsChild<QComboBox>(dialog, IDC_QS_SOURCE_ELEMENT);
        auto* name = QsChild<QLineEdit>(dialog, IDC_QS_DISPLAY_NAME);
        auto* caption = QsChild<QLineEdit>(dialog, IDC_QS_CAPTION);
        for (int i = 0; i < source->count(); ++i)
            sources.append(source->itemText(i));
        // OK without an element.
        QsClick(dialog, IDOK);
        // A refused OK keeps the dialog open and moves the focus to the field that is to be filled
        // in; the empty name below is handled the same way.
        EXPECT_EQ(dialog->focusWidget(), source);
        source->setCurrentIndex(before + 1);
        EXPECT_EQ(name->text(), "First name");
        EXPECT_EQ(caption->text(), "First name");
        // "Select ..." empties the display name only.
        source->setCurrentIndex(0);
        EXPECT_TRUE(name->text().isEmpty());
        source->setCurrentIndex(before + 1);
        name->clear();
        QsClick(dialog, IDOK);
        EXPECT_EQ(dialog->focusWidget(), name);
        // The blanks at both ends do not reach the library: the row checked last reads "Name
        // field".
        QTest::keyClicks(name, "  Name field ");
        caption->clear();
        QTest::keyClicks(caption, "Your name");
        BvnSaveWidgetPicture(dialog, "appcore", "add");
        QsClick(dialog, IDOK);
    });
    // One answer for each of the two refused OKs in the dialog.
    BvnTestPrompts().QueueButton(IDOK);
    BvnTestPrompts().QueueButton(IDOK);
    QsClick(editor.get(), IDC_QS_ADD);

    ASSERT_EQ(sources.size(), before + 3);
    EXPECT_EQ(sources.first(), "Select ...");
    EXPECT_EQ(sources.mid(before + 1), QStringList({"FirstName", "Agree"}));
    for (int i = 0; i < before; ++i)
        EXPECT_EQ(sources[i + 1], elements->GetElementAt(i)->GetName());
    EXPECT_EQ(QsMessages(), QStringList({"Please select one form element to use as the 'modal'",
                                         "Please give a name to the element to use in the Quick set menu"}));
    // The caption was given to the element of the form itself.
    EXPECT_EQ(first->GetCaption(), "Your name");
    QsChooseType(editor.get(), "Textbox");
    EXPECT_EQ(QsRows(editor.get()), QStringList({"Name|Textbox", "Email|Textbox", "Name field|Textbox"}));
}

TEST_F(QuicksetEditorTest, AFailedLoadKeepsTheEntriesAndTheFileAndSaveWritesThemBack)
{
    auto editor = OpenEditor();
    // The loaded file changes on disk: choosing it again does not reload it.
    QsWriteSet(m_strFile, {{eHidden, "Secret"}});
    BvnTestPrompts().QueuePath(m_strFile);
    QsClick(editor.get(), IDC_QS_LOAD);
    // A reload would show the single entry Secret that the file now holds; five rows are the ones
    // read when the editor opened.
    EXPECT_EQ(QsRows(editor.get()).size(), 5);

    // A file of another type.
    const QString other = m_dir.filePath("other.fqst");
    QsWriteSet(other, {{eHidden, "Secret"}});
    QFile file(other);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    file.close();
    // If the type name were not in the file, the replace below would change nothing and the load
    // would succeed instead of being refused.
    ASSERT_TRUE(bytes.contains("qlet_quickset"));
    bytes.replace("qlet_quickset", "qlet_formdata");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    file.close();
    BvnTestPrompts().QueuePath(other);
    BvnTestPrompts().QueueButton(IDOK);
    QsClick(editor.get(), IDC_QS_LOAD);
    // One text in all: choosing the file already loaded raised no message either.
    EXPECT_EQ(QsMessages(), QStringList({"The file you tried to open is not a valid Brevanto Form file."}));
    EXPECT_EQ(QsRows(editor.get()).size(), 5);
    EXPECT_EQ(QsChild<QLineEdit>(editor.get(), IDC_QS_FILE_PATH)->text(), m_strFile);

    // Since the change on disk the file holds only Secret, so the five entries found in it
    // afterwards were written by this OK from the editor's own set.
    QsClick(editor.get(), IDOK);
    EXPECT_EQ(editor->result(), IDOK);
    EXPECT_EQ(QsFileEntries(m_strFile), QStringList({"Name|0", "Email|0", "Agree|1", "Send|8", "Title|20"}));

    // Another quick-set file loads and is shown.
    QsWriteSet(other, {{eHidden, "Secret"}});
    // OK has closed the first editor. The new one starts from m_strFile again, so its rows and
    // path can show the change to the other file.
    auto second = OpenEditor();
    BvnTestPrompts().QueuePath(other);
    QsClick(second.get(), IDC_QS_LOAD);
    EXPECT_EQ(QsRows(second.get()), QStringList({"Secret|Hidden"}));
    EXPECT_EQ(QsChild<QLineEdit>(second.get(), IDC_QS_FILE_PATH)->text(), other);
}

TEST_F(QuicksetEditorTest, SavingNeedsAPathAndAWritableFileAndSetDefaultWritesAtOnce)
{
    // Undoes the fixture's setting before the editor is built, so that it opens without a library.
    CQletConfigControl().SaveUserSettingValue(kQsUserSetting, QString());
    auto editor = OpenEditor();
    auto* path = QsChild<QLineEdit>(editor.get(), IDC_QS_FILE_PATH);
    ASSERT_TRUE(path->text().isEmpty());
    // Save && Close without a path: the chooser cancelled keeps the editor.
    BvnTestPrompts().QueueCancel();
    QsClick(editor.get(), IDOK);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(BvnTestPrompts().Last().saveChooser.defaultSuffix, "fqst");

    // A file that cannot be written: the error, and the path stays.
    // A folder in the file's place.
    const QString unwritable = m_dir.filePath("taken.fqst");
    // A folder under the chosen name stops the write for root as well, which permission bits would
    // not.
    ASSERT_TRUE(QDir().mkdir(unwritable));
    BvnTestPrompts().QueuePath(unwritable);
    BvnTestPrompts().QueueButton(IDOK);
    QsClick(editor.get(), IDC_QS_SAVE_AS);
    // The choosers are recorded too but are not message boxes, so the one text is the error of
    // this save.
    ASSERT_EQ(QsMessages().size(), 1);
    EXPECT_TRUE(QsMessages()[0].startsWith(unwritable + " was not saved: ")) << QsMessages()[0].toStdString();
    EXPECT_FALSE(QsMessages()[0].contains("Error Code")) << QsMessages()[0].toStdString();
    EXPECT_TRUE(path->text().isEmpty());

    const QString saved = m_dir.filePath("saved.fqst");
    BvnTestPrompts().QueuePath(saved);
    QsClick(editor.get(), IDC_QS_SAVE_AS);
    EXPECT_EQ(path->text(), saved);
    EXPECT_TRUE(QFile::exists(saved));

    // Set Default holds even when Cancel follows.
    QsClick(editor.get(), IDC_QS_SET_DEFAULT);
    QsClick(editor.get(), IDCANCEL);
    EXPECT_EQ(editor->result(), QDialog::Rejected);
    QString stored;
    CQletConfigControl().GetUserSettingValue(kQsUserSetting, stored);
    // The setting was emptied at the start, so this path was stored while the editor was open, and
    // Cancel did not take it back.
    EXPECT_EQ(stored, saved);
}
// OK rewrites the user's own library: on a disk that does not take it whole
// the error box of a failed save shows, the editor stays open and the
// library stays byte for byte.
TEST_F(QuicksetEditorTest, OKOnADiskThatDoesNotTakeTheLibraryWholeKeepsItAndSaysSo)
{
    const QByteArray before = QsReadBytes(m_strFile);
    // The limit below is half this size. With 401 bytes it would be 200: enough for a write to
    // begin, too little for it to end.
    ASSERT_GT(before.size(), 400);
    auto editor = OpenEditor();
    ASSERT_EQ(QsChild<QLineEdit>(editor.get(), IDC_QS_FILE_PATH)->text(), m_strFile);
    BvnTestPrompts().QueueButton(IDOK);
    {
        // Held for this block only, so that the picture saved next does not run into the limit as
        // well.
        CFileSizeLimit limit(rlim_t(before.size() / 2));
        QsClick(editor.get(), IDOK);
    }
    EXPECT_FALSE(BvnSaveWidgetPicture(editor.get(), "appcore", "quickset-save-failed").isEmpty());
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(QsReadBytes(m_strFile), before);
    // Hidden files are listed too: the failed save may leave no partial file beside the library.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"common.fqst"});
    ASSERT_EQ(QsMessages().size(), 1);
    EXPECT_TRUE(QsMessages()[0].startsWith(m_strFile + " was not saved: File too large. The file on disk is "
                                                       "unchanged. Please save it in another folder"))
        << QsMessages()[0].toStdString();

    // The path is empty where the system has no such device; the test then ends with the checks
    // made so far.
    const QString full = FullDevicePath();
    if (full.isEmpty())
        return;
    // Clears the first error from the records, so that the count below is of the second save
    // alone.
    BvnTestPrompts().Reset();
    BvnTestPrompts().QueuePath(full);
    BvnTestPrompts().QueueButton(IDOK);
    QsClick(editor.get(), IDC_QS_SAVE_AS);
    EXPECT_EQ(QsMessages().size(), 1);
    EXPECT_EQ(QsChild<QLineEdit>(editor.get(), IDC_QS_FILE_PATH)->text(), m_strFile);
    // A save that replaced its target with a new file would have put a regular file in the
    // device's place.
    EXPECT_FALSE(QFileInfo(full).isFile());
}

// The owner of a quick-set file in a folder of every account saves it with
// the editor's OK where a group member's cut save kept a copy she may not
// remove: her save ends whole and she, who saved last, is told which copy
// stays, as a project's save tells it.
TEST_F(QuicksetEditorTest, TheOwnersSaveNamesTheCopyAnotherAccountsCutSaveLeftThatStays)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "Needs root: the save runs as the file's owner, the copy is another account's.";
    const QString team = BvnMakeTeamFolder(m_dir.path());
    ASSERT_FALSE(team.isEmpty());
    const QString path = team + "/shared.fqst";
    ASSERT_TRUE(QFile::copy(m_strFile, path));
    const QByteArray old = QsReadBytes(path);
    // Plants the copy with the library's present bytes, so that both files start equal and the
    // last two checks can tell which of them the save changed.
    const QString kept = BvnPlantNobodysKeptCopy(path, old);
    ASSERT_FALSE(kept.isEmpty());
    CQletConfigControl().SaveUserSettingValue(kQsUserSetting, path);
    auto editor = OpenEditor();
    ASSERT_EQ(QsChild<QLineEdit>(editor.get(), IDC_QS_FILE_PATH)->text(), path);
    QsChooseType(editor.get(), "Textbox");
    QsChild<CReportCtrl>(editor.get(), IDC_QS_ENTRY_LIST)->SelectItem(1);
    // Takes out Email, so that the owner's save writes something other than the old bytes.
    QsClick(editor.get(), IDC_QS_REMOVE);
    ASSERT_EQ(QsRows(editor.get()), QStringList({"Name|Textbox"}));

    BvnTestPrompts().Reset();
    BvnTestPrompts().QueueButton(IDOK);
    const QString stays =
        path + " is whole again; older texts of it stay as " + kept + " (Operation not permitted).";
    // The click runs in a child process under the owner's account. The child's prompt records and
    // its closed editor do not reach this process, so everything about them is checked inside and
    // comes back as one bool; the files on disk are compared afterwards.
    EXPECT_TRUE(BvnRunsAs(kBvnOwner, kBvnTeam, {}, [&] {
        QsClick(editor.get(), IDOK);
        return editor->result() == QDialog::Accepted && QsMessages() == QStringList{stays} &&
               BvnTestPrompts().Last().messageBox.icon == EMessageIcon::Warning;
    })) << "the copy that stays was not told";
    BvnTestPrompts().Reset(); // the answer queued was the child's to take
    EXPECT_NE(QsReadBytes(path), old);
    EXPECT_EQ(QsReadBytes(kept), old);
}

} // namespace

// The quick set a new installation starts from: the build tree's application
// settings name the shipped file of common fields, and it loads.
TEST(ShippedQuickset, TheApplicationSettingNamesTheCommonFieldsFile)
{
    // This test does not use the fixture, so it needs a colour scope of its own before the library
    // is loaded.
    CColorFactoryScope colours;
    QFile settings(QStringLiteral(BVN_BUILD_APP_SETTINGS));
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    // A missing object or key on the way gives an empty string rather than an error, and the check
    // that the file exists then fails.
    const QString path = QJsonDocument::fromJson(settings.readAll())
                             .object()
                             .value("values")
                             .toObject()
                             .value("CurrentQuicksetFile")
                             .toString();
    ASSERT_TRUE(QFile::exists(path)) << path.toStdString();
    EXPECT_EQ(QsFileEntries(path), QStringList({"Name|0", "E-mail address|0", "Phone number|0", "Subscribe|1",
                                                "Comments|5", "Submit|8"}));
}
