#pragma once

#include <QString>

#include "CodeGenControl.h"
#include "StringArrayEx.h"

class CHTMLCodeGen;

// Writes the form page or pages through a page builder and keeps the page
// variables the script writer gave back, for the main configuration.
class CFormPageCodeGen : public CModuleCodeGen
{
public:
    CFormPageCodeGen();
    ~CFormPageCodeGen() override;

    int GenerateCode() override;
    int IsCodegenEnabled() override;

    // One per page, in page order, of the last run.
    CStringArrayEx* GetFormPageVarArray() { return &m_arrPageVars; }
    // The form alone, as the last page builder gave it back.
    QString GetFormCode() const { return m_strFormCode; }

    // "%PLACE_<name>_HERE%".
    static QString CreateFormReplaceCode(const QString& name);

protected:
    // Lets the include handlers copy the jQuery, jQuery UI and utility files
    // into the output.
    void AddJSUtilScripts();
    // Lets them copy jQuery and the embed script, which the code to paste
    // into other pages loads.
    void AddEmbedScripts();
    int GenerateFormFillerLink(CHTMLCodeGen* codeGen);
    int GenerateFormFillerPlaceHolder(CHTMLCodeGen* codeGen);

private:
    CStringArrayEx m_arrPageVars;
    QString m_strFormCode;
};
