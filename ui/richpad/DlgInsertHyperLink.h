#pragma once

#include "DialogBase.h"
#include "RichpadIds.h"

class CXEdit;

// Asks for the address of a new link; OK keeps the text typed in
// m_strAddress, which the caller reads after DoModal.
class CDlgInsertHyperLink : public CDialogBase
{
    Q_OBJECT
public:
    static constexpr int IDD = IDD_DLG_INSERT_HYPERLINK;

    explicit CDlgInsertHyperLink(QWidget* parent = nullptr);
    ~CDlgInsertHyperLink() override;

    void accept() override;

    QString m_strAddress;

protected:
    bool OnInitDialog() override;

private:
    CXEdit* m_pAddress = nullptr;
};
