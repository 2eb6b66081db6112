/*
 * Checks the two upload elements: CFileElement, a plain file input, and CFileUploadEx, which adds
 * a script plug-in with its own style, labels and limits. Each fixture sets the document type and
 * script folder, then names and places its element. Page writers collect the HTML, includes and
 * script, which are compared with exact text; a recording writer shows the raw calls instead. For
 * the plug-in, the validation rules and labels end up as options in one script call, and
 * PluginOptions cuts them out for checking. The remaining tests cover saving, loading, copying and
 * comparing.
 */
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>

#include "BVNConfigSettings.h"
#include "ColorObjects.h"
#include "ControlStyles.h"
#include "FileUpload.h"
#include "ModelTestUtils.h"
#include "PageElementWriter.h"
#include "RecordingElementWriter.h"
#include "TestArchive.h"
#include "ValidationKinds.h"
#include "localescope.h"
#include "testsettings.h"

namespace {

// The source file lies under the script folder in upload/css/images; the page refers to the copy
// by this relative path.
const QString kDocIcon = "images/1325057384_document.png"; // as the test writers copy it

class FileUploadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The fixture does not install the factory, it requires one to be there already and stops
        // the test if there is none.
        ASSERT_NE(CFormObjectMaker::m_pFactory, nullptr);
        ASSERT_TRUE(CBVNConfigSettings::SaveDocType(DOCTYPE_HTML41_TRANSITIONAL));
        // The expected include paths and the icon's source path all begin with this folder.
        BvnSetAppSettingValue("JSFilesLocation", "/opt/brevanto/js");
    }
    void TearDown() override { BvnRemoveAppSettingValue("JSFilesLocation"); }

    static int Count(const QString& text, const QString& what) { return int(text.count(what)); }

    // The upload's style makes colour objects, in members of the fixtures
    // below too (constructed after this one); the factory is left as it was
    // found.
    const CColorFactoryScope m_colors;
};

class FileElementTest : public FileUploadTest
{
protected:
    void SetUp() override
    {
        // The base set-up has to be called explicitly, since this override replaces it; without it
        // the document type and script folder would not be set.
        FileUploadTest::SetUp();
        m_file.SetCommonFormElementData("Resume", "Your CV", ePlaceCaptionLeft, 0);
        // Left, top, right and bottom: the field is 210 - 10 = 200 wide and 45 - 20 = 25 high.
        m_file.SetElementRect(10, 20, 210, 45);
    }

    CFileElement m_file;
};

class FileUploadExTest : public FileUploadTest
{
protected:
    void SetUp() override
    {
        FileUploadTest::SetUp();
        m_upload.SetCommonFormElementData("upload1", "Attachments", ePlaceCaptionLeft, 0);
        // This gives a container of 310 - 10 = 300 by 220 - 100 = 120.
        m_upload.SetElementRect(10, 100, 310, 220);
    }

    // The options the plug-in is started with, from the page script.
    static QString PluginOptions(CPageElementWriter& writer)
    {
        // The anchors require the script to consist of this one call and nothing else. The form id
        // "order" and the element name upload1 are part of the pattern, so a writer passed in must
        // use that form name. The pattern is static and built once.
        static const QRegularExpression call(
            R"(^\$\("form#order #upload1_container"\)\.bvnFileUpload\(\{ (.*) \}\);\r\n$)");
        const QRegularExpressionMatch match = call.match(writer.GetScript());
        // A mismatch is recorded without stopping, and the function then returns an empty string,
        // so the caller's own check usually fails as well.
        EXPECT_TRUE(match.hasMatch()) << writer.GetScript().toStdString();
        return match.captured(1);
    }

    QString WriteOptions()
    {
        // A new writer for each call keeps the script down to a single plug-in start, as
        // PluginOptions demands.
        CPageElementWriter writer("order");
        writer.SetFormProcScriptURL("https://example.com/proc.php");
        m_upload.GenerateDivBasedCode(&writer);
        return PluginOptions(writer);
    }

    CFileUploadEx m_upload;
};

} // namespace

