/*
 * Checks the PHP text built by the coders, partly as exact strings and partly by running it
 * through PHP. CPHPConfigCoder collects statements, which GetCode returns, while CPHPCoder returns
 * expressions and wraps finished code in PHP tags. CConfigCoderArray holds a config coder for each
 * section and joins their code in index order. In the script test, literals go into sections, the
 * sections into one string between tags, and that into a file PHP runs.
 */
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "InvalidArgException.h"
#include "PHPCoder.h"
#include "PhpTestSupport.h"
#include "Utils.h"
#include "qtprinters.h"

// GetCode leaves the collected code in place: the second check still begins with the line from the
// first.
TEST(PHPConfigCoderTest, StatementsAreAppendedWithLineEnds)
{
    CPHPConfigCoder coder;
    CStringArrayEx args{QStringLiteral("'contact'")};
    coder.CreateObject(QStringLiteral("formproc_obj"), QStringLiteral("BVN_FormProcessor"), &args);
    EXPECT_EQ(coder.GetCode(), QStringLiteral("$formproc_obj =  new BVN_FormProcessor('contact');\r\n"));

    coder.AddModule(QStringLiteral("captcha"));
    coder.CallMethod(QStringLiteral("mail"), QStringLiteral("setTo"), QStringLiteral("'a@b.c'"));
    CStringArrayEx two{QStringLiteral("1"), QStringLiteral("2,")};
    coder.CallMethod(QStringLiteral("db"), QStringLiteral("setPair"), &two);
    coder.CallMethod(QStringLiteral("db"), QStringLiteral("reset"), nullptr);
    EXPECT_EQ(coder.GetCode(), QStringLiteral("$formproc_obj =  new BVN_FormProcessor('contact');\r\n"
                                              "$formproc_obj->addModule($captcha);\r\n\r\n"
                                              "$mail->setTo('a@b.c');\r\n"
                                              "$db->setPair(1,2);\r\n"
                                              "$db->reset();\r\n"));
}

TEST(PHPConfigCoderTest, IncludesCommentsAndRawCode)
{
    // A relative path loses its leading "./" and is tied to the including script's folder; "../"
    // stays, behind a slash. Without the flag the path is written alone, and PHP looks up a bare
    // name like PEAR.php in its include path.
    struct Case
    {
        QString path;
        bool relative;
        QString line;
    };
    const Case cases[] = {
        {"./contact-lib.php", true, "require_once(dirname(__FILE__).\"/contact-lib.php\");\r\n"},
        {"../lib/x.php", true, "require_once(dirname(__FILE__).\"/../lib/x.php\");\r\n"},
        {"PEAR.php", false, "require_once(\"PEAR.php\");\r\n"},
        // Folder settings and form names reach the path: they stay text.
        {"./my \"forms\"/$x-lib.php", true,
         "require_once(dirname(__FILE__).\"/my \\\"forms\\\"/\\$x-lib.php\");\r\n"},
        {"C:\\lib\\{$y}.php", false, "require_once(\"C:\\\\lib\\\\{\\$y}.php\");\r\n"},
    };
    for (const Case& c : cases) {
        CPHPConfigCoder coder;
        coder.IncludeFile(c.path, c.relative);
        EXPECT_EQ(coder.GetCode(), c.line) << c.path.toStdString();
    }

    CPHPConfigCoder coder;
    coder.AddComment(QStringLiteral("generated"));
    coder.AddCode(QStringLiteral("$x = 1;"));
    EXPECT_EQ(coder.GetCode(), QStringLiteral("/*\r\ngenerated\r\n*/\r\n\r\n$x = 1;\r\n"));
    EXPECT_EQ(coder.MakeArray(QStringLiteral("1,2")), QStringLiteral("array(1,2)"));
    EXPECT_EQ(coder.MakeVariable(QStringLiteral("v")), QStringLiteral("$v"));
    EXPECT_EQ(coder.GetLanguageName(), QStringLiteral("PHP"));
}

TEST(PHPConfigCoderTest, MakeStringEscapesForSingleQuotes)
{
    CPHPConfigCoder coder;
    EXPECT_EQ(coder.MakeString(QStringLiteral("It's \"ok\"\nx")), QStringLiteral("'It\\'s \"ok\"\\nx'"));
    // Backslash and quote are each escaped by themselves, so a\'b becomes a\\\'b. Escaping only
    // the quote would give a\\'b, where PHP reads an escaped backslash and then the end of the
    // string.
    EXPECT_EQ(coder.MakeString(QStringLiteral("a\\'b\r\nc")), QStringLiteral("'a\\\\\\'b\\nc'"));
    EXPECT_EQ(coder.MakeString(QString()), QStringLiteral("''"));
}

