/*
 * Adds a box title to the width and height of the popup code, moving the title and size between
 * the page's fields and one CPopupFormOptions.
 */
#include "PageCopyPopup.h"

#include <QLineEdit>

#include "CopyCodeOptions.h"

CPageCopyPopup::CPageCopyPopup(CInstallRecordEx* record, CFormData* form)
    : CCopyCodePageBase(IDD, record, form, std::make_unique<CPopupFormOptions>(),
                        QStringLiteral("PageCopyPopup"), eTitleField | eWidthField | eHeightField)
{
}

CPageCopyPopup::~CPageCopyPopup() = default;

void CPageCopyPopup::ShowSizeFields()
{
    // setText emits textChanged just as typing does, so m_bBusy is up while the program itself
    // fills the title.
    m_bBusy = true;
    m_pTitle->setText(static_cast<CPopupFormOptions*>(GetOptions())->GetTitle());
    m_bBusy = false;
    CCopyCodePageBase::ShowSizeFields();
}

void CPageCopyPopup::ReadSizeFields()
{
    int width = 0;
    int height = 0;
    if (ReadPositiveSize(width, height)) {
        auto* options = static_cast<CPopupFormOptions*>(GetOptions());
        options->SetSize(width, height);
        options->SetTitle(m_pTitle->text());
    }
}
