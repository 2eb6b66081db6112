#pragma once

// What many of the code generator's tests share: stand-in installation files
// in the test's own folder, the folder settings of a generated form, recording
// writers and generators, and checks over the PHP files a run writes.

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>

#include "BVNConfigSettings.h"
#include "CodeGenControl.h"
#include "CodeGenFacade.h"
#include "CodegenOutput.h"
#include "FormData.h"
#include "FormElementContainer.h"
#include "FormPages.h"
#include "FormSecurity.h"
#include "GenerationFixtures.h"
#include "InstallSettings.h"
#include "ModelTestUtils.h"
#include "MultiScriptWriter.h"
#include "PHPCoder.h"
#include "PhpTestSupport.h"
#include "QletConfigControl.h"
#include "ScriptWriterBase.h"
#include "ServerSideData.h"
#include "TextBox.h"
#include "Validation.h"
#include "ValidationKinds.h"
#include "filetestutils.h"
#include "golden.h"
#include "testsettings.h"

// Writes one file per name (names may hold sub-folders) under the folder;
// "NAME" in the content becomes the file's name, so that a produced library
// shows which files went in.
inline bool WritePlaceholderFiles(const QString& folder, const QStringList& names, const QByteArray& content)
{
    bool written = true;
    for (const QString& name : names) {
        const bool ok = WriteBytes(folder + u'/' + name, QByteArray(content).replace("NAME", name.toUtf8()));
        EXPECT_TRUE(ok) << name.toStdString();
        written = written && ok;
    }
    return written;
}

// The content of a placeholder library file that names itself.
inline const QByteArray kNamedLibraryFile = "<?php\n// library file: NAME\n";

// The security files the writers copy into folders a browser must not list,
// as stand-ins in the folder, which "SecurityFiles" then names.
inline bool InstallPlaceholderSecurityFiles(const QString& folder)
{
    const bool written = WriteBytes(folder + QStringLiteral("/denyall-htaccess.txt"), "deny from all\n") &&
                         WriteBytes(folder + QStringLiteral("/index.html"), "<html></html>\n");
    BvnSetAppSettingValue(QStringLiteral("SecurityFiles"), folder);
    return written;
}

// The writers' installation files of that kind ("formproc", "security") as a
// test installs them: the fixture folder copied into the test's own folder.
inline QString InstallFixtureFolder(const QTemporaryDir& dir, const QString& kind)
{
    const QString target = dir.filePath(QStringLiteral("install/") + kind);
    const QDir source(GoldenPath(QStringLiteral("scriptgen/scriptwriters/install/") + kind));
    for (const QString& name : source.entryList(QDir::Files | QDir::Hidden))
        EXPECT_TRUE(WriteBytes(target + u'/' + name, ReadBytes(source.filePath(name)))) << name.toStdString();
    return target;
}

// Every value at its default, then the application settings of the build
// tree, which name the installation files of the source tree's runtime
// folder; false when there were none to apply.
inline bool ApplyRuntimeSettings()
{
    BvnResetSettings();
    const auto settings = genfixtures::RuntimeSettings();
    for (const auto& [name, value] : settings)
        BvnSetAppSettingValue(name, value);
    return !settings.isEmpty();
}

// The jQuery files the administration page links to.
inline const QStringList kAdminPageJQueryFiles = {
    QStringLiteral("jquery/jquery-1.7.2.min.js"),
    QStringLiteral("jqueryui/jquery-ui-1.8.18.custom.min.js"),
    QStringLiteral("jqueryui/css/jquery-ui-1.8.16.css"),
};

// The administration page's style sheet in "css" and its jQuery files (and
// the further client files given) in "client" of the folder, as stand-ins
// that "CSSFilesLocation" and "JSFilesLocation" then name.
inline bool InstallAdminPageClientFiles(const QTemporaryDir& dir, const QStringList& moreClientFiles = {})
{
    const QString css = dir.filePath(QStringLiteral("css"));
    const QString client = dir.filePath(QStringLiteral("client"));
    const bool written =
        WritePlaceholderFiles(css, {QStringLiteral("adminpage.css")}, "body{}\n") &&
        WritePlaceholderFiles(client, kAdminPageJQueryFiles + moreClientFiles, "/* placeholder */\n");
    BvnSetAppSettingValue(QStringLiteral("CSSFilesLocation"), css);
    BvnSetAppSettingValue(QStringLiteral("JSFilesLocation"), client);
    return written;
}

// A text box of 200 by 22 at (20, top), made required when asked.
inline CTextBox* AddPlainTextBox(CFormData& form, const QString& name, int top, bool required = false)
{
    auto* box = new CTextBox;
    box->SetName(name);
    box->SetElementRect(20, top, 220, top + 22);
    if (required)
        box->GetValidationContainer()->AddValidation(eValidationReqdField, box);
    form.GetElementContainer()->AddElement(box);
    return box;
}

