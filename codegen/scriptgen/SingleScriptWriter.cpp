#include "SingleScriptWriter.h"

#include "CodegenOutput.h"
#include "IncludeHandlers.h"
#include "InstallSettings.h"
#include "LineEnd.h"
#include "PHPCoder.h"
#include "Utils.h"

namespace {
// Section that registers the files the script serves itself.
const int kRefFileSection = 10;
} // namespace

int CSingleScriptWriter::AddFormPageCode(int /*pageNumber*/, const QString& pageCode,
                                         const QString& /*formCode*/, QString& variable)
{
    // Every page is "form_page"; the processor tells them apart by variable.
    return IncludeContent(QStringLiteral("form_page"), pageCode, variable, 1);
}

int CSingleScriptWriter::IncludeCSSCode(const QString& code, const QString& fileName)
{
    QString variable;
    if (m_pContents->AppendToContent(fileName, code, variable))
        return 1;

    // The generated style sheet holds its name among the served files, so a
    // document's style sheet of that name included later is renamed.
    GetCopyTargets().ClaimCopyTarget(CUtils::CombinePath(GetOptions()->GetCSSFilePath(), fileName),
                                     CUtils::CombinePath(GetRefFileFolder(), fileName));
    variable = CreateVariable();
    m_pContents->AddContent(code, variable, fileName);
    IServerSideConfigCoder* section = GetServerSideConfigCoder(kRefFileSection);
    CStringArrayEx arguments{section->MakeString(fileName), variable};
    section->CallMethod(QStringLiteral("ref_file"), QStringLiteral("AddRefferedFile"), &arguments);
    return 1;
}

QString CSingleScriptWriter::GetActionURL()
{
    return GetFormProcScriptURL();
}

int CSingleScriptWriter::IncludeContent(const QString& name, const QString& content, QString& variable,
                                        int copyLinkedFiles)
{
    QString text = content;
    if (copyLinkedFiles)
        CopyLinkedFiles(text);
    variable = CreateVariable();
    m_pContents->AddContent(text, variable, name);
    return 1;
}

int CSingleScriptWriter::IncludeServersideScriptFile(const QString& source, QString& relativePath)
{
    const QString destination =
        CUtils::CombinePath(GetOptions()->GetServerScriptFolderPath(), CUtils::GetFileNameOfPath(source));
    const int copied = CopyServersideScript(source, destination);
    relativePath = GetRelativePath(destination, eFileServerScripts);
    return copied;
}

int CSingleScriptWriter::GetFillerScriptLink(QString& scriptLink, QString& fillLink)
{
    const QString url = GetFormProcScriptURL();
    fillLink = url + QStringLiteral("&bvn_fill_the_form=1");
    scriptLink = url + QStringLiteral("&bvn_get_ref_file=form-filler-helper.js");
    return 1;
}

QString CSingleScriptWriter::GetFormFillerPlaceholder()
{
    return QStringLiteral("%bvn_form_filler_place%");
}

int CSingleScriptWriter::GenerateScript()
{
    UpdateHashIncludes();

    QString body;
    QString comments;
    if (GetMainScriptOpeningComments(comments))
        body += QStringLiteral("/*") + kLineEnd + comments + kLineEnd + QStringLiteral("*/") + kLineEnd;

    body += kLineEnd;
    // Errors stay off for visitors; the processor shows them in debug mode.
    body += QStringLiteral("@ini_set(\"display_errors\", 0);//the error handler is added later in FormProc") +
            kLineEnd;
    body +=
        QStringLiteral("error_reporting(E_ALL & ~((defined('E_STRICT')?E_STRICT:0)|E_NOTICE));") + kLineEnd;

    // A script without its library would only fail on the server; the read
    // errors are already in the output.
    QString libraryCode;
    if (!m_pLibraryFiles->GetIncludeCode(libraryCode))
        return 0;

    body += libraryCode + kLineEnd + GetIncludedContentCode() + kLineEnd + GetConfigCode() + kLineEnd;
    const QString script = QStringLiteral("<?PHP\n") + body + QStringLiteral("\n?>");

    const QString path = GetMainScriptPath();
    const bool written = GetCodegenOutput()->WriteToFile(path, script, false);
    GetCodegenOutput()->SetFormPagePath(path);
    return written ? 1 : 0;
}

int CSingleScriptWriter::HandleJSFileInclude(const QString& source, QString& link)
{
    link.clear();
    if (!MayPublish(source, CPublishPolicy::eKindScript))
        return 1;
    const QString name = IncludeRefferedFile(source);
    if (!name.isEmpty())
        link = GetRefFileURL(name);
    return 1;
}

int CSingleScriptWriter::HandleCSSFileInclude(const QString& source, QString& link, bool copy)
{
    if (!copy) {
        link = GetCSSLink(source);
    } else {
        link.clear();
        if (!MayPublish(source, CPublishPolicy::eKindStyleSheet))
            return 1;
        const QString name = IncludeRefferedFile(source);
        if (name.isEmpty())
            return 1;
        link = GetRefFileURL(name);
    }
    CopyCSSImages(source);
    return 1;
}

QString CSingleScriptWriter::GetCSSImageFolder()
{
    // Style sheets live inside the script, so their pictures go with the
    // form's own images.
    return GetOptions()->GetFolderPath(eFileImages);
}

QString CSingleScriptWriter::GetJSRelativePath(const QString& path)
{
    return GetRefFileURL(CUtils::GetFileNameOfPath(path));
}

QString CSingleScriptWriter::GetCSSLink(const QString& path)
{
    return GetRefFileURL(CUtils::GetFileNameOfPath(path));
}

int CSingleScriptWriter::GetMainScriptOpeningComments(QString& comments)
{
    return GetMainScriptOpeningComments(QStringLiteral("single-script-main-comments.txt"), comments);
}

QString CSingleScriptWriter::GetFormProcScriptURL()
{
    return GetSelfScriptVar();
}

QString CSingleScriptWriter::CreateVariable()
{
    // Counted, not drawn: a repeated name would make one piece replace another.
    return QStringLiteral("$var") + QString::number(NextVariableNumber());
}

QString CSingleScriptWriter::GetRefFileURL(const QString& fileName)
{
    return GetFormProcScriptURL() + QStringLiteral("&bvn_get_ref_file=") + fileName;
}

QString CSingleScriptWriter::IncludeRefferedFile(QString path)
{
    bool known = false;
    const QString target = ChooseCopyTarget(path, GetRefFileFolder(), &known);
    if (target.isEmpty())
        return QString();
    const QString name = CUtils::GetFileNameOfPath(target);
    if (known)
        return name;

    const QString variable = CreateVariable();
    // A file that cannot be read leaves its error in the output; the
    // registration stays so that the rest of the script is unchanged.
    m_pContents->AddFileContent(path, variable);

    IServerSideConfigCoder* section = GetServerSideConfigCoder(kRefFileSection);
    CStringArrayEx arguments{section->MakeString(name), variable};
    section->CallMethod(QStringLiteral("ref_file"), QStringLiteral("AddRefferedFile"), &arguments);
    return name;
}

QString CSingleScriptWriter::GetRefFileFolder()
{
    return GetMainScriptPath();
}

QString CSingleScriptWriter::GetIncludedContentCode()
{
    return m_pContents->GetContentCode();
}

QString CSingleScriptWriter::GetConfigCode()
{
    return m_pConfigSections->GetSectionsCode();
}
