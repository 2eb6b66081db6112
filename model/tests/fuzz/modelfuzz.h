#pragma once

// What the fuzz entries of the document model share: their set-up and the
// line between a damaged file that is refused and a fault.

#include "ColorObjects.h"
#include "EnhArchiver.h"
#include "FormDataException.h"
#include "InvalidArgException.h"
#include "fuzzenv.h"

// Private folders and the colour factory, as the program has them at start-up.
inline void BvnModelFuzzInit()
{
    BvnFuzzRequire(BvnFuzzUsePrivateFolders(), "no private folder");
    CFormObjectMaker::InitWnd();
}

// Runs fn; false when it failed the ways a damaged, foreign or newer file
// fails (the archive's and the document's exceptions, an index out of range),
// true when it returned. Any other exception passes through: a fault.
template <class Fn> bool BvnFuzzLoads(Fn fn)
{
    try {
        fn();
        return true;
    } catch (CArchiverExcepion* e) {
        delete e;
    } catch (CFormDataException* e) {
        delete e;
    } catch (const CInvalidArgException&) {
    }
    return false;
}
