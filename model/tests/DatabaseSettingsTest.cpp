/*
 * Pins down how a database operation turns its table, mappings and criteria into SQL text, and how
 * operations, tables and fields behave when they are edited, copied and archived. The SQL tests
 * compare whole strings, spaces and line ends included, so a change of layout fails them just like
 * a change of meaning. The archive tests save an object through CTestArchive and check what a
 * second object loads, in places after editing the saved lines. Tests that store a password use
 * the DBOperationPassword fixture, because enciphering needs a key in the application settings,
 * which the whole process shares.
 */
#include <QStringList>
#include <gtest/gtest.h>

#include "DatabaseSettings.h"
#include "InvalidArgException.h"
#include "ModelTestUtils.h"
#include "PasswordCipher.h"
#include "SqlEscape.h"
#include "TestArchive.h"
#include "qtprinters.h"
#include "testsettings.h"

namespace {

// SetUp, TearDown and the test that takes the key away and puts it back all use this name, so they
// act on the same entry.
const QString kKeySetting = QStringLiteral("PasswordCipherKey");

// Gives the process the cipher key setting the installation writes.
class DBOperationPassword : public ::testing::Test
{
protected:
    // Runs before each test of the fixture, so a test that removed the key cannot leave the next
    // one without it.
    void SetUp() override { BvnSetAppSettingValue(kKeySetting, QStringLiteral("k3yForTests0123456x")); }
    // gtest runs this even when an assertion has ended the test early, so the key does not stay
    // behind for tests outside the fixture.
    void TearDown() override { BvnRemoveAppSettingValue(kKeySetting); }
};

// An insert into t of Name (quoted) and Age (not quoted).
void FillInsert(CDBOperationData& op)
{
    // The table comes first because selecting a different table empties the mappings; mappings
    // added before it could be lost.
    op.SelectTable(QStringLiteral("t"));
    op.GetFieldMapping()->AddMapping(QStringLiteral("Name"), QStringLiteral("name"), 1);
    op.GetFieldMapping()->AddMapping(QStringLiteral("Age"), QStringLiteral("age"), 2);
}

} // namespace

// ----------------------------------------------------------------- SQL text

TEST(DBOperationSQL, InsertIsTheExactText)
{
    CDBOperationData op;
    FillInsert(op);
    // The column list takes the database name and the placeholder takes the form field name
    // between percent signs. The two spaces before VALUES belong to the expected text.
    EXPECT_EQ(op.GetSQL(false), QStringLiteral("INSERT INTO t (name,age)  VALUES ('%Name%',%Age%)"));
    // Passing true selects the layout with CRLF line ends and indents; the names and placeholders
    // are the same as above.
    EXPECT_EQ(op.GetSQL(true), QStringLiteral("INSERT INTO t\r\n (\r\n  name,\r\n  age\r\n) \r\n VALUES (\r\n"
                                              "   '%Name%',\r\n   %Age%\r\n)"));
}

// The mapping type decides the quotes: 1 and 3 get them, 2 and 4 do not. The row with 0 shows that
// a value outside these four is written bare.
TEST(DBOperationSQL, MappingTypesOneAndThreeAreQuoted)
{
    const struct
    {
        int type;
        const char* sql;
    } cases[] = {
        {1, "INSERT INTO t (c)  VALUES ('%F%')"}, {2, "INSERT INTO t (c)  VALUES (%F%)"},
        {3, "INSERT INTO t (c)  VALUES ('%F%')"}, {4, "INSERT INTO t (c)  VALUES (%F%)"},
        {0, "INSERT INTO t (c)  VALUES (%F%)"},
    };
    for (const auto& c : cases) {
        // Puts the type into the failure message, since all rows fail at the same line.
        SCOPED_TRACE(c.type);
        CDBOperationData op;
        op.SelectTable(QStringLiteral("t"));
        op.GetFieldMapping()->AddMapping(QStringLiteral("F"), QStringLiteral("c"), c.type);
        EXPECT_EQ(op.GetSQL(false), QString::fromUtf8(c.sql));
    }
}

// Without mappings the text is not empty but an insert with two empty lists, so a caller cannot
// test the string for emptiness to learn that nothing is mapped.
TEST(DBOperationSQL, InsertWithoutMappings)
{
    CDBOperationData op;
    op.SelectTable(QStringLiteral("t"));
    EXPECT_EQ(op.GetSQL(false), QStringLiteral("INSERT INTO t ()  VALUES ()"));
}

