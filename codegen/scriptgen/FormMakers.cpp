/*
 * Builds the markup of a form as a tag tree, either as divisions holding the elements of one page
 * or as a table of all elements. GetFormCode runs the layout's GenerateFormCode, which opens the
 * form tag, adds the hidden fields, lets the elements write themselves through one shared element
 * writer and closes the tags. That writer gathers scripts, includes and style rules on the side,
 * and these are passed on to the tree and to the run's style-sheet module after the elements are
 * placed. The order of the calls therefore matters, and some methods behave differently while no
 * element writer exists.
 */
#include "FormMakers.h"

#include "CustomPageCode.h"
#include "ElementCodeWriter.h"
#include "ElementTypes.h"
#include "FormData.h"
#include "FormElement.h"
#include "FormLocale.h"
#include "FormPages.h"
#include "FormSecurity.h"
#include "FormStyleCodeGen.h"
#include "HTMLCodeGen.h"
#include "HandlingOptions.h"
#include "JSValidationWriter.h"
#include "QletConfigControl.h"
#include "ScriptWriter.h"
#include "ServerSideData.h"
#include "StringUtils.h"
#include "StyleWriters.h"
#include "Utils.h"

namespace {

// The style-sheet module of the run, or null when the maker runs without a
// generator or the module is of another kind.
CFormStyleCodeGen* GetFormStyleModule(ICodeGenControl* control)
{
    if (!control)
        return nullptr;
    // The cast gives null for a missing module as well as for one of another type, so callers have
    // a single pointer to test.
    return dynamic_cast<CFormStyleCodeGen*>(control->GetCodegenModule(2));
}

// The hidden-input trap: an input that people never see and robots fill.
void StyleTrapInput(IStyleCodeGen* style)
{
    style->AddAttribute(QStringLiteral("width"), 5, QStringLiteral("px"));
    style->AddAttribute(QStringLiteral("height"), 5, QStringLiteral("px"));
    style->AddAttribute(QStringLiteral("display"), QStringLiteral("none"));
}

} // namespace

// ---------------------------------------------------------------------------
// CFormCodeMaker

CFormCodeMaker::CFormCodeMaker(CFormCodeGenHelper* context)
    : m_pForm(context->m_pForm), m_pScriptWriter(context->m_pScriptWriter), m_pControl(context->m_pControl),
      m_pCodeGen(new CHTMLCodeGen)
{
}

CFormCodeMaker::~CFormCodeMaker()
{
    // The element writer goes first because it holds a pointer to the tag tree.
    delete m_pElementCodeGen;
    delete m_pCodeGen;
}

CHTMLCodeGen* CFormCodeMaker::GetFormCode()
{
    // The tree stays the maker's own and is deleted with it, so a caller must be done with it
    // before the maker goes.
    return GenerateFormCode() ? m_pCodeGen : nullptr;
}

bool CFormCodeMaker::GenerateFormCode()
{
    // The base class has no layout: false makes GetFormCode return null until a derived maker
    // writes a form.
    return false;
}

int CFormCodeMaker::GetPageIndex()
{
    // A maker without pages works on page 0; the validation code is generated for this index.
    return 0;
}

void CFormCodeMaker::GetFormSize(int* width, int* height)
{
    m_pForm->GetFormSize(width, height);
}

CElementCodeGen* CFormCodeMaker::CreateElementCodeGen()
{
    // A second call deletes the earlier writer, so pointers to it must not be kept across calls.
    // The 1 passed below turns on the error placeholders in front of element tags.
    delete m_pElementCodeGen;
    m_pElementCodeGen = new CElementCodeGen(m_pCodeGen, m_pForm, 1, m_pScriptWriter, m_pControl);
    return m_pElementCodeGen;
}

