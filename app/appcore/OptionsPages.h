#pragma once

#include "XPropertySheet.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;

// The program's options: the "General" and "Code generation" pages of the
// sheet "Options and Settings". The pages read the settings when they are
// created and write them back when the sheet closes with OK.

// The thank-you page template file.
class COptsPageGeneralPage : public CXPropertyPage
{
    Q_OBJECT
public:
    static constexpr unsigned IDD = 7176;

    COptsPageGeneralPage();
    ~COptsPageGeneralPage() override;

    // A typed file that does not exist is refused.
    bool OnKillActive() override;
    // An empty edit leaves the stored template as it was.
    void OnOK() override;

protected:
    bool OnInitDialog() override;

private:
    void OnBrowse();

    QLineEdit* m_pTemplate = nullptr;
};

// The default code output folder, the document type of generated pages,
// where element positions are written and whether a mail's From may come
// from the form. F1 opens the page's help.
class COptsPageCodegen : public CXPropertyPage
{
    Q_OBJECT
public:
    static constexpr unsigned IDD = 7177;
    static constexpr const char* kHelpPage = "options-dlg.html";

    COptsPageCodegen();
    ~COptsPageCodegen() override;

    // A typed folder that does not exist is created when the user agrees,
    // else refused.
    bool OnKillActive() override;
    // The folder is stored only when it is not empty and not the MyForms
    // folder.
    void OnOK() override;

protected:
    bool OnInitDialog() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void OnBrowse();
    static QString MyFormsPath();

    QLineEdit* m_pFolder = nullptr;
    QComboBox* m_pDocType = nullptr;
    QButtonGroup* m_pPosition = nullptr;
    QCheckBox* m_pFromField = nullptr;
    // 0: positions inline, 1: in the CSS file; -1 until the page is created.
    int m_nPositionIndex = -1;
};

// The sheet "Options and Settings", run modally; its result.
int BvnShowOptionsSheet();
