// The page container: the 19 steps on the form data and their states in the
// project file, of the current version and of older ones.
#include <gtest/gtest.h>

#include <functional>

#include "BetterTextArchiver.h"
#include "EnhArchiver.h"
#include "PageContainer.h"
#include "PageEditElements.h"
#include "PageGenerateCodeEx.h"
#include "PageTestDocument.h"
#include "QuilletPage.h"
#include "ServerSideData.h"
#include "StringFile.h"
#include "WizSheetHandler.h"

namespace {
// A container with its pages built on a document of its own. The document is declared first
// because the pages work on its data: it must exist before CreatePages runs and is destroyed after
// the container.
struct SContainerFixture
{
    SPageTestDocument document;
    CQuilletPageContainer container;

    SContainerFixture() { container.CreatePages(&document.data, nullptr); }

    // Gives the container's text without a file header, so it can be passed as the body to
    // LoadContainerFrom, which puts a header of a chosen version in front.
    QString SavedText()
    {
        CStringFile file;
        CBetterTextArchiver archiver(&file, QString());
        EXPECT_EQ(container.Save(&archiver), 1);
        return file.GetContent();
    }

    // One digit per page in index order, so "100..." means that just the first of these pages was
    // visited. Tests compare the whole string, which shows a wrong page by its position.
    QString VisitedFlags()
    {
        QString flags;
        for (int index = 0; index < container.GetPageCount(); ++index)
            flags += QString::number(container.GetPage(index)->IsNavigationEnabled());
        return flags;
    }
};

// Reads the container from text after a header of the given file version;
// true when every line of the text was read.
bool LoadContainerFrom(CPageContainer& container, const QString& version, const QString& body)
{
    // The header is written to a file of its own and joined with the body, so the same body can be
    // read as different versions.
    CStringFile header;
    CBetterTextArchiver writer(&header, QString());
    writer.WriteHeader("quillworks", version, "Brevanto Forms");
    CStringFile file;
    file.InitContent(header.GetContent() + body);
    CBetterTextArchiver archiver(&file, QString());
    QString sign, fileVersion, program;
    // Has to come before Load: it moves the reader past the header and up to the container object,
    // and takes in the version that decides how the groups are mapped.
    archiver.ReadHeader(sign, fileVersion, program);
    container.Load(&archiver);
    // Text left over means that the container stopped early or skipped a group without reading it,
    // even if the pages look right.
    return file.IsEof();
}

// What an older file holds at one place of the container.
using GroupWriter = std::function<void(CEnhArchiver&)>;

// A page group as the page base writes it, with the visited flag set, after
// the object that extra writes (if any).
GroupWriter VisitedGroup(const GroupWriter& extra = {})
{
    // The writer is captured by value because the returned function outlives this call. An empty
    // one tests as false and is left out.
    return [extra](CEnhArchiver& ar) {
        if (extra)
            extra(ar);
        // Written last, as this object ends a group; a page's own object has to stand before it.
        ar.StartSavingObject("quillet_page", 1);
        ar.Save("loaded", qint32(1));
        ar.EndSavingObject("quillet_page");
    };
}

// The 1 stored here is what IsSubmitNotRequired returns after loading, which tells a page that
// read this object from one that did not.
void EditElementsObject(CEnhArchiver& ar)
{
    ar.StartSavingObject("CPageEditElements", 1);
    ar.Save("NoSubmitRequired", qint32(1));
    ar.EndSavingObject("CPageEditElements");
}

// The form path differs from the one OldInstallPage writes, so a test can tell which of the two
// objects the page took it from.
void GenerateCodeObject(CEnhArchiver& ar)
{
    ar.StartSavingObject("CPageGenerateCodeEx", 1);
    ar.Save("CodeOutputFolder", QString("/tmp/out"));
    ar.Save("CodeGenerated", qint32(1));
    ar.Save("FormPagePath", QString("/tmp/out/form.html"));
    ar.EndSavingObject("CPageGenerateCodeEx");
}

// Gives a page the state of a group, as reading a current project does.
void LoadGroupInto(CQuilletPage* page, const GroupWriter& group)
{
    // Writes the group behind a current header and reads it back with a second archiver, so the
    // page goes through its real Load. One group alone is enough, as the page and not the
    // container does the reading.
    CStringFile written;
    CBetterTextArchiver writer(&written, QString());
    writer.WriteHeader("quillworks", "1.31", "Brevanto Forms");
    CEnhArchiver ar(&writer);
    group(ar);
    CStringFile file;
    file.InitContent(written.GetContent());
    CBetterTextArchiver reader(&file, QString());
    QString sign, fileVersion, program;
    reader.ReadHeader(sign, fileVersion, program);
    page->Load(&reader);
}

// The installation page of files before 1.16, its manual part with the
// entries of the given version.
GroupWriter OldInstallPage(bool formPagePath, bool readMePath)
{
    // The two flags add entries that came later: both are false for 1.3 and 1.4, the form path is
    // added for 1.8, and the read-me path as well for 1.10. The manual and automatic parts are
    // nested inside the page's object, so a reader that drops the page has to pass over both
    // levels.
    return VisitedGroup([=](CEnhArchiver& ar) {
        ar.StartSavingObject("CPageInstallEx", 1);
        ar.Save("MethodAutomatic", qint32(0));
        ar.StartSavingObject("CInstallPageManual", 1);
        ar.Save("CodeGenerated", qint32(1));
        ar.Save("Installed", qint32(0));
        ar.Save("OutputFolder", QString("/srv/out"));
        ar.Save("InstallURL", QString("http://example.invalid/"));
        if (formPagePath)
            ar.Save("FormPagePath", QString("/srv/out/form.html"));
        if (readMePath)
            ar.Save("ReadMePath", QString("/srv/out/readme.txt"));
        ar.EndSavingObject("CInstallPageManual");
        ar.StartSavingObject("CInstallPageAutomatic", 1);
        ar.Save("InstalledForm", qint32(0));
        ar.Save("LastInstallServer", QString("server"));
        ar.Save("LastInstallFolder", QString("/www"));
        ar.EndSavingObject("CInstallPageAutomatic");
        ar.EndSavingObject("CPageInstallEx");
    });
}

// The container object of an older file: "count" as that version wrote it,
// then the groups in the order given.
QString OldContainerText(int count, const QList<GroupWriter>& groups)
{
    // The count is written as given and not taken from the list, so the caller must keep the two
    // equal; for example 1.1 passes 12 with 2 + 6 + 4 groups. The object has version 1 here, while
    // a current container writes 2.
    CStringFile file;
    CBetterTextArchiver archiver(&file, QString());
    CEnhArchiver ar(&archiver);
    ar.StartSavingObject("page_container", 1);
    ar.Save("count", qint32(count));
    for (const GroupWriter& group : groups)
        group(ar);
    ar.EndSavingObject("page_container");
    return file.GetContent();
}

// Groups without an object of their own, for pages that store nothing but the visited flag.
QList<GroupWriter> VisitedGroups(int count)
{
    QList<GroupWriter> groups;
    for (int i = 0; i < count; ++i)
        groups.append(VisitedGroup());
    return groups;
}
} // namespace

