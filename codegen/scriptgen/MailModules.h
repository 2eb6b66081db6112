#pragma once

#include "CodeGenControl.h"

// Form mail to the owner: hands the subject and body template to the script
// writer and creates the sender "data_email_sender" with its recipients.
class CAdminEmailTemplateGen : public CModuleCodeGen
{
public:
    ~CAdminEmailTemplateGen() override;
    // Always true.
    int GenerateCode() override;
    // Server-side processing with the form mail switched on.
    int IsCodegenEnabled() override;
};

// Auto-response mail to the visitor: subject and body template as content,
// the sender "autoresp" and the fields that name the visitor.
class CAutoResponseEmailTemplateGen : public CModuleCodeGen
{
public:
    ~CAutoResponseEmailTemplateGen() override;
    // Always true.
    int GenerateCode() override;
    // Server-side processing with the auto-response switched on.
    int IsCodegenEnabled() override;
};