TEST_F(FileUploadTest, KindFacts)
{
    CFileElement file;
    CFileUploadEx upload;
    EXPECT_EQ(file.GetElementType(), eFileUpload);
    EXPECT_EQ(file.GetElementNamePrefix(), "FileUpload");
    EXPECT_EQ(file.GetTypeString(), "file");
    // The two kinds differ here: the plain file field answers 0 and the multi-file upload 1,
    // although both count as saveable.
    EXPECT_EQ(file.IsField(), 0);
    EXPECT_TRUE(file.IsSaveableField());
    EXPECT_EQ(file.IsCloneable(), 1);
    EXPECT_TRUE(file.SuggestSaving());
    EXPECT_EQ(CFileElement::GetElementName(), "fileupload");

    EXPECT_EQ(upload.GetElementType(), eFileUploadEx);
    EXPECT_EQ(upload.GetElementNamePrefix(), "upload");
    EXPECT_EQ(upload.GetTypeString(), "upload_ex");
    EXPECT_EQ(upload.IsField(), 1);
    EXPECT_TRUE(upload.IsSaveableField());
    EXPECT_EQ(upload.IsCloneable(), 1);
    EXPECT_TRUE(upload.SuggestSaving());
    EXPECT_EQ(CFileUploadEx::GetObjectName(), "CFileUploadEx");
    EXPECT_EQ(CFileUploadEx::_getClassName(), "CFileUploadEx");
    EXPECT_EQ(CFileUploadEx::GetElementName(), "FileUploadEx");
}

// ---------------------------------------------------------------------------
// Plain file field

TEST_F(FileElementTest, InputBySizeAndTabIndex)
{
    // Size and tab index are left out of the tag when they are zero or negative, so the last case
    // has neither.
    const struct
    {
        int size;
        int tabIndex;
        QString tag;
    } cases[] = {
        {20, 0, "<input type='file' name='Resume' id='Resume' aria-label='Your CV' size='20'>\r\n"},
        {35, 4,
         "<input type='file' name='Resume' id='Resume' aria-label='Your CV' size='35' tabindex='4'>\r\n"},
        {0, 2, "<input type='file' name='Resume' id='Resume' aria-label='Your CV' tabindex='2'>\r\n"},
        {-3, -1, "<input type='file' name='Resume' id='Resume' aria-label='Your CV'>\r\n"},
    };
    for (const auto& c : cases) {
        m_file.SetData(c.size);
        m_file.SetTabIndex(c.tabIndex);
        CPageElementWriter writer("order");
        m_file.GenerateElementTag(&writer);
        EXPECT_EQ(writer.GetHtml(), c.tag) << c.size << " " << c.tabIndex;
        int size = 0;
        // The stored number comes back unchanged, even the -3 that the tag leaves out.
        m_file.GetData(size);
        EXPECT_EQ(size, c.size);
    }
}

TEST_F(FileElementTest, BothLayoutsWriteTheTabIndexOnce)
{
    m_file.SetTabIndex(7);
    // The required rule is what adds the star to the caption and selects the required_field class
    // in the table layout.
    m_file.GetValidationContainer()->AddValidation(eValidationReqdFile, &m_file);

    CPageElementWriter table("order", 1);
    m_file.GenerateCode(&table);
    // The visible label element names the input here, so there is no aria-label; the positioned
    // layout has no such label and writes the attribute.
    EXPECT_EQ(table.GetHtml(),
              "<tr >\r\n"
              "   <td align='right' class='required_field'><label for='Resume'>Your CV*</label></td>\r\n"
              "   <td class='element_label'>\r\n"
              "      <div id='order_Resume_errorloc' class='error_strings'>%order_Resume_errorloc%</div>\r\n"
              "      <input type='file' name='Resume' id='Resume' size='20' tabindex='7'>\r\n"
              "   </td>\r\n"
              "</tr>\r\n");

    CPageElementWriter positioned("order");
    m_file.GenerateDivBasedCode(&positioned);
    EXPECT_EQ(positioned.GetHtml(),
              "<div id='Resume_container' style='position:absolute;left:10px;top:20px'>\r\n"
              "   <input type='file' name='Resume' id='Resume' aria-label='Your CV' size='20' tabindex='7' "
              "style='float:left;width:200px;height:25px'>\r\n"
              "</div>\r\n");
    // A plain file input works without the plug-in, so it asks for no script and no includes.
    EXPECT_TRUE(positioned.GetScript().isEmpty());
    EXPECT_TRUE(positioned.GetIncludes().isEmpty());

    // And once again in a table layout written after the positioned one.
    CPageElementWriter again("order");
    m_file.GenerateElementTag(&again);
    EXPECT_EQ(Count(again.GetHtml(), "tabindex"), 1);
}

