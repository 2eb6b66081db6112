#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QUrl>

#include <utility>
#include <vector>

#include "FileGeneratorInterface.h"
#include "LinkResolver.h"
#include "Logger.h"
#include "PageCharset.h"
#include "Utils.h"
#include "filetestutils.h"
#include "qtprinters.h"

namespace {

bool WritePicture(const QString& path, int width, int height, QRgb color)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    return image.save(path, "PNG");
}

bool WritePage(const QString& path, const QString& text, bool utf8)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    return CUtils::WriteTextFile(path, text, nullptr, utf8);
}

QString ReadPage(const QString& path)
{
    QString text;
    CUtils::ReadFileToString(path, text);
    return text;
}

QStringList FilesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

class CRecordingFiles : public CFileGeneratorInterface
{
public:
    int GenerateFile(const QString& path, const QString& content) override
    {
        generated.emplace_back(path, content);
        return 1;
    }
    int CopyFile(const QString& source, const QString& destination) override
    {
        copies.emplace_back(source, destination);
        return 1;
    }

    std::vector<std::pair<QString, QString>> generated;
    std::vector<std::pair<QString, QString>> copies;
};

class LinkResolverFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_root = m_dir.path();
    }
    QString Path(const QString& relative) const { return m_root + u'/' + relative; }

    QTemporaryDir m_dir;
    QString m_root;
};

} // namespace

TEST(LinkResolverPaths, ResolvesRelativeAbsoluteAndFileLinks)
{
    struct Case
    {
        const char* page;
        const char* link;
        const char* expected;
    };
    const Case cases[] = {
        {"/site/sub/p.html", "../a.png", "/site/a.png"},
        {"/site/sub/p.html", "./pics/a.png?v=2", "/site/sub/pics/a.png"},
        {"/site/sub/p.html", "../../../../a.png", "/a.png"},
        {"/site/sub/p.html", "/img/a.png", "/img/a.png"},
        {"C:\\site\\sub\\p.html", "..\\a.png", "C:/site/a.png"},
        {"C:\\site\\p.html", "../../../a.png", "C:/a.png"},
        {"/site/p.html", "C:\\art\\site.css", "C:/art/site.css"},
        {"/site/p.html", "file:///home/u/a.png", "/home/u/a.png"},
        {"/site/p.html", "file://localhost/C:/x/a.png", "C:/x/a.png"},
        {"/site/p.html", "FILE://localhost/my%20pics/a.png", "/my pics/a.png"},
        {"/site/p.html", "file:C:\\x\\a.png", "C:/x/a.png"},
    };
    for (const Case& c : cases) {
        QString path;
        EXPECT_TRUE(CLinkResolver::ResolveLocalPath(c.page, c.link, path)) << c.link;
        EXPECT_EQ(path, QString(c.expected)) << c.link;
    }

    // Web addresses, other schemes and pages without a folder give no file.
    const char* const none[][2] = {
        {"/site/p.html", "https://example.com/a.png"},
        {"/site/p.html", "ftp://example.com/a.png"},
        {"/site/p.html", "//cdn.example.com/a.png"},
        {"/site/p.html", "C://example.com/a.png"},
        {"/site/p.html", "data:image/png;base64,iVBORw0KGgo="},
        {"/site/p.html", "file://otherhost/share/a.png"},
        {"/site/p.html", "file:a.png"},
        {"/site/p.html", ""},
        {"p.html", "a.png"},
    };
    for (const auto& c : none) {
        QString path = "unchanged";
        EXPECT_FALSE(CLinkResolver::ResolveLocalPath(c[0], c[1], path)) << c[1];
        EXPECT_EQ(path, "unchanged");
    }
}

