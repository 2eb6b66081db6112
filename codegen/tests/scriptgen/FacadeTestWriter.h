/*
 * Gives tests a script writer whose answers are fixed and whose use can be checked afterwards.
 * File requests go into one list of strings in call order, while Init and GenerateScript are
 * counted. Most other methods just return a constant and leave their output arguments untouched.
 */
#pragma once

#include <QString>
#include <QStringList>

#include "ScriptWriter.h"
#include "Utils.h"

// A script writer that records what the include handlers and the pipeline
// ask of it and writes nothing.
class CFacadeTestWriter : public IScriptWriter
{
public:
    // Keeps the pointers for comparison without owning them; the options are not recorded. A
    // second call overwrites them, and InitCalls shows that it happened.
    void Init(CFormData* form, CCodeGenOptions*, CCodegenOutput* output, IServerSideCoder* coder) override
    {
        ++InitCalls;
        InitForm = form;
        InitOutput = output;
        InitCoder = coder;
    }
    int AddFormPageCode(int, const QString&, const QString&, QString&) override { return 1; }
    int IncludeCSSCode(const QString&, const QString&) override { return 1; }
    QString GetActionURL() override { return QString(); }
    IServerSideConfigCoder* GetServerSideConfigCoder(int) override { return nullptr; }
    // The prefix tells the kinds of request apart: the same file name gives "include:" here and
    // "hash:" in HashIncludeFile.
    int IncludeFile(const QString& fileName) override
    {
        Calls << QStringLiteral("include:") + fileName;
        return 1;
    }
    int HashIncludeFile(const QString& fileName) override
    {
        Calls << QStringLiteral("hash:") + fileName;
        return 1;
    }
    int IncludeContent(const QString&, const QString&, QString&, int) override { return 1; }
    int DoesSupportPlaceholderVariable() override { return 0; }
    int CopyImageFile(const QString&, QString&) override { return 1; }
    int CopyCSSImageFile(const QString&, QString&) override { return 1; }
    int IncludeServersideScriptFile(const QString&, QString&) override { return 1; }
    int IsModuleRequired(EOptionalModule) override { return 1; }
    int GetFillerScriptLink(QString&, QString&) override { return 0; }
    QString GetFormFillerPlaceholder() override { return QString(); }
    // Hands back the default value unchanged, so no placeholder appears in the code.
    QString GetElementValueString(const QString&, const QString&, const QString& value) override
    {
        return value;
    }
    int IncludeFormDataFolder(QString&) override { return 1; }
    int GenerateScript() override
    {
        ++GenerateScriptCalls;
        return ScriptResult;
    }
    CKeyValueArray* GetDefaultValues() override { return nullptr; }
    int IsExtensionModulesSupported() override { return 1; }
    // Links a copied file by its name in "js/" or "css/"; an empty source
    // cannot be copied.
    int HandleJSFileInclude(const QString& source, QString& link) override
    {
        Calls << QStringLiteral("copyjs:") + source;
        if (source.isEmpty())
            return 0;
        link = QStringLiteral("js/") + CUtils::GetFileNameOfPath(source);
        return 1;
    }
    // The copy flag shows only in the record, as ":1" or ":0"; link and result are the same for
    // both.
    int HandleCSSFileInclude(const QString& source, QString& link, bool copy) override
    {
        Calls << QStringLiteral("copycss:") + source + (copy ? QStringLiteral(":1") : QStringLiteral(":0"));
        if (source.isEmpty())
            return 0;
        link = QStringLiteral("css/") + CUtils::GetFileNameOfPath(source);
        return 1;
    }
    bool IsPreviewWriter() override { return false; }

    QStringList Calls;
    int InitCalls = 0;
    CFormData* InitForm = nullptr;
    CCodegenOutput* InitOutput = nullptr;
    IServerSideCoder* InitCoder = nullptr;
    int GenerateScriptCalls = 0;
    // Set this to 0 before a run to see how the caller deals with a GenerateScript that returns 0.
    int ScriptResult = 1;
};