// Leaves the tag open: what is added to the tree next lands inside the form, and GenerateFormCode
// ends the tag.
void CFormCodeMaker::StartFormTag()
{
    // Decides both the encoding and the method. A form set to get that has an upload field is
    // still written with method post.
    const bool upload = m_pForm->IsFileUploadPresent() != 0;
    m_pCodeGen->StartTag(QStringLiteral("form"));
    m_pCodeGen->AddAttribute(QStringLiteral("id"), m_pForm->GetFormName());
    m_pCodeGen->AddAttribute(QStringLiteral("class"), QStringLiteral("bvn_form"));
    if (upload)
        m_pCodeGen->AddAttribute(QStringLiteral("enctype"), QStringLiteral("multipart/form-data"));
    // Files travel only in a post request.
    const bool post = upload || m_pForm->IsFormMethodPost();
    m_pCodeGen->AddAttribute(QStringLiteral("method"), post ? QStringLiteral("post") : QStringLiteral("get"));
    m_pCodeGen->AddAttribute(QStringLiteral("action"),
                             m_pScriptWriter ? m_pScriptWriter->GetActionURL() : QString());
    m_pCodeGen->AddAttribute(QStringLiteral("accept-charset"), QStringLiteral("UTF-8"));
}

void CFormCodeMaker::AddSubmissionFlag(CHTMLCodeGen* codeGen)
{
    codeGen->AddHiddenField(m_pForm->GetVarNameSettings()->GetFormSubmissionFlagVar(), QStringLiteral("yes"));
}

void CFormCodeMaker::AddSecurityFields(CHTMLCodeGen* codeGen)
{
    if (!m_pForm->NeedServerSideProcessing())
        return;
    CFormSecurityData* security = m_pForm->GetServerSideData()->GetSecurityData();
    if (!security)
        return;
    // Name and value are written as placeholders, a variable named id becoming %id%. They make
    // sense only where the script writer supports placeholders; elsewhere the visitor would submit
    // the percent signs as they stand.
    if (security->IsFormIDInputValidationEnabled() && m_pScriptWriter &&
        m_pScriptWriter->DoesSupportPlaceholderVariable()) {
        CVariableNameSettings* names = m_pForm->GetVarNameSettings();
        codeGen->AddHiddenField(u'%' + names->GetFormIDVarName() + u'%',
                                u'%' + names->GetFormIDVarValue() + u'%');
    }
    if (!security->IsHiddenInputTrapValidationEnabled())
        return;
    const QString trapName = security->GetHiddenInputName();
    // The element writer adds to the tree it was made with, whatever codeGen is. Without the
    // comparison of the two trees the trap could end up in the wrong markup.
    if (m_pElementCodeGen && m_pElementCodeGen->GetCodeGen() == codeGen) {
        m_pElementCodeGen->StartTag(QStringLiteral("input"));
        m_pElementCodeGen->AddAttribute(QStringLiteral("type"), QStringLiteral("text"));
        m_pElementCodeGen->AddAttribute(QStringLiteral("name"), trapName);
        m_pElementCodeGen->AddAttribute(QStringLiteral("id"), trapName);
        // The rules are set before AddStyleAttribute writes the attribute, and that happens before
        // CloseTag, while the tag can still take attributes.
        StyleTrapInput(m_pElementCodeGen->GetInlineStyleGen(trapName, true));
        m_pElementCodeGen->AddStyleAttribute();
        m_pElementCodeGen->CloseTag();
        return;
    }
    // Before an element writer exists (the table layout), or for a tree the
    // element writer does not write to, no style-sheet rule hides the trap,
    // so it hides itself; the processor checks it in every submission.
    CInlineStyleCodeGen style;
    StyleTrapInput(&style);
    codeGen->StartTag(QStringLiteral("input"));
    codeGen->AddAttribute(QStringLiteral("type"), QStringLiteral("text"));
    codeGen->AddAttribute(QStringLiteral("name"), trapName);
    codeGen->AddAttribute(QStringLiteral("id"), trapName);
    codeGen->AddAttribute(QStringLiteral("style"), style.GetCode());
    codeGen->CloseTag();
}

