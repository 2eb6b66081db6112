/*
 * Gathers the files and texts that generated code depends on and turns them into PHP code, include
 * requests or page links. The content and file handlers read through one cache shared by the whole
 * process and embed the text itself; the library handler only passes file names to the script
 * writer. The script and style sheet handlers share one path: a name is resolved to a local file
 * or a public link, a local file goes through the script writer to obtain its link, and the links
 * are kept in load order until they are written as tags.
 */
#include "IncludeHandlers.h"

#include <QFile>
#include <QHash>

#include <mutex>
#include <sys/stat.h>
#include <time.h>

#include "BVNConfigSettings.h"
#include "CodegenOutput.h"
#include "HTMLCodeGen.h"
#include "InstallSettings.h"
#include "QletConfigControl.h"
#include "ScriptWriter.h"
#include "Utils.h"

namespace {

const QString kErrorOpeningScript = QStringLiteral("Error opening script file %1\n %2");

// What tells a file that was read from the same file changed since: its
// identity, size and times of change (to the nanosecond).
struct SFileState
{
    dev_t device = 0;
    ino_t number = 0;
    // Stays -1 when the file could not be examined, which is what IsKnown tests; an empty file has
    // size 0 and counts as known.
    off_t size = -1;
    timespec modified = {};
    timespec changed = {};

    // Never fails outright: a file that cannot be examined yields the default, unknown state.
    // Symbolic links are followed, so a link is judged by its target.
    static SFileState Of(const QString& path)
    {
        SFileState state;
        struct stat info = {};
        if (::stat(QFile::encodeName(path).constData(), &info) == 0)
            state = {info.st_dev, info.st_ino, info.st_size, info.st_mtim, info.st_ctim};
        return state;
    }
    bool IsKnown() const { return size >= 0; }
    // A file changed in the last seconds may change again within the
    // clock's step, unseen by its times: it is not kept.
    bool IsSettled() const
    {
        timespec now = {};
        ::clock_gettime(CLOCK_REALTIME, &now);
        // Measured from the change time, since the modification time can be set to an old value by
        // a program. Whole seconds are compared: a file changed at second 100 is unsettled at 102
        // (difference 2) and settled at 103. A change time ahead of the clock gives a negative
        // difference and counts as unsettled.
        return IsKnown() && now.tv_sec - changed.tv_sec > 2;
    }
    // Two unknown states compare equal, so a match means something only after one side has passed
    // IsKnown or IsSettled, as ReadScriptFile makes sure.
    bool operator==(const SFileState& other) const
    {
        return device == other.device && number == other.number && size == other.size &&
               modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec &&
               changed.tv_sec == other.changed.tv_sec && changed.tv_nsec == other.changed.tv_nsec;
    }
};

// The script files read so far, kept while they stay as they were read:
// every run includes the same library files again.
struct SReadScript
{
    SFileState state;
    QString text;
};
// Guards the table below. It is held for the lookup and the insertion but not while a file is
// read, so two threads may read the same file at once; the later insertion then replaces the
// earlier.
std::mutex g_readScriptsMutex;
QHash<QString, SReadScript> g_readScripts;

// Reads a script file; a failure becomes an error of the output, when there
// is one.
bool ReadScriptFile(const QString& path, CCodegenOutput* output, QString& text)
{
    // Taken before the read, so that a change during the read shows up as a difference from the
    // state taken afterwards.
    const SFileState before = SFileState::Of(path);
    if (before.IsKnown()) {
        std::lock_guard lock(g_readScriptsMutex);
        const auto known = g_readScripts.constFind(path);
        if (known != g_readScripts.constEnd() && known->state == before) {
            // Copied while the lock is held. The string data is shared until one side changes it,
            // so this is cheap, and a caller that trims its text leaves the kept one as it was.
            text = known->text;
            return true;
        }
    }
    QString error;
    if (CUtils::ReadFileToString(path, text, &error)) {
        // Only a file that did not change while it was read is kept.
        if (before.IsSettled() && SFileState::Of(path) == before) {
            std::lock_guard lock(g_readScriptsMutex);
            g_readScripts.insert(path, {before, text});
        }
        return true;
    }
    // Without an output the failure is seen only in the return value.
    if (output)
        output->AddError(kErrorOpeningScript.arg(path, error));
    return false;
}

// The public network copies of the jQuery files; only the paths are fixed.
const QString kCdnHost = QStringLiteral("ajax.googleapis.com");

const QString kJQueryJSFile = QStringLiteral("JQueryJSFile");
const QString kJQueryUIJSFile = QStringLiteral("JQueryUIJSFile");
const QString kJQueryUIStyleSheet = QStringLiteral("JQueryUI_StyleSheet");
// Only the date picker of jQuery UI with what it needs, and its style in the
// theme: a page with a date field loads no more.
const QString kJQueryUIDatepickerJSFile = QStringLiteral("JQueryUIDatepickerJSFile");
const QString kJQueryUIDatepickerStyleSheet = QStringLiteral("JQueryUIDatepicker_StyleSheet");

// Public copies are always fetched over https: a page served over https
// would block them otherwise, and nothing in between can change them.
QString CdnLink(const QString& path)
{
    // The path has to begin with a slash, as nothing is put between it and the host.
    return QStringLiteral("https://") + kCdnHost + path;
}

// The body of a single-quoted PHP literal: in such a literal only the
// backslash and the apostrophe are special, so the content stays byte for byte.
QString EscapePHPSingleQuotedContent(const QString& text)
{
    QString out;
    // Leaves room for a few escapes; the string grows by itself when there are more.
    out.reserve(text.size() + 16);
    for (const QChar c : text) {
        // Each special character gains a backslash in front: it's becomes it\'s, and a\b becomes
        // a\\b. Left alone, an apostrophe would end the literal early, and a backslash at the very
        // end would escape the closing quote.
        if (c == u'\\')
            out += QStringLiteral("\\\\");
        else if (c == u'\'')
            out += QStringLiteral("\\'");
        else
            out += c;
    }
    return out;
}

} // namespace

