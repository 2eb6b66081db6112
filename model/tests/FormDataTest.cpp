/*
 * Checks how a form document behaves when new, saved, loaded, reset and asked about its derived
 * settings. Most tests build a CFormData, write it through the fixture's archive, and load the
 * text into a second document to compare. To imitate older or damaged files, tests take the saved
 * body lines, change object versions, cut out keys or whole objects with the helpers at the top,
 * and put the lines back before loading. The archive m_file is shared by these steps, so a load
 * reads what was last written or set there. The expected values therefore depend on the current
 * save format as well as on the loader.
 */
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "CheckboxGroup.h"
#include "Conditions.h"
#include "CustomPageCode.h"
#include "EnhArchiver.h"
#include "FileUpload.h"
#include "FormBoxStyles.h"
#include "FormData.h"
#include "FormElementFactory.h"
#include "FormLocale.h"
#include "FormPages.h"
#include "FormSecurity.h"
#include "FormStyle2.h"
#include "GenericTextStyle.h"
#include "HTMLFont.h"
#include "ListElements.h"
#include "Logger.h"
#include "ModelTestUtils.h"
#include "ParseInfo.h"
#include "PayPalSettings.h"
#include "SimpleBorderStyle.h"
#include "SpecialFields.h"
#include "TestArchive.h"
#include "TextBlock.h"
#include "TextBox.h"
#include "Validation.h"
#include "VisualFormStyle.h"
#include "qtprinters.h"

namespace {

// Used both when the document is filled and when the reloaded rule is checked, so the two texts
// cannot drift apart.
const char kEmailMessage[] = "Please give your e-mail address";

// Gives the names in container order, so comparing two such lists checks the order of the elements
// as well as which ones exist.
QStringList NamesOf(CFormData& form)
{
    QStringList names;
    CFormElementContainer* elements = form.GetElementContainer();
    for (int i = 0; i < elements->GetElementCount(); ++i)
        names.append(elements->GetElementAt(i)->GetName());
    return names;
}

// Removes the object that starts at the first line "name.N{" with everything
// up to its closing line; false when there is none.
bool RemoveFormObject(QStringList& lines, const QString& name)
{
    // The name goes into the pattern unescaped, so it must not hold characters with a meaning in
    // regular expressions. Only the first match counts; later objects of the same name stay.
    const qsizetype start = lines.indexOf(QRegularExpression("^" + name + "\\.\\d+\\{$"));
    if (start < 0)
        return false;
    // Counts open objects so that nested ones go along with their parent. For the lines "a.1{",
    // "b.1{", "x:1", "}", "}" the depth runs 1, 2, 2, 1, 0 and all five are removed. A closing
    // line must be exactly "}", so a text such as "a { color: red; }" changes nothing.
    int depth = 0;
    for (qsizetype i = start; i < lines.size(); ++i) {
        if (lines[i].endsWith(QLatin1Char('{')))
            ++depth;
        else if (lines[i] == QLatin1String("}"))
            --depth;
        if (depth == 0) {
            // Both ends are included: with start 4 and the closing line at 8, five lines go.
            lines.remove(start, i - start + 1);
            return true;
        }
    }
    // Reached when the object is never closed; the lines are then still unchanged, as removal
    // happens only at depth 0.
    return false;
}

// The index just past the object that starts at index.
qsizetype EndOfObject(const QStringList& lines, qsizetype index)
{
    int depth = 0;
    for (qsizetype i = index; i < lines.size(); ++i) {
        if (lines[i].endsWith(QLatin1Char('{')))
            ++depth;
        else if (lines[i] == QLatin1String("}"))
            --depth;
        // A line that opens nothing leaves the depth at 0, so a plain key line counts as an object
        // of one line and the result is index + 1.
        if (depth == 0)
            return i + 1;
    }
    // Without a closing line the object is taken to run to the end of the text.
    return lines.size();
}

// Removes the first value of that key: a number, or a text with its lines
// (and the end line that follows texts of two lines or more).
void RemoveKey(QStringList& lines, const QString& key, bool text = false)
{
    // The part after the colon must be a whole number: the value itself, or for a text the number
    // of lines that follow. A missing key fails the test, but the assertion leaves just this
    // helper, and the caller goes on with its lines unchanged.
    const qsizetype at = lines.indexOf(QRegularExpression("^" + key + ":-?\\d+$"));
    ASSERT_GE(at, 0) << key.toStdString();
    qsizetype count = 1;
    if (text) {
        // Skips the key and its colon to read the line count. A count of 0 removes just the key
        // line, 1 removes two lines, and 2 removes four: the key, both text lines and the end
        // line.
        const int textLines = lines[at].mid(key.size() + 1).toInt();
        count += textLines + (textLines >= 2 ? 1 : 0);
    }
    lines.remove(at, count);
}

// The factory lives only for this call while the element goes on to be used by the caller, which
// has to hand it to a container.
CFormElement* MakeKind(EElementType type)
{
    CFormElementFactory factory;
    return factory.CreateFormElement(type);
}

// Googletest builds a new fixture for each test, so a file sign, version or body set by one test
// does not reach the next.
class FormDataTest : public ::testing::Test
{
protected:
    // Documents are saved as projects, the kind of file the program writes.
    void SetUp() override { m_file.SetFileSign(QStringLiteral("quillworks")); }

