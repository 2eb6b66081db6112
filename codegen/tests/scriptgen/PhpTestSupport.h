#pragma once

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <gtest/gtest.h>

// Runs the PHP command line on a script file; setup installs it, so a missing
// php fails the test rather than skipping it.
inline bool RunPhp(const QStringList& arguments, QString& output)
{
    const QString php = QStandardPaths::findExecutable(QStringLiteral("php"));
    if (php.isEmpty()) {
        ADD_FAILURE() << "php not found on PATH";
        return false;
    }
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(php, arguments);
    if (!process.waitForFinished(30000))
        return false;
    output = QString::fromUtf8(process.readAll());
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

inline void ExpectPhpSyntaxOk(const QString& path)
{
    QString output;
    EXPECT_TRUE(RunPhp({QStringLiteral("-l"), path}, output)) << output.toStdString();
}
