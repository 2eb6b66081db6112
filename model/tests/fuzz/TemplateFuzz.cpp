// Fuzz entry of the form template file (.ftpl): read for its description and
// screenshot alone, as a list of templates shows them, and with the whole
// document, as a new form is made from it. Any input must load or be refused
// with the archive's or the document's exception, never crash, hang or leak;
// and a template that loaded must save to a file that loads again and saves
// to the same file.
#include <QString>

#include <cstddef>
#include <cstdint>

#include "FormData.h"
#include "FormTemplate.h"
#include "modelfuzz.h"

namespace {

struct STemplate
{
    CTemplateFileObj info;
    CFormData form;
};

bool Load(const QString& path, STemplate& read)
{
    return BvnFuzzLoads([&] { read.info.ReadFile(path, &read.form); });
}

// As the program saves a template: its description and screenshot with the
// form.
bool Save(const QString& path, STemplate& read)
{
    CTemplateFileObj writer(read.info.GetDescription(), read.info.GetScreenshotPath());
    return BvnFuzzLoads([&] { writer.SaveFile(path, &read.form); });
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    BvnModelFuzzInit();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = BvnFuzzInputFile(data, size, QStringLiteral("input.ftpl"));
    if (path.isEmpty())
        return 0;
    {
        CTemplateFileObj info;
        BvnFuzzLoads([&] { info.ReadFile(path, nullptr); });
    }
    {
        STemplate read;
        if (Load(path, read))
            BvnFuzzRequireStableSave(read, Load, Save);
    }
    BvnFuzzClearUserData();
    return 0;
}
