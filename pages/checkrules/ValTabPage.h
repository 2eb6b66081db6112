#pragma once

#include "ValPage.h"
#include "XPropertySheet.h"

class CFormElement;
class CValidationUpdateInterface;

// A tab of the textbox and number-field sheets: a white property page that
// reports the user's changes to its sink, never while it writes loaded values
// into its controls.
class CValTabPage : public CXPropertyPage
{
    Q_OBJECT
public:
    CValTabPage(unsigned templateId, const QString& tabText);
    ~CValTabPage() override;

    void SetUpdateSink(CValidationUpdateInterface* sink) { m_pUpdateSink = sink; }
    // Takes the element's rules; the controls follow when the tab exists.
    virtual void LoadRules(CFormElement* element) = 0;
    // Stores the controls into the element's rules; nothing when the tab was
    // never shown.
    virtual void SaveRules(CFormElement* element);

protected:
    void ReportChange();
    // A tab made while shown lays out its new controls at once.
    void showEvent(QShowEvent* event) override;

    int m_bLoading = 0;

private:
    CValidationUpdateInterface* m_pUpdateSink = nullptr;
};

// The sheet of such tabs inside a page: leaving a tab asks it first, and a
// tab that refuses (OnKillActive) stays chosen.
class CValidationSheet : public CXPropertySheet
{
    Q_OBJECT
public:
    explicit CValidationSheet(const QString& caption);
    ~CValidationSheet() override;

    // Whether the shown tab lets itself be left (it tells the user why not).
    bool CanLeaveShownTab();

private:
    void OnTabChanged(int index);

    int m_nShownTab = 0;
    bool m_bTurningBack = false;
};
