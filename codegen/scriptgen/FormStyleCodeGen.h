#pragma once

#include <QString>

#include "CodeGenControl.h"

class CHTMLCodeGen;

// Module 2: writes the form's style sheet: the form style (table layout) or
// the visual style (positioned layout), the extra rules the form makers
// collected from the elements while the pages were built, and the user's
// custom CSS last. Also lends the form style's container box to the table
// layout.
class CFormStyleCodeGen : public CModuleCodeGen
{
public:
    CFormStyleCodeGen();
    ~CFormStyleCodeGen() override;

    // Empties the extra style code: the list of modules outlives a run, and
    // the form page module (which runs before this one) fills it anew.
    void InitCodegen(CCodegenHelper* context) override;
    int GenerateCode() override;
    // Not for imported forms, nor for forms without generated styling.
    int IsCodegenEnabled() override;

    // The form name and ".css".
    QString GetStyleSheetName();
    // Appends a line end and the text to the extra style code.
    void AddExtraStyleCode(const QString& code);
    QString GetExtraStyleCode() const { return m_strExtraStyleCode; }
    // Forgets the rules collected so far; every generation starts with none.
    void ResetExtraStyleCode();

    // The start and the end of the form style's container box, written into
    // the tag tree.
    void StartFormContainerBox(CHTMLCodeGen* codeGen);
    void EndFormContainerBox(CHTMLCodeGen* codeGen);

private:
    QString m_strExtraStyleCode;
};
