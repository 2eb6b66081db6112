#pragma once

#include <QString>

class CAbstractArchiver;

// How a date field writes a date: one of five fixed token patterns and the
// separator between its parts, convertible into the notations of the
// calendar script, the server script, the Windows calendar controls, a
// display text, an example date and a fixed constant.
class CDateFormat
{
public:
    enum EDateFormat : int {
        eMonthDayYear = 1,    // [MONTH_NUM][SEP][MONTH_DAY][SEP][YEAR_4]
        eDayMonthYear = 2,    // [MONTH_DAY][SEP][MONTH_NUM][SEP][YEAR_4]
        eYearMonthDay = 3,    // [YEAR_4][SEP][MONTH_NUM][SEP][MONTH_DAY]
        eDayMonShortYear = 4, // [MONTH_DAY][SEP][MONTH_SHORT][SEP][YEAR_4]
        eMonShortDayYear = 5, // [MONTH_SHORT][SEP][MONTH_DAY][SEP][YEAR_4]
    };

    // Starts from the user's last saved choice (format 1 with "-" without one).
    CDateFormat();
    CDateFormat(EDateFormat format, const QString& separator);
    CDateFormat(const CDateFormat& other) = default;
    CDateFormat& operator=(const CDateFormat& other) = default;
    virtual ~CDateFormat();
    virtual int Save(CAbstractArchiver* archiver);
    virtual int Load(CAbstractArchiver* archiver);

    EDateFormat GetDateFormatW() const { return m_eDateFormat; }
    void SetDateFormat(EDateFormat format) { m_eDateFormat = format; }
    QString GetSeperator() const { return m_strSeperator; }
    void SetSeperator(const QString& separator) { m_strSeperator = separator; }
    // The separators the user may choose, comma-separated.
    static QString GetSeperatorSet();

    void CopyTo(CDateFormat* target) const;
    // Equal format values and exactly equal separators.
    bool Compare(const CDateFormat* other) const;

    // The token pattern of the format value; empty for a value outside 1..5.
    QString GetInternalFormatString() const;
    QString GetJSCalendarFormat() const; // strftime notation, "%" of the pattern doubled
    QString GetStrFtimeFormat() const;
    QString GetPHPCalendarFormat() const;
    QString GetMSCalendarFormat() const;
    QString GetFormatDispString() const;
    QString GetExampleDateString() const;
    QString GetStringConst() const; // independent of the separator

    // The user settings "DateFormat" and "DateFormatSep".
    void LoadFromSettings();
    bool SaveDateSetting() const;

    static QString GetObjectName() { return QStringLiteral("CDateFormat"); }

private:
    QString Convert(const QString& pattern, const char* monthShort, const char* monthNum,
                    const char* monthDay, const char* year4, const QString& separator) const;

    EDateFormat m_eDateFormat = eMonthDayYear;
    QString m_strSeperator = QStringLiteral("-");
};
