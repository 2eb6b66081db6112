// Fuzz entry of the form template file (.ftpl): read for its description and
// screenshot alone, as a list of templates shows them, and with the whole
// document, as a new form is made from it. Any input must load or be refused
// with the archive's or the document's exception, never crash, hang or leak;
// and a template that loaded must save to a file that loads again.
#include <QString>

#include <cstddef>
#include <cstdint>

#include "FormData.h"
#include "FormElementContainer.h"
#include "FormTemplate.h"
#include "modelfuzz.h"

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
        CTemplateFileObj templ;
        CFormData form;
        if (BvnFuzzLoads([&] { templ.ReadFile(path, &form); })) {
            const QString copy = BvnFuzzRoot().filePath(QStringLiteral("saved.ftpl"));
            CTemplateFileObj saver(templ.GetDescription(), templ.GetScreenshotPath());
            BvnFuzzRequire(BvnFuzzLoads([&] { saver.SaveFile(copy, &form); }),
                           "a loaded template does not save");
            CTemplateFileObj reread;
            CFormData again;
            BvnFuzzRequire(BvnFuzzLoads([&] { reread.ReadFile(copy, &again); }),
                           "a saved template does not load again");
            BvnFuzzRequire(again.GetElementContainer()->GetElementCount() ==
                               form.GetElementContainer()->GetElementCount(),
                           "a saved template lost elements");
        }
    }
    BvnFuzzClearUserData();
    return 0;
}
