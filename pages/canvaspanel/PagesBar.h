#pragma once

#include "CanvasDesk.h"
#include "EditingBars.h"

class CVisualElementFactory;

// Inserts, deletes, moves and configures the pages of the form, adds
// conditional sections and puts page widgets on the shown page. Removals and
// moves are undoable canvas steps.
class CPageTopPagesBar : public CCanvasToolBar
{
    Q_OBJECT
public:
    enum EIds : unsigned {
        IDD = 4257,
        IDC_BUTTON_NEW_PAGE = 4275,
        IDC_BUTTON_DELETE_PAGE = 4278,
        IDC_BUTTON_ADD_SECTION = 4279,
        IDC_BUTTON_PAGE_SETTINGS = 4281,
        IDC_BUTTON_MOVE_PAGE = 4283,
        IDC_BUTTON_PAGE_WIDGETS = 4284,
        IDR_MENU_PAGE_WIDGETS = 4354,
        ID_WIDGET_NEXT = 4355,
        ID_WIDGET_PREV = 4356,
        ID_WIDGET_SAVE = 4357,
        ID_WIDGET_PROGRESS = 4358,
        ID_WIDGET_PAGE_NUMBER = 4359,
        ID_WIDGET_PAGE_TITLE = 4360,
        IDR_MENU_MOVE_PAGE = 4363,
        ID_MOVE_PAGE_UP = 4364,
        ID_MOVE_PAGE_DOWN = 4366,
        ID_MOVE_PAGE_TO_TOP = 4369,
        ID_MOVE_PAGE_TO_BOTTOM = 4371,
        // The "Move Page" button's call before its menu opens.
        WM_PREPARE_MENU = 0x483,
        IDC_PREPARE_MOVE_MENU = 1310,
    };
    static constexpr const char* kCaption = "  Pages && Sections  ";
    static constexpr const char* kClientSideOnlyText =
        "More than one page is not supported in client-side only forms.  \nIf you need multi-page form, "
        "uncheck the 'client-side only' option in Form:General -> Form processing tab";
    static constexpr const char* kUntitledPage = "Untitled Page";

    // canvas and factory are borrowed.
    CPageTopPagesBar(CCanvasDesk* canvas, CVisualElementFactory* factory, QWidget* parent = nullptr);
    ~CPageTopPagesBar() override;

    // The form (borrowed) from the draw-the-form page's Load.
    void SetDocument(CFormData* document);
    const CCanvasDesk::SInsertPageOptions& GetInsertOptions() const { return m_options; }

    void OnBnClickedButtonNewPage();
    // A command of the two menus; false for another command.
    bool OnMenuCommand(int commandId);

protected:
    bool OnInitDialog() override;
    bool event(QEvent* event) override;
    void OnButton(unsigned id) override;
    bool GivesFocusBack(unsigned id) const override;

private:
    // The four buttons of a form with pages.
    void ShowPageButtons();
    void PrepareMoveMenu(QMenu* menu);
    void MoveShownPageTo(int index);

    CVisualElementFactory* m_pFactory;
    CFormData* m_pDocument = nullptr;
    CCanvasDesk::SInsertPageOptions m_options;
};
