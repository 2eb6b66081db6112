#pragma once

#include <QHash>
#include <QString>

#include "XPropertySheet.h"

class CFormData;
class CQletHyperLink;
class CQuilletPage;

// The base of the create-form page's tabs: a white property page on the form
// document. Load and Store do nothing while the tab has no window (a tab's
// window is made when the tab is first shown). A change of tab loads the tab
// that becomes active (OnSetActive) and stores the one left (OnKillActive).
class CCreatePageTab : public CXPropertyPage
{
    Q_OBJECT
public:
    // formData and owner are borrowed; owner, when given, is told of choices
    // that decide later steps.
    CCreatePageTab(unsigned templateId, const QString& caption, CFormData* formData,
                   CQuilletPage* owner = nullptr);
    ~CCreatePageTab() override;

    void Load();
    void Store();
    virtual void OnSetActive();
    bool OnKillActive() override;

protected:
    virtual void DoLoad() = 0;
    virtual void DoStore() = 0;
    // Stores the tab and tells the step list that later steps may have
    // changed.
    void StoreAndTriggerSequenceChange();
    // A "more info ..." link in container (this tab or a group box on it)
    // that opens helpPage; an empty helpPage gives a link without a command.
    CQletHyperLink* AddHelpLink(unsigned id, const QString& text, const QString& helpPage,
                                QWidget* container);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void customEvent(QEvent* event) override;

    CFormData* m_pFormData;

private:
    bool OnLinkCommand(int id);

    CQuilletPage* m_pOwner;
    QHash<int, QString> m_helpPages;
};
