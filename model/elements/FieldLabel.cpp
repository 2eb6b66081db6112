/*
 * Reduces caption markup to the text a visitor reads, and implements two text blocks: a label tied
 * to a field and a heading. Both write a positioned outer div around an inner tag that carries the
 * element's name as its id, and leave the content to the text block base. The label owns its style
 * object and adds rules by id when it does not follow the global style, while the heading borrows
 * a pointer into the form style. InitVisualStyle has to set that pointer, since Load does not
 * restore it.
 */
#include "FieldLabel.h"
#include "FieldLabelText.h"

#include <QRegularExpression>

#include "ColorObjects.h"
#include "ElementCodeGen.h"
#include "ElementContainerIntf.h"
#include "EnhArchiver.h"
#include "FormStyle.h"
#include "FormStyle2.h"
#include "StyleCodeGen.h"
#include "TextKindStyles.h"

namespace {
// Load compares the stored number with these steps: LabelFor is read from version 2 on and the
// label style from version 3 on. A further stored value needs a higher number here and its own
// check in Load.
const int kLabelVersion = 3;
const int kHeadingVersion = 1;
} // namespace

// Tags go before entities are read, so a bracket written as an entity survives as text:
// "&lt;b&gt;" gives "<b>", while "<b>Name</b>&nbsp;*" gives "Name *". A "<" with no ">" after it
// matches no tag and stays, as in "a < b".
QString BvnCaptionText(const QString& caption)
{
    if (!caption.contains(u'<') && !caption.contains(u'&'))
        return caption.simplified();
    static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
    QString text = caption;
    text.remove(tags);
    text.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    text.replace(QStringLiteral("&#039;"), QStringLiteral("'"));
    // The ampersand is read last so that nothing is decoded twice: "&amp;lt;" becomes "&lt;" here
    // and stays that way. Done first, it would turn into "<".
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return text.simplified();
}

// The first label in container order that points at the field and has readable text wins. Without
// a container the loop does not run and the field's own caption is used.
QString BvnFieldLabelText(IElementContainer* elements, CFormElement* field)
{
    if (field == nullptr)
        return QString();
    const QString name = field->GetName();
    // A field may have its caption point at an id other than its name, as the date picker does
    // with its display input, so a label matches by either one.
    const QString target = field->GetCaptionTargetId();
    for (int i = 0; elements && i < elements->GetElementCount(); ++i) {
        auto* label = dynamic_cast<CFieldLabel*>(elements->GetElementAt(i));
        if (label == nullptr)
            continue;
        const QString labelFor = label->GetLabelFor();
        // The empty check keeps a label tied to no field from matching a field whose name or
        // target is empty.
        if (labelFor.isEmpty() || (labelFor != name && labelFor != target))
            continue;
        QString text;
        label->GetText(text);
        text = BvnCaptionText(text);
        // A label whose markup leaves no text, such as a lone image, is passed over so that a
        // later label or the caption can still name the field.
        if (!text.isEmpty())
            return text;
    }
    return BvnCaptionText(field->GetCaption());
}

// CFieldLabel

CFieldLabel::CFieldLabel() : m_pLabelStyle(std::make_unique<CLabelStyle>())
{
    SetText(QStringLiteral("Label"));
    SetHorizAlign(eHAlignRight);
}

// The style is held by a unique_ptr, so the copy makes its own object and takes over the contents.
// Changing one label's style then leaves the other's alone.
CFieldLabel::CFieldLabel(const CFieldLabel& other)
    : CTextBlock(other), m_strLabelFor(other.m_strLabelFor), m_pLabelStyle(std::make_unique<CLabelStyle>())
{
    other.m_pLabelStyle->CopyTo(m_pLabelStyle.get());
}

CFieldLabel& CFieldLabel::operator=(const CFieldLabel& other)
{
    if (this != &other) {
        CTextBlock::operator=(other);
        m_strLabelFor = other.m_strLabelFor;
        // The contents are copied into the existing style object, so a pointer obtained from
        // GetStyle stays valid across an assignment.
        other.m_pLabelStyle->CopyTo(m_pLabelStyle.get());
    }
    return *this;
}

