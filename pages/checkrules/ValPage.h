#pragma once

#include <QWidget>

#include "WhiteSurface.h"

class CFormData;
class CFormElement;
class CValidation;
class CValidationUpdateInterface;

// The base of the validation detail pages: a white child window that reads an
// element's rules into its controls, writes them back and reports each change
// the user makes to its sink. Writing loaded values into the controls happens
// with m_bLoading set, so that it reaches no sink.
class CValPage : public QWidget, public CWhiteSurface
{
    Q_OBJECT
public:
    explicit CValPage(unsigned templateId);
    ~CValPage() override;

    unsigned GetTemplateID() const { return m_nTemplateID; }

    // Keeps sink (borrowed), places the page as a child of parent at the
    // placeholder's top-left corner with its own size, hides the placeholder
    // and hides the page (HidePage). Nonzero on success.
    virtual int Create(QWidget* parent, QWidget* placeholder, CValidationUpdateInterface* sink);
    virtual void ShowPage();
    virtual void HidePage();
    virtual int LoadForm(CFormData* form);
    virtual int LoadValidation(CValidation* validation);
    virtual int LoadElement(CFormElement* element);
    virtual int SaveForm(CFormData* form);
    virtual int SaveValidation(CValidation* validation);
    virtual int SaveElement(CFormElement* element);
    // Whether the page lets the user go elsewhere; a page that does not tells
    // why.
    virtual bool CanLeave() { return true; }

    bool IsLoading() const { return m_bLoading != 0; }

protected:
    // Builds the controls; called once by Create.
    virtual void CreateControls();
    // Reports a change to the sink unless the page is loading.
    void ReportChange();
    // Gives the keyboard focus to the program's main window, when there is
    // one, so that it does not stay in a page being hidden.
    static void FocusMainWindow();

    int m_bLoading = 0;
    CValidationUpdateInterface* m_pUpdateSink = nullptr;

private:
    unsigned m_nTemplateID;
    bool m_bCreated = false;
};

// Sets a page's loading flag for a scope.
class CValPageLoadingScope
{
public:
    explicit CValPageLoadingScope(int& loading) : m_loading(loading), m_previous(loading) { m_loading = 1; }
    ~CValPageLoadingScope() { m_loading = m_previous; }
    CValPageLoadingScope(const CValPageLoadingScope&) = delete;
    CValPageLoadingScope& operator=(const CValPageLoadingScope&) = delete;

private:
    int& m_loading;
    int m_previous;
};
