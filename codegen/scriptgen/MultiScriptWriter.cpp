/*
 * Writes the server side of a form as a main script plus the files it loads. While code is
 * generated, IncludeContent turns each text into a PHP expression, either a variable kept for the
 * "-templ" file or a call that reads a template file, and callers paste that expression into the
 * configuration sections. GenerateScript comes last: it writes the library and content files, adds
 * their includes to an early section and then joins all sections into the main script. Links are
 * made relative to the main script, since that is where they are used.
 */
#include "MultiScriptWriter.h"

#include "CodegenOutput.h"
#include "IncludeHandlers.h"
#include "InstallSettings.h"
#include "PHPCoder.h"
#include "Utils.h"

namespace {
// Section that loads the generated library and content files.
const int kIncludeSection = 1;

// Content names become part of a PHP variable name; anything a PHP name
// cannot hold would break the generated file.
QString MakeIdentifierPart(const QString& name)
{
    // Works on UTF-16 units and keeps ASCII letters, digits and "_" only. "email-body" becomes
    // "email_body", and an accented letter becomes "_".
    QString part;
    part.reserve(name.size());
    for (const QChar c : name) {
        const bool plain =
            (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_';
        part += plain ? c : u'_';
    }
    // A PHP variable name may not start with a digit, so "2nd" becomes "_2nd"; an empty name
    // becomes "_".
    if (part.isEmpty() || part.front().isDigit())
        part.prepend(u'_');
    return part;
}
} // namespace

int CMultiscriptWriter::AddFormPageCode(int pageNumber, const QString& pageCode, const QString& /*formCode*/,
                                        QString& variable)
{
    // The last argument asks for linked files to be copied, unlike the mail texts, which pass 0.
    // The separate form code is not used, in line with WantsFormCode returning false.
    return IncludeContent(QStringLiteral("form_page_") + QString::number(pageNumber), pageCode, variable, 1);
}

QString CMultiscriptWriter::GetActionURL()
{
    return GetSelfScriptVar();
}

int CMultiscriptWriter::IncludeContent(const QString& name, const QString& content, QString& variable,
                                       int copyLinkedFiles)
{
    QString text = content;
    if (copyLinkedFiles)
        CopyLinkedFiles(text);
    // The option decides what the caller gets back in variable: a function call that reads a file,
    // or the name of a variable. Both are complete PHP expressions and must not be quoted again.
    if (GetOptions()->IsSeperateTemplateFiles())
        return CreateTemplateFile(name, text, variable);
    return AppendToTemplateScript(name, text, variable);
}

int CMultiscriptWriter::IncludeServersideScriptFile(const QString& source, QString& relativePath)
{
    const QString destination = CreateDestPath(source, eFileServerScripts);
    const int copied = CopyServersideScript(source, destination);
    // The path is set even when the copy failed; the return value alone tells whether the file was
    // copied.
    relativePath = FindRelativePathFromDestFile(destination);
    return copied;
}

int CMultiscriptWriter::IsModuleRequired(EOptionalModule module)
{
    return module == eModuleTwo ? 0 : 1;
}

int CMultiscriptWriter::GenerateScript()
{
    IServerSideConfigCoder* first = GetServerSideConfigCoder(0);
    QString comments;
    if (GetMainScriptOpeningComments(comments))
        first->AddComment(comments);
    // These steps and the includes below have to be done before GetSectionsCode is called, because
    // that returns a finished text and later additions to a section would be lost.
    AddErrorHandling();
    UpdateHashIncludes();

    // Without its library the main script could only fail on the server.
    QString libraryPath;
    if (!MakeLibFile(libraryPath))
        return 0;
    IServerSideConfigCoder* includes = GetServerSideConfigCoder(kIncludeSection);
    includes->IncludeFile(libraryPath, true);

    QString contentPath;
    // With separate template files IncludeContent adds nothing to m_pContents. When there is no
    // content code, no "-templ" file is made and no include is written for it.
    if (MakeTemplateFile(contentPath))
        includes->IncludeFile(contentPath, true);

    const QString code = GetServerSideCoder()->PutInsideServerSideProc(m_pConfigSections->GetSectionsCode());
    const QString path = GetMainScriptPath();
    const bool written = GetCodegenOutput()->WriteToFile(path, code, false);
    // The path is recorded whether or not the write succeeded; the result reports the write.
    GetCodegenOutput()->SetFormPagePath(path);
    return written ? 1 : 0;
}

QString CMultiscriptWriter::GetJSRelativePath(const QString& path)
{
    return GetRelativePath(path, eFileJS);
}

QString CMultiscriptWriter::GetCSSLink(const QString& path)
{
    QString link = GetRelativePath(path, eFileCSS);
    // The processor fills the placeholder so that browsers reload the form's
    // own style sheet after each generation.
    if (CUtils::GetFileTitleOfPath(path) == GetFormName())
        link += QStringLiteral("?r=%bvn_css_rand%");
    return link;
}

int CMultiscriptWriter::GetMainScriptOpeningComments(QString& comments)
{
    // Calls the two-argument overload of the base class with the text for this kind of script. The
    // override would hide that overload, which is why the header has a using-declaration for it.
    return GetMainScriptOpeningComments(QStringLiteral("multi-script-main-comments.txt"), comments);
}

QString CMultiscriptWriter::GetIncludeFilePrefix()
{
    return GetFormName();
}

int CMultiscriptWriter::AppendToTemplateScript(const QString& name, const QString& content, QString& variable)
{
    // The number at the end keeps names apart that map to the same identifier: "a-b" and "a_b"
    // both give "a_b". With number 3, "email_subj" becomes "$email_subj_3".
    variable = GetServerSideCoder()->MakeVariable(MakeIdentifierPart(name) + u'_' +
                                                  QString::number(NextVariableNumber()));

    m_pContents->AddContent(content, variable, name);
    return 1;
}

int CMultiscriptWriter::CreateTemplateFile(const QString& name, const QString& content, QString& variable)
{
    const QString folder = GetOptions()->GetFolderPath(eFileTemplates);
    const QString file = CUtils::CombinePath(folder, GetFormName() + u'_' + name + u'.' +
                                                         GetOptions()->GetTemplFileExtension());

    // The link is joined to dirname(__FILE__), which normally has no slash at its end, so
    // "./templ/contact_email_body.txt" is turned into "/templ/contact_email_body.txt".
    QString link = FindRelativePathFromDestFile(file);
    if (link.startsWith(QStringLiteral("./")))
        link = link.mid(2);
    link.prepend(u'/');

    IServerSideCoder* coder = GetServerSideCoder();
    // The empty object name makes this a plain function call. The expression has to be used in the
    // main script, because __FILE__ names the file that holds it and the link was measured from
    // there.
    variable = coder->CallFunction(QString(), QStringLiteral("bvn_readfile"),
                                   QStringLiteral("dirname(__FILE__).") + coder->MakeString(link));

    const bool written = GetCodegenOutput()->WriteToFile(file, content, false);
    CopySecurityFilesToFolder(folder);
    return written ? 1 : 0;
}

bool CMultiscriptWriter::MakeIncludeFileFromContent(const QString& content, const QString& suffix,
                                                    QString& relativePath)
{
    IServerSideCoder* coder = GetServerSideCoder();
    const QString code = coder->PutInsideServerSideProc(content);
    // For a form named "contact" the suffix "-lib" and the PHP coder give "contact-lib.php". The
    // prefix comes from a virtual method, so a derived writer can choose another.
    const QString file = CreateDestPath(GetIncludeFilePrefix() + suffix + u'.' + coder->GetFileExtension(),
                                        eFileServerScripts);
    const bool written = GetCodegenOutput()->WriteToFile(file, code, false);
    // Set even after a failed write, so callers have to check the result before they include the
    // path.
    relativePath = FindRelativePathFromDestFile(file);
    return written;
}

bool CMultiscriptWriter::MakeLibFile(QString& relativePath)
{
    QString libraryCode;
    if (!m_pLibraryFiles->GetIncludeCode(libraryCode))
        return false;
    return MakeIncludeFileFromContent(libraryCode, QStringLiteral("-lib"), relativePath);
}

bool CMultiscriptWriter::MakeTemplateFile(QString& relativePath)
{
    const QString contentCode = m_pContents->GetContentCode();
    if (contentCode.isEmpty())
        return false;
    return MakeIncludeFileFromContent(contentCode, QStringLiteral("-templ"), relativePath);
}

QString CMultiscriptWriter::FindRelativePathFromDestFile(const QString& file, int /*folderKind*/)
{
    const QString mainScript = GetMainScriptPath();
    QString link;
    if (!CUtils::MakeRelativeURL(mainScript, file, link, true)) {
        AddError(QStringLiteral("Failed finding relative path between %1 and %2").arg(mainScript, file));
        return QString();
    }
    return link;
}
