#pragma once

#include <QHash>

#include "DialogBase.h"

class CConditionalValidation;
class CDlgVCondn;
class CFormElement;
class CFormElementContainer;
class CLocaleInfo;
class IConditionDlgFilter;
class QComboBox;
class QPushButton;
class QWidget;

// The dialog "Condition": one condition written from a form element, an
// operator and a value. The element is chosen in a drop-down list (or found
// by name), and a page that fits the element's kind shows the operators and
// the value. The condition is changed only by OK.
class CDlgValidationCondition : public CDialogBase
{
    Q_OBJECT
public:
    static constexpr int IDD = 2885;
    static constexpr const char* kHelpTopic = "validation-condition-dlg.html";
    static constexpr const char* kNotSupportedText =
        "Sorry; the selected element (%1) is not supported in conditions.";

    // container (borrowed): the elements offered; filter (borrowed, may be
    // null) narrows them.
    CDlgValidationCondition(CFormElementContainer* container, IConditionDlgFilter* filter,
                            QWidget* parent = nullptr);
    ~CDlgValidationCondition() override;

    // The condition to edit in place (borrowed); set before every showing.
    void SetCondition(CConditionalValidation* condition) { m_pCondition = condition; }
    // How the form writes numbers (borrowed; null: as English does), for
    // the limits of "greater than" and "less than".
    void SetLocale(const CLocaleInfo* locale) { m_pLocale = locale; }

    // Whether the element of that name may be offered: always without a
    // filter.
    bool NeedField(const QString& name) const;
    // The element behind an item of the element list; null for none.
    CFormElement* GetElementAtIndex(int item) const;
    // The item of the element at that index of the container; -1 when it is
    // not offered.
    int GetItemIndexFromElementIndex(int elementIndex) const;
    // The page for the element's kind; null for a kind without one.
    CDlgVCondn* GetPageForElement(CFormElement* element) const;
    // The page shown; null for none.
    CDlgVCondn* GetCurrentPage() const { return m_pCurrentPage; }

    void FillElementCombo();
    void AddToElementCombo(int index, CFormElement* element);
    void CreatePages();
    void UpdatePage();
    void InitCondtion();

    void setVisible(bool visible) override;

public slots:
    void accept() override;

protected:
    bool OnInitDialog() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Each showing starts as a new window: new pages, the list filled again
    // and the condition shown.
    void InitForShowing();
    void OnButtonFind();

    CFormElementContainer* m_pContainer;
    IConditionDlgFilter* m_pFilter;
    const CLocaleInfo* m_pLocale = nullptr;
    CConditionalValidation* m_pCondition = nullptr;
    CDlgVCondn* m_pCurrentPage = nullptr;
    CDlgVCondn* m_pItemPage = nullptr;
    CDlgVCondn* m_pTextPage = nullptr;
    CDlgVCondn* m_pCheckboxPage = nullptr;
    CDlgVCondn* m_pDatePage = nullptr;
    QComboBox* m_pElements = nullptr; // item data: the element's index in the container
    QPushButton* m_pFind = nullptr;
    QWidget* m_pPagePlace = nullptr;
    QHash<int, int> m_mapElementToItem; // element index -> item of the element list
};
