#pragma once

#include "QletClassFactory.h"

// The class factory's services for the life of a test, as the program sets
// them up at start-up. A scope inside another one leaves them to it.
struct SClassFactoryScope
{
    SClassFactoryScope() : owner(CQletClassFactory::GetStringTable() == nullptr)
    {
        if (owner)
            CQletClassFactory::Init();
    }
    ~SClassFactoryScope()
    {
        if (owner)
            CQletClassFactory::Close();
    }
    SClassFactoryScope(const SClassFactoryScope&) = delete;
    SClassFactoryScope& operator=(const SClassFactoryScope&) = delete;

    const bool owner;
};
