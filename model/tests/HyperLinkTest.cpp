/*
 * Checks a hyperlink element: the HTML and script it writes, how it takes over a page font, and
 * how it is saved, copied and compared. The page writer collects HTML, script and include files
 * separately, so a test can show that an address has moved from one to the other. Popup links use
 * a click handler, while window targets become an attribute or, in strict document types, a script
 * line. The storage tests start from a link whose own members all differ from their defaults, then
 * lower the version number to check what older documents yield.
 */
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

#include "BVNConfigSettings.h"
#include "BetterTextArchiver.h"
#include "ColorObjects.h"
#include "FormStyle2.h"
#include "HTMLFont.h"
#include "HyperLink.h"
#include "ModelTestUtils.h"
#include "PageElementWriter.h"
#include "TestArchive.h"
#include "localescope.h"
#include "qtprinters.h"

namespace {

using ModelTest::FindKey;

// Reads the single-quoted script string literal that starts at pos (at the
// quote) the way a script engine does, and moves pos past its closing quote.
// False when the literal is not closed on its line, so the script would not
// parse.
bool ReadSingleQuotedLiteral(const QString& code, qsizetype& pos, QString& value)
{
    // The caller has to stand exactly on the opening quote; a position past the end is turned down
    // before the character is read.
    if (pos >= code.size() || code.at(pos) != u'\'')
        return false;
    value.clear();
    for (qsizetype i = pos + 1; i < code.size(); ++i) {
        const QChar c = code.at(i);
        // A raw line break ends the search, since such a literal may not run over lines. A break
        // written as a backslash and n is handled further down and is fine.
        if (c == u'\r' || c == u'\n')
            return false;
        if (c == u'\'') {
            // The position moves only on success, to the character after the closing quote, so the
            // caller can go on checking from there.
            pos = i + 1;
            return true;
        }
        if (c == u'\\') {
            // Steps onto the character after the backslash, so an escaped quote is added to the
            // value instead of closing it. A backslash at the very end leaves nothing to read and
            // fails.
            if (++i >= code.size())
                return false;
            const QChar e = code.at(i);
            // n and r give line breaks and other characters stand for themselves, so two
            // backslashes in the code give one in the value.
            value += e == u'n' ? QChar(u'\n') : e == u'r' ? QChar(u'\r') : e;
            continue;
        }
        value += c;
    }
    return false;
}

// Gives each test a named link with a size and an address, under a loose document type. The
// document type is a static setting that some tests change.
class HyperLinkTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(CBVNConfigSettings::SaveDocType(DOCTYPE_HTML41_TRANSITIONAL));
        m_link.SetName("help");
        // The edges give a width of 140 - 20 = 120 and a height of 50 - 30 = 20, which the picture
        // test expects in its tag.
        m_link.SetElementRect(20, 30, 140, 50);
        m_link.SetURL("http://example.com/help");
    }
    // Puts the shared setting back, so a test that ended in a strict type does not affect tests
    // outside this fixture.
    void TearDown() override { CBVNConfigSettings::SaveDocType(DOCTYPE_HTML41_TRANSITIONAL); }

    // The link in a changed state: every member of its own differs from its default.
    static void Customise(CDocModelHyperLink& link)
    {
        link.SetName("terms");
        link.SetText("Our terms");
        link.SetElementRect(5, 6, 105, 26);
        // The ampersand and the quotes make the address a harder case for saving and loading than
        // a plain one.
        link.SetURL("https://example.org/terms?a=1&b='x'");
        link.SetImageFilePath("/pictures/terms.png");
        link.SetLinkType(CDocModelHyperLink::eImageLink);
        link.SetTargetType(CDocModelHyperLink::ePopupWindow);
        link.SetPopupSize(640, 480);
    }

    // Members are created in this order and destroyed in reverse, so both scopes are in place
    // before the link is built and until it is gone. Keep the link last.
    const ModelTest::CScriptFolderScope m_scripts;
    const CColorFactoryScope m_colors;
    CDocModelHyperLink m_link;
};

