#pragma once

#include <QPoint>

#include <memory>

#include "HTMLDrawer.h"
#include "VisualFormElement.h"

class CPropsDlgCustomWidget;

class CDlgAddCaptcha;
class CHTMLFont;
class CImageDisplayObject;
class CPropsDlgCalcField;
class CPropsDlgDatePicker;
class QColor;
class QFont;

// The visual objects of the form's components: the calculated field, the
// date picker, the captcha and the custom widget.

// A calculated field: a text box showing its formula. Its check refuses an
// empty formula.
class CVisualCalcField : public CVisualFormElement
{
public:
    CVisualCalcField(CFormData* document, IValidationErrorHandler* handler);
    ~CVisualCalcField() override;

    CFormElement* CreateFormElement() override;
    void Draw(QPainter* painter, const CRect& rect) override;
    CDiagramEntity* Clone() override;
    bool Validate() override;
    void OnMovingIntoEditor() override;
    bool IsVerticalResizePossible() override { return false; }

private:
    std::unique_ptr<CPropsDlgCalcField> m_dialog;
};

// A date picker: a text box with its calendar icon at the right.
class CVisualCalendar : public CVisualFormElement
{
public:
    CVisualCalendar(CFormData* document, IValidationErrorHandler* handler);
    ~CVisualCalendar() override;

    CFormElement* CreateFormElement() override;
    // From the element's own rectangle: the input box and the icon.
    void Draw(QPainter* painter, const CRect& rect) override;
    CDiagramEntity* Clone() override;
    void OnMovingIntoEditor() override;
    bool IsVerticalResizePossible() override { return false; }

    // The height of a text box of the document.
    int GetRectHeight();
    // Reads the picture's size; when it can, the element takes path and
    // size.
    bool LoadImageFile(const QString& path);
    // The icon of the application setting "CalendarDefaultIcon"; false when
    // the setting is missing.
    bool LoadDefaultImage();
    // Loads path when it differs from the element's icon; else true.
    bool SetImageFile(const QString& path);
    // The pixel size of a picture file; false when it cannot be read as one.
    static bool ReadIconSize(const QString& path, int& width, int& height);

private:
    std::unique_ptr<CImageDisplayObject> m_image;
    std::unique_ptr<CPropsDlgDatePicker> m_dialog;
};

// A captcha: a sample of its block (image, instruction, entry box and
// refresh text) with the captcha dialog as its property box.
class CVisualCaptcha : public CVisualFormElement
{
public:
    CVisualCaptcha(CFormData* document, IValidationErrorHandler* handler);
    ~CVisualCaptcha() override;

    CFormElement* CreateFormElement() override;
    void Draw(QPainter* painter, const CRect& rect) override;
    // The copy has no name checker.
    CDiagramEntity* Clone() override;

    // The drawing steps; each moves point to the bottom-right of what it
    // drew.
    void DrawCaptchaText(QPainter* painter, const CRect& rect, QPoint& point);
    void DrawInstrnText(QPainter* painter, const CRect& rect, QPoint& point, const QString& instruction);
    void DrawEditBox(QPainter* painter, const CRect& rect, QPoint& point);
    void DrawRefreshInstrn(QPainter* painter, const CRect& rect, QPoint& point, const QString& refresh);
    // Text wrapped at words within the bounds' width, drawn at point; out is
    // point plus the text's size.
    static void ShowText(QPainter* painter, const CRect& bounds, const QPoint& point, const QString& text,
                         const QColor& colour, const QFont& font, QPoint& out);
    // The font state of the refresh text: the page font's face and colour,
    // the size 3/5 of its pixel size but at least 7.
    static CHTMLFontVisual GetRefreshFont(CHTMLFont* pageFont);

    // Made when not made yet.
    CDlgAddCaptcha* GetCaptchaDialog()
    {
        GetPropertyDialog();
        return m_dialog.get();
    }

private:
    CHTMLFont* GetPageFont();

    std::unique_ptr<CDlgAddCaptcha> m_dialog;
};

// A custom widget: a grey placeholder for code only the page shows.
class CVisualCustomWidget : public CVisualFormElement
{
public:
    CVisualCustomWidget(CFormData* document, IValidationErrorHandler* handler);
    ~CVisualCustomWidget() override;

    CFormElement* CreateFormElement() override;
    void Draw(QPainter* painter, const CRect& rect) override;
    CDiagramEntity* Clone() override;

private:
    std::unique_ptr<CPropsDlgCustomWidget> m_dialog;
};
