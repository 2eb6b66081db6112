// The settings layer: typed values in the two roots, their files, the
// customizable values and the named settings built on them.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <functional>
#include <optional>

#include "BVNConfigSettings.h"
#include "QletConfigControl.h"
#include "SettingsStore.h"
#include "accounts.h"
#include "diskfaults.h"
#include "filebytes.h"
#include "testenv.h"
#include "testsettings.h"

namespace {
// Registry-style paths of the two roots. The application root is read only to the program and the
// user root takes its changes. Nothing can be read or saved until InitSettingKeys has been given
// both.
const QString kAppRoot = "SOFTWARE\\Brevanto Solutions\\BrevantoForms4\\App";
const QString kUserRoot = "SOFTWARE\\Brevanto Solutions\\BrevantoForms4\\User";

// Reads the file and not the store, so a test sees what really reached the disk. Text that does
// not parse gives an empty object, and the comparison that follows then fails.
QJsonObject ReadJson(const QString& path)
{
    return QJsonDocument::fromJson(ReadBytes(path)).object();
}

// Keeps an absent value apart from an empty one: the first gives nullopt, the second an empty
// string. A value of another type, such as a block, gives nullopt too. The control is a fresh one,
// so what it finds cannot come from the control that saved it.
std::optional<QString> UserText(const QString& name)
{
    // Turns up in a comparison if the read reports success but does not set the text.
    QString value = "<unset>";
    CQletConfigControl config;
    if (!config.GetUserSettingValue(name, value))
        return std::nullopt;
    return value;
}

// The ASSERT leaves just this helper: the calling test is marked as failed but runs on.
void SetUserText(const QString& name, const QString& value)
{
    CQletConfigControl config;
    ASSERT_TRUE(config.SaveUserSettingValue(name, value));
}

class SettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The root paths are static and shared by all controls, so they are set before every test
        // and put back after it. One test clears them and would otherwise disable the settings for
        // those that follow.
        CQletConfigControl::InitSettingKeys(kAppRoot, kUserRoot);
        BvnResetSettings();
    }
    void TearDown() override
    {
        CQletConfigControl::InitSettingKeys(kAppRoot, kUserRoot);
        BvnResetSettings();
    }

    CQletConfigControl m_config;
};

// --- the store and its files ---

TEST_F(SettingsTest, TextIsWrittenThroughToAPrivateFileAndReadBackAfterReload)
{
    // A letter outside ASCII, a blank and quotes, so both the UTF-8 form and the JSON escaping
    // have to work.
    const QString folder = QString::fromUtf8("/home/ü ser/Formulare \"neu\"");
    ASSERT_TRUE(m_config.SaveUserSettingValue("LastZQTFileFolder", folder));

    // The argument false asks for the user file, true for the application file.
    const QString path = BvnSettingsFilePath(false);
    EXPECT_EQ(ReadJson(path).value("values").toObject().value("LastZQTFileFolder").toString(), folder);
    // The word struct is needed because stat is also the name of the function called below, which
    // hides the type.
    struct stat st
    {
    };
    ASSERT_EQ(stat(QFile::encodeName(path).constData(), &st), 0);
    // Read and write for the owner and nothing for others. The mask 0777 drops the file type bits
    // that st_mode holds as well.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // After a reload the value has to come from the file, so this shows that the save did not stop
    // in memory.
    CSettingsStore::Get(CSettingsStore::ROOT_USER).Reload();
    EXPECT_EQ(UserText("LastZQTFileFolder"), folder);

    // A second write keeps the first value and the private mode.
    ASSERT_TRUE(m_config.SaveUserSettingValue("LastImageFolder", "/img"));
    CSettingsStore::Get(CSettingsStore::ROOT_USER).Reload();
    EXPECT_EQ(UserText("LastZQTFileFolder"), folder);
    EXPECT_EQ(UserText("LastImageFolder"), QString("/img"));
    ASSERT_EQ(stat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// Changes made while a batch lives are read back at once, also over a
// reload that picks up another program's change of the file, and written
// together when the last batch ends.
TEST_F(SettingsTest, ABatchWritesItsChangesOnceWhenItEnds)
{
    ASSERT_TRUE(m_config.SaveUserSettingValue("LastZQTFileFolder", "/old"));
    const QString path = BvnSettingsFilePath(false);
    // The exact bytes are kept, so that any write during the batch shows, even one that changes a
    // single value.
    const QByteArray before = ReadBytes(path);
    {
        // Batches nest: the end of the inner one must not write, because the outer one is still
        // alive.
        CSettingsStore::CWriteBatch outer;
        {
            CSettingsStore::CWriteBatch inner;
            ASSERT_TRUE(m_config.SaveUserSettingValue("LastZQTFileFolder", "/new"));
        }
        ASSERT_TRUE(m_config.SaveUserSettingValue("RecentFile1", "/new/a.zqt"));
        EXPECT_EQ(ReadBytes(path), before) << "nothing written while a batch lives";
        // Another designer writes the file meanwhile.
        QJsonObject root = ReadJson(path);
        QJsonObject values = root.value("values").toObject();
        values.insert("LastImageFolder", "/img");
        root.insert("values", values);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QJsonDocument(root).toJson());
        // Closed before the reload, so that the buffered text is on the disk when the store reads
        // it.
        file.close();
        // Three cases meet here. LastZQTFileFolder is /old in the file and /new in the batch, and
        // the batch wins; RecentFile1 exists in the batch alone; LastImageFolder exists in the
        // file alone. The reload has to lay the pending changes over the file, not replace one by
        // the other.
        CSettingsStore::Get(CSettingsStore::ROOT_USER).Reload();
        EXPECT_EQ(UserText("LastZQTFileFolder"), QString("/new"));
        EXPECT_EQ(UserText("RecentFile1"), QString("/new/a.zqt"));
        EXPECT_EQ(UserText("LastImageFolder"), QString("/img"));
    }
    // The outer batch ended with its block, so the file now has to hold both programs' changes.
    const QJsonObject values = ReadJson(path).value("values").toObject();
    EXPECT_EQ(values.value("LastZQTFileFolder").toString(), "/new");
    EXPECT_EQ(values.value("RecentFile1").toString(), "/new/a.zqt");
    EXPECT_EQ(values.value("LastImageFolder").toString(), "/img");
}

TEST_F(SettingsTest, ValuesKeepTheirTypeAndAMismatchLeavesTheCallerUnchanged)
{
    // The type is part of the stored form: a text is a JSON string, a number a JSON number, and a
    // block an object with the member binary, so that it cannot be taken for a text.
    BvnWriteSettingsFile(false, R"({"values": {
        "Text": "abc",
        "Number": 42,
        "Block": {"binary": "AAEC/w=="},
        "Empty": ""
    }})");

    struct Case
    {
        const char* name;
        // In these three fields nullopt means that a read with that type has to fail. No row has
        // two of them set, since a value has one type and is not converted.
        std::optional<QString> text;
        std::optional<quint32> number;
        std::optional<QByteArray> block;
    };
    const Case cases[] = {
        {"Text", QString("abc"), std::nullopt, std::nullopt},
        {"Number", std::nullopt, 42u, std::nullopt},
        {"Block", std::nullopt, std::nullopt, QByteArray("\x00\x01\x02\xff", 4)},
        {"Empty", QString(""), std::nullopt, std::nullopt},
        {"Missing", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The three reads differ when they fail: a text keeps what the caller put in, a number
        // becomes 0 and a block is emptied. A default set before the call therefore survives for
        // texts alone.
        QString text = "preset";
        EXPECT_EQ(m_config.GetUserSettingValue(c.name, text) != 0, c.text.has_value());
        EXPECT_EQ(text, c.text.value_or("preset"));

        quint32 number = 77;
        EXPECT_EQ(m_config.GetUserSettingValue(c.name, number) != 0, c.number.has_value());
        EXPECT_EQ(number, c.number.value_or(0)); // a failed number read gives 0

        QByteArray block = "old";
        EXPECT_EQ(m_config.GetUserSettingValue(c.name, block) != 0, c.block.has_value());
        EXPECT_EQ(block, c.block.value_or(QByteArray()));
    }
}

