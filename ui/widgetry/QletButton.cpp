/*
 * Draws and runs push buttons: a paint pass calls the background, border, icon and text steps in
 * that order on one painter, and a subclass replaces single steps to get another look. The steps
 * take their places from IconRect, TextRect and PressedOffset, so what is drawn and what
 * GetCaptionRect measures stay together. A click by mouse or key ends in the clicked signal, which
 * opens the drop-down menu once a menu id is set and sends the chosen command to the menu's owner.
 * Menu id, owner, pictures and callback are read when the menu opens, so they can be set in any
 * order before that.
 */
#include "QletButton.h"

#include <QCoreApplication>
#include <QLinearGradient>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QShortcutEvent>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include <memory>

#include "ButtonCaptionFit.h"
#include "ColorRef.h"
#include "CommandEvent.h"
#include "CommonUIUtils.h"
#include "IconTable.h"
#include "ImageDrawing.h"
#include "MenuTable.h"
#include "PromptService.h"
#include "StringTable.h"

namespace {
// The constructor copies entry i to colour index i of the handler, so the order here must stay
// that of the handler's indices.
constexpr std::array<quint32, CUIColorHandler::kColorCount> kButtonColors = {
    0x888888, 0x333333, 0x333333, 0xCCCCCC, // border
    0xFFECEC, 0xFFF0F0, 0xFFF0F0, 0xFFFFFF, // background
    0x000000, 0xAA0000, 0x000000, 0x999999, // text: the handler's own
};

// Picture pixels of the mask colour become transparent.
QPixmap MaskedMenuPicture(const QImage& picture)
{
    QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    // Scaling ignores the aspect ratio, so a 32 by 16 picture is squeezed and not cropped. The
    // default fast scaling picks existing pixels without blending, which keeps the mask colour
    // exact for the comparison below.
    if (image.size() != QSize(CQletButton::kMenuPictureSize, CQletButton::kMenuPictureSize))
        image = image.scaled(CQletButton::kMenuPictureSize, CQletButton::kMenuPictureSize);
    // The OR sets alpha to 255, so only red, green and blue decide: 0x00FF00FF matches the mask
    // just as 0xFFFF00FF does.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) | 0xFF000000) == CQletButton::kMenuPictureMask)
                image.setPixel(x, y, 0);
    return QPixmap::fromImage(image);
}

// Descends into sub-menus through recursion; a command without a picture keeps the icon it has.
void SetMenuIcons(QMenu* menu, const QHash<int, QPixmap>& pictures)
{
    for (QAction* action : menu->actions()) {
        if (QMenu* sub = action->menu())
            SetMenuIcons(sub, pictures);
        else if (const auto it = pictures.constFind(BvnMenuCommandId(action)); it != pictures.constEnd())
            action->setIcon(QIcon(it.value()));
    }
}

// Top and left edges in one colour, bottom and right in the other.
void Draw3dRect(QPainter& painter, const QRect& rect, const QColor& topLeft, const QColor& bottomRight)
{
    // The last column and row inside the rectangle: left 0 and width 10 give 9. The first two
    // lines stop one pixel short of them, so the corners they would share belong to the second
    // colour.
    const int right = rect.left() + rect.width() - 1;
    const int bottom = rect.top() + rect.height() - 1;
    painter.setPen(topLeft);
    painter.drawLine(rect.left(), rect.top(), right - 1, rect.top());
    painter.drawLine(rect.left(), rect.top(), rect.left(), bottom - 1);
    painter.setPen(bottomRight);
    painter.drawLine(rect.left(), bottom, right, bottom);
    painter.drawLine(right, rect.top(), right, bottom);
}
} // namespace

CQletButton::CQletButton(const QString& text, QWidget* parent) : QPushButton(text, parent)
{
    for (int i = 0; i < CUIColorHandler::kColorCount; ++i)
        m_colors.SetColor(i, kButtonColors[size_t(i)]);
    m_colors.Attach(this);
    m_focus.Attach(this);
    // The button kit's buttons are flat unless told otherwise.
    setFlat(true);
    // The id is tested at each click, so SetMenu may come at any time. Being connected first, this
    // runs ahead of handlers that others connect to clicked later.
    connect(this, &QPushButton::clicked, this, [this] {
        if (m_nMenuId)
            ShowMenu();
    });
}

CQletButton::~CQletButton() = default;

const std::array<quint32, CUIColorHandler::kColorCount>& CQletButton::ButtonColors()
{
    return kButtonColors;
}