bool CFormCodeMaker::AddValidatorIncludes()
{
    // Without an element writer there is no include list to add to, and that counts as success.
    if (!m_pElementCodeGen)
        return true;
    // The include list turns the setting name into the jQuery file.
    m_pElementCodeGen->IncludeJSFile(QStringLiteral("JQueryJSFile"), false);
    // With true the path is taken under the client script folder. AddFormSaveScripts joins the
    // folder to its file names itself and so passes false.
    m_pElementCodeGen->IncludeJSFile(QStringLiteral("form-validator\\bvn_validatorv7.js"), true);
    return true;
}

void CFormCodeMaker::AddGlobalizeIfNeeded(CElementCodeGen* elementGen)
{
    const CLocaleInfo* locale = m_pForm->GetLocaleInfoW();
    if (!elementGen || !locale)
        return;
    CFormElementContainer* elements = m_pForm->GetElementContainer();
    // The fields ask for it on their own pages; another culture's pages all
    // write dates and numbers its way.
    bool localized = !locale->IsDefault() &&
                     (elements->FindElementByType(eDatePicker) || elements->FindElementByType(eCalcField) ||
                      elements->FindElementByType(eDecimalField));
    // Reached with localized still false by a form in the default culture and by one in another
    // culture without date, calculation or decimal fields. Only then is it worth generating the
    // rules to look at them.
    if (!localized && elements->IsValidationsPresent()) {
        // The validator reads numbers with the culture library, as number
        // fields, formulas and sections do in every culture: without it a
        // German form's "1,5" was refused, and an en-US form's "$12.50" was
        // no number, both read by the processor.
        CJSCodeGen rules(m_pForm, nullptr, GetPageIndex(), nullptr);
        // A trial run: the script it returns is dropped, and without a control or an element
        // writer it has neither to report to. ReadsNumbers is asked after it, once the rules have
        // been gone through.
        rules.GenerateCode();
        localized = rules.ReadsNumbers();
    }
    if (localized)
        elementGen->AddGlobalize();
}

QString CFormCodeMaker::MakeValidationScript()
{
    // The text is returned and not added to a tree, so the caller chooses where it goes.
    CJSCodeGen validator(m_pForm, m_pControl, GetPageIndex(), m_pElementCodeGen);
    return validator.GenerateCode();
}

void CFormCodeMaker::AddValidationScript(CHTMLCodeGen* codeGen)
{
    // Either kind is enough: custom validation code brings in the validator even when no field has
    // a validation of its own.
    if (!m_pForm->IsCustomValidationPresent() && !m_pForm->GetElementContainer()->IsValidationsPresent())
        return;
    // The includes go to the element writer's list, while the script itself goes straight into
    // codeGen.
    AddValidatorIncludes();
    codeGen->AddJavaScriptCode(MakeValidationScript());
}

void CFormCodeMaker::AddErrorSummaryDiv(CHTMLCodeGen* codeGen, bool sized)
{
    codeGen->StartTag(QStringLiteral("div"));
    // A form named Contact gets the id Contact_errorloc.
    codeGen->AddAttribute(QStringLiteral("id"), m_pForm->GetFormName() + QStringLiteral("_errorloc"));
    codeGen->AddAttribute(QStringLiteral("class"), QStringLiteral("error_strings"));
    CInlineStyleCodeGen style;
    if (sized) {
        int width = 0;
        // Only the width is wanted here, so every version of GetFormSize has to accept a null
        // pointer for the other measure.
        GetFormSize(&width, nullptr);
        style.AddAttribute(QStringLiteral("width"), width, QStringLiteral("px"));
        style.AddAttribute(QStringLiteral("text-align"), QStringLiteral("left"));
    }
    codeGen->AddAttribute(QStringLiteral("style"), style.GetCode());
    // The error variable is written as a placeholder; without placeholder support the division is
    // left empty.
    if (m_pScriptWriter && m_pScriptWriter->DoesSupportPlaceholderVariable())
        codeGen->SetInnerHTML(
            CStringUtils::EscapeHTML(m_pForm->GetVarNameSettings()->GetErrorDisplayVar(), false, false));
    codeGen->EndTag();
}

