#pragma once

#include <QString>

#include "FormElement.h"
#include "HTMLFont.h"

class CFormStyle2;
class IStyleCodeGen;

// A piece of static text placed on the form, and the base of every text kind
// (labels, headings, links, boxed text). In the positioned layout it writes an
// outer container and an inner text block; the steps are virtual so each kind
// changes only the tag, the ids, the attributes, the style or the content.
class CTextBlock : public CFormElement
{
public:
    enum EHAlign : qint32 { eHAlignLeft = 1, eHAlignRight = 2, eHAlignCenter = 3 };
    // Kept for the editor; the generated page does not use it.
    enum EVAlign : qint32 { eVAlignTop = 1, eVAlignBottom = 2, eVAlignCenter = 3 };

    CTextBlock();
    CTextBlock(const CTextBlock& other);
    CTextBlock& operator=(const CTextBlock& other);
    ~CTextBlock() override;

    int Save(CAbstractArchiver* archiver) override;
    int Load(CAbstractArchiver* archiver) override;
    QString GetName() override;
    EElementType GetElementType() override;
    QString GetElementNamePrefix() override;
    void SetName(const QString& name) override;
    void SetCaption(const QString& caption) override; // the name is the caption
    QString GetCaption() override;
    void GenerateCode(IElementCodeGen* writer) override;
    // Text, name, text style, alignments and both rectangles; 0 for a target
    // that is not a text block.
    int CopyTo(CFormElement* target) override;
    int IsCloneable() override;
    CElementRect GetElementRect() override;
    CElementRect* GetElementRectPtr() override;
    void SetElementRect(int left, int top, int right, int bottom) override;
    void GenerateDivBasedCode(IElementCodeGen* writer) override;
    bool Compare(CFormElement* other) override;

    // The steps of the positioned layout.
    virtual CTextStyle* GetTextStyle();
    virtual void AddAdditionalAttributes(IElementCodeGen* writer);
    virtual void GenerateOuterDivStyle(IStyleCodeGen* writer);
    virtual void GenerateInnerDivStyle(IStyleCodeGen* writer);
    virtual CElementRect GetOuterDivRect();
    virtual CElementRect GetInnerDivRect();
    virtual QString GetInnerObjTag();
    virtual QString GetInnerObjID();
    virtual QString GetOuterObjID();
    virtual bool UseGlobalStyleClass();
    virtual QString GetGlobalStyleClass();
    virtual void GenerateInsideContent(IElementCodeGen* writer);

    void GetText(QString& text) const { text = m_strText; }
    void SetText(const QString& text) { m_strText = text; }
    EHAlign GetHorizAlign() const { return m_eHorizAlign; }
    void SetHorizAlign(EHAlign align) { m_eHorizAlign = align; }
    EVAlign GetVerticalAlign() const { return m_eVertAlign; }
    void SetVerticalAlign(EVAlign align) { m_eVertAlign = align; }
    void SetTextStyle(const CTextStyle* style); // copies the style
    // Relative to the element's rectangle.
    void SetTextBoundingRect(int left, int top, int right, int bottom);
    CElementRect GetTextBoundingRect() const { return m_boundsRect; }

    // What the text's place depends on, as the document tells it: the text,
    // the element's size and alignments, its own font and the fonts of the
    // form's text kinds in styles (may be null).
    QString GetPlaceInputs(CFormStyle2* styles);
    // Notes that the place held now was measured for what GetPlaceInputs
    // gives now (a document notes it for every text as it loads).
    void NotePlaceMeasured(CFormStyle2* styles) { m_strPlacedFor = GetPlaceInputs(styles); }
    // Notes that the place held now was measured for drawnText with the rest
    // of what GetPlaceInputs gives now: a text drawn before the element took
    // it (a page title typed for the page) is stale until the element holds
    // that text.
    void NotePlaceMeasured(CFormStyle2* styles, const QString& drawnText)
    {
        m_strPlacedFor = PlaceInputs(styles, drawnText);
    }
    // Whether the place held was measured for what the text is drawn with
    // now: false once anything of it changed since the place was noted
    // (wherever the change was made); true when none was noted.
    bool IsPlaceCurrent(CFormStyle2* styles)
    {
        return m_strPlacedFor.isNull() || m_strPlacedFor == GetPlaceInputs(styles);
    }

    static QString GetObjectName() { return QStringLiteral("textblock"); }

protected:
    // GetPlaceInputs with text in place of the element's own.
    QString PlaceInputs(CFormStyle2* styles, const QString& text);
    void GenerateOuterDiv(IElementCodeGen* writer);
    void GenerateInnerDiv(IElementCodeGen* writer);
    // Places the inner tag at top, pinned to the side of its alignment.
    void PositionInnerRect(IElementCodeGen* writer, int top);
    // The bounding rectangle clipped to the element's size.
    CElementRect GetNormalizedBoundsRect() const;
    QString GetHorizAlignStr() const;

private:
    QString m_strText;
    QString m_strName;
    CTextStyle m_TextStyle;
    EHAlign m_eHorizAlign = eHAlignCenter;
    EVAlign m_eVertAlign = eVAlignCenter;
    CElementRect m_rect;
    CElementRect m_boundsRect;
    // GetPlaceInputs when the place was noted; null when never noted.
    QString m_strPlacedFor;
};
