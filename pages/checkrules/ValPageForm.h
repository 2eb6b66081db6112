#pragma once

#include <QString>

#include "ValPage.h"

class CHTMLStaticEx2;
class CQletHyperLink;
class CXPictureCtrl;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;

// The page of the form itself: its custom validation function, when the
// browser validates and where the messages appear. It reports no changes:
// it is stored when it is left.
class CValPageForm : public CValPage
{
    Q_OBJECT
public:
    static constexpr int IDD = 9926;
    static constexpr const char* kPictureName = "setting_tools.png";
    static constexpr const char* kHelpPage = "smart_validations_2.html";

    CValPageForm();
    ~CValPageForm() override;

    int LoadForm(CFormData* form) override;
    int SaveForm(CFormData* form) override;
    int IsControlHavingCustomCtlColor(unsigned id) override;

    QString GetCustomValidationText() const { return m_strCustomValidation; }

protected:
    void CreateControls() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ReadChoices();
    void PutChoices();
    void ApplyWhenRule();
    void EnableMessageCombo();
    void OnEditCustomValidation();

    QComboBox* m_pMessagePos = nullptr;
    QCheckBox* m_pCustom = nullptr;
    QPushButton* m_pEditCustom = nullptr;
    QButtonGroup* m_pWhenChoice = nullptr;
    QButtonGroup* m_pMessageChoice = nullptr;
    QString m_strCustomValidation;
    int m_nWhen2Validate = 0;
    int m_nMessagePos = -1;
    CXPictureCtrl* m_pPicture;
    CHTMLStaticEx2* m_pTitle = nullptr;
    CQletHyperLink* m_pLink = nullptr;
};
