#pragma once

#include <QString>

#include "FormMakers.h"

class CFileUpdater;
class CFormParseInfo;

// Prepares the user's own page of an imported form for the generated
// processing: form attributes, hidden fields, validation, error display,
// value placeholders, script includes and renamed fields are queued as edits
// at the offsets the import recorded and applied in one commit, so those
// offsets stay valid until the end.
class CParsedFormUpdater : public CFormCodeMaker
{
public:
    explicit CParsedFormUpdater(CFormCodeGenHelper* context);
    ~CParsedFormUpdater() override;

    // UpdateFormPage, then CommitToPage; the result of the commit.
    int Update(QString& pageText);
    // Queues every edit; returns 1.
    int UpdateFormPage();
    // Reads the imported page and applies the queued edits into pageText; 0
    // (reported through the control) when the page cannot be read or the
    // edits do not apply.
    int CommitToPage(QString& pageText);

protected:
    void AddValidatorCode();
    void WriteValidationScriptFile();
    void SetMultipartPost();
    void UpdateElementValues();
    void AddScriptIncludes();
    void UpdateElementNames();

    void ReportError(const QString& message);

    CFormParseInfo* m_pParseInfo; // the form's, not owned
    CFileUpdater* m_pFileUpdater; // owned
};
