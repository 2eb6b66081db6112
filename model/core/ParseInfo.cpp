/*
 * Keeps the positions of a form's tags and of its elements' tags in a source page, and writes them
 * to an archive and back. A CFormParseInfo holds the form's own offsets and owns one
 * CElementParseInfoMap, which owns the CElementParseInfo records and finds them by a hashed text
 * key. Save and Load run down that chain on one shared archiver, with a named object at each
 * level. The two must change together; the object version tells Load which later additions to
 * expect.
 */
#include "ParseInfo.h"

#include "EnhArchiver.h"

// --- CElementParseInfo ---

CElementParseInfo::~CElementParseInfo() = default;

// Writes the offsets as signed 32-bit values, which Load casts back. An offset of 3000000000 goes
// out as -1294967296 and returns as 3000000000, so the casts lose nothing.
int CElementParseInfo::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    ar.StartSavingObject(_getClassName(), 2);
    ar.Save(QStringLiteral("TagStart"), static_cast<qint32>(m_nTagStart));
    ar.Save(QStringLiteral("TagEnd"), static_cast<qint32>(m_nTagEnd));
    ar.Save(QStringLiteral("AttribStart"), static_cast<qint32>(m_nAttribStart));
    ar.EndSavingObject(_getClassName());
    return 1;
}

int CElementParseInfo::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = 0;
    ar.StartLoadingObject(_getClassName(), &version);
    qint32 value = 0;
    ar.Load(QStringLiteral("TagStart"), value);
    m_nTagStart = static_cast<quint32>(value);
    ar.Load(QStringLiteral("TagEnd"), value);
    m_nTagEnd = static_cast<quint32>(value);
    // Objects of version 1 have no AttribStart. The member then keeps its value, which is 0 in a
    // newly made record.
    if (version > 1) {
        ar.Load(QStringLiteral("AttribStart"), value);
        m_nAttribStart = static_cast<quint32>(value);
    }
    ar.EndLoadingObject(_getClassName());
    return 1;
}

// --- CElementParseInfoMap ---

CElementParseInfoMap::CElementParseInfoMap() : m_buckets(kHashTableSize) {}

CElementParseInfoMap::~CElementParseInfoMap() = default;

// Seeds the hash with the first character, then XORs in each later one, shifted by its index plus
// the code of the character before it, modulo 24. The key "A-" starts at 65; '-' is 45 and shifts
// by (1 + 65) % 24 = 18, giving 65 ^ 11796480 = 11796545, which falls in bucket 7 of 17.
quint32 CElementParseInfoMap::HashKey(const QString& key)
{
    if (key.isEmpty())
        return 0;
    quint32 hash = key.at(0).unicode();
    for (qsizetype i = 1; i < key.size(); ++i) {
        const quint32 c = key.at(i).unicode();
        const quint32 p = key.at(i - 1).unicode();
        // The modulo keeps the shift at 23 or less; shifting a quint32 by 32 or more would be
        // undefined.
        hash ^= c << ((static_cast<quint32>(i) + p) % 24);
    }
    return hash;
}

// The dash is added even for an empty item: the name "city" alone gives "city-". Keys made here
// are therefore never empty, and callers of Lookup or SetAt must pass the dash themselves.
QString CElementParseInfoMap::CreateKey(const QString& name, const QString& item)
{
    return name + QLatin1Char('-') + item;
}

// Compares whole keys, since different keys can share a bucket. The pointer stays valid until its
// key gets another record or the map is emptied; entries may shift within a bucket, but the
// records themselves do not move.
CElementParseInfo* CElementParseInfoMap::Lookup(const QString& key) const
{
    for (const SAssoc& assoc : m_buckets[HashKey(key) % kHashTableSize]) {
        if (assoc.key == key)
            return assoc.record.get();
    }
    return nullptr;
}

void CElementParseInfoMap::SetAt(const QString& key, CElementParseInfo* record)
{
    Put(key, record, EPlace::Front);
}

