#pragma once

// What the page builder, imported-form and form page module tests share: a
// generation context of real writers on a form named "contact", with the
// client script files installed in the test's own folder.

#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

#include "BVNConfigSettings.h"
#include "CodeGenControl.h"
#include "CodegenOutput.h"
#include "FormData.h"
#include "FormElementContainer.h"
#include "FormMakers.h"
#include "FormPages.h"
#include "FormStyleCodeGen.h"
#include "InstallSettings.h"
#include "ModelTestUtils.h"
#include "MultiScriptWriter.h"
#include "PHPCoder.h"
#include "QletConfigControl.h"
#include "ScriptgenTestSupport.h"
#include "TextBox.h"
#include "Validation.h"
#include "ValidationKinds.h"
#include "filetestutils.h"
#include "testsettings.h"

// The multi-script writer, recording every page handed to it before it
// keeps the page as the writer does.
class CRecordingPageWriter : public CMultiscriptWriter
{
public:
    struct SPage
    {
        int Number;
        QString PageCode;
        QString FormCode;
        QString Variable;
    };

    // Records the form code too, unless told to answer as the processor
    // writers do.
    bool WantsFormCode() const override { return FormCodeWanted; }

    int AddFormPageCode(int pageNumber, const QString& pageCode, const QString& formCode,
                        QString& variable) override
    {
        const int result = CMultiscriptWriter::AddFormPageCode(pageNumber, pageCode, formCode, variable);
        Pages.append({pageNumber, pageCode, formCode, variable});
        return result;
    }

    QList<SPage> Pages;
    bool FormCodeWanted = true;
};

// The generator as a form maker sees it: the style-sheet module of the run
// and an error list.
class CPageTestControl : public ICodeGenControl
{
public:
    CModuleCodeGen* GetCodegenModule(int index) override { return index == 2 ? &StyleModule : nullptr; }
    void AddError(const QString&, const QString& message) override { Errors.append(message); }

    CFormStyleCodeGen StyleModule;
    QStringList Errors;
};

class PageGenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        InstallClientFiles();
        // Other tests expect the document type they found; an empty value
        // means the default, as a missing one does.
        CQletConfigControl().GetUserSettingValue(QStringLiteral("HTMLDocType"), m_savedDocType);
        ASSERT_TRUE(CBVNConfigSettings::SaveDocType(DOCTYPE_HTML41_TRANSITIONAL));
        SetUserSetting(QStringLiteral("DisableGeneratorMeta"), QStringLiteral("0"));
        SetUserSetting(QStringLiteral("NoBodyTransparentStyle"), QStringLiteral("0"));
        m_form.ReInitialize();
        m_form.SetFormName(QStringLiteral("contact"));
        CCodeGenOptions* options = m_install.GetCodegenOptions();
        SetScriptFolders(options, m_dir.filePath(QStringLiteral("out")));
        m_writer.Init(&m_form, options, &m_output, &m_coder);
        m_helper = std::make_unique<CCodegenHelper>(&m_form, &m_control, &m_writer, &m_install, &m_output);
        m_control.StyleModule.InitCodegen(m_helper.get());
    }

    // The client script folder with the files pages refer to.
    void InstallClientFiles()
    {
        m_clientFolder = m_dir.filePath(QStringLiteral("client"));
        for (const char* name : {"jquery/jquery-1.7.2.min.js", "jqueryui/jquery-ui-1.8.18.custom.min.js",
                                 "jqueryui/css/jquery-ui-1.8.16.css", "form-validator/bvn_validatorv7.js",
                                 "jquery.zun.utils.js", "jquery.zun.embed.js", "sessvars.js",
                                 "jquery.zun.formsave.js"})
            ASSERT_TRUE(WriteBytes(m_clientFolder + u'/' + QString::fromLatin1(name), "/* client file */\n"));
        BvnSetAppSettingValue(QStringLiteral("JSFilesLocation"), m_clientFolder);
        BvnSetAppSettingValue(QStringLiteral("CSSFilesLocation"), m_clientFolder);
    }

    void TearDown() override
    {
        SetUserSetting(QStringLiteral("DisableGeneratorMeta"), QStringLiteral("0"));
        SetUserSetting(QStringLiteral("NoBodyTransparentStyle"), QStringLiteral("0"));
        SetUserSetting(QStringLiteral("HTMLDocType"), m_savedDocType);
        // The folders go with the test's own folder.
        BvnRemoveAppSettingValue(QStringLiteral("JSFilesLocation"));
        BvnRemoveAppSettingValue(QStringLiteral("CSSFilesLocation"));
    }

    CTextBox* AddTextBox(const QString& name, int top, bool required = false)
    {
        return AddPlainTextBox(m_form, name, top, required);
    }
    void MakeThreePages() { MakeThreeTextBoxPages(m_form); }

    QString OutPath(const QString& relative) const
    {
        return m_dir.filePath(QStringLiteral("out/") + relative);
    }

    CColorFactoryScope m_colors;
    QString m_savedDocType;
    QTemporaryDir m_dir;
    QString m_clientFolder;
    CFormData m_form;
    CServerInstallSettings m_install;
    CCodegenOutput m_output;
    CPHPCoder m_coder;
    CRecordingPageWriter m_writer;
    CPageTestControl m_control;
    std::unique_ptr<CCodegenHelper> m_helper;
    CFormCodeGenHelper m_context{&m_form, &m_writer, &m_control};
};
