/*
 * Writes a form field whose value the page computes from a formula, and keeps, copies and compares
 * its settings. Both page layouts share one path: WriteInputs writes the visible or hidden input
 * and a second, undisplayed mirror input, then WriteCalculation converts the formula to script and
 * attaches the jQuery plug-in to the first input. The two halves meet only through the field's
 * name and GetMirrorName, so ids and script must be built from the same names. The value maps
 * belong to each field, while the box style is a borrowed pointer set by InitVisualStyle.
 */
#include "CalcField.h"

#include "DMKUtils.h"
#include "ElementContainerIntf.h"
#include "EnhArchiver.h"
#include "FieldLabelText.h"
#include "FormStyle.h"
#include "FormulaCheck.h"
#include "QletConfigControl.h"
#include "StringUtils.h"
#include "StyleCodeGen.h"
#include "Utils.h"
#include "ValueMaps.h"
#include "VisualFormStyle.h"

namespace {
// The version Save writes and Load tests. A new setting goes after the last one saved, with this
// number raised and a matching version test in Load, so that older documents still load.
const int kCalcFieldObjectVersion = 5;

// Without the separators that the optional parts leave at either end.
QString TrimSeparators(const QString& text)
{
    // Each part of the options text is added with a leading comma whether or not something
    // precedes it. For example, ", mirror:'bvn_Total_parsed'" loses its first two characters here.
    // Text made up of separators alone ends with start equal to end and gives an empty string.
    qsizetype start = 0;
    qsizetype end = text.size();
    const auto separator = [](QChar c) { return c == QLatin1Char(',') || c == QLatin1Char(' '); };
    while (start < end && separator(text.at(start))) {
        ++start;
    }
    while (end > start && separator(text.at(end - 1))) {
        --end;
    }
    return text.mid(start, end - start);
}

// The labels of the fields of other pages than pageId that the formula
// reads, as a script object ({"qty":"Quantity"}), by which the page tells a
// number of theirs it cannot read; empty when there are none.
QString OtherPageLabels(IElementContainer* elements, const QString& expression, quint32 pageId)
{
    // The expression is the converted formula, not the text the user typed. With no element
    // container every name is skipped and the result is empty.
    CFormulaVariables variables;
    CollectFormulaVariables(expression, variables);
    QStringList entries;
    for (const QString& name : variables.GetNames()) {
        CFormElement* field = elements ? elements->GetElementByName(name) : nullptr;
        // The name is compared again after the lookup, so an element found under a name that is
        // not exactly the formula's is left out. Fields on this field's own page are skipped too.
        if (field == nullptr || field->GetName() != name || field->GetPageID() == pageId)
            continue;
        const QString label = BvnFieldLabelText(elements, field);
        const QString entry = u'"' + CDMKUtils::EscapeScriptString(name) + QStringLiteral("\":\"") +
                              CDMKUtils::EscapeScriptString(label) + u'"';
        if (!label.isEmpty() && !entries.contains(entry))
            entries.append(entry);
    }
    return entries.isEmpty() ? QString() : u'{' + entries.join(u',') + u'}';
}
} // namespace

// The maps exist from construction on; Save, Load, CopyTo, Compare and WriteCalculation use the
// pointer without a null check.
CCalcField::CCalcField() : m_pMaps(std::make_unique<CFormulaMaps>()) {}

CCalcField::~CCalcField() = default;

// The order of the calls is the stored layout, and Load reads in the same order. The maps are
// written between "readonly" and "FormatCurrency", and the base class's data follows after this
// object has been closed.
int CCalcField::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    ar.StartSavingObject(GetObjectName(), kCalcFieldObjectVersion);
    ar.Save(QStringLiteral("Formula"), m_strFormula);
    ar.Save(QStringLiteral("hidden"), static_cast<qint32>(m_bHidden ? 1 : 0));
    ar.Save(QStringLiteral("readonly"), static_cast<qint32>(m_bReadOnly ? 1 : 0));
    m_pMaps->Save(archiver);
    ar.Save(QStringLiteral("FormatCurrency"), static_cast<qint32>(m_bCurrencyFormat ? 1 : 0));
    ar.Save(QStringLiteral("RightAlign"), static_cast<qint32>(m_bRightAlign ? 1 : 0));
    ar.EndSavingObject(GetObjectName());
    return CFormComponent::Save(archiver);
}

