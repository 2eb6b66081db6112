#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <atomic>
#include <functional>
#include <mutex>
#include <utility>

// The typed store behind the settings roots: one JSON file per root, held in
// memory by one object per root and process. Every change is written through
// to the file at once, or when a CWriteBatch ends (atomically, synced, mode
// 0600, as the user file may hold secrets), so a value changed by one library is seen by all others. A
// write that changes nothing leaves the file alone, and several values
// changed together (WriteTexts) are one write of the file.
//
// File format:
//   {
//     "values": { "Name": <value>, ... },
//     "keys":   { "Some\\Key\\Path": { "Name": <value>, ... }, ... }
//   }
// where <value> is a JSON string (text), a JSON number 0..4294967295 (number)
// or {"binary": "<base64>"} (binary block). "values" are the values of the
// root itself, "keys" the sections reached through an explicit key path.
// Names and key paths are matched without regard to case, as the registry
// did; a value keeps its type, so a text asked for where a number is stored
// is missing. Values of any other form are kept as they are and read as
// missing.
//
// Files: with BREVANTO_SETTINGS_DIR set, both roots live in that folder
// (app-settings.json, user-settings.json). Otherwise the application root is
// <executable folder>/../share/brevanto-forms/app-settings.json and the user
// root $XDG_CONFIG_HOME/BrevantoForms4/user-settings.json. The application
// root is read-only to the program.
//
// A file that cannot be parsed reads as empty; before the first write
// replaces it, it is copied aside as "<file>.bad" so nothing is lost silently.
class CSettingsStore
{
public:
    enum ERoot { ROOT_APP, ROOT_USER };

    static CSettingsStore& Get(ERoot root);

    // An empty key addresses the values of the root, any other key the
    // section of that path. Readers return false and leave the output as it
    // is when the value is missing or of another type.
    bool ReadText(const QString& key, const QString& name, QString& value);
    bool ReadNumber(const QString& key, const QString& name, quint32& value);
    bool ReadBinary(const QString& key, const QString& name, QByteArray& data);
    bool KeyExists(const QString& key);

    // Writers change the value and write the file; on a failed write the
    // value in memory is restored and false returned. A write under a key
    // creates the key section only when createKey is set.
    bool WriteText(const QString& key, const QString& name, const QString& value, bool createKey);
    bool WriteBinary(const QString& key, const QString& name, const QByteArray& data, bool createKey);
    // Several texts of one section, written together: all or none.
    bool WriteTexts(const QString& key, const QList<std::pair<QString, QString>>& values, bool createKey);

    // Re-reads the file, finding its path anew (tests change the environment
    // and the files between cases).
    void Reload();
    QString FilePath();
    // Changes whenever the values held may have: a reader can keep what it
    // read until then. Taken before a read, it never hides a later change.
    quint64 Revision() const { return m_revision.load(std::memory_order_acquire); }
    bool IsReadOnly() const { return m_eRoot == ROOT_APP; }

    static QString ResolveFilePath(ERoot root);

    // While one lives, the changes of the user root are kept in memory (and
    // read back) and written together, in one write, when the last one ends:
    // a command that changes several values (the last folder and the recent
    // files) costs one write.
    class CWriteBatch
    {
    public:
        CWriteBatch();
        ~CWriteBatch();
        CWriteBatch(const CWriteBatch&) = delete;
        CWriteBatch& operator=(const CWriteBatch&) = delete;
    };

    // Called (outside any lock, on the writing thread) with the file's path
    // and the system's reason when a change cannot be written; once, until a
    // write succeeds again. The program shows it to the user.
    using FailureHandler = std::function<void(const QString& path, const QString& reason)>;
    static void SetWriteFailureHandler(FailureHandler handler);
    // Called (as the failure handler) with what a write that ended whole
    // leaves for the user to know: a copy of the file that another
    // account's cut save kept and that stays beside it. Once for each such
    // text a run.
    using NoticeHandler = std::function<void(const QString& notice)>;
    static void SetWriteNoticeHandler(NoticeHandler handler);

private:
    explicit CSettingsStore(ERoot root);
    CSettingsStore(const CSettingsStore&) = delete;
    CSettingsStore& operator=(const CSettingsStore&) = delete;

    void EnsureLoaded();
    void LoadLocked();
    bool FindValue(const QString& key, const QString& name, QJsonValue& value);
    // Writes values (name, value) of the section key in one write; true
    // without a write when none of them changes.
    bool WriteValues(const QString& key, const QList<std::pair<QString, QJsonValue>>& values, bool createKey);
    bool SaveLocked(const QJsonObject& root);
    // Writes what a batch held back.
    void WritePending();
    // Keeps the reason of a failed write for TellWriteFailure; false.
    bool NoteWriteFailure(const QString& reason);
    void TellWriteFailure();

    ERoot m_eRoot;
    std::mutex m_mutex;
    bool m_bLoaded = false;
    bool m_bCorrupt = false;    // the file exists but did not parse
    bool m_bUnreadable = false; // the file exists but could not be read: never overwrite it
    QString m_strUnreadable;    // the system's reason it could not be read
    QString m_strPath;
    QJsonObject m_root;
    bool m_bFailureTold = false;
    QString m_strUntoldFailure;
    // What the last writes that ended whole left to be told, and what was.
    QString m_strUntoldNotice;
    QString m_strToldNotice;
    // The changes held back by a batch, in their order.
    struct SPendingWrite
    {
        QString key;
        QList<std::pair<QString, QJsonValue>> values;
        bool createKey;
    };
    QList<SPendingWrite> m_pending;
    // Raised under the lock before m_root changes.
    std::atomic<quint64> m_revision{0};
};