TEST_F(HyperLinkTest, NewLinkIsBlueUnderlinedLeftAlignedText)
{
    // A fresh link is used, because the fixture has already changed the name, rectangle and
    // address of its own.
    CDocModelHyperLink link;
    QString text;
    link.GetText(text);
    EXPECT_EQ(text, "Link");
    EXPECT_EQ(link.GetHorizAlign(), CTextBlock::eHAlignLeft);
    EXPECT_EQ(link.GetTextStyle()->GetModifiableTextColor()->GetCSSColor(), "#0000ff");
    EXPECT_TRUE(link.GetTextStyle()->GetFontRef()->IsUnderline());
    EXPECT_EQ(link.GetLinkType(), CDocModelHyperLink::eTextLink);
    EXPECT_EQ(link.GetTargetType(), CDocModelHyperLink::eNewWindow);
    // Zeros make sure that the sizes checked below were filled in by the call.
    int width = 0, height = 0;
    link.GetPopupSize(width, height);
    EXPECT_EQ(width, 500);
    EXPECT_EQ(height, 300);
    EXPECT_EQ(link.GetElementType(), eHyperLink);
    EXPECT_EQ(link.GetElementNamePrefix(), "HyperLink");
    EXPECT_EQ(link.GetInnerObjTag(), "a");
    EXPECT_EQ(CDocModelHyperLink::GetObjectName(), "DocModelHyperLink");
}

TEST_F(HyperLinkTest, PopupLinkCallsThePopupScriptInsteadOfAnAddress)
{
    m_link.SetTargetType(CDocModelHyperLink::ePopupWindow);
    m_link.SetPopupSize(640, 480);
    CPageElementWriter writer("order");
    m_link.GenerateDivBasedCode(&writer);

    EXPECT_TRUE(writer.GetErrors().isEmpty()) << writer.GetErrors().join('|').toStdString();
    const QString html = writer.GetHtml();
    // The href does nothing by itself, and the style attribute follows it directly, with no target
    // in between.
    EXPECT_TRUE(html.contains(R"(<a id='help' href='javascript:void(0);' style=')")) << html.toStdString();
    EXPECT_FALSE(html.contains("target")) << html.toStdString();
    // The address must be absent from the HTML; it appears in the script instead.
    EXPECT_FALSE(html.contains("example.com")) << html.toStdString();
    // The handler is tied to the link through the form name given to the writer and the link's own
    // name. It passes the clicked element, the address, the width and the height, in that order.
    EXPECT_EQ(writer.GetScript(), "jQuery(function($)\r\n"
                                  "{\r\n"
                                  "   $('form#order a#help').click(function(){ "
                                  "bvn_hyper_link_popup(this,'http://example.com/help',640,480)})\r\n"
                                  "});\r\n");
    // Script files first, then the style sheet.
    EXPECT_EQ(writer.GetIncludes(),
              QStringList({"js/jquery/jquery-1.7.2.min.js", "js/jqueryui/jquery-ui-1.8.18.custom.min.js",
                           "js/jquery.zun.utils.js", "js/jqueryui/css/jquery-ui-1.8.16.css"}));
}

// Each popup link has its own handler with its own size; sizes ignore the
// user's locale.
TEST_F(HyperLinkTest, EveryPopupLinkAddsItsOwnHandler)
{
    // German number formatting may group digits with a dot. A width of 1200 written as 1.200 would
    // reach the script as a different number.
    CGermanLocaleScope german;
    CDocModelHyperLink other;
    other.SetName("news");
    other.SetURL("/news.html");
    m_link.SetTargetType(CDocModelHyperLink::ePopupWindow);
    other.SetTargetType(CDocModelHyperLink::ePopupWindow);
    m_link.SetPopupSize(1200, 900);
    other.SetPopupSize(320, 2400);

    // Both links write to the same writer, as on a real page, so the second must add to the script
    // and not replace the first handler.
    CPageElementWriter writer("order");
    m_link.GenerateDivBasedCode(&writer);
    other.GenerateDivBasedCode(&writer);
    // The handlers are the lines of the page's ready function.
    QStringList handlers;
    // Lines inside the ready function are indented by three spaces and the lines of the wrapper
    // are not, which leaves just the handlers.
    for (const QString& line : writer.GetScript().split("\r\n", Qt::SkipEmptyParts)) {
        if (line.startsWith("   "))
            handlers.append(line.trimmed());
    }
    // This has to stop the test on a mismatch, as the list is indexed right after it.
    ASSERT_EQ(handlers.size(), 2) << writer.GetScript().toStdString();
    // The handlers stand in the order in which the links were generated.
    EXPECT_TRUE(handlers[0].startsWith("$('form#order a#help')")) << handlers[0].toStdString();
    EXPECT_TRUE(handlers[0].endsWith("'http://example.com/help',1200,900)})")) << handlers[0].toStdString();
    EXPECT_TRUE(handlers[1].startsWith("$('form#order a#news')")) << handlers[1].toStdString();
    EXPECT_TRUE(handlers[1].endsWith("'/news.html',320,2400)})")) << handlers[1].toStdString();
}

