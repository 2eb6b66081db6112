/*
 * Provides the parts of a multi-page form that tell visitors where they are: a page number, a page
 * title and a progress box. The first two are text blocks preset with placeholders, and they store
 * just their text block part under a name of their own. The progress box writes nested divs, an
 * outer box holding a bar and a text, and adds a script that sets the bar's width in the browser.
 * Both layouts share WriteBox and differ in how the outer box is placed. The padding in the box's
 * own style copy enters both the bar's height and the script, so InitVisualStyle should run before
 * code is generated.
 */
#include "PageElements.h"

#include "KindObject.h"

#include "ElementCodeGen.h"
#include "EnhArchiver.h"
#include "FormStyle2.h"
#include "ImageButtonStyles.h"
#include "StringUtils.h"
#include "StyleCodeGen.h"

namespace {
const int kPageNumberVersion = 1;
const int kPageTitleVersion = 1;
// Load checks this number: the text and its rectangle need 2 or more, the CFormElement part needs
// 3.
const int kProgressBoxVersion = 3;
} // namespace

// --- CFormPageNumber ---

CFormPageNumber::CFormPageNumber()
{
    // On the second of five pages the visitor reads "Page 2 of 5" once both placeholders are
    // filled.
    SetText(QStringLiteral("Page %bvn_current_page% of %bvn_page_count%"));
    SetBorder(0);
}

CFormPageNumber::~CFormPageNumber() = default;

int CFormPageNumber::Save(CAbstractArchiver* archiver)
{
    // The callback stores the CTextBlock part directly and so passes over the box class in
    // between. Load has to use the same element name and the same part.
    return SaveKindObject(archiver, GetElementName(), kPageNumberVersion,
                          [&] { CTextBlock::Save(archiver); });
}

int CFormPageNumber::Load(CAbstractArchiver* archiver)
{
    return LoadKindObject(archiver, GetElementName(), [&] { CTextBlock::Load(archiver); });
}

EElementType CFormPageNumber::GetElementType()
{
    return eFormPageNumber;
}

QString CFormPageNumber::GetElementNamePrefix()
{
    return QStringLiteral("formpage");
}

bool CFormPageNumber::UseGlobalStyleClass()
{
    // Returning true goes together with GetGlobalStyleClass, which supplies the class name.
    return true;
}

QString CFormPageNumber::GetGlobalStyleClass()
{
    return QStringLiteral("page_number");
}

// --- CFormPageTitle ---

CFormPageTitle::CFormPageTitle()
{
    SetText(QStringLiteral("%bvn_form_page_title%"));
    SetHorizAlign(eHAlignLeft);
}

CFormPageTitle::~CFormPageTitle() = default;

int CFormPageTitle::Save(CAbstractArchiver* archiver)
{
    return SaveKindObject(archiver, GetElementName(), kPageTitleVersion, [&] { CTextBlock::Save(archiver); });
}

int CFormPageTitle::Load(CAbstractArchiver* archiver)
{
    return LoadKindObject(archiver, GetElementName(), [&] { CTextBlock::Load(archiver); });
}

EElementType CFormPageTitle::GetElementType()
{
    return eFormPageTitle;
}

QString CFormPageTitle::GetElementNamePrefix()
{
    return QStringLiteral("PageTitle");
}

QString CFormPageTitle::GetClassNameW()
{
    return QStringLiteral("page_heading");
}

// --- CPageProgressBox ---

CPageProgressBox::CPageProgressBox()
    : m_pStyle(std::make_unique<CProgressBoxStyle>()),
      m_strText(QStringLiteral("Progress: %bvn_page_progress_perc%%%"))
{
}

CPageProgressBox::~CPageProgressBox() = default;

int CPageProgressBox::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    ar.StartSavingObject(GetObjectName(), kProgressBoxVersion);
    ar.Save(QStringLiteral("name"), m_strName);
    m_rect.Save(archiver);
    ar.Save(QStringLiteral("text"), m_strText);
    m_textRect.Save(archiver);
    // The base part comes last, after the text rectangle, and Load reads in the same order.
    CFormElement::Save(archiver);
    ar.EndSavingObject(GetObjectName());
    return 1;
}

