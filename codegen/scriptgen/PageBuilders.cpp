/*
 * Turns a form into complete HTML pages and hands them to the script writer, which returns a
 * server-side variable for each. MakePageCode is the shared core: a form maker builds the form,
 * the links it collected go into the head, and the tree is rendered to text. Derived builders
 * change the outcome through virtual hooks for the page index, the scrolling and the text that is
 * written. The multi-page builder repeats this per page, the templated one puts the form code into
 * a page template, and the parsed one skips the core and takes its page from CParsedFormUpdater.
 */
#include "PageBuilders.h"

#include <QStringList>

#include "BVNConfigSettings.h"
#include "CustomPageCode.h"
#include "FormData.h"
#include "FormLocale.h"
#include "FormMakers.h"
#include "FormPages.h"
#include "HTMLCodeGen.h"
#include "HTMLPageGen.h"
#include "OutputConfig.h"
#include "PageUpdater.h"
#include "ParsedFormUpdater.h"
#include "QletConfigControl.h"
#include "ScriptWriter.h"
#include "SectionedLayout.h"
#include "StringArrayEx.h"
#include "StringUtils.h"

namespace {

bool IsUserSettingOn(const QString& name)
{
    QString value;
    CQletConfigControl config;
    // A setting that is missing or has a value other than "1" counts as off.
    return config.GetUserSettingValue(name, value) && value == QStringLiteral("1");
}

} // namespace

// ---------------------------------------------------------------------------
// CFormPageBuilder

CFormPageBuilder::CFormPageBuilder(CFormCodeGenHelper* context)
    : m_pScriptWriter(context->m_pScriptWriter), m_pForm(context->m_pForm), m_pContext(context)
{
}

CFormPageBuilder::~CFormPageBuilder()
{
    // The builder owns its latest form maker; MakeFormCode deletes the one before.
    delete m_pFormMaker;
}

int CFormPageBuilder::BuildPages(QString& formCode, CStringArrayEx* pageVariables)
{
    QString pageCode;
    MakePageCode(formCode, pageCode);
    QString variable;
    const int result = m_pScriptWriter->AddFormPageCode(0, pageCode, formCode, variable);
    // Appends without clearing the list, unlike the multi-page builder, which starts a new one.
    if (pageVariables)
        pageVariables->append(variable);
    return result;
}

int CFormPageBuilder::GetPageIndex()
{
    return 0;
}

bool CFormPageBuilder::NeedsScrollToTop()
{
    return false;
}

bool CFormPageBuilder::WantsFormCode() const
{
    // Form code is made unless a writer declines it, so that large forms are not rendered to text
    // twice without need; without a writer it is made as well.
    return !m_pScriptWriter || m_pScriptWriter->WantsFormCode();
}

CDivFormMaker* CFormPageBuilder::CreateDivFormMaker()
{
    CFormPageContainer* pages = m_pForm->GetPageContainer();
    // The virtual GetPageIndex makes this choice per page: in a multi-page form one page can have
    // sections and the next none. A missing container or page leads to the plain maker.
    CFormPage* page = pages ? pages->GetPage(GetPageIndex()) : nullptr;
    if (page && page->HasSections())
        return new CMultiSectionFormMaker(m_pContext);
    return new CDivFormMaker(m_pContext);
}

CHTMLCodeGen* CFormPageBuilder::MakeFormCode()
{
    delete m_pFormMaker;
    // Cleared before the new maker is created, so that an exception during creation does not leave
    // a deleted pointer for the destructor.
    m_pFormMaker = nullptr;
    if (m_pForm->IsVisualEditEnabled())
        m_pFormMaker = CreateDivFormMaker();
    else
        m_pFormMaker = new CTableFormMaker(m_pContext);
    return m_pFormMaker->GetFormCode();
}

void CFormPageBuilder::AddScriptIncludes(CHTMLCodeGen* codeGen)
{
    // The links come from the maker that MakeFormCode stored, so that method has to run first;
    // without a maker nothing is added.
    const CStringArrayEx* links = m_pFormMaker ? m_pFormMaker->GetIncludedJSLinks() : nullptr;
    if (!links)
        return;
    for (const QString& link : *links)
        codeGen->IncludeJavaScriptFile(link);
}

