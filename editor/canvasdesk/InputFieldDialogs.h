#pragma once

#include "DlgImageSelect.h"
#include "FormElementPropertyDlg.h"
#include "PropsDlgTabbed.h"
#include "canvasdeskids.h"

#include <memory>

#include "DiagramEntity.h"

class CDiagramEntity;
class CFormData;
class CLocaleInfo;
class CXEdit;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

// What the property dialogs of the input fields share: the name edit at the
// top, the dialog's own controls under it and the Close button (IDOK) at the
// bottom. Closing checks the name; the dialog's help page opens on F1.
class CInputFieldDlg : public CFormElementPropertyDlg
{
    Q_OBJECT
public:
    QLineEdit* GetNameEdit() const { return m_name; }
    QString GetHelpFileName() override { return m_helpFile; }
    bool Validate() override;

protected:
    // nameHint: the text under the name edit; empty for none.
    CInputFieldDlg(int templateId, const QString& caption, const QString& closeText, const QString& helpFile,
                   const QString& nameHint, IValidationErrorHandler* handler, QWidget* parent);
    void OnInitDialog() override;
    // The dialog's controls under the name edit.
    virtual void AddControls(QVBoxLayout* body) = 0;
    // A check box of the dialog, with its hint under it when given.
    QCheckBox* AddCheckBox(QVBoxLayout* body, int id, const QString& text, const QString& hint = QString());
    // An edit beside its label, with its hint under it when given.
    template <class TEdit>
    TEdit* AddEdit(QVBoxLayout* body, int id, const QString& label, const QString& hint = QString());

private:
    QString m_caption;
    QString m_closeText;
    QString m_helpFile;
    QString m_nameHint;
    QLineEdit* m_name = nullptr;
};

// "Textbox Properties": name, default value, password and auto-hide; the
// size of the text box stays as it is.
class CPropsDlgTextBox : public CInputFieldDlg
{
    Q_OBJECT
public:
    static constexpr int IDD = IDD_PROPS_TEXTBOX;
    explicit CPropsDlgTextBox(IValidationErrorHandler* handler, QWidget* parent = nullptr);
    bool Load(CFormElement* element) override;
    bool Save(CFormElement* element, CVisualFormElement* object) override;

protected:
    void AddControls(QVBoxLayout* body) override;

private:
    QLineEdit* m_value = nullptr;
    QCheckBox* m_password = nullptr;
    QCheckBox* m_autoHide = nullptr;
};

// "Multiline Properties": name, default text and auto-hide.
class CPropsDlgMultiline : public CInputFieldDlg
{
    Q_OBJECT
public:
    static constexpr int IDD = IDD_PROPS_MULTILINE;
    explicit CPropsDlgMultiline(IValidationErrorHandler* handler, QWidget* parent = nullptr);
    bool Load(CFormElement* element) override;
    bool Save(CFormElement* element, CVisualFormElement* object) override;

protected:
    void AddControls(QVBoxLayout* body) override;

private:
    QPlainTextEdit* m_text = nullptr;
    QCheckBox* m_autoHide = nullptr;
};

// "Decimal Field Properties": name, default value and right alignment;
// "Right Align" shows on the canvas at once.
class CPropsDlgDecimalField : public CInputFieldDlg
{
    Q_OBJECT
public:
    static constexpr int IDD = IDD_PROPS_DECIMAL;
    // The default value is shown and taken as the document's culture writes numbers.
    CPropsDlgDecimalField(IValidationErrorHandler* handler, CFormData* document, QWidget* parent = nullptr);
    bool Load(CFormElement* element) override;
    bool Save(CFormElement* element, CVisualFormElement* object) override;

protected:
    void AddControls(QVBoxLayout* body) override;

private:
    // Default value and alignment into element; false when the default
    // value is no number as the form writes numbers.
    bool StoreValues(CFormElement* element);
    const CLocaleInfo* Locale() const;

    CFormData* m_document = nullptr;
    QLineEdit* m_value = nullptr;
    QCheckBox* m_rightAlign = nullptr;
};

// "Hidden Field Properties": name and value.
class CPropsDlgHiddenField : public CInputFieldDlg
{
    Q_OBJECT
public:
    static constexpr int IDD = IDD_PROPS_HIDDEN;
    explicit CPropsDlgHiddenField(IValidationErrorHandler* handler, QWidget* parent = nullptr);
    bool Load(CFormElement* element) override;
    bool Save(CFormElement* element, CVisualFormElement* object) override;

protected:
    void AddControls(QVBoxLayout* body) override;

private:
    QLineEdit* m_value = nullptr;
};

