#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <gtest/gtest.h>

#include "qtprinters.h"

// Compares generated text with an expected file under codegen/tests/data.
// With BVN_UPDATE_GOLDEN=1 in the environment the expected file is rewritten
// instead (review the change in the diff before committing it).
inline QString GoldenPath(const QString& relativePath)
{
    return QStringLiteral(BVN_CODEGEN_TESTDATA) + "/" + relativePath;
}

inline QString ReadFixture(const QString& relativePath)
{
    QFile file(GoldenPath(relativePath));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

inline void ExpectMatchesGolden(const QString& relativePath, const QString& actual)
{
    const QString path = GoldenPath(relativePath);
    if (qEnvironmentVariable("BVN_UPDATE_GOLDEN") == QLatin1String("1")) {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
        file.write(actual.toUtf8());
        return;
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly))
        << "missing expected file " << path.toStdString() << " (run with BVN_UPDATE_GOLDEN=1 to create it)";
    EXPECT_EQ(actual, QString::fromUtf8(file.readAll())) << "differs from " << path.toStdString();
}