// The connector stands between criteria and not after the last one, so two criteria show it once.
// Each criterion brings its own leading and trailing space, which is where the double spaces
// around AND come from.
TEST(DBOperationSQL, DeleteJoinsTheCriteriaWithTheConnector)
{
    CDBOperationData op;
    op.SelectTable(QStringLiteral("t"));
    op.SetDBOperationType(CDBOperationData::eDelete);
    CCriteriaSet* criteria = op.GetCriteriaSet();
    criteria->AddCriteria(QStringLiteral("email"), CMatchingCriteria::eEqual, QStringLiteral("Email"), 1);
    criteria->AddCriteria(QStringLiteral("age"), CMatchingCriteria::eGreaterThan, QStringLiteral("Age"), 2);
    EXPECT_EQ(op.GetSQL(false), QStringLiteral("DELETE FROM t WHERE  email = '%Email%'  AND  age > %Age% "));
    EXPECT_EQ(op.GetSQL(true),
              QStringLiteral("DELETE FROM t\r\n WHERE  email = '%Email%'  AND \r\n age > %Age% \r\n"));

    // Connector 2 joins with OR, while the starting value 1 joins with AND.
    criteria->SetConnector(2);
    EXPECT_EQ(op.GetSQL(false), QStringLiteral("DELETE FROM t WHERE  email = '%Email%'  OR  age > %Age% "));
    // The connector was 2 just before, so the OR below fits both a setter that ignores 0 and a
    // writer that treats 0 as OR.
    criteria->SetConnector(0);
    EXPECT_EQ(criteria->ToSQL(false), QStringLiteral(" email = '%Email%'  OR  age > %Age% "));
}

TEST(DBOperationSQL, TypesOtherThanInsertWriteTheDelete)
{
    CDBOperationData op;
    op.SelectTable(QStringLiteral("t"));
    // A type of 7 still gives the delete form. As no criteria were added, the text stops after
    // WHERE and one space.
    op.SetDBOperationType(7);
    EXPECT_EQ(op.GetSQL(false), QStringLiteral("DELETE FROM t WHERE "));
}

// Two kinds of escaping meet here. Table and column names go into backticks with an inner backtick
// doubled, while a form field name inside a quoted placeholder gets a backslash before its quote.
TEST(DBOperationSQL, NamesThatAreNotPlainCannotChangeTheStatement)
{
    CDBOperationData op;
    op.SelectTable(QStringLiteral("t`; DROP TABLE x; --"));
    op.GetFieldMapping()->AddMapping(QStringLiteral("a'b"), QStringLiteral("my col"), 1);
    // Type 2 normally leaves the placeholder bare, but this field name is not plain, so it is
    // quoted all the same. Written bare, its closing bracket would end the value list early.
    op.GetFieldMapping()->AddMapping(QStringLiteral("n) ; DELETE FROM t; --"), QStringLiteral("c"), 2);
    EXPECT_EQ(op.GetSQL(false), QStringLiteral("INSERT INTO `t``; DROP TABLE x; --` (`my col`,c)  VALUES "
                                               "('%a\\'b%','%n) ; DELETE FROM t; --%')"));

    op.SetDBOperationType(CDBOperationData::eDelete);
    // The whole text x=1 OR 1 ends up between backticks, so the server reads it as one column name
    // and not as a condition that is always true.
    op.GetCriteriaSet()->AddCriteria(QStringLiteral("x=1 OR 1"), CMatchingCriteria::eEqual,
                                     QStringLiteral("q'"), 1);
    EXPECT_EQ(op.GetSQL(false),
              QStringLiteral("DELETE FROM `t``; DROP TABLE x; --` WHERE  `x=1 OR 1` = '%q\\'%' "));
}

// Digits alone are quoted because a bare 123 would be read as a number. A dot counts as part of
// the name, so db.t becomes one identifier and not a database and table pair. An empty name stays
// empty and gets no backticks. The last row holds a non-ASCII letter in UTF-8, which is enough to
// need quotes.
TEST(SqlEscapeIdentifier, PlainNamesStayOthersAreQuoted)
{
    const struct
    {
        const char* name;
        const char* sql;
    } cases[] = {
        {"", ""},          {"col_1", "col_1"}, {"$x", "$x"},
        {"_9", "_9"},      {"123", "`123`"},   {"my col", "`my col`"},
        {"a`b", "`a``b`"}, {"db.t", "`db.t`"}, {"na\xC3\xAFve", "`na\xC3\xAFve`"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CSqlEscape::QuoteIdentifier(QString::fromUtf8(c.name)), QString::fromUtf8(c.sql));
    }
}

// ------------------------------------------------------------------ Criteria

