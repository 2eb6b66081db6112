/*
 * Checks that CEnhArchiver forwards operations to the archiver it wraps and turns a zero result
 * into a thrown CArchiverExcepion pointer with the operation's code. A fake archiver returns one
 * fixed result and logs its last call; the rows of Operations() pair a wrapper call with the
 * expected log and code, and run once against a failing and once against a succeeding fake. The
 * other tests pin the error texts, the wording of a write failure that has a system reason, and
 * how version texts are built and compared.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <memory>

#include "ArchiveWriteError.h"
#include "EnhArchiver.h"
#include "StringArrayEx.h"
#include "WinFile.h"

namespace {
// Answers every operation with one result and records the last call.
class CFakeArchiver : public CAbstractArchiver
{
public:
    // A result of 0 makes the wrapper throw; the tests use 1 for success.
    explicit CFakeArchiver(int result) : m_nResult(result) {}

    int CreateFileW(const QString& path) override { return Record("CreateFileW", path); }
    int WriteHeader(const QString& sign, const QString& version, const QString& progname) override
    {
        // Joining the arguments with '|' lets one comparison check the values and their order:
        // "sig|1.31|prog" would not match if two were swapped.
        return Record("WriteHeader", sign + "|" + version + "|" + progname);
    }
    int StartSavingObject(const QString& name, int version) override
    {
        return Record("StartSavingObject", name + "|" + QString::number(version));
    }
    int Save(const QString& name, CStringArrayEx* items) override
    {
        // Only the number of items is logged, with -1 for a null pointer, so that null and an
        // empty array (0) stay distinct.
        return Record("SaveArray", name + "|" + QString::number(items ? items->size() : -1));
    }
    int Save(const QString& name, qint32 value) override
    {
        // The overloads of Save log different names, so a value that reached the wrong overload
        // shows up in m_strCall.
        return Record("SaveLong", name + "|" + QString::number(value));
    }
    int Save(const QString& name, const QString& text) override
    {
        return Record("SaveText", name + "|" + text);
    }
    int SaveDouble(const QString& name, double value) override
    {
        // QString::number gives six significant digits by default. That is enough for the 1.5 in
        // the table; a longer value would be logged rounded.
        return Record("SaveDouble", name + "|" + QString::number(value));
    }
    int EndSavingObject(const QString& name) override { return Record("EndSavingObject", name); }
    int SaveFile(const QString& name, const QString& path) override
    {
        return Record("SaveFile", name + "|" + path);
    }
    int OpenFile(const QString& path) override { return Record("OpenFile", path); }
    int StartLoadingObject(const QString& name, int* version) override
    {
        // The load operations set their outputs whatever m_nResult is. The fixed values, such as 7
        // here, are what the success test looks for on the far side of the wrapper.
        if (version)
            *version = 7;
        return Record("StartLoadingObject", name);
    }
    int Load(const QString& name, CStringArrayEx* items) override
    {
        // Appends instead of replacing, so a test can see that the caller's own items survive the
        // call.
        if (items)
            items->append("item");
        return Record("LoadArray", name);
    }
    int Load(const QString& name, qint32& value) override
    {
        value = 42;
        return Record("LoadLong", name);
    }
    int Load(const QString& name, QString& text) override
    {
        text = "text";
        return Record("LoadText", name);
    }
    int LoadDouble(const QString& name, double& value) override
    {
        value = 2.5;
        return Record("LoadDouble", name);
    }
    int LoadFile(const QString& name, QString& path) override
    {
        path = "/new/path";
        return Record("LoadFile", name);
    }
    int EndLoadingObject(const QString& name) override { return Record("EndLoadingObject", name); }
    int ReadNextClassName(QString& name) override
    {
        name = "Next";
        // There is no input to log, so the table expects empty arguments here.
        return Record("ReadNextClassName", QString());
    }
    int ReadHeader(QString& sign, QString& version, QString& progname) override
    {
        sign = "s";
        version = "1.2";
        progname = "p";
        return Record("ReadHeader", QString());
    }
    // Has no result to return, so it bypasses Record and leaves m_strArgs as the previous call set
    // it.
    void Close() override { m_strCall = "Close"; }
    QString GetFileVersion() override { return "9.9"; }
    QString GetFileSign() override { return "fake"; }

    // Holds the latest call only: read it before running another operation on the same fake.
    QString m_strCall;
    QString m_strArgs;

private:
    int Record(const char* call, const QString& args)
    {
        m_strCall = QString::fromLatin1(call);
        m_strArgs = args;
        return m_nResult;
    }
    int m_nResult;
};

// One row: run performs a single operation on the wrapper, call and args are what the fake must
// then have logged, and code is the error expected when the fake returns 0.
struct SOperation
{
    // The name the fake logs, which for overloads is not the method's name: "SaveLong" stands for
    // Save with a qint32.
    const char* call;
    std::function<void(CEnhArchiver&)> run;
    EArchiverError code;
    const char* args;
};

// The codes are coarser than the calls: the saves of arrays, numbers, texts and files share
// eArchiverSave, and the matching loads share eArchiverLoad. Only the logged name tells them
// apart, so a new row needs a name of its own.
std::vector<SOperation> Operations()
{
    // Static, because the lambdas use these variables after this function has returned; it also
    // lets them do so without a capture. The two elements are the 2 in "arr|2".
    static CStringArrayEx items{"a", "b"};
    static QString text;
    static qint32 value = 0;
    static double number = 0;
    static int version = 0;
    // Shared by all runs and grown by the fake's append, so no test may rely on its contents.
    static CStringArrayEx loaded;
    static QString s1, s2, s3;
    return {
        {"CreateFileW", [](CEnhArchiver& a) { a.CreateFileW("/tmp/f.zqt"); }, eArchiverCreateFile,
         "/tmp/f.zqt"},
        {"WriteHeader", [](CEnhArchiver& a) { a.WriteHeader("sig", "1.31", "prog"); }, eArchiverWriteHeader,
         "sig|1.31|prog"},
        {"StartSavingObject", [](CEnhArchiver& a) { a.StartSavingObject("Obj", 3); },
         eArchiverStartSavingObject, "Obj|3"},
        {"SaveArray", [](CEnhArchiver& a) { a.Save("arr", &items); }, eArchiverSave, "arr|2"},
        {"SaveLong", [](CEnhArchiver& a) { a.Save("n", qint32(-16777216)); }, eArchiverSave, "n|-16777216"},
        {"SaveText", [](CEnhArchiver& a) { a.Save("t", QString("x y")); }, eArchiverSave, "t|x y"},
        {"SaveDouble", [](CEnhArchiver& a) { a.SaveDouble("d", 1.5); }, eArchiverSave, "d|1.5"},
        {"SaveFile", [](CEnhArchiver& a) { a.SaveFile("f", "/p/logo.png"); }, eArchiverSave, "f|/p/logo.png"},
        {"EndSavingObject", [](CEnhArchiver& a) { a.EndSavingObject("Obj"); }, eArchiverEndSavingObject,
         "Obj"},
        {"OpenFile", [](CEnhArchiver& a) { a.OpenFile("/tmp/g.zqt"); }, eArchiverOpenFile, "/tmp/g.zqt"},
        {"StartLoadingObject", [](CEnhArchiver& a) { a.StartLoadingObject("Obj", &version); },
         eArchiverStartLoadingObject, "Obj"},
        {"LoadArray", [](CEnhArchiver& a) { a.Load("arr", &loaded); }, eArchiverLoad, "arr"},
        {"LoadLong", [](CEnhArchiver& a) { a.Load("n", value); }, eArchiverLoad, "n"},
        {"LoadText", [](CEnhArchiver& a) { a.Load("t", text); }, eArchiverLoad, "t"},
        {"LoadDouble", [](CEnhArchiver& a) { a.LoadDouble("d", number); }, eArchiverLoad, "d"},
        {"LoadFile", [](CEnhArchiver& a) { a.LoadFile("f", text); }, eArchiverLoad, "f"},
        {"EndLoadingObject", [](CEnhArchiver& a) { a.EndLoadingObject("Obj"); }, eArchiverEndLoadingObject,
         "Obj"},
        {"ReadNextClassName", [](CEnhArchiver& a) { a.ReadNextClassName(text); }, eArchiverReadNextClassName,
         ""},
        {"ReadHeader", [](CEnhArchiver& a) { a.ReadHeader(s1, s2, s3); }, eArchiverReadHeader, ""},
    };
}
} // namespace

TEST(EnhArchiverTest, EachFailingOperationThrowsItsCode)
{
    for (const SOperation& op : Operations()) {
        SCOPED_TRACE(op.call);
        // A new fake for each row, so a call that never reached it leaves an empty log, not the
        // previous row's.
        CFakeArchiver fake(0);
        CEnhArchiver wrapper(&fake);
        // The wrapper throws a pointer, so the handler has to catch one; a handler for the object
        // or a reference would not match.
        CArchiverExcepion* caught = nullptr;
        try {
            op.run(wrapper);
        } catch (CArchiverExcepion* e) {
            caught = e;
        }
        // Must be fatal: the lines below dereference the pointer. It also ends the test at the
        // first operation that does not throw.
        ASSERT_NE(caught, nullptr);
        // Whoever catches the pointer has to delete it; this does so at the end of each round.
        std::unique_ptr<CArchiverExcepion> owned(caught);
        EXPECT_EQ(caught->GetError(), op.code);
        EXPECT_FALSE(caught->GetErrorString().isEmpty());
        // The same operation of the wrapped archiver, with the same arguments.
        EXPECT_EQ(fake.m_strCall, QString::fromLatin1(op.call));
        EXPECT_EQ(fake.m_strArgs, QString::fromLatin1(op.args));
    }
}

TEST(EnhArchiverTest, SucceedingOperationsPassResultsThrough)
{
    for (const SOperation& op : Operations()) {
        SCOPED_TRACE(op.call);
        CFakeArchiver fake(1);
        CEnhArchiver wrapper(&fake);
        EXPECT_NO_THROW(op.run(wrapper));
        // The arguments are left to the failing run, which goes through the same rows.
        EXPECT_EQ(fake.m_strCall, QString::fromLatin1(op.call));
    }

    CFakeArchiver fake(1);
    CEnhArchiver wrapper(&fake);
    // A copied wrapper refers to the same archiver and does not duplicate it, so the loads below
    // go through the copy to the one fake.
    CEnhArchiver copy(wrapper);
    EXPECT_EQ(copy.GetArchiver(), &fake);
    int version = 1;
    copy.StartLoadingObject("Obj", &version);
    EXPECT_EQ(version, 7);
    qint32 value = 0;
    copy.Load("n", value);
    EXPECT_EQ(value, 42);
    QString path = "/old";
    copy.LoadFile("f", path);
    EXPECT_EQ(path, "/new/path");
    CStringArrayEx items{"x"};
    copy.Load("arr", &items);
    // "x" is still in front: the caller's array itself reaches the fake, neither cleared nor
    // replaced on the way.
    EXPECT_EQ(items, CStringArrayEx({"x", "item"}));
    EXPECT_EQ(copy.GetFileVersion(), "9.9");
    EXPECT_EQ(copy.GetFileSign(), "fake");
}

TEST(EnhArchiverTest, ErrorTexts)
{
    // Several codes share a text: 4 to 6 the saving one, 7 to 11 and 13 the loading one. Code 12,
    // for opening, stands between them with its own.
    const QString saving = "Failed saving to the file. Please make sure that there is enough free space.";
    const QString loading = "Failed loading from the file. Incompatible format.";
    const struct
    {
        // A plain number, so that the rows can run through 0 and 14 at the ends, which both give
        // an empty text.
        int code;
        QString text;
    } cases[] = {
        {0, ""},
        {1, "Internal error: archiver not initialized"},
        {2, "Failed creating the file. Please make sure that the target folder is not write protected."},
        {3, "Failed writing to the file. Please make sure that there is enough free space."},
        {4, saving},
        {5, saving},
        {6, saving},
        {7, loading},
        {8, loading},
        {9, loading},
        {10, loading},
        {11, loading},
        {12, "Failed opening the file. Please make sure that the path is correct"},
        {13, loading},
        {14, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        CArchiverExcepion e(static_cast<EArchiverError>(c.code));
        EXPECT_EQ(e.GetError(), c.code);
        EXPECT_EQ(e.GetErrorString(), c.text);
        // A copy that lost the code would give the wrong text in the rows that have one.
        CArchiverExcepion copy(e);
        EXPECT_EQ(copy.GetErrorString(), c.text);
    }
}

// A write that failed with the system's reason says the step and the
// reason, not a guess; without a reason the code's text stays. The reason
// comes from the disk file that failed.
TEST(EnhArchiverTest, AFailedWriteTellsTheSystemsReason)
{
    // The reason takes the place of the advice: "Failed creating the file. Please make sure..."
    // becomes "Failed creating the file: Permission denied." The period is added, as the reason
    // comes without one.
    EXPECT_EQ(BvnArchiveErrorText(CArchiveWriteError(eArchiverCreateFile, "Permission denied")),
              "Failed creating the file: Permission denied.");
    EXPECT_EQ(BvnArchiveErrorText(CArchiveWriteError(eArchiverSave, "File too large")),
              "Failed saving to the file: File too large.");
    // A reason that is a sentence of its own ends with one period.
    EXPECT_EQ(BvnArchiveErrorText(CArchiveWriteError(
                  eArchiverSave, "Input/output error. /p/form.zqt holds its old text again.")),
              "Failed saving to the file: Input/output error. /p/form.zqt holds its old text again.");
    EXPECT_EQ(BvnArchiveErrorText(CArchiveWriteError(eArchiverSave, QString())),
              CArchiverExcepion(eArchiverSave).GetErrorString());
    // An exception without a reason is accepted too, so a handler can pass on whichever kind it
    // caught.
    EXPECT_EQ(BvnArchiveErrorText(CArchiverExcepion(eArchiverCreateFile)),
              CArchiverExcepion(eArchiverCreateFile).GetErrorString());

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    CWinFile file;
    // A file under a file: the system refuses the folder.
    const QString plain = dir.filePath("plain");
    {
        QFile made(plain);
        ASSERT_TRUE(made.open(QIODevice::WriteOnly));
    }
    try {
        // The lambda throws the plain exception, which knows only the step. The helper is given
        // the same file object the lambda writes with, since that is where the system's reason
        // comes from.
        BvnWriteGivingReason(&file, [&] {
            if (!file.CreateFileAtomic(plain + "/p.zqt"))
                throw new CArchiverExcepion(eArchiverCreateFile);
        });
        ADD_FAILURE() << "no failure";
    } catch (CArchiverExcepion* error) {
        const std::unique_ptr<CArchiverExcepion> owned(error);
        // The code survives the added reason, so handlers that look at GetError() see the step as
        // before.
        EXPECT_EQ(error->GetError(), eArchiverCreateFile);
        EXPECT_EQ(BvnArchiveErrorText(*error), "Failed creating the file: Not a directory.");
    }
    file.Close();
}

TEST(EnhArchiverTest, VersionTexts)
{
    EXPECT_EQ(CEnhArchiver::CreateVersion(1, 31), "1.31");
    EXPECT_EQ(CEnhArchiver::CreateVersion(0, 0), "0.0");
    // The largest 32-bit unsigned value; printed as a signed number it would come out as -1.
    EXPECT_EQ(CEnhArchiver::CreateVersion(4294967295u, 7), "4294967295.7");

    // Numbers compare part by part: 1.31 is newer than 1.8.
    const struct
    {
        // The result is true when version is not older than reference, so equal versions pass. A
        // missing minor part counts as 0 ("1" against "1.0"), and unreadable text ranks as 0.0:
        // "abc" against "0.0" is true, "0.1" against "junk" is false.
        const char* reference;
        const char* version;
        bool newer;
    } newer[] = {
        {"1.8", "1.31", true},  {"1.31", "1.8", false}, {"1.31", "1.31", true}, {"", "", true},
        {"2.0", "1.99", false}, {"1.5", "2.0", true},   {"1.5", "1", false},    {"1", "1.0", true},
        {"abc", "0.0", true},   {"0.1", "junk", false}, {"1.6", "1.6.9", true}, {" 1.6", "1.6", true},
    };
    for (const auto& c : newer) {
        SCOPED_TRACE(std::string(c.reference) + " / " + c.version);
        EXPECT_EQ(CEnhArchiver::IsNewerVersion(c.reference, c.version), c.newer);
    }
    // Even a text that is no version must not count as older than itself.
    for (const char* x : {"", "1.31", "0.0", "7", "x.y", "3.-1"})
        EXPECT_TRUE(CEnhArchiver::IsNewerVersion(x, x)) << x;

    // Here the text is the one that must not be newer: "1.31" is refused for 1 and 8, while "1.8"
    // is readable for 1 and 31. The major number decides first, so "2.0" is refused for 1 and 99
    // and "1.99" passes for 2 and 0. Empty text is readable for 1 and 6, and "junk" even for 0 and
    // 0.
    const struct
    {
        const char* version;
        unsigned major, minor;
        bool readable;
    } check[] = {
        {"1.31", 1, 8, false}, {"", 1, 6, true},     {"1.8", 1, 31, true}, {"1.31", 1, 31, true},
        {"2.0", 1, 99, false}, {"1.99", 2, 0, true}, {"1", 1, 0, true},    {"junk", 0, 0, true},
    };
    for (const auto& c : check) {
        SCOPED_TRACE(c.version);
        EXPECT_EQ(CEnhArchiver::CheckVersion(c.version, c.major, c.minor), c.readable);
    }
}