TEST_F(SettingsTest, NumbersOutsideTheUnsigned32BitRangeAreMissing)
{
    // 4294967295 is the largest quint32. One more must fail and not wrap round to 0, and -1 must
    // not turn into 4294967295. 1.5 is not rounded, and a number in quotes is a text.
    BvnWriteSettingsFile(false, R"({"values": {
        "Max": 4294967295, "Zero": 0, "Negative": -1, "TooBig": 4294967296,
        "Fraction": 1.5, "Quoted": "12"
    }})");
    const struct
    {
        const char* name;
        std::optional<quint32> expected;
    } cases[] = {{"Max", 4294967295u},       {"Zero", 0u},
                 {"Negative", std::nullopt}, {"TooBig", std::nullopt},
                 {"Fraction", std::nullopt}, {"Quoted", std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        quint32 value = 5;
        EXPECT_EQ(m_config.GetUserSettingValue(c.name, value) != 0, c.expected.has_value());
        // A refused number and the stored Zero both leave 0 in value, so the return value is what
        // tells them apart.
        EXPECT_EQ(value, c.expected.value_or(0));
    }
}

TEST_F(SettingsTest, BinaryBlocksRoundTripAndAnEmptyBlockIsMissing)
{
    const QByteArray block("\x00\x10 zero\x00inside\xfe", 14);
    ASSERT_TRUE(m_config.SaveUserSettingValue("WindowState",
                                              reinterpret_cast<const quint8*>(block.constData()),
                                              static_cast<quint32>(block.size())));
    // Read back from the file, so the bytes have to survive the file's text form, zero bytes
    // included.
    CSettingsStore::Get(CSettingsStore::ROOT_USER).Reload();
    QByteArray read;
    ASSERT_TRUE(m_config.GetUserSettingValue("WindowState", read));
    EXPECT_EQ(read, block);
    // Stored as a block, it is not a text.
    EXPECT_EQ(UserText("WindowState"), std::nullopt);

    // An empty block can be saved, but reading it fails and empties the array, so a caller sees no
    // difference from a block that was not saved.
    const quint8 none = 0;
    EXPECT_TRUE(m_config.SaveUserSettingValue("EmptyState", &none, 0));
    read = "x";
    EXPECT_FALSE(m_config.GetUserSettingValue("EmptyState", read));
    EXPECT_TRUE(read.isEmpty());

    // A null pointer with a length of 4 is refused and not read from.
    EXPECT_FALSE(m_config.SaveUserSettingValue("NoData", nullptr, 4));
}

TEST_F(SettingsTest, NamesAndKeyPathsIgnoreCaseAndAnExistingNameKeepsItsSpelling)
{
    SetUserText("LastHtmlFolder", "/a");
    EXPECT_EQ(UserText("lasthtmlfolder"), QString("/a"));
    // This write has to find the entry despite the capitals. It replaces the value but keeps the
    // first spelling, so the file holds one name and not two that differ in case.
    SetUserText("LASTHTMLFOLDER", "/b");
    const QJsonObject values = ReadJson(BvnSettingsFilePath(false)).value("values").toObject();
    EXPECT_EQ(values.keys(), QStringList{"LastHtmlFolder"});
    EXPECT_EQ(values.value("LastHtmlFolder").toString(), "/b");

    // In the raw string each doubled backslash is a JSON escape, so the stored path has single
    // ones, just as the C++ literals below do. Path and name are both looked up in another case
    // than they are stored.
    BvnWriteSettingsFile(true, R"({"keys": {"Software\\Vendor\\Paths": {"Home": "/h"}}})");
    QString value;
    EXPECT_TRUE(m_config.GetLocalMcSettingValue("SOFTWARE\\vendor\\PATHS", "home", value));
    EXPECT_EQ(value, "/h");
}