    // A document with every part away from its defaults.
    static void FillDocument(CFormData& form)
    {
        // Values are picked to differ from those of a new document, for instance method 0 instead
        // of 1 and 640 by 900 instead of 300 by 400. A setting that saving or loading dropped
        // would otherwise come back as its default and go unnoticed.
        form.SetFormName(QStringLiteral("Contact"));
        form.SetFormHeading(QStringLiteral("Contact us"));
        form.SetFormOptions(eLookNFeelCustom, 0);
        form.SetActionURL(QStringLiteral("https://example.com/act.php"));
        form.SetFormMethod(0);
        form.SetCustomValidation(QStringLiteral("function check(){ return true; }"));
        form.SetWhen2Validate(eValidateOnSubmit);
        form.SetEncType(QStringLiteral("multipart/form-data"));
        form.SetValidationMessageStyle(eValidationMsgBoxAboveForm);
        form.SetFormSize(640, 900);
        form.SetVisualEdit(0);
        form.SetMessagePos(eValidationMsgAbove);
        form.BlockFormNameUpdate(true);
        form.GetFormStyle()->SetMandatoryIndicator(QStringLiteral("(required)"));

        CFormElementContainer* elements = form.GetElementContainer();
        auto* email = new CTextBox;
        email->SetName(QStringLiteral("Email"));
        email->SetCaption(QStringLiteral("E-mail"));
        email->SetElementRect(10, 20, 210, 45);
        CValidationContainer* rules = email->GetValidationContainer();
        // The rule has to be added first, because its message is set through a lookup by rule
        // type.
        rules->AddValidation(eValidationReqdField, email);
        rules->GetValidation(eValidationReqdField)->SetErrorString(QString::fromLatin1(kEmailMessage));
        elements->AddElement(email);

        auto* topics = new CCheckboxGroup;
        topics->SetName(QStringLiteral("Topics"));
        topics->AddItem(1, QStringLiteral("News"), QStringLiteral("news"));
        topics->AddItem(0, QStringLiteral("Offers"), QStringLiteral("offers"));
        topics->SetElementRect(10, 60, 210, 120);
        elements->AddElement(topics);

        auto* country = new CDropdownList;
        country->SetName(QStringLiteral("Country"));
        country->AddItem(0, QStringLiteral("Germany"), QStringLiteral("de"));
        elements->AddElement(country);
        // These kinds are added as the factory makes them, without names or settings of their own
        // here, and are placed on no page. They widen the mix of element objects in the saved
        // text.
        for (EElementType type : {eMultilineText, eSingleCheckBox, eHidden, eDecimalField, eSubmitButton})
            elements->AddElement(MakeKind(type));

        CFormPageContainer* pages = form.GetPageContainer();
        // A new document has no pages, so this call creates page 0. The page inserted at index 1
        // below depends on that and brings the count to 2.
        CFormPage* first = pages->GetCreatePage(0);
        first->SetPageTitle(QStringLiteral("About you"));
        first->SetPageSize(640, 900);
        // The element is already in the document's container; the page is given the same pointer.
        first->AddElement(email);
        auto* section = new CFormSectionData;
        section->SetRect(50, 130);
        CConditionalValidation condition;
        // The condition refers to the element by name and not by pointer, so this text has to
        // match the name set above.
        condition.SetData(QStringLiteral("Email"), eCondNotEmpty, QString());
        section->GetConditions()->Add(&condition);
        first->AddSection(section);
        auto* second = new CFormPage;
        second->SetPageTitle(QStringLiteral("Topics"));
        second->SetPageSize(500, 1000);
        second->SetShowOnCondition(true);
        // Places Topics on the page with index 1, which the reload test looks up again by element.
        second->AddElement(topics);
        pages->InsertPage(1, second);

        form.GetCustomClientsideCode()->SetCustomCSS(QStringLiteral("a { color: red; }"));
        form.GetCustomClientsideCode()->SetCustomJS(QStringLiteral("var x = 1;"));
        form.GetFormPersistData()->SetSavedMessage(QStringLiteral("Saved. Resume at {link}"));
        form.GetLocaleInfoW()->SetLocaleName(QStringLiteral("de-DE"));
        form.GetLocaleInfoW()->SetDateFormatEx(QStringLiteral("dd.MM.yyyy"));
        form.GetLocaleInfoW()->SetFirstDayOfWeek(1);
        form.GetServerSideData()->SetErrorEmail(QStringLiteral("errors@example.com"));
        form.GetServerSideData()->SetDefaultTimeZone(QStringLiteral("Europe/Berlin"));
        form.GetOutputConfig()->SetCreateNewPage(QStringLiteral("contact.html"));
        form.GetOutputConfig()->SetPageTemplateRequired(1);

        // What loading does, so that a reload writes the same text.
        form.InitVisualStyleForAllElements();
    }

    // The flag goes straight to Save: 0 writes an ordinary document, 1 is what the template test
    // uses.
    void SaveForm(CFormData& form, int templateFlag = 0)
    {
        m_file.Write([&](CAbstractArchiver* ar) { form.Save(ar, templateFlag); });
    }
    // Returns the archive's error number, where 0 means success. LoadDocument counts the other way
    // round, with 1 for success.
    int LoadForm(CFormData& form, int templateFlag = 0)
    {
        return m_file.ReadError([&](CAbstractArchiver* ar) { form.Load(ar, templateFlag); });
    }
    // Writes to an archive of its own so that the text in m_file stays as it was. The sign must be
    // the one from SetUp, or the two texts would not be written under the same conditions.
    QStringList TextOf(CFormData& form)
    {
        CTestArchive file;
        file.SetFileSign(QStringLiteral("quillworks"));
        file.Write([&](CAbstractArchiver* ar) { form.Save(ar, 0); });
        return file.BodyLines();
    }

