/*
 * Holds the date culture of a form, writes its set-up into generated pages, and formats and parses
 * numbers with that culture's signs. FormatNumber and ReadNumber take their signs from one table
 * keyed by the culture name, so a change to the table affects writing and reading alike. An empty
 * date format and a negative first day mean "not overridden", and copying, the choice of the final
 * format and code generation all depend on that. CLocaleInfoArray is an owning list of such
 * cultures.
 */
#include "FormLocale.h"

#include <QLocale>
#include <QRegularExpression>

#include "DMKUtils.h"
#include "ElementCodeGen.h"
#include "EnhArchiver.h"

namespace {

// The header writes the same name as the initial value of m_strLocaleName; IsDefault holds for a
// new object only while the two agree.
const QString kDefaultLocale = QStringLiteral("en-US");

// The name becomes part of an include path and of a script string: only a
// culture name of letters, digits and "-" is written, anything else as the
// default culture.
QString LocaleNameForCode(const QString& name)
{
    if (name.isEmpty())
        return kDefaultLocale;
    for (const QChar c : name) {
        const bool allowed =
            (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'-';
        // One bad character rejects the whole name rather than being dropped: "de_DE" becomes
        // "en-US", not "deDE".
        if (!allowed)
            return kDefaultLocale;
    }
    return name;
}

} // namespace

// --- CLocaleInfo ---

CLocaleInfo::~CLocaleInfo() = default;

// The format and day set here count as overrides, so GenerateCode writes them out even for the
// default culture.
void CLocaleInfo::InitToDefaults()
{
    m_strLocaleName = kDefaultLocale;
    m_strDateFormat = QStringLiteral("M/d/yyyy");
    m_nFirstDayOfWeek = 0;
}

// Drops the overrides but keeps the culture and its original date format.
void CLocaleInfo::ResetToLocaleDefaults()
{
    m_strDateFormat.clear();
    // Unset has to be negative because 0 is a real first day.
    m_nFirstDayOfWeek = -1;
}

QString CLocaleInfo::GetLanguageTag() const
{
    return LocaleNameForCode(m_strLocaleName);
}

QString CLocaleInfo::GetUsersFinalDateFormat() const
{
    return m_strDateFormat.isEmpty() ? m_strDateFormatOriginal : m_strDateFormat;
}

// The entry's date format becomes the original one here, not an override, so a format and first
// day the user has set survive a change of culture. The entry must not be null.
void CLocaleInfo::SelectLocale(const CLocaleInfo* entry)
{
    m_strLocaleName = entry->m_strLocaleName;
    m_strDateFormatOriginal = entry->m_strDateFormat;
}

// Without onlyUnset the unset values are copied too, so an empty format here wipes the target's
// override.
void CLocaleInfo::CopyTo(CLocaleInfo* target, bool onlyUnset) const
{
    if (!onlyUnset || target->m_strDateFormat.isEmpty())
        target->m_strDateFormat = m_strDateFormat;
    if (!onlyUnset || target->m_nFirstDayOfWeek < 0)
        target->m_nFirstDayOfWeek = m_nFirstDayOfWeek;
}

CLocaleInfo* CLocaleInfo::Clone() const
{
    auto* copy = new CLocaleInfo;
    CopyTo(copy);
    return copy;
}

namespace {

struct SNumberSigns
{
    QChar decimal;
    QString group;
    QString minus;
};

// The signs of the culture's numbers, as its culture script in the page has them.
SNumberSigns NumberSigns(const QString& culture)
{
    static const QStringList commaPoint{"da-DK", "de-DE", "el-GR", "es-AR", "es-ES",
                                        "hr-HR", "id-ID", "it-IT", "nl-BE", "nl-NL",
                                        "pt-BR", "ro-RO", "sl-SI", "tr-TR", "vi-VN"};
    static const QStringList commaBlank{"bg-BG", "cs-CZ", "de-AT", "en-ZA", "et-EE", "fi-FI",
                                        "fr-CA", "hu-HU", "lt-LT", "lv-LV", "nb-NO", "pl-PL",
                                        "pt-PT", "ru-RU", "sk-SK", "sv-SE", "uk-UA"};
    static const QStringList commaNarrowBlank{"fr-BE", "fr-CH", "fr-FR"};
    static const QStringList minusSign{"et-EE", "fi-FI", "hr-HR", "lt-LT", "nb-NO", "sl-SI", "sv-SE"};
    // The signs of a culture found in none of the lists, which includes "en-US".
    SNumberSigns signs{QLatin1Char('.'), QStringLiteral(","), QStringLiteral("-")};
    if (commaPoint.contains(culture))
        signs = {QLatin1Char(','), QStringLiteral("."), signs.minus};
    else if (commaBlank.contains(culture))
        signs = {QLatin1Char(','), QString(QChar(0x00a0)), signs.minus};
    else if (commaNarrowBlank.contains(culture))
        signs = {QLatin1Char(','), QString(QChar(0x202f)), signs.minus};
    else if (culture == QLatin1String("de-CH"))
        signs = {QLatin1Char('.'), QStringLiteral("'"), signs.minus};
    // Applied after the separators because the lists overlap: "hr-HR" first gets a comma and a
    // point, then the minus U+2212.
    if (minusSign.contains(culture))
        signs.minus = QString(QChar(0x2212));
    return signs;
}

// Reading treats these blanks alike, so an ordinary space typed between groups is accepted where
// the culture writes U+00A0 or U+202F.
bool IsBlank(QChar c)
{
    return c.isSpace() || c == QChar(0x00a0) || c == QChar(0x202f);
}

} // namespace

QString CLocaleInfo::PlainNumber(double value)
{
    // The fixed ten digits guarantee a point, so cutting zeros stops there and never eats into the
    // whole part: 100 goes from "100.0000000000" over "100." to "100".
    QString plain = QString::asprintf("%.10f", value);
    while (plain.endsWith(QLatin1Char('0')))
        plain.chop(1);
    if (plain.endsWith(QLatin1Char('.')))
        plain.chop(1);
    // A tiny negative value rounds to "-0.0000000000" and is cut to "-0", which must not show a
    // sign.
    return plain == QLatin1String("-0") ? QStringLiteral("0") : plain;
}

bool CLocaleInfo::ReadPlainNumber(const QString& text, double* value)
{
    static const QRegularExpression plain(QStringLiteral(R"(^\s*[+-]?(\d+(\.\d*)?|\.\d+)\s*$)"));
    if (!plain.match(text).hasMatch())
        return false;
    bool ok = false;
    const double read = QLocale::c().toDouble(text.trimmed(), &ok);
    // The target is written only on success and may be null when just the check is wanted.
    if (ok && value)
        *value = read;
    return ok;
}

QString CLocaleInfo::FormatNumber(double value) const
{
    const SNumberSigns signs = NumberSigns(m_strLocaleName);
    // Up to ten digits after the sign, as the page writes them.
    const QString plain = PlainNumber(value < 0 ? -value : value);
    const qsizetype dot = plain.indexOf(QLatin1Char('.'));
    QString whole = dot < 0 ? plain : plain.left(dot);
    const QString fraction = dot < 0 ? QString() : plain.mid(dot + 1);
    // Works from the right, so an insertion never shifts the places still to come: "1234567" gets
    // a separator at 4, then at 1, giving "1.234.567" in German.
    for (qsizetype at = whole.size() - 3; at > 0; at -= 3)
        whole.insert(at, signs.group);
    // A value below zero that rounds to "0" is written without a minus.
    const bool negative = value < 0 && (whole != QLatin1String("0") || !fraction.isEmpty());
    return (negative ? signs.minus : QString()) + whole +
           (fraction.isEmpty() ? QString() : signs.decimal + fraction);
}

bool CLocaleInfo::ReadNumber(const QString& text, double* value) const
{
    return ReadNumber(text, value, false);
}

bool CLocaleInfo::ReadNumberAsBefore(const QString& text, double* value) const
{
    return ReadNumber(text, value, true);
}

// Peels off sign and currency, splits at the decimal sign, checks and joins the groups, and then
// has the C locale read the rebuilt text. In "de-DE", "1.234,5" splits into "1.234" and "5", the
// groups "1" and "234" join to "1234", and "1234.5" is read.
bool CLocaleInfo::ReadNumber(const QString& text, double* value, bool zeroFirstGroup) const
{
    // A sign, a currency sign before (the sign before or after it) or after,
    // and the number between, as the page and the form processor split it.
    static const QString currency = QStringLiteral(
        "(?:[A-Z]{0,2}[$\\x{a2}-\\x{a5}\\x{58f}\\x{60b}\\x{7fe}\\x{7ff}\\x{9f2}\\x{9f3}\\x{9fb}\\x{af1}\\x{bf9}"
        "\\x{e3f}\\x{17db}\\x{20a0}-\\x{20c0}\\x{a838}\\x{fdfc}\\x{fe69}\\x{ff04}\\x{ffe0}\\x{ffe1}\\x{ffe5}\\x{ffe6}])");
    // Captures 1 and 3 are the sign before and after a leading currency, 2 and 5 the leading and
    // trailing currency, 4 the number. The currency part is a non-capturing group, which keeps
    // this numbering valid. Capture 4 is lazy so that trailing blanks and currency fall to 5.
    static const QRegularExpression split(
        QStringLiteral("^([+\\-\\x{2212}]?)(?:(") + currency +
            QStringLiteral(")[\\s\\x{a0}\\x{202f}]*([+\\-\\x{2212}]?))?(.*?)([\\s\\x{a0}\\x{202f}]*") + currency +
            QStringLiteral(")?$"),
        QRegularExpression::DotMatchesEverythingOption | QRegularExpression::UseUnicodePropertiesOption);
    const SNumberSigns signs = NumberSigns(m_strLocaleName);
    QString s = text;
    while (!s.isEmpty() && IsBlank(s.front()))
        s.remove(0, 1);
    while (!s.isEmpty() && IsBlank(s.back()))
        s.chop(1);
    const QRegularExpressionMatch parts = split.match(s);
    // At most one sign and one currency: "-€-5" and "€5€" are refused.
    if (!parts.hasMatch() || (!parts.captured(1).isEmpty() && !parts.captured(3).isEmpty()) ||
        (!parts.captured(2).isEmpty() && !parts.captured(5).isEmpty()))
        return false;
    const QString signText = parts.captured(1).isEmpty() ? parts.captured(3) : parts.captured(1);
    const QString sign = signText.isEmpty() || signText == QLatin1String("+") ? QString() : QStringLiteral("-");
    s = parts.captured(4);
    const bool blankGroup = IsBlank(signs.group.at(0));
    const QStringList pieces = s.split(signs.decimal);
    if (pieces.size() > 2)
        return false;
    QString whole = pieces.at(0);
    const QString fraction = pieces.size() > 1 ? pieces.at(1) : QString();
    QStringList groups;
    QString current;
    // Other characters pass through this loop unchecked; the digit test after joining refuses
    // them.
    for (const QChar c : whole) {
        if ((blankGroup && IsBlank(c)) || (!blankGroup && QString(c) == signs.group)) {
            groups.append(current);
            current.clear();
        } else {
            current.append(c);
        }
    }
    groups.append(current);
    static const QRegularExpression digits(QStringLiteral("^[0-9]*$"));
    static const QRegularExpression firstGroup(QStringLiteral("^[1-9][0-9]{0,2}$"));
    static const QRegularExpression anyFirstGroup(QStringLiteral("^[0-9]{1,3}$"));
    if (groups.size() > 1) {
        // Between groups of three digits only, the first of them not "0".
        if (!(zeroFirstGroup ? anyFirstGroup : firstGroup).match(groups.front()).hasMatch())
            return false;
        // Every later group needs exactly three characters, so "12.34" is refused in German rather
        // than read as 1234.
        for (qsizetype i = 1; i < groups.size(); ++i)
            if (groups.at(i).size() != 3)
                return false;
    }
    whole = groups.join(QString());
    // A missing whole part is accepted, so ",5" is read as 0.5 in German, but a decimal sign with
    // nothing after it is not: "5," is refused.
    if (!digits.match(whole).hasMatch() || !digits.match(fraction).hasMatch() ||
        (whole.isEmpty() && fraction.isEmpty()) || (pieces.size() > 1 && fraction.isEmpty()))
        return false;
    bool ok = false;
    const double read =
        QLocale::c().toDouble(sign + (whole.isEmpty() ? QStringLiteral("0") : whole) + QLatin1Char('.') +
                                  (fraction.isEmpty() ? QStringLiteral("0") : fraction),
                              &ok);
    if (ok && value)
        *value = read;
    return ok;
}

bool CLocaleInfo::IsDefault() const
{
    return m_strLocaleName == kDefaultLocale;
}

// Looks at the two values that CopyTo transfers; the culture name plays no part.
bool CLocaleInfo::Compare(const CLocaleInfo* other) const
{
    return other && m_strDateFormat == other->m_strDateFormat &&
           m_nFirstDayOfWeek == other->m_nFirstDayOfWeek;
}

// Writes the overrides as changes to the current culture, so a culture other than the default must
// be selected before them in the script.
bool CLocaleInfo::GenerateCode(IElementCodeGen* writer) const
{
    writer->IncludeJSFile(QStringLiteral("globalize\\globalize.js"), true);
    const QString name = LocaleNameForCode(m_strLocaleName);
    const bool otherCulture = name != kDefaultLocale;
    // With nothing to change, the library include alone is enough.
    if (!otherCulture && m_strDateFormat.isEmpty() && m_nFirstDayOfWeek < 0)
        return true;

    QString script;
    if (otherCulture) {
        writer->IncludeJSFile(
            QStringLiteral("globalize\\cultures\\globalize.culture.") + name + QStringLiteral(".js"), true);
        // The name can stand in the quotes unescaped because LocaleNameForCode admits only
        // letters, digits and "-". The line break that starts each later statement also ends this
        // one.
        script = QStringLiteral("Globalize.culture('%1')").arg(name);
    }
    if (!m_strDateFormat.isEmpty()) {
        // No quotes are added here, so Stringyfy has to return a complete script literal.
        script += QStringLiteral("\r\nGlobalize.culture().calendars.standard.patterns.d = ") +
                  CDMKUtils::Stringyfy(m_strDateFormat) + QLatin1Char(';');
    }
    if (m_nFirstDayOfWeek >= 0) {
        script += QStringLiteral("\r\nGlobalize.culture().calendars.standard.firstDay = ") +
                  QString::number(m_nFirstDayOfWeek) + QLatin1Char(';');
    }
    writer->AddJavaScriptCode(script);
    return true;
}

// Load uses the same names in the same order; a change to one needs the same change in the other.
int CLocaleInfo::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    ar.StartSavingObject(_getClassName(), 1);
    ar.Save(QStringLiteral("LocaleName"), m_strLocaleName);
    ar.Save(QStringLiteral("DateFormat"), m_strDateFormat);
    ar.Save(QStringLiteral("FirstDayOfWeek"), static_cast<qint32>(m_nFirstDayOfWeek));
    ar.Save(QStringLiteral("DateFormatOriginal"), m_strDateFormatOriginal);
    ar.EndSavingObject(_getClassName());
    return 1;
}

