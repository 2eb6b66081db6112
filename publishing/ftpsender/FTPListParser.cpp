#include "FTPListParser.h"

#include <QDate>
#include <QDateTime>

namespace {

constexpr qint64 kSecondsPerDay = 86400;
// A Unix date without a year lies at most this long before now.
constexpr qint64 kYearGuessWindow = 350 * kSecondsPerDay;

// A number as the listings write it: every byte of the field counts as its
// value less that of the digit zero, unchecked. Wraps around instead of
// overflowing.
quint64 ReadNumber(const char* field, int length)
{
    quint64 value = 0;
    for (int i = 0; i < length; ++i)
        value = value * 10 + quint64(static_cast<unsigned char>(field[i])) - quint64('0');
    return value;
}

// A date part: the number cut to 32 bits, so that the date arithmetic below
// cannot overflow.
qint64 ReadPart(const char* field, int length)
{
    return qint32(quint32(ReadNumber(field, length)));
}

// 0 to 11 for a three-letter month name in any case, else -1.
int ReadMonth(const char* field, int length)
{
    static const char* const kMonths[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                          "jul", "aug", "sep", "oct", "nov", "dec"};
    if (length != 3)
        return -1;
    for (int month = 0; month < 12; ++month) {
        bool same = true;
        for (int i = 0; i < 3 && same; ++i) {
            char c = field[i];
            if (c >= 'A' && c <= 'Z')
                c = char(c - 'A' + 'a');
            same = c == kMonths[month][i];
        }
        if (same)
            return month;
    }
    return -1;
}

// Seconds from 1970 to the start of the day (month 0 to 11): years start in
// March, so that the months fall into blocks of 153 days per 5 months (306
// for the ten before January) and the leap day comes last; then cycles of 4,
// 100 and 400 years (1461, 36524 and 146097 days).
qint64 DaySeconds(qint64 year, qint64 month, qint64 day)
{
    qint64 shiftedMonth = month - 2; // March is 0
    qint64 shiftedYear = year;
    if (month < 2) {
        shiftedMonth += 12;
        --shiftedYear;
    }
    const qint64 era = (shiftedYear >= 0 ? shiftedYear : shiftedYear - 399) / 400;
    const qint64 yearOfEra = shiftedYear - era * 400;
    const qint64 dayOfYear = (153 * shiftedMonth + 2) / 5 + day - 1;
    const qint64 dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return (era * 146097 + dayOfEra - 719468) * kSecondsPerDay;
}

// A Unix date without a year: the first year from last year on (at most 100
// years ahead) that puts the date less than 350 days before now.
qint64 GuessDaySeconds(qint64 month, qint64 day, qint64 now)
{
    const int thisYear = QDateTime::fromSecsSinceEpoch(now, Qt::UTC).date().year();
    qint64 seconds = 0;
    for (qint64 year = thisYear - 1; year < thisYear + 100; ++year) {
        seconds = DaySeconds(year, month, day);
        if (now - seconds < kYearGuessWindow)
            break;
    }
    return seconds;
}

// EPLF: "+" facts, each ended by ",", then a tab and the name.
int ParseEplf(SFTPListEntry* entry, const char* line, int length)
{
    int factStart = 1;
    for (int j = 1; j < length; ++j) {
        if (line[j] == '\t') {
            entry->m_pName = line + j + 1;
            entry->m_nNameLen = length - j - 1;
            return 1;
        }
        if (line[j] != ',')
            continue;
        const char* value = line + factStart + 1;
        const int valueLength = j - factStart - 1;
        switch (line[factStart]) {
        case '/':
            entry->m_nEnterable = 1;
            break;
        case 'r':
            entry->m_nRetrievable = 1;
            break;
        case 's':
            entry->m_nSizeKind = SFTPListEntry::eSizeBytes;
            entry->m_nSize = qint64(ReadNumber(value, valueLength));
            break;
        case 'm':
            entry->m_nTimeKind = SFTPListEntry::eTimeLocal;
            entry->m_nTime = qint64(ReadNumber(value, valueLength));
            break;
        case 'i':
            entry->m_nIdKind = SFTPListEntry::eIdFull;
            entry->m_pId = value;
            entry->m_nIdLen = valueLength;
            break;
        default:
            break;
        }
        factStart = j + 1;
    }
    return 0;
}

// Unix long listing: permissions, link count, owner, group, size, month,
// day, time or year, name; the group may be missing (a field that is no
// month is taken as the size), and NetPresenz folder lines have no owner.
int ParseUnix(SFTPListEntry* entry, const char* line, int length, qint64 now)
{
    switch (line[0]) {
    case 'd':
        entry->m_nEnterable = 1;
        break;
    case '-':
        entry->m_nRetrievable = 1;
        break;
    case 'l':
        entry->m_nEnterable = 1;
        entry->m_nRetrievable = 1;
        break;
    default:
        break;
    }

    int state = 1;
    int fieldStart = 0;
    qint64 month = 0;
    qint64 day = 0;
    for (int j = 1; j < length; ++j) {
        if (line[j] != ' ' || line[j - 1] == ' ')
            continue;
        const char* field = line + fieldStart;
        const int fieldLength = j - fieldStart;
        switch (state) {
        case 1: // permissions
            state = 2;
            break;
        case 2: // link count, or a NetPresenz "folder" in its place
            state = (fieldLength == 6 && field[0] == 'f') ? 4 : 3;
            break;
        case 3: // owner
            state = 4;
            break;
        case 4:
            entry->m_nSize = qint64(ReadNumber(field, fieldLength));
            state = 5;
            break;
        case 5: {
            const int named = ReadMonth(field, fieldLength);
            if (named >= 0) {
                month = named;
                state = 6;
            } else {
                entry->m_nSize = qint64(ReadNumber(field, fieldLength));
            }
            break;
        }
        case 6:
            day = ReadPart(field, fieldLength);
            state = 7;
            break;
        case 7:
            if (fieldLength == 4 && field[1] == ':') {
                entry->m_nTimeKind = SFTPListEntry::eTimeServerMinute;
                entry->m_nTime = GuessDaySeconds(month, day, now) + ReadPart(field, 1) * 3600 +
                                 ReadPart(field + 2, 2) * 60;
            } else if (fieldLength == 5 && field[2] == ':') {
                entry->m_nTimeKind = SFTPListEntry::eTimeServerMinute;
                entry->m_nTime = GuessDaySeconds(month, day, now) + ReadPart(field, 2) * 3600 +
                                 ReadPart(field + 3, 2) * 60;
            } else if (fieldLength >= 4) {
                entry->m_nTimeKind = SFTPListEntry::eTimeServerDay;
                entry->m_nTime = DaySeconds(ReadPart(field, fieldLength), month, day);
            } else {
                return 0;
            }
            entry->m_pName = line + j + 1;
            entry->m_nNameLen = length - j - 1;
            state = 8;
            break;
        default: // the name's own blanks
            break;
        }
        fieldStart = j + 1;
        while (fieldStart < length && line[fieldStart] == ' ')
            ++fieldStart;
    }
    if (state != 8)
        return 0;
    entry->m_nSizeKind = SFTPListEntry::eSizeBytes;

    const char* name = entry->m_pName;
    if (line[0] == 'l') {
        // A link's target is not part of its name.
        for (int i = 0; i + 3 < entry->m_nNameLen; ++i) {
            if (name[i] == ' ' && name[i + 1] == '-' && name[i + 2] == '>' && name[i + 3] == ' ') {
                entry->m_nNameLen = i;
                break;
            }
        }
    }
    // NetWare indents names by three blanks.
    if ((line[1] == ' ' || line[1] == '[') && entry->m_nNameLen > 3 && name[0] == ' ' && name[1] == ' ' &&
        name[2] == ' ') {
        entry->m_pName += 3;
        entry->m_nNameLen -= 3;
    }
    return 1;
}

// Steps through a line; every step that would reach the line's end fails.
class CLineCursor
{
public:
    CLineCursor(const char* line, int length, int at) : m_line(line), m_length(length), m_at(at) {}

