#pragma once

#include <QString>

#include <memory>

#include "VisualFormElement.h"

class CPropsDlgLabelEx;
class CPropsDlgProgressBox;
class CVisualPage;

class CAbstractColor;
class CHTMLFont;
class CPropsDlgHeading;
class CPropsDlgHyperLink;
class CPropsDlgLabel;
class CPropsDlgTextBlock;
class CImageDisplayObject;
class CStyleDrawObject;
class CTextBlock;
class CTextStyle;
class QFont;

// The visual objects of the form's texts: free labels, field labels,
// headings, boxed text blocks, links, and the page number, page title and
// progress box of multi-page forms. Their property dialogs are not
// registered here.

// Base of the text kinds: the element's text and text style, and two ways of
// painting an aligned text (with the painter itself, or through the style
// drawing object).
class CVisualTextElement : public CVisualFormElement
{
public:
    explicit CVisualTextElement(CFormData* document);
    ~CVisualTextElement() override;

    // Null without element.
    virtual CTextStyle* GetTextStyle();
    virtual CTextBlock* GetTextblock();
    // The element's text; "Some Text" without element.
    virtual QString GetLabelText();
    // The text the heading dialog edits.
    virtual QString GetLabelTextToEdit();
    virtual void SaveLabelText(const QString& text);

    // The text in the text style's font and colours, placed by the element's
    // alignments inside the rectangle less the margin.
    void Draw(QPainter* painter, const CRect& rect) override;
    // Whether the element holds a text place that was measured for what its
    // text is no longer drawn with (CTextBlock::IsPlaceCurrent); a paint
    // measures it again.
    bool HoldsStalePlace();

protected:
    void UpdateFont(QPainter* painter, QFont& font);
    // The text style's background colour over rect; nothing when transparent.
    void DrawLabelRect(QPainter* painter, const CRect& rect);
    // Where the text goes in box (measured in the painter's current font)
    // and the Qt alignment flags to draw it there.
    void GetAlignedTextRect(QPainter* painter, const CRect& box, CRect& result, int& drawFlags);
    void SetMargin(int margin) { m_margin = margin; }
    // The background colour over rect and the text aligned in it by the
    // element's alignments (centred without element).
    void DrawEx(QPainter* painter, CHTMLFont* font, CAbstractColor* background, const CRect& rect);
    void DrawEx(CStyleDrawObject* draw, CHTMLFont* font, CAbstractColor* background, const CRect& rect);
    // Stores placed, relative to the object's rectangle rect, as the text's
    // place in the element, when the element is new or its text, font,
    // alignment or size changed since the last paint: a place the project
    // holds is kept as measured where it was made (another machine's fonts
    // measure a pixel or two apart) unless anything the text is drawn with
    // changed since it was noted (CTextBlock::IsPlaceCurrent), in a step
    // before this paint too.
    void StoreTextBounds(const CRect& rect, const CRect& placed, const CHTMLFont* font);

private:
    int m_margin = 0;
    // What the text's place was last measured for; null before the first
    // paint.
    QString m_measuredFor;
};

// A free label: a text block of the form that follows the global label
// text style.
class CVisualLabel : public CVisualFormElement
{
public:
    explicit CVisualLabel(CFormData* document);
    ~CVisualLabel() override;

    // A right-aligned text block reading "Label".
    CFormElement* CreateFormElement() override;
    void InitVisualElement(CFormElement* element, std::vector<CDiagramEntity*>* extra = nullptr,
                           const QPoint* point = nullptr) override;
    void Draw(QPainter* painter, const CRect& rect) override;
    CDiagramEntity* Clone() override;

    // The element's text; "Label" without element.
    QString GetLabelText();
    void SetLabelText(const QString& text);
    // Links the block's text style to the document's global label text style.
    void InitGlobalStyle(CTextBlock* block);
    static CRect GetDefaultRect() { return CRect(0, 0, 60, 20); }

private:
    std::unique_ptr<CPropsDlgLabel> m_dialog;
};

// The caption of a field, in its own style or the form's label style.
class CVisualFieldLabel : public CVisualTextElement
{
public:
    explicit CVisualFieldLabel(CFormData* document);
    ~CVisualFieldLabel() override;

    CFormElement* CreateFormElement() override;
    // "Sample Label" without element.
    QString GetLabelText() override;
    void Draw(QPainter* painter, const CRect& rect) override;
    CDiagramEntity* Clone() override;

private:
    std::unique_ptr<CPropsDlgLabelEx> m_dialog;
};

