/*
 * Checks the settings objects behind form handling: lists of fields to save or leave out, a
 * confirmation page with three buttons, script variable names and a list of module paths. The
 * storage tests save an object into a CTestArchive, compare the text lines it produced and load
 * them into a second object. Some tests edit the lines in between, changing the version number and
 * removing what an earlier version did not hold. Such edited lines must be accepted by SetLines
 * before Load may run on them.
 */
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <utility>

#include "Buttons.h"
#include "HandlingOptions.h"
#include "InvalidArgException.h"
#include "ModelTestUtils.h"
#include "TestArchive.h"
#include "qtprinters.h"

namespace {

using ModelTest::FindKey;
using ModelTest::RemoveObject;
using ModelTest::RemoveTextKey;
using ModelTest::Skeleton;

// Joins the four edges into one string, so a single comparison covers them and a failure prints
// the whole rectangle. A new confirmation button, for instance, gives "0,0,100,25".
QString RectOf(CFormElement* element)
{
    const CElementRect rect = element->GetElementRect();
    return QStringLiteral("%1,%2,%3,%4")
        .arg(rect.GetLeft())
        .arg(rect.GetTop())
        .arg(rect.GetRight())
        .arg(rect.GetBottom());
}

// Walks the indexes from 0 to the count less one, so a test can compare content and order in one
// step. An empty container gives an empty list, because the loop body does not run.
QStringList ModulePaths(const CExtensionModuleContainer& modules)
{
    QStringList paths;
    for (int i = 0; i < modules.GetModuleCount(); ++i)
        paths << modules.GetModulePath(i);
    return paths;
}

} // namespace

// ---------------------------------------------------------------- data file

TEST(Form2FileTest, FieldListsAndIndexes)
{
    CForm2File settings;
    // This is the value of a new object, and also the one that loading goes back to in the next
    // test.
    EXPECT_EQ(settings.GetFileSizeLimit(), 1024);
    settings.AddField2Save("Name");
    settings.AddField2Save("Email");
    settings.AddFieldNOT2Save("Comments");
    EXPECT_EQ(settings.GetFields2SaveCount(), 2);
    EXPECT_EQ(settings.GetFieldsNOT2SaveCount(), 1);
    EXPECT_EQ(settings.GetField2SaveAt(1), "Email");
    EXPECT_EQ(settings.GetFieldNOT2SaveAt(0), "Comments");
    EXPECT_EQ(*settings.GetFields2SaveArray(), QStringList({"Name", "Email"}));
    EXPECT_EQ(*settings.GetFieldsNot2SaveArray(), QStringList({"Comments"}));
    // With two entries the valid indexes are 0 and 1, so these are the nearest values outside the
    // range on either side.
    for (int index : {-1, 2})
        EXPECT_THROW(settings.GetField2SaveAt(index), CInvalidArgException) << index;
    // This list holds one entry, so index 1 is already out of range here.
    for (int index : {-1, 1})
        EXPECT_THROW(settings.GetFieldNOT2SaveAt(index), CInvalidArgException) << index;

    // One call has to empty both lists; each of them still holds entries at this point.
    settings.ClearAll();
    EXPECT_EQ(settings.GetFields2SaveCount(), 0);
    EXPECT_EQ(settings.GetFieldsNOT2SaveCount(), 0);
}

