#pragma once

#include "ValPage.h"

// The page of elements that take no rules.
class CValPageNoValidation : public CValPage
{
    Q_OBJECT
public:
    static constexpr int IDD = 9929;

    CValPageNoValidation();
    ~CValPageNoValidation() override;

protected:
    void CreateControls() override;
};