// Whatever the address holds, the handler stays one valid statement and the
// popup gets the address exactly.
TEST_F(HyperLinkTest, PopupAddressStaysOneScriptString)
{
    // A lone quote, a backslash followed by a quote and further code, and a raw line break: each
    // would end or break the string if it were written unchanged.
    const QString addresses[] = {
        "http://example.com/it's",
        "http://example.com/a\\b'); alert(1); ('",
        "http://example.com/two\nlines",
    };
    for (const QString& address : addresses) {
        m_link.SetURL(address);
        m_link.SetTargetType(CDocModelHyperLink::ePopupWindow);
        CPageElementWriter writer("order");
        m_link.GenerateDivBasedCode(&writer);
        // The handler is the one statement of the page's ready function.
        const QString script = writer.GetScript();
        const QString ready = "jQuery(function($)\r\n{\r\n   ";
        const QString readyEnd = "\r\n});\r\n";
        ASSERT_TRUE(script.startsWith(ready) && script.endsWith(readyEnd)) << script.toStdString();
        // Cuts off the wrapper at both ends, so what is left should be the single handler
        // statement.
        const QString code = script.mid(ready.size(), script.size() - ready.size() - readyEnd.size());
        const QString before = "$('form#order a#help').click(function(){ bvn_hyper_link_popup(this,";
        ASSERT_TRUE(code.startsWith(before)) << code.toStdString();
        // The address literal must begin right after this text, so the position points at its
        // opening quote.
        qsizetype pos = before.size();
        QString value;
        ASSERT_TRUE(ReadSingleQuotedLiteral(code, pos, value)) << code.toStdString();
        EXPECT_EQ(value, address);
        // What follows the closing quote has to be just the default size and the end of the
        // statement. Any part of the address that had slipped out of the string would show up
        // here.
        EXPECT_EQ(code.mid(pos), ",500,300)})") << code.toStdString();
    }
}

// Loose document types get the target as an attribute. The strict ones tested do not allow that
// attribute, so the same value is set by script.
TEST_F(HyperLinkTest, WindowTargetsAsAttributeOrStrictScript)
{
    struct SCase
    {
        CDocModelHyperLink::ETargetType type;
        const char* target;
    };
    // The value 7 stands for a type outside the named ones used here; it is treated like the same
    // window.
    const SCase cases[] = {
        {CDocModelHyperLink::eNewWindow, "_blank"},
        {CDocModelHyperLink::eSameWindow, "_top"},
        {static_cast<CDocModelHyperLink::ETargetType>(7), "_top"},
    };
    for (const SCase& c : cases) {
        m_link.SetTargetType(c.type);
        // The inner loop leaves a strict type set, so the loose one has to be restored on each
        // round.
        ASSERT_TRUE(CBVNConfigSettings::SaveDocType(DOCTYPE_HTML41_TRANSITIONAL));
        CPageElementWriter loose("order");
        m_link.GenerateDivBasedCode(&loose);
        EXPECT_TRUE(loose.GetHtml().contains(
            QString(R"(<a id='help' href='http://example.com/help' target='%1')").arg(c.target)))
            << loose.GetHtml().toStdString();
        EXPECT_TRUE(loose.GetScript().isEmpty());
        EXPECT_TRUE(loose.GetIncludes().isEmpty());

        for (EDocType strictType : {DOCTYPE_HTML41_STRICT, DOCTYPE_XHTML1_STRICT, DOCTYPE_XHTML11}) {
            ASSERT_TRUE(CBVNConfigSettings::SaveDocType(strictType));
            CPageElementWriter strict("order");
            m_link.GenerateDivBasedCode(&strict);
            // The style attribute directly after the address shows that nothing was written
            // between them.
            EXPECT_TRUE(strict.GetHtml().contains(R"(<a id='help' href='http://example.com/help' style=')"))
                << strict.GetHtml().toStdString();
            EXPECT_FALSE(strict.GetHtml().contains("target=")) << strict.GetHtml().toStdString();
            // The script finds the link by its id and sets the same target that the loose page had
            // in its tag.
            EXPECT_EQ(strict.GetScript(),
                      QString("document.getElementById(\"help\").target = \"%1\";\r\n").arg(c.target));
        }
    }
}

