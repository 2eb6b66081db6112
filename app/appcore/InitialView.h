#pragma once

#include <QPixmap>
#include <QWidget>

class CQletHyperLink;
class CQuillworksDoc;
class CToolButton;
class CXStaticTitle;
class QLabel;
class QMenu;

// The start view of a new, empty project: a new blank form, a form that
// submits to the user's own script, an imported form page, a saved project
// from the chooser or the recent list. Each way fills the document and asks
// the main window for the editor.
class CInitialView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int IDD = 6817;
    enum EControlId : int {
        IDC_CREATE_BLANK = 7035,
        IDC_OPEN_PROJECT = 7038,
        IDC_NEW_TITLE = 7165,
        IDC_EXISTING_TITLE = 7167,
        IDC_RECENT_1 = 7170,
        IDC_RECENT_2 = 7172,
        IDC_RECENT_3 = 7173,
        IDC_VIDEO_LINK = 7179,
        IDC_LOGO = 7180,
        IDC_VERSION = 7181,
        IDC_KEEP_IN_TOUCH = 7214,
        IDC_PICTURE_LINK_1 = 7215,
        IDC_PICTURE_LINK_2 = 7216,
        IDC_MORE_OPTIONS = 7217,
        IDC_MRU_MORE = 7225,
    };
    // Commands of its menus.
    static constexpr int ID_CREATE_FROM_TEMPLATE = 7219;
    static constexpr int ID_IMPORT_FORM = 7221;
    static constexpr int ID_CUSTOM_SCRIPT_FORM = 7223;
    static constexpr int ID_RECENT_MORE_FIRST = 4000;
    static constexpr int ID_RECENT_MORE_LAST = 4015;
    static constexpr unsigned IDM_CREATE_FORM = 7218;
    static constexpr unsigned IDM_RECENT_MORE = 7220;
    // The "MRU More" button's menu call-back.
    static constexpr unsigned kRecentMenuMessage = 0x485;
    static constexpr qintptr kRecentMenuParam = 1312;
    // The "More Options" menu's call-back.
    static constexpr qintptr kCreateMenuParam = 1313;
    static constexpr const char* kHelpPage = "start-page.html";

    // document is borrowed.
    explicit CInitialView(CQuillworksDoc* document, QWidget* parent = nullptr);
    ~CInitialView() override;

    void OnInitialUpdate();
    // Runs a command of the view; false for another id.
    bool OnCommand(int commandId);
    // Opens the recent project once the event being handled has returned.
    void OpenRecentFile(int index);
    // A new form from the template chosen in the template chooser.
    void OnCreateFromTemplate();
    // Rebuilds the "MRU More" menu from the fourth recent project on.
    void OnRecentFileMenu(QMenu* menu, qintptr lParam);
    // The import of a form page; serverSide is the new form's processing.
    void OnImportForm(int serverSide);
    // 1 and the form's name (empty for a page's only form), or 0 with a
    // message.
    int ChooseFormInPage(const QString& path, QString& formName);
    bool ParseImportedForm(const QString& path, const QString& formName);
    // F1: the view's help page.
    void ShowHelp();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PostEditorMode();
    void CreateControls();
    // Puts the recent projects in line with the open button's caption.
    void LineUpRecentLinks();
    // The site's page of a picture link; said plainly without a site.
    void OpenPictureLink(int id);

    CQuillworksDoc* m_pDocument;
    CXStaticTitle* m_pNewTitle = nullptr;
    CXStaticTitle* m_pExistingTitle = nullptr;
    CToolButton* m_pCreateBlank = nullptr;
    CToolButton* m_pMoreOptions = nullptr;
    CToolButton* m_pOpenProject = nullptr;
    CToolButton* m_pRecentMore = nullptr;
    CQletHyperLink* m_pRecent[3] = {};
    CQletHyperLink* m_pVideoLink = nullptr;
    QLabel* m_pLogo = nullptr;
    QLabel* m_pVersion = nullptr;
    QLabel* m_pKeepInTouch = nullptr;
    QLabel* m_pPictureLink1 = nullptr;
    QLabel* m_pPictureLink2 = nullptr;
    QPixmap m_logo, m_logoHover, m_link2, m_link2Hover;
};
