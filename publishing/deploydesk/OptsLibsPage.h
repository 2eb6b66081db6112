#pragma once

#include "CodegenOptsPage.h"

class QButtonGroup;

// The page "Libraries && Modules": whether the main script carries the Pear
// modules it needs.
class COptsLibsPage : public CCodegenOptsPage
{
    Q_OBJECT
public:
    static constexpr unsigned IDD = 5530;
    static constexpr int kIntegratePear = 0;
    static constexpr int kNoPear = 1;

    explicit COptsLibsPage(CCodeGenOptions* options);
    ~COptsLibsPage() override;

    void OnOK() override;

protected:
    bool OnInitDialog() override;

private:
    QButtonGroup* m_pPear = nullptr;
};