TEST_F(HyperLinkTest, ImageLinkShowsThePictureAtTheElementSize)
{
    m_link.SetLinkType(CDocModelHyperLink::eImageLink);
    m_link.SetText("Help & support");
    m_link.SetImageFilePath("/pictures/help.png");
    CPageElementWriter writer("order");
    m_link.GenerateDivBasedCode(&writer);
    // The size comes from the element's rectangle, 120 by 20, and not from the picture. Of the
    // path only the file name is kept, below images/, and the text becomes the alt attribute with
    // its ampersand escaped.
    EXPECT_TRUE(writer.GetHtml().contains(
        R"(<img class='bvn_image_in_form' src='images/help.png' width='120' height='20' alt='Help &amp; support'>)"
        "\r\n   </a>"))
        << writer.GetHtml().toStdString();
    // The text must not appear a second time as the content of the link.
    EXPECT_FALSE(writer.GetHtml().contains(">Help")) << writer.GetHtml().toStdString();

    // Any type but a text link is a picture, even without a picture file.
    m_link.SetLinkType(static_cast<CDocModelHyperLink::ELinkType>(0));
    // With no file name the source ends after the folder, but the tag and its size are still
    // written.
    m_link.SetImageFilePath(QString());
    CPageElementWriter empty("order");
    m_link.GenerateDivBasedCode(&empty);
    EXPECT_TRUE(
        empty.GetHtml().contains(R"(<img class='bvn_image_in_form' src='images/' width='120' height='20')"))
        << empty.GetHtml().toStdString();
}

TEST_F(HyperLinkTest, TableLayoutWritesOnlyTheText)
{
    // The markup in the text goes out unescaped in this layout, unlike the alt text of a picture.
    m_link.SetText("Read <b>this</b>");
    // Both targets are tried because a popup would otherwise bring its script and include files;
    // here no link is written, so neither is needed.
    for (auto target : {CDocModelHyperLink::eNewWindow, CDocModelHyperLink::ePopupWindow}) {
        m_link.SetTargetType(target);
        CPageElementWriter writer("order");
        m_link.GenerateCode(&writer);
        EXPECT_EQ(writer.GetHtml(), "<tr >\r\n"
                                    "   <td colspan='2' class='form_txtblock'>Read <b>this</b></td>\r\n"
                                    "</tr>\r\n");
        EXPECT_TRUE(writer.GetScript().isEmpty());
        EXPECT_TRUE(writer.GetIncludes().isEmpty());
    }
}