TEST_F(FileElementTest, SaveLoadCopyAndCompare)
{
    m_file.SetData(33);
    m_file.SetTabIndex(3);
    m_file.SetPageID(2);
    m_file.GetValidationContainer()->AddValidation(eValidationFileExtension, &m_file);

    CTestArchive archive;
    archive.Save(&m_file);
    const QStringList body = archive.BodyLines();
    // Protects the fixed indexes below from reading past the end of a short body.
    ASSERT_GE(body.size(), 4);
    EXPECT_EQ(body[0], "fileupload.1{");
    // The field base is nested inside the fileupload object, which puts the size second from the
    // end, just before the closing brace.
    EXPECT_EQ(body[1], "PrimitiveFormElement.3{");
    EXPECT_EQ(body[body.size() - 2], "size:33"); // after the field base
    EXPECT_EQ(body.last(), "}");

    CFileElement loaded;
    archive.Load(&loaded);
    int size = 0;
    loaded.GetData(size);
    EXPECT_EQ(size, 33);
    EXPECT_EQ(loaded.GetTabIndex(), 3);
    EXPECT_EQ(loaded.GetPageID(), 2u);
    EXPECT_EQ(loaded.GetValidationContainer()->GetCount(), 1);
    EXPECT_TRUE(loaded.Compare(&m_file));

    CFileElement copy;
    // The target is passed as a plain CFormElement pointer, so the copy depends on its actual
    // kind: 1 for another CFileElement, 0 for the CFileUploadEx further down.
    ASSERT_EQ(m_file.CopyTo(static_cast<CFormElement*>(&copy)), 1);
    copy.GetData(size);
    EXPECT_EQ(size, 33);
    EXPECT_EQ(copy.GetName(), "Resume");
    EXPECT_EQ(copy.GetValidationContainer()->GetCount(), 1);
    EXPECT_TRUE(copy.Compare(&m_file));

    copy.SetData(34);
    EXPECT_FALSE(copy.Compare(&m_file));
    // Restores the size, so the caption is the only difference left in the next comparison.
    copy.SetData(33);
    copy.SetCaption("Other");
    EXPECT_FALSE(copy.Compare(&m_file));

    CFileUploadEx other;
    EXPECT_EQ(m_file.CopyTo(static_cast<CFormElement*>(&other)), 0);
    EXPECT_FALSE(m_file.Compare(&other));
}

// ---------------------------------------------------------------------------
// Multi-file upload

