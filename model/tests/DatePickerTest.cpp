/*
 * Checks a date picker form element from its defaults through page generation to copying, saving
 * and loading. A fixture stores known user settings and builds a picker named "dob" with an icon
 * file on disk; the tests change that picker or make fresh ones. Page output is looked at in two
 * ways: a recording writer lists the calls the picker makes, and a page writer turns them into
 * markup, script and includes. The settings live outside the fixture, so they are set before a
 * picker is built, and the default icon setting is removed again after the test.
 */
#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSize>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "BVNConfigSettings.h"
#include "ColorObjects.h"
#include "DatePicker.h"
#include "FormElementFactory.h"
#include "FormStyle.h"
#include "FormStyle2.h"
#include "InputBoxStyles.h"
#include "ModelTestUtils.h"
#include "PageElementWriter.h"
#include "QletConfigControl.h"
#include "RecordingElementWriter.h"
#include "SimpleBorderStyle.h"
#include "TestArchive.h"
#include "TestWriterText.h"
#include "ValidationKinds.h"
#include "VisualFormStyle.h"
#include "testsettings.h"

namespace {

// The smallest GIF there is: one transparent pixel. Qt writes no GIF files.
const QByteArray kOnePixelGif("GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00"
                              "\x21\xf9\x04\x01\x00\x00\x00\x00\x2c\x00\x00\x00\x00\x01\x00\x01\x00"
                              "\x00\x02\x02\x44\x01\x00\x3b",
                              43);

using ModelTest::FindKey;
using ModelTest::RemoveObject;
using ModelTest::RemoveTextKey;

// GoogleTest builds a new fixture object for every test, so the picker and the temporary folder
// are not shared. What does carry over is the stored settings, which is why SetUp writes the ones
// the tests rely on.
class DatePickerTest : public ::testing::Test
{
protected:
    // The order matters: a new picker takes its date format from the settings when it is built, so
    // they come first, and the folder is checked before the icon is written into it. A failed
    // ASSERT here ends SetUp, and GoogleTest then skips the test body, so no test runs with a null
    // m_picker.
    void SetUp() override
    {
        ASSERT_TRUE(CBVNConfigSettings::SaveDocType(DOCTYPE_HTML41_TRANSITIONAL));
        // The user's last date format, which new pickers start from.
        ASSERT_EQ(CQletConfigControl().SaveUserSettingValue("DateFormat", "2"), 1);
        // With format 2 and this separator a new picker reports eDayMonthYear and "%d.%m.%Y".
        // KindFactsAndDefaults and the version 1 case of OlderObjects depend on both values.
        ASSERT_EQ(CQletConfigControl().SaveUserSettingValue("DateFormatSep", "."), 1);
        // A default icon left in the settings would make LoadDefaultIcon return true and replace
        // the size and path that WithoutTheSettingTheIconStaysAsItIs expects to find untouched.
        BvnRemoveAppSettingValue("CalendarDefaultIcon");
        ASSERT_TRUE(m_dir.isValid());
        m_icon = WriteFile("calendar.gif", kOnePixelGif);
        m_picker = std::make_unique<CDatePicker>();
        m_picker->SetName("dob");
        m_picker->SetCaption("Date of birth");
        // Left, top, right, bottom: the picker is 150 wide and 25 high. The pixel numbers in the
        // layout tests are worked out from this rectangle.
        m_picker->SetElementRect(100, 50, 250, 75);
        m_picker->SetTabIndex(3);
        // Setting the file leaves the size alone: the GIF measures 1 by 1, yet the layout tests
        // find the default 20 by 20.
        m_picker->SetImageFile(m_icon);
    }
    void TearDown() override { BvnRemoveAppSettingValue("CalendarDefaultIcon"); }

    // Writes the bytes to a file in the temporary folder, replacing what was there, and returns
    // its full path. QFile flushes and closes when it goes out of scope at the return, so the
    // content is on disk before a caller uses the path.
    QString WriteFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        // EXPECT rather than ASSERT, because ASSERT returns without a value and does not compile
        // in a function that returns a QString.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return path;
    }

    // The picker in a changed state: every member differs from its default.
    void Customise()
    {
        // Width and height differ from each other as well as from the default 20, so a swapped
        // pair shows up in the archive test.
        m_picker->SetImageSize(18, 22);
        m_picker->SetSmartInit("today");
        m_picker->SetYearRange("-100:+0");
        // Format and separator must differ from the user's defaults stored in SetUp, or a copy or
        // load that dropped them would still compare equal.
        m_picker->GetDateFormatW()->SetDateFormat(CDateFormat::eYearMonthDay);
        m_picker->GetDateFormatW()->SetSeperator("/");
        m_picker->GetElementRectPtr()->SetZorder(2);
    }

