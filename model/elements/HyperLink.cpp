/*
 * Models a link on a form as a text block with a target address, shown either as text or as a
 * picture. The text block supplies the text, the style and the base part of storing, copying and
 * comparing; this class adds the link's own fields around those calls. When code is generated, one
 * method writes the attributes that decide where the link opens, and another fills the inside of
 * the tag. The blue underlined look is part of the text style, so it has to be set again whenever
 * a page style is taken over.
 */
#include "HyperLink.h"

#include "BVNConfigSettings.h"
#include "ColorObjects.h"
#include "DMKUtils.h"
#include "ElementCodeGen.h"
#include "EnhArchiver.h"
#include "FormStyle2.h"
#include "StringUtils.h"

namespace {
const int kHyperLinkObjectVersion = 3;
} // namespace

CDocModelHyperLink::CDocModelHyperLink()
{
    SetText(QStringLiteral("Link"));
    SetHorizAlign(eHAlignLeft);
    SetLinkLook();
}

CDocModelHyperLink::~CDocModelHyperLink() = default;

void CDocModelHyperLink::SetLinkLook()
{
    // The qualified name calls the text block's own version directly, without virtual dispatch.
    // The style is changed in place: only the colour and the underline are set, and the rest of
    // the font stays.
    CTextStyle* style = CTextBlock::GetTextStyle();
    style->GetModifiableTextColor()->SetRGB(0, 0, 255);
    style->GetFontRef()->SetUnderline(true);
}

int CDocModelHyperLink::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    ar.StartSavingObject(GetObjectName(), kHyperLinkObjectVersion);
    CTextBlock::Save(archiver);
    ar.Save(QStringLiteral("url"), m_strURL);
    // Paired with LoadFile() in Load(); changing one without the other would break reading of
    // version 3 links.
    ar.SaveFile(QStringLiteral("imagefile"), m_strImageFile);
    ar.Save(QStringLiteral("linktype"), qint32(m_eLinkType));
    ar.Save(QStringLiteral("target_type"), qint32(m_eTargetType));
    ar.Save(QStringLiteral("popup_width"), m_nPopupWidth);
    ar.Save(QStringLiteral("popup_height"), m_nPopupHeight);
    ar.EndSavingObject(GetObjectName());
    return 1;
}

int CDocModelHyperLink::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = 0;
    ar.StartLoadingObject(GetObjectName(), &version);
    CTextBlock::Load(archiver);
    ar.Load(QStringLiteral("url"), m_strURL);
    // Links before version 3 kept only the picture's path.
    if (version < 3)
        ar.Load(QStringLiteral("imagefile"), m_strImageFile);
    else
        ar.LoadFile(QStringLiteral("imagefile"), m_strImageFile);
    // The enum cannot bind to the loader's integer reference, so the value goes through a qint32.
    // It starts from the current type, which therefore stays if the load leaves the number
    // untouched.
    qint32 value = m_eLinkType;
    ar.Load(QStringLiteral("linktype"), value);
    m_eLinkType = static_cast<ELinkType>(value);
    // A version 1 link keeps the target type and popup size it had before loading; a version 2
    // link reads them here but took its picture as a path above.
    if (version > 1) {
        value = m_eTargetType;
        ar.Load(QStringLiteral("target_type"), value);
        m_eTargetType = static_cast<ETargetType>(value);
        ar.Load(QStringLiteral("popup_width"), m_nPopupWidth);
        ar.Load(QStringLiteral("popup_height"), m_nPopupHeight);
    }
    ar.EndLoadingObject(GetObjectName());
    return 1;
}

EElementType CDocModelHyperLink::GetElementType()
{
    return eHyperLink;
}

QString CDocModelHyperLink::GetElementNamePrefix()
{
    return QStringLiteral("HyperLink");
}

QString CDocModelHyperLink::GetInnerObjTag()
{
    return QStringLiteral("a");
}