void CFormPageBuilder::AddStyleSheetLinks(CHTMLCodeGen* codeGen)
{
    const CStringArrayEx* links = m_pFormMaker ? m_pFormMaker->GetIncludedCSSLinks() : nullptr;
    if (!links)
        return;
    for (const QString& link : *links) {
        codeGen->StartTag(QStringLiteral("link"));
        codeGen->AddAttribute(QStringLiteral("rel"), QStringLiteral("stylesheet"));
        codeGen->AddAttribute(QStringLiteral("type"), QStringLiteral("text/css"));
        codeGen->AddAttribute(QStringLiteral("href"), link);
        codeGen->CloseTag();
    }
}

int CFormPageBuilder::MakePageCode(QString& formCode, QString& pageCode)
{
    const QString heading = m_pForm->GetFormHeading();
    const QString title =
        heading.isEmpty() ? QStringLiteral("Form Page: %1").arg(m_pForm->GetFormName()) : heading;

    CHTMLPageGen page;
    // The title element holds text only.
    page.SetTitle(CStringUtils::EscapeHTML(title, false, false));
    if (CLocaleInfo* locale = m_pForm->GetLocaleInfoW())
        page.SetLanguage(locale->GetLanguageTag());
    page.StartPage();
    IHTMLTagGen* head = page.GetHeadNode();
    IHTMLTagGen* body = page.GetBodyNode();

    body->AddAttribute(QStringLiteral("id"),
                       QStringLiteral("bvn_") + m_pForm->GetFormName() + QStringLiteral("_body"));
    if (NeedsScrollToTop())
        body->AddAttribute(QStringLiteral("onload"),
                           QStringLiteral("try{window.parent.scroll(0,0);}catch(e){}"));
    // Lets the page blend into a frame; a positioned form paints its own box.
    if (!IsUserSettingOn(QStringLiteral("NoBodyTransparentStyle")) && !m_pForm->IsVisualEditEnabled())
        body->AddAttribute(QStringLiteral("style"), QStringLiteral("background-color:transparent"));

    // Must come before the two link methods below, which read what this maker collected.
    CHTMLCodeGen* formTree = MakeFormCode();

    CHTMLCodeGen scripts;
    AddScriptIncludes(&scripts);
    CHTMLCodeGen styles;
    AddStyleSheetLinks(&styles);

    if (WantsFormCode()) {
        // The text has to be taken before the nodes are detached further down. Its order is
        // scripts, styles, form, and it holds no head or body element.
        formCode = scripts.GenerateCode() + styles.GenerateCode() +
                   (formTree ? formTree->GenerateCode() : QString());
    } else {
        // Cleared so that the caller does not keep text from an earlier page. The trees still have
        // to be closed before they move into the page, which GenerateCode would otherwise have
        // done.
        formCode.clear();
        scripts.EndOpenTags();
        styles.EndOpenTags();
        if (formTree)
            formTree->EndOpenTags();
    }

    if (!CBVNConfigSettings::IsMetaGeneratorTagDisabled()) {
        CHTMLCodeGen meta;
        meta.StartTag(QStringLiteral("meta"));
        meta.AddAttribute(QStringLiteral("name"), QStringLiteral("generator"));
        meta.AddAttribute(QStringLiteral("content"),
                          QStringLiteral("Brevanto Forms ") + CBVNConfigSettings::GetProgramVersion());
        meta.CloseTag();
        // The returned text is not needed; the call completes the small tree before its node is
        // detached.
        meta.GenerateCode();
        head->AppendChild(meta.DetachBaseNode());
    }
    // Detaching hands the nodes over to the page tree, so the local generators are not to be used
    // for output after this.
    head->AppendChild(scripts.DetachBaseNode());
    head->AppendChild(styles.DetachBaseNode());
    // The form's tree was closed above.
    if (formTree)
        body->AppendChild(formTree->DetachBaseNode());

    // Rendered only once head and body are complete. The custom code below works on this text,
    // first the part for form pages and then the part for all pages.
    pageCode = page.GenerateCode();

    if (CCustomClientSideCode* custom = m_pForm->GetCustomClientsideCode()) {
        CCustomHTMLUpdater formPageCode;
        formPageCode.UpdateCustomHTML(pageCode, *custom->GetCustomXHTMLFormPage());
        CCustomHTMLUpdater allPagesCode;
        allPagesCode.UpdateCustomHTML(pageCode, *custom->GetCustomXHTMLAllPages());
    }
    return 1;
}