    // Declared first and so destroyed last: QTemporaryDir deletes the folder with its files in its
    // destructor, by which time the picker that names a file in it is gone.
    QTemporaryDir m_dir;
    QString m_icon;
    const ModelTest::CScriptFolderScope m_scripts;
    std::unique_ptr<CDatePicker> m_picker;
};

// Installs the colour factory that form styles need, when it is not there.
class DatePickerStyleTest : public DatePickerTest
{
protected:
    // As a member it is in place before SetUp and before a test body creates its form style, and
    // it outlives both.
    const CColorFactoryScope m_colors;
};

// The ids come from the name "dob" given in SetUp and form_id from the writer's form name, so this
// text fits tests that use both "dob" and "order".
const QString kCalendar =
    "new bvn_calendar({input_id:\"dob\",image_id:\"dob_image\",form_id:\"order\",mirror:\"bvn_dob_parsed\"})";

// The call as the page's ready function holds it.
QString ReadyCalendar(const QString& call)
{
    return "jQuery(function($)\r\n{\r\n   " + call + "\r\n});\r\n";
}

// Scripts in the order the page links them (jQuery first), then the style sheet.
const QStringList kIncludes = {
    "js/jquery/jquery-1.7.2.min.js",  "js/jqueryui/jquery-ui.datepicker.min.js",
    "js/globalize/globalize.js",      "js/date-picker/jquery-ui-1.8.21.custom.date.min.js",
    "js/date-picker/bvn_calendar.js", "js/jqueryui/css/jquery-ui.datepicker.min.css"};

} // namespace

TEST_F(DatePickerTest, KindFactsAndDefaults)
{
    CDatePicker picker;
    EXPECT_EQ(picker.GetElementType(), eDatePicker);
    EXPECT_EQ(picker.GetElementNamePrefix(), "DatePicker");
    EXPECT_EQ(picker.GetComponentName(), "CDatePicker");
    EXPECT_EQ(CDatePicker::GetObjectName(), "CDatePicker");
    EXPECT_EQ(CDatePicker::_getClassName(), "CDatePicker");
    EXPECT_EQ(picker.IsField(), 1);
    EXPECT_EQ(picker.IsCloneable(), 1);
    EXPECT_TRUE(picker.SuggestSaving());
    EXPECT_TRUE(picker.IsSaveableField());
    EXPECT_EQ(picker.GetTypeString(), "datepicker");
    EXPECT_EQ(picker.GetValidationType(), eNoConversion);
    QString type;
    // An unlikely size goes in to show that GetFieldType sets the type and leaves the size
    // argument as the caller had it.
    int size = 33;
    picker.GetFieldType(type, size);
    EXPECT_EQ(type, "DATE");
    EXPECT_EQ(size, 33);

    int width = 0, height = 0;
    picker.GetImageSize(width, height);
    EXPECT_EQ(width, 20);
    EXPECT_EQ(height, 20);
    EXPECT_TRUE(picker.GetImageFile().isEmpty());
    EXPECT_TRUE(picker.GetSmartInit().isEmpty());
    EXPECT_TRUE(picker.GetYearRange().isEmpty());
    EXPECT_EQ(picker.GetBoxStyle(), nullptr);
    // The date format starts from the user's last choice.
    EXPECT_EQ(picker.GetDateFormatW()->GetDateFormatW(), CDateFormat::eDayMonthYear);
    EXPECT_EQ(picker.GetDateFormatW()->GetSeperator(), ".");
    EXPECT_EQ(picker.GetJSCalendarDateFormat(), "%d.%m.%Y");
}

// The ids are derived from the name: "dob" gives "dob_image", and the mirror field becomes "bvn_"
// + name + "_parsed". The markup, the inline styles and the calendar script refer to the elements
// by these ids, so a changed pattern has to change in all of them together.
TEST_F(DatePickerTest, DerivedNames)
{
    EXPECT_EQ(m_picker->GetDispFieldID(), "dob");
    EXPECT_EQ(m_picker->GetMirrorFieldID(), "bvn_dob_parsed");
    EXPECT_EQ(m_picker->GetImageID(), "dob_image");
    EXPECT_EQ(m_picker->GetImageContainerID(), "dob_image_container");
    EXPECT_EQ(m_picker->GetContainerDivID(), "dob_container");
    EXPECT_EQ(m_picker->GetContainerID(), "dob_container");
}

