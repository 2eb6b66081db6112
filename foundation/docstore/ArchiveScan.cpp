/*
 * Turns the start of a text into a number without consulting the locale. Both scanners skip
 * leading blanks and write value only when they return true, so a caller's default survives a
 * failed scan.
 */
#include "ArchiveScan.h"

#include <QtGlobal>

#include <charconv>
#include <limits>

namespace ArchiveScan {

bool ScanInt(QStringView text, qint32& value)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && IsBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    if (i >= n || text[i] < u'0' || text[i] > u'9')
        return false;
    qint64 result = 0;
    constexpr qint64 limit = qint64(std::numeric_limits<qint32>::max()) + 1;
    for (; i < n && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        // Once result reaches 2147483648, further digits are only skipped, so a long run cannot
        // overflow the qint64; the clamp below then gives 2147483647, or -2147483648 after a
        // minus.
        if (result < limit)
            result = result * 10 + (text[i].unicode() - u'0');
    }
    if (negative)
        result = -result;
    value = qint32(qBound(qint64(std::numeric_limits<qint32>::min()), result,
                          qint64(std::numeric_limits<qint32>::max())));
    return true;
}

bool ScanDouble(QStringView text, double& value)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && IsBlank(text[i]))
        ++i;
    char buffer[512];
    qsizetype length = 0;
    bool plus = false;
    if (i < n && text[i] == u'+') {
        plus = true;
        ++i;
    }
    for (; i < n && length < qsizetype(sizeof(buffer)) && text[i].unicode() < 0x80; ++i)
        buffer[length++] = char(text[i].unicode());
    // from_chars accepts a minus but no plus, so the plus was skipped by hand; "+-5" would
    // otherwise scan as -5.
    if (plus && length > 0 && buffer[0] == '-')
        return false;
    double result = 0;
    const auto [ptr, ec] = std::from_chars(buffer, buffer + length, result, std::chars_format::general);
    if (ec != std::errc() || ptr == buffer)
        return false;
    value = result;
    return true;
}

} // namespace ArchiveScan
