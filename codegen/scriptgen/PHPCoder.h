#pragma once

#include <QList>
#include <QString>

#include "StringArrayEx.h"

// Makes server-side expressions; the generator never spells processor syntax
// itself.
class IServerSideCoder
{
public:
    virtual ~IServerSideCoder() = default;
    virtual QString MakeString(const QString& text) = 0;
    virtual QString MakeVariable(const QString& name) = 0;
    virtual QString CallFunction(const QString& object, const QString& function,
                                 CStringArrayEx* arguments) = 0;
    virtual QString CallFunction(const QString& object, const QString& function, QString a1,
                                 QString a2 = QString(), QString a3 = QString()) = 0;
    virtual QString GetFileExtension() = 0;
    virtual QString PutInsideServerSideProc(const QString& code) = 0;
};

// One section of the generated configuration code; every statement appended
// ends with "\r\n".
class IServerSideConfigCoder
{
public:
    virtual ~IServerSideConfigCoder() = default;
    virtual void CreateObject(const QString& variable, const QString& className,
                              CStringArrayEx* arguments) = 0;
    virtual void CallMethod(const QString& object, const QString& method, QString argument) = 0;
    virtual void CallMethod(const QString& object, const QString& method, CStringArrayEx* arguments) = 0;
    virtual void AddModule(const QString& moduleVariable) = 0;
    virtual QString MakeString(const QString& text) = 0;
    virtual QString MakeVariable(const QString& name) = 0;
    virtual void IncludeFile(const QString& path, bool relative) = 0;
    virtual QString MakeArray(const QString& items) = 0;
    virtual void AddComment(const QString& text) = 0;
    virtual void AddCode(const QString& code) = 0;
    virtual QString GetLanguageName() = 0;
    virtual QString GetCode() = 0;
};

class CPHPCoder : public IServerSideCoder
{
public:
    ~CPHPCoder() override;

    // A double-quoted literal; backslash, double quote and "$" are escaped so
    // that the text stays a plain string (no interpolation).
    QString MakeString(const QString& text) override;
    QString MakeVariable(const QString& name) override;
    QString CallFunction(const QString& object, const QString& function, CStringArrayEx* arguments) override;
    QString CallFunction(const QString& object, const QString& function, QString a1, QString a2 = QString(),
                         QString a3 = QString()) override;
    QString GetFileExtension() override;
    QString PutInsideServerSideProc(const QString& code) override;

    // Arguments joined with ","; every trailing comma removed.
    static QString ArgString(const CStringArrayEx* arguments);
    // The same, appended to out (every trailing comma of what it appends
    // removed).
    static void AppendArguments(QString& out, const CStringArrayEx* arguments);
    // The escaping of MakeString without the quotes: the one escaper for text
    // inside a double-quoted PHP literal.
    static QString EscapeDoubleQuotedString(const QString& text);
    // The escaping of the configuration coder's single-quoted literal,
    // without the quotes.
    static QString EscapeSingleQuotedString(const QString& text);
    static void AppendSingleQuoted(QString& out, const QString& text);
    // A condition's server-side code as a double-quoted PHP literal. The code
    // arrives with its values escaped for that string; escape pairs are kept
    // as they are, and a bare double quote, "$" or trailing backslash (from an
    // element name) is escaped, so the literal can neither end early nor
    // interpolate. Escaping escaped code again changes nothing.
    static QString MakeConditionString(const QString& code);
};

class CPHPConfigCoder : public IServerSideConfigCoder
{
public:
    ~CPHPConfigCoder() override;

    void CreateObject(const QString& variable, const QString& className, CStringArrayEx* arguments) override;
    void CallMethod(const QString& object, const QString& method, QString argument) override;
    void CallMethod(const QString& object, const QString& method, CStringArrayEx* arguments) override;
    void AddModule(const QString& moduleVariable) override;
    QString MakeString(const QString& text) override;
    QString MakeVariable(const QString& name) override;
    void IncludeFile(const QString& path, bool relative) override;
    QString MakeArray(const QString& items) override;
    void AddComment(const QString& text) override;
    void AddCode(const QString& code) override;
    QString GetLanguageName() override;
    QString GetCode() override;

protected:
    void AppendLine(const QString& line);

    QString m_strCode;
};

// The configuration sections of one script writer; owns them.
class CConfigCoderArray
{
public:
    enum { eLanguagePHP = 1 };

    CConfigCoderArray(int count, int languageKind);
    CConfigCoderArray(const CConfigCoderArray&) = delete;
    CConfigCoderArray& operator=(const CConfigCoderArray&) = delete;
    virtual ~CConfigCoderArray();

    int GetSize() const { return static_cast<int>(m_arrSections.size()); }
    // Throws CInvalidArgException for an index outside the array.
    IServerSideConfigCoder* GetAt(int index) const;
    IServerSideConfigCoder* operator[](int index) const { return GetAt(index); }

    // Every section's code in index order, without separator.
    QString GetSectionsCode() const;

private:
    QList<IServerSideConfigCoder*> m_arrSections;
};