int CPageProgressBox::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = 0;
    ar.StartLoadingObject(GetObjectName(), &version);
    ar.Load(QStringLiteral("name"), m_strName);
    m_rect.Load(archiver);
    // With version 1 the text set by the constructor and the null or earlier text rectangle stay
    // as they are.
    if (version >= 2) {
        ar.Load(QStringLiteral("text"), m_strText);
        m_textRect.Load(archiver);
    }
    if (version >= 3)
        CFormElement::Load(archiver);
    ar.EndLoadingObject(GetObjectName());
    return 1;
}

QString CPageProgressBox::GetName()
{
    return m_strName;
}

void CPageProgressBox::SetName(const QString& name)
{
    m_strName = name;
}

QString CPageProgressBox::GetCaption()
{
    return m_strText;
}

void CPageProgressBox::SetCaption(const QString& caption)
{
    m_strText = caption;
}

EElementType CPageProgressBox::GetElementType()
{
    return ePageProgressBox;
}

QString CPageProgressBox::GetElementNamePrefix()
{
    return QStringLiteral("PageProgress");
}

QString CPageProgressBox::GetInnerDivID()
{
    // The script finds the bar by this id, so CreateInnerBox and AddProgressJavaScript both take
    // it from here. A box named "Progress1" gives "Progress1_inner_box".
    return m_strName + QStringLiteral("_inner_box");
}

void CPageProgressBox::SetTextRect(int left, int top, int right, int bottom)
{
    m_textRect = CElementRect(left, top, right, bottom);
}

void CPageProgressBox::GenerateCode(IElementCodeGen* writer)
{
    writer->StartRow();
    // Spans both columns, since the rows of the other fields hold a caption cell and an input
    // cell.
    writer->StartColumn(2, IElementCodeGen::eAlignNone, IElementCodeGen::eValignNone);
    WriteBox(writer, false);
    writer->EndColumn();
    writer->EndRow();
    AddProgressJavaScript(writer);
}

void CPageProgressBox::GenerateDivBasedCode(IElementCodeGen* writer)
{
    WriteBox(writer, true);
    AddProgressJavaScript(writer);
}

void CPageProgressBox::WriteBox(IElementCodeGen* writer, bool positioned)
{
    const QString containerId = GetContainerID();
    writer->StartTag(QStringLiteral("div"));
    writer->AddAttribute(QStringLiteral("id"), containerId);
    if (positioned) {
        writer->PositionElement(containerId, m_rect, true, true, true);
    } else {
        // In the flow of the table; the text's position stays relative to the box.
        IStyleCodeGen* style = writer->GetInlineStyleGen(containerId, true);
        style->AddAttribute(QStringLiteral("position"), QStringLiteral("relative"));
        style->AddAttribute(QStringLiteral("width"), m_rect.GetWidth(), QStringLiteral("px"));
        style->AddAttribute(QStringLiteral("height"), m_rect.GetHeight(), QStringLiteral("px"));
        writer->AddStyleAttribute();
    }
    // Attributes have to be added while the outer tag is still open, that is, before
    // CreateInnerBox starts a child.
    writer->AddAttribute(QStringLiteral("class"), QStringLiteral("progress_box_container"));
    CreateInnerBox(writer);
    CreateTextBox(writer);
    writer->EndTag();
}

void CPageProgressBox::CreateInnerBox(IElementCodeGen* writer)
{
    const QString id = GetInnerDivID();
    writer->StartTag(QStringLiteral("div"));
    writer->AddAttribute(QStringLiteral("id"), id);
    IStyleCodeGen* style = writer->GetInlineStyleGen(id, true);
    // Padding is taken off at top and bottom: a box 30 high with a padding of 3 gets a bar of 24.
    // No width is set here, as the script supplies it.
    style->AddAttribute(QStringLiteral("height"), m_rect.GetHeight() - 2 * m_pStyle->GetPadding(),
                        QStringLiteral("px"));
    writer->AddStyleAttribute();
    writer->AddAttribute(QStringLiteral("class"), QStringLiteral("progress_box"));
    writer->EndTag();
}

