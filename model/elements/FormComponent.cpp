/*
 * Stores, copies, compares and writes out the self-contained widgets of a form: the part they
 * share, and the widget that carries the author's own markup. The specific kind handles its own
 * members and then hands over to the shared part. Each level has its own archive object, so
 * loading must follow the order of saving. In the table layout the shared part opens and closes a
 * captioned row, and the custom widget puts its markup between the two calls, then adds its
 * includes and start-up script.
 */
#include "FormComponent.h"

#include "EnhArchiver.h"
#include "FormElementFactory.h"
#include "ValidationGen.h"

namespace {
const char kComponentObject[] = "CFormComponent";
// Tells Load which members to expect: the rules are read from version 2 up, the tab index from
// version 3 up. A new member needs a higher number and a check of its own there.
const int kComponentVersion = 3;
const int kCustomWidgetVersion = 1;
} // namespace

// ---------------------------------------------------------------------------
// CFormComponent

CFormComponent::~CFormComponent() = default;

int CFormComponent::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    ar.StartSavingObject(QLatin1String(kComponentObject), kComponentVersion);
    ar.Save(QStringLiteral("Name"), m_strName);
    ar.Save(QStringLiteral("caption"), m_strCaption);
    m_rect.Save(archiver);
    m_validations.Save(archiver);
    ar.Save(QStringLiteral("TabIndex"), static_cast<qint32>(m_nTabIndex));
    ar.EndSavingObject(QLatin1String(kComponentObject));
    return CFormElement::Save(archiver);
}

// From a version 1 object only name, caption and rectangle are read. Version 2 brings the rules
// too, while the tab index stays as it was, 0 in a new component.
int CFormComponent::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = 0;
    ar.StartLoadingObject(QLatin1String(kComponentObject), &version);
    // Documents have kept the page id both inside and after this object.
    CFormElement::Load(archiver);
    ar.Load(QStringLiteral("Name"), m_strName);
    ar.Load(QStringLiteral("caption"), m_strCaption);
    m_rect.Load(archiver);
    if (version >= 2) {
        m_validations.Load(archiver);
    }
    if (version >= 3) {
        qint32 value = 0;
        ar.Load(QStringLiteral("TabIndex"), value);
        m_nTabIndex = value;
    }
    ar.EndLoadingObject(QLatin1String(kComponentObject));
    // Finds the page id where Save puts it, after the closed component object. The call leaves the
    // id alone when another object comes next.
    CFormElement::Load(archiver);
    return 1;
}

QString CFormComponent::GetName()
{
    return m_strName;
}

EElementType CFormComponent::GetElementType()
{
    return eCaptcha;
}

void CFormComponent::SetName(const QString& name)
{
    m_strName = name;
}

void CFormComponent::SetCaption(const QString& caption)
{
    m_strCaption = caption;
}

QString CFormComponent::GetCaption()
{
    return m_strCaption;
}

CValidationContainer* CFormComponent::GetValidationContainer()
{
    return &m_validations;
}

void CFormComponent::GenerateValidations(IValidationGen* writer)
{
    // The name is set first so that the rules that follow are written for this element.
    writer->SetElementName(GetName());
    m_validations.GenerateValidations(writer);
}

int CFormComponent::IsValidationsPresent()
{
    return m_validations.GetCount() > 0 ? 1 : 0;
}

// Asks the factory by component name, where the element base goes by element type. CopyTo is
// virtual, so the kind's own members are copied as well as the shared ones.
CFormElement* CFormComponent::Clone()
{
    if (!IsCloneable()) {
        return nullptr;
    }
    CFormElement* clone = CFormComponentFactory().CreateComponent(GetComponentName());
    if (clone == nullptr) {
        return nullptr;
    }
    // The page id is not copied: the caller places the clone.
    CopyTo(clone);
    return clone;
}

