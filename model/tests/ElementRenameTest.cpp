// A renamed element is still the one its label, conditions, formulas and
// templates name.
#include <gtest/gtest.h>

#include "CalcField.h"
#include "ColorFactoryScope.h"
#include "Conditions.h"
#include "DatabaseSettings.h"
#include "ElementRename.h"
#include "EmailSettings.h"
#include "FieldLabel.h"
#include "FormData.h"
#include "FormElementContainer.h"
#include "FormElementFactory.h"
#include "FormLocale.h"
#include "FormPages.h"
#include "HandlingOptions.h"
#include "ListElements.h"
#include "PayPalSettings.h"
#include "ServerSideData.h"
#include "TextBox.h"
#include "Validation.h"
#include "ValidationKinds.h"
#include "ValueMaps.h"

namespace {

// Makes an element, names it and puts it into both the form's container and the page. The tests go
// on using the returned pointer but do not delete it. The result is null when the element is not a
// T.
template <class T> T* Add(CFormData& form, EElementType type, const QString& name, CFormPage* page)
{
    CFormElementFactory factory;
    CFormElement* element = factory.CreateFormElement(type);
    if (!element) {
        // Components are made by their tag.
        const SElementKindInfo* kind = CFormElementFactory::FindKind(type);
        // FindKind may have no entry for the type; element then stays null for the check below.
        element = kind ? factory.CreateFormElement(QString::fromLatin1(kind->tag)) : nullptr;
    }
    EXPECT_NE(element, nullptr);
    // Named before it is added, so container and page meet it under the name the test asked for.
    element->SetName(name);
    form.GetElementContainer()->AddElement(element);
    page->AddElement(element);
    return dynamic_cast<T*>(element);
}

// Asks just whether the element is filled in, so the limit can stay empty; what the tests look at
// is the source name it carries.
CConditionalValidation Condition(const QString& element)
{
    CConditionalValidation condition;
    condition.SetData(element, eCondNotEmpty, QString());
    return condition;
}

} // namespace

// A form of one page.
class ElementRename : public ::testing::Test
{
protected:
    // Members are built in the order written here and destroyed in reverse. The colour factory is
    // in place before the form exists, and page is taken from form, so the order of the three must
    // stay.
    const CColorFactoryScope colors;
    CFormData form;
    CFormPage* page = form.GetPageContainer()->GetCreatePage(0);
};