TEST_F(FileUploadExTest, DefaultsAndInitialize)
{
    // A new object is used, because the fixture's upload already has a name and caption.
    CFileUploadEx upload;
    EXPECT_EQ(upload.GetButtonLabel(), "Upload File ...");
    EXPECT_EQ(upload.GetDropzoneLabel(), "File Drop Zone");
    EXPECT_EQ(upload.GetErrorboxLabel(), "Error");
    ASSERT_NE(upload.GetStyle(), nullptr);
    EXPECT_EQ(upload.GetStyle()->GetDocIconPath(),
              "/opt/brevanto/js/upload/css/images/1325057384_document.png");
    // The constructor adds no limits; Initialize adds the two defaults.
    EXPECT_EQ(upload.GetValidationContainer()->GetCount(), 0);

    upload.SetName("upload1");
    upload.Initialize();
    CValidationContainer* rules = upload.GetValidationContainer();
    // The order matters for the casts below: the file count rule is at index 0 and the size rule
    // at index 1.
    ASSERT_EQ(rules->GetCount(), 2);
    auto* maxFiles = dynamic_cast<CValidationMaxNumFiles*>(rules->GetAt(0));
    auto* fileSize = dynamic_cast<CValidationFileSize*>(rules->GetAt(1));
    ASSERT_NE(maxFiles, nullptr);
    ASSERT_NE(fileSize, nullptr);
    EXPECT_EQ(maxFiles->GetMaxFiles(), 2);
    // Both variables start with values other than the expected 2 megabytes, so the check proves
    // that GetMaxSize writes them both.
    int size = 0;
    CValidationFileSize::FileSizeType unit = CValidationFileSize::eKiloBytes;
    fileSize->GetMaxSize(size, unit);
    EXPECT_EQ(size, 2);
    EXPECT_EQ(unit, CValidationFileSize::eMegaBytes);
    // The rules come with default error texts; the wording is left open and only has to be
    // non-empty.
    EXPECT_FALSE(maxFiles->GetErrorString().isEmpty());
    EXPECT_FALSE(fileSize->GetErrorString().isEmpty());
}

TEST_F(FileUploadExTest, InitializeKeepsExistingRulesAndTheirTexts)
{
    CValidationContainer* rules = m_upload.GetValidationContainer();
    // With the count rule already there, Initialize has just the size rule to add. The second call
    // must add nothing, so the total stays at two.
    rules->AddValidation(eValidationMaxNumFiles, &m_upload);
    rules->GetAt(0)->SetErrorString("Too many!");
    m_upload.Initialize();
    m_upload.Initialize();
    ASSERT_EQ(rules->GetCount(), 2);
    EXPECT_EQ(rules->GetAt(0)->GetErrorString(), "Too many!");
    EXPECT_EQ(dynamic_cast<CValidationMaxNumFiles*>(rules->GetAt(0))->GetMaxFiles(), 2);
}

TEST_F(FileUploadExTest, PositionedLayout)
{
    CPageElementWriter writer("order");
    writer.SetFormProcScriptURL("https://example.com/proc.php");
    m_upload.SetTabIndex(9); // the plug-in's widget takes no tab index
    m_upload.GenerateDivBasedCode(&writer);

    // The input carries no position or size of its own; these sit on the container, which is also
    // the element the plug-in is started on.
    EXPECT_EQ(writer.GetHtml(),
              "<div id='upload1_container' class='bvn_upload_container' "
              "style='position:absolute;left:10px;top:100px;width:300px;height:120px'>\r\n"
              "   <input type='file' id='upload1' name='upload1' aria-label='Attachments'>\r\n"
              "</div>\r\n");
    // Scripts, then style sheets, all from the script folder.
    EXPECT_EQ(
        writer.GetIncludes(),
        QStringList({"/opt/brevanto/js/jquery/jquery-1.7.2.min.js", "/opt/brevanto/js/jquery.zun.utils.js",
                     "/opt/brevanto/js/upload/vendor/jquery.ui.widget.js",
                     "/opt/brevanto/js/upload/jquery.iframe-transport.js",
                     "/opt/brevanto/js/upload/jquery.fileupload.js",
                     "/opt/brevanto/js/upload/jquery.bvn.upload.js", "/opt/brevanto/js/qTip/jquery.qtip.js",
                     "/opt/brevanto/js/upload/css/bvn-fileupload.css",
                     "/opt/brevanto/js/qTip/jquery.qtip.css"}));
    EXPECT_EQ(writer.GetScript(), "$(\"form#order #upload1_container\").bvnFileUpload({ "
                                  "name:\"upload1\",url:\"https://example.com/proc.php\",docicon:\"" +
                                      kDocIcon + "\" });\r\n");
    EXPECT_TRUE(writer.GetErrors().isEmpty());
}

