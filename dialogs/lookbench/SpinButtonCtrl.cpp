/*
 * Steps the integer in a buddy edit by one. Arrow clicks and the Up and Down keys, caught by an
 * event filter on the buddy, both end in Step, which calls the changing handler and then SetPos to
 * store and write the number. Without a buddy the stored position is stepped instead.
 */
#include "SpinButtonCtrl.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

#include <algorithm>

#include "StringUtils.h"

CSpinButtonCtrl::CSpinButtonCtrl(QLineEdit* buddy, QWidget* parent)
    : QWidget(parent), m_pBuddy(buddy), m_pUp(new QToolButton(this)), m_pDown(new QToolButton(this))
{
    m_pUp->setArrowType(Qt::UpArrow);
    m_pDown->setArrowType(Qt::DownArrow);
    m_pUp->setObjectName(QStringLiteral("up"));
    m_pDown->setObjectName(QStringLiteral("down"));
    // The arrow keys in the buddy step it: the arrows are for the mouse and
    // no Tab stops of their own.
    m_pUp->setAccessibleName(QStringLiteral("Up"));
    m_pDown->setAccessibleName(QStringLiteral("Down"));
    for (QToolButton* arrow : {m_pUp, m_pDown})
        arrow->setFocusPolicy(Qt::NoFocus);
    connect(m_pUp, &QToolButton::clicked, this, [this] { Step(1); });
    connect(m_pDown, &QToolButton::clicked, this, [this] { Step(-1); });
    if (m_pBuddy)
        m_pBuddy->installEventFilter(this);
}

// Qt drops the filter from the buddy when either goes.
CSpinButtonCtrl::~CSpinButtonCtrl() = default;

// The current position is not clamped anew until the next SetPos or Step; lower must not exceed
// upper, as std::clamp requires.
void CSpinButtonCtrl::SetRange(int lower, int upper)
{
    m_nLower = lower;
    m_nUpper = upper;
}

void CSpinButtonCtrl::SetPos(int pos)
{
    m_nPos = std::clamp(pos, m_nLower, m_nUpper);
    if (m_pBuddy)
        m_pBuddy->setText(CStringUtils::IntToString(m_nPos));
}

void CSpinButtonCtrl::Step(int delta)
{
    // The buddy's text is the position the user sees.
    const int from = m_pBuddy ? CStringUtils::StringToInt(m_pBuddy->text()) : m_nPos;
    // A typed number outside the range is pulled back: with -1000 to 1000, a step up from 2000
    // gives 1000. At the limit nothing changes and the handler is not called.
    const int to = std::clamp(from + delta, m_nLower, m_nUpper);
    if (to == from)
        return;
    if (m_onChanging)
        m_onChanging(to);
    SetPos(to);
}

void CSpinButtonCtrl::resizeEvent(QResizeEvent*)
{
    // The lower arrow takes the odd pixel: a height of 13 gives 6 and 7.
    const int half = height() / 2;
    m_pUp->setGeometry(0, 0, width(), half);
    m_pDown->setGeometry(0, half, width(), height() - half);
}

bool CSpinButtonCtrl::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pBuddy && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            Step(key == Qt::Key_Up ? 1 : -1);
            // The key is consumed even when the step changed nothing.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
