#pragma once

#include <QString>

#include "CodeGenControl.h"

class CFormButton;

// Confirmation page, on which the visitor reviews the data before it is
// processed: the page template, the code of its Confirm, Edit and Print
// buttons, and the processor object "confirmpage". The captcha module asks
// IsCodegenEnabled before it links to that object.
class CConfirmPageGen : public CModuleCodeGen
{
public:
    ~CConfirmPageGen() override;
    // Always true.
    int GenerateCode() override;
    // Server-side processing, the confirmation page switched on, and a
    // template that is not only white space.
    int IsCodegenEnabled() override;

private:
    struct SButtonCode
    {
        QString Html;
        QString Includes;
        QString Script;
    };
    // The code of a copy of one of the document's buttons, made as the step
    // shows it (the copy may be changed).
    SButtonCode MakeButtonCode(CFormButton* shown);
};

// Thank-you page: either a page the processor shows (its template handed over
// as content) or an address the processor redirects to. Creates "tupage",
// which the PayPal module links to.
class CThankYouPageCodeGen : public CModuleCodeGen
{
public:
    ~CThankYouPageCodeGen() override;
    // Always true.
    int GenerateCode() override;
    // The preview writer, or server-side processing; no switch of its own.
    int IsCodegenEnabled() override;

private:
    QString MakeLocalPageText();
};
