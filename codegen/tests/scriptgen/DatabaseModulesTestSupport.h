#pragma once

// Running single processor modules the way the pipeline does: a context on the
// facade's own module table, a writer with real configuration sections, and
// the installation's files as placeholders in a temporary folder.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

#include "CodeGenControl.h"
#include "CodeGenFacade.h"
#include "FacadeTestWriter.h"
#include "FormData.h"
#include "InstallSettings.h"
#include "ModelTestUtils.h"
#include "MultiScriptWriter.h"
#include "PHPCoder.h"
#include "ScriptgenTestSupport.h"
#include "testsettings.h"

// The recording writer with the twelve configuration sections of the real
// writers, so modules write their statements.
class CSectionRecordingWriter : public CFacadeTestWriter
{
public:
    IServerSideConfigCoder* GetServerSideConfigCoder(int section) override
    {
        return section >= 0 && section < m_sections.GetSize() ? m_sections.GetAt(section) : nullptr;
    }
    QString Section(int section) { return m_sections.GetAt(section)->GetCode(); }
    QStringList CallsStartingWith(const QString& prefix) const
    {
        QStringList found;
        for (const QString& call : Calls) {
            if (call.startsWith(prefix))
                found << call.mid(prefix.size());
        }
        return found;
    }

private:
    CConfigCoderArray m_sections{12, CConfigCoderArray::eLanguagePHP};
};

// Writes one small PHP file of plain definitions per name; each names itself
// so that a produced library shows which files went in.
inline QString MakePlaceholderFolder(const QTemporaryDir& dir, const QString& folder,
                                     std::initializer_list<const char*> names)
{
    const QString path = dir.filePath(folder);
    QDir().mkpath(path);
    QStringList files;
    for (const char* name : names)
        files << QString::fromLatin1(name);
    WritePlaceholderFiles(path, files, "<?php\n// placeholder NAME\n");
    return path;
}

// Initialises the modules of the facade's table at these indexes on one
// context and runs them in the order given; false when one of them failed.
inline bool RunModules(CCodegenHelper& context, CCodeGenFacade& facade, std::initializer_list<int> indexes)
{
    for (int index : indexes)
        facade.GetCodegenModule(index)->InitCodegen(&context);
    for (int index : indexes) {
        if (!facade.GetCodegenModule(index)->GenerateCodeEx())
            return false;
    }
    return true;
}

// The tests of single modules: a form, the facade's module table and the
// recording writer with real configuration sections.
class ModuleSectionTest : public ::testing::Test
{
protected:
    // Runs the modules at these indexes on one context, as the pipeline
    // does; the context can be looked at after the run.
    template <typename Inspect> void Run(std::initializer_list<int> modules, Inspect inspect)
    {
        CCodegenHelper context(m_form.get(), m_facade.get(), &m_writer, &m_settings, &m_output);
        ASSERT_TRUE(RunModules(context, *m_facade, modules));
        inspect(context);
    }
    void Run(std::initializer_list<int> modules)
    {
        Run(modules, [](CCodegenHelper&) {});
    }

    CColorFactoryScope m_colors;
    std::unique_ptr<CFormData> m_form;
    std::unique_ptr<CCodeGenFacade> m_facade;
    CServerInstallSettings m_settings;
    CCodegenOutput m_output;
    CSectionRecordingWriter m_writer;
};

// A run of the facade's real modules on the multi-script writer, the form
// page of that name in "out" of the folder.
class CModuleScriptRun
{
public:
    CModuleScriptRun(CFormData* form, const QTemporaryDir& dir, const QString& pageName)
        : Facade(form), m_form(form)
    {
        SetScriptFolders(Options(), dir.filePath(QStringLiteral("out")), pageName);
        Writer.Init(form, Options(), &Output, &Coder);
    }
    CCodeGenOptions* Options() { return Settings.GetCodegenOptions(); }
    // Runs the modules at these indexes on one context.
    bool Run(std::initializer_list<int> indexes)
    {
        CCodegenHelper context(m_form, &Facade, &Writer, &Settings, &Output);
        return RunModules(context, Facade, indexes);
    }

    CServerInstallSettings Settings;
    CCodegenOutput Output;
    CPHPCoder Coder;
    CMultiscriptWriter Writer;
    CCodeGenFacade Facade;

private:
    CFormData* m_form;
};
