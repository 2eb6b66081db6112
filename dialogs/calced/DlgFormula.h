#pragma once

#include <memory>

#include "CalcSheetPage.h"

class CCalcEditorHelper;
class CEditFormula;
class CFormElementContainer;
class CFormulaFunctions;
class CScrollButtonCtrl;
class QGroupBox;
class QLabel;

// "Edit the Formula": the formula box with buttons for the form's fields, a
// key pad and the formula functions, and the check of the formula. The
// formula reaches the working copy when it validates; the page cannot be
// left, and OK does not close the sheet, while it does not.
class CDlgFormula : public CCalcSheetPage
{
    Q_OBJECT
public:
    static constexpr int IDD = 6330;

    // state is borrowed.
    explicit CDlgFormula(CCalcEditorHelper* state, QWidget* parent = nullptr);
    ~CDlgFormula() override;

    // Replaces the formula box's selection (undoable) and gives it the focus.
    void Insert(const QString& text);
    void AddFormElements();
    void AddFunctionButtons();
    void OnElementButtonPress(unsigned id);
    void OnFunctionButtonPress(unsigned id);
    // The formula box checked: the message line tells the result; a valid
    // formula becomes the working copy's, an error is selected.
    bool ValidateFormula();
    bool OnKillActive() override;
    void OnOK() override;
    void OnStaticFuncRef();

    CScrollButtonCtrl* GetFieldStrip() const { return m_pFieldStrip; }
    CScrollButtonCtrl* GetFunctionStrip() const { return m_pFunctionStrip; }
    CEditFormula* GetFormulaBox() const { return m_pFormula; }

protected:
    bool OnInitDialog() override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void OnKeyPadButton(int id);
    QGroupBox* CreateKeyPad();
    // The strips lie over their placeholders, which the layout places.
    void PlaceStrips();

    CCalcEditorHelper* m_pState;
    CFormElementContainer* m_pContainer;
    std::unique_ptr<CFormulaFunctions> m_pFunctions;
    CScrollButtonCtrl* m_pFieldStrip = nullptr;
    CScrollButtonCtrl* m_pFunctionStrip = nullptr;
    CEditFormula* m_pFormula = nullptr;
    QLabel* m_pPos = nullptr;
    QLabel* m_pMessage = nullptr;
    QWidget* m_pFieldsPlaceholder = nullptr;
    QWidget* m_pFunctionsPlaceholder = nullptr;
};
