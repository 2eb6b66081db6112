#include "SettingsStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonValue>
#include <QStandardPaths>

#include "SafeFileWriter.h"

namespace {
const QString kValues = QStringLiteral("values");
const QString kKeys = QStringLiteral("keys");
const QString kBinary = QStringLiteral("binary");

// The member name of obj that matches name without regard to case; an exact
// match is preferred. Empty when there is none.
QString FindMember(const QJsonObject& obj, const QString& name)
{
    if (obj.contains(name))
        return name;
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return it.key();
    }
    return QString();
}

// A document we can keep: an object whose "values" and "keys" (when present)
// are objects and whose key sections are objects.
bool IsWellFormed(const QJsonDocument& doc)
{
    if (!doc.isObject())
        return false;
    const QJsonObject root = doc.object();
    if (root.contains(kValues) && !root.value(kValues).isObject())
        return false;
    if (root.contains(kKeys)) {
        if (!root.value(kKeys).isObject())
            return false;
        const QJsonObject keys = root.value(kKeys).toObject();
        for (auto it = keys.begin(); it != keys.end(); ++it) {
            if (!it.value().isObject())
                return false;
        }
    }
    return true;
}

// Puts values (name, value) into the section key of root; false when it
// cannot (an empty name, a missing key not to be made). changed: whether
// root differs afterwards.
bool ApplyValues(QJsonObject& root, const QString& key, const QList<std::pair<QString, QJsonValue>>& values,
                 bool createKey, bool& changed)
{
    changed = false;
    for (const auto& value : values) {
        if (value.first.isEmpty())
            return false;
    }
    QJsonObject keys = root.value(kKeys).toObject();
    QString keyName;
    QJsonObject section;
    if (key.isEmpty()) {
        section = root.value(kValues).toObject();
    } else {
        keyName = FindMember(keys, key);
        if (keyName.isEmpty()) {
            if (!createKey)
                return false;
            keyName = key;
        }
        section = keys.value(keyName).toObject();
    }
    changed = !key.isEmpty() && !keys.contains(keyName);
    for (const auto& [name, value] : values) {
        // An existing name keeps its spelling, as the registry kept it.
        QString member = FindMember(section, name);
        if (member.isEmpty())
            member = name;
        else if (section.value(member) == value)
            continue;
        section.insert(member, value);
        changed = true;
    }
    if (!changed)
        return true;
    if (key.isEmpty()) {
        root.insert(kValues, section);
    } else {
        keys.insert(keyName, section);
        root.insert(kKeys, keys);
    }
    return true;
}

// The batches alive now (CSettingsStore::CWriteBatch).
std::atomic<int> g_batches{0};
} // namespace

CSettingsStore::CSettingsStore(ERoot root) : m_eRoot(root) {}

namespace {
std::mutex g_failureHandlerMutex;
CSettingsStore::FailureHandler g_failureHandler;
CSettingsStore::NoticeHandler g_noticeHandler;
} // namespace

void CSettingsStore::SetWriteNoticeHandler(NoticeHandler handler)
{
    std::lock_guard lock(g_failureHandlerMutex);
    g_noticeHandler = std::move(handler);
}

void CSettingsStore::SetWriteFailureHandler(FailureHandler handler)
{
    const bool listening = bool(handler);
    {
        std::lock_guard lock(g_failureHandlerMutex);
        g_failureHandler = std::move(handler);
    }
    if (!listening)
        return;
    // A new listener (the program starting) has been told nothing yet: the
    // next failure is told to it once, whatever an earlier one heard.
    for (const ERoot root : {ROOT_APP, ROOT_USER}) {
        CSettingsStore& store = Get(root);
        std::lock_guard lock(store.m_mutex);
        store.m_bFailureTold = false;
    }
}

void CSettingsStore::TellWriteFailure()
{
    FailureHandler handler;
    NoticeHandler noticeHandler;
    {
        std::lock_guard lock(g_failureHandlerMutex);
        handler = g_failureHandler;
        noticeHandler = g_noticeHandler;
    }
    if (noticeHandler) {
        QString notice;
        {
            std::lock_guard lock(m_mutex);
            notice.swap(m_strUntoldNotice);
        }
        if (!notice.isEmpty())
            noticeHandler(notice);
    }
    // Nobody to tell yet (a write before the program set its handler): the
    // failure waits for the next write that fails, once one is there.
    if (!handler)
        return;
    QString path;
    QString reason;
    {
        std::lock_guard lock(m_mutex);
        if (m_strUntoldFailure.isEmpty())
            return;
        path = m_strPath;
        reason = m_strUntoldFailure;
        m_strUntoldFailure.clear();
    }
    // Outside the store's lock: the handler may read settings.
    handler(path, reason);
}

