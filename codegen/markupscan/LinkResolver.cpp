#include "LinkResolver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <deque>
#include <mutex>

#include "FileGeneratorInterface.h"
#include "Logger.h"
#include "PageCharset.h"
#include "PageUpdater.h"
#include "Utils.h"

namespace {

bool StartsWithDrive(const QString& path)
{
    return path.size() >= 2 && path.at(1) == u':' && path.at(0).isLetter() && path.at(0).unicode() < 128;
}

// The value written between double quotes must not end the attribute.
QString EscapeAttributeValue(QString value)
{
    value.replace(u'&', QLatin1String("&amp;"));
    value.replace(u'"', QLatin1String("&quot;"));
    return value;
}

QString MakeFileURL(const QString& path)
{
    const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(path, "/:"));
    return QLatin1String("file://localhost") + (encoded.startsWith(u'/') ? QString() : QStringLiteral("/")) +
           encoded;
}

// absolute tells whether the link named the file itself (drive, "/" or
// "file:") rather than a place relative to the page.
bool ResolveLink(const QString& pagePath, const QString& link, QString& localPath, bool& absolute)
{
    QString path = link;
    const qsizetype query = path.indexOf(u'?');
    if (query > 0)
        path.truncate(query);
    path.replace(u'\\', u'/');
    if (path.isEmpty())
        return false;

    if (path.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) {
        path = QUrl::fromPercentEncoding(path.mid(5).toUtf8());
        if (path.startsWith(QLatin1String("//"))) {
            // Only this machine's files: no host or "localhost".
            const qsizetype slash = path.indexOf(u'/', 2);
            if (slash < 0)
                return false;
            const QString host = path.mid(2, slash - 2);
            if (!host.isEmpty() && host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) != 0)
                return false;
            path = path.mid(slash);
        }
        if (path.startsWith(u'/') && StartsWithDrive(path.mid(1)))
            path.remove(0, 1);
        if (!StartsWithDrive(path) && !path.startsWith(u'/'))
            return false;
    }

    if (StartsWithDrive(path)) {
        if (path.mid(2, 2) == QLatin1String("//"))
            return false;
        absolute = true;
        localPath = QDir::cleanPath(path);
        return true;
    }
    // Any other scheme, and "//host/..." addresses, are no local files.
    if (path.contains(u':') || path.startsWith(QLatin1String("//")))
        return false;
    if (path.startsWith(u'/')) {
        absolute = true;
        localPath = QDir::cleanPath(path);
        return true;
    }

    QString folder = CUtils::GetFolderOfPath(pagePath);
    folder.replace(u'\\', u'/');
    if (folder.isEmpty())
        return false;
    const QString prefix = folder.startsWith(u'/') ? QStringLiteral("/") : QString();
    QStringList folders = folder.split(u'/', Qt::SkipEmptyParts);
    QStringList segments = path.split(u'/');
    while (!segments.isEmpty() &&
           (segments.first() == QLatin1String(".") || segments.first() == QLatin1String(".."))) {
        // The drive stays even when the link climbs above it.
        if (segments.first() == QLatin1String("..") && !folders.isEmpty() &&
            !(folders.size() == 1 && StartsWithDrive(folders.first())))
            folders.removeLast();
        segments.removeFirst();
    }
    absolute = false;
    localPath = prefix + (folders + segments).join(u'/');
    return true;
}

// The attribute of a tag that may link a local file: a picture's source, a
// style sheet's address, any other tag's background.
QLatin1StringView LinkAttributeOf(QStringView tagName)
{
    if (tagName.compare(QLatin1StringView("img"), Qt::CaseInsensitive) == 0)
        return QLatin1StringView("src");
    if (tagName.compare(QLatin1StringView("link"), Qt::CaseInsensitive) == 0)
        return QLatin1StringView("href");
    return QLatin1StringView("background");
}

bool IsLinkAttribute(QStringView tagName, QStringView attributeName)
{
    // Asked for every attribute of every tag: most differ in length already.
    const QLatin1StringView wanted = LinkAttributeOf(tagName);
    return attributeName.size() == wanted.size() && attributeName.compare(wanted, Qt::CaseInsensitive) == 0;
}

// The references found in the texts read last, once a text: a form generated
// again writes mostly the pages it wrote before, and reading a page for its
// links is a good part of a generation. What a text holds depends on the
// text alone (the page's place counts only when a link is resolved).
struct SFoundLink
{
    QString attribute;
    QString link;
    quint32 start = 0;
    quint32 end = 0;
};
struct SReadText
{
    QString text;
    std::vector<SFoundLink> links;
};
// Enough for the pages of a large form, with room to spare.
constexpr qsizetype kMostReadChars = 4 * 1024 * 1024;
std::mutex g_readTextsMutex;
std::deque<SReadText> g_readTexts; // the newest first
qsizetype g_readChars = 0;

bool FindReadText(const QString& text, CLinkedFileData& data)
{
    const std::lock_guard lock(g_readTextsMutex);
    for (const SReadText& known : g_readTexts) {
        if (known.text == text) {
            for (const SFoundLink& found : known.links)
                data.AddLinkedFile(found.attribute, found.link, found.start, found.end);
            return true;
        }
    }
    return false;
}

