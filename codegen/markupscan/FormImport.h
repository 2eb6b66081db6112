#pragma once

#include <QString>
#include <QStringList>

#include <memory>

#include "HTMLReader.h"
#include "StringArrayEx.h"

class CFormData;
class CFormParseInfo;
class CGroupItem;
class CListBoxElement;
class CFormElement;

// Error texts of the page import and merge. Each comes from the program's
// string table; an id the table does not hold falls back to the built-in
// text. Every "%s" is replaced, in order, by the next argument.
QString BvnFormImportText(unsigned id, const QStringList& args = QStringList());
// The text with the system's reason (of a read, of a connection) on a line of
// its own; the text alone when there is none.
QString BvnWithReason(const QString& text, const QString& reason);

// Turns one form of an existing HTML page into a form document: elements from
// the form's input, select and textarea tags, the form's name, method and
// encoding type, and the position of every tag in the page, so the generator
// can later rewrite the user's own page in place.
class CFormParser : public ILiteHTMLReaderEvents
{
public:
    enum EErrorId : unsigned {
        eErrFormNoName = 8462,
        eErrFormNameInvalid = 8463,
        eErrInputNoName = 8465,
        eErrInputNameInvalid = 8466,
        eErrCheckboxNoValue = 8467,
        eErrNameNotUnique = 8468,
        eErrCheckboxGroupName = 8473,
    };

    CFormParser();
    CFormParser(const CFormParser&) = delete;
    CFormParser& operator=(const CFormParser&) = delete;
    ~CFormParser() override;

    // Reads the page into target (borrowed). formName empty takes the first
    // form of the page. Returns 0 only when the page cannot be read or is
    // empty; problems of the form are in GetErrors, a missing form shows in
    // GotTheForm.
    int ParseFile(const QString& pagePath, const QString& formName, CFormData* target);

    int GotTheForm() const { return m_bGotTheForm ? 1 : 0; }
    // The system's reason the last ParseFile could not read the page; empty
    // when it was read.
    const QString& GetReadError() const { return m_strReadError; }
    CStringArrayEx* GetErrors() { return &m_errors; } // borrowed
    int GetErrorCount() const { return int(m_errors.size()); }

    void StartTag(CLiteHTMLTag* pTag, quint32 dwAppData, bool& bAbort) override;
    void EndTag(CLiteHTMLTag* pTag, quint32 dwAppData, bool& bAbort) override;
    void Characters(const QString& rText, quint32 dwAppData, bool& bAbort) override;

private:
    void ResetState();
    void AddError(unsigned id, const QStringList& args = QStringList());
    void ReadFormTag(CLiteHTMLTag* pTag);
    void ReadElementTag(CLiteHTMLTag* pTag);
    // The name checks every element goes through; false when the tag builds
    // nothing and gets no position record.
    bool ReadElementName(CLiteHTMLTag* pTag, bool silentWithoutName, QString& rawName, QString& name);
    // Adds a new element to the document; false (element freed, error kept)
    // when the name is taken.
    bool AddToDocument(CFormElement* element);
    void BuildInput(CLiteHTMLTag* pTag, const QString& type, const QString& name);
    void BuildCheckBox(CLiteHTMLTag* pTag, const QString& rawName, const QString& name);
    void BuildRadio(CLiteHTMLTag* pTag, const QString& name);
    void BuildList(CLiteHTMLTag* pTag, const QString& rawName, const QString& name);
    void BuildOption(CLiteHTMLTag* pTag);
    void BuildTextArea(CLiteHTMLTag* pTag, const QString& name);

    CFormData* m_pFormData = nullptr;
    CFormParseInfo* m_pParseInfo = nullptr;
    QString m_strFormName;
    QString m_strReadError;
    // The list being read: it joins the document at its end tag.
    std::unique_ptr<CListBoxElement> m_pListElement;
    bool m_bInOption = false;
    QString m_strOptionText;
    CGroupItem* m_pOptionItem = nullptr;
    QString m_strTextAreaName;
    QString m_strTextAreaText;
    // Where the open text area's content starts: the end of its start tag.
    quint32 m_nTextAreaContentStart = 0;
    bool m_bInForm = false;
    bool m_bGotTheForm = false;
    CStringArrayEx m_errors;
};