TEST_F(LinkResolverFiles, ParseFileCollectsImagesStyleLinksAndBackgroundsButNotHttp)
{
    const QString page = Path("site/p.html");
    const QString text = "<html><head><LINK rel=stylesheet HREF = ' site.css '></head>"
                         "<body background=\"bg.gif\"><img src=\"http://x/a.png\">"
                         "<img alt=x src=pics/a.png><img src='https://x/b.png'>"
                         "<table><tr><td background='cell.png'>x</td></tr></table>"
                         "<a href='other.html'>a</a><img src='a&amp;b.png'></body></html>";
    ASSERT_TRUE(WritePage(page, text, true));

    CLinkResolver resolver;
    ASSERT_EQ(resolver.ParseFile(page), 1);
    const CLinkedFileData* data = resolver.GetLinkedFileData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->GetSourcePath(), page);

    const std::vector<std::pair<QString, QString>> expected = {
        {"href", "site.css"},       {"background", "bg.gif"},   {"src", "pics/a.png"},
        {"src", "https://x/b.png"}, {"background", "cell.png"}, {"src", "a&b.png"},
    };
    ASSERT_EQ(data->GetLinkedFileCount(), int(expected.size()));
    for (int i = 0; i < data->GetLinkedFileCount(); ++i) {
        const CLinkedFileItem* item = data->GetLinkedFileItemAt(i);
        EXPECT_EQ(item->GetAttributeName(), expected[size_t(i)].first);
        EXPECT_EQ(data->GetLinkAt(i), expected[size_t(i)].second);
        // The offsets cover the whole attribute as written.
        const QString written = text.mid(item->GetStart(), item->GetEnd() - item->GetStart());
        EXPECT_TRUE(written.startsWith(item->GetAttributeName(), Qt::CaseInsensitive))
            << written.toStdString();
    }
    EXPECT_EQ(text.mid(data->GetLinkedFileItemAt(2)->GetStart(), 14), "src=pics/a.png");
    EXPECT_EQ(data->GetLinkedFileItemAt(6), nullptr);
    EXPECT_EQ(data->GetLinkAt(-1), QString());

    // A missing or empty page gives 0 and no references.
    EXPECT_EQ(resolver.ParseFile(Path("missing.html")), 0);
    EXPECT_EQ(resolver.GetLinkedFileData()->GetLinkedFileCount(), 0);
    ASSERT_TRUE(WriteBytes(Path("empty.html"), {}));
    EXPECT_EQ(resolver.ParseFile(Path("empty.html")), 0);
}

TEST_F(LinkResolverFiles, CopyHTMLFileMakesExistingFilesAbsoluteAddresses)
{
    ASSERT_TRUE(WritePicture(Path("site/pics/a.png"), 2, 2, 0xff0000ff));
    ASSERT_TRUE(WritePicture(Path("site/my pic.png"), 2, 2, 0xff00ff00));
    const QString page = Path("site/sub/p.html");
    const QString text = "<p>x</p><img src='../pics/a.png?x=1' alt=a><img src=\"../missing.png\">"
                         "<td BACKGROUND=\"../my pic.png\"></td><img src='http://x/a.png'>";
    ASSERT_TRUE(WritePage(page, text, false));

    CLinkResolver resolver;
    ASSERT_EQ(resolver.CopyHTMLFile(page, Path("out.html")), 1);
    const QString out = ReadPage(Path("out.html"));
    const QString expected = "<p>x</p><img src=\"file://localhost" + Path("site/pics/a.png") +
                             "\" alt=a><img src=\"../missing.png\">"
                             "<td background=\"file://localhost" +
                             Path("site/my%20pic.png") + "\"></td><img src='http://x/a.png'>";
    EXPECT_EQ(out, expected);

    // The written addresses lead back to the files.
    QString path;
    ASSERT_TRUE(CLinkResolver::ResolveLocalPath(Path("out.html"),
                                                "file://localhost" + Path("site/my%20pic.png"), path));
    EXPECT_EQ(path, Path("site/my pic.png"));

    QString grabbed;
    QString error;
    ASSERT_EQ(resolver.GrabContentWithAbsolutePath(page, grabbed, error), 1);
    EXPECT_EQ(grabbed, expected);
    EXPECT_EQ(resolver.GrabContentWithAbsolutePath(Path("missing.html"), grabbed, error), 0);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(grabbed, expected);
}

