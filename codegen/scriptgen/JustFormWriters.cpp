/*
 * Two writers for forms that get no generated processor: one writes the page with its linked
 * files, the other keeps just the form code in memory. Both return success from GenerateScript
 * without doing anything and hand default values back unchanged. They differ in their links: the
 * page writer gives relative paths, while the code writer derives addresses from the action URL,
 * either as a query to the one script or as a path in that script's folder, depending on the
 * script style.
 */
#include "JustFormWriters.h"

#include "CodegenOutput.h"
#include "FormData.h"
#include "InstallSettings.h"
#include "Utils.h"

CJustFormPageWriter::CJustFormPageWriter(int noAction) : m_nNoAction(noAction) {}

CJustFormPageWriter::~CJustFormPageWriter() = default;

int CJustFormPageWriter::AddFormPageCode(int, const QString& pageCode, const QString&, QString&)
{
    // CopyLinkedFiles takes the text by non-const reference, so it works on this copy, and what it
    // leaves there is what gets written.
    QString code = pageCode;
    // A failed copy is already an error of the output; the page is still written.
    CopyLinkedFiles(code);
    return GetCodegenOutput()->WriteToFile(GetMainScriptPath(), code, false) ? 1 : 0;
}

QString CJustFormPageWriter::GetActionURL()
{
    // An empty result also covers the case that no form is set.
    if (m_nNoAction || !GetForm())
        return QString();
    return GetForm()->GetActionURL();
}

int CJustFormPageWriter::DoesSupportPlaceholderVariable()
{
    return 0;
}

int CJustFormPageWriter::GetFillerScriptLink(QString&, QString&)
{
    return 0;
}

QString CJustFormPageWriter::GetElementValueString(const QString&, const QString&,
                                                   const QString& defaultValue)
{
    return defaultValue;
}

int CJustFormPageWriter::GenerateScript()
{
    return 1;
}

QString CJustFormPageWriter::GetJSRelativePath(const QString& path)
{
    return GetRelativePath(path, eFileJS);
}

QString CJustFormPageWriter::GetCSSLink(const QString& path)
{
    return GetRelativePath(path, eFileCSS);
}

CJustFormCodeWriter::CJustFormCodeWriter(const QString& actionURL) : m_strActionURL(actionURL) {}

CJustFormCodeWriter::~CJustFormCodeWriter() = default;

int CJustFormCodeWriter::AddFormPageCode(int, const QString&, const QString& formCode, QString&)
{
    m_strFormCode = formCode;
    return 1;
}

QString CJustFormCodeWriter::GetActionURL()
{
    return m_strActionURL;
}

int CJustFormCodeWriter::DoesSupportPlaceholderVariable()
{
    return 0;
}

int CJustFormCodeWriter::CopyImageFile(const QString& source, QString& link)
{
    // The base class does the copying and sets the link; only the folder of the action URL is put
    // in front here.
    const int copied = CScriptWriterBase::CopyImageFile(source, link);
    // A refused picture has no link to place.
    if (copied && !link.isEmpty())
        link = PlaceInActionFolder(link);
    return copied;
}

int CJustFormCodeWriter::GetFillerScriptLink(QString&, QString&)
{
    return 1;
}

QString CJustFormCodeWriter::GetElementValueString(const QString&, const QString&,
                                                   const QString& defaultValue)
{
    return defaultValue;
}

int CJustFormCodeWriter::GenerateScript()
{
    return 1;
}

int CJustFormCodeWriter::HandleJSFileInclude(const QString& source, QString& link)
{
    // Nothing is copied: the file is expected beside the processor already. The result is 1 even
    // when the link comes out empty.
    link = GetInstalledFileURL(source, eFileJS);
    return 1;
}

int CJustFormCodeWriter::HandleCSSFileInclude(const QString& source, QString& link, bool)
{
    link = GetInstalledFileURL(source, eFileCSS);
    return 1;
}

QString CJustFormCodeWriter::GetJSRelativePath(const QString& path)
{
    return GetInstalledFileURL(path, eFileJS);
}

QString CJustFormCodeWriter::GetCSSLink(const QString& path)
{
    return GetInstalledFileURL(path, eFileCSS);
}

QString CJustFormCodeWriter::GetInstalledFileURL(const QString& path, int folderKind)
{
    // With action URL "contact.php", the single-file style turns "lib/a.js" into
    // "contact.php?bvn_get_ref_file=a.js"; the folder kind matters only for the multiple-file
    // style. Other styles give an empty link.
    switch (GetOptions()->GetScriptStyle()) {
    case eScriptSingleFile:
        // The one script hands out the files installed with it.
        return QStringLiteral("%1?bvn_get_ref_file=%2").arg(GetActionURL(), CUtils::GetFileNameOfPath(path));
    case eScriptMultipleFiles:
        return PlaceInActionFolder(GetRelativePath(path, folderKind));
    default:
        return QString();
    }
}

QString CJustFormCodeWriter::PlaceInActionFolder(const QString& link) const
{
    // "/forms/contact.php" has its last slash at 6, so "a.png" becomes "/forms/a.png". Both
    // "contact.php" (-1) and "/contact.php" (0) give an empty link.
    const qsizetype slash = m_strActionURL.lastIndexOf(u'/');
    if (slash < 1)
        return QString();
    return m_strActionURL.left(slash) + u'/' + link;
}
