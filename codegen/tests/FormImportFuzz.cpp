// Fuzz entry of the form import from an HTML page: any page ends in a form
// document or none, never in a crash, a hang or a leak, and every position the
// import records (the form's tags and attributes, each element's tag, the
// values and names the generator rewrites in the page later) lies inside the
// page as the import read it, and the range of a tag or an attribute begins
// with the tag's opening or the attribute's name.
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "ElementCodeGen.h"
#include "FormData.h"
#include "FormElement.h"
#include "FormElementContainer.h"
#include "FormImport.h"
#include "ParseInfo.h"
#include "Utils.h"
#include "modelfuzz.h"

namespace {

void Require(bool ok, const char* what, quint32 start, quint32 end, const QString& page)
{
    if (!ok) {
        std::fprintf(stderr, "import position wrong: %s [%u, %u] in %lld characters\n", what, start, end,
                     static_cast<long long>(page.size()));
        std::abort();
    }
}

// A range the generator replaces: none (both 0) or start <= end inside the
// page; one that is given begins with text (an attribute's name, a tag's
// opening), whatever its case.
void RequireRange(const char* what, quint32 start, quint32 end, const QString& page, const char* text = "")
{
    Require(start <= end && end <= quint32(page.size()), what, start, end, page);
    if (start != 0 || end != 0)
        Require(
            QStringView(page).mid(start, end - start).startsWith(QLatin1String(text), Qt::CaseInsensitive),
            what, start, end, page);
}

// Takes the rewrites the elements ask for and checks where they land.
class CRangeChecker : public IElementTagUpdater
{
public:
    explicit CRangeChecker(const QString& page) : m_page(page) {}
    void ReplaceValue(const QString&, quint32 start, quint32 end, const QString&, const QString&) override
    {
        if (start != 0 && end != 0)
            RequireRange("element value", start, end, m_page);
    }
    QString GetValueString(const QString&, const QString&, const QString& defaultValue) override
    {
        return defaultValue;
    }

private:
    const QString& m_page;
};

void CheckPositions(CFormData& form, const QString& page)
{
    const CFormParseInfo* info = form.GetParseInfo();
    if (info == nullptr)
        return;
    if (form.IsParsed()) {
        Require(info->m_nFormTagStart < info->m_nFormTagEnd, "form tag", info->m_nFormTagStart,
                info->m_nFormTagEnd, page);
        RequireRange("form tag", info->m_nFormTagStart, info->m_nFormTagEnd, page, "<form");
        RequireRange("form attributes", info->m_nFormStartAttribs, info->m_nFormTagEnd, page);
        RequireRange("form end", info->m_nFormEnd, info->m_nFormEnd, page);
    }
    RequireRange("action attribute", info->m_nActionAttribStart, info->m_nActionAttribEnd, page, "action");
    RequireRange("method attribute", info->m_nMethodAttribStart, info->m_nMethodAttribEnd, page, "method");
    RequireRange("enctype attribute", info->m_nEnctypeStart, info->m_nEnctypeEnd, page, "enctype");

    const CElementParseInfoMap* map = info->GetElementParseInfoMap();
    for (const QString& key : map->GetKeys()) {
        const CElementParseInfo* record = map->Lookup(key);
        Require(record != nullptr, "a listed key without its record", 0, 0, page);
        Require(record->GetTagStart() < record->GetTagEnd(), "element tag", record->GetTagStart(),
                record->GetTagEnd(), page);
        RequireRange("element tag", record->GetTagStart(), record->GetTagEnd(), page, "<");
        RequireRange("element attributes", record->GetAttribStart(), record->GetTagEnd(), page);
    }

    CRangeChecker checker(page);
    CFormElementContainer* elements = form.GetElementContainer();
    for (int i = 0; i < elements->GetElementCount(); ++i) {
        CFormElement* element = elements->GetElementAt(i);
        element->UpdateValue(&checker);
        if (element->NeedNameUpdateInPage()) {
            QString name;
            quint32 start = 0;
            quint32 end = 0;
            element->GetNameUpdateInfo(name, start, end);
            RequireRange("list name", start, end, page, "name");
        }
    }
}

void Import(const QString& path, const QString& formName, const QString& page, QString* foundName)
{
    CFormData form;
    CFormParser parser;
    if (parser.ParseFile(path, formName, &form) == 0)
        return;
    CheckPositions(form, page);
    if (foundName != nullptr)
        *foundName = form.GetFormName();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    BvnModelFuzzInit();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = BvnFuzzInputFile(data, size, QStringLiteral("page.html"));
    if (path.isEmpty())
        return 0;
    // The page as the import decodes it: positions count its characters.
    QString page;
    if (!CUtils::ReadFileToString(path, page))
        return 0;

    // The first form of the page, then the form of that name, as the import
    // dialog reads a page once more for the form the user picked.
    QString name;
    Import(path, QString(), page, &name);
    if (!name.isEmpty())
        Import(path, name, page, nullptr);
    return 0;
}
