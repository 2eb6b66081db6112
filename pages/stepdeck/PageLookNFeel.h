#pragma once

#include <memory>

#include "FormStyleFile.h"
#include "QuilletPage.h"
#include "StylePropertyManagers.h"

class CFormData;
class CFormStyle;
class CPropertyListCtrl;
class CQletButton;
class CQletGroupBox;

// The "Look and Feel" step of forms that are not drawn on the canvas (and,
// with the visual flag, of forms that are): the document's old form style as
// a property list. Every change in the list goes into the style at once;
// entering the page takes a snapshot of the style in a temporary file, and
// leaving it gives the elements their look again only when the style changed.
class CPageLookNFeel : public CQuilletPage, public CFormStylePropertyNotificationSink
{
    Q_OBJECT
public:
    static constexpr int IDD = 7622;

    enum EControlId : unsigned {
        IDC_BUTTON_LOAD_STYLE = 7648,
        IDC_BUTTON_SAVE_STYLE = 7655,
        IDC_GROUP_STYLE_PROPERTIES = 7669,
        IDC_GROUP_STYLE_TEMPLATES = 7670,
        IDC_LIST_STYLE_PROPERTIES = 7673,
    };

    // formData is borrowed.
    CPageLookNFeel(CFormData* formData, bool visual, QWidget* parent = nullptr);
    ~CPageLookNFeel() override;

    void OnPropetyChange() override;

    // Whether the style differs from the snapshot; true also when there is
    // no snapshot or the style could not be written for the comparison.
    bool IsStyleChanged();
    // Writes the form-style file; on failure an error box unless silent.
    bool SaveToFile(const QString& path, bool silent);
    void DeleteTmpFile();

    using CQuilletPage::Load;
    using CQuilletPage::Save;
    void Load(CAbstractDataStore* store) override;
    void Save(CAbstractDataStore* store) override;
    int IsPageEnabled() override;
    QString GetLabel() override;
    QString GetTitle() override;
    unsigned GetIconBitmapID() override;
    QString GetHelpFileName() override;

    CCommonPropertyItemMgr* GetPropertyManager() const { return m_pManager.get(); }

protected:
    bool OnInitDialog() override;

private:
    // The buttons' commands: the form-style file commands over the old form
    // style, the list reloaded after a load and stored before a save.
    void LoadStyleCommand();
    void SaveStyleCommand();
    SFormStyleFileSteps StyleFileSteps();

    bool m_bVisual;
    CQletButton* m_pLoadButton = nullptr;
    CQletButton* m_pSaveButton = nullptr;
    CQletGroupBox* m_pPropertiesGroup = nullptr;
    CQletGroupBox* m_pTemplatesGroup = nullptr;
    CPropertyListCtrl* m_pPropertyList = nullptr;
    QString m_strTmpFile;
    CFormStyle* m_pFormStyle;
    CFormData* m_pFormData;
    std::unique_ptr<CCommonPropertyItemMgr> m_pManager;
};
