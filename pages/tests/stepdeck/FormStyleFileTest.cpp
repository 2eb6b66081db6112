// Form-style files: the per-kind styles written with their pictures embedded
// and read into another form, the header checks, the old-style import, and
// the shared load and save commands with their questions, choosers and error
// boxes. A failed load leaves the styles as they were.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <gtest/gtest.h>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "BetterTextArchiver.h"
#include "BoxStyles.h"
#include "ColorFactoryScope.h"
#include "ColorObjects.h"
#include "FormBoxStyles.h"
#include "FormData.h"
#include "FormStyle.h"
#include "FormStyle2.h"
#include "FormStyleFile.h"
#include "RecordingPrompts.h"
#include "SafeFileWriter.h"
#include "StringFile.h"
#include "Utils.h"
#include "WinFile.h"
#include "accounts.h"
#include "diskfaults.h"
#include "testsettings.h"

namespace {

const QString kOverwriteQuestion =
    "All the parameters in the current form style will be over written! \n Do you want to proceed?";
const QString kNewerText =
    "The file you tried to open was created using a newer version of Brevanto Forms. \n "
    "This file can't be opened using this version of Brevanto Forms.";
const QString kNotStyleText = "The file you tried to open is not a valid Brevanto Form file.";
const QString kUnknownText = "An unknown error occurred while trying to open the file.";

// Everything the per-kind styles hold, as the archive writes it.
QString StyleFileText(CFormStyle2* styles)
{
    CStringFile file;
    CBetterTextArchiver archiver(&file, QString());
    styles->Save(&archiver);
    return file.GetContent();
}

CBackgroundStyle* FormBackground(CFormData& data)
{
    auto* form = dynamic_cast<CFormStyleObj*>(data.GetFormStyle2()->GetElementStyle(CFormStyle2::eFormStyle));
    return form->GetBgStyle();
}

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// The style-editor page's steps over a document.
SFormStyleFileSteps Style2Steps(CFormData& data, int* refreshed = nullptr)
{
    SFormStyleFileSteps steps;
    steps.read = [&data](const QString& path, CAbstractFile* file) {
        BvnLoadFormStyle2FromFile(&data, path, file);
    };
    steps.write = [&data](const QString& path, CAbstractFile* file) {
        BvnSaveFormStyle2ToFile(&data, path, file);
    };
    steps.afterLoad = [refreshed] {
        if (refreshed)
            ++*refreshed;
    };
    return steps;
}

class FormStyleFileTest : public ::testing::Test
{
protected:
    void SetUp() override { BvnTestPrompts().Reset(); }
    void TearDown() override { BvnRemoveAppSettingValue("StyleTemplateFolder"); }

    QString Path(const QString& name) const { return m_dir.filePath(name); }

    // A document whose form background is a colour and a picture.
    QString SaveStyledForm(CFormData& data, const QString& name)
    {
        const QString picture = Path("back.png");
        WriteAll(picture, QByteArray("\x89PNG picture bytes", 18));
        FormBackground(data)->GetBgColor()->SetColor(0x123456);
        FormBackground(data)->SetImageFilePath(picture);
        const QString path = Path(name);
        CWinFile file;
        BvnSaveFormStyle2ToFile(&data, path, &file);
        return path;
    }

    // Runs the load command on data choosing path (answering the error box
    // when failing), and gives the messages shown after the question.
    QStringList LoadThroughCommand(CFormData& data, const QString& path, int* refreshed = nullptr,
                                   bool failing = false)
    {
        BvnTestPrompts().Reset();
        BvnTestPrompts().QueueButton(IDYES);
        BvnTestPrompts().QueuePath(path);
        if (failing)
            BvnTestPrompts().QueueButton(IDOK);
        BvnRunLoadFormStyleCommand(nullptr, Style2Steps(data, refreshed));
        QStringList texts = BvnTestPrompts().MessageTexts();
        texts.removeFirst(); // the question
        return texts;
    }

