#pragma once

#include "QuilletPage.h"
#include "RadioIndex.h"

class CFormData;
class CQletGroupBox;
class CXCheckBox;
class CXEdit;

// The first step of a form imported from an HTML page: it shows the form's
// name and chooses whether the form gets server-side processing, which
// look-and-feel support it gets and whether a common page template is
// required. Each choice decides which later steps there are, so it is stored
// at once and the steps are told. The controls stay centred at the top of
// the page.
class CPageParsedForm : public CQuilletPage
{
    Q_OBJECT
public:
    static constexpr int IDD = 7624;

    enum EControlId : unsigned {
        IDC_RADIO_LOOK_CUSTOM = 7677,
        IDC_RADIO_LOOK_NONE = 7678,
        IDC_RADIO_LOOK_STANDARD = 7679,
        IDC_STATIC_FORM_NAME = 7685,
        IDC_STATIC_LOOK = 7687,
        IDC_STATIC_SERVER_SIDE = 7692,
        IDC_EDIT_FORM_NAME = 7782,
        IDC_RADIO_SERVER_SIDE = 7795,
        IDC_RADIO_NO_SERVER_SIDE = 7796,
        IDC_GROUP_OPTIONS = 7798,
        IDC_CHECK_PAGE_TEMPLATE = 7851,
    };

    // formData is borrowed.
    explicit CPageParsedForm(CFormData* formData);
    ~CPageParsedForm() override;

    using CQuilletPage::Load;
    using CQuilletPage::Save;
    void Load(CAbstractDataStore* store) override;
    void Save(CAbstractDataStore* store) override;
    // 1 for a form imported from an HTML page.
    int IsPageEnabled() override;
    QString GetLabel() override;
    QString GetTitle() override;
    unsigned GetIconBitmapID() override;
    QString GetHelpFileName() override;

protected:
    bool OnInitDialog() override;

private:
    // A choice made: stored at once, the steps told.
    void OnChoiceClicked();

    CQletGroupBox* m_pGroup = nullptr;
    CXEdit* m_pFormName = nullptr;
    CXCheckBox* m_pPageTemplate = nullptr;
    CFormData* m_pFormData;
    // The dialog's values: 0 server-side processing, 1 none; 0 standard, 1
    // custom, 2 none (-1 while no radio is checked).
    int m_nServerSide = 0;
    int m_nLook = 0;
    CRadioIndex m_serverSideRadios;
    CRadioIndex m_lookRadios;
};
