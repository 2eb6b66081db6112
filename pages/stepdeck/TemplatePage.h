#pragma once

#include <QPointer>
#include <QString>

#include "AbstractFieldMgr.h"
#include "QuilletPage.h"

class CDlgInplaceEditor;
class CFormData;
class CQletGroupBox;
class CToolButton;
class QComboBox;
class QWidget;

// A step page that edits a mail or page template: the embedded content
// editor laid over a placeholder, the "Field" list with Insert Field, Field
// Table and the "Editor ..." round trip through the full HTML editor. The
// page also serves the full editor's field list (CAbstractFieldMgr): every
// field of the form and the special fields.
//
// Insert Field puts the selected field's template field into the control the
// user was working in: the control that had the focus before the button
// took it, or, when that was the field list, the control that had the focus
// before the list (the page's insert target). A derived page inserts into
// its own controls in TryInsertWithOtherFields; everything else goes to the
// editor's caret.
class CTemplatePage : public CQuilletPage, public CAbstractFieldMgr
{
    Q_OBJECT
public:
    enum EControlId : unsigned {
        IDC_GROUP_FIELD = 7736,
        IDC_COMBO_FIELD = 7773,
        IDC_BUTTON_INSERT_FIELD = 7755,
        IDC_BUTTON_FIELD_TABLE = 7757,
        IDC_BUTTON_EDITOR = 7752,
        IDC_EDIT_CONTENT = 7778,
    };

    // formData is borrowed.
    CTemplatePage(unsigned templateId, CFormData* formData);
    ~CTemplatePage() override;

    int FillFields(QComboBox* fields) override;
    void InsertField(CDlgHTMLEditor* editor, QComboBox* fields) override;

    // The commands of the tool buttons.
    void OnButtonInsertField();
    void OnBnClickedButtonInsertFieldTable();
    void OnButtonEditor();

    CDlgInplaceEditor* GetEditor() const { return m_pEditor; }
    // The id of the control that had the focus before the field list, 0 for
    // none.
    int GetInsertTarget() const { return m_nInsertTarget; }

    // The error box of a page file that could not be read.
    static void ShowFileOpenError(const QString& path, const QString& error);

protected:
    // The ids of the field controls; the mail pages' by default. A group id
    // of 0 makes no "Field" group.
    struct SFieldControlIds
    {
        unsigned group = IDC_GROUP_FIELD;
        unsigned list = IDC_COMBO_FIELD;
        unsigned insertField = IDC_BUTTON_INSERT_FIELD;
        unsigned fieldTable = IDC_BUTTON_FIELD_TABLE;
        unsigned editor = IDC_BUTTON_EDITOR;
    };

    // Makes the "Field" group (hidden), the field list and the tool buttons
    // with the page as their parent; the page lays them out. editorText is
    // the caption of the Editor button.
    void CreateFieldControls(const QString& editorText);
    void CreateFieldControls(const QString& editorText, const SFieldControlIds& ids);
    // Lays the content editor over placeholder once. The editor's browser
    // is made when the page is first shown (a page never visited costs none);
    // until then the editor holds the content it is given.
    void CreateEditor(QWidget* placeholder);
    // The same in two steps, for a page that decides the first content
    // while it loads: the content given before ShowEditor is the page the
    // editor opens with. Opening a second page while the first is still
    // loading would leave the editor reading neither.
    void MakeEditor(QWidget* placeholder);
    void ShowEditor();
    // HTML editing for the HTML mail format, else plain text; the Editor
    // button is shown only for HTML.
    void SetEditorModeFromMailFormat();
    // Whether the content is HTML: the mail format's choice; the pages of
    // the confirmation and thank-you pages are always HTML.
    virtual bool IsHTMLFormat() const;
    // The field list filled anew, first entry selected.
    void FillFieldList();
    // The content; empty when the editor does not exist.
    QString GetEditorContent() const;
    // The form's fields as the plain-text list, or, in HTML, the field
    // table converted to HTML (with the special fields' "More Info" block
    // when asked): the user's choice in the field-table dialog when show is
    // set, else its default table. false when the dialog was cancelled.
    bool MakeFieldTable(bool moreInfo, bool show, QString& table);
    // Puts content into editor; when the editor holds something, only after
    // the user agrees to replace it. false when the user refused.
    static bool ReplaceEditorContent(CDlgInplaceEditor* editor, const QString& content);
    // Inserts text into the page's own control id; 0 when id is none of
    // them. The editor is the fallback of Insert Field.
    virtual int TryInsertWithOtherFields(unsigned long id, const QString& text);
    // Whether Insert Field falls back on the control that had the focus
    // before the field list (the insert target).
    virtual bool UsesInsertTarget() const { return true; }
    // Whether the field table of the HTML format has the "More Info" block.
    virtual bool FieldTableHasMoreInfo() const { return false; }

    void showEvent(QShowEvent* event) override;

    CFormData* m_pFormData;
    CDlgInplaceEditor* m_pEditor = nullptr;
    CQletGroupBox* m_pFieldGroup = nullptr;
    QComboBox* m_pFieldList = nullptr;
    CToolButton* m_pInsertField = nullptr;
    CToolButton* m_pFieldTable = nullptr;
    CToolButton* m_pEditorButton = nullptr;
    QPointer<QWidget> m_pPlaceholder;

private:
    // Follows the application's focus: see the class comment.
    void OnFocusChanged(QWidget* old, QWidget* now);

    int m_nInsertTarget = 0;
    bool m_bShowEditorWhenShown = false;
};
