/*
 * Checks CQuickSet, which files named copies of form elements in one list per element kind, and
 * the library files it writes. The tests fill a quick set, save it to an archive, load it into
 * another and compare the elements of both. For older, foreign and damaged files they edit the
 * saved lines before loading. Fonts and pictures that elements refer to travel inside the library
 * and are written out again where they are absent. The default library is found through settings,
 * which are state shared by all quick set objects and not part of any one of them.
 */
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

#include "Buttons.h"
#include "Captcha.h"
#include "EnhArchiver.h"
#include "FormDataException.h"
#include "HiddenElement.h"
#include "ImageElement.h"
#include "ModelTestUtils.h"
#include "QletConfigControl.h"
#include "QuickSets.h"
#include "TestArchive.h"
#include "TextBox.h"
#include "Utils.h"
#include "qtprinters.h"
#include "testsettings.h"

namespace {

using ModelTest::FormDataErrorOf;

// A file that cannot be opened gives an empty array and no failure of its own; the comparison with
// the original bytes then reports it.
QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// ASSERT macros return from the function they stand in, which therefore has to be void. A failure
// here marks the test as failed but does not stop the calling test.
void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Frees an element the way the quick set does.
struct SElementDeleter
{
    void operator()(CFormElement* element) const
    {
        // Destroy has to run while the object still exists, so it comes before delete. A null
        // pointer does not get here, because unique_ptr skips its deleter for null.
        element->Destroy();
        delete element;
    }
};
using ElementPtr = std::unique_ptr<CFormElement, SElementDeleter>;

class QuickSetTest : public ::testing::Test
{
protected:
    // Ends a test before its body when the temporary folder could not be made, since fonts,
    // pictures and some libraries are written there.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    // A text box set up as an e-mail field.
    static std::unique_ptr<CTextBox> MakeEmailBox()
    {
        // Each call builds a new box with equal data, so a test can change or free one and still
        // compare with another.
        auto box = std::make_unique<CTextBox>();
        box->SetName("Email");
        box->SetCaption("Your e-mail");
        box->SetElementRect(10, 20, 210, 45);
        return box;
    }

    // Replaces the header's file type and version of a written file.
    static void SetHeader(CTestArchive& file, const QString& sign, const QString& version)
    {
        // A text value stands on the line after its key: sign:1 is at index 1 with its value at 2,
        // and version:1 is at 3 with its value at 4. Checking the keys first makes a changed
        // header layout fail here and not later as a puzzling load error.
        QStringList lines = file.Lines();
        ASSERT_GT(lines.size(), 5);
        ASSERT_EQ(lines[1], "sign:1");
        ASSERT_EQ(lines[3], "version:1");
        lines[2] = sign;
        lines[4] = version;
        ASSERT_TRUE(file.SetLines(lines));
    }

