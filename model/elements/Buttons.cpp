/*
 * Models the buttons of a form and writes their HTML and script. CFormButton holds the common data
 * and picks one of four looks: input, image file, text link or drawn picture. The subclasses
 * supply the parts that differ, such as the action code, the tag around an image and the name on
 * the page. CImageButton keeps the look of the drawn picture next to a reference look, and
 * comparing the two tells whether the button still follows the form's style. Tags are written in
 * sequence: a Start method leaves its tag open, attributes follow, and then the tag is closed.
 * Save and Load must agree on order and nesting, with version numbers covering older layouts.
 */
#include "Buttons.h"

#include "KindObject.h"

#include "BoxStyles.h"
#include "ColorObjects.h"
#include "DMKUtils.h"
#include "DocModelStrings.h"
#include "EnhArchiver.h"
#include "FormStyle.h"
#include "FormStyle2.h"
#include "HTMLFont.h"
#include "ImageButtonStyles.h"
#include "ImageUtil.h"
#include "QletConfigControl.h"
#include "StringTable.h"
#include "StringUtils.h"
#include "StyleCodeGen.h"

namespace {
// CFormButton::Load tests this number: the rectangle came with 2, the image settings with 3 and
// the tab index with 4. A further field needs the next number and a test of its own.
const int kFormButtonVersion = 4;
// Version 1 stored the look in loose parts, 2 stores two whole styles, and 3 also writes the
// picture path with SaveFile instead of as plain text.
const int kImageButtonVersion = 3;
// Used for the records of the button kinds derived from CFormButton; their own Load methods do not
// branch on it.
const int kKindVersion = 1;

// The curve given to a new button and by SetCurvyCorners(true).
const int kCurvyCorner = 85;

// A single-quoted script string.
QString Quoted(const QString& text)
{
    return QLatin1Char('\'') + CStringUtils::EscapeJSString(text) + QLatin1Char('\'');
}

} // namespace

// ---------------------------------------------------------------------------
// CImageButton

CImageButton::CImageButton()
    : m_pRefStyle(std::make_unique<CBoxStyle>()), m_pStyle(std::make_unique<CBoxStyle>())
{
    m_pStyle->SetBorder(2);
    CTextStyle* text = m_pStyle->GetTextStyle();
    CHTMLFont* font = text->GetFontRef();
    font->SetFontFace(QStringLiteral("Arial"));
    font->SetFontSize(QStringLiteral("9"), QStringLiteral("pt"));
    font->SetBold(true);
    text->GetModifiableBgColor()->SetRGB(0, 128, 0);
    text->GetModifiableTextColor()->SetRGB(255, 255, 255);
    m_pStyle->GetBorderColor()->SetColor(0x000080u);
    m_pStyle->SetCurve(kCurvyCorner);
    // Must stay the last step. With both styles equal, a new button counts as unchanged and
    // InitStyle lets it take the form's look; a setting made after this copy would make it look
    // edited by the user.
    m_pStyle->CopyTo(m_pRefStyle.get());
}

CImageButton::CImageButton(const CImageButton& other)
    : m_pRefStyle(std::make_unique<CBoxStyle>()), m_pStyle(std::make_unique<CBoxStyle>()),
      m_strImageFilePath(other.m_strImageFilePath)
{
    // The styles are held by unique_ptr, so their contents are copied into new objects. The
    // reference goes along, so the copy follows the form's style exactly when the original does.
    other.m_pRefStyle->CopyTo(m_pRefStyle.get());
    other.m_pStyle->CopyTo(m_pStyle.get());
}

CImageButton& CImageButton::operator=(const CImageButton& other)
{
    // The existing style objects stay in place and take over the other's contents, the reference
    // look included.
    if (this != &other) {
        other.m_pRefStyle->CopyTo(m_pRefStyle.get());
        other.m_pStyle->CopyTo(m_pStyle.get());
        m_strImageFilePath = other.m_strImageFilePath;
    }
    return *this;
}

CImageButton::~CImageButton() = default;

int CImageButton::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    // The reference is stored as well, since after loading it is what tells a look chosen by the
    // user from one taken over from the form. Load expects this order: path, style, reference.
    ar.StartSavingObject(_getClassName(), kImageButtonVersion);
    ar.SaveFile(QStringLiteral("ImageFilePath"), m_strImageFilePath);
    m_pStyle->Save(archiver);
    m_pRefStyle->Save(archiver);
    ar.EndSavingObject(_getClassName());
    return 1;
}

int CImageButton::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = 0;
    ar.StartLoadingObject(_getClassName(), &version);
    // Version 1 has no reference style, so m_pRefStyle keeps what it held. In a fresh button that
    // is the constructor's look: a loaded look that differs from it counts as the user's own and
    // is kept by InitStyle unless force is set.
    if (version == 1) {
        // The first settings kept the look as loose parts.
        m_pStyle->GetTextStyle()->Load(archiver);
        qint32 value = m_pStyle->GetBorderThickness();
        ar.Load(QStringLiteral("border"), value);
        m_pStyle->SetBorder(value);
        m_pStyle->GetBorderColor()->Load(archiver);
        value = 0;
        ar.Load(QStringLiteral("CurvyCorners"), value); // the curve says it
        value = m_pStyle->GetCurve();
        ar.Load(QStringLiteral("Curve"), value);
        m_pStyle->SetCurve(value);
    }
    // The way of reading has to match the way of writing: from version 3 on the path went through
    // SaveFile, before that it was an ordinary string. In both layouts it stands at this point,
    // after the loose parts of version 1 and before the styles of version 2.
    if (version >= 3)
        ar.LoadFile(QStringLiteral("ImageFilePath"), m_strImageFilePath);
    else
        ar.Load(QStringLiteral("ImageFilePath"), m_strImageFilePath);
    if (version >= 2) {
        m_pStyle->Load(archiver);
        m_pRefStyle->Load(archiver);
    }
    ar.EndLoadingObject(_getClassName());
    return 1;
}

