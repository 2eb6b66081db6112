#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include "ElementCodeGen.h"
#include "RecordingStyleCodeGen.h"

// Element writer for tests that records every call, queries included, as one
// readable line: the operation and its arguments joined by ",", such as
// "StartTag(input)", "AddAttribute(type,text)", "AddAttribute(checked)",
// "StartColumn(2,1,0)" (enumerations and booleans as numbers). A rectangle is
// written "(left,top,right,bottom)", with ",z<order>" added inside when its
// z-order is not 0; a null pointer is written "null". Style calls made
// through GetInlineStyleGen and GetCommonStyleGen go into the same list,
// prefixed "Inline." and "Common.".
class CRecordingElementWriter : public IElementCodeGen
{
public:
    CRecordingElementWriter();
    ~CRecordingElementWriter() override;

    void StartRow() override;
    void StartColumn(int colspan, EAlignment align, EValignment valign) override;
    void SetColumnContent(const QString& markup) override;
    void EndColumn() override;
    void EndRow() override;
    void StartTag(const QString& tag) override;
    void AddAttribute(const QString& text) override;
    void AddAttribute(const QString& name, int value) override;
    void AddAttribute(const QString& name, const QString& value) override;
    void AddText(const QString& markup) override;
    void SetText(const QString& text) override;
    void EndTag() override;
    void CloseTag() override;
    void StartInputTag(const QString& type, const QString& name, bool withId) override;
    void SwitchIndentation(int on) override;
    void AddLineBreak() override;
    void SetStyleType(EStyleType type) override;
    void StartDiv(CElementRect* rect) override;
    void EndDiv() override;
    void AddJavaScriptCode(const QString& code) override;
    void AddJQueryCode(const QString& code) override;
    QString GetFormName() override;
    // Gives TestImageReference(file) and 1, or leaves reference alone and
    // gives 0 after SetCopyImageFails(true).
    int CopyIncludedImageFile(const QString& file, QString& reference) override;
    void AddCodeBeforeElementTag(const QString& fieldName) override;
    void AddElementCaption(int colspan, EAlignment align, EValignment valign, EStyleType type,
                           const QString& caption, const QString& labelFor) override;
    void AddAccessibleName(const QString& fieldId, const QString& caption) override;
    QString GetFormProcScriptURL() override;
    QString GetElementValueString(const QString& fieldName, const QString& itemValue,
                                  const QString& defaultValue) override;
    IStyleCodeGen* GetInlineStyleGen(const QString& id, bool reset) override;
    IStyleCodeGen* GetCommonStyleGen() override;
    QString GetCommonCSSCode() override; // empty: the common writer only records
    void AddStyleAttribute() override;
    void PositionElement(const QString& id, const CElementRect& rect, bool addStyle, bool withSize,
                         bool subtractOffset) override;
    void FloatElement(const QString& id, const CElementRect& rect, CBoxStyle* boxStyle, bool withHeight,
                      bool addStyle) override;
    void AddElementContainerStyle() override;
    void IncludeJSFile(const QString& file, bool fromScriptFolder) override;
    void AddError(const QString& message) override;
    IElementContainer* GetElementContainer() override;
    void IncludeStylesheetFile(const QString& file, bool flag, bool fromScriptFolder) override;
    void AddTabIndex(int tabIndex) override;
    QString GetShortTagAttrib(const QString& word) override; // the word unchanged
    void AddOnChangeEventHandler(const QString& fieldName, const QString& event,
                                 const QString& script) override;
    CFormStyle2* GetFormStyle2() override;
    void AddGlobalize() override;
    void AddMirrorField(const QString& name) override;

    const QStringList& GetCalls() const { return m_calls; }
    void ClearCalls() { m_calls.clear(); }

    // Answers of the queries.
    void SetFormName(const QString& name) { m_formName = name; }
    void SetFormProcScriptURL(const QString& url) { m_formProcScriptURL = url; }
    // The answer for one field and item; other fields get their default.
    void SetElementValueString(const QString& fieldName, const QString& itemValue, const QString& text);
    void SetElementContainer(IElementContainer* container) { m_container = container; } // borrowed
    void SetFormStyle2(CFormStyle2* style) { m_formStyle2 = style; }                    // borrowed
    void SetCopyImageFails(bool fails) { m_copyImageFails = fails; }

private:
    void Record(const QString& call) { m_calls.append(call); }

    QStringList m_calls;
    QString m_formName;
    QString m_formProcScriptURL;
    QHash<QString, QString> m_valueStrings;
    IElementContainer* m_container = nullptr;
    CFormStyle2* m_formStyle2 = nullptr;
    bool m_copyImageFails = false;
    CRecordingStyleCodeGen m_inlineStyle;
    CRecordingStyleCodeGen m_commonStyle;
};

// The text a recording writer uses for a rectangle, for building expected lines.
QString RecordedRect(const CElementRect& rect);
