/*
 * Rereads a changed HTML page and brings an existing form document in line with it. CFormCounter
 * first runs over the page as a reader event handler, and its count decides how CFormMerger picks
 * the form. CFormParser then fills a scratch document, and the target is touched only once that
 * parse has ended without errors. Elements are matched by name: those gone from the page are
 * removed first, then the page's elements are walked in order to replace or join the rest. What
 * joins is a clone, because the scratch document is destroyed at the end.
 */
#include "FormMerge.h"

#include <memory>

#include "FormData.h"
#include "FormElement.h"
#include "FormImport.h"
#include "ListElements.h"
#include "PageCharset.h"
#include "ParseInfo.h"
#include "Utils.h"
#include "Validation.h"

CFormCounter::CFormCounter() = default;

CFormCounter::~CFormCounter() = default;

void CFormCounter::Init()
{
    m_nFormCount = 0;
    m_formNames.clear();
    m_nNestedFormCount = 0;
    m_bInForm = 0;
}

int CFormCounter::ParseFile(const QString& pagePath)
{
    // Runs before the read, so a page that cannot be read leaves zero counts instead of those of
    // an earlier page.
    Init();
    QString page;
    m_strReadError.clear();
    if (!BvnReadHTMLPage(pagePath, page, &m_strReadError) || page.isEmpty())
        return 0;
    CLiteHTMLReader reader;
    reader.SetEventHandler(this);
    reader.SetEventMask(CLiteHTMLReader::notifyAll);
    reader.SetAppData(0);
    reader.SetResolveEntities(true);
    reader.ReadText(page);
    return 1;
}

void CFormCounter::StartTag(CLiteHTMLTag* pTag, quint32 dwAppData, bool& bAbort)
{
    Q_UNUSED(dwAppData);
    bAbort = false;
    if (pTag->GetTagName().compare(QLatin1String("form"), Qt::CaseInsensitive) != 0)
        return;
    ++m_nFormCount;
    // A flag, not a depth: a form tag met while another form is open counts as nested, and the
    // next form end tag closes both. Two start tags followed by one end tag give a form count of 2
    // and a nested count of 1.
    if (m_bInForm)
        ++m_nNestedFormCount;
    m_bInForm = 1;
    QString name;
    // The name attribute is asked for only when the tag has no id. A form with neither adds
    // nothing, so the list can be shorter than the form count.
    if (pTag->GetAttributeValue(QStringLiteral("id"), name) ||
        pTag->GetAttributeValue(QStringLiteral("name"), name))
        m_formNames.append(name);
}

void CFormCounter::EndTag(CLiteHTMLTag* pTag, quint32 dwAppData, bool& bAbort)
{
    Q_UNUSED(dwAppData);
    bAbort = false;
    if (pTag->GetTagName().compare(QLatin1String("form"), Qt::CaseInsensitive) == 0)
        m_bInForm = 0;
}

CFormMerger::CFormMerger(CFormData* target, int keepSource) : m_pFormData(target), m_nKeepSource(keepSource)
{
}

CFormMerger::~CFormMerger() = default;

void CFormMerger::AddError(const QString& text)
{
    m_errors.append(text);
}

void CFormMerger::AddErrors(const CStringArrayEx& errors)
{
    for (const QString& text : errors)
        AddError(text);
}

int CFormMerger::MergeFromFile(const QString& pagePath)
{
    if (m_pFormData == nullptr)
        return 0;
    CFormCounter counter;
    if (!counter.ParseFile(pagePath)) {
        AddError(BvnWithReason(BvnFormImportText(eErrParsingFile, {pagePath}), counter.GetReadError()));
        return 0;
    }
    if (counter.GetFormCount() <= 0) {
        AddError(BvnFormImportText(eErrNoForms, {pagePath}));
        return 0;
    }

    // The scratch document goes through Destroy before it is freed, whatever
    // happens below.
    auto destroy = [](CFormData* form) {
        form->Destroy();
        delete form;
    };
    std::unique_ptr<CFormData, decltype(destroy)> scratch(new CFormData, destroy);
    CFormParser parser;

    // The only form is taken whatever its name, so a form renamed in the page still merges.
    if (counter.GetFormCount() == 1) {
        if (!parser.ParseFile(pagePath, QString(), scratch.get())) {
            AddError(BvnWithReason(BvnFormImportText(eErrParsingFile, {pagePath}), parser.GetReadError()));
            return 0;
        }
    } else {
        const QString formName = m_pFormData->GetFormName();
        // A page without a form of the document's name still parses, hence the GotTheForm test;
        // the read error is then empty and the text stands alone.
        if (!parser.ParseFile(pagePath, formName, scratch.get()) || !parser.GotTheForm()) {
            AddError(BvnWithReason(BvnFormImportText(eErrParsingForm, {formName, pagePath}), parser.GetReadError()));
            return 0;
        }
    }
    if (parser.GetErrorCount() > 0) {
        AddErrors(*parser.GetErrors());
        return 0;
    }
    return MergeFormData(scratch.get());
}