    const CColorFactoryScope m_colours; // the styles make colours
    QTemporaryDir m_dir;
};

TEST_F(FormStyleFileTest, SavedStyleTravelsWithItsPictureIntoAnotherForm)
{
    CFormData source;
    const QString path = SaveStyledForm(source, "look.zqsl");
    const QString text = QString::fromUtf8(ReadAll(path));
    const QStringList lines = text.split('\n');
    EXPECT_TRUE(text.contains("formstyle")) << text.left(200).toStdString();
    EXPECT_TRUE(text.contains("1.5"));
    EXPECT_TRUE(text.contains("Brevanto Forms"));
    EXPECT_TRUE(text.contains("CFormStyle2.2{"));

    // The picture is gone: reading recreates it, never over an existing file.
    const QByteArray pictureBytes = ReadAll(Path("back.png"));
    ASSERT_TRUE(QFile::remove(Path("back.png")));
    CFormData target;
    int refreshed = 0;
    EXPECT_TRUE(LoadThroughCommand(target, path, &refreshed).isEmpty());
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(FormBackground(target)->GetBgColor()->GetColor(), 0x123456u);
    const QString recreated = FormBackground(target)->GetImageFilePath();
    QString recreatedFolder;
    ASSERT_TRUE(CUtils::GetUserDataPath("Recreated", recreatedFolder));
    EXPECT_TRUE(QDir::cleanPath(recreated).startsWith(QDir::cleanPath(recreatedFolder)))
        << recreated.toStdString();
    EXPECT_EQ(ReadAll(recreated), pictureBytes);

    // A second load recreates the picture beside the first one.
    CFormData again;
    EXPECT_TRUE(LoadThroughCommand(again, path).isEmpty());
    EXPECT_NE(FormBackground(again)->GetImageFilePath(), recreated);
    EXPECT_EQ(ReadAll(FormBackground(again)->GetImageFilePath()), pictureBytes);
    EXPECT_EQ(ReadAll(recreated), pictureBytes);
}

TEST_F(FormStyleFileTest, RefusedHeadersLeaveTheStylesAsTheyWere)
{
    CFormData source;
    const QString good = QString::fromUtf8(ReadAll(SaveStyledForm(source, "good.zqsl")));
    struct SCase
    {
        const char* from;
        const char* to;
        QString message;
    };
    const SCase cases[] = {
        {"formstyle", "quillworks", kNotStyleText},
        {"1.5", "1.6", kNewerText},
        {"1.5", "2.0", kNewerText},
        {"1.5", "1.10", kNewerText},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.to);
        QString text = good;
        const qsizetype at = text.indexOf(QString::fromLatin1(c.from));
        ASSERT_GE(at, 0);
        text.replace(at, qsizetype(strlen(c.from)), QString::fromLatin1(c.to));
        const QString path = Path("changed.zqsl");
        WriteAll(path, text.toUtf8());
        CFormData target;
        const QString before = StyleFileText(target.GetFormStyle2());
        int refreshed = 0;
        EXPECT_EQ(LoadThroughCommand(target, path, &refreshed, true), QStringList{c.message});
        EXPECT_EQ(BvnTestPrompts().Last().messageBox.icon, EMessageIcon::Error);
        EXPECT_EQ(refreshed, 0);
        EXPECT_EQ(StyleFileText(target.GetFormStyle2()), before);
    }
}

TEST_F(FormStyleFileTest, OldVersionsAreImportedNewerOnesReadAsPerKindStyles)
{
    // An old form style written as a file and marked 1.2 is imported.
    CFormStyle old;
    const QString oldPath = Path("old.zqsl");
    {
        CWinFile file;
        old.SaveToFile(oldPath, &file);
    }
    QString oldText = QString::fromUtf8(ReadAll(oldPath));
    oldText.replace(oldText.indexOf("1.5"), 3, "1.2");
    WriteAll(oldPath, oldText.toUtf8());
    CFormStyle2 imported;
    imported.Import(&old);
    CFormData fromOld;
    FormBackground(fromOld)->GetBgColor()->SetColor(0x010203);
    EXPECT_TRUE(LoadThroughCommand(fromOld, oldPath).isEmpty());
    EXPECT_EQ(StyleFileText(fromOld.GetFormStyle2()), StyleFileText(&imported));

    // Per-kind styles marked 1.3 (which embedded no files) are read as they are.
    CFormData source;
    FormBackground(source)->GetBgColor()->SetColor(0x123456);
    const QString path = Path("v13.zqsl");
    {
        CWinFile file;
        BvnSaveFormStyle2ToFile(&source, path, &file);
    }
    QString text = QString::fromUtf8(ReadAll(path));
    text.replace(text.indexOf("1.5"), 3, "1.3");
    WriteAll(path, text.toUtf8());
    CFormData target;
    EXPECT_TRUE(LoadThroughCommand(target, path).isEmpty());
    EXPECT_EQ(FormBackground(target)->GetBgColor()->GetColor(), 0x123456u);
}