CFieldLabel::~CFieldLabel() = default;

// The text block, LabelFor and the style are nested inside this object in that order, and Load has
// to read them in the same order.
int CFieldLabel::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    ar.StartSavingObject(GetObjectName(), kLabelVersion);
    CTextBlock::Save(archiver);
    ar.Save(QStringLiteral("LabelFor"), m_strLabelFor);
    m_pLabelStyle->Save(archiver);
    ar.EndSavingObject(GetObjectName());
    return 1;
}

int CFieldLabel::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = 0;
    ar.StartLoadingObject(GetObjectName(), &version);
    CTextBlock::Load(archiver);
    // Values that an older version lacks keep what the label already holds: version 2, for
    // example, brings LabelFor but leaves the style as it is.
    if (version > 1) {
        ar.Load(QStringLiteral("LabelFor"), m_strLabelFor);
    }
    if (version > 2) {
        m_pLabelStyle->Load(archiver);
    }
    ar.EndLoadingObject(GetObjectName());
    return 1;
}

EElementType CFieldLabel::GetElementType()
{
    return eFieldLabel;
}

QString CFieldLabel::GetElementNamePrefix()
{
    return QStringLiteral("label");
}

int CFieldLabel::CopyTo(CFormElement* target)
{
    auto* label = dynamic_cast<CFieldLabel*>(target);
    if (label == nullptr) {
        return 0;
    }
    if (label == this) {
        return 1;
    }
    // The field name is copied as it stands, so the copy points at the same field as the original
    // until SetLabelFor changes it.
    label->m_strLabelFor = m_strLabelFor;
    m_pLabelStyle->CopyTo(label->m_pLabelStyle.get());
    return CTextBlock::CopyTo(target);
}

void CFieldLabel::GenerateDivBasedCode(IElementCodeGen* writer)
{
    const QString outerId = GetOuterObjID();
    const QString name = GetName();
    writer->StartTag(QStringLiteral("div"));
    writer->AddAttribute(QStringLiteral("id"), outerId);
    writer->AddAttribute(QStringLiteral("class"), QStringLiteral("bvn_form_label"));
    writer->PositionElement(outerId, GetElementRect(), true, true, true);

    writer->StartTag(QStringLiteral("label"));
    writer->AddAttribute(QStringLiteral("id"), name);
    AddAdditionalAttributes(writer);
    PositionInnerRect(writer, GetInnerDivRect().GetTop());
    GenerateInsideContent(writer);
    writer->EndTag(); // label
    writer->EndTag(); // div

    // With the global style, the class set on the div is enough and no rules by id are written.
    if (IsUsingGlobalStyle()) {
        return;
    }
    // A label with its own look gets rules by id in the page's style sheet.
    IStyleCodeGen* common = writer->GetCommonStyleGen();
    // The background belongs to the outer div, which has the element's full rectangle, and a
    // transparent one needs no rule. The font rule below goes to the inner label by its own id.
    if (!m_pLabelStyle->GetBgColor()->IsTransparent()) {
        common->StartIDGroup(outerId);
        m_pLabelStyle->GenerateStyleOnly(common);
        common->EndID();
    }
    common->StartIDGroup(name);
    m_pLabelStyle->GetFont()->GenerateStyle(common);
    common->EndID();
}

bool CFieldLabel::Compare(CFormElement* other)
{
    auto* label = dynamic_cast<CFieldLabel*>(other);
    if (label == nullptr) {
        return false;
    }
    return m_strLabelFor == label->m_strLabelFor && m_pLabelStyle->Compare(label->m_pLabelStyle.get()) &&
           CTextBlock::Compare(other);
}

void CFieldLabel::InitVisualStyle(CFormStyle* /*formStyle*/, CFormStyle2* formStyle2, bool copy)
{
    // The container is set even when nothing is copied, and a null style set clears it. Without
    // copy the label keeps the look it has.
    m_pLabelStyle->SetContainer(formStyle2);
    if (copy && formStyle2 != nullptr) {
        auto* setStyle =
            dynamic_cast<CGenericTextStyle*>(formStyle2->GetElementStyle(CFormStyle2::eLabelStyle));
        if (setStyle != nullptr) {
            setStyle->CopyTo(m_pLabelStyle.get());
        }
    }
}