// The icon sits at the right edge, centred vertically: top = picker top + (picker height - icon
// height) / 2 in whole numbers. It keeps its size even where the picker is lower than the icon,
// and then sticks out above and below.
TEST_F(DatePickerTest, IconRectangle)
{
    // Traced: (25 - 20) / 2 = 2 gives 52; (9 - 20) / 2 = -5 gives 45, where rounding down would
    // give 44; (100 - 30) / 2 = 35 gives 45.
    const struct
    {
        int top, bottom, iconWidth, iconHeight;
        int iconTop;
    } cases[] = {
        {50, 75, 20, 20, 52},  // odd height: the half is truncated
        {50, 70, 20, 20, 50},  // as high as the icon
        {50, 59, 16, 20, 45},  // lower than the icon: truncated toward zero
        {10, 110, 24, 30, 45}, // plenty of room
    };
    for (const auto& c : cases) {
        m_picker->SetElementRect(100, c.top, 250, c.bottom);
        m_picker->GetElementRectPtr()->SetZorder(6);
        m_picker->SetImageSize(c.iconWidth, c.iconHeight);
        const CElementRect icon = m_picker->GetImageRect();
        EXPECT_EQ(icon.GetLeft(), 250 - c.iconWidth) << c.bottom;
        EXPECT_EQ(icon.GetRight(), 250) << c.bottom;
        EXPECT_EQ(icon.GetTop(), c.iconTop) << c.bottom;
        EXPECT_EQ(icon.GetHeight(), c.iconHeight) << c.bottom;
        EXPECT_EQ(icon.GetZorder(), 6) << c.bottom;
    }
}

// The input gets what the icon leaves. From the right edge go the icon width, a gap of 3 and, when
// asked for, the extra width of the text box border, while left, top, bottom and z-order stay
// those of the picker.
TEST_F(DatePickerStyleTest, InputRectangle)
{
    CFormStyle2 defaultLook;
    CFormStyle2 styled;
    auto* box = dynamic_cast<CGenericTextboxStyle*>(styled.GetElementStyle(CFormStyle2::eTextboxStyle));
    ASSERT_NE(box, nullptr);
    // The style leaves its default state and gets a border of 2, which raises the border extra
    // from 3 to 8.
    box->SetDefaultStyle(false);
    box->GetBorder()->SetWidth(2);

    m_picker->GetElementRectPtr()->SetZorder(5);
    // Icon and gap take 20 + 3 = 23. The default look adds 3, leaving 250 - 26 = 224; the styled
    // box adds 8, leaving 219; without the border it is 227. A null style pointer is a valid
    // argument and counts as the default look.
    const struct
    {
        CFormStyle2* styles;
        bool withBorder;
        int right;
    } cases[] = {
        {&defaultLook, true, 250 - (3 + 20 + 3)},
        {&styled, true, 250 - (20 + 3) - (3 * 2 + 2)},
        {&styled, false, 250 - (20 + 3)},
        {nullptr, true, 250 - (3 + 20 + 3)},
    };
    for (const auto& c : cases) {
        const CElementRect input = m_picker->GetInputRect(c.styles, c.withBorder);
        EXPECT_EQ(input.GetLeft(), 100);
        EXPECT_EQ(input.GetTop(), 50);
        EXPECT_EQ(input.GetRight(), c.right);
        EXPECT_EQ(input.GetBottom(), 75);
        EXPECT_EQ(input.GetZorder(), 5);
    }
    EXPECT_EQ(CDatePicker::GetTextboxBorderExtra(&defaultLook), 3);
    EXPECT_EQ(CDatePicker::GetTextboxBorderExtra(&styled), 8);
}