// Names the field in many places, renames it with one call and checks the places one by one.
// Beside the true references stand near misses: a field called Textbox61, textbox6_x in the
// formula and a percent sign without its partner. Plain text replacement would damage these.
TEST_F(ElementRename, EveryReferenceByNameFollowsTheElement)
{
    auto* field = Add<CTextBox>(form, eTextBox, QStringLiteral("Textbox6"), page);
    field->SetCaption(QStringLiteral("Textbox6")); // the automatic caption
    auto* label = Add<CFieldLabel>(form, eFieldLabel, QStringLiteral("Label1"), page);
    label->SetLabelFor(QStringLiteral("textbox6")); // looked up without case
    auto* otherLabel = Add<CFieldLabel>(form, eFieldLabel, QStringLiteral("Label2"), page);
    otherLabel->SetLabelFor(QStringLiteral("Textbox61"));
    auto* other = Add<CTextBox>(form, eTextBox, QStringLiteral("Textbox61"), page);
    CValidationContainer* rules = other->GetValidationContainer();
    // AddValidation returns the rule's index, not the rule, so GetAt is needed to reach it. The
    // cast gives null for another kind of rule, which the ASSERT catches before SetData is called.
    auto* same = dynamic_cast<CValidationComparison*>(
        rules->GetAt(rules->AddValidation(eValidationComparison, other)));
    ASSERT_NE(same, nullptr);
    // The compared field and the source of the rule's own condition are two separate references to
    // the same name, and both are checked after the rename.
    same->SetData(CValidationComparison::eEqual, QStringLiteral("Textbox6"));
    *same->GetValidationCondition() = Condition(QStringLiteral("Textbox6"));
    auto* total = Add<CCalcField>(form, eCalcField, QStringLiteral("total"), page);
    ASSERT_NE(total, nullptr);
    // The two whole-word uses of Textbox6, at the start and inside max(), become email. Textbox61
    // and textbox6_x merely begin with the name and stay.
    total->SetFormula(QStringLiteral("Textbox6 * 2 + Textbox61 + textbox6_x + max(Textbox6,1)"));
    // The value map is kept under the field's name, so the rename has to move it: afterwards it is
    // found under email and no longer under Textbox6.
    total->GetCreateValueMap(QStringLiteral("Textbox6"));

    // One condition is added to the page, the section and the e-mail address. The three lists are
    // checked separately, since reaching one says nothing about the others.
    CConditionalValidation onField = Condition(QStringLiteral("Textbox6"));
    page->GetConditions()->Add(&onField);
    auto* section = new CFormSectionData;
    section->GetConditions()->Add(&onField);
    page->AddSection(section);

    CServerSideData* server = form.GetServerSideData();
    CEmailInfo* owner = server->GetMail2OwnerObject();
    // Sender, subject and body, in this order. The last "%Textbox6" of the body has no closing
    // percent sign, so it is ordinary text and is expected back unchanged.
    owner->SetEmailInfo(QStringLiteral("%Textbox6%"), QStringLiteral("From %Textbox6% (%Textbox61%)"),
                        QStringLiteral("E-mail: %Textbox6%\n100%Textbox6"));
    owner->GetEmailAddresses()->AddEmail(QStringLiteral("Sales"), QStringLiteral("sales@example.com"));
    owner->GetEmailAddresses()->GetAt(0)->GetConditions()->Add(&onField);
    CEmailInfo* visitor = server->GetMail2VisitorObject();
    // These settings hold bare field names, not %name% placeholders, so the whole value is the
    // reference.
    visitor->SetSingleEmail(QStringLiteral("name"), QStringLiteral("Textbox6"));
    visitor->SetEmailInfo(QString(), QStringLiteral("Thanks"), QStringLiteral("We write to %Textbox6%."));
    server->SetThankYouPage(eThankYouPageContent, QStringLiteral("<p>We answer %Textbox6% soon.</p>"));
    server->SetConfirmPageTemplate(QStringLiteral("<td>%Textbox6%</td>"));

    // The call also sets the element's own name, and it is given no old name. It must therefore be
    // made while the element still has the old one; a SetName beforehand would leave it nothing to
    // look for.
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
    // The page resolves its first entry through the container and still gets the same object, so
    // the field has not lost its place on the page.
    EXPECT_EQ(page->GetElementAt(form.GetElementContainer(), 0), field);

    // These are filled for the owner's mail first and again for the visitor's, so the owner's
    // checks have to come before the second call.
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

TEST_F(ElementRename, ACaptionOfItsOwnAndAnUnchangedNameStay)
{
    auto* field = Add<CTextBox>(form, eTextBox, QStringLiteral("Textbox1"), page);
    field->SetCaption(QStringLiteral("Your e-mail"));
    BvnRenameElement(&form, field, QStringLiteral("email"));
    EXPECT_EQ(field->GetCaption(), QStringLiteral("Your e-mail"));

    // A name given again as it was changes nothing around it.
    auto* label = Add<CFieldLabel>(form, eFieldLabel, QStringLiteral("Label1"), page);
    label->SetLabelFor(QStringLiteral("EMAIL"));
    // The first test shows that a label is found without case and rewritten. Here "EMAIL" keeps
    // its spelling, so a rename to the name the element already has leaves the references
    // untouched.
    BvnRenameElement(&form, field, QStringLiteral("email"));
    EXPECT_EQ(label->GetLabelFor(), QStringLiteral("EMAIL"));
}

// A caption equal to the old name follows only where the program gave it
// with the name; "Email" captioned "Email" is the user's own text.
TEST_F(ElementRename, OnlyACaptionTheProgramGaveFollowsTheName)
{
    auto* typed = Add<CTextBox>(form, eTextBox, QStringLiteral("Email"), page);
    // The caption is set just as for "Textbox6" in the first test, where it did follow. Being
    // equal to the name is therefore not enough to make a caption follow.
    typed->SetCaption(QStringLiteral("Email"));
    BvnRenameElement(&form, typed, QStringLiteral("email_address"));
    EXPECT_EQ(typed->GetCaption(), QStringLiteral("Email"));

    // A new element without name or caption gets both from the program.
    CFormElement* given = CFormElementFactory().CreateFormElement(eTextBox);
    form.GetElementContainer()->AddElement(given);
    const QString givenName = given->GetName();
    // Makes sure the caption really starts out equal to the generated name; otherwise the check
    // after the rename would not show that it followed.
    ASSERT_EQ(given->GetCaption(), givenName);
    BvnRenameElement(&form, given, QStringLiteral("phone"));
    EXPECT_EQ(given->GetCaption(), QStringLiteral("phone"));
}

// What visitors and the owner read: default messages (also of a comparison
// on another field), the data file's columns in place, a thank-you address,
// and the field signatures of what was carried (the database table's too),
// so generation warns only of what was not (a template already out of date).
TEST_F(ElementRename, MessagesDataColumnsAddressAndSignaturesFollowTheName)
{
    auto* field = Add<CTextBox>(form, eTextBox, QStringLiteral("grund"), page);
    Add<CTextBox>(form, eTextBox, QStringLiteral("name"), page);
    auto* other = Add<CTextBox>(form, eTextBox, QStringLiteral("other"), page);
    CValidationContainer* rules = field->GetValidationContainer();
    // This message comes from the program and follows the rename. The next rule's message holds
    // the same word "grund" in the user's own sentence and must not be touched.
    CValidation* required = rules->GetAt(rules->AddValidation(eValidationReqdField, field));
    ASSERT_EQ(required->GetErrorString(), QStringLiteral("Please fill in grund"));
    CValidation* typed = rules->GetAt(rules->AddValidation(eValidationMaxLen, field));
    typed->SetErrorString(QStringLiteral("Keep grund short"));
    auto* same = dynamic_cast<CValidationComparison*>(other->GetValidationContainer()->GetAt(
        other->GetValidationContainer()->AddValidation(eValidationComparison, nullptr)));
    ASSERT_NE(same, nullptr);
    same->SetData(CValidationComparison::eNotEqual, QStringLiteral("grund"));
    // Made after SetData, because the text names the compared field as well as the one that
    // carries the rule. The rule was added without an element, so the message is asked for
    // explicitly.
    same->CreateDefaultErrorString(other);
    ASSERT_EQ(same->GetErrorString(), QStringLiteral("other should not be equal to grund"));

    CServerSideData* server = form.GetServerSideData();
    CForm2File* file = server->GetForm2File();
    // The renamed column stands in the middle, so the check can tell a replacement in place from a
    // removal followed by an append.
    for (const char* column : {"name", "grund", "other"})
        file->AddField2Save(QString::fromLatin1(column));
    // In upper case to show that the list is matched without case; the entry comes back in the
    // spelling of the new name.
    file->AddFieldNOT2Save(QStringLiteral("GRUND"));
    // Taken once all three fields are on the form, since it describes the field list. Stored in
    // the mail, file and database settings, it makes them count as up to date.
    const QString signature = form.GetFieldListSignature();
    file->SetFieldSignature(signature);
    server->SetFormToMailFieldSign(signature);
    server->SetConfPageFieldSign(QStringLiteral("name;other;")); // out of date already
    server->GetSimpleDB()->SetFieldSignature(signature);
    server->SetThankYouPage(eThankYouPageURL,
                            QStringLiteral("https://example.com/thanks.php?why=%grund%&who=%name%"));

    BvnRenameElement(&form, field, QStringLiteral("begruendung"));

    EXPECT_EQ(required->GetErrorString(), QStringLiteral("Please fill in begruendung"));
    EXPECT_EQ(typed->GetErrorString(), QStringLiteral("Keep grund short"));
    EXPECT_EQ(same->GetErrorString(), QStringLiteral("other should not be equal to begruendung"));
    EXPECT_EQ(QStringList(*file->GetFields2SaveArray()), (QStringList{"name", "begruendung", "other"}));
    EXPECT_EQ(QStringList(*file->GetFieldsNot2SaveArray()), QStringList{"begruendung"});
    EXPECT_EQ(server->GetThankYouPage(),
              QStringLiteral("https://example.com/thanks.php?why=%begruendung%&who=%name%"));
    const QString now = form.GetFieldListSignature();
    // The field's name is part of the signature, so it has to change. If it did not, the
    // equalities below would hold even when nothing had been carried.
    EXPECT_NE(now, signature);
    EXPECT_EQ(server->GetFormToMailFieldSign(), now);
    EXPECT_EQ(file->GetFieldSignature(), now);
    // A signature that did not match before the rename is left as it was, so the confirmation page
    // still counts as out of date and its warning is not lost.
    EXPECT_EQ(server->GetConfPageFieldSign(), QStringLiteral("name;other;"));
    EXPECT_EQ(server->GetSimpleDB()->GetFieldSignature(), now);

    // The way back (an undo) takes the defaults back too; a message the
    // user typed meanwhile stays.
    required->SetErrorString(QStringLiteral("Tell us why"));
    BvnRenameElement(&form, field, QStringLiteral("grund"));
    EXPECT_EQ(required->GetErrorString(), QStringLiteral("Tell us why"));
    // The first rename rewrote this default, and the second one still takes it for a default, so
    // it follows as often as the name changes.
    EXPECT_EQ(same->GetErrorString(), QStringLiteral("other should not be equal to grund"));
    // The string taken at the start comes back, so the signature depends on the present names and
    // not on their history.
    EXPECT_EQ(server->GetFormToMailFieldSign(), signature);
}

// A range rule's default message writes its number as the form writes numbers
// (as the designer's step wrote it): it follows the name in a German form, and
// in an American one, where it writes "1.5", not "1.50".
TEST_F(ElementRename, ARangeRulesDefaultMessageFollowsTheNameAsTheFormWritesNumbers)
{
    // Both rows use the number 1234.5, written 1.234,5 in the German form and 1,234.5 in the
    // American one. The number must come out of the rename in the same writing; just the field
    // name differs between before and after.
    struct SCase
    {
        const char* culture;
        const char* before;
        const char* after;
    } cases[] = {
        {"de-DE", "The value of satz should be greater than 1.234,5",
         "The value of rate should be greater than 1.234,5"},
        {"en-US", "The value of satz should be greater than 1,234.5",
         "The value of rate should be greater than 1,234.5"},
    };
    for (const SCase& c : cases) {
        // The locale belongs to the form, so each culture gets a form of its own and the fixture's
        // form is not used.
        CFormData localForm;
        CFormPage* onlyPage = localForm.GetPageContainer()->GetCreatePage(0);
        localForm.GetLocaleInfoW()->SetLocaleName(QString::fromLatin1(c.culture));
        auto* field = Add<CTextBox>(localForm, eTextBox, QStringLiteral("satz"), onlyPage);
        CValidationContainer* rules = field->GetValidationContainer();
        // IncludeValidation returns the rule itself, where AddValidation returns an index. The
        // static cast relies on the kind asked for and the class belonging together.
        auto* above = static_cast<CValidationGreaterThan*>(rules->IncludeValidation(eValidationGreaterThan));
        above->SetCompareValue(1234.5);
        // The default text is stored through the same setter as a typed message, so it has to be
        // recognised as a default afterwards, number included.
        above->SetErrorString(above->DefaultErrorString(field, localForm.GetLocaleInfoW()));
        ASSERT_EQ(above->GetErrorString(), QString::fromUtf8(c.before)) << c.culture;
        BvnRenameElement(&localForm, field, QStringLiteral("rate"));
        EXPECT_EQ(above->GetErrorString(), QString::fromUtf8(c.after)) << c.culture;
    }
}

// The settings that name a field: the payment (its condition and every value
// given as "%field%"), the database table's columns and removed fields, the
// lists a list depends on or copies, a date rule's other field. A message
// the user typed on a rule whose field is carried stays. A reference to a
// name the form no longer has is told, where the form uses it.
TEST_F(ElementRename, SettingsThatNameAFieldFollowItAndLostOnesAreTold)
{
    // The field that is renamed and later removed; the other three elements carry references to
    // it.
    auto* qty = Add<CTextBox>(form, eTextBox, QStringLiteral("qty"), page);
    auto* start = Add<CTextBox>(form, eTextBox, QStringLiteral("start"), page);
    auto* country = Add<CDropdownList>(form, eDropdownList, QStringLiteral("country"), page);
    auto* city = Add<CDropdownList>(form, eDropdownList, QStringLiteral("city"), page);
    ASSERT_NE(city, nullptr);
    // Cascading and copying are switched on along with the names, because a lost reference is told
    // where the form uses it.
    city->SetCascaded(true);
    city->SetParentList(QStringLiteral("qty"));
    country->SetCopyFromAnotherList(true);
    country->SetSourceList(QStringLiteral("QTY"));
    CValidationContainer* rules = start->GetValidationContainer();
    auto* before = dynamic_cast<CValidationDateCompare*>(
        rules->GetAt(rules->AddValidation(eValidationDateBefore, start)));
    ASSERT_NE(before, nullptr);
    // The field name is given twice, once as the other date and once as the text that
    // GetDatePartFormated returns. Both must follow, or the rule would name two different fields.
    before->SetOtherDate(CValidationDateCompare::eOtherField, QStringLiteral("qty"), QStringLiteral("qty"));
    before->SetErrorString(QStringLiteral("Start before the quantity"));
    auto* same = dynamic_cast<CValidationComparison*>(
        rules->GetAt(rules->AddValidation(eValidationComparison, start)));
    same->SetData(CValidationComparison::eNotEqual, QStringLiteral("qty"));
    same->SetErrorString(QStringLiteral("Not the quantity"));

    CServerSideData* server = form.GetServerSideData();
    CIntegratedWebServices* services = server->GetIntegratedWebServices();
    services->EnablePaypalStd(true);
    CPaypalStdDS* paypal = services->GetPaypalStd();
    paypal->SetConditional(true);
    CConditionalValidation onQty = Condition(QStringLiteral("qty"));
    paypal->GetConditions()->Add(&onQty);
    CPaypalProductSettings* products = paypal->GetProductSettings();
    // Name, unit price and quantity. The quantity is spelled %Qty%, so the check below also shows
    // that placeholders are matched without case.
    products->AddItem(QStringLiteral("%qty%"), QStringLiteral("%qty%"), QStringLiteral("%Qty%"));
    products->AddItem(QStringLiteral("Shirts for %qty%"), QStringLiteral("2.00"), QStringLiteral("1"));
    // Shipping, tax and discount. The tax has blanks around its placeholder; it is recognised all
    // the same and read back without them.
    products->SetAdditionalCharges(QStringLiteral("%qty%"), QStringLiteral(" %qty% "), QStringLiteral("%qty%"));
    CPaypalSubscriptionSettings* subscription = paypal->GetSubscriptionSettings();
    subscription->SetName(QStringLiteral("%qty%"));
    subscription->SetPrice(QStringLiteral("%qty%"));
    subscription->SetRecurTimes(QStringLiteral("%qty%"));
    // A trial of one week at the price %qty%. The period number is checked after the rename to
    // show that carrying the price leaves it alone.
    subscription->SetTrial(1, CPaypalSubscriptionSettings::eWeek, QStringLiteral("%qty%"));
    paypal->GetDonationSettings()->SetDescription(QStringLiteral("%qty%"));
    paypal->GetDonationSettings()->SetAmount(QStringLiteral("%qty%"));
    server->EnableSimpleDB(1);
    CSimpleDBTable* table = server->GetSimpleDB();
    table->GetDBFields()->AddField(QStringLiteral("qty"), QStringLiteral("Number"), 10, 0);
    table->GetDBFields()->AddField(QStringLiteral("start"), QStringLiteral("DATE"), 0, 0);
    // The name stands among the columns and among the removed fields, and the rename has to reach
    // both lists.
    table->AddToRemovedFields(QStringLiteral("qty"));
    // Checked before the rename: the names all lead to qty, which exists, so nothing may be told
    // in spite of the different spellings.
    EXPECT_EQ(BvnLostFieldReferences(&form), QStringList())
        << "a value that only mentions a field names none";

    BvnRenameElement(&form, qty, QStringLiteral("shirts"));

    EXPECT_EQ(city->GetParentList(), QStringLiteral("shirts"));
    EXPECT_EQ(country->GetSourceList(), QStringLiteral("shirts"));
    EXPECT_EQ(before->GetOtherDate(), QStringLiteral("shirts"));
    EXPECT_EQ(before->GetDatePartFormated(), QStringLiteral("shirts"));
    EXPECT_EQ(before->GetErrorString(), QStringLiteral("Start before the quantity"));
    EXPECT_EQ(same->GetElement2(), QStringLiteral("shirts"));
    EXPECT_EQ(same->GetErrorString(), QStringLiteral("Not the quantity"));
    EXPECT_EQ(paypal->GetConditions()->GetConditionAt(0)->GetSourceElementName(), QStringLiteral("shirts"));
    const QString carried = QStringLiteral("%shirts%");
    EXPECT_EQ(products->GetItemName(0), carried);
    EXPECT_EQ(products->GetItemUnitPrice(0), carried);
    EXPECT_EQ(products->GetItemQuantity(0), carried);
    // An item's name is a text the processor fills: its placeholders follow.
    EXPECT_EQ(products->GetItemName(1), QStringLiteral("Shirts for %shirts%"));
    EXPECT_EQ(products->GetShippingCharge(), carried);
    EXPECT_EQ(products->GetTaxAmount(), carried);
    EXPECT_EQ(products->GetDiscount(), carried);
    EXPECT_EQ(subscription->GetName(), carried);
    EXPECT_EQ(subscription->GetPrice(), carried);
    EXPECT_EQ(subscription->GetRecurTimes(), carried);
    EXPECT_EQ(subscription->GetTrialPrice(), carried);
    EXPECT_EQ(subscription->GetTrialPeriodNum(), 1);
    EXPECT_EQ(paypal->GetDonationSettings()->GetDescription(), carried);
    EXPECT_EQ(paypal->GetDonationSettings()->GetAmount(), carried);
    EXPECT_EQ(table->GetFieldName(0), QStringLiteral("shirts"));
    // The column is renamed where it stands and keeps its type.
    EXPECT_EQ(table->GetDBFields()->GetAt(0)->GetFieldType(), QStringLiteral("Number"));
    EXPECT_EQ(QStringList(*table->GetRemovedFields()), QStringList{QStringLiteral("shirts")});
    EXPECT_EQ(BvnLostFieldReferences(&form), QStringList());

    // The field goes: every use of its name is told, once for each place.
    form.GetElementContainer()->RemoveElement(qty, true);
    const QStringList lost = BvnLostFieldReferences(&form);
    // Fragments are looked for in the joined list, so the order of the messages is not fixed here.
    // Messages count payment items from 1, while GetItemName counts from 0.
    for (const char* where :
         {"The payment's condition names the field \"shirts\", which is not on the form.",
          "The payment item 1's quantity names the field \"shirts\"", "The payment's discount",
          "The parent list of \"city\"", "The list \"country\" copies another list",
          "of \"start\" names the field \"shirts\"", "A column of the database table"})
        EXPECT_TRUE(lost.join(u'\n').contains(QLatin1String(where))) << where << "\n"
                                                                     << lost.join(u'\n').toStdString();
    EXPECT_FALSE(lost.join(u'\n').contains(QStringLiteral("subscription")))
        << "the payment is a product payment";
}

// A placeholder of a text the processor fills names a field wherever it
// stands in the text; once the field is gone, each place that still names it
// is told (the processor's own placeholders and the special fields are no
// fields of the form). Texts of parts that are off are not told.
TEST_F(ElementRename, EveryPlaceholderOfAFieldThatIsGoneIsTold)
{
    Add<CTextBox>(form, eTextBox, QStringLiteral("name"), page);
    auto* price = Add<CTextBox>(form, eTextBox, QStringLiteral("price"), page);
    CServerSideData* server = form.GetServerSideData();
    // With these flags the auto-response, the form mail and the confirmation page are in use.
    // Further down all four are 0, and the messages about these parts are gone.
    server->SetFormProcessingOptions(1, 1, 0, 1);
    // Added to the texts as things that must not be told: a field that stays on the form, names
    // the processor fills itself, and percent signs around something that is no field name, as in
    // "%%price 100%".
    const QString kept = QStringLiteral(" %name% %_bvn_non_blank_field_table_% %UserAgent% %%price 100% ");
    // Both mails get the same sender, subject and body, which makes six of the nine expected
    // messages.
    for (CEmailInfo* mail : {server->GetMail2OwnerObject(), server->GetMail2VisitorObject()})
        mail->SetEmailInfo(QStringLiteral("%price%@example.com"), QStringLiteral("3 x %price%") + kept,
                           QStringLiteral("Total: %price%") + kept);
    server->SetThankYouPage(eThankYouPageContent, QStringLiteral("<p>Thank you: 3 x %price%</p>") + kept);
    server->SetConfirmPageTemplate(QStringLiteral("<td>%price%</td>%_bvn_confirm_button_%") + kept);
    CIntegratedWebServices* services = server->GetIntegratedWebServices();
    services->EnablePaypalStd(true);
    CPaypalStdDS* paypal = services->GetPaypalStd();
    paypal->GetProductSettings()->AddItem(QStringLiteral("Course for %price%") + kept, QStringLiteral("10.00"),
                                          QStringLiteral("1"));
    // The subscription is not the payment's kind: its name is not told.
    paypal->GetSubscriptionSettings()->SetName(QStringLiteral("Plan %price%"));
    // Nothing is lost while price is on the form, so the messages after its removal cannot come
    // from the added text.
    EXPECT_EQ(BvnLostFieldReferences(&form), QStringList());

    form.GetElementContainer()->RemoveElement(price, true);
    QStringList lost = BvnLostFieldReferences(&form);
    // Both lists are sorted, so the order in which the places are searched does not count. Whole
    // lists are compared, so a place told twice or one told in excess fails too.
    lost.sort();
    QStringList expected;
    for (const char* where : {"The auto-response's body", "The auto-response's sender", "The auto-response's subject",
                              "The confirmation page", "The form mail's body", "The form mail's sender",
                              "The form mail's subject", "The payment item 1's name", "The thank-you page"})
        expected << QString::fromLatin1(where) + " names the field \"price\", which is not on the form.";
    expected.sort();
    EXPECT_EQ(lost, expected);

    // Parts that are off name nothing the visitor meets.
    server->SetFormProcessingOptions(0, 0, 0, 0);
    services->EnablePaypalStd(false);
    // The thank-you page is not switched off by the flags above, so its message is the one that
    // remains.
    EXPECT_EQ(BvnLostFieldReferences(&form), QStringList{"The thank-you page names the field \"price\", which is "
                                                         "not on the form."});
}


// A condition's limit that is no number as the form writes numbers (nor a
// plain number) is told where it stands, for every kind of condition that is
// used; one that reads, or that the form does not use, is not.
TEST_F(ElementRename, EveryConditionLimitThatIsNoNumberIsTold)
{
    Add<CTextBox>(form, eTextBox, QStringLiteral("amount"), page);
    auto* phone = Add<CTextBox>(form, eTextBox, QStringLiteral("phone"), page);
    // In American writing the comma groups thousands by three digits, so "10,5" is no number,
    // while "1.000" reads as 1.
    form.GetLocaleInfoW()->SetLocaleName(QStringLiteral("en-US"));
    CConditionalValidation german;
    german.SetData(QStringLiteral("amount"), eCondGreaterThan, QStringLiteral("10,5"));
    CConditionalValidation plain;
    plain.SetData(QStringLiteral("amount"), eCondLessThan, QStringLiteral("1.000"));
    CConditionalValidation text;
    // The same limit as in german, but eCondEquals can compare texts and needs no number, so it is
    // not told.
    text.SetData(QStringLiteral("amount"), eCondEquals, QStringLiteral("10,5"));

    // The page's conditions are in use because the page is shown on condition. Of the three added
    // here just german gives a message.
    page->SetShowOnCondition(true);
    page->GetConditions()->Add(&german);
    page->GetConditions()->Add(&plain);
    page->GetConditions()->Add(&text);
    // The section gets no such switch; its condition is told once the section is on the page.
    auto* section = new CFormSectionData;
    section->GetConditions()->Add(&german);
    page->AddSection(section);
    CValidationContainer* rules = phone->GetValidationContainer();
    *rules->GetAt(rules->AddValidation(eValidationReqdField, phone))->GetValidationCondition() = german;
    CServerSideData* server = form.GetServerSideData();
    // The second flag puts the form mail in use, and with it the recipient's condition.
    server->SetFormProcessingOptions(0, 1, 0, 0);
    CSimpleEmailAddress* recipient = server->GetMail2OwnerObject()->GetEmailAddresses()->GetAt(
        server->GetMail2OwnerObject()->GetEmailAddresses()->AddEmail(QStringLiteral("Big"),
                                                                    QStringLiteral("big@example.com")));
    recipient->SetConditional(true);
    recipient->GetConditions()->Add(&german);
    // The settings object is there without EnablePaypalStd, so it can hold a condition while the
    // payment itself is off.
    CPaypalStdDS* paypal = server->GetIntegratedWebServices()->GetPaypalStd();
    paypal->SetConditional(true);
    paypal->GetConditions()->Add(&german); // the payment is off: not told

    const QStringList told = BvnUnreadableConditionLimits(&form);
    const QString tail = QStringLiteral(" compares \"amount\" with \"10,5\", which is no number: the page and the "
                                        "processor cannot decide it.");
    // The order counts here, as nothing is sorted: rules first, then the page, its section and the
    // recipient.
    EXPECT_EQ(told, (QStringList{QStringLiteral("The rule \"required field\" of \"phone\" has a condition that") + tail,
                                 QStringLiteral("A condition of page 1") + tail,
                                 QStringLiteral("A condition of a section on page 1") + tail,
                                 QStringLiteral("A recipient's condition of the form mail") + tail}))
        << told.join(u'\n').toStdString();

    // Nothing but the locale changes. The check reads the limits by the locale at the time of the
    // call, not by the one in force when the conditions were set.
    form.GetLocaleInfoW()->SetLocaleName(QStringLiteral("de-DE"));
    EXPECT_EQ(BvnUnreadableConditionLimits(&form), QStringList()) << "\"10,5\" is a German number";
}