// Replaces the record in place if the key is already there, so its position and m_nCount do not
// change; place matters for a new key only. The record must not be null, because CopyTo and Save
// dereference what is stored.
void CElementParseInfoMap::Put(const QString& key, CElementParseInfo* record, EPlace place)
{
    std::vector<SAssoc>& bucket = m_buckets[HashKey(key) % kHashTableSize];
    for (SAssoc& assoc : bucket) {
        if (assoc.key == key) {
            // Resetting a unique_ptr to the pointer it already holds would delete the record and
            // leave the entry pointing at freed memory.
            if (assoc.record.get() != record)
                assoc.record.reset(record);
            return;
        }
    }
    SAssoc assoc{key, std::unique_ptr<CElementParseInfo>(record)};
    bucket.insert(place == EPlace::Front ? bucket.begin() : bucket.end(), std::move(assoc));
    ++m_nCount;
}

QStringList CElementParseInfoMap::GetKeys() const
{
    QStringList keys;
    for (const auto& bucket : m_buckets) {
        for (const SAssoc& assoc : bucket)
            keys.append(assoc.key);
    }
    return keys;
}

void CElementParseInfoMap::AddElementInfo(const QString& name, const QString& item, quint32 tagStart,
                                          quint32 tagEnd, quint32 attribStart)
{
    SetAt(CreateKey(name, item), new CElementParseInfo(tagStart, tagEnd, attribStart));
}

bool CElementParseInfoMap::UpdateElementInfo(const QString& name, const QString& item, quint32 tagEnd)
{
    CElementParseInfo* record = Lookup(CreateKey(name, item));
    if (!record)
        return false;
    record->SetTagEnd(tagEnd);
    return true;
}

bool CElementParseInfoMap::GetElementInfo(const QString& name, const QString& item, quint32* tagStart,
                                          quint32* tagEnd, quint32* attribStart) const
{
    const CElementParseInfo* record = Lookup(CreateKey(name, item));
    if (!record)
        return false;
    if (tagStart)
        *tagStart = record->GetTagStart();
    if (tagEnd)
        *tagEnd = record->GetTagEnd();
    if (attribStart)
        *attribStart = record->GetAttribStart();
    return true;
}

void CElementParseInfoMap::CopyTo(CElementParseInfoMap* target) const
{
    // Copying onto itself would swap records for new ones and free the old, so pointers obtained
    // from Lookup would dangle.
    if (target == this)
        return;
    // SetAt puts new keys at the front, so a bucket listing B, A here ends up as A, B in an empty
    // target.
    for (const auto& bucket : m_buckets) {
        for (const SAssoc& assoc : bucket) {
            if (!assoc.key.isEmpty())
                target->SetAt(assoc.key, new CElementParseInfo(*assoc.record));
        }
    }
}

void CElementParseInfoMap::Destroy()
{
    // The keys go with their records: a key left without its record could
    // only be looked up into freed memory.
    for (auto& bucket : m_buckets)
        bucket.clear();
    m_nCount = 0;
}

int CElementParseInfoMap::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    ar.StartSavingObject(_getClassName(), 1);
    // Load reads exactly this many pairs of key and record, so m_nCount must match the entries in
    // the buckets; Put and Destroy keep it so.
    ar.Save(QStringLiteral("N_ElementInfoCount"), static_cast<qint32>(m_nCount));
    for (const auto& bucket : m_buckets) {
        for (const SAssoc& assoc : bucket) {
            ar.Save(QStringLiteral("ElementName"), assoc.key);
            assoc.record->Save(archiver);
        }
    }
    ar.EndSavingObject(_getClassName());
    return 1;
}

int CElementParseInfoMap::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = 0;
    ar.StartLoadingObject(_getClassName(), &version);
    qint32 count = 0;
    ar.Load(QStringLiteral("N_ElementInfoCount"), count);
    for (qint32 i = 0; i < count; ++i) {
        QString key;
        ar.Load(QStringLiteral("ElementName"), key);
        auto record = std::make_unique<CElementParseInfo>();
        record->Load(archiver);
        // A bucket's keys are stored in its order: appending them keeps
        // that order, so saving what was loaded writes the same records.
        Put(key, record.release(), EPlace::Back);
    }
    ar.EndLoadingObject(_getClassName());
    return 1;
}

// --- CFormParseInfo ---

CFormParseInfo::CFormParseInfo() : m_pElementInfo(std::make_unique<CElementParseInfoMap>()) {}

CFormParseInfo::~CFormParseInfo() = default;