    // Declared before m_file, so it is created first and destroyed last. Documents made inside a
    // test body are locals and are gone before either member.
    CColorFactoryScope m_colors;
    // Carries the text between SaveForm, the line edits and LoadForm.
    CTestArchive m_file;
};

TEST_F(FormDataTest, NewDocumentHasTheDefaultsOfAnEmptyForm)
{
    CFormData form;
    int lookNFeel = 0;
    int serverSide = 0;
    form.GetFormOptions(lookNFeel, serverSide);
    // Plain numbers are used here instead of the enumerators, which ties the test to the stored
    // values: renumbering an enumerator together with its default would still fail.
    EXPECT_EQ(form.GetFormMethod(), 1);
    EXPECT_EQ(lookNFeel, 1);
    EXPECT_EQ(serverSide, 1);
    EXPECT_EQ(form.GetWhen2Validate(), 3);
    EXPECT_EQ(form.GetValidationMessageStyle(), 3);
    EXPECT_EQ(form.GetMessagePos(), 1);
    EXPECT_EQ(form.IsVisualEditEnabled(), 1);
    int width = 0;
    int height = 0;
    form.GetFormSize(&width, &height);
    EXPECT_EQ(width, 300);
    EXPECT_EQ(height, 400);
    EXPECT_EQ(form.GetParseInfo(), nullptr);
    EXPECT_EQ(form.IsParsed(), 0);
    EXPECT_TRUE(form.GetFormName().isEmpty());
    EXPECT_FALSE(form.IsFormNameUpdateBlocked());
    // A new document is not without elements: it already holds these eight special fields, in this
    // order.
    EXPECT_EQ(NamesOf(form),
              (QStringList{"FormSubmissionTime", "FormSubmissionDate", "VisitorsIP", "FormRefererPage",
                           "UserAgent", "VisitorsOperatingSystem", "VisitorsBrowser", "UniqueID"}));
    // The special fields do not count as elements here, or a new document would answer true.
    EXPECT_FALSE(form.IsElementsPresent());
    ASSERT_NE(form.GetFormStyle2(), nullptr);
    ASSERT_NE(form.GetCustomClientsideCode(), nullptr);
    ASSERT_NE(form.GetFormPersistData(), nullptr);
    ASSERT_NE(form.GetLocaleInfoW(), nullptr);
    EXPECT_TRUE(form.GetLocaleInfoW()->IsDefault());
    EXPECT_EQ(form.GetPageContainer()->GetPageCount(), 0);
    EXPECT_EQ(form.GetVarNameSettings(), form.GetServerSideData()->GetVarNameSettings());
}

TEST_F(FormDataTest, SavedDocumentLoadsBackEqualWithItsElementOrder)
{
    CFormData source;
    FillDocument(source);
    SaveForm(source);
    const QStringList saved = m_file.BodyLines();
    ASSERT_FALSE(saved.isEmpty());
    // Ties the test to object version 12 as the one being written. Raising the version means
    // changing this line, and the tests that lower the version then have to remove whatever the
    // new one adds.
    EXPECT_EQ(saved.first(), QStringLiteral("formdata.12{"));

    CFormData loaded;
    ASSERT_EQ(LoadForm(loaded), 0);
    // The checks by name show which setting was lost. The comparison of the whole text at the end
    // covers what they leave out, and it can hold only because FillDocument has already prepared
    // the visual styles as loading does.
    EXPECT_EQ(loaded.GetFormName(), QStringLiteral("Contact"));
    EXPECT_EQ(loaded.GetFormHeading(), QStringLiteral("Contact us"));
    EXPECT_EQ(loaded.GetLooknFeelSupport(), eLookNFeelCustom);
    EXPECT_EQ(loaded.NeedServerSideProcessing(), 0);
    EXPECT_EQ(loaded.GetActionURL(), QStringLiteral("https://example.com/act.php"));
    EXPECT_EQ(loaded.IsFormMethodPost(), 0);
    EXPECT_EQ(loaded.GetCustomValidation(), source.GetCustomValidation());
    EXPECT_EQ(loaded.GetWhen2Validate(), eValidateOnSubmit);
    EXPECT_EQ(loaded.GetEncType(), QStringLiteral("multipart/form-data"));
    EXPECT_EQ(loaded.GetValidationMessageStyle(), eValidationMsgBoxAboveForm);
    EXPECT_EQ(loaded.GetFormWidth(), 640);
    EXPECT_EQ(loaded.GetFormHeight(), 900);
    EXPECT_EQ(loaded.IsVisualEditEnabled(), 0);
    EXPECT_EQ(loaded.GetMessagePos(), eValidationMsgAbove);
    EXPECT_TRUE(loaded.IsFormNameUpdateBlocked());
    EXPECT_EQ(loaded.GetFormStyle()->GetMandatoryIndicator(), QStringLiteral("(required)"));

    // Has to pass before the loop: equal lists mean equal counts and order, so index i names the
    // same element in both documents.
    ASSERT_EQ(NamesOf(loaded), NamesOf(source));
    for (int i = 0; i < source.GetElementContainer()->GetElementCount(); ++i) {
        CFormElement* expected = source.GetElementContainer()->GetElementAt(i);
        EXPECT_TRUE(expected->Compare(loaded.GetElementContainer()->GetElementAt(i)))
            << expected->GetName().toStdString();
    }
    CValidation* required =
        loaded.GetElementContainer()->GetElementByName("Email")->GetValidationContainer()->GetValidation(
            eValidationReqdField);
    // The rule must exist before its message can be read; a null result would otherwise crash the
    // test instead of failing it.
    ASSERT_NE(required, nullptr);
    EXPECT_EQ(required->GetErrorString(), QString::fromLatin1(kEmailMessage));

    CFormPageContainer* pages = loaded.GetPageContainer();
    ASSERT_EQ(pages->GetPageCount(), 2);
    EXPECT_EQ(pages->GetPage(0)->GetPageTitle(), QStringLiteral("About you"));
    EXPECT_EQ(pages->GetPage(0)->GetSectionCount(), 1);
    // The page's id has to come from the file and not be given out anew on loading. The form id
    // further down is held to the same rule.
    EXPECT_EQ(pages->GetPage(1)->GetPageID(), source.GetPageContainer()->GetPage(1)->GetPageID());
    // The position counts from 0, so 1 is the second page, where FillDocument put Topics.
    EXPECT_EQ(pages->GetPageOfElement(loaded.GetElementContainer()->GetElementByName("Topics")), 1);
    EXPECT_EQ(loaded.GetLocaleInfoW()->GetLocaleName(), QStringLiteral("de-DE"));
    EXPECT_EQ(loaded.GetFormPersistData()->GetSavedMessage(), QStringLiteral("Saved. Resume at {link}"));
    EXPECT_EQ(loaded.GetCustomClientsideCode()->GetCustomJS(), QStringLiteral("var x = 1;"));
    EXPECT_EQ(loaded.GetServerSideData()->GetFormID(), source.GetServerSideData()->GetFormID());
    EXPECT_EQ(loaded.GetServerSideData()->GetDefaultTimeZone(), QStringLiteral("Europe/Berlin"));
    EXPECT_EQ(loaded.IsPageTemplateRequired(), 1);

    // Everything else: the loaded document writes what the source wrote.
    EXPECT_EQ(TextOf(loaded), saved);
}

// The text places a loaded document holds were measured for what the texts
// are drawn with as it loads: they stay current until anything of that
// changes, wherever it is changed (a text kind's font, the text, its size).
TEST_F(FormDataTest, LoadedTextPlacesAreCurrentUntilWhatTheTextIsDrawnWithChanges)
{
    // Each case makes one change to a loaded document or its label. The first changes nothing and
    // serves as the control: without it, a check that always answered "not current" would pass the
    // rest.
    const struct
    {
        const char* what;
        std::function<void(CFormData&, CTextBlock&)> change;
    } cases[] = {
        {"nothing", [](CFormData&, CTextBlock&) {}},
        {"the labels' font size",
         [](CFormData& f, CTextBlock&) {
             // Changes the style the document keeps for labels and leaves the text block itself
             // alone, so the block can notice it only by comparing with the form style it is
             // handed.
             auto* labels = dynamic_cast<CGenericTextStyle*>(
                 f.GetFormStyle2()->GetElementStyle(CFormStyle2::eLabelStyle));
             labels->GetFont()->SetFontSize(QStringLiteral("24"), QStringLiteral("px"));
         }},
        {"the headings' face",
         [](CFormData& f, CTextBlock&) {
             // The block under test is a field label, yet changing the heading style is also
             // expected to make its place out of date. The check therefore is not limited to the
             // style of the block's own kind.
             auto* headings = dynamic_cast<CGenericTextStyle*>(
                 f.GetFormStyle2()->GetElementStyle(CFormStyle2::eHeadingStyle));
             headings->GetFont()->SetFontFace(QStringLiteral("DejaVu Serif"));
         }},
        {"the text", [](CFormData&, CTextBlock& t) { t.SetText(QStringLiteral("Your full name")); }},
        {"the width", [](CFormData&, CTextBlock& t) { t.SetElementRect(20, 20, 200, 40); }},
    };
    CFormData source;
    // A new document already has this on; setting it here keeps the test independent of that
    // default.
    source.SetVisualEdit(1);
    auto* label = dynamic_cast<CTextBlock*>(CFormElementFactory().CreateFormElement(eFieldLabel));
    ASSERT_NE(label, nullptr);
    label->SetName(QStringLiteral("nameLabel"));
    label->SetText(QStringLiteral("Name"));
    label->SetElementRect(20, 20, 120, 40);
    // The place is set by hand and not measured from a font. It still has to count as current
    // right after loading, because loading takes the stored place as valid for the styles loaded
    // with it.
    label->SetTextBoundingRect(60, 2, 100, 18);
    source.GetElementContainer()->AddElement(label);
    source.InitVisualStyleForAllElements();
    SaveForm(source);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh document per case keeps the changes from adding up, so each one is tested
        // against the saved state.
        CFormData loaded;
        ASSERT_EQ(LoadForm(loaded), 0);
        auto* text = dynamic_cast<CTextBlock*>(
            loaded.GetElementContainer()->GetElementByName(QStringLiteral("nameLabel")));
        ASSERT_NE(text, nullptr);
        // Makes sure that the place was current beforehand; otherwise the change could not be
        // blamed for the result below.
        ASSERT_TRUE(text->IsPlaceCurrent(loaded.GetFormStyle2()));
        c.change(loaded, *text);
        // Only the control case may leave the place current. The std::string makes the comparison
        // look at the characters, where two char pointers would compare addresses.
        EXPECT_EQ(text->IsPlaceCurrent(loaded.GetFormStyle2()), std::string(c.what) == "nothing");
        // Noting a measurement records the changed style and text as the new basis, so the same
        // block counts as current again.
        text->NotePlaceMeasured(loaded.GetFormStyle2());
        EXPECT_TRUE(text->IsPlaceCurrent(loaded.GetFormStyle2())) << "measured again";
    }
}