TEST_F(FormStyleFileTest, DamagedFilesEndInAnErrorBoxWithTheStylesUnchanged)
{
    CFormData source;
    const QString goodPath = SaveStyledForm(source, "good.zqsl");
    const QString good = QString::fromUtf8(ReadAll(goodPath));

    // The classic page's file holds the old form style object.
    const QString classicPath = Path("classic.zqsl");
    {
        CWinFile file;
        source.GetFormStyle()->SaveToFile(classicPath, &file);
    }
    const QString cutPath = Path("cut.zqsl");
    WriteAll(cutPath, good.left(good.size() * 2 / 3).toUtf8());
    const QString countPath = Path("count.zqsl");
    QString counted = good;
    counted.replace(counted.indexOf("nitems:12"), 9, "nitems:99");
    WriteAll(countPath, counted.toUtf8());

    struct SCase
    {
        QString path;
        QString messageStart; // empty: the unknown-error text exactly
    };
    const SCase cases[] = {
        {classicPath, "Error while loading the file ( " + classicPath + " ). \n"},
        {cutPath, "Error while loading the file ( " + cutPath + " ). \n"},
        {countPath, QString()},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        CFormData target;
        FormBackground(target)->GetBgColor()->SetColor(0x0a0b0c);
        const QString before = StyleFileText(target.GetFormStyle2());
        int refreshed = 0;
        const QStringList shown = LoadThroughCommand(target, c.path, &refreshed, true);
        ASSERT_EQ(shown.size(), 1);
        if (c.messageStart.isEmpty()) {
            EXPECT_EQ(shown.first(), kUnknownText);
        } else {
            EXPECT_TRUE(shown.first().startsWith(c.messageStart)) << shown.first().toStdString();
            EXPECT_TRUE(shown.first().contains("\n Error Code: ")) << shown.first().toStdString();
        }
        EXPECT_EQ(refreshed, 0);
        EXPECT_EQ(StyleFileText(target.GetFormStyle2()), before);
    }
}