// The page font comes in, the link's own background stays, and the link
// stays blue and underlined.
TEST_F(HyperLinkTest, VisualStyleFollowsThePageFont)
{
    CFormStyle2 set;
    CHTMLFont* page = set.GetPageFont();
    // Stops the page font from inheriting, so that the values set below are its own.
    page->SetIsInherit(false);
    page->SetFontFace("Verdana");
    page->SetFontSize("13", "px");
    page->SetColor(0x0000ffu); // red
    // The page font is red and not underlined, the opposite of the link, so the checks below can
    // tell whose setting has won.
    page->SetUnderline(false);
    // The components 1, 2 and 3 are expected back as #010203 after the page style has been
    // applied.
    m_link.GetTextStyle()->GetModifiableBgColor()->SetRGB(1, 2, 3);

    m_link.InitVisualStyle(nullptr, &set, false);
    CTextStyle* style = m_link.GetTextStyle();
    EXPECT_EQ(style->GetFontRef()->GetFontName(), "Verdana");
    EXPECT_EQ(style->GetFontRef()->GetFontSize(), "13");
    EXPECT_TRUE(style->GetFontRef()->IsUnderline());
    EXPECT_EQ(style->GetModifiableTextColor()->GetCSSColor(), "#0000ff");
    EXPECT_EQ(style->GetModifiableBgColor()->GetCSSColor(), "#010203");
}

TEST_F(HyperLinkTest, SavesAndLoadsEveryMember)
{
    CDocModelHyperLink saved;
    Customise(saved);
    // Customise does not set the page number, so it is given here and checked separately after
    // loading.
    saved.SetPageID(4);
    CTestArchive file;
    file.Save(&saved);

    // The text block's whole object lies inside the link's.
    const QStringList body = file.BodyLines();
    ASSERT_FALSE(body.isEmpty());
    EXPECT_EQ(body.first(), "DocModelHyperLink.3{");
    EXPECT_EQ(body.at(1), "textblock.2{");
    EXPECT_EQ(body.last(), "}");

    CDocModelHyperLink loaded;
    file.Load(&loaded);
    EXPECT_TRUE(loaded.Compare(&saved));
    EXPECT_EQ(loaded.GetURL(), saved.GetURL());
    EXPECT_EQ(loaded.GetPageID(), 4u);
}

// With embedding on, the picture itself travels in the document.
TEST_F(HyperLinkTest, PictureIsEmbeddedFromVersionThree)
{
    // One folder holds the original picture; the other is handed to the archiver for embedded
    // files.
    QTemporaryDir source, recreated;
    ASSERT_TRUE(source.isValid() && recreated.isValid());
    const QString picture = ModelTest::WritePicture(source, "button.png", 8, 4);
    QFile original(picture);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray bytes = original.readAll();
    original.close();

    CDocModelHyperLink saved;
    Customise(saved);
    saved.SetImageFilePath(picture);
    CTestArchive file;
    // The archive passes its archiver as the base type, while the embedding switch belongs to the
    // text archiver, hence the cast. The switch has to be set before saving starts.
    file.Write([&](CAbstractArchiver* ar) {
        dynamic_cast<CBetterTextArchiver*>(ar)->SetIntegrateExternalFiles(1, recreated.path());
        saved.Save(ar);
    });
    // With the original gone, the loaded link can get its picture only from the document.
    ASSERT_TRUE(QFile::remove(picture));

    CDocModelHyperLink loaded;
    file.Read([&](CAbstractArchiver* ar) {
        dynamic_cast<CBetterTextArchiver*>(ar)->SetIntegrateExternalFiles(1, recreated.path());
        loaded.Load(ar);
    });
    // The link must point to a new file, not to the path it was saved with.
    ASSERT_NE(loaded.GetImageFilePath(), picture);
    QFile copy(loaded.GetImageFilePath());
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly)) << loaded.GetImageFilePath().toStdString();
    // The bytes are compared, so the picture has to come back exactly and not merely under a valid
    // path.
    EXPECT_EQ(copy.readAll(), bytes);
    EXPECT_EQ(loaded.GetLinkType(), CDocModelHyperLink::eImageLink);
}

