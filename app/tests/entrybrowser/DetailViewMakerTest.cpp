// The detail page of a submission: attachment links and picture previews
// only for files inside the attachments folder, everything downloaded
// escaped, the visitor's address with its locate link.

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "BVNConfigSettings.h"
#include "ColorFactoryScope.h"
#include "DetailViewMaker.h"
#include "FormData.h"
#include "FormElement.h"
#include "StringArrayEx.h"
#include "StringUtils.h"
#include "Utils.h"
#include "testsettings.h"

namespace {

// A short write counts as a failure, as does -1 from write. An existing file is overwritten, and
// the file is closed when the function returns.
bool WriteFileBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The attachments folder lies one level below the temporary folder, so a test can put a file
// beside it that is on the disk but outside the attachments.
class DetailViewMakerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_attachments = m_dir.filePath(QStringLiteral("attachments"));
        // mkpath also creates the attachments folder itself, as the parent of sub.
        ASSERT_TRUE(QDir().mkpath(m_attachments + QStringLiteral("/sub")));
        // A new form holds the submission time among its special fields.
        CFormElement* time = m_form.GetElementContainer()->GetElementByInternalName(
            QStringLiteral("_bvn_form_submision_time_"));
        // The element is looked up by its internal name, and its display name is kept for the
        // tests that expect it in the heading.
        ASSERT_NE(time, nullptr);
        m_timeName = time->GetName();
    }
    // Settings outlive a single test. TearDown also runs after a failed ASSERT, so the locate
    // address cannot leak into the next test.
    void TearDown() override { BvnRemoveAppSettingValue(QStringLiteral("LocateIPURL")); }

    QString Attachment(const QString& name) const { return m_attachments + u'/' + name; }
    // save picks the format from the name's suffix, so a name ending in .JPG gets real JPEG data.
    // The ASSERT leaves just this helper, hence the ASSERT_NO_FATAL_FAILURE around its calls.
    void Picture(const QString& name, int width, int height)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        ASSERT_TRUE(image.save(Attachment(name)));
    }

    // Members are built in the order they are declared and destroyed in reverse, so this scope
    // exists before m_form is made and until after it is gone.
    CColorFactoryScope m_colors;
    QTemporaryDir m_dir;
    QString m_attachments;
    CFormData m_form;
    QString m_timeName;
};

