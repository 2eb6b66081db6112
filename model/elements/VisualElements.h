#pragma once

#include <QString>

#include <memory>

#include "FormElement.h"

class CBoxElementStyle;
class CSimpleBorderStyle;

// Decorations drawn on the canvas: a name and a rectangle, no field, no rules.
class CVisualElement : public CFormElement
{
public:
    CVisualElement() = default;
    CVisualElement(const CVisualElement&) = delete;
    CVisualElement& operator=(const CVisualElement&) = delete;
    ~CVisualElement() override;

    int Save(CAbstractArchiver* archiver) override;
    int Load(CAbstractArchiver* archiver) override;
    QString GetName() override;
    void SetName(const QString& name) override;
    QString GetCaption() override;                    // always empty
    void SetCaption(const QString& caption) override; // decorations have no caption
    int CopyTo(CFormElement* target) override;        // name and rectangle
    int IsCloneable() override;
    CElementRect GetElementRect() override;
    CElementRect* GetElementRectPtr() override;
    void SetElementRect(int left, int top, int right, int bottom) override;
    bool Compare(CFormElement* other) override;

    static QString GetObjectName() { return QStringLiteral("CVisualElement"); }

private:
    QString m_strName;
    CElementRect m_rect;
};

// A line: a visual element with a solid line style.
class CLineElement : public CVisualElement
{
public:
    CLineElement(); // a black line 2 pixels wide
    ~CLineElement() override;

    int Save(CAbstractArchiver* archiver) override;
    int Load(CAbstractArchiver* archiver) override;
    int CopyTo(CFormElement* target) override;
    bool Compare(CFormElement* other) override;

    CSimpleBorderStyle* GetStyle() const { return m_pStyle.get(); }

    static QString GetObjectName() { return QStringLiteral("CLineElement"); }

protected:
    // A div at the rectangle, whose one visible side (attributeName) is the line.
    void WriteLine(IElementCodeGen* writer, const CElementRect& rect, const QString& attributeName);

private:
    std::unique_ptr<CSimpleBorderStyle> m_pStyle;
};

// A horizontal line, drawn through the vertical middle of its rectangle.
class CHorizLine : public CLineElement
{
public:
    CHorizLine() = default;
    ~CHorizLine() override;

    int Save(CAbstractArchiver* archiver) override;
    int Load(CAbstractArchiver* archiver) override;
    EElementType GetElementType() override;
    QString GetElementNamePrefix() override;
    // A rule across the row: the table layout has no positions to honour.
    void GenerateCode(IElementCodeGen* writer) override;
    void GenerateDivBasedCode(IElementCodeGen* writer) override;

    static QString GetObjectName() { return QStringLiteral("CHorizLine"); }
};

// A vertical line, drawn through the horizontal middle of its rectangle. The
// table layout writes nothing for it: one column of rows has no sides for it
// to divide.
class CVertLine : public CLineElement
{
public:
    CVertLine() = default;
    ~CVertLine() override;

    int Save(CAbstractArchiver* archiver) override;
    int Load(CAbstractArchiver* archiver) override;
    EElementType GetElementType() override;
    QString GetElementNamePrefix() override;
    void GenerateDivBasedCode(IElementCodeGen* writer) override;

    static QString GetObjectName() { return QStringLiteral("CVertLine"); }
};

// A framed rectangle with an optional title. The visual editor tells it the
// rectangles it has drawn for the frame and the title; they are not saved.
class CBoxElement : public CVisualElement
{
public:
    CBoxElement();
    ~CBoxElement() override;

    int Save(CAbstractArchiver* archiver) override;
    int Load(CAbstractArchiver* archiver) override;
    EElementType GetElementType() override;
    QString GetElementNamePrefix() override;
    // A titled box keeps its title framed in a row of its own; an untitled
    // box writes nothing, since the rows it stood around cannot sit inside it.
    void GenerateCode(IElementCodeGen* writer) override;
    void GenerateDivBasedCode(IElementCodeGen* writer) override;
    int CopyTo(CFormElement* target) override; // not the drawn rectangles
    bool Compare(CFormElement* other) override;

    CBoxElementStyle* GetStyle() const { return m_pStyle.get(); }
    QString GetTitle() const { return m_strTitle; }
    void SetTitle(const QString& title) { m_strTitle = title; }
    void SetRects(int outerLeft, int outerTop, int outerRight, int outerBottom, int titleLeft, int titleTop,
                  int titleRight, int titleBottom);
    CElementRect GetOuterRect() const { return m_outerRect; }
    CElementRect GetTitleRect() const { return m_titleRect; }

    static QString GetObjectName() { return QStringLiteral("CBoxElement"); }

private:
    // The fieldset with its legend; positioned in the positioned layout.
    void WriteTitledBox(IElementCodeGen* writer, bool positioned);

    std::unique_ptr<CBoxElementStyle> m_pStyle;
    QString m_strTitle;
    CElementRect m_outerRect; // form coordinates, in memory only
    CElementRect m_titleRect; // form coordinates, in memory only
};
