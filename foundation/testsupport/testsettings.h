#pragma once

#include <QByteArray>
#include <QString>

// Settings of a test process. Both settings files live in this process's
// private settings folder ($BREVANTO_SETTINGS_DIR); each helper changes the
// file and makes the process-wide store read it again, so the program sees
// the new values at once.

// Sets the application text value name (the application root is read-only to
// the program, so tests put what they need there with this).
void BvnSetAppSettingValue(const QString& name, const QString& value);
void BvnRemoveAppSettingValue(const QString& name);

// Replaces the settings file of the application root (appRoot) or the user
// root with json, as written (it may be broken on purpose).
void BvnWriteSettingsFile(bool appRoot, const QByteArray& json);

// The path of the settings file of a root.
QString BvnSettingsFilePath(bool appRoot);

// Removes both settings files (and any file moved aside) and reloads: every
// value is missing afterwards.
void BvnResetSettings();
