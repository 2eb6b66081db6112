#pragma once

#include "PropsDlgTabbed.h"
#include "StyleHelper.h"

class CElementStyleEditor;
class CExpanderControl;
class CFormData;
class QCheckBox;
class QLabel;

// The "Style" page of a tabbed element dialog: the element's own style
// editor in a pane host, and optionally the choice of the form's global style
// instead. Every change reaches the element and the canvas at once.
class CPageStyleTab : public CPropsPageBase, public IStyleUpdateReceiver
{
    Q_OBJECT
public:
    // globalStyleOption: show and use "Use the global style".
    CPageStyleTab(CFormData* document, bool globalStyleOption);
    ~CPageStyleTab() override;

    bool Load(CFormElement* element) override;
    bool Save(CFormElement* element) override;
    void OnStyleUpdate() override;

    CExpanderControl* GetPaneHost() const { return m_pHost; }
    CElementStyleEditor* GetStyleEditor() const { return m_pEditor; }

protected:
    void OnInitDialog() override;

private:
    void SaveStyle();
    void UpdateVisibility();

    bool m_bGlobalStyleOption;
    CExpanderControl* m_pHost;
    CElementStyleEditor* m_pEditor = nullptr;
    QCheckBox* m_pUseGlobal = nullptr;
};

// The style dialog of the lines: the element's style editor alone.
class CPropsDlgStyle : public CFormElementPropertyDlg, public IStyleUpdateReceiver
{
    Q_OBJECT
public:
    CPropsDlgStyle(CFormData* document, QWidget* parent = nullptr);
    ~CPropsDlgStyle() override;

    // The caption; empty keeps "Style".
    void SetTitle(const QString& title) { m_strTitle = title; }
    bool Load(CFormElement* element) override;
    using CFormElementPropertyDlg::Load;
    bool Save(CFormElement* element, CVisualFormElement* object) override;
    using CFormElementPropertyDlg::Save;
    bool Validate() override;
    void OnStyleUpdate() override;

    CExpanderControl* GetPaneHost() const { return m_pHost; }
    CElementStyleEditor* GetStyleEditor() const { return m_pEditor; }

protected:
    void OnInitDialog() override;

private:
    QString m_strTitle;
    QLabel* m_pPlaceholder = nullptr;
    CExpanderControl* m_pHost;
    CElementStyleEditor* m_pEditor = nullptr;
    CFormData* m_pDocument;
};

// Puts host over the whole placeholder in placeholder's layout, the
// placeholder hidden.
void BvnPutHostOverPlaceholder(QWidget* placeholder, CExpanderControl* host);