// Only files that fit their link are published; the rest keep their links
// and are reported.
TEST_F(LinkResolverFiles, CopyModeCopiesOnlyFilesThatFitTheirLink)
{
    ASSERT_TRUE(WritePicture(Path("src/real.png"), 3, 2, 0xff336699));
    ASSERT_TRUE(WriteBytes(Path("src/form.php"), "<?php echo 1; ?>"));
    ASSERT_TRUE(WritePicture(Path("home/.ssh/key.png"), 2, 2, 0xff000000));
    ASSERT_TRUE(WriteBytes(Path("home/.ssh/id_rsa"), "-----BEGIN PRIVATE KEY-----"));
    ASSERT_TRUE(WriteBytes(Path("src/fake.png"), "this is only text"));
    ASSERT_TRUE(WritePicture(Path("src/.hidden.png"), 2, 2, 0xff000000));
    ASSERT_TRUE(WriteBytes(Path("src/site.css"), "body{}"));
    ASSERT_TRUE(WriteBytes(Path("src/font.woff2"), "wOF2"));
    ASSERT_TRUE(WriteBytes(Path("src/conf.inc"), "secret"));
    ASSERT_TRUE(QFile::link(Path("home/.ssh/id_rsa"), Path("src/innocent.css")));
    ASSERT_TRUE(WritePicture(Path("site/rel.png"), 2, 2, 0xff000000));

    const QString text = "<link rel=stylesheet href='" + Path("src/site.css") + "'>" + //
                         "<link rel=preload as=font href='" + Path("src/font.woff2") + "'>" + "<link href='" +
                         Path("src/form.php") + "'>" +                       //
                         "<link href='" + Path("src/innocent.css") + "'>" +  //
                         "<img src='" + Path("src/real.png") + "'>" +        //
                         "<img src='" + Path("src/form.php") + "'>" +        //
                         "<img src='" + Path("home/.ssh/key.png") + "'>" +   //
                         "<img src='" + Path("home/.ssh/id_rsa") + "'>" +    //
                         "<img src='" + Path("src/fake.png") + "'>" +        //
                         "<img src='" + Path("src/.hidden.png") + "'>" +     //
                         "<div background='" + Path("src/conf.inc") + "'>" + //
                         "<img src='" + Path("src/gone.png") + "'>" +        //
                         "<img src='rel.png'>";
    const QString page = Path("site/page.html");
    ASSERT_TRUE(WritePage(page, text, false));

    CLogger::Destroy();
    const QString log = QDir(qEnvironmentVariable("BREVANTO_LOG_DIR")).filePath("zqsapp.log");
    QFile::remove(log);
    ASSERT_EQ(CLogger::Init(), 1);

    CLinkResolver resolver;
    const int result =
        resolver.CopyWithLinkedFiles(page, Path("out/form.html"), Path("out/images"), Path("out/css"));
    CLogger::Destroy();
    ASSERT_EQ(result, 1);

    EXPECT_EQ(FilesIn(Path("out/images")), QStringList({"font.woff2", "real.png"}));
    EXPECT_EQ(FilesIn(Path("out/css")), QStringList({"site.css"}));
    EXPECT_EQ(ReadBytes(Path("out/images/real.png")), ReadBytes(Path("src/real.png")));

    QString expected = text;
    expected.replace("href='" + Path("src/site.css") + "'", "href=\"css/site.css\"");
    expected.replace("href='" + Path("src/font.woff2") + "'", "href=\"images/font.woff2\"");
    expected.replace("src='" + Path("src/real.png") + "'", "src=\"images/real.png\"");
    EXPECT_EQ(ReadPage(Path("out/form.html")), expected);

    const QStringList refused = {Path("src/form.php"),      Path("src/innocent.css"), Path("src/form.php"),
                                 Path("home/.ssh/key.png"), Path("home/.ssh/id_rsa"), Path("src/fake.png"),
                                 Path("src/.hidden.png"),   Path("src/conf.inc"),     Path("src/gone.png")};
    const QStringList warnings = resolver.GetWarnings();
    ASSERT_EQ(warnings.size(), refused.size()) << warnings.join('\n').toStdString();
    const QString logText = QString::fromUtf8(ReadBytes(log));
    for (int i = 0; i < refused.size(); ++i) {
        EXPECT_TRUE(warnings[i].contains(refused[i])) << warnings[i].toStdString();
        EXPECT_TRUE(logText.contains(warnings[i])) << warnings[i].toStdString();
    }
    QFile::remove(log);
}