    // Created before the test body runs and destroyed after it, so the elements a test makes live
    // inside this scope.
    CColorFactoryScope m_colors;
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(QuickSetTest, NewQuickSetSavesAnEmptyListForEveryKind)
{
    CQuickSet quickSet;
    for (int kind = 0; kind < CQuickSet::kKindCount; ++kind)
        EXPECT_EQ(quickSet.GetCount(kind), 0) << kind;

    CTestArchive file("library.qset");
    EXPECT_EQ(quickSet.SaveToFile(file.Path()), 1);
    const QStringList lines = file.Lines();
    ASSERT_GT(lines.size(), 8);
    EXPECT_EQ(lines.mid(0, 8), QStringList({"|header.3{", "sign:1", "qlet_quickset", "version:1", "1.6",
                                            "progname:1", "Brevanto Forms", "}"}));
    // Behind size:57 come 57 groups of three lines, one for each kind. No kind is written with a
    // list, so its position alone tells which kind it holds, and empty lists cannot be left out.
    QStringList expected = {"quickset.1{", "size:57"};
    for (int kind = 0; kind < CQuickSet::kKindCount; ++kind)
        expected << "QSElementArray.1{"
                 << "size:0"
                 << "}";
    expected << "}";
    EXPECT_EQ(file.BodyLines(), expected);

    CQuickSet loaded;
    EXPECT_EQ(loaded.LoadFromFile(file.Path()), 1);
    for (int kind = 0; kind < CQuickSet::kKindCount; ++kind)
        EXPECT_EQ(loaded.GetCount(kind), 0) << kind;
}

// Add2QuickSet clones the element and files the clone under the kind the element reports. One box
// can therefore be added twice under different names and gives two entries.
TEST_F(QuickSetTest, EntriesAreCopiesFiledUnderTheirKind)
{
    CQuickSet quickSet;
    auto box = MakeEmailBox();
    EXPECT_EQ(quickSet.Add2QuickSet("E-mail field", box.get()), 1);
    EXPECT_EQ(quickSet.Add2QuickSet("Second e-mail field", box.get()), 1);
    CHiddenElement hidden;
    hidden.SetName("source");
    EXPECT_EQ(quickSet.Add2QuickSet("Source", &hidden), 1);
    // An element that cannot be cloned is not filed.
    CNamedTestElement plain("plain");
    EXPECT_EQ(quickSet.Add2QuickSet("Plain", &plain), 0);

    EXPECT_EQ(quickSet.GetCount(eTextBox), 2);
    EXPECT_EQ(quickSet.GetCount(eHidden), 1);
    EXPECT_EQ(quickSet.GetCount(eSubmitButton), 0);

    // The entry keeps its own copy when the caller's element goes.
    std::unique_ptr<CTextBox> reference = MakeEmailBox();
    box.reset();
    QString name;
    CFormElement* element = nullptr;
    // This GetAt lends the stored element, which stays with the quick set and must not be deleted
    // here. The shorter form used below returns just the display name.
    ASSERT_EQ(quickSet.GetAt(eTextBox, 0, name, element), 1);
    EXPECT_EQ(name, "E-mail field");
    ASSERT_NE(element, nullptr);
    EXPECT_TRUE(element->Compare(reference.get()));
    EXPECT_EQ(quickSet.GetAt(eTextBox, 1), "Second e-mail field");

    // A replica belongs to the caller and is a new element each time.
    ElementPtr replica(quickSet.ReplicateElementAt(eTextBox, 0));
    ASSERT_NE(replica, nullptr);
    EXPECT_NE(replica.get(), element);
    EXPECT_TRUE(replica->Compare(reference.get()));

    // Places that hold no entry.
    const struct
    {
        // 57 equals kKindCount and is the first kind past the end, as valid ones run from 0 to 56.
        // In the same way index 2 is one past the two text boxes.
        int kind;
        int index;
    } missing[] = {{eTextBox, 2}, {eTextBox, -1}, {eSubmitButton, 0}, {57, 0}, {-1, 0}};
    for (const auto& m : missing) {
        SCOPED_TRACE(std::to_string(m.kind) + "/" + std::to_string(m.index));
        name = "stale";
        element = nullptr;
        EXPECT_EQ(quickSet.GetAt(m.kind, m.index, name, element), 0);
        EXPECT_EQ(element, nullptr);
        EXPECT_TRUE(quickSet.GetAt(m.kind, m.index).isEmpty());
        EXPECT_EQ(quickSet.ReplicateElementAt(m.kind, m.index), nullptr);
        EXPECT_EQ(quickSet.RemoveAt(m.kind, m.index), 0);
        // A removal that finds no entry must leave the lists alone: still 2 text boxes, and 0 for
        // the other kinds in this table.
        EXPECT_EQ(quickSet.GetCount(m.kind), m.kind == eTextBox ? 2 : 0);
    }

    // The result is 0 here just as for a place without an entry, so the count has to show that the
    // entry went. The second entry moves from index 1 to 0.
    EXPECT_EQ(quickSet.RemoveAt(eTextBox, 0), 0);
    EXPECT_EQ(quickSet.GetCount(eTextBox), 1);
    EXPECT_EQ(quickSet.GetAt(eTextBox, 0), "Second e-mail field");
    // The replica outlives its entry.
    EXPECT_TRUE(replica->Compare(reference.get()));

    quickSet.Destroy();
    EXPECT_EQ(quickSet.GetCount(eTextBox), 0);
    EXPECT_EQ(quickSet.GetCount(eHidden), 0);
}

// TranslateType changes the kind in place through its argument. The first three kinds in the table
// are replaced, and the others come back unchanged.
TEST_F(QuickSetTest, TranslateTypeOffersGroupsForCheckBoxesAndSubmitButtonsForButtons)
{
    const struct
    {
        int kind;
        int offered;
    } cases[] = {
        {eSingleCheckBox, eCheckboxGroup}, {eResetButton, eSubmitButton},
        {eGeneralButton, eSubmitButton},   {eTextBox, eTextBox},
        {eCheckboxGroup, eCheckboxGroup},  {eSubmitButton, eSubmitButton},
        {ePrintButton, ePrintButton},      {eCustomFormWidget, eCustomFormWidget},
    };
    CQuickSet quickSet;
    for (const auto& c : cases) {
        // A copy is needed, because the table is const and TranslateType writes to its argument.
        int kind = c.kind;
        quickSet.TranslateType(kind);
        EXPECT_EQ(kind, c.offered) << c.kind;
    }
}

TEST_F(QuickSetTest, SavedEntriesLoadBackEqualInOrder)
{
    CQuickSet quickSet;
    auto box = MakeEmailBox();
    quickSet.Add2QuickSet("E-mail field", box.get());
    // The box can be reused at once, as the first entry already holds its own clone. The line
    // break in the new caption has to survive in a file made of lines.
    box->SetName("Phone");
    box->SetCaption("Phone number\nwith area code");
    quickSet.Add2QuickSet("Phone field", box.get());
    CHiddenElement hidden;
    hidden.SetName("source");
    quickSet.Add2QuickSet("Source", &hidden);

    CTestArchive file("library.qset");
    quickSet.SaveToFile(file.Path());
    const QStringList body = file.BodyLines();
    // An entry: its display name, then the element's own object.
    const qsizetype entry = body.indexOf("QSElement.1{");
    ASSERT_GT(entry, 0);
    // entry marks the first element in the whole body, so the two lines before it must open its
    // list and give that list's count, 2 for the text boxes.
    EXPECT_EQ(body.mid(entry - 2, 2), QStringList({"QSElementArray.1{", "size:2"}));
    EXPECT_EQ(body.mid(entry + 1, 3), QStringList({"displayname:1", "E-mail field", "textbox.3{"}));

    CQuickSet loaded;
    // Loading replaces what the quick set held.
    CHiddenElement stale;
    loaded.Add2QuickSet("Stale", &stale);
    EXPECT_EQ(loaded.LoadFromFile(file.Path()), 1);
    ASSERT_EQ(loaded.GetCount(eTextBox), 2);
    // The stale entry was a hidden element too. A merge with the loaded list would give 2, so 1
    // means it was replaced.
    ASSERT_EQ(loaded.GetCount(eHidden), 1);
    for (int kind : {int(eTextBox), int(eHidden)}) {
        for (int i = 0; i < quickSet.GetCount(kind); ++i) {
            SCOPED_TRACE(std::to_string(kind) + "/" + std::to_string(i));
            QString savedName, loadedName;
            CFormElement* saved = nullptr;
            CFormElement* read = nullptr;
            quickSet.GetAt(kind, i, savedName, saved);
            ASSERT_EQ(loaded.GetAt(kind, i, loadedName, read), 1);
            EXPECT_EQ(loadedName, savedName);
            ASSERT_NE(read, nullptr);
            EXPECT_EQ(read->GetElementType(), kind);
            EXPECT_TRUE(read->Compare(saved));
        }
    }
    EXPECT_EQ(loaded.GetAt(eHidden, 0), "Source");
}

// The writer embeds the files that elements refer to; the reader has to expect
// that data, or a library holding a captcha or a picture button is lost.
TEST_F(QuickSetTest, CaptchaAndPictureButtonLoadBackWithTheirFiles)
{
    const QString fontPath = m_dir.filePath("captcha.ttf");
    // The 14 bytes include a line break and values outside printable text, so the embedded copy
    // has to keep raw bytes intact inside a file made of lines.
    WriteBytes(fontPath, QByteArray("font bytes\n\x01\x02\xff", 14));
    const QString picturePath = ModelTest::WritePicture(m_dir, "send.png", 40, 16);

    CCaptcha captcha;
    captcha.SetName("check");
    captcha.SetFontFile(fontPath);
    captcha.Set("ABC", 200, 70, 5, 9, false);
    CSubmitButton button;
    button.SetData(CFormButton::eImageFile, "send", "Send", picturePath);

    CQuickSet quickSet;
    ASSERT_EQ(quickSet.Add2QuickSet("Code check", &captcha), 1);
    ASSERT_EQ(quickSet.Add2QuickSet("Picture button", &button), 1);
    CTestArchive file("library.qset");
    quickSet.SaveToFile(file.Path());
    const QStringList lines = file.Lines();
    // Both files are embedded after their paths.
    const qsizetype font = lines.indexOf("FontFile:1");
    // The key FontFile comes twice: first with the path on the next line, then with a number that
    // must not be 0 once the file is embedded.
    ASSERT_GT(font, 0);
    EXPECT_EQ(lines.value(font + 1), fontPath);
    EXPECT_TRUE(lines.value(font + 2).startsWith("FontFile:")) << lines.value(font + 2).toStdString();
    EXPECT_NE(lines.value(font + 2), "FontFile:0");
    // The pattern takes a number without a leading zero, so imagefile:0 does not match and the
    // picture must have been embedded.
    EXPECT_GT(lines.indexOf(QRegularExpression("^imagefile:[1-9]\\d*$")), 0);

    // On this computer the files are still there: the paths stay.
    {
        CQuickSet loaded;
        ASSERT_EQ(loaded.LoadFromFile(file.Path()), 1);
        CFormElement* read = nullptr;
        QString name;
        ASSERT_EQ(loaded.GetAt(eCaptcha, 0, name, read), 1);
        EXPECT_EQ(name, "Code check");
        EXPECT_TRUE(read->Compare(&captcha));
        ASSERT_EQ(loaded.GetAt(eSubmitButton, 0, name, read), 1);
        EXPECT_EQ(name, "Picture button");
        EXPECT_TRUE(read->Compare(&button));
    }

    // On another computer the files are re-created from the library.
    const QByteArray fontBytes = ReadBytes(fontPath);
    const QByteArray pictureBytes = ReadBytes(picturePath);
    // Both files have been read by now; after the removal there would be nothing left to compare
    // the re-created ones with.
    ASSERT_TRUE(QFile::remove(fontPath));
    ASSERT_TRUE(QFile::remove(picturePath));
    CQuickSet loaded;
    ASSERT_EQ(loaded.LoadFromFile(file.Path()), 1);
    QString recreated;
    ASSERT_TRUE(CUtils::GetUserDataPath("Recreated", recreated));
    CFormElement* read = nullptr;
    QString name;
    ASSERT_EQ(loaded.GetAt(eCaptcha, 0, name, read), 1);
    // Lists are kept by kind, so an entry under eCaptcha can be cast to CCaptcha.
    const QString newFont = static_cast<CCaptcha*>(read)->GetFontFile();
    EXPECT_NE(newFont, fontPath);
    // Both paths are cleaned first, so that doubled slashes or dot parts do not spoil the
    // comparison of their beginnings.
    EXPECT_TRUE(QDir::cleanPath(newFont).startsWith(QDir::cleanPath(recreated))) << newFont.toStdString();
    EXPECT_EQ(ReadBytes(newFont), fontBytes);
    ASSERT_EQ(loaded.GetAt(eSubmitButton, 0, name, read), 1);
    const QString newPicture = static_cast<CSubmitButton*>(read)->GetImageFilePath();
    EXPECT_NE(newPicture, picturePath);
    EXPECT_EQ(ReadBytes(newPicture), pictureBytes);
}

TEST_F(QuickSetTest, CaptchaAndImageElementLoadBackEqual)
{
    CCaptcha captcha;
    captcha.SetName("check");
    captcha.SetFontFile(m_dir.filePath("captcha.ttf"));
    // The font file has to exist before the quick set is saved, because its bytes are embedded at
    // that moment.
    WriteBytes(captcha.GetFontFile(), "font");
    CImageElement image;
    image.SetName("logo");
    image.SetImageFile(ModelTest::WritePicture(m_dir, "logo.png", 30, 20));
    image.SetAltText("Our logo");
    image.SetElementRect(5, 5, 35, 25);

    CQuickSet quickSet;
    ASSERT_EQ(quickSet.Add2QuickSet("Code check", &captcha), 1);
    ASSERT_EQ(quickSet.Add2QuickSet("Logo", &image), 1);
    CTestArchive file("library.qset");
    quickSet.SaveToFile(file.Path());

    CQuickSet loaded;
    ASSERT_EQ(loaded.LoadFromFile(file.Path()), 1);
    QString name;
    CFormElement* read = nullptr;
    ASSERT_EQ(loaded.GetAt(eCaptcha, 0, name, read), 1);
    EXPECT_TRUE(read->Compare(&captcha));
    ASSERT_EQ(loaded.GetAt(eImage, 0, name, read), 1);
    EXPECT_EQ(name, "Logo");
    EXPECT_TRUE(read->Compare(&image));
}

TEST_F(QuickSetTest, OtherFileTypesAndNewerVersionsAreRefused)
{
    CQuickSet source;
    auto box = MakeEmailBox();
    source.Add2QuickSet("E-mail field", box.get());
    CTestArchive file("library.qset");
    source.SaveToFile(file.Path());

    const struct
    {
        // The type has to match in letter case as well: QLET_QUICKSET is refused although version
        // 1.0 would be old enough.
        QString sign;
        // The parts of a version compare as numbers. 1.10 is newer than 1.6, since 10 is greater
        // than 6, though as a decimal fraction it would be smaller.
        QString version;
        int code; // 0: loads
    } cases[] = {
        {"qlet_quickset", "1.6", 0},
        {"qlet_quickset", "1.5", 0},
        {"qlet_quickset", "1.7", CFormDataException::eNewerFileVersion},
        {"qlet_quickset", "2.0", CFormDataException::eNewerFileVersion},
        {"qlet_quickset", "1.10", CFormDataException::eNewerFileVersion},
        {"quillworks_template", "1.6", CFormDataException::eWrongFileType},
        {"QLET_QUICKSET", "1.0", CFormDataException::eWrongFileType},
        {"formstyle", "9.9", CFormDataException::eWrongFileType}, // the type is checked first
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.sign + " " + c.version).toStdString());
        SetHeader(file, c.sign, c.version);
        CQuickSet target;
        CHiddenElement stale;
        target.Add2QuickSet("Stale", &stale);
        // Stays 0 when LoadFromFile throws, since the assignment is then not reached.
        int result = 0;
        EXPECT_EQ(FormDataErrorOf([&] { result = target.LoadFromFile(file.Path()); }), c.code);
        // Refused or not, what the quick set held before is gone.
        EXPECT_EQ(target.GetCount(eHidden), 0);
        // The one text box arrives only with a file that is accepted. A caller who wants to keep
        // the present entries when a load is refused has to load into a second quick set.
        EXPECT_EQ(target.GetCount(eTextBox), c.code == 0 ? 1 : 0);
        EXPECT_EQ(result, c.code == 0 ? 1 : 0);
    }
}

