#pragma once

#include <QString>

#include "HTMLReader.h"
#include "StringArrayEx.h"

class CFormData;
class CFormElement;

// Lists the forms of a page so the user can pick the one to import.
class CFormCounter : public ILiteHTMLReaderEvents
{
public:
    CFormCounter();
    ~CFormCounter() override;

    // 1 when the page was read and is not empty; the counts start afresh.
    int ParseFile(const QString& pagePath);

    // The system's reason the last ParseFile could not read the page; empty
    // when it was read.
    const QString& GetReadError() const { return m_strReadError; }
    int GetFormCount() const { return m_nFormCount; }
    int GetNestedFormCount() const { return m_nNestedFormCount; }
    // The names ("id", else "name") of the named forms, in page order.
    void GetFormNames(CStringArrayEx** names) { *names = &m_formNames; }

    void StartTag(CLiteHTMLTag* pTag, quint32 dwAppData, bool& bAbort) override;
    void EndTag(CLiteHTMLTag* pTag, quint32 dwAppData, bool& bAbort) override;

private:
    void Init();

    int m_nFormCount = 0;
    QString m_strReadError;
    CStringArrayEx m_formNames;
    int m_nNestedFormCount = 0;
    int m_bInForm = 0;
};

// Brings an imported document up to date with its changed source page: the
// page is read again into a scratch document, whose elements then replace the
// document's (keeping the validation rules of those that stayed), join it or
// leave it.
class CFormMerger
{
public:
    enum EErrorId : unsigned {
        eErrParsingFile = 8470,
        eErrNoForms = 8471,
        eErrParsingForm = 8472,
    };

    // keepSource non-zero keeps the document's recorded page path and
    // signature.
    CFormMerger(CFormData* target, int keepSource);
    CFormMerger(const CFormMerger&) = delete;
    CFormMerger& operator=(const CFormMerger&) = delete;
    virtual ~CFormMerger();

    // 1 when the page was read and merged; 0 with error texts otherwise, the
    // document then unchanged.
    int MergeFromFile(const QString& pagePath);

    CStringArrayEx* GetErrors() { return &m_errors; } // borrowed
    int GetErrorCount() const { return int(m_errors.size()); }
    int GetNewElementCount() const { return m_nNewElements; }
    int GetRemovedElementCount() const { return m_nRemovedElements; }

protected:
    int MergeFormData(CFormData* source);
    void InsertNewElement(int index, CFormElement* element);
    void UpdateElement(int index, CFormElement* element);
    void AddError(const QString& text);
    void AddErrors(const CStringArrayEx& errors);

private:
    CFormData* m_pFormData = nullptr;
    CStringArrayEx m_errors;
    int m_nNewElements = 0;
    int m_nRemovedElements = 0;
    int m_nKeepSource = 0;
};
