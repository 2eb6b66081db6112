#pragma once

#include <QPointer>

#include "QletHyperLink.h"

class QLineEdit;

// "Show Password": a link that unmasks its password edit and masks it again
// ("Mask Password"). Without an edit it acts as a plain link.
class CShowPwdLink : public CQletHyperLink
{
    Q_OBJECT
public:
    static constexpr const char* kShowText = "Show Password";
    static constexpr const char* kMaskText = "Mask Password";

    explicit CShowPwdLink(QLineEdit* passwordEdit, QWidget* parent = nullptr);
    ~CShowPwdLink() override;

protected:
    // A click, Return or Space: the password shown or masked again.
    void Follow() override;

private:
    QPointer<QLineEdit> m_pEdit;
};
