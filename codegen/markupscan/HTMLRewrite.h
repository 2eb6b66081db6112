#pragma once

#include <QString>
#include <QStringList>

#include <memory>

#include "HTMLReader.h"
#include "StringArrayEx.h"

class CHTMLCodeGen;

// Rewrites HTML in the program's standard form: lower-case tag names,
// escaped attribute values in apostrophes, the configured document type,
// indentation and closed single tags. One maker converts one text.
class CStdHTMLMaker : public ILiteHTMLReaderEvents
{
public:
    CStdHTMLMaker();
    ~CStdHTMLMaker() override;
    CStdHTMLMaker(const CStdHTMLMaker&) = delete;
    CStdHTMLMaker& operator=(const CStdHTMLMaker&) = delete;

    // False for an empty text.
    bool ConvertToStdHTML(const QString& html, QString& result);

    void StartTag(CLiteHTMLTag* pTag, quint32 dwAppData, bool& bAbort) override;
    void EndTag(CLiteHTMLTag* pTag, quint32 dwAppData, bool& bAbort) override;
    void Characters(const QString& rText, quint32 dwAppData, bool& bAbort) override;
    void Comment(const QString& rComment, quint32 dwAppData, bool& bAbort) override;

private:
    std::unique_ptr<CHTMLCodeGen> m_codeGen;
    CStringArrayEx m_singleTags;
    // The open elements that keep their white space (pre, textarea, script,
    // style), innermost last: their texts are written as they are.
    QStringList m_openedKeepingWhiteSpace;
};

// Cuts the content of a page's body out of a file or a text.
class CHTMLBodyExtractor : public ILiteHTMLReaderEvents
{
public:
    CHTMLBodyExtractor() = default;

    // False when the file cannot be read or is empty; the content is left
    // as it is unless both body tags were found.
    int Extract(const QString& pagePath, QString& content);
    // False for an empty text; the content is empty when the body start tag
    // has no end tag after it.
    int ExtractFromCode(const QString& html, QString& content);
    // Empty means nothing but white space and editor filler paragraphs.
    int IsEmptyPage(const QString& html);

    void StartTag(CLiteHTMLTag* pTag, quint32 dwAppData, bool& bAbort) override;
    void EndTag(CLiteHTMLTag* pTag, quint32 dwAppData, bool& bAbort) override;

private:
    void ReadPage(const QString& html);

    quint32 m_bodyStartEnd = 0; // just past the body start tag
    quint32 m_bodyEndStart = 0; // where the body end tag begins
};
