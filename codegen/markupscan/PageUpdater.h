#pragma once

#include <QString>

#include "HTMLReader.h"
#include "UpdateInfo.h"

class CFileGeneratorInterface;
class CCustomXHTMLCode;

// Inserts text at a position of the text as it was read.
class CUpdateInsert : public CUpdateInfo
{
public:
    CUpdateInsert(quint32 position, const QString& text) : CUpdateInfo(position), m_strText(text) {}
    // Fails when the position lies beyond the end of the text.
    int Apply(QString* text) override;

    const QString& GetText() const { return m_strText; }

private:
    QString m_strText;
};

// Replaces the characters from the position up to (not including) the end.
class CUpdateReplace : public CUpdateInfo
{
public:
    CUpdateReplace(quint32 start, quint32 end, const QString& text)
        : CUpdateInfo(start), m_nEnd(end), m_strText(text)
    {
    }
    // Fails when the end lies before the start. A start past the text keeps
    // the whole text; a range past its end appends the replacement.
    int Apply(QString* text) override;

    quint32 GetEnd() const { return m_nEnd; }
    const QString& GetText() const { return m_strText; }

private:
    quint32 m_nEnd;
    QString m_strText;
};

// Collects inserts and replacements at offsets of a page as it was read and
// applies them all at once, from the end of the text backwards, so that no
// edit moves the positions of those still to come.
class CFileUpdater
{
public:
    // files may be null; it is not owned.
    explicit CFileUpdater(CFileGeneratorInterface* files = nullptr);
    CFileUpdater(const CFileUpdater&) = delete;
    CFileUpdater& operator=(const CFileUpdater&) = delete;
    virtual ~CFileUpdater();

    // Non-zero: every "%" of the page is doubled on commit (not those of the
    // inserted texts), for pages that become format strings.
    void SetReplacePercentageSymbols(int replace) { m_nReplacePercent = replace; }
    // Remembers the page; nothing is read until a commit.
    int OpenFile(const QString& path);
    int Insert(quint32 position, const QString& text);
    int Replace(quint32 start, quint32 end, const QString& text);

    // result becomes source with all edits applied; 0 on failure, result
    // then unchanged.
    int CommitToString(const QString& source, QString& result);
    // Reads the remembered page and applies all edits to it.
    int CommitToString(QString& result);
    // Applies all edits to the remembered page and writes it to target
    // (through the file interface when there is one, else as UTF-16 with a
    // byte-order mark). On failure nothing is written.
    int CommitTo(const QString& target);
    // As CommitTo, the edits applied to source in place of the page.
    int CommitTextTo(const QString& source, const QString& target);

    // The error text of the last failure; reading it clears it.
    QString GetError();
    void Destroy();

private:
    // The remembered page's text; 0 (error set) when it cannot be read.
    int ReadPage(QString& source);

    QString m_strPagePath;
    CUpdateInfoArray m_updates;
    QString m_strError;
    int m_nReplacePercent = 0;
    CFileGeneratorInterface* m_pFiles = nullptr;
};

// Makes a page declare UTF-8 as its character set.
class CCharsetUpdater : public ILiteHTMLReaderEvents
{
public:
    void StartTag(CLiteHTMLTag* pTag, quint32 dwAppData, bool& bAbort) override;
    void EndTag(CLiteHTMLTag* pTag, quint32 dwAppData, bool& bAbort) override;

    // Rewrites the content attribute of the content-type meta tag and the
    // charset attribute of a <meta charset> tag, or, when the page has
    // neither, adds a content-type meta before the head's end tag. false
    // (text unchanged) when the page has none of them or the edit fails.
    bool UpdateCharsetToUTF8(QString& page);

private:
    quint32 m_nContentStart = 0;
    quint32 m_nContentEnd = 0;
    bool m_bFound = false;
    quint32 m_nCharsetStart = 0;
    quint32 m_nCharsetEnd = 0;
    quint32 m_nHeadEnd = 0;
};

// Says a page's language on its root element: lang (and xml:lang when the
// root names the XHTML namespace) where the root has none of its own.
class CPageLanguageUpdater : public ILiteHTMLReaderEvents
{
public:
    void StartTag(CLiteHTMLTag* pTag, quint32 dwAppData, bool& bAbort) override;
    void EndTag(CLiteHTMLTag*, quint32, bool&) override {}

    // false (text unchanged) when the page has no root element or the root
    // has a language already.
    bool UpdateLanguage(QString& page, const QString& language);

private:
    quint32 m_nInsertAt = 0;
    bool m_bXml = false;
};

// Puts the user's custom head, header and footer code into a page.
class CCustomHTMLUpdater : public ILiteHTMLReaderEvents
{
public:
    void StartTag(CLiteHTMLTag* pTag, quint32 dwAppData, bool& bAbort) override;
    void EndTag(CLiteHTMLTag* pTag, quint32 dwAppData, bool& bAbort) override;

    // Header code after the body start tag, footer code before the body end
    // tag, head code before the head end tag, each between its markers.
    // false (text unchanged) for an empty page or when the edit fails.
    bool UpdateCustomHTML(QString& page, const CCustomXHTMLCode& code);

private:
    quint32 m_nBodyStartEnd = 0;
    quint32 m_nBodyEndStart = 0;
    quint32 m_nHeadEndStart = 0;
};
