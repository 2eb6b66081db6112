#pragma once

#include <QByteArray>
#include <QString>

// Access to the two settings roots: the application root (written at install
// time, read-only to the program) and the user root. Every call reads or
// writes one value of the process-wide store of that root, so a change made
// through one object is seen at once by every other library.
class CAbstractConfigControl
{
public:
    virtual int GetUserSettingValue(const QString& name, QString& value) = 0;
    virtual int SaveUserSettingValue(const QString& name, const QString& value) = 0;
    virtual ~CAbstractConfigControl();
    virtual int GetAppSettingValue(const QString& name, QString& value) = 0;
    virtual int GetUserSettingValue(const QString& name, quint32& value) = 0;
    virtual int GetUserSettingValue(const QString& name, QByteArray& data) = 0;
    virtual int GetCustomizableSettingValue(const QString& name, QString& value) = 0;
    virtual int SaveUserSettingValue(const QString& name, const quint8* data, quint32 size) = 0;
    virtual int SaveCustomizableSettingValue(const QString& name, const QString& value) = 0;
};

class CQletConfigControl : public CAbstractConfigControl
{
public:
    CQletConfigControl() = default;
    ~CQletConfigControl() override;

    // A text read leaves value unchanged when the value is missing or is not
    // a text; callers preset their default.
    int GetUserSettingValue(const QString& name, QString& value) override;
    int SaveUserSettingValue(const QString& name, const QString& value) override;
    int GetAppSettingValue(const QString& name, QString& value) override;
    int GetUserSettingValue(const QString& name, quint32& value) override;
    int GetUserSettingValue(const QString& name, QByteArray& data) override;
    int GetCustomizableSettingValue(const QString& name, QString& value) override;
    int SaveUserSettingValue(const QString& name, const quint8* data, quint32 size) override;
    int SaveCustomizableSettingValue(const QString& name, const QString& value) override;

    // Values under an explicit key path: the class root maps to sections of the
    // user store, the local-machine root to sections of the application store.
    // The setters never create a missing key.
    int GetClassSettingValue(const QString& key, const QString& name, QString& value);
    int SetClassSettingValue(const QString& key, const QString& name, const QString& value);
    int GetLocalMcSettingValue(const QString& key, const QString& name, QString& value);
    int SetLocalMcSettingValue(const QString& key, const QString& name, const QString& value);

    static void InitSettingKeys(const QString& appRoot, const QString& userRoot);
    // Changes whenever a value of the user root may have (0 while there is
    // none): what was read under one revision holds until the next.
    static quint64 UserSettingsRevision();

    static QString m_sstrAppSettingRootKey;
    static QString m_sstrUserSettingRootKey;
};
