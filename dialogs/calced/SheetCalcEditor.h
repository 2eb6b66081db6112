#pragma once

#include <QString>

#include <memory>

#include "PropertySheet.h"

class CCalcEditorHelper;
class CCalcField;
class CDlgFormula;
class CFormData;
class CPageActivation;
class CPageValueMaps;

// "Formula Editor": the formula of a calculated field and the value maps of
// the lists it uses, edited on a working copy that reaches the field only
// with OK. The caller runs it with DoModal and deletes it.
class CSheetCalcEditor : public CPropertySheet
{
    Q_OBJECT
public:
    // formData and field are borrowed; startPage 0 is the formula page, 1 the
    // value maps.
    CSheetCalcEditor(CFormData* formData, CCalcField* field, QWidget* parent = nullptr,
                     unsigned startPage = 0);
    ~CSheetCalcEditor() override;

    // The working copy's formula: after OK, the one accepted.
    QString GetFormula() const;

    CDlgFormula* GetFormulaPage() const { return m_pFormulaPage.get(); }
    CPageValueMaps* GetValueMapsPage() const { return m_pValueMapsPage.get(); }

protected:
    bool OnInitDialog() override;

private:
    std::unique_ptr<CCalcEditorHelper> m_pState;
    std::unique_ptr<CDlgFormula> m_pFormulaPage;
    std::unique_ptr<CPageValueMaps> m_pValueMapsPage;
    CPageActivation* m_pActivation;
};
