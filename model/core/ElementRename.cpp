#include "ElementRename.h"

#include <QRegularExpression>

#include <algorithm>
#include <utility>
#include <vector>

#include "CalcField.h"
#include "Conditions.h"
#include "EmailSettings.h"
#include "FieldLabel.h"
#include "FormData.h"
#include "FormElement.h"
#include "FormElementContainer.h"
#include "FormPages.h"
#include "HandlingOptions.h"
#include "ServerSideData.h"
#include "Validation.h"
#include "ValidationKinds.h"
#include "ValueMaps.h"

namespace {

bool SameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

void RenameInConditions(CConditions* conditions, const QString& oldName, const QString& newName)
{
    for (int i = 0; conditions && i < conditions->GetCount(); ++i) {
        CConditionalValidation* condition = conditions->GetConditionAt(i);
        if (condition && SameName(condition->GetSourceElementName(), oldName))
            condition->SetSourceElemenName(newName);
    }
}

// The name as a whole word of a formula: not part of a longer name.
void RenameInFormula(CCalcField* field, const QString& oldName, const QString& newName)
{
    const QRegularExpression word(QStringLiteral("(?<![A-Za-z0-9_])") + QRegularExpression::escape(oldName) +
                                      QStringLiteral("(?![A-Za-z0-9_])"),
                                  QRegularExpression::CaseInsensitiveOption);
    QString formula = field->GetFormula();
    formula.replace(word, newName);
    field->SetFormula(formula);
    if (CValueMap* map = field->GetValueMap(oldName))
        map->SetElementName(newName);
}

// "%old%" placeholders become "%new%".
QString RenamePlaceholders(QString text, const QString& oldName, const QString& newName)
{
    const QString sign = QStringLiteral("%");
    return text.replace(sign + oldName + sign, sign + newName + sign, Qt::CaseInsensitive);
}

void RenameInMail(CEmailInfo* mail, const QString& oldName, const QString& newName)
{
    QString from;
    QString subject;
    QString content;
    mail->GetEmailInfo(from, subject, content);
    // The sender may name the field that carries it as it stands.
    from = SameName(from, oldName) ? newName : RenamePlaceholders(from, oldName, newName);
    mail->SetEmailInfo(from, RenamePlaceholders(subject, oldName, newName),
                       RenamePlaceholders(content, oldName, newName));
    if (SameName(mail->GetNameField(), oldName))
        mail->SetNameField(newName);
    CEmailAddresses* addresses = mail->GetEmailAddresses();
    for (int i = 0; i < addresses->GetSize(); ++i) {
        CSimpleEmailAddress* address = addresses->GetAt(i);
        if (!address)
            continue;
        RenameInConditions(address->GetConditions(), oldName, newName);
    }
}

// Whether name is one the program gives an element of this kind (its prefix,
// alone or numbered): a caption that equals such a name was given with it.
// A caption the user typed is never told apart otherwise, so it stays.
bool IsGivenName(CFormElement* element, const QString& name)
{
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

// What the document showed of the old name before the carry: the rules'
// default messages and the field-list signature. A message that was still
// its default follows the name; a stored signature that matched the fields
// then matches them again, as everything that signs was carried.
class CBeforeRename
{
public:
    CBeforeRename(CFormData* form, CFormElement* element, const QString& oldName)
    {
        const QString newName = element->GetName();
        element->SetName(oldName);
        m_signature = form->GetFieldListSignature();
        ForEachRule(form, [this](CFormElement* owner, CValidation* rule) {
            m_defaults.push_back({rule, rule->GenerateDefaultErrorString(owner)});
        });
        element->SetName(newName);
    }

    void UpdateMessages(CFormData* form)
    {
        size_t index = 0;
        ForEachRule(form, [this, &index](CFormElement* owner, CValidation* rule) {
            const auto& [before, message] = m_defaults[index++];
            if (before == rule && !message.isEmpty() && rule->GetErrorString() == message)
                rule->SetErrorString(rule->GenerateDefaultErrorString(owner));
        });
    }

    // The signature as it is now when it was the one before.
    QString Carried(const QString& stored, CFormData* form) const
    {
        return stored == m_signature ? form->GetFieldListSignature() : stored;
    }

private:
    template <class Visit> static void ForEachRule(CFormData* form, Visit visit)
    {
        CFormElementContainer* elements = form->GetElementContainer();
        for (int i = 0; i < elements->GetElementCount(); ++i) {
            CFormElement* element = elements->GetElementAt(i);
            CValidationContainer* rules = element ? element->GetValidationContainer() : nullptr;
            for (int r = 0; rules && r < rules->GetCount(); ++r)
                visit(element, rules->GetAt(r));
        }
    }

    QString m_signature;
    std::vector<std::pair<CValidation*, QString>> m_defaults;
};

} // namespace

void BvnRenameElement(CFormData* form, CFormElement* element, const QString& name)
{
    if (!element)
        return;
    const QString oldName = element->GetName();
    element->SetName(name);
    BvnCarryElementRename(form, element, oldName);
}

void BvnCarryElementRename(CFormData* form, CFormElement* element, const QString& oldName)
{
    if (!form || !element || oldName.isEmpty())
        return;
    const QString newName = element->GetName();
    if (newName == oldName)
        return;
    CBeforeRename before(form, element, oldName);
    if (element->GetCaption() == oldName && IsGivenName(element, oldName))
        element->SetCaption(newName);

    CFormElementContainer* elements = form->GetElementContainer();
    for (int i = 0; i < elements->GetElementCount(); ++i) {
        CFormElement* other = elements->GetElementAt(i);
        if (!other)
            continue;
        if (auto* label = dynamic_cast<CFieldLabel*>(other)) {
            if (SameName(label->GetLabelFor(), oldName))
                label->SetLabelFor(newName);
        }
        if (auto* calc = dynamic_cast<CCalcField*>(other))
            RenameInFormula(calc, oldName, newName);
        CValidationContainer* rules = other->GetValidationContainer();
        for (int r = 0; rules && r < rules->GetCount(); ++r) {
            CValidation* rule = rules->GetAt(r);
            CConditionalValidation* condition = rule->GetValidationCondition();
            if (SameName(condition->GetSourceElementName(), oldName))
                condition->SetSourceElemenName(newName);
            if (auto* comparison = dynamic_cast<CValidationComparison*>(rule)) {
                if (SameName(comparison->GetElement2(), oldName))
                    comparison->SetData(comparison->GetComparison(), newName);
            }
        }
    }
    before.UpdateMessages(form);

    if (CFormPageContainer* pages = form->GetPageContainer()) {
        for (int p = 0; p < pages->GetPageCount(); ++p) {
            CFormPage* page = pages->GetPage(p);
            if (!page)
                continue;
            RenameInConditions(page->GetConditions(), oldName, newName);
            page->RenameElement(oldName, newName);
            for (int s = 0; s < page->GetSectionCount(); ++s) {
                if (CFormSectionData* section = page->GetSection(s))
                    RenameInConditions(section->GetConditions(), oldName, newName);
            }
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
    if (SameName(name, oldName) || SameName(email, oldName)) {
        CSimpleEmailAddress* first = visitor->GetEmailAddresses()->GetAt(0);
        if (SameName(name, oldName))
            first->SetName(newName);
        if (SameName(email, oldName))
            first->SetEmail(newName);
    }

    // A page made from content and an address alike name fields as
    // placeholders (the processor fills those of an address in its query).
    EThankYouPageType type = eThankYouPageContent;
    QString page;
    server->GetThankYouPage(type, page);
    if (type != eThankYouPageLocalFile)
        server->SetThankYouPage(type, RenamePlaceholders(page, oldName, newName));
    const QString confirm = server->GetConfirmPageTemplate();
    if (!confirm.isEmpty())
        server->SetConfirmPageTemplate(RenamePlaceholders(confirm, oldName, newName));

    // The data file's columns keep their places.
    CForm2File* file = server->GetForm2File();
    RenameInList(file->GetFields2SaveArray(), oldName, newName);
    RenameInList(file->GetFieldsNot2SaveArray(), oldName, newName);

    // Everything signed with the field list was carried above; the database
    // table's columns were not, so its signature keeps telling.
    server->SetFormToMailFieldSign(before.Carried(server->GetFormToMailFieldSign(), form));
    server->SetConfPageFieldSign(before.Carried(server->GetConfPageFieldSign(), form));
    file->SetFieldSignature(before.Carried(file->GetFieldSignature(), form));
}