TEST_F(FileUploadExTest, IncludesComeFromTheScriptFolderExceptJQuery)
{
    // This writer keeps the calls as they were made, before paths are resolved: jQuery is asked
    // for by a symbolic name with flag 0, the other files by relative path with flag 1.
    CRecordingElementWriter writer;
    writer.SetFormName("order");
    m_upload.GenerateDivBasedCode(&writer);
    QStringList includes;
    for (const QString& call : writer.GetCalls()) {
        // Filtering keeps the call order. The upload style sheet is requested before the qTip
        // script, whereas the page writer lists all scripts first.
        if (call.startsWith("Include"))
            includes.append(call);
    }
    EXPECT_EQ(includes, QStringList({"IncludeJSFile(JQueryJSFile,0)", "IncludeJSFile(jquery.zun.utils.js,1)",
                                     "IncludeJSFile(upload/vendor/jquery.ui.widget.js,1)",
                                     "IncludeJSFile(upload/jquery.iframe-transport.js,1)",
                                     "IncludeJSFile(upload/jquery.fileupload.js,1)",
                                     "IncludeJSFile(upload/jquery.bvn.upload.js,1)",
                                     "IncludeStylesheetFile(upload/css/bvn-fileupload.css,0,1)",
                                     "IncludeJSFile(qTip/jquery.qtip.js,1)",
                                     "IncludeStylesheetFile(qTip/jquery.qtip.css,0,1)"}));
    // The icon copy does not start with "Include", so the list above leaves it out and it is
    // checked separately.
    EXPECT_TRUE(writer.GetCalls().contains(
        "CopyIncludedImageFile(/opt/brevanto/js/upload/css/images/1325057384_document.png)"));
}

TEST_F(FileUploadExTest, LabelsOnlyWhenChanged)
{
    const QString base = "name:\"upload1\",url:\"https://example.com/proc.php\",docicon:\"" + kDocIcon + "\"";
    // A label becomes an option when it differs from its default. The comparison is case-sensitive
    // and an empty text counts as a change, as the last case shows; that case also needs its
    // quotes escaped for the script string.
    const struct
    {
        QString button;
        QString dropzone;
        QString error;
        QString extra;
    } cases[] = {
        {"Upload File ...", "File Drop Zone", "Error", ""},
        {"Choose...", "File Drop Zone", "Error", ",button_label:\"Choose...\""},
        {"Upload File ...", "Drop here", "Oops", ",dropzone_label:\"Drop here\",error_txt:\"Oops\""},
        {"upload file ...", "", "Say \"no\"",
         ",button_label:\"upload file ...\",dropzone_label:\"\",error_txt:\"Say \\\"no\\\"\""},
    };
    for (const auto& c : cases) {
        m_upload.SetLabels(c.button, c.dropzone, c.error);
        EXPECT_EQ(WriteOptions(), base + c.extra) << c.button.toStdString();
    }
}

