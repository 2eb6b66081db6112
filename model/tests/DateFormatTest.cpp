/*
 * Checks the patterns a date format gives for calendar scripts, PHP and display, and how a format
 * is defaulted, compared, copied, saved as a user setting and archived. A format built without
 * arguments reads the user settings, so the fixture removes both entries before and after each
 * test. The helpers change the user settings file itself, so these tests must not run beside
 * others that write it.
 */
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <gtest/gtest.h>

#include "DateFormat.h"
#include "QletConfigControl.h"
#include "TestArchive.h"
#include "testsettings.h"

namespace {

void SetUserSetting(const QString& name, const QString& value)
{
    // ASSERT needs a function returning void, and a failure leaves just this helper, not the test
    // that called it.
    ASSERT_EQ(CQletConfigControl().SaveUserSettingValue(name, value), 1) << name.toStdString();
}

// Takes one value out of the user settings file.
void RemoveUserSetting(const QString& name)
{
    // Stays empty if the file cannot be opened; the code below then writes a file with no values.
    QJsonObject root;
    QFile file(BvnSettingsFilePath(false));
    if (file.open(QIODevice::ReadOnly))
        root = QJsonDocument::fromJson(file.readAll()).object();
    file.close();
    QJsonObject values = root.value("values").toObject();
    values.remove(name);
    // toObject returned a copy, so the shortened object has to be put back into the root.
    root.insert("values", values);
    BvnWriteSettingsFile(false, QJsonDocument(root).toJson());
    QString left;
    ASSERT_EQ(CQletConfigControl().GetUserSettingValue(name, left), 0) << name.toStdString();
}

class DateFormatTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RemoveUserSetting("DateFormat");
        RemoveUserSetting("DateFormatSep");
    }
    void TearDown() override { SetUp(); }
};

// Lets tests build formats from numbers without a pattern, such as 0, 6 or 9.
CDateFormat::EDateFormat Format(int value)
{
    return static_cast<CDateFormat::EDateFormat>(value);
}

} // namespace

// The separator shows up in the patterns, the display text and the example date, but the constant
// keeps its hyphens whatever the separator is.
TEST_F(DateFormatTest, Notations)
{
    const struct
    {
        int format;
        QString separator;
        QString js, php, ms, display, example, constant;
    } cases[] = {
        {3, "/", "%Y/%m/%d", "Y/m/d", "yyy/MM/dd", "YYYY/MM/DD", "2009/03/23", "YYYY-MM-DD"},
        {4, ".", "%d.%b.%Y", "d.M.Y", "dd.MMM.yyy", "DD.MON.YYYY", "23.Mar.2009", "DD-MON-YYYY"},
        {1, "-", "%m-%d-%Y", "m-d-Y", "MM-dd-yyy", "MM-DD-YYYY", "03-23-2009", "MM-DD-YYYY"},
        {2, "\\", "%d\\%m\\%Y", "d\\m\\Y", "dd\\MM\\yyy", "DD\\MM\\YYYY", "23\\03\\2009", "DD-MM-YYYY"},
        {5, ", ", "%b, %d, %Y", "M, d, Y", "MMM, dd, yyy", "MON, DD, YYYY", "Mar, 23, 2009", "MON-DD-YYYY"},
        // The separator goes in last and is not escaped for the calendar script.
        {1, "%", "%m%%d%%Y", "m%d%Y", "MM%dd%yyy", "MM%DD%YYYY", "03%23%2009", "MM-DD-YYYY"},
        {3, "[YEAR_4]", "%Y[YEAR_4]%m[YEAR_4]%d", "Y[YEAR_4]m[YEAR_4]d", "yyy[YEAR_4]MM[YEAR_4]dd",
         "YYYY[YEAR_4]MM[YEAR_4]DD", "2009[YEAR_4]03[YEAR_4]23", "YYYY-MM-DD"},
        // Values outside 1 to 5 have no pattern.
        {0, "-", "", "", "", "", "", ""},
        {6, "-", "", "", "", "", "", ""},
        {-1, "/", "", "", "", "", "", ""},
    };
    for (const auto& c : cases) {
        const CDateFormat format(Format(c.format), c.separator);
        const std::string at = std::to_string(c.format) + " " + c.separator.toStdString();
        EXPECT_EQ(format.GetJSCalendarFormat(), c.js) << at;
        EXPECT_EQ(format.GetStrFtimeFormat(), c.js) << at;
        EXPECT_EQ(format.GetPHPCalendarFormat(), c.php) << at;
        EXPECT_EQ(format.GetMSCalendarFormat(), c.ms) << at;
        EXPECT_EQ(format.GetFormatDispString(), c.display) << at;
        EXPECT_EQ(format.GetExampleDateString(), c.example) << at;
        EXPECT_EQ(format.GetStringConst(), c.constant) << at;
        // Compared for emptiness alone; the full text is checked once below, for format 4.
        EXPECT_EQ(format.GetInternalFormatString().isEmpty(), c.js.isEmpty()) << at;
    }
    EXPECT_EQ(CDateFormat(Format(4), "-").GetInternalFormatString(),
              "[MONTH_DAY][SEP][MONTH_SHORT][SEP][YEAR_4]");
    EXPECT_EQ(CDateFormat::GetSeperatorSet(), "\\,/,-,.");
}

