#pragma once

#include "ChildDialog.h"
#include "XDialog.h"

// The base of the processing options page's panels: a white child dialog
// stacked in the page's panel host. A panel loads from and stores into the
// form's processing settings; both do nothing before its window exists.
class CProcPageBase : public CXDialog, public IChildDialog
{
    Q_OBJECT
public:
    explicit CProcPageBase(unsigned templateId);
    ~CProcPageBase() override;

    // --- IChildDialog ---
    bool Create(QWidget* parent) override;
    void GetRect(CRect& rect) override;
    QWidget* GetCWnd() override { return this; }

    // The settings into the controls, and back.
    virtual void LoadSettings() = 0;
    virtual void StoreSettings() = 0;
};
