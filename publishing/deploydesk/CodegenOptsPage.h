#pragma once

#include "XPropertySheet.h"

class CCodeGenOptions;
class QKeyEvent;

// The base of the code option sheet's pages: a white property page over the
// code options (borrowed) whose F1 opens the sheet's help page.
class CCodegenOptsPage : public CXPropertyPage
{
    Q_OBJECT
public:
    CCodegenOptsPage(unsigned templateId, const QString& title, CCodeGenOptions* options);
    ~CCodegenOptsPage() override;

    static constexpr const char* kHelpPage = "codegen-options.html";

protected:
    void keyPressEvent(QKeyEvent* event) override;

    CCodeGenOptions* m_pOptions;
};