// A page kept below a hidden folder (a data folder under "~/.local") links
// its pictures: they are published; hidden ones below the page's folder are
// not.
TEST_F(LinkResolverFiles, HiddenFoldersAboveThePageDoNotCount)
{
    const QString site = Path(".local/share/site");
    ASSERT_TRUE(WritePicture(site + "/img/logo.png", 2, 2, 0xffff0000));
    ASSERT_TRUE(WritePicture(site + "/.cache/logo.png", 2, 2, 0xff00ff00));
    const QString text = "<img src='" + site + "/img/logo.png'><img src='" + site + "/.cache/logo.png'>";
    ASSERT_TRUE(WritePage(site + "/page.html", text, false));

    CLinkResolver resolver;
    ASSERT_EQ(resolver.CopyWithLinkedFiles(site + "/page.html", Path("out/form.html"), Path("out/images"),
                                           Path("out/css")),
              1);

    EXPECT_EQ(FilesIn(Path("out/images")), QStringList({"logo.png"}));
    EXPECT_EQ(ReadBytes(Path("out/images/logo.png")), ReadBytes(site + "/img/logo.png"));
    ASSERT_EQ(resolver.GetWarnings().size(), 1);
    EXPECT_TRUE(resolver.GetWarnings().first().contains(site + "/.cache/logo.png"));
}

TEST_F(LinkResolverFiles, FilesOfTheSameNameGetTheirOwnNames)
{
    ASSERT_TRUE(WritePicture(Path("a/logo.png"), 2, 2, 0xffff0000));
    ASSERT_TRUE(WritePicture(Path("b/logo.png"), 4, 4, 0xff0000ff));
    const QString text = "<img src='" + Path("a/logo.png") + "'><img src='" + Path("b/logo.png") + "'>" +
                         "<td background='" + Path("a/logo.png") + "'>";
    const QString page = Path("site/page.html");
    ASSERT_TRUE(WritePage(page, text, false));

    CLinkResolver resolver;
    resolver.SetAppearAsLinkedFrom(Path("out/scripts/main.php"));
    ASSERT_EQ(resolver.CopyWithLinkedFiles(page, Path("out/form.html"), Path("out/images"), Path("out/css")),
              1);

    EXPECT_EQ(FilesIn(Path("out/images")), QStringList({"logo-1.png", "logo.png"}));
    EXPECT_EQ(ReadBytes(Path("out/images/logo.png")), ReadBytes(Path("a/logo.png")));
    EXPECT_EQ(ReadBytes(Path("out/images/logo-1.png")), ReadBytes(Path("b/logo.png")));
    EXPECT_EQ(ReadPage(Path("out/form.html")),
              "<img src=\"../images/logo.png\"><img src=\"../images/logo-1.png\">"
              "<td background=\"../images/logo.png\">");
    EXPECT_TRUE(resolver.GetWarnings().isEmpty());
}

TEST_F(LinkResolverFiles, PictureAlreadyInTheImagesFolderIsKept)
{
    ASSERT_TRUE(WritePicture(Path("out/images/a.png"), 2, 2, 0xff00ff00));
    const QByteArray before = ReadBytes(Path("out/images/a.png"));
    const QString page = Path("site/page.html");
    ASSERT_TRUE(WritePage(page, "<img src='" + Path("out/images/a.png") + "'>", false));

    CLinkResolver resolver;
    ASSERT_EQ(resolver.CopyWithLinkedFiles(page, Path("out/form.html"), Path("out/images"), Path("out/css")),
              1);
    EXPECT_EQ(ReadBytes(Path("out/images/a.png")), before);
    EXPECT_EQ(ReadPage(Path("out/form.html")), "<img src=\"images/a.png\">");
}

