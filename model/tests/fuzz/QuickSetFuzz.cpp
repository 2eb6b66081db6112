// Fuzz entry of the quick-set file (the user's library of prepared elements):
// any input must load or be refused with the archive's or the document's
// exception, never crash, hang or leak; every loaded entry must give a copy of
// its element; and a library that loaded must save to a file that loads again
// and saves to the same file.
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

bool Load(const QString& path, CQuickSet& set)
{
    return BvnFuzzLoads([&] { set.LoadFromFile(path); });
}

bool Save(const QString& path, CQuickSet& set)
{
    return BvnFuzzLoads([&] { set.SaveToFile(path); });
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
        if (Load(path, set)) {
            UseEntries(set);
            BvnFuzzRequireStableSave(set, Load, Save);
        }
    }
    BvnFuzzClearUserData();
    return 0;
}