TEST(PageContainer, ANewContainerSavesNineteenGroupsWithTheTwoPagesOwnObjects)
{
    SContainerFixture fixture;
    ASSERT_EQ(fixture.container.GetPageCount(), 19);
    const QStringList lines = fixture.SavedText().split('\n', Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines[0], "page_container.2{");
    EXPECT_EQ(lines[1], "count:19");
    EXPECT_EQ(lines.last(), "}");

    // The objects directly inside the container, then which one leads each
    // group (a group ends with its page object).
    QStringList topObjects;
    // Counts the open braces. The container's own line finds depth 0 and is not recorded, an
    // object directly inside finds 1 and is, and one nested deeper finds 2 or more and just raises
    // the count until its "}" lowers it.
    int depth = 0;
    for (const QString& line : lines) {
        if (line.endsWith('{') && depth++ == 1)
            topObjects.append(line.section('.', 0, 0));
        else if (line == "}")
            --depth;
    }
    QStringList leaders;
    // True when the next object begins a group, which is at the start and after each
    // "quillet_page". For "CPageEditElements" followed by "quillet_page", the first is the leader
    // and the second ends the group without being added.
    bool groupStarts = true;
    for (const QString& name : topObjects) {
        if (groupStarts)
            leaders.append(name);
        groupStarts = name == "quillet_page";
    }
    EXPECT_EQ(topObjects.count("quillet_page"), 19);
    // Stops the test on a wrong number, since the loop below indexes the list up to 18.
    ASSERT_EQ(leaders.size(), 19);
    for (int index = 0; index < 19; ++index) {
        const QString expected = index == 5    ? "CPageEditElements"
                                 : index == 17 ? "CPageGenerateCodeEx"
                                               : "quillet_page";
        EXPECT_EQ(leaders[index], expected) << "group " << index;
    }
}