CTextStyle* CImageButton::GetTextStyle() const
{
    return m_pStyle->GetTextStyle();
}

int CImageButton::GetBorder() const
{
    return m_pStyle->GetBorderThickness();
}

void CImageButton::SetBorder(int width)
{
    // This setter and the curve setters change m_pStyle and leave the reference alone. The button
    // then differs from its reference and no longer follows the form's style, unless the new value
    // happens to equal the old one.
    m_pStyle->SetBorder(width);
}

CAbstractColor* CImageButton::GetBorderColor() const
{
    return m_pStyle->GetBorderColor();
}

int CImageButton::GetCurve()
{
    return m_pStyle->GetCurve();
}

void CImageButton::SetCurve(int curve)
{
    m_pStyle->SetCurve(curve);
}

bool CImageButton::IsCurvyCorners() const
{
    return m_pStyle->IsCurvyCorner();
}

void CImageButton::SetCurvyCorners(bool curvy)
{
    // Switching on replaces whatever curve was set: a curve of 40 becomes 85, and switching off
    // makes it 0, so the earlier value is not restored.
    m_pStyle->SetCurve(curvy ? kCurvyCorner : 0);
}

void CImageButton::CopyTo(CImageButton* other) const
{
    // Copies the look and the picture path but not the reference, unlike operator=. The target
    // therefore goes on judging "unchanged" against its own reference. A null target or the button
    // itself is left alone.
    if (other == nullptr || other == this)
        return;
    m_pStyle->CopyTo(other->m_pStyle.get());
    other->m_strImageFilePath = m_strImageFilePath;
}

bool CImageButton::Compare(const CImageButton* other) const
{
    // Looks at the visible style alone; the picture path and the reference may differ between
    // buttons that compare equal.
    return other != nullptr && m_pStyle->Compare(other->m_pStyle.get());
}

void CImageButton::InitStyle(CBoxStyle* /*oldStyle*/, CFormStyle2* formStyle2, bool force)
{
    if (formStyle2 == nullptr)
        return;
    // The cast gives null when there is no such style or it is of another type; both looks then
    // stay as they are, even with force.
    auto* formLook =
        dynamic_cast<CImageButtonStyle*>(formStyle2->GetElementStyle(CFormStyle2::eImageButtonStyle));
    if (formLook == nullptr)
        return;
    // A button whose look the user never changed follows the form's style.
    if (force || m_pStyle->Compare(m_pRefStyle.get()))
        m_pStyle->Import(formLook->GetBorder(), formLook->GetFont(), formLook->GetBgColor(),
                         formLook->GetCorner());
    // The reference moves on in either case, but after the comparison above. Take style and
    // reference A and a form style B: the button becomes B and so does the reference, ready to
    // follow the next change. A button the user set to X stays X while its reference becomes B.
    // Updating the reference first would make the unchanged button A look edited.
    m_pRefStyle->Import(formLook->GetBorder(), formLook->GetFont(), formLook->GetBgColor(),
                        formLook->GetCorner());
}

// ---------------------------------------------------------------------------
// CFormButton

CFormButton::CFormButton() : m_pImageButton(std::make_unique<CImageButton>()) {}

CFormButton::CFormButton(const CFormButton& other)
    : CFormElement(other), m_strName(other.m_strName), m_strLabel(other.m_strLabel),
      m_strImageFile(other.m_strImageFile), m_eVisualType(other.m_eVisualType), m_rect(other.m_rect),
      m_pImageButton(std::make_unique<CImageButton>(*other.m_pImageButton)), m_nTabIndex(other.m_nTabIndex)
{
}

CFormButton& CFormButton::operator=(const CFormButton& other)
{
    // The image settings are assigned through the pointer, so each button keeps a CImageButton of
    // its own.
    if (this != &other) {
        CFormElement::operator=(other);
        m_strName = other.m_strName;
        m_strLabel = other.m_strLabel;
        m_strImageFile = other.m_strImageFile;
        m_eVisualType = other.m_eVisualType;
        m_rect = other.m_rect;
        *m_pImageButton = *other.m_pImageButton;
        m_nTabIndex = other.m_nTabIndex;
    }
    return *this;
}

CFormButton::~CFormButton() = default;

int CFormButton::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    // The base data and the nested objects sit inside this record in a fixed order. The tab index
    // comes last because it was added last; Load skips it for versions below 4 without disturbing
    // what is read before it.
    ar.StartSavingObject(GetElementName(), kFormButtonVersion);
    CFormElement::Save(archiver);
    ar.Save(QStringLiteral("name"), m_strName);
    ar.Save(QStringLiteral("label"), m_strLabel);
    ar.SaveFile(QStringLiteral("imagefile"), m_strImageFile);
    ar.Save(QStringLiteral("visualtype"), static_cast<qint32>(m_eVisualType));
    m_rect.Save(archiver);
    m_pImageButton->Save(archiver);
    ar.Save(QStringLiteral("TabIndex"), static_cast<qint32>(m_nTabIndex));
    ar.EndSavingObject(GetElementName());
    return 1;
}