TEST_F(SettingsTest, TheApplicationRootIsReadOnly)
{
    // Kept as bytes for the comparison at the end, so that even a rewrite with the same values in
    // another layout would be noticed.
    const QByteArray app = R"({"values": {"HTMLTemplatesFolder": "/t"},
                              "keys": {"Software\\Brevanto\\Setup": {"Version": "4"}}})";
    BvnWriteSettingsFile(true, app);

    QString value = "preset";
    EXPECT_TRUE(m_config.GetLocalMcSettingValue("Software\\Brevanto\\Setup", "Version", value));
    EXPECT_EQ(value, "4");
    value = "preset";
    EXPECT_FALSE(m_config.GetLocalMcSettingValue("Software\\Brevanto\\Other", "Version", value));
    EXPECT_EQ(value, "preset");

    // The write is refused for a key that exists as well as for one that does not, so the reason
    // is the root and not the key.
    EXPECT_FALSE(m_config.SetLocalMcSettingValue("Software\\Brevanto\\Setup", "Version", "5"));
    EXPECT_FALSE(m_config.SetLocalMcSettingValue("Software\\Brevanto\\Missing", "Version", "5"));
    // The store refuses on its own, so the rule also holds for code that does not go through the
    // control.
    EXPECT_FALSE(CSettingsStore::Get(CSettingsStore::ROOT_APP).WriteText(QString(), "X", "1", true));
    EXPECT_EQ(ReadBytes(BvnSettingsFilePath(true)), app);
    // Asks once more through the control: the refused value must not be left in memory either,
    // where it would be served until the next reload.
    EXPECT_TRUE(m_config.GetLocalMcSettingValue("Software\\Brevanto\\Setup", "Version", value));
    EXPECT_EQ(value, "4");
}

TEST_F(SettingsTest, TheClassRootWritesOnlyIntoAnExistingKey)
{
    // Class keys lie in the user file, in its keys object, beside the user's own values.
    BvnWriteSettingsFile(false, R"({"values": {"Keep": "me"},
                                   "keys": {".zqt\\DefaultIcon": {"Icon": "old"}}})");

    // The key is not in the file, so the write fails, and it must not create the key on the way. A
    // later read therefore fails too and leaves the preset text alone.
    EXPECT_FALSE(m_config.SetClassSettingValue(".zqt\\Shell", "Command", "run"));
    EXPECT_FALSE(CSettingsStore::Get(CSettingsStore::ROOT_USER).KeyExists(".zqt\\Shell"));
    QString value = "preset";
    EXPECT_FALSE(m_config.GetClassSettingValue(".zqt\\Shell", "Command", value));
    EXPECT_EQ(value, "preset");

    ASSERT_TRUE(m_config.SetClassSettingValue(".zqt\\DefaultIcon", "Icon", "new"));
    // The reload proves that the new icon reached the file.
    CSettingsStore::Get(CSettingsStore::ROOT_USER).Reload();
    EXPECT_TRUE(m_config.GetClassSettingValue(".zqt\\DefaultIcon", "Icon", value));
    EXPECT_EQ(value, "new");
    // The class root's keys are not the user root's own values.
    EXPECT_EQ(UserText("Icon"), std::nullopt);
    EXPECT_EQ(UserText("Keep"), QString("me"));
}

TEST_F(SettingsTest, BeforeTheRootsAreSetNothingIsReadOrWritten)
{
    // Both values are stored while the roots are set, so the failures below come from the cleared
    // roots and not from absent values.
    BvnSetAppSettingValue("HTMLTemplatesFolder", "/t");
    SetUserText("LastImageFolder", "/img");
    const QByteArray userFile = ReadBytes(BvnSettingsFilePath(false));
    CQletConfigControl::InitSettingKeys(QString(), QString());

    QString text = "preset";
    EXPECT_FALSE(m_config.GetAppSettingValue("HTMLTemplatesFolder", text));
    EXPECT_FALSE(m_config.GetUserSettingValue("LastImageFolder", text));
    // The customizable read tries both roots, so it has to fail when neither is set.
    EXPECT_FALSE(m_config.GetCustomizableSettingValue("HTMLTemplatesFolder", text));
    EXPECT_EQ(text, "preset");
    quint32 number = 3;
    EXPECT_FALSE(m_config.GetUserSettingValue("LastImageFolder", number));
    QByteArray block;
    EXPECT_FALSE(m_config.GetUserSettingValue("LastImageFolder", block));

    EXPECT_FALSE(m_config.SaveUserSettingValue("LastImageFolder", "/other"));
    const quint8 byte = 1;
    EXPECT_FALSE(m_config.SaveUserSettingValue("Block", &byte, 1));
    EXPECT_FALSE(m_config.SaveCustomizableSettingValue("Custom", "x"));
    // The same bytes as before: none of the three refused saves reached the file.
    EXPECT_EQ(ReadBytes(BvnSettingsFilePath(false)), userFile);
}

