#pragma once

#include <initializer_list>

#include <QString>

#include "FormElement.h"
#include "Validation.h"

class QCheckBox;
class QLineEdit;
class QWidget;

// Pieces the validation pages and tabs share: their controls, the numbers
// they read and the switch-fill-drop handling of rules.

QCheckBox* BvnMakeValCheck(QWidget* parent, int id, const QString& text);
QLineEdit* BvnMakeValEdit(QWidget* parent, int id);

// The leading real number of text (blanks first, a sign, digits with a
// point, an exponent), read in the C locale; 0 when the text begins with none.
double BvnReadLeadingReal(const QString& text);
// A real number as an edit shows it (at most 15 significant digits).
QString BvnRealText(double value);

// Enables edit while box is checked.
void BvnEnableByBox(QCheckBox* box, QWidget* edit);
// A clicked box's edit: enabled by the box; focused with its text selected
// when the box is now checked.
void BvnFollowClickedBox(QCheckBox* box, QLineEdit* edit);

// Switches rule kind on for element (an existing one stays as it is) or
// drops it.
void BvnSwitchRule(CFormElement* element, EValidationType kind, bool on);

// Fills rule kind of element with set (the rule's default error text when its
// text is empty afterwards), or drops it when off.
template <class Rule, class Setter>
void BvnFillOrDropRule(CFormElement* element, EValidationType kind, bool on, Setter&& set)
{
    CValidationContainer* rules = element->GetValidationContainer();
    if (!on) {
        rules->UnsetValidation(kind);
        return;
    }
    auto* rule = static_cast<Rule*>(rules->IncludeValidation(kind));
    set(rule);
    rule->GenerateErrorStringIfEmpty(element);
}

// The first rule of kind of element, as its class; null when there is none.
template <class Rule> Rule* BvnFindRule(CFormElement* element, EValidationType kind)
{
    return static_cast<Rule*>(element->GetValidationContainer()->GetValidation(kind));
}

// A check box with the number edit it enables.
struct SCheckedNumber
{
    QCheckBox* box = nullptr;
    QLineEdit* edit = nullptr;
};

class QGroupBox;
// A titled group of checked numbers, one a row.
QGroupBox* BvnMakeNumberGroup(QWidget* page, const QString& title,
                              std::initializer_list<SCheckedNumber> rows);

// The numeric range of a field: greater than (rule 8) and less than (rule 9),
// each checked or not with its value.
struct SRangeValues
{
    int bGreaterThan = 0;
    double dGreaterThan = 0;
    int bLessThan = 0;
    double dLessThan = 0;

    // "&Greater Than" 9958 with 9979 and "Less &Than" 9960 with 9980.
    static void MakeControls(QWidget* page, SCheckedNumber& greater, SCheckedNumber& less);
    // From the element's rules: unchecked with 0 where a rule is missing.
    void Load(CFormElement* element);
    // Into the controls, each edit enabled by its box; the caller blocks the
    // change reports.
    void Put(const SCheckedNumber& greater, const SCheckedNumber& less) const;
    // From the controls; a value without a leading number is 0.
    void Take(const SCheckedNumber& greater, const SCheckedNumber& less);
    // Fills or drops rules 8 and 9.
    void Store(CFormElement* element) const;
};

// The length limits of a text: maximum (rule 6) and minimum (rule 7), each
// checked or not with its number.
struct SLengthValues
{
    int bMaxLength = 0;
    int nMaxLength = 0;
    int bMinLength = 0;
    int nMinLength = 0;

    // From the element's rules: unchecked with defaultMax and 0 where a rule
    // is missing.
    void Load(CFormElement* element, int defaultMax);
    // Into the controls, each edit enabled by its box; the caller blocks the
    // change reports.
    void Put(const SCheckedNumber& maxLength, const SCheckedNumber& minLength) const;
    // From the controls; a number that is none is 0.
    void Take(const SCheckedNumber& maxLength, const SCheckedNumber& minLength);
    // Fills or drops rules 6 and 7.
    void Store(CFormElement* element) const;
};