TEST_F(FormStyleFileTest, CommandsLoadFromTheStyleFolderAndSaveInTheUsersFolder)
{
    BvnSetAppSettingValue("StyleTemplateFolder", m_dir.path());
    CFormData data;
    int refreshed = 0;

    // No to the question opens no chooser.
    BvnTestPrompts().QueueButton(IDNO);
    BvnRunLoadFormStyleCommand(nullptr, Style2Steps(data, &refreshed));
    ASSERT_EQ(BvnTestPrompts().Records().size(), 1);
    EXPECT_EQ(BvnTestPrompts().Last().messageBox.text, kOverwriteQuestion);
    EXPECT_EQ(BvnTestPrompts().Last().messageBox.buttons, EMessageButtons::YesNo);
    EXPECT_EQ(BvnTestPrompts().Last().messageBox.icon, EMessageIcon::Question);

    // Yes opens the chooser in the style folder; cancelling it reads nothing.
    BvnTestPrompts().Reset();
    BvnTestPrompts().QueueButton(IDYES);
    BvnTestPrompts().QueueCancel();
    BvnRunLoadFormStyleCommand(nullptr, Style2Steps(data, &refreshed));
    ASSERT_EQ(BvnTestPrompts().Records().size(), 2);
    const SPromptRecord& open = BvnTestPrompts().Last();
    EXPECT_EQ(open.kind, EPromptKind::OpenFile);
    EXPECT_EQ(open.fileChooser.startFolder, m_dir.path());
    EXPECT_EQ(open.fileChooser.filters, QStringList{"Form Style Files (*.zqsl)"});
    EXPECT_EQ(refreshed, 0);

    // Saving: the save chooser in the user's folder (the forms folder when
    // there is one, else the home folder), the page's store, then the file.
    const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
    const std::shared_ptr<void> restore(nullptr, [&dataHome](void*) { qputenv("XDG_DATA_HOME", dataHome); });
    qputenv("XDG_DATA_HOME", QFile::encodeName(Path("data")));
    QString forms;
    ASSERT_TRUE(CUtils::GetUserDataPath("MyForms", forms));
    ASSERT_FALSE(QFileInfo::exists(forms));
    for (const QString& expected : {QDir::homePath(), forms}) {
        BvnTestPrompts().Reset();
        BvnTestPrompts().QueueCancel();
        EXPECT_FALSE(BvnRunSaveFormStyleCommand(nullptr, Style2Steps(data)));
        EXPECT_EQ(BvnTestPrompts().Last().saveChooser.startPath, expected);
        ASSERT_TRUE(QDir().mkpath(forms));
    }
    BvnTestPrompts().Reset();
    const QString path = Path("saved.zqsl");
    BvnTestPrompts().QueuePath(path);
    int stored = 0;
    SFormStyleFileSteps steps = Style2Steps(data);
    steps.beforeSave = [&stored] { ++stored; };
    EXPECT_TRUE(BvnRunSaveFormStyleCommand(nullptr, steps));
    const SPromptRecord& save = BvnTestPrompts().Last();
    EXPECT_EQ(save.kind, EPromptKind::SaveFile);
    EXPECT_EQ(save.saveChooser.startPath, forms);
    EXPECT_EQ(save.saveChooser.filters, QStringList{"Form Style Files (*.zqsl)"});
    EXPECT_EQ(save.saveChooser.defaultSuffix, "zqsl");
    EXPECT_TRUE(save.saveChooser.confirmOverwrite);
    EXPECT_EQ(stored, 1);
    EXPECT_TRUE(QString::fromUtf8(ReadAll(path)).contains("CFormStyle2.2{"));
}

TEST_F(FormStyleFileTest, SavingIntoAFolderThatCannotBeWrittenFails)
{
    CFormData data;
    const QString path = Path("missing-folder/look.zqsl");
    const SFormStyleFileSteps steps = Style2Steps(data);

    EXPECT_FALSE(BvnWriteFormStyleFile(nullptr, steps, path, true));
    EXPECT_TRUE(BvnTestPrompts().Records().isEmpty());

    BvnTestPrompts().QueueButton(IDOK);
    EXPECT_FALSE(BvnWriteFormStyleFile(nullptr, steps, path, false));
    ASSERT_EQ(BvnTestPrompts().MessageTexts().size(), 1);
    const QString shown = BvnTestPrompts().MessageTexts().first();
    EXPECT_EQ(shown, path +
                         " was not saved: No such file or directory. Nothing was written. Please save it in "
                         "another folder, or make room on the disk and save it again.");
    EXPECT_FALSE(QFile::exists(path));
}

// The style editor's Save on a disk that does not take the file whole: the
// error box of a failed save, and the style saved before stays byte for byte.
TEST_F(FormStyleFileTest, ASaveTheDiskDoesNotTakeWholeIsShownAndKeepsTheOldFile)
{
    CFormData data;
    const QString path = SaveStyledForm(data, "look.zqsl");
    const QByteArray good = ReadAll(path);
    ASSERT_GT(good.size(), 1000);
    FormBackground(data)->GetBgColor()->SetColor(0x654321);
    BvnTestPrompts().QueuePath(path);
    BvnTestPrompts().QueueButton(IDOK);
    {
        CFileSizeLimit limit(rlim_t(good.size() / 2));
        EXPECT_FALSE(BvnRunSaveFormStyleCommand(nullptr, Style2Steps(data)));
    }
    EXPECT_EQ(ReadAll(path), good);
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList({"back.png", "look.zqsl"}));
    ASSERT_EQ(BvnTestPrompts().MessageTexts().size(), 1);
    const QString shown = BvnTestPrompts().MessageTexts().first();
    EXPECT_TRUE(shown.startsWith(path +
                                 " was not saved: File too large. The file on disk is unchanged. Please "
                                 "save it in another folder"))
        << shown.toStdString();
    EXPECT_EQ(BvnTestPrompts().Last().messageBox.icon, EMessageIcon::Error);

    const QString full = FullDevicePath();
    if (full.isEmpty())
        return;
    BvnTestPrompts().Reset();
    BvnTestPrompts().QueueButton(IDOK);
    EXPECT_FALSE(BvnWriteFormStyleFile(nullptr, Style2Steps(data), full, false));
    EXPECT_EQ(BvnTestPrompts().MessageTexts().size(), 1);
    EXPECT_FALSE(QFileInfo(full).isFile());
}

