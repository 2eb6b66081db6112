#pragma once

#include <QStringList>

class CForm2File;
class CFormElementContainer;

// The fields a form's data file holds, as the form stands now: what the
// "Form to File" step shows and the generator writes, from one place, so that
// the data file is the same whether or not the step was ever shown.
class CDataFileFields
{
public:
    // Whether the owner ever stored her choice of fields; without one the
    // data file holds the defaults that GetFieldLists gives.
    static bool IsChoiceStored(CForm2File& file);
    // The fields the data file holds, in column order, and the storable
    // fields it leaves out: the stored lists (a field listed twice counts
    // once; a name that is no element of the form stays as stored), then
    // every other storable field in the form's order, held when it suggests
    // saving.
    static void GetFieldLists(CForm2File& file, CFormElementContainer* elements, QStringList& saved,
                              QStringList& notSaved);
};