TEST_F(FormDataTest, ParsedFlagWithoutParseInfoIsSavedAsNotParsed)
{
    CFormData source;
    // The flag is raised without CreateParseInfo, so there is nothing to save with it. The file
    // must then say 0 and hold no parse object, which keeps the flag and the contents in step.
    source.SetIsParsed(1);
    SaveForm(source);
    const QStringList lines = m_file.BodyLines();
    EXPECT_TRUE(lines.contains(QStringLiteral("isparsed:0")));
    EXPECT_FALSE(lines.filter(QRegularExpression("^formparseinfo\\.")).size() > 0);

    CFormData loaded;
    ASSERT_EQ(LoadForm(loaded), 0);
    EXPECT_EQ(loaded.IsParsed(), 0);
    EXPECT_EQ(loaded.GetParseInfo(), nullptr);
}

TEST_F(FormDataTest, ParseInfoOfAnImportedFormTravelsWithTheDocument)
{
    CFormData source;
    // The returned pointer leads to the document's own parse information, so what is set through
    // it below is what gets saved.
    CFormParseInfo* info = source.CreateParseInfo();
    source.SetParsedSourcePage(QStringLiteral("/home/u/site/contact.html"));
    info->m_nFormTagStart = 120;
    // Of the three numbers it is the second, 160, that the lookup at the end has to give back as
    // the end of the tag.
    info->GetElementParseInfoMap()->AddElementInfo(QStringLiteral("Email"), QString(), 130, 160, 140);
    // This time the flag has its parse information behind it, so it survives saving.
    source.SetIsParsed(1);
    SaveForm(source);

    CFormData loaded;
    ASSERT_EQ(LoadForm(loaded), 0);
    EXPECT_EQ(loaded.IsParsed(), 1);
    ASSERT_NE(loaded.GetParseInfo(), nullptr);
    EXPECT_EQ(loaded.GetParsedSourcePage(), QStringLiteral("/home/u/site/contact.html"));
    EXPECT_EQ(loaded.GetParseInfo()->m_nFormTagStart, 120u);
    quint32 tagEnd = 0;
    // The element is looked up with the same name and value it was added with. The null pointer
    // stands for a position that is not asked for.
    EXPECT_TRUE(loaded.GetParseInfo()->GetElementParseInfoMap()->GetElementInfo("Email", QString(), nullptr,
                                                                                &tagEnd));
    EXPECT_EQ(tagEnd, 160u);
}

