#pragma once

#include "ButtonPanes.h"
#include "PropertySheet.h"
#include "SharedElementDlg.h"

class CFormButton;
class IValidationErrorHandler;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTabWidget;

// The page of a submit, reset, next or previous button: its name, its look
// (image button, standard button, custom image or text link, each with its
// pane) and, when offered, the "Loading..." animation. The look, label and
// image are written into the button as the user edits them; the name only
// when the page is saved, after its check passed.
class CPageButtonCommon : public CPropertyPage, public IButtonDlg
{
    Q_OBJECT
public:
    static constexpr unsigned IDD = 1200;
    enum {
        IDC_CHECK_LOADING_ANIMATION = 1207,
        IDC_EDIT_NAME = 1210,
        IDC_RADIO_IMAGE = 1211,
        IDC_RADIO_STANDARD = 1212,
        IDC_RADIO_LINK = 1213,
        IDC_PLACEHOLDER = 1214,
        IDC_RADIO_IMAGE_BUTTON = 1216,
        IDC_FRAME_NAME = 1343,
        IDC_STATIC_NOTE = 1344,
        IDC_STATIC_NAME = 1345,
        IDC_FRAME_LOADING = 1346,
    };
    static constexpr int IDS_RESET_BUTTON_PROPERTIES = 1204;
    static constexpr int IDS_SUBMIT_BUTTON_PROPERTIES = 1205;

    // All borrowed; handler may be null (no name check), owner and button
    // too.
    CPageButtonCommon(IValidationErrorHandler* handler, IButtonDlg* owner, CFormButton* button,
                      bool loadingOption);
    ~CPageButtonCommon() override;

    void SetNameEditable(bool editable);
    void SetHideImageButton(bool hide);
    // Takes element as the button and shows it.
    void InitFormElement(CFormElement* element);
    // A submit button or one of its kinds (next, previous, save and close),
    // or no button yet.
    bool IsSubmitButton();
    virtual bool Validate();
    // Checks the values and writes them, the name included, into element
    // (the page's button). A page never shown stores nothing.
    virtual bool Save(CFormElement* element);

    void OnUpdate() override;

    CDlgEditButton* GetEditButtonPane() const { return m_pEditButton; }
    CDlgEditLink* GetEditLinkPane() const { return m_pEditLink; }
    CDlgSelectImage* GetSelectImagePane() const { return m_pSelectImage; }
    CDlgImageButton* GetImageButtonPane() const { return m_pImageButton; }

protected:
    bool OnInitDialog() override;
    void CreateSubWindows();
    void SetVisualType(int visualType);
    int GetVisualType() const;
    void ShowButtonPage();
    void OnRadioButtonType();
    bool ValidateData();
    void OnBnClickedCheckLoadingAnimation();
    void LoadData();
    void SetButtonTypeChanges();
    // Writes the look, label and image of the shown pane into the button,
    // and tells the owner. The button keeps its name: that is written only
    // by Save.
    void UpdateVisualPart();

private:
    IValidationErrorHandler* m_pHandler;
    IButtonDlg* m_pOwner;
    CFormButton* m_pButton;
    bool m_bLoadingOption;
    bool m_bHideImageButton = false;
    bool m_bNameEditable = true;
    bool m_bLoading = false;

    QGroupBox* m_pNameFrame = nullptr;
    QLineEdit* m_pName = nullptr;
    QRadioButton* m_pRadios[4] = {};
    QCheckBox* m_pLoading = nullptr;
    QGroupBox* m_pLoadingFrame = nullptr;
    CDlgEditLink* m_pEditLink;
    CDlgEditButton* m_pEditButton;
    CDlgSelectImage* m_pSelectImage;
    CDlgImageButton* m_pImageButton;
};

// The dialog of a submit or reset button: the button page in a sheet. From
// the element list it runs modally on the button; on the canvas it is the
// property box of a visual button.
class CDlgAddButton : public CSharedElementDlg, public IButtonDlg
{
    Q_OBJECT
public:
    static constexpr int IDD = 1335;

    // handler, button and visual are borrowed; button is null on the canvas.
    CDlgAddButton(IValidationErrorHandler* handler, CFormButton* button, IVisualElementInterface* visual,
                  bool loadingOption, QWidget* parent = nullptr);
    ~CDlgAddButton() override;

    // The window title from the first show on; empty keeps "Add Button".
    void SetTitle(const QString& title) { m_strTitle = title; }
    void SetNameEditable(bool editable);
    void SetHideImageButton(bool hide);
    bool IsSubmitButton();
    IValidationErrorHandler* GetErrorHandler() const { return m_pHandler; }
    CPageButtonCommon* GetPage() const { return m_pPage; }
    QTabWidget* GetSheet() const { return m_pSheet; }

    void InitFormElement(CFormElement* element) override;
    bool Validate() override;
    bool Save(CFormElement* element) override;
    QString GetHelpFileName() override;
    void OnUpdate() override;

protected:
    void OnInitDialog() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    IValidationErrorHandler* m_pHandler;
    CPageButtonCommon* m_pPage; // owned through the sheet once built
    QTabWidget* m_pSheet = nullptr;
    QString m_strTitle;
};