int CFormComponent::CopyTo(CFormElement* target)
{
    auto* component = dynamic_cast<CFormComponent*>(target);
    if (component == nullptr) {
        return 0;
    }
    // Copying onto itself counts as done; returning here keeps the rule container from being
    // copied into itself.
    if (component == this) {
        return 1;
    }
    component->m_strName = m_strName;
    component->m_strCaption = m_strCaption;
    component->m_rect = m_rect;
    m_validations.CopyTo(&component->m_validations);
    component->m_nTabIndex = m_nTabIndex;
    return 1;
}

CElementRect CFormComponent::GetElementRect()
{
    return m_rect;
}

CElementRect* CFormComponent::GetElementRectPtr()
{
    return &m_rect;
}

void CFormComponent::SetElementRect(int left, int top, int right, int bottom)
{
    m_rect.SetRect(left, top, right, bottom);
}

bool CFormComponent::Compare(CFormElement* other)
{
    auto* component = dynamic_cast<CFormComponent*>(other);
    if (component == nullptr) {
        return false;
    }
    // The rectangle's comparison includes the z-order, so two components alike in all else differ
    // when their stacking differs.
    return m_strName == component->m_strName && m_strCaption == component->m_strCaption &&
           m_rect.Compare(component->m_rect);
}

int CFormComponent::GetTabIndex()
{
    return m_nTabIndex;
}

void CFormComponent::SetTabIndex(int tabIndex)
{
    m_nTabIndex = tabIndex;
}

bool CFormComponent::IsTabIndexSupported()
{
    return true;
}

void CFormComponent::AddOnChangeEventHandler(IElementCodeGen* writer, const QString& script)
{
    writer->AddOnChangeEventHandler(GetName(), QStringLiteral("onchange"), script);
}

EElementType CFormComponent::GetValidationType()
{
    return eNoConversion;
}

// The markup cell has to be open before the error placeholder is written, or the placeholder would
// land outside it. Each call needs a later EndCaptionedRow on the same writer.
void CFormComponent::StartCaptionedRow(IElementCodeGen* writer)
{
    writer->StartRow();
    // The caption is the author's markup and goes into the cell as it is.
    const IElementCodeGen::EStyleType type =
        m_validations.IsMandatoryField() ? IElementCodeGen::eRequiredField : IElementCodeGen::eNormalField;
    // A mandatory rule gives the caption the required-field style; without one it stays normal.
    writer->AddElementCaption(0, IElementCodeGen::eAlignRight, IElementCodeGen::eValignNone, type,
                              m_strCaption, GetCaptionTargetId());
    writer->StartColumn(0, IElementCodeGen::eAlignNone, IElementCodeGen::eValignNone);
    writer->SetStyleType(IElementCodeGen::eElementLabel);
    if (IsValidationsPresent()) {
        writer->AddCodeBeforeElementTag(GetName());
    }
}

void CFormComponent::EndCaptionedRow(IElementCodeGen* writer)
{
    writer->EndColumn();
    writer->EndRow();
}

// ---------------------------------------------------------------------------
// CCustomFormWidget

CCustomFormWidget::~CCustomFormWidget() = default;

int CCustomFormWidget::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    ar.StartSavingObject(GetObjectName(), kCustomWidgetVersion);
    ar.Save(QStringLiteral("HTMLCode"), m_strHTMLCode);
    // Both paths go through the archiver's file calls, not the plain string ones, so Load has to
    // use LoadFile for them.
    ar.SaveFile(QStringLiteral("CSSPath"), m_strCSSPath);
    ar.SaveFile(QStringLiteral("ScriptPath"), m_strJSFilePath);
    ar.Save(QStringLiteral("JavaScriptInitCode"), m_strJSInitCode);
    ar.EndSavingObject(GetObjectName());
    return CFormComponent::Save(archiver);
}

