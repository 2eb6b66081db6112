#pragma once

#include <functional>
#include <memory>

#include "EnhArchiver.h"

// Runs body; returns the code of a thrown archive exception, 0 when none.
inline int ErrorOf(const std::function<void()>& body)
{
    try {
        body();
    } catch (CArchiverExcepion* e) {
        std::unique_ptr<CArchiverExcepion> owned(e);
        return e->GetError();
    }
    return 0;
}
