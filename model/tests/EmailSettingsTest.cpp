/*
 * Tests the recipient list of an e-mail, with its text form, editing, copying and archiving, and
 * the e-mail info that combines such a list with sender, subject and content. Most list checks go
 * through Describe(), which turns the items into short strings that can be compared in one step.
 * Archive tests either save an object and load it into another one, or feed hand-written or edited
 * lines to CTestArchive to reproduce older or damaged data. Recipients are matched by name and
 * address together, without regard to letter case, and several tests build on that rule.
 */
#include <QStringList>
#include <gtest/gtest.h>

#include <memory>

#include "Conditions.h"
#include "EmailSettings.h"
#include "InvalidArgException.h"
#include "ModelTestUtils.h"
#include "TestArchive.h"
#include "qtprinters.h"

namespace {

using ModelTest::Skeleton;

// Returns the condition by value; the tests keep it in a local variable and pass its address to
// Add().
CConditionalValidation MakeCondition(const QString& element, EValidationConditionType type,
                                     const QString& value)
{
    CConditionalValidation condition;
    condition.SetData(element, type, value);
    return condition;
}

// name|e-mail|conditional|number of conditions, one entry per item.
QStringList Describe(const CEmailAddresses& list)
{
    QStringList items;
    for (int i = 0; i < list.GetSize(); ++i) {
        // The item is used without a null check, so a list with an empty slot must not be passed
        // in.
        const CSimpleEmailAddress* item = list.GetAt(i);
        // Sample names such as %Name% pass through the later arg() calls unchanged, because Qt
        // replaces only numbered place markers.
        items << QStringLiteral("%1|%2|%3|%4")
                     .arg(item->GetName(), item->GetEmail())
                     .arg(item->IsConditional() ? 1 : 0)
                     .arg(item->GetConditions()->GetCount());
    }
    return items;
}

// The frame that the conversion from text to HTML is expected to put around the content.
const QString kHtmlHead = QStringLiteral(
    "<html><head><title></title></head><style>BODY,TD{font-family:Arial;font-size :12px;}</style><body>");
const QString kHtmlTail = QStringLiteral("</body></html>");

} // namespace

// ---------------------------------------------------------------- text form

TEST(EmailAddressesTest, TextFormGivesTheItemsAndTheSameTextBack)
{
    CEmailAddresses list;
    list.LoadFromString("John Doe <j@x.com>;k@y.com");
    // A bare address gives an item with an empty name, so its entry starts with the separator.
    EXPECT_EQ(Describe(list), QStringList({"John Doe|j@x.com|0|0", "|k@y.com|0|0"}));
    EXPECT_EQ(list.MakeString(), "John Doe <j@x.com>;k@y.com");
    EXPECT_EQ(list.GetEmailString(0), "John Doe <j@x.com>");
    EXPECT_EQ(list.GetEmailString(1), "k@y.com");
}

TEST(EmailAddressesTest, TextFormPiecesAreSplitButNotTrimmed)
{
    struct Case
    {
        const char* text;
        QStringList items;
        // The text expected from MakeString(); it differs from the input where pieces were
        // dropped, trimmed or merged.
        const char* madeBack;
    };
    const Case cases[] = {
        {"", {}, ""},
        {";;", {}, ""},
        {"a@b.c;;", {"|a@b.c|0|0"}, "a@b.c"},
        // A bare address keeps its blanks; a bracketed one is trimmed.
        {" a@b.c ; Ann  < ann@b.c > ", {"| a@b.c |0|0", "Ann|ann@b.c|0|0"}, " a@b.c ;Ann <ann@b.c>"},
        // Text after ">" is dropped; "<" without ">" is a bare address.
        {"Bo <bo@b.c> extra;x <y", {"Bo|bo@b.c|0|0", "|x <y|0|0"}, "Bo <bo@b.c>;x <y"},
        // The same recipient twice, with other letter case, is one item.
        {"a@b.c;A@B.C", {"|a@b.c|0|0"}, "a@b.c"},
    };
    for (const Case& c : cases) {
        // A new list for each case, since LoadFromString() keeps matching items of a list that is
        // already filled.
        CEmailAddresses list;
        list.LoadFromString(c.text);
        EXPECT_EQ(Describe(list), c.items) << c.text;
        EXPECT_EQ(list.MakeString(), c.madeBack) << c.text;
    }
}