TEST_F(SettingsTest, AFailedWriteReportsFailureAndKeepsTheOldValue)
{
    SetUserText("LastImageFolder", "/img");
    // The settings folder's parent is a file, so the folder cannot be made.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile blocker(dir.filePath("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QByteArray saved = qgetenv("BREVANTO_SETTINGS_DIR");
    // Nothing but EXPECT stands between here and the line that restores the variable. An ASSERT
    // would return early and leave later tests with a settings folder that cannot be made.
    qputenv("BREVANTO_SETTINGS_DIR", QFile::encodeName(dir.filePath("blocker/settings")));
    // The reload makes the store take up the folder that the variable now names.
    CSettingsStore::Get(CSettingsStore::ROOT_USER).Reload();

    EXPECT_FALSE(m_config.SaveUserSettingValue("LastImageFolder", "/lost"));
    // The refused value is not kept in memory, and the old one is out of sight because it lies in
    // the former folder.
    EXPECT_EQ(UserText("LastImageFolder"), std::nullopt);

    qputenv("BREVANTO_SETTINGS_DIR", saved);
    // Back in the former folder the old value is found as it was, so the failed save did no harm
    // to it.
    CSettingsStore::Get(CSettingsStore::ROOT_USER).Reload();
    EXPECT_EQ(UserText("LastImageFolder"), QString("/img"));
}

// A disk that takes no more than a few bytes: a small change (a dialog's
// window place) stays in the write buffer until the final flush, which must
// not put a cut file in place of the user's settings. The failure is told
// once, not on every later change, and again after a write that succeeded.
TEST_F(SettingsTest, AFullDiskKeepsTheSettingsWholeAndIsToldOnce)
{
    // The 300 letters make the file far larger than the 64 bytes allowed below, so no new version
    // of it can be written whole.
    SetUserText("AddressBook", QString(300, u'a'));
    const QString path = BvnSettingsFilePath(false);
    const QByteArray before = ReadBytes(path);
    QStringList told;
    // The handler refers to the local list, so it has to be taken out again before the test
    // returns.
    CSettingsStore::SetWriteFailureHandler(
        [&](const QString& file, const QString& reason) { told << file + ": " + reason; });
    {
        // The limit holds for this block, so the checks after it and the next successful save run
        // without it.
        CFileSizeLimit limit(64);
        EXPECT_FALSE(m_config.SaveUserSettingValue("WindowPos", "10 20 300 400"));
        EXPECT_FALSE(m_config.SaveUserSettingValue("WindowPos", "11 21 300 400"));
    }
    // The old file is untouched to the byte, which means that the new text was not written over it
    // in place.
    EXPECT_EQ(ReadBytes(path), before);
    // The settings file is the one file in its folder. Hidden files are listed too, so a leftover
    // temporary file would show.
    EXPECT_EQ(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QFileInfo(path).fileName()});
    // Two saves failed, but there is one message, made of the file's path and the system's reason.
    EXPECT_EQ(told, QStringList{path + ": File too large"});
    // A change that could not be written is not kept in memory. No earlier save of WindowPos
    // succeeded, so it has no value at all.
    EXPECT_EQ(UserText("WindowPos"), std::nullopt);
    CSettingsStore::Get(CSettingsStore::ROOT_USER).Reload();
    EXPECT_EQ(UserText("AddressBook"), QString(300, u'a'));

    // This save succeeds, which makes the store ready to report again: the next failure raises the
    // count from 1 to 2.
    SetUserText("WindowPos", "12 22 300 400");
    {
        CFileSizeLimit limit(64);
        EXPECT_FALSE(m_config.SaveUserSettingValue("WindowPos", "13 23 300 400"));
    }
    EXPECT_EQ(told.size(), 2);
    CSettingsStore::SetWriteFailureHandler({});
    // The last value that was written counts, not the 13 23 of the failed save.
    EXPECT_EQ(UserText("WindowPos"), QString("12 22 300 400"));
}

// A settings file that is there but cannot be read (a folder in its place;
// a file of another account for a user that is not root) is never
// replaced: every change is lost, and that is told once, with the file and
// the system's reason, like a write the disk refused.
TEST_F(SettingsTest, AnUnreadableFileIsKeptAndTheLostChangesAreToldOnce)
{
    // Written once (the last write worked), then a folder in its place.
    SetUserText("WindowPos", "1 2 3 4");
    const QString path = BvnSettingsFilePath(false);
    ASSERT_TRUE(QFile::remove(path));
    // A folder now stands under the file's name, so it cannot be opened as a file. The folder
    // inside it lets the test see later that nothing was cleared away to make room.
    ASSERT_TRUE(QDir().mkpath(path + "/kept"));
    CSettingsStore::Get(CSettingsStore::ROOT_USER).Reload();
    QStringList told;
    CSettingsStore::SetWriteFailureHandler(
        [&](const QString& file, const QString& reason) { told << file + ": " + reason; });
    // Two texts and a block are lost, through different overloads of the save. They share one
    // record of what has been told, so a single message is expected.
    EXPECT_FALSE(m_config.SaveUserSettingValue("WindowPos", "10 20 300 400"));
    const quint8 byte = 1;
    EXPECT_FALSE(m_config.SaveUserSettingValue("Block", &byte, 1));
    EXPECT_FALSE(m_config.SaveUserSettingValue("LastImageFolder", "/img"));
    CSettingsStore::SetWriteFailureHandler({});
    QFile folder(path);
    // The test opens the folder itself to learn the system's reason, so the expected message does
    // not depend on one fixed wording.
    ASSERT_FALSE(folder.open(QIODevice::ReadOnly));
    EXPECT_EQ(told, QStringList{path + ": " + folder.errorString()});
    EXPECT_FALSE(folder.errorString().isEmpty());
    EXPECT_TRUE(QFileInfo(path + "/kept").isDir());
    // The value saved before the file was replaced must not be served from memory after the
    // reload.
    EXPECT_EQ(UserText("WindowPos"), std::nullopt);
    // A folder left here would stand in the way of later writes to the same path.
    ASSERT_TRUE(QDir(path).removeRecursively());
}