TEST_F(LinkResolverFiles, SaveContentGoesThroughTheFileInterface)
{
    ASSERT_TRUE(WritePicture(Path("src/a.png"), 2, 2, 0xff00ff00));
    ASSERT_TRUE(WriteBytes(Path("src/x.php"), "<?php"));
    CRecordingFiles files;
    CLinkResolver resolver(&files);
    const QString text = "<img src='" + Path("src/a.png") + "'><img src='" + Path("src/x.php") + "'>";
    ASSERT_EQ(
        resolver.SaveContentAndLinkedFiles(text, Path("out/form.html"), Path("out/images"), Path("out/css")),
        1);

    ASSERT_EQ(files.copies.size(), 1u);
    EXPECT_EQ(files.copies[0].first, Path("src/a.png"));
    EXPECT_EQ(files.copies[0].second, Path("out/images/a.png"));
    ASSERT_EQ(files.generated.size(), 1u);
    EXPECT_EQ(files.generated[0].first, Path("out/form.html"));
    EXPECT_EQ(files.generated[0].second, "<img src=\"images/a.png\"><img src='" + Path("src/x.php") + "'>");
    EXPECT_EQ(resolver.GetWarnings().size(), 1);
    EXPECT_FALSE(QFileInfo::exists(Path("out")));
}

// A page held in memory is handled as the same page on file would be, and
// nothing is written for it but through the file interface.
TEST_F(LinkResolverFiles, PageInMemoryIsResolvedAsThoughOnFile)
{
    ASSERT_TRUE(WritePicture(Path("src/a.png"), 2, 2, 0xff00ff00));
    const QString text = "<p>&amp; 100%</p><img src='" + Path("src/a.png") + "'><img src='pics/b.png'>";
    const QString pagePath = Path("site/page.html");

    CRecordingFiles files;
    CLinkResolver resolver(&files);
    resolver.SetAppearAsLinkedFrom(Path("out/scripts/main.php"));
    ASSERT_EQ(resolver.CopyTextWithLinkedFiles(text, pagePath, Path("out/form.html"), Path("out/images"),
                                               Path("out/css")),
              1);
    ASSERT_EQ(files.copies.size(), 1u);
    EXPECT_EQ(files.copies[0].second, Path("out/images/a.png"));
    ASSERT_EQ(files.generated.size(), 1u);
    EXPECT_EQ(files.generated[0].second,
              "<p>&amp; 100%</p><img src=\"../images/a.png\"><img src='pics/b.png'>");
    EXPECT_FALSE(QFileInfo::exists(Path("site")));

    // The same page read from its file comes out the same.
    ASSERT_TRUE(WritePage(pagePath, text, false));
    CRecordingFiles fromFile;
    CLinkResolver fileResolver(&fromFile);
    fileResolver.SetAppearAsLinkedFrom(Path("out/scripts/main.php"));
    ASSERT_EQ(fileResolver.CopyWithLinkedFiles(pagePath, Path("out/form.html"), Path("out/images"),
                                               Path("out/css")),
              1);
    ASSERT_EQ(fromFile.generated.size(), 1u);
    EXPECT_EQ(fromFile.generated[0].second, files.generated[0].second);

    EXPECT_EQ(resolver.CopyTextWithLinkedFiles(QString(), pagePath, Path("out/form.html"), Path("out/images"),
                                               Path("out/css")),
              0);
}

