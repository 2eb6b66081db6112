/*
 * Declares the dialog for a multi-line text box, built on the shared add-element dialog.
 */
#pragma once

#include "DlgAddElement.h"

class CMultilineTextElement;
class CSpinEdit;
class QPlainTextEdit;

// A multi-line text box: rows, columns and the default text.
class CDlgAddMultiline : public CDlgAddElement
{
    Q_OBJECT
public:
    static constexpr int IDD = 1231;

    CDlgAddMultiline(CMultilineTextElement* element, CErrorHandler* handler, QWidget* parent = nullptr);
    ~CDlgAddMultiline() override;
    QString GetHelpPageFileName() override { return QStringLiteral("add-multiline-box.html"); }

protected:
    bool OnInitDialog() override;
    // Returns false after showing a message if rows or columns are under 1; StoreFields does not
    // check the values again.
    bool ValidateFields() override;
    void StoreFields() override;

private:
    CMultilineTextElement* m_pMultiline;
    CSpinEdit* m_pRows = nullptr;
    CSpinEdit* m_pColumns = nullptr;
    QPlainTextEdit* m_pDefaultText = nullptr;
};
