/*
 * Gives the element code generator a real form, tag tree and script writer to work on, then reads
 * the results back as markup, links and picture requests. The parts live in a base built before
 * the generator, whose constructor is handed pointers to them. Ask for the markup last, because
 * producing it closes whatever tags are still open.
 */
#include "PageElementWriter.h"

#include "FormElement.h"
#include "FormElementContainer.h"
#include "FormStyle.h"
#include "QletConfigControl.h"
#include "StringArrayEx.h"
#include "TestWriterText.h"

int CElementTestScriptWriter::CopyImageFile(const QString& source, QString& link)
{
    if (m_copyImageFails)
        return 0;
    link = TestImageReference(source);
    return 1;
}

int CElementTestScriptWriter::CopyCSSImageFile(const QString& source, QString& link)
{
    return CopyImageFile(source, link);
}

int CElementTestScriptWriter::HandleJSFileInclude(const QString& source, QString& link)
{
    link = source;
    return 1;
}

int CElementTestScriptWriter::HandleCSSFileInclude(const QString& source, QString& link, bool)
{
    link = source;
    return 1;
}

namespace {
const QString kPositionInline = QStringLiteral("ElementPositionInStyleInline");

// The form's name is set before the writer reads it.
CFormData* Named(CFormData* form, const QString& name)
{
    form->SetFormName(name);
    return form;
}
} // namespace

SPageWriterParts::SPageWriterParts()
{
    // The stored value is read before "1" overwrites it; the writer's constructor puts it back, so
    // the two must stay paired.
    CQletConfigControl config;
    config.GetUserSettingValue(kPositionInline, m_positionSetting);
    config.SaveUserSettingValue(kPositionInline, QStringLiteral("1"));
}

CPageElementWriter::CPageElementWriter(const QString& formName, int errorPlaceholders)
    : CElementCodeGen(&m_html, Named(&m_form, formName), errorPlaceholders, &m_script, &m_control)
{
    // Must wait until the generator base is built: restored any earlier, the setting would not
    // hold for its constructor.
    CQletConfigControl().SaveUserSettingValue(kPositionInline, m_positionSetting);
}

CPageElementWriter::~CPageElementWriter()
{
    // The form sits in a base and is destroyed after this body, so borrowed elements have to leave
    // it here.
    for (CFormElement* element : std::as_const(m_borrowed))
        m_form.GetElementContainer()->RemoveElement(element, false);
}

QString CPageElementWriter::DrawButtonPicture(CBoxStyle* style, const QString& caption, int width, int height,
                                              const QString& elementName)
{
    // Recorded even when there is no style: "Send", 80, 24 and "btn" give "Send 80 x 24 btn".
    m_pictureRequests.append(
        QStringLiteral("%1 %2 x %3 %4").arg(caption).arg(width).arg(height).arg(elementName));
    return style ? m_drawnPicture : QString();
}

void CPageElementWriter::AddBorrowedElement(CFormElement* element)
{
    m_form.GetElementContainer()->AddElement(element);
    m_borrowed.append(element);
}

QStringList CPageElementWriter::GetIncludes()
{
    QStringList includes;
    if (const CStringArrayEx* js = GetIncludedJSLinks())
        includes += *js;
    if (const CStringArrayEx* css = GetIncludedCSSLinks())
        includes += *css;
    return includes;
}

QString CPageElementWriter::GetHtml()
{
    // The state is taken once, before GenerateCode closes open tags; from then on AllTagsClosed
    // answers from the stored value.
    if (!m_generated) {
        m_closedWhenGenerated = AllTagsClosed();
        m_generated = true;
    }
    return m_html.GenerateCode();
}

bool CPageElementWriter::AllTagsClosed()
{
    if (m_generated)
        return m_closedWhenGenerated;
    // Only the tree's invisible root is open then.
    return dynamic_cast<CDummyTagGen*>(m_html.GetTopNode()) != nullptr;
}

void CPageElementWriter::SetMandatoryIndicator(const QString& indicator)
{
    m_form.GetFormStyle()->SetMandatoryIndicator(indicator);
}