// Makes an old file from a current one by taking out the count line and the lists after the
// fourteenth. Such a file does not say how many lists it has, so the loader has to get the 14 from
// the version in the header.
TEST_F(QuickSetTest, FileBefore14HoldsTheListsOfTheFirst14Kinds)
{
    CQuickSet source;
    auto box = MakeEmailBox();
    source.Add2QuickSet("E-mail field", box.get());
    CHiddenElement hidden;
    hidden.SetName("source");
    source.Add2QuickSet("Source", &hidden);
    CTestArchive file("library.qset");
    source.SaveToFile(file.Path());

    // Such a file stores no count and only 14 lists.
    QStringList lines = file.Lines();
    const qsizetype start = lines.indexOf("quickset.1{");
    ASSERT_GT(start, 0);
    ASSERT_EQ(lines[start + 1], "size:57");
    lines.removeAt(start + 1);
    qsizetype list = start + 1;
    // Steps over the lists that stay: find the next opening, then go to the line after its closing
    // brace. After 14 rounds list is the first line to cut.
    for (int kind = 0; kind < 14; ++kind) {
        list = ModelTest::FindObject(lines, "QSElementArray", list);
        ASSERT_GT(list, 0) << kind;
        list = ModelTest::ObjectEnd(lines, list) + 1;
    }
    const qsizetype end = lines.size() - 1;
    ASSERT_EQ(lines[end], "}");
    // Cuts up to the brace that closes the quick set, which has to stay. The lists that go are
    // empty, so these are 57 - 14 = 43 lists of three lines each, or 129 lines.
    lines.remove(list, end - list);
    ASSERT_TRUE(file.SetLines(lines));
    // Comes after SetLines, as SetHeader works on the lines in the file. In the other order
    // SetLines would put back the header still held in lines.
    SetHeader(file, "qlet_quickset", "1.3");

    CQuickSet loaded;
    EXPECT_EQ(loaded.LoadFromFile(file.Path()), 1);
    EXPECT_EQ(loaded.GetAt(eTextBox, 0), "E-mail field");
    EXPECT_EQ(loaded.GetAt(eHidden, 0), "Source");
}

