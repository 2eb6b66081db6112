#pragma once

#include <QString>

#include "QuilletPage.h"

class CFormData;
class CQletButton;
class CQletGroupBox;
class CXEdit;

// The last step of a form without server-side processing: the user picks an
// output folder, generates the form's web files there and opens the
// generated form page or the folder. The folder and form page of the last
// generation and whether code was ever generated outlive the run in the
// project file (the object "CPageGenerateCodeEx", before the page object).
// The controls stay centred at the top of the page.
class CPageGenerateCodeEx : public CQuilletPage
{
    Q_OBJECT
public:
    static constexpr int IDD = 7621;

    enum EControlId : unsigned {
        IDC_GROUP_READY = 7638,
        IDC_BUTTON_BROWSE = 7644,
        IDC_BUTTON_GENERATE = 7646,
        IDC_BUTTON_OPEN_FORM = 7653,
        IDC_BUTTON_OPEN_FOLDER = 7654,
        IDC_EDIT_OUTPUT_FOLDER = 7665,
        IDC_STATIC_OUTPUT_FOLDER = 7688,
    };
    // The request to the main window that offers to save the project first.
    static constexpr unsigned kAskSaveBeforeGenerating = 2266;
    static constexpr const char* kObjectName = "CPageGenerateCodeEx";
    static constexpr int kObjectVersion = 1;

    // formData is borrowed.
    explicit CPageGenerateCodeEx(CFormData* formData);
    ~CPageGenerateCodeEx() override;

    using CQuilletPage::Load;
    using CQuilletPage::Save;
    // Fills an empty folder edit with the saved folder, or the default one
    // when none is saved; the open buttons follow whether code was generated.
    void Load(CAbstractDataStore* store) override;
    int Save(CAbstractArchiver* archiver) override;
    // Reads the page's object whatever its version.
    int Load(CAbstractArchiver* archiver) override;
    // 1 for a form without server-side processing.
    int IsPageEnabled() override;
    QString GetLabel() override;
    QString GetTitle() override;
    unsigned GetIconBitmapID() override;
    QString GetHelpFileName() override;

    static QString _getClassName() { return QString::fromLatin1(kObjectName); }

    // The folder and form page of the last generation, successful or not.
    QString GetOutputFolder() const { return m_strOutputFolder; }
    QString GetFormPagePath() const { return m_strFormPagePath; }
    // 1 once a generation succeeded; it never goes back to 0.
    int IsCodeGenerated() const { return m_nCodeGenerated; }

    // The commands of the buttons.
    void OnGenerateCode();
    void OnBrowse();
    void OnOpenForm();
    void OnOpenOutputFolder();

protected:
    bool OnInitDialog() override;

private:
    void OnFolderChanged(const QString& text);
    void EnableOpenButtons(bool enable);

    CFormData* m_pFormData;
    QString m_strOutputFolder;
    int m_nCodeGenerated = 0;
    QString m_strFormPagePath;
    CXEdit* m_pFolder = nullptr;
    CQletButton* m_pOpenFolder = nullptr;
    CQletButton* m_pOpenForm = nullptr;
    CQletButton* m_pGenerate = nullptr;
    CQletButton* m_pBrowse = nullptr;
    CQletGroupBox* m_pGroup = nullptr;
};