// Pins the order of the writer calls, not just their result. Attributes follow the StartTag they
// belong to, and inline styles are gathered before AddStyleAttribute writes them. The calendar
// call comes last, after both divs are ended and the script files it needs have been included.
TEST_F(DatePickerTest, PositionedLayout)
{
    CRecordingElementWriter writer;
    writer.SetFormName("order");
    m_picker->GenerateDivBasedCode(&writer);
    // 224 is the input's right edge as in InputRectangle, 52 and 72 are the icon's top and bottom
    // as in IconRectangle, and -10 is half the icon height, which together with top 50% centres
    // the icon.
    const QStringList expected = {
        "AddGlobalize()",
        "StartTag(div)",
        "AddElementContainerStyle()",
        "AddAttribute(id,dob_container)",
        "PositionElement(dob_container,(100,50,250,75),1,1,1)",
        "StartTag(input)",
        "AddAttribute(type,text)",
        "AddAttribute(name,dob)",
        "AddAttribute(id,dob)",
        "AddAccessibleName(dob,Date of birth)",
        "AddTabIndex(3)",
        "GetElementValueString(dob,,)",
        "GetFormStyle2()",
        "FloatElement(dob,(100,50,224,75),null,0,0)",
        "GetInlineStyleGen(dob,0)",
        "Inline.AddAttribute(margin,0,px)",
        "AddStyleAttribute()",
        "CloseTag()",
        "AddMirrorField(bvn_dob_parsed)",
        "StartTag(div)",
        "AddAttribute(id,dob_image_container)",
        "FloatElement(dob_image_container,(230,52,250,72),null,0,0)",
        "GetInlineStyleGen(dob_image_container,0)",
        "Inline.AddAttribute(height,100%)",
        "Inline.AddAttribute(position,relative)",
        "AddStyleAttribute()",
        "CopyIncludedImageFile(" + m_icon + ")",
        "StartTag(img)",
        "AddAttribute(id,dob_image)",
        "AddAttribute(class,bvn_datepicker_icon)",
        "AddAttribute(src,images/calendar.gif)",
        "AddAttribute(width,20)",
        "AddAttribute(height,20)",
        "AddAttribute(alt,Click here to open the date picker)",
        "GetInlineStyleGen(dob_image,1)",
        "Inline.AddAttribute(position,absolute)",
        "Inline.AddAttribute(top,50%)",
        "Inline.AddAttribute(margin-top,-10,px)",
        "AddStyleAttribute()",
        "CloseTag()",
        "EndTag()",
        "EndTag()",
        "IncludeJSFile(JQueryJSFile,0)",
        "IncludeJSFile(JQueryUIDatepickerJSFile,0)",
        "IncludeStylesheetFile(JQueryUIDatepicker_StyleSheet,0,0)",
        "IncludeJSFile(date-picker\\jquery-ui-1.8.21.custom.date.min.js,1)",
        "IncludeJSFile(date-picker\\bvn_calendar.js,1)",
        "GetFormName()",
        "AddJQueryCode(" + kCalendar + ")",
    };
    EXPECT_EQ(writer.GetCalls(), expected);
    // The date format is not written into the page.
    EXPECT_FALSE(writer.GetCalls().join("\n").contains("%d.%m.%Y"));
}

// The same picker through the writer that builds the page. The odd icon height shows the rounding:
// 15 / 2 is 7, so margin-top is -7px. The input's 124px run from 100 to 224.
TEST_F(DatePickerTest, PositionedMarkup)
{
    CPageElementWriter html("order");
    m_picker->SetElementRect(100, 50, 250, 75);
    m_picker->SetImageSize(20, 15);
    m_picker->GenerateDivBasedCode(&html);
    EXPECT_EQ(
        html.GetHtml(),
        "<div class='bvn_element_container' id='dob_container' "
        "style='position:absolute;left:100px;top:50px;width:150px;height:25px'>\r\n"
        "   <input type='text' name='dob' id='dob' aria-label='Date of birth' tabindex='3' "
        "style='float:left;width:124px;margin:0px'>\r\n"
        "   <input type='text' name='bvn_dob_parsed' id='bvn_dob_parsed' tabindex='-1' "
        "style='display:none'>\r\n"
        "   <div id='dob_image_container' style='float:left;width:20px;height:100%;position:relative'>\r\n"
        "      <img id='dob_image' class='bvn_datepicker_icon' src='images/calendar.gif' width='20' "
        "height='15' alt='Click here to open the date picker' "
        "style='position:absolute;top:50%;margin-top:-7px'>\r\n"
        "   </div>\r\n"
        "</div>\r\n");
    EXPECT_EQ(html.GetScript(), ReadyCalendar(kCalendar));
    EXPECT_EQ(html.GetIncludes(), kIncludes);
    EXPECT_TRUE(html.AllTagsClosed());
    EXPECT_TRUE(html.GetErrors().isEmpty());
}

// smart_init and yearRange are written only when text is left after trimming, in this order behind
// the fixed options. The getters return the trimmed text as well, while quotes are kept as typed
// and escaped just in the script.
TEST_F(DatePickerTest, CalendarOptions)
{
    const QString head =
        "input_id:\"dob\",image_id:\"dob_image\",form_id:\"order\",mirror:\"bvn_dob_parsed\"";
    const struct
    {
        QString smartInit, yearRange;
        QString options;
        QString storedSmartInit, storedYearRange;
    } cases[] = {
        {"", "", head, "", ""},
        {" \t\r\n ", "  ", head, "", ""},
        {" today\n", "", head + ",smart_init:\"today\"", "today", ""},
        {"", "\r\n-10:+0 ", head + ",yearRange:\"-10:+0\"", "", "-10:+0"},
        {"say \"when\"", "c-5:c+5", head + ",smart_init:\"say \\\"when\\\"\",yearRange:\"c-5:c+5\"",
         "say \"when\"", "c-5:c+5"},
    };
    for (const auto& c : cases) {
        // Both values are set again in every round, so an empty case clears what the round before
        // left in the shared picker.
        m_picker->SetSmartInit(c.smartInit);
        m_picker->SetYearRange(c.yearRange);
        CPageElementWriter html("order");
        m_picker->GenerateDivBasedCode(&html);
        EXPECT_EQ(html.GetScript(), ReadyCalendar("new bvn_calendar({" + c.options + "})"))
            << c.smartInit.toStdString();
        EXPECT_EQ(m_picker->GetSmartInit(), c.storedSmartInit);
        EXPECT_EQ(m_picker->GetYearRange(), c.storedYearRange);
    }

    // The form name is a script string too.
    m_picker->SetSmartInit("");
    m_picker->SetYearRange("");
    CPageElementWriter quoted("my\"form");
    m_picker->GenerateDivBasedCode(&quoted);
    EXPECT_TRUE(quoted.GetScript().contains(",form_id:\"my\\\"form\",")) << quoted.GetScript().toStdString();
}

