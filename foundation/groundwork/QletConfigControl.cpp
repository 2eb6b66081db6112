/*
 * Reads and writes named settings in two process-wide stores, one for the application and one for
 * the user. InitSettingKeys must run first: AppStore and UserStore return null while their root
 * name is empty, and the direct reads and writes then return 0. The customizable calls layer the
 * two stores, a user value hiding the application's. The class and local-machine calls address a
 * section by its key, where the others pass an empty key.
 */
#include "QletConfigControl.h"

#include "SettingsStore.h"

QString CQletConfigControl::m_sstrAppSettingRootKey;
QString CQletConfigControl::m_sstrUserSettingRootKey;

namespace {
// Before InitSettingKeys the roots are unknown: nothing is read or written.
CSettingsStore* AppStore()
{
    if (CQletConfigControl::m_sstrAppSettingRootKey.isEmpty())
        return nullptr;
    return &CSettingsStore::Get(CSettingsStore::ROOT_APP);
}

CSettingsStore* UserStore()
{
    if (CQletConfigControl::m_sstrUserSettingRootKey.isEmpty())
        return nullptr;
    return &CSettingsStore::Get(CSettingsStore::ROOT_USER);
}
} // namespace

CAbstractConfigControl::~CAbstractConfigControl() = default;

CQletConfigControl::~CQletConfigControl() = default;

void CQletConfigControl::InitSettingKeys(const QString& appRoot, const QString& userRoot)
{
    m_sstrAppSettingRootKey = appRoot;
    m_sstrUserSettingRootKey = userRoot;
}

quint64 CQletConfigControl::UserSettingsRevision()
{
    const CSettingsStore* store = UserStore();
    // One is added so that 0 stays reserved for "no store": a store at revision 0 reports 1.
    return store ? store->Revision() + 1 : 0;
}

int CQletConfigControl::GetUserSettingValue(const QString& name, QString& value)
{
    CSettingsStore* store = UserStore();
    return store && store->ReadText(QString(), name, value) ? 1 : 0;
}

int CQletConfigControl::SaveUserSettingValue(const QString& name, const QString& value)
{
    CSettingsStore* store = UserStore();
    return store && store->WriteText(QString(), name, value, true) ? 1 : 0;
}

int CQletConfigControl::GetAppSettingValue(const QString& name, QString& value)
{
    CSettingsStore* store = AppStore();
    return store && store->ReadText(QString(), name, value) ? 1 : 0;
}

int CQletConfigControl::GetUserSettingValue(const QString& name, quint32& value)
{
    // Unlike a text read, this one overwrites the caller's default: after a failure value is 0.
    value = 0;
    CSettingsStore* store = UserStore();
    return store && store->ReadNumber(QString(), name, value) ? 1 : 0;
}

int CQletConfigControl::GetUserSettingValue(const QString& name, QByteArray& data)
{
    data.clear();
    CSettingsStore* store = UserStore();
    QByteArray block;
    // An empty block counts as missing.
    if (!store || !store->ReadBinary(QString(), name, block) || block.isEmpty())
        return 0;
    data = block;
    return 1;
}

int CQletConfigControl::GetCustomizableSettingValue(const QString& name, QString& value)
{
    if (GetUserSettingValue(name, value))
        return 1;
    return GetAppSettingValue(name, value);
}

int CQletConfigControl::SaveUserSettingValue(const QString& name, const quint8* data, quint32 size)
{
    CSettingsStore* store = UserStore();
    // Null data is accepted only with size 0; that writes an empty block, which the QByteArray
    // read above reports as missing.
    if (!store || (!data && size > 0))
        return 0;
    const QByteArray block(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    return store->WriteBinary(QString(), name, block, true) ? 1 : 0;
}

int CQletConfigControl::SaveCustomizableSettingValue(const QString& name, const QString& value)
{
    QString userValue;
    // An existing user value is overwritten even when the new one equals the application's;
    // skipping the write would leave the old user value hiding it.
    if (GetUserSettingValue(name, userValue))
        return SaveUserSettingValue(name, value);
    // Without a user value, a value equal to the application's needs no copy.
    QString appValue;
    // A failed read leaves appValue empty, so saving an empty text when neither store has the
    // value returns 1 and writes nothing.
    GetAppSettingValue(name, appValue);
    if (appValue == value)
        return 1;
    return SaveUserSettingValue(name, value);
}

int CQletConfigControl::GetClassSettingValue(const QString& key, const QString& name, QString& value)
{
    CSettingsStore* store = UserStore();
    // An empty key is refused because it would address the place where the plain user settings are
    // kept.
    return store && !key.isEmpty() && store->ReadText(key, name, value) ? 1 : 0;
}

int CQletConfigControl::SetClassSettingValue(const QString& key, const QString& name, const QString& value)
{
    CSettingsStore* store = UserStore();
    return store && !key.isEmpty() && store->WriteText(key, name, value, false) ? 1 : 0;
}

int CQletConfigControl::GetLocalMcSettingValue(const QString& key, const QString& name, QString& value)
{
    CSettingsStore* store = AppStore();
    return store && !key.isEmpty() && store->ReadText(key, name, value) ? 1 : 0;
}

int CQletConfigControl::SetLocalMcSettingValue(const QString& key, const QString& name, const QString& value)
{
    // The application root is written by the install step only.
    CSettingsStore* store = AppStore();
    return store && !key.isEmpty() && store->WriteText(key, name, value, false) ? 1 : 0;
}
