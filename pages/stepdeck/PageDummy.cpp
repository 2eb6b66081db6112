/*
 * Builds a page that always reports itself as not enabled.
 */
#include "PageDummy.h"

CPageDummy::CPageDummy() : CQuilletPage(IDD) {}

CPageDummy::~CPageDummy() = default;

int CPageDummy::IsPageEnabled()
{
    return 0;
}