// Reads only what the stored version contains. A version 3 document gives the formula, both flags
// and the maps, while currency format and right alignment keep the values the field already has.
// The local value is set from the member before each read, so a read that leaves it untouched
// changes nothing.
int CCalcField::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = 0;
    ar.StartLoadingObject(GetObjectName(), &version);
    ar.Load(QStringLiteral("Formula"), m_strFormula);
    qint32 value = m_bHidden ? 1 : 0;
    ar.Load(QStringLiteral("hidden"), value);
    m_bHidden = value != 0;
    if (version >= 2) {
        value = m_bReadOnly ? 1 : 0;
        ar.Load(QStringLiteral("readonly"), value);
        m_bReadOnly = value != 0;
    }
    if (version >= 3) {
        m_pMaps->Load(archiver);
    }
    if (version >= 4) {
        value = m_bCurrencyFormat ? 1 : 0;
        ar.Load(QStringLiteral("FormatCurrency"), value);
        m_bCurrencyFormat = value != 0;
    }
    if (version == 4) {
        // Only version 4 kept a currency symbol; the plug-in formats by locale.
        QString unused;
        ar.Load(QStringLiteral("CurrencySymbol"), unused);
    }
    if (version >= 5) {
        value = m_bRightAlign ? 1 : 0;
        ar.Load(QStringLiteral("RightAlign"), value);
        m_bRightAlign = value != 0;
    }
    ar.EndLoadingObject(GetObjectName());
    return CFormComponent::Load(archiver);
}

EElementType CCalcField::GetElementType()
{
    return eCalcField;
}

QString CCalcField::GetElementNamePrefix()
{
    return QStringLiteral("CalculatedField");
}

int CCalcField::IsField()
{
    return 1;
}

int CCalcField::IsCloneable()
{
    return 1;
}

QString CCalcField::GetTypeString()
{
    return QStringLiteral("calcfield");
}

bool CCalcField::SuggestSaving()
{
    return true;
}

// The size is not set, so the caller's value stays as it was.
void CCalcField::GetFieldType(QString& type, int& /*size*/)
{
    type = QStringLiteral("DOUBLE");
}

QString CCalcField::GetComponentName()
{
    return GetObjectName();
}

EElementType CCalcField::GetValidationType()
{
    return eDecimalField;
}

int CCalcField::CopyTo(CFormElement* target)
{
    auto* field = dynamic_cast<CCalcField*>(target);
    if (field == nullptr) {
        return 0;
    }
    // Copying onto itself must stop here: the RemoveAll below would empty the very maps that are
    // then to be cloned.
    if (field == this) {
        return 1;
    }
    field->m_strFormula = m_strFormula;
    field->m_bHidden = m_bHidden;
    field->m_bReadOnly = m_bReadOnly;
    field->m_bCurrencyFormat = m_bCurrencyFormat;
    field->m_bRightAlign = m_bRightAlign;
    field->m_pBoxStyle = m_pBoxStyle;
    // The target's maps are replaced, not added to, and each is cloned so that the two fields can
    // be edited separately. The box style above is shared, as neither field owns it.
    field->m_pMaps->RemoveAll();
    for (int i = 0; i < m_pMaps->GetSize(); ++i) {
        field->m_pMaps->Add(m_pMaps->GetAt(i)->Clone());
    }
    return CFormComponent::CopyTo(target);
}

bool CCalcField::Compare(CFormElement* other)
{
    auto* field = dynamic_cast<CCalcField*>(other);
    if (field == nullptr) {
        return false;
    }
    // The map counts are compared first, which keeps the index in the loop below valid for both
    // fields. Maps are matched by position, so the same maps in a different order count as a
    // difference.
    if (m_strFormula != field->m_strFormula || m_bHidden != field->m_bHidden ||
        m_bReadOnly != field->m_bReadOnly || m_bCurrencyFormat != field->m_bCurrencyFormat ||
        m_bRightAlign != field->m_bRightAlign || m_pMaps->GetSize() != field->m_pMaps->GetSize()) {
        return false;
    }
    for (int i = 0; i < m_pMaps->GetSize(); ++i) {
        if (!m_pMaps->GetAt(i)->Compare(field->m_pMaps->GetAt(i))) {
            return false;
        }
    }
    return CFormComponent::Compare(other);
}

