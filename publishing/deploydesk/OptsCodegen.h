#pragma once

#include "CodegenOptsPage.h"

class QButtonGroup;
class QGroupBox;

// The page "Code generation": one script or separate files, and, for
// separate files, one template file or several. Each radio group keeps its
// choice numbers as the buttons' ids.
class COptsCodegen : public CCodegenOptsPage
{
    Q_OBJECT
public:
    static constexpr unsigned IDD = 5537;
    // Choices of the method group and of the template group.
    static constexpr int kMethodSeparateFiles = 0;
    static constexpr int kMethodSingleScript = 1;
    static constexpr int kTemplatesSeparate = 0;
    static constexpr int kTemplatesSingle = 1;

    explicit COptsCodegen(CCodeGenOptions* options);
    ~COptsCodegen() override;

    void OnOK() override;

protected:
    bool OnInitDialog() override;

private:
    // The template choice only applies to separate files.
    void EnableTemplateControls();

    QButtonGroup* m_pMethod = nullptr;
    QButtonGroup* m_pTemplates = nullptr;
    QGroupBox* m_pTemplateGroup = nullptr;
};
