#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>

#include <memory>

#include "AbstractPage.h"

class QLabel;
class CDlgGenericWizard;
class CGenericWizardPage;
class CWizSheetHandler;
class CWizStepView;

// Told once, at the end of the wizard's initialisation.
class IDlgGenericWizard
{
public:
    virtual void OnWizardInit(CDlgGenericWizard* wizard) = 0;

protected:
    ~IDlgGenericWizard() = default;
};

// The ready-made modal wizard: a step list on the left, the pages on the right
// and Back, Next, Finish and Cancel below them. The caller adds its pages
// (it keeps them and destroys them after the dialog), runs DoModal and reads
// the pages. Only Finish with the current page accepted ends it with OK; Enter
// never closes it; Cancel closes it without saving the current page.
class CDlgGenericWizard : public QDialog, public CWizsheetUIInterface
{
    Q_OBJECT
public:
    static constexpr int IDD = 2587;
    static constexpr int IDC_STEPS_AREA = 2592;
    static constexpr int IDC_PAGE_AREA = 2591;
    static constexpr int IDC_BUTTON_BACK = 2588;
    static constexpr int IDC_BUTTON_NEXT = 2590;
    static constexpr int IDC_BUTTON_FINISH = 2589;
    static constexpr int IDC_BUTTON_CANCEL = 2;
    // The step list's id: the first pane of a frame.
    static constexpr int IDC_STEP_VIEW = 0xE900;
    // Pages end this far above the buttons.
    static constexpr int kPageBottomGap = 10;

    explicit CDlgGenericWizard(const QString& title, QWidget* parent = nullptr);
    ~CDlgGenericWizard() override;

    // Appends a page; null is ignored. All pages are added before the dialog
    // runs.
    void AddPage(CGenericWizardPage* page);
    void SetCallback(IDlgGenericWizard* callback) { m_pCallback = callback; }
    QString GetPageEnabledStates() const;
    // Runs the wizard modally through the prompt service; QDialog::Accepted
    // only after Finish.
    int DoModal();

    CWizSheetHandler* GetSheetHandler() const { return m_pSheetHandler.get(); }
    CWizStepView* GetStepView() const { return m_pStepView; }

    QWidget* GetUIHandle() override;
    void GetTopPosForPages(int* x, int* y) override;
    // Also enables Finish.
    void DisableNextButton() override;
    void DisableBackButton() override;
    void EnableBackButton() override;
    void EnableNextButton() override;
    QPushButton* GetButton(EButtonType type) override;
    // The caption: the wizard's title, " : " and the page's title.
    void UpdateTitle(unsigned iconBitmapId, const QString& title) override;

    // The first show initialises the dialog (OnInitDialog).
    void setVisible(bool visible) override;

protected:
    // Builds the controls, creates the pages, the step list, and fits the
    // dialog to the largest page.
    virtual bool OnInitDialog();
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void FitToPages();
    void OnBack();
    void OnNext();
    void OnFinish();

    QString m_strTitle;
    CWizStepView* m_pStepView = nullptr;
    std::unique_ptr<CWizSheetHandler> m_pSheetHandler;
    IDlgGenericWizard* m_pCallback = nullptr;
    // The pages given, to hand them back to their owner when the dialog goes.
    QList<QPointer<CGenericWizardPage>> m_arrPages;
    bool m_bInitialized = false;
    bool m_bCentreWhenShown = false;

    QLabel* m_pStepsArea = nullptr;
    QLabel* m_pPageArea = nullptr;
    QPushButton* m_pBtnBack = nullptr;
    QPushButton* m_pBtnNext = nullptr;
    QPushButton* m_pBtnFinish = nullptr;
    QPushButton* m_pBtnCancel = nullptr;
};
