#pragma once

#include <QString>

#include "DialogBase.h"

class CFormElementContainer;
class QButtonGroup;
class QComboBox;
class QLabel;

// "Add Comparison": the second element and the kind of comparison of a new
// comparison rule. The caller sets the first element's position before
// showing it and reads the second element's name and the comparison type
// after OK.
class CDlgValidationAddComparison : public CDialogBase
{
    Q_OBJECT
public:
    static constexpr int IDD = 9922;
    static constexpr const char* kNoSecondElementText =
        "You have no selected the second element for the comparison! \n Please select the second "
        "element from the list.";
    static constexpr const char* kNoComparisonText =
        "The comparison type is not selected! Please select the comparison type from the radio buttons.";

    explicit CDlgValidationAddComparison(CFormElementContainer* container, QWidget* parent = nullptr);
    ~CDlgValidationAddComparison() override;

    // The sign of a comparison type (0 equal to 5 greater than or equal); "?"
    // for any other.
    static QString ComparisonSign(int comparison);

    int m_nFirstElement = -1; // position in the container; -1: none
    QString m_strElement2;    // out: the second element's name
    int m_nComparison = -1;   // out: the chosen type; -1: none

public slots:
    void accept() override;

protected:
    bool OnInitDialog() override;

private:
    void OnChoiceChanged();

    CFormElementContainer* m_pContainer;
    QString m_strElement1;
    QButtonGroup* m_pComparisons = nullptr;
    QComboBox* m_pSecond = nullptr;
    QLabel* m_pSigns = nullptr;
};
