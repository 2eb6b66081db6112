#pragma once

// The tests of button pictures: the user's Buttons folder emptied before and
// after each test, and the bytes of files in and around it.
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "Utils.h"

class CButtonsFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(CUtils::GetUserDataPath("Buttons", folder));
        QDir(folder).removeRecursively();
    }
    void TearDown() override { QDir(folder).removeRecursively(); }

    QString InButtons(const QString& name) const { return QDir(folder).canonicalPath() + u'/' + name; }
    QStringList Files() const { return QDir(folder).entryList(QDir::Files | QDir::System); }
    static void Write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    static QByteArray Read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QString folder;
};
