#include "ComponentObjects.h"

#include <QFontDatabase>
#include <QPainter>

#include <algorithm>

#include "BoxStyles.h"
#include "CalcField.h"
#include "Captcha.h"
#include "ColorObjects.h"
#include "ColorRef.h"
#include "DatePicker.h"
#include "DiagramHelpers.h"
#include "DlgAddCaptcha.h"
#include "DrawingHelpers.h"
#include "ElementPageIds.h"
#include "ElementPropertyPages.h"
#include "FormComponent.h"
#include "FormData.h"
#include "FormStyle.h"
#include "FormStyle2.h"
#include "HTMLFont.h"
#include "ImageDisplayObject.h"
#include "ImageUtil.h"
#include "InputFieldDialogs.h"
#include "InputFieldObjects.h"
#include "QletConfigControl.h"
#include "StyleDrawObject.h"
#include "Utils.h"
#include "VisualFormStyle.h"

using namespace DiagramHelpers;

namespace {
// The captcha's grey image box and its lettering.
constexpr quint32 kCaptchaBoxColour = 0xCCCCCC;   // RGB(204, 204, 204)
constexpr quint32 kCaptchaTextColour = 0x8D8D8D;  // RGB(141, 141, 141)
constexpr quint32 kCaptchaLinkColour = 0xFF0000;  // RGB(0, 0, 255)
constexpr quint32 kCustomWidgetFill = 0xEEEEEE;   // RGB(238, 238, 238)
constexpr quint32 kCustomWidgetBorder = 0x333333; // RGB(51, 51, 51)
} // namespace

// --- calculated field ---

CVisualCalcField::CVisualCalcField(CFormData* document, IValidationErrorHandler* handler)
    : CVisualFormElement(document, handler)
{
    SetupKind(QStringLiteral("CalculationField"), QSize(120, TextboxHeight(document)),
              QSize(20, TextboxHeight(document)), QSize(-1, TextboxHeight(document)));
    SetOwnedDialogMaker<CPropsDlgCalcField>(this, m_dialog, CPropsDlgCalcField::IDD, {}, handler, document,
                                            nullptr);
}

CVisualCalcField::~CVisualCalcField()
{
    ReleaseOwnedDialog(this, m_dialog);
}

CFormElement* CVisualCalcField::CreateFormElement()
{
    auto* field = new CCalcField;
    MakeFormElement(field);
    return field;
}

void CVisualCalcField::Draw(QPainter* painter, const CRect& rect)
{
    auto* field = dynamic_cast<CCalcField*>(GetFormElement());
    const QString formula = field ? field->GetFormula() : QString();
    const QString text = formula.isEmpty() ? QStringLiteral(" =calculate()") : QStringLiteral("=") + formula;
    CStyleDrawObject draw(painter);
    draw.DrawTextbox(DocumentTextboxStyle(GetFormData()), Normalized(rect), text, 0x13);
}

CDiagramEntity* CVisualCalcField::Clone()
{
    return CloneAs<CVisualCalcField>();
}

bool CVisualCalcField::Validate()
{
    auto* field = dynamic_cast<CCalcField*>(GetFormElement());
    if (!field || !field->GetFormula().isEmpty())
        return true;
    CUtils::ShowErrorBox(
        QStringLiteral("Calculation Field '%1' : The formula is empty. Please provide a formula "
                       "for the calculation.")
            .arg(field->GetName()));
    return false;
}

void CVisualCalcField::OnMovingIntoEditor()
{
    KeepTextboxHeight(this, TextboxHeight(GetFormData()));
}

// --- date picker ---

CVisualCalendar::CVisualCalendar(CFormData* document, IValidationErrorHandler* handler)
    : CVisualFormElement(document, handler), m_image(std::make_unique<CImageDisplayObject>(this))
{
    const int height = TextboxHeight(document);
    SetupKind(QStringLiteral("DatePicker"), QSize(140, height), QSize(20, height), QSize(-1, height));
    SetOwnedDialogMaker<CPropsDlgDatePicker>(this, m_dialog, CPropsDlgDatePicker::IDD, {}, handler, nullptr);
}

CVisualCalendar::~CVisualCalendar()
{
    ReleaseOwnedDialog(this, m_dialog);
}

CFormElement* CVisualCalendar::CreateFormElement()
{
    auto* picker = new CDatePicker;
    MakeFormElement(picker);
    // A new picker starts with the default icon.
    LoadDefaultImage();
    return picker;
}

