/*
 * Declares the sub-heading dialog, which takes no error handler because its text is stored without
 * a check.
 */
#pragma once

#include "DialogBase.h"

class CSubHeading;
class QLineEdit;

// A sub-heading: its text.
class CDlgAddSubHeading : public CDialogBase
{
    Q_OBJECT
public:
    static constexpr int IDD = 1228;

    explicit CDlgAddSubHeading(CSubHeading* element, QWidget* parent = nullptr);
    ~CDlgAddSubHeading() override;

public slots:
    void accept() override;

protected:
    bool OnInitDialog() override;

private:
    CSubHeading* m_pHeading;
    QLineEdit* m_pText = nullptr;
};
