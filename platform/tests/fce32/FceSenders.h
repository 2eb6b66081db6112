#pragma once

// What uploads leave beside the server's files and logins settle, and a
// second designer's process for the engine's tests of two at once.

#include <QDir>
#include <QString>
#include <QStringList>

#include <sys/wait.h>
#include <unistd.h>

#include "FceSendingProcess.h"
#include "FtpTestServer.h"
#include "fce32.h"

// The part and aside files on the server's disk in folder.
inline QStringList LeftBeside(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral(".htbvn-*")}, QDir::Files | QDir::Hidden);
}

// What the last login of channel found and did.
inline QByteArray SettledOf(int channel)
{
    char buffer[8192];
    return fceGetSettled(channel, buffer, int(sizeof buffer)) >= 0 ? QByteArray(buffer) : QByteArray();
}

// The files the channel's uploads left on the server, one a line.
inline QByteArray OldFileNameOf(int channel)
{
    char buffer[4096];
    return fceGetOldFileName(channel, buffer, int(sizeof buffer)) >= 0 ? QByteArray(buffer) : QByteArray();
}
