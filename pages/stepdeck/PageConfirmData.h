#pragma once

#include <QString>

#include <memory>

#include "DlgConfirmPageOpts.h"
#include "PageModules.h"
#include "TemplatePage.h"

class CScrollDlgCtrl;

// The step "Confirm Data Page": the page on which a visitor sees the
// submitted data before it is processed and confirms it, goes back to edit
// it or prints it. The page's HTML template is edited in place; the panel at
// its right makes a template, inserts fields and the field table, and holds
// the captions and type of the page's three buttons. The buttons stand in
// the template as placeholders (kConfirmPlaceholder and the others), which
// the form processor replaces.
class CPageConfirmData : public CTemplatePage, public IConfirmPage
{
    Q_OBJECT
public:
    static constexpr int IDD = 7719;

    enum EControlId : unsigned {
        IDC_GROUP_HEADER = 7734,
        IDC_STATIC_EXPLANATION = 7801,
        IDC_EDIT_TEMPLATE = 7777,
        IDC_BUTTON_LOAD = 7756,
        IDC_STATIC_OPTIONS = 7825,
    };
    // The item data of the three button entries of the field lists.
    enum EButtonEntry : int { kConfirmEntry = -1023, kEditEntry = -1022, kPrintEntry = -1021 };
    // The application setting naming the style file of a generated page.
    static constexpr const char* kStyleSetting = CConfirmPageGen::kStyleSetting;
    // The name of the Confirm button's placeholder; a template without it
    // cannot be confirmed.
    static constexpr const char* kConfirmButtonName = "_bvn_confirm_button_";

    // formData is borrowed.
    explicit CPageConfirmData(CFormData* formData);
    ~CPageConfirmData() override;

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

    void OnButtonAutoGenerate() override;
    void OnButtonInsertAll() override;
    void OnButtonInsertField(QComboBox* list) override;

    // The form's fields, its special fields and the three buttons.
    int FillFields(QComboBox* list) override;
    void InsertField(CDlgHTMLEditor* editor, QComboBox* list) override;

    // Makes a page template from the field table the user chooses (the
    // default table unless ask is set) and puts it into the editor, after
    // asking when the editor holds something. The field signature is
    // stored whenever a table was chosen.
    void AutoGenerate(bool ask);
    // The field table converted to HTML, the button box and the marker of
    // the processor's extra code; empty when the field-table dialog (shown
    // when ask is set) was cancelled.
    QString GetFieldBox(bool ask);
    // The template field of the list's entry (a button's placeholder for a
    // button entry); empty without a selection.
    QString GetFieldString(QComboBox* list);
    void OnButtonLoad();
    bool ReplaceEntireContent(const QString& content);
    // Renders the pictures of the Confirm, Edit and Print buttons.
    void CreateButtonImages();

    CDlgConfirmPageOpts* GetOptionsPanel() const { return m_pOptions.get(); }

protected:
    bool OnInitDialog() override;
    bool IsHTMLFormat() const override { return true; }

private:
    QString m_strTemplateSign;
    std::unique_ptr<CDlgConfirmPageOpts> m_pOptions;
    CScrollDlgCtrl* m_pOptionsHost = nullptr;
};
