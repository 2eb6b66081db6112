#pragma once

#include <QString>

#include "ElementCodeGen.h"
#include "FormElement.h"
#include "Validation.h"

// Base of the self-contained widgets of a form (captcha, calculated field,
// date picker, custom widget). Keeps what every component has (name,
// caption, rectangle, rules, tab index) in its own archive object and clones
// through the component factory, by component name.
class CFormComponent : public CFormElement
{
public:
    CFormComponent() = default;
    CFormComponent(const CFormComponent& other) = default;
    CFormComponent& operator=(const CFormComponent& other) = default;
    ~CFormComponent() override;

    // Writes "CFormComponent", then the element base's "FormElement".
    int Save(CAbstractArchiver* archiver) override;
    // A page id stored just inside or just after "CFormComponent" is taken.
    int Load(CAbstractArchiver* archiver) override;
    QString GetName() override;
    EElementType GetElementType() override; // the captcha's; other kinds override it
    void SetName(const QString& name) override;
    void SetCaption(const QString& caption) override;
    QString GetCaption() override;
    CValidationContainer* GetValidationContainer() override;
    void GenerateValidations(IValidationGen* writer) override;
    int IsValidationsPresent() override;
    // A new component from the component factory, with this one copied in;
    // null when the kind is not cloneable or the factory does not know it.
    CFormElement* Clone() override;
    // Name, caption, rectangle, rules and tab index; 0 for a target that is
    // not a component. Kinds copy their own members first, then call this.
    int CopyTo(CFormElement* target) override;
    CElementRect GetElementRect() override;
    CElementRect* GetElementRectPtr() override;
    void SetElementRect(int left, int top, int right, int bottom) override; // the z-order stays
    // Name, caption and rectangle; rules and tab index do not count.
    bool Compare(CFormElement* other) override;
    int GetTabIndex() override;
    void SetTabIndex(int tabIndex) override;
    bool IsTabIndexSupported() override;
    void AddOnChangeEventHandler(IElementCodeGen* writer, const QString& script) override;

    // The type name: archive tag and the name the component factory knows.
    virtual QString GetComponentName() = 0;
    // The kind whose rule set the validations page offers; -1 for none.
    virtual EElementType GetValidationType();

protected:
    // The table layout of a component given only for the positioned layout:
    // a row with the caption cell on the left, as a field with its caption on
    // the left has, and the cell that takes the component's markup. Start
    // leaves that cell open (with the error placeholder when there are rules);
    // End closes cell and row.
    void StartCaptionedRow(IElementCodeGen* writer);
    void EndCaptionedRow(IElementCodeGen* writer);

private:
    QString m_strName;
    QString m_strCaption;
    CElementRect m_rect;
    CValidationContainer m_validations;
    int m_nTabIndex = 0;
};

// A snippet of the author's own HTML placed in the form as it is, optionally
// with a script file, a style sheet and start-up script.
class CCustomFormWidget : public CFormComponent
{
public:
    CCustomFormWidget() = default;
    CCustomFormWidget(const CCustomFormWidget& other) = default;
    CCustomFormWidget& operator=(const CCustomFormWidget& other) = default;
    ~CCustomFormWidget() override;

    int Save(CAbstractArchiver* archiver) override;
    int Load(CAbstractArchiver* archiver) override;
    EElementType GetElementType() override;
    QString GetElementNamePrefix() override;
    int IsField() override;
    int IsCloneable() override;
    int CopyTo(CFormElement* target) override;
    bool Compare(CFormElement* other) override;
    // Caption cell and the markup in the cell beside it, with the same
    // includes and start-up script as the positioned layout.
    void GenerateCode(IElementCodeGen* writer) override;
    void GenerateDivBasedCode(IElementCodeGen* writer) override;
    QString GetComponentName() override;

    void SetHTML(const QString& code) { m_strHTMLCode = code; }
    QString GetHTMLCode() const { return m_strHTMLCode; }
    QString GetCSSPath() const { return m_strCSSPath; }
    QString GetJSFilePath() const { return m_strJSFilePath; }
    QString GetJSInitCode() const { return m_strJSInitCode; }
    // The init code is kept without white space at either end.
    void SetScript(const QString& scriptPath, const QString& cssPath, const QString& initCode);

    static QString GetObjectName() { return QStringLiteral("CCustomFormWidget"); }
    static QString _getClassName() { return GetObjectName(); }

private:
    // The two files and the start-up script, written after the markup.
    void AddClientCode(IElementCodeGen* writer);

    QString m_strHTMLCode;
    QString m_strCSSPath;
    QString m_strJSFilePath;
    QString m_strJSInitCode;
};
