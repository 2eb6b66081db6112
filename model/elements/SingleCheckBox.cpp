/*
 * Saves, loads, compares and copies a single check box and writes its markup for the table and the
 * positioned layout. Both layouts end in GenerateElementTag, which writes the input tag itself;
 * they differ in how they wrap it and where the caption goes. The checked state is kept as a
 * number and becomes text in GetDefaultString, which feeds both the generated tag and the update
 * of an imported page. That update also needs the stored attribute offsets, so they are saved and
 * copied along with the value.
 */
#include "SingleCheckBox.h"

#include "StringUtils.h"

#include <algorithm>

#include "EnhArchiver.h"

namespace {
// Version 2 added the offsets of the checked attribute; Load asks for them from that version on.
const int kSingleCheckBoxObjectVersion = 2;
} // namespace

// "on" is also what browsers submit for a checked box that has no value attribute.
CSingleCheckBox::CSingleCheckBox() : m_strValue(QStringLiteral("on"))
{
    // The field base starts with the caption on the left, so the placement has to be changed here.
    SetCaptionPlace(ePlaceCaptionRight);
}

CSingleCheckBox::~CSingleCheckBox() = default;

int CSingleCheckBox::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    ar.StartSavingObject(GetElementName(), kSingleCheckBoxObjectVersion);
    CPrimitiveFormElement::Save(archiver);
    ar.Save(QStringLiteral("value"), m_strValue);
    ar.Save(QStringLiteral("checked"), static_cast<qint32>(m_nChecked));
    // The offsets are unsigned in memory but stored as signed numbers; Load reads them back
    // through LoadValueOffsets, which expects that form.
    ar.Save(QStringLiteral("CheckedAttribStart"), static_cast<qint32>(m_nCheckedAttribStart));
    ar.Save(QStringLiteral("CheckedAttribEnd"), static_cast<qint32>(m_nCheckedAttribEnd));
    ar.EndSavingObject(GetElementName());
    return 1;
}

int CSingleCheckBox::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = 0;
    ar.StartLoadingObject(GetElementName(), &version);
    CPrimitiveFormElement::Load(archiver);
    ar.Load(QStringLiteral("value"), m_strValue);
    qint32 value = 0;
    ar.Load(QStringLiteral("checked"), value);
    m_nChecked = value;
    // A version 1 document has no offsets, so the members keep what they held before, which is 0
    // in a new box.
    if (version >= 2) {
        LoadValueOffsets(ar, QStringLiteral("CheckedAttribStart"), m_nCheckedAttribStart,
                         QStringLiteral("CheckedAttribEnd"), m_nCheckedAttribEnd);
    }
    ar.EndLoadingObject(GetElementName());
    return 1;
}

EElementType CSingleCheckBox::GetElementType()
{
    return eSingleCheckBox;
}

QString CSingleCheckBox::GetElementNamePrefix()
{
    return QStringLiteral("CheckBoxSingle");
}

int CSingleCheckBox::IsField()
{
    return 1;
}

int CSingleCheckBox::IsCloneable()
{
    return 1;
}

QString CSingleCheckBox::GetTypeString()
{
    return QStringLiteral("single_chk");
}

void CSingleCheckBox::GetFieldType(QString& type, int& size)
{
    type = QStringLiteral("String");
    // One more than the value's length, but at least 3: "on" gives 3, "yes" gives 4 and an empty
    // value still gives 3.
    size = std::max(static_cast<int>(m_strValue.size()) + 1, 3);
}

bool CSingleCheckBox::Compare(CFormElement* other)
{
    auto* box = dynamic_cast<CSingleCheckBox*>(other);
    if (box == nullptr) {
        return false;
    }
    // The attribute offsets are left out, so two boxes that differ only in their place in a page
    // compare equal.
    return m_strValue == box->m_strValue && m_nChecked == box->m_nChecked &&
           CPrimitiveFormElement::Compare(other);
}

void CSingleCheckBox::GenerateCode(IElementCodeGen* writer)
{
    writer->StartRow();
    // The first cell stays empty, and caption and box share the second one.
    writer->StartColumn(0, IElementCodeGen::eAlignNone, IElementCodeGen::eValignNone);
    writer->EndColumn();
    writer->StartColumn(0, IElementCodeGen::eAlignNone, IElementCodeGen::eValignNone);
    writer->SetStyleType(IElementCodeGen::eElementLabel);
    if (IsValidationsPresent()) {
        writer->AddCodeBeforeElementTag(GetName());
    }

    // The caption is the author's markup and goes into the cell as it is.
    EPlaceCaption placement = ePlaceCaptionLeft;
    QString name, caption;
    int showHelpTip = 0;
    GetCommonFormElementData(name, caption, placement, showHelpTip);
    // The caption beside the box is its label, written where the caption
    // stood.
    const auto addCaption = [writer, &name, &caption] {
        // A blank caption gets no label, but its spaces are still written.
        if (caption.trimmed().isEmpty()) {
            writer->AddText(caption);
            return;
        }
        // The name lands inside a quoted attribute and is escaped for it, while the caption is
        // markup and must not be.
        writer->AddText(QStringLiteral("<label for='") + CStringUtils::EscapeHTMLAttribute(name) +
                        QStringLiteral("'>") + caption + QStringLiteral("</label>"));
    };
    switch (placement) {
    case ePlaceCaptionLeft:
        addCaption();
        writer->SwitchIndentation(0);
        GenerateElementTag(writer);
        writer->SwitchIndentation(1);
        break;
    case ePlaceCaptionRight:
        GenerateElementTag(writer);
        addCaption();
        break;
    // Takes the caption above and also any number a document may hold beyond the three known ones:
    // a stored 7 is written like 1, as caption, line break and box.
    default:
        addCaption();
        writer->SwitchIndentation(0);
        writer->StartTag(QStringLiteral("br"));
        writer->CloseTag();
        writer->SwitchIndentation(1);
        GenerateElementTag(writer);
        break;
    }

    writer->EndColumn();
    writer->EndRow();
}