int CFormButton::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    // A version 2 record, for example, supplies the rectangle but neither image settings nor tab
    // index; those two keep the values the button had before loading.
    int version = 0;
    ar.StartLoadingObject(GetElementName(), &version);
    CFormElement::Load(archiver);
    ar.Load(QStringLiteral("name"), m_strName);
    ar.Load(QStringLiteral("label"), m_strLabel);
    ar.LoadFile(QStringLiteral("imagefile"), m_strImageFile);
    qint32 value = m_eVisualType;
    ar.Load(QStringLiteral("visualtype"), value);
    m_eVisualType = static_cast<EVisualType>(value);
    // Older buttons had no position, no image settings and no tab order.
    if (version >= 2)
        m_rect.Load(archiver);
    if (version >= 3)
        m_pImageButton->Load(archiver);
    if (version >= 4) {
        value = m_nTabIndex;
        ar.Load(QStringLiteral("TabIndex"), value);
        m_nTabIndex = value;
    }
    ar.EndLoadingObject(GetElementName());
    return 1;
}

void CFormButton::Destroy()
{
    // Clears the data but does not free anything, so the button can be filled again afterwards.
    Init();
}

QString CFormButton::GetName()
{
    return m_strName;
}

void CFormButton::SetName(const QString& name)
{
    m_strName = name;
}

void CFormButton::SetCaption(const QString& caption)
{
    m_strLabel = caption;
}

QString CFormButton::GetCaption()
{
    return m_strLabel;
}

void CFormButton::GenerateCode(IElementCodeGen* writer)
{
    // The table layout: one row with one centred column. The placeholder for an error message has
    // to be written before the button's own tag opens, and is asked for by the submit kinds.
    writer->StartRow();
    writer->StartColumn(2, IElementCodeGen::eAlignCenter, IElementCodeGen::eValignNone);
    if (NeedErrorPlaceholder())
        writer->AddCodeBeforeElementTag(GetName());
    GenerateElementTag(writer);
    writer->EndColumn();
    writer->EndRow();
}

int CFormButton::CopyTo(CFormElement* target)
{
    // A null target and one that is not a CFormButton both fail here, before anything is changed.
    // The data held by CFormElement itself is not copied, unlike in operator=.
    auto* button = dynamic_cast<CFormButton*>(target);
    if (button == nullptr)
        return 0;
    if (button == this)
        return 1;
    button->m_strName = m_strName;
    button->m_strLabel = m_strLabel;
    button->m_strImageFile = m_strImageFile;
    button->m_eVisualType = m_eVisualType;
    button->m_rect = m_rect;
    button->m_nTabIndex = m_nTabIndex;
    // With the reference style: a copy whose reference still held the
    // defaults would no longer follow the form's style, and loading it
    // again would change it.
    *button->m_pImageButton = *m_pImageButton;
    return 1;
}

int CFormButton::IsCloneable()
{
    return 1;
}

CElementRect CFormButton::GetElementRect()
{
    return m_rect;
}

CElementRect* CFormButton::GetElementRectPtr()
{
    // Points into the button: changes made through it take effect at once, and it must not be used
    // after the button is gone.
    return &m_rect;
}

void CFormButton::SetElementRect(int left, int top, int right, int bottom)
{
    m_rect.SetRect(left, top, right, bottom);
}

void CFormButton::GenerateDivBasedCode(IElementCodeGen* writer)
{
    const QString name = GetName();
    const QString containerId = GetContainerID();
    // The positioned layout: a div carries the place and size, and the button goes inside it. The
    // div's attributes and styles have to be complete before the inner tag is started.
    writer->StartTag(QStringLiteral("div"));
    writer->AddAttribute(QStringLiteral("id"), containerId);
    if (m_eVisualType == eTextLink) {
        writer->SetStyleType(IElementCodeGen::eElementLabel);
        writer->PositionElement(containerId, m_rect, false, true, true);
        if (IStyleCodeGen* style = writer->GetInlineStyleGen(containerId, false))
            style->AddAttribute(QStringLiteral("text-align"), QStringLiteral("center"));
        writer->AddStyleAttribute();
        AddLink(writer);
    } else {
        AdditionalAttribsForContainer(writer);
        writer->PositionElement(containerId, m_rect, true, true, true);
        switch (m_eVisualType) {
        case eStandardButton:
            StartInputTag(writer);
            // The id is the plain element name because GetScriptTargetId gives that name to the
            // scripts for a standard button.
            writer->AddAttribute(QStringLiteral("id"), name);
            writer->FloatElement(name, m_rect, nullptr, true, true);
            // Has to run while the input tag is still open; EndInputTag closes it, and attributes
            // could no longer be added.
            AddAdditionalAttribs(writer);
            EndInputTag(writer);
            break;
        case eImageFile:
            AddImageTag(m_strImageFile, writer);
            break;
        case eImageButton:
            AddImageButton(writer);
            break;
        default:
            break;
        }
    }
    writer->EndTag();
    // Runs for links as well as for the other looks, after the div is closed, since it adds page
    // scripts and no markup of its own.
    AddScripts(writer);
}

bool CFormButton::Compare(CFormElement* other)
{
    // Null and other element types give false. The tab index is left out of the comparison, so two
    // buttons differing in nothing else count as equal.
    auto* button = dynamic_cast<CFormButton*>(other);
    if (button == nullptr)
        return false;
    return m_strName == button->m_strName && m_strLabel == button->m_strLabel &&
           m_strImageFile == button->m_strImageFile && m_eVisualType == button->m_eVisualType &&
           m_rect.Compare(button->m_rect) && m_pImageButton->Compare(button->m_pImageButton.get());
}