// A change lost before the program set its handler (a write during its
// start) is told once the handler is there and a change fails again; then
// never more until a write succeeds.
TEST_F(SettingsTest, AFailureMetBeforeTheHandlerIsSetIsToldOnceAtTheNextFailure)
{
    SetUserText("WindowPos", "1 2 3 4");
    const QString path = BvnSettingsFilePath(false);
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QDir().mkpath(path + "/kept"));
    CSettingsStore::Get(CSettingsStore::ROOT_USER).Reload();
    // An empty handler stands for the time before the program has set its own: the failure that
    // follows has nobody to hear it.
    CSettingsStore::SetWriteFailureHandler({});
    EXPECT_FALSE(m_config.SaveUserSettingValue("WindowPos", "10 20 300 400"));
    QStringList told;
    CSettingsStore::SetWriteFailureHandler([&](const QString& file, const QString&) { told << file; });
    // The failure before this one was not heard, so it does not count as told, and this one is
    // reported. The next is silent again because no write has succeeded in between.
    EXPECT_FALSE(m_config.SaveUserSettingValue("RecentFile1", "/a.zqt"));
    EXPECT_FALSE(m_config.SaveUserSettingValue("RecentFile2", "/b.zqt"));
    CSettingsStore::SetWriteFailureHandler({});
    EXPECT_EQ(told, QStringList{path});
    ASSERT_TRUE(QDir(path).removeRecursively());
}

TEST_F(SettingsTest, ACorruptFileReadsAsEmptyAndIsMovedAsideBeforeItIsReplaced)
{
    // Cut off in the middle. The folder's value can still be made out by eye, but a file that does
    // not parse counts as empty as a whole.
    const QByteArray broken = "{\"values\": {\"LastImageFolder\": \"/img\",";
    BvnWriteSettingsFile(false, broken);
    EXPECT_EQ(UserText("LastImageFolder"), std::nullopt);

    // Reading left the broken file alone; this first save moves it aside under the ending .bad and
    // then writes a new one. Its text can thus still be recovered by hand.
    ASSERT_TRUE(m_config.SaveUserSettingValue("LastHtmlFolder", "/html"));
    const QString path = BvnSettingsFilePath(false);
    EXPECT_EQ(ReadBytes(path + ".bad"), broken);
    CSettingsStore::Get(CSettingsStore::ROOT_USER).Reload();
    EXPECT_EQ(UserText("LastHtmlFolder"), QString("/html"));

    // A second write replaces the now sound file without touching the copy.
    ASSERT_TRUE(m_config.SaveUserSettingValue("LastHtmlFolder", "/html2"));
    EXPECT_EQ(ReadBytes(path + ".bad"), broken);
}

TEST_F(SettingsTest, FilesOfTheWrongShapeCountAsCorrupt)
{
    // All four are valid JSON of the wrong structure: an array at the top, values that is no
    // object, a key that holds a text instead of names and values, and a bare text. Parsing alone
    // would let them through.
    const QByteArray shapes[] = {"[1, 2]", R"({"values": ["a"]})", R"({"keys": {"K": "text"}})", "\"text\""};
    for (const QByteArray& shape : shapes) {
        SCOPED_TRACE(shape.constData());
        BvnResetSettings();
        BvnWriteSettingsFile(true, shape);
        QString value = "preset";
        // The first shapes must not be mistaken for a setting either, so the read asks for the
        // name values itself.
        EXPECT_FALSE(m_config.GetAppSettingValue("values", value));
        EXPECT_EQ(value, "preset");

        BvnWriteSettingsFile(false, shape);
        // The save works in spite of the wrong shape, and the old text is kept to the byte in the
        // copy beside it.
        ASSERT_TRUE(m_config.SaveUserSettingValue("A", "b"));
        EXPECT_EQ(ReadBytes(BvnSettingsFilePath(false) + ".bad"), shape);
    }
}

// Settings of a team in a folder of every account, written by the file's
// owner where a member's cut save kept a copy she may not remove: the write
// ends whole and what stays is told, once for the run, not at every change.
TEST_F(SettingsTest, AWriteThatLeavesAnotherAccountsCopyTellsWhatStaysOnce)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "Needs root: the write runs as the file's owner, the copy is another account's.";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString team = BvnMakeTeamFolder(dir.path());
    ASSERT_FALSE(team.isEmpty());
    const QByteArray saved = qgetenv("BREVANTO_SETTINGS_DIR");
    qputenv("BREVANTO_SETTINGS_DIR", QFile::encodeName(team));
    const QString path = BvnSettingsFilePath(false);
    BvnWriteSettingsFile(false, R"({"values": {"WindowPos": "1 2 3 4"}})");
    // Both the settings file and the kept copy start with this text, so the checks at the end can
    // tell which of the two was changed.
    const QByteArray old = ReadBytes(path);
    const QString kept = BvnPlantNobodysKeptCopy(path, old);
    ASSERT_FALSE(kept.isEmpty());
    CSettingsStore::Get(CSettingsStore::ROOT_USER).Reload();

    const QString stays =
        path + " is whole again; older texts of it stay as " + kept + " (Operation not permitted).";
    // The messages are gathered and compared inside the call, and one bool comes back that covers
    // the writes and what was told.
    EXPECT_TRUE(BvnRunsAs(kBvnOwner, kBvnTeam, {}, [&] {
        QStringList told;
        CSettingsStore::SetWriteNoticeHandler([&](const QString& notice) { told << notice; });
        // Both saves have to report success: a copy that cannot be removed is no failed write, so
        // it goes to the notice handler and not to the failure handler. Two saves with one entry
        // in the list show that it is told once.
        const bool written = m_config.SaveUserSettingValue("WindowPos", "10 20 300 400") &&
                             m_config.SaveUserSettingValue("LastImageFolder", "/img");
        CSettingsStore::SetWriteNoticeHandler({});
        return written && told == QStringList{stays};
    })) << "what stays was not told once";
    // The settings file has new text while the other account's copy is as it was, so the notice
    // told the truth.
    EXPECT_NE(ReadBytes(path), old);
    EXPECT_EQ(ReadBytes(kept), old);
    qputenv("BREVANTO_SETTINGS_DIR", saved);
    CSettingsStore::Get(CSettingsStore::ROOT_USER).Reload();
}