CSettingsStore& CSettingsStore::Get(ERoot root)
{
    static CSettingsStore s_app(ROOT_APP);
    static CSettingsStore s_user(ROOT_USER);
    return root == ROOT_APP ? s_app : s_user;
}

QString CSettingsStore::ResolveFilePath(ERoot root)
{
    const QString fileName =
        root == ROOT_APP ? QStringLiteral("app-settings.json") : QStringLiteral("user-settings.json");
    const QString dir = qEnvironmentVariable("BREVANTO_SETTINGS_DIR");
    if (!dir.isEmpty())
        return QDir(dir).filePath(fileName);
    if (root == ROOT_APP) {
        return QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../share/brevanto-forms/" +
                               fileName);
    }
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/BrevantoForms4/" +
           fileName;
}

void CSettingsStore::EnsureLoaded()
{
    if (!m_bLoaded)
        LoadLocked();
}

void CSettingsStore::LoadLocked()
{
    m_revision.fetch_add(1, std::memory_order_acq_rel);
    m_bLoaded = true;
    m_bCorrupt = false;
    m_bUnreadable = false;
    m_strUnreadable.clear();
    m_root = QJsonObject();
    m_strPath = ResolveFilePath(m_eRoot);

    QFile file(m_strPath);
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly)) {
        m_bUnreadable = true;
        m_strUnreadable = file.errorString();
        return;
    }
    const QByteArray bytes = file.readAll();
    if (bytes.trimmed().isEmpty())
        return;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !IsWellFormed(doc)) {
        m_bCorrupt = true;
        return;
    }
    m_root = doc.object();
}

void CSettingsStore::Reload()
{
    std::lock_guard lock(m_mutex);
    LoadLocked();
    // Changes a batch holds still go over what the file has now.
    for (const SPendingWrite& write : std::as_const(m_pending)) {
        bool changed = false;
        ApplyValues(m_root, write.key, write.values, write.createKey, changed);
    }
}

QString CSettingsStore::FilePath()
{
    std::lock_guard lock(m_mutex);
    EnsureLoaded();
    return m_strPath;
}

bool CSettingsStore::FindValue(const QString& key, const QString& name, QJsonValue& value)
{
    EnsureLoaded();
    QJsonObject section;
    if (key.isEmpty()) {
        section = m_root.value(kValues).toObject();
    } else {
        const QJsonObject keys = m_root.value(kKeys).toObject();
        const QString keyName = FindMember(keys, key);
        if (keyName.isEmpty())
            return false;
        section = keys.value(keyName).toObject();
    }
    const QString member = FindMember(section, name);
    if (member.isEmpty())
        return false;
    value = section.value(member);
    return true;
}

bool CSettingsStore::ReadText(const QString& key, const QString& name, QString& value)
{
    std::lock_guard lock(m_mutex);
    QJsonValue stored;
    if (!FindValue(key, name, stored) || !stored.isString())
        return false;
    // A stored text ends at its first zero character, as a registry string did.
    const QString text = stored.toString();
    const qsizetype zero = text.indexOf(QChar(0));
    value = zero < 0 ? text : text.left(zero);
    return true;
}

bool CSettingsStore::ReadNumber(const QString& key, const QString& name, quint32& value)
{
    std::lock_guard lock(m_mutex);
    QJsonValue stored;
    if (!FindValue(key, name, stored) || !stored.isDouble())
        return false;
    const double number = stored.toDouble();
    if (number < 0 || number > 4294967295.0 || number != static_cast<double>(static_cast<qint64>(number)))
        return false;
    value = static_cast<quint32>(number);
    return true;
}

