#pragma once

#include <memory>

#include "ChildDialog.h"
#include "XDialog.h"

class CCopyCodeOptions;
class CFormData;
class CInstallRecordEx;
class CXMultiLineEdit;
class QBoxLayout;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

// The base of the copy-code dialog's pages: a white child dialog stacked in
// the dialog's sections. A page with options shows the size fields its kind
// has and the code the generator writes for the installed form's URL; typing
// into a field changes nothing until "&Copy Code", "Show a sample page" or
// the saving of the state reads the fields.
class CCopyCodePageBase : public CXDialog, public IChildDialog
{
    Q_OBJECT
public:
    // The size fields a page shows.
    enum ESizeFields : unsigned { eHeightField = 1, eWidthField = 2, eTitleField = 4 };

    // record and form are borrowed; options (owned) is null for a page without
    // them, which then has no archive object and no size fields.
    CCopyCodePageBase(unsigned templateId, CInstallRecordEx* record, CFormData* form,
                      std::unique_ptr<CCopyCodeOptions> options, const QString& archiveName,
                      unsigned sizeFields);
    ~CCopyCodePageBase() override;

    // --- IChildDialog ---
    bool Create(QWidget* parent) override;
    void GetRect(CRect& rect) override;
    QWidget* GetCWnd() override { return this; }
    // The page's object (version 1) holding its options' own; nothing for a
    // page without options. Saving reads the size fields first.
    void Save(CAbstractArchiver* archiver) override;
    void Load(CAbstractArchiver* archiver) override;

    CCopyCodeOptions* GetOptions() const { return m_pOptions.get(); }
    // The caption of the page's copy button ("&Copy Code" unless set), for
    // pages that stand open together with an access key each.
    void SetCopyButtonText(const QString& text);
    QString GetArchiveName() const { return m_strArchiveName; }

    // "&Copy Code": reads the fields, writes the code and puts it on the
    // clipboard. "Show a sample page": reads the fields and opens a sample
    // page with the code.
    virtual void OnCopyCode();
    void OnShowSample();

    // Selects the whole code and puts it on the clipboard, with CR LF line
    // ends.
    static void CopyToClipboard(CXMultiLineEdit* code);

    // The width the pages are laid out in, in dialog units.
    static constexpr int kPageWidth = 310;

protected:
    bool OnInitDialog() override;
    // A page stacked in a dialog leaves Escape, Enter and F1 to that dialog.
    void keyPressEvent(QKeyEvent* event) override;
    // Sizes the options from the form, then shows them.
    void InitOptions();
    // Writes the options into the fields, then the code.
    virtual void ShowSizeFields();
    // Takes the fields into the options; the height pages take a height
    // above 0.
    virtual void ReadSizeFields();
    // Whether every shown size field holds a whole number above 0; the first
    // that does not is told and takes the focus.
    bool CheckSizeFields();
    // The width and height typed; true when both are above 0.
    bool ReadPositiveSize(int& width, int& height) const;
    // Before the first code is written.
    virtual void PrepareOptions() {}
    // The sample page (sample) or the code into the code edit.
    void Generate(bool sample);

    // Controls of every page; the layout the pages add their own to.
    QBoxLayout* m_pLayout = nullptr;
    CXMultiLineEdit* m_pCode = nullptr;
    QPushButton* m_pCopy = nullptr;
    QString m_strCopyText = QStringLiteral("&Copy Code");
    QPushButton* m_pSample = nullptr;
    QLabel* m_pWidthLabel = nullptr;
    QLineEdit* m_pWidth = nullptr;
    QLineEdit* m_pHeight = nullptr;
    QLineEdit* m_pTitle = nullptr;

    CInstallRecordEx* m_pRecord;
    CFormData* m_pForm;
    std::unique_ptr<CCopyCodeOptions> m_pOptions;
    bool m_bBusy = false;

private:
    QString m_strArchiveName;
    unsigned m_nSizeFields;
};