void KeepReadText(const QString& text, const CLinkedFileData& data)
{
    if (text.size() > kMostReadChars)
        return;
    SReadText read{text, {}};
    read.links.reserve(size_t(data.GetLinkedFileCount()));
    for (int i = 0; i < data.GetLinkedFileCount(); ++i) {
        const CLinkedFileItem* item = data.GetLinkedFileItemAt(i);
        read.links.push_back({item->GetAttributeName(), item->GetLink(), item->GetStart(), item->GetEnd()});
    }
    const std::lock_guard lock(g_readTextsMutex);
    g_readChars += text.size();
    g_readTexts.push_front(std::move(read));
    while (g_readChars > kMostReadChars) {
        g_readChars -= g_readTexts.back().text.size();
        g_readTexts.pop_back();
    }
}

} // namespace

CLinkedFileItem::~CLinkedFileItem() = default;

CLinkedFileItemArray::~CLinkedFileItemArray() = default;

void CLinkedFileItemArray::Add(CLinkedFileItem* item)
{
    m_items.emplace_back(item);
}

CLinkedFileData::~CLinkedFileData() = default;

void CLinkedFileData::AddLinkedFile(const QString& attribute, const QString& link, quint32 start, quint32 end)
{
    m_items.Add(new CLinkedFileItem(link, attribute, start, end));
}

QString CLinkedFileData::GetLinkAt(int index) const
{
    const CLinkedFileItem* item = GetLinkedFileItemAt(index);
    return item ? item->GetLink() : QString();
}

CLinkedFileItem* CLinkedFileData::GetLinkedFileItemAt(int index) const
{
    if (index < 0 || index >= m_items.GetSize())
        return nullptr;
    return m_items.GetAt(index);
}

CLinkResolver::CLinkResolver(CFileGeneratorInterface* files) : m_pFiles(files) {}

CLinkResolver::~CLinkResolver() = default;

void CLinkResolver::StartTag(CLiteHTMLTag* pTag, quint32, bool&)
{
    // Only the link attribute passes the reader's filter: a tag without it
    // has no attributes at all.
    if (!pTag || !m_pLinkedFiles || !pTag->GetAttributes())
        return;
    const QString attribute = LinkAttributeOf(pTag->GetTagName());

    QString value;
    quint32 start = 0;
    quint32 end = 0;
    if (!pTag->GetAttributeValue(attribute, value) || !pTag->GetAttributeOffsets(attribute, start, end))
        return;
    value = value.trimmed();
    if (value.left(5) == QLatin1String("http:"))
        return;
    m_pLinkedFiles->AddLinkedFile(attribute, value, start, end);
}

bool CLinkResolver::ResolveLocalPath(const QString& pagePath, const QString& link, QString& localPath)
{
    bool absolute = false;
    return ResolveLink(pagePath, link, localPath, absolute);
}

int CLinkResolver::ParseFile(const QString& pagePath)
{
    // A page that cannot be read has no references.
    m_strReadError.clear();
    QString text;
    if (!BvnReadHTMLPage(pagePath, text, &m_strReadError)) {
        m_pLinkedFiles = std::make_unique<CLinkedFileData>();
        m_pLinkedFiles->SetSourcePath(pagePath);
        return 0;
    }
    return ParseText(pagePath, text);
}

int CLinkResolver::ParseText(const QString& pagePath, const QString& text)
{
    m_pLinkedFiles = std::make_unique<CLinkedFileData>();
    m_pLinkedFiles->SetSourcePath(pagePath);
    if (text.isEmpty())
        return 0;
    if (FindReadText(text, *m_pLinkedFiles))
        return 1;
    CLiteHTMLReader reader;
    reader.SetEventHandler(this);
    // Links are read from the tags alone.
    reader.SetEventMask(CLiteHTMLReader::notifyTagStart);
    reader.SetAttributeFilter(IsLinkAttribute);
    reader.SetResolveEntities(true);
    reader.ReadText(text);
    KeepReadText(text, *m_pLinkedFiles);
    return 1;
}

int CLinkResolver::CopyHTMLFile(const QString& sourcePage, const QString& targetPage)
{
    return ResolveLinks(sourcePage, targetPage, false, QString(), QString());
}

int CLinkResolver::CopyWithLinkedFiles(const QString& sourcePage, const QString& targetPage,
                                       const QString& imagesFolder, const QString& cssFolder)
{
    return ResolveLinks(sourcePage, targetPage, true, imagesFolder, cssFolder);
}

int CLinkResolver::CopyTextWithLinkedFiles(const QString& page, const QString& pagePath,
                                           const QString& targetPage, const QString& imagesFolder,
                                           const QString& cssFolder)
{
    return ResolveTextLinks(pagePath, page, targetPage, true, imagesFolder, cssFolder, false);
}

