/*
 * Runs a whole-number box on top of QAbstractSpinBox, with the text of the line edit as its only
 * store of the value. GetValue parses that text anew on each call, and stepping writes the clamped
 * result back as text. The range therefore binds stepBy and stepEnabled, but not typing or
 * SetValue.
 */
#include "SpinEdit.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionSpinBox>

#include <algorithm>

CSpinEdit::CSpinEdit(QWidget* parent) : QAbstractSpinBox(parent)
{
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    setKeyboardTracking(true);
    connect(lineEdit(), &QLineEdit::textChanged, this, &CSpinEdit::TextChanged);
}

CSpinEdit::~CSpinEdit() = default;

void CSpinEdit::SetRange(int lowest, int highest)
{
    // A highest below lowest is raised to it, so (10, 5) becomes 10 to 10; std::clamp in stepBy
    // needs ordered bounds.
    m_nLowest = lowest;
    m_nHighest = std::max(lowest, highest);
}

int CSpinEdit::GetValue() const
{
    return GetText().trimmed().toInt();
}

void CSpinEdit::SetValue(int value)
{
    SetText(QString::number(value));
}

QString CSpinEdit::GetText() const
{
    return lineEdit()->text();
}

void CSpinEdit::SetText(const QString& text)
{
    lineEdit()->setText(text);
}

void CSpinEdit::stepBy(int steps)
{
    // The sum is made in 64 bits, as the typed number may lie near the limit of int. In the range
    // 0 to 100, a typed 250 stepped down gives 249 and is clamped to 100.
    const long long value =
        std::clamp<long long>(static_cast<long long>(GetValue()) + steps, m_nLowest, m_nHighest);
    SetValue(static_cast<int>(value));
    selectAll();
}

QValidator::State CSpinEdit::validate(QString& input, int&) const
{
    // Empty text and a lone "-" match too, so that a number can be cleared and retyped; GetValue
    // reads both as 0.
    static const QRegularExpression wholeNumber(QStringLiteral("^-?[0-9]*$"));
    return wholeNumber.match(input).hasMatch() ? QValidator::Acceptable : QValidator::Invalid;
}

QAbstractSpinBox::StepEnabled CSpinEdit::stepEnabled() const
{
    const int value = GetValue();
    StepEnabled enabled = StepNone;
    if (value < m_nHighest)
        enabled |= StepUpEnabled;
    if (value > m_nLowest)
        enabled |= StepDownEnabled;
    return enabled;
}

QSize CSpinEdit::sizeHint() const
{
    const QSize base = QAbstractSpinBox::sizeHint();
    const QString widest = QString::number(m_nHighest).length() >= QString::number(m_nLowest).length()
                               ? QString::number(m_nHighest)
                               : QString::number(m_nLowest);
    const int text = fontMetrics().horizontalAdvance(widest + QStringLiteral("0"));
    // The frame and the arrows, taken from a box sized for a single digit.
    QStyleOptionSpinBox option;
    initStyleOption(&option);
    const QRect arrows = style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, this);
    return QSize(std::max(base.width(), text + arrows.width() + 12), base.height());
}

QSize CSpinEdit::minimumSizeHint() const
{
    return sizeHint();
}
