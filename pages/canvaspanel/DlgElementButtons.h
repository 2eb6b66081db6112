#pragma once

#include <QHash>

#include "ChildDialog.h"
#include "XDialog.h"

class CCanvasDesk;
class CFormData;
class CQSWrapper;
class CToolButton;
class CVisualElementFactory;
class CVisualFormElement;
class IValidationErrorHandler;

// The column of buttons beside the canvas that add each kind of element to
// the shown page, with the narrow quick-set buttons at their left. It owns
// the visual element factory the page and its neighbours use.
class CDlgElementButtons : public CXDialog, public IChildDialog
{
    Q_OBJECT
public:
    enum EIds : unsigned {
        IDD = 4336,
        IDC_BUTTON_TEXTBOX = 4295,
        IDC_BUTTON_LABEL = 4296,
        IDC_BUTTON_NUMBER = 4297,
        IDC_BUTTON_CHECKBOX = 4298,
        IDC_BUTTON_MULTILINE = 4299,
        IDC_BUTTON_NATIVE_UPLOAD = 4300,
        IDC_BUTTON_RADIO = 4301,
        IDC_BUTTON_HIDDEN = 4302,
        IDC_BUTTON_IMAGE = 4303,
        IDC_BUTTON_CAPTCHA = 4304,
        IDC_BUTTON_CALC = 4305,
        IDC_BUTTON_DATE = 4306,
        IDC_BUTTON_RESET = 4307,
        IDC_BUTTON_HLINE = 4309,
        IDC_BUTTON_FILE_UPLOAD = 4310,
        IDC_BUTTON_LINK = 4311,
        IDC_BUTTON_VLINE = 4313,
        IDC_BUTTON_QS_RADIO = 4314,
        IDC_BUTTON_QS_TEXTBOX = 4315,
        IDC_BUTTON_QS_NUMBER = 4316,
        IDC_BUTTON_QS_CHECKBOX = 4317,
        IDC_BUTTON_QS_LISTBOX = 4318,
        IDC_BUTTON_QS_MULTILINE = 4319,
        IDC_BUTTON_QS_UPLOAD = 4320,
        IDC_BUTTON_QS_SUBMIT = 4321,
        IDC_BUTTON_BOX = 4323,
        IDC_BUTTON_CHKGROUP = 4325,
        IDC_BUTTON_MULTISELECT = 4327,
        IDC_BUTTON_SUBMIT = 4329,
        IDC_BUTTON_TEXTBLOCK = 4331,
        IDC_BUTTON_HEADING = 4333,
        IDC_BUTTON_CUSTOM = 4338,
        IDC_BUTTON_QS_RESET = 4340,
        IDC_BUTTON_DROPDOWN = 4362,
        IDR_MENU_IMAGE = 4368,
        ID_IMAGE_GALLERY = 4376,
        ID_IMAGE_BROWSE = 4378,
    };
    static constexpr int kFirstQuickSetCommand = 3000;
    static constexpr int kLastQuickSetCommand = 3200;
    static constexpr const char* kCaptchaText =
        "CAPTCHA requires server side processing as well. \nSo, CAPTCHA can be placed only if you select "
        "\"Brevanto Forms' form processor\" in \n\"Form : General\" page -> \"Form processing\" Tab.";

    // canvas, document and handler are borrowed from the page.
    CDlgElementButtons(CCanvasDesk* canvas, CFormData* document, IValidationErrorHandler* handler,
                       QWidget* parent = nullptr);
    ~CDlgElementButtons() override;

    CVisualElementFactory* GetVisualElementFactory() const { return m_pFactory; }
    CQSWrapper* GetQSWrapper() const { return m_pQSWrapper; }

    // --- IChildDialog ---
    bool Create(QWidget* parent) override;
    void GetRect(CRect& rect) override;
    QWidget* GetCWnd() override { return this; }

    // The button of a main row; shift: the click came with Shift held.
    void OnMainButton(unsigned id, bool shift);
    // A command of a quick-set menu (3000 to 3200) or of the image menu.
    bool OnCommand(int commandId);

protected:
    bool OnInitDialog() override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void AddGroup(int type, const QString& caption);
    void AddImage(const QString& path);
    // Places object (taken; nothing for null) at the top of the view.
    void PlaceNew(CVisualFormElement* object);
    void OnQuickSetButton(unsigned id);

    CCanvasDesk* m_pCanvas;
    CFormData* m_pDocument;
    IValidationErrorHandler* m_pHandler;
    CQSWrapper* m_pQSWrapper;
    CVisualElementFactory* m_pFactory;
    QHash<unsigned, CToolButton*> m_buttons;
    Qt::KeyboardModifiers m_clickModifiers;
};
