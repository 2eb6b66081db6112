/*
 * Implements a picture widget, a group box that paints its own frame and title, and a label that
 * acts as a link, together with the link's view for screen readers. Mouse release, keys and the
 * accessible press action all end in Follow, which opens the link's URL or, when there is none,
 * sends a command to the parent. The link's colour depends on the hover and visited flags, so
 * UpdateColor must run after either changes. A factory registered at application start supplies
 * the accessible view.
 */
#include "QletGroupBox.h"
#include "QletHyperLink.h"
#include "XPictureCtrl.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionGroupBox>

#include "ColorRef.h"
#include "CommandEvent.h"
#include "CommonUIUtils.h"
#include "ControlNames.h"
#include "ImageDrawing.h"
#include "Opener.h"
#include "WindowText.h"

CXPictureCtrl::CXPictureCtrl(QWidget* parent) : QWidget(parent) {}

CXPictureCtrl::~CXPictureCtrl() = default;

void CXPictureCtrl::SetPicture(const QString& fileName)
{
    // The same name is not read twice, even when its first load failed or the file has changed
    // since.
    if (fileName == m_strPicture)
        return;
    m_strPicture = fileName;
    LoadPicture();
}

void CXPictureCtrl::LoadPicture()
{
    // An empty or unresolved name leaves the image loaded before on show.
    if (m_strPicture.isEmpty())
        return;
    const QString path = CCommonUIUtils::GetAppImagePath(m_strPicture);
    if (path.isEmpty())
        return;
    // A file that cannot be read gives a null image, and paintEvent then draws nothing.
    m_image = QImage(path);
    update();
}

void CXPictureCtrl::paintEvent(QPaintEvent*)
{
    if (m_image.isNull())
        return;
    QPainter painter(this);
    DrawImageFitted(painter, m_image, 0, 0, width(), height(), 50, 50);
}

CQletGroupBox::CQletGroupBox(const QString& title, QWidget* parent) : QGroupBox(title, parent) {}

CQletGroupBox::~CQletGroupBox() = default;

QRect CQletGroupBox::GetFrameRect() const
{
    // Half a line down, so that the frame's top line runs through the middle of the title: a font
    // height of 16 puts it at 8 and takes 8 off the frame's height.
    const int top = title().isEmpty() ? 0 : fontMetrics().height() / 2;
    return QRect(0, top, width(), height() - top);
}

void CQletGroupBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QColor background = BvnColorFromRef(kBackgroundColor);
    painter.fillRect(rect(), background);
    const QRect frame = GetFrameRect();
    painter.setPen(BvnColorFromRef(kBorderColor));
    // A one pixel pen paints one column and row beyond the given size; without the -1 the right
    // and bottom lines would fall outside the widget.
    painter.drawRect(frame.adjusted(0, 0, -1, -1));
    if (title().isEmpty())
        return;
    // The title interrupts the frame's top line.
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic | Qt::TextSingleLine;
    QRect caption =
        fontMetrics().boundingRect(QRect(8, 0, width() - 16, fontMetrics().height()), flags, title());
    // The 2 extra pixels on each side are cleared with the background, which keeps the line off
    // the letters. The frame must be drawn before this and the text after it.
    caption.adjust(-2, 0, 2, 0);
    painter.fillRect(caption, background);
    painter.setPen(palette().color(isEnabled() ? QPalette::WindowText : QPalette::Dark));
    painter.drawText(caption.adjusted(2, 0, -2, 0), flags, title());
}

namespace {

// A link as a screen reader hears it: a link named by its text, which a
// press follows, not a label.
class CHyperLinkAccessible : public QAccessibleWidget
{
public:
    explicit CHyperLinkAccessible(QLabel* link) : QAccessibleWidget(link, QAccessible::Link) {}

    QString text(QAccessible::Text t) const override
    {
        // A name set explicitly with setAccessibleName wins over the link's text. The cast holds
        // because the constructor takes a QLabel.
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return BvnAccessibleText(static_cast<QLabel*>(widget())->text());
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.linked = true;
        return s;
    }