TEST_F(FormDataTest, VersionOneObjectLoadsWithoutVisualEditPagesAndWithStylesOfTheOldStyle)
{
    CFormData source;
    FillDocument(source);
    // The thickness 7 is set in the old style alone and serves as a marker for where the loaded
    // border width came from.
    source.GetFormStyle()->GetVisualFormStyle()->SetFormBorderThickness(7);
    SaveForm(source);
    QStringList lines = m_file.BodyLines();
    SetObjectVersion(lines, QStringLiteral("formdata"), 1);
    // Lowering the version number is not enough: a version 1 object does not hold these keys, and
    // the loader reads its keys in order, so left-over lines would stand where it expects
    // something else.
    for (const char* key :
         {"FormWidth", "FormHeight", "EnableVisualEdit", "ValidationMessagePos", "BlockFormNameUpdate"})
        RemoveKey(lines, QString::fromLatin1(key));
    // The assertion matters, since an object that was renamed and so not removed would show up
    // later as a load error that is harder to place.
    for (const char* object : {"CFormPageContainer", "CFormStyle2", "CCustomClientSideCode",
                               "CFormPersistenceData", "CLocaleInfo"})
        ASSERT_TRUE(RemoveFormObject(lines, QString::fromLatin1(object))) << object;
    ASSERT_TRUE(m_file.SetBodyLines(lines));

    CFormData loaded;
    // This size is neither the default 300 by 400 nor the saved 640 by 900. Finding it again after
    // loading shows that the loader left the size alone.
    loaded.SetFormSize(123, 456);
    ASSERT_EQ(LoadForm(loaded), 0);
    // A new document starts with 1 and the key is gone from the file, so the 0 is set by loading
    // an object this old.
    EXPECT_EQ(loaded.IsVisualEditEnabled(), 0);
    EXPECT_EQ(loaded.GetFormWidth(), 123);
    EXPECT_EQ(loaded.GetFormHeight(), 456);
    EXPECT_EQ(loaded.GetPageContainer()->GetPageCount(), 0);
    EXPECT_FALSE(loaded.IsFormNameUpdateBlocked());
    EXPECT_TRUE(loaded.GetLocaleInfoW()->IsDefault());
    EXPECT_EQ(NamesOf(loaded), NamesOf(source));

    auto* formBox =
        dynamic_cast<CFormStyleObj*>(loaded.GetFormStyle2()->GetElementStyle(CFormStyle2::eFormStyle));
    ASSERT_NE(formBox, nullptr);
    // The newer style object was removed from the file, so a width of 7 can only have been taken
    // over from the old style.
    EXPECT_EQ(formBox->GetBorderStyle()->GetWidth(), 7);
}

// The per-kind styles are taken from the old style up to object version 10,
// even when the object holds its own.
TEST_F(FormDataTest, PerKindStylesAreImportedUpToVersionTen)
{
    CFormData source;
    source.GetFormStyle()->GetVisualFormStyle()->SetFormBorderThickness(7);
    auto* sourceBox =
        dynamic_cast<CFormStyleObj*>(source.GetFormStyle2()->GetElementStyle(CFormStyle2::eFormStyle));
    ASSERT_NE(sourceBox, nullptr);
    // Old style 7, new style 3: the width found after loading tells which of the two was used.
    sourceBox->GetBorderStyle()->SetWidth(3);
    SaveForm(source);
    QStringList lines = m_file.BodyLines();
    // Neither of the versions tried below holds the locale object, while the version being saved
    // does.
    ASSERT_TRUE(RemoveFormObject(lines, QStringLiteral("CLocaleInfo")));

    // Both sides of the limit: version 11 keeps the object's own width 3, version 10 replaces it
    // with 7 from the old style.
    for (const auto& [version, width] : {std::pair{11, 3}, std::pair{10, 7}}) {
        // Works on a copy, so that the second round does not start from the first one's edits.
        QStringList edited = lines;
        SetObjectVersion(edited, QStringLiteral("formdata"), version);
        ASSERT_TRUE(m_file.SetBodyLines(edited));
        CFormData loaded;
        ASSERT_EQ(LoadForm(loaded), 0) << version;
        auto* box =
            dynamic_cast<CFormStyleObj*>(loaded.GetFormStyle2()->GetElementStyle(CFormStyle2::eFormStyle));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->GetBorderStyle()->GetWidth(), width) << version;
    }
}

