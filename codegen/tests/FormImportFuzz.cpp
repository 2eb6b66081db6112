// Fuzz entry of the form import from an HTML page: any page ends in a form
// document or none, never in a crash, a hang or a leak, and every position the
// import records (the form's tags and attributes, each element's tag, the
// values and names the generator rewrites in the page later) lies inside the
// page as the import read it.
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

void Require(bool ok, const char* what, quint32 start, quint32 end, quint32 length)
{
    if (!ok) {
        std::fprintf(stderr, "import position out of the page: %s [%u, %u] in %u characters\n", what, start,
                     end, length);
        std::abort();
    }
}

// A range the generator replaces: none (both 0) or start <= end <= length.
void RequireRange(const char* what, quint32 start, quint32 end, quint32 length)
{
    Require(start <= end && end <= length, what, start, end, length);
}

// Takes the rewrites the elements ask for and checks where they land.
class CRangeChecker : public IElementTagUpdater
{
public:
    explicit CRangeChecker(quint32 length) : m_length(length) {}
    void ReplaceValue(const QString&, quint32 start, quint32 end, const QString&, const QString&) override
    {
        if (start != 0 && end != 0)
            RequireRange("element value", start, end, m_length);
    }
    QString GetValueString(const QString&, const QString&, const QString& defaultValue) override
    {
        return defaultValue;
    }

private:
    quint32 m_length;
};

void CheckPositions(CFormData& form, quint32 length)
{
    const CFormParseInfo* info = form.GetParseInfo();
    if (info == nullptr)
        return;
    if (form.IsParsed()) {
        Require(info->m_nFormTagStart < info->m_nFormTagEnd && info->m_nFormTagEnd <= length, "form tag",
                info->m_nFormTagStart, info->m_nFormTagEnd, length);
        RequireRange("form attributes", info->m_nFormStartAttribs, info->m_nFormTagEnd, length);
        Require(info->m_nFormEnd <= length, "form end", info->m_nFormEnd, info->m_nFormEnd, length);
    }
    RequireRange("action attribute", info->m_nActionAttribStart, info->m_nActionAttribEnd, length);
    RequireRange("method attribute", info->m_nMethodAttribStart, info->m_nMethodAttribEnd, length);
    RequireRange("enctype attribute", info->m_nEnctypeStart, info->m_nEnctypeEnd, length);

    const CElementParseInfoMap* map = info->GetElementParseInfoMap();
    for (const QString& key : map->GetKeys()) {
        const CElementParseInfo* record = map->Lookup(key);
        Require(record != nullptr, "a listed key without its record", 0, 0, length);
        Require(record->GetTagStart() < record->GetTagEnd() && record->GetTagEnd() <= length, "element tag",
                record->GetTagStart(), record->GetTagEnd(), length);
        RequireRange("element attributes", record->GetAttribStart(), record->GetTagEnd(), length);
    }

    CRangeChecker checker(length);
    CFormElementContainer* elements = form.GetElementContainer();
    for (int i = 0; i < elements->GetElementCount(); ++i) {
        CFormElement* element = elements->GetElementAt(i);
        element->UpdateValue(&checker);
        if (element->NeedNameUpdateInPage()) {
            QString name;
            quint32 start = 0;
            quint32 end = 0;
            element->GetNameUpdateInfo(name, start, end);
            RequireRange("list name", start, end, length);
        }
    }
}

void Import(const QString& path, const QString& formName, quint32 length, QString* foundName)
{
    CFormData form;
    CFormParser parser;
    if (parser.ParseFile(path, formName, &form) == 0)
        return;
    CheckPositions(form, length);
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
    const auto length = static_cast<quint32>(page.size());

    // The first form of the page, then the form of that name, as the import
    // dialog reads a page once more for the form the user picked.
    QString name;
    Import(path, QString(), length, &name);
    if (!name.isEmpty())
        Import(path, name, length, nullptr);
    return 0;
}