TEST_F(DetailViewMakerTest, OnlyPlainNamesOfFilesInsideTheFolderBecomeLinks)
{
    // The files written here exist, so where one of them gets no link in the table below, the
    // reason is its name or its place and not a missing file.
    ASSERT_TRUE(WriteFileBytes(Attachment(QStringLiteral("report.pdf")), "%PDF"));
    ASSERT_TRUE(WriteFileBytes(Attachment(QStringLiteral("notes.abcdef")), "x"));
    ASSERT_TRUE(WriteFileBytes(Attachment(QStringLiteral("it's.pdf")), "x"));
    ASSERT_TRUE(WriteFileBytes(Attachment(QStringLiteral("sub/a.pdf")), "x"));
    ASSERT_TRUE(WriteFileBytes(m_dir.filePath(QStringLiteral("outside.pdf")), "secret"));
    // The link's name is plain and lies inside the folder, but its target does not; the table
    // expects it to be refused, so the name alone does not decide.
    ASSERT_TRUE(
        QFile::link(m_dir.filePath(QStringLiteral("outside.pdf")), Attachment(QStringLiteral("link.pdf"))));

    // Spaces around a name do not matter: "  report.pdf " links to report.pdf. A path is refused
    // with either slash, even when it leads to a file below the folder, as sub/a.pdf does.
    const struct
    {
        const char* value;
        bool link;
    } cases[] = {
        {"report.pdf", true},      {"  report.pdf ", true}, {"notes.abcdef", false}, {"it's.pdf", false},
        {"../outside.pdf", false}, {"sub/a.pdf", false},    {"sub\\a.pdf", false},   {"link.pdf", false},
        {"absent.pdf", false},     {"no extension", false}, {"<b>.pdf", false},
    };
    CDetailViewMaker maker(m_attachments, &m_form);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        QString value = QString::fromUtf8(c.value);
        // The argument is both input and output: on true it holds the finished HTML, on false it
        // has to be left exactly as it was, which the branch below checks.
        EXPECT_EQ(maker.MakeAttachmentLink(value), c.link);
        if (!c.link) {
            EXPECT_EQ(value, QString::fromUtf8(c.value));
            continue;
        }
        // report.pdf can be fixed in these expectations, since both linked cases name that file.
        EXPECT_TRUE(value.contains(QStringLiteral("href='%1'").arg(Attachment(QStringLiteral("report.pdf")))))
            << value.toStdString();
        EXPECT_TRUE(value.contains(QStringLiteral("title='Click to open the file report.pdf'")))
            << value.toStdString();
        EXPECT_TRUE(value.contains(QStringLiteral(">report.pdf</a>"))) << value.toStdString();
    }

    // With an empty folder path nothing becomes a link, not even the name of a file that the other
    // maker links.
    CDetailViewMaker withoutFolder(QString(), &m_form);
    QString value = QStringLiteral("report.pdf");
    EXPECT_FALSE(withoutFolder.MakeAttachmentLink(value));

    // Escaped text, never a link, in the page.
    QString heading = QStringLiteral("file");
    value = QStringLiteral("../outside.pdf");
    // FormatFieldValue tries the link first and falls back to the escaped text. Neither of these
    // two values changes by escaping; the apostrophe stays as it is in text, whereas it would end
    // the single-quoted attributes of a link.
    maker.FormatFieldValue(heading, value);
    EXPECT_EQ(value, QStringLiteral("../outside.pdf"));
    value = QStringLiteral("it's.pdf");
    maker.FormatFieldValue(heading, value);
    EXPECT_EQ(value, QStringLiteral("it's.pdf"));
}

// An upload widget that took several files lists their stored names in one
// cell, parted by commas: each becomes its own link.
TEST_F(DetailViewMakerTest, EachFileOfACellListingSeveralBecomesItsLink)
{
    const QString first = QStringLiteral("c9eb3f0a12d45e67_a.txt");
    const QString second = QStringLiteral("64eb90aa01bc23de_b.txt");
    ASSERT_TRUE(WriteFileBytes(Attachment(first), "a"));
    ASSERT_TRUE(WriteFileBytes(Attachment(second), "b"));
    ASSERT_NO_FATAL_FAILURE(Picture(QStringLiteral("77aa90aa01bc23de_photo.png"), 600, 300));
    // The anchors add up over the parts: a text file gives one and a picture two, so a.txt with
    // photo.png gives 1 + 2 = 3. The comma at the end of the second case leaves an empty part,
    // which adds nothing. A part without a file stays in the cell as escaped text beside the
    // links.
    const struct
    {
        QString value;
        QStringList linked;
        QString text; // a part shown as text, empty: none
        int anchors;  // a picture has two: its preview and its name
    } cases[] = {
        {first + u',' + second, {first, second}, {}, 2},
        {first + QStringLiteral(" , ") + second + u',', {first, second}, {}, 2},
        {first + QStringLiteral(",77aa90aa01bc23de_photo.png"),
         {first, QStringLiteral("77aa90aa01bc23de_photo.png")},
         {},
         3},
        {QStringLiteral("00aa90aa01bc23de_gone.txt,") + second,
         {second},
         QStringLiteral("00aa90aa01bc23de_gone.txt"),
         1},
        {QStringLiteral("<b>x</b>.txt,") + first, {first}, QStringLiteral("&lt;b&gt;x&lt;/b&gt;.txt"), 1},
    };
    CDetailViewMaker maker(m_attachments, &m_form);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.toStdString());
        QString value = c.value;
        // One part that names an existing file is enough for true, so the cases with a missing
        // file or with markup in a part pass here too.
        ASSERT_TRUE(maker.MakeAttachmentLink(value));
        for (const QString& name : c.linked) {
            EXPECT_TRUE(value.contains(QStringLiteral("href='%1'").arg(Attachment(name))))
                << value.toStdString();
            EXPECT_TRUE(value.contains(QStringLiteral(">%1</a>").arg(name))) << value.toStdString();
        }
        // The exact count catches what the contains checks above cannot, such as a link for the
        // missing file.
        EXPECT_EQ(value.count(QStringLiteral("<a ")), c.anchors) << value.toStdString();
        if (!c.text.isEmpty()) {
            EXPECT_TRUE(value.contains(c.text)) << value.toStdString();
        }
        EXPECT_FALSE(value.contains(QStringLiteral("<b>"))) << value.toStdString();
    }

    // Texts with commas that name no file stay text.
    QString heading = QStringLiteral("Comments");
    QString value = QStringLiteral("one, two.txt");
    // Neither "one" nor "two.txt" is a file in the folder, so the value is not taken apart and its
    // comma and space survive.
    EXPECT_FALSE(maker.MakeAttachmentLink(value));
    maker.FormatFieldValue(heading, value);
    EXPECT_EQ(value, QStringLiteral("one, two.txt"));
}