TEST(PHPCoderTest, ExpressionsAndCalls)
{
    CPHPCoder coder;
    EXPECT_EQ(coder.MakeVariable(QStringLiteral("x")), QStringLiteral("$x"));
    EXPECT_EQ(coder.GetFileExtension(), QStringLiteral("php"));
    EXPECT_EQ(coder.PutInsideServerSideProc(QStringLiteral("echo 1;")),
              QStringLiteral("<?PHP\r\necho 1;\r\n?>"));

    CStringArrayEx args{QStringLiteral("1"), QStringLiteral("2,,")};
    // An empty object name gives a plain function call; with a name it becomes a method call on
    // that variable. Both commas after the 2 are dropped.
    EXPECT_EQ(coder.CallFunction(QString(), QStringLiteral("f"), &args), QStringLiteral("f(1,2)"));
    EXPECT_EQ(coder.CallFunction(QStringLiteral("o"), QStringLiteral("m"), nullptr),
              QStringLiteral("$o->m()"));
    // An empty argument is left out together with its comma, so b becomes the first.
    EXPECT_EQ(coder.CallFunction(QStringLiteral("o"), QStringLiteral("m"), QString(), QStringLiteral("b"),
                                 QStringLiteral("c")),
              QStringLiteral("$o->m(b,c)"));
    EXPECT_EQ(coder.MakeString(QStringLiteral("img/a.png")), QStringLiteral("\"img/a.png\""));
}

TEST(ConfigCoderArrayTest, SectionsJoinInIndexOrderAndOwnTheirCoders)
{
    CConfigCoderArray sections(12, CConfigCoderArray::eLanguagePHP);
    ASSERT_EQ(sections.GetSize(), 12);
    // Filled in reverse, which shows that the index and not the time of adding decides the order.
    // The ten empty sections between add nothing, and each filled one is preceded by a line end.
    sections[11]->AddCode(QStringLiteral("last"));
    sections[0]->AddCode(QStringLiteral("first"));
    EXPECT_EQ(sections.GetSectionsCode(), QStringLiteral("\r\nfirst\r\n\r\nlast\r\n"));
    EXPECT_THROW(sections.GetAt(12), CInvalidArgException);
    EXPECT_THROW(sections.GetAt(-1), CInvalidArgException);
    // With the language number 2 no coders are made, although three are asked for.
    EXPECT_EQ(CConfigCoderArray(3, 2).GetSize(), 0);
}

// The literals must survive PHP itself: a script built from the sections is
// valid PHP and prints back exactly the texts that went in.
TEST(PHPCoderTest, GeneratedScriptPassesPhp)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString tricky = QStringLiteral("It's \"ok\" \\ $x {$y} ?> \\'");
    CPHPCoder coder;
    CConfigCoderArray sections(3, CConfigCoderArray::eLanguagePHP);
    sections[0]->AddComment(QStringLiteral("config"));
    // $a takes the double-quoted form and $b the single-quoted one, so one run puts the same text
    // through both ways of escaping.
    sections[1]->AddCode(QStringLiteral("$a = ") + coder.MakeString(tricky) + u';');
    sections[1]->AddCode(QStringLiteral("$b = ") + sections[1]->MakeString(tricky) + u';');
    sections[2]->AddCode(QStringLiteral("echo $a, \"|\", $b;"));
    const QString path = dir.filePath(QStringLiteral("config.php"));
    ASSERT_TRUE(CUtils::WriteUtf8TextFile(path, coder.PutInsideServerSideProc(sections.GetSectionsCode())));

    ExpectPhpSyntaxOk(path);
    QString output;
    // -n makes PHP ignore php.ini, so local settings there cannot change the output.
    ASSERT_TRUE(RunPhp({QStringLiteral("-n"), path}, output)) << output.toStdString();
    EXPECT_EQ(output, tricky + u'|' + tricky);
}

TEST(PHPCoderTest, ConditionCodeBecomesALiteralThatPHPReadsAsText)
{
    struct Case
    {
        QString code;    // as the conditions make it: values escaped already
        QString literal; // what the configuration writes
        QString text;    // what PHP reads
    };
    const Case cases[] = {
        {"is_equal(name,\"a\\\"b\\$c\")", "\"is_equal(name,\\\"a\\\"b\\$c\\\")\"",
         "is_equal(name,\"a\"b$c\")"},
        {"contains(x$y,\"v\")", "\"contains(x\\$y,\\\"v\\\")\"", "contains(x$y,\"v\")"},
        {"{${phpinfo()}}", "\"{\\${phpinfo()}}\"", "{${phpinfo()}}"},
        {"ends\\", "\"ends\\\\\"", "ends\\"},
    };
    for (const Case& c : cases) {
        // Escapes that are there already are kept, and bare quotes and dollars get one. In the
        // first case a\"b\$c stays as it is while the quotes around it are escaped. The lone
        // backslash that ends the last case is doubled, as it would otherwise escape the closing
        // quote.
        const QString literal = CPHPCoder::MakeConditionString(c.code);
        EXPECT_EQ(literal, c.literal) << c.code.toStdString();
        // Escaping what is escaped already changes nothing.
        EXPECT_EQ(CPHPCoder::MakeConditionString(literal.mid(1, literal.size() - 2)), literal);
        QString output;
        ASSERT_TRUE(RunPhp({QStringLiteral("-r"), QStringLiteral("echo ") + literal + u';'}, output));
        EXPECT_EQ(output, c.text) << literal.toStdString();
    }
}
