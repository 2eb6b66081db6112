#include "ButtonObjects.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

#include "BoxStyles.h"
#include "ButtonPictures.h"
#include "Buttons.h"
#include "ColorObjects.h"
#include "ColorRef.h"
#include "DiagramHelpers.h"
#include "DlgAddButton.h"
#include "DrawingHelpers.h"
#include "ElementPageIds.h"
#include "ElementPropertyPages.h"
#include "FormData.h"
#include "FormStyle2.h"
#include "HTMLFont.h"
#include "ImageButtonStyles.h"
#include "ImageDisplayObject.h"
#include "InputFieldDialogs.h"
#include "StyleDrawObject.h"
#include "Utils.h"

using namespace DiagramHelpers;

namespace {
// Colours are painted opaque: the no-colour value is black here.
QColor OpaqueOf(CAbstractColor* colour, QColor fallback)
{
    return colour ? BvnColorFromRef(colour->GetColor() & 0x00FFFFFFu) : fallback;
}

// The area of the box (right and bottom exclusive) with corners of the
// diameter.
QPainterPath RoundedBox(const CRect& rect, int diameter)
{
    QPainterPath path;
    const QRectF area(rect.left, rect.top, rect.Width(), rect.Height());
    const double radius = qMin(double(diameter), qMin(area.width(), area.height())) / 2.0;
    if (radius > 0)
        path.addRoundedRect(area, radius, radius);
    else
        path.addRect(area);
    return path;
}

CRect ShrunkBy(const CRect& rect, int by)
{
    return CRect(rect.left + by, rect.top + by, rect.right - by, rect.bottom - by);
}

// The box filled with the border colour and, a border width in, with the
// fill colour: the border lies inside the box. A border below 1 is none.
void FillBorderedBox(QPainter* painter, const CRect& rect, int diameter, const QColor& fill,
                     const QColor& border, int borderWidth)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    if (borderWidth >= 1) {
        painter->fillPath(RoundedBox(rect, diameter), border);
        const CRect inner = ShrunkBy(rect, borderWidth);
        if (inner.Width() > 0 && inner.Height() > 0)
            painter->fillPath(RoundedBox(inner, qMax(0, diameter - 2 * borderWidth)), fill);
    } else {
        painter->fillPath(RoundedBox(rect, diameter), fill);
    }
    painter->restore();
}

// The rounded box of an image button: the corner diameter is the curve as a
// per cent of the shorter side, rounded up.
void FillRoundedButtonBox(QPainter* painter, const CRect& rect, CTextStyle* text, int borderWidth,
                          CAbstractColor* borderColour, int curve)
{
    const QColor fill = OpaqueOf(text ? text->GetBgColor() : nullptr, Qt::white);
    const int diameter = int(std::ceil(qMin(rect.Width(), rect.Height()) * double(curve) / 100.0));
    if (borderWidth < 1)
        FillBorderedBox(painter, rect, diameter, fill, fill, 1);
    else
        FillBorderedBox(painter, rect, diameter, fill, OpaqueOf(borderColour, Qt::black), borderWidth);
}

void FillButtonBox(QPainter* painter, const CRect& rect, CTextStyle* text, int borderWidth,
                   CAbstractColor* borderColour)
{
    const QColor fill = OpaqueOf(text ? text->GetBgColor() : nullptr, Qt::white);
    FillBorderedBox(painter, rect, 0, fill, OpaqueOf(borderColour, Qt::black), borderWidth);
}

void DrawCenteredButtonText(QPainter* painter, const QString& text, const CRect& rect, const QFont* font,
                            const QColor& colour)
{
    painter->save();
    if (font)
        painter->setFont(*font);
    painter->setPen(colour);
    painter->drawText(rect.ToQRect(), Qt::AlignCenter | Qt::TextSingleLine, text);
    painter->restore();
}
} // namespace

// --- CVisualFormButton ---

CVisualFormButton::CVisualFormButton(CFormData* document, IValidationErrorHandler* handler)
    : CVisualFormElement(document, handler), m_linkFont(QGuiApplication::font()),
      m_image(std::make_unique<CImageDisplayObject>(this))
{
    SetupKind(QStringLiteral("Button"), QSize(80, 25), QSize(20, 25), QSize(-1, -1));
}

CVisualFormButton::~CVisualFormButton()
{
    // The dialog refers to this object: it goes first.
    SetPropertyDialog(nullptr, 0);
    m_dialog.reset();
}

QString CVisualFormButton::GetCaption()
{
    return QStringLiteral("Button");
}

void CVisualFormButton::MakeButtonDialog(bool loadingOption, bool nameEditable, const QString& title)
{
    SetOwnedDialogMaker<CDlgAddButton>(
        this, m_dialog, CDlgAddButton::IDD,
        [nameEditable, title](CDlgAddButton* dialog) {
            dialog->SetCloseOnlyStyle(true);
            dialog->UpdateForEveryChange(true);
            if (!nameEditable)
                dialog->SetNameEditable(false);
            dialog->SetTitle(title);
        },
        GetErrorHandler(), nullptr, this, loadingOption, nullptr);
}

