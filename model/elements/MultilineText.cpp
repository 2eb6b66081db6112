/*
 * Stores, copies, compares and writes out the text area of a form, whose main data are its rows,
 * columns and default text. The tag is written in two halves: StartElementTag leaves it open for
 * further attributes, and EndElementTag puts in the content and closes it. GenerateElementTag runs
 * the halves back to back, while the base class's GenerateDivBasedCode adds tab index, class and
 * size between them. For an imported page, UpdateValue replaces only the content between two
 * stored offsets. GetBoxStyle returns null until InitVisualStyle or a copy has supplied a style.
 */
#include "MultilineText.h"

#include "DMKUtils.h"
#include "EnhArchiver.h"
#include "FormStyle.h"
#include "StringUtils.h"
#include "VisualFormStyle.h"

namespace {
// Save writes this number and Load tests it: 2 stands for the value offsets, 3 for the auto-hide
// flag. A further stored field needs a higher number and its own check in Load.
const int kMultilineTextObjectVersion = 3;
// Destroy goes back to these sizes, so they have to agree with the initialisers of m_nRows and
// m_nCols in the class.
const int kDefaultRows = 5;
const int kDefaultCols = 25;

// The text between the tags of the text area: markup characters escaped, line
// feeds kept.
QString ContentText(const QString& text)
{
    return CStringUtils::EscapeHTML(text, false, false);
}
} // namespace

CMultilineTextElement::~CMultilineTextElement() = default;

int CMultilineTextElement::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    ar.StartSavingObject(GetElementName(), kMultilineTextObjectVersion);
    CPrimitiveFormElement::Save(archiver);
    ar.Save(QStringLiteral("rows"), static_cast<qint32>(m_nRows));
    ar.Save(QStringLiteral("cols"), static_cast<qint32>(m_nCols));
    ar.Save(QStringLiteral("defaulttext"), m_strDefaultText);
    ar.Save(QStringLiteral("ValueStartOffset"), static_cast<qint32>(m_nValueStartOffset));
    ar.Save(QStringLiteral("ValueEndOffset"), static_cast<qint32>(m_nValueEndOffset));
    ar.Save(QStringLiteral("AutoHideDefault"), static_cast<qint32>(m_bAutoHideDefault ? 1 : 0));
    ar.EndSavingObject(GetElementName());
    return 1;
}

int CMultilineTextElement::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = 0;
    ar.StartLoadingObject(GetElementName(), &version);
    CPrimitiveFormElement::Load(archiver);
    qint32 value = 0;
    ar.Load(QStringLiteral("rows"), value);
    m_nRows = value;
    // Cleared so that a load that leaves its argument alone cannot pass the row count on as the
    // column count.
    value = 0;
    ar.Load(QStringLiteral("cols"), value);
    m_nCols = value;
    ar.Load(QStringLiteral("defaulttext"), m_strDefaultText);
    // A version 1 document holds neither offsets nor flag; the members then keep what they had,
    // which is 0 and false in a new object.
    if (version >= 2) {
        LoadValueOffsets(ar, QStringLiteral("ValueStartOffset"), m_nValueStartOffset,
                         QStringLiteral("ValueEndOffset"), m_nValueEndOffset);
    }
    if (version >= 3) {
        value = 0;
        ar.Load(QStringLiteral("AutoHideDefault"), value);
        m_bAutoHideDefault = value != 0;
    }
    ar.EndLoadingObject(GetElementName());
    return 1;
}

void CMultilineTextElement::Destroy()
{
    CPrimitiveFormElement::Destroy();
    m_nRows = kDefaultRows;
    m_nCols = kDefaultCols;
    m_strDefaultText.clear();
    m_nValueStartOffset = 0;
    m_nValueEndOffset = 0;
    m_bAutoHideDefault = false;
    // The style belongs to the form, so the pointer is dropped and not deleted. InitVisualStyle
    // has to run again before the element has a box style.
    m_pBoxStyle = nullptr;
}

EElementType CMultilineTextElement::GetElementType()
{
    return eMultilineText;
}

QString CMultilineTextElement::GetElementNamePrefix()
{
    return QStringLiteral("Multiline");
}

int CMultilineTextElement::IsField()
{
    return 1;
}

int CMultilineTextElement::IsCloneable()
{
    return 1;
}

QString CMultilineTextElement::GetTypeString()
{
    return QStringLiteral("multiline");
}

// Sets the type only; size keeps whatever the caller put in.
void CMultilineTextElement::GetFieldType(QString& type, int& /*size*/)
{
    type = QStringLiteral("BigText");
}

