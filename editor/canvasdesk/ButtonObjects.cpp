/*
 * Draws the form's buttons on the canvas, gives each kind its property dialog and renders image
 * buttons into picture files. Draw reads the visual type from the form element and hands a
 * normalized rectangle to one of four looks. The element is not kept here: methods that need it
 * fetch and cast it afresh, so they cope with its absence. SaveImage runs MakePicture, then
 * WritePicture, and stores the path last. The kinds at the end differ in dialog, caption and size.
 */
#include "ButtonObjects.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include "BoxStyles.h"
#include "ButtonPictures.h"
#include "Buttons.h"
#include "DiagramHelpers.h"
#include "DlgAddButton.h"
#include "DrawingHelpers.h"
#include "ElementPageIds.h"
#include "ElementPropertyPages.h"
#include "FormData.h"
#include "FormStyle2.h"
#include "HTMLFont.h"
#include "ImageButtonPainter.h"
#include "ImageButtonStyles.h"
#include "ImageDisplayObject.h"
#include "InputFieldDialogs.h"
#include "StyleDrawObject.h"
#include "Utils.h"

using namespace DiagramHelpers;

namespace {
// Width and height each lose 2 x by, so a small rectangle can come out empty or negative; the
// caller tests for that.
CRect ShrunkBy(const CRect& rect, int by)
{
    return CRect(rect.left + by, rect.top + by, rect.right - by, rect.bottom - by);
}
} // namespace

// --- CVisualFormButton ---

CVisualFormButton::CVisualFormButton(CFormData* document, IValidationErrorHandler* handler)
    : CVisualFormElement(document, handler), m_linkFont(QGuiApplication::font()),
      m_image(std::make_unique<CImageDisplayObject>(this))
{
    SetupKind(QStringLiteral("Button"), QSize(80, 25), QSize(20, 25), QSize(-1, -1));
}

// The destructors of the kinds have already run here, so a virtual call made while the dialog is
// going would reach this class: GetCaption would give "Button".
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

// The setup lambda holds nameEditable and title by value, so it does not depend on this call's
// arguments still existing when a dialog is made later.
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

// Without an element, or with one that is not a CFormButton, nothing is drawn. The look methods do
// not normalize again and rely on this step.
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
    BvnFillBorderedBox(painter, rect, 6, QColor(240, 240, 240), QColor(51, 51, 51), 1);
    const int middle = rect.top + rect.Height() / 2;
    // The darker lower half stays one pixel inside the border. For (0, 0, 80, 25) middle is 12,
    // and (0, 12, 80, 25) shrinks to (1, 13, 79, 24).
    const CRect lower = ShrunkBy(CRect(rect.left, middle, rect.right, rect.bottom), 1);
    // A button 4 high leaves a lower part of height 0 and is skipped; at 5 high one row remains.
    if (lower.Width() > 0 && lower.Height() > 0) {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->fillPath(BvnRoundedBoxPath(lower, 6), QColor(212, 212, 212));
        painter->restore();
    }
    CFormStyle2* style = GetFormData() ? GetFormData()->GetFormStyle2() : nullptr;
    // Made after the fills, since it holds the painter's saved state until the method ends; its
    // destructor then puts that state back.
    CStyleDrawObject draw(painter);
    draw.DrawAlignedText(GetCaption(), style ? style->GetPageFont() : nullptr, rect, 0x33);
}

// Without a button element the path passed on is empty.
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
    // Underlines a copy, so m_linkFont stays as it was taken from the application at construction.
    // The font is set before DrawCaption, which measures and draws with the same painter.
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
    // Only top and bottom of the aligned box are used. In (0, 0, 80, 25) a measured box 15 high
    // moves to top 5 and bottom 20, and the text goes into (0, 5, 80, 20).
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
    BvnDrawImageButton(painter, rect, style, caption);
}

// The visual type is not tested here, so a caller that wants only image file buttons loaded tests
// it first, as OnPropertyChange does.
void CVisualFormButton::LoadImageW(bool resize)
{
    if (auto* button = dynamic_cast<CFormButton*>(GetFormElement()))
        m_image->Load(button->GetImageFilePath(), resize);
}