void CVisualFormButton::Draw(QPainter* painter, const CRect& rect)
{
    auto* button = dynamic_cast<CFormButton*>(GetFormElement());
    if (!button)
        return;
    const CRect r = Normalized(rect);
    switch (button->GetVisualType()) {
    case CFormButton::eStandardButton:
        DrawButton(painter, r);
        break;
    case CFormButton::eImageFile:
        DrawImage(painter, r);
        break;
    case CFormButton::eTextLink:
        DrawLink(painter, r);
        break;
    case CFormButton::eImageButton:
        DrawImageButton(painter, r);
        break;
    default:
        break;
    }
}

void CVisualFormButton::DrawButton(QPainter* painter, const CRect& rect)
{
    FillBorderedBox(painter, rect, 6, QColor(240, 240, 240), QColor(51, 51, 51), 1);
    const int middle = rect.top + rect.Height() / 2;
    const CRect lower = ShrunkBy(CRect(rect.left, middle, rect.right, rect.bottom), 1);
    if (lower.Width() > 0 && lower.Height() > 0) {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->fillPath(RoundedBox(lower, 6), QColor(212, 212, 212));
        painter->restore();
    }
    CFormStyle2* style = GetFormData() ? GetFormData()->GetFormStyle2() : nullptr;
    CStyleDrawObject draw(painter);
    draw.DrawAlignedText(GetCaption(), style ? style->GetPageFont() : nullptr, rect, 0x33);
}

void CVisualFormButton::DrawImage(QPainter* painter, const CRect& rect)
{
    auto* button = dynamic_cast<CFormButton*>(GetFormElement());
    m_image->Draw(painter, rect, button ? button->GetImageFilePath() : QString());
}

void CVisualFormButton::DrawLink(QPainter* painter, const CRect& rect)
{
    painter->save();
    painter->setBackgroundMode(Qt::TransparentMode);
    painter->setPen(QColor(0, 0, 255));
    QFont font = m_linkFont;
    font.setUnderline(true);
    painter->setFont(font);
    DrawCaption(painter, rect);
    painter->restore();
}

void CVisualFormButton::DrawCaption(QPainter* painter, const CRect& rect)
{
    const int flags = Qt::AlignHCenter | Qt::TextWordWrap;
    const QString caption = GetCaption();
    CRect box = MeasureTextInRect(painter, caption, rect.Width(), flags);
    CUtils::AlignRect(rect, box, 0x33);
    // The lines are centred across the whole width, as they were measured.
    DrawTextInRect(painter, caption, CRect(rect.left, box.top, rect.right, box.bottom), flags, false);
}

void CVisualFormButton::DrawImageButton(QPainter* painter, const CRect& rect)
{
    auto* button = dynamic_cast<CFormButton*>(GetFormElement());
    if (!button || !button->GetImageButton())
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    DrawImageButtonEx(painter, rect, button->GetImageButton()->GetStyle(), GetCaption());
    painter->restore();
}

void CVisualFormButton::DrawImageButtonEx(QPainter* painter, const CRect& rect, CBoxStyle* style,
                                          const QString& caption)
{
    if (!style)
        return;
    CTextStyle* text = style->GetTextStyle();
    QFont font;
    FillLogFontFromHTMLFont(painter->device(), font, text ? text->GetFont() : nullptr);
    if (style->IsCurvyCorner())
        FillRoundedButtonBox(painter, rect, text, style->GetBorderThickness(), style->GetBorderColor(),
                             style->GetCurve());
    else
        FillButtonBox(painter, rect, text, style->GetBorderThickness(), style->GetBorderColor());
    DrawCenteredButtonText(painter, caption, rect, &font,
                           OpaqueOf(text ? text->GetTextColor() : nullptr, Qt::black));
}

void CVisualFormButton::LoadImageW(bool resize)
{
    if (auto* button = dynamic_cast<CFormButton*>(GetFormElement()))
        m_image->Load(button->GetImageFilePath(), resize);
}

void CVisualFormButton::InitEditor(IDiagramEditor* editor)
{
    CVisualFormElement::InitEditor(editor);
    m_image->SetEditor(editor);
}

void CVisualFormButton::DisplayPreview(QPainter* painter, const CRect& rect)
{
    CFormStyle2* formStyle = GetFormData() ? GetFormData()->GetFormStyle2() : nullptr;
    auto* style =
        formStyle
            ? dynamic_cast<CImageButtonStyle*>(formStyle->GetElementStyle(CFormStyle2::eImageButtonStyle))
            : nullptr;
    if (!style)
        return;
    const CRect own = Normalized(GetRect());
    CRect box(0, 0, own.Width(), own.Height());
    CUtils::AlignRect(rect, box, 0x33);
    CBoxStyle boxStyle;
    boxStyle.Import(style->GetBorder(), style->GetFont(), style->GetBgColor(), style->GetCorner());
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    DrawImageButtonEx(painter, box, &boxStyle, QStringLiteral("Submit"));
    painter->restore();
}

