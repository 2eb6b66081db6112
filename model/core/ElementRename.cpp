/*
 * Carries a changed element name through a form's settings, and reports references and condition
 * limits that do not hold. BvnVisitFieldReferences is the shared walk: it hands a stored name to a
 * visitor and writes it back when the visitor changed it, so renaming and reporting cover the same
 * places. CRenames holds the old and new names; formulas are rewritten from it apart from the
 * walk. CBeforeRename must be built before anything is carried, because it records rule messages
 * and the signature under the old names. Messages are settled after the references, and the stored
 * signatures last.
 */
#include "ElementRename.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <vector>

#include "CalcField.h"
#include "Conditions.h"
#include "FormLocale.h"
#include "DatabaseSettings.h"
#include "EmailSettings.h"
#include "FieldLabel.h"
#include "FormData.h"
#include "FormElement.h"
#include "FormElementContainer.h"
#include "FormPages.h"
#include "HandlingOptions.h"
#include "ListElements.h"
#include "PayPalSettings.h"
#include "ServerSideData.h"
#include "SpecialFields.h"
#include "Validation.h"
#include "ValidationKinds.h"
#include "ValueMaps.h"

namespace {

bool SameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Old names and the names they became, found without regard to case. A
// name given twice keeps its first new name.
class CRenames
{
public:
    // Both containers take the pair or neither does, so Pairs() and Find() agree: with "Total"
    // renamed to "Sum", a later Add of "TOTAL" leaves no second pair behind.
    void Add(const QString& oldName, const QString& newName)
    {
        if (m_byName.contains(oldName.toCaseFolded()))
            return;
        m_byName.insert(oldName.toCaseFolded(), newName);
        m_pairs.emplace_back(oldName, newName);
    }
    bool IsEmpty() const { return m_pairs.empty(); }
    // The new name of name, or null when it was not renamed.
    const QString* Find(const QString& name) const
    {
        const auto it = m_byName.constFind(name.toCaseFolded());
        // The pointer leads into the hash, so it has to be used before the next Add, which may
        // move the entries.
        return it == m_byName.constEnd() ? nullptr : &*it;
    }
    const std::vector<std::pair<QString, QString>>& Pairs() const { return m_pairs; }

