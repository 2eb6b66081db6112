#include "StandInPages.h"

#include <iterator>

#include "FormData.h"

namespace {
// The steps in container order.
const SStandInPageInfo kStandInSteps[] = {
    // The create-form step has its page (CPageCreateFormEx).
    {},
    // The imported-form options step has its page (CPageParsedForm).
    {},
    // The page template step has its page (CPageTemplatePage).
    {},
    // The look-and-feel step with the style editor has its page (CPageLookNFeel2).
    {},
    // The draw-the-form step has its page (CPageVisualCanvasDesk2).
    {},
    // The element list step has its page (CPageEditElements).
    {},
    // The classic look-and-feel step has its page (CPageLookNFeel).
    {},
    // The validations step has its page (CPageAddValidations).
    {},
    // The processing steps have their pages (CPageFormProcOptions2,
    // CPageFormMailSettings, CPageAutoResponse, CPageConfirmData,
    // CPageSimpleDB, CPageSaveData2File, CPagePaypalStd, CPageExtensionModule,
    // CPageThankYou).
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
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