TEST_F(DateFormatTest, NewFormatsStartFromTheUsersLastChoice)
{
    // The stored text is read by its leading number: " 4 days" gives 4, while abc, an empty text
    // and 99999999999, which exceeds a 32-bit int, give 0. A missing format gives 1. A missing
    // separator gives a hyphen, but one stored as empty stays empty.
    const struct
    {
        const char* format; // null: no setting
        const char* separator;
        int value;
        QString expectedSeparator;
    } cases[] = {
        {nullptr, nullptr, 1, "-"}, {"3", "/", 3, "/"}, {"abc", nullptr, 0, "-"},
        {" 4 days", "", 4, ""},     {"", ".", 0, "."},  {"99999999999", "-", 0, "-"},
    };
    for (const auto& c : cases) {
        // The settings outlive a pass of the loop, so each row clears them first.
        SetUp();
        if (c.format)
            SetUserSetting("DateFormat", c.format);
        if (c.separator)
            SetUserSetting("DateFormatSep", c.separator);
        const CDateFormat format;
        EXPECT_EQ(format.GetDateFormatW(), c.value) << (c.format ? c.format : "(none)");
        EXPECT_EQ(format.GetSeperator(), c.expectedSeparator) << (c.format ? c.format : "(none)");

        // An explicit format ignores the settings.
        const CDateFormat explicitFormat(Format(5), " ");
        EXPECT_EQ(explicitFormat.GetDateFormatW(), 5);
        EXPECT_EQ(explicitFormat.GetSeperator(), " ");
    }
}

TEST_F(DateFormatTest, SavedSettingIsTheNextDefault)
{
    CDateFormat chosen(Format(4), ".");
    EXPECT_TRUE(chosen.SaveDateSetting());
    QString text;
    ASSERT_EQ(CQletConfigControl().GetUserSettingValue("DateFormat", text), 1);
    EXPECT_EQ(text, "4");
    ASSERT_EQ(CQletConfigControl().GetUserSettingValue("DateFormatSep", text), 1);
    EXPECT_EQ(text, ".");

    const CDateFormat next;
    EXPECT_TRUE(next.Compare(&chosen));

    // Starts from other values, so a load that did nothing would fail the comparison.
    CDateFormat reloaded(Format(1), "-");
    reloaded.LoadFromSettings();
    EXPECT_TRUE(reloaded.Compare(&chosen));
}

TEST_F(DateFormatTest, CompareAndCopy)
{
    const CDateFormat a(Format(2), "-");
    EXPECT_TRUE(a.Compare(&a));
    EXPECT_FALSE(a.Compare(nullptr));
    // The extra space makes the two unequal, so separators are compared untrimmed.
    const CDateFormat spaced(Format(2), " -");
    EXPECT_FALSE(a.Compare(&spaced));
    const CDateFormat other(Format(3), "-");
    EXPECT_FALSE(a.Compare(&other));

    CDateFormat target(Format(5), "/");
    a.CopyTo(&target);
    EXPECT_TRUE(target.Compare(&a));
    // A null target is accepted and nothing is copied.
    a.CopyTo(nullptr);

    CDateFormat assigned(Format(5), "/");
    assigned = spaced;
    EXPECT_TRUE(assigned.Compare(&spaced));
    const CDateFormat copied(other);
    EXPECT_TRUE(copied.Compare(&other));
}

TEST_F(DateFormatTest, SaveAndLoad)
{
    // The leading space checks that the archive does not trim the separator.
    CDateFormat format(Format(4), " .");
    CTestArchive archive;
    archive.Save(&format);
    EXPECT_EQ(archive.BodyLines(), QStringList({"CDateFormat.1{", "DateFormat:4", "Seperator:1", " .", "}"}));

    CDateFormat loaded(Format(1), "-");
    archive.Load(&loaded);
    EXPECT_TRUE(loaded.Compare(&format));

    // Any stored value comes back, even one no pattern knows.
    CDateFormat unknown(Format(9), "\\");
    archive.Save(&unknown);
    archive.Load(&loaded);
    EXPECT_EQ(loaded.GetDateFormatW(), 9);
    EXPECT_EQ(loaded.GetSeperator(), "\\");
}
