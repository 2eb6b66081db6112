#pragma once

#include "DlgAddElement.h"

class CTextBox;
class QCheckBox;
class QLineEdit;

// A text box: its default value and whether it is a password field; its
// size is kept.
class CDlgAddTextBox : public CDlgAddElement
{
    Q_OBJECT
public:
    static constexpr int IDD = 1235;

    CDlgAddTextBox(CTextBox* element, CErrorHandler* handler, QWidget* parent = nullptr);
    ~CDlgAddTextBox() override;
    QString GetHelpPageFileName() override { return QStringLiteral("addtextbox.html"); }

protected:
    bool OnInitDialog() override;
    void StoreFields() override;

private:
    CTextBox* m_pTextBox;
    QLineEdit* m_pValue = nullptr;
    QCheckBox* m_pPassword = nullptr;
};