TEST(Form2FileTest, SavesListsAndSignatureButNotTheSizeLimit)
{
    CForm2File settings;
    settings.AddField2Save("Name");
    // The non-ASCII letter shows that the text archive keeps such characters, in a list item here
    // and in the signature below.
    settings.AddField2Save("Straße");
    settings.AddFieldNOT2Save("Secret");
    settings.SetFieldSignature("Name;Secret;Straße");
    // The limit is moved off its default, so the lines compared below come from an object that
    // would have something to write if the limit were stored.
    settings.SetFileSizeLimit(5);

    CTestArchive archive;
    archive.Save(&settings);
    // The skeleton leaves out the values and pins the structure: each list is a nested object with
    // its item count ahead of its items, and the signature comes last.
    EXPECT_EQ(Skeleton(archive.BodyLines()),
              QStringList({"form2file.2{", "fields2save.1{", "nitems", "item", "item", "}",
                           "fieldsnot2save.1{", "nitems", "item", "}", "FieldSignature", "}"}));

    // The lists are rebuilt, not appended to; the limit starts again at 1024.
    CForm2File loaded;
    loaded.AddField2Save("Stale");
    loaded.AddFieldNOT2Save("Stale");
    // 77 differs from the saved 5 and from the default 1024, so the final check can tell a kept, a
    // loaded and a reset limit apart.
    loaded.SetFileSizeLimit(77);
    archive.Load(&loaded);
    EXPECT_EQ(*loaded.GetFields2SaveArray(), QStringList({"Name", "Straße"}));
    EXPECT_EQ(*loaded.GetFieldsNot2SaveArray(), QStringList({"Secret"}));
    EXPECT_EQ(loaded.GetFieldSignature(), "Name;Secret;Straße");
    EXPECT_EQ(loaded.GetFileSizeLimit(), 1024);
}

TEST(Form2FileTest, VersionOneHasNoFieldSignature)
{
    CForm2File settings;
    settings.AddField2Save("Name");
    settings.SetFieldSignature("Name");
    CTestArchive archive;
    archive.Save(&settings);
    QStringList lines = archive.Lines();
    // A version 1 document is made from a current one. The number and the key have to change
    // together, or the lines would claim a version whose layout they do not have.
    SetObjectVersion(lines, "form2file", 1);
    RemoveTextKey(lines, "FieldSignature");
    ASSERT_TRUE(archive.SetLines(lines));

    CForm2File loaded;
    archive.Load(&loaded);
    EXPECT_EQ(*loaded.GetFields2SaveArray(), QStringList({"Name"}));
    // The signature was set to "Name" before saving, so an empty one shows that loading neither
    // needs the key nor fills the value from elsewhere.
    EXPECT_EQ(loaded.GetFieldSignature(), "");
}

// ---------------------------------------------------------------- confirmation page

class ConfirmPageDataTest : public ::testing::Test
{
protected:
    // As a fixture member this is created before the test body makes its page objects and
    // destroyed after they are gone.
    const CColorFactoryScope m_colors;
};

TEST_F(ConfirmPageDataTest, NewObjectHasItsThreeButtons)
{
    CConfirmPageData data;
    EXPECT_EQ(data.GetConfirmButton()->GetName(), "bvn_confirm");
    EXPECT_EQ(data.GetEditButton()->GetName(), "bvn_confirm_edit");
    EXPECT_EQ(data.GetPrintButton()->GetName(), "bvn_confirm_print");
    EXPECT_EQ(data.GetConfirmButtonLabel(), "Confirmed");
    EXPECT_EQ(data.GetEditButtonLabel(), "Edit");
    EXPECT_EQ(data.GetPrintButtonLabel(), "Print");
    // The casts give the braced list a single element type, which the loop needs to deduce its
    // range when the getters return different pointer types.
    for (CFormElement* button : {static_cast<CFormElement*>(data.GetConfirmButton()),
                                 static_cast<CFormElement*>(data.GetEditButton()),
                                 static_cast<CFormElement*>(data.GetPrintButton())})
        EXPECT_EQ(RectOf(button), "0,0,100,25");
    EXPECT_EQ(data.GetConfirmPageTemplate(), "");
    EXPECT_EQ(data.GetFieldSignOnConfirmPage(), "");

    // Setting a label on the page has to reach the button itself, so the checks below read the
    // caption from the buttons and not from the page.
    data.SetConfirmButtonLabel("Send");
    data.SetEditButtonLabel("Change");
    data.SetPrintButtonLabel("Paper");
    EXPECT_EQ(data.GetConfirmButton()->GetCaption(), "Send");
    EXPECT_EQ(data.GetEditButton()->GetCaption(), "Change");
    EXPECT_EQ(data.GetPrintButton()->GetCaption(), "Paper");
}

