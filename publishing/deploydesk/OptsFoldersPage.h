#pragma once

#include <array>

#include "CodegenOptsPage.h"

class QLineEdit;

// The page "Files && Folders": the form processor script's file name and the
// six folder names of the generated code.
class COptsFoldersPage : public CCodegenOptsPage
{
    Q_OBJECT
public:
    static constexpr unsigned IDD = 5528;

    explicit COptsFoldersPage(CCodeGenOptions* options);
    ~COptsFoldersPage() override;

    // An empty script file name is reported and nothing of the page is
    // stored; the sheet still closes.
    void OnOK() override;

    static constexpr const char* kEmptyPattern = "%s is empty!";
    static constexpr const char* kScriptFileName = "form processor script file name";

protected:
    bool OnInitDialog() override;

private:
    // In the argument order of the code options' folder settings.
    std::array<QLineEdit*, 7> m_edits{};
};