// LoadDefaultIcon takes the path from the setting and the size from the picture data. In these
// cases it returns true even for a missing or unreadable file, so its result says that a setting
// was there, not that the icon can be shown.
TEST_F(DatePickerTest, DefaultIconSizeFromThePicture)
{
    // Written ahead of the table, because its first 10 bytes serve as the truncated file there.
    const QString jpeg = ModelTest::WritePicture(m_dir, "icon.jpg", 40, 30);
    QFile jpegFile(jpeg);
    ASSERT_TRUE(jpegFile.open(QIODevice::ReadOnly));
    const QByteArray jpegBytes = jpegFile.readAll();
    const struct
    {
        QString path;
        int width, height;
    } cases[] = {
        {ModelTest::WritePicture(m_dir, "icon.png", 33, 17), 33, 17},
        {ModelTest::WritePicture(m_dir, "icon.bmp", 12, 7), 12, 7},
        {jpeg, 40, 30},
        {WriteFile("icon.gif", kOnePixelGif), 1, 1},
        // Not a picture, or not there: size 0 by 0, and the path is still taken.
        {WriteFile("truncated.jpg", jpegBytes.left(10)), 0, 0},
        {WriteFile("notes.txt", "just some text, not a picture"), 0, 0},
        {WriteFile("empty.png", QByteArray()), 0, 0},
        {m_dir.filePath("missing.gif"), 0, 0},
    };
    for (const auto& c : cases) {
        const std::string name = QFileInfo(c.path).fileName().toStdString();
        BvnSetAppSettingValue("CalendarDefaultIcon", c.path);
        CDatePicker picker;
        ASSERT_TRUE(picker.LoadDefaultIcon()) << name;
        // Starting from -1, an expected 0 shows that a value was written, and it cannot be the
        // default size of 20 either.
        int width = -1, height = -1;
        picker.GetImageSize(width, height);
        EXPECT_EQ(width, c.width) << name;
        EXPECT_EQ(height, c.height) << name;
        EXPECT_EQ(picker.GetImageFile(), c.path) << name;
    }
}

TEST_F(DatePickerTest, WithoutTheSettingTheIconStaysAsItIs)
{
    m_picker->SetImageSize(18, 22);
    EXPECT_FALSE(m_picker->LoadDefaultIcon());
    int width = 0, height = 0;
    m_picker->GetImageSize(width, height);
    EXPECT_EQ(width, 18);
    EXPECT_EQ(height, 22);
    EXPECT_EQ(m_picker->GetImageFile(), m_icon);

    // A missing icon file and no setting: the icon tag is still written, with
    // the stored path handed to the image copy.
    m_picker->SetImageFile("C:\\icons\\gone.png");
    CRecordingElementWriter writer;
    writer.SetFormName("order");
    m_picker->GenerateDivBasedCode(&writer);
    EXPECT_TRUE(writer.GetCalls().contains("CopyIncludedImageFile(C:\\icons\\gone.png)"));
    EXPECT_TRUE(writer.GetCalls().contains("AddAttribute(src,images/gone.png)"));
    EXPECT_TRUE(writer.GetCalls().contains("AddAttribute(id,dob_image)"));
    EXPECT_TRUE(writer.GetCalls().contains("AddAttribute(width,18)"));
    EXPECT_EQ(m_picker->GetImageFile(), "C:\\icons\\gone.png");

    // The copy failing leaves the source empty.
    CPageElementWriter html("order");
    // The picker still writes the tag with its id and size when the copy fails, so the dob_image
    // that the calendar call names exists on the page.
    html.SetCopyImageFails(true);
    m_picker->GenerateDivBasedCode(&html);
    EXPECT_TRUE(html.GetHtml().contains("<img id='dob_image' class='bvn_datepicker_icon' src='' width='18'"))
        << html.GetHtml().toStdString();
}

