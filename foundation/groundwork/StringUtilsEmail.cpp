/*
 * Takes e-mail addresses apart, puts them together and checks them with plain character scans.
 * Validation cuts the text at its first "@" and tests both sides against one rejected set, which
 * the caller may choose; the mail domain test works apart from that, label by label.
 */
#include "BusyCounter.h"
#include "StringUtils.h"

#include <QStringList>

namespace {
bool HasAnyOf(QStringView text, const QString& rejected)
{
    for (const QChar c : text) {
        // Control characters would let an address break a mail header.
        if (rejected.contains(c) || c.category() == QChar::Other_Control)
            return true;
    }
    return false;
}
} // namespace

bool CStringUtils::ParseEmailAddress(const QString& text, QString& name, QString& address)
{
    const qsizetype open = text.indexOf(u'<');
    // Searched only after the "<", so a stray ">" in the name does no harm: "a> <b@c>" still gives
    // "b@c".
    const qsizetype close = open < 0 ? -1 : text.indexOf(u'>', open + 1);
    if (open >= 0 && close >= 0) {
        name = text.left(open).trimmed();
        address = text.mid(open + 1, close - open - 1).trimmed();
        // The bracket form counts as parsed whatever it holds; "@" is asked for only in a bare
        // address.
        return true;
    }
    name.clear();
    address = text;
    return text.contains(u'@');
}

QString CStringUtils::MakeEmailAddress(const QString& name, const QString& address)
{
    if (name.isEmpty())
        return address;
    return name + QLatin1String(" <") + address + u'>';
}

bool CStringUtils::IsValidEmailAddress(const QString& text)
{
    return IsValidEmailAddress(text, GetSharedRejectedEmailChars());
}

bool CStringUtils::IsValidEmailAddress(const QString& text, const QString& rejected)
{
    const qsizetype at = text.indexOf(u'@');
    if (at < 0)
        return false;
    // Both sets hold "@", so a second one makes the address invalid.
    return !HasAnyOf(QStringView(text).left(at), rejected) &&
           !HasAnyOf(QStringView(text).mid(at + 1), rejected);
}

QString CStringUtils::GetRejectedNameChars()
{
    return GetSharedRejectedEmailChars();
}

QString CStringUtils::GetEmailDomain(const QString& address)
{
    const qsizetype at = address.indexOf(u'@');
    if (at <= 0)
        return QString();
    return address.mid(at + 1);
}

bool CStringUtils::IsMailDomain(const QString& domain)
{
    const QStringList labels = domain.split(u'.');
    // DNS allows 253 characters for a name and 63 for a label.
    if (labels.size() < 2 || domain.size() > 253)
        return false;
    for (const QString& label : labels) {
        // split() keeps empty parts, so "a..b" and a dot at either end fail here.
        if (label.isEmpty() || label.size() > 63 || label.front() == u'-' || label.back() == u'-')
            return false;
        for (const QChar c : label) {
            // The ASCII test is needed because isLetterOrNumber() accepts letters of every script.
            if (c.unicode() > 0x7F || !(c.isLetterOrNumber() || c == u'-'))
                return false;
        }
    }
    bool digitsOnly = true;
    for (const QChar c : labels.last())
        digitsOnly = digitsOnly && c.isDigit();
    return !digitsOnly;
}
