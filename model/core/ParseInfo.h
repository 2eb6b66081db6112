#pragma once

#include <memory>
#include <vector>

#include <QString>
#include <QStringList>

class CAbstractArchiver;

// Where one element's tag lies in an imported page (character offsets).
class CElementParseInfo
{
public:
    CElementParseInfo() = default;
    CElementParseInfo(quint32 tagStart, quint32 tagEnd, quint32 attribStart)
        : m_nTagStart(tagStart), m_nTagEnd(tagEnd), m_nAttribStart(attribStart)
    {
    }
    CElementParseInfo(const CElementParseInfo& other) = default;
    CElementParseInfo& operator=(const CElementParseInfo& other) = default;
    virtual ~CElementParseInfo();
    virtual int Save(CAbstractArchiver* archiver);
    virtual int Load(CAbstractArchiver* archiver);

    quint32 GetTagStart() const { return m_nTagStart; }
    quint32 GetTagEnd() const { return m_nTagEnd; }
    quint32 GetAttribStart() const { return m_nAttribStart; }
    void SetTagEnd(quint32 tagEnd) { m_nTagEnd = tagEnd; }

    // Stored under this name, not the class name.
    static QString _getClassName() { return QStringLiteral("CPageGenerateCodeEx"); }

private:
    quint32 m_nTagStart = 0;
    quint32 m_nTagEnd = 0;
    quint32 m_nAttribStart = 0;
};

// The records of an imported page's elements, keyed by element name, "-" and
// item (empty for the element's own tag). A hash map of 17 buckets that owns
// its records; iteration goes bucket by bucket, newest key first in a bucket,
// and a load keeps the order the records were saved in.
class CElementParseInfoMap
{
public:
    CElementParseInfoMap();
    CElementParseInfoMap(const CElementParseInfoMap&) = delete;
    CElementParseInfoMap& operator=(const CElementParseInfoMap&) = delete;
    virtual ~CElementParseInfoMap();
    virtual int Save(CAbstractArchiver* archiver);
    // Adds the stored records after those of their bucket, in their stored
    // order; a stored key replaces the record held under it, in its place.
    virtual int Load(CAbstractArchiver* archiver);

    // Replaces any record of the key.
    void AddElementInfo(const QString& name, const QString& item, quint32 tagStart, quint32 tagEnd,
                        quint32 attribStart);
    // False when the key has no record.
    bool UpdateElementInfo(const QString& name, const QString& item, quint32 tagEnd);
    // False when the key has no record; else fills the pointers given.
    bool GetElementInfo(const QString& name, const QString& item, quint32* tagStart = nullptr,
                        quint32* tagEnd = nullptr, quint32* attribStart = nullptr) const;
    // Adds a copy of every record with a non-empty key to target.
    void CopyTo(CElementParseInfoMap* target) const;
    // Frees every record and empties the map.
    void Destroy();

    int GetCount() const { return m_nCount; }
    bool IsEmpty() const { return m_nCount == 0; }
    // The record of a whole key (borrowed), or null.
    CElementParseInfo* Lookup(const QString& key) const;
    // Takes ownership; a record already under the key is freed.
    void SetAt(const QString& key, CElementParseInfo* record);
    // The keys in iteration order.
    QStringList GetKeys() const;

    static quint32 HashKey(const QString& key);
    static QString _getClassName() { return QStringLiteral("CElementParseInfoMap"); }

protected:
    static QString CreateKey(const QString& name, const QString& item);

private:
    enum class EPlace { Front, Back };
    // SetAt that puts a new key at either end of its bucket.
    void Put(const QString& key, CElementParseInfo* record, EPlace place);

    static constexpr int kHashTableSize = 17;
    struct SAssoc
    {
        QString key;
        std::unique_ptr<CElementParseInfo> record;
    };
    // Each bucket lists its keys newest first, loaded keys in stored order.
    std::vector<std::vector<SAssoc>> m_buckets;
    int m_nCount = 0;
};

// The positions that the importer recorded in the page a form came from, so
// that the code generator can write back into that page in place. The
// importer writes the offsets directly.
class CFormParseInfo
{
public:
    CFormParseInfo();
    // Never copied whole: CopyTo serves for that.
    CFormParseInfo(const CFormParseInfo&) = delete;
    CFormParseInfo& operator=(const CFormParseInfo&) = delete;
    virtual ~CFormParseInfo();

    int Save(CAbstractArchiver* archiver);
    int Load(CAbstractArchiver* archiver);

    void SetParsedSourcePage(const QString& path) { m_strSourcePage = path; }
    QString GetParsedSourcePagePath() const { return m_strSourcePage; }
    void SetSourcePageMd5(const QString& md5) { m_strSourcePageSig = md5; }
    QString GetSourcepageMd5() const { return m_strSourcePageSig; }
    void SetSourceURL(const QString& url) { m_strSourceURL = url; }
    QString GetSourceURL() const { return m_strSourceURL; }
    bool IsParsedFromURL() const { return !m_strSourceURL.isEmpty(); }
    CElementParseInfoMap* GetElementParseInfoMap() const { return m_pElementInfo.get(); } // borrowed

    // Copies the offsets and the records; the page path and signature too
    // when withSource is non-zero; never the URL.
    void CopyTo(CFormParseInfo* target, int withSource) const;

    static QString _getClassName() { return QStringLiteral("formparseinfo"); }

    quint32 m_nFormTagStart = 0;
    quint32 m_nFormTagEnd = 0;
    quint32 m_nFormStartAttribs = 0;
    quint32 m_nFormEnd = 0;
    quint32 m_nActionAttribStart = 0;
    quint32 m_nActionAttribEnd = 0;
    quint32 m_nMethodAttribStart = 0; // not saved
    quint32 m_nMethodAttribEnd = 0;   // not saved
    quint32 m_nActionAttribPresent = 0;
    quint32 m_nEnctypeStart = 0;
    quint32 m_nEnctypeEnd = 0;

private:
    std::unique_ptr<CElementParseInfoMap> m_pElementInfo;
    QString m_strSourcePage;
    QString m_strSourcePageSig;
    QString m_strSourceURL;
};
