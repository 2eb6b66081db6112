#pragma once

#include <QList>
#include <QString>

#include "StringArrayEx.h"

class CCodegenOutput;
class CHTMLCodeGen;
class CServerInstallSettings;
class IScriptWriter;

// Named pieces of content (page and mail templates, embedded scripts and
// style sheets) that end up as PHP string variables of the processor.
class CContentIncludeHandler
{
public:
    struct SContent
    {
        QString Variable;
        QString Content;
        QString Name; // key, letter case ignored
    };

    explicit CContentIncludeHandler(CCodegenOutput* output);
    CContentIncludeHandler(const CContentIncludeHandler&) = delete;
    CContentIncludeHandler& operator=(const CContentIncludeHandler&) = delete;
    virtual ~CContentIncludeHandler();

    // Duplicate names are kept; FindContent finds the first.
    int AddContent(const QString& content, const QString& variable, const QString& name);
    int FindContent(const QString& name) const;
    // 1 and the record's variable when a record of that name exists, else 0.
    int AppendToContent(const QString& name, const QString& code, QString& variable);
    // Records the file's text under its file name; 0 (with an error in the
    // output) when the file cannot be read.
    int AddFileContent(const QString& path, const QString& variable);
    // One PHP assignment of a single-quoted literal per record.
    QString GetContentCode() const;

    int GetSize() const { return static_cast<int>(m_arrContents.size()); }
    const SContent* GetAt(int index) const { return m_arrContents.value(index); }

protected:
    CCodegenOutput* m_pOutput;
    QList<SContent*> m_arrContents; // owned
};

// Processor library files whose code is copied into the generated library.
class CFileIncludeHandler
{
public:
    CFileIncludeHandler(CCodegenOutput* output, const QString& libraryFolder);
    virtual ~CFileIncludeHandler();

    // Each name once, in the order first added.
    void AddIncludeFile(const QString& name);
    // Appends the file's code without its PHP open and close tags.
    int ReadIncludeFile(const QString& name);
    // Reads every listed file (also after a failure); 1 when all were read.
    int GetIncludeCode(QString& code);

    const CStringArrayEx& GetIncludeFiles() const { return m_arrIncludeFiles; }

protected:
    CStringArrayEx m_arrIncludeFiles;
    QString m_strCode;
    CCodegenOutput* m_pOutput;
    QString m_strLibraryFolder;
};

// The mail, SMTP, SASL and encryption libraries that mail and security
// modules need: copied into the generated code, or included from the web
// server's own library installation.
class CExtLibIncludeHandler
{
public:
    enum LibName { PearBase = 1, Mail = 2, EncryptionLib = 3 };

    CExtLibIncludeHandler(IScriptWriter* writer, CServerInstallSettings* settings);
    virtual ~CExtLibIncludeHandler();

    void IncludeLib(LibName lib);
    void IntegratePearModule(LibName lib);
    void HashIncludeFile(LibName lib);

protected:
    IScriptWriter* m_pScriptWriter;
    CServerInstallSettings* m_pInstallSettings;
};

// The ordered list of client files a page links to. The special names of the
// jQuery files resolve to local copies or to the public network copies.
class CScriptIncludeHandler
{
public:
    explicit CScriptIncludeHandler(IScriptWriter* writer);
    virtual ~CScriptIncludeHandler();
    // Turns a name into a path to copy or a ready link, and the position of
    // the link (-1: append).
    virtual void ResolveScript(QString& path, QString& link, bool& copy, int& position) = 0;
    virtual bool CopyScript(const QString& path, QString& link, bool copy) = 0;

    bool IncludeScript(const QString& name, bool copy);
    const CStringArrayEx& GetScriptLinks() const { return m_arrLinks; }
    bool IsScriptRequested(const QString& fileName) const;

    // The "JSFilesLocation" folder joined with the name; empty without it.
    static QString GetJSFilePath(const QString& fileName);

protected:
    IScriptWriter* m_pScriptWriter;
    CStringArrayEx m_arrLinks;
    CStringArrayEx m_arrRequested;
};

class CJSIncludeHandler : public CScriptIncludeHandler
{
public:
    explicit CJSIncludeHandler(IScriptWriter* writer);
    ~CJSIncludeHandler() override;
    void ResolveScript(QString& path, QString& link, bool& copy, int& position) override;
    bool CopyScript(const QString& path, QString& link, bool copy) override;

    void AddScriptTags(CHTMLCodeGen* html);
    QString GetScriptTagsCode();
};

class CCSSIncludeHandler : public CScriptIncludeHandler
{
public:
    explicit CCSSIncludeHandler(IScriptWriter* writer);
    ~CCSSIncludeHandler() override;
    void ResolveScript(QString& path, QString& link, bool& copy, int& position) override;
    bool CopyScript(const QString& path, QString& link, bool copy) override;

    void AddStyleSheetTags(CHTMLCodeGen* html);
};
