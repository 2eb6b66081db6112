/*
 * Checks the validation rules of form fields, which are created by type number. A shared table
 * gives each case its set-up and expected results, and two tests run through it: one compares the
 * descriptors for browser and server, the name and the default message, the other saves, loads and
 * clones each rule. Make builds a rule and applies the set-up, and Descriptors plays it to a
 * recording writer. The remaining tests cover what the table can't show, such as keys lacking in
 * older files, when a setter empties the error message, and number output under a German locale.
 */
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>

#include <functional>

#include "EnhArchiver.h"
#include "FormElement.h"
#include "ModelTestUtils.h"
#include "TestArchive.h"
#include "TestElementContainer.h"
#include "TestValidationWriters.h"
#include "Validation.h"
#include "ValidationKinds.h"
#include "localescope.h"

namespace {

// Object openings, closings and key names of a saved rule, in order.
QString Structure(const QStringList& lines)
{
    // Takes lines made of a key and a number, so maxlength:30 gives maxlength, while a line of
    // free text such as a message gives nothing. An empty string is stored as its key with 0 and
    // therefore counts too. The expression is static so that it is compiled once.
    static const QRegularExpression key(QStringLiteral("^([A-Za-z_0-9]+):-?[0-9.]+$"));
    QStringList parts;
    for (const QString& line : lines) {
        if (line.endsWith(u'{') || line == QStringLiteral("}")) {
            parts.append(line);
        } else {
            const QRegularExpressionMatch match = key.match(line);
            if (match.hasMatch())
                parts.append(match.captured(1));
        }
    }
    return parts.join(u' ');
}

using Setup = std::function<void(CValidation*)>;

struct KindCase
{
    const char* label;
    int type;
    // Null leaves the rule with the values it has on creation, which makes those rows checks of
    // the defaults, such as 30 for the maximum length and 5 for the minimum.
    Setup setup;
    const char* browser; // descriptor for the browser-side writer; "" writes nothing
    // Kept apart from the browser form because three kinds differ: the file size is written for
    // the server alone, a pattern gets slashes there, and the unique rule is a remote query in the
    // browser.
    const char* server;
    const char* name;
    const char* message; // for the element Email
    // Output of Structure for the saved rule, so it fixes the order of the keys and the class
    // versions but not the values.
    const char* structure;
};

// Turns a function on a concrete rule class into one on CValidation, so that all rows share one
// type. The cast isn't checked at run time: Kind must be the class that CreateValidation makes for
// the type number in the same row.
template <class Kind> Setup On(std::function<void(Kind*)> fn)
{
    return [fn](CValidation* rule) { fn(static_cast<Kind*>(rule)); };
}

// A macro and not a constant, because the rows join it to string literals at compile time. It is
// the base class block with the condition nested inside. Rows such as the one for maxlength nest
// it in their own block, while those for selmax and numfiles have it behind theirs.
#define BASE "validation.1{ ErrorString ConditionalValidation.2{ element type value } }"

const std::vector<KindCase>& Cases()
{
    // Some expected values are worked out and not just copied from the set-up. A limit of 2 MB
    // goes out as 2048, because the descriptor counts in KB. The list jpg,gif is shown with a
    // semicolon. The pattern a/b becomes /a\/b/ on the server: slashes go round it and the one
    // inside is escaped. The suffix _s marks allowed spaces for the alphabetic and alphanumeric
    // types, while numeric has none even with spaces allowed.
    static const std::vector<KindCase> cases = {
        {"required", 1, nullptr, "required", "required", "required field", "Please fill in Email", BASE},
        {"alpha with spaces", 2, On<CValidationInputType>([](auto* r) { r->SetData(eInputAlpha, 1); }),
         "alpha_s", "alpha_s", "type: alphabetic", "The input for Email should be a valid alphabetic value",
         "inputtype.1{ " BASE " type allowspaces }"},
        {"alpha", 2, On<CValidationInputType>([](auto* r) { r->SetData(eInputAlpha, 0); }), "alpha", "alpha",
         "type: alphabetic", "The input for Email should be a valid alphabetic value",
         "inputtype.1{ " BASE " type allowspaces }"},
        {"alnum with spaces", 2, On<CValidationInputType>([](auto* r) { r->SetData(eInputAlphaNumeric, 1); }),
         "alnum_s", "alnum_s", "type: alpha-numeric",
         "The input for Email should be a valid alpha-numeric value",
         "inputtype.1{ " BASE " type allowspaces }"},
        {"numeric", 2, On<CValidationInputType>([](auto* r) { r->SetData(eInputNumeric, 1); }), "numeric",
         "numeric", "type: numeric", "The input for Email should be a valid numeric value",
         "inputtype.1{ " BASE " type allowspaces }"},
        {"email", 2, On<CValidationInputType>([](auto* r) { r->SetData(eInputEmail, 0); }), "email", "email",
         "type: email", "The input for Email should be a valid email value",
         "inputtype.1{ " BASE " type allowspaces }"},
        {"new input type", 2, nullptr, "", "", "type: ", "The input for Email should be a valid  value",
         "inputtype.1{ " BASE " type allowspaces }"},
        {"select minimum", 3, On<CValidationSelMinChk>([](auto* r) { r->SetSelMin(2); }), "selmin=2",
         "selmin=2", "select minimum of 2 checks", "Please select at least 2 check boxes for Email",
         "vdn_selmin_check.1{ " BASE " selmin }"},
        {"don't check itself", 4, nullptr, "dontselectchk=", "dontselectchk=", "should not select",
         "Can't proceed as you selected check box Email",
         "vdn_dont_selcheck.1{ " BASE " checkboxname checkboxvalue }"},
        {"don't check a box", 4, On<CValidationDontSelChk>([](auto* r) {
             // The two parameters go to different places: the value into the descriptor, the name
             // into the rule name and the message. Without a name the rule is about the element
             // itself, as the row before shows.
             r->SetCheckboxName(QStringLiteral("Newsletter"));
             r->SetCheckboxValue(QStringLiteral("yes"));
         }),
         "dontselectchk=yes", "dontselectchk=yes", "should NOT select Newsletter",
         "Can't proceed as you selected Newsletter",
         "vdn_dont_selcheck.1{ " BASE " checkboxname checkboxvalue }"},
        {"check itself", 5, nullptr, "selmin=1", "selmin=1", "should select",
         "Checkbox Email should be checked", "vdn_should_selectchk.1{ " BASE " CheckBoxName CheckBoxValue }"},
        {"check a box", 5, On<CValidationShouldSelChk>([](auto* r) {
             // With a box named, the descriptor changes from selmin=1, used when the element
             // itself must be checked, to shouldselchk with the value of that box.
             r->SetCheckBoxName(QStringLiteral("Terms"));
             r->SetCheckboxValue(QStringLiteral("agree"));
         }),
         "shouldselchk=agree", "shouldselchk=agree", "should select Terms", "Please select checkbox Terms",
         "vdn_should_selectchk.1{ " BASE " CheckBoxName CheckBoxValue }"},
        {"max length", 6, nullptr, "maxlen=30", "maxlen=30", "max.length:30",
         "The length of the input for Email should not exceed 30",
         "ValidationMaxLen.1{ " BASE " maxlength }"},
        {"min length", 7, nullptr, "minlen=5", "minlen=5", "min.length:5",
         "The length of the input for Email should be at least 5.",
         "ValidationMinLen.1{ " BASE " minlength }"},
        {"greater than", 8, On<CValidationGreaterThan>([](auto* r) { r->SetCompareValue(0.125); }),
         "greaterthan=0.125", "greaterthan=0.125", "greater than 0.125",
         "The value of Email should be greater than 0.125", "ValidationGreaterThan.1{ " BASE " value }"},
        {"less than", 9, On<CValidationLessThan>([](auto* r) { r->SetCompareValue(-1234.5); }),
         "lessthan=-1234.5", "lessthan=-1234.5", "less than -1234.5",
         "The value of Email should be less than -1234.5", "ValidationLessThan.1{ " BASE " value }"},
        {"equal", 10,
         On<CValidationComparison>([](auto* r) { r->SetData(CValidationComparison::eEqual, "Other"); }),
         "eqelmnt=Other", "eqelmnt=Other", "= Other", "Email should be equal to Other",
         "ComparisonValidation.1{ " BASE " type element2 }"},
        {"not equal", 10,
         On<CValidationComparison>([](auto* r) { r->SetData(CValidationComparison::eNotEqual, "Other"); }),
         "neelmnt=Other", "neelmnt=Other", "!= Other", "Email should not be equal to Other",
         "ComparisonValidation.1{ " BASE " type element2 }"},
        {"less", 10,
         On<CValidationComparison>([](auto* r) { r->SetData(CValidationComparison::eLessThan, "Other"); }),
         "ltelmnt=Other", "ltelmnt=Other", "< Other", "Email should be less than Other",
         "ComparisonValidation.1{ " BASE " type element2 }"},
        {"less or equal", 10,
         On<CValidationComparison>([](auto* r) { r->SetData(CValidationComparison::eLessOrEqual, "Other"); }),
         "leelmnt=Other", "leelmnt=Other", "<= Other", "Email should be less than or equal to Other",
         "ComparisonValidation.1{ " BASE " type element2 }"},
        {"greater", 10,
         On<CValidationComparison>([](auto* r) { r->SetData(CValidationComparison::eGreaterThan, "Other"); }),
         "gtelmnt=Other", "gtelmnt=Other", "> Other", "Email should be greater than Other",
         "ComparisonValidation.1{ " BASE " type element2 }"},
        {"greater or equal", 10, On<CValidationComparison>([](auto* r) {
             r->SetData(CValidationComparison::eGreaterOrEqual, "Other");
         }),
         "geelmnt=Other", "geelmnt=Other", ">= Other", "Email should be greater than or equal to Other",
         "ComparisonValidation.1{ " BASE " type element2 }"},
        {"bad comparison", 10, On<CValidationComparison>([](auto* r) {
             // Value 6 is none of the six comparisons above. Such a rule writes no descriptor and
             // has no message, but it is still saved and loaded like the others.
             r->SetData(static_cast<CValidationComparison::ComparisonType>(6), "Other");
         }),
         "", "", " Other", "", "ComparisonValidation.1{ " BASE " type element2 }"},
        {"new comparison", 10, nullptr, "", "", " ", "", "ComparisonValidation.1{ " BASE " type element2 }"},
        {"select radio", 11, On<CValidationShouldSelectRadio>([](auto* r) {
             r->SetShouldSelectRadio(QStringLiteral("Yes option"));
             r->SetShouldSelectRadioValue(QStringLiteral("yes"));
         }),
         "selectradio=yes", "selectradio=yes", "should select Yes option",
         "Please select radio button Yes option",
         "vdn_should_selectradio.1{ " BASE " SelectRadio SelectRadioValue }"},
        {"don't select radio", 12, On<CValidationShouldNotSelectRadio>([](auto* r) {
             r->SetNotSelectRadio(QStringLiteral("No option"));
             r->SetNotSelectRadioValue(QStringLiteral("no"));
         }),
         "dontselectradio=no", "dontselectradio=no", "should NOT select No option",
         "Can't proceed as you selected No option",
         "vdn_shouldnot_select_radio.1{ " BASE " NotSelectRadio NotSelectRadioValue }"},
        {"one radio", 13, nullptr, "selone", "selone", "Required", "Please select an option for Email", BASE},
        {"don't select item", 14, On<CValidationDontSelectItem>([](auto* r) {
             r->SetDontSelectItem(QStringLiteral("Pick one"));
             // The index shows up in neither the descriptor nor the texts, so its round trip is
             // checked apart, in HiddenParametersSurviveFileAndCopy.
             r->SetDontSelectItemIndex(0);
             r->SetDontSelectItemValue(QStringLiteral("none"));
         }),
         "dontselect=none", "dontselect=none", "should not select Pick one",
         "Please select an option for Email",
         "vdn_dont_select_item.2{ " BASE " dontselectitem dontselectitem_index DontSelValue }"},
        {"file required", 15, nullptr, "req_file", "req_file", "required file",
         "File upload is required for Email", BASE},
        {"extensions", 16,
         On<CValidationFileExtension>([](auto* r) { r->SetExtensions(QStringLiteral("jpg,gif")); }),
         "file_extn=jpg;gif", "file_extn=jpg;gif", "file extensions: jpg;gif",
         "Allowed files types are: jpg;gif", "vdn_file_extension.1{ " BASE " extensions }"},
        {"size in MB", 17,
         On<CValidationFileSize>([](auto* r) { r->SetMaxSize(2, CValidationFileSize::eMegaBytes); }), "",
         "max_filesize=2048", "max.filesize 2 MB", "The file size should be less than 2 MB",
         "vdn_max_file_size.1{ " BASE " filesize sizetype }"},
        {"size in KB", 17,
         On<CValidationFileSize>([](auto* r) { r->SetMaxSize(300, CValidationFileSize::eKiloBytes); }), "",
         "max_filesize=300", "max.filesize 300 KB", "The file size should be less than 300 KB",
         "vdn_max_file_size.1{ " BASE " filesize sizetype }"},
        {"pattern", 18, On<CValidationRegExp>([](auto* r) { r->SetRegExp(QStringLiteral("a/b")); }),
         "regexp=a/b", "regexp=/a\\/b/", "pattern:a/b", "Please enter a valid input for Email",
         "ValidationRegExp.1{ " BASE " regexp }"},
        {"select maximum", 19, On<CValidationSelMaxChk>([](auto* r) { r->SetSelMax(3); }), "selmax=3",
         "selmax=3", "select maximum of 3 checks", "You can select maximum of 3 options for Email",
         "CValidationSelMaxChk.1{ selmax } " BASE},
        {"before same day", 20, nullptr, "before_date=SameDay", "before_date=SameDay", "before Same day",
         "The date Email should be before Same day",
         "ValidationDateCompare.1{ " BASE " otherdatetype otherdate otherdate_disp }"},
        {"before fixed date", 20, On<CValidationDateBefore>([](auto* r) {
             // The second argument is the date in the form the descriptor takes; the third is the
             // text for people, which the name and message use.
             r->SetOtherDate(CValidationDateCompare::eFixedDate, QStringLiteral("2024-05-01"),
                             QStringLiteral("May 1, 2024"));
         }),
         "before_date=FixedDate(2024-05-01)", "before_date=FixedDate(2024-05-01)", "before May 1, 2024",
         "The date Email should be before May 1, 2024",
         "ValidationDateCompare.1{ " BASE " otherdatetype otherdate otherdate_disp }"},
        {"after field", 21, On<CValidationDateAfter>([](auto* r) {
             r->SetOtherDate(CValidationDateCompare::eOtherField, QStringLiteral("start"),
                             QStringLiteral("start"));
         }),
         "after_date=Field(start)", "after_date=Field(start)", "after start",
         "The date Email should be after start",
         "ValidationDateCompare.1{ " BASE " otherdatetype otherdate otherdate_disp }"},
        {"max files", 22, On<CValidationMaxNumFiles>([](auto* r) { r->SetMaxFiles(4); }), "max_numfiles=4",
         "max_numfiles=4", "max.files:4", "You can upload only 4 files for this field",
         "CValidationMaxNumFiles.1{ numfiles } " BASE},
        {"unique", 23, nullptr, "remote=?bvn_check_unique=y", "unique", "unique field",
         "This value is already submitted", BASE},
    };
    return cases;
}

// Creation comes before the set-up, which needs an object to work on. A null rule is passed back
// as it is, so that the assertion in DescriptorsNamesAndMessages can report it under the row's
// label.
std::unique_ptr<CValidation> Make(const KindCase& c)
{
    std::unique_ptr<CValidation> rule(CreateValidation(c.type));
    if (rule && c.setup)
        c.setup(rule.get());
    return rule;
}

// Runs the rule against a new writer for the element Email and returns the descriptors it added,
// in order. An empty list means that the rule added nothing for that side.
QStringList Descriptors(CValidation* rule, int serverSide)
{
    CRecordingValidationWriter writer(QStringLiteral("form1"));
    writer.SetServerSide(serverSide);
    writer.SetElementName(QStringLiteral("Email"));
    rule->GenerateValidation(&writer);
    QStringList descriptors;
    for (const auto& v : writer.GetValidations())
        descriptors.append(v.descriptor);
    return descriptors;
}

// An empty string in the table stands for no descriptor at all, so it becomes an empty list and
// not a list with one empty entry.
QStringList Expected(const char* descriptor)
{
    return *descriptor ? QStringList{QString::fromUtf8(descriptor)} : QStringList{};
}

TEST(ValidationKinds, DescriptorsNamesAndMessages)
{
    CNamedTestElement email(QStringLiteral("Email"));
    for (const KindCase& c : Cases()) {
        SCOPED_TRACE(c.label);
        std::unique_ptr<CValidation> rule = Make(c);
        ASSERT_NE(rule, nullptr);
        EXPECT_EQ(rule->GetValidationType(), c.type);
        EXPECT_EQ(Descriptors(rule.get(), 0), Expected(c.browser));
        EXPECT_EQ(Descriptors(rule.get(), 1), Expected(c.server));
        EXPECT_EQ(rule->GetValidationName(), QString::fromUtf8(c.name));
        EXPECT_EQ(rule->GenerateDefaultErrorString(&email), QString::fromUtf8(c.message));
    }
}

TEST(ValidationKinds, EveryKindRoundTripsThroughAFile)
{
    CNamedTestElement email(QStringLiteral("Email"));
    for (const KindCase& c : Cases()) {
        SCOPED_TRACE(c.label);
        std::unique_ptr<CValidation> rule = Make(c);
        // Unlike GenerateDefaultErrorString, which returns the text, this stores it in the rule,
        // so that the message can be compared in the copies below.
        rule->CreateDefaultErrorString(&email);
        rule->GetValidationCondition()->SetData(QStringLiteral("Country"), eCondNotEmpty,
                                                QStringLiteral("v"));

        CTestArchive archive;
        // The file version decides which keys the rules read, as the tests on older files show, so
        // a version that has them all is set before writing.
        archive.SetFileVersion(QStringLiteral("1.31"));
        archive.Write([&](CAbstractArchiver* ar) { rule->Save(ar); });
        EXPECT_EQ(Structure(archive.BodyLines()), QString::fromUtf8(c.structure));

        // Made from the type number alone, without the set-up, so that matching descriptors must
        // come from the file.
        std::unique_ptr<CValidation> loaded(CreateValidation(c.type));
        ASSERT_EQ(archive.ReadError([&](CAbstractArchiver* ar) { loaded->Load(ar); }), 0);
        std::unique_ptr<CValidation> clone(rule->Clone());
        ASSERT_NE(clone, nullptr);
        // The loaded rule and the clone must both answer like the original for either side.
        // Parameters that leave no trace in these answers need the separate test below.
        for (CValidation* copy : {loaded.get(), clone.get()}) {
            EXPECT_EQ(Descriptors(copy, 0), Descriptors(rule.get(), 0));
            EXPECT_EQ(Descriptors(copy, 1), Descriptors(rule.get(), 1));
            EXPECT_EQ(copy->GetValidationName(), rule->GetValidationName());
            EXPECT_EQ(copy->GetErrorString(), QString::fromUtf8(c.message));
            EXPECT_TRUE(copy->GetValidationCondition()->Compare(rule->GetValidationCondition()));
        }
    }
}

TEST(ValidationKinds, HiddenParametersSurviveFileAndCopy)
{
    // Parameters that no descriptor or name shows.
    CValidationDontSelectItem item;
    item.SetDontSelectItem(QStringLiteral("Pick"));
    item.SetDontSelectItemIndex(3);
    CValidationFileSize size;
    size.SetMaxSize(5, CValidationFileSize::eMegaBytes);
    CValidationInputType input;
    input.SetData(eInputNumeric, 1);
    CValidationDateAfter date;
    date.SetOtherDate(CValidationDateCompare::eFixedDate, QStringLiteral("2024-01-31"),
                      QStringLiteral("Jan 31"));

    CTestArchive archive;
    archive.SetFileVersion(QStringLiteral("1.31"));
    // Four rules share one archive, so they must be loaded in this same order, and each Load has
    // to take exactly its own lines or the next one starts in the wrong place.
    archive.Write([&](CAbstractArchiver* ar) {
        item.Save(ar);
        size.Save(ar);
        input.Save(ar);
        date.Save(ar);
    });
    CValidationDontSelectItem item2;
    CValidationFileSize size2;
    CValidationInputType input2;
    CValidationDateAfter date2;
    ASSERT_EQ(archive.ReadError([&](CAbstractArchiver* ar) {
        item2.Load(ar);
        size2.Load(ar);
        input2.Load(ar);
        date2.Load(ar);
    }),
              0);
    CValidationDateAfter date3;
    ASSERT_EQ(date.CopyTo(&date3), 1);

    EXPECT_EQ(item2.GetDontSelectItemIndex(), 3);
    // Both variables start with values other than the expected ones, so that GetMaxSize has to
    // fill them.
    int n = 0;
    CValidationFileSize::FileSizeType unit = CValidationFileSize::eKiloBytes;
    size2.GetMaxSize(n, unit);
    EXPECT_EQ(n, 5);
    EXPECT_EQ(unit, CValidationFileSize::eMegaBytes);
    // The getter converts by 1024, so 5 MB give 5 * 1024 = 5120.
    EXPECT_EQ(size2.GetMaxSizeInKB(), 5120);
    // The numeric descriptor has no _s form, so the flag for allowed spaces has to be read through
    // the getter.
    EXPECT_EQ(input2.GetAllowSpaces(), 1);
    for (CValidationDateAfter* d : {&date2, &date3}) {
        EXPECT_EQ(d->GetOtherDateType(), CValidationDateCompare::eFixedDate);
        EXPECT_EQ(d->GetOtherDate(), QStringLiteral("2024-01-31"));
        EXPECT_EQ(d->GetDatePartFormated(), QStringLiteral("Jan 31"));
    }
}

// Save writes the box value whatever the file version, so an older file is made by setting version
// 1.0 and taking the key's line out. Load must then skip the key because of the version instead of
// failing on its absence.
TEST(ValidationKinds, OlderFilesLackLaterKeys)
{
    // A don't-check rule from before 1.1 has no box value.
    {
        CValidationDontSelChk saved;
        saved.SetCheckboxName(QStringLiteral("News"));
        CTestArchive archive;
        archive.SetFileVersion(QStringLiteral("1.0"));
        archive.Write([&](CAbstractArchiver* ar) { saved.Save(ar); });
        ASSERT_TRUE(archive.EditLine(QStringLiteral("checkboxvalue:0")));
        CValidationDontSelChk loaded;
        // Set beforehand to show that Load leaves the value alone when the file has none, so an
        // object that already holds one keeps it.
        loaded.SetCheckboxValue(QStringLiteral("untouched"));
        EXPECT_EQ(archive.ReadError([&](CAbstractArchiver* ar) { loaded.Load(ar); }), 0);
        EXPECT_EQ(loaded.GetCheckboxName(), QStringLiteral("News"));
        EXPECT_EQ(loaded.GetCheckboxValue(), QStringLiteral("untouched"));
    }
    {
        CValidationShouldSelChk saved;
        saved.SetCheckBoxName(QStringLiteral("Terms"));
        CTestArchive archive;
        archive.SetFileVersion(QStringLiteral("1.0"));
        archive.Write([&](CAbstractArchiver* ar) { saved.Save(ar); });
        ASSERT_TRUE(archive.EditLine(QStringLiteral("CheckBoxValue:0")));
        CValidationShouldSelChk loaded;
        EXPECT_EQ(archive.ReadError([&](CAbstractArchiver* ar) { loaded.Load(ar); }), 0);
        // A named box with no value still gives the shouldselchk form, just with nothing after the
        // equals sign.
        EXPECT_EQ(loaded.GetValidatorString(), QStringLiteral("shouldselchk="));
    }
    // From 1.1 on the value is read.
    {
        CValidationShouldSelChk saved;
        saved.SetCheckBoxName(QStringLiteral("Terms"));
        saved.SetCheckboxValue(QStringLiteral("agree"));
        CTestArchive archive;
        // The same rule under 1.1, with the line left in: the value must now be read, which places
        // the boundary between 1.0 and 1.1.
        archive.SetFileVersion(QStringLiteral("1.1"));
        archive.Write([&](CAbstractArchiver* ar) { saved.Save(ar); });
        CValidationShouldSelChk loaded;
        EXPECT_EQ(archive.ReadError([&](CAbstractArchiver* ar) { loaded.Load(ar); }), 0);
        EXPECT_EQ(loaded.GetValidatorString(), QStringLiteral("shouldselchk=agree"));
    }
}

TEST(ValidationKinds, ListItemRuleKeysFollowFileAndObjectVersions)
{
    CValidationDontSelectItem saved;
    saved.SetDontSelectItem(QStringLiteral("Pick"));
    saved.SetDontSelectItemIndex(2);

    // 1.0: neither the index nor the value.
    {
        CTestArchive archive;
        archive.SetFileVersion(QStringLiteral("1.0"));
        archive.Write([&](CAbstractArchiver* ar) { saved.Save(ar); });
        // Save writes object version 2 with all its keys, so the header is lowered and the lines
        // that the older form lacks are removed by hand. The value is still empty here, which is
        // why its line reads DontSelValue:0.
        ASSERT_TRUE(archive.EditLine(QStringLiteral("vdn_dont_select_item.2{"),
                                     QStringLiteral("vdn_dont_select_item.1{")));
        ASSERT_TRUE(archive.EditLine(QStringLiteral("dontselectitem_index:2")));
        ASSERT_TRUE(archive.EditLine(QStringLiteral("DontSelValue:0")));
        CValidationDontSelectItem loaded;
        EXPECT_EQ(archive.ReadError([&](CAbstractArchiver* ar) { loaded.Load(ar); }), 0);
        EXPECT_EQ(loaded.GetDontSelectItem(), QStringLiteral("Pick"));
        EXPECT_EQ(loaded.GetDontSelectItemIndex(), -1);
    }
    // 1.5 with object version 1: the index but no value.
    {
        CTestArchive archive;
        archive.SetFileVersion(QStringLiteral("1.5"));
        archive.Write([&](CAbstractArchiver* ar) { saved.Save(ar); });
        ASSERT_TRUE(archive.EditLine(QStringLiteral("vdn_dont_select_item.2{"),
                                     QStringLiteral("vdn_dont_select_item.1{")));
        ASSERT_TRUE(archive.EditLine(QStringLiteral("DontSelValue:0")));
        CValidationDontSelectItem loaded;
        EXPECT_EQ(archive.ReadError([&](CAbstractArchiver* ar) { loaded.Load(ar); }), 0);
        EXPECT_EQ(loaded.GetDontSelectItemIndex(), 2);
        EXPECT_EQ(loaded.GetDontSelItemValue(), QString());
    }
    // 1.5 with object version 2, and 1.10 with object version 1: the value too.
    saved.SetDontSelectItemValue(QStringLiteral("none"));
    // 1.10 counts as later than 1.5: the parts are compared as whole numbers, 10 against 5, and
    // not as decimals, where 1.10 would be the smaller. That is why object version 1 is enough for
    // the value here but was not in the block before.
    for (const char* version : {"1.5", "1.10"}) {
        SCOPED_TRACE(version);
        CTestArchive archive;
        archive.SetFileVersion(QString::fromLatin1(version));
        archive.Write([&](CAbstractArchiver* ar) { saved.Save(ar); });
        if (QString::fromLatin1(version) == QStringLiteral("1.10")) {
            ASSERT_TRUE(archive.EditLine(QStringLiteral("vdn_dont_select_item.2{"),
                                         QStringLiteral("vdn_dont_select_item.1{")));
        }
        CValidationDontSelectItem loaded;
        EXPECT_EQ(archive.ReadError([&](CAbstractArchiver* ar) { loaded.Load(ar); }), 0);
        EXPECT_EQ(loaded.GetDontSelItemValue(), QStringLiteral("none"));
    }
}

struct SetterCase
{
    const char* label;
    int type;
    Setup change;
    bool clears;
};

// The rows marked same set the value that a new rule already has, and the message stays. For a
// real change the table itself is the rule, as the outcome can't be told from the kind of
// parameter: a radio value clears the message for type 11 but not for type 12, and a new
// comparison or file count leaves it.
TEST(ValidationKinds, SettersEmptyTheMessageOnlyWhenItMentionsTheValue)
{
    // For the file size, number and unit count separately, so going from 0 KB to 0 MB is a change.
    // A compare value counts as changed by as little as the step from 0 to 0.0009.
    const SetterCase cases[] = {
        {"input type same", 2, On<CValidationInputType>([](auto* r) { r->SetData(eInputTypeNone, 1); }),
         false},
        {"input type", 2, On<CValidationInputType>([](auto* r) { r->SetData(eInputEmail, 0); }), true},
        {"selmin same", 3, On<CValidationSelMinChk>([](auto* r) { r->SetSelMin(1); }), false},
        {"selmin", 3, On<CValidationSelMinChk>([](auto* r) { r->SetSelMin(4); }), true},
        {"dontsel name", 4, On<CValidationDontSelChk>([](auto* r) { r->SetCheckboxName("A"); }), true},
        {"dontsel value", 4, On<CValidationDontSelChk>([](auto* r) { r->SetCheckboxValue("a"); }), false},
        {"shouldsel name", 5, On<CValidationShouldSelChk>([](auto* r) { r->SetCheckBoxName("A"); }), true},
        {"shouldsel value", 5, On<CValidationShouldSelChk>([](auto* r) { r->SetCheckboxValue("a"); }), false},
        {"maxlen same", 6, On<CValidationMaxLen>([](auto* r) { r->SetMaxLength(30); }), false},
        {"maxlen", 6, On<CValidationMaxLen>([](auto* r) { r->SetMaxLength(31); }), true},
        {"minlen", 7, On<CValidationMinLen>([](auto* r) { r->SetMinLength(1); }), true},
        {"greater same", 8, On<CValidationGreaterThan>([](auto* r) { r->SetCompareValue(0); }), false},
        {"greater tiny", 8, On<CValidationGreaterThan>([](auto* r) { r->SetCompareValue(0.0009); }), true},
        {"greater", 8, On<CValidationGreaterThan>([](auto* r) { r->SetCompareValue(0.1); }), true},
        {"less", 9, On<CValidationLessThan>([](auto* r) { r->SetCompareValue(-0.1); }), true},
        {"comparison", 10,
         On<CValidationComparison>([](auto* r) { r->SetData(CValidationComparison::eEqual, "B"); }), false},
        {"radio name", 11, On<CValidationShouldSelectRadio>([](auto* r) { r->SetShouldSelectRadio("A"); }),
         true},
        {"radio value", 11,
         On<CValidationShouldSelectRadio>([](auto* r) { r->SetShouldSelectRadioValue("a"); }), true},
        {"not radio name", 12,
         On<CValidationShouldNotSelectRadio>([](auto* r) { r->SetNotSelectRadio("A"); }), true},
        {"not radio value", 12,
         On<CValidationShouldNotSelectRadio>([](auto* r) { r->SetNotSelectRadioValue("a"); }), false},
        {"item text", 14, On<CValidationDontSelectItem>([](auto* r) { r->SetDontSelectItem("A"); }), true},
        {"item index", 14, On<CValidationDontSelectItem>([](auto* r) { r->SetDontSelectItemIndex(4); }),
         false},
        {"item value", 14, On<CValidationDontSelectItem>([](auto* r) { r->SetDontSelectItemValue("a"); }),
         false},
        {"extensions same", 16, On<CValidationFileExtension>([](auto* r) { r->SetExtensions(""); }), false},
        {"extensions", 16, On<CValidationFileExtension>([](auto* r) { r->SetExtensions("pdf"); }), true},
        {"size same", 17,
         On<CValidationFileSize>([](auto* r) { r->SetMaxSize(0, CValidationFileSize::eKiloBytes); }), false},
        {"size unit", 17,
         On<CValidationFileSize>([](auto* r) { r->SetMaxSize(0, CValidationFileSize::eMegaBytes); }), true},
        {"size", 17,
         On<CValidationFileSize>([](auto* r) { r->SetMaxSize(10, CValidationFileSize::eKiloBytes); }), true},
        {"pattern", 18, On<CValidationRegExp>([](auto* r) { r->SetRegExp("x"); }), true},
        {"selmax", 19, On<CValidationSelMaxChk>([](auto* r) { r->SetSelMax(2); }), true},
        {"date same", 20, On<CValidationDateBefore>([](auto* r) {
             // Same day with empty texts is the state of a new rule, so nothing changes and the
             // message stays.
             r->SetOtherDate(CValidationDateCompare::eSameDay, "", "");
         }),
         false},
        {"date shown", 20, On<CValidationDateBefore>([](auto* r) {
             // Kind and date are unchanged; the new display text alone is enough to clear the
             // message, which quotes it.
             r->SetOtherDate(CValidationDateCompare::eSameDay, "", "x");
         }),
         true},
        {"date kind", 21, On<CValidationDateAfter>([](auto* r) {
             r->SetOtherDate(CValidationDateCompare::eOtherField, "", "");
         }),
         true},
        {"max files", 22, On<CValidationMaxNumFiles>([](auto* r) { r->SetMaxFiles(9); }), false},
    };
    for (const SetterCase& c : cases) {
        SCOPED_TRACE(c.label);
        std::unique_ptr<CValidation> rule(CreateValidation(c.type));
        // Set after creation and before the change, so that an empty message at the end is the
        // doing of the setter.
        rule->SetErrorString(QStringLiteral("typed by the user"));
        c.change(rule.get());
        EXPECT_EQ(rule->GetErrorString(), c.clears ? QString() : QStringLiteral("typed by the user"));
    }
}

// The message shows every digit of the limit: it stays only while the limit
// does, also against a change in the fourth decimal.
TEST(ValidationKinds, TheMessageStaysOnlyWhileTheCompareValueDoes)
{
    CValidationGreaterThan rule;
    // Comes before the message, because the step from 0 to 2.5 would empty it.
    rule.SetCompareValue(2.5);
    rule.SetErrorString(QStringLiteral("kept"));
    rule.SetCompareValue(2.5);
    EXPECT_EQ(rule.GetErrorString(), QStringLiteral("kept"));
    // Differs by 0.0004, which rounding to three decimals would hide, so the setter has to compare
    // the full value.
    rule.SetCompareValue(2.5004);
    EXPECT_EQ(rule.GetErrorString(), QString());
    EXPECT_DOUBLE_EQ(rule.GetCompareValue(), 2.5004);
}

TEST(ValidationKinds, FileRulesDoNotTakeConditions)
{
    CValidationFileSize size;
    CValidationMaxNumFiles files;
    EXPECT_FALSE(size.IsConditionalValidationSupported());
    EXPECT_FALSE(files.IsConditionalValidationSupported());

    // The browser never sees the size rule, not even its condition.
    CTestElementContainer none;
    CRecordingValidationWriter browser(QStringLiteral("f"));
    browser.SetElementContainer(&none);
    // The condition is set straight on the object although the rule reports no support for one. It
    // names an element that the empty container doesn't hold, so the empty error list below shows
    // that the condition wasn't looked up.
    size.GetValidationCondition()->SetData(QStringLiteral("Missing"), eCondEquals, QStringLiteral("x"));
    size.GenerateValidation(&browser);
    EXPECT_TRUE(browser.GetValidations().isEmpty());
    EXPECT_TRUE(browser.GetErrors().isEmpty());
}

TEST(ValidationKinds, NumbersIgnoreTheUserLocale)
{
    // The scope lasts until the end of the test, so all the texts are made while the comma is the
    // decimal sign. German output would read 1234,5.
    const CGermanLocaleScope german;

    CNamedTestElement amount(QStringLiteral("Amount"));
    CValidationGreaterThan rule;
    rule.SetCompareValue(1234.5);
    const QString descriptor = rule.GetValidatorString();
    const QString message = rule.GenerateDefaultErrorString(&amount);
    CValidationMaxLen maxLen;
    // Large enough for a thousands separator, which would turn it into 12.000 in German form.
    maxLen.SetMaxLength(12000);
    const QString maxDescriptor = maxLen.GetValidatorString();

    EXPECT_EQ(descriptor, QStringLiteral("greaterthan=1234.5"));
    EXPECT_EQ(message, QStringLiteral("The value of Amount should be greater than 1234.5"));
    EXPECT_EQ(maxDescriptor, QStringLiteral("maxlen=12000"));
}

} // namespace
