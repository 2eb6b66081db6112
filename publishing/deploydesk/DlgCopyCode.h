#pragma once

#include <array>
#include <memory>

#include "XDialog.h"

class CCopyCodePageBase;
class CExpanderControl;
class CFormData;
class CInstallRecordEx;
class QKeyEvent;
class QPushButton;

// "Integrate the form": the code to paste into the user's site for an
// installed form, in five kinds stacked in the sections "Embed the form" and
// "Popup form". The dialog's size, the sections' state and the pages'
// options are kept in the install record as archive text: the object
// "DlgCopyCode" with "Width" and "Height", then the expander's objects, in
// which each page writes its own.
class CDlgCopyCode : public CXDialog
{
    Q_OBJECT
public:
    static constexpr unsigned IDD = 5609;

    // record and form are borrowed.
    CDlgCopyCode(CInstallRecordEx* record, CFormData* form, QWidget* parent = nullptr);
    ~CDlgCopyCode() override;

    // Closing in any way stores the state in the record.
    void done(int result) override;

    CExpanderControl* GetExpander() const { return m_pExpander.get(); }
    // The pages in their order in the sections: JS embed, iframe, full code,
    // popup, window popup.
    CCopyCodePageBase* GetPage(int index) const { return m_pages.at(size_t(index)).get(); }

    // The controls both copy-code dialogs share: the code picture, and Close
    // (IDOK), the default button.
    static QWidget* CreateCodePicture(QWidget* dialog);
    static QPushButton* CreateCloseButton(QDialog* dialog);

    static constexpr int kPageCount = 5;
    static constexpr const char* kHelpPage = "copy-paste-code-dlg.html";
    static constexpr const char* kHowToHelpPage = "how_to_integrate.html";
    static constexpr const char* kPicture = "1333943093_page_white_code.png";

protected:
    bool OnInitDialog() override;
    void customEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void LoadState();
    void SaveState();

    CInstallRecordEx* m_pRecord;
    CFormData* m_pForm;
    std::unique_ptr<CExpanderControl> m_pExpander;
    std::array<std::unique_ptr<CCopyCodePageBase>, kPageCount> m_pages;
};
