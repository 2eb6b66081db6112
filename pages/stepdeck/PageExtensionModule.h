#pragma once

#include <QString>

#include "QuilletPage.h"

class CExtensionModuleContainer;
class CFormData;
class CHTMLStaticEx2;
class CQletButton;
class CReportCtrl;
class CServerSideData;

// The step that lists the extension modules the generated processor loads:
// PHP files of the user's, each with a class derived from the processor's
// FM_ExtensionModule. Only the paths are stored, at once by the buttons; the
// class names are read from the files whenever the list is shown. Row i is
// always stored module i, also for a module whose file can no longer be
// read, so that removing a row removes its own module.
class CPageExtensionModule : public CQuilletPage
{
    Q_OBJECT
public:
    static constexpr int IDD = 7819;

    enum EControlId : unsigned {
        IDC_BUTTON_ADD = 7738,
        IDC_BUTTON_REMOVE = 7769,
        IDC_BUTTON_REMOVE_ALL = 7771,
        IDC_LIST_MODULES = 7810,
        IDC_GROUP_MODULES = 7811,
        IDC_GROUP_WHAT_IS = 7812,
        IDC_STATIC_WHAT_IS = 7813,
        IDC_HTML_REFERENCE = 7814,
    };
    enum EColumn : int { kColumnModule = 0, kColumnModuleName = 1, kColumnPath = 2 };
    static constexpr const char* kColumns = "Module,160;Module Name,110;Path,120";
    static constexpr const char* kReferenceHelpPage = "extension-module.html";
    static constexpr const char* kFileFilter = "PHP scripts(*.php)|*.php|All Files(*.*)|*.*||";

    // formData is borrowed, and so are its processing settings and module
    // list, which the page keeps.
    explicit CPageExtensionModule(CFormData* formData);
    ~CPageExtensionModule() override;

    using CQuilletPage::Load;
    // Lists every stored module again, reading the class names anew.
    void Load(CAbstractDataStore* store) override;
    // Forward with no module asks whether to go on without modules; "Yes"
    // switches the modules off and the step leaves the sequence.
    int Validate(int goingBack) override;
    // 1 for a form with server-side processing and its modules switched on.
    int IsPageEnabled() override;
    QString GetLabel() override;
    QString GetTitle() override;
    unsigned GetIconBitmapID() override;
    QString GetHelpFileName() override;

    // Reads the module's class name from the file at path and inserts its
    // row at index. A file without one is reported and gets no row: false.
    bool AddModule2List(int index, const QString& path);
    // The file chooser; a chosen file with a module is listed and stored. A
    // file that cannot be a module (not ".php" or ".inc", a hidden name) is
    // refused with a message.
    void OnButtonAdd();
    // Removes the selected row's module; nothing without a selection.
    void OnButtonRemove();
    void OnButtonRemoveAll();
    // The reference link: the help page on writing modules.
    void OnLinkClick();

protected:
    bool OnInitDialog() override;

private:
    CFormData* m_pFormData;
    CServerSideData* m_pServerSideData;
    CExtensionModuleContainer* m_pModules;
    CReportCtrl* m_pList = nullptr;
    CHTMLStaticEx2* m_pReference = nullptr;
    CQletButton* m_pAdd = nullptr;
    CQletButton* m_pRemove = nullptr;
    CQletButton* m_pRemoveAll = nullptr;
};
