// Window placement, control layout and text measuring of CUtils.
#include <QClipboard>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QRawFont>
#include <QScreen>
#include <QWidget>

#include <cmath>
#include <memory>

#include "CommandEvent.h"
#include "MenuTable.h"
#include "PromptService.h"
#include "QletConfigControl.h"
#include "StringUtils.h"
#include "Utils.h"
#include "WindowText.h"

namespace {
// A widget's outer rectangle in screen coordinates (exclusive right and bottom).
CRect ScreenRect(const QWidget* w)
{
    if (w->isWindow())
        return CRect::FromQRect(w->frameGeometry());
    const QPoint topLeft = w->mapToGlobal(QPoint(0, 0));
    return CRect(topLeft.x(), topLeft.y(), topLeft.x() + w->width(), topLeft.y() + w->height());
}

// Moves w so that its outer top-left lies at the screen point: a window is
// placed on the screen, a control in its parent's coordinates.
void MoveToScreenPoint(QWidget* w, const QPoint& screenPoint)
{
    if (w->isWindow() || !w->parentWidget())
        w->move(screenPoint);
    else
        w->move(w->parentWidget()->mapFromGlobal(screenPoint));
}

// The size of w's client area for an outer size (the frame is the difference).
QSize ClientSizeFor(const QWidget* w, int outerWidth, int outerHeight)
{
    if (!w->isWindow())
        return QSize(outerWidth, outerHeight);
    const QRect frame = w->frameGeometry();
    return QSize(outerWidth - (frame.width() - w->width()), outerHeight - (frame.height() - w->height()));
}

// Reads "left=%d top=%d right=%d bottom=%d maximized=%d" as the C library's
// scanner did: a blank matches any run of white space, every other character
// itself, and the first mismatch ends the reading with the rest left at 0.
void ParsePlacement(const QString& text, int values[5])
{
    static const char* const names[5] = {"left=", "top=", "right=", "bottom=", "maximized="};
    qsizetype pos = 0;
    for (int field = 0; field < 5; ++field) {
        if (field > 0)
            while (pos < text.size() && text[pos].isSpace())
                ++pos;
        const QLatin1String name(names[field]);
        if (text.mid(pos, name.size()) != name)
            return;
        pos += name.size();
        while (pos < text.size() && text[pos].isSpace())
            ++pos;
        qsizetype end = pos;
        if (end < text.size() && (text[end] == '-' || text[end] == '+'))
            ++end;
        const qsizetype digits = end;
        while (end < text.size() && text[end].isDigit())
            ++end;
        if (end == digits)
            return;
        values[field] = text.mid(pos, end - pos).toInt();
        pos = end;
    }
}

// The last character of text, a surrogate pair counting as one.
QString LastCharacter(const QString& text)
{
    if (text.size() >= 2 && text.back().isLowSurrogate() && text[text.size() - 2].isHighSurrogate())
        return text.right(2);
    return text.right(1);
}

// The device the measures and the drawing share, so both use one resolution.
const QImage& MeasureDevice()
{
    static const QImage image(1, 1, QImage::Format_RGB32);
    return image;
}

// Draws text on white from (0, 0) on one line, into a picture as wide as the
// text and its last character again, so that ink beyond the advance shows.
QImage DrawText(const QFont& font, const QString& text, int width, int height, bool blackBackground)
{
    const QFontMetrics fm(font, &MeasureDevice());
    QImage image(qMax(1, width + fm.horizontalAdvance(LastCharacter(text))), qMax(1, height),
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    if (blackBackground) {
        // The text's cell is painted in the background colour, as an opaque
        // text background did.
        painter.setBackgroundMode(Qt::OpaqueMode);
        painter.setBackground(Qt::black);
    }
    painter.drawText(QRect(0, 0, image.width(), image.height()),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    return image;
}

// The text's advance width and the font's height; false for an empty text.
bool TextExtent(const QFont& font, const QString& text, int& width, int& height)
{
    const QFontMetrics fm(font, &MeasureDevice());
    width = fm.horizontalAdvance(text);
    height = fm.height();
    return !text.isEmpty();
}

bool IsInked(const QImage& image, int x, int y)
{
    return (image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
}

// Where an edge of the given size starts under one half of AlignRect's flags:
// 1 at the start, 2 at the end, 3 in the middle (the half truncated toward
// zero); any other rule keeps the current start.
int AlignedStart(unsigned rule, int start, int end, int size, int current)
{
    switch (rule) {
    case 1:
        return start;
    case 2:
        return end - size;
    case 3:
        return start + (end - start - size) / 2;
    default:
        return current;
    }
}

// The C width of the last character: negative when its ink reaches beyond its
// advance.
double LastCharacterCWidth(const QFont& font, const QString& text)
{
    const QString last = LastCharacter(text);
    if (last.size() == 1)
        return QFontMetricsF(font, &MeasureDevice()).rightBearing(last[0]);
    const QRawFont raw = QRawFont::fromFont(font);
    const QList<quint32> glyphs = raw.glyphIndexesForString(last);
    if (glyphs.isEmpty())
        return 0;
    const QList<QPointF> advances = raw.advancesForGlyphIndexes(glyphs);
    return advances.front().x() - raw.boundingRect(glyphs.front()).right();
}
} // namespace

bool CUtils::SaveWindowPlacement(QWidget* window, QString key)
{
    if (!window)
        return false;
    // A window keeps the rectangle of what it holds, as Qt places it: the
    // window manager's frame, known only once it is shown, is left out, so
    // a window restored before it shows opens at the size it was given.
    const CRect r = window->isWindow() ? CRect::FromQRect(window->isMaximized() ? window->normalGeometry()
                                                                                : window->geometry())
                                       : ScreenRect(window);
    const QString text = QString::asprintf("left=%d top=%d right=%d bottom=%d maximized=%d", r.left, r.top,
                                           r.right, r.bottom, window->isMaximized() ? 1 : 0);
    CQletConfigControl().SaveUserSettingValue(key, text);
    return true;
}

bool CUtils::RestoreWindowPlacement(QWidget* window, QString key, bool restoreSize)
{
    if (!window)
        return false;
    QString text;
    if (!CQletConfigControl().GetUserSettingValue(key, text))
        return false;
    int v[5] = {0, 0, 0, 0, 0};
    ParsePlacement(text, v);
    const CRect stored(v[0], v[1], v[2], v[3]);
    if (v[4] != 0) {
        window->setWindowState(window->windowState() | Qt::WindowMaximized);
        return true;
    }
    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect();
    if (!area.contains(QPoint(stored.left, stored.top)))
        return false;
    // An empty or cut-off setting leaves right and bottom at 0: such a
    // rectangle has no size to restore, and the window keeps its own. A
    // stored size never cuts off what the window holds.
    QSize size = window->size();
    if (restoreSize && stored.Width() > 0 && stored.Height() > 0)
        size = QSize(stored.Width(), stored.Height()).expandedTo(window->minimumSizeHint());
    if (window->isWindow())
        window->setGeometry(QRect(QPoint(stored.left, stored.top), size));
    else {
        MoveToScreenPoint(window, QPoint(stored.left, stored.top));
        window->resize(size);
    }
    return true;
}

bool CUtils::IsWindowPlacementMaximized(const QString& key)
{
    QString text;
    if (!CQletConfigControl().GetUserSettingValue(key, text))
        return false;
    int v[5] = {0, 0, 0, 0, 0};
    ParsePlacement(text, v);
    return v[4] != 0;
}

void CUtils::MoveBelowControl(QWidget* parent, QWidget* window, QWidget* anchor)
{
    const CRect anchorRect = ScreenRect(anchor);
    const CRect own = ScreenRect(window);
    MoveToScreenPoint(window, QPoint(own.left, anchorRect.bottom + 5));
    window->update();
}

bool CUtils::FitDialogToControl(QWidget* window, QWidget* control)
{
    const CRect own = ScreenRect(window);
    const CRect ctrl = ScreenRect(control);
    window->resize(ClientSizeFor(window, own.Width(), ctrl.bottom + 10 - own.top));
    window->raise();
    return true;
}

bool CUtils::MoveToPlaceholder(QWidget* parent, QWidget* placeholder, QWidget* window)
{
    const CRect place = ScreenRect(placeholder);
    MoveToScreenPoint(window, QPoint(place.left, place.top));
    window->update();
    const bool wasVisible = placeholder->isVisible();
    placeholder->hide();
    return wasVisible;
}

bool CUtils::ShowAtPlaceholder(QWidget* parent, QWidget* placeholder, QWidget* window, bool takeSize)
{
    const CRect place = ScreenRect(placeholder);
    MoveToScreenPoint(window, QPoint(place.left, place.top));
    if (takeSize)
        window->resize(ClientSizeFor(window, place.Width(), place.Height()));
    window->update();
    window->show();
    const bool wasVisible = placeholder->isVisible();
    placeholder->hide();
    return wasVisible;
}

void CUtils::AlignRect(const CRect& container, CRect& rect, unsigned flags)
{
    const int w = rect.Width();
    const int h = rect.Height();
    rect.left = AlignedStart((flags >> 4) & 0x0F, container.left, container.right, w, rect.left);
    rect.top = AlignedStart(flags & 0x0F, container.top, container.bottom, h, rect.top);
    rect.right = rect.left + w;
    rect.bottom = rect.top + h;
}

void CUtils::CalcTextRect(const QString& text, const QFont& font, const CRect& box, CRect& out)
{
    int tw = 0, th = 0;
    GetTextInkExtentForFont(tw, th, font, text);
    const int bw = box.Width();
    // A box without width holds no line to wrap into: the text stays on one.
    if (bw > 0 && tw > bw) {
        const int lines = (tw + bw - 1) / bw;
        out.right = out.left + bw;
        out.bottom = out.top + lines * box.Height();
    } else {
        out.right = out.left + tw;
        out.bottom = out.top + th;
    }
}

void CUtils::GetTextInkExtent(int& width, int& height, const QFont& font, const QString& text)
{
    if (!TextExtent(font, text, width, height))
        return;
    const QImage image = DrawText(font, text, width, height, false);
    width = 1;
    for (int x = image.width() - 1; x >= 0; --x) {
        for (int y = 0; y < image.height(); ++y) {
            if (IsInked(image, x, y)) {
                width = x + 1;
                return;
            }
        }
    }
}

void CUtils::GetTextInkExtentForFont(int& width, int& height, const QFont& font, const QString& text)
{
    GetTextInkExtent(width, height, font, text);
}

void CUtils::GetTextInkExtentAtMiddle(int& width, int& height, const QFont& font, const QString& text,
                                      bool clipboard)
{
    if (!TextExtent(font, text, width, height))
        return;
    const QImage image = DrawText(font, text, width, height, true);
    const int y = image.height() / 2;
    width = 1;
    for (int x = image.width() - 1; x >= 0; --x) {
        if (IsInked(image, x, y)) {
            width = x + 1;
            break;
        }
    }
    if (clipboard && QGuiApplication::clipboard())
        QGuiApplication::clipboard()->setImage(image);
}

void CUtils::GetTextExtentWithOverhang(int& width, int& height, double& overhang, const QFont& font,
                                       const QString& text, bool useOverhang)
{
    if (!TextExtent(font, text, width, height) || !useOverhang)
        return;
    overhang = LastCharacterCWidth(font, text);
    if (overhang < 0)
        width -= int(overhang);
}

void CUtils::GetTextExtentWithOverhangForFont(int& width, int& height, double& overhang, const QFont& font,
                                              const QString& text, bool useOverhang)
{
    GetTextExtentWithOverhang(width, height, overhang, font, text, useOverhang);
}

void CUtils::ShowPopupMenuAtControl(QWidget* control, unsigned menuId, int offset, QWidget* owner)
{
    const std::unique_ptr<QMenu> menu(BvnCreatePopupMenu(menuId, 0, owner));
    if (!menu)
        return;
    const CRect r = ScreenRect(control);
    SPopupMenu popup;
    popup.menu = menu.get();
    popup.menuId = menuId;
    popup.screenPos = QPoint(r.right - offset, r.bottom - r.Height() / 2 - offset);
    popup.owner = owner;
    const int command = BvnPrompts().TrackPopupMenu(popup);
    BvnSendCommand(owner, command);
}

void CUtils::SetWindowInt(QWidget* window, int value)
{
    BvnSetWindowText(window, QString::number(value));
}

int CUtils::GetWindowInt(QWidget* window)
{
    return CStringUtils::StringToInt(BvnGetWindowText(window));
}