TEST_F(FileUploadExTest, UnconditionalLimitsGoToThePlugin)
{
    CValidationContainer* rules = m_upload.GetValidationContainer();
    auto* maxFiles = dynamic_cast<CValidationMaxNumFiles*>(rules->IncludeValidation(eValidationMaxNumFiles));
    auto* fileSize = dynamic_cast<CValidationFileSize*>(rules->IncludeValidation(eValidationFileSize));
    auto* extensions =
        dynamic_cast<CValidationFileExtension*>(rules->IncludeValidation(eValidationFileExtension));
    // Each cast gives null if the rule has another type, so all three are checked before use.
    ASSERT_TRUE(maxFiles && fileSize && extensions);
    maxFiles->SetMaxFiles(5);
    maxFiles->SetErrorString("At most 5");
    // The plug-in's limit is in kilobytes: 3 megabytes become 3 * 1024 = 3072.
    fileSize->SetMaxSize(3, CValidationFileSize::eMegaBytes);
    fileSize->SetErrorString("Too \"big\"");
    extensions->SetExtensions("pdf;doc");
    extensions->SetErrorString("Wrong kind");

    const QString base = "name:\"upload1\",url:\"https://example.com/proc.php\",docicon:\"" + kDocIcon + "\"";
    EXPECT_EQ(WriteOptions(), base + ",max_num_files:5,error_txt_max_num:\"At most 5\""
                                     ",max_file_size:3072,error_txt_max_size:\"Too \\\"big\\\"\""
                                     ",valid_extensions:\"pdf;doc\",error_txt_extension:\"Wrong kind\"");

    // Numbers ignore the user's locale (a German one would group 3072 as 3.072).
    {
        const CGermanLocaleScope german;
        // 3000 * 1024 = 3072000, a number long enough for a locale to add group separators. The
        // German locale applies until the end of this block.
        fileSize->SetMaxSize(3000, CValidationFileSize::eMegaBytes);
        const QString options = WriteOptions();
        EXPECT_TRUE(options.contains(",max_file_size:3072000,")) << options.toStdString();
    }

    // A limit given in kilobytes is passed on without conversion.
    fileSize->SetMaxSize(500, CValidationFileSize::eKiloBytes);
    fileSize->SetErrorString("Too big");
    EXPECT_TRUE(WriteOptions().contains(",max_file_size:500,error_txt_max_size:\"Too big\","));

    // A limit with a condition stays a validator call only.
    maxFiles->GetValidationCondition()->SetData("Other", eCondChecked, QString());
    // Now both the count and the extension rule have conditions, so the size rule is the only one
    // still expected among the options.
    extensions->GetValidationCondition()->SetData("Other", eCondEquals, "x");
    EXPECT_EQ(WriteOptions(), base + ",max_file_size:500,error_txt_max_size:\"Too big\"");
}

TEST_F(FileUploadExTest, FailedIconCopyLeavesAnEmptyReference)
{
    CPageElementWriter writer("order");
    // Generation has to go on when the copy fails, leaving docicon empty. The url is empty too,
    // because this test sets no script address.
    writer.SetCopyImageFails(true);
    m_upload.GenerateDivBasedCode(&writer);
    EXPECT_TRUE(PluginOptions(writer).startsWith("name:\"upload1\",url:\"\",docicon:\"\""));
}

TEST_F(FileUploadExTest, TableLayoutHoldsTheUploadWidgetInItsCell)
{
    CPageElementWriter writer("order", 1);
    writer.SetFormProcScriptURL("https://example.com/proc.php");
    // Adds the two default limits, which is where max_num_files:2 in the options comes from.
    m_upload.Initialize();
    m_upload.GenerateCode(&writer);
    EXPECT_EQ(
        writer.GetHtml(),
        "<tr >\r\n"
        "   <td align='right' class='normal_field'><label for='upload1'>Attachments</label></td>\r\n"
        "   <td class='element_label'>\r\n"
        "      <div id='order_upload1_errorloc' class='error_strings'>%order_upload1_errorloc%</div>\r\n"
        "      <div id='upload1_container' class='bvn_upload_container'>\r\n"
        "         <input type='file' id='upload1' name='upload1'>\r\n"
        "      </div>\r\n"
        "   </td>\r\n"
        "</tr>\r\n");
    // Seven scripts and two style sheets, the same number as in the positioned layout.
    EXPECT_EQ(writer.GetIncludes().size(), 9);
    EXPECT_TRUE(PluginOptions(writer).contains(",max_num_files:2,"));
    EXPECT_TRUE(writer.AllTagsClosed());
}

TEST_F(FileUploadExTest, SaveAndLoad)
{
    m_upload.SetLabels("Pick files", "Drop them", "Problem");
    m_upload.Initialize();
    m_upload.SetTabIndex(4);

    CTestArchive archive;
    archive.Save(&m_upload);
    const QStringList body = archive.BodyLines();
    // The field base follows the upload's own object, at the same level.
    const QStringList own = {
        "CFileUploadEx.2{", "ButtonLabel:1", "Pick files", "DropZoneLabel:1",        "Drop them",
        "ErrorLabel:1",     "Problem",       "}",          "PrimitiveFormElement.3{"};
    ASSERT_GE(body.size(), own.size());
    EXPECT_EQ(body.mid(0, own.size()), own);

    CFileUploadEx loaded;
    archive.Load(&loaded);
    EXPECT_EQ(loaded.GetButtonLabel(), "Pick files");
    EXPECT_EQ(loaded.GetDropzoneLabel(), "Drop them");
    EXPECT_EQ(loaded.GetErrorboxLabel(), "Problem");
    EXPECT_EQ(loaded.GetName(), "upload1");
    // The tab index is saved and loaded even though the upload's markup does not show it.
    EXPECT_EQ(loaded.GetTabIndex(), 4);
    EXPECT_EQ(loaded.GetValidationContainer()->GetCount(), 2);
    EXPECT_TRUE(loaded.Compare(&m_upload));
}

