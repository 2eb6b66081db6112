/*
 * Models a hidden input: one name and one value that are stored, copied, compared and written as a
 * single input tag. Both layouts produce the same tag, so the rectangle serves the editor and has
 * no effect on the generated code. Loading looks at the document's kind and version, not at the
 * object's own version, to learn whether a rectangle was stored.
 */
#include "HiddenElement.h"

#include "ArchiveReading.h"
#include "ElementCodeGen.h"
#include "EnhArchiver.h"

namespace {
const int kHiddenElementObjectVersion = 1;
// Projects of this kind saved before 1.14 held no rectangle for hidden fields.
const char kRectangleSince[] = "1.14";
} // namespace

CHiddenElement::~CHiddenElement() = default;

int CHiddenElement::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    ar.StartSavingObject(GetElementName(), kHiddenElementObjectVersion);
    // The base part comes first inside this object and Load() reads in the same order, so change
    // both together.
    CFormElement::Save(archiver);
    ar.Save(QStringLiteral("name"), m_strName);
    ar.Save(QStringLiteral("value"), m_strValue);
    m_rect.Save(archiver);
    ar.EndSavingObject(GetElementName());
    return 1;
}

int CHiddenElement::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = 0;
    ar.StartLoadingObject(GetElementName(), &version);
    CFormElement::Load(archiver);
    ar.Load(QStringLiteral("name"), m_strName);
    ar.Load(QStringLiteral("value"), m_strValue);
    // The object's own version does not tell: only the document's does.
    const bool withoutRect =
        ar.GetFileSign() == QLatin1String(ArchiveReading::kProjectSign) &&
        !CEnhArchiver::IsNewerVersion(QLatin1String(kRectangleSince), ar.GetFileVersion());
    // A project saved by 1.13 skips this, and the rectangle keeps what it had, all zeros in a new
    // element. A document with another sign takes this branch whatever its version.
    if (!withoutRect) {
        m_rect.Load(archiver);
    }
    ar.EndLoadingObject(GetElementName());
    return 1;
}

QString CHiddenElement::GetName()
{
    return m_strName;
}

EElementType CHiddenElement::GetElementType()
{
    return eHidden;
}

QString CHiddenElement::GetElementNamePrefix()
{
    return QStringLiteral("Hidden");
}

void CHiddenElement::SetName(const QString& name)
{
    m_strName = name;
}

// The text is dropped on purpose: GetCaption() returns the name, and storing a caption there would
// change the name that the form submits.
void CHiddenElement::SetCaption(const QString& /*caption*/) {}

QString CHiddenElement::GetCaption()
{
    return m_strName;
}

int CHiddenElement::IsField()
{
    return 1;
}

void CHiddenElement::GenerateCode(IElementCodeGen* writer)
{
    // No row and no container: the input stands where the generator puts it.
    writer->StartInputTag(QStringLiteral("hidden"), m_strName, true);
    const QString value = writer->GetElementValueString(m_strName, QString(), m_strValue);
    // The writer settles the final text from the name and the stored value. When that text is
    // empty the tag gets no value attribute at all; otherwise it must be added before CloseTag().
    if (!value.isEmpty()) {
        writer->AddAttribute(QStringLiteral("value"), value);
    }
    writer->CloseTag();
}

int CHiddenElement::CopyTo(CFormElement* target)
{
    // Gives null for a null target as well as for another kind of element, so both return 0 with
    // nothing copied.
    auto* hidden = dynamic_cast<CHiddenElement*>(target);
    if (hidden == nullptr) {
        return 0;
    }
    if (hidden == this) {
        return 1;
    }
    hidden->m_strName = m_strName;
    hidden->m_strValue = m_strValue;
    // Brings the z-order along, unlike SetElementRect(). The page ID is not copied, so the target
    // stays on its own page.
    hidden->m_rect = m_rect;
    return 1;
}

int CHiddenElement::IsCloneable()
{
    return 1;
}

QString CHiddenElement::GetTypeString()
{
    return QStringLiteral("hidden");
}

CElementRect CHiddenElement::GetElementRect()
{
    return m_rect;
}

CElementRect* CHiddenElement::GetElementRectPtr()
{
    return &m_rect;
}

void CHiddenElement::SetElementRect(int left, int top, int right, int bottom)
{
    m_rect.SetRect(left, top, right, bottom);
}

void CHiddenElement::GenerateDivBasedCode(IElementCodeGen* writer)
{
    GenerateCode(writer);
}

bool CHiddenElement::SuggestSaving()
{
    return false;
}

bool CHiddenElement::Compare(CFormElement* other)
{
    auto* hidden = dynamic_cast<CHiddenElement*>(other);
    if (hidden == nullptr) {
        return false;
    }
    return m_strName == hidden->m_strName && m_strValue == hidden->m_strValue &&
           m_rect.Compare(hidden->m_rect);
}

bool CHiddenElement::IsTabIndexSupported()
{
    // A hidden input cannot take the focus, so a tab position would have no effect.
    return false;
}

void CHiddenElement::SetData(const QString& name, const QString& value)
{
    m_strName = name;
    m_strValue = value;
}

void CHiddenElement::GetData(QString& name, QString& value)
{
    name = m_strName;
    value = m_strValue;
}