// A text read before is resolved again for where its page stands and what
// its files are now; a text of the same length with another link is no text
// read before.
TEST_F(LinkResolverFiles, ATextReadAgainIsResolvedForItsPageAndItsFilesAsTheyAre)
{
    ASSERT_TRUE(WritePicture(Path("one/pics/a.png"), 2, 2, 0xff00ff00));
    ASSERT_TRUE(WritePicture(Path("one/pics/b.png"), 2, 2, 0xff0000ff));
    ASSERT_TRUE(WritePicture(Path("two/pics/a.png"), 2, 2, 0xffff0000));
    const QString linksA = QStringLiteral("<p>Logo</p><img src='pics/a.png'>");
    const QString linksB = QStringLiteral("<p>Logo</p><img src='pics/b.png'>");
    const auto shown = [this](const char* picture) {
        return "<p>Logo</p><img src=\"file://localhost" + Path(picture) + "\">";
    };
    struct SCase
    {
        const char* page;
        QString text;
        const char* removeFirst; // a picture gone before this reading
        QString expected;
    };
    const SCase cases[] = {
        {"one/page.html", linksA, nullptr, shown("one/pics/a.png")},
        {"two/page.html", linksA, nullptr, shown("two/pics/a.png")},
        {"one/page.html", linksB, nullptr, shown("one/pics/b.png")},
        {"one/page.html", linksA, "one/pics/a.png", linksA},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.page);
        if (c.removeFirst) {
            ASSERT_TRUE(QFile::remove(Path(c.removeFirst)));
        }
        ASSERT_TRUE(WritePage(Path(c.page), c.text, true));
        CLinkResolver resolver;
        ASSERT_EQ(resolver.CopyHTMLFile(Path(c.page), Path("shown.html")), 1);
        const QString written = ReadPage(Path("shown.html"));
        EXPECT_TRUE(written.endsWith(c.expected)) << written.toStdString();
    }
}

TEST_F(LinkResolverFiles, SharedCopyTargetsKeepNamesTakenByOthersOfTheRun)
{
    ASSERT_TRUE(WritePicture(Path("a/logo.png"), 2, 2, 0xffff0000));
    ASSERT_TRUE(WritePicture(Path("b/logo.png"), 4, 4, 0xff0000ff));
    // Another writer of the run already put a/logo.png into the images folder.
    CPublishPolicy targets;
    ASSERT_EQ(targets.ChooseCopyTarget(Path("a/logo.png"), Path("out/images")), Path("out/images/logo.png"));

    const QString page = Path("site/page.html");
    ASSERT_TRUE(WritePage(
        page, "<img src='" + Path("b/logo.png") + "'><img src='" + Path("a/logo.png") + "'>", false));
    CRecordingFiles files;
    for (int run = 0; run < 2; ++run) {
        // Two resolvers of one run share the names.
        CLinkResolver resolver(&files);
        resolver.SetCopyTargets(&targets);
        ASSERT_EQ(
            resolver.CopyWithLinkedFiles(page, Path("out/form.html"), Path("out/images"), Path("out/css")),
            1);
        ASSERT_FALSE(files.generated.empty());
        EXPECT_EQ(files.generated.back().second,
                  "<img src=\"images/logo-1.png\"><img src=\"images/logo.png\">");
    }
    ASSERT_EQ(files.copies.size(), 4u);
    EXPECT_EQ(files.copies[0], std::make_pair(Path("b/logo.png"), Path("out/images/logo-1.png")));
    EXPECT_EQ(files.copies[1], std::make_pair(Path("a/logo.png"), Path("out/images/logo.png")));
}

