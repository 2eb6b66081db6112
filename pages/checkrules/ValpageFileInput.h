#pragma once

#include "ValControls.h"
#include "ValPage.h"

class QLabel;
class QRadioButton;

// A file upload's rules: required (15), the number of files of the advanced
// upload (22), the extensions (16) and the size (17).
class CValpageFileInput : public CValPage
{
    Q_OBJECT
public:
    static constexpr int IDD = 9925;

    CValpageFileInput();
    ~CValpageFileInput() override;

    int LoadElement(CFormElement* element) override;
    int SaveElement(CFormElement* element) override;

protected:
    void CreateControls() override;

private:
    void EnableEdits();
    void OnClickBox(const SCheckedNumber& clicked);

    QCheckBox* m_pRequired = nullptr;
    SCheckedNumber m_maxFiles, m_extensions, m_maxSize;
    QRadioButton* m_pKB = nullptr;
    QRadioButton* m_pMB = nullptr;
    QLabel* m_pNote = nullptr;
};