// The server stores an upload under a safe name that holds the visitor's
// name; the page shows and titles the visitor's name, the link opens the
// stored file.
TEST_F(DetailViewMakerTest, StoredUploadsShowTheVisitorsOwnName)
{
    // After the 16 hex digits and a hyphen, a hyphen with two hex digits is one byte of the name:
    // -20 is a space, -2C a comma and -2D a hyphen. Bytes are read together as UTF-8, so -C3-A9
    // gives é. The last five names come back whole, prefix included: one has an underscore after
    // the digits, -FF-FE is no UTF-8, -2g is no hex, and two hold a raw space or a wide slash.
    const struct
    {
        const char* stored;
        const char* shown;
    } cases[] = {
        {"0123456789abcdef-Résumé-20-22final-22-2C-20v2.pdf", "Résumé \"final\", v2.pdf"},
        {"0123456789abcdef-photo-20é-20ñ.jpg", "photo é ñ.jpg"},
        {"0123456789abcdef-Снимок-20экрана-202024-2D05-2D12.png", "Снимок экрана 2024-05-12.png"},
        {"0123456789abcdef-किताब-20文字-F0-9F-98-80.txt", "किताब 文字😀.txt"},
        // Stored by the version before, every byte outside A-Z, a-z, 0-9, _.
        {"0123456789abcdef-R-C3-A9sum-C3-A9-20-22final-22-2C-20v2.pdf", "Résumé \"final\", v2.pdf"},
        {"0123456789abcdef-Portrait-2EPNG.png", "Portrait.PNG"},
        {"0123456789abcdef-x-2Ephp.txt", "x.php.txt"},
        {"0123456789abcdef-a-2Etxt-2Etxt.txt", "a.txt.txt"},
        {"0123456789abcdef-it-27s-20-3Cb-3E.txt", "it's <b>.txt"},
        // Earlier stored names, and names that tell no other, as they are.
        {"0123456789abcdef_R_sum_22final_22_v2.pdf", "0123456789abcdef_R_sum_22final_22_v2.pdf"},
        {"0123456789abcdef--FF-FE.txt", "0123456789abcdef--FF-FE.txt"},
        {"0123456789abcdef-a-2g.txt", "0123456789abcdef-a-2g.txt"},
        {"0123456789abcdef-a b.txt", "0123456789abcdef-a b.txt"},
        {"0123456789abcdef-a／b.txt", "0123456789abcdef-a／b.txt"},
    };
    CDetailViewMaker maker(m_attachments, &m_form);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        const QString stored = QString::fromUtf8(c.stored);
        const QString shown = QString::fromUtf8(c.shown);
        EXPECT_EQ(CDetailViewMaker::VisitorFileName(stored), shown);
        // Names with a picture's suffix get a real picture, because one whose size cannot be read
        // would be linked as an ordinary file.
        if (stored.endsWith(QLatin1String(".jpg")) || stored.endsWith(QLatin1String(".png")))
            ASSERT_NO_FATAL_FAILURE(Picture(stored, 20, 10));
        else
            ASSERT_TRUE(WriteFileBytes(Attachment(stored), "x"));
        QString value = stored;
        ASSERT_TRUE(maker.MakeAttachmentLink(value));
        // The link has to hold the stored name, as that is what the file is called on the disk;
        // the decoded name serves for display.
        EXPECT_TRUE(value.contains(QStringLiteral("href='%1'").arg(Attachment(stored))))
            << value.toStdString();
        // The decoded name can hold markup, as in it's <b>.txt, so the page must show it escaped.
        // The check for a raw tag below does not depend on EscapeHTML and would catch a mistake in
        // that function too.
        const QString escaped = CStringUtils::EscapeHTML(shown, false, true);
        EXPECT_TRUE(value.contains(u'>' + escaped + QStringLiteral("</a>"))) << value.toStdString();
        EXPECT_FALSE(value.contains(QStringLiteral("<b>"))) << value.toStdString();
    }
}