void CFormButton::InitVisualStyle(CFormStyle* formStyle, CFormStyle2* formStyle2, bool flag)
{
    // InitStyle does not read its first argument; formStyle2 and the flag decide the outcome, and
    // a null formStyle is therefore harmless.
    m_pImageButton->InitStyle(formStyle != nullptr ? &formStyle->m_ImageButtonStyle : nullptr, formStyle2,
                              flag);
}

int CFormButton::GetTabIndex()
{
    return m_nTabIndex;
}

void CFormButton::SetTabIndex(int tabIndex)
{
    m_nTabIndex = tabIndex;
}

bool CFormButton::IsTabIndexSupported()
{
    return true;
}

void CFormButton::SetSubmitLock(int /*lock*/) {}

int CFormButton::GetSubmitLock()
{
    // The plain button has no lock: the setter above drops its value and this answers 0, so
    // callers can treat the button kinds alike.
    return 0;
}

bool CFormButton::NeedErrorPlaceholder()
{
    return false;
}

void CFormButton::GenerateButtonCode(IElementCodeGen* writer)
{
    // Writes the bare button without a row or a div around it. For an image file or a text link
    // nothing is written.
    if (m_eVisualType == eImageButton) {
        AddImageButton(writer);
    } else if (m_eVisualType == eStandardButton) {
        StartInputTag(writer);
        AddAdditionalAttribs(writer);
        EndInputTag(writer);
    }
}

QString CFormButton::GetNameOnPage()
{
    // The name attribute, kept apart from the element name so that a kind can use a fixed one, as
    // CPrevButton and CSaveAndCloseButton do.
    return GetName();
}

void CFormButton::StartAnchorTag(IElementCodeGen* writer)
{
    writer->StartTag(QStringLiteral("a"));
    writer->AddAttribute(QStringLiteral("id"), GetName());
    // GetActionCode may also add scripts to the page, so it is called once and its result kept. An
    // action of "window.print()" gives "javascript:window.print();", and an empty one gives "#",
    // which leaves the click to a handler attached by script.
    const QString action = GetActionCode(writer);
    writer->AddAttribute(QStringLiteral("href"), action.isEmpty()
                                                     ? QStringLiteral("#")
                                                     : QStringLiteral("javascript:") + action + u';');
}

void CFormButton::StartInputTag(IElementCodeGen* writer)
{
    // The tag is left open so that the caller can add an id or further attributes before
    // EndInputTag.
    writer->StartTag(QStringLiteral("input"));
    writer->AddAttribute(QStringLiteral("type"), GetButtonType());
    writer->AddAttribute(QStringLiteral("name"), GetNameOnPage());
    writer->AddAttribute(QStringLiteral("value"), m_strLabel);
    writer->AddTabIndex(m_nTabIndex);
}

bool CFormButton::NeedInputTagForImage()
{
    return false;
}

void CFormButton::AddAdditionalAttribs(IElementCodeGen* /*writer*/) {}

bool CFormButton::UseImageSizeToGenerateCode()
{
    // Tells a drawn picture, shown at its own size with a margin around the button, from an image
    // file, which is fitted to the rectangle.
    return m_eVisualType == eImageButton;
}

void CFormButton::AddScripts(IElementCodeGen* /*writer*/) {}

void CFormButton::AdditionalAttribsForContainer(IElementCodeGen* /*writer*/) {}

void CFormButton::EndInputTag(IElementCodeGen* writer)
{
    writer->CloseTag();
}

void CFormButton::AddLink(IElementCodeGen* writer)
{
    StartAnchorTag(writer);
    writer->SetText(m_strLabel);
    writer->EndTag();
}

void CFormButton::AddImageButton(IElementCodeGen* writer)
{
    // Drawn anew on every run from what the button is now, as the canvas
    // shows it: the picture path an earlier version stored is not used.
    const QString picture =
        writer->DrawButtonPicture(m_pImageButton->GetStyle(), GetCaption(), qAbs(m_rect.GetWidth()),
                                  qAbs(m_rect.GetHeight()), GetName());
    // Without a picture there is nothing to show: the error is recorded and no tag is written, but
    // generation of the rest of the page goes on.
    if (picture.isEmpty()) {
        writer->AddError(QStringLiteral("Failed drawing the picture of the image button ") + GetName());
        return;
    }
    // The subclass decides the tag: an input of type image for the submit kinds, an img inside an
    // anchor for the others here.
    AddImageTag(picture, writer);
    QString spacer;
    IncludeIE6PNGFix(writer, spacer);
    // The id must be the one AddImageAttribs put on the image, which is why both take it from
    // CreateImageId.
    writer->AddJavaScriptCode(QStringLiteral("bvn_fix_png(") + CDMKUtils::Slashify(CreateImageId(writer)) +
                              u',' + CDMKUtils::Slashify(spacer) + QStringLiteral(");"));
}