bool CSettingsStore::ReadBinary(const QString& key, const QString& name, QByteArray& data)
{
    std::lock_guard lock(m_mutex);
    QJsonValue stored;
    if (!FindValue(key, name, stored) || !stored.isObject())
        return false;
    const QJsonObject obj = stored.toObject();
    if (obj.size() != 1 || !obj.value(kBinary).isString())
        return false;
    const auto decoded = QByteArray::fromBase64Encoding(obj.value(kBinary).toString().toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return false;
    data = *decoded;
    return true;
}

bool CSettingsStore::KeyExists(const QString& key)
{
    std::lock_guard lock(m_mutex);
    EnsureLoaded();
    return !key.isEmpty() && !FindMember(m_root.value(kKeys).toObject(), key).isEmpty();
}

bool CSettingsStore::WriteText(const QString& key, const QString& name, const QString& value, bool createKey)
{
    return WriteTexts(key, {{name, value}}, createKey);
}

bool CSettingsStore::WriteTexts(const QString& key, const QList<std::pair<QString, QString>>& values,
                                bool createKey)
{
    QList<std::pair<QString, QJsonValue>> json;
    json.reserve(values.size());
    for (const auto& [name, value] : values)
        json.append({name, QJsonValue(value)});
    bool written = false;
    {
        std::lock_guard lock(m_mutex);
        written = WriteValues(key, json, createKey);
    }
    TellWriteFailure();
    return written;
}

bool CSettingsStore::WriteBinary(const QString& key, const QString& name, const QByteArray& data,
                                 bool createKey)
{
    QJsonObject obj;
    obj.insert(kBinary, QString::fromLatin1(data.toBase64()));
    bool written = false;
    {
        std::lock_guard lock(m_mutex);
        written = WriteValues(key, {{name, obj}}, createKey);
    }
    TellWriteFailure();
    return written;
}

bool CSettingsStore::WriteValues(const QString& key, const QList<std::pair<QString, QJsonValue>>& values,
                                 bool createKey)
{
    EnsureLoaded();
    if (IsReadOnly())
        return false;
    // The file is left as it is (it may hold what another account wrote),
    // and the change is lost: told like a write the disk refused.
    if (m_bUnreadable)
        return NoteWriteFailure(m_strUnreadable);
    QJsonObject root = m_root;
    bool changed = false;
    if (!ApplyValues(root, key, values, createKey, changed))
        return false;
    // Nothing to write: the file already holds these values (a write of the
    // file costs a sync).
    if (!changed)
        return true;
    if (g_batches.load() > 0) {
        // Written when the batch ends; kept to be put again over a reload.
        m_pending.append({key, values, createKey});
    } else if (!SaveLocked(root)) {
        return false;
    }
    m_revision.fetch_add(1, std::memory_order_acq_rel);
    m_root = root;
    return true;
}

void CSettingsStore::WritePending()
{
    {
        std::lock_guard lock(m_mutex);
        if (m_pending.isEmpty())
            return;
        m_pending.clear();
        // A failed write leaves the values as the file has them.
        if (!SaveLocked(m_root))
            LoadLocked();
    }
    TellWriteFailure();
}

CSettingsStore::CWriteBatch::CWriteBatch()
{
    g_batches.fetch_add(1);
}

CSettingsStore::CWriteBatch::~CWriteBatch()
{
    if (g_batches.fetch_sub(1) == 1)
        Get(ROOT_USER).WritePending();
}

bool CSettingsStore::SaveLocked(const QJsonObject& root)
{
    if (!QDir().mkpath(QFileInfo(m_strPath).absolutePath()))
        return NoteWriteFailure(QStringLiteral("The folder cannot be made."));
    // Written beside the old file and put in its place only when all of it
    // is on the disk: a full disk keeps the old settings whole.
    CSafeFileWriter file(m_strPath);
    const QByteArray bytes = QJsonDocument(root).toJson(QJsonDocument::Indented);
    if (!file.Open(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        // Settings cannot go to another folder: what the user can do is
        // give his account the right to write in theirs.
        const QString folder = QFileInfo(m_strPath).absolutePath();
        if (file.IsRefused() || !QFileInfo(folder).isWritable())
            return NoteWriteFailure(
                QStringLiteral("The folder %1 takes no new file, so the settings cannot be written there. The "
                               "settings changed now are not kept after the program closes; to keep them, the "
                               "folder's rights must let your account write in it.")
                    .arg(QDir::toNativeSeparators(folder)));
        return NoteWriteFailure(file.ErrorString());
    }
    if (!file.Write(bytes))
        return NoteWriteFailure(file.ErrorString());
    if (m_bCorrupt && QFile::exists(m_strPath)) {
        // Keep the unreadable file for the user instead of replacing it unseen.
        const QString aside = m_strPath + ".bad";
        QFile::remove(aside);
        if (!QFile::copy(m_strPath, aside))
            return NoteWriteFailure(QStringLiteral("The unreadable settings cannot be kept aside."));
    }
    if (!file.Commit())
        return NoteWriteFailure(file.ErrorString());
    // A copy of the file that another account's cut save kept and this
    // write may not remove stays: told once, not at every change.
    if (!file.Notice().isEmpty() && file.Notice() != m_strToldNotice) {
        m_strToldNotice = file.Notice();
        m_strUntoldNotice = file.Notice();
    }
    m_bCorrupt = false;
    m_bFailureTold = false;
    // A failure nobody was there to hear is over too.
    m_strUntoldFailure.clear();
    return true;
}

bool CSettingsStore::NoteWriteFailure(const QString& reason)
{
    // Told once: every later change fails the same way until one succeeds.
    if (!m_bFailureTold) {
        m_bFailureTold = true;
        m_strUntoldFailure = reason;
    }
    return false;
}
