/*
 * Works out which fields go into the data file from the lists stored in the CForm2File and the
 * elements the form has now. GetFieldLists goes through the stored saved list, the stored
 * not-saved list and then the form itself, and one flag per element, shared by the three passes,
 * keeps an element from being placed twice.
 */
#include "DataFileFields.h"

#include <QList>

#include "FormElement.h"
#include "FormElementContainer.h"
#include "HandlingOptions.h"

bool CDataFileFields::IsChoiceStored(CForm2File& file)
{
    return !file.GetFieldSignature().isEmpty() || file.GetFields2SaveCount() > 0 ||
           file.GetFieldsNOT2SaveCount() > 0;
}

void CDataFileFields::GetFieldLists(CForm2File& file, CFormElementContainer* elements, QStringList& saved,
                                    QStringList& notSaved)
{
    saved.clear();
    notSaved.clear();
    const int count = elements->GetElementCount();
    QList<bool> listed(count, false);
    const auto take = [&](const CStringArrayEx& names, QStringList& into) {
        for (const QString& name : names) {
            const int index = elements->GetElementIndexByName(name);
            if (index < 0 || index >= count) {
                // A name without an element has no flag, so repeats are looked for in the target
                // list itself.
                if (!into.contains(name))
                    into.append(name);
                continue;
            }
            if (listed[index])
                continue;
            listed[index] = true;
            into.append(elements->GetElementAt(index)->GetName());
        }
    };
    // The saved list goes first, so it wins: a field in both stored lists ends up in saved.
    take(*file.GetFields2SaveArray(), saved);
    take(*file.GetFieldsNot2SaveArray(), notSaved);
    for (int index = 0; index < count; ++index) {
        CFormElement* element = elements->GetElementAt(index);
        if (listed[index] || !element->IsSaveableField())
            continue;
        (element->SuggestSaving() ? saved : notSaved).append(element->GetName());
    }
}