int CLinkResolver::GrabContentWithAbsolutePath(const QString& sourcePage, QString& page, QString& error)
{
    QString temp;
    if (!CUtils::MakeTempHTMLFilePath(temp)) {
        error = QStringLiteral("Could not create a temporary file");
        return 0;
    }
    int result = CopyHTMLFile(sourcePage, temp);
    if (!result) {
        // The system's reason where the file failed, else the page had nothing
        // to take.
        error = m_strReadError.isEmpty() ? QStringLiteral("Could not read the page %1").arg(sourcePage)
                                         : m_strReadError;
    } else {
        QString text;
        result = CUtils::ReadFileToString(temp, text, &error) ? 1 : 0;
        if (result)
            page = text;
    }
    CUtils::RemoveFile(temp);
    return result;
}

int CLinkResolver::SaveContentAndLinkedFiles(const QString& page, const QString& targetPage,
                                             const QString& imagesFolder, const QString& cssFolder)
{
    QString temp;
    if (!CUtils::MakeTempHTMLFilePath(temp))
        return 0;
    int result = 0;
    if (CUtils::WriteTextFile(temp, page, nullptr, false))
        result = CopyWithLinkedFiles(temp, targetPage, imagesFolder, cssFolder);
    CUtils::RemoveFile(temp);
    return result;
}

int CLinkResolver::ResolveLinks(const QString& sourcePage, const QString& targetPage, bool copy,
                                const QString& imagesFolder, const QString& cssFolder)
{
    // Read in its own character set, as a browser shows it, so that links
    // and text beyond ASCII stay what they are.
    m_strReadError.clear();
    QString text;
    if (!BvnReadHTMLPage(sourcePage, text, &m_strReadError))
        return 0;
    return ResolveTextLinks(sourcePage, text, targetPage, copy, imagesFolder, cssFolder, true);
}

int CLinkResolver::ResolveTextLinks(const QString& sourcePage, const QString& text, const QString& targetPage,
                                    bool copy, const QString& imagesFolder, const QString& cssFolder,
                                    bool declareUtf8)
{
    m_warnings.clear();
    if (!ParseText(sourcePage, text))
        return 0;
    CFileUpdater updater(m_pFiles);

    for (int i = 0; i < m_pLinkedFiles->GetLinkedFileCount(); ++i) {
        const CLinkedFileItem* item = m_pLinkedFiles->GetLinkedFileItemAt(i);
        QString path;
        bool absolute = false;
        if (!ResolveLink(sourcePage, item->GetLink(), path, absolute))
            continue;
        const QString attributeStart = item->GetAttributeName() + QLatin1String("=\"");

        if (!copy) {
            if (CUtils::FileExists(path))
                updater.Replace(item->GetStart(), item->GetEnd(),
                                attributeStart + EscapeAttributeValue(MakeFileURL(path)) + u'"');
            continue;
        }
        if (!absolute)
            continue;

        // What the page links is judged below the page's own folder; the
        // program's own files go as they are.
        const QString reason =
            QFileInfo(path).isFile() && CPublishPolicy::IsInstallationFile(path)
                ? QString()
                : CPublishPolicy::CheckCopyAllowed(item->GetAttributeName() == QLatin1String("href")
                                                       ? CPublishPolicy::eKindStyleSheetOrFont
                                                       : CPublishPolicy::eKindPicture,
                                                   path, QFileInfo(sourcePage).absolutePath());
        if (!reason.isEmpty()) {
            Refuse(path, reason);
            continue;
        }
        const bool css =
            CUtils::GetFileExtension(path).compare(QLatin1String(".css"), Qt::CaseInsensitive) == 0;
        const QString target = m_pCopyTargets->ChooseCopyTarget(path, css ? cssFolder : imagesFolder);
        if (target.isEmpty()) {
            Refuse(path, QStringLiteral("no free file name in the output folder"));
            continue;
        }
        QString relative;
        const QString from = m_strLinkBase.isEmpty() ? targetPage : m_strLinkBase;
        if (!CUtils::MakeRelativeURL(from, target, relative, false) || relative.isEmpty())
            continue;

        if (m_pFiles) {
            m_pFiles->CopyFile(path, target);
        } else {
            // A file already in its output place is not copied onto itself:
            // removing the target first would delete it.
            const QString canonicalTarget = QFileInfo(target).canonicalFilePath();
            if (canonicalTarget.isEmpty() || canonicalTarget != QFileInfo(path).canonicalFilePath()) {
                CUtils::CreateFoldersForFile(target);
                QFile::remove(target);
                QFile::copy(path, target);
            }
        }
        updater.Replace(item->GetStart(), item->GetEnd(),
                        attributeStart + EscapeAttributeValue(relative) + u'"');
    }
    QString page;
    if (!updater.CommitToString(text, page))
        return 0;
    // A page read from its file, whatever set it came in, now goes out in
    // UTF-8 and must say so.
    if (declareUtf8)
        BvnDeclareUtf8(page);
    if (m_pFiles)
        return m_pFiles->GenerateFile(targetPage, page);
    return CUtils::WriteUtf8TextFile(targetPage, page) ? 1 : 0;
}

void CLinkResolver::Refuse(const QString& path, const QString& reason)
{
    const QString text = QStringLiteral("Linked file not copied: %1 (%2)").arg(path, reason);
    CLogger::Log(text);
    m_warnings.append(text);
}
