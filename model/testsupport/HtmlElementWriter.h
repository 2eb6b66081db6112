#pragma once

#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <vector>

#include "CSSImageRecordingScriptWriter.h"
#include "ElementCodeGen.h"
#include "StyleWriters.h"

// Element writer for tests that renders the tag tree as HTML text, so element
// code can be checked against the markup it produces. Output is compact: no
// indentation and no line breaks between tags (SwitchIndentation therefore
// changes nothing), attribute values in double quotes, escaped for HTML.
// "<br />" and empty tags ("<input ... />") follow the document type
// (CBVNConfigSettings::IsXHTMLRequired), read at each use.
//
// Test-only choices of this writer: AddCodeBeforeElementTag always writes
// <span id="NAME_errorloc" class="error_strings"></span>;
// AddGlobalize only includes "globalize.js"; images are not copied (see
// CopyIncludedImageFile). Calls that need an open tag but find none, and
// CloseTag on a tag with content, are reported in GetErrors() as
// "Writer misuse: ..." so tests see unbalanced element code.
//
// Styles go through the code generator's own style writers. The common style
// sheet has no form, so its GetFormName is empty.
class CHtmlElementWriter : public IElementCodeGen
{
public:
    explicit CHtmlElementWriter(const QString& formName = QString());
    ~CHtmlElementWriter() override;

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
    void SwitchIndentation(int on) override {}
    void AddLineBreak() override;
    void SetStyleType(EStyleType type) override;
    void StartDiv(CElementRect* rect) override;
    void EndDiv() override;
    void AddJavaScriptCode(const QString& code) override;
    void AddJQueryCode(const QString& code) override;
    QString GetFormName() override { return m_formName; }
    // Gives TestImageReference(file) and 1, or leaves reference alone and
    // gives 0 after SetCopyImageFails(true).
    int CopyIncludedImageFile(const QString& file, QString& reference) override;
    void AddCodeBeforeElementTag(const QString& fieldName) override;
    void AddElementCaption(int colspan, EAlignment align, EValignment valign, EStyleType type,
                           const QString& caption) override;
    QString GetFormProcScriptURL() override { return m_formProcScriptURL; }
    // The default unchanged, as a page without a script writer gives it.
    QString GetElementValueString(const QString& fieldName, const QString& itemValue,
                                  const QString& defaultValue) override;
    IStyleCodeGen* GetInlineStyleGen(const QString& id, bool reset) override;
    IStyleCodeGen* GetCommonStyleGen() override { return &m_commonStyle; }
    QString GetCommonCSSCode() override { return m_commonStyle.GenerateCode(); }
    void AddStyleAttribute() override;
    void PositionElement(const QString& id, const CElementRect& rect, bool addStyle, bool withSize,
                         bool subtractOffset) override;
    void FloatElement(const QString& id, const CElementRect& rect, CBoxStyle* boxStyle, bool withHeight,
                      bool addStyle) override;
    void AddElementContainerStyle() override;
    void IncludeJSFile(const QString& file, bool fromScriptFolder) override;
    void AddError(const QString& message) override { m_errors.append(message); }
    IElementContainer* GetElementContainer() override { return m_container; }
    void IncludeStylesheetFile(const QString& file, bool flag, bool fromScriptFolder) override;
    void AddTabIndex(int tabIndex) override;
    QString GetShortTagAttrib(const QString& word) override;
    void AddOnChangeEventHandler(const QString& fieldName, const QString& event,
                                 const QString& script) override;
    CFormStyle2* GetFormStyle2() override { return m_formStyle2; }
    void AddGlobalize() override;
    void AddMirrorField(const QString& name) override;

    // Results.
    QString GetHtml() const { return m_html; } // the finished top-level tags and text
    QString GetScript() const { return m_script; }
    QString GetReadyScript() const { return m_readyScript; }
    QStringList GetIncludes() const { return m_includes; } // script and style sheet files, in order
    QStringList GetErrors() const { return m_errors; }
    int GetOpenTagCount() const { return static_cast<int>(m_open.size()); }
    // The inline style collected for an id so far.
    QString GetInlineStyle(const QString& id) const;

    // Settings of the page.
    void SetFormProcScriptURL(const QString& url) { m_formProcScriptURL = url; }
    void SetElementContainer(IElementContainer* container) { m_container = container; } // borrowed
    void SetFormStyle2(CFormStyle2* style) { m_formStyle2 = style; }                    // borrowed
    // Markup appended to captions of style type 1 (required fields).
    void SetMandatoryIndicator(const QString& indicator) { m_mandatoryIndicator = indicator; }
    // Top of the current page section, taken off PositionElement's top on request.
    void SetSectionOffset(int offset) { m_sectionOffset = offset; }
    void SetCopyImageFails(bool fails) { m_copyImageFails = fails; }

private:
    struct STag
    {
        QString name;
        QStringList attributes;
        QString content;
    };

    STag* Current(const char* operation);
    void Append(const QString& markup);
    void Include(const QString& file);
    void Misuse(const QString& what) { m_errors.append(QStringLiteral("Writer misuse: ") + what); }

    QString m_formName;
    QString m_formProcScriptURL;
    QString m_mandatoryIndicator = QStringLiteral("*");
    IElementContainer* m_container = nullptr;
    CFormStyle2* m_formStyle2 = nullptr;
    int m_sectionOffset = 0;
    bool m_copyImageFails = false;

    std::vector<STag> m_open;
    QString m_html;
    QString m_script;
    QString m_readyScript;
    QStringList m_includes;
    QStringList m_errors;
    // Links the common style's images as TestImageReference gives; declared
    // before the writer that borrows it.
    CCSSImageRecordingScriptWriter m_styleImages;
    CCSSCodeGen m_commonStyle;
    std::map<QString, std::unique_ptr<CInlineStyleCodeGen>> m_inlineStyles;
    QString m_inlineStyleId; // the id whose inline style AddStyleAttribute writes
};