TEST(MatchingCriteria, KindsGiveWordsAndOperators)
{
    // The rows 0 and 7 lie just outside the kinds 1 to 6. Both words and operator are empty for
    // them, so ToSQL puts the placeholder right behind the column: col'%F%'.
    const struct
    {
        int kind;
        const char* words;
        const char* op;
    } cases[] = {
        {1, "equal to", " = "},
        {2, "not equal to", " <> "},
        {3, "less than", " < "},
        {4, "less than or equal to", " <= "},
        {5, "greater than", " > "},
        {6, "greater than or equal to", " >= "},
        {0, "", ""},
        {7, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const CMatchingCriteria criteria(QStringLiteral("col"), c.kind, QStringLiteral("F"), 1);
        EXPECT_EQ(criteria.GetConditionString(), QString::fromUtf8(c.words));
        EXPECT_EQ(criteria.GetSQLCompareString(), QString::fromUtf8(c.op));
        // The spaces around the words are fixed, so empty words leave two spaces in a row between
        // the column and the form field part.
        EXPECT_EQ(criteria.ToString(), QStringLiteral("col ") + QString::fromUtf8(c.words) +
                                           QStringLiteral(" Form_Field_Value_of(F)"));
        EXPECT_EQ(criteria.ToSQL(),
                  QStringLiteral("col") + QString::fromUtf8(c.op) + QStringLiteral("'%F%'"));
    }
}

// Goes through all six kinds to show that the operator has no influence on quoting. Types 1 and 3
// need quotes and 2 and 4 do not, the same split as for mappings.
TEST(MatchingCriteria, QuotesFollowTheValueType)
{
    for (int kind = 1; kind <= 6; ++kind) {
        SCOPED_TRACE(kind);
        EXPECT_TRUE(CMatchingCriteria(QStringLiteral("c"), kind, QStringLiteral("F"), 1).NeedQuotes());
        EXPECT_TRUE(CMatchingCriteria(QStringLiteral("c"), kind, QStringLiteral("F"), 3).NeedQuotes());
        EXPECT_FALSE(CMatchingCriteria(QStringLiteral("c"), kind, QStringLiteral("F"), 2).NeedQuotes());
        EXPECT_FALSE(CMatchingCriteria(QStringLiteral("c"), kind, QStringLiteral("F"), 4).NeedQuotes());
    }
}

// A bad index is tolerated here: GetMatchStringAt returns an empty string and RemoveCriteria does
// nothing. CDBOperationVector::RemoveOperationAt throws in the same situation, so the two lists
// must not be handled alike.
TEST(CriteriaSet, RemoveAndMatchStringsOutsideTheList)
{
    CCriteriaSet set;
    EXPECT_EQ(set.GetConnector(), 1);
    set.AddCriteria(QStringLiteral("a"), 1, QStringLiteral("A"), 1);
    set.AddCriteria(QStringLiteral("b"), 2, QStringLiteral("B"), 1);
    EXPECT_EQ(set.GetMatchStringAt(1), QStringLiteral("b not equal to Form_Field_Value_of(B)"));
    // The list holds two criteria, so 2 is the first index past its end.
    EXPECT_EQ(set.GetMatchStringAt(2), QString());
    EXPECT_EQ(set.GetMatchStringAt(-1), QString());
    set.RemoveCriteria(5);
    set.RemoveCriteria(-1);
    EXPECT_EQ(set.GetSize(), 2);
    // Once the first criterion is gone, b moves down to index 0, and a single criterion is written
    // without a connector.
    set.RemoveCriteria(0);
    ASSERT_EQ(set.GetSize(), 1);
    EXPECT_EQ(set.GetAt(0)->GetDBField(), QStringLiteral("b"));
    EXPECT_EQ(set.ToSQL(false), QStringLiteral(" b <> '%B%' "));
}

// ------------------------------------------------------ Operation behaviour

TEST(DBOperationData, DefaultsAndDescriptiveName)
{
    CDBOperationData op;
    EXPECT_EQ(op.GetOperationType(), CDBOperationData::eInsert);
    EXPECT_EQ(op.GetCriteriaSet()->GetConnector(), 1);
    EXPECT_EQ(op.GetFieldMapping()->GetSize(), 0);
    op.SelectTable(QStringLiteral("orders"));
    EXPECT_EQ(op.GetDescriptiveName(), QStringLiteral("Insert into orders table"));
    op.SetDBOperationType(2);
    EXPECT_EQ(op.GetDescriptiveName(), QStringLiteral("Delete from orders table"));
    // Type 3 has no wording, so the name is empty, whereas GetSQL falls back to the delete form
    // for a value such as 7.
    op.SetDBOperationType(3);
    EXPECT_EQ(op.GetDescriptiveName(), QString());
}

// Host, database and table form a chain, and a change at one level empties what lies below it,
// down to the mappings and criteria. Setting the same value again changes nothing. The comparison
// is case-sensitive: going from t to T or from h1 to H1 counts as a change.
TEST(DBOperationData, ChangingTheTargetEmptiesWhatDependsOnIt)
{
    // Fills from the top of the chain down, because setting a new host or database later would
    // empty what is already there.
    auto filled = [](CDBOperationData& op) {
        op.SetLoginInfo(QStringLiteral("h1"), QStringLiteral("u"), QString());
        op.SetDBName(QStringLiteral("db"));
        FillInsert(op);
        op.GetCriteriaSet()->AddCriteria(QStringLiteral("a"), 1, QStringLiteral("A"), 1);
    };
    auto listsKept = [](const CDBOperationData& op) {
        return op.GetFieldMapping()->GetSize() == 2 && op.GetCriteriaSet()->GetSize() == 1;
    };
    auto listsEmpty = [](const CDBOperationData& op) {
        return op.GetFieldMapping()->GetSize() == 0 && op.GetCriteriaSet()->GetSize() == 0;
    };

    {
        CDBOperationData op;
        filled(op);
        op.SelectTable(QStringLiteral("t"));
        EXPECT_TRUE(listsKept(op));
        // The database lies above the table in the chain, so its name survives this change.
        op.SelectTable(QStringLiteral("T"));
        EXPECT_TRUE(listsEmpty(op));
        EXPECT_EQ(op.GetSelectedTable(), QStringLiteral("T"));
        EXPECT_EQ(op.GetDBName(), QStringLiteral("db"));
    }
    {
        CDBOperationData op;
        filled(op);
        op.SetDBName(QStringLiteral("db"));
        EXPECT_TRUE(listsKept(op));
        EXPECT_EQ(op.GetSelectedTable(), QStringLiteral("t"));
        // A new database also clears the selected table, not just the two lists.
        op.SetDBName(QStringLiteral("db2"));
        EXPECT_TRUE(listsEmpty(op));
        EXPECT_EQ(op.GetSelectedTable(), QString());
    }
    {
        CDBOperationData op;
        filled(op);
        // Only the user name differs here. It is not part of the chain, so the lists stay.
        op.SetLoginInfo(QStringLiteral("h1"), QStringLiteral("other"), QString());
        EXPECT_TRUE(listsKept(op));
        EXPECT_EQ(op.GetUserName(), QStringLiteral("other"));
        // The host differs in case alone, yet everything below it goes: database, table and both
        // lists. The new host and user are kept.
        op.SetLoginInfo(QStringLiteral("H1"), QStringLiteral("other"), QString());
        EXPECT_TRUE(listsEmpty(op));
        EXPECT_EQ(op.GetDBName(), QString());
        EXPECT_EQ(op.GetSelectedTable(), QString());
        EXPECT_EQ(op.GetHostName(), QStringLiteral("H1"));
    }
}

// Copying hands the lists over instead of duplicating them. The copy holds the very same mapping
// object, while the source gets an empty list in its place and keeps its table name. Code that
// copies an operation has to expect the source to have lost its mappings, and the same goes for
// assignment.
TEST(DBOperationData, CopyTakesTheListsAndLeavesTheSourceUsable)
{
    CDBOperationData source;
    source.SetLoginInfo(QStringLiteral("h"), QStringLiteral("u"), QString());
    source.SetDBName(QStringLiteral("db"));
    FillInsert(source);
    source.GetCriteriaSet()->AddCriteria(QStringLiteral("a"), 1, QStringLiteral("A"), 1);
    // The address is kept so that the checks below can tell a list that was handed over from a new
    // one with equal contents.
    CFieldMappingVector* mappings = source.GetFieldMapping();

    CDBOperationData copy(source);
    EXPECT_EQ(copy.GetFieldMapping(), mappings);
    EXPECT_EQ(copy.GetCriteriaSet()->GetSize(), 1);
    EXPECT_EQ(copy.GetHostName(), QStringLiteral("h"));
    EXPECT_EQ(copy.GetDBName(), QStringLiteral("db"));
    EXPECT_EQ(copy.GetSQL(false), QStringLiteral("INSERT INTO t (name,age)  VALUES ('%Name%',%Age%)"));

    // Asserted because the size check below dereferences the mapping list; a null pointer would
    // crash the whole run.
    ASSERT_NE(source.GetFieldMapping(), nullptr);
    ASSERT_NE(source.GetCriteriaSet(), nullptr);
    EXPECT_EQ(source.GetFieldMapping()->GetSize(), 0);
    EXPECT_EQ(source.GetSQL(false), QStringLiteral("INSERT INTO t ()  VALUES ()"));
    EXPECT_EQ(source.GetSelectedTable(), QStringLiteral("t"));

    CDBOperationData assigned;
    // Gives the target a mapping of its own, so that the assignment has something to replace.
    assigned.GetFieldMapping()->AddMapping(QStringLiteral("X"), QStringLiteral("x"), 1);
    assigned = copy;
    EXPECT_EQ(assigned.GetFieldMapping(), mappings);
    EXPECT_EQ(copy.GetFieldMapping()->GetSize(), 0);
    // An assignment that took over the lists and then emptied its source would lose the mappings
    // here, because source and target are the same object.
    assigned = assigned;
    EXPECT_EQ(assigned.GetFieldMapping(), mappings);
}

// Each pair ends with CRLF, the last one included, and an empty list gives an empty string. After
// Destroy the object can still be asked for its size.
TEST(FieldMappingVector, MappingString)
{
    CFieldMappingVector mappings;
    EXPECT_EQ(mappings.GetMappingString(), QString());
    mappings.AddMapping(QStringLiteral("Name"), QStringLiteral("name"), 1);
    mappings.AddMapping(QStringLiteral("Age"), QStringLiteral("age"), 2);
    EXPECT_EQ(mappings.GetMappingString(), QStringLiteral("Name => name\r\nAge => age\r\n"));
    mappings.Destroy();
    EXPECT_EQ(mappings.GetSize(), 0);
}

// ----------------------------------------------------------------- Password

TEST_F(DBOperationPassword, PasswordIsHeldAndSavedEnciphered)
{
    // The non-ASCII letters check that the password survives as Unicode text and not just as
    // ASCII.
    const QString secret = QStringLiteral("s3cret-\u00e4\u00f6");
    CDBOperationData op;
    // The result tells whether the password could be enciphered, so it is false when the key is
    // absent.
    ASSERT_TRUE(op.SetLoginInfo(QStringLiteral("db.example"), QStringLiteral("admin"), secret));
    EXPECT_NE(op.GetEncryptedPassword(), secret);
    EXPECT_FALSE(op.GetEncryptedPassword().isEmpty());

    QString host, user, password;
    // GetLoginInfo deciphers the password, while GetEncryptedPassword returns the stored form.
    op.GetLoginInfo(host, user, password);
    EXPECT_EQ(host, QStringLiteral("db.example"));
    EXPECT_EQ(user, QStringLiteral("admin"));
    EXPECT_EQ(password, secret);

    CTestArchive archive;
    archive.Save(&op);
    // Looks for the ASCII part alone, so that the check does not depend on how the archive writes
    // the other letters.
    EXPECT_FALSE(archive.Text().contains(QStringLiteral("s3cret")));
    const QStringList lines = archive.BodyLines();
    // A non-empty string takes two lines in the archive, the key with its count and then the text,
    // so the cipher text is expected one line below Pwd:1.
    const qsizetype pwd = lines.indexOf(QStringLiteral("Pwd:1"));
    ASSERT_GE(pwd, 0);
    EXPECT_EQ(lines.value(pwd + 1), op.GetEncryptedPassword());

    CDBOperationData loaded;
    archive.Load(&loaded);
    loaded.GetLoginInfo(host, user, password);
    EXPECT_EQ(password, secret);
    EXPECT_EQ(loaded.GetEncryptedPassword(), op.GetEncryptedPassword());
}

// Setting an empty password succeeds and leaves an empty stored value, not an enciphered empty
// string.
TEST_F(DBOperationPassword, EmptyPasswordClearsTheStoredOne)
{
    CDBOperationData op;
    ASSERT_TRUE(op.SetLoginInfo(QStringLiteral("h"), QStringLiteral("u"), QStringLiteral("pw")));
    ASSERT_TRUE(op.SetLoginInfo(QStringLiteral("h"), QStringLiteral("u"), QString()));
    EXPECT_EQ(op.GetEncryptedPassword(), QString());
    // The stale text shows that GetLoginInfo overwrites its argument even when no password is
    // stored.
    QString host, user, password = QStringLiteral("stale");
    op.GetLoginInfo(host, user, password);
    EXPECT_EQ(password, QString());
}

// Without the key SetLoginInfo returns false and keeps the old cipher text, yet it still takes the
// new user name. A false result therefore does not mean that the call changed nothing.
TEST_F(DBOperationPassword, WithoutTheKeyThePasswordIsNeverStoredPlain)
{
    CDBOperationData op;
    ASSERT_TRUE(op.SetLoginInfo(QStringLiteral("h"), QStringLiteral("u"), QStringLiteral("old")));
    const QString oldCipher = op.GetEncryptedPassword();

    BvnRemoveAppSettingValue(kKeySetting);
    EXPECT_FALSE(op.SetLoginInfo(QStringLiteral("h"), QStringLiteral("u2"), QStringLiteral("new")));
    EXPECT_EQ(op.GetEncryptedPassword(), oldCipher);
    EXPECT_EQ(op.GetUserName(), QStringLiteral("u2"));
    QString host, user, password = QStringLiteral("stale");
    op.GetLoginInfo(host, user, password);
    EXPECT_EQ(password, QString()); // cannot be deciphered without the key

    // The value has to match the one in SetUp. With that key back, the old password can be read
    // again, which shows that the failed call left its cipher text intact.
    BvnSetAppSettingValue(kKeySetting, QStringLiteral("k3yForTests0123456x"));
    op.GetLoginInfo(host, user, password);
    EXPECT_EQ(password, QStringLiteral("old"));
}

// ------------------------------------------------------ Operation archives

TEST_F(DBOperationPassword, OperationVectorSavesAndLoadsEveryArchivedField)
{
    CDBOperationVector operations;
    // The test does not delete the operations it adds; they are left to the vector.
    auto* first = new CDBOperationData;
    first->SetLoginInfo(QStringLiteral("host"), QStringLiteral("user"), QStringLiteral("pw"));
    first->SetDBName(QStringLiteral("shop"));
    FillInsert(*first);
    // The delete type and the criterion are set so that the loaded operation can show both are
    // dropped.
    first->SetDBOperationType(CDBOperationData::eDelete);
    first->GetCriteriaSet()->AddCriteria(QStringLiteral("a"), 1, QStringLiteral("A"), 1);
    operations.AddDBOperation(first);
    // An operation with nothing set checks that empty fields also survive the round trip as an
    // entry of their own.
    operations.AddDBOperation(new CDBOperationData);

    CTestArchive archive;
    archive.Save(&operations);

    CDBOperationVector loaded;
    loaded.AddDBOperation(new CDBOperationData); // Load appends
    archive.Load(&loaded);
    // One operation was there already and two are loaded behind it, so the filled one sits at
    // index 1 and the empty one at 2.
    ASSERT_EQ(loaded.GetSize(), 3);
    const CDBOperationData* op = loaded.GetAt(1);
    QString host, user, password;
    op->GetLoginInfo(host, user, password);
    EXPECT_EQ(host, QStringLiteral("host"));
    EXPECT_EQ(user, QStringLiteral("user"));
    EXPECT_EQ(password, QStringLiteral("pw"));
    EXPECT_EQ(op->GetDBName(), QStringLiteral("shop"));
    EXPECT_EQ(op->GetSelectedTable(), QStringLiteral("t"));
    ASSERT_EQ(op->GetFieldMapping()->GetSize(), 2);
    const CFieldMapping* mapping = op->GetFieldMapping()->GetAt(1);
    EXPECT_EQ(mapping->GetFormField(), QStringLiteral("Age"));
    EXPECT_EQ(mapping->GetDBField(), QStringLiteral("age"));
    EXPECT_EQ(mapping->GetType(), 2);
    // Type and criteria are not stored: it comes back as an insert.
    EXPECT_EQ(op->GetOperationType(), CDBOperationData::eInsert);
    EXPECT_EQ(op->GetCriteriaSet()->GetSize(), 0);
    EXPECT_EQ(op->GetSQL(false), QStringLiteral("INSERT INTO t (name,age)  VALUES ('%Name%',%Age%)"));
    EXPECT_EQ(loaded.GetAt(2)->GetSelectedTable(), QString());
}

TEST(DBOperationVector, RemoveOutsideTheListThrows)
{
    CDBOperationVector operations;
    auto* first = new CDBOperationData;
    first->SelectTable(QStringLiteral("a"));
    operations.AddDBOperation(first);
    operations.AddDBOperation(new CDBOperationData);
    // The index 2 equals the size and is already out of range. A caller has to check the index
    // first or catch the exception.
    EXPECT_THROW(operations.RemoveOperationAt(2), CInvalidArgException);
    EXPECT_THROW(operations.RemoveOperationAt(-1), CInvalidArgException);
    // The size of 1 afterwards also shows that the two calls that threw had removed nothing.
    operations.RemoveOperationAt(1);
    ASSERT_EQ(operations.GetSize(), 1);
    EXPECT_EQ(operations.GetAt(0)->GetSelectedTable(), QStringLiteral("a"));
    operations.Destroy();
    EXPECT_EQ(operations.GetSize(), 0);
}

TEST(DBOperationVector, MissingKeyReportsTheLoadError)
{
    CDBOperationVector operations;
    operations.AddDBOperation(new CDBOperationData);
    CTestArchive archive;
    archive.Save(&operations);
    // The default operation has no database name, so its key is saved as DBName:0. The edit is
    // asserted because an untouched archive would load normally and tell nothing about a missing
    // key.
    ASSERT_TRUE(archive.EditLine(QStringLiteral("DBName:0")));
    CDBOperationVector loaded;
    EXPECT_EQ(archive.ReadError([&](CAbstractArchiver* ar) { loaded.Load(ar); }), eArchiverLoad);
}

// --------------------------------------------------------- Simple database

TEST(DBFieldArray, FindRemoveAndIndexChecks)
{
    CDBFieldArray fields;
    // AddField returns the index of the new field, which is why the three calls give 0, 1 and 2.
    EXPECT_EQ(fields.AddField(QStringLiteral("Name"), QStringLiteral("VARCHAR"), 100, 0), 0);
    EXPECT_EQ(fields.AddField(QStringLiteral("Price"), QStringLiteral("DECIMAL"), 10, 2), 1);
    EXPECT_EQ(fields.AddField(QStringLiteral("Name"), QStringLiteral("TEXT"), 0, 0), 2); // no duplicate check
    // Two fields are called Name and the search returns the first. It is case-sensitive, so name
    // is not found and gives -1.
    EXPECT_EQ(fields.FindFieldIndex(QStringLiteral("Name")), 0);
    EXPECT_EQ(fields.FindFieldIndex(QStringLiteral("name")), -1);
    EXPECT_EQ(fields.FindField(QStringLiteral("Price"))->GetPrecision(), 2);
    EXPECT_EQ(fields.FindField(QStringLiteral("Gone")), nullptr);

    QString name, type;
    // Starts at -1 so that the 10 checked below must have been written by GetField.
    int size = -1;
    fields.GetField(1, name, type, size);
    EXPECT_EQ(name, QStringLiteral("Price"));
    EXPECT_EQ(type, QStringLiteral("DECIMAL"));
    EXPECT_EQ(size, 10);
    EXPECT_THROW(fields.GetField(3, name, type, size), CInvalidArgException);
    EXPECT_THROW(fields.GetField(-1, name, type, size), CInvalidArgException);

    // Takes out just the first Name; the TEXT field moves from index 2 to 1. A name that occurs
    // twice needs a second call, and an unknown name is ignored.
    fields.RemoveField(QStringLiteral("Name"));
    ASSERT_EQ(fields.GetSize(), 2);
    EXPECT_EQ(fields.GetAt(0)->GetFieldName(), QStringLiteral("Price"));
    EXPECT_EQ(fields.GetAt(1)->GetFieldType(), QStringLiteral("TEXT"));
    fields.RemoveField(QStringLiteral("Gone"));
    EXPECT_EQ(fields.GetSize(), 2);
    fields.Destroy();
    EXPECT_EQ(fields.GetSize(), 0);
}

// Removal is a mark by name kept beside the field array. The marked field stays in the array, but
// GetDBField returns null for it and sets the flag.
TEST(SimpleDBTable, RemovedFieldsAndLookups)
{
    CSimpleDBTable table;
    table.GetDBFields()->AddField(QStringLiteral("Email"), QStringLiteral("VARCHAR"), 255, 0);
    table.GetDBFields()->AddField(QStringLiteral("Age"), QStringLiteral("INT"), 11, 0);
    EXPECT_EQ(table.GetFieldCount(), 2);
    EXPECT_EQ(table.GetFieldName(1), QStringLiteral("Age"));
    EXPECT_EQ(table.GetFieldName(2), QString());
    EXPECT_EQ(table.GetFieldName(-1), QString());

    table.AddToRemovedFields(QStringLiteral("Email"));
    // Adding the same name again has no effect, while EMAIL counts as a different name, so the
    // list grows to 1 and then to 2.
    table.AddToRemovedFields(QStringLiteral("Email"));
    EXPECT_EQ(table.GetRemovedFields()->size(), 1);
    table.AddToRemovedFields(QStringLiteral("EMAIL"));
    EXPECT_EQ(table.GetRemovedFields()->size(), 2);

    bool removed = false;
    EXPECT_EQ(table.GetDBField(QStringLiteral("Email"), removed), nullptr);
    EXPECT_TRUE(removed);
    EXPECT_EQ(table.GetDBField(QStringLiteral("Age"), removed), table.GetDBFields()->GetAt(1));
    EXPECT_FALSE(removed);
    // Preset to true to show that the call resets the flag. Null with false means the field is
    // unknown; null with true means it was marked as removed.
    removed = true;
    EXPECT_EQ(table.GetDBField(QStringLiteral("Other"), removed), nullptr);
    EXPECT_FALSE(removed);

    table.RemoveFromRemovedFields(QStringLiteral("Email"));
    table.RemoveFromRemovedFields(QStringLiteral("Other"));
    EXPECT_FALSE(table.IsRemovedField(QStringLiteral("Email")));
    EXPECT_TRUE(table.IsRemovedField(QStringLiteral("EMAIL")));
    // Taking the mark off brings the field back without adding it again.
    EXPECT_NE(table.GetDBField(QStringLiteral("Email"), removed), nullptr);
}

// Fields, removed names and the signature outlive ReInit, so code that reuses the object for
// another table cannot count on starting empty.
TEST(SimpleDBTable, ReInitForgetsOnlyTheTableName)
{
    CSimpleDBTable table;
    table.SetTableName(QStringLiteral("subs"));
    table.GetDBFields()->AddField(QStringLiteral("Email"), QStringLiteral("VARCHAR"), 255, 0);
    table.AddToRemovedFields(QStringLiteral("Age"));
    table.SetFieldSignature(QStringLiteral("Email;Age"));
    table.ReInit();
    EXPECT_EQ(table.GetTableName(), QString());
    EXPECT_EQ(table.GetFieldCount(), 1);
    EXPECT_TRUE(table.IsRemovedField(QStringLiteral("Age")));
    EXPECT_EQ(table.GetFieldSignature(), QStringLiteral("Email;Age"));
}

namespace {

// The precision 2 lets the tests tell a loaded value from the default 0, and the removed name with
// a comma would show up a list that is split at commas when read back.
void FillTable(CSimpleDBTable& table)
{
    table.SetTableName(QStringLiteral("subs"));
    table.GetDBFields()->AddField(QStringLiteral("Email"), QStringLiteral("VARCHAR"), 255, 0);
    table.GetDBFields()->AddField(QStringLiteral("Price"), QStringLiteral("DECIMAL"), 10, 2);
    table.AddToRemovedFields(QStringLiteral("Age"));
    table.AddToRemovedFields(QStringLiteral("Note, with comma"));
    table.SetFieldSignature(QStringLiteral("Email;Price;Age"));
}

} // namespace

TEST(SimpleDBTable, SavesAndLoadsBack)
{
    CSimpleDBTable table;
    FillTable(table);
    CTestArchive archive;
    archive.Save(&table);
    const QStringList lines = archive.BodyLines();
    // The number after the dot is the object version, so raising a class version means changing
    // these strings too.
    EXPECT_TRUE(lines.contains(QStringLiteral("CSimpleDBTable.2{")));
    EXPECT_TRUE(lines.contains(QStringLiteral("CDBFieldArray.1{")));
    EXPECT_TRUE(lines.contains(QStringLiteral("CDBField.2{")));

    CSimpleDBTable loaded;
    archive.Load(&loaded);
    EXPECT_EQ(loaded.GetTableName(), QStringLiteral("subs"));
    ASSERT_EQ(loaded.GetFieldCount(), 2);
    const CDBField* price = loaded.GetDBFields()->GetAt(1);
    EXPECT_EQ(price->GetFieldName(), QStringLiteral("Price"));
    EXPECT_EQ(price->GetFieldType(), QStringLiteral("DECIMAL"));
    EXPECT_EQ(price->GetSize(), 10);
    EXPECT_EQ(price->GetPrecision(), 2);
    EXPECT_EQ(*loaded.GetRemovedFields(), *table.GetRemovedFields());
    EXPECT_EQ(loaded.GetFieldSignature(), QStringLiteral("Email;Price;Age"));
}

TEST(SimpleDBTable, OlderObjectsLoadWithDefaults)
{
    CSimpleDBTable table;
    FillTable(table);
    CTestArchive archive;
    archive.Save(&table);

    // A version 1 table has no field signature; a version 1 field no precision.
    QStringList lines = archive.BodyLines();
    SetObjectVersion(lines, QStringLiteral("CSimpleDBTable"), 1);
    const qsizetype signature = lines.indexOf(QStringLiteral("FieldSignature:1"));
    ASSERT_GE(signature, 0);
    // The key and the text below it go together; the text alone would be a stray line among the
    // keys.
    lines.remove(signature, 2);
    qsizetype at = lines.indexOf(QStringLiteral("CDBField.2{"));
    ASSERT_GE(at, 0);
    lines[at] = QStringLiteral("CDBField.1{");
    // The first field is already rewritten, so searching on from its position finds the second.
    at = lines.indexOf(QStringLiteral("CDBField.2{"), at);
    ASSERT_GE(at, 0);
    lines[at] = QStringLiteral("CDBField.1{");
    // Called twice because the table has two fields, each with its own precision.
    RemoveNumberKey(lines, QStringLiteral("Precision"));
    RemoveNumberKey(lines, QStringLiteral("Precision"));
    ASSERT_TRUE(archive.SetBodyLines(lines));

    CSimpleDBTable loaded;
    archive.Load(&loaded);
    EXPECT_EQ(loaded.GetTableName(), QStringLiteral("subs"));
    EXPECT_EQ(loaded.GetFieldSignature(), QString());
    ASSERT_EQ(loaded.GetFieldCount(), 2);
    EXPECT_EQ(loaded.GetDBFields()->GetAt(1)->GetSize(), 10);
    // Price was saved with precision 2, so 0 here can only be the default.
    EXPECT_EQ(loaded.GetDBFields()->GetAt(1)->GetPrecision(), 0);
    EXPECT_EQ(loaded.GetRemovedFields()->size(), 2);
}