bool CFormButton::AddImageAttribs(const QString& imagePath, IElementCodeGen* writer)
{
    QString reference;
    // Expects the caller's image tag to be open. When the copy fails, the error is recorded and no
    // attribute is added; the callers here still close their tag, so the nesting stays intact.
    if (!writer->CopyIncludedImageFile(imagePath, reference)) {
        writer->AddError(QStringLiteral("Failed copying image file: ") + imagePath);
        return false;
    }
    const QString imageId = CreateImageId(writer);
    writer->AddAttribute(QStringLiteral("id"), imageId);
    writer->AddAttribute(QStringLiteral("src"), reference);
    writer->AddAttribute(QStringLiteral("alt"), GetButtonString());

    int width = 0;
    int height = 0;
    // The writer is asked first because it may know the size of a picture it drew itself; the
    // image file is measured when it does not.
    if (UseImageSizeToGenerateCode()) {
        // The generated image is drawn at the size it is shown.
        if (!writer->GetDrawnPictureSize(imagePath, width, height))
            CImageUtil::GetImageSize(imagePath, width, height);
    } else {
        width = m_rect.GetWidth();
        height = m_rect.GetHeight();
    }
    IStyleCodeGen* style = writer->GetInlineStyleGen(imageId, true);
    if (style != nullptr) {
        // Both sizes must be positive, otherwise neither is written and the browser shows the
        // image at its natural size.
        if (width > 0 && height > 0) {
            style->AddAttribute(QStringLiteral("width"), width, QStringLiteral("px"));
            style->AddAttribute(QStringLiteral("height"), height, QStringLiteral("px"));
        }
        style->AddAttribute(QStringLiteral("border"), QStringLiteral("none"));
        // The drawn picture has a clear margin of the border's width around
        // the button: pulled out by it, the button stands where it was drawn.
        const int margin = UseImageSizeToGenerateCode() ? m_pImageButton->GetBorder() : 0;
        // A border of 2 gives a margin of -2px; an image file or a border of 0 gets no margin.
        if (margin > 0)
            style->AddAttribute(QStringLiteral("margin"), -margin, QStringLiteral("px"));
    }
    // Comes after the style settings above, so that they are in place when the attribute is
    // written.
    writer->AddStyleAttribute();
    return true;
}

QString CFormButton::CreateImageId(IElementCodeGen* writer)
{
    // The form form1 and the button Submit give form1_Submit_img. The suffix keeps the image's id
    // apart from the anchor around it, which carries the bare element name.
    return writer->GetFormName() + u'_' + GetName() + QStringLiteral("_img");
}

void CFormButton::IncludeIE6PNGFix(IElementCodeGen* writer, QString& spacerReference)
{
    CQletConfigControl config;
    QString fixScript;
    // A missing setting is recorded as an error and leaves spacerReference as the caller set it. A
    // missing spacer image further down also leaves it unchanged, but without an error.
    if (!config.GetAppSettingValue(QStringLiteral("IE6PNGFixJS"), fixScript) || fixScript.isEmpty()) {
        writer->AddError(QStringLiteral("'IE6 PNG fix JS file'  not found"));
        return;
    }
    writer->IncludeJSFile(fixScript, false);
    QString spacer;
    if (config.GetAppSettingValue(QStringLiteral("SpacerGif"), spacer) && !spacer.isEmpty())
        writer->CopyIncludedImageFile(spacer, spacerReference);
}

void CFormButton::GenerateElementTag(IElementCodeGen* writer)
{
    // The table layout's choice by look, text links included. AddImageTag and StartInputTag are
    // replaced by subclasses, so the same branch gives different tags for a submit and a reset
    // button.
    switch (m_eVisualType) {
    case eStandardButton:
        StartInputTag(writer);
        EndInputTag(writer);
        break;
    case eImageFile:
        AddImageTag(m_strImageFile, writer);
        break;
    case eTextLink:
        AddLink(writer);
        break;
    case eImageButton:
        AddImageButton(writer);
        break;
    default:
        break;
    }
}

void CFormButton::SetData(EVisualType visualType, const QString& name, const QString& label,
                          const QString& imageFile)
{
    m_eVisualType = visualType;
    m_strName = name;
    m_strLabel = label;
    m_strImageFile = imageFile;
}

void CFormButton::GetData(EVisualType& visualType, QString& name, QString& label, QString& imageFile)
{
    visualType = m_eVisualType;
    name = m_strName;
    label = m_strLabel;
    imageFile = m_strImageFile;
}

void CFormButton::Init(EVisualType visualType, const QString& label)
{
    // Sets the look and label and leaves the name, image file and tab index alone, unlike the
    // version without arguments.
    m_eVisualType = visualType;
    m_strLabel = label;
}

void CFormButton::Init()
{
    // The rectangle and the image settings are not reset, so after Destroy the button keeps its
    // place and its drawn look.
    m_strName.clear();
    m_strLabel.clear();
    m_strImageFile.clear();
    m_eVisualType = eImageButton;
    m_nTabIndex = 0;
}

// ---------------------------------------------------------------------------
// CSubmitButton

CSubmitButton::~CSubmitButton() = default;

int CSubmitButton::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    // The whole CFormButton record is nested inside this one, with the lock after it. Load has to
    // unwrap in the same order.
    ar.StartSavingObject(GetElementName(), kKindVersion);
    CFormButton::Save(archiver);
    ar.Save(QStringLiteral("submitlock"), static_cast<qint32>(m_nSubmitLock));
    ar.EndSavingObject(GetElementName());
    return 1;
}

int CSubmitButton::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = 0;
    ar.StartLoadingObject(GetElementName(), &version);
    CFormButton::Load(archiver);
    qint32 lock = m_nSubmitLock;
    ar.Load(QStringLiteral("submitlock"), lock);
    m_nSubmitLock = lock;
    ar.EndLoadingObject(GetElementName());
    return 1;
}

EElementType CSubmitButton::GetElementType()
{
    return eSubmitButton;
}

QString CSubmitButton::GetElementNamePrefix()
{
    return QStringLiteral("Submit");
}

int CSubmitButton::IsField()
{
    return 1;
}

int CSubmitButton::CopyTo(CFormElement* target)
{
    // The type is checked before anything is written, so a plain CFormButton as target is refused
    // unchanged. The derived submit kinds are accepted.
    auto* button = dynamic_cast<CSubmitButton*>(target);
    if (button == nullptr)
        return 0;
    button->m_nSubmitLock = m_nSubmitLock;
    return CFormButton::CopyTo(target);
}

