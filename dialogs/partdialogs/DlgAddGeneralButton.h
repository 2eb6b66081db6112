/*
 * Edits the name, label and script of one CGeneralButton, which the caller passes in by pointer
 * along with an error handler.
 */
#pragma once

#include "DialogBase.h"

class CErrorHandler;
class CGeneralButton;
class QLineEdit;
class QPlainTextEdit;

// A script button: its name (checked), label and the script it runs.
class CDlgAddGeneralButton : public CDialogBase
{
    Q_OBJECT
public:
    static constexpr int IDD = 1227;

    CDlgAddGeneralButton(CGeneralButton* element, CErrorHandler* handler, QWidget* parent = nullptr);
    ~CDlgAddGeneralButton() override;

public slots:
    void accept() override;

protected:
    bool OnInitDialog() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    CGeneralButton* m_pButton;
    CErrorHandler* m_pHandler;
    // The boxes start as null, so code that may run before they are created has to check them.
    QLineEdit* m_pName = nullptr;
    QLineEdit* m_pLabel = nullptr;
    QPlainTextEdit* m_pScript = nullptr;
};