class CVisualHeading : public CVisualTextElement
{
public:
    explicit CVisualHeading(CFormData* document);
    ~CVisualHeading() override;

    CFormElement* CreateFormElement() override;
    // "Sample Heading" without element.
    QString GetLabelText() override;
    void Draw(QPainter* painter, const CRect& rect) override;
    CDiagramEntity* Clone() override;
    static CRect GetDefaultRect() { return CRect(0, 0, 160, 20); }

private:
    std::unique_ptr<CPropsDlgHeading> m_dialog;
};

// A boxed text block: its own text style, border and scroll bar; kept below
// the other objects of its page.
class CVisualTextBlock : public CVisualTextElement
{
public:
    explicit CVisualTextBlock(CFormData* document);
    ~CVisualTextBlock() override;

    CFormElement* CreateFormElement() override;
    void Draw(QPainter* painter, const CRect& rect) override;
    CDiagramEntity* Clone() override;
    int GetZLayer() const override { return 1; }
    static CRect GetDefaultRect() { return CRect(0, 0, 160, 60); }

private:
    std::unique_ptr<CPropsDlgTextBlock> m_dialog;
};

// A link: its text, or its picture for a picture link.
class CVisualLink : public CVisualTextElement
{
public:
    explicit CVisualLink(CFormData* document);
    ~CVisualLink() override;

    CFormElement* CreateFormElement() override;
    void Draw(QPainter* painter, const CRect& rect) override;
    CDiagramEntity* Clone() override;
    void InitEditor(IDiagramEditor* editor) override;
    // Loads the link's picture and takes its size.
    void LoadImageW();
    static CRect GetDefaultRect() { return CRect(0, 0, 60, 20); }

private:
    std::unique_ptr<CImageDisplayObject> m_image;
    std::unique_ptr<CPropsDlgHyperLink> m_dialog;
};

// The page number: its text with the page placeholders filled for the page
// the canvas shows.
class CVisualFormPageNumber : public CVisualTextBlock
{
public:
    CVisualFormPageNumber(CFormData* document, IDiagramEditor* canvas);
    ~CVisualFormPageNumber() override;

    CFormElement* CreateFormElement() override;
    QString GetLabelText() override;
    // The text with its placeholders.
    QString GetLabelTextToEdit() override;
    void Draw(QPainter* painter, const CRect& rect) override;
    CDiagramEntity* Clone() override;

private:
    IDiagramEditor* m_canvas;
    std::unique_ptr<CPropsDlgHeading> m_dialog;
};

// The title of the page the canvas shows.
class CVisualFormPageTitle : public CVisualTextElement
{
public:
    CVisualFormPageTitle(CFormData* document, IDiagramEditor* canvas);
    ~CVisualFormPageTitle() override;

    CFormElement* CreateFormElement() override;
    // The current page's title.
    QString GetLabelText() override;
    // The current page's title and the element's text.
    void SaveLabelText(const QString& text) override;
    // The element keeps the current page's title.
    void OnMovingOutFromEditor() override;
    // Takes the title of page, the page it stands on, as its text.
    void SaveTitleOf(CVisualPage* page);
    // The box's snapshot holds the title of the page the element stands on.
    void BeforeShowingProps(CDiagramPropertyDlg* dialog) override;
    // The text is its page's title: undoing or redoing the box's step gives
    // the page its title back as well.
    void ChangeProperties(IEntityPropertyContainer* properties) override;
    void Draw(QPainter* painter, const CRect& rect) override;
    CDiagramEntity* Clone() override;

private:
    IDiagramEditor* m_canvas;
    std::unique_ptr<CPropsDlgHeading> m_dialog;
};

// How far the shown page is in the form: a bar across the box.
class CVisualPageProgressBox : public CVisualFormElement
{
public:
    CVisualPageProgressBox(CFormData* document, IDiagramEditor* canvas);
    ~CVisualPageProgressBox() override;

    CFormElement* CreateFormElement() override;
    void Draw(QPainter* painter, const CRect& rect) override;
    CDiagramEntity* Clone() override;
    // The style preview: 150 x 20 centred in rect, the bar at 30%.
    void DisplayPreview(QPainter* painter, const CRect& rect) override;

private:
    void DrawBox(QPainter* painter, const CRect& rect, bool preview);

    IDiagramEditor* m_canvas;
    // What the caption's place was last measured for, as for the texts.
    QString m_measuredFor;
    std::unique_ptr<CPropsDlgProgressBox> m_dialog;
};