int CFormMerger::MergeFormData(CFormData* source)
{
    m_pFormData->SetFormName(source->GetFormName());
    m_pFormData->SetFormMethod(source->GetFormMethod());
    m_pFormData->SetActionURL(source->GetActionURL());

    if (CFormParseInfo* sourceInfo = source->GetParseInfo()) {
        CFormParseInfo* targetInfo = m_pFormData->GetParseInfo();
        if (targetInfo == nullptr)
            targetInfo = m_pFormData->CreateParseInfo();
        sourceInfo->CopyTo(targetInfo, m_nKeepSource == 0 ? 1 : 0);
    }

    CFormElementContainer* target = m_pFormData->GetElementContainer();
    CFormElementContainer* scratch = source->GetElementContainer();
    // Backwards, because a removal moves up the elements behind it. A document with a, b, c and a
    // page with a, c, d loses b here; the next loop updates a at 0 and c at 1 and inserts d at 2.
    // A renamed field counts as one removed and one new.
    for (int i = target->GetElementCount() - 1; i >= 0; --i) {
        if (scratch->GetElementIndexByName(target->GetElementAt(i)->GetName()) < 0) {
            target->RemoveElement(i, true);
            ++m_nRemovedElements;
        }
    }

    for (int i = 0; i < scratch->GetElementCount(); ++i) {
        CFormElement* element = scratch->GetElementAt(i);
        const int j = target->GetElementIndexByName(element->GetName());
        if (j < 0)
            InsertNewElement(i, element);
        else
            UpdateElement(j, element);
    }
    return 1;
}

namespace {

// A copy of an element of the re-read page. A list's pending rename belongs
// to the page, and copying leaves it behind, so it is carried over here.
CFormElement* ClonePageElement(CFormElement* element)
{
    CFormElement* clone = element->Clone();
    auto* list = dynamic_cast<CListBoxElement*>(element);
    auto* listClone = dynamic_cast<CListBoxElement*>(clone);
    // A null clone stays null through the cast and is returned as it is; both callers test for it.
    if (list != nullptr && listClone != nullptr) {
        QString unused;
        quint32 start = 0;
        quint32 end = 0;
        list->GetNameUpdateInfo(unused, start, end);
        listClone->SetNameNeedsChange(list->NeedNameUpdateInPage(), start, end);
    }
    return clone;
}

} // namespace

void CFormMerger::InsertNewElement(int index, CFormElement* element)
{
    CFormElement* clone = ClonePageElement(element);
    if (clone == nullptr)
        return;
    CFormElementContainer* target = m_pFormData->GetElementContainer();
    // After a clone that failed, the document can be shorter than the page position; the element
    // then goes to the end.
    if (index > target->GetElementCount())
        index = target->GetElementCount();
    target->InsertElementAt(index, clone);
    ++m_nNewElements;
}

void CFormMerger::UpdateElement(int index, CFormElement* element)
{
    CFormElementContainer* target = m_pFormData->GetElementContainer();
    CFormElement* old = target->GetElementAt(index);
    CFormElement* clone = ClonePageElement(element);
    if (clone == nullptr)
        return;
    if (old == nullptr) {
        clone->Destroy();
        delete clone;
        return;
    }
    // The rules sit in the old element, so they are copied before the replacement takes it out of
    // the container.
    if (old->IsValidationsPresent() && old->GetValidationContainer() && clone->GetValidationContainer())
        old->GetValidationContainer()->CopyTo(clone->GetValidationContainer());
    target->ReplaceElement(index, clone);
}
