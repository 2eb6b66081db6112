/*
 * Checks the locale settings of a form: the culture name, the date format and the first day of the
 * week, and the script calls made from them. Unset values have their own markers, an empty format
 * and -1, and the tests follow how setting, selecting, copying and resetting move between these
 * and real values. The generated calls are caught by a recording writer and compared as text.
 * Number formatting and reading are checked against the culture scripts of the runtime and a
 * shared table of readings, both found relative to this source file.
 */
#include <memory>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>

#include "FormLocale.h"
#include "RecordingElementWriter.h"
#include "TestArchive.h"
#include "qtprinters.h"

namespace {

// The include as the recording writer notes it: the call with its arguments in brackets. It comes
// first for every locale tested here.
const QString kGlobalizeInclude = QStringLiteral("IncludeJSFile(globalize\\globalize.js,1)");

QStringList CodeCalls(const CLocaleInfo& locale)
{
    CRecordingElementWriter writer;
    // Checked inside the helper, so each use also confirms that generation reported success. A
    // failure is noted, but the recorded calls are still returned.
    EXPECT_TRUE(locale.GenerateCode(&writer));
    return writer.GetCalls();
}

} // namespace

TEST(FormLocaleTest, NewLocaleUsesTheCultureDefaults)
{
    CLocaleInfo locale;
    EXPECT_EQ(locale.GetLocaleName(), QStringLiteral("en-US"));
    EXPECT_TRUE(locale.IsDefault());
    // Empty means that the user chose no format; GetUsersFinalDateFormat then falls back to the
    // original format, "yyyy-MM-dd" for a new object.
    EXPECT_TRUE(locale.GetDateFormatEx().isEmpty());
    EXPECT_EQ(locale.GetFirstDayOfWeek(), -1);
    EXPECT_EQ(locale.GetUsersFinalDateFormat(), QStringLiteral("yyyy-MM-dd"));
    EXPECT_EQ(CodeCalls(locale), QStringList{kGlobalizeInclude}) << "only the Globalize script";

    locale.SetDateFormatEx(QStringLiteral("dd/MM/yyyy"));
    EXPECT_EQ(locale.GetUsersFinalDateFormat(), QStringLiteral("dd/MM/yyyy"));
    // Differs from the default name in case alone, which is enough to make IsDefault false.
    locale.SetLocaleName(QStringLiteral("en-us"));
    EXPECT_FALSE(locale.IsDefault()) << "the name is compared exactly";
}

