#pragma once

#include "ColorFactoryScope.h"
#include "FormData.h"

// The form document that pages in tests are given, with the colour objects
// that a document needs, as the program sets them up at start-up.
struct SPageTestDocument
{
    CColorFactoryScope colours;
    CFormData data;
};
