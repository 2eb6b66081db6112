/*
 * Walks a laid-out window's widget tree and writes one text line for every place where a visible
 * control is cut, overlapped or too small for its text. BvnLayoutFaults starts the recursive
 * CollectFaults, which tests a parent's shown children, asks TextFault about their captions and
 * goes down into those that IsWholeControl does not claim. The results depend on fonts and current
 * geometry, so the window must be laid out beforehand. For that, the font scope swaps the
 * application font, and BvnWithEachFontSize runs a caller's check once per font.
 */
#include "LayoutFaults.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <gtest/gtest.h>

#include <optional>

#include "QletButton.h"

namespace {
// Builds the label a fault line uses for a control: class, object name if set, caption if there is
// one. A push button named ok with the caption Save gives QPushButton#ok "Save". The caption is
// cut to 40 characters and its line breaks become spaces, so a fault stays on one line.
QString NameOf(const QWidget* widget)
{
    QString text;
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        text = label->text();
    else if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        text = button->text();
    else if (const auto* group = qobject_cast<const QGroupBox*>(widget))
        text = group->title();
    QString name = QString::fromLatin1(widget->metaObject()->className());
    if (!widget->objectName().isEmpty())
        name += "#" + widget->objectName();
    if (!text.isEmpty())
        name += " \"" + text.left(40).replace('\n', ' ') + "\"";
    return name;
}

QString RectText(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Controls drawn and laid out by themselves: nothing inside them is looked at.
bool IsWholeControl(const QWidget* widget)
{
    // The last classes are matched by name at run time, which needs no header of theirs here.
    // Renaming one of them drops it from this test without a compile error.
    return qobject_cast<const QAbstractScrollArea*>(widget) || qobject_cast<const QComboBox*>(widget) ||
           qobject_cast<const QAbstractSpinBox*>(widget) || qobject_cast<const QTabBar*>(widget) ||
           qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QLineEdit*>(widget) ||
           qobject_cast<const QLabel*>(widget) || qobject_cast<const QAbstractSlider*>(widget) ||
           qobject_cast<const QProgressBar*>(widget) || widget->inherits("QWebEngineView") ||
           // The program's panels that scroll what they hold.
           widget->inherits("CScrollDlgCtrl") || widget->inherits("CAutoSizerControl");
}

// A frame that holds its controls as siblings, as a group box may.
bool IsFrameAround(const QWidget* frame, const QWidget* inside)
{
    // Both geometries must be in the same parent's coordinates, so this is meaningful for siblings
    // alone. The group box has to hold the other control entirely; a control that sticks out over
    // its border still counts as overlapping.
    return qobject_cast<const QGroupBox*>(frame) && frame->geometry().contains(inside->geometry());
}

// The space a button's caption and icon need.
QSize ButtonContentNeed(const QAbstractButton* button)
{
    const QFontMetrics metrics(button->font());
    // With TextShowMnemonic the ampersand that marks the shortcut takes no width: "&Back" is
    // measured as "Back".
    QSize need = metrics.size(Qt::TextShowMnemonic, button->text());
    const auto* tool = qobject_cast<const QToolButton*>(button);
    const bool iconShown =
        !button->icon().isNull() && (!tool || tool->toolButtonStyle() != Qt::ToolButtonTextOnly);
    // An icon adds to the need when there is a caption too. With a 50x16 caption and a 16x16 icon,
    // text under the icon needs 50x32, and text beside it needs 70x16, the 4 being the gap between
    // them.
    if (iconShown && !button->text().isEmpty()) {
        if (tool && tool->toolButtonStyle() == Qt::ToolButtonTextUnderIcon)
            need = QSize(qMax(need.width(), button->iconSize().width()),
                         need.height() + button->iconSize().height());
        else
            need = QSize(need.width() + button->iconSize().width() + 4,
                         qMax(need.height(), button->iconSize().height()));
    }
    // Check boxes and radio buttons have an indicator and a gap before the caption instead of a
    // frame. Their widths come from the button's own style, so the result follows the style in
    // use.
    if (qobject_cast<const QCheckBox*>(button) || qobject_cast<const QRadioButton*>(button)) {
        const QStyle* style = button->style();
        const bool check = qobject_cast<const QCheckBox*>(button) != nullptr;
        need.rwidth() +=
            style->pixelMetric(check ? QStyle::PM_IndicatorWidth : QStyle::PM_ExclusiveIndicatorWidth,
                               nullptr, button) +
            style->pixelMetric(check ? QStyle::PM_CheckBoxLabelSpacing : QStyle::PM_RadioButtonLabelSpacing,
                               nullptr, button);
    } else {
        // A push or tool button's frame takes a little on each side.
        need += QSize(4, 2);
    }
    return need;
}

// Why the control's text does not fit it; empty when it does.
QString TextFault(const QWidget* widget)
{
    const QSize size = widget->size();
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        // A label that shows a picture has an empty text and leaves here as well.
        if (label->text().isEmpty() || label->hasScaledContents())
            return QString();
        if (label->wordWrap()) {
            // The width is taken as given and the text wrapped into it, so height is the one thing
            // that can run short.
            const int need = label->heightForWidth(size.width());
            return need > size.height() ? QStringLiteral("needs %1 pixels of height").arg(need) : QString();
        }
        const QSize need = label->sizeHint();
        if (need.width() > size.width() || need.height() > size.height())
            return QStringLiteral("needs %1x%2").arg(need.width()).arg(need.height());
        return QString();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        if (button->text().isEmpty())
            return QString();
        // Must come before the general button case below, which measures the caption without
        // wrapping it.
        if (const auto* own = qobject_cast<const CQletButton*>(button)) {
            // The program's buttons wrap their caption beside the icon.
            int width = size.width() - (button->icon().isNull() ? 0 : 3 + button->iconSize().width());
            // A button 100 wide with a 16 pixel icon leaves 100 - (3 + 16) = 81 for the caption,
            // or 71 if it is a CToolButton.
            if (qobject_cast<const CToolButton*>(button))
                width -= 10;
            // The rectangle is far taller than any caption, so the width alone decides the
            // wrapping. A result wider than that means a single word does not fit. If the icon
            // leaves no width at all, the text is measured in 1 pixel and then reported, as its
            // width exceeds the real one.
            const QRect need = QFontMetrics(button->font())
                                   .boundingRect(QRect(0, 0, qMax(width, 1), 1 << 20),
                                                 Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic,
                                                 own->GetDisplayText());
            if (need.width() > width || need.height() > size.height())
                return QStringLiteral("needs %1x%2 beside its icon").arg(need.width()).arg(need.height());
            return QString();
        }
        const QSize need = ButtonContentNeed(button);
        if (need.width() > size.width() || need.height() > size.height())
            return QStringLiteral("needs %1x%2").arg(need.width()).arg(need.height());
        return QString();
    }
    if (qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QComboBox*>(widget) ||
        qobject_cast<const QAbstractSpinBox*>(widget)) {
        // A line of text and the edit's frame.
        const int need = QFontMetrics(widget->font()).height() + 2;
        // Width is not compared, since a text longer than its field can be scrolled in it. A font
        // 15 pixels high needs a field of at least 17.
        if (need > size.height())
            return QStringLiteral("needs %1 pixels of height").arg(need);
    }
    return QString();
}

// Recursive: parent changes with the level, while window stays the one first given, because
// visibility is judged relative to it. Faults are appended parent first, then what lies inside.
void CollectFaults(QWidget* parent, QWidget* window, QStringList& faults)
{
    QList<QWidget*> shown;
    for (QObject* child : parent->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        // isVisibleTo also works while the window itself is not shown. Child dialogs are windows
        // of their own, placed in screen coordinates, and are left out.
        if (widget && !widget->isWindow() && widget->isVisibleTo(window))
            shown << widget;
    }
    // A tab widget lays its bar over its pages' frame on purpose.
    const bool checkSiblings = !qobject_cast<QTabWidget*>(parent);
    for (int i = 0; i < shown.size(); ++i) {
        QWidget* widget = shown[i];
        const QRect box = widget->geometry();
        // A child's geometry is relative to its parent, whose rect starts at 0,0. In a parent 100
        // wide, a child at x 90 with width 20 is cut.
        if (!parent->rect().contains(box))
            faults << QStringLiteral("%1 at %2 is cut by %3 of %4x%5")
                          .arg(NameOf(widget), RectText(box), NameOf(parent))
                          .arg(parent->width())
                          .arg(parent->height());
        // Starting at i + 1 compares a pair once and never a control with itself. Controls that
        // merely touch, such as one ending where the next begins, do not intersect.
        for (int j = i + 1; checkSiblings && j < shown.size(); ++j) {
            QWidget* other = shown[j];
            if (box.intersects(other->geometry()) && !IsFrameAround(widget, other) &&
                !IsFrameAround(other, widget))
                faults << QStringLiteral("%1 at %2 lies over %3 at %4")
                              .arg(NameOf(widget), RectText(box), NameOf(other), RectText(other->geometry()));
        }
        const QString text = TextFault(widget);
        if (!text.isEmpty())
            faults << QStringLiteral("%1 of %2 cuts its text: it %3")
                          .arg(NameOf(widget))
                          .arg(QStringLiteral("%1x%2").arg(box.width()).arg(box.height()), text);
        // A whole control has had its own place and text checked by now; it is just its inside
        // that is skipped.
        if (!IsWholeControl(widget))
            CollectFaults(widget, window, faults);
    }
}
} // namespace