TEST(PageContainer, ACurrentFileReadsBackEveryGroupByItsOwnPage)
{
    SContainerFixture saved;
    // Saving to the form data marks these pages as visited. Page 17 gets its mark from the group
    // loaded below, which gives the flags 0, 5, 17 and 18 expected after reading.
    for (int index : {0, 5, 18})
        saved.container.GetPage(index)->Save(static_cast<CAbstractDataStore*>(&saved.document.data));
    // The element list page as the user's No to its submit question leaves it.
    LoadGroupInto(saved.container.GetPage(5), VisitedGroup(EditElementsObject));
    // The generate-code page's state as a generation leaves it, read from
    // an object of another version as well.
    auto* generateCode = dynamic_cast<CPageGenerateCodeEx*>(saved.container.GetPage(17));
    ASSERT_NE(generateCode, nullptr);
    // Object version 2, where GenerateCodeObject writes 1. The folder name with a space checks
    // that such paths come back whole.
    LoadGroupInto(generateCode, VisitedGroup([](CEnhArchiver& ar) {
                      ar.StartSavingObject("CPageGenerateCodeEx", 2);
                      ar.Save("CodeOutputFolder", QString("/home/user/MyForms/a form/code"));
                      ar.Save("CodeGenerated", qint32(1));
                      ar.Save("FormPagePath", QString("/home/user/MyForms/a form/code/a form.html"));
                      ar.EndSavingObject("CPageGenerateCodeEx");
                  }));
    const QString text = saved.SavedText();

    // Both versions use the current layout, so the same text must read alike under either header.
    for (const char* version : {"1.20", "1.31"}) {
        SCOPED_TRACE(version);
        SContainerFixture loaded;
        // Read into a new container with a document of its own, so nothing checked below can come
        // from the one that was saved.
        EXPECT_TRUE(LoadContainerFrom(loaded.container, version, text));
        EXPECT_EQ(loaded.VisitedFlags(), "1000010000000000011");
        auto* editAgain = dynamic_cast<CPageEditElements*>(loaded.container.GetPage(5));
        ASSERT_NE(editAgain, nullptr);
        auto* codeAgain = static_cast<CPageGenerateCodeEx*>(loaded.container.GetPage(17));
        EXPECT_EQ(editAgain->IsSubmitNotRequired(), 1);
        EXPECT_EQ(codeAgain->GetOutputFolder(), "/home/user/MyForms/a form/code");
        EXPECT_EQ(codeAgain->IsCodeGenerated(), 1);
        EXPECT_EQ(codeAgain->GetFormPagePath(), "/home/user/MyForms/a form/code/a form.html");
        // Saving again must give the very same text, which also covers entries that have no check
        // of their own here.
        EXPECT_EQ(loaded.SavedText(), text);
    }
}