CTextStyle* CFieldLabel::GetTextStyle()
{
    // This is the text block's style, not the label's own one, which GetStyle returns.
    return CTextBlock::GetTextStyle();
}

// Has to be called while the label's tag is open. A name that finds no element leaves the
// attribute out, so the page gets no reference to a missing input.
void CFieldLabel::AddAdditionalAttributes(IElementCodeGen* writer)
{
    if (m_strLabelFor.isEmpty()) {
        return;
    }
    IElementContainer* elements = writer->GetElementContainer();
    CFormElement* target = elements != nullptr ? elements->GetElementByName(m_strLabelFor) : nullptr;
    // A group has no single input for the label to point at.
    if (target != nullptr && target->IsGroupElement() == 0) {
        writer->AddAttribute(QStringLiteral("for"), m_strLabelFor);
    }
}

QString CFieldLabel::GetInnerObjTag()
{
    return QStringLiteral("label");
}

QString CFieldLabel::GetGlobalStyleClass()
{
    return QStringLiteral("bvn_form_label");
}

bool CFieldLabel::IsUsingGlobalStyle() const
{
    return m_pLabelStyle->UseGlobalStyle();
}

// CHeading

CHeading::CHeading()
{
    SetText(QStringLiteral("Heading"));
    SetHorizAlign(eHAlignLeft);
}

CHeading::~CHeading() = default;

int CHeading::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    ar.StartSavingObject(GetObjectName(), kHeadingVersion);
    CTextBlock::Save(archiver);
    ar.EndSavingObject(GetObjectName());
    return 1;
}

int CHeading::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = 0;
    ar.StartLoadingObject(GetObjectName(), &version);
    CTextBlock::Load(archiver);
    ar.EndLoadingObject(GetObjectName());
    return 1;
}

EElementType CHeading::GetElementType()
{
    return eHeading;
}

QString CHeading::GetElementNamePrefix()
{
    return QStringLiteral("heading");
}

int CHeading::CopyTo(CFormElement* target)
{
    auto* heading = dynamic_cast<CHeading*>(target);
    if (heading == nullptr) {
        return 0;
    }
    if (heading == this) {
        return 1;
    }
    // Only the pointer is copied: both headings then share one style, which neither of them owns.
    heading->m_pTextStyle = m_pTextStyle;
    return CTextBlock::CopyTo(target);
}

void CHeading::GenerateDivBasedCode(IElementCodeGen* writer)
{
    const QString outerId = GetOuterObjID();
    const QString name = GetName();
    // Read once and used for the div and the h2, so an override of GetClassNameW changes both
    // together.
    const QString className = GetClassNameW();
    writer->StartTag(QStringLiteral("div"));
    writer->AddAttribute(QStringLiteral("id"), outerId);
    writer->AddAttribute(QStringLiteral("class"), className);
    writer->PositionElement(outerId, GetElementRect(), true, true, true);

    writer->StartTag(QStringLiteral("h2"));
    writer->AddAttribute(QStringLiteral("id"), name);
    writer->AddAttribute(QStringLiteral("class"), className);
    AddAdditionalAttributes(writer);
    PositionInnerRect(writer, GetInnerDivRect().GetTop());
    GenerateInsideContent(writer);
    writer->EndTag(); // h2
    writer->EndTag(); // div
}

void CHeading::InitVisualStyle(CFormStyle* formStyle, CFormStyle2* /*formStyle2*/, bool /*flag*/)
{
    // Points at a member of the form style, so the heading must not use it after that form style
    // is gone. A null form style resets it.
    m_pTextStyle = formStyle != nullptr ? &formStyle->m_FormHeadingStyle : nullptr;
}

CTextStyle* CHeading::GetTextStyle()
{
    return m_pTextStyle;
}

QString CHeading::GetClassNameW()
{
    return QStringLiteral("form_subheading");
}
