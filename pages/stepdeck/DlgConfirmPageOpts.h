#pragma once

#include <QString>

#include <memory>

#include "ChildDialog.h"
#include "XDialog.h"

class CFormData;
class CRadioIndex;
class CToolButton;
class CXEdit;
class QComboBox;
class QLabel;
class QRadioButton;

// What the confirmation page's options panel asks of its page.
class IConfirmPage
{
public:
    virtual ~IConfirmPage();
    // "Auto Generate": a new page template.
    virtual void OnButtonAutoGenerate() = 0;
    // "Field Table": the field table with the button box at the caret.
    virtual void OnButtonInsertAll() = 0;
    // "Insert Field": the template field of the list's entry at the caret.
    virtual void OnButtonInsertField(QComboBox* list) = 0;
};

// The panel beside the confirmation page's template: generation, field
// insertion, the captions of the Confirm, Edit and Print buttons and, for a
// visually edited form, the buttons' type. A child of its scrolling host, so
// Enter and Escape never close it.
class CDlgConfirmPageOpts : public CXDialog, public IChildDialog
{
    Q_OBJECT
public:
    static constexpr int IDD = 7820;

    enum EControlId : unsigned {
        IDC_BUTTON_AUTO_GENERATE = 7751,
        IDC_GROUP_INSERT_FIELD = 7736,
        IDC_COMBO_FIELDS = 7774,
        IDC_BUTTON_INSERT_FIELD = 7755,
        IDC_BUTTON_FIELD_TABLE = 7754,
        IDC_GROUP_BUTTONS = 7806,
        IDC_EDIT_CONFIRM_LABEL = 7805,
        IDC_EDIT_EDIT_LABEL = 7824,
        IDC_EDIT_PRINT_LABEL = 7826,
        IDC_STATIC_BUTTON_TYPE = 7827,
        IDC_RADIO_IMAGE_BUTTON = 7823,
        IDC_RADIO_STANDARD_BUTTON = 7822,
        IDC_STATIC_IMAGE_NOTE = 7828,
    };
    // The button-type choices.
    enum EButtonChoice : int { kImageButton = 0, kStandardButton = 1 };

    // Both are borrowed.
    CDlgConfirmPageOpts(CFormData* formData, IConfirmPage* page);
    ~CDlgConfirmPageOpts() override;

    bool Create(QWidget* parent) override;
    void GetRect(CRect& rect) override;
    QWidget* GetCWnd() override { return this; }

    QComboBox* GetFieldList() const { return m_pFields; }
    CXEdit* GetConfirmLabelEdit() const { return m_pConfirmLabel; }
    CXEdit* GetEditLabelEdit() const { return m_pEditLabel; }
    CXEdit* GetPrintLabelEdit() const { return m_pPrintLabel; }
    // The button-type choice shown, or read back from the radios.
    void SetButtonChoice(int choice);
    int GetButtonChoice() const;
    // Whether the user clicked a type since the choice was last shown, even
    // the one already chosen.
    bool IsButtonChoiceMade() const { return m_bButtonChoiceMade; }
    // The type's label, radios and note are only for visually edited forms.
    void ShowButtonTypeControls(bool show);

protected:
    bool OnInitDialog() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    CFormData* m_pFormData;
    IConfirmPage* m_pPage;
    QComboBox* m_pFields = nullptr;
    CXEdit* m_pConfirmLabel = nullptr;
    CXEdit* m_pEditLabel = nullptr;
    CXEdit* m_pPrintLabel = nullptr;
    QLabel* m_pTypeLabel = nullptr;
    QLabel* m_pTypeNote = nullptr;
    std::unique_ptr<CRadioIndex> m_pButtonType;
    int m_nButtonChoice = kStandardButton;
    bool m_bButtonChoiceMade = false;
};