void CCalcField::InitVisualStyle(CFormStyle* formStyle, CFormStyle2* /*formStyle2*/, bool /*flag*/)
{
    // The box style of text boxes and number fields; borrowed from the form's
    // visual style, which outlives its elements.
    m_pBoxStyle = formStyle != nullptr ? formStyle->GetVisualFormStyle()->GetTextBoxStyle() : nullptr;
}

CValueMap* CCalcField::GetValueMap(const QString& elementName) const
{
    return m_pMaps->GetValueMap(elementName);
}

CValueMap* CCalcField::GetCreateValueMap(const QString& elementName)
{
    return m_pMaps->GetCreateValueMap(elementName);
}

// A field named "Total" gets "bvn_Total_parsed". WriteInputs uses it as the mirror input's name
// and id, and WriteCalculation passes it to the plug-in, so both must take it from here.
QString CCalcField::GetMirrorName()
{
    return QStringLiteral("bvn_") + GetName() + QStringLiteral("_parsed");
}

bool CCalcField::IncludeCalcJsFile(IElementCodeGen* writer)
{
    QString folder;
    // A missing setting is reported before anything is included, so neither script is added.
    // Otherwise jQuery goes first, because the plug-in is built on it.
    if (!CQletConfigControl().GetAppSettingValue(QStringLiteral("CalcJSFolder"), folder)) {
        writer->AddError(QStringLiteral("'Calculation JS File' setting not found"));
        return false;
    }
    writer->IncludeJSFile(QStringLiteral("JQueryJSFile"), false);
    writer->IncludeJSFile(CUtils::CombinePath(folder, QStringLiteral("jquery.zun.FormCalc.js")), false);
    return true;
}

void CCalcField::GenerateDivBasedCode(IElementCodeGen* writer)
{
    writer->AddGlobalize();
    writer->StartTag(QStringLiteral("div"));
    writer->AddElementContainerStyle();
    const QString containerId = GetName() + QStringLiteral("_container");
    writer->AddAttribute(QStringLiteral("id"), containerId);
    writer->PositionElement(containerId, GetElementRect(), true, false, true);
    // The inputs go inside the positioned container, and the script follows once the container is
    // closed. Unlike the row layout, a hidden field gets its container here as well.
    WriteInputs(writer, true);
    writer->EndTag();
    WriteCalculation(writer);
}

void CCalcField::GenerateCode(IElementCodeGen* writer)
{
    writer->AddGlobalize();
    if (m_bHidden) {
        // Nothing to show: no row, as a hidden field has none.
        WriteInputs(writer, false);
    } else {
        StartCaptionedRow(writer);
        WriteInputs(writer, false);
        EndCaptionedRow(writer);
    }
    WriteCalculation(writer);
}