TEST_F(FormDataTest, OldTemplateLeavesTheProcessingPartsOfTheDocumentAlone)
{
    CFormData source;
    FillDocument(source);
    SaveForm(source, 1);
    QStringList lines = m_file.BodyLines();
    SetObjectVersion(lines, QStringLiteral("formdata"), 5);
    // The size, visual edit and message position keys stay, unlike in the version 1 test, because
    // a version 5 object already has them.
    for (const char* key : {"BlockFormNameUpdate"})
        RemoveKey(lines, QString::fromLatin1(key));
    for (const char* object : {"CFormPageContainer", "CFormStyle2", "CCustomClientSideCode",
                               "CFormPersistenceData", "CLocaleInfo"})
        ASSERT_TRUE(RemoveFormObject(lines, QString::fromLatin1(object))) << object;
    // From here there are two texts: version5 loses the processing parts as well, while lines
    // keeps them for the version 6 load at the end.
    QStringList version5 = lines;
    RemoveKey(version5, QStringLiteral("need_server_side_proc"));
    // The address is stored as a text, so its line count and its content both have to go.
    RemoveKey(version5, QStringLiteral("custom_action_url"), true);
    ASSERT_TRUE(RemoveFormObject(version5, QStringLiteral("server_side_data")));
    ASSERT_TRUE(RemoveFormObject(version5, QStringLiteral("outputconfig")));
    ASSERT_TRUE(m_file.SetBodyLines(version5));

    CFormData target;
    // The target is given processing settings of its own, different from those of the source, to
    // show that the template load does not touch them.
    target.SetSeverSideProcessingReqd(1);
    target.SetActionURL(QStringLiteral("keep.php"));
    target.GetServerSideData()->SetErrorEmail(QStringLiteral("keep@example.com"));
    const QString id = target.GetServerSideData()->GetFormID();
    ASSERT_EQ(LoadForm(target, 1), 0);
    // The name does come from the template, which proves that the load took place and did not just
    // leave everything alone.
    EXPECT_EQ(target.GetFormName(), QStringLiteral("Contact"));
    EXPECT_EQ(target.NeedServerSideProcessing(), 1);
    EXPECT_EQ(target.GetActionURL(), QStringLiteral("keep.php"));
    EXPECT_EQ(target.GetServerSideData()->GetErrorEmail(), QStringLiteral("keep@example.com"));
    EXPECT_EQ(target.GetServerSideData()->GetFormID(), id);
    // The source had 1 here, so 0 means that its output configuration was not taken over.
    EXPECT_EQ(target.IsPageTemplateRequired(), 0);

    // From version 6 on a template carries them.
    SetObjectVersion(lines, QStringLiteral("formdata"), 6);
    ASSERT_TRUE(m_file.SetBodyLines(lines));
    CFormData later;
    // The same flag is passed as before; the object version alone decides that the settings now
    // come from the file.
    ASSERT_EQ(LoadForm(later, 1), 0);
    EXPECT_EQ(later.NeedServerSideProcessing(), 0);
    EXPECT_EQ(later.GetActionURL(), QStringLiteral("https://example.com/act.php"));
    EXPECT_EQ(later.GetServerSideData()->GetErrorEmail(), QStringLiteral("errors@example.com"));
    EXPECT_EQ(later.IsPageTemplateRequired(), 1);
}

// File versions compare number by number: 1.10 is newer than 1.3 and 1.2.
// Written as a template file, whose other objects have no gates of their own
// between 1.4 and 1.11.
TEST_F(FormDataTest, FileVersionTenCountsAsNewerThanThree)
{
    CFormData source;
    source.SetEncType(QStringLiteral("multipart/form-data"));
    source.SetValidationMessageStyle(eValidationMsgBox);
    // Replaces the sign chosen in SetUp before anything is written.
    m_file.SetFileSign(QStringLiteral("quillworks_template"));
    // Read as a decimal number or compared as text, 1.10 would rank below 1.2, and the two
    // settings would fall back to their defaults.
    m_file.SetFileVersion(QStringLiteral("1.10"));
    SaveForm(source);

    CFormData loaded;
    ASSERT_EQ(LoadForm(loaded), 0);
    EXPECT_EQ(loaded.GetEncType(), QStringLiteral("multipart/form-data"));
    EXPECT_EQ(loaded.GetValidationMessageStyle(), eValidationMsgBox);
}

TEST_F(FormDataTest, FileVersionOneOneHoldsNeitherEncTypeNorParsedNorMessageStyle)
{
    CFormData source;
    source.SetEncType(QStringLiteral("multipart/form-data"));
    source.SetValidationMessageStyle(eValidationMsgBox);
    m_file.SetFileSign(QStringLiteral("quillworks_template"));
    m_file.SetFileVersion(QStringLiteral("1.1"));
    // Saving writes the current layout even under the old file version, as the keys and objects
    // removed below show. Everything that a 1.1 file lacks has to be cut out by hand.
    SaveForm(source);
    QStringList lines = m_file.BodyLines();
    // These three are texts, so their content lines are removed with them; the keys in the next
    // loop are plain numbers on one line.
    for (const char* key : {"enctype", "EncrKey", "FormID"})
        RemoveKey(lines, QString::fromLatin1(key), true);
    for (const char* key : {"isparsed", "ValidationMessageStyle"})
        RemoveKey(lines, QString::fromLatin1(key));
    ASSERT_TRUE(RemoveFormObject(lines, QStringLiteral("VariableNameSettings")));
    // The form style of such a template ends its colours with the separator
    // colour: no error style, mandatory mark or visual style yet.
    const qsizetype style = lines.indexOf(QRegularExpression("^formstyle\\.\\d+\\{$"));
    ASSERT_GE(style, 0);
    // The search starts at the form style, so a key of this name in an earlier object is passed
    // over.
    const qsizetype lineThickness = lines.indexOf(QRegularExpression("^linethickness:.*$"), style);
    ASSERT_GT(lineThickness, style);
    // Steps over the two entries after the line thickness to reach the error style. If the
    // thickness were at index 10 and both entries took three lines, the inner call would give 14
    // and the outer one 17.
    const qsizetype errorStyle = EndOfObject(lines, EndOfObject(lines, lineThickness + 1));
    lines.remove(errorStyle, EndOfObject(lines, errorStyle) - errorStyle);
    // Has to go before the next removal: with the error style and this text gone, the visual style
    // has moved up to the index errorStyle.
    RemoveKey(lines, QStringLiteral("mandatory_indicator"), true);
    lines.remove(errorStyle, EndOfObject(lines, errorStyle) - errorStyle);
    ASSERT_TRUE(m_file.SetBodyLines(lines));

    CFormData loaded;
    ASSERT_EQ(LoadForm(loaded), 0);
    EXPECT_TRUE(loaded.GetEncType().isEmpty());
    // The source asked for a message box, so this value is the default of the new document and not
    // something read from the file.
    EXPECT_EQ(loaded.GetValidationMessageStyle(), eValidationMsgNextToInput);
    EXPECT_EQ(loaded.IsParsed(), 0);
}