TEST(EmailAddressesTest, TextFormKeepsSurvivingItemsWithTheirConditions)
{
    CEmailAddresses list;
    list.AddEmail("Sales", "sales@x.com");
    list.AddEmail("", "b@x.com");
    list.AddEmail("", "c@x.com");
    CSimpleEmailAddress* sales = list.GetAt(0);
    sales->SetConditional(true);
    const CConditionalValidation condition = MakeCondition("Topic", eCondEquals, "buy");
    sales->GetConditions()->Add(&condition);
    // Both pointers are kept to check later that the surviving items are the same objects, not new
    // ones with equal text.
    CSimpleEmailAddress* c = list.GetAt(2);

    // b is gone, sales is named with other letter case, a new one follows.
    list.LoadFromString("c@x.com;new@x.com;SALES <Sales@X.com>");

    EXPECT_EQ(Describe(list), QStringList({"Sales|sales@x.com|1|1", "|c@x.com|0|0", "|new@x.com|0|0"}));
    EXPECT_EQ(list.GetAt(0), sales);
    EXPECT_EQ(list.GetAt(1), c);
    EXPECT_EQ(list.GetAt(0)->GetConditions()->GetConditionAt(0)->GetValue(), "buy");
    EXPECT_EQ(list.MakeString(), "Sales <sales@x.com>;c@x.com;new@x.com");

    // An empty text names no survivors, so the list is emptied.
    list.LoadFromString("");
    EXPECT_EQ(list.GetSize(), 0);
}

// ---------------------------------------------------------------- list operations

TEST(EmailAddressesTest, AddFindAndRemoveIgnoreLetterCase)
{
    CEmailAddresses list;
    EXPECT_EQ(list.AddEmail("Ann", "ann@x.com"), 0);
    EXPECT_EQ(list.AddEmail("Bob", "bob@x.com"), 1);
    // A duplicate is not added; the result is the index of the item already there, here 0, with
    // its old spelling.
    EXPECT_EQ(list.AddEmail("ANN", "Ann@X.Com"), 0);
    EXPECT_EQ(list.GetSize(), 2);

    EXPECT_EQ(list.FindEmail("bob", "BOB@x.com"), 1);
    EXPECT_EQ(list.FindEmail("Bob", "ann@x.com"), -1); // both must match
    EXPECT_EQ(list.FindEmail("", "bob@x.com"), -1);

    list.RemoveEmail("Nobody", "n@x.com");
    // Removing ignores an index outside the list, here -1 and 2 with two items, while the indexed
    // text getters throw for it.
    list.RemoveEmailAt(-1);
    list.RemoveEmailAt(2);
    EXPECT_EQ(list.GetSize(), 2);

    list.RemoveEmail("ann", "ANN@x.com");
    ASSERT_EQ(list.GetSize(), 1);
    EXPECT_EQ(list.GetNameAt(0), "Bob");
    list.RemoveEmailAt(0);
    EXPECT_EQ(list.GetSize(), 0);
}

TEST(EmailAddressesTest, IndexedGettersRejectIndexesOutsideTheList)
{
    CEmailAddresses list;
    list.AddEmail("Ann", "ann@x.com");
    list.Add(nullptr); // an empty slot
    EXPECT_EQ(list.GetEmailAt(0), "ann@x.com");
    EXPECT_EQ(list.GetNameAt(0), "Ann");
    // An empty slot inside the range reads as empty text and does not throw.
    EXPECT_EQ(list.GetEmailAt(1), "");
    EXPECT_EQ(list.GetNameAt(1), "");
    EXPECT_EQ(list.GetEmailString(1), "");
    // The list has two slots, so these are the nearest invalid indexes on either side.
    for (int index : {-1, 2}) {
        EXPECT_THROW(list.GetEmailAt(index), CInvalidArgException) << index;
        EXPECT_THROW(list.GetNameAt(index), CInvalidArgException) << index;
        EXPECT_THROW(list.GetEmailString(index), CInvalidArgException) << index;
    }
    // Unlike the text getters above, GetAt() answers an index past the end with null.
    EXPECT_EQ(list.GetAt(2), nullptr);
    // The empty slot is skipped and leaves no trailing semicolon.
    EXPECT_EQ(list.MakeString(), "Ann <ann@x.com>");
    // An empty slot does not count as a recipient with empty name and address.
    EXPECT_EQ(list.FindEmail("", ""), -1);
}