// "File Uploadbox Properties" of the single file field: the name, and a link
// to the help page that recommends the newer upload box.
class CPropsDlgFileUpload : public CInputFieldDlg
{
    Q_OBJECT
public:
    static constexpr int IDD = IDD_PROPS_FILEUPLOAD;
    explicit CPropsDlgFileUpload(IValidationErrorHandler* handler, QWidget* parent = nullptr);
    bool Load(CFormElement* element) override;
    bool Save(CFormElement* element, CVisualFormElement* object) override;

protected:
    void AddControls(QVBoxLayout* body) override;
    bool event(QEvent* event) override;
};

// "Calculation Field Properties": name, formula (written here or in the
// formula editor) and four flags. The element changes only when the dialog
// saves.
class CPropsDlgCalcField : public CInputFieldDlg
{
    Q_OBJECT
public:
    static constexpr int IDD = IDD_PROPS_CALCFIELD;
    // document is borrowed.
    CPropsDlgCalcField(IValidationErrorHandler* handler, CFormData* document, QWidget* parent = nullptr);
    bool Load(CFormElement* element) override;
    bool Save(CFormElement* element, CVisualFormElement* object) override;
    // "Edit Formula ...": the formula editor, modally; a new formula it
    // accepts goes into the formula edit.
    void OnEditFormula();

protected:
    void AddControls(QVBoxLayout* body) override;

private:
    CFormData* m_document;
    QLineEdit* m_formula = nullptr;
    QCheckBox* m_hidden = nullptr;
    QCheckBox* m_readOnly = nullptr;
    QCheckBox* m_currency = nullptr;
    QCheckBox* m_rightAlign = nullptr;
};

// "Date Picker": name, smart init value, year range and the calendar icon,
// picked with the image chooser and at most 80 by 80 pixels.
class CPropsDlgDatePicker : public CInputFieldDlg, public IDlgImageSelectNotifications
{
    Q_OBJECT
public:
    static constexpr int IDD = IDD_PROPS_DATEPICKER;
    static constexpr int kMaxIconSize = 80;
    explicit CPropsDlgDatePicker(IValidationErrorHandler* handler, QWidget* parent = nullptr);
    ~CPropsDlgDatePicker() override;

    bool Load(CFormElement* element) override;
    bool Validate() override;
    bool Save(CFormElement* element, CVisualFormElement* object) override;
    void OnImageChanged(QString& fileName) override;
    CDlgImageSelect* GetImageChooser() const { return m_chooser.get(); }
    // Whether path names a picture of at most 80 by 80 pixels; a refusal
    // tells the user why when messages is set.
    static bool CheckIcon(const QString& path, bool messages);

protected:
    void AddControls(QVBoxLayout* body) override;
    void OnInitDialog() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<CDlgImageSelect> m_chooser;
    CXEdit* m_smartInit = nullptr;
    CXEdit* m_yearRange = nullptr;
    QWidget* m_iconPlace = nullptr;
};

// The "General" page of the newer upload box: its name.
class CPageUploadGeneral : public CPropsPageBase
{
    Q_OBJECT
public:
    explicit CPageUploadGeneral(IValidationErrorHandler* handler);
    bool Load(CFormElement* element) override;
    // The name, trimmed, when it changed and the checker allows it; false on
    // a refusal, the element left as it was.
    bool Save(CFormElement* element) override;
    bool Validate(IValidationErrorHandler* handler) override;

protected:
    void OnInitDialog() override;

private:
    QLineEdit* m_name = nullptr;
};

// The "Labels" page of the newer upload box: the upload button, drop zone
// and error box labels. The button label reaches the canvas as it is typed.
class CPageUploadLabels : public CPropsPageBase
{
    Q_OBJECT
public:
    CPageUploadLabels();
    bool Load(CFormElement* element) override;
    bool Save(CFormElement* element) override;
    // The button label must not be blank.
    bool Validate(IValidationErrorHandler* handler) override;

protected:
    void OnInitDialog() override;

private:
    CXEdit* m_button = nullptr;
    CXEdit* m_dropzone = nullptr;
    CXEdit* m_errorbox = nullptr;
};

// "File Uploadbox Properties" of the newer upload box: its two pages.
class CPropsDlgFileUploadEx : public CPropsDlgTabbed
{
    Q_OBJECT
public:
    static constexpr int IDD = IDD_PROPS_FILEUPLOADEX;
    explicit CPropsDlgFileUploadEx(IValidationErrorHandler* handler, QWidget* parent = nullptr);
    ~CPropsDlgFileUploadEx() override;

    void AddPages(QTabWidget* sheet) override;
    void ConnectPages() override;
    QString GetTitle() override;
    QString GetHelpFileName() override;
    // Both pages save; false when the general page refuses the name.
    bool Save(CFormElement* element, CVisualFormElement* object) override;

private:
    CPageUploadGeneral* m_general = nullptr;
    CPageUploadLabels* m_labels = nullptr;
};