int CLocaleInfo::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = 0;
    ar.StartLoadingObject(_getClassName(), &version);
    ar.Load(QStringLiteral("LocaleName"), m_strLocaleName);
    ar.Load(QStringLiteral("DateFormat"), m_strDateFormat);
    qint32 day = 0;
    ar.Load(QStringLiteral("FirstDayOfWeek"), day);
    m_nFirstDayOfWeek = day;
    ar.Load(QStringLiteral("DateFormatOriginal"), m_strDateFormatOriginal);
    ar.EndLoadingObject(_getClassName());
    return 1;
}

// --- CLocaleInfoArray ---

CLocaleInfoArray::~CLocaleInfoArray()
{
    Destroy();
}

CLocaleInfo* CLocaleInfoArray::GetAt(int index) const
{
    return index >= 0 && index < GetSize() ? m_items[static_cast<size_t>(index)].get() : nullptr;
}

// The entry must come from new and be added only once, since the array deletes it.
int CLocaleInfoArray::Add(CLocaleInfo* entry)
{
    m_items.emplace_back(entry);
    return GetSize() - 1;
}

// An index outside the array is ignored; the entries after a removed one move down by one.
void CLocaleInfoArray::RemoveAt(int index)
{
    if (index >= 0 && index < GetSize())
        m_items.erase(m_items.begin() + index);
}

void CLocaleInfoArray::Destroy()
{
    m_items.clear();
}