QImage CQletButton::MakeGreyscale(const QImage& picture)
{
    // The conversion guarantees four bytes a pixel, which the cast to QRgb below relies on, and
    // leaves the caller's picture untouched.
    QImage grey = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < grey.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(grey.scanLine(y));
        for (int x = 0; x < grey.width(); ++x) {
            const QRgb pixel = line[x];
            // The weights add up to 1, so the result stays within 0 to 255: pure red gives 0.299 *
            // 255 = 76, pure green 150, white 255.
            const int luminance = qRound(0.299 * qRed(pixel) + 0.587 * qGreen(pixel) + 0.114 * qBlue(pixel));
            line[x] = qRgba(luminance, luminance, luminance, qAlpha(pixel));
        }
    }
    return grey;
}

int CQletButton::SetIconResource(unsigned iconId, int width, int height)
{
    const QIcon icon = BvnLoadIcon(iconId);
    const QPixmap picture = icon.isNull() ? QPixmap() : icon.pixmap(QSize(width, height));
    // Leaves before anything is changed, so a failed call keeps the earlier icon and its disabled
    // picture.
    if (picture.isNull())
        return kIconInvalidResource;
    setIcon(QIcon(picture));
    setIconSize(QSize(width, height));
    m_disabledIcon = QPixmap::fromImage(MakeGreyscale(picture.toImage()));
    m_bOwnText = 1;
    update();
    return kIconOk;
}

void CQletButton::SetMenu(unsigned menuId, QWidget* owner)
{
    // Id 0 turns the drop-down off again. The owner is held by a QPointer, which becomes null when
    // that widget is destroyed.
    m_nMenuId = menuId;
    m_pMenuOwner = owner;
}

void CQletButton::SetMenuPictures(const QImage& strip, const QList<int>& commandIds)
{
    // Picture 2 is cut from x = 32. A null strip yields null pictures, which SetMenuPicture skips,
    // and a repeated command id keeps its last picture.
    for (int i = 0; i < commandIds.size(); ++i)
        SetMenuPicture(commandIds[i],
                       strip.copy(i * kMenuPictureSize, 0, kMenuPictureSize, kMenuPictureSize));
}

void CQletButton::SetMenuPicture(int commandId, const QImage& picture)
{
    if (!picture.isNull())
        m_menuPictures.insert(commandId, MaskedMenuPicture(picture));
}

void CQletButton::SetMenuCallback(unsigned message, qintptr lParam)
{
    m_nCallbackMessage = message;
    m_lCallbackParam = lParam;
}

void CQletButton::ShowMenu()
{
    // The menu is built anew for each opening and deleted on return, so changes the owner makes
    // last for this opening only and the owner must not keep the pointer.
    const std::unique_ptr<QMenu> menu(BvnCreatePopupMenu(m_nMenuId, 0, this));
    if (!menu)
        return;
    SetMenuIcons(menu.get(), m_menuPictures);
    if (m_nCallbackMessage && m_pMenuOwner) {
        // sendEvent returns after the owner has handled the event, so its changes are in place
        // before the menu is shown. The pictures are already assigned by then; entries added here
        // must bring their own icons.
        CMenuCallbackEvent callback(m_nCallbackMessage, menu.get(), m_lCallbackParam);
        QCoreApplication::sendEvent(m_pMenuOwner, &callback);
    }
    SPopupMenu popup;
    popup.menu = menu.get();
    popup.menuId = m_nMenuId;
    // The button's lower left corner, in screen coordinates.
    popup.screenPos = mapToGlobal(QPoint(0, height()));
    popup.owner = m_pMenuOwner;
    const int command = BvnPrompts().TrackPopupMenu(popup);
    // 0 means that no command was chosen, and nothing is sent.
    if (command)
        BvnSendCommand(m_pMenuOwner, command);
}

void CQletButton::SetTooltipText(const QString& text, bool activate)
{
    m_strTooltip = text;
    m_bTooltipActive = activate;
    ApplyTooltip();
}

void CQletButton::SetTooltipText(unsigned stringId, bool activate)
{
    SetTooltipText(BvnLoadString(stringId), activate);
}

void CQletButton::ActivateTooltip(bool activate)
{
    m_bTooltipActive = activate;
    ApplyTooltip();
}

void CQletButton::ApplyTooltip()
{
    // Only the widget's own tip is emptied; m_strTooltip keeps the text, so ActivateTooltip can
    // bring it back.
    setToolTip(m_bTooltipActive ? m_strTooltip : QString());
}

