#pragma once

#include "ColorObjects.h"

// Installs the process's colour factory for the scope when no one has, as
// the program does at start-up; styles and most kinds make colours.
class CColorFactoryScope
{
public:
    CColorFactoryScope() : m_installedHere(CFormObjectMaker::m_pFactory == nullptr)
    {
        if (m_installedHere)
            CFormObjectMaker::InitWnd();
    }
    ~CColorFactoryScope()
    {
        if (m_installedHere)
            CFormObjectMaker::Destroy();
    }
    CColorFactoryScope(const CColorFactoryScope&) = delete;
    CColorFactoryScope& operator=(const CColorFactoryScope&) = delete;

private:
    bool m_installedHere;
};
