#pragma once

#include <QString>

class CDivFormMaker;
class CFormCodeGenHelper;
class CFormCodeMaker;
class CFormData;
class CHTMLCodeGen;
class CStringArrayEx;
class IScriptWriter;

// Turns a form into the HTML of its form page and hands the page to the
// script writer. Besides the page, it gives back the form code alone (script
// includes, style-sheet links and the form) for the form-only writers and the
// embedding code.
class CFormPageBuilder
{
public:
    // The context is not owned and must outlive the builder.
    explicit CFormPageBuilder(CFormCodeGenHelper* context);
    CFormPageBuilder(const CFormPageBuilder&) = delete;
    CFormPageBuilder& operator=(const CFormPageBuilder&) = delete;
    virtual ~CFormPageBuilder();

    // Builds and hands over the page(s); appends the script writer's variable
    // of each page to pageVariables (may be null). The script writer's result.
    virtual int BuildPages(QString& formCode, CStringArrayEx* pageVariables);
    virtual int MakePageCode(QString& formCode, QString& pageCode);
    // Replaces the form maker and returns its tag tree (owned by the maker),
    // or null.
    virtual CHTMLCodeGen* MakeFormCode();
    // A new positioned maker for the page GetPageIndex; the caller owns it.
    virtual CDivFormMaker* CreateDivFormMaker();
    virtual int GetPageIndex();
    virtual bool NeedsScrollToTop();
    // Whether MakePageCode writes the form code out on its own: for a writer
    // that reads it, or a builder that places it into a page of its own.
    virtual bool WantsFormCode() const;

    void AddScriptIncludes(CHTMLCodeGen* codeGen);
    void AddStyleSheetLinks(CHTMLCodeGen* codeGen);

protected:
    IScriptWriter* m_pScriptWriter;
    CFormData* m_pForm;
    CFormCodeGenHelper* m_pContext;
    CFormCodeMaker* m_pFormMaker = nullptr; // owned
};

// One page per page of the form, numbered from 0.
class CMultiPageFormBuilder : public CFormPageBuilder
{
public:
    explicit CMultiPageFormBuilder(CFormCodeGenHelper* context);
    ~CMultiPageFormBuilder() override;

    // 0 when the writer took a page badly; afterwards formCode is the last
    // page's.
    int BuildPages(QString& formCode, CStringArrayEx* pageVariables) override;
    CDivFormMaker* CreateDivFormMaker() override;
    int GetPageIndex() override;
    bool NeedsScrollToTop() override;

protected:
    // What is handed to the writer for the page just made.
    virtual QString PageToWrite(const QString& formCode, const QString& pageCode);

    int m_nPageCounter = 0;
};

// Each page's form code put into the page template of the output
// configuration.
class CTemplatedFormPageBuilder : public CMultiPageFormBuilder
{
public:
    explicit CTemplatedFormPageBuilder(CFormCodeGenHelper* context);
    ~CTemplatedFormPageBuilder() override;

    // The template's page is made of the form code, whatever the writer reads.
    bool WantsFormCode() const override;
    // The template's own body is the visitor's.
    bool NeedsScrollToTop() override;

protected:
    QString PageToWrite(const QString& formCode, const QString& pageCode) override;
};

// The user's own page of an imported form, edited in place.
class CParsedFormPageBuilder : public CFormPageBuilder
{
public:
    explicit CParsedFormPageBuilder(CFormCodeGenHelper* context);
    ~CParsedFormPageBuilder() override;

    // 0, and no page handed over, when the page could not be updated.
    int BuildPages(QString& formCode, CStringArrayEx* pageVariables) override;
};