QPoint CQletButton::PressedOffset() const
{
    return isDown() && !isFlat() ? QPoint(1, 1) : QPoint();
}

QRect CQletButton::IconRect(const QSize& size) const
{
    const int top = (height() - size.height()) / 2;
    // Without a caption the icon is centred; with one it stands 3 pixels from the left edge, the
    // same 3 that TextRect adds to the icon's width.
    const int left = text().isEmpty() ? (width() - size.width()) / 2 : 3;
    return QRect(QPoint(left, top) + PressedOffset(), size);
}

QRect CQletButton::TextRect() const
{
    // For a button 100 wide with a 16 wide icon, not pressed, left becomes 0 + 3 + 16 = 19; with
    // m_bOwnText set, the margins of 5 then leave columns 24 to 94.
    QRect area = rect().translated(PressedOffset());
    if (!icon().isNull())
        area.setLeft(area.left() + 3 + iconSize().width());
    return m_bOwnText ? area.adjusted(5, 0, -5, 0) : area;
}

int CQletButton::GetCornerDiameter() const
{
    return BvnRoundedCornerDiameter(width(), height(), kCornerPercent, ECornerUnit::Percent);
}

bool CQletButton::event(QEvent* event)
{
    // The button's key (Alt and its underlined letter) clicks it at once:
    // what is typed right after goes where the click leads, as after a
    // mouse click, and not to the button while it shows itself pressed.
    if (event->type() == QEvent::Shortcut && !static_cast<QShortcutEvent*>(event)->isAmbiguous()) {
        // The base class would animate the click and emit clicked after a delay. A shortcut shared
        // by several widgets is ambiguous and stays with the base class, which only moves the
        // focus.
        click();
        return true;
    }
    return QPushButton::event(event);
}

void CQletButton::keyPressEvent(QKeyEvent* event)
{
    // Return and keypad Enter click the focused button wherever it stands,
    // as Space does: in a dialog, on a view and on a wizard's page alike.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        !(event->modifiers() & ~Qt::KeypadModifier) && !event->isAutoRepeat()) {
        // An accepted key does not travel on to the parent, so a dialog does not press its default
        // button as well. Keys with Ctrl, Alt or Shift and auto-repeats are left to the base
        // class.
        event->accept();
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void CQletButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    DrawBackground(painter);
    DrawBorder(painter);
    DrawIcon(painter);
    DrawText(painter);
    // The keyboard's place: a focus frame inside the edge.
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        // Drawn from the first moment, not only once a key moved the focus.
        focus.state |= QStyle::State_KeyboardFocusChange;
        focus.rect = rect().adjusted(3, 3, -3, -3);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

void CQletButton::DrawBackground(QPainter& painter)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    FillRoundedRect(painter, BvnColorFromRef(m_colors.GetBgColor()), QRectF(0, 0, width() - 1, height() - 1),
                    kCornerPercent, ECornerUnit::Percent, BvnColorFromRef(m_colors.GetBorderColor()), 1);
    // A pressed or disabled button goes without the gloss and shows the plain background colour.
    if (!isDown() && isEnabled()) {
        // At height 30 the gloss is 30 / 2 - 4 = 11 pixels high, starting 2 below the top.
        const QRectF gloss(3, 2, width() - 6, height() / 2 - 4);
        QLinearGradient gradient(gloss.topLeft(), gloss.bottomLeft());
        // Alpha 0x33 is 51 of 255, so the gloss starts as 20 per cent white and reaches opaque
        // white at its lower edge.
        gradient.setColorAt(0, QColor::fromRgba(kGlossTop));
        gradient.setColorAt(1, Qt::white);
        painter.fillRect(gloss, gradient);
    }
    // Later steps use the same painter and must not inherit the antialiasing.
    painter.restore();
}

void CQletButton::DrawBorder(QPainter&)
{
    // The outline of the background is the border.
}

void CQletButton::DrawIcon(QPainter& painter)
{
    if (icon().isNull())
        return;
    const QSize size = iconSize();
    // The greyscale copy comes from SetIconResource; an icon set by setIcon alone falls through to
    // Qt's own disabled rendering.
    if (!isEnabled() && !m_disabledIcon.isNull()) {
        painter.drawPixmap(IconRect(m_disabledIcon.size()), m_disabledIcon);
        return;
    }
    const QIcon::Mode mode = !isEnabled()            ? QIcon::Disabled
                             : m_colors.IsHovering() ? QIcon::Active
                                                     : QIcon::Normal;
    painter.drawPixmap(IconRect(size), icon().pixmap(size, mode));
}