int CCustomFormWidget::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = 0;
    ar.StartLoadingObject(GetObjectName(), &version);
    ar.Load(QStringLiteral("HTMLCode"), m_strHTMLCode);
    ar.LoadFile(QStringLiteral("CSSPath"), m_strCSSPath);
    ar.LoadFile(QStringLiteral("ScriptPath"), m_strJSFilePath);
    ar.Load(QStringLiteral("JavaScriptInitCode"), m_strJSInitCode);
    ar.EndLoadingObject(GetObjectName());
    return CFormComponent::Load(archiver);
}

EElementType CCustomFormWidget::GetElementType()
{
    return eCustomFormWidget;
}

QString CCustomFormWidget::GetElementNamePrefix()
{
    return QStringLiteral("Custom");
}

int CCustomFormWidget::IsField()
{
    return 1;
}

int CCustomFormWidget::IsCloneable()
{
    return 1;
}

// The type is checked before the first write, so a target of another kind is left untouched.
int CCustomFormWidget::CopyTo(CFormElement* target)
{
    auto* widget = dynamic_cast<CCustomFormWidget*>(target);
    if (widget == nullptr) {
        return 0;
    }
    if (widget == this) {
        return 1;
    }
    widget->m_strHTMLCode = m_strHTMLCode;
    widget->m_strCSSPath = m_strCSSPath;
    widget->m_strJSFilePath = m_strJSFilePath;
    widget->m_strJSInitCode = m_strJSInitCode;
    return CFormComponent::CopyTo(target);
}

bool CCustomFormWidget::Compare(CFormElement* other)
{
    auto* widget = dynamic_cast<CCustomFormWidget*>(other);
    if (widget == nullptr) {
        return false;
    }
    if (m_strHTMLCode != widget->m_strHTMLCode || m_strCSSPath != widget->m_strCSSPath ||
        m_strJSFilePath != widget->m_strJSFilePath || m_strJSInitCode != widget->m_strJSInitCode) {
        return false;
    }
    return CFormComponent::Compare(other);
}

void CCustomFormWidget::GenerateCode(IElementCodeGen* writer)
{
    StartCaptionedRow(writer);
    writer->AddText(m_strHTMLCode);
    EndCaptionedRow(writer);
    AddClientCode(writer);
}

void CCustomFormWidget::GenerateDivBasedCode(IElementCodeGen* writer)
{
    writer->StartTag(QStringLiteral("div"));
    // The div and the positioning call must share one id, or the rectangle would not reach the
    // div: a widget named Map1 uses Map1_container for both.
    const QString containerId = GetName() + QStringLiteral("_container");
    writer->AddAttribute(QStringLiteral("id"), containerId);
    writer->PositionElement(containerId, GetElementRect(), true, true, true);
    writer->AddText(m_strHTMLCode);
    writer->EndTag();
    AddClientCode(writer);
}

// The same string tags the archive object and, in Clone, picks the class from the factory, so
// changing it affects saved documents as well as cloning.
QString CCustomFormWidget::GetComponentName()
{
    return GetObjectName();
}

void CCustomFormWidget::SetScript(const QString& scriptPath, const QString& cssPath, const QString& initCode)
{
    m_strJSFilePath = scriptPath;
    m_strCSSPath = cssPath;
    // Trimming turns a script of white space alone into an empty one, which AddClientCode then
    // skips.
    m_strJSInitCode = initCode.trimmed();
}

// Each part is left out when empty, so a widget of plain markup adds nothing here.
void CCustomFormWidget::AddClientCode(IElementCodeGen* writer)
{
    if (!m_strJSFilePath.isEmpty()) {
        writer->IncludeJSFile(m_strJSFilePath, false);
    }
    if (!m_strCSSPath.isEmpty()) {
        writer->IncludeStylesheetFile(m_strCSSPath, false, false);
    }
    if (!m_strJSInitCode.isEmpty()) {
        // The line break after the opening marker matters: without it the first line of the
        // author's script would become part of the comment.
        writer->AddJQueryCode(QStringLiteral("\r\n//Custom Widget's Javascript Init Code \r\n") +
                              m_strJSInitCode + QStringLiteral("\r\n//Custom Widget's code end"));
    }
}
