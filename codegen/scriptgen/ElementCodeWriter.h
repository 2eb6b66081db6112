#pragma once

#include <QSet>
#include <QString>

#include "ElementCodeGen.h"

class CCSSCodeGen;
class CCSSIncludeHandler;
class CFormData;
class CHTMLCodeGen;
class CJSIncludeHandler;
class CStringArrayEx;
class CStyleCodegenHelper;
class ICodeGenControl;
class IScriptWriter;

// The generator's element writer: one rendering of a form, a page of it, an
// embedding snippet or a styled container box. Markup goes to the caller's tag
// tree; position styles, common CSS rules, page scripts and include lists are
// collected here for the page builders.
class CElementCodeGen : public IElementCodeGen
{
public:
    // errorPlaceholders: non-zero writes the error placeholder division in
    // front of element tags. scriptWriter and control may be null.
    CElementCodeGen(CHTMLCodeGen* codeGen, CFormData* form, int errorPlaceholders,
                    IScriptWriter* scriptWriter, ICodeGenControl* control);
    CElementCodeGen(const CElementCodeGen&) = delete;
    CElementCodeGen& operator=(const CElementCodeGen&) = delete;
    ~CElementCodeGen() override;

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
    int CopyIncludedImageFile(const QString& file, QString& reference) override;
    // Drawn as the canvas draws the button, kept by the run's script writer.
    QString DrawButtonPicture(CBoxStyle* style, const QString& caption, int width, int height,
                              const QString& elementName) override;
    bool GetDrawnPictureSize(const QString& path, int& width, int& height) override;
    void AddCodeBeforeElementTag(const QString& fieldName) override;
    void AddElementCaption(int colspan, EAlignment align, EValignment valign, EStyleType type,
                           const QString& caption, const QString& labelFor) override;
    void AddAccessibleName(const QString& fieldId, const QString& caption) override;
    QString GetFormProcScriptURL() override;
    QString GetElementValueString(const QString& fieldName, const QString& itemValue,
                                  const QString& defaultValue) override;
    QString GetElementChoiceString(const QString& fieldName, const QString& itemValue,
                                   const QString& chosenAttribute) override;
    IStyleCodeGen* GetInlineStyleGen(const QString& id, bool reset) override;
    IStyleCodeGen* GetCommonStyleGen() override;
    QString GetCommonCSSCode() override;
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
    QString GetShortTagAttrib(const QString& word) override;
    void AddOnChangeEventHandler(const QString& fieldName, const QString& event,
                                 const QString& script) override;
    CFormStyle2* GetFormStyle2() override;
    void AddGlobalize() override;
    const CLocaleInfo* GetLocaleInfo() override;
    void AddMirrorField(const QString& name) override;
    QList<QPair<QString, QString>> GetSubmissionFields() override;

    static void GenerateErrorPlaceholderDiv(const QString& formName, const QString& elementName,
                                            CHTMLCodeGen* codeGen, IScriptWriter* scriptWriter,
                                            CFormData* form, int isSubmitButton);

    // The page script: the jQuery code wrapped in a ready handler, then the
    // plain script code; empty when neither was added.
    QString GetJavaScriptCode();
    bool IsJavaScriptCodeAdded();
    int IsSubmitButton(const QString& elementName);
    // The ids of the fields that the form's field labels and the caption
    // cells written so far label.
    QSet<QString>& LabelTargets();
    // The path under the client script folder; "" (and an error) when the
    // folder setting is missing.
    QString TranslateScriptFolder(const QString& path);
    // Common rules and external position rules, for the form's style sheet.
    QString GetExtraStyleCode();
    QString GetJSIncludeCode();
    void SetOffseElementTop(int offset);
    void SetStyleGroupID(const QString& id);
    // Null without a script writer.
    const CStringArrayEx* GetIncludedJSLinks();
    const CStringArrayEx* GetIncludedCSSLinks();
    CJSIncludeHandler* GetJSIncludeHandler() { return m_pJSIncludeHandler; }
    CCSSIncludeHandler* GetCSSIncludeHandler() { return m_pCSSIncludeHandler; }
    CHTMLCodeGen* GetCodeGen() { return m_pCodeGen; }
    void StartTable();
    QString GenerateCode();

private:
    CHTMLCodeGen* m_pCodeGen;
    int m_nErrorPlaceholders;
    CFormData* m_pForm;
    IScriptWriter* m_pScriptWriter;
    CStyleCodegenHelper* m_pPositionStyleGen; // owned
    CCSSCodeGen* m_pCommonStyleGen;           // owned
    QString m_strJavaScriptCode;
    QString m_strJQueryCode;
    ICodeGenControl* m_pControl;
    int m_nOffsetElementTop = 0;
    CJSIncludeHandler* m_pJSIncludeHandler = nullptr;   // owned
    CCSSIncludeHandler* m_pCSSIncludeHandler = nullptr; // owned
    // Names of the form's submit buttons, case-folded, made on first use: a
    // lookup by name for every element of a large form would be quadratic.
    QSet<QString> m_setSubmitButtonNames;
    bool m_bSubmitButtonNamesMade = false;
    QSet<QString> m_setLabelTargets;
    bool m_bLabelTargetsMade = false;
};