// A cell of the grid lists the visitors' names one a line, each name read
// on its own, also where names stored by an earlier version (which kept no
// more) and current ones meet; any other value stays as it is.
TEST_F(DetailViewMakerTest, CellsListEachStoredUploadByItsOwnNameOneALine)
{
    // The cell is split at its raw commas before the names are decoded: the comma in the first
    // name is stored as -2C, so that name stays on one line although it shows a comma. One part
    // that is no stored name leaves the whole cell as it is, even if another part could be
    // decoded, as the case "not a stored name" shows.
    const struct
    {
        const char* value;
        const char* shown;
    } cases[] = {
        {"0123456789abcdef-R-C3-A9sum-C3-A9-20-22final-22-2C-20v2.pdf", "Résumé \"final\", v2.pdf"},
        {"0123456789abcdef-a.txt, fedcba9876543210-b-20c.pdf", "a.txt\nb c.pdf"},
        {"0123456789abcdef_invoice_2024.pdf, fedcba9876543210-تقرير.pdf",
         "0123456789abcdef_invoice_2024.pdf\nتقرير.pdf"},
        {"fedcba9876543210-photo.jpg,0123456789abcdef_old_scan.png",
         "photo.jpg\n0123456789abcdef_old_scan.png"},
        {"0123456789abcdef-a.txt, not a stored name", "0123456789abcdef-a.txt, not a stored name"},
        {"0123456789abcdef_a b.txt", "0123456789abcdef_a b.txt"},
        {"plain text, with a comma", "plain text, with a comma"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(CDetailViewMaker::VisitorFileNames(QString::fromUtf8(c.value)), QString::fromUtf8(c.shown));
    }
}

TEST_F(DetailViewMakerTest, PicturesArePreviewedAtMostThreeHundredOnTheLongerSide)
{
    // The longer side is brought down to 300 and the other by the same factor: 1200 x 600 is
    // divided by 4 to 300 x 150, and 200 x 800 becomes 75 x 300. A picture that already fits, such
    // as 250 x 100, is not enlarged. 301 x 301 lies just above the limit, and .JPG shows that the
    // suffix may be in capitals.
    const struct
    {
        const char* name;
        int width, height, previewWidth, previewHeight;
    } cases[] = {
        {"wide.png", 1200, 600, 300, 150},
        {"tall.JPG", 200, 800, 75, 300},
        {"small.jpeg", 250, 100, 250, 100},
        {"square.bmp", 301, 301, 300, 300},
    };
    CDetailViewMaker maker(m_attachments, &m_form);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromUtf8(c.name);
        ASSERT_NO_FATAL_FAILURE(Picture(name, c.width, c.height));
        QString value = name;
        ASSERT_TRUE(maker.MakeAttachmentLink(value));
        const QString path = Attachment(name);
        EXPECT_TRUE(value.contains(QStringLiteral("<img src='%1'").arg(path))) << value.toStdString();
        EXPECT_TRUE(value.contains(QStringLiteral("width='%1'").arg(c.previewWidth))) << value.toStdString();
        EXPECT_TRUE(value.contains(QStringLiteral("height='%1'").arg(c.previewHeight)))
            << value.toStdString();
        // The text gives the size of the picture itself, not that of the preview.
        EXPECT_TRUE(value.contains(QStringLiteral("size: %1 x %2").arg(c.width).arg(c.height)));
        EXPECT_TRUE(value.contains(QStringLiteral("title='Click to open the image %1'").arg(name)));
        // The path is linked twice, once around the preview and once around the name.
        EXPECT_EQ(value.count(QStringLiteral("href='%1'").arg(path)), 2) << value.toStdString();
    }

    // A picture whose size cannot be read is linked as a file, without a
    // preview.
    const QString broken = QStringLiteral("0123456789abcdef-Scan-20-C3-BC.png");
    // The suffix says PNG but the content is no picture, so no size can be read. The name decodes
    // as usual: -20 to a space and -C3-BC to ü.
    ASSERT_TRUE(WriteFileBytes(Attachment(broken), "not a picture"));
    QString value = broken;
    ASSERT_TRUE(maker.MakeAttachmentLink(value));
    EXPECT_EQ(value.count(QStringLiteral("<a ")), 1) << value.toStdString();
    EXPECT_TRUE(value.contains(QStringLiteral("href='%1'").arg(Attachment(broken)))) << value.toStdString();
    EXPECT_TRUE(value.contains(QStringLiteral(">Scan \u00fc.png</a>"))) << value.toStdString();
    EXPECT_TRUE(value.contains(QStringLiteral("title='Click to open the file Scan \u00fc.png'")));
    EXPECT_FALSE(value.contains(QStringLiteral("<img"))) << value.toStdString();
}