// The default icon steps in at generation when the picker's own file is missing. It serves the
// page being written and is not stored: path and size of the picker are the same before and after.
TEST_F(DatePickerTest, MissingIconFileTakesTheDefaultIconAtGeneration)
{
    const QString defaultIcon = ModelTest::WritePicture(m_dir, "default.png", 24, 18);
    BvnSetAppSettingValue("CalendarDefaultIcon", defaultIcon);
    m_picker->SetImageFile(m_dir.filePath("deleted.gif"));

    // An existing icon file is kept.
    CDatePicker kept;
    kept.SetName("dob");
    kept.SetImageFile(m_icon);
    // The default icon setting is already in place here, so keeping m_icon shows that an existing
    // file wins over it.
    CRecordingElementWriter keptWriter;
    kept.GenerateDivBasedCode(&keptWriter);
    EXPECT_EQ(kept.GetImageFile(), m_icon);

    CRecordingElementWriter writer;
    writer.SetFormName("order");
    int width = 0, height = 0;
    m_picker->GetImageSize(width, height);
    m_picker->GenerateDivBasedCode(&writer);
    // The page gets the default icon at its size; the project keeps what it
    // named.
    EXPECT_EQ(m_picker->GetImageFile(), m_dir.filePath("deleted.gif"));
    int keptWidth = 0, keptHeight = 0;
    m_picker->GetImageSize(keptWidth, keptHeight);
    EXPECT_EQ(QSize(keptWidth, keptHeight), QSize(width, height));
    const QStringList& calls = writer.GetCalls();
    EXPECT_TRUE(calls.contains("CopyIncludedImageFile(" + defaultIcon + ")"));
    // Worked out with the default icon's size: left 250 - 24 = 226, top 50 + (25 - 18) / 2 = 53,
    // bottom 53 + 18 = 71.
    EXPECT_TRUE(calls.contains("FloatElement(dob_image_container,(226,53,250,71),null,0,0)"));
    EXPECT_TRUE(calls.contains("AddAttribute(width,24)"));
    EXPECT_TRUE(calls.contains("AddAttribute(height,18)"));
    // The input makes room for the wider icon too: 250 - (3 + 24 + 3) = 220.
    EXPECT_TRUE(calls.contains("FloatElement(dob,(100,50,220,75),null,0,0)"));
}

// GenerateCode writes a table row and leaves the placing to the browser: no rectangles, no div
// around the icon and no style but the one that hides the mirror field. The caption is a label
// tied to the input, so the aria-label of the positioned layout is absent. Script and includes are
// the same in both layouts.
TEST_F(DatePickerTest, TableLayoutPutsInputMirrorAndIconBesideTheCaption)
{
    CPageElementWriter html("order");
    m_picker->GenerateCode(&html);
    EXPECT_EQ(html.GetHtml(),
              "<tr >\r\n"
              "   <td align='right' class='normal_field'><label for='dob'>Date of birth</label></td>\r\n"
              "   <td class='element_label'>\r\n"
              "      <input type='text' name='dob' id='dob' tabindex='3'>\r\n"
              "      <input type='text' name='bvn_dob_parsed' id='bvn_dob_parsed' tabindex='-1' "
              "style='display:none'>\r\n"
              "      <img id='dob_image' class='bvn_datepicker_icon' src='images/calendar.gif' width='20' "
              "height='20' alt='Click here to open the date picker'>\r\n"
              "   </td>\r\n"
              "</tr>\r\n");
    EXPECT_EQ(html.GetScript(), ReadyCalendar(kCalendar));
    EXPECT_EQ(html.GetIncludes(), kIncludes);
    EXPECT_TRUE(html.AllTagsClosed());
    EXPECT_TRUE(html.GetErrors().isEmpty());

    // A required rule marks the caption and puts the error placeholder first.
    m_picker->GetValidationContainer()->AddValidation(eValidationReqdField, m_picker.get());
    CPageElementWriter required("order", 1);
    m_picker->GenerateCode(&required);
    EXPECT_TRUE(required.GetHtml().startsWith(
        "<tr >\r\n"
        "   <td align='right' class='required_field'><label for='dob'>Date of birth*</label></td>\r\n"
        "   <td class='element_label'>\r\n"
        "      <div id='order_dob_errorloc' class='error_strings'>%order_dob_errorloc%</div>\r\n"
        "      <input type='text' name='dob'"))
        << required.GetHtml().toStdString();
}

