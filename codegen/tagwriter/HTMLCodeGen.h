#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <initializer_list>

// HTML built as a tree of tag nodes and written out in one pass: three blanks
// of indentation per level, a line break after every tag, attribute values
// escaped and enclosed in apostrophes, empty elements in the style of the
// configured document type.

// A child of a tag node: a tag or a piece of text.
class IChildTag
{
public:
    virtual ~IChildTag() = default;
    virtual QString GenerateCode() = 0;
    virtual void SetIndentSpaceCount(int count) = 0;
};

// A tag node. Other libraries call these slots on the nodes the writers hand
// out, so their order stays fixed.
class IHTMLTagGen : public IChildTag
{
public:
    virtual void AppendChild(IChildTag* child) = 0;  // takes ownership
    virtual void PrependChild(IChildTag* child) = 0; // takes ownership
    virtual void AddAttribute(const QString& name, const QString& value) = 0;
    virtual void StartTag(const QString& tagName) = 0;
    virtual void AddAttribute(const QString& rawAttribute) = 0;
    virtual void AddAttribute(const QString& name, int value) = 0;
    virtual void SetInnerHTML(const QString& text) = 0;
    virtual void EndTag() = 0;
};

// Children of a node; deletes them with itself.
class CTagArray : public QList<IChildTag*>
{
public:
    CTagArray() = default;
    CTagArray(const CTagArray&) = delete;
    CTagArray& operator=(const CTagArray&) = delete;
    ~CTagArray();
};

// Lays out the content a readable tag's children wrote into out after the
// line break its opening tag put at breakStart: content of several lines
// goes on lines of its own, so that the closing tag (written next) lines up
// under the opening one at indent blanks (leading line breaks and trailing
// white space of the content go); content on one line stays beside its tags
// (the line break is taken back).
void BvnLayOutTagContent(QString& out, qsizetype breakStart, QStringView lineBreak, int indent);

class CHTMLTagGen : public IHTMLTagGen
{
public:
    CHTMLTagGen();
    ~CHTMLTagGen() override;
    CHTMLTagGen(const CHTMLTagGen&) = delete;
    CHTMLTagGen& operator=(const CHTMLTagGen&) = delete;

    QString GenerateCode() override;
    void SetIndentSpaceCount(int count) override;

    void AppendChild(IChildTag* child) override;
    void PrependChild(IChildTag* child) override;
    void AddAttribute(const QString& name, const QString& value) override;
    void StartTag(const QString& tagName) override;
    void AddAttribute(const QString& rawAttribute) override;
    void AddAttribute(const QString& name, int value) override;
    void SetInnerHTML(const QString& text) override;
    void EndTag() override;

    QString GetTag() const { return m_tagName; }
    void SetMakeReadable(int readable) { m_makeReadable = readable; }
    void SetSlashNType(int crlf) { m_lineBreak = crlf ? QStringLiteral("\r\n") : QStringLiteral("\n"); }
    void SetSpacesToAdd(int count) { m_spacesToAdd = count; }
    void SetIndentation(int on) { m_indentation = on; }

protected:
    QString GetChildrenCode();
    void SetChildrenIndent(int count);
    // Both write into one buffer, so that a deep tree is not copied once
    // per level.
    virtual void AppendCode(QString& out);
    void AppendChildrenCode(QString& out);
    void AppendNormalizedChildren(QString& out);
    static void AppendPieces(QString& out, std::initializer_list<QStringView> pieces);
    bool IsReadable() const { return m_makeReadable && m_indentation; }

    int m_makeReadable = 0;
    QString m_lineBreak;
    int m_spacesToAdd = 0;
    int m_indentation = 1;
    int m_xhtml = 0; // fixed when the node is created
    int m_hasEndTag = 0;
    QString m_tagName;
    CTagArray m_children;
    // An attribute as name='value' (the value escaped already), or a raw
    // attribute text written as it is.
    struct SAttribute
    {
        QString name;
        QString value;
        bool quoted = false;
    };
    void AddAttributeEntry(SAttribute attribute);
    QList<SAttribute> m_attributes;
};

// The invisible root of a tree: writes only its children, at its own level.
class CDummyTagGen : public CHTMLTagGen
{
public:
    QString GenerateCode() override;
    void SetIndentSpaceCount(int count) override;

protected:
    void AppendCode(QString& out) override { AppendChildrenCode(out); }
};

// Text written exactly as given: no escaping, no indentation.
class CPlainText : public IChildTag
{
public:
    explicit CPlainText(const QString& text) : m_text(text) {}
    QString GenerateCode() override { return m_text; }
    void SetIndentSpaceCount(int) override {}

private:
    QString m_text;
};

// Open nodes, newest first; refers to nodes the tree owns.
class CTagStack : public QList<CHTMLTagGen*>
{
};

class CHTMLCodeGen
{
public:
    CHTMLCodeGen();
    virtual ~CHTMLCodeGen();
    CHTMLCodeGen(const CHTMLCodeGen&) = delete;
    CHTMLCodeGen& operator=(const CHTMLCodeGen&) = delete;

    IHTMLTagGen* StartTag(const QString& tagName);
    void EndTag();
    void CloseTag();
    void AddAttribute(const QString& name, const QString& value);
    void AddAttribute(const QString& name, int value);
    void AddAttribute(const QString& rawAttribute);
    void AddText(const QString& text);
    void SetInnerHTML(const QString& text);
    void SwitchIndentation(int on);
    void SetMakeCodeReadable(int readable);
    QString CreateAttribute(const QString& name, const QString& value);
    void AddJavaScriptCode(const QString& code);
    void IncludeJavaScriptFile(const QString& path);
    void IncludeCSSFile(const QString& path);
    void AddHiddenField(const QString& name, const QString& value);
    void AddComment(const QString& text);
    QString GetCurrentDocTypeStr();
    void AddDocType();
    // The root element, saying the page's language (a BCP 47 tag; English
    // when empty).
    void AddHTMLTag(const QString& language = QString());
    IHTMLTagGen* StartHeadTag();
    void StartHTMLPage(const QString& title);
    IHTMLTagGen* GetTopNode();
    void PushBaseNode(IHTMLTagGen* node);
    CDummyTagGen* DetachBaseNode();
    // Ends every tag still open (the root too, which then takes no more).
    void EndOpenTags();
    // Ends the open tags and writes the tree.
    QString GenerateCode();

    // The one escaper of attribute values written by the tag tree.
    static QString EscapeAttributeValue(const QString& value);

private:
    CHTMLTagGen* Current() const { return m_stack.isEmpty() ? nullptr : m_stack.first(); }
    void Adopt(IChildTag* child);

    int m_makeReadable = 1;
    int m_indentation = 1;
    CTagStack m_stack;
    CDummyTagGen* m_root = nullptr;
    // Nodes started or pushed when no tag was open (after the root was
    // detached or generated); kept only so that they are freed.
    CTagArray m_orphans;
};