QSize CQletButton::sizeHint() const
{
    // Takes the larger width and the larger height separately: 80 by 24 and 95 by 20 give 95 by
    // 24.
    return QPushButton::sizeHint().expandedTo(BvnButtonCaptionNeed(this));
}

QString CQletButton::GetDisplayText() const
{
    // A trailing "..." wraps with the word before it, never onto a line of
    // its own.
    QString caption = text();
    // In "Save as ..." the length is 11, so index 7 is the space before the dots; a no-break space
    // replaces it in the copy, and text() stays as it was.
    if (caption.endsWith(QLatin1String(" ...")))
        caption[caption.size() - 4] = QChar(0xA0);
    return caption;
}

namespace {
// Shared by measuring and drawing; with different flags GetCaptionRect would no longer match the
// lines DrawText paints.
constexpr int kCaptionFlags = Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;
} // namespace

QRect CQletButton::GetCaptionRect() const
{
    if (text().isEmpty())
        return QRect();
    return fontMetrics().boundingRect(TextRect(), kCaptionFlags, GetDisplayText());
}

void CQletButton::DrawText(QPainter& painter)
{
    if (text().isEmpty())
        return;
    const QRect area = TextRect();
    const QString caption = GetDisplayText();
    painter.save();
    if (!isEnabled()) {
        painter.setPen(palette().color(QPalette::Light));
        // The light copy, one pixel right and down, must be drawn first so that the dark text lies
        // over it and looks engraved.
        painter.drawText(area.translated(1, 1), kCaptionFlags, caption);
        painter.setPen(palette().color(QPalette::Dark));
    } else {
        painter.setPen(palette().color(QPalette::ButtonText));
    }
    painter.drawText(area, kCaptionFlags, caption);
    painter.restore();
}

CToolButton::CToolButton(const QString& text, QWidget* parent) : CQletButton(text, parent)
{
    m_bOwnText = 1;
}

CToolButton::~CToolButton() = default;

void CToolButton::DrawBackground(QPainter& painter)
{
    // Covers the whole rectangle, so the rounded outline, the gloss and the state colours of the
    // base class do not appear here.
    painter.fillRect(rect(), Qt::white);
}

void CToolButton::DrawBorder(QPainter& painter)
{
    const QPalette& colours = palette();
    const QColor highlight = colours.color(QPalette::Light);
    const QColor shadow = colours.color(QPalette::Dark);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (isDown()) {
        // Pressed and flat looks sunken, with the dark edge at top left; pressed and not flat gets
        // a single dark frame.
        if (isFlat()) {
            Draw3dRect(painter, rect(), shadow, highlight);
        } else {
            painter.setPen(shadow);
            painter.drawRect(rect().adjusted(0, 0, -1, -1));
        }
    } else if (isFlat()) {
        // A flat button at rest has no edge at all.
        if (m_colors.IsHovering())
            Draw3dRect(painter, rect(), highlight, shadow);
    } else {
        Draw3dRect(painter, rect(), highlight, colours.color(QPalette::Shadow));
        // A second ring, one pixel further in, gives the raised edge its depth.
        Draw3dRect(painter, rect().adjusted(1, 1, -1, -1), colours.color(QPalette::Midlight), shadow);
    }
    painter.restore();
}

CXImageButton::CXImageButton(const QString& imageName, QWidget* parent) : CQletButton(QString(), parent)
{
    m_bOwnText = 1;
    m_strImage = imageName;
    LoadImage();
}

CXImageButton::~CXImageButton() = default;

void CXImageButton::SetImage(const QString& imageName)
{
    m_strImage = imageName;
    LoadImage();
}

void CXImageButton::LoadImage()
{
    // A failed load leaves m_image null, so a later SetImage tries again; after a success this
    // test ends each further call.
    if (m_strImage.isEmpty() || !m_image.isNull())
        return;
    const QString path = CCommonUIUtils::GetAppImagePath(m_strImage);
    if (path.isEmpty())
        return;
    const QImage image(path);
    if (image.isNull())
        return;
    m_image = image;
    setIcon(QIcon(QPixmap::fromImage(image)));
    // The picture is shown at its own size, centred by IconRect as long as the button has no
    // caption.
    setIconSize(image.size());
    update();
}