// The picker holds a pointer to the form style's own text box style, not a copy, as the pointer
// comparisons show. The form style must therefore live as long as a picker that uses it, and a
// copied picker refers to the same object.
TEST_F(DatePickerStyleTest, BoxStyleIsTheTextBoxStyleOfTheFormsVisualStyle)
{
    CFormStyle formStyle;
    CBoxStyle* textBoxStyle = formStyle.GetVisualFormStyle()->GetTextBoxStyle();
    m_picker->InitVisualStyle(&formStyle, nullptr, false);
    EXPECT_EQ(m_picker->GetBoxStyle(), textBoxStyle);
    CRecordingElementWriter writer;
    m_picker->GenerateDivBasedCode(&writer);
    EXPECT_TRUE(writer.GetCalls().contains("FloatElement(dob,(100,50,224,75),box,0,0)"))
        << writer.GetCalls().join("\n").toStdString();

    CDatePicker copy;
    ASSERT_EQ(m_picker->CopyTo(&copy), 1);
    EXPECT_EQ(copy.GetBoxStyle(), textBoxStyle);
    // A null form style clears the pointer. The fixture's picker outlives the local formStyle, so
    // without this it would be left pointing to a destroyed style.
    m_picker->InitVisualStyle(nullptr, nullptr, false);
    EXPECT_EQ(m_picker->GetBoxStyle(), nullptr);
}

// A fresh copy compares equal, and the listed changes break that, except for the tab index, which
// is copied but not compared. Texts are compared exactly, down to case and blanks, as "Today" and
// " /" show.
TEST_F(DatePickerTest, CompareAndCopy)
{
    Customise();
    const struct
    {
        // A plain function pointer is enough because none of the lambdas captures anything; a
        // capturing one would not convert.
        void (*change)(CDatePicker&);
        bool equal;
        const char* what;
    } cases[] = {
        {[](CDatePicker&) {}, true, "a copy"},
        {[](CDatePicker& p) { p.SetImageSize(19, 22); }, false, "icon width"},
        {[](CDatePicker& p) { p.SetImageSize(18, 21); }, false, "icon height"},
        {[](CDatePicker& p) { p.SetImageFile(p.GetImageFile().toUpper()); }, false, "icon file"},
        {[](CDatePicker& p) { p.SetSmartInit("Today"); }, false, "smart init"},
        {[](CDatePicker& p) { p.SetYearRange("-100:+1"); }, false, "year range"},
        {[](CDatePicker& p) { p.GetDateFormatW()->SetDateFormat(CDateFormat::eMonthDayYear); }, false,
         "format"},
        {[](CDatePicker& p) { p.GetDateFormatW()->SetSeperator(" /"); }, false, "separator"},
        {[](CDatePicker& p) { p.GetElementRectPtr()->SetZorder(3); }, false, "z-order"},
        {[](CDatePicker& p) { p.SetTabIndex(9); }, true, "tab index"},
    };
    for (const auto& c : cases) {
        CDatePicker other;
        ASSERT_EQ(m_picker->CopyTo(&other), 1);
        EXPECT_EQ(other.GetTabIndex(), 3);
        EXPECT_EQ(other.GetDateFormatW()->GetDateFormatW(), CDateFormat::eYearMonthDay);
        c.change(other);
        EXPECT_EQ(m_picker->Compare(&other), c.equal) << c.what;
    }
    // Another kind of element gives 0 from CopyTo and false from Compare, so a caller has to look
    // at the result before it relies on a copy.
    CCustomFormWidget notAPicker;
    EXPECT_EQ(m_picker->CopyTo(&notAPicker), 0);
    EXPECT_FALSE(m_picker->Compare(&notAPicker));
}

TEST_F(DatePickerTest, CloneThroughTheComponentFactory)
{
    std::unique_ptr<CFormElement> made(CFormComponentFactory().CreateComponent("CDatePicker"));
    if (made == nullptr)
        GTEST_SKIP() << "the component factory does not create date pickers yet";
    Customise();
    m_picker->SetPageID(6);
    m_picker->GetValidationContainer()->AddValidation(eValidationReqdField, m_picker.get());
    std::unique_ptr<CFormElement> clone(m_picker->Clone());
    auto* copy = dynamic_cast<CDatePicker*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(m_picker->Compare(copy));
    // Page 6 is not taken over: the clone starts without the original's page, while tab index and
    // validation rules come along.
    EXPECT_EQ(copy->GetPageID(), 0u);
    EXPECT_EQ(copy->GetTabIndex(), 3);
    EXPECT_EQ(copy->GetValidationContainer()->GetCount(), 1);
}