// Runs save as the account uid (primary group gid, also in the group
// team) in a child process; whether it answered true.
bool SavesAs(uid_t uid, gid_t gid, gid_t team, const std::function<bool()>& save)
{
    const bool saved = BvnRunsAs(uid, gid, {team}, save);
    // The answers queued for the save were the child's to take.
    BvnTestPrompts().Reset();
    return saved;
}

constexpr gid_t kTeam = 31337;
constexpr uid_t kOwner = 31338;

// Saves of a style over a file of the team in a folder of every account,
// by a member who may not make a new file there and by the file's owner
// where a member's cut save left a copy she may not remove: the member's
// save is refused before anything is touched and the box says so as it
// stands (not framed as a failed save with an error code around a text
// that says nothing failed); the owner's ends whole and tells her what
// stays beside the file.
TEST_F(FormStyleFileTest, ASaveRefusedOrLeavingAnotherAccountsCopyIsToldAsItStands)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "Needs root: the saves run as other accounts.";
    const passwd* nobody = ::getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    CFormData data;
    ASSERT_EQ(::chmod(QFile::encodeName(m_dir.path()).constData(), 0755), 0);
    ASSERT_TRUE(QDir().mkdir(Path("team")));
    const QString path = SaveStyledForm(data, "team/look.zqsl");
    ASSERT_EQ(::chown(QFile::encodeName(path).constData(), kOwner, kTeam), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0664), 0);
    const QByteArray good = ReadAll(path);
    FormBackground(data)->GetBgColor()->SetColor(0x654321);

    BvnTestPrompts().Reset();
    BvnTestPrompts().QueueButton(IDOK);
    const QString refusal = path +
                            " is in a folder that takes no new file, so it cannot be saved safely there: a save "
                            "cut short would leave it neither old nor new. Nothing was changed; please save it "
                            "in another folder.";
    EXPECT_TRUE(SavesAs(nobody->pw_uid, nobody->pw_gid, kTeam, [&] {
        return !BvnWriteFormStyleFile(nullptr, Style2Steps(data), path, false) &&
               BvnTestPrompts().MessageTexts() == QStringList{refusal} &&
               BvnTestPrompts().Last().messageBox.icon == EMessageIcon::Warning;
    })) << "the refusal was not shown as it stands";
    EXPECT_EQ(ReadAll(path), good);
    EXPECT_EQ(QDir(Path("team")).entryList(QDir::Files | QDir::Hidden), QStringList{"look.zqsl"});

    // A copy of the member's that a cut save of hers kept, in the folder
    // of every account, where the owner may not remove it.
    ASSERT_EQ(::chmod(QFile::encodeName(Path("team")).constData(), 01777), 0);
    const QString kept = CSafeFileWriter::KeptCopyPathOf(path);
    WriteAll(kept, good);
    ASSERT_EQ(::chown(QFile::encodeName(kept).constData(), nobody->pw_uid, nobody->pw_gid), 0);
    BvnTestPrompts().Reset();
    BvnTestPrompts().QueueButton(IDOK);
    const QString stays = path + " is whole again; older texts of it stay as " + kept + " (Operation not permitted).";
    EXPECT_TRUE(SavesAs(kOwner, kTeam, kTeam, [&] {
        return BvnWriteFormStyleFile(nullptr, Style2Steps(data), path, false) &&
               BvnTestPrompts().MessageTexts() == QStringList{stays} &&
               BvnTestPrompts().Last().messageBox.icon == EMessageIcon::Warning;
    })) << "the copy that stays was not told to the owner who saved last";
    EXPECT_NE(ReadAll(path), good);
    EXPECT_EQ(ReadAll(kept), good);
}

} // namespace