TEST(EmailAddressesTest, CopiesAreDeepAndReplaceTheTargetsItems)
{
    CEmailAddresses list;
    list.AddEmail("Ann", "ann@x.com");
    list.AddEmail("", "b@x.com");
    list.GetAt(0)->SetConditional(true);
    list.GetAt(0)->SetUsed(true);
    const CConditionalValidation condition = MakeCondition("Age", eCondGreaterThan, "17");
    list.GetAt(0)->GetConditions()->Add(&condition);
    list.GetAt(0)->GetConditions()->SetMatchType(CConditions::eMatchAny);

    CEmailAddresses target;
    // Must be gone after the copy, which replaces the items and does not append to them.
    target.AddEmail("Old", "old@x.com");
    list.CopyTo(&target);
    EXPECT_EQ(Describe(target), Describe(list));
    // Different addresses for the items and for their condition lists show that nothing is shared
    // between the two lists.
    EXPECT_NE(target.GetAt(0), list.GetAt(0));
    EXPECT_NE(target.GetAt(0)->GetConditions(), list.GetAt(0)->GetConditions());
    EXPECT_TRUE(target.GetAt(0)->GetConditions()->Compare(list.GetAt(0)->GetConditions()));
    EXPECT_FALSE(target.GetAt(0)->IsUsed()); // a working flag, not copied

    // The caller owns the clone, so it is held in a unique_ptr. The changes to it must not show up
    // in the original.
    std::unique_ptr<CEmailAddresses> clone(list.Clone());
    clone->GetAt(0)->SetName("Changed");
    clone->GetAt(0)->GetConditions()->RemoveConditionAt(0);
    EXPECT_EQ(list.GetNameAt(0), "Ann");
    EXPECT_EQ(list.GetAt(0)->GetConditions()->GetCount(), 1);

    list.CopyTo(&list); // copying onto itself keeps the items
    EXPECT_EQ(list.GetSize(), 2);
    list.Destroy();
    EXPECT_EQ(list.GetSize(), 0);
    // The copy outlives the items it was made from.
    EXPECT_EQ(target.GetSize(), 2);
}

TEST(SimpleEmailAddressTest, CompareAndFormattedForm)
{
    CSimpleEmailAddress item("Ann Lee", "Ann@X.com");
    EXPECT_TRUE(item.Compare("ann lee", "ann@x.COM"));
    EXPECT_FALSE(item.Compare("Ann", "ann@x.com"));
    EXPECT_EQ(item.GetFormattedEmail(), "Ann Lee <Ann@X.com>");
    // Without a name the address stands alone, with no angle brackets.
    item.SetName("");
    EXPECT_EQ(item.GetFormattedEmail(), "Ann@X.com");
}

// ---------------------------------------------------------------- e-mail info

TEST(EmailInfoTest, SingleRecipient)
{
    CEmailInfo info;
    // Filled beforehand to prove that an empty list clears both results instead of leaving them as
    // they were.
    QString name = "stale";
    QString email = "stale";
    info.GetSingleEmail(name, email);
    EXPECT_EQ(name, "");
    EXPECT_EQ(email, "");

    info.GetEmailAddresses()->LoadFromString("a@x.com;b@x.com");
    // Replaces the whole list: the two recipients loaded before give way to this one.
    info.SetSingleEmail("%Name%", "%Email%");
    EXPECT_EQ(Describe(*info.GetEmailAddresses()), QStringList({"%Name%|%Email%|0|0"}));
    info.GetSingleEmail(name, email);
    EXPECT_EQ(name, "%Name%");
    EXPECT_EQ(email, "%Email%");
}

