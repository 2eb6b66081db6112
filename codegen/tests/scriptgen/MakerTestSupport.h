/*
 * Provides the surroundings a form or style generator needs without writing files: a writer that
 * gives fixed answers and records what it is handed, a control that offers one module and gathers
 * errors, and a scope that prepares a real style module on both. A test sets public fields such as
 * CssResult or StyleModule first, runs the generator and then reads the recorded lists.
 */
#pragma once

#include <QString>
#include <QStringList>

#include "CodeGenControl.h"
#include "CodegenOutput.h"
#include "ColorObjects.h"
#include "FormData.h"
#include "FormStyleCodeGen.h"
#include "InstallSettings.h"
#include "ModelTestUtils.h"
#include "ScriptWriter.h"
#include "Utils.h"

// Shared by the form maker, style-sheet module and section tests.
namespace makertest {

// A script writer of a processed form: placeholders, the self-script action,
// and a record of the files the include lists hand it.
class CRecordingScriptWriter : public IScriptWriter
{
public:
    void Init(CFormData*, CCodeGenOptions*, CCodegenOutput*, IServerSideCoder*) override {}
    int AddFormPageCode(int, const QString&, const QString&, QString&) override { return 1; }
    // Name and code land at the same index of their two lists. They are recorded even when
    // CssResult is set to 0 to show the caller a failure.
    int IncludeCSSCode(const QString& code, const QString& fileName) override
    {
        CssFiles.append(fileName);
        CssCode.append(code);
        return CssResult;
    }
    QString GetActionURL() override { return QStringLiteral("%bvn_self_script%"); }
    IServerSideConfigCoder* GetServerSideConfigCoder(int) override { return nullptr; }
    int IncludeFile(const QString&) override { return 1; }
    int HashIncludeFile(const QString&) override { return 1; }
    int IncludeContent(const QString&, const QString&, QString&, int) override { return 1; }
    int DoesSupportPlaceholderVariable() override { return Placeholders; }
    int CopyImageFile(const QString&, QString&) override { return 0; }
    int CopyCSSImageFile(const QString&, QString&) override { return 0; }
    int IncludeServersideScriptFile(const QString&, QString&) override { return 1; }
    int IsModuleRequired(EOptionalModule) override { return 0; }
    int GetFillerScriptLink(QString&, QString&) override { return 0; }
    QString GetFormFillerPlaceholder() override { return QString(); }
    // The value is the name between percent signs, as in %city%; the other two arguments are
    // ignored.
    QString GetElementValueString(const QString& name, const QString&, const QString&) override
    {
        return u'%' + name + u'%';
    }
    int IncludeFormDataFolder(QString&) override { return 1; }
    int GenerateScript() override { return 1; }
    CKeyValueArray* GetDefaultValues() override { return nullptr; }
    int IsExtensionModulesSupported() override { return 0; }
    // The full source path is recorded, while the link keeps just the file name: js/form.js gives
    // scripts/form.js. Nothing is copied.
    int HandleJSFileInclude(const QString& source, QString& link) override
    {
        JsSources.append(source);
        link = QStringLiteral("scripts/") + CUtils::GetFileNameOfPath(source);
        return 1;
    }
    // The copy flag is stored as a word after the path, so one comparison checks both.
    int HandleCSSFileInclude(const QString& source, QString& link, bool copy) override
    {
        CssSources.append(source + (copy ? QStringLiteral(" copied") : QStringLiteral(" linked")));
        link = QStringLiteral("style/") + CUtils::GetFileNameOfPath(source);
        return 1;
    }
    bool IsPreviewWriter() override { return false; }

    int Placeholders = 1;
    int CssResult = 1;
    QStringList JsSources;
    QStringList CssSources;
    QStringList CssFiles;
    QStringList CssCode;
};

// A generator that lends only the style-sheet module (index 2), when given,
// and records errors.
class CMakerControl : public ICodeGenControl
{
public:
    // Null for other indexes, and for 2 as well until StyleModule is set; the module stays owned
    // by the test.
    CModuleCodeGen* GetCodegenModule(int index) override { return index == 2 ? StyleModule : nullptr; }
    void AddError(const QString&, const QString& message) override { Errors.append(message); }

    CModuleCodeGen* StyleModule = nullptr;
    QStringList Errors;
};

// A real style-sheet module made ready for a run of the form on the writer.
class CStyleModuleScope
{
public:
    // Form, control and writer are passed on as plain pointers and stay owned by the caller, who
    // has to keep them alive while Module is in use.
    CStyleModuleScope(CFormData* form, ICodeGenControl* control, IScriptWriter* writer)
        : m_context(form, control, writer, &m_settings, &m_output)
    {
        Module.InitCodegen(&m_context);
    }

    CFormStyleCodeGen Module;

private:
    CServerInstallSettings m_settings;
    CCodegenOutput m_output;
    CCodegenHelper m_context;
};

} // namespace makertest
