#pragma once

#include <memory>

#include "CreateFormPageHandler.h"
#include "QuilletPage.h"
#include "RadioIndex.h"

class CFormData;
class CQletGroupBox;
class CQletHyperLink;
class CXEdit;
class QLabel;

// An older first step of the wizard for forms that are not imported: the
// form's name, method and heading, the look-and-feel support, whether a page
// template is required, and whether the program's own form processor or
// another script (at an address the user gives) handles the submission. The
// form name and method are handled by a CCreateFormPageHandler on the class
// factory's services. The choices that decide later steps are stored at once.
class CPageCreateForm : public CQuilletPage, public CAbstractCreateFormPageUI
{
    Q_OBJECT
public:
    static constexpr int IDD = 7720;

    enum EControlId : unsigned {
        IDC_EDIT_ACTION_URL = 7776,
        IDC_EDIT_FORM_HEADING = 7781,
        IDC_EDIT_FORM_NAME = 7782,
        IDC_RADIO_METHOD_GET = 7788,
        IDC_RADIO_LOOK_STANDARD = 7789,
        IDC_RADIO_LOOK_CUSTOM = 7790,
        IDC_RADIO_LOOK_NONE = 7791,
        IDC_RADIO_TEMPLATE_NO = 7792,
        IDC_RADIO_TEMPLATE_YES = 7793,
        IDC_RADIO_METHOD_POST = 7794,
        IDC_RADIO_OWN_PROCESSOR = 7795,
        IDC_RADIO_OTHER_PROCESSOR = 7796,
        IDC_STATIC_ACTION_URL = 7797,
        IDC_GROUP_FORM = 7798,
        IDC_GROUP_PROCESSING = 7799,
        IDC_LINK_MORE_INFO = 7800,
    };
    static constexpr const char* kMoreInfoHelpPage = "page-template.html";

    // formData is borrowed.
    explicit CPageCreateForm(CFormData* formData);
    ~CPageCreateForm() override;

    // The form name is checked in both directions.
    int Validate(int goingBack) override;
    using CQuilletPage::Load;
    using CQuilletPage::Save;
    void Save(CAbstractDataStore* store) override;
    void Load(CAbstractDataStore* store) override;
    // 1 for a form that is not imported.
    int IsPageEnabled() override;
    QString GetLabel() override;
    QString GetTitle() override;
    unsigned GetIconBitmapID() override;
    QString GetHelpFileName() override;
    int IsControlHavingCustomCtlColor(unsigned id) override;

    void GetFormNameFieldText(QString& text) override;
    void SetFormNameFieldText(const QString& text) override;
    void SetFocusOnFormNameField() override;
    int GetFormMethodValue() override;
    void SetFormMethodValue(int method) override;

protected:
    bool OnInitDialog() override;
    bool OnCommand(int commandId) override;

private:
    // save: the radio indexes from the buttons, else the buttons from the
    // indexes. false while the page has no controls.
    bool UpdateData(bool save);
    // A choice that decides later steps: stored at once, the steps told.
    void OnStoreChoice();
    // The processor choices: stored, then the action address is offered
    // exactly when another script handles the submission.
    void OnProcessorChoice();
    void EnableActionURL();

    CQletHyperLink* m_pMoreInfo = nullptr;
    CXEdit* m_pHeading = nullptr;
    CXEdit* m_pActionURL = nullptr;
    CXEdit* m_pFormName = nullptr;
    QLabel* m_pActionURLLabel = nullptr;
    CQletGroupBox* m_pProcessingGroup = nullptr;
    CQletGroupBox* m_pFormGroup = nullptr;
    // The radio indexes: -1 while none is chosen.
    int m_nMethod = 1;        // 0 Get, 1 Post
    int m_nLookNFeel = 0;     // 0 standard, 1 custom, 2 none
    int m_nServerSide = 0;    // 0 the program's processor, 1 another script
    int m_nPageTemplate = -1; // 0 yes, 1 no
    CRadioIndex m_methodRadios;
    CRadioIndex m_lookRadios;
    CRadioIndex m_serverSideRadios;
    CRadioIndex m_templateRadios;
    CFormData* m_pFormData;
    std::unique_ptr<CCreateFormPageHandler> m_pHandler;
};