TEST(PageContainer, OlderFilesMapTheirGroupsOntoTheCurrentPages)
{
    // The group writers are shared by the cases; each one sets the visited flag, so a 0 in the
    // expected flags comes from the mapping and not from the data.
    const GroupWriter page = VisitedGroup();
    const GroupWriter editElements = VisitedGroup(EditElementsObject);
    const GroupWriter generateCode = VisitedGroup(GenerateCodeObject);
    // An object name that differs from the current page's. In the 1.2 case this group is dropped,
    // and the group with the current object fills page 17.
    const GroupWriter oldGenerateCode = VisitedGroup([](CEnhArchiver& ar) {
        ar.StartSavingObject("PageGenerateCode", 1);
        ar.Save("codegenerated", qint32(1));
        ar.EndSavingObject("PageGenerateCode");
    });
    const GroupWriter oldInstall = VisitedGroup([](CEnhArchiver& ar) {
        ar.StartSavingObject("install_page", 1);
        ar.Save("server", QString("ftp.example.invalid"));
        ar.Save("user", QString("someone"));
        ar.Save("state", qint32(2));
        ar.EndSavingObject("install_page");
    });
    // Pages 6 to 11, which every version has.
    const QList<GroupWriter> middle = VisitedGroups(6);
    // 1.3 to 1.15: no groups at 3, 4, 12, 14 and 15, the old installation
    // page at 18; the element list's own object from 1.4 on.
    auto mode3 = [&](bool withEditElements, const GroupWriter& installPage) {
        return QList<GroupWriter>{page, page, page, withEditElements ? editElements : page} + middle +
               QList<GroupWriter>{page, page, generateCode, installPage};
    };

    struct SCase
    {
        const char* version;
        QString body;
        // The visited flags by index: 1 where the page read its own group, 0
        // where the file has none for it or its group was dropped.
        const char* visited;
    };
    // In each row the ones in the flags plus the dropped groups add up to the count: 12 + 0 for
    // 1.1, 12 + 4 for 1.2, 13 + 1 for 1.3 to 1.10, and 18 + 0 for 1.16.
    const SCase cases[] = {
        // Groups at 0, 5 to 11, 13 and 16 to 18.
        {"1.1",
         OldContainerText(12, QList<GroupWriter>{page, page} + middle +
                                  QList<GroupWriter>{page, page, generateCode, page}),
         "1000011111110100111"},
        // Groups at 0 and 12 dropped, 13 and 14 dropped with their old
        // objects, none at 3, 4 and 15.
        {"1.2",
         OldContainerText(
             16, QList<GroupWriter>{page, page, page, page} + middle +
                     QList<GroupWriter>{page, oldGenerateCode, oldInstall, page, generateCode, page}),
         "0110011111110000111"},
        {"1.3", OldContainerText(14, mode3(false, OldInstallPage(false, false))), "1110011111110100110"},
        {"1.4", OldContainerText(14, mode3(true, OldInstallPage(false, false))), "1110011111110100110"},
        {"1.8", OldContainerText(14, mode3(true, OldInstallPage(true, false))), "1110011111110100110"},
        {"1.10", OldContainerText(14, mode3(true, OldInstallPage(true, true))), "1110011111110100110"},
        // 18 groups, none for 14 (PayPal).
        {"1.16",
         OldContainerText(18, QList<GroupWriter>{page, page, page, page, page, editElements} + middle +
                                  QList<GroupWriter>{page, page, page, page, generateCode, page}),
         "1111111111111101111"},
    };
    for (const SCase& test : cases) {
        SCOPED_TRACE(test.version);
        SContainerFixture fixture;
        // A dropped group must still be read to its end; otherwise the groups after it would go to
        // the wrong pages and text would remain.
        EXPECT_TRUE(LoadContainerFrom(fixture.container, test.version, test.body));
        EXPECT_EQ(fixture.VisitedFlags(), test.visited);
        auto* editAgain = dynamic_cast<CPageEditElements*>(fixture.container.GetPage(5));
        ASSERT_NE(editAgain, nullptr);
        // The expected value follows from the body: 1 where the element list's object was written,
        // from 1.4 on, and 0 for 1.1 to 1.3.
        EXPECT_EQ(editAgain->IsSubmitNotRequired(), test.body.contains("CPageEditElements") ? 1 : 0);
        auto* codeAgain = static_cast<CPageGenerateCodeEx*>(fixture.container.GetPage(17));
        // Comes from the generate-code object in each case, also for 1.8 and 1.10, whose
        // installation page holds "/srv/out/form.html".
        EXPECT_EQ(codeAgain->GetFormPagePath(), "/tmp/out/form.html");

        // Whatever was read, saving writes the current layout with all 19 groups, including pages
        // for which the old file had none.
        const QStringList again = fixture.SavedText().split('\n', Qt::SkipEmptyParts);
        EXPECT_EQ(again.value(1), "count:19");
        EXPECT_EQ(again.count("quillet_page.1{"), 19);
    }
}