void CVisualFormButton::OnPropertyChange()
{
    // Changed in its box, the button is drawn when the canvas is left.
    m_shownPicture = QImage();
    auto* button = dynamic_cast<CFormButton*>(GetFormElement());
    if (button && button->GetVisualType() == CFormButton::eImageFile &&
        button->GetImageFilePath() != m_image->GetPath())
        LoadImageW(true);
}

void CVisualFormButton::OnMovingOutFromEditor()
{
    SaveChangedImage();
}

void CVisualFormButton::BeforeMovingToAnotherPage()
{
    SaveChangedImage();
}

void CVisualFormButton::OnInit()
{
    CVisualFormElement::OnInit();
    m_shownPicture = QImage();
    auto* button = dynamic_cast<CFormButton*>(GetFormElement());
    if (button && button->GetVisualType() == CFormButton::eImageButton)
        MakePicture(m_shownPicture);
}

bool CVisualFormButton::SaveImage()
{
    auto* button = dynamic_cast<CFormButton*>(GetFormElement());
    if (!button || button->GetVisualType() != CFormButton::eImageButton || !button->GetImageButton())
        return false;
    QImage picture;
    QString path = button->GetImageButton()->GetImageFilePath();
    if (!MakePicture(picture) || !WritePicture(picture, path))
        return false;
    button->GetImageButton()->SetImageFilePath(path);
    m_shownPicture = picture;
    return true;
}

void CVisualFormButton::SaveChangedImage()
{
    auto* button = dynamic_cast<CFormButton*>(GetFormElement());
    if (!button || button->GetVisualType() != CFormButton::eImageButton || !button->GetImageButton())
        return;
    // A button left as it was read keeps its picture, or goes on without one
    // (the generated page then shows a standard button); a picture whose
    // file is gone is drawn again.
    const QString path = button->GetImageButton()->GetImageFilePath();
    QImage picture;
    if (!m_shownPicture.isNull() && (path.isEmpty() || QFileInfo::exists(path)) && MakePicture(picture) &&
        picture == m_shownPicture)
        return;
    SaveImage();
}

bool CVisualFormButton::MakePicture(QImage& image)
{
    auto* button = dynamic_cast<CFormButton*>(GetFormElement());
    if (!button || !button->GetImageButton())
        return false;
    CImageButton* settings = button->GetImageButton();
    const CRect own = Normalized(GetRect());
    const int border = settings->GetBorder();
    if (!BvnMakeButtonPictureImage(own.Width(), own.Height(), border, image))
        return false;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    DrawImageButtonEx(&painter, CRect(border, border, own.Width() + border, own.Height() + border),
                      settings->GetStyle(), GetCaption());
    return true;
}

bool CVisualFormButton::WritePicture(const QImage& image, QString& path)
{
    auto* button = dynamic_cast<CFormButton*>(GetFormElement());
    if (!button)
        return false;
    // A stored path names a file to rewrite only inside the Buttons folder.
    const QString formName = GetFormData() ? GetFormData()->GetFormName() : QString();
    const QString target = BvnButtonPicturePath(path, formName, button->GetName());
    if (target.isEmpty() || !BvnWriteButtonPicture(image, target))
        return false;
    path = target;
    return true;
}

// --- the kinds ---

QString CVisualFormButton::ElementCaption(CFormElement* element)
{
    return element->GetCaption();
}

CVisualSubmitButton::CVisualSubmitButton(CFormData* document, IValidationErrorHandler* handler)
    : CVisualButtonKind(document, handler)
{
    MakeButtonDialog(true, true, QStringLiteral("Submit Button"));
}

CVisualSubmitButton::~CVisualSubmitButton() = default;

CVisualResetButton::CVisualResetButton(CFormData* document, IValidationErrorHandler* handler)
    : CVisualButtonKind(document, handler)
{
    MakeButtonDialog(false, false, QStringLiteral("Reset Button"));
}

CVisualResetButton::~CVisualResetButton() = default;

CVisualNextButton::CVisualNextButton(CFormData* document, IValidationErrorHandler* handler)
    : CVisualButtonKind(document, handler)
{
    MakeButtonDialog(true, false, QStringLiteral("Next Button"));
}

CVisualNextButton::~CVisualNextButton() = default;

CVisualPrevButton::CVisualPrevButton(CFormData* document, IValidationErrorHandler* handler)
    : CVisualButtonKind(document, handler)
{
    MakeButtonDialog(true, false, QStringLiteral("Prev Button"));
}

CVisualPrevButton::~CVisualPrevButton() = default;

CVisualSaveNCloseButton::CVisualSaveNCloseButton(CFormData* document, IValidationErrorHandler* handler)
    : CVisualButtonKind(document, handler)
{
    SetupKind(QStringLiteral("Button"), QSize(120, 25), QSize(20, 25), QSize(-1, -1));
    SetOwnedDialogMaker<CPropsDlgSaveButton>(this, m_saveDialog, CPropsDlgSaveButton::IDD, {}, document,
                                             handler);
}

CVisualSaveNCloseButton::~CVisualSaveNCloseButton()
{
    ReleaseOwnedDialog(this, m_saveDialog);
}