TEST_F(FileUploadExTest, VersionOneObjectKeepsTheDefaultLabels)
{
    m_upload.SetLabels("Pick files", "Drop them", "Problem");
    CTestArchive archive;
    archive.Save(&m_upload);
    QStringList body = archive.BodyLines();
    const qsizetype start = body.indexOf("CFileUploadEx.2{");
    // The edits below use fixed positions, so the upload's header has to be the first line.
    ASSERT_EQ(start, 0);
    // Each label takes two lines, its key and its text, so three labels fill the lines at index 1
    // to 6.
    body.remove(1, 6); // the three labels
    body[0] = "CFileUploadEx.1{";
    ASSERT_TRUE(archive.SetBodyLines(body));

    CFileUploadEx loaded;
    archive.Load(&loaded);
    EXPECT_EQ(loaded.GetButtonLabel(), "Upload File ...");
    EXPECT_EQ(loaded.GetDropzoneLabel(), "File Drop Zone");
    EXPECT_EQ(loaded.GetErrorboxLabel(), "Error");
    // The field base still loads after the shortened object, so the name and caption are kept
    // while the labels fall back to their defaults.
    EXPECT_EQ(loaded.GetName(), "upload1");
    EXPECT_EQ(loaded.GetCaption(), "Attachments");
}

TEST_F(FileUploadExTest, CopiesKeepTheLabels)
{
    m_upload.SetLabels("Pick files", "Drop them", "Problem");
    m_upload.Initialize();

    CFileUploadEx copy;
    ASSERT_EQ(m_upload.CopyTo(static_cast<CFormElement*>(&copy)), 1);
    EXPECT_EQ(copy.GetButtonLabel(), "Pick files");
    EXPECT_EQ(copy.GetDropzoneLabel(), "Drop them");
    EXPECT_EQ(copy.GetErrorboxLabel(), "Problem");
    EXPECT_EQ(copy.GetName(), "upload1");
    EXPECT_EQ(copy.GetValidationContainer()->GetCount(), 2);
    // The copy has its own style object; only the values are shared.
    EXPECT_NE(copy.GetStyle(), m_upload.GetStyle());
    EXPECT_TRUE(copy.Compare(&m_upload));

    // Each label counts in the comparison.
    const QString labels[3] = {"Pick files", "Drop them", "Problem"};
    for (int changed = 0; changed < 3; ++changed) {
        // Starts from the unchanged texts each time, so exactly one label differs in each round.
        QString l[3] = {labels[0], labels[1], labels[2]};
        l[changed] += "!";
        copy.SetLabels(l[0], l[1], l[2]);
        EXPECT_FALSE(copy.Compare(&m_upload)) << changed;
    }

    // The copy constructor is tested apart from CopyTo and must also create a separate style.
    const CFileUploadEx valueCopy(m_upload);
    EXPECT_EQ(valueCopy.GetDropzoneLabel(), "Drop them");
    EXPECT_NE(valueCopy.GetStyle(), nullptr);
    EXPECT_NE(valueCopy.GetStyle(), m_upload.GetStyle());

    CFileElement file;
    // A plain file field is another kind, so the copy is refused and the comparison is false, the
    // same as in the opposite direction.
    EXPECT_EQ(m_upload.CopyTo(static_cast<CFormElement*>(&file)), 0);
    EXPECT_FALSE(m_upload.Compare(&file));
}
