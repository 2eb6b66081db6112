#include "PageCopyIframe.h"

#include <QLabel>
#include <QLineEdit>

#include "CopyCodeOptions.h"

CPageCopyIframe::CPageCopyIframe(CInstallRecordEx* record, CFormData* form)
    : CCopyCodePageBase(IDD, record, form, std::make_unique<CIFrameCodeOptions>(),
                        QStringLiteral("PageCopyIframe"), eHeightField | eWidthField)
{
}

CPageCopyIframe::~CPageCopyIframe() = default;

bool CPageCopyIframe::OnInitDialog()
{
    CCopyCodePageBase::OnInitDialog();
    // The iframe takes the page's width: only its height is the user's.
    m_pWidthLabel->hide();
    m_pWidth->hide();
    return true;
}