TEST_F(ConfirmPageDataTest, ButtonTypeIsImageOrStandardForAllThree)
{
    // Pairs of requested and resulting type. Of the values tried, 4 is kept and the others end as
    // 1, including 2 and 3 between the two accepted types and -4, which differs from 4 only in
    // sign.
    const std::pair<int, int> cases[] = {{1, 1}, {2, 1}, {3, 1}, {4, 4}, {0, 1}, {-4, 1}, {5, 1}};
    for (const auto& [type, expected] : cases) {
        // A new page for each pair keeps the result of one case from hiding a setter that did
        // nothing in the next.
        CConfirmPageData data;
        data.SetButtonType(type);
        EXPECT_EQ(data.GetButtonType(), expected) << type;
        EXPECT_EQ(data.GetConfirmButton()->GetVisualType(), expected) << type;
        EXPECT_EQ(data.GetEditButton()->GetVisualType(), expected) << type;
        EXPECT_EQ(data.GetPrintButton()->GetVisualType(), expected) << type;
    }
}

TEST_F(ConfirmPageDataTest, SavesAndLoadsTemplateSignatureAndButtons)
{
    CConfirmPageData data;
    // The line break inside the template makes this a value of two lines, which has to come back
    // unchanged.
    data.SetConfirmPageTemplate("<p>%Name%</p>\n<p>ok?</p>");
    data.SetFieldSignOnConfirmPage("Name;Email");
    data.SetConfirmButtonLabel("Send");
    data.SetEditButtonLabel("Change");
    data.SetPrintButtonLabel("Paper");
    data.SetButtonType(4);

    CTestArchive archive;
    archive.Save(&data);
    const QStringList body = archive.BodyLines();
    EXPECT_EQ(body.first(), "CConfirmPageData.2{");
    // Comparing positions pins the order in which the parts are written without listing each line
    // between them.
    EXPECT_LT(FindKey(body, "ConfirmPageTemplate"), FindKey(body, "FieldSignOnConfirmPage"));
    const qsizetype confirm = ModelTest::FindObject(body, CSubmitButton::GetElementName());
    // The confirm and edit buttons are stored under the same element name, so the second search
    // starts one line after the first match. Without that step it would find the confirm button
    // again.
    const qsizetype edit = ModelTest::FindObject(body, CSubmitButton::GetElementName(), confirm + 1);
    const qsizetype print = ModelTest::FindObject(body, CPrintButton::GetElementName());
    EXPECT_LT(FindKey(body, "FieldSignOnConfirmPage"), confirm);
    EXPECT_LT(confirm, edit);
    EXPECT_LT(edit, print);

    CConfirmPageData loaded;
    archive.Load(&loaded);
    EXPECT_EQ(loaded.GetConfirmPageTemplate(), "<p>%Name%</p>\n<p>ok?</p>");
    EXPECT_EQ(loaded.GetFieldSignOnConfirmPage(), "Name;Email");
    EXPECT_EQ(loaded.GetConfirmButtonLabel(), "Send");
    EXPECT_EQ(loaded.GetEditButtonLabel(), "Change");
    EXPECT_EQ(loaded.GetPrintButtonLabel(), "Paper");
    EXPECT_EQ(loaded.GetButtonType(), 4);
    EXPECT_EQ(loaded.GetPrintButton()->GetVisualType(), 4);
    // The name tells which button was read into this place: two objects of the same kind are told
    // apart in the file by their order, and a swap would show here.
    EXPECT_EQ(loaded.GetEditButton()->GetName(), "bvn_confirm_edit");
}