    // Every old name as a whole word of a formula (not part of a longer
    // name); the longest first where one name begins another.
    const QRegularExpression& Words() const
    {
        // The expression is built on first use and its pattern serves as the mark that this was
        // done. Every name must therefore be added before the first call; one added later would be
        // known to Find but never matched in a formula.
        if (!m_words.pattern().isEmpty())
            return m_words;
        QStringList names;
        // Names may hold characters such as "." that mean something in an expression; escaped,
        // they match as they are written.
        for (const auto& pair : m_pairs)
            names.append(QRegularExpression::escape(pair.first));
        // Alternatives are tried from left to right and the first that fits wins. With "a" before
        // "a-b", the text "a-b" would match as "a", since "-" does not count as part of a word
        // below, and the longer name would never be tried.
        std::stable_sort(names.begin(), names.end(),
                         [](const QString& a, const QString& b) { return a.size() > b.size(); });
        // The looks behind and ahead refuse a match that touches a letter, a digit or an
        // underscore: "Item" is not found in "Item2" or "MyItem", but is found in "Item*2".
        m_words = QRegularExpression(QStringLiteral("(?<![A-Za-z0-9_])(?:") + names.join(u'|') +
                                         QStringLiteral(")(?![A-Za-z0-9_])"),
                                     QRegularExpression::CaseInsensitiveOption);
        return m_words;
    }

private:
    QHash<QString, QString> m_byName; // by the case-folded old name
    // The old names as they were spelt, in the order they were added. The formulas' words and
    // value maps are looked up by this spelling, not by the folded key.
    std::vector<std::pair<QString, QString>> m_pairs;
    mutable QRegularExpression m_words;
};

// Replaces all the names in one pass over the old text, so a new name is never read again as an
// old one. With A to B and B to A, "A+B" gives "B" for the first match, then "+" and "A" for the
// second: "B+A". One replacement after the other would end with the same name twice.
void RenameInFormula(CCalcField* field, const CRenames& renames)
{
    const QString formula = field->GetFormula();
    QString carried;
    qsizetype done = 0;
    for (QRegularExpressionMatchIterator it = renames.Words().globalMatch(formula); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const QString* newName = renames.Find(match.captured());
        if (!newName)
            continue;
        carried += QStringView(formula).mid(done, match.capturedStart() - done);
        carried += *newName;
        done = match.capturedEnd();
    }
    // No old name is empty, as the callers leave those out, so a match ends past 0 and done stays
    // 0 exactly when nothing was replaced. The formula is then not set at all.
    if (done > 0) {
        carried += QStringView(formula).mid(done);
        field->SetFormula(carried);
    }
    // The map of each old name (as it was spelt) follows, not the map a
    // name already carried took.
    std::vector<CValueMap*> maps;
    for (const auto& [oldName, newName] : renames.Pairs())
        maps.push_back(field->GetValueMap(oldName));
    // A name without a map left a null in its place, which keeps the index in step with Pairs().
    for (size_t i = 0; i < maps.size(); ++i) {
        if (maps[i])
            maps[i]->SetElementName(renames.Pairs()[i].second);
    }
}

// Handles the settings that hold a bare field name. A sender written as "%name%" does not equal
// the bare old name and is carried by BvnVisitFieldReferences instead, which runs earlier; the
// subject and body read here are therefore already carried, and go back unchanged because the
// setter takes all three together.
void RenameInMail(CEmailInfo* mail, const QString& oldName, const QString& newName)
{
    QString from;
    QString subject;
    QString content;
    mail->GetEmailInfo(from, subject, content);
    // The sender may name the field that carries it as it stands (its
    // placeholders are references the visit carries).
    if (SameName(from, oldName))
        mail->SetEmailInfo(newName, subject, content);
    if (SameName(mail->GetNameField(), oldName))
        mail->SetNameField(newName);
}

// Whether name is one the program gives an element of this kind (its prefix,
// alone or numbered): a caption that equals such a name was given with it.
// A caption the user typed is never told apart otherwise, so it stays.
bool IsGivenName(CFormElement* element, const QString& name)
{
    // With the prefix "Text", the names "Text" and "Text12" are given ones and "Text1a" is not;
    // the prefix alone passes because all_of holds for an empty range. Without the test for an
    // empty prefix, a name of digits alone would count as given.
    const QString prefix = element->GetElementNamePrefix();
    if (prefix.isEmpty() || !name.startsWith(prefix))
        return false;
    const QStringView number = QStringView(name).mid(prefix.size());
    return std::all_of(number.begin(), number.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

void RenameInList(CStringArrayEx* names, const QString& oldName, const QString& newName)
{
    for (QString& name : *names) {
        if (SameName(name, oldName))
            name = newName;
    }
}

// A rule's default message as the designer's step writes it: a range rule's
// number as the form's culture writes it.
QString DefaultMessage(CValidation* rule, CFormElement* owner, const CLocaleInfo* locale)
{
    // The locale may be null: BvnCarryLocaleChange asks for that form of the default as well.
    // Kinds of rule other than these two ignore the locale passed in.
    if (auto* greater = dynamic_cast<CValidationGreaterThan*>(rule))
        return greater->DefaultErrorString(owner, locale);
    if (auto* less = dynamic_cast<CValidationLessThan*>(rule))
        return less->DefaultErrorString(owner, locale);
    return rule->GenerateDefaultErrorString(owner);
}

// What the document showed of the old names before the carry: the rules'
// messages with their defaults and, when asked, the field-list signature. A
// message that was still its default follows the names; one the user typed
// is kept, also where carrying a name into the rule emptied it. A stored
// signature that matched the fields then matches them again, as everything
// that signs was carried.
class CBeforeRename
{
public:
    // The rules looked at are those of the elements of scope; renamed: the
    // elements with the names they had.
    CBeforeRename(CFormData* form, std::vector<CFormElement*> scope,
                  const std::vector<std::pair<CFormElement*, QString>>& renamed, bool signature)
        : m_scope(std::move(scope)), m_pLocale(form ? form->GetLocaleInfoW() : nullptr)
    {
        // The elements already bear their new names here, so the old ones are put back for as long
        // as the defaults and the signature are read, and the new ones are then restored.
        // Restoring goes by position and relies on an element being listed once in renamed. The
        // references in rules and formulas must still hold the old names at this point.
        std::vector<QString> newNames;
        for (const auto& [element, oldName] : renamed) {
            newNames.push_back(element->GetName());
            element->SetName(oldName);
        }
        // Asking for the signature needs a form; without that request the form may be null and
        // serves just for its locale.
        if (signature)
            m_signature = form->GetFieldListSignature();
        // Records are stored in the order of the walk, which is how UpdateMessages finds them
        // again.
        ForEachRule([this](CFormElement* owner, CValidation* rule) {
            m_messages.push_back({rule, DefaultMessage(rule, owner, m_pLocale), rule->GetErrorString()});
        });
        for (size_t i = 0; i < renamed.size(); ++i)
            renamed[i].first->SetName(newNames[i]);
    }

    // Takes the records by position, so no rule may be added to or removed from the elements of
    // scope since the constructor ran. The rule's pointer is compared as well, and a rule that was
    // exchanged for another keeps the message it has.
    void UpdateMessages()
    {
        size_t index = 0;
        ForEachRule([this, &index](CFormElement* owner, CValidation* rule) {
            const SMessage& before = m_messages[index++];
            if (before.rule != rule)
                return;
            // A message equal to its old default is written anew from the rule as it stands now.
            // Any other message is put back if the carry altered it. A rule whose default was
            // empty takes the second path, so an empty message stays empty.
            if (!before.given.isEmpty() && before.shown == before.given)
                rule->SetErrorString(DefaultMessage(rule, owner, m_pLocale));
            else if (rule->GetErrorString() != before.shown)
                rule->SetErrorString(before.shown);
        });
    }

    // The signature as it is now when it was the one before.
    QString Carried(const QString& stored, CFormData* form) const
    {
        // A signature that was already out of step with the fields is returned as stored, so a
        // rename does not make it look up to date. This has a meaning only if the constructor was
        // asked for the signature, and the new one must be read after all signed settings were
        // carried.
        return stored == m_signature ? form->GetFieldListSignature() : stored;
    }

private:
    template <class Visit> void ForEachRule(Visit visit) const
    {
        for (CFormElement* element : m_scope) {
            CValidationContainer* rules = element ? element->GetValidationContainer() : nullptr;
            for (int r = 0; rules && r < rules->GetCount(); ++r)
                visit(element, rules->GetAt(r));
        }
    }

    // Borrowed pointers; a null among them is skipped by ForEachRule.
    std::vector<CFormElement*> m_scope;
    const CLocaleInfo* m_pLocale; // the form's, which writes the defaults' numbers
    struct SMessage
    {
        CValidation* rule;
        QString given; // the default for the old name
        QString shown; // the message the rule held
    };
    QString m_signature;
    std::vector<SMessage> m_messages;
};

// A visit of one reference: the visitor may change the name, which is then
// written back through set.
template <class Set>
void VisitName(const BvnFieldReferenceVisit& visit, const QString& where, bool used, const QString& value, Set set)
{
    // An empty value names nothing, so the visitor does not see it.
    if (value.isEmpty())
        return;
    // The visitor works on a copy because value may be the very string that set assigns to, as
    // with the table's removed names. The comparison below minds case, so "total" to "Total" is
    // written back too.
    QString name = value;
    visit(where, name, used);
    if (name != value)
        set(name);
}

// A payment value names a field when it is "%field%" as a whole: the form
// processor reads it so and takes anything else as written.
template <class Set>
void VisitPlaceholder(const BvnFieldReferenceVisit& visit, const QString& where, bool used, const QString& value,
                      Set set)
{
    // "%price%" gives the visitor "price", and a change to "cost" stores "%cost%". Blanks around
    // the value are ignored, and are gone once a changed name is written back. "12.50" and "%a%+1"
    // do not match as a whole and are left alone.
    static const QRegularExpression whole(QStringLiteral("^%([A-Za-z0-9_\\-\\.]+)%$"));
    const QRegularExpressionMatch match = whole.match(value.trimmed());
    if (!match.hasMatch())
        return;
    VisitName(visit, where, used, match.captured(1),
              [&set](const QString& name) { set(QLatin1Char('%') + name + QLatin1Char('%')); });
}

// The fields a text names as "%field%" anywhere in it, read as the form
// processor fills them ("%%" is a percent sign); the processor's own
// placeholders and the special fields, which it fills on every form, name no
// field of the form.
template <class Set>
void VisitTextPlaceholders(const BvnFieldReferenceVisit& visit, const QString& where, bool used,
                           const QString& text, Set set)
{
    // The name may be empty so that "%%" is taken as one match. In "100%%a%" the pair is consumed
    // first and "a%" remains, which is no placeholder; if an empty name could not match, the
    // second percent sign would open "%a%".
    static const QRegularExpression placeholder(QStringLiteral("%([A-Za-z0-9_\\-\\.]*)%"));
    QString out;
    qsizetype from = 0;
    for (auto it = placeholder.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        QString name = match.captured(1);
        if (name.isEmpty() || name.startsWith(QLatin1String("_bvn_")) ||
            BvnSpecialFieldNames().contains(name))
            continue;
        const QString before = name;
        visit(where, name, used);
        if (name == before)
            continue;
        // Just the name between the percent signs is replaced. In "Dear %name%, hi" the name lies
        // from 6 to 10: out becomes "Dear %" and the new name, from becomes 10, and the rest, "%,
        // hi", is added at the end.
        out += QStringView(text).mid(from, match.capturedStart(1) - from);
        out += name;
        from = match.capturedEnd(1);
    }
    // A replaced name ends past its opening percent sign, so from is 0 only when no name changed,
    // and the text is then not written back.
    if (from > 0)
        set(out + text.mid(from));
}

// The names visited, and the conditions themselves where a visit of them is given.
struct SVisits
{
    const BvnFieldReferenceVisit& names;
    // May be an empty function; VisitCondition tests it before the call. Both members are
    // references, so the functions must outlive the walk.
    const BvnConditionVisit& conditions;
};

void VisitCondition(const SVisits& visit, const QString& where, bool used, CConditionalValidation* condition)
{
    // A condition that is switched off is still visited, with used false: a rename reaches it,
    // while a report that looks at used passes it over. The same holds for the other settings
    // walked below.
    VisitName(visit.names, where, used && condition->IsEnabled(), condition->GetSourceElementName(),
              [condition](const QString& name) { condition->SetSourceElemenName(name); });
    // Comes after the name, so this visitor sees the source element's name as the first visitor
    // left it.
    if (visit.conditions)
        visit.conditions(where, *condition, used && condition->IsEnabled());
}

void VisitConditions(const SVisits& visit, const QString& where, bool used, CConditions* conditions)
{
    for (int i = 0; conditions && i < conditions->GetCount(); ++i) {
        if (CConditionalValidation* condition = conditions->GetConditionAt(i))
            VisitCondition(visit, where, used, condition);
    }
}

void VisitElement(const SVisits& visits, CFormElement* element)
{
    const BvnFieldReferenceVisit& visit = visits.names;
    const QString owner = element->GetName();
    if (auto* label = dynamic_cast<CFieldLabel*>(element)) {
        VisitName(visit, QStringLiteral("The label \"%1\"").arg(owner), true, label->GetLabelFor(),
                  [label](const QString& name) { label->SetLabelFor(name); });
    }
    if (auto* list = dynamic_cast<CDropdownList*>(element)) {
        VisitName(visit, QStringLiteral("The parent list of \"%1\"").arg(owner), list->IsCascaded(),
                  list->GetParentList(), [list](const QString& name) { list->SetParentList(name); });
        // The reports put their own words behind where, so it has to read as the beginning of a
        // sentence: this one goes on with "names the field ...". The rule's condition below ends
        // in "that" for the same reason and also fits "compares ...".
        VisitName(visit, QStringLiteral("The list \"%1\" copies another list, which").arg(owner),
                  list->IsCopyFromAnother(), list->GetSourceList(),
                  [list](const QString& name) { list->SetSourceList(name); });
    }
    CValidationContainer* rules = element->GetValidationContainer();
    for (int r = 0; rules && r < rules->GetCount(); ++r) {
        CValidation* rule = rules->GetAt(r);
        const QString where = QStringLiteral("The rule \"%1\" of \"%2\"").arg(rule->GetValidationName(), owner);
        VisitCondition(visits, where + QStringLiteral(" has a condition that"), true, rule->GetValidationCondition());
        if (auto* comparison = dynamic_cast<CValidationComparison*>(rule)) {
            // The comparison is passed back as it is and just the name changes. Should setting it
            // disturb the rule's message, CBeforeRename::UpdateMessages restores that afterwards.
            VisitName(visit, where, true, comparison->GetElement2(), [comparison](const QString& name) {
                comparison->SetData(comparison->GetComparison(), name);
            });
        }
        if (auto* date = dynamic_cast<CValidationDateCompare*>(rule)) {
            // For the other kinds of date the value is not the name of a field, so it must not
            // reach the visitor.
            if (date->GetOtherDateType() == CValidationDateCompare::eOtherField) {
                VisitName(visit, where, true, date->GetOtherDate(), [date](const QString& name) {
                    date->SetOtherDate(CValidationDateCompare::eOtherField, name, name);
                });
            }
        }
    }
}

// Walks the settings of products, subscription and donation alike, whichever is chosen. The
// payment type decides only the used flag, so after a rename the settings of the types not chosen
// hold the new name as well.
void VisitPayment(const SVisits& visits, CIntegratedWebServices* services)
{
    const BvnFieldReferenceVisit& visit = visits.names;
    CPaypalStdDS* paypal = services->GetPaypalStd();
    const bool used = services->IsPayPalStdEnabled();
    VisitConditions(visits, QStringLiteral("The payment's condition"), used && paypal->IsConditional(),
                    paypal->GetConditions());

    const bool products = used && paypal->GetPaymentType() == CPaypalStdDS::eProduct;
    CPaypalProductSettings* product = paypal->GetProductSettings();
    CPaypalItemArray* items = product->GetItems();
    for (int i = 0; i < items->GetSize(); ++i) {
        CPaypalItem* item = items->GetAt(i);
        if (!item)
            continue;
        const QString where = QStringLiteral("The payment item %1's ").arg(i + 1);
        VisitTextPlaceholders(visit, where + QStringLiteral("name"), products, item->GetItemName(),
                              [item](const QString& text) { item->SetItemName(text); });
        VisitPlaceholder(visit, where + QStringLiteral("unit price"), products, item->GetUnitPrice(),
                         [item](const QString& text) { item->SetUnitPrice(text); });
        VisitPlaceholder(visit, where + QStringLiteral("quantity"), products, item->GetQuantity(),
                         [item](const QString& text) { item->SetQuantity(text); });
    }
    VisitPlaceholder(visit, QStringLiteral("The payment's shipping charge"), products, product->GetShippingCharge(),
                     [product](const QString& text) {
                         // The setter takes all three charges, and the other two are read at the
                         // moment of writing. If shipping and tax both name the renamed field, the
                         // tax is written with the shipping charge already carried; values read
                         // before the first visit would bring the old name back.
                         product->SetAdditionalCharges(text, product->GetTaxAmount(), product->GetDiscount());
                     });
    VisitPlaceholder(visit, QStringLiteral("The payment's tax"), products, product->GetTaxAmount(),
                     [product](const QString& text) {
                         product->SetAdditionalCharges(product->GetShippingCharge(), text, product->GetDiscount());
                     });
    VisitPlaceholder(visit, QStringLiteral("The payment's discount"), products, product->GetDiscount(),
                     [product](const QString& text) {
                         product->SetAdditionalCharges(product->GetShippingCharge(), product->GetTaxAmount(), text);
                     });

    const bool subscribed = used && paypal->GetPaymentType() == CPaypalStdDS::eSubscription;
    CPaypalSubscriptionSettings* subscription = paypal->GetSubscriptionSettings();
    VisitTextPlaceholders(visit, QStringLiteral("The subscription's name"), subscribed, subscription->GetName(),
                          [subscription](const QString& text) { subscription->SetName(text); });
    VisitPlaceholder(visit, QStringLiteral("The subscription's price"), subscribed, subscription->GetPrice(),
                     [subscription](const QString& text) { subscription->SetPrice(text); });
    VisitPlaceholder(visit, QStringLiteral("The subscription's number of payments"),
                     subscribed && subscription->IsRecurringFinite(), subscription->GetRecurTimes(),
                     [subscription](const QString& text) { subscription->SetRecurTimes(text); });
    VisitPlaceholder(visit, QStringLiteral("The subscription's trial price"),
                     subscribed && subscription->GetTrialPeriodNum() > 0, subscription->GetTrialPrice(),
                     [subscription](const QString& text) {
                         // Length and type are read back first because the setter takes them
                         // together with the price; the trial keeps both.
                         int length = 0;
                         int type = 0;
                         QString price;
                         subscription->GetTrial(length, type, price);
                         subscription->SetTrial(length, type, text);
                     });

    const bool donation = used && paypal->GetPaymentType() == CPaypalStdDS::eDonation;
    CPaypalDonationSettings* gift = paypal->GetDonationSettings();
    VisitTextPlaceholders(visit, QStringLiteral("The donation's description"), donation, gift->GetDescription(),
                          [gift](const QString& text) { gift->SetDescription(text); });
    VisitPlaceholder(visit, QStringLiteral("The donation's amount"), donation, gift->GetAmount(),
                     [gift](const QString& text) { gift->SetAmount(text); });
}

// The table's columns are named after the fields whose values they hold.
void VisitDatabaseTable(const BvnFieldReferenceVisit& visit, CServerSideData* server)
{
    CSimpleDBTable* table = server->GetSimpleDB();
    const bool used = server->IsSimpleDBEnabled() != 0;
    CDBFieldArray* columns = table->GetDBFields();
    for (int i = 0; i < columns->GetSize(); ++i) {
        CDBField* column = columns->GetAt(i);
        if (!column)
            continue;
        VisitName(visit, QStringLiteral("A column of the database table"), used, column->GetFieldName(),
                  [column](const QString& name) { column->SetFieldName(name); });
    }
    // Only what the user took out of the table; never told.
    for (QString& removed : *table->GetRemovedFields())
        VisitName(visit, QString(), false, removed, [&removed](const QString& name) { removed = name; });
}

// A list of its own with the null entries left out, so callers can use each pointer without a
// test. The form still owns the elements.
std::vector<CFormElement*> AllElements(CFormData* form)
{
    std::vector<CFormElement*> all;
    CFormElementContainer* elements = form->GetElementContainer();
    for (int i = 0; i < elements->GetElementCount(); ++i) {
        if (CFormElement* element = elements->GetElementAt(i))
            all.push_back(element);
    }
    return all;
}

// The formulas of scope.
void CarryFormulas(const std::vector<CFormElement*>& scope, const CRenames& renames)
{
    // Formulas are not part of BvnVisitFieldReferences, so both functions that carry names call
    // this as well, and BvnLostFieldReferences says nothing about names in formulas.
    for (CFormElement* other : scope) {
        if (auto* calc = dynamic_cast<CCalcField*>(other))
            RenameInFormula(calc, renames);
    }
}

// The function returned refers to renames, which must outlive it. A name is looked up once for
// each visit, so exchanged names do not turn back into each other, and a name that was not renamed
// is left as it is.
BvnFieldReferenceVisit Renaming(const CRenames& renames)
{
    return [&renames](const QString&, QString& name, bool) {
        if (const QString* newName = renames.Find(name))
            name = *newName;
    };
}

} // namespace

// A visitor that leaves the names alone changes nothing in the form, which lets the reports use
// the same walk as the rename. Not visited are formulas and their value maps, the mails' bare
// field names, the auto-response's recipient pair, the data file's lists and the signatures;
// BvnCarryElementRename treats those itself. A new setting that names a field belongs either here
// or there.
void BvnVisitFieldReferences(CFormData* form, const BvnFieldReferenceVisit& visit,
                             const BvnConditionVisit& conditions)
{
    if (!form)
        return;
    const SVisits visits{visit, conditions};
    CFormElementContainer* elements = form->GetElementContainer();
    for (int i = 0; i < elements->GetElementCount(); ++i) {
        if (CFormElement* element = elements->GetElementAt(i))
            VisitElement(visits, element);
    }
    if (CFormPageContainer* pages = form->GetPageContainer()) {
        for (int p = 0; p < pages->GetPageCount(); ++p) {
            CFormPage* page = pages->GetPage(p);
            if (!page)
                continue;
            // A page's conditions count as used only while the page is shown on condition; those
            // of a section have no such switch here and always count.
            VisitConditions(visits, QStringLiteral("A condition of page %1").arg(p + 1), page->IsShowOnCondition(),
                            page->GetConditions());
            for (int s = 0; s < page->GetSectionCount(); ++s) {
                if (CFormSectionData* section = page->GetSection(s))
                    VisitConditions(visits, QStringLiteral("A condition of a section on page %1").arg(p + 1), true,
                                    section->GetConditions());
            }
        }
    }
    CServerSideData* server = form->GetServerSideData();
    const struct
    {
        CEmailInfo* mail;
        bool sent;
        QString what;
    } mails[] = {{server->GetMail2OwnerObject(), server->IsFormMailEnabled() != 0, QStringLiteral("form mail")},
                 {server->GetMail2VisitorObject(), server->IsAutoResponseEnabled() != 0,
                  QStringLiteral("auto-response")}};
    for (const auto& [mail, sent, what] : mails) {
        CEmailAddresses* addresses = mail->GetEmailAddresses();
        for (int i = 0; i < addresses->GetSize(); ++i) {
            if (CSimpleEmailAddress* address = addresses->GetAt(i))
                VisitConditions(visits, QStringLiteral("A recipient's condition of the ") + what,
                                sent && address->IsConditional(), address->GetConditions());
        }
        // Sender, subject and body, each written back on its own.
        CEmailInfo* const info = mail;
        // Read once, before any of the three is visited.
        QString parts[3];
        info->GetEmailInfo(parts[0], parts[1], parts[2]);
        const char* const names[3] = {"sender", "subject", "body"};
        for (int part = 0; part < 3; ++part) {
            VisitTextPlaceholders(visit, QStringLiteral("The %1's %2").arg(what, QLatin1String(names[part])), sent,
                                  parts[part], [info, part](const QString& text) {
                                      // The three parts are read again for each write, as the
                                      // setter takes them together. If sender and subject both
                                      // name the renamed field, the subject is written with the
                                      // sender already carried, where the copies in parts would
                                      // restore the old one.
                                      QString now[3];
                                      info->GetEmailInfo(now[0], now[1], now[2]);
                                      now[part] = text;
                                      info->SetEmailInfo(now[0], now[1], now[2]);
                                  });
        }
    }
    // A page made from content and an address alike name fields as
    // placeholders (the processor fills those of an address in its query).
    EThankYouPageType type = eThankYouPageContent;
    QString thanks;
    server->GetThankYouPage(type, thanks);
    // The value of a local file is not searched for placeholders. For the other types the type is
    // written back with the text, so it stays as it was.
    if (type != eThankYouPageLocalFile) {
        VisitTextPlaceholders(visit, QStringLiteral("The thank-you page"), true, thanks,
                              [server, type](const QString& text) { server->SetThankYouPage(type, text); });
    }
    VisitTextPlaceholders(visit, QStringLiteral("The confirmation page"), server->IsShowConfirmPageEnabled() != 0,
                          server->GetConfirmPageTemplate(),
                          [server](const QString& text) { server->SetConfirmPageTemplate(text); });
    VisitPayment(visits, server->GetIntegratedWebServices());
    VisitDatabaseTable(visit, server);
}

QStringList BvnUnreadableConditionLimits(CFormData* form)
{
    QStringList unreadable;
    if (!form)
        return unreadable;
    const CLocaleInfo* locale = form->GetLocaleInfoW();
    const BvnConditionVisit check = [&unreadable, locale](const QString& where, CConditionalValidation& condition,
                                                          bool used) {
        double limit = 0.0;
        // Conditions that are switched off, or do not compare numbers, are passed over. The
        // arguments are filled in together, so a "%1" in a name or a value is not replaced in its
        // turn.
        if (used && condition.IsNumberComparison() && !condition.ReadLimit(locale, &limit))
            unreadable.append(QStringLiteral("%1 compares \"%2\" with \"%3\", which is no number: the page and the "
                                             "processor cannot decide it.")
                                  .arg(where, condition.GetSourceElementName(), condition.GetValue()));
    };
    // The names are of no interest here: the first visitor does nothing and the second does the
    // work.
    BvnVisitFieldReferences(form, [](const QString&, QString&, bool) {}, check);
    // Recipients of one mail, and sections of one page, share the same where text, so equal
    // conditions among them give equal lines.
    unreadable.removeDuplicates();
    return unreadable;
}

QStringList BvnSettleTypedConditionLimits(CFormData* form)
{
    QStringList notes;
    if (!form)
        return notes;
    const CLocaleInfo* locale = form->GetLocaleInfoW();
    // Writes the numbers of the notes when the form has no locale. SettleTypedLimit and ReadLimit
    // are still given the null pointer then.
    const CLocaleInfo english;
    const CLocaleInfo& writes = locale ? *locale : english;
    const BvnConditionVisit settle = [&notes, &writes, locale](const QString& where, CConditionalValidation& condition,
                                                               bool) {
        // Taken before SettleTypedLimit, which may change the condition, so that the note quotes
        // the limit as it was found. The used flag is ignored: conditions that are switched off
        // are settled too.
        const QString typed = condition.GetValue();
        double plain = 0.0;
        double read = 0.0;
        // ReadLimit has to come second, as it reads the condition after settling. A note needs
        // both numbers, so none is written when either call fails.
        if (condition.SettleTypedLimit(locale, &plain) && condition.ReadLimit(locale, &read))
            notes.append(QStringLiteral("%1 compares \"%2\" with the limit \"%3\" as an earlier version kept it: "
                                        "it is read as %4, as this form writes numbers and as that version read "
                                        "it, not as %5. Change the condition if %5 was meant.")
                             .arg(where, condition.GetSourceElementName(), typed, writes.FormatNumber(read),
                                  writes.FormatNumber(plain)));
    };
    BvnVisitFieldReferences(form, [](const QString&, QString&, bool) {}, settle);
    notes.removeDuplicates();
    return notes;
}

QStringList BvnLostFieldReferences(CFormData* form)
{
    QStringList lost;
    if (!form)
        return lost;
    CFormElementContainer* elements = form->GetElementContainer();
    BvnVisitFieldReferences(form, [&lost, elements](const QString& where, QString& name, bool used) {
        // The name is only looked up, never changed, so nothing is written to the form. Settings
        // that are not in use may name a missing field without being reported.
        if (used && !elements->GetElementByName(name))
            lost.append(QStringLiteral("%1 names the field \"%2\", which is not on the form.").arg(where, name));
    });
    lost.removeDuplicates();
    return lost;
}

// The old name has to be read before the new one is set, as the carry looks for it. Without a form
// the element is still renamed, and nothing else is touched.
void BvnRenameElement(CFormData* form, CFormElement* element, const QString& name)
{
    if (!element)
        return;
    const QString oldName = element->GetName();
    element->SetName(name);
    BvnCarryElementRename(form, element, oldName);
}

// Expects the element to bear its new name already, with oldName the one it had. The steps depend
// on their order: the record of the old state first, then formulas and references, then messages,
// and the signatures at the very end.
void BvnCarryElementRename(CFormData* form, CFormElement* element, const QString& oldName)
{
    if (!form || !element || oldName.isEmpty())
        return;
    const QString newName = element->GetName();
    // Compared with regard to case, so a rename from "total" to "Total" is carried as well and
    // references take the new spelling.
    if (newName == oldName)
        return;
    const std::vector<CFormElement*> all = AllElements(form);
    CBeforeRename before(form, all, {{element, oldName}}, true);
    // Both tests are needed: a caption that differs from the old name was changed by the user, and
    // one that equals a name of the user's own choice cannot be told from a typed one.
    if (element->GetCaption() == oldName && IsGivenName(element, oldName))
        element->SetCaption(newName);
    CRenames renames;
    renames.Add(oldName, newName);
    CarryFormulas(all, renames);
    BvnVisitFieldReferences(form, Renaming(renames));
    // Must follow the two carries above, since the new defaults are made from the rules as they
    // stand now and a message lost on the way is put back here.
    before.UpdateMessages();

    if (CFormPageContainer* pages = form->GetPageContainer()) {
        for (int p = 0; p < pages->GetPageCount(); ++p) {
            if (CFormPage* page = pages->GetPage(p))
                page->RenameElement(oldName, newName);
        }
    }

    CServerSideData* server = form->GetServerSideData();
    RenameInMail(server->GetMail2OwnerObject(), oldName, newName);
    CEmailInfo* visitor = server->GetMail2VisitorObject();
    RenameInMail(visitor, oldName, newName);
    // The auto-response's recipient is the pair of fields that carry the
    // visitor's name and address.
    QString name;
    QString email;
    visitor->GetSingleEmail(name, email);
    // The old name is not empty at this point, so a name or an address that is empty matches
    // neither test and the first recipient is not touched.
    if (SameName(name, oldName) || SameName(email, oldName)) {
        CSimpleEmailAddress* first = visitor->GetEmailAddresses()->GetAt(0);
        // Two separate tests, because one field may serve as both the name and the address.
        if (SameName(name, oldName))
            first->SetName(newName);
        if (SameName(email, oldName))
            first->SetEmail(newName);
    }


    // The data file's columns keep their places.
    CForm2File* file = server->GetForm2File();
    // The entries are replaced in place, in the list of saved fields and in that of the fields
    // left out, so neither changes its order or length.
    RenameInList(file->GetFields2SaveArray(), oldName, newName);
    RenameInList(file->GetFieldsNot2SaveArray(), oldName, newName);

    // Everything signed with the field list was carried above, the database
    // table's columns too (the form processor adds a column the table lacks).
    server->SetFormToMailFieldSign(before.Carried(server->GetFormToMailFieldSign(), form));
    server->SetConfPageFieldSign(before.Carried(server->GetConfPageFieldSign(), form));
    file->SetFieldSignature(before.Carried(file->GetFieldSignature(), form));
    CSimpleDBTable* table = server->GetSimpleDB();
    table->SetFieldSignature(before.Carried(table->GetFieldSignature(), form));
}

// To be called once the form has its new locale, with the old one passed in; equal locale names
// mean there is nothing to do.
void BvnCarryLocaleChange(CFormData* form, const CLocaleInfo& before)
{
    const CLocaleInfo* now = form ? form->GetLocaleInfoW() : nullptr;
    if (!now || now->GetLocaleName() == before.GetLocaleName())
        return;
    for (CFormElement* element : AllElements(form)) {
        CValidationContainer* rules = element->GetValidationContainer();
        for (int r = 0; rules && r < rules->GetCount(); ++r) {
            CValidation* rule = rules->GetAt(r);
            const QString message = rule->GetErrorString();
            // A message counts as a default when it equals the one written with the old locale or
            // the one written with none. It is then written again for the new locale; any other
            // wording is the user's and stays, and an empty message stays empty.
            if (!message.isEmpty() && (message == DefaultMessage(rule, element, &before) ||
                                       message == DefaultMessage(rule, element, nullptr)))
                rule->SetErrorString(DefaultMessage(rule, element, now));
        }
    }
}

// Names in the pasted elements follow the copies pasted with them, while the rest of the form,
// such as mails, pages and the payment, goes on naming the elements it named before. The pointers
// in pasted must not be null, as VisitElement uses them at once.
void BvnCarryPastedNames(CFormData* form, const std::vector<CFormElement*>& pasted,
                         const std::vector<std::pair<CFormElement*, QString>>& renamed)
{
    if (!form)
        return;
    // One walk over the pasted elements for all the names together: each
    // reference follows the name it had, never one another name became.
    std::vector<std::pair<CFormElement*, QString>> carried;
    CRenames renames;
    for (const auto& [element, oldName] : renamed) {
        // A null element yields an empty name and is dropped by the next test, together with
        // elements that kept their name.
        const QString newName = element ? element->GetName() : QString();
        if (oldName.isEmpty() || newName.isEmpty() || newName == oldName)
            continue;
        carried.emplace_back(element, oldName);
        renames.Add(oldName, newName);
    }
    if (renames.IsEmpty())
        return;
    // Limited to the pasted elements' rules, and without the signature, because no stored
    // signature is carried here.
    CBeforeRename before(form, pasted, carried, false);
    // A pasted copy shows what the one copied shows: its caption stays.
    CarryFormulas(pasted, renames);
    // Named variables rather than temporaries made in the loop: SVisits keeps only references to
    // them.
    const BvnFieldReferenceVisit rename = Renaming(renames);
    const BvnConditionVisit none;
    for (CFormElement* other : pasted)
        VisitElement({rename, none}, other);
    before.UpdateMessages();
}
