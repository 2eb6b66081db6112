#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

class QObject;

// A window that shows a document and is told when the document changes.
class IDocumentView
{
public:
    // sender: the view that caused the change, or null; hint and object say
    // what changed (the document's own numbers).
    virtual void OnUpdate(IDocumentView* sender, qintptr hint, QObject* object) = 0;
    // Whether what the view's boxes hold may be stored by a save now; a
    // view that refuses has told the user why.
    virtual bool CanStoreShownBoxes() { return true; }

protected:
    ~IDocumentView() = default;
};

// The hints a document sends its views, with the numbers views compare with.
enum EDocumentHint : qintptr {
    HINT_UPDATE = 0,             // something moved; views may refresh
    HINT_STORE_CURRENT_PAGE = 2, // the current page stores its controls into the document
    HINT_NEW_SEQUENCER = 4,      // the object is the step list's new sequencer (or none)
    HINT_FIRST_ENABLED_PAGE = 5, // the wizard goes back to its first enabled page
};

// The recently opened or saved projects, newest first, kept in the user
// settings ("RecentFile1" to "RecentFile10").
namespace RecentFiles {
inline constexpr int kMaxCount = 10;
// Puts path first; an older entry of the same path goes, and the list keeps
// at most kMaxCount entries.
void Add(const QString& path);
// The entries, newest first, without gaps.
QStringList List();
// Removes the entry at index; the later ones move up.
void Remove(int index);
// Removes the entries whose files are gone, in one write of the settings.
void RemoveMissing();
} // namespace RecentFiles

// The single document of the program: a path (empty for an unnamed
// document), a title, a modified flag and the views that show it. Saving and
// opening go through the virtual operations a document overrides; DoSave and
// DoFileSave choose the file and keep the path and the recent files.
class CDocumentBase
{
public:
    CDocumentBase();
    CDocumentBase(const CDocumentBase&) = delete;
    CDocumentBase& operator=(const CDocumentBase&) = delete;
    virtual ~CDocumentBase();

    QString GetPathName() const { return m_strPathName; }
    // Sets the path and the title (the file name); a non-empty path goes first
    // in the recent files when addToRecent is set.
    void SetPathName(const QString& path, bool addToRecent = true);
    // The file name of the path; "Untitled" for an unnamed document.
    QString GetTitle() const { return m_strTitle; }
    void SetTitle(const QString& title) { m_strTitle = title; }

    virtual bool IsModified() { return m_bModified; }
    virtual void SetModifiedFlag(bool modified = true) { m_bModified = modified; }

    // Views are borrowed; a view removes itself before it goes.
    void AddView(IDocumentView* view);
    void RemoveView(IDocumentView* view);
    void UpdateAllViews(IDocumentView* sender, qintptr hint = HINT_UPDATE, QObject* object = nullptr);
    // Whether every view lets a save store its boxes (the first that
    // refuses tells why); every save asks it before it chooses or writes.
    bool CanStoreViews() const;

    // A new, unnamed document: OnNewDocument, then no path and not modified.
    bool NewDocument();
    // OnOpenDocument(path); on success path is the document's, first in the
    // recent files, and the document is not modified.
    bool OpenDocument(const QString& path);

    virtual bool OnNewDocument();
    virtual bool OnOpenDocument(const QString& path);
    virtual bool OnSaveDocument(const QString& path);
    // Whether the document may be closed: asks to save a modified one.
    virtual bool SaveModified();
    // Frees the document's content.
    virtual void DeleteContents();

    // Saves to the path, or asks for one first when the document is unnamed
    // or its file is read-only or gone.
    bool DoFileSave();
    // Saves to path; an empty path asks for one with the save chooser
    // (PromptSaveFileName). With replace the
    // path becomes the document's. false when cancelled or failed.
    bool DoSave(QString path, bool replace = true);

    static constexpr const char* kUntitled = "Untitled";
    // The project files' filter and extension, as the save chooser shows them.
    static constexpr const char* kFileFilter = "BrevantoForms Files (*.zqt)|*.zqt||";
    static constexpr const char* kFileExtension = "zqt";

protected:
    // Whether the file at path cannot be written to (a missing file counts).
    static bool IsReadOnlyFile(const QString& path);
    // The save chooser; false when cancelled. It opens in GetSaveFolder.
    virtual bool PromptSaveFileName(QString& path);
    // Where the save chooser opens: the document's folder, else the user's
    // forms folder ("MyForms" of the per-user data folder, made if needed).
    QString GetSaveFolder() const;

private:
    QString m_strPathName;
    QString m_strTitle;
    bool m_bModified = false;
    QList<IDocumentView*> m_views;
};