TEST_F(SettingsTest, TheSettingsFolderVariableMovesBothRoots)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Kept so that the variable can be put back at the end; the middle of the test removes it
    // altogether.
    const QByteArray saved = qgetenv("BREVANTO_SETTINGS_DIR");
    qputenv("BREVANTO_SETTINGS_DIR", QFile::encodeName(dir.path()));
    EXPECT_EQ(BvnSettingsFilePath(true), dir.filePath("app-settings.json"));
    EXPECT_EQ(BvnSettingsFilePath(false), dir.filePath("user-settings.json"));
    BvnSetAppSettingValue("ImageGalleryPath", "/gallery");
    // The store has to reload before the save, or it would go on with the file it already knows.
    CSettingsStore::Get(CSettingsStore::ROOT_USER).Reload();
    EXPECT_TRUE(m_config.SaveUserSettingValue("LastImageFolder", "/img"));
    EXPECT_EQ(CBVNConfigSettings::GetImageGalleryPath(), "/gallery");
    EXPECT_TRUE(QFile::exists(dir.filePath("user-settings.json")));

    // Without it, the user file is in the configuration folder and the
    // application file beside the installed program.
    qunsetenv("BREVANTO_SETTINGS_DIR");
    // The path is worked out from the environment at the time of the call, so taking the variable
    // away is enough and no reload is needed for this question.
    EXPECT_EQ(CSettingsStore::ResolveFilePath(CSettingsStore::ROOT_USER),
              BvnTestRoot() + "/config/BrevantoForms4/user-settings.json");
    // For a program in /opt/x/bin the file is looked for under /opt/x/share; cleanPath folds the
    // .. so that the texts can be compared.
    EXPECT_EQ(CSettingsStore::ResolveFilePath(CSettingsStore::ROOT_APP),
              QDir::cleanPath(QCoreApplication::applicationDirPath() +
                              "/../share/brevanto-forms/app-settings.json"));

    qputenv("BREVANTO_SETTINGS_DIR", saved);
    // Both roots were moved, so both have to be read again from the restored folder.
    CSettingsStore::Get(CSettingsStore::ROOT_USER).Reload();
    CSettingsStore::Get(CSettingsStore::ROOT_APP).Reload();
    // The image folder was saved in the temporary folder and must not turn up in the usual user
    // file.
    EXPECT_EQ(UserText("LastImageFolder"), std::nullopt);
}

// --- customizable values ---

