/*
 * Turns an error text into a search request on the maker's site, offered by a link or by a button
 * in an error box. Both build the request with MakeSearchAddress, whose empty result means there
 * is no site to search. The link gets its address in advance from SetError, while the box builds
 * and opens one only after the user has chosen the search.
 */
#include "SolutionSearchLink.h"

#include "Opener.h"
#include "PostDataMaker.h"
#include "PromptService.h"

CSolutionSearchLink::CSolutionSearchLink(QWidget* parent) : CQletHyperLink(QString::fromLatin1(kText), parent)
{
    SetURL(QString());
    COpener::HideWithoutHelpSite(this);
}

CSolutionSearchLink::~CSolutionSearchLink() = default;

QString CSolutionSearchLink::MakeSearchAddress(const QString& text)
{
    const QString page = COpener::GetMakerSiteAddress(QString::fromLatin1(kSearchPath));
    if (page.isEmpty())
        return QString();
    // Without a key the value is only encoded, not enciphered.
    CPostDataMaker query{QString()};
    query.AddField(QStringLiteral("err"), text);
    return page + u'?' + query.GetPostData();
}

bool CSolutionSearchLink::OpenSearch(const QString& text)
{
    const QString address = MakeSearchAddress(text);
    // The empty address is tested first, so OpenAddress is not called without a site.
    return !address.isEmpty() && COpener::OpenAddress(address);
}

void CSolutionSearchLink::SetError(const QString& text)
{
    if (text.isEmpty())
        return;
    // A link without a window of its own is shown with its parent.
    if (parentWidget())
        show();
    SetURL(MakeSearchAddress(text), QString::fromLatin1(kTooltip));
}

CXErrorMessageBox::CXErrorMessageBox() = default;

CXErrorMessageBox::~CXErrorMessageBox() = default;

void CXErrorMessageBox::ShowErrorMessage(const QString& text, bool)
{
    SMessageBox box;
    box.text = text;
    box.caption = QString::fromLatin1(kCaption);
    box.icon = EMessageIcon::Warning;
    // Without a site the search button could do nothing, so the box is shown without custom
    // buttons.
    if (!COpener::HasHelpSite()) {
        BvnPrompts().MessageBox(box);
        return;
    }
    box.customButtons = {QStringLiteral("Search for Solutions"), QStringLiteral("OK")};
    box.defaultButton = 1;
    if (BvnPrompts().MessageBox(box) == IDCUSTOM1)
        CSolutionSearchLink::OpenSearch(text);
}
