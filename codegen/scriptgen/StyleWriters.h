#pragma once

#include <QString>
#include <memory>

#include "StringArrayEx.h"
#include "StyleCodeGen.h"

class CFormData;
class IScriptWriter;

// Writes style-sheet text: one rule per Start/End pair, one property per
// line. Serves the form's style sheet, the common rules elements add and,
// wrapped by CExtCSSCodeGen, the position rules of elements.
class CCSSCodeGen : public IStyleCodeGen
{
public:
    // Both may be null: without a script writer images are not copied,
    // without a form GetFormName is empty.
    CCSSCodeGen(IScriptWriter* scriptWriter, CFormData* form);
    ~CCSSCodeGen() override;

    CCSSCodeGen(const CCSSCodeGen&) = delete;
    CCSSCodeGen& operator=(const CCSSCodeGen&) = delete;

    void StartIDGroup(const QString& id) override;
    void StartClass(const QString& className) override;
    void AddAttribute(const QString& name, int value, const QString& unit) override;
    void AddAttribute(const QString& name, const QString& value) override;
    void EndClass() override;
    // Never nested: the prefix (a tag name or empty) goes right before "#".
    void StartID(const QString& id, const QString& tag) override;
    void EndID() override;
    QString GetFormName() override;
    void StartAttribute(const QString& name) override;
    void AddPartAttribute(const QString& part) override;
    void EndAttribute() override;
    void StartType(const QString& selector) override;
    void EndType() override;
    void IncludeImage(const QString& path, QString& url) override;
    // Exact, case-sensitive match against the names given to StartClass.
    bool IsClassAdded(const QString& className) override;

    QString GenerateCode() const;
    // Rules opened by StartIDGroup, StartClass and StartType are put under
    // "#" + id so they only reach that form's elements, unless nesting was
    // turned off when the writer was made.
    void SetNestedGroupID(const QString& id);

protected:
    QString AddNesting(const QString& selector) const;
    QString StyleClassName(const QString& className) const;

private:
    void OpenRule(const QString& selector);
    void CloseRule();

    QString m_strNestingGroupID;
    QString m_strCode;
    QString m_strPartBuffer;
    IScriptWriter* m_pScriptWriter;
    CFormData* m_pForm;
    // The setting that turns nesting off, read once for all the rules.
    bool m_bNestingDisabled;
    CStringArrayEx m_arrAddedClasses;
};

// The position style writer of the element writer: collects the position
// properties of one element at a time.
class CStyleCodegenHelper : public IStyleCodeGen
{
public:
    CStyleCodegenHelper();
    ~CStyleCodegenHelper() override;

    void StartID(const QString& id, const QString& tag) override;
    void EndID() override;
    QString GetFormName() override;
    void IncludeImage(const QString& path, QString& url) override;
    bool IsClassAdded(const QString& className) override;

    // Starts the properties of a new element.
    virtual void ResetCode(const QString& elementID) = 0;
    // The text for the element's "style" attribute (empty when the
    // properties go to the style sheet instead).
    virtual QString GetCode() = 0;
    // Style-sheet text collected apart from "style" attributes.
    virtual QString GetExtCSSCode() = 0;
    virtual void SetStyleGroupID(const QString& id) = 0;
};

// Collects the properties of one element as the text of a "style"
// attribute; rule boundaries are ignored.
class CInlineStyleCodeGen : public CStyleCodegenHelper
{
public:
    CInlineStyleCodeGen();
    ~CInlineStyleCodeGen() override;

    void StartIDGroup(const QString& id) override;
    void StartClass(const QString& className) override;
    void AddAttribute(const QString& name, int value, const QString& unit) override;
    void AddAttribute(const QString& name, const QString& value) override;
    void EndClass() override;
    void StartAttribute(const QString& name) override;
    void AddPartAttribute(const QString& part) override;
    void EndAttribute() override;
    void StartType(const QString& selector) override;
    void EndType() override;

    void ResetCode(const QString& elementID) override;
    QString GetCode() override;
    QString GetExtCSSCode() override;
    void SetStyleGroupID(const QString& id) override;

private:
    void Separate();

    QString m_strStyle;
};

// Like the inline writer, but every element's properties become an id rule
// of a style sheet of its own, so positions end up in the form's style
// sheet instead of in "style" attributes.
class CExtCSSCodeGen : public CStyleCodegenHelper
{
public:
    CExtCSSCodeGen(const QString& formName, IScriptWriter* scriptWriter);
    ~CExtCSSCodeGen() override;

    CExtCSSCodeGen(const CExtCSSCodeGen&) = delete;
    CExtCSSCodeGen& operator=(const CExtCSSCodeGen&) = delete;

    void StartIDGroup(const QString& id) override;
    void StartClass(const QString& className) override;
    void AddAttribute(const QString& name, int value, const QString& unit) override;
    void AddAttribute(const QString& name, const QString& value) override;
    void EndClass() override;
    void StartAttribute(const QString& name) override;
    void AddPartAttribute(const QString& part) override;
    void EndAttribute() override;
    void StartType(const QString& selector) override;
    void EndType() override;
    void IncludeImage(const QString& path, QString& url) override;

    // Opens the rule of the element (closing one left open before).
    void ResetCode(const QString& elementID) override;
    // Closes the element's rule; always empty, as the element gets no
    // "style" attribute.
    QString GetCode() override;
    // All rules so far; a rule still open is closed first.
    QString GetExtCSSCode() override;
    void SetStyleGroupID(const QString& id) override;

private:
    void CloseElementRule();

    std::unique_ptr<CCSSCodeGen> m_pInner;
    QString m_strCurrentElementID;
    // Kept apart from the id so that an element without an id still gets
    // its rule closed.
    bool m_bRuleOpen = false;
};