void CSingleCheckBox::GenerateDivBasedCode(IElementCodeGen* writer)
{
    writer->StartTag(QStringLiteral("div"));
    writer->SwitchIndentation(0);
    writer->SetStyleType(IElementCodeGen::eElementLabel);
    const QString containerId = GetContainerID();
    writer->AddAttribute(QStringLiteral("id"), containerId);
    writer->PositionElement(containerId, GetElementRect(), true, true, true);
    // The caption placement is not consulted in this layout: the box comes first and the label
    // follows it.
    GenerateElementTag(writer);
    AddLabel(writer, GetName(), GetCaption());
    writer->SwitchIndentation(1);
    writer->EndTag();
}

void CSingleCheckBox::UpdateValue(IElementTagUpdater* updater)
{
    const QString name = GetName();
    // The replacement text comes from the updater, built from the name, the value and the default
    // state. It then takes the place of the range recorded by the offsets, so these must match the
    // page being updated.
    const QString text = updater->GetChoiceString(name, m_strValue, GetDefaultString());
    updater->ReplaceValue(text, m_nCheckedAttribStart, m_nCheckedAttribEnd, name, m_strValue);
}

void CSingleCheckBox::AddOnChangeEventHandler(IElementCodeGen* writer, const QString& script)
{
    // A check box changes its state by a click, and browsers also raise click when it is toggled
    // from the keyboard, so onclick covers both.
    writer->AddOnChangeEventHandler(GetName(), QStringLiteral("onclick"), script);
}

int CSingleCheckBox::CopyTo(CPrimitiveFormElement* target)
{
    auto* box = dynamic_cast<CSingleCheckBox*>(target);
    if (box == nullptr) {
        return 0;
    }
    // Copying onto itself counts as success and needs no work.
    if (box == this) {
        return 1;
    }
    box->m_strValue = m_strValue;
    box->m_nChecked = m_nChecked;
    box->m_nCheckedAttribStart = m_nCheckedAttribStart;
    box->m_nCheckedAttribEnd = m_nCheckedAttribEnd;
    // The base copies the shared field data and supplies the result, so success here depends on it
    // too.
    return CPrimitiveFormElement::CopyTo(target);
}

void CSingleCheckBox::GenerateElementTag(IElementCodeGen* writer)
{
    const QString name = GetName();
    writer->StartInputTag(QStringLiteral("checkbox"), name, true);
    writer->AddAttribute(QStringLiteral("value"), m_strValue);
    AddTabIndex(writer);
    // The default state passes through the writer twice: first it takes the form of a tag
    // attribute, then the writer may replace it with its own text for this name and value. An
    // unchecked box goes the same way with an empty string.
    const QString checked = writer->GetShortTagAttrib(GetDefaultString());
    // A raw attribute: "checked", checked="checked" or the script writer's text.
    const QString attribute = writer->GetElementChoiceString(name, m_strValue, checked);
    if (!attribute.isEmpty()) {
        writer->AddAttribute(attribute);
    }
    writer->CloseTag();
}

void CSingleCheckBox::SetCheckBoxData(const QString& value, int checked)
{
    m_strValue = value;
    m_nChecked = checked;
}

void CSingleCheckBox::GetCheckBoxData(QString& value, int& checked)
{
    value = m_strValue;
    checked = m_nChecked;
}

void CSingleCheckBox::SetCheckedAttribOffsets(quint32 start, quint32 end)
{
    m_nCheckedAttribStart = start;
    m_nCheckedAttribEnd = end;
}

void CSingleCheckBox::GetCheckedAttribOffsets(quint32& start, quint32& end) const
{
    start = m_nCheckedAttribStart;
    end = m_nCheckedAttribEnd;
}

QString CSingleCheckBox::GetDefaultString() const
{
    // Any number other than 0 counts as checked, so 2 or -1 gives "checked" as well.
    return m_nChecked != 0 ? QStringLiteral("checked") : QString();
}
