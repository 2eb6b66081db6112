#pragma once

#include <memory>

#include <QString>

class CAbstractArchiver;

// The user's own HTML for one set of generated pages: inside the head tag, at
// the top of the body and at its end. The texts are the author's markup and
// go into the pages as they are, between marker comments.
class CCustomXHTMLCode
{
public:
    CCustomXHTMLCode() = default;
    CCustomXHTMLCode(const CCustomXHTMLCode& other) = default;
    CCustomXHTMLCode& operator=(const CCustomXHTMLCode& other) = default;
    virtual ~CCustomXHTMLCode();
    virtual int Save(CAbstractArchiver* archiver);
    virtual int Load(CAbstractArchiver* archiver);

    void SetHeaderTagCode(const QString& code) { m_strHeadTagCode = code; }
    QString GetHeaderTagCode() const { return m_strHeadTagCode; }
    void SetHeaderCode(const QString& code) { m_strHeaderCode = code; }
    QString GetHeaderCode() const { return m_strHeaderCode; }
    void SetFooterCode(const QString& code) { m_strFooterCode = code; }
    QString GetFooterCode() const { return m_strFooterCode; }

    bool IsHeadTagCodePresent() const { return !IsCodeEmpty(m_strHeadTagCode); }
    bool IsHeaderCodePresent() const { return !IsCodeEmpty(m_strHeaderCode); }
    bool IsFooterCodePresent() const { return !IsCodeEmpty(m_strFooterCode); }

    // The code between its marker comments, whether present or not: callers
    // test presence first.
    QString GetHeadTagCodeToInsert() const;
    QString GetHeaderCodeToInsert() const;
    QString GetFooterCodeToInsert() const;

    // True when the text is empty after trimming white space.
    static bool IsCodeEmpty(const QString& code);
    // CRLF "<!-- label Start -->" CRLF code CRLF "<!-- label End -->" CRLF.
    static QString FormatCode(const QString& code, const QString& label);

    static QString GetClassNameW() { return QStringLiteral("CCustomXHTMLCode"); }

private:
    QString m_strHeadTagCode;
    QString m_strHeaderCode;
    QString m_strFooterCode;
};

// The form's own CSS and JavaScript, and its custom HTML for all generated
// pages and for the form page only. Owned by the form document.
class CCustomClientSideCode
{
public:
    CCustomClientSideCode();
    CCustomClientSideCode(const CCustomClientSideCode&) = delete;
    CCustomClientSideCode& operator=(const CCustomClientSideCode&) = delete;
    virtual ~CCustomClientSideCode();
    virtual int Save(CAbstractArchiver* archiver);
    virtual int Load(CAbstractArchiver* archiver);

    // Borrowed, never null.
    CCustomXHTMLCode* GetCustomXHTMLAllPages() const { return m_pAllPages.get(); }
    CCustomXHTMLCode* GetCustomXHTMLFormPage() const { return m_pFormPage.get(); }

    void SetCustomCSS(const QString& css) { m_strCustomCSS = css; }
    QString GetCustomCSS() const { return m_strCustomCSS; }
    void SetCustomJS(const QString& js) { m_strCustomJS = js; }
    QString GetCustomJS() const { return m_strCustomJS; }

    bool IsCustomCSSPresent() const { return !CCustomXHTMLCode::IsCodeEmpty(m_strCustomCSS); }
    bool IsCustomJSCodePresent() const { return !CCustomXHTMLCode::IsCodeEmpty(m_strCustomJS); }
    // The text between its marker comments; empty when absent.
    QString GetCustomCSSToInsert() const;
    QString GetCustomJSCodeToInsert() const;

    static QString GetClassNameW() { return QStringLiteral("CCustomClientSideCode"); }

private:
    std::unique_ptr<CCustomXHTMLCode> m_pAllPages;
    std::unique_ptr<CCustomXHTMLCode> m_pFormPage;
    QString m_strCustomCSS;
    QString m_strCustomJS;
};
