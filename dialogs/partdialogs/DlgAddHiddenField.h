/*
 * Declares the dialog for a hidden form field, which has a name and a value but no caption.
 */
#pragma once

#include "DialogBase.h"

class CErrorHandler;
class CHiddenElement;
class QLineEdit;

// A hidden field: its name (checked) and value.
class CDlgAddHiddenField : public CDialogBase
{
    Q_OBJECT
public:
    static constexpr int IDD = 1229;

    CDlgAddHiddenField(CHiddenElement* element, CErrorHandler* handler, QWidget* parent = nullptr);
    ~CDlgAddHiddenField() override;

public slots:
    void accept() override;

protected:
    bool OnInitDialog() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Neither pointer is deleted by the defaulted destructor, so both objects must outlive the use
    // of the dialog.
    CHiddenElement* m_pHidden;
    CErrorHandler* m_pHandler;
    QLineEdit* m_pName = nullptr;
    QLineEdit* m_pValue = nullptr;
};