const CStringArrayEx* CFormCodeMaker::GetIncludedJSLinks()
{
    // Null has two causes, no element writer yet or one made without a script writer, so callers
    // must test the result.
    return m_pElementCodeGen ? m_pElementCodeGen->GetIncludedJSLinks() : nullptr;
}

const CStringArrayEx* CFormCodeMaker::GetIncludedCSSLinks()
{
    return m_pElementCodeGen ? m_pElementCodeGen->GetIncludedCSSLinks() : nullptr;
}

// Must run after the elements are placed, because their rules are gathered while they write
// themselves.
void CFormCodeMaker::IncludeFormStyleSheet(CElementCodeGen* elementGen)
{
    // The rules the elements wrote for their classes and ids join the form's
    // style sheet, in either layout.
    const QString extra = elementGen->GetExtraStyleCode();
    CFormStyleCodeGen* module = GetFormStyleModule(m_pControl);
    if (module && !extra.isEmpty())
        module->AddExtraStyleCode(extra);
    // Without the module the name is made from the form's: Contact gives Contact.css.
    const QString sheet =
        module ? module->GetStyleSheetName() : m_pForm->GetFormName() + QStringLiteral(".css");
    elementGen->IncludeStylesheetFile(sheet, true, false);
}

// ---------------------------------------------------------------------------
// CDivFormMaker

CDivFormMaker::CDivFormMaker(CFormCodeGenHelper* context) : CFormCodeMaker(context) {}

CDivFormMaker::~CDivFormMaker() = default;

int CDivFormMaker::GetPageIndex()
{
    return m_nPageIndex;
}

void CDivFormMaker::GetFormSize(int* width, int* height)
{
    // A page's own size counts only once it has been initialized; until then, and without a page,
    // the form's size is used. Either pointer may be null.
    if (m_pPage && m_pPage->IsPageSizeInitialized()) {
        if (width)
            *width = m_pPage->GetWidth();
        if (height)
            *height = m_pPage->GetHeight();
        return;
    }
    CFormCodeMaker::GetFormSize(width, height);
}

void CDivFormMaker::SetPageIndex(int index)
{
    // Call this before GetFormCode, as index and page steer the size, the hidden fields and the
    // choice of elements. Without a page container m_pPage becomes null and the form's size
    // applies.
    m_nPageIndex = index;
    CFormPageContainer* pages = m_pForm->GetPageContainer();
    m_pPage = pages ? pages->GetPage(index) : nullptr;
}

bool CDivFormMaker::GenerateFormCode()
{
    StartFormTag();
    AddErrorSummaryDiv(m_pCodeGen, true);
    StartOuterDiv();
    StartInnerDiv();
    // Made before AddHiddenFields, so that the hidden-input trap is written through the element
    // writer, and after both divisions are open, so that the elements land inside the inner one.
    CElementCodeGen* elementGen = CreateElementCodeGen();
    AddHiddenFields();
    PlaceElements(elementGen, m_pForm->GetElementContainer());
    // The error division has already been ended by its own method, so three tags are open here.
    m_pCodeGen->EndTag(); // inner division
    m_pCodeGen->EndTag(); // outer division
    m_pCodeGen->EndTag(); // form
    AddGlobalizeIfNeeded(elementGen);
    AddFormSaveScripts(elementGen);
    // Copies the script gathered in the element writer into the tree. The elements and
    // AddFormSaveScripts must have added theirs by now; code added to the writer later would not
    // be in that copy.
    AddScriptCode(elementGen);
    AddStyleCode(elementGen);
    AddValidationScript(m_pCodeGen);
    return true;
}