void CVisualCalendar::Draw(QPainter* painter, const CRect&)
{
    auto* picker = dynamic_cast<CDatePicker*>(GetFormElement());
    if (!picker)
        return;
    // A picker without its icon file is drawn with the default icon, as its
    // page shows it; drawing leaves the element as it is.
    CDatePicker shown;
    picker->CopyTo(&shown);
    const CElementRect place = picker->GetElementRect();
    shown.SetElementRect(place.GetLeft(), place.GetTop(), place.GetRight(), place.GetBottom());
    shown.TakeDefaultIconIfMissing();
    CFormData* document = GetFormData();
    CFormStyle2* style = document ? document->GetFormStyle2() : nullptr;
    CStyleDrawObject draw(painter);
    draw.DrawTextbox(DocumentTextboxStyle(document), Normalized(shown.GetInputRect(style, false).GetRect()),
                     QString(), 0x13);
    m_image->Draw(painter, Normalized(shown.GetImageRect().GetRect()), shown.GetImageFile());
}

CDiagramEntity* CVisualCalendar::Clone()
{
    return CloneAs<CVisualCalendar>();
}

void CVisualCalendar::OnMovingIntoEditor()
{
    KeepTextboxHeight(this, GetRectHeight());
}

int CVisualCalendar::GetRectHeight()
{
    return TextboxHeight(GetFormData());
}

bool CVisualCalendar::ReadIconSize(const QString& path, int& width, int& height)
{
    // A file that is no picture measures 0 by 0.
    return CImageUtil::GetImageSize(path, width, height) && width > 0 && height > 0;
}

bool CVisualCalendar::LoadImageFile(const QString& path)
{
    int width = 0;
    int height = 0;
    if (!ReadIconSize(path, width, height))
        return false;
    if (auto* picker = dynamic_cast<CDatePicker*>(GetFormElement())) {
        picker->SetImageSize(width, height);
        picker->SetImageFile(path);
    }
    return true;
}

bool CVisualCalendar::LoadDefaultImage()
{
    QString path;
    if (!CQletConfigControl().GetAppSettingValue(QStringLiteral("CalendarDefaultIcon"), path))
        return false;
    LoadImageFile(path);
    return true;
}

bool CVisualCalendar::SetImageFile(const QString& path)
{
    auto* picker = dynamic_cast<CDatePicker*>(GetFormElement());
    if (picker && path == picker->GetImageFile())
        return true;
    return LoadImageFile(path);
}

// --- captcha ---

CVisualCaptcha::CVisualCaptcha(CFormData* document, IValidationErrorHandler* handler)
    : CVisualFormElement(document, handler)
{
    SetupKind(QStringLiteral("Captcha"), QSize(245, 130), QSize(100, 100), QSize(-1, -1));
    SetOwnedDialogMaker<CDlgAddCaptcha>(
        this, m_dialog, CDlgAddCaptcha::IDD,
        [](CDlgAddCaptcha* d) {
            d->SetCloseOnlyStyle(true);
            d->UpdateForEveryChange(true);
        },
        nullptr, this, nullptr);
}

CVisualCaptcha::~CVisualCaptcha()
{
    ReleaseOwnedDialog(this, m_dialog);
}

CFormElement* CVisualCaptcha::CreateFormElement()
{
    auto* captcha = new CCaptcha;
    MakeFormElement(captcha);
    return captcha;
}

CDiagramEntity* CVisualCaptcha::Clone()
{
    return CloneWith<CVisualCaptcha>(GetFormData(), static_cast<IValidationErrorHandler*>(nullptr));
}

CHTMLFont* CVisualCaptcha::GetPageFont()
{
    CFormData* document = GetFormData();
    return document && document->GetFormStyle2() ? document->GetFormStyle2()->GetPageFont() : nullptr;
}

void CVisualCaptcha::Draw(QPainter* painter, const CRect& rect)
{
    const CRect box = Normalized(rect);
    if (CVisualFormStyle* style = GetVisualStyle())
        FillTextStyleBackground(painter, box, style->GetElementLabelTextStyle());
    QPoint point(box.left, box.top);
    DrawCaptchaText(painter, box, point);
    QString instruction;
    QString refresh;
    if (auto* captcha = dynamic_cast<CCaptcha*>(GetFormElement()))
        captcha->GetInstrn(instruction, refresh);
    DrawInstrnText(painter, box, point, instruction);
    DrawEditBox(painter, box, point);
    DrawRefreshInstrn(painter, box, point, refresh);
}

