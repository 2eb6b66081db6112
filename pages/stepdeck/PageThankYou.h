#pragma once

#include <QString>

#include <memory>

#include "TemplatePage.h"

class CDlgInplaceEditor;
class CRadioIndex;
class CServerSideData;
class CXEdit;

// The step "'Thank you' page": what a visitor sees after a successful
// submission, either the page at an address or a page edited here (made
// from the installed template, loaded from a file or typed). Leaving it
// forward asks the main window to save the project.
class CPageThankYou : public CTemplatePage
{
    Q_OBJECT
public:
    static constexpr int IDD = 7626;

    enum EControlId : unsigned {
        IDC_RADIO_URL = 7680,
        IDC_RADIO_CONTENT_PAGE = 7674,
        IDC_EDIT_URL = 7667,
        IDC_EDIT_PAGE = 7666,
        IDC_BUTTON_AUTOGEN = 7643,
        IDC_COMBO_FIELDS = 7696,
        IDC_BUTTON_INSERT_FIELD = 7713,
        IDC_BUTTON_FIELD_TABLE = 7715,
        IDC_BUTTON_EDIT = 7645,
        IDC_BUTTON_LOAD_FILE = 7649,
    };
    enum EChoice : int { kURL = 0, kPage = 1 };
    // The save question the main window asks when the page is left forward.
    static constexpr unsigned kSaveQuestion = 2300;
    // The customizable setting naming the template of a generated page.
    static constexpr const char* kTemplateSetting = "ThankyouPageTemplate";

    // formData is borrowed.
    explicit CPageThankYou(CFormData* formData);
    ~CPageThankYou() override;

    using CQuilletPage::Load;
    using CQuilletPage::Save;
    void Load(CAbstractDataStore* store) override;
    void Save(CAbstractDataStore* store) override;
    int Validate(int goingBack) override;
    int IsPageEnabled() override;
    QString GetLabel() override;
    unsigned GetIconBitmapID() override;
    QString GetTitle() override;
    QString GetHelpFileName() override;

    // The URL edit for the URL, the editor and its buttons for a page;
    // Insert Field and its list always.
    void UpdateWndStatus();
    void InitElementList();
    // Fills editor with the default page, as the generator writes a page
    // never made here. Tells the user and returns 0 when the installed
    // template cannot be read.
    int AutoGen(CDlgInplaceEditor* editor);
    void LoadFileContent(CDlgInplaceEditor* editor);
    void ReplaceContent(CDlgInplaceEditor* editor, const QString& content);

    void OnRadioUrl();
    void OnRadioCreateContentPage();
    void OnButtonAutogenTyou();
    void OnButtonLoadTyou();

protected:
    bool OnInitDialog() override;
    bool IsHTMLFormat() const override { return true; }

private:
    CServerSideData* m_pServerSideData;
    std::unique_ptr<CRadioIndex> m_pChoice;
    int m_nChoice = kURL;
    CXEdit* m_pURL = nullptr;
    CToolButton* m_pAutoGenerate = nullptr;
    CToolButton* m_pLoadFile = nullptr;
};