    // Moves to the next byte that is stop (or either stop).
    bool To(char stop, char otherStop = 0)
    {
        while (m_line[m_at] != stop && (otherStop == 0 || m_line[m_at] != otherStop)) {
            if (++m_at == m_length)
                return false;
        }
        return true;
    }
    // Moves past every byte that is skip.
    bool Past(char skip)
    {
        while (m_line[m_at] == skip) {
            if (++m_at == m_length)
                return false;
        }
        return true;
    }
    // Moves past the current byte when it is that one.
    bool Over(char c) { return m_line[m_at] != c || ++m_at != m_length; }
    // The bytes up to the next stop (or either stop).
    bool Field(const char*& field, int& fieldLength, char stop, char otherStop = 0)
    {
        const int start = m_at;
        if (!To(stop, otherStop))
            return false;
        field = m_line + start;
        fieldLength = m_at - start;
        return true;
    }
    // A number up to the next stop, then past every stop.
    bool Number(qint64& value, char stop)
    {
        const char* field = nullptr;
        int fieldLength = 0;
        if (!Field(field, fieldLength, stop))
            return false;
        value = ReadPart(field, fieldLength);
        return Past(stop);
    }
    int At() const { return m_at; }
    char Byte() const { return m_line[m_at]; }

private:
    const char* m_line;
    int m_length;
    int m_at;
};

// MultiNet and VMS: "NAME.EXT;VERSION size day-MON-year hour:minute ...".
int ParseVms(SFTPListEntry* entry, const char* line, int length, int semicolon)
{
    entry->m_pName = line;
    entry->m_nNameLen = semicolon;
    if (semicolon > 4 && line[semicolon - 4] == '.' && line[semicolon - 3] == 'D' &&
        line[semicolon - 2] == 'I' && line[semicolon - 1] == 'R') {
        entry->m_nNameLen -= 4;
        entry->m_nEnterable = 1;
    } else {
        entry->m_nRetrievable = 1;
    }

    CLineCursor cursor(line, length, semicolon);
    if (!cursor.To(' ') || !cursor.Past(' ') || !cursor.To(' ') || !cursor.Past(' '))
        return 0;
    qint64 day = 0;
    const char* monthName = nullptr;
    int monthLength = 0;
    if (!cursor.Number(day, '-') || !cursor.Field(monthName, monthLength, '-'))
        return 0;
    const int month = ReadMonth(monthName, monthLength);
    qint64 year = 0;
    qint64 hour = 0;
    const char* minuteField = nullptr;
    int minuteLength = 0;
    if (month < 0 || !cursor.Past('-') || !cursor.Number(year, ' ') || !cursor.Number(hour, ':') ||
        !cursor.Field(minuteField, minuteLength, ':', ' '))
        return 0;
    const qint64 minute = ReadPart(minuteField, minuteLength);

    entry->m_nTimeKind = SFTPListEntry::eTimeServerMinute;
    entry->m_nTime = DaySeconds(year, month, day) + hour * 3600 + minute * 60;
    return 1;
}

// MS-DOS style: "04-27-00  09:09PM  <DIR>  name" or a size in place of
// "<DIR>".
int ParseMsDos(SFTPListEntry* entry, const char* line, int length)
{
    CLineCursor cursor(line, length, 0);
    qint64 month = 0;
    qint64 day = 0;
    qint64 year = 0;
    qint64 hour = 0;
    const char* minuteField = nullptr;
    int minuteLength = 0;
    if (!cursor.Number(month, '-') || !cursor.Number(day, '-') || !cursor.Number(year, ' ') ||
        !cursor.Number(hour, ':') || !cursor.Field(minuteField, minuteLength, 'A', 'P'))
        return 0;
    --month; // 1 to 12 in the line
    if (year < 50)
        year += 2000;
    if (year < 1000)
        year += 1900;
    const qint64 minute = ReadPart(minuteField, minuteLength);
    if (hour == 12)
        hour = 0;
    if (!cursor.Over('A'))
        return 0;
    if (cursor.Byte() == 'P') {
        hour += 12;
        if (!cursor.Over('P'))
            return 0;
    }
    if (!cursor.Over('M') || !cursor.Past(' '))
        return 0;
    if (cursor.Byte() == '<') {
        entry->m_nEnterable = 1;
        if (!cursor.To(' '))
            return 0;
    } else {
        const char* size = nullptr;
        int sizeLength = 0;
        if (!cursor.Field(size, sizeLength, ' '))
            return 0;
        entry->m_nSizeKind = SFTPListEntry::eSizeBytes;
        entry->m_nSize = qint64(ReadNumber(size, sizeLength));
        entry->m_nRetrievable = 1;
    }
    if (!cursor.Past(' '))
        return 0;
    entry->m_pName = line + cursor.At();
    entry->m_nNameLen = length - cursor.At();
    entry->m_nTimeKind = SFTPListEntry::eTimeServerMinute;
    entry->m_nTime = DaySeconds(year, month, day) + hour * 3600 + minute * 60;
    return 1;
}
} // namespace

int CFTPListParser::Parse(SFTPListEntry* entry, const char* line, int length)
{
    return Parse(entry, line, length, QDateTime::currentSecsSinceEpoch());
}

int CFTPListParser::Parse(SFTPListEntry* entry, const char* line, int length, qint64 now)
{
    *entry = SFTPListEntry();
    if (!line || length < 2)
        return 0;
    switch (line[0]) {
    case '+':
        return ParseEplf(entry, line, length);
    case '-':
    case 'b':
    case 'c':
    case 'd':
    case 'l':
    case 'p':
    case 's':
        return ParseUnix(entry, line, length, now);
    default:
        break;
    }
    for (int i = 0; i < length; ++i) {
        if (line[i] == ';')
            return ParseVms(entry, line, length, i);
    }
    if (line[0] >= '0' && line[0] <= '9')
        return ParseMsDos(entry, line, length);
    return 0;
}