// Attributes go to the tag started last, so everything for the first input has to come before its
// CloseTag. The positioned flag chooses between placing the input by its rectangle and leaving it
// in the flow of the row.
void CCalcField::WriteInputs(IElementCodeGen* writer, bool positioned)
{
    const QString name = GetName();
    writer->StartTag(QStringLiteral("input"));
    writer->AddAttribute(QStringLiteral("type"),
                         m_bHidden ? QStringLiteral("hidden") : QStringLiteral("text"));
    writer->AddAttribute(QStringLiteral("name"), name);
    // A tab index of -1 takes the input out of the Tab key order. This test comes first, so a
    // field both hidden and read-only also gets -1, and a field that is only hidden gets no tab
    // index.
    if (m_bReadOnly) {
        writer->AddAttribute(QStringLiteral("tabindex"), -1);
    } else if (!m_bHidden) {
        writer->AddTabIndex(GetTabIndex());
    }
    const QString value = writer->GetElementValueString(name, QString(), QString());
    if (!value.isEmpty()) {
        writer->AddAttribute(QStringLiteral("value"), value);
    }
    // Browsers submit the value of a read-only input but not that of a disabled one, so the
    // computed result still reaches the server.
    if (!m_bHidden && m_bReadOnly) {
        writer->AddAttribute(writer->GetShortTagAttrib(QStringLiteral("readonly")));
    }
    writer->AddAttribute(QStringLiteral("id"), name);
    if (!m_bHidden)
        writer->AddAccessibleName(name, GetCaption());
    if (positioned) {
        writer->FloatElement(name, GetElementRect(), m_pBoxStyle, false, false);
        // The alignment has to be added to the inline style before AddStyleAttribute is called for
        // the tag, here and in the other branch.
        if (m_bRightAlign) {
            IStyleCodeGen* style = writer->GetInlineStyleGen(name, false);
            if (style != nullptr) {
                style->AddAttribute(QStringLiteral("text-align"), QStringLiteral("right"));
            }
        }
        writer->AddStyleAttribute();
    } else if (m_bRightAlign && !m_bHidden) {
        // In the flow of its cell: a style of its own.
        IStyleCodeGen* style = writer->GetInlineStyleGen(name, true);
        if (style != nullptr) {
            style->AddAttribute(QStringLiteral("text-align"), QStringLiteral("right"));
        }
        writer->AddStyleAttribute();
    }
    writer->CloseTag();

    // The mirror is a text input hidden by its style, which browsers still submit with the form.
    // It is written without a value.
    const QString mirror = GetMirrorName();
    writer->StartTag(QStringLiteral("input"));
    writer->AddAttribute(QStringLiteral("type"), QStringLiteral("text"));
    writer->AddAttribute(QStringLiteral("name"), mirror);
    writer->AddAttribute(QStringLiteral("id"), mirror);
    writer->AddAttribute(QStringLiteral("style"), QStringLiteral("display:none"));
    writer->CloseTag();
}

void CCalcField::WriteCalculation(IElementCodeGen* writer)
{
    const QString name = GetName();
    // Both callers have already written the inputs, so a field without a formula still appears on
    // the page, but gets no plug-in files or script.
    if (m_strFormula.isEmpty()) {
        writer->AddError(
            QStringLiteral("Calculation field '%1': the formula for the calculation is empty!").arg(name));
        return;
    }
    IncludeCalcJsFile(writer);
    const QString formName = writer->GetFormName();
    QString expression;
    IElementContainer* elements = writer->GetElementContainer();
    CFormulaToJSCode converter(formName, elements, name, writer);
    // The conversion has to come first: the maps, the labels and the plug-in's argument are all
    // built from the converted expression.
    converter.Convert(m_strFormula, expression);

    const QString selector = QStringLiteral("form#") + formName + QStringLiteral(" #") + name;
    const QString mapsVariable = name + QStringLiteral("_maps");
    QString script;
    QString options;
    const QString maps = m_pMaps->GenerateCode(expression);
    // The maps become a script variable, "Total_maps" for a field "Total", which the options refer
    // to by name. Its declaration therefore precedes the plug-in call in the script.
    if (!maps.isEmpty()) {
        script += QStringLiteral("var %1 = %2;\r\n").arg(mapsVariable, maps);
        options = QStringLiteral("value_maps:") + mapsVariable;
    }
    if (m_bCurrencyFormat) {
        options += QStringLiteral(", currency_format:true");
    }
    options +=
        QStringLiteral(", mirror:'") + CStringUtils::EscapeJSString(GetMirrorName()) + QLatin1Char('\'');
    // The labels are already a script object with escaped texts, so they are inserted without
    // quotes, unlike the mirror name.
    const QString labels = OtherPageLabels(elements, expression, GetPageID());
    if (!labels.isEmpty())
        options += QStringLiteral(", labels:") + labels;
    options = TrimSeparators(options);

    QString arguments = u'"' + CDMKUtils::EscapeScriptString(expression) + u'"';
    if (!options.isEmpty()) {
        arguments += QStringLiteral(",{") + options + QLatin1Char('}');
    }
    // For a field "Total" on form "Order" with currency format and no maps or labels, this gives
    // $('form#Order #Total').formCalc("...",{currency_format:true, mirror:'bvn_Total_parsed'}),
    // with the converted formula as the first argument.
    script +=
        QStringLiteral("$('%1').formCalc(%2);\r\n").arg(CStringUtils::EscapeJSString(selector), arguments);
    writer->AddJQueryCode(script);
}
