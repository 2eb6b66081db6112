#pragma once

#include <QSize>
#include <QWidget>

#include "FormElementPropertyDlg.h"
#include "VisualElementInterfaces.h"
#include "canvasdeskids.h"

class CFormData;
class QLabel;
class QPushButton;
class QTabWidget;

// A page of a tabbed property dialog: it loads, checks and saves its own part
// of the element. The page builds its controls when it is first shown (its
// window exists from then on); a page never shown is neither loaded nor
// saved.
class CPropsPageBase : public QWidget
{
    Q_OBJECT
public:
    // caption is the tab's text; size the page's own size.
    CPropsPageBase(int templateId, const QString& caption, const QSize& size, CFormData* document,
                   IValidationErrorHandler* handler);
    ~CPropsPageBase() override;

    virtual bool Validate(IValidationErrorHandler* handler);
    virtual bool Load(CFormElement* element);
    virtual bool Save(CFormElement* element);
    // The page is shown: built on the first time, then loaded when it has an
    // element.
    virtual bool OnSetActive();
    // The page is left: it saves when its window exists.
    virtual bool OnKillActive();

    int GetTemplateId() const { return m_templateId; }
    QSize GetPageSize() const { return m_size; }
    bool IsCreated() const { return m_created; }
    CFormElement* GetElement() const { return m_element; }
    CFormData* GetFormData() const { return m_document; }
    IValidationErrorHandler* GetErrorHandler() const { return m_errorHandler; }
    void SetParentDlg(IParentDlg* parent) { m_parent = parent; }
    // Keeps the element and loads the page when its window exists.
    void SetElementAndLoad(CFormElement* element);
    // For the change handlers of the controls: saves and tells the dialog,
    // except while the page loads (its own filling is no change).
    void ApplyChange();

protected:
    // Builds the controls; called once, on the first show.
    virtual void OnInitDialog();
    bool IsLoading() const { return m_loading; }

private:
    void LoadPage();

    int m_templateId;
    QSize m_size;
    CFormElement* m_element = nullptr;
    CFormData* m_document;
    IParentDlg* m_parent = nullptr;
    bool m_loading = false;
    bool m_created = false;
    IValidationErrorHandler* m_errorHandler;
};

// A property dialog whose controls live on the pages of a sheet of tabs. It
// owns its pages; each opening loads every page whose window exists, a page
// is loaded when it is first shown, closing saves the pages that exist.
class CPropsDlgTabbed : public CFormElementPropertyDlg, public IParentDlg
{
    Q_OBJECT
public:
    static constexpr int IDD = IDD_PROPS_TABBED;

    CPropsDlgTabbed(CFormData* document, IValidationErrorHandler* handler, QWidget* parent = nullptr);
    ~CPropsDlgTabbed() override;

    CFormData* GetFormData() const { return m_document; }
    QTabWidget* GetSheet() const { return m_sheet; }
    int GetPageCount() const;
    CPropsPageBase* GetPage(int index) const;

    // Adds the pages to the sheet (sheet->addTab).
    virtual void AddPages(QTabWidget* sheet);
    // Makes this dialog every page's parent.
    virtual void ConnectPages();
    // The caption; empty keeps "Properties".
    virtual QString GetTitle();

    // Every page in order; false at the first that refuses.
    bool Validate() override;
    bool Load(CFormElement* element) override;
    bool Save(CFormElement* element, CVisualFormElement* object) override;
    // Redraws the canvas at once.
    void OnUpdate() override;

protected:
    // A tabbed dialog of its own template, with its placeholder and the text
    // of its Close button.
    CPropsDlgTabbed(int templateId, int placeholderId, const QString& closeText, CFormData* document,
                    IValidationErrorHandler* handler, QWidget* parent);
    void OnInitDialog() override;

private:
    void OnTabChanged(int index);
    // The Close button below the sheet's right end, and the dialog's size
    // around the two.
    void PlaceSheetAndButton();
    // A page whose controls need more room than its declared size (a style
    // box wider than the page) widens the sheet and the dialog.
    void FitSheetToPages();

    int m_placeholderId = IDC_PROPS_PLACEHOLDER;
    QString m_closeText = QStringLiteral("&Close");
    QTabWidget* m_sheet = nullptr;
    QLabel* m_placeholder = nullptr;
    QPushButton* m_close = nullptr;
    CFormData* m_document;
    int m_activeIndex = -1;
};
