#pragma once

#include "QuilletPage.h"

// An empty, never enabled page: reading its state object from a project file
// drops the saved state of a page that the current set of pages no longer has.
class CPageDummy : public CQuilletPage
{
    Q_OBJECT
public:
    static constexpr int IDD = 7627;

    CPageDummy();
    ~CPageDummy() override;

    int IsPageEnabled() override;
};