void CDocModelHyperLink::AddAdditionalAttributes(IElementCodeGen* writer)
{
    if (m_eTargetType == ePopupWindow) {
        writer->IncludeJSFile(QStringLiteral("JQueryJSFile"), false);
        writer->IncludeJSFile(QStringLiteral("JQueryUIJSFile"), false);
        writer->IncludeStylesheetFile(QStringLiteral("JQueryUI_StyleSheet"), false, false);
        writer->IncludeJSFile(QStringLiteral("jquery.zun.utils.js"), true);
        // For a form "contact" and a link "Link1" this gives "form#contact a#Link1", so the
        // handler is bound only if the tag carries the element's name as its id.
        const QString selector =
            QStringLiteral("form#") + writer->GetFormName() + QStringLiteral(" a#") + GetName();
        // All four values go into one arg() call, which fills the places in a single pass. With
        // chained calls, a "%20" in the address could be taken for a place marker and be
        // overwritten.
        writer->AddJQueryCode(
            QStringLiteral("$('%1').click(function(){ bvn_hyper_link_popup(this,'%2',%3,%4)})")
                .arg(CStringUtils::EscapeJSString(selector), CStringUtils::EscapeJSString(m_strURL),
                     QString::number(m_nPopupWidth), QString::number(m_nPopupHeight)));
        // The real address stands only in the click handler; this href keeps a click from leading
        // the page away. The return then skips the target, which a popup does not use.
        writer->AddAttribute(QStringLiteral("href"), QStringLiteral("javascript:void(0);"));
        return;
    }
    writer->AddAttribute(QStringLiteral("href"), m_strURL);
    // Any type other than a new window gives "_top", which replaces the whole browser window even
    // when the form is shown inside a frame.
    const QString target = m_eTargetType == eNewWindow ? QStringLiteral("_blank") : QStringLiteral("_top");
    // Strict document types have no "target" attribute.
    if (CBVNConfigSettings::IsDoctypeStrict()) {
        // The script sets the same target as a property instead, finding the link by an id equal
        // to its name.
        writer->AddJavaScriptCode(QStringLiteral("document.getElementById(\"%1\").target = \"%2\";")
                                      .arg(CDMKUtils::AddSlashes(GetName()), target));
    } else {
        writer->AddAttribute(QStringLiteral("target"), target);
    }
}

void CDocModelHyperLink::GenerateInsideContent(IElementCodeGen* writer)
{
    QString text;
    GetText(text);
    if (m_eLinkType == eTextLink) {
        writer->SetText(text);
        return;
    }
    QString url;
    // Fills in the address that the src attribute below uses, so it must run before the tag is
    // written.
    writer->CopyIncludedImageFile(m_strImageFile, url);
    const CElementRect rect = GetElementRect();
    writer->StartTag(QStringLiteral("img"));
    writer->AddAttribute(QStringLiteral("class"), QStringLiteral("bvn_image_in_form"));
    writer->AddAttribute(QStringLiteral("src"), url);
    // The picture is drawn at the size of the element, not its own: a rectangle from 10 to 130
    // across and 20 to 60 down gives width 120 and height 40. The link's text becomes the
    // alternative text.
    writer->AddAttribute(QStringLiteral("width"), rect.GetWidth());
    writer->AddAttribute(QStringLiteral("height"), rect.GetHeight());
    writer->AddAttribute(QStringLiteral("alt"), text);
    writer->CloseTag();
}

void CDocModelHyperLink::InitVisualStyle(CFormStyle* /*formStyle*/, CFormStyle2* formStyle2, bool /*flag*/)
{
    if (formStyle2 != nullptr) {
        // The page font and its colour; the link's own background stays.
        CTextStyle* style = CTextBlock::GetTextStyle();
        style->Import(formStyle2->GetPageFont(), style->GetModifiableBgColor());
    }
    // Must follow the import, which brings in the page font's colour and would replace the blue.
    // It also runs when there is no page style.
    SetLinkLook();
}

int CDocModelHyperLink::CopyTo(CFormElement* target)
{
    auto* link = dynamic_cast<CDocModelHyperLink*>(target);
    if (link == nullptr)
        return 0;
    if (link == this)
        return 1;
    link->m_strURL = m_strURL;
    link->m_strImageFile = m_strImageFile;
    link->m_eLinkType = m_eLinkType;
    link->m_eTargetType = m_eTargetType;
    link->m_nPopupWidth = m_nPopupWidth;
    link->m_nPopupHeight = m_nPopupHeight;
    // The text block copies its own part last, and its result becomes the result of the whole
    // copy.
    return CTextBlock::CopyTo(target);
}

bool CDocModelHyperLink::Compare(CFormElement* other)
{
    auto* link = dynamic_cast<CDocModelHyperLink*>(other);
    if (link == nullptr)
        return false;
    // The text block's part is compared only when all the link's own fields match.
    return m_strURL == link->m_strURL && m_strImageFile == link->m_strImageFile &&
           m_eLinkType == link->m_eLinkType && m_eTargetType == link->m_eTargetType &&
           m_nPopupWidth == link->m_nPopupWidth && m_nPopupHeight == link->m_nPopupHeight &&
           CTextBlock::Compare(other);
}
