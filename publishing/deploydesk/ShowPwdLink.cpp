#include "ShowPwdLink.h"

#include <QLineEdit>

CShowPwdLink::CShowPwdLink(QLineEdit* passwordEdit, QWidget* parent)
    : CQletHyperLink(QString::fromLatin1(kShowText), parent), m_pEdit(passwordEdit)
{
    // The link's id reaches no one: the click acts here. Its text tells all:
    // no tip repeats it (and none tells what it said before).
    SetURL(QString(), QString());
}

CShowPwdLink::~CShowPwdLink() = default;

void CShowPwdLink::Follow()
{
    if (!m_pEdit) {
        CQletHyperLink::Follow();
        return;
    }
    const bool masked = m_pEdit->echoMode() != QLineEdit::Normal;
    m_pEdit->setEchoMode(masked ? QLineEdit::Normal : QLineEdit::Password);
    setText(QString::fromLatin1(masked ? kMaskText : kShowText));
    m_pEdit->update();
    update();
}
