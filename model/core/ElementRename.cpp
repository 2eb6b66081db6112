#include "ElementRename.h"

#include <QRegularExpression>

#include "CalcField.h"
#include "Conditions.h"
#include "EmailSettings.h"
#include "FieldLabel.h"
#include "FormData.h"
#include "FormElement.h"
#include "FormElementContainer.h"
#include "FormPages.h"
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

// "%old%" placeholders (in the signs given) become "%new%".
QString RenamePlaceholders(QString text, const QStringList& signs, const QString& oldName,
                           const QString& newName)
{
    for (const QString& sign : signs)
        text.replace(sign + oldName + sign, sign + newName + sign, Qt::CaseInsensitive);
    return text;
}

void RenameInMail(CEmailInfo* mail, const QStringList& signs, const QString& oldName, const QString& newName)
{
    QString from;
    QString subject;
    QString content;
    mail->GetEmailInfo(from, subject, content);
    // The sender may name the field that carries it as it stands.
    from = SameName(from, oldName) ? newName : RenamePlaceholders(from, signs, oldName, newName);
    mail->SetEmailInfo(from, RenamePlaceholders(subject, signs, oldName, newName),
                       RenamePlaceholders(content, signs, oldName, newName));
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
    // A caption that was the old name is the one given with that name.
    if (element->GetCaption() == oldName)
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
    QStringList signs{QStringLiteral("%")};
    for (const QString& sign : {server->GetFormToMailFieldSign(), server->GetConfPageFieldSign()}) {
        if (!sign.isEmpty() && !signs.contains(sign))
            signs.append(sign);
    }
    RenameInMail(server->GetMail2OwnerObject(), signs, oldName, newName);
    CEmailInfo* visitor = server->GetMail2VisitorObject();
    RenameInMail(visitor, signs, oldName, newName);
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

    EThankYouPageType type = eThankYouPageContent;
    QString page;
    server->GetThankYouPage(type, page);
    if (type == eThankYouPageContent)
        server->SetThankYouPage(type, RenamePlaceholders(page, signs, oldName, newName));
    const QString confirm = server->GetConfirmPageTemplate();
    if (!confirm.isEmpty())
        server->SetConfirmPageTemplate(RenamePlaceholders(confirm, signs, oldName, newName));
}