TEST(PageContainer, LegacyModesFollowTheVersionNumberByNumber)
{
    // The parts of the version are compared as whole numbers. Read as a decimal, "1.10" would
    // equal 1.1 and give mode 1 instead of 3, and "1.20" would give 2 instead of 5. The pairs 1.15
    // and 1.16, and 1.19 and 1.20, stand on both sides of a change of mode.
    const std::pair<const char*, int> cases[] = {
        {"1.0", 1},  {"1.1", 1},  {"1.2", 2},  {"1.3", 3},  {"1.4", 3},  {"1.10", 3},
        {"1.15", 3}, {"1.16", 4}, {"1.19", 4}, {"1.20", 5}, {"1.31", 5}, {"2.0", 5},
    };
    for (const auto& [version, mode] : cases)
        EXPECT_EQ(CPageContainer::LegacyModeOf(version), mode) << version;
}

TEST(PageContainer, TheStepsAreEnabledByTheFormsKindAndProcessing)
{
    struct SCase
    {
        const char* what;
        int parsed;
        int visual;
        ELookNFeelSupport look;
        int serverSide;
        const char* enabled;
    };
    // Read the flags by index. A drawn form has page 4, and a custom look adds 3; a listed form
    // has 5 and 6 instead and gets no 3 even with a custom look. The imported, processed form
    // swaps 0 for 1 and 17 for 18, and adds 8, 9 and 16. Page 7 is enabled in all four.
    const SCase cases[] = {
        {"drawn, standard look, no processing", 0, 1, eLookNFeelStandard, 0, "1000100100000000010"},
        {"drawn, custom look", 0, 1, eLookNFeelCustom, 0, "1001100100000000010"},
        {"listed, custom look", 0, 0, eLookNFeelCustom, 0, "1000011100000000010"},
        {"imported, processed", 1, 0, eLookNFeelStandard, 1, "0100000111000000101"},
    };
    for (const SCase& test : cases) {
        SCOPED_TRACE(test.what);
        SContainerFixture fixture;
        CFormData& data = fixture.document.data;
        // Set after the pages were created, so a page has to look at the form data when it is
        // asked and not keep an answer from its creation.
        data.SetIsParsed(test.parsed);
        data.SetVisualEdit(test.visual);
        data.SetLooknFeel(test.look);
        data.SetSeverSideProcessingReqd(test.serverSide);
        QString enabled;
        for (int index = 0; index < fixture.container.GetPageCount(); ++index)
            enabled += QString::number(fixture.container.GetPage(index)->IsPageEnabled());
        EXPECT_EQ(enabled, test.enabled);
    }
}

TEST(PageContainer, HandsItsPagesToTheSequencerInOrder)
{
    SContainerFixture fixture;
    CWizSheetHandler sequencer(nullptr, &fixture.document.data);
    fixture.container.AddPagesTo(sequencer);
    ASSERT_EQ(sequencer.GetPageCount(), 19);
    // Compares addresses: the sequencer must hold the container's own page objects, in the same
    // order, and not copies. The cast brings both sides to the same pointer type.
    for (int index = 0; index < 19; ++index)
        EXPECT_EQ(sequencer.GetPage(index), static_cast<CAbstractPage*>(fixture.container.GetPage(index)));
}
