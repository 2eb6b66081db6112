#pragma once

#include "ValTabPage.h"

class CFormElementContainer;
class CValidation;
class QListWidget;

// The Comparison tab: the element's comparison rules, one line each, which
// the user adds (Add Comparison dialog) and removes; both are stored in the
// element's rules at once.
class CTextboxValidationComparisonPage : public CValTabPage
{
    Q_OBJECT
public:
    static constexpr int IDD = 9934;

    explicit CTextboxValidationComparisonPage(CFormElementContainer* container);
    ~CTextboxValidationComparisonPage() override;

    void LoadRules(CFormElement* element) override;

protected:
    bool OnInitDialog() override;
    void showEvent(QShowEvent* event) override;

private:
    void Refill();
    void AddLine(CValidation* rule);
    void OnAdd();
    void OnRemove();

    CFormElementContainer* m_pContainer;
    CFormElement* m_pElement = nullptr;
    QListWidget* m_pList = nullptr;
};
