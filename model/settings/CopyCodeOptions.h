#pragma once

#include <QString>

class CAbstractArchiver;
class IElementCodeGen;

// How the published form is embedded in a page of the user's own site. Each
// kind writes its snippet through an element writer; the embedding-code
// maker places what lands in the page head and body.
class CCopyCodeOptions
{
public:
    CCopyCodeOptions() = default;
    virtual ~CCopyCodeOptions();
    // Always true.
    virtual bool GenerateCode(IElementCodeGen* writer) = 0;
    virtual QString GetHeaderComment();
    virtual QString GetBodyComment();
    // Whether the sample page shows the form in its side bar as well.
    virtual bool IsSidebarFormRequired();
    virtual void OnInit(int width, int height, QString title);
    virtual int GetDefaultWidthMargin();
    virtual int GetDefaultHeightMargin();
    virtual int Save(CAbstractArchiver* archiver);
    virtual int Load(CAbstractArchiver* archiver);

    // Sizes the box from the form's size plus the margins, but only when the
    // form's size changed since last time: a size the user chose survives.
    void Init(int formWidth, int formHeight, QString title);
    void SetSize(int width, int height)
    {
        m_nWidth = width;
        m_nHeight = height;
    }
    void SetHeight(int height) { m_nHeight = height; }
    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }

    static QString GetClassNameW() { return QStringLiteral("CCopyCodeOptions"); }
    // The client script that the snippets load and the form's own pages do
    // not: it is installed with every form all the same, for the snippets.
    static QString GetEmbedScriptName() { return QStringLiteral("jquery.zun.embed.js"); }

protected:
    // The form processor's address with "bvn_from_iframe=1" added.
    QString GetFormURL(IElementCodeGen* writer);

    int m_nFormOrigWidth = 0;
    int m_nFormOrigHeight = 0;
    int m_nWidth = 0;
    int m_nHeight = 0;
};

// The form of an imported page made live in that page.
class CCopyCodeParsedForm : public CCopyCodeOptions
{
public:
    bool GenerateCode(IElementCodeGen* writer) override;
};

// The form in an iframe.
class CIFrameCodeOptions : public CCopyCodeOptions
{
public:
    // Leaves the iframe tag open; the caller closes it.
    bool GenerateCode(IElementCodeGen* writer) override;
    QString GetHeaderComment() override { return QString(); }
    QString GetBodyComment() override { return QString(); }
    bool IsSidebarFormRequired() override { return false; }
};

// A script that builds the form into a container on the page.
class CJSEmbedCodeOptions : public CCopyCodeOptions
{
public:
    bool GenerateCode(IElementCodeGen* writer) override;
    QString GetHeaderComment() override { return QString(); }
    QString GetBodyComment() override { return QString(); }
    bool IsSidebarFormRequired() override { return false; }

    // Whether the page's URL parameters reach the form; not kept in archives.
    void EnableLoadFromURL(bool enable) { m_bPassURLVars = enable; }

private:
    bool m_bPassURLVars = false;
};

// A link that opens the form in a popup box on the page.
class CPopupFormOptions : public CCopyCodeOptions
{
public:
    bool GenerateCode(IElementCodeGen* writer) override;
    QString GetBodyComment() override;
    // Takes the title only when none is set yet.
    void OnInit(int width, int height, QString title) override;
    int Save(CAbstractArchiver* archiver) override;
    int Load(CAbstractArchiver* archiver) override;

    void SetTitle(const QString& title) { m_strTitle = title; }
    QString GetTitle() const { return m_strTitle; }

    static QString GetClassNameW() { return QStringLiteral("CPopupFormOptions"); }

protected:
    // The include, the click handler and the link shared by the popup kinds.
    void GenerateLink(IElementCodeGen* writer, const QString& linkClass, const QString& call);

    QString m_strTitle;
};

// A link that opens the form in a new browser window.
class CWindowPopupFormOptions : public CPopupFormOptions
{
public:
    bool GenerateCode(IElementCodeGen* writer) override;
};
