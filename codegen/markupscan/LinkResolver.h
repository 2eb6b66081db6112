#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

#include "HTMLReader.h"
#include "PublishPolicy.h"

class CFileGeneratorInterface;

// One reference of a page to a local file.
class CLinkedFileItem
{
public:
    CLinkedFileItem(const QString& link, const QString& attribute, quint32 start, quint32 end)
        : m_strLink(link), m_strAttribute(attribute), m_dwStart(start), m_dwEnd(end)
    {
    }
    virtual ~CLinkedFileItem();

    // The attribute's value, white space trimmed.
    const QString& GetLink() const { return m_strLink; }
    // "src", "href" or "background".
    const QString& GetAttributeName() const { return m_strAttribute; }
    // Offsets of the whole attribute in the page text.
    quint32 GetStart() const { return m_dwStart; }
    quint32 GetEnd() const { return m_dwEnd; }

private:
    QString m_strLink;
    QString m_strAttribute;
    quint32 m_dwStart = 0;
    quint32 m_dwEnd = 0;
};

class CLinkedFileItemArray
{
public:
    CLinkedFileItemArray() = default;
    CLinkedFileItemArray(const CLinkedFileItemArray&) = delete;
    CLinkedFileItemArray& operator=(const CLinkedFileItemArray&) = delete;
    virtual ~CLinkedFileItemArray();

    void Add(CLinkedFileItem* item); // takes ownership
    int GetSize() const { return int(m_items.size()); }
    CLinkedFileItem* GetAt(int index) const { return m_items[size_t(index)].get(); }
    void RemoveAll() { m_items.clear(); }

private:
    std::vector<std::unique_ptr<CLinkedFileItem>> m_items;
};

// The references of one page, in page order.
class CLinkedFileData
{
public:
    virtual ~CLinkedFileData();

    void SetSourcePath(const QString& path) { m_strSourcePath = path; }
    const QString& GetSourcePath() const { return m_strSourcePath; }
    int GetLinkedFileCount() const { return m_items.GetSize(); }
    void AddLinkedFile(const QString& attribute, const QString& link, quint32 start, quint32 end);
    // Empty for an index outside the list.
    QString GetLinkAt(int index) const;
    // Null for an index outside the list.
    CLinkedFileItem* GetLinkedFileItemAt(int index) const;
    void Destroy() { m_items.RemoveAll(); }

private:
    CLinkedFileItemArray m_items;
    QString m_strSourcePath;
};

// Finds the pictures and style sheets a page refers to and either makes the
// references absolute local addresses (to show the page from anywhere) or
// copies the files next to the generated output and links the copies
// relatively. Pages are changed through CFileUpdater, so the rest of the text
// stays as it was.
//
// Copies end up on a web server, so only files whose type fits the link are
// copied: pictures (by extension and content) for images and backgrounds,
// style sheets and fonts for "link" tags; nothing hidden or inside a hidden
// folder. Every refused file keeps its link and is logged; GetWarnings gives
// the refusals of the last copy so that a code generation can pass them on to
// its output.
class CLinkResolver : public ILiteHTMLReaderEvents
{
public:
    // files may be null; it is not owned.
    explicit CLinkResolver(CFileGeneratorInterface* files = nullptr);
    CLinkResolver(const CLinkResolver&) = delete;
    CLinkResolver& operator=(const CLinkResolver&) = delete;
    ~CLinkResolver() override;

    void StartTag(CLiteHTMLTag* pTag, quint32 dwAppData, bool& bAbort) override;

    // Relative links to copied files are computed from this path instead of
    // the target page's.
    void SetAppearAsLinkedFrom(const QString& path) { m_strLinkBase = path; }
    // The copy targets to share with others that copy into the same folders
    // in one run (not owned); null goes back to the resolver's own.
    void SetCopyTargets(CPublishPolicy* targets) { m_pCopyTargets = targets ? targets : &m_ownTargets; }

    // Collects the references of the page; 0 when it cannot be read or is empty.
    int ParseFile(const QString& pagePath);
    // The references of the last ParseFile (borrowed; null before the first).
    CLinkedFileData* GetLinkedFileData() const { return m_pLinkedFiles.get(); }

    // Pages are read in their own character set (see BvnReadHTMLPage); a page
    // written from a file goes out in UTF-8 and declares it.

    // Writes the page to target with every reference to an existing local
    // file made a "file://localhost/" address.
    int CopyHTMLFile(const QString& sourcePage, const QString& targetPage);
    // Writes the page to target with every absolute local reference copied
    // into the images folder (style sheets into the style-sheet folder) and
    // linked relatively. Two different files of one name get different names.
    int CopyWithLinkedFiles(const QString& sourcePage, const QString& targetPage, const QString& imagesFolder,
                            const QString& cssFolder);
    // As CopyWithLinkedFiles for a page held in memory, its links read as
    // those of a page at pagePath; 0 for an empty page.
    int CopyTextWithLinkedFiles(const QString& page, const QString& pagePath, const QString& targetPage,
                                const QString& imagesFolder, const QString& cssFolder);
    int GrabContentWithAbsolutePath(const QString& sourcePage, QString& page, QString& error);
    int SaveContentAndLinkedFiles(const QString& page, const QString& targetPage, const QString& imagesFolder,
                                  const QString& cssFolder);

    // The files refused by the last CopyWithLinkedFiles, one text each.
    const QStringList& GetWarnings() const { return m_warnings; }
    // The system's reason the page of the last call that reads one from its
    // file could not be read; empty when it was read.
    const QString& GetReadError() const { return m_strReadError; }

    // The local file a link of the page refers to, as a "/" path; false for
    // web addresses and other schemes, or a relative link of a page without
    // a folder. Accepts "\" and "/", drive letters and "file:" addresses.
    static bool ResolveLocalPath(const QString& pagePath, const QString& link, QString& localPath);

private:
    // Collects the references of text, a page at pagePath; 0 when it is empty.
    int ParseText(const QString& pagePath, const QString& text);
    int ResolveLinks(const QString& sourcePage, const QString& targetPage, bool copy,
                     const QString& imagesFolder, const QString& cssFolder);
    // declareUtf8: the text was decoded from the page's file, so a
    // declaration of its old character set no longer holds.
    int ResolveTextLinks(const QString& sourcePage, const QString& text, const QString& targetPage, bool copy,
                         const QString& imagesFolder, const QString& cssFolder, bool declareUtf8);
    void Refuse(const QString& path, const QString& reason);

    std::unique_ptr<CLinkedFileData> m_pLinkedFiles;
    CFileGeneratorInterface* m_pFiles = nullptr;
    QString m_strLinkBase;
    QStringList m_warnings;
    QString m_strReadError;
    // Copy targets of this resolver unless shared ones were set.
    CPublishPolicy m_ownTargets;
    CPublishPolicy* m_pCopyTargets = &m_ownTargets;
};