TEST(EmailInfoTest, PlainTextBecomesHtmlAndStaysOnTheWayBack)
{
    CEmailInfo info;
    info.SetEmailInfo("me@x.com", "Hi", "a\nb");
    EXPECT_EQ(info.ConvertFromText2HTML(), 1);
    QString content;
    info.GetContent(content);
    EXPECT_EQ(content, "<html><head><title></title></head><style>BODY,TD{font-family:Arial;font-size "
                       ":12px;}</style><body>a<br>b</body></html>");

    // The way back returns 1 as well, yet the content keeps its markup and its frame.
    EXPECT_EQ(info.ConvertFromHTML2Text(), 1);
    info.GetContent(content);
    EXPECT_EQ(content, kHtmlHead + "a<br>b" + kHtmlTail);

    // Every line feed, also after a carriage return, becomes a break.
    info.SetEmailInfo("", "", "x\r\n\ny");
    info.ConvertFromText2HTML();
    info.GetContent(content);
    // The two line feeds give two breaks, and the carriage return stays in the text.
    EXPECT_EQ(content, kHtmlHead + "x\r<br><br>y" + kHtmlTail);

    info.SetEmailInfo("", "", "");
    EXPECT_EQ(info.ConvertFromText2HTML(), 1);
    info.GetContent(content);
    // Empty content stays empty; the HTML frame is not put around it.
    EXPECT_EQ(content, "");
}

TEST(EmailInfoTest, SavesAndLoadsEverythingButTheNameField)
{
    CEmailInfo info;
    // The dash, the euro sign and the line feeds check that text outside ASCII and text of several
    // lines survive the archive.
    info.SetEmailInfo("Form <form@x.com>", "Order – %Name%", "Dear %Name%,\nthanks.\n€ 5");
    info.SetUseTemplate(1);
    info.SetNameField("Name");
    info.GetEmailAddresses()->LoadFromString("Sales <sales@x.com>;k@y.com");
    CSimpleEmailAddress* sales = info.GetEmailAddresses()->GetAt(0);
    sales->SetConditional(true);
    const CConditionalValidation condition = MakeCondition("Topic", eCondContains, "buy");
    sales->GetConditions()->Add(&condition);

    CTestArchive archive;
    archive.Save(&info);
    CEmailInfo loaded;
    archive.Load(&loaded);
    QString from, subject, content;
    loaded.GetEmailInfo(from, subject, content);
    EXPECT_EQ(from, "Form <form@x.com>");
    EXPECT_EQ(subject, "Order – %Name%");
    EXPECT_EQ(content, "Dear %Name%,\nthanks.\n€ 5");
    EXPECT_EQ(loaded.GetUseTemplate(), 1);
    // The name field was set to "Name" before saving, but it is not archived, so the loaded object
    // has an empty one.
    EXPECT_EQ(loaded.GetNameField(), "");
    EXPECT_EQ(Describe(*loaded.GetEmailAddresses()), QStringList({"Sales|sales@x.com|1|1", "|k@y.com|0|0"}));
    // The original recipient still belongs to info, so its conditions can serve as the expected
    // value.
    EXPECT_TRUE(loaded.GetEmailAddresses()->GetAt(0)->GetConditions()->Compare(sales->GetConditions()));
}

TEST(EmailInfoTest, KeysAndObjectsInTheirOrder)
{
    CEmailInfo info;
    info.SetEmailInfo("f", "s", "c");
    info.GetEmailAddresses()->AddEmail("N", "e");
    CTestArchive archive;
    archive.Save(&info);
    // Only keys and object names are compared, not values. The recipient writes its condition
    // objects even though it has no conditions, and MatchType follows the condition array inside
    // CConditions.
    EXPECT_EQ(Skeleton(archive.BodyLines()), QStringList({"EmailInfo.2{",
                                                          "from",
                                                          "subject",
                                                          "content",
                                                          "use_template",
                                                          "CEmailAddresses.1{",
                                                          "nitems",
                                                          "CSimpleEmailAddress.1{",
                                                          "Name",
                                                          "Email",
                                                          "Conditional",
                                                          "CConditions.1{",
                                                          "CConditionArray.1{",
                                                          "nitems",
                                                          "}",
                                                          "MatchType",
                                                          "}",
                                                          "}",
                                                          "}",
                                                          "}"}));
}