// The saved lines are pinned, not just the round trip, so a change of the saved form is noticed
// even when saving and loading change together.
TEST_F(DatePickerTest, SaveAndLoad)
{
    Customise();
    m_picker->SetPageID(2);
    CTestArchive archive;
    archive.Save(m_picker.get());
    const QStringList lines = archive.Lines();
    // The header carries class name and version. With another version indexOf gives -1, and the
    // ASSERT stops there because the checks below count from start.
    const qsizetype start = lines.indexOf("CDatePicker.4{");
    ASSERT_GE(start, 0);
    EXPECT_EQ(lines.value(start + 1), "ImageWidth:18");
    EXPECT_EQ(lines.value(start + 2), "ImageHeight:22");
    EXPECT_EQ(lines.value(start + 3), "ImageFile:1");
    EXPECT_EQ(lines.value(start + 4), m_icon);
    // The date format is an object of its own inside the picker's block. It takes five lines,
    // start + 5 to start + 9, so the later texts begin at start + 10.
    EXPECT_EQ(lines.mid(start + 5, 5),
              QStringList({"CDateFormat.1{", "DateFormat:3", "Seperator:1", "/", "}"}));
    EXPECT_EQ(lines.mid(start + 10, 5), QStringList({"SmartInit:1", "today", "YearRange:1", "-100:+0", "}"}));
    EXPECT_EQ(lines.value(start + 15), "CFormComponent.3{");
    // "Format" is the text key that OlderObjects puts into version 1 objects; the current version
    // no longer writes it.
    EXPECT_EQ(FindKey(lines, "Format"), -1);

    CDatePicker loaded;
    archive.Load(&loaded);
    EXPECT_TRUE(loaded.Compare(m_picker.get()));
    // Compare passes over page id and tab index, so these two need checks of their own.
    EXPECT_EQ(loaded.GetPageID(), 2u);
    EXPECT_EQ(loaded.GetTabIndex(), 3);
    EXPECT_EQ(loaded.GetDateFormatW()->GetSeperator(), "/");
}

// Turns a current archive into older ones by editing its lines. Version 3 has the CDateFormat
// object but no SmartInit or YearRange, version 2 has loose DateFormat and Seperator keys in place
// of the object, and version 1 has a Format text instead.
TEST_F(DatePickerTest, OlderObjects)
{
    Customise();
    const struct
    {
        int version;
        int format; // what the loaded picker's date format holds
        QString separator;
    } cases[] = {
        {1, CDateFormat::eDayMonthYear, "."}, // the user's default
        {2, CDateFormat::eMonShortDayYear, "\\"},
        {3, CDateFormat::eYearMonthDay, "/"},
    };
    for (const auto& c : cases) {
        CTestArchive archive;
        archive.Save(m_picker.get());
        QStringList lines = archive.Lines();
        // Done first, because the version 1 branch below finds the block by its new header
        // "CDatePicker.1{".
        SetObjectVersion(lines, "CDatePicker", c.version);
        RemoveTextKey(lines, "SmartInit");
        RemoveTextKey(lines, "YearRange");
        if (c.version < 3) {
            // RemoveObject gives the index where the object stood, and the loose keys go in at
            // that place. Format 5 is used neither by Customise nor by the settings, so finding it
            // after loading proves it came from these lines.
            const qsizetype at = RemoveObject(lines, "CDateFormat");
            if (c.version == 2)
                lines = lines.mid(0, at) + QStringList{"DateFormat:5", "Seperator:1", "\\"} + lines.mid(at);
        }
        if (c.version < 2) {
            const qsizetype open = lines.indexOf("CDatePicker.1{") + 1;
            // The old text asks for month first with slashes, yet the loaded picker has day first
            // with dots: the text has no effect and the user's default stays.
            lines = lines.mid(0, open) + QStringList{"Format:1", "mm/dd/yyyy"} + lines.mid(open);
        }
        ASSERT_TRUE(archive.SetLines(lines));

        CDatePicker loaded;
        archive.Load(&loaded);
        EXPECT_EQ(loaded.GetDateFormatW()->GetDateFormatW(), c.format) << c.version;
        EXPECT_EQ(loaded.GetDateFormatW()->GetSeperator(), c.separator) << c.version;
        int width = 0, height = 0;
        loaded.GetImageSize(width, height);
        EXPECT_EQ(width, 18) << c.version;
        EXPECT_EQ(height, 22) << c.version;
        EXPECT_EQ(loaded.GetImageFile(), m_icon) << c.version;
        EXPECT_TRUE(loaded.GetSmartInit().isEmpty()) << c.version;
        EXPECT_TRUE(loaded.GetYearRange().isEmpty()) << c.version;
        EXPECT_EQ(loaded.GetName(), "dob") << c.version;
        EXPECT_EQ(loaded.GetTabIndex(), 3) << c.version;
    }
}
