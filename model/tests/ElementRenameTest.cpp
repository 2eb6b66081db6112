// A renamed element is still the one its label, conditions, formulas and
// templates name.
#include <gtest/gtest.h>

#include "CalcField.h"
#include "ColorFactoryScope.h"
#include "Conditions.h"
#include "ElementRename.h"
#include "EmailSettings.h"
#include "FieldLabel.h"
#include "FormData.h"
#include "FormElementContainer.h"
#include "FormElementFactory.h"
#include "FormPages.h"
#include "ServerSideData.h"
#include "TextBox.h"
#include "Validation.h"
#include "ValidationKinds.h"
#include "ValueMaps.h"

namespace {

template <class T> T* Add(CFormData& form, EElementType type, const QString& name, CFormPage* page)
{
    CFormElementFactory factory;
    CFormElement* element = factory.CreateFormElement(type);
    if (!element) {
        // Components are made by their tag.
        const SElementKindInfo* kind = CFormElementFactory::FindKind(type);
        element = kind ? factory.CreateFormElement(QString::fromLatin1(kind->tag)) : nullptr;
    }
    EXPECT_NE(element, nullptr);
    element->SetName(name);
    form.GetElementContainer()->AddElement(element);
    page->AddElement(element);
    return dynamic_cast<T*>(element);
}

CConditionalValidation Condition(const QString& element)
{
    CConditionalValidation condition;
    condition.SetData(element, eCondNotEmpty, QString());
    return condition;
}

} // namespace

