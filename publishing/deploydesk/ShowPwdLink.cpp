#include "ShowPwdLink.h"

#include <QLineEdit>
#include <QMouseEvent>

CShowPwdLink::CShowPwdLink(QLineEdit* passwordEdit, QWidget* parent)
    : CQletHyperLink(QString::fromLatin1(kShowText), parent), m_pEdit(passwordEdit)
{
    // The link's id reaches no one: the click acts here.
    SetURL(QString(), QString::fromLatin1(kShowText));
}

CShowPwdLink::~CShowPwdLink() = default;

void CShowPwdLink::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_pEdit) {
        CQletHyperLink::mouseReleaseEvent(event);
        return;
    }
    QLabel::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
        return;
    const bool masked = m_pEdit->echoMode() != QLineEdit::Normal;
    m_pEdit->setEchoMode(masked ? QLineEdit::Normal : QLineEdit::Password);
    setText(QString::fromLatin1(masked ? kMaskText : kShowText));
    m_pEdit->update();
    update();
}