TEST_F(ConfirmPageDataTest, VersionOneKeepsTheDefaultPrintButton)
{
    CConfirmPageData data;
    data.SetConfirmButtonLabel("Send");
    data.SetPrintButtonLabel("Paper");
    // This sets the type of the print button too, so the loaded button can be told from the saved
    // one below.
    data.SetButtonType(1);
    CTestArchive archive;
    archive.Save(&data);
    QStringList lines = archive.Lines();
    SetObjectVersion(lines, "CConfirmPageData", 1);
    // The version 1 layout made here ends with the confirm and edit buttons, so the print button's
    // object is taken out along with the version change.
    RemoveObject(lines, CPrintButton::GetElementName());
    ASSERT_TRUE(archive.SetLines(lines));

    CConfirmPageData loaded;
    archive.Load(&loaded);
    EXPECT_EQ(loaded.GetConfirmButtonLabel(), "Send");
    EXPECT_EQ(loaded.GetConfirmButton()->GetVisualType(), 1);
    // The saved page had "Paper" and type 1. Getting "Print" and the image type instead shows that
    // the button set up by the constructor was left alone.
    EXPECT_EQ(loaded.GetPrintButtonLabel(), "Print");
    EXPECT_EQ(loaded.GetPrintButton()->GetName(), "bvn_confirm_print");
    EXPECT_EQ(loaded.GetPrintButton()->GetVisualType(), CFormButton::eImageButton);
}

// ---------------------------------------------------------------- variable names

TEST(VariableNameSettingsTest, DefaultsAndPlaceholders)
{
    const CVariableNameSettings names;
    // The first two getters wrap the name in percent signs, while the others return it bare.
    EXPECT_EQ(names.GetSelfSriptVar(), "%bvn_self_script%");
    EXPECT_EQ(names.GetErrorDisplayVar(), "%bvn_error_display_loc%");
    EXPECT_EQ(names.GetFormSubmissionFlagVar(), "bvn_form_submitted");
    EXPECT_EQ(names.GetConfUpdateVar(), "bvn_conf_update");
    EXPECT_EQ(names.GetConfUpdateValVar(), "bvn_conf_update_val");
    EXPECT_EQ(names.GetFormIDVar(), "bvn_form_id");
    EXPECT_EQ(names.GetCurFormPageVar(), "bvn_form_page_num");
    EXPECT_EQ(names.GetFormIDVarName(), "_bvn_form_id_iput_var_");
    EXPECT_EQ(names.GetFormIDVarValue(), "_bvn_form_id_iput_value_");
}

TEST(VariableNameSettingsTest, StoresOnlyTheFirstThreeNames)
{
    CVariableNameSettings names;
    CTestArchive archive;
    archive.Save(&names);
    // A text key carries the number of lines in its value, and the value follows on lines of its
    // own. The whole body is compared, so a further stored name would fail the test.
    EXPECT_EQ(archive.BodyLines(),
              QStringList({"VariableNameSettings.1{", "SelfScript:1", "bvn_self_script", "ErrorDisplay:1",
                           "bvn_error_display_loc", "FormSubmission:1", "bvn_form_submitted", "}"}));

    // Names stored by an older program are read whatever the version.
    QStringList lines = archive.Lines();
    // The value stands alone on its line, so an exact search finds it; the key line above it stays
    // as it is because the new value is also one line long.
    lines[lines.indexOf("bvn_self_script")] = "my_script";
    lines[lines.indexOf("bvn_error_display_loc")] = "my_errors";
    lines[lines.indexOf("bvn_form_submitted")] = "my_flag";
    // 3 is higher than the version 1 that saving writes, so the number has no effect on how the
    // names are read.
    SetObjectVersion(lines, "VariableNameSettings", 3);
    ASSERT_TRUE(archive.SetLines(lines));
    CVariableNameSettings loaded;
    archive.Load(&loaded);
    // The percent signs are not part of the stored text: "my_script" is read from the file and the
    // getter returns "%my_script%".
    EXPECT_EQ(loaded.GetSelfSriptVar(), "%my_script%");
    EXPECT_EQ(loaded.GetErrorDisplayVar(), "%my_errors%");
    EXPECT_EQ(loaded.GetFormSubmissionFlagVar(), "my_flag");
    // This name is not in the file, so the loaded object still has the one from its constructor.
    EXPECT_EQ(loaded.GetFormIDVar(), "bvn_form_id");
}

