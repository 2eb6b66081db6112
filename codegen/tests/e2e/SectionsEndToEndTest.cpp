// Pages of the drawn layout in Debian's Chromium, clicked as visitors click
// them. With sections shown on a condition: every field outside the
// sections, running into them or out of them, is shown, lies over no other
// and takes a click and typing whether the sections are shown or hidden, the
// fields of the sections only while they are shown, each once (a group's
// items on a section's edge too, and a field running past the page's side);
// boxes, lines and labels drawn over them take none of their clicks. A
// validation message that a press on the send button brings up leaves the
// press its click, in the drawn and in the table layout.

#include <QDir>
#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Buttons.h"
#include "CalcField.h"
#include "CheckboxGroup.h"
#include "ColorFactoryScope.h"
#include "Conditions.h"
#include "EmailSettings.h"
#include "EndToEndSupport.h"
#include "FormData.h"
#include "FormPages.h"
#include "GenerationFixtures.h"
#include "GroupItems.h"
#include "HandlingOptions.h"
#include "InstallSettings.h"
#include "ServerSideData.h"
#include "SingleCheckBox.h"
#include "TextBox.h"
#include "Validation.h"
#include "ValidationKinds.h"
#include "filetestutils.h"

namespace {

using namespace e2e;

using SectionsEndToEndTest = CServedFormTest;

// A form and the fields a visitor clicks on it, top to bottom: by name, or
// by id ("#pay_radio_0") for the items of a group.
struct SDrawnForm
{
    QString name;
    std::unique_ptr<CFormData> form;
    QStringList fields;
    QStringList inSections; // shown only while the sections are shown
};

std::unique_ptr<CFormData> NewPage(const QString& name, int height)
{
    auto form = genfixtures::NewForm(name, true, true);
    // The canvas's size, as the drawing step leaves it.
    form->SetFormSize(480, height);
    form->GetPageContainer()->GetCreatePage(0)->SetPageSize(480, height);
    // The check box that shows the sections.
    auto* more = static_cast<CSingleCheckBox*>(
        genfixtures::AddElement(form.get(), eSingleCheckBox, QStringLiteral("more"), 20, 10, 220, 32, 0));
    more->SetCaption(QStringLiteral("Tell more"));
    return form;
}

// A section of the first page, shown while "more" is checked.
void AddSection(CFormData* form, int top, int bottom)
{
    auto* section = new CFormSectionData;
    section->SetRect(top, bottom);
    CConditionalValidation whenMore;
    whenMore.SetData(QStringLiteral("more"), eCondChecked, QString());
    section->GetConditions()->Add(&whenMore);
    form->GetPageContainer()->GetPage(0)->AddSection(section);
}

// The stacking order the canvas writes back: the order of drawing.
void Finish(CFormData* form)
{
    CFormElementContainer* elements = form->GetElementContainer();
    for (int i = 0; i < elements->GetElementCount(); ++i) {
        if (CElementRect* rect = elements->GetElementAt(i)->GetElementRectPtr())
            rect->SetZorder(i + 1);
    }
    form->InitVisualStyleForAllElements();
}

// "name" runs from above into the section from 100 to 200, which holds
// "detail" and "across", running out of its bottom; "city" and the button
// stand below it.
SDrawnForm AcrossTheEdges()
{
    auto form = NewPage(QStringLiteral("edges"), 360);
    CFormData* f = form.get();
    genfixtures::AddTextBox(f, QStringLiteral("name"), QStringLiteral("Name"), 20, 84, 0);
    genfixtures::AddTextBox(f, QStringLiteral("detail"), QStringLiteral("Detail"), 20, 140, 0);
    genfixtures::AddTextBox(f, QStringLiteral("across"), QStringLiteral("Across"), 20, 190, 0);
    genfixtures::AddTextBox(f, QStringLiteral("city"), QStringLiteral("City"), 20, 240, 0);
    genfixtures::AddButton(f, eSubmitButton, QStringLiteral("Submit"), QStringLiteral("Send"), 20, 300, 0);
    AddSection(f, 100, 200);
    Finish(f);
    return {QStringLiteral("edges"),
            std::move(form),
            {QStringLiteral("name"), QStringLiteral("detail"), QStringLiteral("across"),
             QStringLiteral("city"), QStringLiteral("Submit")},
            {QStringLiteral("detail"), QStringLiteral("across")}};
}

// A box from 40 to 300 drawn around three labelled text boxes, the middle
// one in the section from 110 to 200, a line down the box between the
// labels and the fields and a frame around the field in the section, all
// drawn last; the button stands below the box.
SDrawnForm BoxAroundASection()
{
    auto form = NewPage(QStringLiteral("boxed"), 380);
    CFormData* f = form.get();
    const QStringList names = {QStringLiteral("name"), QStringLiteral("detail"), QStringLiteral("city")};
    const int tops[] = {60, 150, 240};
    for (int i = 0; i < names.size(); ++i) {
        genfixtures::AddLabel(f, QStringLiteral("label_") + names.at(i), names.at(i), names.at(i), 20,
                              tops[i], 0);
        genfixtures::AddTextBox(f, names.at(i), names.at(i), 150, tops[i], 0);
    }
    genfixtures::AddButton(f, eSubmitButton, QStringLiteral("Submit"), QStringLiteral("Send"), 150, 320, 0);
    genfixtures::AddElement(f, eVertLine, QStringLiteral("vert_line1"), 140, 50, 146, 290, 0);
    genfixtures::AddElement(f, eBoxElement, QStringLiteral("box_element1"), 10, 40, 370, 300, 0);
    // A frame drawn last around the field in the section.
    genfixtures::AddElement(f, eBoxElement, QStringLiteral("frame"), 140, 140, 360, 185, 0);
    AddSection(f, 110, 200);
    Finish(f);
    return {QStringLiteral("boxed"),
            std::move(form),
            names + QStringList{QStringLiteral("Submit")},
            {QStringLiteral("detail")}};
}

// A page without sections: a box and a line drawn last over the fields.
SDrawnForm BoxWithoutSections()
{
    auto form = NewPage(QStringLiteral("plain"), 240);
    CFormData* f = form.get();
    genfixtures::AddTextBox(f, QStringLiteral("name"), QStringLiteral("Name"), 150, 60, 0);
    genfixtures::AddTextBox(f, QStringLiteral("city"), QStringLiteral("City"), 150, 100, 0);
    genfixtures::AddButton(f, eSubmitButton, QStringLiteral("Submit"), QStringLiteral("Send"), 150, 140, 0);
    genfixtures::AddElement(f, eHorizLine, QStringLiteral("horiz_line1"), 10, 50, 370, 90, 0);
    genfixtures::AddElement(f, eBoxElement, QStringLiteral("box_element1"), 10, 40, 370, 200, 0);
    Finish(f);
    return {QStringLiteral("plain"),
            std::move(form),
            {QStringLiteral("name"), QStringLiteral("city"), QStringLiteral("Submit")},
            {}};
}

// Three sections one below the other, each with a field running out of its
// bottom into the next division, and one running into the first from above.
SDrawnForm RowOfSections()
{
    auto form = NewPage(QStringLiteral("row"), 360);
    CFormData* f = form.get();
    const QStringList names = {QStringLiteral("first"), QStringLiteral("one"), QStringLiteral("two"),
                               QStringLiteral("three"), QStringLiteral("after")};
    const int tops[] = {50, 110, 170, 230, 270};
    for (int i = 0; i < names.size(); ++i)
        genfixtures::AddTextBox(f, names.at(i), names.at(i), 20, tops[i], 0);
    genfixtures::AddButton(f, eSubmitButton, QStringLiteral("Submit"), QStringLiteral("Send"), 20, 310, 0);
    AddSection(f, 60, 120);
    AddSection(f, 120, 180);
    AddSection(f, 180, 240);
    Finish(f);
    return {QStringLiteral("row"),
            std::move(form),
            names + QStringList{QStringLiteral("Submit")},
            {QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")}};
}

// The section from 100 to 200 with group items on its edges: a radio button
// on its top edge (in the section), one above it, a check box on its bottom
// edge (below it) and one inside; "wide" in the section runs past the page's
// right side, above "city", which moves up under it while the section is
// hidden.
SDrawnForm GroupsOnTheEdges()
{
    auto form = NewPage(QStringLiteral("groups"), 340);
    CFormData* f = form.get();
    auto* pay = static_cast<CGroupElement*>(
        genfixtures::AddElement(f, eRadioGroup, QStringLiteral("pay"), 20, 60, 140, 120, 0));
    pay->AddItem(0, QStringLiteral("Card"), QStringLiteral("card"))->SetElementRect(20, 60, 140, 80);
    pay->AddItem(0, QStringLiteral("Cash"), QStringLiteral("cash"))->SetElementRect(20, 100, 140, 120);
    auto* extras = static_cast<CGroupElement*>(
        genfixtures::AddElement(f, eCheckboxGroup, QStringLiteral("extras"), 20, 150, 160, 220, 0));
    extras->AddItem(0, QStringLiteral("Gift wrap"), QStringLiteral("wrap"))
        ->SetElementRect(20, 150, 160, 170);
    extras->AddItem(0, QStringLiteral("Express"), QStringLiteral("express"))
        ->SetElementRect(20, 200, 160, 220);
    genfixtures::AddTextBox(f, QStringLiteral("wide"), QStringLiteral("Wide"), 380, 130, 0);
    genfixtures::AddTextBox(f, QStringLiteral("city"), QStringLiteral("City"), 240, 240, 0);
    genfixtures::AddButton(f, eSubmitButton, QStringLiteral("Submit"), QStringLiteral("Send"), 20, 290, 0);
    AddSection(f, 100, 200);
    Finish(f);
    return {QStringLiteral("groups"),
            std::move(form),
            {QStringLiteral("#pay_radio_0"), QStringLiteral("#pay_radio_1"), QStringLiteral("wide"),
             QStringLiteral("#extras_item_0"), QStringLiteral("#extras_item_1"), QStringLiteral("city"),
             QStringLiteral("Submit")},
            {QStringLiteral("#pay_radio_1"), QStringLiteral("wide"), QStringLiteral("#extras_item_0")}};
}

void CheckClicks(const SDrawnForm& drawn, const QJsonArray& states)
{
    SCOPED_TRACE(drawn.name.toStdString());
    ASSERT_EQ(states.size(), 2);
    for (int state = 0; state < 2; ++state) {
        const bool open = state == 1;
        SCOPED_TRACE(open ? "sections shown" : "sections hidden");
        const QJsonObject seen = states.at(state).toObject().value(QStringLiteral("fields")).toObject();
        QList<QPair<QString, QJsonObject>> boxes;
        for (const QString& name : drawn.fields) {
            SCOPED_TRACE(name.toStdString());
            const QJsonObject field = seen.value(name).toObject();
            ASSERT_TRUE(field.value(QStringLiteral("exists")).toBool());
            EXPECT_EQ(field.value(QStringLiteral("count")).toInt(), 1) << "written more than once";
            const bool expected = open || !drawn.inSections.contains(name);
            EXPECT_EQ(field.value(QStringLiteral("shown")).toBool(), expected);
            if (!expected || !field.value(QStringLiteral("shown")).toBool())
                continue;
            EXPECT_EQ(field.value(QStringLiteral("hit")).toString(), QStringLiteral("itself"))
                << "covered at its middle";
            const QJsonObject typed = field.value(QStringLiteral("typed")).toObject();
            if (field.value(QStringLiteral("choice")).toBool()) {
                EXPECT_TRUE(typed.value(QStringLiteral("checked")).toBool()) << "the click did not check it";
            } else if (!field.value(QStringLiteral("button")).toBool()) {
                EXPECT_TRUE(typed.value(QStringLiteral("focused")).toBool());
                EXPECT_EQ(typed.value(QStringLiteral("value")).toString(), QStringLiteral("x"));
            }
            boxes.append({name, field.value(QStringLiteral("box")).toObject()});
        }
        // No shown field lies over another.
        for (int i = 0; i < boxes.size(); ++i) {
            for (int j = i + 1; j < boxes.size(); ++j) {
                const QJsonObject a = boxes.at(i).second;
                const QJsonObject b = boxes.at(j).second;
                const auto at = [](const QJsonObject& o, const char* key) { return o.value(key).toDouble(); };
                const bool apart = at(a, "y") + at(a, "height") <= at(b, "y") ||
                                   at(b, "y") + at(b, "height") <= at(a, "y") ||
                                   at(a, "x") + at(a, "width") <= at(b, "x") ||
                                   at(b, "x") + at(b, "width") <= at(a, "x");
                EXPECT_TRUE(apart) << boxes.at(i).first.toStdString() << " over "
                                   << boxes.at(j).first.toStdString();
            }
        }
    }
}

QJsonObject RunPages(const QTemporaryDir& dir, const QJsonArray& pages)
{
    QJsonObject plan;
    plan[QStringLiteral("chromium")] = QStringLiteral(BVN_E2E_CHROMIUM);
    plan[QStringLiteral("pictures")] = QStringLiteral(BVN_E2E_PICTURES) + QStringLiteral("/sections-");
    plan[QStringLiteral("pages")] = pages;
    return RunBrowserScript(QStringLiteral(BVN_E2E_SECTIONS_BROWSER_SCRIPT), plan,
                            dir.filePath(QStringLiteral("sections-plan.json")));
}

CConditionalValidation Condition(const QString& element, EValidationConditionType type,
                                 const QString& value = QString())
{
    CConditionalValidation condition;
    condition.SetData(element, type, value);
    return condition;
}

void AddSectionWhen(CFormPage* page, int top, int bottom, const CConditionalValidation& when)
{
    auto* section = new CFormSectionData;
    section->SetRect(top, bottom);
    section->GetConditions()->Add(&when);
    page->AddSection(section);
}

// An order whose second page, "Invoice address", comes only for an invoice.
// On the first page a chain of sections: "business" shows the choice of
// billing (card or invoice); an invoice shows the tax id below it (running
// out of its section's bottom), and a tax id shows the note on it above
// them all. "name" stands outside the
// sections and is required for an invoice. The form mail goes to the owner
// and, for an invoice, to accounts; the values go to the data file and the
// thank-you page.
std::unique_ptr<CFormData> BuildChainedOrder(const QString& name)
{
    auto form = genfixtures::NewForm(name, true, true);
    CFormData* f = form.get();
    CFormPageContainer* pages = f->GetPageContainer();
    CFormPage* first = pages->GetCreatePage(0);
    pages->InsertPage(1, new CFormPage);
    CFormPage* second = pages->GetPage(1);
    first->SetPageSize(480, 400);
    second->SetPageSize(480, 200);
    second->SetPageTitle(QStringLiteral("Invoice address"));

    auto* business = static_cast<CSingleCheckBox*>(
        genfixtures::AddElement(f, eSingleCheckBox, QStringLiteral("business"), 20, 10, 220, 32, 0));
    business->SetCaption(QStringLiteral("We are a business"));
    genfixtures::AddTextBox(f, QStringLiteral("vatnote"), QStringLiteral("Note"), 20, 60, 0);
    auto* billing = static_cast<CGroupElement*>(
        genfixtures::AddElement(f, eRadioGroup, QStringLiteral("billing"), 20, 110, 160, 160, 0));
    billing->AddItem(0, QStringLiteral("Card"), QStringLiteral("card"))->SetElementRect(20, 110, 160, 130);
    billing->AddItem(0, QStringLiteral("Invoice"), QStringLiteral("invoice"))
        ->SetElementRect(20, 140, 160, 160);
    genfixtures::AddTextBox(f, QStringLiteral("taxid"), QStringLiteral("Tax id"), 20, 200, 0);
    CTextBox* payer = genfixtures::AddTextBox(f, QStringLiteral("name"), QStringLiteral("Name"), 20, 260, 0);
    CValidationContainer* rules = payer->GetValidationContainer();
    CValidation* rule = rules->GetAt(rules->AddValidation(eValidationReqdField, payer));
    rule->SetErrorString(QStringLiteral("Please give the name for the invoice"));
    *rule->GetValidationCondition() =
        Condition(QStringLiteral("billing"), eCondRadioSelected, QStringLiteral("invoice"));
    genfixtures::AddButton(f, eNextButton, QStringLiteral("next_1"), QStringLiteral("Next"), 20, 340, 0);

    AddSectionWhen(first, 40, 100, Condition(QStringLiteral("taxid"), eCondNotEmpty));
    AddSectionWhen(first, 100, 180, Condition(QStringLiteral("business"), eCondChecked));
    // The tax id runs out of the bottom of its section.
    AddSectionWhen(first, 180, 215,
                   Condition(QStringLiteral("billing"), eCondRadioSelected, QStringLiteral("invoice")));

    genfixtures::AddLabel(f, QStringLiteral("label_address"), QStringLiteral("Invoice address"),
                          QStringLiteral("address"), 20, 10, 1);
    genfixtures::AddTextBox(f, QStringLiteral("address"), QStringLiteral("Address"), 20, 40, 1);
    genfixtures::AddButton(f, eSubmitButton, QStringLiteral("Submit"), QStringLiteral("Send"), 20, 120, 1);
    second->SetShowOnCondition(true);
    const CConditionalValidation forInvoice =
        Condition(QStringLiteral("billing"), eCondRadioSelected, QStringLiteral("invoice"));
    second->GetConditions()->Add(&forInvoice);
    Finish(f);

    CServerSideData* data = f->GetServerSideData();
    data->SetFormProcessingOptions(0, 1, 1, 0);
    data->SetFormToMailFieldSign(f->GetFieldListSignature());
    CEmailInfo* mail = data->GetMail2OwnerObject();
    mail->SetEmailInfo(QString(), QStringLiteral("Order ") + name,
                       QStringLiteral("Billing: [%billing%] Tax id: [%taxid%] Note: [%vatnote%]\n"));
    CEmailAddresses* to = mail->GetEmailAddresses();
    to->AddEmail(QStringLiteral("Owner"), QStringLiteral("owner@example.com"));
    CSimpleEmailAddress* accounts =
        to->GetAt(to->AddEmail(QStringLiteral("Accounts"), QStringLiteral("accounts@example.com")));
    accounts->SetConditional(true);
    accounts->GetConditions()->Add(&forInvoice);
    CForm2File* file = data->GetForm2File();
    file->ClearAll();
    for (const char* field : {"business", "billing", "taxid", "vatnote", "name", "address"})
        file->AddField2Save(QString::fromLatin1(field));
    file->SetFieldSignature(f->GetFieldListSignature());
    data->SetThankYouPage(
        eThankYouPageContent,
        QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"/><title>Thanks</title>"
                       "</head><body><p id=\"thanks\">Thank you: [%billing%] [%taxid%] "
                       "[%vatnote%]</p></body></html>\n"));
    return form;
}

// Starts the server, points each page's address at it and runs the pages
// in Chromium: what the run saw; a failure to serve or run, or an error of a
// page's script, fails the test.
QJsonObject ServeAndRun(CPhpServer& server, const QTemporaryDir& dir, QJsonArray pages)
{
    const QString started = server.Start();
    EXPECT_TRUE(started.isEmpty()) << started.toStdString();
    if (!started.isEmpty())
        return {};
    for (QJsonValueRef entry : pages) {
        QJsonObject o = entry.toObject();
        o[QStringLiteral("url")] = server.Url(o.value(QStringLiteral("url")).toString());
        entry = o;
    }
    const QJsonObject result = RunPages(dir, pages);
    EXPECT_TRUE(result.value(QStringLiteral("error")).isUndefined())
        << result.value(QStringLiteral("error")).toString().toStdString() << server.Log();
    EXPECT_TRUE(result.value(QStringLiteral("pageErrors")).toArray().isEmpty())
        << QJsonDocument(result.value(QStringLiteral("pageErrors")).toArray()).toJson().toStdString();
    return result;
}

// Generates the form into the folder with the program's defaults and a
// sender address for its mails: the generation's errors.
QString GenerateMailingForm(CFormData* form, const QString& folder, int scriptStyle)
{
    CServerInstallSettings install;
    install.GetEmailSettings()->SetFromAddress(QStringLiteral("forms@example.com"));
    return GenerateForm(form, &install, folder, scriptStyle);
}

// A visitor's steps through the form of the name, from its main script.
QJsonObject StepsPage(const QString& name, const QJsonArray& steps)
{
    return {{QStringLiteral("name"), name},
            {QStringLiteral("mode"), QStringLiteral("steps")},
            {QStringLiteral("url"), QStringLiteral("%1/%1.php").arg(name)},
            {QStringLiteral("steps"), steps}};
}

// The mails the server wrote, by their subject.
QMap<QString, QList<SMail>> MailsBySubject(const CPhpServer& server)
{
    QMap<QString, QList<SMail>> mails;
    for (const QString& file : QDir(server.MailFolder()).entryList(QDir::Files)) {
        const SMail mail = ParseMail(server.MailFolder() + u'/' + file);
        mails[mail.headers.value(QStringLiteral("subject"))].append(mail);
    }
    return mails;
}

// The rows of the data files under the folder, but for their head row
// (the one that holds the column name given).
QList<QStringList> DataRows(const QString& folder, const QString& column)
{
    QList<QStringList> rows;
    QDirIterator it(folder, {QStringLiteral("*.csv")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        for (const QStringList& row : ParseCsv(QString::fromUtf8(ReadBytes(it.next()))))
            if (!row.contains(column))
                rows << row;
    }
    return rows;
}

// An order over three pages. The first asks for card or invoice, an e-mail
// and a quantity; on the second, the tax id's section shows for an invoice
// and the card holder's for anything else, the note below them is required
// for a card, the e-mail is typed again, to equal the first, and the total
// is twice the quantity; the third, "Card details", comes only for a card.
// The form mail, the data file and the thank-you page get the values.
std::unique_ptr<CFormData> BuildPagedOrder(const QString& name)
{
    auto form = genfixtures::NewForm(name, true, true);
    CFormData* f = form.get();
    CFormPageContainer* pages = f->GetPageContainer();
    pages->GetCreatePage(0)->SetPageSize(480, 160);
    pages->InsertPage(1, new CFormPage);
    pages->InsertPage(2, new CFormPage);
    pages->GetPage(1)->SetPageSize(480, 260);
    pages->GetPage(2)->SetPageSize(480, 160);

    auto* billing = static_cast<CGroupElement*>(
        genfixtures::AddElement(f, eRadioGroup, QStringLiteral("billing"), 20, 20, 160, 70, 0));
    billing->AddItem(0, QStringLiteral("Card"), QStringLiteral("card"))->SetElementRect(20, 20, 160, 40);
    billing->AddItem(0, QStringLiteral("Invoice"), QStringLiteral("invoice"))
        ->SetElementRect(20, 50, 160, 70);
    genfixtures::AddTextBox(f, QStringLiteral("email"), QStringLiteral("E-mail"), 220, 20, 0);
    genfixtures::AddTextBox(f, QStringLiteral("qty"), QStringLiteral("Quantity"), 220, 60, 0);
    genfixtures::AddButton(f, eNextButton, QStringLiteral("next_1"), QStringLiteral("Next"), 20, 110, 0);

    const CConditionalValidation forInvoice =
        Condition(QStringLiteral("billing"), eCondRadioSelected, QStringLiteral("invoice"));
    const CConditionalValidation forCard =
        Condition(QStringLiteral("billing"), eCondRadioSelected, QStringLiteral("card"));
    genfixtures::AddTextBox(f, QStringLiteral("taxid"), QStringLiteral("Tax id"), 20, 20, 1);
    genfixtures::AddTextBox(f, QStringLiteral("holder"), QStringLiteral("Card holder"), 20, 80, 1);
    CTextBox* note = genfixtures::AddTextBox(f, QStringLiteral("note"), QStringLiteral("Note"), 20, 140, 1);
    CValidationContainer* rules = note->GetValidationContainer();
    CValidation* rule = rules->GetAt(rules->AddValidation(eValidationReqdField, note));
    rule->SetErrorString(QStringLiteral("Please add a note for the card"));
    *rule->GetValidationCondition() = forCard;
    CTextBox* again =
        genfixtures::AddTextBox(f, QStringLiteral("again"), QStringLiteral("E-mail again"), 220, 140, 1);
    rules = again->GetValidationContainer();
    auto* same =
        static_cast<CValidationComparison*>(rules->GetAt(rules->AddValidation(eValidationComparison, again)));
    same->SetData(CValidationComparison::eEqual, QStringLiteral("email"));
    same->SetErrorString(QStringLiteral("The e-mail addresses differ"));
    genfixtures::AddButton(f, eNextButton, QStringLiteral("next_2"), QStringLiteral("Next"), 20, 200, 1);
    static_cast<CCalcField*>(
        genfixtures::AddElement(f, eCalcField, QStringLiteral("total"), 220, 200, 340, 224, 1))
        ->SetFormula(QStringLiteral("qty*2"));
    AddSectionWhen(pages->GetPage(1), 10, 60, forInvoice);
    AddSectionWhen(pages->GetPage(1), 70, 120,
                   Condition(QStringLiteral("billing"), eCondRadioNotSelected, QStringLiteral("invoice")));

    genfixtures::AddLabel(f, QStringLiteral("label_card"), QStringLiteral("Card details"), QString(), 20, 20,
                          2);
    genfixtures::AddButton(f, eSubmitButton, QStringLiteral("Submit"), QStringLiteral("Send"), 20, 100, 2);
    pages->GetPage(2)->SetShowOnCondition(true);
    pages->GetPage(2)->GetConditions()->Add(&forCard);
    Finish(f);

    CServerSideData* data = f->GetServerSideData();
    data->SetFormProcessingOptions(0, 1, 1, 0);
    data->SetFormToMailFieldSign(f->GetFieldListSignature());
    CEmailInfo* mail = data->GetMail2OwnerObject();
    mail->SetEmailInfo(
        QString(), QStringLiteral("Order ") + name,
        QStringLiteral("Billing: [%billing%] Tax id: [%taxid%] Holder: [%holder%] Note: [%note%] "
                       "Total: [%total%]\n"));
    mail->GetEmailAddresses()->AddEmail(QStringLiteral("Owner"), QStringLiteral("owner@example.com"));
    CForm2File* file = data->GetForm2File();
    file->ClearAll();
    for (const char* field : {"billing", "taxid", "holder", "note"})
        file->AddField2Save(QString::fromLatin1(field));
    file->SetFieldSignature(f->GetFieldListSignature());
    data->SetThankYouPage(
        eThankYouPageContent,
        QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"/><title>Thanks</title>"
                       "</head><body><p id=\"thanks\">Thank you: [%billing%] [%taxid%] "
                       "[%holder%] [%note%]</p></body></html>\n"));
    return form;
}

// Serves and runs pages of visitors' steps: what each page's steps saw.
QList<QJsonArray> RunSteps(CPhpServer& server, const QTemporaryDir& dir, const QJsonArray& pages)
{
    QList<QJsonArray> seen;
    for (const QJsonValue page : ServeAndRun(server, dir, pages).value(QStringLiteral("pages")).toArray())
        seen << page.toObject().value(QStringLiteral("steps")).toArray();
    return seen;
}

} // namespace

// Each field is clicked at its middle and typed into (a group's item is
// checked by the click) and is on the page once, with the sections hidden
// (the page as it opens) and shown (after a click on "more"); the same holds
// on a page without sections.
TEST_F(SectionsEndToEndTest, FieldsAroundConditionalSectionsTakeClicksWhetherTheyAreShownOrHidden)
{
    const CColorFactoryScope colors;
    std::vector<SDrawnForm> forms;
    forms.push_back(AcrossTheEdges());
    forms.push_back(BoxAroundASection());
    forms.push_back(RowOfSections());
    forms.push_back(GroupsOnTheEdges());
    forms.push_back(BoxWithoutSections());

    QJsonArray pages;
    for (const SDrawnForm& drawn : forms) {
        CServerInstallSettings install;
        const QString errors = GenerateForm(drawn.form.get(), &install, m_out + u'/' + drawn.name, 2);
        ASSERT_TRUE(errors.isEmpty()) << drawn.name.toStdString() << ": " << errors.toStdString();
        pages.append(QJsonObject{
            {QStringLiteral("name"), drawn.name},
            {QStringLiteral("mode"), QStringLiteral("fields")},
            {QStringLiteral("url"), QStringLiteral("%1/%1.php").arg(drawn.name)},
            {QStringLiteral("fields"), QJsonArray::fromStringList(drawn.fields)},
            {QStringLiteral("toggle"), QStringLiteral("[name=\"more\"]")},
        });
    }
    const QJsonObject result = ServeAndRun(*m_server, m_dir, pages);
    ASSERT_FALSE(HasFailure());
    const QJsonArray seen = result.value(QStringLiteral("pages")).toArray();
    ASSERT_EQ(seen.size(), int(forms.size()));
    for (size_t i = 0; i < forms.size(); ++i)
        CheckClicks(forms.at(i), seen.at(int(i)).toObject().value(QStringLiteral("states")).toArray());
}

// The caret stands in the empty required "name" when the visitor presses
// the mouse on Send and lets it go without moving: leaving "name" shows its
// message, yet the button stays under the mouse until it is released, so
// the press is a click and sends the form, whose checks then show every
// message (also that of "city", which the blur alone does not show) and put
// the caret into the first field that fails. The same in the drawn layout
// and in the table layout.
TEST_F(SectionsEndToEndTest, APressOnSendThatLeavesAFieldWithAMessageStillSendsTheForm)
{
    const CColorFactoryScope colors;
    QJsonArray pages;
    for (const bool positioned : {true, false}) {
        const QString formName = positioned ? QStringLiteral("press") : QStringLiteral("presstable");
        auto form = genfixtures::NewForm(formName, positioned, true);
        CFormData* f = form.get();
        f->GetPageContainer()->GetCreatePage(0)->SetPageSize(480, 240);
        for (const QString& name : {QStringLiteral("name"), QStringLiteral("city")}) {
            const int top = name == QStringLiteral("name") ? 20 : 60;
            CTextBox* box = genfixtures::AddTextBox(f, name, name, 150, top, 0);
            if (positioned)
                genfixtures::AddLabel(f, QStringLiteral("label_") + name, name, name, 20, top, 0);
            CValidationContainer* rules = box->GetValidationContainer();
            rules->AddValidation(eValidationReqdField, box);
        }
        genfixtures::AddButton(f, eSubmitButton, QStringLiteral("Submit"), QStringLiteral("Send"), 150, 100,
                               0);
        Finish(f);
        CServerInstallSettings install;
        const QString errors = GenerateForm(f, &install, m_out + u'/' + formName, 2);
        ASSERT_TRUE(errors.isEmpty()) << errors.toStdString();
        pages.append(QJsonObject{
            {QStringLiteral("name"), formName},
            {QStringLiteral("mode"), QStringLiteral("press")},
            {QStringLiteral("url"), QStringLiteral("%1/%1.php").arg(formName)},
            {QStringLiteral("field"), QStringLiteral("name")},
            {QStringLiteral("button"), QStringLiteral("Submit")},
            {QStringLiteral("messages"), QJsonArray{formName + QStringLiteral("_name_errorloc"),
                                                    formName + QStringLiteral("_city_errorloc")}}});
    }
    const QJsonObject result = ServeAndRun(*m_server, m_dir, pages);
    ASSERT_FALSE(HasFailure());
    const QJsonArray seenPages = result.value(QStringLiteral("pages")).toArray();
    ASSERT_EQ(seenPages.size(), pages.size());
    for (int i = 0; i < seenPages.size(); ++i) {
        const QJsonObject seen = seenPages.at(i).toObject();
        const QString formName = seen.value(QStringLiteral("name")).toString();
        SCOPED_TRACE(formName.toStdString());
        ASSERT_TRUE(seen.value(QStringLiteral("caret")).toBool());
        EXPECT_EQ(seen.value(QStringLiteral("downs")).toInt(), 1);
        EXPECT_EQ(seen.value(QStringLiteral("topPressed")).toDouble(),
                  seen.value(QStringLiteral("topBefore")).toDouble())
            << "the button moved away from under the pressed mouse";
        EXPECT_EQ(seen.value(QStringLiteral("clicks")).toInt(), 1);
        EXPECT_EQ(seen.value(QStringLiteral("submits")).toInt(), 1);
        const QJsonObject messages = seen.value(QStringLiteral("messages")).toObject();
        EXPECT_FALSE(messages.value(formName + QStringLiteral("_name_errorloc")).toString().isEmpty());
        EXPECT_FALSE(messages.value(formName + QStringLiteral("_city_errorloc")).toString().isEmpty());
        EXPECT_EQ(seen.value(QStringLiteral("focused")).toString(), QStringLiteral("name"));
        // Once released, the fields below the messages make room for them.
        EXPECT_GT(seen.value(QStringLiteral("topAfter")).toDouble(),
                  seen.value(QStringLiteral("topBefore")).toDouble());
    }
}

// A visitor of a business chooses an invoice, types a tax id and a note on
// it, then unchecks "business": the billing choice hides, and with it the
// tax id whose section names the choice, and the note whose section (above
// them) names the tax id. What they hid counts as not chosen everywhere:
// the rule that wants a name for an invoice asks for none, the invoice
// address page is left out, accounts gets no mail, and the mail, the data
// file and the thank-you page hold the hidden fields empty. Under both
// script styles, with the name typed (the page sends whatever the rule
// says) and without. A business that keeps its invoice goes through the
// invoice address page, and everything carries its choice.
TEST_F(SectionsEndToEndTest, FieldsOfHiddenSectionsCountAsNotFilledInThePageAndOnTheServer)
{
    const CColorFactoryScope colors;
    const QJsonArray shownFields = {QStringLiteral("#billing_radio_1"), QStringLiteral("[name=taxid]"),
                                    QStringLiteral("[name=vatnote]")};
    const QJsonArray fillIn = {
        QJsonObject{{QStringLiteral("check"), QStringLiteral("[name=business]")}},
        QJsonObject{{QStringLiteral("check"), QStringLiteral("#billing_radio_1")}},
        QJsonObject{
            {QStringLiteral("fill"), QJsonObject{{QStringLiteral("[name=taxid]"), QStringLiteral("DE123")}}}},
        QJsonObject{{QStringLiteral("fill"),
                     QJsonObject{{QStringLiteral("[name=vatnote]"), QStringLiteral("reverse charge")}}}},
        QJsonObject{{QStringLiteral("look"), shownFields}},
    };
    struct SRun
    {
        QString name;
        int scriptStyle;
        bool typeName;
        bool keepInvoice;
    };
    const QList<SRun> runs = {{QStringLiteral("hidesingle"), 1, false, false},
                              {QStringLiteral("hidesinglenamed"), 1, true, false},
                              {QStringLiteral("hidemulti"), 2, false, false},
                              {QStringLiteral("hidemultinamed"), 2, true, false},
                              {QStringLiteral("keep"), 2, true, true}};
    QJsonArray pages;
    for (const SRun& run : runs) {
        auto form = BuildChainedOrder(run.name);
        const QString errors = GenerateMailingForm(form.get(), m_out + u'/' + run.name, run.scriptStyle);
        ASSERT_TRUE(errors.isEmpty()) << run.name.toStdString() << ": " << errors.toStdString();
        QJsonArray steps = fillIn;
        if (run.typeName)
            steps.append(QJsonObject{{QStringLiteral("fill"),
                                      QJsonObject{{QStringLiteral("[name=name]"), QStringLiteral("Ann")}}}});
        if (!run.keepInvoice) {
            steps.append(QJsonObject{{QStringLiteral("uncheck"), QStringLiteral("[name=business]")}});
            steps.append(QJsonObject{{QStringLiteral("look"), shownFields}});
        }
        steps.append(QJsonObject{{QStringLiteral("click"), QStringLiteral("[name=next_1]")}});
        if (run.keepInvoice) {
            steps.append(QJsonObject{{QStringLiteral("fill"), QJsonObject{{QStringLiteral("[name=address]"),
                                                                           QStringLiteral("Main St 1")}}}});
            steps.append(QJsonObject{{QStringLiteral("click"), QStringLiteral("[name=Submit]")}});
        }
        pages.append(StepsPage(run.name, steps));
    }
    const QList<QJsonArray> seenPages = RunSteps(*m_server, m_dir, pages);
    ASSERT_FALSE(HasFailure());
    ASSERT_EQ(seenPages.size(), runs.size());

    const QMap<QString, QList<SMail>> mails = MailsBySubject(*m_server);
    for (int r = 0; r < runs.size(); ++r) {
        const SRun& run = runs.at(r);
        SCOPED_TRACE(run.name.toStdString());
        const QJsonArray& seen = seenPages.at(r);
        const auto shown = [&seen](int step) {
            return seen.at(step).toObject().value(QStringLiteral("shown")).toObject();
        };
        const int afterFill = 4;
        for (const QJsonValue field : shownFields)
            EXPECT_TRUE(shown(afterFill).value(field.toString()).toBool()) << field.toString().toStdString();
        const QJsonObject sent = seen.at(seen.size() - 1).toObject();
        const QString text = sent.value(QStringLiteral("text")).toString();
        EXPECT_TRUE(sent.value(QStringLiteral("errors")).toArray().isEmpty())
            << QJsonDocument(sent.value(QStringLiteral("errors")).toArray()).toJson().toStdString();
        EXPECT_TRUE(sent.value(QStringLiteral("navigated")).toBool());

        const QList<SMail> sentMails = mails.value(QStringLiteral("Order ") + run.name);
        QStringList recipients;
        for (const SMail& mail : sentMails)
            recipients << mail.headers.value(QStringLiteral("to"));
        const QList<QStringList> rows = DataRows(m_out + u'/' + run.name, QStringLiteral("billing"));
        EXPECT_EQ(rows.size(), 1);
        const QStringList row = rows.value(0);
        if (run.keepInvoice) {
            const QString next = seen.at(seen.size() - 3).toObject().value(QStringLiteral("text")).toString();
            EXPECT_TRUE(next.contains(QStringLiteral("Invoice address"))) << next.toStdString();
            EXPECT_TRUE(text.contains(QStringLiteral("Thank you: [invoice] [DE123] [reverse charge]")))
                << text.toStdString();
            EXPECT_EQ(row.mid(1, 5), (QStringList{QStringLiteral("invoice"), QStringLiteral("DE123"),
                                                  QStringLiteral("reverse charge"), QStringLiteral("Ann"),
                                                  QStringLiteral("Main St 1")}));
            EXPECT_FALSE(sentMails.isEmpty());
            EXPECT_TRUE(recipients.join(u',').contains(QStringLiteral("accounts@example.com")))
                << recipients.join(u',').toStdString();
            EXPECT_TRUE(sentMails.value(0).body.contains(
                QStringLiteral("Billing: [invoice] Tax id: [DE123] Note: [reverse charge]")))
                << sentMails.value(0).body.toStdString();
            continue;
        }
        const int afterUncheck = afterFill + 1 + (run.typeName ? 1 : 0) + 1;
        for (const QJsonValue field : shownFields)
            EXPECT_FALSE(shown(afterUncheck).value(field.toString()).toBool())
                << field.toString().toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("Invoice address"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Thank you: [] [] []"))) << text.toStdString();
        EXPECT_EQ(row.mid(1, 3), (QStringList{QString(), QString(), QString()}));
        EXPECT_FALSE(sentMails.isEmpty());
        EXPECT_FALSE(recipients.join(u',').contains(QStringLiteral("accounts@example.com")))
            << recipients.join(u',').toStdString();
        EXPECT_TRUE(recipients.join(u',').contains(QStringLiteral("owner@example.com")))
            << recipients.join(u',').toStdString();
        for (const SMail& mail : sentMails)
            EXPECT_TRUE(mail.body.contains(QStringLiteral("Billing: [] Tax id: [] Note: []")))
                << mail.body.toStdString();
    }
}

// On a later page, the conditions that name a field of an earlier page read
// the value the visitor gave there, as the processor does: after "invoice"
// on the first page the second shows the tax id and hides the card holder,
// after "card" the reverse, and the note's rule for a card stops the page in
// the browser, with its message alone: the e-mail typed again equals the
// first page's. The total counts the first page's quantity. The card
// details page comes for a card only, and the mail, the data file and the
// thank-you page hold what the visitor saw. Under both script styles.
TEST_F(SectionsEndToEndTest, ConditionsOnALaterPageReadTheFieldsOfEarlierPages)
{
    const CColorFactoryScope colors;
    const QJsonArray sections = {QStringLiteral("[name=taxid]"), QStringLiteral("[name=holder]")};
    const auto fill = [](const char* field, const char* text) {
        return QJsonObject{
            {QStringLiteral("fill"), QJsonObject{{QString::fromLatin1(field), QString::fromLatin1(text)}}}};
    };
    const auto click = [](const char* button) {
        return QJsonObject{{QStringLiteral("click"), QString::fromLatin1(button)}};
    };
    struct SRun
    {
        QString name;
        int scriptStyle;
        bool card;
    };
    const QList<SRun> runs = {{QStringLiteral("pagedcard"), 1, true},
                              {QStringLiteral("pagedcardmulti"), 2, true},
                              {QStringLiteral("pagedinvoice"), 1, false},
                              {QStringLiteral("pagedinvoicemulti"), 2, false}};
    QJsonArray pages;
    for (const SRun& run : runs) {
        auto form = BuildPagedOrder(run.name);
        const QString errors = GenerateMailingForm(form.get(), m_out + u'/' + run.name, run.scriptStyle);
        ASSERT_TRUE(errors.isEmpty()) << run.name.toStdString() << ": " << errors.toStdString();
        QJsonArray steps = {
            QJsonObject{{QStringLiteral("check"),
                         run.card ? QStringLiteral("#billing_radio_0") : QStringLiteral("#billing_radio_1")}},
            fill("[name=email]", "ann@example.com"),
            fill("[name=qty]", "3"),
            click("[name=next_1]"),
            QJsonObject{{QStringLiteral("look"), sections}},
            fill("[name=again]", "ann@example.com"),
        };
        if (run.card) {
            // Steps 6 to 10: the note's rule, the card details page, the send.
            steps << fill("[name=holder]", "Ann") << click("[name=next_2]") << fill("[name=note]", "by phone")
                  << click("[name=next_2]") << click("[name=Submit]");
        } else {
            steps << fill("[name=taxid]", "DE123") << click("[name=next_2]");
        }
        pages.append(StepsPage(run.name, steps));
    }
    const QList<QJsonArray> seenPages = RunSteps(*m_server, m_dir, pages);
    ASSERT_FALSE(HasFailure());
    ASSERT_EQ(seenPages.size(), runs.size());
    const QMap<QString, QList<SMail>> mails = MailsBySubject(*m_server);
    for (int r = 0; r < runs.size(); ++r) {
        const SRun& run = runs.at(r);
        SCOPED_TRACE(run.name.toStdString());
        const QJsonArray& seen = seenPages.at(r);
        const QJsonObject second = seen.at(3).toObject();
        EXPECT_TRUE(second.value(QStringLiteral("navigated")).toBool());
        const QJsonObject shown = seen.at(4).toObject().value(QStringLiteral("shown")).toObject();
        EXPECT_EQ(shown.value(QStringLiteral("[name=taxid]")).toBool(), !run.card);
        EXPECT_EQ(shown.value(QStringLiteral("[name=holder]")).toBool(), run.card);

        const QJsonObject sent = seen.at(seen.size() - 1).toObject();
        const QString text = sent.value(QStringLiteral("text")).toString();
        EXPECT_TRUE(sent.value(QStringLiteral("navigated")).toBool());
        EXPECT_TRUE(sent.value(QStringLiteral("errors")).toArray().isEmpty())
            << QJsonDocument(sent.value(QStringLiteral("errors")).toArray()).toJson().toStdString();
        const QStringList values =
            run.card ? QStringList{QStringLiteral("card"), QString(), QStringLiteral("Ann"),
                                   QStringLiteral("by phone")}
                     : QStringList{QStringLiteral("invoice"), QStringLiteral("DE123"), QString(), QString()};
        EXPECT_TRUE(text.contains(QStringLiteral("Thank you: [%1] [%2] [%3] [%4]")
                                      .arg(values.at(0), values.at(1), values.at(2), values.at(3))))
            << text.toStdString();
        const QList<QStringList> rows = DataRows(m_out + u'/' + run.name, QStringLiteral("billing"));
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows.at(0).mid(0, 4), values);
        const QList<SMail> sentMails = mails.value(QStringLiteral("Order ") + run.name);
        ASSERT_EQ(sentMails.size(), 1);
        EXPECT_TRUE(sentMails.at(0).body.contains(
            QStringLiteral("Billing: [%1] Tax id: [%2] Holder: [%3] Note: [%4] Total: [6]")
                .arg(values.at(0), values.at(1), values.at(2), values.at(3))))
            << sentMails.at(0).body.toStdString();
        if (!run.card)
            continue;
        // The rule for a card holds in the browser: the page stays with its message.
        const QJsonObject stopped = seen.at(7).toObject();
        EXPECT_FALSE(stopped.value(QStringLiteral("navigated")).toBool());
        const QJsonArray messages = stopped.value(QStringLiteral("errors")).toArray();
        EXPECT_TRUE(QJsonDocument(messages).toJson().contains("Please add a note for the card"))
            << QJsonDocument(messages).toJson().toStdString();
        EXPECT_FALSE(QJsonDocument(messages).toJson().contains("The e-mail addresses differ"))
            << QJsonDocument(messages).toJson().toStdString();
        EXPECT_TRUE(seen.at(9)
                        .toObject()
                        .value(QStringLiteral("text"))
                        .toString()
                        .contains(QStringLiteral("Card details")));
    }
}

// A rule and a formula that name fields of a section hidden after they were
// typed into count them as empty, in the page as on the server: "Tax id
// again" no longer equals the hidden tax id, so the page itself says so
// (the processor would), and the total no longer counts the hidden VAT, in
// the page, the thank-you page, the mail and the data file. Under both
// script styles.
TEST_F(SectionsEndToEndTest, RulesAndFormulasCountFieldsOfHiddenSectionsAsEmpty)
{
    const CColorFactoryScope colors;
    const auto build = [](const QString& name) {
        auto form = NewPage(name, 360);
        CFormData* f = form.get();
        genfixtures::AddTextBox(f, QStringLiteral("taxid"), QStringLiteral("Tax id"), 20, 50, 0);
        genfixtures::AddTextBox(f, QStringLiteral("vat"), QStringLiteral("VAT"), 20, 100, 0);
        AddSection(f, 40, 150);
        CTextBox* again =
            genfixtures::AddTextBox(f, QStringLiteral("taxid2"), QStringLiteral("Tax id again"), 20, 170, 0);
        CValidationContainer* rules = again->GetValidationContainer();
        auto* same = static_cast<CValidationComparison*>(
            rules->GetAt(rules->AddValidation(eValidationComparison, again)));
        same->SetData(CValidationComparison::eEqual, QStringLiteral("taxid"));
        same->SetErrorString(QStringLiteral("The tax ids differ"));
        genfixtures::AddTextBox(f, QStringLiteral("net"), QStringLiteral("Net"), 20, 220, 0);
        static_cast<CCalcField*>(
            genfixtures::AddElement(f, eCalcField, QStringLiteral("total"), 260, 220, 380, 244, 0))
            ->SetFormula(QStringLiteral("net+vat"));
        genfixtures::AddButton(f, eSubmitButton, QStringLiteral("Submit"), QStringLiteral("Send"), 20, 300,
                               0);
        Finish(f);
        CServerSideData* data = f->GetServerSideData();
        data->SetFormProcessingOptions(0, 1, 1, 0);
        data->SetFormToMailFieldSign(f->GetFieldListSignature());
        CEmailInfo* mail = data->GetMail2OwnerObject();
        mail->SetEmailInfo(QString(), QStringLiteral("Order ") + name,
                           QStringLiteral("VAT: [%vat%] Total: [%total%]\n"));
        mail->GetEmailAddresses()->AddEmail(QStringLiteral("Owner"), QStringLiteral("owner@example.com"));
        CForm2File* file = data->GetForm2File();
        file->ClearAll();
        for (const char* field : {"vat", "net", "total"})
            file->AddField2Save(QString::fromLatin1(field));
        file->SetFieldSignature(f->GetFieldListSignature());
        data->SetThankYouPage(
            eThankYouPageContent,
            QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"/><title>Thanks</title>"
                           "</head><body><p id=\"thanks\">Thank you: [%vat%] [%total%]</p></body></html>\n"));
        return form;
    };
    const QJsonArray total = {QStringLiteral("[name=total]")};
    const QJsonArray steps = {
        QJsonObject{{QStringLiteral("check"), QStringLiteral("[name=more]")}},
        QJsonObject{
            {QStringLiteral("fill"), QJsonObject{{QStringLiteral("[name=taxid]"), QStringLiteral("DE1")},
                                                 {QStringLiteral("[name=vat]"), QStringLiteral("5")},
                                                 {QStringLiteral("[name=net]"), QStringLiteral("15")}}}},
        QJsonObject{{QStringLiteral("values"), total}},
        QJsonObject{{QStringLiteral("uncheck"), QStringLiteral("[name=more]")}},
        QJsonObject{{QStringLiteral("values"), total}},
        QJsonObject{
            {QStringLiteral("fill"), QJsonObject{{QStringLiteral("[name=taxid2]"), QStringLiteral("DE1")}}}},
        QJsonObject{{QStringLiteral("click"), QStringLiteral("[name=Submit]")}},
        QJsonObject{{QStringLiteral("fill"), QJsonObject{{QStringLiteral("[name=taxid2]"), QString()}}}},
        QJsonObject{{QStringLiteral("click"), QStringLiteral("[name=Submit]")}},
    };
    const QStringList names = {QStringLiteral("hiddensingle"), QStringLiteral("hiddenmulti")};
    QJsonArray pages;
    for (int style = 1; style <= 2; ++style) {
        auto form = build(names.at(style - 1));
        const QString errors = GenerateMailingForm(form.get(), m_out + u'/' + names.at(style - 1), style);
        ASSERT_TRUE(errors.isEmpty()) << errors.toStdString();
        pages.append(StepsPage(names.at(style - 1), steps));
    }
    const QList<QJsonArray> seenPages = RunSteps(*m_server, m_dir, pages);
    ASSERT_FALSE(HasFailure());
    ASSERT_EQ(seenPages.size(), 2);
    const QMap<QString, QList<SMail>> mails = MailsBySubject(*m_server);
    for (int r = 0; r < 2; ++r) {
        SCOPED_TRACE(names.at(r).toStdString());
        const QJsonArray& seen = seenPages.at(r);
        const auto value = [&seen](int step) {
            return seen.at(step)
                .toObject()
                .value(QStringLiteral("values"))
                .toObject()
                .value(QStringLiteral("[name=total]"))
                .toString();
        };
        EXPECT_EQ(value(2), QStringLiteral("20"));
        EXPECT_EQ(value(4), QStringLiteral("15"));
        const QJsonObject refused = seen.at(6).toObject();
        EXPECT_FALSE(refused.value(QStringLiteral("navigated")).toBool()) << "the page itself tells";
        EXPECT_EQ(refused.value(QStringLiteral("errors")).toArray(),
                  QJsonArray{QStringLiteral("The tax ids differ")});
        const QJsonObject sent = seen.at(8).toObject();
        EXPECT_TRUE(sent.value(QStringLiteral("navigated")).toBool());
        const QString text = sent.value(QStringLiteral("text")).toString();
        EXPECT_TRUE(text.contains(QStringLiteral("Thank you: [] [15]"))) << text.toStdString();
        const QList<SMail> sentMails = mails.value(QStringLiteral("Order ") + names.at(r));
        ASSERT_EQ(sentMails.size(), 1);
        EXPECT_TRUE(sentMails.first().body.contains(QStringLiteral("VAT: [] Total: [15]")))
            << sentMails.first().body.toStdString();
        const QList<QStringList> rows = DataRows(m_out + u'/' + names.at(r), QStringLiteral("vat"));
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows.first().mid(0, 3),
                  (QStringList{QString(), QStringLiteral("15"), QStringLiteral("15")}));
    }
}