// A page saved in a legacy character set is read as a browser reads it: a
// link with a letter beyond ASCII finds its file, and the page written from
// it is UTF-8 and declares UTF-8.
TEST_F(LinkResolverFiles, LegacyPagesAreReadInTheirOwnCharacterSet)
{
    struct Case
    {
        const char* folder;
        QString head;
        QString fileName;
        QString caption;
    };
    const Case cases[] = {
        {"latin1", "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">",
         QStringLiteral("bild-\u00fc.png"), QStringLiteral("Gr\u00fc\u00dfe an Zo\u00eb")},
        // No declaration and no valid UTF-8: windows-1252, where 0x80 is "€".
        {"cp1252", "<title>Preis</title>", QStringLiteral("preis-\u20ac.png"),
         QStringLiteral("5 \u20ac f\u00fcr die Stra\u00dfe")},
    };
    const auto encode = [](const QString& text) {
        QByteArray bytes;
        for (QChar c : text)
            bytes.append(c == QChar(0x20AC) ? '\x80' : char(c.toLatin1()));
        return bytes;
    };
    const auto readUtf8Page = [](const QString& path, QString& text) {
        const QByteArray bytes = ReadBytes(path);
        QStringDecoder utf8(QStringConverter::Utf8);
        text = utf8(bytes);
        EXPECT_FALSE(utf8.hasError()) << path.toStdString();
        SPageCharset charset;
        EXPECT_EQ(BvnDecodeHTMLPage(bytes, &charset), text);
        EXPECT_EQ(charset.name, "UTF-8") << path.toStdString();
        EXPECT_EQ(charset.source, SPageCharset::ESource::Declared) << text.toStdString();
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        const QString site = Path(QString::fromLatin1(c.folder) + "/site");
        const QString relative = site + u'/' + c.fileName;
        const QString absolute = Path(QString::fromLatin1(c.folder) + "/art/" + c.fileName);
        ASSERT_TRUE(WritePicture(relative, 2, 2, 0xff00ff00));
        ASSERT_TRUE(WritePicture(absolute, 3, 3, 0xffff0000));
        const QString page = site + "/page.html";
        const QString text = "<html><head>" + c.head + "</head><body><p>" + c.caption + "</p><img src='" +
                             c.fileName + "'><img src='" + absolute + "'></body></html>";
        ASSERT_TRUE(WriteBytes(page, encode(text)));

        CLinkResolver resolver;
        ASSERT_EQ(resolver.ParseFile(page), 1);
        ASSERT_EQ(resolver.GetLinkedFileData()->GetLinkedFileCount(), 2);
        EXPECT_EQ(resolver.GetLinkedFileData()->GetLinkAt(0), c.fileName);
        EXPECT_EQ(resolver.GetLinkedFileData()->GetLinkAt(1), absolute);

        // Shown from anywhere: the relative link becomes the file's address.
        const QString shown = Path(QString::fromLatin1(c.folder) + "/shown.html");
        ASSERT_EQ(resolver.CopyHTMLFile(page, shown), 1);
        QString out;
        readUtf8Page(shown, out);
        EXPECT_TRUE(out.contains(c.caption)) << out.toStdString();
        EXPECT_TRUE(out.contains("src=\"file://localhost" +
                                 QString::fromLatin1(QUrl::toPercentEncoding(relative, "/:")) + '"'))
            << out.toStdString();
        QString grabbed;
        QString error;
        ASSERT_EQ(resolver.GrabContentWithAbsolutePath(page, grabbed, error), 1) << error.toStdString();
        EXPECT_EQ(grabbed, out);

        // Published: the absolute link's file is copied under its own name.
        const QString out2 = Path(QString::fromLatin1(c.folder) + "/out");
        ASSERT_EQ(resolver.CopyWithLinkedFiles(page, out2 + "/form.html", out2 + "/images", out2 + "/css"),
                  1);
        EXPECT_TRUE(resolver.GetWarnings().isEmpty()) << resolver.GetWarnings().join('\n').toStdString();
        EXPECT_EQ(FilesIn(out2 + "/images"), QStringList({c.fileName}));
        EXPECT_EQ(ReadBytes(out2 + "/images/" + c.fileName), ReadBytes(absolute));
        readUtf8Page(out2 + "/form.html", out);
        EXPECT_TRUE(out.contains(c.caption)) << out.toStdString();
        EXPECT_TRUE(out.contains("<img src='" + c.fileName + "'><img src=\"images/" + c.fileName + "\">"))
            << out.toStdString();
    }
}
