/*
 * Offers the script-embed code with a height as its one size field, and passes the form's
 * load-from-URL setting to the options.
 */
#include "PageCopyJSEmbed.h"

#include "CopyCodeOptions.h"
#include "FormData.h"

CPageCopyJSEmbed::CPageCopyJSEmbed(CInstallRecordEx* record, CFormData* form)
    : CCopyCodePageBase(IDD, record, form, std::make_unique<CJSEmbedCodeOptions>(),
                        QStringLiteral("PageCopyJSEmbed"), eHeightField)
{
}

CPageCopyJSEmbed::~CPageCopyJSEmbed() = default;

void CPageCopyJSEmbed::PrepareOptions()
{
    // The cast relies on the constructor having made a CJSEmbedCodeOptions.
    static_cast<CJSEmbedCodeOptions*>(GetOptions())
        ->EnableLoadFromURL(m_pForm->GetServerSideData()->IsLoadFromURLAllowed());
}