QStringList BvnLayoutFaults(QWidget* window)
{
    QStringList faults;
    // The window serves as the first parent and is not checked itself. Null gives an empty list,
    // the same as a window without faults.
    if (window)
        CollectFaults(window, window, faults);
    return faults;
}

CAppFontSizeScope::CAppFontSizeScope(int pointSize) : m_saved(QApplication::font())
{
    // The copy keeps family, weight and the rest of the font, so size is the one difference from
    // the saved one.
    QFont font = m_saved;
    font.setPointSize(pointSize);
    QApplication::setFont(font);
}

CAppFontSizeScope::~CAppFontSizeScope()
{
    // Nested scopes must end in reverse order, or an inner one would put back a font that is no
    // longer current.
    QApplication::setFont(m_saved);
}

void BvnWithEachFontSize(const std::function<void(int pointSize)>& look)
{
    for (const int pointSize : {0, kLargerFontPointSize}) {
        SCOPED_TRACE(testing::Message() << "font of " << pointSize << " pt (0: the system's)");
        // Lives for one pass of the loop, so the font is restored after look returns. Size 0
        // creates no scope, as a point size must be above zero. Windows that look examines should
        // be made inside it, to be laid out with that pass's font.
        std::optional<CAppFontSizeScope> font;
        if (pointSize > 0)
            font.emplace(pointSize);
        look(pointSize);
    }
}
