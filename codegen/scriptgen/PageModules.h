#pragma once

#include <QString>

#include "CodeGenControl.h"

class CFormButton;
class CFormData;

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
    // template that is not only white space, or, in a form placed into a
    // page template, the page's default.
    int IsCodegenEnabled() override;

    // The application setting naming the style file of a made page.
    static constexpr const char* kStyleSetting = "ConfirmPageStyle";
    // The box of the Print, Edit and Confirm placeholders.
    static QString MakeButtonBox();
    // A field table with the button box and the marker of the processor's
    // extra code.
    static QString MakeFieldBox(const QString& fieldTable);
    // The page made around a field table: the heading naming the captions
    // of the Confirm and Edit buttons, then the field box; put into the
    // form's page template when the form has one, else a page of its own.
    static QString MakePage(CFormData* form, const QString& fieldTable, const QString& confirmCaption,
                            const QString& editCaption);
    // The page a confirmation page never made on its step is: in a form
    // placed into a page template, the page made around the default field
    // table with the stored captions (as the step's first look makes it);
    // else empty, as the step makes nothing until asked.
    static QString MakeDefaultPage(CFormData* form);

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

    // The page the form shows after a submission by default, as its step
    // makes it: the installed template (the customizable setting
    // "ThankyouPageTemplate"), its body put into the form's page template
    // when the form has one. false, page empty, when the template cannot
    // be read.
    static bool MakeDefaultPage(CFormData* form, QString& page);

private:
    QString MakeLocalPageText();
};
