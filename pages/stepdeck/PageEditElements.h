#pragma once

#include <QList>
#include <QString>

#include <utility>

#include "ElementTypes.h"
#include "QuilletPage.h"

class CFormData;
class CFormElement;
class CFormElementContainer;
class CFormElementEditor;
class CQSWrapper;
class CQletGroupBox;
class CToolButton;
class CXListControl;

// The "Input Elements" step of a form that is edited as a list instead of
// on the canvas: the form's elements in a list, added through their property
// dialogs or from the quick sets, edited, duplicated, removed and reordered.
// Before the user moves on the page asks for a submit button once; the
// answer No is kept in the project file (the object "CPageEditElements",
// before the page object). While the page is loaded the document's special
// (server-filled) fields wait in a container of the page's own; storing the
// page puts them back after all other elements.
class CPageEditElements : public CQuilletPage
{
    Q_OBJECT
public:
    static constexpr int IDD = 7721;

    enum EControlId : unsigned {
        IDC_BUTTON_CAPTCHA = 7737,
        IDC_BUTTON_BUTTON = 7739,
        IDC_BUTTON_CHECKBOX = 7740,
        IDC_BUTTON_FILE_UPLOAD = 7741,
        IDC_BUTTON_HIDDEN = 7742,
        IDC_BUTTON_LISTBOX = 7743,
        IDC_BUTTON_MULTILINE = 7744,
        IDC_BUTTON_RADIO_GROUP = 7745,
        IDC_BUTTON_SEPARATOR = 7746,
        IDC_BUTTON_SUB_HEADING = 7747,
        IDC_BUTTON_TEXT_BLOCK = 7748,
        IDC_BUTTON_TEXTBOX = 7749,
        IDC_BUTTON_MODIFY = 7758,
        IDC_BUTTON_MOVE_DOWN = 7759,
        IDC_BUTTON_MOVE_UP = 7760,
        IDC_BUTTON_QS_BUTTONS = 7761,
        IDC_BUTTON_QS_CHECKBOX = 7762,
        IDC_BUTTON_QS_FILE_UPLOAD = 7763,
        IDC_BUTTON_QS_HIDDEN = 7764,
        IDC_BUTTON_QS_LISTBOX = 7765,
        IDC_BUTTON_QS_MULTILINE = 7766,
        IDC_BUTTON_QS_RADIO_GROUP = 7767,
        IDC_BUTTON_QS_TEXTBOX = 7768,
        IDC_BUTTON_REMOVE = 7769,
        IDC_BUTTON_DUPLICATE = 7770,
        IDC_LIST_ELEMENTS = 7786,
        IDC_GROUP_CAPTCHA = 7815,
    };
    // The drop-down menus of "&Checkbox" and "Butt&on", and their commands.
    static constexpr unsigned IDR_MENU_CHECKBOX = 2295;
    static constexpr unsigned IDB_CHECKBOX_PICTURES = 2294;
    static constexpr unsigned IDR_MENU_BUTTONS = 7731;
    enum ECommandId : int {
        ID_CHECKBOX_GROUP = 2297,
        ID_SINGLE_CHECKBOX = 2298,
        ID_GENERAL_BUTTON = 7816,
        ID_RESET_BUTTON = 7817,
        ID_SUBMIT_BUTTON = 7818,
        // The list's pop-up menu.
        ID_MENU_DUPLICATE = 511,
        ID_MENU_REMOVE = 512,
        ID_MENU_PROPERTIES = 513,
        ID_MENU_MOVE_UP = 514,
        ID_MENU_MOVE_DOWN = 515,
    };
    // The entries of a quick-set menu.
    static constexpr int kFirstQuickSetCommand = 3000;
    static constexpr int kLastQuickSetCommand = 3200;

    static constexpr const char* kObjectName = "CPageEditElements";
    static constexpr int kObjectVersion = 1;

    // formData is borrowed. Sets g_pPageEditElements.
    explicit CPageEditElements(CFormData* formData);
    // Clears g_pPageEditElements.
    ~CPageEditElements() override;

    // Reloads the quick-set file (for an enabled page) and shows the arrows
    // whose kinds have entries; nothing before the page's window exists.
    void InitQS();
    void InitQSButtons();
    // Takes the document's special fields into the page's container.
    void CollectSpecialFields();
    // Puts the special fields back where they stood among the other
    // elements of the document.
    void PutSpecialFieldsBack();
    void UpdateButtonStatus();

    int Validate(int goingBack) override;
    using CQuilletPage::Load;
    using CQuilletPage::Save;
    void Save(CAbstractDataStore* store) override;
    // Also refills the list from the document.
    void Load(CAbstractDataStore* store) override;
    int Save(CAbstractArchiver* archiver) override;
    // Reads the page's object from files of version 1.4 on.
    int Load(CAbstractArchiver* archiver) override;
    // 1 for a form that is neither imported nor drawn on the canvas.
    int IsPageEnabled() override;
    QString GetLabel() override;
    QString GetTitle() override;
    unsigned GetIconBitmapID() override;
    QString GetHelpFileName() override;

    static QString _getClassName() { return QString::fromLatin1(kObjectName); }

    // 1 once the user declined to add a submit button.
    int IsSubmitNotRequired() const { return m_nSubmitNotRequired; }

protected:
    bool OnInitDialog() override;
    bool OnCommand(int commandId) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void AddElementOfType(EElementType type);
    void OnRemove();
    void OnQuickSetArrow(EElementType kind, CToolButton* arrow);
    void OnQuickSetCommand(unsigned command);
    void ShowListMenu();
    bool HasNonSpecialElements();

    CQSWrapper* m_pQSWrapper;
    CFormData* m_pFormData;
    CFormElementEditor* m_pElementEditor = nullptr;
    int m_nSubmitNotRequired = 0;
    CFormElementContainer* m_pSpecialFields;
    // Each special field held, in the document's order, with the element it
    // followed when collected (null: it stood before all others).
    QList<std::pair<CFormElement*, CFormElement*>> m_specialPlaces;

    CXListControl* m_pList = nullptr;
    CQletGroupBox* m_pElementsGroup = nullptr;
    CQletGroupBox* m_pInputGroup = nullptr;
    CQletGroupBox* m_pVisualGroup = nullptr;
    CQletGroupBox* m_pCaptchaGroup = nullptr;
    CToolButton* m_pCaptcha = nullptr;
    CToolButton* m_pModify = nullptr;
    CToolButton* m_pRemove = nullptr;
    CToolButton* m_pMoveUp = nullptr;
    CToolButton* m_pMoveDown = nullptr;
    CToolButton* m_pDuplicate = nullptr;
    // The quick-set arrows, in the order of kQuickSetArrows.
    QList<CToolButton*> m_qsArrows;
};

// The living element list page, or null; the project document refreshes its
// quick-set arrows through it after the quick sets were edited.
extern CPageEditElements* g_pPageEditElements;
