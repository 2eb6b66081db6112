/*
 * Writes PHP source text to temporary files, runs the parser on each, and checks its return value,
 * output name and error text together. The module name is the word between "class" and the base
 * class name, looked up at the first mention of that base class. A return of 1 comes with a name;
 * a return of 0 comes with an error text and leaves the caller's string as it was.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "PHPModuleNameParser.h"
#include "Utils.h"
#include "qtprinters.h"

namespace {

const QString kNoBaseClass =
    QStringLiteral("Could not find a class derived from FM_ExtensionModule in this file");
const QString kNoModule = QStringLiteral("Could not find an extension module in this file");

struct CModuleCase
{
    const char* text;
    const char* name; // nullptr: fails with error
    // Dereferenced where name is null, so each failing case must point to one of the constants
    // above.
    const QString* error;
};

class PHPModuleNameParserTest : public ::testing::Test
{
protected:
    // The counter gives each call a path of its own (module1.php, then module2.php), so no case
    // reads the text of another.
    QString WriteFile(const QString& text)
    {
        const QString path = m_dir.filePath(QStringLiteral("module%1.php").arg(++m_count));
        EXPECT_TRUE(CUtils::WriteUtf8TextFile(path, text));
        return path;
    }

    QTemporaryDir m_dir;
    int m_count = 0;
};

TEST_F(PHPModuleNameParserTest, FindsClassNameOrGivesErrorText)
{
    // The keyword matches in capitals too, but the base name must be spelled exactly:
    // fm_extensionmodule gives the no-base-class error.
    const CModuleCase cases[] = {
        {"class Mailer extends FM_ExtensionModule", "Mailer", nullptr},
        {"<?php\r\n/* helper */\r\nCLASS\tMy_Module\r\n   extends FM_ExtensionModule\r\n{\r\n}\r\n",
         "My_Module", nullptr},
        // Only the first mention counts, and no "class" word comes before it.
        {"<?php\n// needs FM_ExtensionModule\nclass Mailer extends FM_ExtensionModule {}\n", nullptr,
         &kNoModule},
        {"<?php class Mailer extends fm_extensionmodule {}", nullptr, &kNoBaseClass},
        {"", nullptr, &kNoBaseClass},
        // "class" right before the base name leaves no module name.
        {"class FM_ExtensionModule", nullptr, &kNoModule},
    };
    for (const CModuleCase& c : cases) {
        SCOPED_TRACE(c.text);
        CPHPModuleNameParser parser;
        QString name = QStringLiteral("unchanged");
        const int result = parser.GetModuleNameFromFile(WriteFile(QString::fromUtf8(c.text)), name);
        if (c.name) {
            EXPECT_EQ(result, 1);
            EXPECT_EQ(name, QString::fromUtf8(c.name));
        } else {
            EXPECT_EQ(result, 0);
            EXPECT_EQ(name, QStringLiteral("unchanged"));
            EXPECT_EQ(parser.GetError(), *c.error);
        }
    }
}

TEST_F(PHPModuleNameParserTest, UnreadableFileGivesSystemError)
{
    CPHPModuleNameParser parser;
    QString name;
    EXPECT_EQ(parser.GetModuleNameFromFile(m_dir.filePath(QStringLiteral("missing.php")), name), 0);
    EXPECT_FALSE(parser.GetError().isEmpty());
    // The text for a file that was read but lacks the base class must not hide a failed read.
    EXPECT_NE(parser.GetError(), kNoBaseClass);
    EXPECT_TRUE(name.isEmpty());
}

} // namespace