void CDivFormMaker::StartOuterDiv()
{
    int width = 0;
    int height = 0;
    GetFormSize(&width, &height);
    CInlineStyleCodeGen style;
    style.AddAttribute(QStringLiteral("width"), width, QStringLiteral("px"));
    style.AddAttribute(QStringLiteral("height"), height, QStringLiteral("px"));
    m_pCodeGen->StartTag(QStringLiteral("div"));
    m_pCodeGen->AddAttribute(QStringLiteral("id"), m_pForm->GetFormName() + QStringLiteral("_outer_div"));
    m_pCodeGen->AddAttribute(QStringLiteral("class"), QStringLiteral("form_outer_div"));
    m_pCodeGen->AddAttribute(QStringLiteral("style"), style.GetCode());
}

void CDivFormMaker::StartInnerDiv()
{
    m_pCodeGen->StartTag(QStringLiteral("div"));
    // Makes this division the origin for absolutely positioned elements inside it; otherwise they
    // would be measured from some outer box of the page.
    m_pCodeGen->AddAttribute(QStringLiteral("style"), QStringLiteral("position:relative"));
    m_pCodeGen->AddAttribute(QStringLiteral("id"), m_pForm->GetFormName() + QStringLiteral("_inner_div"));
}

void CDivFormMaker::AddHiddenFields()
{
    CFormPageContainer* pages = m_pForm->GetPageContainer();
    // With three pages only index 2 meets 3 == 2 + 1 and carries the submission flag, while pages
    // 0 and 1 send just their index. A form without pages carries the flag and no index.
    if (pages && pages->HasPages()) {
        // The processor handles the submission after the last page only.
        if (pages->GetPageCount() == m_nPageIndex + 1)
            AddSubmissionFlag(m_pCodeGen);
        AddCurrentPageField();
    } else {
        AddSubmissionFlag(m_pCodeGen);
    }
    AddSecurityFields(m_pCodeGen);
}

void CDivFormMaker::AddCurrentPageField()
{
    m_pCodeGen->AddHiddenField(m_pForm->GetVarNameSettings()->GetCurFormPageVar(),
                               QString::number(m_nPageIndex));
}

void CDivFormMaker::PlaceElements(CElementCodeGen* elementGen, CFormElementContainer* elements)
{
    for (int i = 0; i < elements->GetElementCount(); ++i) {
        CFormElement* element = elements->GetElementAt(i);
        // Null entries and elements of other pages are skipped; the rest are written in the
        // container's order.
        if (element && IsElementOnPage(element))
            element->GenerateDivBasedCode(elementGen);
    }
}

bool CDivFormMaker::IsElementOnPage(CFormElement* element)
{
    // Without a page container all elements belong to page 0 and any other index stays empty.
    CFormPageContainer* pages = m_pForm->GetPageContainer();
    if (!pages)
        return m_nPageIndex == 0;
    return pages->DoesElementBelongsToPage(m_nPageIndex, element);
}

void CDivFormMaker::AddFormSaveScripts(CElementCodeGen* elementGen)
{
    CFormPageContainer* pages = m_pForm->GetPageContainer();
    if (!pages || !pages->HasPages())
        return;
    QString folder;
    CQletConfigControl config;
    // Checked before the first include, so a missing setting leaves an error and none of these
    // scripts, not a call to a plugin that was never loaded.
    if (!config.GetAppSettingValue(QStringLiteral("JSFilesLocation"), folder)) {
        elementGen->AddError(QStringLiteral("'client javascript' setting not found"));
        return;
    }
    elementGen->IncludeJSFile(QStringLiteral("JQueryJSFile"), false);
    elementGen->IncludeJSFile(CUtils::CombinePath(folder, QStringLiteral("sessvars.js")), false);
    elementGen->IncludeJSFile(CUtils::CombinePath(folder, QStringLiteral("jquery.zun.formsave.js")), false);
    // For a form named Contact the code is $('form#Contact').zunSaveForm(); and the selector is
    // escaped because it stands inside a quoted script string.
    elementGen->AddJavaScriptCode(
        QStringLiteral("$('%1').zunSaveForm();")
            .arg(CStringUtils::EscapeJSString(QStringLiteral("form#") + m_pForm->GetFormName())));
}