// ---------------------------------------------------------------- extension modules

TEST(ExtensionModuleContainerTest, AddRemoveAndIndexes)
{
    CExtensionModuleContainer modules;
    // The return value is the index of the new entry, counted from 0.
    EXPECT_EQ(modules.AddModule("/ext/a.php"), 0);
    EXPECT_EQ(modules.AddModule("/ext/b.php"), 1);
    EXPECT_EQ(modules.AddModule("/ext/c.php"), 2);

    // Removing at a bad index is silently ignored, whereas reading a path at the same indexes
    // throws.
    modules.RemoveModule(-1);
    modules.RemoveModule(3);
    EXPECT_EQ(ModulePaths(modules), QStringList({"/ext/a.php", "/ext/b.php", "/ext/c.php"}));
    EXPECT_THROW(modules.GetModulePath(3), CInvalidArgException);
    EXPECT_THROW(modules.GetModulePath(-1), CInvalidArgException);

    // Removal closes the gap: the third path moves from index 2 to 1, so an index kept from before
    // the call may point to another module.
    modules.RemoveModule(1);
    EXPECT_EQ(ModulePaths(modules), QStringList({"/ext/a.php", "/ext/c.php"}));
    modules.RemoveAll();
    EXPECT_EQ(modules.GetModuleCount(), 0);
    // A module is added first so that Destroy has something to remove; the container is already
    // empty after RemoveAll.
    modules.AddModule("/ext/d.php");
    modules.Destroy();
    EXPECT_EQ(modules.GetModuleCount(), 0);
}

TEST(ExtensionModuleContainerTest, MovingHandsTheModulesOver)
{
    CExtensionModuleContainer source;
    source.AddModule("/ext/a.php");
    CExtensionModuleContainer moved(std::move(source));
    EXPECT_EQ(ModulePaths(moved), QStringList({"/ext/a.php"}));
    // The source is left empty and still usable.
    EXPECT_EQ(source.GetModuleCount(), 0); // NOLINT(bugprone-use-after-move)
    // Filling the moved-from container again gives the move assignment below something to hand
    // over.
    source.AddModule("/ext/b.php");

    CExtensionModuleContainer target;
    // Move assignment replaces what the target held, so this path must be gone afterwards.
    target.AddModule("/ext/old.php");
    target = std::move(source);
    EXPECT_EQ(ModulePaths(target), QStringList({"/ext/b.php"}));
    EXPECT_EQ(source.GetModuleCount(), 0); // NOLINT(bugprone-use-after-move)
}

TEST(ExtensionModuleContainerTest, SavesPathsAsFileReferencesAndLoadAppends)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The blank in the file name checks that a path is read back whole and not cut at the space.
    const QString path = dir.filePath("my ext.php");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<?php\n");
    // Closing writes out the buffered content before the archive is given the path.
    file.close();

    CExtensionModuleContainer modules;
    modules.AddModule(path);
    // In memory this path begins with two backslashes and has single ones after that; they have to
    // survive saving and loading as they are.
    modules.AddModule("\\\\srv\\ext\\gone.php");
    CTestArchive archive;
    archive.Save(&modules);
    EXPECT_EQ(Skeleton(archive.BodyLines()),
              QStringList({"CExtensionModuleContainer.1{", "nitems", "CExtensionModuleWrapper.1{",
                           "ModulePath", "}", "CExtensionModuleWrapper.1{", "ModulePath", "}", "}"}));

    CExtensionModuleContainer loaded;
    // Unlike the field lists above, loading does not clear the container: the one path already
    // there stays first and the two from the file follow, three in all. A caller that wants only
    // the file's modules has to empty the container beforehand.
    loaded.AddModule("/ext/kept.php");
    archive.Load(&loaded);
    EXPECT_EQ(ModulePaths(loaded), QStringList({"/ext/kept.php", path, "\\\\srv\\ext\\gone.php"}));
}
