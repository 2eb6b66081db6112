/*
 * Checks the special fields, which have fixed names and can be saved with a form's data but write
 * nothing into the page. One table describes eight kinds, and the parameterized tests run once for
 * each row, creating the field through the row's factory function. The remaining tests cover the
 * base class and the archive format: a round trip of all the kinds in sequence, older object
 * layouts and a wrong object name.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include "BetterTextArchiver.h"
#include "EnhArchiver.h"
#include "RecordingElementWriter.h"
#include "SpecialFields.h"
#include "StringFile.h"
#include "TestArchive.h"
#include "TestValidationWriters.h"

namespace {

// One row of expectations for a kind, together with the function that creates it. It holds only
// plain values and pointers to literals, so GoogleTest can copy it freely.
struct SSpecialKind
{
    EElementType type;
    const char* name;
    const char* internalName;
    // The name that opens the kind's object in the archive. It also serves as the test's name
    // suffix.
    const char* objectName;
    const char* fieldType;
    int fieldSize; // -1: the caller's size stays
    bool suggestSaving;
    // Returns a new object that the caller owns; the tests put it straight into a unique_ptr.
    CSpecialField* (*create)();
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const SSpecialKind& kind, std::ostream* os)
{
    *os << kind.objectName;
}

// Each instance has the same signature whatever T is, which lets the table store them as ordinary
// function pointers.
template <class T> CSpecialField* Make()
{
    return new T;
}

// A row added here is picked up by the parameterized tests and by the file round trip.
const SSpecialKind kSpecialKinds[] = {
    {eVisitorIP, "VisitorsIP", "_bvn_visitor_ip_", "CVisitorIP", "String", 45, true, &Make<CVisitorIP>},
    {eFormSubmissionTime, "FormSubmissionTime", "_bvn_form_submision_time_", "CFormSubmissionTime",
     "DATETIME", -1, true, &Make<CFormSubmissionTime>},
    {eRefererPage, "FormRefererPage", "_bvn_referer_page_", "CRefererPage", "String", 100, false,
     &Make<CRefererPage>},
    {eUserAgent, "UserAgent", "_bvn_user_agent_", "CUserAgent", "String", 100, false, &Make<CUserAgent>},
    {eUsersOperatingSystem, "VisitorsOperatingSystem", "_bvn_visitor_os_", "CUsersOperatingSystem", "String",
     100, false, &Make<CUsersOperatingSystem>},
    {eVisitorsBrowser, "VisitorsBrowser", "_bvn_visitor_browser_", "CVisitorsBrowser", "String", 100, false,
     &Make<CVisitorsBrowser>},
    {eFormSubmissionDate, "FormSubmissionDate", "_bvn_form_submision_date_", "CFormSubmissionDate", "DATE",
     -1, false, &Make<CFormSubmissionDate>},
    {eUniqueID, "UniqueID", "_bvn_unique_id_", "CUniqueID", "String", 35, true, &Make<CUniqueID>},
};

class SpecialFieldKindTest : public ::testing::TestWithParam<SSpecialKind>
{
};

// The form code uses the visible name, not the internal one. IsField is 0 although the field can
// be saved, so code looking for data to save has to ask IsSaveableField too.
TEST_P(SpecialFieldKindTest, FixedNamesTypeAndColumn)
{
    const SSpecialKind& kind = GetParam();
    std::unique_ptr<CSpecialField> field(kind.create());

    EXPECT_EQ(field->GetElementType(), kind.type);
    EXPECT_EQ(field->GetName(), QLatin1String(kind.name));
    EXPECT_EQ(field->GetInternalName(), QLatin1String(kind.internalName));
    EXPECT_EQ(field->GetNameInTheFormCode(), QLatin1String(kind.name));
    EXPECT_EQ(field->GetElementNamePrefix(), "Special");
    EXPECT_TRUE(field->GetCaption().isEmpty());
    EXPECT_EQ(field->IsField(), 0);
    EXPECT_TRUE(field->IsSpecialField());
    EXPECT_TRUE(field->IsSaveableField());
    EXPECT_NE(field->IsCloneable(), 0);
    // There is no container at all, so callers must check for null before adding or reading rules.
    EXPECT_EQ(field->GetValidationContainer(), nullptr);
    EXPECT_EQ(field->IsValidationsPresent(), 0);
    EXPECT_EQ(field->SuggestSaving(), kind.suggestSaving);

    QString type = "unset";
    // An unlikely start value shows whether GetFieldType touched the size. The DATE and DATETIME
    // kinds must leave -7 in place, while the String kinds overwrite it, for example with 45 for
    // the visitor's IP.
    int size = -7;
    field->GetFieldType(type, size);
    EXPECT_EQ(type, QLatin1String(kind.fieldType));
    EXPECT_EQ(size, kind.fieldSize < 0 ? -7 : kind.fieldSize);
}

// The setters can be called without an error but have no effect, so code that renames elements in
// general cannot break the fixed names.
TEST_P(SpecialFieldKindTest, NameAndCaptionCannotBeChanged)
{
    std::unique_ptr<CSpecialField> field(GetParam().create());
    field->SetName("Renamed");
    field->SetCaption("Caption");
    EXPECT_EQ(field->GetName(), QLatin1String(GetParam().name));
    EXPECT_TRUE(field->GetCaption().isEmpty());
}

// The clone is a separate object owned by the caller. It does not take over page id 12 but starts
// at 0, so whoever adds it to a page must set the id.
TEST_P(SpecialFieldKindTest, CloneIsSameKindWithoutPage)
{
    std::unique_ptr<CSpecialField> field(GetParam().create());
    field->SetPageID(12);
    std::unique_ptr<CFormElement> clone(field->Clone());
    ASSERT_NE(clone, nullptr);
    EXPECT_NE(clone.get(), field.get());
    EXPECT_EQ(clone->GetElementType(), GetParam().type);
    EXPECT_EQ(clone->GetName(), QLatin1String(GetParam().name));
    EXPECT_EQ(clone->GetPageID(), 0u);
}

// Covers the table layout, the positioned layout and the validation script.
TEST_P(SpecialFieldKindTest, WritesNothingIntoThePage)
{
    std::unique_ptr<CSpecialField> field(GetParam().create());
    CRecordingElementWriter writer;
    field->GenerateCode(&writer);
    field->GenerateDivBasedCode(&writer);
    EXPECT_TRUE(writer.GetCalls().isEmpty()) << writer.GetCalls().join('\n').toStdString();

    CRecordingValidationWriter validations;
    field->GenerateValidations(&validations);
    EXPECT_TRUE(validations.GetValidations().isEmpty());
    EXPECT_TRUE(validations.GetCalls().isEmpty());
}

// Three nested objects are written, one for each class level and each with its own version number.
// The page id in the innermost one is the only value stored; names are fixed by the class and need
// no space.
TEST_P(SpecialFieldKindTest, ArchiveObjectNestsBaseObjects)
{
    std::unique_ptr<CSpecialField> field(GetParam().create());
    field->SetPageID(7);
    CStringFile file;
    CBetterTextArchiver archiver(&file, QString());
    field->Save(&archiver);

    // The text ends with a line break, which would otherwise add an empty last entry.
    QStringList lines = file.GetContent().split('\n', Qt::SkipEmptyParts);
    const QStringList expected = {QLatin1String(GetParam().objectName) + ".2{",
                                  "CSpecialField.1{",
                                  "FormElement.1{",
                                  "PageID:7",
                                  "}",
                                  "}",
                                  "}"};
    EXPECT_EQ(lines, expected);
}

INSTANTIATE_TEST_SUITE_P(SpecialFields, SpecialFieldKindTest, ::testing::ValuesIn(kSpecialKinds),
                         [](const ::testing::TestParamInfo<SSpecialKind>& info) {
                             // GoogleTest accepts only distinct names made of letters, digits and
                             // underscores, and the object names meet that.
                             return std::string(info.param.objectName);
                         });

// The base class can be created by itself, but it has no names and does not suggest saving.
TEST(SpecialFieldTest, BaseHasNoNameAndKind16)
{
    CSpecialField field;
    EXPECT_EQ(field.GetElementType(), eSpecialField);
    EXPECT_TRUE(field.GetName().isEmpty());
    EXPECT_TRUE(field.GetInternalName().isEmpty());
    EXPECT_FALSE(field.SuggestSaving());
}

// All eight through a disk file and back, with page ids, and the reader
// positioned right after each object.
TEST(SpecialFieldTest, RoundTripThroughFile)
{
    CTestArchive archive;
    ASSERT_TRUE(archive.IsValid());
    archive.Write([](CAbstractArchiver* archiver) {
        quint32 page = 1;
        for (const SSpecialKind& kind : kSpecialKinds) {
            std::unique_ptr<CSpecialField> field(kind.create());
            field->SetPageID(page++);
            field->Save(archiver);
        }
        // A marker after the last object. If a Load read too little or too much, the reader would
        // not find it with the value 99.
        CEnhArchiver(archiver).Save("after", qint32(99));
    });

    archive.Read([](CAbstractArchiver* archiver) {
        quint32 page = 1;
        // Objects must be read in the order they were written, because each Load expects its own
        // object name next. Page ids run from 1 to 8 in both loops.
        for (const SSpecialKind& kind : kSpecialKinds) {
            std::unique_ptr<CSpecialField> field(kind.create());
            field->Load(archiver);
            EXPECT_EQ(field->GetPageID(), page++) << kind.objectName;
        }
        qint32 after = 0;
        CEnhArchiver(archiver).Load("after", after);
        EXPECT_EQ(after, 99);
    });
}

// Version-1 kind objects were written empty; the reader takes them as they
// are and stays in step with what follows.
TEST(SpecialFieldTest, VersionOneObjectLoadsEmpty)
{
    CStringFile file;
    file.InitContent("CVisitorIP.1{\n}\nCUniqueID.2{\nCSpecialField.1{\nFormElement.1{\nPageID:3\n}\n}\n}\n");
    CBetterTextArchiver archiver(&file, QString());

    CVisitorIP ip;
    // Set beforehand to show that loading an empty object keeps the current id instead of
    // resetting it.
    ip.SetPageID(5);
    CUniqueID id;
    try {
        ip.Load(&archiver);
        id.Load(&archiver);
    } catch (CArchiverExcepion* e) {
        // The exception arrives as a pointer that the handler must delete. The code is copied
        // first because FAIL leaves the function.
        const int code = e->GetError();
        delete e;
        FAIL() << "archive error " << code;
    }
    EXPECT_EQ(ip.GetPageID(), 5u); // nothing stored, nothing changed
    EXPECT_EQ(id.GetPageID(), 3u);

    // The same empty object loaded into a new field leaves the default page id of 0.
    CVisitorIP fresh;
    CStringFile again;
    again.InitContent("CVisitorIP.1{\n}\n");
    CBetterTextArchiver archiver2(&again, QString());
    fresh.Load(&archiver2);
    EXPECT_EQ(fresh.GetPageID(), 0u);
}

// A document older than the page id has no "FormElement" inside.
TEST(SpecialFieldTest, LoadsWithoutFormElementObject)
{
    CStringFile file;
    file.InitContent("CRefererPage.2{\nCSpecialField.1{\n}\n}\n");
    CBetterTextArchiver archiver(&file, QString());
    CRefererPage field;
    // Load still reports success with 1, and the page id keeps its default.
    EXPECT_EQ(field.Load(&archiver), 1);
    EXPECT_EQ(field.GetPageID(), 0u);
}

// The stream starts with a CUserAgent object while a CVisitorIP tries to load. The name check
// fails at the start, before any content is read into the wrong kind.
TEST(SpecialFieldTest, WrongObjectNameFails)
{
    CStringFile file;
    file.InitContent("CUserAgent.2{\nCSpecialField.1{\n}\n}\n");
    CBetterTextArchiver archiver(&file, QString());
    CVisitorIP field;
    try {
        field.Load(&archiver);
        FAIL() << "no exception";
    } catch (CArchiverExcepion* e) {
        // A non-fatal check, so the exception is deleted even when the code differs.
        EXPECT_EQ(e->GetError(), eArchiverStartLoadingObject);
        delete e;
    }
}

} // namespace
