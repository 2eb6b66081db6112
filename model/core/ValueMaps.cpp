/*
 * Keeps, stores and writes out the numbers that item texts stand for in a calculated field.
 * CFormulaMaps owns CValueMap objects, and each of these owns its list of CSingleItemMap pairs;
 * saving, loading and script generation run down that chain. Loading appends to the lists, so an
 * object meant to mirror the archive has to start empty. CFormulaMaps::GenerateCode picks the maps
 * a formula mentions and joins their text into one script object.
 */
#include "ValueMaps.h"

#include "DMKUtils.h"
#include "EnhArchiver.h"
#include "FormLocale.h"
#include "InvalidArgException.h"

namespace {
// Shared by the pairs, the lists and the maps. The Load methods do not branch on the version they
// read, so a changed layout needs a new number and a check there.
const int kValueMapsObjectVersion = 1;

// A double-quoted script string. Stringyfy alone leaves backslashes and line
// breaks as they are, which would break or change the page's script; these
// are escaped too, everything else is written as Stringyfy writes it.
QString ScriptString(const QString& text)
{
    return CDMKUtils::EscapeSlashn(CDMKUtils::Slashify(text));
}
} // namespace

// ---------------------------------------------------------------------------
// CSingleItemMap

CSingleItemMap::~CSingleItemMap() = default;

int CSingleItemMap::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    ar.StartSavingObject(_getClassName(), kValueMapsObjectVersion);
    ar.Save(QStringLiteral("Item"), m_strItem);
    ar.SaveDouble(QStringLiteral("Value"), m_dValue);
    ar.EndSavingObject(_getClassName());
    return 1;
}

int CSingleItemMap::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = 0;
    ar.StartLoadingObject(_getClassName(), &version);
    ar.Load(QStringLiteral("Item"), m_strItem);
    ar.LoadDouble(QStringLiteral("Value"), m_dValue);
    ar.EndLoadingObject(_getClassName());
    return 1;
}

QString CSingleItemMap::GenerateCode() const
{
    // Every digit the owner gave (up to ten after the point), in no culture.
    return ScriptString(m_strItem) + QLatin1Char(':') + CLocaleInfo::PlainNumber(m_dValue);
}

// ---------------------------------------------------------------------------
// CItemValueMapArray

CItemValueMapArray::~CItemValueMapArray() = default;

int CItemValueMapArray::Save(CAbstractArchiver* archiver)
{
    SaveItems(archiver, _getClassName(), kValueMapsObjectVersion);
    return 1;
}

int CItemValueMapArray::Load(CAbstractArchiver* archiver)
{
    // One at a time: a damaged count fails at the first missing pair.
    LoadItems(archiver, _getClassName());
    return 1;
}

// ---------------------------------------------------------------------------
// CValueMap

CValueMap::~CValueMap() = default;

int CValueMap::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    // The pair list is saved as a nested object between the name and the end mark; Load has to
    // read in the same order.
    ar.StartSavingObject(_getClassName(), kValueMapsObjectVersion);
    ar.Save(QStringLiteral("ElementName"), m_strElementName);
    m_items.Save(archiver);
    ar.EndSavingObject(_getClassName());
    return 1;
}

int CValueMap::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = 0;
    ar.StartLoadingObject(_getClassName(), &version);
    ar.Load(QStringLiteral("ElementName"), m_strElementName);
    m_items.Load(archiver);
    ar.EndLoadingObject(_getClassName());
    return 1;
}

void CValueMap::AddValueMap(const QString& item, double value)
{
    // The list takes ownership. Duplicates are not looked for: a second pair with the same text is
    // appended, and the lookup by text keeps returning the first.
    m_items.Add(new CSingleItemMap(item, value));
}

void CValueMap::GetItem(int index, QString& item, double& value) const
{
    // Checked before the outputs are written, so a throw leaves item and value as they were.
    const CSingleItemMap* pair = m_items.GetAt(index);
    if (pair == nullptr) {
        throw CInvalidArgException("value map index " + std::to_string(index) + " outside the map");
    }
    item = pair->GetItem();
    value = pair->GetValue();
}

