// Fuzz entry of the quick-set file (the user's library of prepared elements):
// any input must load or be refused with the archive's or the document's
// exception, never crash, hang or leak; every loaded entry must give a copy of
// its element; and a library that loaded must save to a file that loads again
// with the same entries.
#include <QString>

#include <cstddef>
#include <cstdint>

#include "FormElement.h"
#include "QuickSets.h"
#include "modelfuzz.h"

namespace {

void UseEntries(CQuickSet& set)
{
    for (int kind = 0; kind < CQuickSet::kKindCount; ++kind) {
        for (int i = 0; i < set.GetCount(kind); ++i) {
            set.GetAt(kind, i);
            CFormElement* copy = set.ReplicateElementAt(kind, i);
            if (copy != nullptr) {
                copy->Destroy();
                delete copy;
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    BvnModelFuzzInit();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = BvnFuzzInputFile(data, size, QStringLiteral("input.qset"));
    if (path.isEmpty())
        return 0;
    {
        CQuickSet set;
        if (BvnFuzzLoads([&] { set.LoadFromFile(path); })) {
            UseEntries(set);
            const QString copy = BvnFuzzRoot().filePath(QStringLiteral("saved.qset"));
            BvnFuzzRequire(BvnFuzzLoads([&] { set.SaveToFile(copy); }), "a loaded quick set does not save");
            CQuickSet again;
            BvnFuzzRequire(BvnFuzzLoads([&] { again.LoadFromFile(copy); }),
                           "a saved quick set does not load again");
            for (int kind = 0; kind < CQuickSet::kKindCount; ++kind)
                BvnFuzzRequire(again.GetCount(kind) == set.GetCount(kind), "a saved quick set lost entries");
        }
    }
    BvnFuzzClearUserData();
    return 0;
}