// The element records are merged into target's map: those it already holds under other keys
// remain, so empty that map first if they should go.
void CFormParseInfo::CopyTo(CFormParseInfo* target, int withSource) const
{
    target->m_nFormTagStart = m_nFormTagStart;
    target->m_nFormTagEnd = m_nFormTagEnd;
    target->m_nFormStartAttribs = m_nFormStartAttribs;
    target->m_nFormEnd = m_nFormEnd;
    target->m_nActionAttribStart = m_nActionAttribStart;
    target->m_nActionAttribEnd = m_nActionAttribEnd;
    target->m_nMethodAttribStart = m_nMethodAttribStart;
    target->m_nMethodAttribEnd = m_nMethodAttribEnd;
    target->m_nActionAttribPresent = m_nActionAttribPresent;
    target->m_nEnctypeStart = m_nEnctypeStart;
    target->m_nEnctypeEnd = m_nEnctypeEnd;
    if (withSource) {
        target->m_strSourcePage = m_strSourcePage;
        target->m_strSourcePageSig = m_strSourcePageSig;
    }
    m_pElementInfo->CopyTo(target->m_pElementInfo.get());
}

int CFormParseInfo::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    ar.StartSavingObject(_getClassName(), 2);
    ar.Save(QStringLiteral("sourcepage"), m_strSourcePage);
    ar.Save(QStringLiteral("formtagstart"), static_cast<qint32>(m_nFormTagStart));
    ar.Save(QStringLiteral("formtagend"), static_cast<qint32>(m_nFormTagEnd));
    ar.Save(QStringLiteral("formstartattribs"), static_cast<qint32>(m_nFormStartAttribs));
    ar.Save(QStringLiteral("formend"), static_cast<qint32>(m_nFormEnd));
    ar.Save(QStringLiteral("actionattribstart"), static_cast<qint32>(m_nActionAttribStart));
    ar.Save(QStringLiteral("actionattribend"), static_cast<qint32>(m_nActionAttribEnd));
    ar.Save(QStringLiteral("actionattribpresent"), static_cast<qint32>(m_nActionAttribPresent));
    ar.Save(QStringLiteral("enctypestart"), static_cast<qint32>(m_nEnctypeStart));
    ar.Save(QStringLiteral("enctypeend"), static_cast<qint32>(m_nEnctypeEnd));
    ar.Save(QStringLiteral("sourcepagesig"), m_strSourcePageSig);
    m_pElementInfo->Save(archiver);
    ar.Save(QStringLiteral("SourceURL"), m_strSourceURL);
    ar.EndSavingObject(_getClassName());
    return 1;
}

int CFormParseInfo::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = 0;
    ar.StartLoadingObject(_getClassName(), &version);
    ar.Load(QStringLiteral("sourcepage"), m_strSourcePage);
    const struct
    {
        const char* key;
        quint32* member;
    } offsets[] = {
        {"formtagstart", &m_nFormTagStart},
        {"formtagend", &m_nFormTagEnd},
        {"formstartattribs", &m_nFormStartAttribs},
        {"formend", &m_nFormEnd},
        {"actionattribstart", &m_nActionAttribStart},
        {"actionattribend", &m_nActionAttribEnd},
        {"actionattribpresent", &m_nActionAttribPresent},
        {"enctypestart", &m_nEnctypeStart},
        {"enctypeend", &m_nEnctypeEnd},
    };
    // Each offset is read through a signed temporary, matching the cast in Save. The table follows
    // the order in which Save writes the names.
    for (const auto& offset : offsets) {
        qint32 value = 0;
        ar.Load(QLatin1String(offset.key), value);
        *offset.member = static_cast<quint32>(value);
    }
    ar.Load(QStringLiteral("sourcepagesig"), m_strSourcePageSig);
    // This test uses the version of the whole file, while the one below uses that of this object.
    // Files older than 1.2 have no element records, and the map is then left as it was.
    if (CEnhArchiver::IsNewerVersion(QStringLiteral("1.2"), ar.GetFileVersion()))
        m_pElementInfo->Load(archiver);
    if (version > 1)
        ar.Load(QStringLiteral("SourceURL"), m_strSourceURL);
    ar.EndLoadingObject(_getClassName());
    return 1;
}