TEST_F(SettingsTest, ACustomizableValueIsTheUserValueElseTheApplicationValue)
{
    const struct
    {
        const char* label;
        std::optional<QString> user;
        std::optional<QString> app;
        // An empty user text still counts as a value and hides the application's, so a user can
        // blank a setting. With neither value present the read fails and the caller's text stays.
        std::optional<QString> expected;
    } cases[] = {
        {"user wins", QString("u"), QString("a"), QString("u")},
        {"empty user value wins", QString(""), QString("a"), QString("")},
        {"application value", std::nullopt, QString("a"), QString("a")},
        {"neither", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        BvnResetSettings();
        if (c.user)
            SetUserText("CodeOutputFolder", *c.user);
        if (c.app)
            BvnSetAppSettingValue("CodeOutputFolder", *c.app);
        QString value = "preset";
        EXPECT_EQ(m_config.GetCustomizableSettingValue("CodeOutputFolder", value) != 0,
                  c.expected.has_value());
        EXPECT_EQ(value, c.expected.value_or("preset"));
    }
}

// With a user value present, the save replaces it, even by the application's own text. Without
// one, a user value is made when the text differs from the application's, or from an empty text
// where the application has none. Someone who merely confirms the given value thus gets no copy
// and still follows later changes to the application's value.
TEST_F(SettingsTest, SavingACustomizableValueCopiesOnlyWhatDiffersFromTheApplication)
{
    const struct
    {
        const char* label;
        std::optional<QString> user;
        std::optional<QString> app;
        QString save;
        // What the user root holds after a reload; nullopt where the save must not create a value.
        std::optional<QString> userAfter;
    } cases[] = {
        {"empty with neither value", std::nullopt, std::nullopt, "", std::nullopt},
        {"equal to the application value", std::nullopt, QString("/a"), "/a", std::nullopt},
        {"differs from the application value", std::nullopt, QString("/a"), "/b", QString("/b")},
        {"new without any value", std::nullopt, std::nullopt, "/n", QString("/n")},
        {"user value present, equal to application", QString("/u"), QString("/a"), "/a", QString("/a")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        BvnResetSettings();
        if (c.user)
            SetUserText("CodeOutputFolder", *c.user);
        if (c.app)
            BvnSetAppSettingValue("CodeOutputFolder", *c.app);
        // Noted before the save: when there is nothing to store, the save must not even create the
        // file.
        const bool hadUserFile = QFile::exists(BvnSettingsFilePath(false));

        // Success is reported in all rows, also when nothing had to be written.
        EXPECT_TRUE(m_config.SaveCustomizableSettingValue("CodeOutputFolder", c.save));
        CSettingsStore::Get(CSettingsStore::ROOT_USER).Reload();
        EXPECT_EQ(UserText("CodeOutputFolder"), c.userAfter);
        if (!c.userAfter) {
            EXPECT_EQ(QFile::exists(BvnSettingsFilePath(false)), hadUserFile);
        }
    }
}

// A derived control sees every step of the customizable save.
class CRecordingConfig : public CQletConfigControl
{
public:
    // Overriding one overload hides the base class's others of the same name, which the using
    // lines below bring back.
    int GetUserSettingValue(const QString& name, QString& value) override
    {
        calls << "user:" + name;
        // Reports that there is no user value, so the base class has to go on and ask for the
        // application's.
        return 0;
    }
    int GetAppSettingValue(const QString& name, QString& value) override
    {
        calls << "app:" + name;
        value = "from-app";
        return 1;
    }
    // Notes the save without carrying it out, so a file that appears all the same must come from a
    // call that went round the overrides.
    int SaveUserSettingValue(const QString& name, const QString& value) override
    {
        calls << "save:" + name + "=" + value;
        return 1;
    }
    using CQletConfigControl::GetUserSettingValue;
    using CQletConfigControl::SaveUserSettingValue;
    QStringList calls;
};

TEST_F(SettingsTest, TheCustomizableOperationsGoThroughTheVirtualOperations)
{
    CRecordingConfig config;
    EXPECT_TRUE(config.SaveCustomizableSettingValue("N", "mine"));
    // The text mine differs from from-app, so the save takes its full path: look for a user value,
    // compare with the application's, then write.
    EXPECT_EQ(config.calls, QStringList({"user:N", "app:N", "save:N=mine"}));

    config.calls.clear();
    EXPECT_TRUE(config.SaveCustomizableSettingValue("N", "from-app"));
    // The text equals the application's, so the save ends with success after the two lookups and
    // writes nothing.
    EXPECT_EQ(config.calls, QStringList({"user:N", "app:N"}));

    config.calls.clear();
    QString value;
    EXPECT_TRUE(config.GetCustomizableSettingValue("N", value));
    EXPECT_EQ(value, "from-app");
    // Reading asks in the same order as saving, the user root first.
    EXPECT_EQ(config.calls, QStringList({"user:N", "app:N"}));
    // A direct call into the store would have left a file behind.
    EXPECT_FALSE(QFile::exists(BvnSettingsFilePath(false)));
}

// --- named settings ---

TEST_F(SettingsTest, SwitchesAreOnOnlyForTheExactTextOne)
{
    const struct
    {
        const char* name;
        std::function<bool()> get;
        // True where the getter answers the opposite of what is stored: DisableLocalJqueryFile at
        // 1 makes IsLocalJqueryEnabled false, and without a value it is true.
        bool negated;
    } switches[] = {
        {"VariableFromField", CBVNConfigSettings::IsVariableFromField, false},
        {"EnableFormValuesLoadFromURL", CBVNConfigSettings::IsLoadFromURLEnabled, false},
        {"EnableBlendingOption", CBVNConfigSettings::IsBlendingOptionEnabled, false},
        {"DisableCalculateOnLoad", CBVNConfigSettings::IsCalculationOnLoadDisabled, false},
        {"DisablePackedCodegen", CBVNConfigSettings::IsPackedCodeEnabled, false},
        {"DisableLocalJqueryFile", CBVNConfigSettings::IsLocalJqueryEnabled, true},
        {"ElementPositionInStyleInline", CBVNConfigSettings::IsElementPosInStyleInline, false},
        {"DisableNestedSelector", CBVNConfigSettings::IsNestedSelectorDisabled, false},
        {"EnableOptimizedDataDownload", CBVNConfigSettings::IsOptimizedDownloadEnabled, false},
        {"DisableShortUniqueID", CBVNConfigSettings::IsShortUniqueIDDisabled, false},
        {"DisableGroupItemGlobalLabelStyle", CBVNConfigSettings::IsGroupItemGlobalStyleDisabled, false},
        {"DisableGeneratorMeta", CBVNConfigSettings::IsMetaGeneratorTagDisabled, false},
        {"DisableStandardizationInEditor", CBVNConfigSettings::IsStandardizationInEditorEnabled, true},
    };
    // The text 1 alone turns a switch on. A blank beside it or the word true leaves it off, and
    // the last entry stands for a setting that is not there.
    const std::optional<QString> texts[] = {QString("1"),    QString("0"), QString(" 1"), QString("1 "),
                                            QString("true"), QString(""),  std::nullopt};
    for (const auto& s : switches) {
        for (const auto& text : texts) {
            SCOPED_TRACE(std::string(s.name) + " = " + (text ? text->toStdString() : "<missing>"));
            BvnResetSettings();
            if (text)
                SetUserText(s.name, *text);
            // An empty optional is unequal to every text, so an absent setting counts as off
            // without a check of its own.
            const bool on = text == QString("1");
            // The two flags differ or they do not. With 1 stored a plain getter gives true and a
            // negated one false; with 0 stored the answers swap.
            EXPECT_EQ(s.get(), on != s.negated);
        }
        // The application root does not switch anything.
        BvnResetSettings();
        // Stored in the application root alone, the 1 has no effect, and the getter has to answer
        // as it does for an absent switch: false, or true for a negated one.
        BvnSetAppSettingValue(s.name, "1");
        EXPECT_EQ(s.get(), s.negated) << s.name;
    }
}

TEST_F(SettingsTest, SwitchSettersWriteOneAndZero)
{
    const struct
    {
        const char* name;
        std::function<void(bool)> set;
        std::function<bool()> get;
    } setters[] = {
        {"VariableFromField", CBVNConfigSettings::SetVariableFromField,
         CBVNConfigSettings::IsVariableFromField},
        {"EnableFormValuesLoadFromURL", CBVNConfigSettings::EnableLoadFromURL,
         CBVNConfigSettings::IsLoadFromURLEnabled},
        {"ElementPositionInStyleInline", CBVNConfigSettings::SaveElementPosInline,
         CBVNConfigSettings::IsElementPosInStyleInline},
    };
    for (const auto& s : setters) {
        SCOPED_TRACE(s.name);
        s.set(true);
        EXPECT_EQ(UserText(s.name), QString("1"));
        EXPECT_TRUE(s.get());
        // Off is stored as 0 and not by removing the entry, so the name stays in the user's file.
        s.set(false);
        EXPECT_EQ(UserText(s.name), QString("0"));
        EXPECT_FALSE(s.get());
    }
}

TEST_F(SettingsTest, DocumentTypeTextsReadAsTheirType)
{
    const struct
    {
        // Texts are compared exactly. html41 and html41_tx mean the same type, but capitals, a
        // blank at the end, an empty text and an absent value all end in XHTML 1.1, the default.
        std::optional<QString> text;
        EDocType type;
    } cases[] = {
        {QString("html41"), DOCTYPE_HTML41_TRANSITIONAL},
        {QString("html41_tx"), DOCTYPE_HTML41_TRANSITIONAL},
        {QString("html41_strict"), DOCTYPE_HTML41_STRICT},
        {QString("html41_frame"), DOCTYPE_HTML41_FRAMESET},
        {QString("xhtml1"), DOCTYPE_XHTML1_TRANSITIONAL},
        {QString("xhtml1_tx"), DOCTYPE_XHTML1_TRANSITIONAL},
        {QString("xhtml1_strict"), DOCTYPE_XHTML1_STRICT},
        {QString("xhtml1_frame"), DOCTYPE_XHTML1_FRAMESET},
        {QString("xhtml1_1"), DOCTYPE_XHTML11},
        {QString("HTML41"), DOCTYPE_XHTML11},
        {QString("html41 "), DOCTYPE_XHTML11},
        {QString(""), DOCTYPE_XHTML11},
        {std::nullopt, DOCTYPE_XHTML11},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text ? c.text->toStdString() : "<missing>");
        // Without the reset, the row that has no text would read the one stored by the row before
        // it.
        BvnResetSettings();
        if (c.text)
            SetUserText("HTMLDocType", *c.text);
        EXPECT_EQ(CBVNConfigSettings::GetDocType(), c.type);
    }
}

TEST_F(SettingsTest, DocumentTypesWriteTheirTextAndDecideTheMarkup)
{
    const struct
    {
        // An int, so that values outside the range 1 to 7 can be tried. 0, 8 and -1 are stored
        // like type 7, as xhtml1_1.
        int type;
        const char* text;
        bool xhtml;
        // XHTML 1.1 counts as strict although its text does not say so, so the answer cannot be
        // found by searching the text for that word.
        bool strict;
    } cases[] = {
        {1, "html41_tx", false, false}, {2, "html41_strict", false, true}, {3, "html41_frame", false, false},
        {4, "xhtml1_tx", true, false},  {5, "xhtml1_strict", true, true},  {6, "xhtml1_frame", true, false},
        {7, "xhtml1_1", true, true},    {0, "xhtml1_1", true, true},       {8, "xhtml1_1", true, true},
        {-1, "xhtml1_1", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_TRUE(CBVNConfigSettings::SaveDocType(static_cast<EDocType>(c.type)));
        EXPECT_EQ(UserText("HTMLDocType"), QString(c.text));
        // The other values do not come back as themselves: 8 is stored as xhtml1_1, which reads as
        // 7.
        if (c.type >= 1 && c.type <= 7) {
            EXPECT_EQ(CBVNConfigSettings::GetDocType(), c.type);
        }
        // All three answers follow from the document type just saved. Type 5, for example, gives
        // XHTML, strict, and the line break tag in its closed form.
        EXPECT_EQ(CBVNConfigSettings::IsXHTMLRequired(), c.xhtml);
        EXPECT_EQ(CBVNConfigSettings::IsDoctypeStrict(), c.strict);
        EXPECT_EQ(CBVNConfigSettings::GetHTMLNewLine(), c.xhtml ? "<br />" : "<br>");
    }
}

TEST_F(SettingsTest, FolderSettingsComeFromTheApplicationRoot)
{
    const struct
    {
        const char* name;
        std::function<QString()> get;
    } getters[] = {
        {"HTMLTemplatesFolder", CBVNConfigSettings::GetHTMLTemplatesFolder},
        {"TimeZoneListFilePath", CBVNConfigSettings::GetTimeZoneListFile},
        {"ImageGalleryPath", CBVNConfigSettings::GetImageGalleryPath},
        {"AppImagesLocation", CBVNConfigSettings::GetAppImagesFolder},
    };
    for (const auto& g : getters) {
        SCOPED_TRACE(g.name);
        // Clears the application value set in the round before, so the first read of each getter
        // finds none.
        BvnResetSettings();
        SetUserText(g.name, "/user/value"); // never consulted
        // The user value set above is ignored, and an absent application value gives an empty text
        // and no error.
        EXPECT_EQ(g.get(), "");
        BvnSetAppSettingValue(g.name, "/opt/brevanto/x");
        EXPECT_EQ(g.get(), "/opt/brevanto/x");
    }

    // This path is put together: the folder in JSFilesLocation followed by
    // /globalize/langfile.csv. While the folder is absent or empty the result has to stay empty,
    // or it would name a file under the root of the disk.
    EXPECT_EQ(CBVNConfigSettings::GetLocaleListFilePath(), "");
    BvnSetAppSettingValue("JSFilesLocation", "");
    EXPECT_EQ(CBVNConfigSettings::GetLocaleListFilePath(), "");
    BvnSetAppSettingValue("JSFilesLocation", "/opt/brevanto/js");
    EXPECT_EQ(CBVNConfigSettings::GetLocaleListFilePath(), "/opt/brevanto/js/globalize/langfile.csv");
}
} // namespace
