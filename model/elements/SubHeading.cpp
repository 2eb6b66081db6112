/*
 * Stores two full-width form rows, a heading text and a separator, and writes them to the page.
 * Each has two forms of output: GenerateCode makes a table row, and GenerateDivBasedCode makes a
 * container for the positioned layout. StartFullWidthContainer opens that container and leaves it
 * open, so its caller adds the content and ends the tag. Save and Load go through the same
 * sequence, base element first and then the kind's own values, and have to stay in step.
 */
#include "SubHeading.h"

#include "ElementCodeGen.h"
#include "EnhArchiver.h"
#include "StyleCodeGen.h"

namespace {

// Shared by both kinds, so raising it for one raises it for the other. Neither Load looks at the
// version it reads; a value added to Save needs a check there, or older objects will be asked for
// something they do not hold.
const int kSubHeadingObjectVersion = 1;
const int kBlankSeperatorHeight = 10;

// These kinds have no rectangle, so the positioned layout cannot place them
// where the author drew them: their container goes to the top left of the
// page and spans the form's width, as their table row does. No section takes
// an element without a rectangle, so there is no section top to subtract, and
// a size from the empty rectangle would squeeze the content to nothing.
void StartFullWidthContainer(IElementCodeGen* writer, CFormElement* element, const QString& className,
                             int height)
{
    const QString id = element->GetContainerID();
    writer->StartTag(QStringLiteral("div"));
    writer->AddAttribute(QStringLiteral("id"), id);
    if (!className.isEmpty()) {
        writer->AddAttribute(QStringLiteral("class"), className);
    }
    writer->PositionElement(id, element->GetElementRect(), false, false, false);
    IStyleCodeGen* style = writer->GetInlineStyleGen(id, false);
    style->AddAttribute(QStringLiteral("width"), 100, QStringLiteral("%"));
    // Zero means no fixed height: the heading and the rule pass 0 and are as tall as their
    // content. Blank space passes 10 and gets a height of 10px, without which its empty div would
    // collapse to nothing.
    if (height > 0) {
        style->AddAttribute(QStringLiteral("height"), height, QStringLiteral("px"));
    }
    // Comes last, once position, width and height have been set for this id, and before the caller
    // adds any content to the tag.
    writer->AddStyleAttribute();
}

} // namespace

// CSubHeading

CSubHeading::~CSubHeading() = default;

int CSubHeading::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    ar.StartSavingObject(GetObjectName(), kSubHeadingObjectVersion);
    CFormElement::Save(archiver);
    ar.Save(QStringLiteral("heading"), m_strHeading);
    ar.EndSavingObject(GetObjectName());
    return 1;
}

int CSubHeading::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = 0;
    ar.StartLoadingObject(GetObjectName(), &version);
    CFormElement::Load(archiver);
    ar.Load(QStringLiteral("heading"), m_strHeading);
    ar.EndLoadingObject(GetObjectName());
    return 1;
}

QString CSubHeading::GetName()
{
    return m_strHeading;
}

EElementType CSubHeading::GetElementType()
{
    return eSubHeading;
}

QString CSubHeading::GetElementNamePrefix()
{
    return QStringLiteral("SubHeading");
}

// Renaming the element changes the text on the page, since both generators write this same member.
// SetData sets it too.
void CSubHeading::SetName(const QString& name)
{
    m_strHeading = name;
}

void CSubHeading::SetCaption(const QString& /*caption*/) {}

QString CSubHeading::GetCaption()
{
    return QString();
}

void CSubHeading::GenerateCode(IElementCodeGen* writer)
{
    writer->StartRow();
    writer->StartColumn(2, IElementCodeGen::eAlignNone, IElementCodeGen::eValignNone);
    writer->SetStyleType(IElementCodeGen::eFormSubheading);
    // The author writes markup here on purpose.
    writer->AddText(m_strHeading);
    writer->EndColumn();
    writer->EndRow();
}

void CSubHeading::GenerateDivBasedCode(IElementCodeGen* writer)
{
    // The class the heading kind uses in this layout.
    StartFullWidthContainer(writer, this, QStringLiteral("form_subheading"), 0);
    writer->AddText(m_strHeading);
    writer->EndTag();
}

// CSeperator

CSeperator::~CSeperator() = default;

int CSeperator::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    ar.StartSavingObject(GetObjectName(), kSubHeadingObjectVersion);
    CFormElement::Save(archiver);
    ar.Save(QStringLiteral("type"), qint32(m_eType));
    ar.Save(QStringLiteral("name"), m_strName);
    ar.EndSavingObject(GetObjectName());
    return 1;
}

int CSeperator::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = 0;
    ar.StartLoadingObject(GetObjectName(), &version);
    CFormElement::Load(archiver);
    // Read through a qint32 because the enum cannot bind to an integer reference. The number is
    // not checked: a stored 3 is kept as it is, and both generators then take their default branch
    // and write nothing.
    qint32 type = m_eType;
    ar.Load(QStringLiteral("type"), type);
    m_eType = ESeperatorType(type);
    ar.Load(QStringLiteral("name"), m_strName);
    ar.EndLoadingObject(GetObjectName());
    return 1;
}

QString CSeperator::GetName()
{
    return m_strName;
}

EElementType CSeperator::GetElementType()
{
    return eSeperator;
}

QString CSeperator::GetElementNamePrefix()
{
    return QStringLiteral("Separator");
}

void CSeperator::SetName(const QString& name)
{
    m_strName = name;
}

void CSeperator::SetCaption(const QString& /*caption*/) {}

QString CSeperator::GetCaption()
{
    return QString();
}

void CSeperator::GenerateCode(IElementCodeGen* writer)
{
    switch (m_eType) {
    case eBlankSpace:
        writer->StartRow();
        writer->StartColumn(2, IElementCodeGen::eAlignNone, IElementCodeGen::eValignNone);
        writer->SetStyleType(IElementCodeGen::eBlankSeperator);
        // Here the height is an attribute of the column, so it has to be added before the column
        // is ended; the positioned layout sets the same number as a style.
        writer->AddAttribute(QStringLiteral("height"), kBlankSeperatorHeight);
        writer->EndColumn();
        writer->EndRow();
        break;
    case eHorizontalRule:
        writer->StartRow();
        writer->StartColumn(2, IElementCodeGen::eAlignNone, IElementCodeGen::eValignNone);
        writer->StartTag(QStringLiteral("hr"));
        // A rule holds no content, so its tag is closed at once; the cell around it is ended
        // separately.
        writer->CloseTag();
        writer->EndColumn();
        writer->EndRow();
        break;
    default:
        break;
    }
}

void CSeperator::GenerateDivBasedCode(IElementCodeGen* writer)
{
    switch (m_eType) {
    case eBlankSpace:
        // The empty class name makes the helper leave out the class attribute.
        StartFullWidthContainer(writer, this, QString(), kBlankSeperatorHeight);
        writer->EndTag();
        break;
    case eHorizontalRule:
        StartFullWidthContainer(writer, this, QString(), 0);
        writer->StartTag(QStringLiteral("hr"));
        writer->CloseTag();
        // Ends the container the helper opened; the rule inside it is already closed.
        writer->EndTag();
        break;
    default:
        break;
    }
}
