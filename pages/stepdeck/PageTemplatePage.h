#pragma once

#include "AbstractFieldMgr.h"
#include "QuilletPage.h"

class CDlgInplaceEditor;
class CFormData;
class COutputConfig;
class CQletButton;
class CQletGroupBox;
class CXEdit;

// The step of a form placed inside the user's own site page: the user loads
// that page (its links to local files made absolute), edits it in the
// embedded HTML editor or the full editor and marks with the code
// placeholder where the generated form goes. The text is kept in the form's
// output settings. For the full editor the page offers the placeholder as
// its one insertable field.
class CPageTemplatePage : public CQuilletPage, public CAbstractFieldMgr
{
    Q_OBJECT
public:
    // The step has no dialog template id of its own.
    static constexpr int IDD = 0;

    enum EControlId : unsigned {
        IDC_BUTTON_LOAD_FILE = 7647,
        IDC_BUTTON_INSERT_PLACEHOLDER = 7650,
        IDC_EDIT_TEMPLATE = 7668,
        IDC_BUTTON_EDITOR = 7752,
        IDC_GROUP_TEMPLATE = 7798,
    };

    // formData is borrowed.
    explicit CPageTemplatePage(CFormData* formData);
    ~CPageTemplatePage() override;

    using CQuilletPage::Load;
    using CQuilletPage::Save;
    void Load(CAbstractDataStore* store) override;
    void Save(CAbstractDataStore* store) override;
    int Validate(int goingBack) override;
    // 1 when the form sits in a common page template.
    int IsPageEnabled() override;
    QString GetLabel() override;
    QString GetTitle() override;
    unsigned GetIconBitmapID() override;
    QString GetHelpFileName() override;

    int FillFields(QComboBox* fields) override;
    void InsertField(CDlgHTMLEditor* editor, QComboBox* fields) override;

    // Enables or disables the placeholder and editor buttons and the
    // embedded editor together.
    void EnableEditWindows(bool enable);
    CDlgInplaceEditor* GetEditor() const { return m_pEditor; }

protected:
    bool OnInitDialog() override;

private:
    void OnLoadFile();
    void OnInsertPlaceholder();
    void OnEditor();
    // Gives the editor a page; the text stands for the template until the
    // editor has loaded it.
    void ShowInEditor(const QString& text);
    QString GetTemplateText();

    CFormData* m_pFormData;
    COutputConfig* m_pOutputConfig;
    CQletGroupBox* m_pGroup = nullptr;
    CXEdit* m_pPlaceholder = nullptr;
    CQletButton* m_pInsertPlaceholder = nullptr;
    CQletButton* m_pLoadFile = nullptr;
    CQletButton* m_pEditorButton = nullptr;
    CDlgInplaceEditor* m_pEditor;
    QString m_strGivenText;
    bool m_bEditorLoading = false;
};
