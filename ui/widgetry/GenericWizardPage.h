#pragma once

#include <QWidget>

#include "AbstractPage.h"
#include "FocusPlace.h"

// The page base of the generic wizard: a child widget with a default for every
// page operation, so that a page overrides only what it needs (usually
// Validate, Save, Load, GetTitle, GetLabel, IsPageEnabled) and builds its
// controls in OnInitDialog. The page's objectName is its template id.
class CGenericWizardPage : public QWidget, public CAbstractPage
{
    Q_OBJECT
public:
    explicit CGenericWizardPage(unsigned templateId);
    ~CGenericWizardPage() override;

    unsigned GetTemplateID() const { return m_nTemplateID; }

    // Makes the page a child of parent and builds its controls the first
    // time; a page that sets no size of its own takes its layout's.
    virtual bool Create(QWidget* parent);

    int Create(QWidget* host, int x, int y, CWizsheetUIInterface* ui) override;
    void Show() override;
    void Hide() override;
    int Validate(int goingBack) override;
    void Save(CAbstractDataStore* store) override;
    // Marks the page reachable by its step and repaints the host, whose step
    // list shows that.
    void Load(CAbstractDataStore* store) override;
    void OnDeactivate() override;
    int IsPageEnabled() override;
    QString GetLabel() override;
    int IsCurrentlyShown() override;
    void SetPageEventSink(CAbstractPageEventSink* sink) override;
    int IsNavigationEnabled() override;
    unsigned GetIconBitmapID() override;
    QString GetTitle() override;
    QString GetHelpFileName() override;
    void GrabFocus() override;
    void ReSize(const CRect& rect) override;
    void GetSize(int& width, int& height) override;

    // Tells the sink (the step list) that the set of enabled pages may have
    // changed.
    void TriggerPageSequenceChangeEvent();
    CWizsheetUIInterface* GetSheetInterface() const { return m_pSheetInterface; }

    // Opens the on-line help page helpFileName; false, and nothing opens, for
    // an empty name.
    static bool ShowHelpTopic(const QString& helpFileName);

protected:
    // Builds the page's controls; called once, by Create.
    virtual bool OnInitDialog();
    // F1 shows the page's help page when it names one.
    void keyPressEvent(QKeyEvent* event) override;

private:
    unsigned m_nTemplateID;
    int m_bShown = 0;
    int m_bNavigationEnabled = 0;
    CAbstractPageEventSink* m_pEventSink = nullptr;
    CWizsheetUIInterface* m_pSheetInterface = nullptr;
    bool m_bCreated = false;
};