void CPageProgressBox::CreateTextBox(IElementCodeGen* writer)
{
    const QString id = m_strName + QStringLiteral("_textbox");
    writer->StartTag(QStringLiteral("div"));
    writer->AddAttribute(QStringLiteral("id"), id);
    if (!m_textRect.IsNullRect())
        writer->PositionElement(id, m_textRect, true, false, false);
    writer->SetText(m_strText);
    writer->EndTag();
}

// Sets the bar to the page's share of the inner width, after the window has loaded and the box can
// be measured. With a box 306 wide, a padding of 3 and a progress of 50, w is 300 and the bar
// becomes 150 wide. All four values go into a single arg call, which does not search inserted text
// again, so the percent signs of the placeholder survive.
void CPageProgressBox::AddProgressJavaScript(IElementCodeGen* writer)
{
    writer->IncludeJSFile(QStringLiteral("JQueryJSFile"), false);
    // Ends in a space and "#", so that an id appended to it is looked up inside this form only.
    const QString form = QStringLiteral("form#") + writer->GetFormName() + QStringLiteral(" #");
    // The placeholder is a number when the page is served: it stays outside the strings.
    writer->AddJavaScriptCode(
        QStringLiteral(
            "$(window).load(function()\n{\n var w = $('%1').width() - %2 *2;\n $('%3').width(( w * "
            "%4)/100);\n}\n);")
            .arg(CStringUtils::EscapeJSString(form + GetContainerID()),
                 QString::number(m_pStyle->GetPadding()),
                 CStringUtils::EscapeJSString(form + GetInnerDivID()),
                 QStringLiteral("%bvn_page_progress_perc%")));
}

int CPageProgressBox::CopyTo(CFormElement* target)
{
    auto* box = dynamic_cast<CPageProgressBox*>(target);
    if (box == nullptr)
        return 0;
    if (box == this)
        return 1;
    box->m_strName = m_strName;
    box->m_rect = m_rect;
    // Copies the contents into the style object the target already owns; each box keeps its own,
    // and the two never share a pointer.
    m_pStyle->CopyTo(box->m_pStyle.get());
    box->m_strText = m_strText;
    // Without it a copy's text would lose its place in the box.
    box->m_textRect = m_textRect;
    return 1;
}

int CPageProgressBox::IsCloneable()
{
    return 1;
}

CElementRect CPageProgressBox::GetElementRect()
{
    return m_rect;
}

CElementRect* CPageProgressBox::GetElementRectPtr()
{
    // Points at the member itself: changes made through it move the box at once, and it is valid
    // only as long as the element lives.
    return &m_rect;
}

void CPageProgressBox::SetElementRect(int left, int top, int right, int bottom)
{
    m_rect.SetRect(left, top, right, bottom);
}

bool CPageProgressBox::Compare(CFormElement* other)
{
    auto* box = dynamic_cast<CPageProgressBox*>(other);
    if (box == nullptr)
        return false;
    return m_strName == box->m_strName && m_strText == box->m_strText && m_rect.Compare(box->m_rect);
}

void CPageProgressBox::InitVisualStyle(CFormStyle* /*formStyle*/, CFormStyle2* formStyle2, bool /*flag*/)
{
    // Without a form style the box keeps the style it has.
    if (formStyle2 == nullptr)
        return;
    m_pStyle->SetContainer(formStyle2);
    auto* formBox =
        dynamic_cast<CProgressBoxStyle*>(formStyle2->GetElementStyle(CFormStyle2::eProgressBoxStyle));
    // The copy runs from the form's style into the box's own one. A missing style or one of
    // another type fails the cast above and changes nothing.
    if (formBox != nullptr)
        formBox->CopyTo(m_pStyle.get());
}
