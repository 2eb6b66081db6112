#pragma once

#include <QString>

#include "TemplatePage.h"

class CEmailInfo;
class CHTMLStaticEx2;
class CQletButton;
class CXCheckBox;
class CXEdit;
class QLabel;

// The step "Form to Email": the mail the form processor sends to the form's
// owner on every submission. The recipients are shown as links (a click
// edits one recipient), Reply-To is chosen among the form's text fields,
// the subject is typed, and the content is a template edited in place: a
// mail without one shows the template the processor sends for it (made
// anew with "Auto generate"). Leaving the page stores the mail only when it
// differs from what the processor sends, and after the subject or content
// changed records the form's field signature, so that the code generator
// can tell when the fields changed afterwards.
class CPageFormMailSettings : public CTemplatePage
{
    Q_OBJECT
public:
    static constexpr int IDD = 7722;

    enum EControlId : unsigned {
        IDC_GROUP_HEADER = 7735,
        IDC_GROUP_CONTENT = 7733,
        IDC_STATIC_RECIPIENTS = 7840,
        IDC_BUTTON_ADD_TO = 7750,
        IDC_EDIT_FROM = 7779,
        IDC_BUTTON_FROM = 7753,
        IDC_EDIT_SUBJECT = 7780,
        IDC_BUTTON_AUTO_GENERATE = 7751,
        IDC_CHECK_ATTACH_UPLOADS = 7821,
    };
    // formData is borrowed.
    explicit CPageFormMailSettings(CFormData* formData);
    ~CPageFormMailSettings() override;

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

    // Makes a new template (after asking when ask is set: the field-table
    // dialog of the HTML format is shown, and a non-empty template is
    // replaced only when the user agrees), with its subject and Reply-To.
    void AutoGenerate(bool ask);
    void OnButtonAutoGenerate();
    // MD5 of the subject followed by the content, in hex.
    QString GetContentSign() const;
    void GenerateSubjectLine();
    // Fills an empty Reply-To with the template field of the form's e-mail
    // field, when it has one.
    void GenerateFrom();
    void LoadRecipientList();
    CEmailInfo* GetEmailInfo();

    // The commands of the Select buttons and of the recipients' links (the
    // link's text is the recipient's index).
    void OnButtonAddTo();
    void OnButtonFrom();
    void OnEmailLinkClick(const QString& msg);

protected:
    bool OnInitDialog() override;
    int TryInsertWithOtherFields(unsigned long id, const QString& text) override;
    bool FieldTableHasMoreInfo() const override { return true; }

private:
    void InitEmailInfo();
    void UpdateWindowStatus();
    void SaveValuesFromControls();
    void LoadControlsWithValues();
    void OnFocusChanged(QWidget* old, QWidget* now);

    QString m_strContentSign;
    QString m_strSubject;
    QString m_strFrom;
    QString m_strContent;
    QLabel* m_pRecipientsPlaceholder = nullptr;
    CHTMLStaticEx2* m_pRecipients = nullptr;
    CQletButton* m_pAddTo = nullptr;
    CXEdit* m_pFrom = nullptr;
    CQletButton* m_pChooseFrom = nullptr;
    CXEdit* m_pSubject = nullptr;
    CToolButton* m_pAutoGenerate = nullptr;
    CXCheckBox* m_pAttach = nullptr;
};
