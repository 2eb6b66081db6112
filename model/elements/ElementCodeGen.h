#pragma once

#include <QList>
#include <QPair>
#include <QString>

class CBoxStyle;
class CElementRect;
class CFormStyle2;
class CLocaleInfo;
class IElementContainer;
class IStyleCodeGen;

// The element writer: builds a form page's HTML as a tree of tags and
// collects the page's scripts, includes and styles. Elements never build
// markup text themselves; the code generator implements this.
class IElementCodeGen
{
public:
    enum EAlignment { eAlignNone = 0, eAlignLeft = 1, eAlignCenter = 2, eAlignRight = 3 };
    enum EValignment { eValignNone = 0, eValignTop = 1, eValignMiddle = 2, eValignBottom = 3 };
    enum EStyleType {
        eRequiredField = 1,
        eNormalField = 2,
        eElementLabel = 3,
        eFormHeading = 4,
        eFormSubheading = 5,
        eFormTxtblock = 6,
        eBlankSeperator = 7,
    };

    virtual void StartRow() = 0;
    virtual void StartColumn(int colspan, EAlignment align, EValignment valign) = 0;
    // Markup of the form's author, set unchanged.
    virtual void SetColumnContent(const QString& markup) = 0;
    virtual void EndColumn() = 0;
    virtual void EndRow() = 0;
    virtual void StartTag(const QString& tag) = 0;
    virtual void AddAttribute(const QString& text) = 0; // a raw attribute text such as "checked"
    virtual void AddAttribute(const QString& name, int value) = 0;
    virtual void AddAttribute(const QString& name, const QString& value) = 0;
    virtual void AddText(const QString& markup) = 0; // appended unchanged
    virtual void SetText(const QString& text) = 0;   // escaped for HTML
    virtual void EndTag() = 0;
    virtual void CloseTag() = 0;
    virtual void StartInputTag(const QString& type, const QString& name, bool withId) = 0;
    virtual void SwitchIndentation(int on) = 0;
    virtual void AddLineBreak() = 0;
    virtual void SetStyleType(EStyleType type) = 0;
    virtual void StartDiv(CElementRect* rect) = 0;
    virtual void EndDiv() = 0;
    virtual void AddJavaScriptCode(const QString& code) = 0;
    virtual void AddJQueryCode(const QString& code) = 0;
    virtual QString GetFormName() = 0;
    virtual int CopyIncludedImageFile(const QString& file, QString& reference) = 0;
    // The picture of the element's image button drawn for this run from its
    // box style with the caption, at width x height with a clear margin of
    // the border's width around it, as the canvas shows the button: a local
    // file to hand to CopyIncludedImageFile. Empty when no picture can be
    // drawn (no writer of this run, a size out of bounds, a program without
    // fonts to draw with).
    virtual QString DrawButtonPicture(CBoxStyle* /*style*/, const QString& /*caption*/, int /*width*/,
                                      int /*height*/, const QString& /*elementName*/)
    {
        return QString();
    }
    // The size of a picture DrawButtonPicture gave, known without reading
    // its file again; false for any other file (read it then).
    virtual bool GetDrawnPictureSize(const QString& /*path*/, int& /*width*/, int& /*height*/)
    {
        return false;
    }
    virtual void AddCodeBeforeElementTag(const QString& fieldName) = 0;
    // The caption cell of the table layout; with labelFor (the id of the
    // field it names) the caption is that field's label.
    virtual void AddElementCaption(int colspan, EAlignment align, EValignment valign, EStyleType type,
                                   const QString& caption, const QString& labelFor) = 0;
    // Gives the field whose tag is open an accessible name when nothing on
    // the page labels it: its caption as text, or its id when the caption
    // has no text.
    virtual void AddAccessibleName(const QString& fieldId, const QString& caption) = 0;
    virtual QString GetFormProcScriptURL() = 0;
    virtual QString GetElementValueString(const QString& fieldName, const QString& itemValue,
                                          const QString& defaultValue) = 0;
    // The attribute text that marks a list option, check box or radio button
    // chosen: chosenAttribute (the item chosen by default, else empty) when
    // the page has no script writer, otherwise the script writer's choice
    // placeholder. A writer that keeps no placeholders answers as
    // GetElementValueString does.
    virtual QString GetElementChoiceString(const QString& fieldName, const QString& itemValue,
                                           const QString& chosenAttribute)
    {
        return GetElementValueString(fieldName, itemValue, chosenAttribute);
    }
    virtual IStyleCodeGen* GetInlineStyleGen(const QString& id, bool reset) = 0;
    virtual IStyleCodeGen* GetCommonStyleGen() = 0;
    virtual QString GetCommonCSSCode() = 0;
    virtual void AddStyleAttribute() = 0;
    virtual void PositionElement(const QString& id, const CElementRect& rect, bool addStyle, bool withSize,
                                 bool subtractOffset) = 0;
    virtual void FloatElement(const QString& id, const CElementRect& rect, CBoxStyle* boxStyle,
                              bool withHeight, bool addStyle) = 0;
    virtual void AddElementContainerStyle() = 0;
    virtual void IncludeJSFile(const QString& file, bool fromScriptFolder) = 0;
    virtual void AddError(const QString& message) = 0;
    virtual IElementContainer* GetElementContainer() = 0;
    virtual void IncludeStylesheetFile(const QString& file, bool flag, bool fromScriptFolder) = 0;
    virtual void AddTabIndex(int tabIndex) = 0;
    virtual QString GetShortTagAttrib(const QString& word) = 0;
    virtual void AddOnChangeEventHandler(const QString& fieldName, const QString& event,
                                         const QString& script) = 0;
    virtual CFormStyle2* GetFormStyle2() = 0;
    virtual void AddGlobalize() = 0;
    virtual void AddMirrorField(const QString& name) = 0;
    // The hidden fields, name and value, that a post of the form carries for
    // its processor to take it as the form's submission; none by default.
    virtual QList<QPair<QString, QString>> GetSubmissionFields() { return {}; }
    // The form's culture, which writes the numbers of the page; null for none.
    virtual const CLocaleInfo* GetLocaleInfo() { return nullptr; }
    virtual ~IElementCodeGen() = default;
};

// Updates the fields of a form imported from an existing page in place.
class IElementTagUpdater
{
public:
    virtual ~IElementTagUpdater() = default;
    // With start and end both non-zero the page text between them becomes
    // text; otherwise text is inserted into the field's tag when it is found.
    virtual void ReplaceValue(const QString& text, quint32 start, quint32 end, const QString& fieldName,
                              const QString& itemValue) = 0;
    virtual QString GetValueString(const QString& fieldName, const QString& itemValue,
                                   const QString& defaultValue) = 0;
    // The text that marks an item chosen, as GetElementChoiceString of the
    // element writer gives it.
    virtual QString GetChoiceString(const QString& fieldName, const QString& itemValue,
                                    const QString& chosenAttribute)
    {
        return GetValueString(fieldName, itemValue, chosenAttribute);
    }
};