TEST_F(QuickSetTest, DamagedFilesFailWithTheArchiveError)
{
    CQuickSet source;
    auto box = MakeEmailBox();
    source.Add2QuickSet("E-mail field", box.get());
    CTestArchive file("library.qset");
    source.SaveToFile(file.Path());
    const QStringList saved = file.Lines();
    const qsizetype start = saved.indexOf("quickset.1{");
    ASSERT_GT(start, 0);

    // More lists than there are kinds, all of them present.
    QStringList tooMany = saved;
    // The count goes up to 58 and a complete empty list is added to match. Each new line goes in
    // just before the final brace, so the three keep their order. Nothing is missing from this
    // file; what must be refused is a count above the 57 kinds.
    tooMany[start + 1] = "size:58";
    tooMany.insert(tooMany.size() - 1, "QSElementArray.1{");
    tooMany.insert(tooMany.size() - 1, "size:0");
    tooMany.insert(tooMany.size() - 1, "}");
    // An element of a kind no factory creates.
    QStringList unknown = saved;
    const qsizetype element = unknown.indexOf("textbox.3{");
    ASSERT_GT(element, 0);
    // The name in the opening line is all that changes. Version and contents stay, so the failure
    // comes from the unknown name.
    unknown[element] = "nosuchkind.3{";

    const struct
    {
        const char* what;
        QStringList lines;
        int code;
    } cases[] = {
        {"58 lists", tooMany, eArchiverLoad},
        {"unknown element", unknown, eArchiverEndLoadingObject},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(file.SetLines(c.lines));
        CQuickSet target;
        EXPECT_EQ(ArchiveErrorOf([&] { target.LoadFromFile(file.Path()); }), c.code);
    }

    CQuickSet target;
    // A file that does not exist gives a different code from a damaged one, so a caller can tell
    // the two apart.
    EXPECT_EQ(ArchiveErrorOf([&] { target.LoadFromFile(m_dir.filePath("none.qset")); }), eArchiverOpenFile);
}

