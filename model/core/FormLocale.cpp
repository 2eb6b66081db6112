#include "FormLocale.h"

#include "DMKUtils.h"
#include "ElementCodeGen.h"
#include "EnhArchiver.h"

namespace {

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
        if (!allowed)
            return kDefaultLocale;
    }
    return name;
}

} // namespace

// --- CLocaleInfo ---

CLocaleInfo::~CLocaleInfo() = default;

void CLocaleInfo::InitToDefaults()
{
    m_strLocaleName = kDefaultLocale;
    m_strDateFormat = QStringLiteral("M/d/yyyy");
    m_nFirstDayOfWeek = 0;
}

void CLocaleInfo::ResetToLocaleDefaults()
{
    m_strDateFormat.clear();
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

void CLocaleInfo::SelectLocale(const CLocaleInfo* entry)
{
    m_strLocaleName = entry->m_strLocaleName;
    m_strDateFormatOriginal = entry->m_strDateFormat;
}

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

bool CLocaleInfo::IsDefault() const
{
    return m_strLocaleName == kDefaultLocale;
}

bool CLocaleInfo::Compare(const CLocaleInfo* other) const
{
    return other && m_strDateFormat == other->m_strDateFormat &&
           m_nFirstDayOfWeek == other->m_nFirstDayOfWeek;
}

bool CLocaleInfo::GenerateCode(IElementCodeGen* writer) const
{
    writer->IncludeJSFile(QStringLiteral("globalize\\globalize.js"), true);
    const QString name = LocaleNameForCode(m_strLocaleName);
    const bool otherCulture = name != kDefaultLocale;
    if (!otherCulture && m_strDateFormat.isEmpty() && m_nFirstDayOfWeek < 0)
        return true;

    QString script;
    if (otherCulture) {
        writer->IncludeJSFile(
            QStringLiteral("globalize\\cultures\\globalize.culture.") + name + QStringLiteral(".js"), true);
        script = QStringLiteral("Globalize.culture('%1')").arg(name);
    }
    if (!m_strDateFormat.isEmpty()) {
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

int CLocaleInfoArray::Add(CLocaleInfo* entry)
{
    m_items.emplace_back(entry);
    return GetSize() - 1;
}

void CLocaleInfoArray::RemoveAt(int index)
{
    if (index >= 0 && index < GetSize())
        m_items.erase(m_items.begin() + index);
}

void CLocaleInfoArray::Destroy()
{
    m_items.clear();
}
