/*
 * Adds the white surface to property pages and sheets, and gives each sheet a tab bar with tabs of
 * equal width.
 */
#include "XPropertySheet.h"

#include "XTabCtrl.h"

namespace {
// Called while the base's constructor arguments are evaluated, before any part of the sheet
// exists.
CXTabBar* MakeSheetTabBar()
{
    auto* bar = new CXTabBar;
    bar->SetFixedWidthTabs(true);
    return bar;
}
} // namespace

CXPropertyPage::CXPropertyPage(unsigned templateId, QWidget* parent)
    : CPropertyPage(templateId, parent), CWhiteSurface(this, true)
{
}

CXPropertyPage::~CXPropertyPage() = default;

CXPropertySheet::CXPropertySheet(const QString& caption, QWidget* parent, int startPage)
    : CPropertySheet(caption, parent, startPage, MakeSheetTabBar()), CWhiteSurface(this, false)
{
}

CXPropertySheet::~CXPropertySheet() = default;