TEST_F(DetailViewMakerTest, HeadingsAndValuesAreEscapedAndInternalNamesShowTheElementsName)
{
    CDetailViewMaker maker(m_attachments, &m_form);
    QString heading = QStringLiteral("<script>x</script>");
    QString value = QStringLiteral("<script>x</script>");
    // Both arguments are rewritten in place, so the heading, which comes from the downloaded file
    // as well, is escaped like the value.
    maker.FormatFieldValue(heading, value);
    EXPECT_EQ(heading, QStringLiteral("&lt;script&gt;x&lt;/script&gt;"));
    EXPECT_EQ(value, QStringLiteral("&lt;script&gt;x&lt;/script&gt;"));

    heading = QStringLiteral("_bvn_form_submision_time_");
    value = QStringLiteral("2026-12-13");
    maker.FormatFieldValue(heading, value);
    // The internal name is exchanged for the element's display name, which is then escaped in the
    // same way as other headings.
    EXPECT_EQ(heading, CStringUtils::EscapeHTML(m_timeName, false, true));
    // Guards the check above: if the element's display name were the internal name itself, that
    // check would pass without any exchange.
    EXPECT_NE(heading, QStringLiteral("_bvn_form_submision_time_"));
}

TEST_F(DetailViewMakerTest, VisitorAddressGetsTheLocateLinkOnlyForAnAddress)
{
    // %VisitorIP% marks the place in the setting where the visitor's address is put in.
    BvnSetAppSettingValue(QStringLiteral("LocateIPURL"),
                          QStringLiteral("https://geo.example.com/?ip=%VisitorIP%"));
    CDetailViewMaker maker(m_attachments, &m_form);
    QString heading = QStringLiteral("_bvn_visitor_ip_");
    QString value = QStringLiteral("192.0.2.7");
    maker.FormatFieldValue(heading, value);
    // On the address's line: the row is as high as the others.
    EXPECT_EQ(value,
              QStringLiteral("192.0.2.7&nbsp;&nbsp;<a href='https://geo.example.com/?ip=192.0.2.7'>Locate "
                             "it!</a>"));

    // The heading is set again before each call, because the call before may have replaced it with
    // a display name and the address is recognised by its internal heading.
    heading = QStringLiteral("_bvn_visitor_ip_");
    value = QStringLiteral("<b>no address</b>");
    maker.FormatFieldValue(heading, value);
    // The setting is still there, so it is the value that prevents the link: a text that is no
    // address is escaped and never reaches the URL.
    EXPECT_EQ(value, QStringLiteral("&lt;b&gt;no address&lt;/b&gt;"));

    // Now the address is valid again but there is no URL to build a link from, so the address
    // stands alone.
    BvnRemoveAppSettingValue(QStringLiteral("LocateIPURL"));
    heading = QStringLiteral("_bvn_visitor_ip_");
    value = QStringLiteral("192.0.2.7");
    maker.FormatFieldValue(heading, value);
    EXPECT_FALSE(value.contains(QStringLiteral("<a"))) << value.toStdString();
}

