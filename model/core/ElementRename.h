#pragma once

#include <functional>
#include <utility>
#include <vector>

#include <QString>
#include <QStringList>

class CConditionalValidation;
class CFormData;
class CFormElement;
class CLocaleInfo;

// Gives the element of the document a new name and carries it into every
// reference the document holds by that name (see BvnCarryElementRename).
void BvnRenameElement(CFormData* form, CFormElement* element, const QString& name);

// Carries a rename that already happened (the element now bears its new
// name, oldName is the one it had) into the references by name: every one
// BvnVisitFieldReferences visits, the caption that was the old name when the
// program gave that name (a caption the user typed stays), formulas and their
// value maps, the pages' element lists, the rules' messages that were still
// their defaults (a message the user typed stays), the placeholders of the
// mails, the mails' name field and the auto-response's recipient fields, the
// placeholders of the thank-you page (content or address) and of the
// confirmation page, and the data file's field lists in place. The
// field-list signatures of the mail, the confirmation page, the data file and
// the database table follow when they matched the fields before. Names are
// compared without case, as the document looks them up.
void BvnCarryElementRename(CFormData* form, CFormElement* element, const QString& oldName);

// One reference to a field by its name: where it is, for the user ("The
// payment's condition"), the name, which the visitor may change, and whether
// the generated form uses it (a payment switched off, a list that does not
// copy another one, a rule's condition that is off keep their names unused).
using BvnFieldReferenceVisit = std::function<void(const QString& where, QString& name, bool used)>;

// Visits the names of fields the document holds in its settings and
// elements: field labels' "label for", drop-down lists' parent and source
// lists, the conditions of rules, pages, sections, mail recipients and the
// payment, comparison rules' other field, date rules' other date field, the
// payment's values that name a field as "%field%" (unit price and quantity,
// shipping, tax, discount, the subscription's price, number of payments and
// trial price, the donation's amount), the "%field%" placeholders anywhere in
// the texts the processor fills (the payment's item names, the subscription's
// name, the donation's description, both mails' sender, subject and body, the
// thank-you page as content or address, the confirmation page; neither the
// processor's own "%_bvn_...%" nor the special fields), and the database
// table's columns with its list of removed fields. A name changed by the
// visitor is written back.
// One condition where it is visited: where it is, the condition, and whether
// the generated form uses it.
using BvnConditionVisit = std::function<void(const QString& where, CConditionalValidation& condition, bool used)>;
// conditions, when given, visits each condition whose field is visited.
void BvnVisitFieldReferences(CFormData* form, const BvnFieldReferenceVisit& visit,
                             const BvnConditionVisit& conditions = {});

// The form's culture changed from before: each rule's message that was
// still its default, with its numbers as the culture before wrote them or
// written plainly, says them as the form's culture writes them now; a
// message the user typed stays.
void BvnCarryLocaleChange(CFormData* form, const CLocaleInfo& before);

// One line for each used reference whose field the form does not have.
QStringList BvnLostFieldReferences(CFormData* form);

// One line for each used "greater than" or "less than" whose limit is no
// number (CConditionalValidation::ReadLimit in the form's culture).
QStringList BvnUnreadableConditionLimits(CFormData* form);
// Makes every condition limit that an earlier version kept as the owner
// typed it the plain number that version read (CConditionalValidation::
// SettleTypedLimit) in the form's culture; one note for each whose text also
// reads as another plain number, saying how it was read.
QStringList BvnSettleTypedConditionLimits(CFormData* form);

// Elements pasted together (or duplicated) that got new names, each given
// with the name it had, keep pointing at one another as a rename would make
// them: the names follow into the pasted elements alone (labels, lists,
// rules, formulas, default messages); a copy's caption stays as it shows,
// and the elements they were copied from keep everything that names them.
void BvnCarryPastedNames(CFormData* form, const std::vector<CFormElement*>& pasted,
                         const std::vector<std::pair<CFormElement*, QString>>& renamed);
