#pragma once

#include <QString>

#include "FormUIUtils.h"
#include "TemplatePage.h"

class CEmailInfo;
class CXEdit;

// The step "Response Email": the mail the form processor sends back to the
// visitor who submitted the form. The visitor's name and address are the
// values of two of the form's text or hidden fields; the subject is typed
// and the content edited in place (nothing is generated).
class CPageAutoResponse : public CTemplatePage, public CFieldsFilterInterface
{
    Q_OBJECT
public:
    static constexpr int IDD = 7718;

    enum EControlId : unsigned {
        IDC_GROUP_HEADER = 7735,
        IDC_GROUP_CONTENT = 7733,
        IDC_COMBO_NAME_FIELD = 7775,
        IDC_COMBO_EMAIL_FIELD = 7772,
        IDC_EDIT_SUBJECT = 7780,
    };
    static constexpr const char* kSelectEntry = "Select ...";

    // formData is borrowed.
    explicit CPageAutoResponse(CFormData* formData);
    ~CPageAutoResponse() override;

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

    // Name and e-mail lists: text boxes and hidden fields only.
    int IncludeField(QComboBox* combo, CFormElement* element) override;

    // Refills the three lists with their default selections.
    void LoadLists();

protected:
    bool OnInitDialog() override;
    int TryInsertWithOtherFields(unsigned long id, const QString& text) override;
    bool UsesInsertTarget() const override { return false; }

private:
    CEmailInfo* GetEmailInfo();
    void OnFocusChanged(QWidget* old, QWidget* now);

    QComboBox* m_pNameField = nullptr;
    QComboBox* m_pEmailField = nullptr;
    CXEdit* m_pSubject = nullptr;
};
