/*
 * Turns a choice of date order and separator into the different notations a form needs for the
 * same date. The format value selects a token pattern, and Convert replaces its tokens with the
 * vocabulary of one target, so format 3 with "/" becomes "Y/m/d" for PHP and "2009/03/23" as the
 * example date. A format value without a pattern gives an empty string in all these notations. The
 * two values come either from the user settings or from a project archive, and they can be written
 * back to both.
 */
#include "DateFormat.h"

#include <QRegularExpression>

#include "EnhArchiver.h"
#include "QletConfigControl.h"

namespace {
const int kDateFormatObjectVersion = 1;
const char kFormatSetting[] = "DateFormat";
const char kSeparatorSetting[] = "DateFormatSep";

// The number a settings text starts with (after leading blanks, with an
// optional sign), as the C library's reading of an integer takes it; 0 when
// the text does not start with one or it does not fit.
int LeadingNumber(const QString& text)
{
    // Built once, on the first call, and shared by later ones. Text after the digits is ignored: "
    // 3abc" gives 3, while "abc" gives 0.
    static const QRegularExpression number(QStringLiteral("^\\s*([+-]?[0-9]+)"));
    const QRegularExpressionMatch match = number.match(text);
    if (!match.hasMatch()) {
        return 0;
    }
    bool ok = false;
    const int value = match.captured(1).toInt(&ok);
    // A number too large for an int has matched the expression but fails in toInt, so it ends as 0
    // too.
    return ok ? value : 0;
}
} // namespace

CDateFormat::CDateFormat()
{
    LoadFromSettings();
}

CDateFormat::CDateFormat(EDateFormat format, const QString& separator)
    : m_eDateFormat(format), m_strSeperator(separator)
{
}

CDateFormat::~CDateFormat() = default;

int CDateFormat::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    ar.StartSavingObject(GetObjectName(), kDateFormatObjectVersion);
    ar.Save(QStringLiteral("DateFormat"), static_cast<qint32>(m_eDateFormat));
    // The key keeps this spelling because Load asks for the same one, and CDatePicker::Load uses
    // it as well for its version 2 data.
    ar.Save(QStringLiteral("Seperator"), m_strSeperator);
    ar.EndSavingObject(GetObjectName());
    return 1;
}

int CDateFormat::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = 0;
    ar.StartLoadingObject(GetObjectName(), &version);
    // Starts from the present format, so a read that leaves the variable alone changes nothing.
    // The number is cast without a range check, which is why the pattern lookup has to cope with
    // values outside the enumeration.
    qint32 value = m_eDateFormat;
    ar.Load(QStringLiteral("DateFormat"), value);
    m_eDateFormat = static_cast<EDateFormat>(value);
    ar.Load(QStringLiteral("Seperator"), m_strSeperator);
    ar.EndLoadingObject(GetObjectName());
    return 1;
}

QString CDateFormat::GetSeperatorSet()
{
    // Split at the commas this gives four choices: backslash, slash, hyphen and point. A comma
    // could not be offered in this notation.
    return QStringLiteral("\\,/,-,.");
}

void CDateFormat::CopyTo(CDateFormat* target) const
{
    if (target != nullptr) {
        *target = *this;
    }
}

bool CDateFormat::Compare(const CDateFormat* other) const
{
    return other != nullptr && m_eDateFormat == other->m_eDateFormat &&
           m_strSeperator == other->m_strSeperator;
}

QString CDateFormat::GetInternalFormatString() const
{
    switch (m_eDateFormat) {
    case eMonthDayYear:
        return QStringLiteral("[MONTH_NUM][SEP][MONTH_DAY][SEP][YEAR_4]");
    case eDayMonthYear:
        return QStringLiteral("[MONTH_DAY][SEP][MONTH_NUM][SEP][YEAR_4]");
    case eYearMonthDay:
        return QStringLiteral("[YEAR_4][SEP][MONTH_NUM][SEP][MONTH_DAY]");
    case eDayMonShortYear:
        return QStringLiteral("[MONTH_DAY][SEP][MONTH_SHORT][SEP][YEAR_4]");
    case eMonShortDayYear:
        return QStringLiteral("[MONTH_SHORT][SEP][MONTH_DAY][SEP][YEAR_4]");
    }
    // Reached by numbers cast from an archive or a setting, such as the 0 that LeadingNumber
    // returns for unreadable text.
    return QString();
}