// The value offsets and the box style take no part, so two areas that differ only there count as
// equal.
bool CMultilineTextElement::Compare(CFormElement* other)
{
    auto* area = dynamic_cast<CMultilineTextElement*>(other);
    if (area == nullptr) {
        return false;
    }
    return m_nRows == area->m_nRows && m_nCols == area->m_nCols &&
           m_strDefaultText == area->m_strDefaultText && m_bAutoHideDefault == area->m_bAutoHideDefault &&
           CPrimitiveFormElement::Compare(other);
}

void CMultilineTextElement::InitVisualStyle(CFormStyle* formStyle, CFormStyle2* /*formStyle2*/, bool /*flag*/)
{
    // Borrowed from the form's visual style, which outlives its elements.
    m_pBoxStyle = formStyle != nullptr ? formStyle->GetVisualFormStyle()->GetTextAreaStyle() : nullptr;
}

void CMultilineTextElement::UpdateValue(IElementTagUpdater* updater)
{
    // Without both offsets the old content stays: there is no attribute to
    // insert into the tag.
    if (m_nValueStartOffset == 0 || m_nValueEndOffset == 0) {
        return;
    }
    const QString name = GetName();
    const QString value = updater->GetValueString(name, QString(), m_strDefaultText);
    // The text lands between the tags, as GenerateElementTag writes it.
    updater->ReplaceValue(ContentText(value), m_nValueStartOffset, m_nValueEndOffset, name, QString());
}

int CMultilineTextElement::CopyTo(CPrimitiveFormElement* target)
{
    // A null target fails this cast just as a wrong type does, and both give 0.
    auto* area = dynamic_cast<CMultilineTextElement*>(target);
    if (area == nullptr) {
        return 0;
    }
    if (area == this) {
        return 1;
    }
    area->m_nRows = m_nRows;
    area->m_nCols = m_nCols;
    area->m_strDefaultText = m_strDefaultText;
    area->m_nValueStartOffset = m_nValueStartOffset;
    area->m_nValueEndOffset = m_nValueEndOffset;
    area->m_pBoxStyle = m_pBoxStyle;
    area->m_bAutoHideDefault = m_bAutoHideDefault;
    // The class name in front is needed: a plain CopyTo(target) would dispatch back to this
    // override and never end.
    return CPrimitiveFormElement::CopyTo(target);
}

void CMultilineTextElement::GenerateElementTag(IElementCodeGen* writer)
{
    StartElementTag(writer);
    EndElementTag(writer);
}

IElementCodeGen::EValignment CMultilineTextElement::GetPlaceLeftVAlignment()
{
    // A caption beside a tall box reads best at its top.
    return IElementCodeGen::eValignTop;
}

void CMultilineTextElement::StartElementTag(IElementCodeGen* writer)
{
    // No indentation inside: it would become part of the content.
    writer->SwitchIndentation(0);
    const QString name = GetName();
    writer->StartTag(QStringLiteral("textarea"));
    writer->AddAttribute(QStringLiteral("name"), name);
    writer->AddAttribute(QStringLiteral("id"), name);
    writer->AddAccessibleName(name, GetCaption());
    // A count of zero or less leaves its attribute out and the browser's own size applies:
    // SetData(0, 40, text) writes cols="40" and no rows.
    if (m_nCols > 0) {
        writer->AddAttribute(QStringLiteral("cols"), m_nCols);
    }
    if (m_nRows > 0) {
        writer->AddAttribute(QStringLiteral("rows"), m_nRows);
    }
}

void CMultilineTextElement::EndElementTag(IElementCodeGen* writer)
{
    const QString name = GetName();
    const QString value = writer->GetElementValueString(name, QString(), m_strDefaultText);
    if (!value.isEmpty()) {
        writer->AddText(ContentText(value));
    }
    writer->EndTag();
    // Counterpart of the switch in StartElementTag. It has to follow the closing tag, and without
    // it the rest of the page would be written with indentation off.
    writer->SwitchIndentation(1);
    if (m_bAutoHideDefault) {
        // The script receives the default text, even where the value written above is a different
        // one.
        AddAutoHideDefaultScript(writer, CDMKUtils::EscapeSlashn(m_strDefaultText));
    }
}

CBoxStyle* CMultilineTextElement::GetBoxStyle()
{
    return m_pBoxStyle;
}

bool CMultilineTextElement::GetCSSClassName(QString& className)
{
    className = QStringLiteral("bvn_textarea");
    return true;
}

void CMultilineTextElement::SetData(int rows, int cols, const QString& defaultText)
{
    m_nRows = rows;
    m_nCols = cols;
    m_strDefaultText = defaultText;
}

void CMultilineTextElement::GetData(int& rows, int& cols, QString& defaultText)
{
    rows = m_nRows;
    cols = m_nCols;
    defaultText = m_strDefaultText;
}
