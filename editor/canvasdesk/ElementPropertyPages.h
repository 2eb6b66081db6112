#pragma once

#include "ButtonPanes.h"
#include "ElementPageIds.h"
#include "PropertySheet.h"
#include "PropsDlgTabbed.h"

class CPageButtonCommon;
class CPageStyleTab;
class CXEdit;
class CXMultiLineEdit;
class QButtonGroup;
class QComboBox;

// The pages of the tabbed element dialogs of the box, the custom widget, the
// field label and the page progress box, and the dialog of the save-and-close
// button.

// The box's title; typing reaches the canvas at once.
class CPageBoxGeneral : public CPropsPageBase
{
    Q_OBJECT
public:
    explicit CPageBoxGeneral(CFormData* document);
    bool Load(CFormElement* element) override;
    bool Save(CFormElement* element) override;

protected:
    void OnInitDialog() override;

private:
    CXEdit* m_pTitle = nullptr;
};

// The custom widget's HTML code and its name; a refused name keeps the dialog
// open.
class CPageCustomHTML : public CPropsPageBase
{
    Q_OBJECT
public:
    CPageCustomHTML(CFormData* document, IValidationErrorHandler* handler);
    bool Load(CFormElement* element) override;
    // The code, then the name: false without a checker or when it refuses.
    bool Save(CFormElement* element) override;
    bool Validate(IValidationErrorHandler* handler) override;

protected:
    void OnInitDialog() override;

private:
    CXMultiLineEdit* m_pHTML = nullptr;
    CXEdit* m_pName = nullptr;
};

// The custom widget's script file, style sheet and start-up code.
class CPageCustomScript : public CPropsPageBase
{
    Q_OBJECT
public:
    explicit CPageCustomScript(CFormData* document);
    bool Load(CFormElement* element) override;
    bool Save(CFormElement* element) override;

protected:
    void OnInitDialog() override;

private:
    CXEdit* m_pScript = nullptr;
    CXEdit* m_pStyleSheet = nullptr;
    CXMultiLineEdit* m_pInitCode = nullptr;
};

// The label's text, the field it belongs to and its alignments.
class CPageLabelGeneral : public CPropsPageBase
{
    Q_OBJECT
public:
    explicit CPageLabelGeneral(CFormData* document);
    bool Load(CFormElement* element) override;
    bool Save(CFormElement* element) override;

    // The name of the field that lies just right of the label on its line,
    // or just below it left-aligned; empty when none.
    QString GuessLabelFor(CFormElement* label);

protected:
    void OnInitDialog() override;

private:
    // The fields and upload boxes of the label's page with their indexes in
    // the container, in container order.
    QList<QPair<int, CFormElement*>> Candidates(CFormElement* label);
    void FillLabelForList(CFormElement* label);
    bool SelectName(const QString& name);
    void OnFind();

    CXMultiLineEdit* m_pText = nullptr;
    QComboBox* m_pLabelFor = nullptr;
    QButtonGroup* m_pHorizontal = nullptr;
    QButtonGroup* m_pVertical = nullptr;
    int m_nHorizontal = 0; // 0 left, 1 centre, 2 right
    int m_nVertical = 0;   // 0 top, 1 middle, 2 bottom
    // The "Label for" item shown on loading (the stored name or the guess)
    // and whether the user chose an item since.
    int m_nLoadedLabelFor = 0;
    bool m_bLabelForChosen = false;
};

// The text inside the progress box; typing reaches the canvas at once.
class CPageProgressGeneral : public CPropsPageBase
{
    Q_OBJECT
public:
    explicit CPageProgressGeneral(CFormData* document);
    bool Load(CFormElement* element) override;
    bool Save(CFormElement* element) override;

protected:
    void OnInitDialog() override;

private:
    CXEdit* m_pText = nullptr;
};

// The form's message after saving: read each time the page shows, written
// back when it is left.
class CPageSaveMessages : public CPropertyPage
{
    Q_OBJECT
public:
    explicit CPageSaveMessages(CFormData* document);
    bool OnSetActive();
    bool OnKillActive() override;

protected:
    bool OnInitDialog() override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    CFormData* m_pDocument;
    CXMultiLineEdit* m_pMessage = nullptr;
};

class CPropsDlgBoxElement2 : public CPropsDlgTabbed
{
    Q_OBJECT
public:
    explicit CPropsDlgBoxElement2(CFormData* document);
    void AddPages(QTabWidget* sheet) override;
};

class CPropsDlgCustomWidget : public CPropsDlgTabbed
{
    Q_OBJECT
public:
    CPropsDlgCustomWidget(CFormData* document, IValidationErrorHandler* handler);
    void AddPages(QTabWidget* sheet) override;
};

class CPropsDlgLabelEx : public CPropsDlgTabbed
{
    Q_OBJECT
public:
    explicit CPropsDlgLabelEx(CFormData* document);
    void AddPages(QTabWidget* sheet) override;
};

class CPropsDlgProgressBox : public CPropsDlgTabbed
{
    Q_OBJECT
public:
    explicit CPropsDlgProgressBox(CFormData* document);
    void AddPages(QTabWidget* sheet) override;
    QString GetTitle() override;
};

// The save-and-close button: the button page (its name fixed) and the
// form's message after saving.
class CPropsDlgSaveButton : public CFormElementPropertyDlg, public IButtonDlg
{
    Q_OBJECT
public:
    static constexpr int IDD = IDD_PROPS_SAVE_BUTTON;
    CPropsDlgSaveButton(CFormData* document, IValidationErrorHandler* handler, QWidget* parent = nullptr);
    ~CPropsDlgSaveButton() override;

    bool Load(CFormElement* element) override;
    using CFormElementPropertyDlg::Load;
    bool Save(CFormElement* element, CVisualFormElement* object) override;
    using CFormElementPropertyDlg::Save;
    bool Validate() override;
    void OnUpdate() override;

    CPropertySheet* GetSheet() const { return m_pSheet; }
    CPageButtonCommon* GetButtonPage() const { return m_pButtonPage; }
    CPageSaveMessages* GetMessagesPage() const { return m_pMessagesPage; }

protected:
    void OnInitDialog() override;

private:
    CPageButtonCommon* m_pButtonPage;
    CPageSaveMessages* m_pMessagesPage;
    CPropertySheet* m_pSheet = nullptr;
};