// Tokens are bracketed and the replacement words contain no brackets, so one replacement cannot
// create or damage another token. A pattern without some token ignores the word given for it:
// format 1 has no [MONTH_SHORT], so monthShort has no effect there.
QString CDateFormat::Convert(const QString& pattern, const char* monthShort, const char* monthNum,
                             const char* monthDay, const char* year4, const QString& separator) const
{
    // The separator goes in last, so a separator that looks like a token
    // stays as it is.
    QString text = pattern;
    text.replace(QLatin1String("[MONTH_SHORT]"), QLatin1String(monthShort));
    text.replace(QLatin1String("[MONTH_NUM]"), QLatin1String(monthNum));
    text.replace(QLatin1String("[MONTH_DAY]"), QLatin1String(monthDay));
    text.replace(QLatin1String("[YEAR_4]"), QLatin1String(year4));
    text.replace(QLatin1String("[SEP]"), separator);
    return text;
}

QString CDateFormat::GetJSCalendarFormat() const
{
    QString pattern = GetInternalFormatString();
    // Has to come before Convert; afterwards it would also double the percent signs of the codes,
    // making "%m" into "%%m".
    pattern.replace(QLatin1String("%"), QLatin1String("%%"));
    return Convert(pattern, "%b", "%m", "%d", "%Y", m_strSeperator);
}

QString CDateFormat::GetStrFtimeFormat() const
{
    return GetJSCalendarFormat();
}

QString CDateFormat::GetPHPCalendarFormat() const
{
    return Convert(GetInternalFormatString(), "M", "m", "d", "Y", m_strSeperator);
}

QString CDateFormat::GetMSCalendarFormat() const
{
    return Convert(GetInternalFormatString(), "MMM", "MM", "dd", "yyy", m_strSeperator);
}

QString CDateFormat::GetFormatDispString() const
{
    return Convert(GetInternalFormatString(), "MON", "MM", "DD", "YYYY", m_strSeperator);
}

QString CDateFormat::GetExampleDateString() const
{
    return Convert(GetInternalFormatString(), "Mar", "03", "23", "2009", m_strSeperator);
}

QString CDateFormat::GetStringConst() const
{
    // The hyphen is fixed, so format 4 gives "DD-MON-YYYY" even when the user's separator is a
    // point.
    return Convert(GetInternalFormatString(), "MON", "MM", "DD", "YYYY", QStringLiteral("-"));
}

void CDateFormat::LoadFromSettings()
{
    CQletConfigControl settings;
    QString text;
    // The condition runs first and fills text, which the second operand then reads. Format and
    // separator fall back independently, so a missing separator setting does not discard a stored
    // format.
    m_eDateFormat = settings.GetUserSettingValue(QLatin1String(kFormatSetting), text)
                        ? static_cast<EDateFormat>(LeadingNumber(text))
                        : eMonthDayYear;
    QString separator;
    m_strSeperator = settings.GetUserSettingValue(QLatin1String(kSeparatorSetting), separator)
                         ? separator
                         : QStringLiteral("-");
}

bool CDateFormat::SaveDateSetting() const
{
    CQletConfigControl settings;
    // Both results are taken before they are combined. Joining the two calls directly with &&
    // would skip saving the separator whenever saving the format failed.
    const bool format =
        settings.SaveUserSettingValue(QLatin1String(kFormatSetting), QString::number(m_eDateFormat)) != 0;
    const bool separator =
        settings.SaveUserSettingValue(QLatin1String(kSeparatorSetting), m_strSeperator) != 0;
    return format && separator;
}