TEST_F(FormDataTest, DuplicatePageIdsAreRepairedOnLoad)
{
    CFormData source;
    auto* email = new CTextBox;
    email->SetName(QStringLiteral("Email"));
    source.GetElementContainer()->AddElement(email);
    CFormPageContainer* pages = source.GetPageContainer();
    // Puts Email on the first page, so that the repair below has an element whose page must not
    // get mixed up.
    pages->GetCreatePage(0)->AddElement(email);
    pages->InsertPage(1, new CFormPage);
    SaveForm(source);
    QStringList lines = m_file.BodyLines();
    const QStringList ids = lines.filter(QRegularExpression("^InternalID:"));
    // One id line per page. The exact count guards the access to ids[1] and would reveal any other
    // object that starts to use the key.
    ASSERT_EQ(ids.size(), 2);
    // Replaces the whole line, key included, so that both pages claim the id of the first.
    lines[lines.indexOf(ids[1])] = ids[0];
    ASSERT_TRUE(m_file.SetBodyLines(lines));

    CFormData loaded;
    ASSERT_EQ(LoadForm(loaded), 0);
    CFormPage* first = loaded.GetPageContainer()->GetPage(0);
    CFormPage* second = loaded.GetPageContainer()->GetPage(1);
    EXPECT_NE(first->GetPageID(), second->GetPageID());
    // New ids alone are not enough: the element has to refer to the page it is on, or it would end
    // up on the wrong one.
    EXPECT_EQ(loaded.GetElementContainer()->GetElementByName("Email")->GetPageID(), first->GetPageID());
}

TEST_F(FormDataTest, LoadDocumentReportsDamagedAndNewerFilesInsteadOfThrowing)
{
    CFormData source;
    FillDocument(source);
    SaveForm(source);
    // The undamaged lines are kept so that each case damages its own copy and the last part can
    // load them as they are.
    const QStringList good = m_file.BodyLines();

    struct SCase
    {
        const char* name;
        std::function<void(QStringList&)> damage;
    };
    const SCase cases[] = {
        {"cut in the middle", [](QStringList& lines) { lines = lines.mid(0, lines.size() / 2); }},
        {"unknown element kind",
         [](QStringList& lines) {
             // Only the opening line is renamed, so the object is still well formed and fails just
             // because its kind is unknown.
             const qsizetype at = lines.indexOf(QRegularExpression("^textbox\\.\\d+\\{$"));
             lines[at] = QStringLiteral("futurebox.1{");
         }},
        {"more per-kind styles than known",
         [](QStringList& lines) {
             // The line after the opening holds the number of styles. A count of 40 is more than
             // the form style knows, and the loader has to refuse it instead of reading on.
             const qsizetype at = lines.indexOf(QRegularExpression("^CFormStyle2\\.\\d+\\{$"));
             lines[at + 1] = QStringLiteral("nitems:40");
         }},
        {"special field named twice",
         // An elements object of version 2 gains the unique id, which is there.
         [](QStringList& lines) { SetObjectVersion(lines, QStringLiteral("elements"), 2); }},
        {"key missing", [](QStringList& lines) { RemoveKey(lines, QStringLiteral("when2validate")); }},
    };
    for (const SCase& c : cases) {
        QStringList lines = good;
        c.damage(lines);
        ASSERT_TRUE(m_file.SetBodyLines(lines));
        CFormData loaded;
        QString error;
        // LoadDocument answers 0 or 1, so a result still at -1 would mean that it was not called
        // at all.
        int result = -1;
        m_file.Read([&](CAbstractArchiver* ar) { result = loaded.LoadDocument(ar, 0, &error); });
        EXPECT_EQ(result, 0) << c.name;
        // Just the beginning is compared, since the reason that follows depends on the kind of
        // damage.
        EXPECT_TRUE(error.startsWith(QStringLiteral("The form could not be loaded: "))) << c.name;
    }

    ASSERT_TRUE(m_file.SetBodyLines(good));
    CFormData loaded;
    // Preset so that a successful load can be seen to leave the caller's message alone.
    QString error = QStringLiteral("untouched");
    int result = -1;
    m_file.Read([&](CAbstractArchiver* ar) { result = loaded.LoadDocument(ar, 0, &error); });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(error, QStringLiteral("untouched"));
}

