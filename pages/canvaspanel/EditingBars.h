#pragma once

#include <QHash>

#include "TabPage.h"

class CCanvasDesk;
class CFormData;
class CToolButton;

// One row of a tool bar: the button's id, caption, icon and tool tip.
struct SBarButton
{
    unsigned id;
    const char* caption;
    unsigned icon;
    const char* tip;
};

// A tool bar above the canvas: a row of tool buttons, each calling the canvas
// (borrowed) and then giving the keyboard focus back to it.
class CCanvasToolBar : public CXTabPage
{
    Q_OBJECT
public:
    CCanvasToolBar(unsigned templateId, CCanvasDesk* canvas, const SBarButton* buttons, int count,
                   QWidget* parent = nullptr);
    ~CCanvasToolBar() override;

    CToolButton* GetButton(unsigned id) const { return m_buttons.value(id); }

protected:
    bool OnInitDialog() override;
    // The click of button id; the focus goes back to the canvas afterwards.
    virtual void OnButton(unsigned id) = 0;
    // Whether the canvas gets the focus after button id.
    virtual bool GivesFocusBack(unsigned) const { return true; }

    CCanvasDesk* m_pCanvas;

private:
    const SBarButton* m_pRows;
    int m_nRows;
    QHash<unsigned, CToolButton*> m_buttons;
};

// Undo, redo, the grid, the tab order, the custom code, the element search
// and the how-to help pages.
class CPageTopStdBar : public CCanvasToolBar
{
    Q_OBJECT
public:
    enum EIds : unsigned {
        IDD = 4247,
        IDC_BUTTON_UNDO = 4246,
        IDC_BUTTON_REDO = 4248,
        IDC_BUTTON_GRID = 4250,
        IDC_BUTTON_TABINDEX = 4254,
        IDC_BUTTON_CUSTOM_CODE = 4256,
        IDC_BUTTON_FIND = 4258,
        IDC_BUTTON_HOWTO = 4259,
        IDR_MENU_HOWTO = 4379,
        ID_HOWTO_STYLE = 4385,
        ID_HOWTO_FORM_SIZE = 4386,
        ID_HOWTO_PASS_VALUE = 4387,
        ID_HOWTO_TERMS = 4388,
        ID_HOWTO_INTEGRATE = 4389,
    };
    static constexpr const char* kCaption = "  Standard  ";

    // canvas and document (may be null) are borrowed.
    CPageTopStdBar(CCanvasDesk* canvas, CFormData* document, QWidget* parent = nullptr);
    ~CPageTopStdBar() override;

    void OnBnClickedButtonUndo();
    void OnBnClickedButtonRedo();
    void OnBnClickedButtonGrid();
    void OnBnClickedButtonTabindex();
    void OnBnClickedButtonCustomCode();
    // Also the draw-the-form page's Ctrl+F.
    void OnBnClickedButtonFind();
    // A command of the how-to menu; false for another command.
    bool OnHowToCommand(int commandId);

protected:
    bool OnInitDialog() override;
    bool event(QEvent* event) override;
    void OnButton(unsigned id) override;

private:
    CFormData* m_pDocument;
};

// Cut, copy, paste and duplicate through the canvas's clipboard.
class CPageTopDuplicatebar : public CCanvasToolBar
{
    Q_OBJECT
public:
    enum EIds : unsigned {
        IDD = 4249,
        IDC_BUTTON_COPY = 4252,
        IDC_BUTTON_CUT = 4255,
        IDC_BUTTON_PASTE = 4262,
        IDC_BUTTON_DUPLICATE = 4263,
    };
    static constexpr const char* kCaption = "  Duplicate  ";

    explicit CPageTopDuplicatebar(CCanvasDesk* canvas, QWidget* parent = nullptr);
    ~CPageTopDuplicatebar() override;

protected:
    void OnButton(unsigned id) override;
};

// Aligns and spaces the selected objects.
class CPageTopAlignBar : public CCanvasToolBar
{
    Q_OBJECT
public:
    enum EIds : unsigned {
        IDD = 4251,
        IDC_BUTTON_LEFT = 4264,
        IDC_BUTTON_RIGHT = 4265,
        IDC_BUTTON_TOP = 4267,
        IDC_BUTTON_BOTTOM = 4269,
        IDC_BUTTON_MIDDLE = 4271,
        IDC_BUTTON_WIDTH = 4273,
        IDC_BUTTON_ACROSS = 4274,
        IDC_BUTTON_HEIGHT = 4276,
        IDC_BUTTON_DOWN = 4277,
    };
    static constexpr const char* kCaption = "  Align  ";

    explicit CPageTopAlignBar(CCanvasDesk* canvas, QWidget* parent = nullptr);
    ~CPageTopAlignBar() override;

protected:
    void OnButton(unsigned id) override;
};

// Moves the one selected object in the page's z-order.
class CPageTopAboveBelow : public CCanvasToolBar
{
    Q_OBJECT
public:
    enum EIds : unsigned {
        IDD = 4253,
        IDC_BUTTON_UP = 4266,
        IDC_BUTTON_DOWN = 4268,
        IDC_BUTTON_TOP = 4270,
        IDC_BUTTON_BOTTOM = 4272,
    };
    static constexpr const char* kCaption = "  Above/Below  ";

    explicit CPageTopAboveBelow(CCanvasDesk* canvas, QWidget* parent = nullptr);
    ~CPageTopAboveBelow() override;

protected:
    void OnButton(unsigned id) override;
};
