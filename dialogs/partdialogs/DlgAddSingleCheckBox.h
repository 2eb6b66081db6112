#pragma once

#include "DlgAddElement.h"

class CSingleCheckBox;
class QCheckBox;
class QLineEdit;

// A single check box: the value it sends and whether it starts checked.
class CDlgAddSingleCheckBox : public CDlgAddElement
{
    Q_OBJECT
public:
    static constexpr int IDD = 1224;

    CDlgAddSingleCheckBox(CSingleCheckBox* element, CErrorHandler* handler, QWidget* parent = nullptr);
    ~CDlgAddSingleCheckBox() override;
    QString GetHelpPageFileName() override { return QStringLiteral("AddSingleCheckbox.html"); }

protected:
    bool OnInitDialog() override;
    void StoreFields() override;

private:
    CSingleCheckBox* m_pCheckBox;
    QLineEdit* m_pValue = nullptr;
    QCheckBox* m_pChecked = nullptr;
};
