#pragma once

#include "PropertySheet.h"
#include "WhiteSurface.h"

// A property page with the white surface.
class CXPropertyPage : public CPropertyPage, public CWhiteSurface
{
    Q_OBJECT
public:
    explicit CXPropertyPage(unsigned templateId = 0, QWidget* parent = nullptr);
    ~CXPropertyPage() override;
};

// A property sheet with the white surface whose tabs are drawn in the
// program's colours, all as wide as the widest. Its controls get no
// IsControlHavingCustomCtlColor test: only edit boxes keep the system's
// colours.
class CXPropertySheet : public CPropertySheet, public CWhiteSurface
{
    Q_OBJECT
public:
    CXPropertySheet(const QString& caption, QWidget* parent = nullptr, int startPage = 0);
    ~CXPropertySheet() override;
};