// The image object needs the editor as well, so it is passed on after the base class has taken it.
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
    // The preview keeps the object's own size and is only moved into rect, not scaled to it.
    const CRect own = Normalized(GetRect());
    CRect box(0, 0, own.Width(), own.Height());
    CUtils::AlignRect(rect, box, 0x33);
    // DrawImageButtonEx takes a CBoxStyle, so the document style's border, font, background colour
    // and corner are gathered into a temporary one that lives until the drawing is done.
    CBoxStyle boxStyle;
    boxStyle.Import(style->GetBorder(), style->GetFont(), style->GetBgColor(), style->GetCorner());
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    DrawImageButtonEx(painter, box, &boxStyle, QStringLiteral("Submit"));
    painter->restore();
}

// The path comparison keeps changes to other properties from loading the picture again, which
// would also set the object back to the picture's size.
void CVisualFormButton::OnPropertyChange()
{
    auto* button = dynamic_cast<CFormButton*>(GetFormElement());
    if (button && button->GetVisualType() == CFormButton::eImageFile &&
        button->GetImageFilePath() != m_image->GetPath())
        LoadImageW(true);
}

bool CVisualFormButton::SaveImage()
{
    auto* button = dynamic_cast<CFormButton*>(GetFormElement());
    if (!button || button->GetVisualType() != CFormButton::eImageButton || !button->GetImageButton())
        return false;
    QImage picture;
    // Starts as the stored path and serves WritePicture as input and output. The element gets it
    // only after both steps succeed, so a failure leaves the stored path unchanged.
    QString path = button->GetImageButton()->GetImageFilePath();
    if (!MakePicture(picture) || !WritePicture(picture, path))
        return false;
    button->GetImageButton()->SetImageFilePath(path);
    return true;
}

// Uses the same style and caption as DrawImageButton, at the object's current size, so the file
// follows the canvas look.
bool CVisualFormButton::MakePicture(QImage& image)
{
    auto* button = dynamic_cast<CFormButton*>(GetFormElement());
    if (!button || !button->GetImageButton())
        return false;
    const CRect own = Normalized(GetRect());
    return BvnDrawImageButtonPicture(own.Width(), own.Height(), button->GetImageButton()->GetStyle(),
                                     GetCaption(), image);
}

bool CVisualFormButton::WritePicture(const QImage& image, QString& path)
{
    auto* button = dynamic_cast<CFormButton*>(GetFormElement());
    if (!button)
        return false;
    // A stored path names a file to rewrite only inside the Buttons folder.
    const QString formName = GetFormData() ? GetFormData()->GetFormName() : QString();
    // The form and element names matter only when a new file name has to be made; without form
    // data the form name is empty.
    const QString target = BvnButtonPicturePath(path, formName, button->GetName());
    if (target.isEmpty() || !BvnWriteButtonPicture(image, target))
        return false;
    // Changed only once the file is written, so on failure the caller's path is still the old one.
    path = target;
    return true;
}

// --- the kinds ---

QString CVisualFormButton::ElementCaption(CFormElement* element)
{
    // The element must not be null; CVisualButtonKind::GetCaption checks that and otherwise shows
    // kCaption.
    return element->GetCaption();
}

CVisualSubmitButton::CVisualSubmitButton(CFormData* document, IValidationErrorHandler* handler)
    : CVisualButtonKind(document, handler)
{
    // Of the four kinds that use this dialog, only the submit button leaves the name editable.
    MakeButtonDialog(true, true, QStringLiteral("Submit Button"));
}

CVisualSubmitButton::~CVisualSubmitButton() = default;

CVisualResetButton::CVisualResetButton(CFormData* document, IValidationErrorHandler* handler)
    : CVisualButtonKind(document, handler)
{
    // Neither the loading option nor an editable name, unlike the submit button.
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
    // Runs after the base constructor's call with 80 by 25, giving this kind a width of 120.
    SetupKind(QStringLiteral("Button"), QSize(120, 25), QSize(20, 25), QSize(-1, -1));
    // MakeButtonDialog is not called for this kind, so m_dialog stays null and GetButtonDialog
    // returns null.
    SetOwnedDialogMaker<CPropsDlgSaveButton>(this, m_saveDialog, CPropsDlgSaveButton::IDD, {}, document,
                                             handler);
}

CVisualSaveNCloseButton::~CVisualSaveNCloseButton()
{
    // m_saveDialog belongs to this class and is gone before the base destructor runs, so it has to
    // be released here.
    ReleaseOwnedDialog(this, m_saveDialog);
}