TEST_F(QuickSetTest, DefaultFileIsTheUsersElseTheApplications)
{
    CQuickSet users;
    auto box = MakeEmailBox();
    users.Add2QuickSet("Users field", box.get());
    const QString usersPath = m_dir.filePath("users.qset");
    users.SaveToFile(usersPath);
    CQuickSet shipped;
    CHiddenElement hidden;
    shipped.Add2QuickSet("Shipped field", &hidden);
    const QString shippedPath = m_dir.filePath("shipped.qset");
    shipped.SaveToFile(shippedPath);

    BvnSetAppSettingValue("CurrentQuicksetFile", shippedPath);
    // SetDefaultFile stores the path as a user setting and not in the object, so loaded finds it
    // below although it was set through users. Both settings hold a path at this point, which
    // shows that the user's one wins.
    ASSERT_EQ(users.SetDefaultFile(usersPath), 1);
    QString user;
    ASSERT_TRUE(CQletConfigControl().GetUserSettingValue("UsersQuicksetFile", user));
    EXPECT_EQ(user, usersPath);

    CQuickSet loaded;
    QString path;
    EXPECT_TRUE(loaded.LoadDefaultFile(&path));
    EXPECT_EQ(path, usersPath);
    EXPECT_EQ(loaded.GetAt(eTextBox, 0), "Users field");
    EXPECT_EQ(loaded.GetCount(eHidden), 0);

    // An empty user setting falls back to the application's.
    users.SetDefaultFile(QString());
    // The path argument is optional, and null merely drops that output. The load also replaces the
    // text box that came from the user's library.
    EXPECT_TRUE(loaded.LoadDefaultFile(nullptr));
    EXPECT_EQ(loaded.GetCount(eTextBox), 0);
    EXPECT_EQ(loaded.GetAt(eHidden, 0), "Shipped field");

    // Neither: nothing is loaded and the quick set stays as it was.
    BvnRemoveAppSettingValue("CurrentQuicksetFile");
    path = "unchanged";
    // False means that neither setting names a file. A file that is named but cannot be opened is
    // a different case and throws, as the end of this test shows.
    EXPECT_FALSE(loaded.LoadDefaultFile(&path));
    EXPECT_EQ(path, "unchanged");
    EXPECT_EQ(loaded.GetCount(eHidden), 1);

    // A file that is gone fails as the archive reports it.
    users.SetDefaultFile(m_dir.filePath("gone.qset"));
    EXPECT_EQ(ArchiveErrorOf([&] { loaded.LoadDefaultFile(&path); }), eArchiverOpenFile);
    // The path is handed back even though the load fails, so a caller can tell the user which file
    // it was.
    EXPECT_EQ(path, m_dir.filePath("gone.qset"));
    // The setting outlives the objects of this test. Left in place, it would send a later load to
    // a folder that is deleted together with the fixture.
    users.SetDefaultFile(QString());
}