void CFormCodeMaker::AddScriptCode(CElementCodeGen* elementGen)
{
    CCustomClientSideCode* custom = m_pForm->GetCustomClientsideCode();
    // The owner's code is written for the form's jQuery, as $ and as jQuery:
    // pasted into a page of another site, the global jQuery is the page's
    // own again by the time the code runs.
    if (custom && custom->IsCustomJSCodePresent())
        elementGen->AddJQueryCode(QStringLiteral("(function(jQuery)\r\n{") + custom->GetCustomJSCodeToInsert() +
                                  QStringLiteral("})($);"));
    // Asked first so that a page without scripts gets no empty script block.
    if (elementGen->IsJavaScriptCodeAdded())
        m_pCodeGen->AddJavaScriptCode(elementGen->GetJavaScriptCode());
}

void CDivFormMaker::AddStyleCode(CElementCodeGen* elementGen)
{
    IncludeFormStyleSheet(elementGen);
}

// ---------------------------------------------------------------------------
// CTableFormMaker

CTableFormMaker::CTableFormMaker(CFormCodeGenHelper* context) : CFormCodeMaker(context) {}

CTableFormMaker::~CTableFormMaker() = default;

bool CTableFormMaker::GenerateFormCode()
{
    StartFormContainerBox();
    StartFormTag();
    // This layout puts the whole form on one page, so the flag is written without a condition.
    AddSubmissionFlag(m_pCodeGen);
    AddSecurityFields(m_pCodeGen);
    StartFormTable();
    // Created once the table tag is open, because the rows it writes go to the place the tree has
    // reached.
    CElementCodeGen* elementGen = CreateElementCodeGen();
    AddHeadingRow(elementGen);
    PlaceTableElements(elementGen);
    m_pCodeGen->EndTag(); // table
    EndFormContainerBox();
    m_pCodeGen->EndTag(); // form
    AddGlobalizeIfNeeded(elementGen);
    AddScriptCode(elementGen);
    IncludeFormStyleSheet(elementGen);
    AddValidationScript(m_pCodeGen);
    return true;
}

void CTableFormMaker::StartFormContainerBox()
{
    // Start and end look the module up in the same way, so without one both leave the box out.
    if (CFormStyleCodeGen* module = GetFormStyleModule(m_pControl))
        module->StartFormContainerBox(m_pCodeGen);
}

void CTableFormMaker::EndFormContainerBox()
{
    if (CFormStyleCodeGen* module = GetFormStyleModule(m_pControl))
        module->EndFormContainerBox(m_pCodeGen);
}

// Leaves the table open for the heading and element rows; GenerateFormCode ends it.
void CTableFormMaker::StartFormTable()
{
    m_pCodeGen->StartTag(QStringLiteral("table"));
    m_pCodeGen->AddAttribute(QStringLiteral("cellspacing"), 2);
    m_pCodeGen->AddAttribute(QStringLiteral("cellpadding"), 2);
    m_pCodeGen->AddAttribute(QStringLiteral("border"), 0);
}

void CTableFormMaker::AddHeadingRow(CElementCodeGen* elementGen)
{
    const QString heading = m_pForm->GetFormHeading();
    if (heading.isEmpty())
        return;
    // The cell has to be open before its style and text are set, and cell and row are then closed
    // in reverse order.
    elementGen->StartRow();
    elementGen->StartColumn(2, IElementCodeGen::eAlignCenter, IElementCodeGen::eValignNone);
    elementGen->SetStyleType(IElementCodeGen::eFormHeading);
    elementGen->SetText(heading);
    elementGen->EndColumn();
    elementGen->EndRow();
}

void CTableFormMaker::PlaceTableElements(CElementCodeGen* elementGen)
{
    CFormElementContainer* elements = m_pForm->GetElementContainer();
    // No page test here: elements of all pages go into the one table, in the container's order,
    // and null entries are skipped.
    for (int i = 0; i < elements->GetElementCount(); ++i) {
        if (CFormElement* element = elements->GetElementAt(i))
            element->GenerateCode(elementGen);
    }
}