TEST_F(FormDataTest, LogOfADamagedFileNamesTheLineAndObjectWhereLoadingStopped)
{
    CFormData source;
    FillDocument(source);
    SaveForm(source);
    const QStringList good = m_file.BodyLines();
    // The body lines leave out the file's header, while the log counts lines of the whole file.
    // This difference converts one into the other.
    const qsizetype headerLines = m_file.Lines().size() - good.size();
    const QString log = QDir(qEnvironmentVariable("BREVANTO_LOG_DIR")).filePath(QStringLiteral("zqsapp.log"));
    // The test needs the log directory in its environment. Without it the test ends here, before a
    // log file is removed or created.
    ASSERT_FALSE(qEnvironmentVariable("BREVANTO_LOG_DIR").isEmpty());

    // Each damage at body line `at`: the line then in its place is where
    // loading stops.
    const struct
    {
        const char* name;
        QRegularExpression damaged;
        std::function<void(QStringList&, qsizetype)> damage;
        // The object being read at the stop. For an unknown element kind that is the container
        // around it, since the element itself could not be started.
        QString object;
    } cases[] = {
        {"unknown element kind", QRegularExpression("^textbox\\.\\d+\\{$"),
         [](QStringList& lines, qsizetype at) { lines[at] = QStringLiteral("futurebox.1{"); },
         QStringLiteral("elements")},
        {"key missing", QRegularExpression("^when2validate:-?\\d+$"),
         [](QStringList& lines, qsizetype at) { lines.remove(at); }, QStringLiteral("formdata")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const qsizetype at = good.indexOf(c.damaged);
        // Rules out both a line that was not found and index 0, which is the opening line of the
        // document object.
        ASSERT_GT(at, 0);
        QStringList lines = good;
        c.damage(lines, at);
        ASSERT_TRUE(m_file.SetBodyLines(lines));

        // The logger is ended before its file is deleted and then started again, so that messages
        // of an earlier case or test cannot satisfy the check.
        CLogger::Destroy();
        QFile::remove(log);
        ASSERT_EQ(CLogger::Init(), 1);
        CFormData loaded;
        QString error;
        m_file.Read([&](CAbstractArchiver* ar) { EXPECT_EQ(loaded.LoadDocument(ar, 0, &error), 0); });
        // Ends the logger before the log is read back below.
        CLogger::Destroy();

        // The message shown stays as it was; the log adds the place.
        EXPECT_EQ(error, QStringLiteral("The form could not be loaded: Failed loading from the file. "
                                        "Incompatible format. (archive error 8)"));
        QFile file(log);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString logText = QString::fromUtf8(file.readAll());
        const QString expected = error + QStringLiteral(" [stopped at line %1, reading object \"%2\"]")
                                             .arg(headerLines + at + 1)
                                             .arg(c.object);
        // The line break in the expected text makes sure that the place is the last thing on its
        // log line.
        EXPECT_TRUE(logText.contains(expected + u'\n')) << logText.toStdString();
    }
    QFile::remove(log);
}

TEST_F(FormDataTest, ReInitializeAfterAnImportLeavesAnEmptyDocumentWithDefaults)
{
    CFormData form;
    FillDocument(form);
    form.CreateParseInfo();
    form.SetIsParsed(1);
    form.ReInitialize();

    // Zero really means zero: the eight special fields that a newly created document has are gone
    // as well.
    EXPECT_EQ(form.GetElementContainer()->GetElementCount(), 0);
    EXPECT_EQ(form.GetParseInfo(), nullptr);
    EXPECT_EQ(form.IsParsed(), 0);
    EXPECT_EQ(form.GetFormMethod(), 1);
    EXPECT_EQ(form.GetLooknFeelSupport(), eLookNFeelStandard);
    EXPECT_EQ(form.NeedServerSideProcessing(), 1);
    EXPECT_EQ(form.GetValidationMessageStyle(), eValidationMsgNextToInput);
    EXPECT_EQ(form.GetFormWidth(), 300);
    EXPECT_TRUE(form.GetFormName().isEmpty());
    EXPECT_FALSE(form.IsFormNameUpdateBlocked());
    EXPECT_TRUE(form.GetLocaleInfoW()->IsDefault());
    EXPECT_TRUE(form.GetCustomClientsideCode()->GetCustomJS().isEmpty());
    // Not reset: the old style, processing settings, output configuration and pages.
    EXPECT_EQ(form.GetFormStyle()->GetMandatoryIndicator(), QStringLiteral("(required)"));
    EXPECT_EQ(form.GetServerSideData()->GetErrorEmail(), QStringLiteral("errors@example.com"));
    // Both pages remain although no elements are left, so the save that follows also covers pages
    // in a document without elements.
    EXPECT_EQ(form.GetPageContainer()->GetPageCount(), 2);
    // And it still saves.
    SaveForm(form);
    CFormData loaded;
    EXPECT_EQ(LoadForm(loaded), 0);
}

TEST_F(FormDataTest, DerivedQuestionsCombineDocumentAndProcessingSettings)
{
    CFormData form;
    form.GetServerSideData()->SetFormProcessingOptions(0, 1, 1, 0);
    form.GetServerSideData()->EnableSimpleDB(1);
    EXPECT_EQ(form.IsSave2FileEnabled(), 1);
    EXPECT_EQ(form.IsSimpleDBEnabled(), 1);
    // Turning off server-side processing is the only change here. The stored options stay as set,
    // but both answers have to become 0, because they depend on the two together.
    form.SetSeverSideProcessingReqd(0);
    EXPECT_EQ(form.IsSave2FileEnabled(), 0);
    EXPECT_EQ(form.IsSimpleDBEnabled(), 0);

    CFormData upload;
    EXPECT_EQ(upload.NeedInstallation(), 0);
    EXPECT_FALSE(upload.IsAdminPageRequired());
    // A file upload element is enough to make installation necessary; no processing option was
    // changed.
    upload.GetElementContainer()->AddElement(new CFileUploadEx);
    EXPECT_EQ(upload.NeedInstallation(), 1);
    EXPECT_TRUE(upload.IsElementsPresent());

    CFormData paypal;
    paypal.GetServerSideData()->SetFormProcessingOptions(0, 1, 0, 0);
    // The simple database is not enabled in this document, yet with PayPal on it is expected to
    // need both database support and the admin page.
    paypal.GetServerSideData()->GetIntegratedWebServices()->EnablePaypalStd(true);
    EXPECT_TRUE(paypal.IsDBSupportRequired());
    EXPECT_TRUE(paypal.IsAdminPageRequired());
}

TEST_F(FormDataTest, MaxFormSizeComesFromThePagesOnceTheyAreSized)
{
    CFormData form;
    form.SetFormSize(320, 480);
    int width = 0;
    int height = 0;
    // Without pages the size set on the document is the answer.
    form.GetMaxFormSize(width, height);
    EXPECT_EQ(width, 320);
    EXPECT_EQ(height, 480);
    EXPECT_FALSE(form.HasPages());

    form.GetPageContainer()->GetCreatePage(0)->SetPageSize(600, 300);
    auto* tall = new CFormPage;
    tall->SetPageSize(500, 1000);
    form.GetPageContainer()->InsertPage(1, tall);
    // Width and height are each the largest of any page: 600 comes from the first page and 1000
    // from the second, though no page is 600 by 1000. The document's own 320 by 480 is no longer
    // the answer.
    form.GetMaxFormSize(width, height);
    EXPECT_EQ(width, 600);
    EXPECT_EQ(height, 1000);
    EXPECT_TRUE(form.HasPages());
}

} // namespace
