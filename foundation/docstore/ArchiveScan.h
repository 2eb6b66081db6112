#pragma once

#include <QChar>
#include <QStringView>

// Number scanning of the archives, as "%d" and "%lf" read them in the C
// locale whatever the user's locale. Shared by the archivers of this library.
namespace ArchiveScan {

// The white space the C library's isspace knows.
inline bool IsBlank(QChar c)
{
    const char16_t u = c.unicode();
    return u == u' ' || (u >= u'\t' && u <= u'\r');
}

// "%d": leading white space, an optional sign and at least one digit; the
// digits end at the first other character. Out-of-range values saturate.
bool ScanInt(QStringView text, qint32& value);

// "%lf": leading white space, then the longest number the text starts with
// (decimal with exponent, "inf", "infinity" or "nan").
bool ScanDouble(QStringView text, double& value);

} // namespace ArchiveScan
