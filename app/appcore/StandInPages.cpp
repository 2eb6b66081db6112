#include "StandInPages.h"

#include <iterator>

#include "FormData.h"
#include "OutputConfig.h"
#include "ServerSideData.h"

namespace {
int Imported(CFormData* data)
{
    return data->IsParsed() ? 1 : 0;
}

int ServerSide(CFormData* data)
{
    return data->NeedServerSideProcessing() ? 1 : 0;
}

int AlwaysEnabled(CFormData*)
{
    return 1;
}

// Server-side processing with the given feature of it switched on.
template <int (CServerSideData::*feature)() const> int ServerSideWith(CFormData* data)
{
    return data->NeedServerSideProcessing() && (data->GetServerSideData()->*feature)() ? 1 : 0;
}

bool CustomLook(CFormData* data)
{
    return data->LookAndFeelRequired() == eLookNFeelCustom;
}

// The page template step has no template id of its own yet.
constexpr unsigned kPageTemplateStepId = 0;

// The steps in container order.
const SStandInPageInfo kStandInSteps[] = {
    // The create-form step has its page (CPageCreateFormEx).
    {},
    {7624, "Form: General", "Select General Options", 2291, "general-options.html", Imported},
    {kPageTemplateStepId, "Page Template", "Load common page template", 7632, "page-template-edit.html",
     [](CFormData* data) { return data->GetOutputConfig()->IsPageTemplateRequired() ? 1 : 0; }},
    {7830, "Look and Feel", "Customize The Look & Feel", 7631, "look-n-feel-page2.html",
     [](CFormData* data) { return data->IsVisualEditEnabled() && CustomLook(data) ? 1 : 0; }},
    {4242, "Draw the Form", "Draw the Form", 2293, "draw-form.html",
     [](CFormData* data) { return !data->IsParsed() && data->IsVisualEditEnabled() ? 1 : 0; }},
    // The element list step has its page (CPageEditElements).
    {},
    // The classic look-and-feel step is made with its visual flag off.
    {7622, "Look and Feel", "Customize The Look & Feel", 7631, "look-n-feel-page.html",
     [](CFormData* data) { return CustomLook(data) && !data->IsVisualEditEnabled() ? 1 : 0; }},
    {9918, "Input Validations", "Add Input Validations", 9939, "add-validations-page.html", AlwaysEnabled},
    {6079, "Form Processing \nOptions", "Select Form Processing Options", 2299, "form-proc-options-page.html",
     ServerSide},
    {7722, "Form to Email", "Configure Form-mail", 7725, "form-to-email-page.html",
     ServerSideWith<&CServerSideData::IsFormMailEnabled>},
    {7718, "Response Email", "Configure Auto-response Email", 7723, "autoresponse-page.html",
     ServerSideWith<&CServerSideData::IsAutoResponseEnabled>},
    {7719, "Confirm Data Page", "Edit Confirmation Page Template ", 7724, "confirm-data-page.html",
     ServerSideWith<&CServerSideData::IsShowConfirmPageEnabled>},
    {7705, "Save to Database", "Select Database Fields", 7711, "save-to-db-page.html",
     ServerSideWith<&CServerSideData::IsSimpleDBEnabled>},
    {7625, "Form to File", "Configure Form Submission Data File", 7628, "form-to-file-page.html",
     ServerSideWith<&CServerSideData::IsSave2FileEnabled>},
    // The PayPal and extension modules steps have their pages
    // (CPagePaypalStd, CPageExtensionModule).
    {},
    {},
    {7626, "'Thank you' page", "\"Thank You !\" Page", 7633, "edit-response-page.html", ServerSide},
    // The generate-code step has its page (CPageGenerateCodeEx).
    {},
    // The take-the-code step has its page (CPageTakeTheCode).
    {},
};
} // namespace

CStandInPage::CStandInPage(CFormData* formData, const SStandInPageInfo& info)
    : CQuilletPage(info.templateId), m_pFormData(formData), m_info(info)
{
}

CStandInPage::~CStandInPage() = default;

int CStandInPage::IsPageEnabled()
{
    return m_info.isEnabled(m_pFormData);
}

QString CStandInPage::GetLabel()
{
    return QString::fromUtf8(m_info.label);
}

QString CStandInPage::GetTitle()
{
    return QString::fromUtf8(m_info.title);
}

unsigned CStandInPage::GetIconBitmapID()
{
    return m_info.iconBitmapId;
}

QString CStandInPage::GetHelpFileName()
{
    return QString::fromUtf8(m_info.helpFileName);
}

CQuilletPage* CreateStandInPage(int index, CFormData* formData)
{
    if (index < 0 || index >= int(std::size(kStandInSteps)) || !kStandInSteps[index].label)
        return nullptr;
    return new CStandInPage(formData, kStandInSteps[index]);
}