// ---------------------------------------------------------------------------
// CContentIncludeHandler

CContentIncludeHandler::CContentIncludeHandler(CCodegenOutput* output) : m_pOutput(output) {}

CContentIncludeHandler::~CContentIncludeHandler()
{
    // The handler owns the records that AddContent creates.
    qDeleteAll(m_arrContents);
}

int CContentIncludeHandler::AddContent(const QString& content, const QString& variable, const QString& name)
{
    // The record takes the variable first and the content second, the reverse of the parameters.
    // Names are not checked for duplicates; a second record of the same name is still written out,
    // but FindContent stops at the first.
    m_arrContents.append(new SContent{variable, content, name});
    return 1;
}

int CContentIncludeHandler::FindContent(const QString& name) const
{
    for (int i = 0; i < m_arrContents.size(); ++i) {
        if (m_arrContents.at(i)->Name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// Adds code to the end of a record and tells the caller which variable holds it. When the name is
// unknown, 0 is returned and the variable is left untouched. The code is added as plain text,
// since escaping happens once, in GetContentCode; escaping it beforehand would double the
// backslashes.
int CContentIncludeHandler::AppendToContent(const QString& name, const QString& code, QString& variable)
{
    const int index = FindContent(name);
    if (index < 0)
        return 0;
    SContent* record = m_arrContents.at(index);
    record->Content += code;
    variable = record->Variable;
    return 1;
}

int CContentIncludeHandler::AddFileContent(const QString& path, const QString& variable)
{
    QString text;
    if (!ReadScriptFile(path, m_pOutput, text))
        return 0;
    // The record is named after the file without its folder, so this is the name AppendToContent
    // has to be given.
    return AddContent(text, variable, CUtils::GetFileNameOfPath(path));
}

QString CContentIncludeHandler::GetContentCode() const
{
    QString code;
    for (const SContent* record : m_arrContents) {
        // The variable is written as given, so it must already be valid PHP. With the variable $t
        // and the content it's, the line reads $t='it\'s'; between two line ends.
        code += QStringLiteral("\r\n") + record->Variable + u'=' + u'\'' +
                EscapePHPSingleQuotedContent(record->Content) + QStringLiteral("';\r\n");
    }
    return code;
}

// ---------------------------------------------------------------------------
// CFileIncludeHandler

CFileIncludeHandler::CFileIncludeHandler(CCodegenOutput* output, const QString& libraryFolder)
    : m_pOutput(output), m_strLibraryFolder(libraryFolder)
{
}

CFileIncludeHandler::~CFileIncludeHandler() = default;

void CFileIncludeHandler::AddIncludeFile(const QString& name)
{
    // A repeated name keeps its first place, and the files are later joined in that order.
    if (m_arrIncludeFiles.Find(name) < 0)
        m_arrIncludeFiles.append(name);
}

int CFileIncludeHandler::ReadIncludeFile(const QString& name)
{
    const QString path = CUtils::CombinePath(m_strLibraryFolder, name);
    QString text;
    if (!ReadScriptFile(path, m_pOutput, text))
        return 0;
    // Trimmed first, because the tags are looked for only at the very start and end; a blank line
    // after the closing tag would otherwise hide it.
    text = text.trimmed();
    const QString openTag = QStringLiteral("<?PHP");
    const QString closeTag = QStringLiteral("?>");
    // The tags go because the files are joined into one piece of code, which the caller must place
    // inside a PHP block of its own. The opening tag is matched in either letter case.
    if (text.startsWith(openTag, Qt::CaseInsensitive))
        text.remove(0, openTag.size());
    if (text.endsWith(closeTag))
        text.chop(closeTag.size());
    // A line break after each file: a file ending in a "//" comment would
    // otherwise comment out the first line of the next.
    m_strCode += text + QStringLiteral("\r\n");
    return 1;
}

int CFileIncludeHandler::GetIncludeCode(QString& code)
{
    // Started afresh, so that calling this twice does not double the code.
    m_strCode.clear();
    int result = 1;
    // An unreadable file does not stop the loop: the others are still joined and each failure is
    // reported. A result of 0 therefore comes with partial code, not with none.
    for (const QString& name : std::as_const(m_arrIncludeFiles)) {
        if (!ReadIncludeFile(name))
            result = 0;
    }
    code = m_strCode;
    return result;
}

// ---------------------------------------------------------------------------
// CExtLibIncludeHandler

CExtLibIncludeHandler::CExtLibIncludeHandler(IScriptWriter* writer, CServerInstallSettings* settings)
    : m_pScriptWriter(writer), m_pInstallSettings(settings)
{
}

CExtLibIncludeHandler::~CExtLibIncludeHandler() = default;

void CExtLibIncludeHandler::IncludeLib(LibName lib)
{
    // Without settings or options the choice falls to HashIncludeFile, as it does when integration
    // is switched off.
    CCodeGenOptions* options = m_pInstallSettings ? m_pInstallSettings->GetCodegenOptions() : nullptr;
    if (options && options->IsIntegrateWithPear())
        IntegratePearModule(lib);
    else
        HashIncludeFile(lib);
}

void CExtLibIncludeHandler::IntegratePearModule(LibName lib)
{
    if (!m_pScriptWriter)
        return;
    QStringList files;
    switch (lib) {
    case PearBase:
        files << QStringLiteral("pear/PEAR.php");
        break;
    case Mail: {
        files << QStringLiteral("pear/Mail.php") << QStringLiteral("pear/Mail/RFC822.php")
              << QStringLiteral("pear/Mail_Mime/mime.php") << QStringLiteral("pear/Mail_Mime/mimePart.php");
        CServerEmailSettings* email = m_pInstallSettings ? m_pInstallSettings->GetEmailSettings() : nullptr;
        // The transport decides the rest of the list: with SMTP seven files follow the four above,
        // eleven in all; otherwise, or without email settings, one file follows, making five.
        if (email && email->IsUseSMTP()) {
            files << QStringLiteral("pear/Mail/smtp.php") << QStringLiteral("pear/Net/Socket.php")
                  << QStringLiteral("pear/Net/SMTP.php") << QStringLiteral("pear/SASL/Common.php")
                  << QStringLiteral("pear/SASL/CramMD5.php") << QStringLiteral("pear/SASL/DigestMD5.php")
                  << QStringLiteral("pear/SASL/SASL.php");
        } else {
            files << QStringLiteral("pear/Mail/mail.php");
        }
        break;
    }
    case EncryptionLib:
        files << QStringLiteral("pear/encr-lib.php");
        break;
    }
    for (const QString& file : std::as_const(files))
        m_pScriptWriter->IncludeFile(file);
}

void CExtLibIncludeHandler::HashIncludeFile(LibName lib)
{
    if (!m_pScriptWriter)
        return;
    switch (lib) {
    case PearBase:
        m_pScriptWriter->HashIncludeFile(QStringLiteral("PEAR.php"));
        break;
    case Mail:
        m_pScriptWriter->HashIncludeFile(QStringLiteral("Mail.php"));
        m_pScriptWriter->HashIncludeFile(QStringLiteral("Mail/mime.php"));
        break;
    case EncryptionLib:
        // The servers' own libraries have no copy of this one.
        m_pScriptWriter->IncludeFile(QStringLiteral("pear/encr-lib.php"));
        break;
    }
}

// ---------------------------------------------------------------------------
// CScriptIncludeHandler

CScriptIncludeHandler::CScriptIncludeHandler(IScriptWriter* writer) : m_pScriptWriter(writer) {}

CScriptIncludeHandler::~CScriptIncludeHandler() = default;

// Resolves the name, obtains a link and files it at its place in the load order. The resolver may
// change all four values; one that leaves them alone makes the name count as the path of a file to
// copy and append at the end. The result is true on every path, so a caller cannot learn from it
// whether a link was obtained.
bool CScriptIncludeHandler::IncludeScript(const QString& name, bool copy)
{
    // Spares a second copy of a file that already has its link. A name whose copy failed is not in
    // this list, so asking for it again tries again.
    if (m_arrRequested.Find(name) >= 0)
        return true;
    QString path = name;
    QString link;
    bool copyNeeded = true;
    int position = -1;
    ResolveScript(path, link, copyNeeded, position);
    if (copyNeeded)
        CopyScript(path, link, copy);
    // A file that could not be copied has no link; the writer reported why.
    if (link.isEmpty())
        return true;
    // Different names can lead to one link: with public copies the date picker and the whole
    // jQuery UI library do. The page loads it once.
    if (m_arrLinks.Find(link) < 0) {
        // A place beyond the end means append. If jQuery UI (place 1) is asked for first, the list
        // is empty and it is appended; jQuery (place 0) then goes in front, so the order is right
        // whichever came first. With one other script already listed, the result is jQuery, that
        // script, jQuery UI.
        if (position < 0 || position > m_arrLinks.size())
            m_arrLinks.append(link);
        else
            m_arrLinks.insert(position, link);
        m_arrRequested.append(name);
    }
    return true;
}

bool CScriptIncludeHandler::IsScriptRequested(const QString& fileName) const
{
    for (const QString& name : m_arrRequested) {
        // Compares the names as they were asked for, not the resolved files or links: a full path
        // matches by its file name, letter case included.
        if (CUtils::GetFileNameOfPath(name) == fileName)
            return true;
    }
    return false;
}

QString CScriptIncludeHandler::GetJSFilePath(const QString& fileName)
{
    QString folder;
    // A setting that is absent and one that is empty are treated alike; callers test for the empty
    // path.
    if (!CQletConfigControl().GetAppSettingValue(QStringLiteral("JSFilesLocation"), folder) ||
        folder.isEmpty())
        return QString();
    return CUtils::CombinePath(folder, fileName);
}

// ---------------------------------------------------------------------------
// CJSIncludeHandler

CJSIncludeHandler::CJSIncludeHandler(IScriptWriter* writer) : CScriptIncludeHandler(writer) {}

CJSIncludeHandler::~CJSIncludeHandler() = default;

void CJSIncludeHandler::ResolveScript(QString& path, QString& link, bool& copy, int& position)
{
    const bool jquery = path == kJQueryJSFile;
    const bool datepicker = path == kJQueryUIDatepickerJSFile;
    // Other names are paths already: they stay as they are, to be copied and appended.
    if (!jquery && !datepicker && path != kJQueryUIJSFile)
        return;
    // jQuery UI builds on jQuery and has to load after it, hence 0 for jQuery and 1 for either
    // form of jQuery UI.
    position = jquery ? 0 : 1;
    if (datepicker && CBVNConfigSettings::IsLocalJqueryEnabled()) {
        // The link stays empty and the copy flag stays set, so IncludeScript goes on to
        // CopyScript, which fetches the link for this file.
        path = GetJSFilePath(QStringLiteral("jqueryui/jquery-ui.datepicker.min.js"));
        return;
    }
    // The public copies have no parts: the whole library.
    if (!CBVNConfigSettings::IsLocalJqueryEnabled()) {
        const bool packed = CBVNConfigSettings::IsPackedCodeEnabled();
        if (jquery) {
            link = CdnLink(packed ? QStringLiteral("/ajax/libs/jquery/1.6.2/jquery.min.js")
                                  : QStringLiteral("/ajax/libs/jquery/1.6.2/jquery.js"));
        } else if (packed) {
            link = CdnLink(QStringLiteral("/ajax/libs/jqueryui/1.8.15/jquery-ui.min.js"));
        } else {
            link = CdnLink(QStringLiteral("/ajax/libs/jqueryui/1.8.15/jquery-ui.js"));
        }
        // The link is final here; a copy would pass the unresolved name to the script writer as
        // though it were a file.
        copy = false;
        return;
    }
    // Local files come in one form each, so the packed code setting is not consulted here.
    path = GetJSFilePath(jquery ? QStringLiteral("jquery/jquery-1.7.2.min.js")
                                : QStringLiteral("jqueryui/jquery-ui-1.8.18.custom.min.js"));
}

bool CJSIncludeHandler::CopyScript(const QString& path, QString& link, bool /*copy*/)
{
    // Without a writer the link stays empty and the script is not listed. IncludeScript goes by
    // the link, not by this result.
    return m_pScriptWriter && m_pScriptWriter->HandleJSFileInclude(path, link) != 0;
}

void CJSIncludeHandler::AddScriptTags(CHTMLCodeGen* html)
{
    // The tags follow the order of the list, which is the order in which the browser runs the
    // scripts.
    for (const QString& link : std::as_const(m_arrLinks))
        html->IncludeJavaScriptFile(link);
}

QString CJSIncludeHandler::GetScriptTagsCode()
{
    // A tree of its own, so the code holds the tags of these scripts and nothing of the page.
    CHTMLCodeGen html;
    AddScriptTags(&html);
    return html.GenerateCode();
}

// ---------------------------------------------------------------------------
// CCSSIncludeHandler

CCSSIncludeHandler::CCSSIncludeHandler(IScriptWriter* writer) : CScriptIncludeHandler(writer) {}

CCSSIncludeHandler::~CCSSIncludeHandler() = default;

void CCSSIncludeHandler::ResolveScript(QString& path, QString& link, bool& copy, int& position)
{
    const bool datepicker = path == kJQueryUIDatepickerStyleSheet;
    if (!datepicker && path != kJQueryUIStyleSheet)
        return;
    // The theme goes in front so that style sheets listed after it can override its rules.
    position = 0;
    if (datepicker && CBVNConfigSettings::IsLocalJqueryEnabled()) {
        path = GetJSFilePath(QStringLiteral("jqueryui/css/jquery-ui.datepicker.min.css"));
        return;
    }
    if (!CBVNConfigSettings::IsLocalJqueryEnabled()) {
        // Both names end at this one sheet when public copies are used, so asking for both still
        // gives a single link.
        link = CdnLink(QStringLiteral("/ajax/libs/jqueryui/1.8.15/themes/base/jquery-ui.css"));
        copy = false;
        return;
    }
    path = GetJSFilePath(QStringLiteral("jqueryui/css/jquery-ui-1.8.16.css"));
}

bool CCSSIncludeHandler::CopyScript(const QString& path, QString& link, bool copy)
{
    // Unlike its script counterpart, this passes the caller's copy wish on to the writer.
    return m_pScriptWriter && m_pScriptWriter->HandleCSSFileInclude(path, link, copy) != 0;
}

void CCSSIncludeHandler::AddStyleSheetTags(CHTMLCodeGen* html)
{
    for (const QString& link : std::as_const(m_arrLinks))
        html->IncludeCSSFile(link);
}
