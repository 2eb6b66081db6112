#pragma once

#include "DialogBase.h"

class CTextBlock;
class QPlainTextEdit;

// A text block: its text, which may hold HTML tags.
class CDlgAddTextBlock : public CDialogBase
{
    Q_OBJECT
public:
    static constexpr int IDD = 1234;

    explicit CDlgAddTextBlock(CTextBlock* element, QWidget* parent = nullptr);
    ~CDlgAddTextBlock() override;

public slots:
    void accept() override;

protected:
    bool OnInitDialog() override;

private:
    CTextBlock* m_pTextBlock;
    QPlainTextEdit* m_pText = nullptr;
};
