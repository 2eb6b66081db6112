/*
 * Edits the settings files on disk behind the store's back and then makes the store reload, so
 * tests see values as if read from a file. Setting or removing a value reads the whole app file,
 * changes its "values" object and writes everything back through BvnWriteSettingsFile.
 */
#include "testsettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include "SettingsStore.h"

namespace {
CSettingsStore::ERoot Root(bool appRoot)
{
    return appRoot ? CSettingsStore::ROOT_APP : CSettingsStore::ROOT_USER;
}

QJsonObject ReadAppFile()
{
    QFile file(BvnSettingsFilePath(true));
    if (!file.open(QIODevice::ReadOnly))
        return QJsonObject();
    // Content that doesn't parse gives an empty object, so the next write starts afresh.
    return QJsonDocument::fromJson(file.readAll()).object();
}

void WriteAppFile(const QJsonObject& root)
{
    BvnWriteSettingsFile(true, QJsonDocument(root).toJson());
}
} // namespace

QString BvnSettingsFilePath(bool appRoot)
{
    return CSettingsStore::ResolveFilePath(Root(appRoot));
}

void BvnWriteSettingsFile(bool appRoot, const QByteArray& json)
{
    const QString path = BvnSettingsFilePath(appRoot);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(json);
    // Closing flushes the buffered bytes, which Reload must find in the file.
    file.close();
    CSettingsStore::Get(Root(appRoot)).Reload();
}

void BvnSetAppSettingValue(const QString& name, const QString& value)
{
    QJsonObject root = ReadAppFile();
    QJsonObject values = root.value("values").toObject();
    values.insert(name, value);
    // toObject returned a copy, so the changed object has to be put back.
    root.insert("values", values);
    WriteAppFile(root);
}

void BvnRemoveAppSettingValue(const QString& name)
{
    QJsonObject root = ReadAppFile();
    QJsonObject values = root.value("values").toObject();
    values.remove(name);
    root.insert("values", values);
    WriteAppFile(root);
}

void BvnResetSettings()
{
    for (bool appRoot : {true, false}) {
        const QString path = BvnSettingsFilePath(appRoot);
        QFile::remove(path);
        QFile::remove(path + ".bad");
        CSettingsStore::Get(Root(appRoot)).Reload();
    }
}