    QStringList actionNames() const override
    {
        QStringList names;
        // A disabled link offers no press action.
        if (widget()->isEnabled())
            names << pressAction();
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override
    {
        if (action != pressAction()) {
            QAccessibleWidget::doAction(action);
            return;
        }
        // As Space on the link: what a click does.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        // Arrives in keyPressEvent and so in Follow, before this call returns. A disabled widget
        // ignores key presses, so nothing is followed then.
        QCoreApplication::sendEvent(widget(), &press);
    }
};

QAccessibleInterface* HyperLinkAccessible(const QString&, QObject* object)
{
    // Null for other objects tells Qt to ask the other factories; classes derived from the link
    // match too.
    if (auto* link = qobject_cast<CQletHyperLink*>(object))
        return new CHyperLinkAccessible(link);
    return nullptr;
}

void InstallHyperLinkAccessible()
{
    BvnInstallAccessibleFactoryAfterQt(HyperLinkAccessible);
}

} // namespace

// Qt calls this while the application object is constructed, which is before a widget can exist,
// so no link misses the factory.
Q_COREAPP_STARTUP_FUNCTION(InstallHyperLinkAccessible)

CQletHyperLink::CQletHyperLink(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);
    setCursor(Qt::PointingHandCursor);
    // Markup in the text is shown as typed, and paintEvent can measure text() as it stands.
    setTextFormat(Qt::PlainText);
    // A Tab stop, as a button is; a click leaves the focus where it was.
    setFocusPolicy(Qt::TabFocus);
    // The text serves as the URL until SetURL gives another; an empty URL turns the link into a
    // command sender.
    SetURL(text);
    UpdateColor();
}

CQletHyperLink::~CQletHyperLink() = default;

void CQletHyperLink::SetURL(const QString& url, const QString& tooltip)
{
    m_strURL = url;
    setToolTip(tooltip.isEmpty() ? url : tooltip);
}

void CQletHyperLink::SetBackgroundColor(quint32 color)
{
    QPalette colours = palette();
    colours.setColor(QPalette::Window, BvnColorFromRef(color));
    setPalette(colours);
    // Without this the label would not paint the Window colour set above.
    setAutoFillBackground(true);
}

void CQletHyperLink::UpdateColor()
{
    // Hover wins over visited; when the mouse leaves, the visited or plain colour returns.
    const quint32 color = m_bHover ? kHoverColor : m_bVisited ? kVisitedColor : kLinkColor;
    QPalette colours = palette();
    // All three groups get the colour, so it stays the same in an inactive window or while
    // disabled.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        colours.setColor(group, QPalette::WindowText, BvnColorFromRef(color));
    setPalette(colours);
}

void CQletHyperLink::enterEvent(QEnterEvent* event)
{
    QLabel::enterEvent(event);
    m_bHover = true;
    UpdateColor();
}

void CQletHyperLink::leaveEvent(QEvent* event)
{
    QLabel::leaveEvent(event);
    m_bHover = false;
    UpdateColor();
}

void CQletHyperLink::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    // Releasing outside the link, after dragging off it, follows nothing.
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
        return;
    Follow();
}

void CQletHyperLink::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // The keypad flag is masked out so that keypad Enter counts as unmodified; Ctrl+Return,
        // for one, goes to the base class.
        if (event->modifiers() & ~Qt::KeypadModifier)
            break;
        event->accept();
        Follow();
        return;
    default:
        break;
    }
    QLabel::keyPressEvent(event);
}

void CQletHyperLink::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    // The keyboard's place: a focus frame around the text.
    QPainter painter(this);
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    // Drawn from the first moment, not only once a key moved the focus.
    focus.state |= QStyle::State_KeyboardFocusChange;
    // The text's place under the label's alignment, widened by 2 and heightened by 1 on each side,
    // then cut to the widget so that no edge of the frame is lost.
    focus.rect = style()
                     ->itemTextRect(fontMetrics(), contentsRect(), int(alignment()), true, text())
                     .adjusted(-2, -1, 2, 1)
                     .intersected(rect());
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
}

void CQletHyperLink::Follow()
{
    if (m_strURL.isEmpty()) {
        // The object name holds the command id as digits; a name that is not a number gives 0.
        BvnSendCommand(parentWidget(), objectName().toInt());
        return;
    }
    // The link counts as visited only when the opener reports success.
    if (COpener::Open(m_strURL)) {
        m_bVisited = true;
        UpdateColor();
    }
}

// The controls declared in headers of their own are compiled here.
#include "moc_QletGroupBox.cpp"
#include "moc_QletHyperLink.cpp"
#include "moc_XPictureCtrl.cpp"
