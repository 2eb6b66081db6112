/*
 * Holds a combo box that paints its closed state itself and another that completes typed text.
 * CXComboBox takes its colours for the current state from m_colors and measures its items anew at
 * each drop. In CComboCompletion the event filter sees a key before the line edit does and notes
 * whether it may complete; the textEdited signal that the key then causes runs OnEditUpdate, which
 * obeys that note.
 */
#include "XComboBox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>

#include <algorithm>

#include "ColorRef.h"
#include "CommonUIUtils.h"

CXComboBox::CXComboBox(QWidget* parent)
    : QComboBox(parent), m_crArrowNormal(BvnColorToRef(palette().color(QPalette::Dark))),
      m_crArrowFocus(BvnColorToRef(palette().color(QPalette::Highlight)))
{
    m_colors.Attach(this);
    m_focus.Attach(this);
}

CXComboBox::~CXComboBox() = default;

void CXComboBox::SelectItemWithData(int data)
{
    CCommonUIUtils::SelectItemWithData(this, data);
}

int CXComboBox::GetSelectedItemData() const
{
    return CCommonUIUtils::GetSelectedItemData(this);
}

int CXComboBox::GetDropButtonWidth() const
{
    return style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
}

void CXComboBox::showPopup()
{
    const QFontMetrics metrics = fontMetrics();
    int widest = 0;
    for (int i = 0; i < count(); ++i)
        widest = std::max(widest, metrics.horizontalAdvance(itemText(i)));
    // For example, a widest text of 80, a scroll bar of 17 and a "0" of 7 pixels give 104.
    m_nDroppedWidth = widest + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view()) +
                      metrics.horizontalAdvance("0");
    // Set before the base call, which sizes and shows the list; as a minimum it leaves the list
    // free to be wider.
    view()->setMinimumWidth(m_nDroppedWidth);
    QComboBox::showPopup();
}

void CXComboBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QColor border = BvnColorFromRef(m_colors.GetBorderColor());
    const QColor background = BvnColorFromRef(m_colors.GetBgColor());
    const QRect area = rect();
    painter.setPen(border);
    painter.setBrush(background);
    painter.drawRect(area.adjusted(0, 0, -1, -1));

    const int buttonWidth = GetDropButtonWidth();
    const QRect button(area.right() + 1 - buttonWidth, area.top(), buttonWidth, area.height());
    painter.setPen(BvnColorFromRef(m_colors.GetTextColor()));
    // The text starts 3 pixels in and its rectangle ends at the button, so a long text is clipped
    // there.
    painter.drawText(QRect(area.left() + 3, area.top(), button.left() - area.left() - 3, area.height()),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, currentText());

    painter.setPen(border);
    painter.drawRect(button.adjusted(0, 0, -1, -1));
    // The arrow: 8 pixels wide, 6 high, in the middle of the button.
    const int left = button.left() + (button.width() - 8) / 2;
    // In a button 22 pixels high the arrow starts at 8 and its tip is at 14.
    const int top = button.top() + (button.height() - 6) / 2;
    const QColor arrow =
        BvnColorFromRef(m_colors.GetState() == CUIColorHandler::kFocus ? m_crArrowFocus : m_crArrowNormal);
    // Without this the border pen would outline the arrow.
    painter.setPen(Qt::NoPen);
    painter.setBrush(arrow);
    painter.drawPolygon(QPolygon({QPoint(left, top), QPoint(left + 8, top), QPoint(left + 4, top + 6)}));
}

CComboCompletion::CComboCompletion(QWidget* parent) : QComboBox(parent)
{
    // Creates the line edit, so it has to come before the calls on lineEdit() below.
    setEditable(true);
    // The completion is our own; the list never grows by what is typed.
    setCompleter(nullptr);
    setInsertPolicy(QComboBox::NoInsert);
    lineEdit()->installEventFilter(this);
    // textEdited reports only the user's edits: the setText in OnEditUpdate does not emit it, so a
    // completion cannot start another one.
    connect(lineEdit(), &QLineEdit::textEdited, this, &CComboCompletion::OnEditUpdate);
}

CComboCompletion::~CComboCompletion() = default;

bool CComboCompletion::eventFilter(QObject* watched, QEvent* event)
{
    // Only notes the key; the event still goes on to the line edit.
    if (watched == lineEdit() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        m_bAllowForKey = key != Qt::Key_Delete && key != Qt::Key_Backspace;
    }
    return QComboBox::eventFilter(watched, event);
}

void CComboCompletion::OnEditUpdate(const QString& typed)
{
    // Nothing typed (the text cut away) matches every item: nothing is filled in.
    if (!m_bAutoComplete || !m_bAllowForKey || typed.isEmpty())
        return;
    QLineEdit* edit = lineEdit();
    // Read before setText below, which moves the cursor and drops the selection. With no selection
    // both ends are the cursor position.
    const int selStart = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    const int selEnd = edit->hasSelectedText() ? edit->selectionEnd() : edit->cursorPosition();
    const int found = findText(typed, Qt::MatchStartsWith);
    if (found >= 0) {
        setCurrentIndex(found);
        edit->setText(itemText(found));
    }
    const int typedLength = int(typed.size());
    // Typing "ap" with the item "Apple" selects 3 characters from position 2, "ple". If the cursor
    // stood at 1, inside the typed part, the other branch puts it back there with nothing
    // selected.
    if (found >= 0 && selEnd >= typedLength)
        edit->setSelection(typedLength, int(edit->text().size()) - typedLength);
    else if (found >= 0)
        edit->setSelection(selStart, selEnd - selStart);
}