// Three pages of 400 by 300, the text boxes p0, p1 and p2 one per page.
inline void MakeThreeTextBoxPages(CFormData& form)
{
    CFormPageContainer* pages = form.GetPageContainer();
    pages->GetCreatePage(0);
    pages->InsertPage(1, new CFormPage);
    pages->InsertPage(2, new CFormPage);
    for (int i = 0; i < 3; ++i) {
        pages->GetPage(i)->SetPageSize(400, 300);
        pages->GetPage(i)->AddElement(AddPlainTextBox(form, QStringLiteral("p%1").arg(i), 40));
    }
}

// The run's random identities of the form (trap input, form id, form key)
// become fixed tokens, so that output compares with a golden file.
inline QString NormaliseRunIdentities(CFormData* form, QString text)
{
    CServerSideData* data = form->GetServerSideData();
    const QList<QPair<QString, QString>> ids = {
        {data->GetSecurityData()->GetHiddenInputName(), QStringLiteral("{TRAP_INPUT}")},
        {data->GetFormID(), QStringLiteral("{FORM_ID}")},
        {data->GetEncrPwd(), QStringLiteral("{FORM_KEY}")},
    };
    for (const auto& [id, token] : ids) {
        if (!id.isEmpty())
            text.replace(id, token);
    }
    return text;
}

// Saves one of the user's settings.
inline void SetUserSetting(const QString& name, const QString& value)
{
    CQletConfigControl().SaveUserSettingValue(name, value);
}

// Element positions written into each element's own tag, or into the style
// sheet.
inline void SetPositionInline(bool inlineStyle)
{
    CQletConfigControl().SaveUserSettingValue(QStringLiteral("ElementPositionInStyleInline"),
                                              inlineStyle ? QStringLiteral("1") : QStringLiteral("0"));
}

// The settings the form makers read: the HTML 4.01 transitional document
// type, element positions inline or in the style sheet, and the folder of
// the client scripts.
inline bool SetMakerSettings(bool inlinePositions, const QString& clientFolder)
{
    SetPositionInline(inlinePositions);
    BvnSetAppSettingValue(QStringLiteral("JSFilesLocation"), clientFolder);
    return CBVNConfigSettings::SaveDocType(DOCTYPE_HTML41_TRANSITIONAL);
}

// The output folder and the folders of a generated form below it.
inline void SetScriptFolders(CCodeGenOptions* options, const QString& outputFolder,
                             const QString& pageName = QStringLiteral("contact.php"),
                             const QString& templates = QStringLiteral("templ"))
{
    options->SetOutputFolder(outputFolder);
    options->SetFolderSetting(pageName, QStringLiteral("images"), QStringLiteral("scripts"),
                              QStringLiteral("style"), QStringLiteral("formdata"), QStringLiteral("includes"),
                              templates);
}

// The administration page, enabled for the user "owner".
inline bool EnableAdminPage(CServerInstallSettings& install, const QString& password)
{
    CAdminPageSettings* admin = install.GetAdminPageSettings();
    admin->EnableAdminPage(true);
    admin->SetUsername(QStringLiteral("owner"));
    return admin->SetPassword(password);
}

// A small picture in PNG, its folder made as needed.
inline bool MakePicture(const QString& path, QRgb color = 0xffff0000, int width = 4, int height = 3)
{
    QDir().mkpath(QFileInfo(path).path());
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    return image.save(path, "PNG");
}

// Every file under the folder, as sorted paths relative to it.
inline QStringList FilesUnder(const QString& folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    const QDir root(folder);
    while (it.hasNext())
        files << root.relativeFilePath(it.next());
    files.sort();
    return files;
}