bool CSubmitButton::NeedErrorPlaceholder()
{
    return true;
}

QString CSubmitButton::GetButtonType()
{
    return QStringLiteral("submit");
}

QString CSubmitButton::GetActionCode(IElementCodeGen* writer)
{
    // For a special action the link's script does the work, and void(0) keeps the browser from
    // following the href.
    if (IsSpecialActionButton()) {
        if (GetVisualType() == eTextLink) {
            AddSpecialActionScript(writer);
            return QStringLiteral("void(0);");
        }
        return QString();
    }
    // A link does not submit by itself.
    writer->AddJQueryCode(
        QStringLiteral("$('#%1 #%2').click(function(){ $(this).closest('form').submit(); });")
            .arg(CStringUtils::EscapeJSString(writer->GetFormName()),
                 CStringUtils::EscapeJSString(GetName())));
    // The empty result makes StartAnchorTag write "#" as the href; the work is done by the handler
    // added above. For form1 and a button Submit it is bound to '#form1 #Submit', which matches
    // the id StartAnchorTag gives the link.
    return QString();
}

QString CSubmitButton::GetButtonString()
{
    return BvnLoadString(kIdsSubmit);
}

void CSubmitButton::AddImageTag(const QString& imagePath, IElementCodeGen* writer)
{
    // An input of type image submits the form by itself, so unlike a text link it needs no click
    // handler for that.
    writer->StartTag(QStringLiteral("input"));
    writer->AddAttribute(QStringLiteral("type"), QStringLiteral("image"));
    writer->AddAttribute(QStringLiteral("name"), GetNameOnPage());
    writer->AddTabIndex(GetTabIndex());
    AddImageAttribs(imagePath, writer);
    AddAdditionalAttribs(writer);
    writer->CloseTag();
}

bool CSubmitButton::NeedInputTagForImage()
{
    return true;
}

void CSubmitButton::AddAdditionalAttribs(IElementCodeGen* writer)
{
    // Links are left out because GetActionCode already adds the script for them. Despite the
    // method's name this adds page script, not an attribute.
    if (IsSpecialActionButton() && GetVisualType() != eTextLink)
        AddSpecialActionScript(writer);
}

void CSubmitButton::AddScripts(IElementCodeGen* writer)
{
    // A lock of 0 means none, and the page then gets neither the script nor the two script files
    // on its account.
    if (m_nSubmitLock == 0)
        return;
    const QString id = GetScriptTargetId(writer);
    writer->IncludeJSFile(QStringLiteral("JQueryJSFile"), false);
    writer->IncludeJSFile(QStringLiteral("jquery.zun.utils.js"), true);
    writer->AddJQueryCode(QStringLiteral("bvn_show_loading_on_formsubmit(%1,%2);")
                              .arg(Quoted(writer->GetFormName()), Quoted(id)));
}

void CSubmitButton::AdditionalAttribsForContainer(IElementCodeGen* writer)
{
    // Goes onto the div of the positioned layout, under the same condition as the script in
    // AddScripts.
    if (m_nSubmitLock != 0)
        writer->AddAttribute(QStringLiteral("class"), QStringLiteral("loading_div"));
}

bool CSubmitButton::IsSpecialActionButton()
{
    // CPrevButton and CSaveAndCloseButton answer true, which brings in the script of
    // AddSpecialActionScript; a plain submit button and CNextButton do not need it.
    return false;
}

QString CSubmitButton::GetScriptTargetId(IElementCodeGen* writer)
{
    const EVisualType type = GetVisualType();
    // Has to name the tag actually written: AddImageAttribs gives images the id from
    // CreateImageId, while a link or a positioned input carries the element name.
    return type == eImageFile || type == eImageButton ? CreateImageId(writer) : GetName();
}

void CSubmitButton::AddSpecialActionScript(IElementCodeGen* writer)
{
    const QString id = GetScriptTargetId(writer);
    writer->IncludeJSFile(QStringLiteral("JQueryJSFile"), false);
    writer->IncludeJSFile(QStringLiteral("jquery.zun.utils.js"), true);
    // The three values are put in together, so a %2 inside a form name is not taken for a place to
    // fill. A standard Prev button named Back in form1 gives
    // bvn_init_special_action_button('form1','Back','bvn_prev_page').
    writer->AddJQueryCode(QStringLiteral("bvn_init_special_action_button(%1,%2,%3);")
                              .arg(Quoted(writer->GetFormName()), Quoted(id), Quoted(GetNameOnPage())));
}

// ---------------------------------------------------------------------------
// CNextButton

CNextButton::CNextButton()
{
    // A starting label; loading or SetCaption replaces it.
    SetCaption(QStringLiteral("Next >>"));
}

CNextButton::~CNextButton() = default;

int CNextButton::Save(CAbstractArchiver* archiver)
{
    // Adds a further layer: the complete submit button record, lock included, is written by the
    // callback. Load has to use the same base class, or the nesting no longer fits.
    return SaveKindObject(archiver, GetElementName(), kKindVersion, [&] { CSubmitButton::Save(archiver); });
}

int CNextButton::Load(CAbstractArchiver* archiver)
{
    return LoadKindObject(archiver, GetElementName(), [&] { CSubmitButton::Load(archiver); });
}

EElementType CNextButton::GetElementType()
{
    return eNextButton;
}

QString CNextButton::GetElementNamePrefix()
{
    return QStringLiteral("bvn_next_page");
}

