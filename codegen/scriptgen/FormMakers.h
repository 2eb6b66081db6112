#pragma once

#include <QString>

class CElementCodeGen;
class CFormData;
class CFormElement;
class CFormElementContainer;
class CFormPage;
class CHTMLCodeGen;
class CStringArrayEx;
class ICodeGenControl;
class IScriptWriter;

// What a page builder hands to a form maker.
class CFormCodeGenHelper
{
public:
    CFormCodeGenHelper(CFormData* form, IScriptWriter* scriptWriter, ICodeGenControl* control)
        : m_pForm(form), m_pScriptWriter(scriptWriter), m_pControl(control)
    {
    }
    virtual ~CFormCodeGenHelper() = default;

    CFormData* m_pForm;
    IScriptWriter* m_pScriptWriter;
    ICodeGenControl* m_pControl;
};

// Writes the HTML of the form itself, from the form tag to its end, with the
// hidden fields, the scripts and the include requests the page needs. The
// form goes into the maker's own tag tree, which an element writer lends to
// the elements.
class CFormCodeMaker
{
public:
    explicit CFormCodeMaker(CFormCodeGenHelper* context);
    CFormCodeMaker(const CFormCodeMaker&) = delete;
    CFormCodeMaker& operator=(const CFormCodeMaker&) = delete;
    virtual ~CFormCodeMaker();

    // The tag tree holding the form, or null when it could not be made.
    virtual CHTMLCodeGen* GetFormCode();
    virtual bool GenerateFormCode();
    virtual int GetPageIndex();
    virtual void GetFormSize(int* width, int* height);

    // Replaces the element writer (error placeholders on).
    CElementCodeGen* CreateElementCodeGen();
    CElementCodeGen* GetElementCodeGen() const { return m_pElementCodeGen; }
    CHTMLCodeGen* GetCodeGen() const { return m_pCodeGen; }
    // Starts the form tag; it stays open.
    void StartFormTag();
    void AddSubmissionFlag(CHTMLCodeGen* codeGen);
    // The form-identity field and the hidden-input trap, for forms with
    // server-side processing.
    void AddSecurityFields(CHTMLCodeGen* codeGen);
    bool AddValidatorIncludes();
    // The culture library for a form of another culture whose page reads
    // numbers or dates: number, date and calculated fields, and rules that
    // read a field as a number. Before the page's script is written.
    void AddGlobalizeIfNeeded(CElementCodeGen* elementGen);
    // The elements' scripts and the owner's own script code, in every layout.
    void AddScriptCode(CElementCodeGen* elementGen);
    QString MakeValidationScript();
    void AddValidationScript(CHTMLCodeGen* codeGen);
    void AddErrorSummaryDiv(CHTMLCodeGen* codeGen, bool sized);
    // Hands the elements' own style rules to the form's style sheet and
    // links the page to that sheet.
    void IncludeFormStyleSheet(CElementCodeGen* elementGen);
    // Null before the element writer exists.
    const CStringArrayEx* GetIncludedJSLinks();
    const CStringArrayEx* GetIncludedCSSLinks();

protected:
    CFormData* m_pForm;
    IScriptWriter* m_pScriptWriter;
    ICodeGenControl* m_pControl;
    CHTMLCodeGen* m_pCodeGen;                     // owned
    CElementCodeGen* m_pElementCodeGen = nullptr; // owned
};

// The positioned layout: the form is an outer and an inner division of the
// page's size, in which every element places itself.
class CDivFormMaker : public CFormCodeMaker
{
public:
    explicit CDivFormMaker(CFormCodeGenHelper* context);
    ~CDivFormMaker() override;

    bool GenerateFormCode() override;
    int GetPageIndex() override;
    // The page's size when it is set, else the form's.
    void GetFormSize(int* width, int* height) override;

    virtual void StartOuterDiv();
    virtual void StartInnerDiv();
    virtual void AddHiddenFields();
    virtual void PlaceElements(CElementCodeGen* elementGen, CFormElementContainer* elements);
    virtual void AddStyleCode(CElementCodeGen* elementGen);
    virtual bool IsElementOnPage(CFormElement* element);

    // Selects the page the maker writes.
    void SetPageIndex(int index);
    void AddCurrentPageField();
    void AddFormSaveScripts(CElementCodeGen* elementGen);

protected:
    int m_nPageIndex = 0;
    CFormPage* m_pPage = nullptr;
};

// The table layout: the form is a table whose rows the elements write,
// inside the form style's container box.
class CTableFormMaker : public CFormCodeMaker
{
public:
    explicit CTableFormMaker(CFormCodeGenHelper* context);
    ~CTableFormMaker() override;

    bool GenerateFormCode() override;

    void StartFormTable();
    void AddHeadingRow(CElementCodeGen* elementGen);
    void PlaceTableElements(CElementCodeGen* elementGen);
    void StartFormContainerBox();
    void EndFormContainerBox();
};
