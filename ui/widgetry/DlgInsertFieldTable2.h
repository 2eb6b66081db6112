#pragma once

#include <QString>

#include "DialogBase.h"

class CFormData;
class CQletButton;
class CXMultiLineEdit;
class QCheckBox;
class QLabel;
class QRadioButton;

// The field table of a mail or page template: either the processor's
// automatic table of the non-blank fields, or a text in the simple table
// syntax ("---" headings, "name<TAB>| %field%" rows) generated page by page
// and edited here.
class CDlgInsertFieldTable2 : public CDialogBase
{
    Q_OBJECT
public:
    static constexpr int IDD = 2662;
    static constexpr const char* kPlacementKey = "DlgInsertFieldTable2";
    static constexpr const char* kNonBlankFieldTable = "%_bvn_non_blank_field_table_%";

    // includeSpecialFields: a "More Info:" section of the stored special
    // fields; extraText: appended to the generated text.
    CDlgInsertFieldTable2(CFormData* form, bool includeSpecialFields, const QString& extraText,
                          QWidget* parent = nullptr);
    ~CDlgInsertFieldTable2() override;

    // The table text; before the dialog is shown, with page numbers and
    // without page titles.
    QString GenerateFieldsMx();
    // After OK: the table text (LF line ends) or the automatic table's variable.
    QString GetFieldTemplate() const { return m_strFieldTemplate; }
    bool IsAutoNonBlankField() const { return m_nChoice == 0; }

public slots:
    void accept() override;
    void reject() override;

protected:
    bool OnInitDialog() override;

private:
    void UpdateControls();
    void OnRegenerate();
    void OnInsertField();

    CFormData* m_pForm;
    bool m_bIncludeSpecialFields;
    QString m_strExtraText;
    int m_nChoice = 1;
    QString m_strFieldTemplate;
    QRadioButton* m_pAutoTable = nullptr;
    QRadioButton* m_pFormatted = nullptr;
    CXMultiLineEdit* m_pTable = nullptr;
    CQletButton* m_pInsertField = nullptr;
    QLabel* m_pSyntax = nullptr;
    QLabel* m_pSample = nullptr;
    QCheckBox* m_pPageNumbers = nullptr;
    QCheckBox* m_pPageTitles = nullptr;
    CQletButton* m_pRegenerate = nullptr;
};