TEST(ElementRename, EveryReferenceByNameFollowsTheElement)
{
    const CColorFactoryScope colors;
    CFormData form;
    CFormPage* page = form.GetPageContainer()->GetCreatePage(0);
    auto* field = Add<CTextBox>(form, eTextBox, QStringLiteral("Textbox6"), page);
    field->SetCaption(QStringLiteral("Textbox6")); // the automatic caption
    auto* label = Add<CFieldLabel>(form, eFieldLabel, QStringLiteral("Label1"), page);
    label->SetLabelFor(QStringLiteral("textbox6")); // looked up without case
    auto* otherLabel = Add<CFieldLabel>(form, eFieldLabel, QStringLiteral("Label2"), page);
    otherLabel->SetLabelFor(QStringLiteral("Textbox61"));
    auto* other = Add<CTextBox>(form, eTextBox, QStringLiteral("Textbox61"), page);
    CValidationContainer* rules = other->GetValidationContainer();
    auto* same = dynamic_cast<CValidationComparison*>(
        rules->GetAt(rules->AddValidation(eValidationComparison, other)));
    ASSERT_NE(same, nullptr);
    same->SetData(CValidationComparison::eEqual, QStringLiteral("Textbox6"));
    *same->GetValidationCondition() = Condition(QStringLiteral("Textbox6"));
    auto* total = Add<CCalcField>(form, eCalcField, QStringLiteral("total"), page);
    ASSERT_NE(total, nullptr);
    total->SetFormula(QStringLiteral("Textbox6 * 2 + Textbox61 + textbox6_x + max(Textbox6,1)"));
    total->GetCreateValueMap(QStringLiteral("Textbox6"));

    CConditionalValidation onField = Condition(QStringLiteral("Textbox6"));
    page->GetConditions()->Add(&onField);
    auto* section = new CFormSectionData;
    section->GetConditions()->Add(&onField);
    page->AddSection(section);

    CServerSideData* server = form.GetServerSideData();
    CEmailInfo* owner = server->GetMail2OwnerObject();
    owner->SetEmailInfo(QStringLiteral("%Textbox6%"), QStringLiteral("From %Textbox6% (%Textbox61%)"),
                        QStringLiteral("E-mail: %Textbox6%\n100%Textbox6"));
    owner->GetEmailAddresses()->AddEmail(QStringLiteral("Sales"), QStringLiteral("sales@example.com"));
    owner->GetEmailAddresses()->GetAt(0)->GetConditions()->Add(&onField);
    CEmailInfo* visitor = server->GetMail2VisitorObject();
    visitor->SetSingleEmail(QStringLiteral("name"), QStringLiteral("Textbox6"));
    visitor->SetEmailInfo(QString(), QStringLiteral("Thanks"), QStringLiteral("We write to %Textbox6%."));
    server->SetThankYouPage(eThankYouPageContent, QStringLiteral("<p>We answer %Textbox6% soon.</p>"));
    server->SetConfirmPageTemplate(QStringLiteral("<td>%Textbox6%</td>"));

    BvnRenameElement(&form, field, QStringLiteral("email"));

    EXPECT_EQ(field->GetName(), QStringLiteral("email"));
    EXPECT_EQ(field->GetCaption(), QStringLiteral("email"));
    EXPECT_EQ(label->GetLabelFor(), QStringLiteral("email"));
    EXPECT_EQ(otherLabel->GetLabelFor(), QStringLiteral("Textbox61"));
    EXPECT_EQ(same->GetElement2(), QStringLiteral("email"));
    EXPECT_EQ(same->GetValidationCondition()->GetSourceElementName(), QStringLiteral("email"));
    EXPECT_EQ(total->GetFormula(), QStringLiteral("email * 2 + Textbox61 + textbox6_x + max(email,1)"));
    EXPECT_NE(total->GetValueMap(QStringLiteral("email")), nullptr);
    EXPECT_EQ(total->GetValueMap(QStringLiteral("Textbox6")), nullptr);
    EXPECT_EQ(page->GetConditions()->GetConditionAt(0)->GetSourceElementName(), QStringLiteral("email"));
    EXPECT_EQ(section->GetConditions()->GetConditionAt(0)->GetSourceElementName(), QStringLiteral("email"));
    EXPECT_EQ(page->GetElementAt(form.GetElementContainer(), 0), field);

    QString from;
    QString subject;
    QString content;
    owner->GetEmailInfo(from, subject, content);
    EXPECT_EQ(from, QStringLiteral("%email%"));
    EXPECT_EQ(subject, QStringLiteral("From %email% (%Textbox61%)"));
    EXPECT_EQ(content, QStringLiteral("E-mail: %email%\n100%Textbox6"));
    EXPECT_EQ(
        owner->GetEmailAddresses()->GetAt(0)->GetConditions()->GetConditionAt(0)->GetSourceElementName(),
        QStringLiteral("email"));
    QString name;
    QString email;
    visitor->GetSingleEmail(name, email);
    EXPECT_EQ(name, QStringLiteral("name"));
    EXPECT_EQ(email, QStringLiteral("email"));
    visitor->GetEmailInfo(from, subject, content);
    EXPECT_EQ(content, QStringLiteral("We write to %email%."));
    EXPECT_EQ(server->GetThankYouPage(), QStringLiteral("<p>We answer %email% soon.</p>"));
    EXPECT_EQ(server->GetConfirmPageTemplate(), QStringLiteral("<td>%email%</td>"));
}

TEST(ElementRename, ACaptionOfItsOwnAndAnUnchangedNameStay)
{
    const CColorFactoryScope colors;
    CFormData form;
    CFormPage* page = form.GetPageContainer()->GetCreatePage(0);
    auto* field = Add<CTextBox>(form, eTextBox, QStringLiteral("Textbox1"), page);
    field->SetCaption(QStringLiteral("Your e-mail"));
    BvnRenameElement(&form, field, QStringLiteral("email"));
    EXPECT_EQ(field->GetCaption(), QStringLiteral("Your e-mail"));

    // A name given again as it was changes nothing around it.
    auto* label = Add<CFieldLabel>(form, eFieldLabel, QStringLiteral("Label1"), page);
    label->SetLabelFor(QStringLiteral("EMAIL"));
    BvnRenameElement(&form, field, QStringLiteral("email"));
    EXPECT_EQ(label->GetLabelFor(), QStringLiteral("EMAIL"));
}