// Version 1 kept the recipients as text ("to") and, for the auto-response,
// the visitor's name field ("namefield").
TEST(EmailInfoTest, VersionOneLoadsTheRecipientsFromText)
{
    struct Case
    {
        const char* to;
        const char* nameField;
        QStringList items;
    };
    // In the first case the name field supplies the name for the bare address in "to". In the
    // second it is empty, and the text is split into recipients by the usual rules.
    const Case cases[] = {
        {"%Email%", "%Name%", {"%Name%|%Email%|0|0"}},
        {"Ann <a@x.com>;b@x.com", "", {"Ann|a@x.com|0|0", "|b@x.com|0|0"}},
        {"", "", {}},
    };
    for (const Case& c : cases) {
        CTestArchive archive;
        // The value of a text key follows on its own line. In the last case "to:1" is followed by
        // an empty line, which must load as no recipient at all.
        archive.SetBodyLines({"EmailInfo.1{", "from:1", "f@x.com", "to:1", c.to, "subject:1", "Subj",
                              "content:1", "Body", "use_template:1", "namefield:1", c.nameField, "}"});
        CEmailInfo loaded;
        // Loading version 1 must replace this recipient, even when the stored text is empty.
        loaded.GetEmailAddresses()->AddEmail("Old", "old@x.com");
        archive.Load(&loaded);
        QString from, subject, content;
        loaded.GetEmailInfo(from, subject, content);
        EXPECT_EQ(from, "f@x.com") << c.to;
        EXPECT_EQ(subject, "Subj") << c.to;
        EXPECT_EQ(content, "Body") << c.to;
        EXPECT_EQ(loaded.GetUseTemplate(), 1) << c.to;
        // The old name field serves only to name the recipient and is not kept in the loaded
        // object.
        EXPECT_EQ(loaded.GetNameField(), "") << c.to;
        EXPECT_EQ(Describe(*loaded.GetEmailAddresses()), c.items) << c.to;
    }
}

TEST(EmailAddressesTest, LoadAppendsAndReadsAnyConditionalFlag)
{
    CEmailAddresses list;
    list.AddEmail("A", "a@x.com");
    list.AddEmail("B", "b@x.com");
    CTestArchive archive;
    archive.Save(&list);
    // Both items have a line "Conditional:0", and indexOf() finds the first one. The edit thus
    // changes A, while B stays unconditional.
    QStringList lines = archive.Lines();
    // Any non-zero flag means conditional; the item's version is not checked.
    lines[lines.indexOf("Conditional:0")] = "Conditional:7";
    SetObjectVersion(lines, "CSimpleEmailAddress", 3);
    ASSERT_TRUE(archive.SetLines(lines));

    CEmailAddresses loaded;
    // Stays in front of the loaded items, because loading a list adds to what it already holds.
    loaded.AddEmail("Kept", "kept@x.com");
    archive.Load(&loaded);
    EXPECT_EQ(Describe(loaded), QStringList({"Kept|kept@x.com|0|0", "A|a@x.com|1|0", "B|b@x.com|0|0"}));
}

TEST(EmailAddressesTest, MissingRecipientObjectIsAnArchiveError)
{
    CTestArchive archive;
    // The count promises two recipients, but the list object closes after the first. The second
    // read therefore meets a closing brace where an object should start.
    archive.SetBodyLines({"CEmailAddresses.1{", "nitems:2", "CSimpleEmailAddress.1{", "Name:0", "Email:1",
                          "a@x.com", "Conditional:0", "CConditions.1{", "CConditionArray.1{", "nitems:0", "}",
                          "MatchType:1", "}", "}", "}"});
    CEmailAddresses loaded;
    EXPECT_EQ(archive.ReadError([&](CAbstractArchiver* ar) { loaded.Load(ar); }),
              eArchiverStartLoadingObject);
    // The recipient read before the error stays in the list, so code that catches the error has to
    // expect a partly filled list.
    EXPECT_EQ(loaded.GetSize(), 1);
}