int CNextButton::IsField()
{
    // Undoes the answer of CSubmitButton: moving between pages brings no value of its own.
    return 0;
}

QString CNextButton::GetButtonString()
{
    // Becomes the alt text of an image, so a picture button reads the same as its caption, whereas
    // CSubmitButton takes a text from the string table.
    return GetCaption();
}

// ---------------------------------------------------------------------------
// CPrevButton

CPrevButton::CPrevButton()
{
    SetCaption(QStringLiteral("<< Prev"));
}

CPrevButton::~CPrevButton() = default;

int CPrevButton::Save(CAbstractArchiver* archiver)
{
    return SaveKindObject(archiver, GetElementName(), kKindVersion, [&] { CSubmitButton::Save(archiver); });
}

int CPrevButton::Load(CAbstractArchiver* archiver)
{
    return LoadKindObject(archiver, GetElementName(), [&] { CSubmitButton::Load(archiver); });
}

EElementType CPrevButton::GetElementType()
{
    return ePrevButton;
}

QString CPrevButton::GetElementNamePrefix()
{
    return QStringLiteral("bvn_prev_page");
}

int CPrevButton::IsField()
{
    return 0;
}

QString CPrevButton::GetButtonString()
{
    return GetCaption();
}

QString CPrevButton::GetNameOnPage()
{
    // Fixed, whatever the element itself is called. The same text goes into the name attribute and
    // into the special action script, so the two agree.
    return QStringLiteral("bvn_prev_page");
}

bool CPrevButton::IsSpecialActionButton()
{
    // With this, the input and image forms get their script through AddAdditionalAttribs and the
    // link form through GetActionCode.
    return true;
}

// ---------------------------------------------------------------------------
// CSaveAndCloseButton

CSaveAndCloseButton::CSaveAndCloseButton()
{
    SetCaption(QStringLiteral("Save and Close"));
}

CSaveAndCloseButton::~CSaveAndCloseButton() = default;

int CSaveAndCloseButton::Save(CAbstractArchiver* archiver)
{
    return SaveKindObject(archiver, GetElementName(), kKindVersion, [&] { CSubmitButton::Save(archiver); });
}

int CSaveAndCloseButton::Load(CAbstractArchiver* archiver)
{
    return LoadKindObject(archiver, GetElementName(), [&] { CSubmitButton::Load(archiver); });
}

EElementType CSaveAndCloseButton::GetElementType()
{
    return eSaveAndCloseButton;
}

QString CSaveAndCloseButton::GetElementNamePrefix()
{
    return QStringLiteral("bvn_save_n_close");
}

int CSaveAndCloseButton::IsField()
{
    return 0;
}

bool CSaveAndCloseButton::IsDBSupportRequired()
{
    // Unfinished forms are kept in the form processor's database.
    return true;
}

QString CSaveAndCloseButton::GetButtonString()
{
    return GetCaption();
}

QString CSaveAndCloseButton::GetNameOnPage()
{
    // As with CPrevButton, a fixed name shared by the tag and the special action script,
    // independent of the element's own name.
    return QStringLiteral("bvn_save_n_close");
}

bool CSaveAndCloseButton::IsSpecialActionButton()
{
    return true;
}

// ---------------------------------------------------------------------------
// CResetButton

CResetButton::~CResetButton() = default;

int CResetButton::Save(CAbstractArchiver* archiver)
{
    // The layer below is CFormButton, not CSubmitButton, so a reset record contains no submit
    // lock.
    return SaveKindObject(archiver, GetElementName(), kKindVersion, [&] { CFormButton::Save(archiver); });
}

int CResetButton::Load(CAbstractArchiver* archiver)
{
    return LoadKindObject(archiver, GetElementName(), [&] { CFormButton::Load(archiver); });
}

EElementType CResetButton::GetElementType()
{
    return eResetButton;
}

QString CResetButton::GetElementNamePrefix()
{
    return QStringLiteral("Reset");
}

QString CResetButton::GetButtonType()
{
    return QStringLiteral("reset");
}

QString CResetButton::GetActionCode(IElementCodeGen* writer)
{
    // The script files are requested here because both users of the action, the onclick of the
    // input and the href of the anchor, depend on them. For form1 the action is
    // bvn_clear_form('form#form1').
    writer->IncludeJSFile(QStringLiteral("JQueryJSFile"), false);
    writer->IncludeJSFile(QStringLiteral("jquery.zun.utils.js"), true);
    return QStringLiteral("bvn_clear_form(%1)").arg(Quoted(QStringLiteral("form#") + writer->GetFormName()));
}

QString CResetButton::GetButtonString()
{
    return BvnLoadString(kIdsReset);
}

void CResetButton::StartInputTag(IElementCodeGen* writer)
{
    // A plain button that clears through the script, not the browser's reset.
    writer->StartTag(QStringLiteral("input"));
    writer->AddAttribute(QStringLiteral("type"), QStringLiteral("button"));
    writer->AddAttribute(QStringLiteral("name"), GetNameOnPage());
    writer->AddAttribute(QStringLiteral("value"), GetCaption());
    // Calls the virtual method, so CPrintButton inherits this tag and gets window.print() as its
    // onclick.
    writer->AddAttribute(QStringLiteral("onclick"), GetActionCode(writer));
    writer->AddTabIndex(GetTabIndex());
}

void CResetButton::AddImageTag(const QString& imagePath, IElementCodeGen* writer)
{
    AddImageInAnchor(imagePath, writer, QString(), false);
}

