#pragma once

#include "TabPage.h"

class CCanvasDesk;
class CQletHyperLink;
class CVisualFormObject;
class CXComboBox;
class CXEdit;
class QLabel;

// The bar under the canvas: position and size of the one selected object, or
// the size of the form, typed over to move and resize; and the page switcher.
class CPageBottomBar : public CXTabPage
{
    Q_OBJECT
public:
    enum EIds : unsigned {
        IDD = 4260,
        IDC_EDIT_LEFT = 4345,
        IDC_EDIT_TOP = 4346,
        IDC_EDIT_WIDTH = 4347,
        IDC_EDIT_HEIGHT = 4348,
        IDC_LINK_NAME = 4352,
        IDC_LINK_PAGE = 4353,
        IDC_COMBO_PAGES = 4280,
        IDC_LINK_NEXT = 4282,
        IDC_LINK_PREV = 4285,
    };
    static constexpr const char* kPageTip = "\"%s\": Click here for page settings";
    static constexpr const char* kArrowTip = "Page %d: %s";

    // canvas is borrowed.
    explicit CPageBottomBar(CCanvasDesk* canvas, QWidget* parent = nullptr);
    ~CPageBottomBar() override;

    void UpdateObjPositionDisplay(CVisualFormObject* object);
    void DisplayFormSize();
    void HideBottomBar();
    void DisplayBottombar(bool position, bool width, bool height, bool name);

    void FillPageList();
    void OnLoad() { FillPageList(); }
    void OnNewPageInserted() { FillPageList(); }
    void OnPageRemoved() { FillPageList(); }
    void OnDisplayingAnotherPage();
    void SelectCurrentPage() { OnDisplayingAnotherPage(); }
    void ShowPagesBar();
    void UpdatePageToolTips();
    // The typed values go to the canvas, when one was edited.
    void UpdateObjectSize();
    void OnPropertyDialogHidden() { UpdatePageToolTips(); }

    // The four links keep their own colours.
    int IsControlHavingCustomCtlColor(unsigned id) override;

    bool IsEdited() const { return m_bEdited; }
    bool IsFormMode() const { return m_bFormMode; }

protected:
    bool OnInitDialog() override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void InitHyperLink(CQletHyperLink* link);
    void OnCommand(int id);
    void OnPageSelected(int index);
    CXEdit* AddEdit(unsigned id, const char* label, QLabel** labelOut);

    CCanvasDesk* m_pCanvas;
    CXEdit* m_edits[4] = {};
    QLabel* m_labels[4] = {};
    CQletHyperLink* m_pName = nullptr;
    CQletHyperLink* m_pPage = nullptr;
    CQletHyperLink* m_pNext = nullptr;
    CQletHyperLink* m_pPrev = nullptr;
    CXComboBox* m_pPages = nullptr;
    bool m_bEdited = false;
    bool m_bFormMode = false;
};