// ---------------------------------------------------------------------------
// CMultiPageFormBuilder

CMultiPageFormBuilder::CMultiPageFormBuilder(CFormCodeGenHelper* context) : CFormPageBuilder(context) {}

CMultiPageFormBuilder::~CMultiPageFormBuilder() = default;

int CMultiPageFormBuilder::BuildPages(QString& formCode, CStringArrayEx* pageVariables)
{
    CFormPageContainer* pages = m_pForm->GetPageContainer();
    // A form without a container or without pages still gives one page, as max(0, 1) is 1. Three
    // pages run through the indexes 0 to 2.
    const int count = std::max(pages ? pages->GetPageCount() : 0, 1);
    if (pageVariables)
        pageVariables->clear();
    int result = 1;
    // The counter is a member because GetPageIndex and CreateDivFormMaker read it while
    // MakePageCode runs.
    for (m_nPageCounter = 0; m_nPageCounter < count; ++m_nPageCounter) {
        QString pageCode;
        MakePageCode(formCode, pageCode);
        pageCode = PageToWrite(formCode, pageCode);
        QString variable;
        // A page that fails sets the result to 0 but does not stop the loop. Its variable is
        // appended as well, so entry i of the list still belongs to page i.
        if (!m_pScriptWriter->AddFormPageCode(m_nPageCounter, pageCode, formCode, variable))
            result = 0;
        if (pageVariables)
            pageVariables->append(variable);
    }
    return result;
}

QString CMultiPageFormBuilder::PageToWrite(const QString& /*formCode*/, const QString& pageCode)
{
    // Hook for the text that is handed to the writer. It receives both forms of the page, and the
    // default takes the complete one.
    return pageCode;
}

CDivFormMaker* CMultiPageFormBuilder::CreateDivFormMaker()
{
    CDivFormMaker* maker = CFormPageBuilder::CreateDivFormMaker();
    // The base class chooses the kind of maker; the index has to be set before MakeFormCode asks
    // it for the form code.
    maker->SetPageIndex(m_nPageCounter);
    return maker;
}

int CMultiPageFormBuilder::GetPageIndex()
{
    return m_nPageCounter;
}

bool CMultiPageFormBuilder::NeedsScrollToTop()
{
    return true;
}

// ---------------------------------------------------------------------------
// CTemplatedFormPageBuilder

CTemplatedFormPageBuilder::CTemplatedFormPageBuilder(CFormCodeGenHelper* context)
    : CMultiPageFormBuilder(context)
{
}

CTemplatedFormPageBuilder::~CTemplatedFormPageBuilder() = default;

bool CTemplatedFormPageBuilder::WantsFormCode() const
{
    // Overrides the writer's wish, because PageToWrite builds its page from the form code. With a
    // writer such as CMultiscriptWriter, which declines it, the text would be empty.
    return true;
}

QString CTemplatedFormPageBuilder::PageToWrite(const QString& formCode, const QString& /*pageCode*/)
{
    QString page = m_pForm->GetOutputConfig()->GetPageTemplateContent();
    // Replaces every occurrence of the marker; a template without it is written unchanged. The
    // title, body attributes and meta tag of the generated page are not part of formCode and so do
    // not appear here.
    page.replace(CHTMLPageGen::GetTemplateReplacementCode(), formCode);
    return page;
}

bool CTemplatedFormPageBuilder::NeedsScrollToTop()
{
    // The onload handler would sit on the generated body element, which the template's own body
    // replaces.
    return false;
}

// ---------------------------------------------------------------------------
// CParsedFormPageBuilder

CParsedFormPageBuilder::CParsedFormPageBuilder(CFormCodeGenHelper* context) : CFormPageBuilder(context) {}

CParsedFormPageBuilder::~CParsedFormPageBuilder() = default;

int CParsedFormPageBuilder::BuildPages(QString& formCode, CStringArrayEx* pageVariables)
{
    // This builder supplies no form code, so the caller gets an empty string even when the update
    // fails.
    formCode.clear();
    CParsedFormUpdater updater(m_pContext);
    QString pageCode;
    // On failure nothing is given to the writer and no variable is added to the list.
    if (!updater.Update(pageCode))
        return 0;
    QString variable;
    const int result = m_pScriptWriter->AddFormPageCode(0, pageCode, formCode, variable);
    if (pageVariables)
        pageVariables->append(variable);
    return result;
}