TEST_F(DetailViewMakerTest, PageHoldsOneRowPerHeadingInUtf8)
{
    BvnSetAppSettingValue(QStringLiteral("DataViewCSS"), QStringLiteral("/opt/forms/css/dataview.css"));
    ASSERT_TRUE(WriteFileBytes(Attachment(QStringLiteral("report.pdf")), "%PDF"));
    // Four headings meet a record of three fields, so the last heading, extra, has no value of its
    // own.
    const CStringArrayEx heading(QStringList{"Name", "_bvn_form_submision_time_", "file", "extra"});
    const CStringArrayEx record(QStringList{"Anna Müller", "noon", "report.pdf"});
    CDetailViewMaker maker(m_attachments, &m_form);
    QString path;
    // The page is written to a file whose path comes back in the last argument. The test deletes
    // that file itself further down.
    ASSERT_TRUE(maker.MakeDetailPage(heading, record, path));
    // TearDown removes just the locate setting, so this one is removed here, as soon as the page
    // has been made.
    BvnRemoveAppSettingValue(QStringLiteral("DataViewCSS"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    file.close();
    QFile::remove(path);
    EXPECT_TRUE(path.endsWith(QStringLiteral(".html")));
    // The byte order mark has to be looked for in the raw bytes, since QString::fromUtf8 drops it
    // and the page's text would look the same with or without it.
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
    const QString page = QString::fromUtf8(bytes);
    EXPECT_TRUE(page.contains(QStringLiteral("href='/opt/forms/css/dataview.css'"))) << page.toStdString();
    // One table row and one name cell for each of the four headings; a loop over the record's
    // three fields would give 3.
    EXPECT_EQ(page.count(QStringLiteral("<tr")), 4);
    EXPECT_EQ(page.count(QStringLiteral("class='FieldName'")), 4);
    EXPECT_TRUE(page.contains(QStringLiteral("Anna Müller")));
    EXPECT_TRUE(page.contains(m_timeName));
    EXPECT_TRUE(page.contains(QStringLiteral("Click to open the file report.pdf")));
    // The field beyond the record's end has an empty value.
    const QRegularExpression extraRow(QStringLiteral("extra</td>\\s*<td\\s*>\\s*</td>"));
    EXPECT_TRUE(extraRow.match(page).hasMatch()) << page.toStdString();
}

} // namespace
