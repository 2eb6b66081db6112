/*
 * Exercises CTemplateFileObj, which writes a form to a shareable template file and reads it back.
 * A fixture builds a small form with private owner and error addresses. The tests save it, inspect
 * or edit the text lines through CTestArchive, and read the result into a fresh CFormData. Two
 * things are checked together: what the file holds, and what the form in memory still holds after
 * a save that succeeded or broke off. Older and foreign files are imitated by saving a current
 * file first and then rewriting its header or removing lines, so these tests depend on the exact
 * line layout that the first test pins down.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "EmailSettings.h"
#include "EnhArchiver.h"
#include "FormData.h"
#include "FormDataException.h"
#include "FormTemplate.h"
#include "ModelTestUtils.h"
#include "ServerSideData.h"
#include "TestArchive.h"
#include "TextBox.h"
#include "Utils.h"
#include "qtprinters.h"

namespace {

using ModelTest::FormDataErrorOf;

// A file that cannot be opened gives an empty array instead of a failure, so a screenshot that was
// never recreated shows up as a mismatch with the original bytes.
QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Passes everything to a real archive but refuses to open one object, as a
// disk that fills up in the middle of a write does.
class CFailingArchiver : public CAbstractArchiver
{
public:
    // Matching is by exact object name, and objects before the refused one really reach the inner
    // archive, so the write breaks off at a chosen depth.
    CFailingArchiver(CAbstractArchiver* inner, const QString& failAt) : m_inner(inner), m_failAt(failAt) {}

    int CreateFileW(const QString& path) override { return m_inner->CreateFileW(path); }
    int WriteHeader(const QString& s, const QString& v, const QString& p) override
    {
        return m_inner->WriteHeader(s, v, p);
    }
    int StartSavingObject(const QString& name, int version) override
    {
        // The 0 is the failure result. The inner archive is not called for the refused object, and
        // the caller is expected to turn the 0 into eArchiverStartSavingObject.
        return name == m_failAt ? 0 : m_inner->StartSavingObject(name, version);
    }
    int Save(const QString& name, CStringArrayEx* items) override { return m_inner->Save(name, items); }
    int Save(const QString& name, qint32 value) override { return m_inner->Save(name, value); }
    int Save(const QString& name, const QString& text) override { return m_inner->Save(name, text); }
    int SaveDouble(const QString& name, double value) override { return m_inner->SaveDouble(name, value); }
    int EndSavingObject(const QString& name) override { return m_inner->EndSavingObject(name); }
    int SaveFile(const QString& name, const QString& path) override { return m_inner->SaveFile(name, path); }
    int OpenFile(const QString& path) override { return m_inner->OpenFile(path); }
    int StartLoadingObject(const QString& name, int* version) override
    {
        return m_inner->StartLoadingObject(name, version);
    }
    int Load(const QString& name, CStringArrayEx* items) override { return m_inner->Load(name, items); }
    int Load(const QString& name, qint32& value) override { return m_inner->Load(name, value); }
    int Load(const QString& name, QString& text) override { return m_inner->Load(name, text); }
    int LoadDouble(const QString& name, double& value) override { return m_inner->LoadDouble(name, value); }
    int LoadFile(const QString& name, QString& path) override { return m_inner->LoadFile(name, path); }
    int EndLoadingObject(const QString& name) override { return m_inner->EndLoadingObject(name); }
    int ReadNextClassName(QString& name) override { return m_inner->ReadNextClassName(name); }
    int ReadHeader(QString& s, QString& v, QString& p) override { return m_inner->ReadHeader(s, v, p); }
    void Close() override { m_inner->Close(); }
    QString GetFileVersion() override { return m_inner->GetFileVersion(); }
    QString GetFileSign() override { return m_inner->GetFileSign(); }

private:
    // Borrowed and not deleted here, so the wrapped archive must outlive this object.
    CAbstractArchiver* m_inner;
    QString m_failAt;
};

// Each test gets a new fixture object, so a form changed by one test does not affect the next. The
// values set here are repeated literally in the expectations and must be changed in both places.
class FormTemplateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_form.SetFormName("Contact");
        m_form.SetFormHeading("Contact us");
        // The fixture keeps no pointer to the element and does not delete it after handing it to
        // the container.
        auto* email = new CTextBox;
        email->SetName("Email");
        email->SetCaption("Your e-mail");
        m_form.GetElementContainer()->AddElement(email);
        // The order of the two entries matters, because ExpectPrivateAddresses compares them by
        // index.
        CEmailAddresses* owners = Owners(m_form);
        owners->AddEmail("Owner", "owner@example.com");
        owners->AddEmail("Sales", "sales@example.com");
        m_form.GetServerSideData()->SetErrorEmail("errors@example.com");
    }

    static CEmailAddresses* Owners(CFormData& form)
    {
        return form.GetServerSideData()->GetMail2OwnerObject()->GetEmailAddresses();
    }

    // The owner's addresses and the error address are those of SetUp.
    void ExpectPrivateAddresses()
    {
        CEmailAddresses* owners = Owners(m_form);
        // The size is asserted before any entry is read by index. A fatal assertion in a helper
        // leaves just the helper, so the calling test still goes on.
        ASSERT_EQ(owners->GetSize(), 2);
        EXPECT_EQ(owners->GetNameAt(0), "Owner");
        EXPECT_EQ(owners->GetEmailAt(0), "owner@example.com");
        EXPECT_EQ(owners->GetNameAt(1), "Sales");
        EXPECT_EQ(owners->GetEmailAt(1), "sales@example.com");
        EXPECT_EQ(m_form.GetServerSideData()->GetErrorEmail(), "errors@example.com");
    }

    // Replaces the header's file type and version of a written file.
    static void SetHeader(CTestArchive& file, const QString& sign, const QString& version)
    {
        // The header puts each value on the line after its key: "sign:1" at index 1 with its value
        // at 2, "version:1" at 3 with its value at 4. The assertions stop the edit if that layout
        // changes, instead of overwriting some other line.
        QStringList lines = file.Lines();
        ASSERT_GT(lines.size(), 5);
        ASSERT_EQ(lines[1], "sign:1");
        ASSERT_EQ(lines[3], "version:1");
        lines[2] = sign;
        lines[4] = version;
        ASSERT_TRUE(file.SetLines(lines));
    }

    // Declared before the form so that it is constructed first and destroyed last, which keeps it
    // in place for the form's whole lifetime.
    CColorFactoryScope m_colors;
    QTemporaryDir m_dir;
    CFormData m_form;
};

} // namespace

TEST_F(FormTemplateTest, TemplateHoldsTheFormButNotTheOwnersAddresses)
{
    const QString shot = ModelTest::WritePicture(m_dir, "shot.png", 64, 48);
    CTemplateFileObj templ("A contact form", shot);
    CTestArchive file("contact.bvt");
    EXPECT_EQ(templ.SaveFile(file.Path(), &m_form), 1);

    const QStringList lines = file.Lines();
    ASSERT_GT(lines.size(), 14);
    EXPECT_EQ(lines.mid(0, 8), QStringList({"|header.3{", "sign:1", "quillworks_template", "version:1", "1.8",
                                            "progname:1", "Brevanto Forms", "}"}));
    EXPECT_EQ(lines.mid(8, 5),
              QStringList({"template_info.3{", "Description:1", "A contact form", "Screenshot:1", shot}));
    // The screenshot is embedded after its path.
    EXPECT_TRUE(lines[13].startsWith("Screenshot:"));
    EXPECT_NE(lines[13], "Screenshot:0");
    // The form has to come after the template info, which is what lets a reader take the info
    // without loading a form.
    EXPECT_GT(ModelTest::FindObject(lines, "formdata"), 13);
    const QString text = file.Text();
    // The whole text is searched, not one key, so an address written under any other object would
    // be noticed too.
    for (const char* address : {"owner@example.com", "sales@example.com", "errors@example.com"})
        EXPECT_FALSE(text.contains(address)) << address;

    // The form in memory has them again.
    ExpectPrivateAddresses();

    CTemplateFileObj read;
    CFormData copy;
    EXPECT_EQ(read.ReadFile(file.Path(), &copy), 1);
    EXPECT_EQ(read.GetDescription(), "A contact form");
    EXPECT_EQ(read.GetScreenshotPath(), shot); // still on this computer
    EXPECT_EQ(read.GetFilePath(), file.Path());
    EXPECT_EQ(copy.GetFormName(), "Contact");
    EXPECT_EQ(copy.GetFormHeading(), "Contact us");
    ASSERT_NE(copy.GetElementContainer()->GetElementByName("Email"), nullptr);
    EXPECT_EQ(copy.GetElementContainer()->GetElementByName("Email")->GetCaption(), "Your e-mail");
    // The list itself must be empty; entries with blank addresses would not pass.
    EXPECT_EQ(Owners(copy)->GetSize(), 0);
    EXPECT_TRUE(copy.GetServerSideData()->GetErrorEmail().isEmpty());
}

// The key signs the designer's requests to an installed form: a template,
// made to be shared, never carries it, and each form made from a template
// has a key and an id of its own, even from a template file that holds them.
TEST_F(FormTemplateTest, EachFormFromATemplateHasAKeyAndIdOfItsOwn)
{
    CServerSideData* source = m_form.GetServerSideData();
    const QString key = source->GetEncrPwd();
    const QString id = source->GetFormID();
    CTestArchive file("contact.bvt");
    ASSERT_EQ(CTemplateFileObj("A contact form", QString()).SaveFile(file.Path(), &m_form), 1);
    QStringList lines = file.Lines();
    for (const QString& secret : {key, id})
        EXPECT_FALSE(file.Text().contains(secret)) << secret.toStdString();
    // A key followed by ":0" has no value line. These exact lines are also the anchors that are
    // replaced below.
    EXPECT_TRUE(lines.contains("EncrKey:0"));
    EXPECT_TRUE(lines.contains("FormID:0"));
    // The form in memory keeps them.
    EXPECT_EQ(source->GetEncrPwd(), key);
    EXPECT_EQ(source->GetFormID(), id);

    // A template written before carried the author's key and id.
    lines.replace(lines.indexOf("EncrKey:0"), "EncrKey:1\n" + key);
    lines.replace(lines.indexOf("FormID:0"), "FormID:1\n" + id);
    // Each replaced entry now holds two lines in one string, such as "FormID:1" and the id.
    // Joining and splitting again makes them separate list items, as they are in a file that was
    // read.
    ASSERT_TRUE(file.SetLines(lines.join('\n').split('\n')));
    // Starts with the author's values and collects each new one. Two rounds with two values each
    // therefore compare the last value with five earlier ones, which also shows that reading the
    // same file twice gives different results.
    QStringList seen{key, id};
    for (int i = 0; i < 2; ++i) {
        CFormData made;
        CTemplateFileObj read;
        ASSERT_EQ(read.ReadFile(file.Path(), &made), 1);
        ASSERT_EQ(made.GetFormName(), "Contact");
        for (const QString& value :
             {made.GetServerSideData()->GetEncrPwd(), made.GetServerSideData()->GetFormID()}) {
            // The length check rules out an empty or shortened value, which could otherwise pass
            // as merely different.
            EXPECT_EQ(value.size(), 36);
            EXPECT_FALSE(seen.contains(value)) << value.toStdString();
            seen << value;
        }
    }
}

TEST_F(FormTemplateTest, AFailedWriteLeavesTheAddressesInTheDocument)
{
    CTemplateFileObj templ("A contact form", QString());
    // The folder "missing" was never created, so the failure comes when the file is created,
    // before any object is written.
    EXPECT_EQ(ArchiveErrorOf([&] { templ.SaveFile(m_dir.filePath("missing/contact.bvt"), &m_form); }),
              eArchiverCreateFile);
    ExpectPrivateAddresses();

    // Failures while the document itself is written, early and late.
    for (const char* object : {"formdata", "server_side_data", "CLocaleInfo"}) {
        SCOPED_TRACE(object);
        CTestArchive file("contact.bvt");
        // Set inside the callback and compared after it. The starting 0 would fail the comparison
        // if the callback never ran.
        int code = 0;
        file.Write([&](CAbstractArchiver* ar) {
            // Save takes an archiver, unlike SaveFile, and that is what allows the failing wrapper
            // to be put between the template and the real archive.
            CFailingArchiver failing(ar, object);
            code = ArchiveErrorOf([&] { templ.Save(&failing, &m_form); });
        });
        EXPECT_EQ(code, eArchiverStartSavingObject);
        // All rounds share one form, so addresses lost in an early round would also be missing in
        // the later ones.
        ExpectPrivateAddresses();
    }
}

TEST_F(FormTemplateTest, EmbeddedScreenshotIsRecreatedFromVersion16)
{
    // The version column is written over the header of a file saved in the current format. The
    // embedded column says whether the picture data stays in the file, and defaultFolder whether
    // the reader is left without a folder of its own.
    const struct
    {
        const char* version;
        bool embedded;
        bool defaultFolder;
    } cases[] = {
        {"1.8", true, false},
        {"1.6", true, false},
        {"1.7", true, true},
        {"1.5", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        const QString shot = ModelTest::WritePicture(m_dir, "shot.png", 64, 48);
        const QByteArray shotBytes = ReadBytes(shot);
        CTemplateFileObj templ("A contact form", shot);
        CTestArchive file("contact.bvt");
        templ.SaveFile(file.Path(), &m_form);
        // With the original picture gone, the reader cannot fall back on the stored path and has
        // to use the embedded data if there is any.
        ASSERT_TRUE(QFile::remove(shot));
        SetHeader(file, "quillworks_template", c.version);
        if (!c.embedded) {
            // Files before 1.6 carry no embedded data.
            QStringList lines = file.Lines();
            // The search starts at 12 to step over the path key "Screenshot:1" at index 11, which
            // the pattern would match as well.
            const qsizetype data = lines.indexOf(QRegularExpression("^Screenshot:[1-9]\\d*$"), 12);
            ASSERT_GT(data, 12);
            const qsizetype end = lines.indexOf("---|||StringEnd|||---", data);
            ASSERT_GT(end, data);
            // Both the key line and the end marker go, hence the + 1: data at 13 and an end marker
            // at 20 would mean 8 lines removed.
            lines.remove(data, end - data + 1);
            ASSERT_TRUE(file.SetLines(lines));
        }

        QTemporaryDir folder;
        // Starts as the temporary folder; GetUserDataPath overwrites it in the case that uses the
        // default folder.
        QString expectedFolder = folder.path();
        CTemplateFileObj read;
        if (c.defaultFolder)
            ASSERT_TRUE(CUtils::GetUserDataPath("TemplFiles", expectedFolder));
        else
            read.SetExtFilesFolder(folder.path());
        CFormData copy;
        EXPECT_EQ(read.ReadFile(file.Path(), &copy), 1);
        EXPECT_EQ(copy.GetFormName(), "Contact");
        if (c.embedded) {
            const QString recreated = read.GetScreenshotPath();
            // The folder and the bytes are compared but not the file name, which the reader is
            // free to choose.
            EXPECT_EQ(QFileInfo(recreated).absolutePath(), QDir(expectedFolder).absolutePath());
            EXPECT_EQ(ReadBytes(recreated), shotBytes);
            // The default folder outlives the test, unlike the temporary one, so the recreated
            // picture is removed by hand.
            if (c.defaultFolder)
                QFile::remove(recreated);
        } else {
            // Without embedded data the stored path is kept even though no file exists there any
            // more, and nothing is written to the folder.
            EXPECT_EQ(read.GetScreenshotPath(), shot);
            EXPECT_TRUE(QDir(folder.path()).isEmpty());
        }
    }
}

TEST_F(FormTemplateTest, OtherFilesAndNewerVersionsAreRefusedWithoutTouchingTheDocument)
{
    CTemplateFileObj templ("A contact form", QString());
    CTestArchive file("contact.bvt");
    templ.SaveFile(file.Path(), &m_form);

    // "1.10" counts as newer than 1.8, so the parts are compared as numbers; read as a decimal or
    // as text it would be older. The last row has a higher version and a foreign sign and still
    // reports the wrong type, so the type is judged first.
    const struct
    {
        QString sign;
        QString version;
        int code;
    } cases[] = {
        {"quillworks_template", "1.9", CFormDataException::eNewerFileVersion},
        {"quillworks_template", "2.0", CFormDataException::eNewerFileVersion},
        {"quillworks_template", "1.10", CFormDataException::eNewerFileVersion},
        {"qlet_quickset", "1.6", CFormDataException::eWrongFileType},
        {"quillworks", "1.31", CFormDataException::eWrongFileType},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.sign + " " + c.version).toStdString());
        // Both header values are rewritten in every round, so one file serves all cases and no
        // round depends on the one before.
        SetHeader(file, c.sign, c.version);
        CTemplateFileObj read;
        CFormData target;
        target.SetFormName("untouched");
        EXPECT_EQ(FormDataErrorOf([&] { read.ReadFile(file.Path(), &target); }), c.code);
        // The refusal must come before anything is loaded: neither the form nor the template
        // object may have changed when the exception arrives.
        EXPECT_EQ(target.GetFormName(), "untouched");
        EXPECT_EQ(target.GetElementContainer()->GetElementByName("Email"), nullptr);
        EXPECT_TRUE(read.GetDescription().isEmpty());
        EXPECT_TRUE(read.GetFilePath().isEmpty());
    }
}

TEST_F(FormTemplateTest, InfoOfVersion2HasNoScreenshotAndNoDocumentReadsOnlyTheInfo)
{
    CTemplateFileObj templ("An old template", QString());
    CTestArchive file("old.bvt");
    templ.SaveFile(file.Path(), &m_form);
    QStringList lines = file.Lines();
    // Lowers the version of the info object alone; the file version in the header stays current.
    SetObjectVersion(lines, "template_info", 2);
    // The returned 11 is the line where the key stood, after the object's opening line at 8 and
    // the description at 9 and 10.
    ASSERT_EQ(ModelTest::RemoveTextKey(lines, "Screenshot"), 11);
    ASSERT_TRUE(file.SetLines(lines));

    // The path given here is a marker. It must survive the read, which shows that a missing
    // screenshot key leaves the member alone instead of clearing it.
    CTemplateFileObj read("", "/kept/shot.png");
    // A null document is allowed and still counts as success.
    EXPECT_EQ(read.ReadFile(file.Path(), nullptr), 1);
    EXPECT_EQ(read.GetDescription(), "An old template");
    EXPECT_EQ(read.GetScreenshotPath(), "/kept/shot.png");
    EXPECT_EQ(read.GetFilePath(), file.Path());

    // With a document the form after the info is read too.
    CTemplateFileObj again("", "/kept/shot.png");
    CFormData copy;
    EXPECT_EQ(again.ReadFile(file.Path(), &copy), 1);
    EXPECT_EQ(again.GetScreenshotPath(), "/kept/shot.png");
    EXPECT_EQ(copy.GetFormName(), "Contact");
}