TEST(FormLocaleTest, GeneratedIncludesAndScript)
{
    struct Case
    {
        const char* name;
        const char* format;
        int firstDay;
        const char* cultureInclude; // empty: none
        const char* script;         // null: no script call
    };
    // The script is built in a fixed order: culture, date pattern, first day. Selecting the
    // culture has to come first, because Globalize.culture() without a name returns the current
    // one, and the later lines change that. The default culture adds no selection, so its script
    // starts with a line break. A first day of 0 is a real choice and is written; -1 writes
    // nothing. Quotes inside a pattern are escaped so that they do not end the script string.
    const Case cases[] = {
        {"en-US", "", -1, "", nullptr},
        {"en-US", "", 1, "", "\r\nGlobalize.culture().calendars.standard.firstDay = 1;"},
        {"en-US", "", 0, "", "\r\nGlobalize.culture().calendars.standard.firstDay = 0;"},
        {"de-DE", "dd.MM.yyyy", -1, "globalize\\cultures\\globalize.culture.de-DE.js",
         "Globalize.culture('de-DE')\r\nGlobalize.culture().calendars.standard.patterns.d = \"dd.MM.yyyy\";"},
        {"de-DE", "", -1, "globalize\\cultures\\globalize.culture.de-DE.js", "Globalize.culture('de-DE')"},
        {"fr-FR", "d/M/yy", 1, "globalize\\cultures\\globalize.culture.fr-FR.js",
         "Globalize.culture('fr-FR')\r\nGlobalize.culture().calendars.standard.patterns.d = \"d/M/yy\";"
         "\r\nGlobalize.culture().calendars.standard.firstDay = 1;"},
        {"zh-Hans", "", -1, "globalize\\cultures\\globalize.culture.zh-Hans.js",
         "Globalize.culture('zh-Hans')"},
        {"en-US", "d \"de\" MMMM", -1, "",
         "\r\nGlobalize.culture().calendars.standard.patterns.d = \"d \\\"de\\\" MMMM\";"},
        // Names that are no culture name are written as the default culture.
        {"../x", "", -1, "", nullptr},
        {"../x", "d.M.yyyy", 1, "",
         "\r\nGlobalize.culture().calendars.standard.patterns.d = \"d.M.yyyy\";"
         "\r\nGlobalize.culture().calendars.standard.firstDay = 1;"},
        {"de-DE');alert(1);//", "", -1, "", nullptr},
        {"de DE", "", -1, "", nullptr},
        {"..\\..\\evil", "", -1, "", nullptr},
        {"", "", -1, "", nullptr},
        {"d\u00e9-DE", "", -1, "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CLocaleInfo locale;
        locale.SetLocaleName(QString::fromUtf8(c.name));
        locale.SetDateFormatEx(QString::fromUtf8(c.format));
        locale.SetFirstDayOfWeek(c.firstDay);
        QStringList expected{kGlobalizeInclude};
        // Tests the first character, so an empty string means no include. The script below uses a
        // null pointer for the same purpose.
        if (*c.cultureInclude)
            expected.append(QStringLiteral("IncludeJSFile(%1,1)").arg(QString::fromUtf8(c.cultureInclude)));
        if (c.script)
            expected.append(QStringLiteral("AddJavaScriptCode(%1)").arg(QString::fromUtf8(c.script)));
        EXPECT_EQ(CodeCalls(locale), expected);
        EXPECT_EQ(locale.GetLocaleName(), QString::fromUtf8(c.name)) << "the stored name stays";
    }
}

TEST(FormLocaleTest, SavesAndLoadsTheStoredText)
{
    CLocaleInfo locale;
    // A name that is not written to the page still has to survive saving, so the file keeps what
    // was entered.
    locale.SetLocaleName(QStringLiteral("../x"));
    locale.SetDateFormatEx(QStringLiteral("dd.MM.yyyy"));
    locale.SetFirstDayOfWeek(1);
    locale.SetDateFormatOriginal(QStringLiteral("d.M.yyyy"));
    CTestArchive archive;
    archive.Save(&locale);
    // Text fields are stored as a line count followed by the line, while the first day is a plain
    // number: its "1" is the value itself, not a count.
    EXPECT_EQ(
        archive.BodyLines(),
        (QStringList{QStringLiteral("CLocaleInfo.1{"), QStringLiteral("LocaleName:1"), QStringLiteral("../x"),
                     QStringLiteral("DateFormat:1"), QStringLiteral("dd.MM.yyyy"),
                     QStringLiteral("FirstDayOfWeek:1"), QStringLiteral("DateFormatOriginal:1"),
                     QStringLiteral("d.M.yyyy"), QStringLiteral("}")}));

    CLocaleInfo loaded;
    archive.Load(&loaded);
    EXPECT_EQ(loaded.GetLocaleName(), QStringLiteral("../x"));
    EXPECT_EQ(loaded.GetDateFormatEx(), QStringLiteral("dd.MM.yyyy"));
    EXPECT_EQ(loaded.GetFirstDayOfWeek(), 1);
    // Clears the user's format, so the next check sees the original one and proves that it was
    // loaded too.
    loaded.ResetToLocaleDefaults();
    EXPECT_EQ(loaded.GetUsersFinalDateFormat(), QStringLiteral("d.M.yyyy"));
    // Still written as the default culture after loading.
    EXPECT_EQ(CodeCalls(loaded), QStringList{kGlobalizeInclude});
}

TEST(FormLocaleTest, DefaultsAndCultureSelection)
{
    CLocaleInfo locale;
    locale.SetLocaleName(QStringLiteral("de-DE"));
    // Sets concrete values for the default culture, including a format and first day 0.
    // ResetToLocaleDefaults below instead goes back to the unset markers.
    locale.InitToDefaults();
    EXPECT_EQ(locale.GetLocaleName(), QStringLiteral("en-US"));
    EXPECT_EQ(locale.GetDateFormatEx(), QStringLiteral("M/d/yyyy"));
    EXPECT_EQ(locale.GetFirstDayOfWeek(), 0);
    EXPECT_EQ(locale.GetUsersFinalDateFormat(), QStringLiteral("M/d/yyyy"));

    locale.ResetToLocaleDefaults();
    EXPECT_TRUE(locale.GetDateFormatEx().isEmpty());
    EXPECT_EQ(locale.GetFirstDayOfWeek(), -1);

    // An entry of the culture list carries its pattern as its date format.
    CLocaleInfo entry;
    entry.SetLocaleName(QStringLiteral("de-DE"));
    entry.SetDateFormatEx(QStringLiteral("dd.MM.yyyy"));
    entry.SetFirstDayOfWeek(1);
    // Values unlike those of the entry, so it shows whether selecting a culture overwrites the
    // user's own choices.
    locale.SetDateFormatEx(QStringLiteral("yy/M/d"));
    locale.SetFirstDayOfWeek(6);
    locale.SelectLocale(&entry);
    EXPECT_EQ(locale.GetLocaleName(), QStringLiteral("de-DE"));
    EXPECT_EQ(locale.GetDateFormatEx(), QStringLiteral("yy/M/d")) << "the user's choices stay";
    EXPECT_EQ(locale.GetFirstDayOfWeek(), 6);
    // With the user's format gone, the pattern taken over from the entry appears: selecting stored
    // the entry's date format as the original format.
    locale.ResetToLocaleDefaults();
    EXPECT_EQ(locale.GetUsersFinalDateFormat(), QStringLiteral("dd.MM.yyyy"));
}

TEST(FormLocaleTest, CopyCloneAndCompare)
{
    CLocaleInfo source;
    source.SetLocaleName(QStringLiteral("de-DE"));
    source.SetDateFormatEx(QStringLiteral("dd.MM.yyyy"));
    source.SetFirstDayOfWeek(1);
    source.SetDateFormatOriginal(QStringLiteral("d.M.yyyy"));

    CLocaleInfo target;
    target.SetFirstDayOfWeek(3);
    target.SetDateFormatEx(QStringLiteral("M/d"));
    // With true, the copy fills only fields that still have their unset marker; the 3 and "M/d"
    // set above therefore stay.
    source.CopyTo(&target, true);
    EXPECT_EQ(target.GetFirstDayOfWeek(), 3) << "only where unset";
    EXPECT_EQ(target.GetDateFormatEx(), QStringLiteral("M/d"));

    CLocaleInfo unset;
    source.CopyTo(&unset, true);
    EXPECT_EQ(unset.GetFirstDayOfWeek(), 1);
    EXPECT_EQ(unset.GetDateFormatEx(), QStringLiteral("dd.MM.yyyy"));
    EXPECT_EQ(unset.GetLocaleName(), QStringLiteral("en-US")) << "the name is never copied";
    EXPECT_EQ(unset.GetUsersFinalDateFormat(), QStringLiteral("dd.MM.yyyy"));

    // Without the flag the same fields are overwritten, whatever the target held.
    source.CopyTo(&target);
    EXPECT_EQ(target.GetFirstDayOfWeek(), 1);
    EXPECT_EQ(target.GetDateFormatEx(), QStringLiteral("dd.MM.yyyy"));

    // The caller owns the clone. Its name stays at the default, as with CopyTo.
    std::unique_ptr<CLocaleInfo> clone(source.Clone());
    EXPECT_EQ(clone->GetLocaleName(), QStringLiteral("en-US"));
    EXPECT_TRUE(clone->Compare(&source)) << "names are not compared";
    clone->ResetToLocaleDefaults();
    // The clone falls back to the format of a new locale and not to the source's "d.M.yyyy", so
    // the original format is not carried over by cloning.
    EXPECT_EQ(clone->GetUsersFinalDateFormat(), QStringLiteral("yyyy-MM-dd"));
    EXPECT_FALSE(clone->Compare(&source));

    CLocaleInfo caseOnly;
    source.CopyTo(&caseOnly);
    caseOnly.SetDateFormatEx(QStringLiteral("DD.MM.YYYY"));
    EXPECT_FALSE(caseOnly.Compare(&source)) << "case counts";
    // Restores the format first, so that the first day, 2 against 1, is the only difference left.
    caseOnly.SetDateFormatEx(QStringLiteral("dd.MM.yyyy"));
    caseOnly.SetFirstDayOfWeek(2);
    EXPECT_FALSE(caseOnly.Compare(&source));
}

TEST(FormLocaleTest, ArrayOwnsItsEntries)
{
    CLocaleInfoArray cultures;
    EXPECT_EQ(cultures.GetAt(0), nullptr);
    auto* german = new CLocaleInfo;
    german->SetLocaleName(QStringLiteral("de-DE"));
    // Add returns the index of the new entry, and the array takes over the pointer.
    EXPECT_EQ(cultures.Add(new CLocaleInfo), 0);
    EXPECT_EQ(cultures.Add(german), 1);
    EXPECT_EQ(cultures.GetAt(1), german);
    cultures.RemoveAt(0);
    EXPECT_EQ(cultures.GetCount(), 1);
    // The later entry moved down from index 1 to 0, so indexes held from before a removal are out
    // of date.
    EXPECT_EQ(cultures.GetAt(0), german);
    // An index past the end is ignored.
    cultures.RemoveAt(3);
    EXPECT_EQ(cultures.GetCount(), 1);
    // Empties the array but leaves it usable: the next line adds to it again.
    cultures.Destroy();
    EXPECT_EQ(cultures.GetCount(), 0);
    cultures.Add(new CLocaleInfo); // freed by the destructor
}

// Numbers are written and read as the culture script of the page writes and
// reads them, for every culture the pages have: grouped by threes, the
// culture's decimal sign and minus; a text read one way or not at all.
TEST(FormLocaleTest, NumbersAsEveryCultureScriptWritesThem)
{
    // Built from the path of this source file, so the test needs the source tree in place where it
    // runs.
    const QDir cultures(QFileInfo(QStringLiteral(__FILE__))
                            .dir()
                            .filePath(QStringLiteral("../../runtime/client/globalize/cultures")));
    const QStringList files = cultures.entryList({QStringLiteral("globalize.culture.*.js")}, QDir::Files);
    // Without this, a wrong path would give an empty list and the loop below would pass without
    // checking anything.
    ASSERT_GE(files.size(), 40) << cultures.path().toStdString();
    // Captures the culture name, the minus sign, the group separator and the decimal sign. The dot
    // does not match a line break by default, so name and number format must stand on one line,
    // with the three signs in this order.
    static const QRegularExpression format(
        QStringLiteral("\"name\":\"([^\"]+)\".*\"numberFormat\":\\{\"-\":\"([^\"]*)\",\",\":\"([^\"]*)\","
                       "\"\\.\":\"([^\"]*)\"\\}"));
    for (const QString& name : files) {
        QFile file(cultures.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QRegularExpressionMatch m = format.match(QString::fromUtf8(file.readAll()));
        ASSERT_TRUE(m.hasMatch()) << name.toStdString();
        CLocaleInfo locale;
        locale.SetLocaleName(m.captured(1));
        const QString minus = m.captured(2), group = m.captured(3), decimal = m.captured(4);
        // With "-" as minus, "." as group separator and "," as decimal sign this gives
        // "-1.234.567,25". The fraction .25 is exact in binary, so rounding plays no part.
        const QString written = minus + "1" + group + "234" + group + "567" + decimal + "25";
        EXPECT_EQ(locale.FormatNumber(-1234567.25), written) << name.toStdString();
        double value = 0;
        EXPECT_TRUE(locale.ReadNumber(written, &value)) << name.toStdString();
        EXPECT_DOUBLE_EQ(value, -1234567.25) << name.toStdString();
        // The Unicode minus sign U+2212 has to be accepted in every culture, whichever sign that
        // culture writes.
        EXPECT_TRUE(locale.ReadNumber(QString(QChar(0x2212)) + "7", &value) && value == -7)
            << name.toStdString();
    }
    CLocaleInfo german;
    german.SetLocaleName("de-DE");
    struct SCase
    {
        QString text;
        bool read;
        double value;
    };
    // In German the dot groups and the comma is the decimal sign. "1.234" is 1234, but "1.5",
    // "12.5" and "1.23.456" are refused because a group must have three digits, rather than being
    // taken as decimals. Spaces around the number are allowed and digits before the comma may be
    // missing, but not those after it.
    for (const SCase& c : {SCase{"1,5", true, 1.5}, SCase{"1.234", true, 1234}, SCase{" 12,50 ", true, 12.5},
                           SCase{",5", true, 0.5}, SCase{"1.5", false, 0}, SCase{"12.5", false, 0},
                           SCase{"1,2,3", false, 0}, SCase{"5,", false, 0}, SCase{"2,5 kg", false, 0},
                           SCase{"", false, 0}, SCase{"1.23.456", false, 0}}) {
        // The value is compared only after a successful read; for refused texts the test says
        // nothing about what it holds.
        double value = -99;
        EXPECT_EQ(german.ReadNumber(c.text, &value), c.read) << c.text.toStdString();
        if (c.read)
            EXPECT_DOUBLE_EQ(value, c.value) << c.text.toStdString();
    }
    // Written in short form, without the digits that the inexact binary value of 0.1 would add; a
    // whole number gets no decimal sign.
    EXPECT_EQ(german.FormatNumber(0.1), "0,1");
    EXPECT_EQ(german.FormatNumber(3), "3");
}

// The designer reads every text of the table of number readings (which the
// page's and the form processor's readers are checked against too) to the
// number given, or to none.
TEST(FormLocaleTest, ReadsEveryTextAsThePageAndTheProcessorDo)
{
    QFile file(QFileInfo(QStringLiteral(__FILE__))
                   .dir()
                   .filePath(QStringLiteral("../../runtime/tests/number_readings.json")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    const QJsonArray cases = QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("cases")).toArray();
    // Malformed JSON or a missing "cases" entry yields an empty array here, which this check turns
    // into a failure.
    ASSERT_GT(cases.size(), 50);
    for (const QJsonValue& entry : cases) {
        // Each entry holds the culture name, the text, and the expected number or null when the
        // text must be refused.
        const QJsonArray c = entry.toArray();
        CLocaleInfo locale;
        locale.SetLocaleName(c.at(0).toString());
        const QString text = c.at(1).toString();
        double value = 0;
        const bool read = locale.ReadNumber(text, &value);
        SCOPED_TRACE((c.at(0).toString() + u' ' + text).toStdString());
        EXPECT_EQ(read, !c.at(2).isNull());
        if (read && !c.at(2).isNull())
            EXPECT_EQ(value, c.at(2).toDouble());
    }
}
