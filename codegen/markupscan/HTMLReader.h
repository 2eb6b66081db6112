#pragma once

#include <QHash>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

// One attribute of a reported tag. Offsets count UTF-16 code units from the
// start of the text handed to the reader.
class CLiteHTMLElemAttr
{
public:
    CLiteHTMLElemAttr(quint32 start, quint32 end, const QString& name, const QString& value)
        : m_dwStart(start), m_dwEnd(end), m_strName(name), m_strValue(value)
    {
    }
    virtual ~CLiteHTMLElemAttr();

    // Offset of the first character of the name.
    quint32 GetStart() const { return m_dwStart; }
    // Just past the value (closing quote included), or past the name without a value.
    quint32 GetEnd() const { return m_dwEnd; }
    const QString& GetName() const { return m_strName; }
    // Decoded value.
    const QString& GetValue() const { return m_strValue; }

private:
    friend class CLiteHTMLReader;

    quint32 m_dwStart = 0;
    quint32 m_dwEnd = 0;
    QString m_strName;
    QString m_strValue;
};

// The attributes of one tag, in the order written.
class CLiteHTMLAttributes
{
public:
    CLiteHTMLAttributes() = default;
    CLiteHTMLAttributes(const CLiteHTMLAttributes&) = delete;
    CLiteHTMLAttributes& operator=(const CLiteHTMLAttributes&) = delete;
    virtual ~CLiteHTMLAttributes();

    int GetCount() const { return int(m_items.size()); }
    const CLiteHTMLElemAttr* GetAt(int index) const { return m_items.at(size_t(index)).get(); }
    void Add(std::unique_ptr<CLiteHTMLElemAttr> attr) { m_items.push_back(std::move(attr)); }
    void Reserve(int count) { m_items.reserve(size_t(count)); }

private:
    friend class CLiteHTMLReader;
    std::vector<std::unique_ptr<CLiteHTMLElemAttr>> m_items;
};

// The tag being reported. The reader reuses one object for every tag, so a
// handler may use it only during the event.
class CLiteHTMLTag
{
public:
    CLiteHTMLTag() = default;
    CLiteHTMLTag(const CLiteHTMLTag&) = delete;
    CLiteHTMLTag& operator=(const CLiteHTMLTag&) = delete;
    virtual ~CLiteHTMLTag();

    const QString& GetTagName() const { return m_strTagName; }
    // Offset of "<".
    quint32 GetTagStart() const { return m_dwTagStart; }
    // Just past ">".
    quint32 GetTagEnd() const { return m_dwTagEnd; }
    // Just past the tag name, where the attribute list begins.
    quint32 GetAttributesStart() const { return m_dwAttributesStart; }
    // None when the tag has no attributes.
    const CLiteHTMLAttributes* GetAttributes() const { return m_pcollAttr.get(); }

    // First attribute of that name, letter case ignored; false when there is none.
    bool GetAttributeValue(const QString& name, QString& value) const;
    bool GetAttributeOffsets(const QString& name, quint32& start, quint32& end) const;

private:
    friend class CLiteHTMLReader;
    const CLiteHTMLElemAttr* FindAttribute(const QString& name) const;

    quint32 m_dwTagStart = 0;
    quint32 m_dwTagEnd = 0;
    quint32 m_dwAttributesStart = 0;
    std::unique_ptr<CLiteHTMLAttributes> m_pcollAttr;
    QString m_strTagName;
};

// What the reader tells its handler. A handler stops the reading by setting
// the abort flag.
class ILiteHTMLReaderEvents
{
public:
    virtual void BeginDocument(quint32 dwAppData, bool& bAbort);
    virtual void StartTag(CLiteHTMLTag* pTag, quint32 dwAppData, bool& bAbort);
    virtual void EndTag(CLiteHTMLTag* pTag, quint32 dwAppData, bool& bAbort);
    virtual void Characters(const QString& rText, quint32 dwAppData, bool& bAbort);
    virtual void Comment(const QString& rComment, quint32 dwAppData, bool& bAbort);
    virtual void EndDocument(quint32 dwAppData, bool bIsAborted);
    virtual ~ILiteHTMLReaderEvents();
};

// The named character references: the Latin-1 set of HTML 4.01 plus quot,
// amp, apos, lt and gt.
class CCharEntityRefs
{
public:
    CCharEntityRefs();
    // 0 when the name is not in the table.
    char16_t Lookup(const QString& name) const { return m_map.value(name, 0); }
    int GetCount() const { return int(m_map.size()); }

private:
    QHash<QString, char16_t> m_map;
};

