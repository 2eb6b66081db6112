#pragma once

#include <QString>

#include "ValTabPage.h"

class QLineEdit;

// The Pattern tab: the regular expression (rule 18), typed, made with the
// pattern wizard or chosen from the list of ready-made ones.
class CTextboxValidationPatternPage : public CValTabPage
{
    Q_OBJECT
public:
    static constexpr int IDD = 9935;
    static constexpr const char* kReplaceText = "Replace the existing pattern with the new one?";

    CTextboxValidationPatternPage();
    ~CTextboxValidationPatternPage() override;

    void LoadRules(CFormElement* element) override;
    void SaveRules(CFormElement* element) override;
    // Puts text in the edit when the edit is empty, already holds it or the
    // user agrees to replace what it holds; a change is then reported.
    void ReplacePattern(const QString& text);

protected:
    bool OnInitDialog() override;

private:
    void OnMakePattern();
    void OnSelectFromList();

    QString m_strPattern;
    QLineEdit* m_pPattern = nullptr;
};