// Every PHP file under the folder passes the PHP syntax check, and there is
// at least one.
inline void ExpectPhpFilesPass(const QString& folder)
{
    int checked = 0;
    QDirIterator it(folder, {QStringLiteral("*.php")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        ExpectPhpSyntaxOk(it.next());
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

// Writes the main script of a form named "contact", checks it and its
// library with PHP, and gives what PHP prints when it runs the main script.
inline QString GenerateAndRunContactScript(IScriptWriter& writer, CCodegenOutput& output,
                                           CCodeGenOptions& options)
{
    EXPECT_EQ(writer.GenerateScript(), 1) << output.GetErrors().toStdString();
    EXPECT_FALSE(output.IsErrorPresent()) << output.GetErrors().toStdString();
    ExpectPhpSyntaxOk(options.GetFormPagePath());
    ExpectPhpSyntaxOk(options.GetServerScriptFolderPath() + QStringLiteral("/contact-lib.php"));
    QString printed;
    EXPECT_TRUE(RunPhp({options.GetFormPagePath()}, printed)) << printed.toStdString();
    return printed;
}

// The facade with its real modules at the indexes kept and stand-ins that do
// nothing everywhere else.
class CStandInFacade : public CCodeGenFacade
{
public:
    CStandInFacade(CFormData* form, std::initializer_list<int> kept) : CCodeGenFacade(form)
    {
        for (int index = 0; index < 18; ++index) {
            if (std::find(kept.begin(), kept.end(), index) == kept.end())
                GetModuleArray()->SetAt(index, new CModuleCodeGen);
        }
    }
    void SetModule(int index, CModuleCodeGen* module) { GetModuleArray()->SetAt(index, module); }
};

// Keeps every message as the module gave it (the output's lists trim them).
class CMessageOutput : public CCodegenOutput
{
public:
    const CStringArrayEx& Warnings() const { return m_arrWarnings; }
};

// A generator without modules that records the errors reported to it: the
// message alone, and as "source|message".
class CErrorControl : public ICodeGenControl
{
public:
    CModuleCodeGen* GetCodegenModule(int) override { return nullptr; }
    void AddError(const QString& source, const QString& message) override
    {
        Errors.append(message);
        SourcedErrors.append(source + u'|' + message);
    }

    QStringList Errors;
    QStringList SourcedErrors;
};

// The multi-script writer, recording the content pieces handed to it; it can
// also pass for the preview writer.
class CContentRecordingWriter : public CMultiscriptWriter
{
public:
    struct SContent
    {
        QString Name;
        QString Content;
        QString Variable;
        int CopyLinkedFiles;
    };

    int IncludeContent(const QString& name, const QString& content, QString& variable,
                       int copyLinkedFiles) override
    {
        const int result = CMultiscriptWriter::IncludeContent(name, content, variable, copyLinkedFiles);
        Contents.append({name, content, variable, copyLinkedFiles});
        return result;
    }
    bool IsPreviewWriter() override { return Preview; }

    const SContent* Find(const QString& name) const
    {
        for (const SContent& c : Contents)
            if (c.Name == name)
                return &c;
        return nullptr;
    }
    QStringList Names() const
    {
        QStringList names;
        for (const SContent& c : Contents)
            names << c.Name;
        return names;
    }

    QList<SContent> Contents;
    bool Preview = false;
};

// The least script writer: the base's shared behaviour with one configuration
// section, and its protected services opened to the tests.
class CTestScriptWriter : public CScriptWriterBase
{
public:
    int AddFormPageCode(int, const QString&, const QString&, QString&) override { return 1; }
    QString GetActionURL() override { return QString(); }
    int DoesSupportPlaceholderVariable() override { return 0; }
    int GenerateScript() override { return 1; }
    IServerSideConfigCoder* GetServerSideConfigCoder(int section) override
    {
        return section == 0 ? &m_section : nullptr;
    }

    using CScriptWriterBase::AddErrorHandling;
    using CScriptWriterBase::CopyFiles;
    using CScriptWriterBase::CopyLinkedFiles;
    using CScriptWriterBase::CopyServersideScript;
    using CScriptWriterBase::GetRelativePath;
    using CScriptWriterBase::MakeFormDataFolderPath;
    using CScriptWriterBase::UpdateHashIncludes;

    CPHPConfigCoder m_section;
};

// The writers' tests: an output folder "out" and a source folder "src" of
// the test's own, and what a writer is initialised with.
class WriterFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_out = m_dir.filePath(QStringLiteral("out"));
        m_src = m_dir.filePath(QStringLiteral("src"));
        QDir().mkpath(m_src);
        m_options.SetOutputFolder(m_out);
    }

    // The form page of that name in the output folder, style sheets in
    // "css", form data in the folder given.
    void SetFolders(const QString& pageName, const QString& formData = QStringLiteral("formdata"))
    {
        m_options.SetFolderSetting(pageName, QStringLiteral("images"), QStringLiteral("scripts"),
                                   QStringLiteral("css"), formData, QStringLiteral("includes"),
                                   QStringLiteral("templ"));
    }

    QString Out(const QString& name) const { return m_out + u'/' + name; }
    QString Src(const QString& name) const { return m_src + u'/' + name; }

    CColorFactoryScope m_colours;
    QTemporaryDir m_dir;
    QString m_out;
    QString m_src;
    CFormData m_form;
    CCodeGenOptions m_options;
    CCodegenOutput m_output;
    CPHPCoder m_coder;
};
