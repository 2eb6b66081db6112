/*
 * Offers the code for a separate browser window, handing a width and height to the options once
 * both have been read as valid.
 */
#include "PageCopyWindowPopup.h"

#include "CopyCodeOptions.h"

CPageCopyWindowPopup::CPageCopyWindowPopup(CInstallRecordEx* record, CFormData* form)
    : CCopyCodePageBase(IDD, record, form, std::make_unique<CWindowPopupFormOptions>(),
                        QStringLiteral("PageCopyWindowPopup"), eWidthField | eHeightField)
{
}

CPageCopyWindowPopup::~CPageCopyWindowPopup() = default;

void CPageCopyWindowPopup::ReadSizeFields()
{
    int width = 0;
    int height = 0;
    // On a failed read the options keep the size they had.
    if (ReadPositiveSize(width, height))
        GetOptions()->SetSize(width, height);
}