// Version 2 kept only the path, even in documents that embed files.
TEST_F(HyperLinkTest, VersionTwoReadsThePictureAsAPath)
{
    CDocModelHyperLink saved;
    Customise(saved);
    CTestArchive file;
    file.Save(&saved); // embedding off: the plain path, as version 2 wrote it
    QStringList body = file.BodyLines();
    // Only the number needs to change: with embedding off, the path is stored in the same form
    // that version 2 used.
    SetObjectVersion(body, "DocModelHyperLink", 2);
    ASSERT_TRUE(file.SetBodyLines(body));

    QTemporaryDir recreated;
    ASSERT_TRUE(recreated.isValid());
    CDocModelHyperLink loaded;
    EXPECT_EQ(file.ReadError([&](CAbstractArchiver* ar) {
        // Embedding is switched on for reading, to show that the version decides here and that the
        // archiver's setting does not.
        dynamic_cast<CBetterTextArchiver*>(ar)->SetIntegrateExternalFiles(1, recreated.path());
        loaded.Load(ar);
    }),
              0);
    EXPECT_TRUE(loaded.Compare(&saved));
    EXPECT_EQ(loaded.GetImageFilePath(), "/pictures/terms.png");
}

// Version 1 had no targets: such links open a new window of 500 by 300.
TEST_F(HyperLinkTest, VersionOneKeepsTheTargetDefaults)
{
    CDocModelHyperLink saved;
    Customise(saved);
    CTestArchive file;
    file.Save(&saved);
    QStringList body = file.BodyLines();
    SetObjectVersion(body, "DocModelHyperLink", 1);
    // These three keys came after version 1, so they have to go along with the number.
    RemoveNumberKey(body, "target_type");
    RemoveNumberKey(body, "popup_width");
    RemoveNumberKey(body, "popup_height");
    ASSERT_TRUE(file.SetBodyLines(body));

    CDocModelHyperLink loaded;
    ASSERT_EQ(file.ReadError([&](CAbstractArchiver* ar) { loaded.Load(ar); }), 0);
    EXPECT_EQ(loaded.GetURL(), saved.GetURL());
    EXPECT_EQ(loaded.GetImageFilePath(), "/pictures/terms.png");
    EXPECT_EQ(loaded.GetLinkType(), CDocModelHyperLink::eImageLink);
    // The saved link was a popup of 640 by 480, so these values can come only from the
    // constructor.
    EXPECT_EQ(loaded.GetTargetType(), CDocModelHyperLink::eNewWindow);
    int width = 0, height = 0;
    loaded.GetPopupSize(width, height);
    EXPECT_EQ(width, 500);
    EXPECT_EQ(height, 300);
}

TEST_F(HyperLinkTest, CopyToAndCompareCoverEveryMember)
{
    CDocModelHyperLink source;
    Customise(source);
    CDocModelHyperLink copy;
    // A fresh link must differ first, otherwise the equal result after copying would prove
    // nothing.
    EXPECT_FALSE(copy.Compare(&source));
    EXPECT_EQ(source.CopyTo(&copy), 1);
    EXPECT_TRUE(copy.Compare(&source));
    // Comparing has to give the same answer from either side.
    EXPECT_TRUE(source.Compare(&copy));

    // Each change touches one setting, with width and height varied separately by one pixel. The
    // picture path and the text differ only in letter case, which must count as a difference.
    const std::function<void(CDocModelHyperLink&)> changes[] = {
        [](CDocModelHyperLink& l) { l.SetURL(l.GetURL() + "x"); },
        [](CDocModelHyperLink& l) { l.SetImageFilePath("/pictures/Terms.png"); },
        [](CDocModelHyperLink& l) { l.SetLinkType(CDocModelHyperLink::eTextLink); },
        [](CDocModelHyperLink& l) { l.SetTargetType(CDocModelHyperLink::eSameWindow); },
        [](CDocModelHyperLink& l) { l.SetPopupSize(641, 480); },
        [](CDocModelHyperLink& l) { l.SetPopupSize(640, 481); },
        [](CDocModelHyperLink& l) { l.SetText("Our Terms"); },
    };
    for (const auto& change : changes) {
        CDocModelHyperLink other;
        // Starting again from a full copy makes the change that follows the only difference.
        source.CopyTo(&other);
        change(other);
        EXPECT_FALSE(other.Compare(&source));
    }

    // A plain text block is no valid partner, although a link stores a text block inside its own
    // object: copying returns 0 and comparing returns false.
    CTextBlock block;
    EXPECT_EQ(source.CopyTo(&block), 0);
    EXPECT_FALSE(source.Compare(&block));
}

} // namespace
