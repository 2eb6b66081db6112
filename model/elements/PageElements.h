#pragma once

#include <QString>

#include <memory>

#include "FieldLabel.h"
#include "FormElement.h"
#include "TextBlockBox.h"

class CProgressBoxStyle;

// The number of the page shown out of the page count, as a boxed text without
// a border; the placeholders are filled when the page is served.
class CFormPageNumber : public CTextBlockBox
{
public:
    CFormPageNumber();
    ~CFormPageNumber() override;

    // Only the text block is stored: the box keeps the settings made here.
    int Save(CAbstractArchiver* archiver) override;
    int Load(CAbstractArchiver* archiver) override;
    EElementType GetElementType() override;
    QString GetElementNamePrefix() override;
    // The look comes from the class "page_number", not from an inline style.
    bool UseGlobalStyleClass() override;
    QString GetGlobalStyleClass() override;

    static QString GetElementName() { return QStringLiteral("FormPageNumber"); }
};

// The title of the page shown, as a heading of the class "page_heading".
class CFormPageTitle : public CHeading
{
public:
    CFormPageTitle();
    ~CFormPageTitle() override;

    // Only the text block is stored.
    int Save(CAbstractArchiver* archiver) override;
    int Load(CAbstractArchiver* archiver) override;
    EElementType GetElementType() override;
    QString GetElementNamePrefix() override;
    QString GetClassNameW() override;

    static QString GetElementName() { return QStringLiteral("PageTitle"); }
};

// How far the visitor has come in a multi-page form: an outer box, an inner
// bar that a script widens to the page's share of the form, and a text. Its
// look always follows the form's progress-box style.
class CPageProgressBox : public CFormElement
{
public:
    CPageProgressBox();
    CPageProgressBox(const CPageProgressBox&) = delete;
    CPageProgressBox& operator=(const CPageProgressBox&) = delete;
    ~CPageProgressBox() override;

    int Save(CAbstractArchiver* archiver) override;
    int Load(CAbstractArchiver* archiver) override;
    QString GetName() override;
    void SetName(const QString& name) override;
    QString GetCaption() override; // the text
    void SetCaption(const QString& caption) override;
    EElementType GetElementType() override;
    QString GetElementNamePrefix() override;
    // The same box in a row of its own, at its drawn size: multi-page forms
    // show their progress whatever the layout.
    void GenerateCode(IElementCodeGen* writer) override;
    void GenerateDivBasedCode(IElementCodeGen* writer) override;
    // Name, rectangle, style, text and text rectangle.
    int CopyTo(CFormElement* target) override;
    int IsCloneable() override;
    CElementRect GetElementRect() override;
    CElementRect* GetElementRectPtr() override;
    void SetElementRect(int left, int top, int right, int bottom) override;
    bool Compare(CFormElement* other) override; // name, text and rectangle
    // Takes the form's progress-box style into the own style.
    void InitVisualStyle(CFormStyle* formStyle, CFormStyle2* formStyle2, bool flag) override;

    QString GetInnerDivID();
    // Relative to the box; a null rectangle leaves the text unpositioned.
    void SetTextRect(int left, int top, int right, int bottom);
    CElementRect GetTextRect() const { return m_textRect; }
    CProgressBoxStyle* GetStyle() const { return m_pStyle.get(); }

    static QString GetObjectName() { return QStringLiteral("CPageProgressBox"); }
    static QString _getClassName() { return GetObjectName(); }

private:
    void WriteBox(IElementCodeGen* writer, bool positioned);
    void CreateInnerBox(IElementCodeGen* writer);
    void CreateTextBox(IElementCodeGen* writer);
    void AddProgressJavaScript(IElementCodeGen* writer);

    QString m_strName;
    CElementRect m_rect;
    std::unique_ptr<CProgressBoxStyle> m_pStyle;
    QString m_strText;
    CElementRect m_textRect;
};