void CVisualCaptcha::DrawCaptchaText(QPainter* painter, const CRect& rect, QPoint& point)
{
    QString allowed;
    int width = 0;
    int height = 0;
    int characters = 0;
    int lines = 0;
    bool anyCase = false;
    if (auto* captcha = dynamic_cast<CCaptcha*>(GetFormElement()))
        captcha->Get(allowed, width, height, characters, lines, anyCase);
    const CRect image(rect.left, rect.top, rect.left + width, rect.top + height);
    CStyleDrawObject(painter).DrawColorBackground(kCaptchaBoxColour, image);

    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setWeight(QFont::Bold);
    font.setPixelSize(36);
    painter->save();
    painter->setFont(font);
    painter->setPen(BvnColorFromRef(kCaptchaTextColour));
    painter->drawText(QRect(image.left, image.top, std::max(width, 0), std::max(height, 0)),
                      Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, QStringLiteral("Captcha"));
    painter->restore();
    point = QPoint(image.right, image.bottom);
}

void CVisualCaptcha::DrawInstrnText(QPainter* painter, const CRect& rect, QPoint& point,
                                    const QString& instruction)
{
    CHTMLFont* pageFont = GetPageFont();
    QFont font;
    CreateFontFromHTMLFont(painter->device(), pageFont, font);
    const quint32 colour = pageFont && pageFont->GetColor() ? pageFont->GetColor()->GetColor() : 0;
    QPoint out;
    ShowText(painter, rect, QPoint(rect.left + 5, point.y()), instruction, BvnColorFromRef(colour), font,
             out);
    point = out;
}

void CVisualCaptcha::DrawEditBox(QPainter* painter, const CRect& rect, QPoint& point)
{
    const int bottom = point.y() + TextboxHeight(GetFormData());
    CStyleDrawObject draw(painter);
    draw.DrawTextbox(DocumentTextboxStyle(GetFormData()),
                     CRect(rect.left + 5, point.y(), rect.left + 125, bottom), QString(), 0);
    point = QPoint(rect.left + 125, bottom);
}

void CVisualCaptcha::DrawRefreshInstrn(QPainter* painter, const CRect& rect, QPoint& point,
                                       const QString& refresh)
{
    QString html = refresh;
    html.replace(QStringLiteral("{link}"), QStringLiteral("<a href='test'>"));
    html.replace(QStringLiteral("{/link}"), QStringLiteral("</a>"));
    CHTMLDrawer drawer;
    drawer.Layout(painter, html, GetRefreshFont(GetPageFont()),
                  CRect(rect.left + 5, point.y(), rect.right, rect.bottom), 0);
    drawer.Draw(painter, kCaptchaLinkColour, true);
}

void CVisualCaptcha::ShowText(QPainter* painter, const CRect& bounds, const QPoint& point,
                              const QString& text, const QColor& colour, const QFont& font, QPoint& out)
{
    painter->save();
    painter->setFont(font);
    const CRect size = MeasureTextInRect(painter, text, bounds.Width(), Qt::TextWordWrap);
    painter->setPen(colour);
    painter->setBackgroundMode(Qt::TransparentMode);
    DrawTextInRect(painter, text,
                   CRect(point.x(), point.y(), point.x() + size.Width(), point.y() + size.Height()),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, false);
    painter->restore();
    out = QPoint(point.x() + size.Width(), point.y() + size.Height());
}

CHTMLFontVisual CVisualCaptcha::GetRefreshFont(CHTMLFont* pageFont)
{
    CHTMLFontVisual state;
    if (!pageFont)
        return state;
    state.m_strFaceName = pageFont->GetFontName();
    state.m_dPointSize = std::max(7, 3 * pageFont->GetPixSizeCalculated() / 5);
    if (pageFont->GetColor())
        state.m_crColor = pageFont->GetColor()->GetColor();
    return state;
}

// --- custom widget ---

CVisualCustomWidget::CVisualCustomWidget(CFormData* document, IValidationErrorHandler* handler)
    : CVisualFormElement(document, handler)
{
    SetupKind(QStringLiteral("CustomWidget"), QSize(140, 140), QSize(5, 5), QSize(-1, -1));
    SetOwnedDialogMaker<CPropsDlgCustomWidget>(this, m_dialog, CPropsDlgCustomWidget::IDD, {}, document,
                                               handler);
}

CVisualCustomWidget::~CVisualCustomWidget()
{
    ReleaseOwnedDialog(this, m_dialog);
}

CFormElement* CVisualCustomWidget::CreateFormElement()
{
    return MakeFormElement(eCustomFormWidget);
}

CDiagramEntity* CVisualCustomWidget::Clone()
{
    return CloneAs<CVisualCustomWidget>();
}

void CVisualCustomWidget::Draw(QPainter* painter, const CRect& rect)
{
    const CRect box = Normalized(rect);
    CStyleDrawObject draw(painter);
    draw.DrawColorBackground(kCustomWidgetFill, box);
    draw.DrawRectangle(box, kCustomWidgetBorder, false);
}
