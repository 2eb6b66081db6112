/*
 * Builds a two-page sheet in which both pages work on one shared helper, the same one the finished
 * formula is read from. The activation object starts once the dialog is initialised and is
 * suspended before the pages are destroyed.
 */
#include "SheetCalcEditor.h"

#include <QPushButton>

#include "CalcEditorHelper.h"
#include "DlgFormula.h"
#include "PageValueMaps.h"

CSheetCalcEditor::CSheetCalcEditor(CFormData* formData, CCalcField* field, QWidget* parent,
                                   unsigned startPage)
    : CPropertySheet(QStringLiteral("Formula Editor"), parent, int(startPage)),
      m_pState(std::make_unique<CCalcEditorHelper>(formData, field)),
      m_pFormulaPage(std::make_unique<CDlgFormula>(m_pState.get())),
      m_pValueMapsPage(std::make_unique<CPageValueMaps>(m_pState.get())),
      m_pActivation(new CPageActivation(GetTabControl()))
{
    AddPage(m_pFormulaPage.get());
    AddPage(m_pValueMapsPage.get());
    GetButton(kApplyNowId)->hide();
}

// The pages go before the sheet, and their going is no change of page.
CSheetCalcEditor::~CSheetCalcEditor()
{
    // Has to be in the body: members are destroyed after it, in reverse order, so the pages go
    // first and m_pState, which they point to, last.
    m_pActivation->Suspend();
}

QString CSheetCalcEditor::GetFormula() const
{
    return m_pState->GetFormula();
}

bool CSheetCalcEditor::OnInitDialog()
{
    const bool result = CPropertySheet::OnInitDialog();
    m_pActivation->Start();
    return result;
}
