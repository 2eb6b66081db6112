/*
 * Declares the dialog for a file upload box, which adds one size field to the shared add dialog
 * and overrides its build, check and store steps.
 */
#pragma once

#include "DlgAddElement.h"

class CFileElement;
class CSpinEdit;

// A file upload box: its size.
class CDlgAddFileBox : public CDlgAddElement
{
    Q_OBJECT
public:
    static constexpr int IDD = 1226;

    CDlgAddFileBox(CFileElement* element, CErrorHandler* handler, QWidget* parent = nullptr);
    ~CDlgAddFileBox() override;
    QString GetHelpPageFileName() override { return QStringLiteral("add-file-upload.html"); }

protected:
    bool OnInitDialog() override;
    bool ValidateFields() override;
    void StoreFields() override;

private:
    CFileElement* m_pFileBox;
    // Null until OnInitDialog creates it.
    CSpinEdit* m_pSize = nullptr;
};