bool CValueMap::GetItem(const QString& item, double& value) const
{
    for (int i = 0; i < m_items.GetSize(); ++i) {
        const CSingleItemMap* pair = m_items.GetAt(i);
        if (pair->GetItem() == item) {
            value = pair->GetValue();
            return true;
        }
    }
    return false;
}

void CValueMap::DestroyMap()
{
    m_items.RemoveAll();
}

void CValueMap::CopyTo(CValueMap* target) const
{
    // Without this the RemoveAll below would empty the source before it is copied.
    if (target == this) {
        return;
    }
    target->m_strElementName = m_strElementName;
    target->m_items.RemoveAll();
    // Both lists own their pairs, so the target gets new objects; sharing the pointers would
    // delete them twice.
    for (int i = 0; i < m_items.GetSize(); ++i) {
        target->m_items.Add(new CSingleItemMap(*m_items.GetAt(i)));
    }
}

bool CValueMap::Compare(const CValueMap* other) const
{
    if (other == nullptr || m_strElementName != other->m_strElementName ||
        m_items.GetSize() != other->m_items.GetSize()) {
        return false;
    }
    // The sizes are equal here, so one index serves both lists. Values are compared exactly: 0.1 +
    // 0.2 and 0.3 count as different.
    for (int i = 0; i < m_items.GetSize(); ++i) {
        const CSingleItemMap* mine = m_items.GetAt(i);
        const CSingleItemMap* theirs = other->m_items.GetAt(i);
        if (mine->GetItem() != theirs->GetItem() || mine->GetValue() != theirs->GetValue()) {
            return false;
        }
    }
    return true;
}

CValueMap* CValueMap::Clone() const
{
    auto* copy = new CValueMap;
    CopyTo(copy);
    return copy;
}

QString CValueMap::GenerateCode() const
{
    // For the element Size with Small = 1 and Large = 2.5 the result is
    // Size:{"Small":1,"Large":2.5}. A map without pairs gives Size:{}.
    QString pairs;
    for (int i = 0; i < m_items.GetSize(); ++i) {
        if (i > 0) {
            pairs += QLatin1Char(',');
        }
        pairs += m_items.GetAt(i)->GenerateCode();
    }
    return m_strElementName + QStringLiteral(":{") + pairs + QLatin1Char('}');
}

// ---------------------------------------------------------------------------
// CFormulaMaps

CFormulaMaps::~CFormulaMaps() = default;

int CFormulaMaps::Save(CAbstractArchiver* archiver)
{
    SaveItems(archiver, _getClassName(), kValueMapsObjectVersion);
    return 1;
}

int CFormulaMaps::Load(CAbstractArchiver* archiver)
{
    LoadItems(archiver, _getClassName());
    return 1;
}

CValueMap* CFormulaMaps::GetValueMap(const QString& elementName) const
{
    // The array keeps ownership of the map returned; the caller must not delete it.
    for (const auto& map : *this) {
        if (map->GetElementName() == elementName) {
            return map.get();
        }
    }
    return nullptr;
}

CValueMap* CFormulaMaps::GetCreateValueMap(const QString& elementName)
{
    CValueMap* map = GetValueMap(elementName);
    if (map == nullptr) {
        // Add hands the new map to the array, and the pointer stays usable afterwards because the
        // array holds pointers, not the maps themselves.
        map = new CValueMap(elementName);
        Add(map);
    }
    return map;
}

QString CFormulaMaps::GenerateCode(const QString& formula) const
{
    QString joined;
    bool any = false;
    for (const auto& map : *this) {
        // A plain search: a name inside a longer word counts too.
        if (formula.contains(map->GetElementName())) {
            joined += map->GenerateCode() + QStringLiteral(",\r\n");
            any = true;
        }
    }
    if (!any) {
        return QString();
    }
    // Each map above ends in a comma and a line break. The line break has to go first, as it hides
    // the comma: "a:{},\r\nb:{},\r\n" loses "\r\n", then ",", leaving "a:{},\r\nb:{}". The last
    // map's closing brace stops both loops.
    qsizetype end = joined.size();
    while (end > 0 && joined.at(end - 1).isSpace()) {
        --end;
    }
    while (end > 0 && joined.at(end - 1) == QLatin1Char(',')) {
        --end;
    }
    joined.truncate(end);
    return QStringLiteral("\r\n{\r\n") + joined + QStringLiteral("\r\n}");
}
