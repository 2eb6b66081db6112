/*
 * Declares the separator dialog, which needs no error handler because it has no name to check.
 */
#pragma once

#include "DialogBase.h"

class CSeperator;
class QRadioButton;

// A separator: blank space or a horizontal line.
class CDlgAddSeparator : public CDialogBase
{
    Q_OBJECT
public:
    static constexpr int IDD = 1233;

    explicit CDlgAddSeparator(CSeperator* element, QWidget* parent = nullptr);
    ~CDlgAddSeparator() override;

public slots:
    void accept() override;

protected:
    bool OnInitDialog() override;

private:
    CSeperator* m_pSeparator;
    // Both buttons are null until OnInitDialog creates them, and accept reads m_pLine.
    QRadioButton* m_pBlank = nullptr;
    QRadioButton* m_pLine = nullptr;
};