class CLiteHTMLEntityResolver
{
public:
    // Resolves the reference that starts at text[0] ("&"). Returns the number
    // of code units it takes up and sets the character(s) it stands for, or
    // returns 0 when no reference starts there. semicolon is the index of the
    // first ";" after the "&" (relative to text), or -1 when there is none.
    static qsizetype ResolveEntity(const QChar* text, qsizetype length, qsizetype semicolon, QString& out);

    static const CCharEntityRefs& GetEntityRefs();
};

// One-pass, event-driven HTML reader that keeps the position of every tag and
// attribute, so the page can later be changed in place at those offsets.
class CLiteHTMLReader
{
public:
    enum EEventMask {
        notifyStartStop = 1,
        notifyTagStart = 2,
        notifyTagEnd = 4,
        notifyCharacters = 8,
        notifyComment = 16,
        notifyAll = 31
    };

    CLiteHTMLReader() = default;

    ILiteHTMLReaderEvents* SetEventHandler(ILiteHTMLReaderEvents* handler);
    int SetEventMask(int mask);
    int GetEventMask() const { return m_eventMask; }
    quint32 SetAppData(quint32 appData);
    quint32 GetAppData() const { return m_dwAppData; }
    bool SetResolveEntities(bool resolve);
    bool GetResolveEntities() const { return m_bResolveEntities; }
    // Tags are reported with only the attributes the filter accepts; the
    // others are read past. A handler that looks for one attribute of a page
    // is spared a copy of every other. None (the default) keeps them all.
    using AttributeFilter = bool (*)(QStringView tagName, QStringView attributeName);
    void SetAttributeFilter(AttributeFilter filter) { m_attributeFilter = filter; }

    // Reads the whole text and delivers all events in document order. Returns
    // the position reached: 0 for an empty text.
    quint32 ReadText(const QString& text);

private:
    // Finds the next occurrence of a character (or a pair of characters).
    // Searches mostly move forward, so the last answer is kept: that keeps
    // pages full of unclosed quotes or lone "&" from being read in square time.
    struct CNextFinder
    {
        char16_t first = 0;
        char16_t second = 0;
        qsizetype lastFrom = -1;
        qsizetype result = -1;
        void Reset() { lastFrom = result = -1; }
        qsizetype Find(const QChar* buf, qsizetype len, qsizetype from);
    };

    bool Wants(int bit) const { return m_pEventHandler != nullptr && (m_eventMask & bit) != 0; }
    bool TryComment(qsizetype pos, QString& comment, qsizetype& end);
    // kind: 0 no event ("<>"), 1 start tag, 2 end tag, 3 start and end tag.
    bool TryTag(qsizetype pos, int& kind, qsizetype& end);
    // Reads the attribute at pos; attr stays empty when the filter passes it by.
    bool ReadAttribute(qsizetype& pos, QStringView tagName, std::unique_ptr<CLiteHTMLElemAttr>& attr);
    qsizetype SkipWhiteSpace(qsizetype pos) const;
    qsizetype ReadName(qsizetype pos) const;
    QString DecodeValue(const QString& raw) const;
    // Attribute objects of tags already reported, used again for later tags:
    // a page has thousands of attributes.
    std::unique_ptr<CLiteHTMLElemAttr> TakeAttribute();
    std::unique_ptr<CLiteHTMLAttributes> TakeAttributes();
    void Recycle(std::unique_ptr<CLiteHTMLAttributes> attributes);

    bool m_bResolveEntities = true;
    quint32 m_dwAppData = 0;
    quint32 m_dwBufPos = 0;
    quint32 m_dwBufLen = 0;
    int m_eventMask = notifyAll;
    AttributeFilter m_attributeFilter = nullptr;
    ILiteHTMLReaderEvents* m_pEventHandler = nullptr;
    const QChar* m_lpszBuffer = nullptr;

    CLiteHTMLTag m_tag;
    std::vector<std::unique_ptr<CLiteHTMLElemAttr>> m_spareAttributes;
    std::unique_ptr<CLiteHTMLAttributes> m_spareList;
    CNextFinder m_nextSemicolon{u';'};
    CNextFinder m_nextDashes{u'-', u'-'};
    CNextFinder m_nextClose{u'>'};
    CNextFinder m_nextBrace{u'}'};
    CNextFinder m_nextApos{u'\''};
    CNextFinder m_nextQuote{u'"'};
};