void CResetButton::AddImageInAnchor(const QString& imagePath, IElementCodeGen* writer,
                                    const QString& anchorClass, bool noBorder)
{
    // The switch is undone at the end; leaving the method in between would keep the writer in this
    // state for the rest of the page.
    writer->SwitchIndentation(0);
    StartAnchorTag(writer);
    if (!anchorClass.isEmpty())
        writer->AddAttribute(QStringLiteral("class"), anchorClass);
    writer->StartTag(QStringLiteral("img"));
    // The tab index goes onto the image, while the id from the element name and the href belong to
    // the anchor opened before it.
    writer->AddTabIndex(GetTabIndex());
    AddImageAttribs(imagePath, writer);
    if (noBorder)
        writer->AddAttribute(QStringLiteral("border"), 0);
    // Closes the image, and the EndTag after it ends the anchor around it; the order follows the
    // nesting.
    writer->CloseTag();
    writer->EndTag();
    writer->SwitchIndentation(1);
}

// ---------------------------------------------------------------------------
// CPrintButton

CPrintButton::~CPrintButton() = default;

int CPrintButton::Save(CAbstractArchiver* archiver)
{
    // Three layers deep: the print record holds a reset record, which holds the CFormButton data.
    return SaveKindObject(archiver, GetElementName(), kKindVersion, [&] { CResetButton::Save(archiver); });
}

int CPrintButton::Load(CAbstractArchiver* archiver)
{
    return LoadKindObject(archiver, GetElementName(), [&] { CResetButton::Load(archiver); });
}

EElementType CPrintButton::GetElementType()
{
    return ePrintButton;
}

QString CPrintButton::GetElementNamePrefix()
{
    return QStringLiteral("button");
}

QString CPrintButton::GetButtonType()
{
    return QStringLiteral("button");
}

QString CPrintButton::GetActionCode(IElementCodeGen* /*writer*/)
{
    // A browser function, so unlike the reset action it asks for no script files.
    return QStringLiteral("window.print()");
}

QString CPrintButton::GetButtonString()
{
    return GetCaption();
}

void CPrintButton::AddImageTag(const QString& imagePath, IElementCodeGen* writer)
{
    // The class goes onto the anchor and the zero border onto the image; CResetButton passes
    // neither.
    AddImageInAnchor(imagePath, writer, QStringLiteral("bvn_print_button"), true);
}

// ---------------------------------------------------------------------------
// CGeneralButtonEx

CGeneralButtonEx::~CGeneralButtonEx() = default;

int CGeneralButtonEx::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    // An empty object of its own, followed by the button base.
    ar.StartSavingObject(_getClassName(), kKindVersion);
    // Closed before the base is written, so the two records stand side by side instead of nested
    // as in the other kinds. Load has to end its object before calling the base for the same
    // reason.
    ar.EndSavingObject(_getClassName());
    CFormButton::Save(archiver);
    return 1;
}

int CGeneralButtonEx::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = 0;
    ar.StartLoadingObject(_getClassName(), &version);
    ar.EndLoadingObject(_getClassName());
    CFormButton::Load(archiver);
    return 1;
}

EElementType CGeneralButtonEx::GetElementType()
{
    return eGeneralButtonEx;
}

QString CGeneralButtonEx::GetElementNamePrefix()
{
    return QStringLiteral("Button");
}

QString CGeneralButtonEx::GetButtonType()
{
    return QStringLiteral("button");
}

QString CGeneralButtonEx::GetActionCode(IElementCodeGen* /*writer*/)
{
    // Not needed here: this class replaces StartAnchorTag and takes its target from
    // GetButtonLinkCode instead.
    return QString();
}

QString CGeneralButtonEx::GetButtonString()
{
    return QStringLiteral("GeneralButton");
}

void CGeneralButtonEx::StartAnchorTag(IElementCodeGen* writer)
{
    writer->StartTag(QStringLiteral("a"));
    // The target is written directly as the href, without the "javascript:" prefix of the base
    // version, and the anchor gets no id.
    writer->AddAttribute(QStringLiteral("href"), GetButtonLinkCode());
    const QString cssClass = GetCSSClass();
    if (!cssClass.isEmpty())
        writer->AddAttribute(QStringLiteral("class"), cssClass);
}

void CGeneralButtonEx::AddAdditionalAttribs(IElementCodeGen* writer)
{
    // An input of type button does nothing by itself, so the click has to move the page to the
    // link by script.
    writer->AddAttribute(QStringLiteral("onclick"),
                         QStringLiteral("location.href=") + CDMKUtils::Slashify(GetButtonLinkCode()));
    const QString cssClass = GetCSSClass();
    if (!cssClass.isEmpty())
        writer->AddAttribute(QStringLiteral("class"), cssClass);
}

void CGeneralButtonEx::AddImageTag(const QString& imagePath, IElementCodeGen* writer)
{
    // Like CResetButton::AddImageInAnchor, with the class coming from StartAnchorTag and no tab
    // index on the image. Both switches of the indentation have to be kept.
    writer->SwitchIndentation(0);
    StartAnchorTag(writer);
    writer->StartTag(QStringLiteral("img"));
    AddImageAttribs(imagePath, writer);
    writer->CloseTag();
    writer->EndTag();
    writer->SwitchIndentation(1);
}

QString CGeneralButtonEx::GetCSSClass()
{
    // An empty result means that no class attribute is written on the anchor or the input.
    return QString();
}

QString CGeneralButtonEx::GetButtonLinkCode()
{
    // Feeds both the href of the anchor and the onclick of the input, so a subclass that overrides
    // it changes the target for all looks at once.
    return QString();
}
