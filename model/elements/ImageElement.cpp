/*
 * Stores a picture element in the document and writes it into the generated page as an img tag.
 * Save and Load go through the same fields in the same order, with the base class part last, so a
 * change to one needs the same change in the other. Both ways of generating code end in
 * AddImageTag; the positioned layout only wraps its result in a div that carries the rectangle's
 * place. CopyTo and Compare cover the name, the picture, the alternative text and the rectangle,
 * and leave the base class part out.
 */
#include "ImageElement.h"

#include "ElementCodeGen.h"
#include "EnhArchiver.h"

namespace {
// Load reads the base class part only when the stored number is above 1, while Save writes that
// part each time, so the two have to change together.
const int kImageElementObjectVersion = 2;
} // namespace

CImageElement::~CImageElement() = default;

int CImageElement::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    ar.StartSavingObject(GetObjectName(), kImageElementObjectVersion);
    ar.Save(QStringLiteral("name"), m_strName);
    ar.SaveFile(QStringLiteral("imagefile"), m_strImageFile);
    ar.Save(QStringLiteral("alttext"), m_strAltText);
    m_rect.Save(archiver);
    CFormElement::Save(archiver);
    ar.EndSavingObject(GetObjectName());
    return 1;
}

int CImageElement::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = 0;
    ar.StartLoadingObject(GetObjectName(), &version);
    ar.Load(QStringLiteral("name"), m_strName);
    ar.LoadFile(QStringLiteral("imagefile"), m_strImageFile);
    ar.Load(QStringLiteral("alttext"), m_strAltText);
    m_rect.Load(archiver);
    // The first images had no page of their own.
    if (version > 1)
        CFormElement::Load(archiver);
    ar.EndLoadingObject(GetObjectName());
    return 1;
}

QString CImageElement::GetName()
{
    return m_strName;
}

void CImageElement::SetName(const QString& name)
{
    m_strName = name;
}

QString CImageElement::GetCaption()
{
    return QString();
}

void CImageElement::SetCaption(const QString& /*caption*/) {}

EElementType CImageElement::GetElementType()
{
    return eImage;
}

QString CImageElement::GetElementNamePrefix()
{
    return QStringLiteral("Image");
}

void CImageElement::AddImageTag(IElementCodeGen* writer)
{
    QString url;
    // Must run before the src attribute is written: the tag uses the address handed back in url,
    // not the path kept in the element.
    writer->CopyIncludedImageFile(m_strImageFile, url);
    writer->StartTag(QStringLiteral("img"));
    writer->AddAttribute(QStringLiteral("class"), QStringLiteral("bvn_image_in_form"));
    writer->AddAttribute(QStringLiteral("src"), url);
    writer->AddAttribute(QStringLiteral("width"), m_rect.GetWidth());
    writer->AddAttribute(QStringLiteral("height"), m_rect.GetHeight());
    writer->AddAttribute(QStringLiteral("alt"), m_strAltText);
    writer->CloseTag();
}

void CImageElement::GenerateCode(IElementCodeGen* writer)
{
    AddImageTag(writer);
}

void CImageElement::GenerateDivBasedCode(IElementCodeGen* writer)
{
    const QString containerId = GetContainerID();
    writer->StartTag(QStringLiteral("div"));
    writer->AddAttribute(QStringLiteral("id"), containerId);
    writer->PositionElement(containerId, m_rect, true, true, true);
    AddImageTag(writer);
    writer->EndTag();
}

// Gives 0 for a null target or one that is not an image, since the cast yields null for both.
// Copying onto itself counts as success and changes nothing.
int CImageElement::CopyTo(CFormElement* target)
{
    auto* image = dynamic_cast<CImageElement*>(target);
    if (image == nullptr)
        return 0;
    if (image == this)
        return 1;
    image->m_strName = m_strName;
    image->m_strImageFile = m_strImageFile;
    image->m_strAltText = m_strAltText;
    image->m_rect = m_rect;
    return 1;
}

int CImageElement::IsCloneable()
{
    return 1;
}

CElementRect CImageElement::GetElementRect()
{
    return m_rect;
}

CElementRect* CImageElement::GetElementRectPtr()
{
    // Points at the element's own rectangle, so a change made through it shows in the next
    // generated tag. The pointer must not outlive the element.
    return &m_rect;
}

void CImageElement::SetElementRect(int left, int top, int right, int bottom)
{
    m_rect.SetRect(left, top, right, bottom);
}

bool CImageElement::Compare(CFormElement* other)
{
    auto* image = dynamic_cast<CImageElement*>(other);
    if (image == nullptr)
        return false;
    return m_strName == image->m_strName && m_strImageFile == image->m_strImageFile &&
           m_strAltText == image->m_strAltText && m_rect.Compare(image->m_rect);
}
