#pragma once

#include <initializer_list>

#include <QString>

#include "FormElement.h"
#include "Validation.h"

class CLocaleInfo;
class QCheckBox;
class QLineEdit;
class QWidget;

// Pieces the validation pages and tabs share: their controls, the numbers
// they read and the switch-fill-drop handling of rules.

QCheckBox* BvnMakeValCheck(QWidget* parent, int id, const QString& text);
QLineEdit* BvnMakeValEdit(QWidget* parent, int id);

// The number the whole text writes as the form's culture writes numbers
// ("1,5" and "1.000" in German; the default culture's without one); false
// when it is none there.
bool BvnReadFormNumber(const QString& text, const CLocaleInfo* locale, double* value);
// A number as the form's culture writes it, as an edit shows it.
QString BvnFormNumberText(double value, const CLocaleInfo* locale);
// What the owner is told of a range value that is no number as the form
// writes numbers.
QString BvnRangeNotANumberText(const CLocaleInfo* locale);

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
    // Into the controls as the form writes numbers, each edit enabled by its
    // box; the caller blocks the change reports.
    void Put(const SCheckedNumber& greater, const SCheckedNumber& less, const CLocaleInfo* locale) const;
    // From the controls, read as the form writes numbers; a value that is no
    // number there keeps the last one read (false when a checked one is such).
    bool Take(const SCheckedNumber& greater, const SCheckedNumber& less, const CLocaleInfo* locale);
    // Fills or drops rules 8 and 9; a message made anew writes the number as
    // the form does.
    void Store(CFormElement* element, const CLocaleInfo* locale) const;
    // Tells the owner of the first value that is no number as the form
    // writes numbers and puts the caret there (false); true when both read.
    static bool CheckNumbers(QWidget* page, const SCheckedNumber& greater, const SCheckedNumber& less,
                             const CLocaleInfo* locale);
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
