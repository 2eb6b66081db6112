// Conditions on numbers of a German form over three pages, decided alike by
// the page and the processor: a section shown while the amount is greater
// than the owner's "10,5", a second page and a rule and a mail recipient for
// amounts greater than 100, read as the form writes numbers, in Debian's
// Chromium with a German browser and in plain posts that skip the page's
// scripts. What a visitor filled in a shown section reaches the thank-you
// page, the data file and the mail. And the page's readers of a visitor's
// number in pages of several cultures as they are served.

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <iostream>
#include <memory>

#include "ColorFactoryScope.h"
#include "Conditions.h"
#include "EmailSettings.h"
#include "EndToEndSupport.h"
#include "FormData.h"
#include "FormLocale.h"
#include "FormPages.h"
#include "GenerationFixtures.h"
#include "HandlingOptions.h"
#include "InstallSettings.h"
#include "ServerSideData.h"
#include "TextBox.h"
#include "Validation.h"
#include "ValidationKinds.h"
#include "filetestutils.h"
#include "testsettings.h"

namespace {

using namespace e2e;

const QString kPhoneNeeded = QStringLiteral("Bei großen Bestellungen bitte Telefon angeben");

CConditionalValidation AmountAbove(const QString& limit)
{
    CConditionalValidation condition;
    condition.SetData(QStringLiteral("amount"), eCondGreaterThan, limit);
    return condition;
}

CFormElement* AddField(CFormData* form, EElementType type, const QString& name, int top, int page)
{
    genfixtures::AddLabel(form, QStringLiteral("label_") + name, name, name, 20, top, page);
    CFormElement* field = genfixtures::AddElement(form, type, name, 150, top, 330, top + 22, page);
    field->SetCaption(name);
    return field;
}

// Page 1: the number field (or text box) "amount", the text box "phone" (required for an
// amount above 100), and a section shown while amount > sectionLimit (the
// text the condition holds) that holds "street" and "extra". Page 2, only for an amount above 100: "note".
// Page 3: the send button. The owner's mail goes to "big@example.com" too for
// an amount above 100.
std::unique_ptr<CFormData> BuildOrder(EElementType amountType, const QString& sectionLimit)
{
    auto form = genfixtures::NewForm(QStringLiteral("bestellung"), true, true);
    CFormData* f = form.get();
    f->SetWhen2Validate(eValidateOnSubmit);
    f->GetLocaleInfoW()->SetLocaleName(QStringLiteral("de-DE"));
    CFormPageContainer* pages = f->GetPageContainer();
    CFormPage* first = pages->GetCreatePage(0);
    first->SetPageSize(520, 260);
    pages->InsertPage(1, new CFormPage);
    pages->InsertPage(2, new CFormPage);
    pages->GetPage(1)->SetPageSize(520, 120);
    pages->GetPage(2)->SetPageSize(520, 120);

    AddField(f, amountType, QStringLiteral("amount"), 20, 0);
    CFormElement* phone = AddField(f, eTextBox, QStringLiteral("phone"), 60, 0);
    CValidationContainer* rules = phone->GetValidationContainer();
    CValidation* needed = rules->GetAt(rules->AddValidation(eValidationReqdField, phone));
    needed->SetErrorString(kPhoneNeeded);
    *needed->GetValidationCondition() = AmountAbove(QStringLiteral("100"));
    AddField(f, eTextBox, QStringLiteral("street"), 110, 0);
    AddField(f, eTextBox, QStringLiteral("extra"), 150, 0);
    auto* section = new CFormSectionData;
    section->SetRect(100, 190);
    const CConditionalValidation aboveLimit = AmountAbove(sectionLimit);
    section->GetConditions()->Add(&aboveLimit);
    first->AddSection(section);
    genfixtures::AddButton(f, eNextButton, QStringLiteral("next_1"), QStringLiteral("Weiter"), 150, 210, 0);

    AddField(f, eTextBox, QStringLiteral("note"), 20, 1);
    genfixtures::AddButton(f, eNextButton, QStringLiteral("next_2"), QStringLiteral("Weiter"), 150, 70, 1);
    CFormPage* second = pages->GetPage(1);
    second->SetShowOnCondition(true);
    const CConditionalValidation big = AmountAbove(QStringLiteral("100"));
    second->GetConditions()->Add(&big);
    genfixtures::AddButton(f, eSubmitButton, QStringLiteral("Submit"), QStringLiteral("Senden"), 150, 40, 2);
    CFormElementContainer* elements = f->GetElementContainer();
    for (int i = 0; i < elements->GetElementCount(); ++i) {
        if (CElementRect* rect = elements->GetElementAt(i)->GetElementRectPtr())
            rect->SetZorder(i + 1);
    }
    f->InitVisualStyleForAllElements();

    CServerSideData* data = f->GetServerSideData();
    data->SetFormProcessingOptions(0, 1, 1, 0);
    data->SetFormToMailFieldSign(f->GetFieldListSignature());
    CEmailInfo* mail = data->GetMail2OwnerObject();
    mail->SetEmailInfo(QString(), QStringLiteral("Bestellung"),
                       QStringLiteral("amount=[%amount%] street=[%street%] extra=[%extra%] note=[%note%]\n"));
    CEmailAddresses* to = mail->GetEmailAddresses();
    to->AddEmail(QStringLiteral("Owner"), QStringLiteral("owner@example.com"));
    CSimpleEmailAddress* large =
        to->GetAt(to->AddEmail(QStringLiteral("Big"), QStringLiteral("big@example.com")));
    large->SetConditional(true);
    large->GetConditions()->Add(&big);
    CForm2File* file = data->GetForm2File();
    file->ClearAll();
    for (const char* field : {"amount", "phone", "street", "extra", "note"})
        file->AddField2Save(QString::fromLatin1(field));
    file->SetFieldSignature(f->GetFieldListSignature());
    data->SetThankYouPage(
        eThankYouPageContent,
        QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"/><title>Danke</title>"
                       "</head><body><p id=\"thanks\">amount=[%amount%] street=[%street%] "
                       "extra=[%extra%] note=[%note%]</p></body></html>\n"));
    return form;
}

class ConditionNumbersEndToEndTest : public CServedFormTest
{
protected:
    CColorFactoryScope m_colors;

    virtual EElementType AmountType() const { return eDecimalField; }
    // The section's limit as the project holds it.
    virtual QString SectionLimit() const { return QStringLiteral("10,5"); }

    void SetUp() override
    {
        CServedFormTest::SetUp();
        std::unique_ptr<CFormData> form = BuildOrder(AmountType(), SectionLimit());
        CServerInstallSettings install;
        install.GetEmailSettings()->SetFromAddress(QStringLiteral("forms@example.com"));
        const QString errors = GenerateForm(form.get(), &install, m_out, 2);
        ASSERT_TRUE(errors.isEmpty()) << errors.toStdString();
        const QString started = m_server->Start();
        ASSERT_TRUE(started.isEmpty()) << started.toStdString();
    }
    void TearDown() override
    {
        BvnResetSettings();
        CServedFormTest::TearDown();
    }

    QList<QStringList> DataRows() const
    {
        return ParseCsv(QString::fromUtf8(ReadBytes(m_out + QStringLiteral("/formdata/bestellung.csv"))));
    }

    // The recipients of each mail the server sent.
    QStringList MailRecipients() const
    {
        QStringList recipients;
        for (const QString& file : QDir(m_server->MailFolder()).entryList(QDir::Files))
            recipients << ParseMail(m_server->MailFolder() + u'/' + file).headers.value(QStringLiteral("to"));
        return recipients;
    }

    // Posts the page as a browser without scripts would: its inputs as the
    // page has them, the values given, and the button pressed.
    SHttpResponse PostPage(const QString& html, const QMap<QString, QString>& values, const QString& button)
    {
        QList<QPair<QString, QString>> fields;
        const SHtmlForm form = ParseForm(html);
        for (const SInput& input : form.inputs) {
            if (input.name.isEmpty() || input.type == QLatin1String("submit") ||
                input.type == QLatin1String("image") || input.type == QLatin1String("button"))
                continue;
            fields.append({input.name, values.value(input.name, input.value)});
        }
        fields.append({button, QStringLiteral("x")});
        SHeaders headers{{QByteArray("Content-Type"), QByteArray("application/x-www-form-urlencoded")}};
        if (!m_cookie.isEmpty())
            headers.append({QByteArray("Cookie"), m_cookie});
        SHttpResponse answer =
            HttpRequest(m_server->Port(), "POST", "/bestellung.php", headers, FormBody(fields));
        EXPECT_TRUE(answer.error.isEmpty()) << answer.error.toStdString() << m_server->Log();
        return answer;
    }

    SHttpResponse FirstPage()
    {
        SHttpResponse first = HttpRequest(m_server->Port(), "GET", "/bestellung.php");
        m_cookie = "PHPSESSID=" + first.SetCookie("PHPSESSID");
        return first;
    }

    static QString Shown(const SHttpResponse& page)
    {
        return ElementText(page.Text(), QStringLiteral("bestellung_errorloc")).trimmed();
    }

    // In Chromium with a German browser: the attempts given on the first
    // page, then "street" and "extra" filled, Next and Send; the attempts seen.
    QJsonArray BrowseOrder(const QJsonArray& first, const QString& planName)
    {
        const QJsonObject next{{QStringLiteral("fill"),
                                QJsonObject{{QStringLiteral("[name=\"street\"]"), QStringLiteral("Hauptstr. 1")},
                                            {QStringLiteral("[name=\"extra\"]"), QStringLiteral("3,5")}}},
                               {QStringLiteral("click"), QStringLiteral("[name=\"next_1\"]")},
                               {QStringLiteral("boxes"), QJsonArray{QStringLiteral("[name=\"Submit\"]")}}};
        const QJsonObject send{{QStringLiteral("click"), QStringLiteral("[name=\"Submit\"]")}};
        QJsonArray attempts = first;
        attempts.append(next);
        attempts.append(send);
        QJsonObject plan;
        plan[QStringLiteral("chromium")] = QStringLiteral(BVN_E2E_CHROMIUM);
        plan[QStringLiteral("url")] = m_server->Url(QStringLiteral("bestellung.php"));
        plan[QStringLiteral("locale")] = QStringLiteral("de-DE");
        plan[QStringLiteral("attempts")] = attempts;
        const QJsonObject result = RunBrowserScript(QStringLiteral(BVN_E2E_ATTEMPTS_BROWSER_SCRIPT), plan,
                                                    m_dir.filePath(planName));
        EXPECT_FALSE(result.isEmpty()) << m_server->Log();
        EXPECT_EQ(result.value(QStringLiteral("error")).toString(), QString()) << m_server->Log();
        EXPECT_TRUE(result.value(QStringLiteral("pageErrors")).toArray().isEmpty())
            << QJsonDocument(result.value(QStringLiteral("pageErrors")).toArray()).toJson().toStdString();
        return result.value(QStringLiteral("attempts")).toArray();
    }

    QByteArray m_cookie;
};

// The same form with the amount in a plain text box.
class ConditionTextNumbersEndToEndTest : public ConditionNumbersEndToEndTest
{
protected:
    EElementType AmountType() const override { return eTextBox; }
};

// The limit as the project holds limits, a plain number with a point: "1.500"
// is one and a half, which this German form would write as 1,5 (and read as
// 1500 from a visitor). (An earlier version's project that kept "1.500" as
// its German owner typed it is read as 1500 when it opens.)
class OlderConditionLimitEndToEndTest : public ConditionNumbersEndToEndTest
{
protected:
    QString SectionLimit() const override { return QStringLiteral("1.500"); }
};

} // namespace

// In Chromium with a German browser: the section stays hidden for "10,4"
// and shows for "12,5"; what the visitor fills in it is thanked, stored and
// mailed, and the page for large amounts is skipped.
TEST_F(ConditionNumbersEndToEndTest, InTheBrowserTheSectionShownIsTheSectionKept)
{
    const QJsonArray boxes{QStringLiteral("[name=\"street\"]")};
    const QJsonObject below{
        {QStringLiteral("fill"), QJsonObject{{QStringLiteral("[name=\"amount\"]"), QStringLiteral("10,4")}}},
        {QStringLiteral("boxes"), boxes}};
    const QJsonObject above{
        {QStringLiteral("fill"), QJsonObject{{QStringLiteral("[name=\"amount\"]"), QStringLiteral("12,5")}}},
        {QStringLiteral("boxes"), boxes}};
    const QJsonArray attempts = BrowseOrder({below, above}, QStringLiteral("conditions-plan.json"));
    ASSERT_EQ(attempts.size(), 4);

    EXPECT_TRUE(attempts.at(0).toObject().value(QStringLiteral("boxes")).toArray().at(0).isNull())
        << "the section is shown for 10,4";
    EXPECT_TRUE(attempts.at(1).toObject().value(QStringLiteral("boxes")).toArray().at(0).isObject())
        << "the section is hidden for 12,5";
    const QJsonObject last = attempts.at(2).toObject();
    ASSERT_TRUE(last.value(QStringLiteral("navigated")).toBool())
        << last.value(QStringLiteral("text")).toString().toStdString();
    EXPECT_TRUE(last.value(QStringLiteral("boxes")).toArray().at(0).isObject())
        << "not the last page: " << last.value(QStringLiteral("text")).toString().toStdString();

    const QString thanked = attempts.at(3).toObject().value(QStringLiteral("text")).toString();
    EXPECT_TRUE(thanked.contains(QStringLiteral("amount=[12,5] street=[Hauptstr. 1] extra=[3,5] note=[]")))
        << thanked.toStdString() << m_server->Log();
    const QList<QStringList> rows = DataRows();
    ASSERT_EQ(rows.size(), 2) << m_server->Log();
    EXPECT_EQ(rows.at(1), (QStringList{QStringLiteral("12,5"), QString(), QStringLiteral("Hauptstr. 1"),
                                       QStringLiteral("3,5"), QString()}));
    EXPECT_EQ(MailRecipients().join(u','), QStringLiteral("\"Owner\" <owner@example.com>"));
}

// The same decisions in plain posts: the section's fields are kept for an
// amount above "10,5" as the form writes it, the page, the rule and the mail
// recipient for large amounts hold for "150,5" and "1.500", and an amount
// that is no number as the form writes numbers is told as such.
TEST_F(ConditionNumbersEndToEndTest, PlainPostsDecideAsThePageDecides)
{
    struct SCase
    {
        QString amount;
        bool large;
        QString kept; // what the thank-you page shows of the section
    };
    const QList<SCase> cases{
        {QStringLiteral("10,4"), false, QStringLiteral("street=[] extra=[]")},
        {QStringLiteral("12,5"), false, QStringLiteral("street=[Hauptstr. 1] extra=[3,5]")},
        {QStringLiteral("150,5"), true, QStringLiteral("street=[Hauptstr. 1] extra=[3,5]")},
        {QStringLiteral("1.500"), true, QStringLiteral("street=[Hauptstr. 1] extra=[3,5]")},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.amount.toStdString());
        const qsizetype bigBefore = MailRecipients().filter(QStringLiteral("big@example.com")).size();
        const SHttpResponse first = FirstPage();
        ASSERT_EQ(first.status, 200) << m_server->Log();
        QMap<QString, QString> values{{QStringLiteral("amount"), c.amount},
                                      {QStringLiteral("street"), QStringLiteral("Hauptstr. 1")},
                                      {QStringLiteral("extra"), QStringLiteral("3,5")}};
        SHttpResponse answer = PostPage(first.Text(), values, QStringLiteral("next_1"));
        if (c.large) {
            // The rule for large amounts asks for the phone first.
            EXPECT_EQ(Shown(answer), kPhoneNeeded) << answer.Text().toStdString();
            values.insert(QStringLiteral("phone"), QStringLiteral("0301234"));
            answer = PostPage(answer.Text(), values, QStringLiteral("next_1"));
            ASSERT_NE(ParseForm(answer.Text()).Find(QStringLiteral("note")), nullptr)
                << "the page for large amounts: " << answer.Text().toStdString();
            answer = PostPage(answer.Text(), {{QStringLiteral("note"), QStringLiteral("eilig")}},
                              QStringLiteral("next_2"));
        }
        EXPECT_EQ(Shown(answer), QString()) << answer.Text().toStdString();
        ASSERT_EQ(ParseForm(answer.Text()).Find(QStringLiteral("note")), nullptr)
            << answer.Text().toStdString();
        const SHttpResponse thanked = PostPage(answer.Text(), {}, QStringLiteral("Submit"));
        EXPECT_TRUE(thanked.Text().contains(
            QStringLiteral("amount=[%1] %2 note=[%3]")
                .arg(c.amount, c.kept, c.large ? QStringLiteral("eilig") : QString())))
            << thanked.Text().toStdString() << m_server->Log();
        EXPECT_EQ(MailRecipients().filter(QStringLiteral("big@example.com")).size() - bigBefore,
                  c.large ? 1 : 0)
            << MailRecipients().join(u',').toStdString();
    }
    EXPECT_EQ(MailRecipients().filter(QStringLiteral("owner@example.com")).size(), cases.size());
    const QList<QStringList> rows = DataRows();
    ASSERT_EQ(rows.size(), cases.size() + 1) << m_server->Log();
    EXPECT_EQ(rows.at(2), (QStringList{QStringLiteral("12,5"), QString(), QStringLiteral("Hauptstr. 1"),
                                       QStringLiteral("3,5"), QString()}));

    // "12.5" is no number as this form writes numbers: it stops the page.
    const SHttpResponse first = FirstPage();
    const SHttpResponse refused = PostPage(first.Text(), {{QStringLiteral("amount"), QStringLiteral("12.5")}},
                                           QStringLiteral("next_1"));
    EXPECT_EQ(Shown(refused),
              QStringLiteral("This is not a number as this form writes numbers (for example 1.234,5)"));
}

// An amount typed with a currency sign ("€ 12,50") in a text box is a number
// above the limit for the page and the processor alike: the section shows,
// and what she filled in it is thanked, stored and mailed, in Chromium and
// in a plain post.
TEST_F(ConditionTextNumbersEndToEndTest, AnAmountWithACurrencySignKeepsTheSectionItShows)
{
    const QString amount = QStringLiteral("\u20ac 12,50");
    const QJsonArray boxes{QStringLiteral("[name=\"street\"]")};
    const QJsonObject typed{
        {QStringLiteral("fill"), QJsonObject{{QStringLiteral("[name=\"amount\"]"), amount}}},
        {QStringLiteral("boxes"), boxes}};
    const QJsonArray attempts = BrowseOrder({typed}, QStringLiteral("currency-plan.json"));
    ASSERT_EQ(attempts.size(), 3);
    EXPECT_TRUE(attempts.at(0).toObject().value(QStringLiteral("boxes")).toArray().at(0).isObject())
        << "the section is hidden";
    const QString expected = QStringLiteral("amount=[%1] street=[Hauptstr. 1] extra=[3,5] note=[]").arg(amount);
    const QString thanked = attempts.at(2).toObject().value(QStringLiteral("text")).toString();
    EXPECT_TRUE(thanked.contains(expected)) << thanked.toStdString() << m_server->Log();

    const SHttpResponse first = FirstPage();
    ASSERT_EQ(first.status, 200) << m_server->Log();
    const SHttpResponse answer = PostPage(first.Text(),
                                          {{QStringLiteral("amount"), amount},
                                           {QStringLiteral("street"), QStringLiteral("Hauptstr. 1")},
                                           {QStringLiteral("extra"), QStringLiteral("3,5")}},
                                          QStringLiteral("next_1"));
    EXPECT_EQ(Shown(answer), QString()) << answer.Text().toStdString();
    const SHttpResponse posted = PostPage(answer.Text(), {}, QStringLiteral("Submit"));
    EXPECT_TRUE(posted.Text().contains(expected)) << posted.Text().toStdString() << m_server->Log();

    const QList<QStringList> rows = DataRows();
    ASSERT_EQ(rows.size(), 3) << m_server->Log();
    for (int row : {1, 2})
        EXPECT_EQ(rows.at(row), (QStringList{amount, QString(), QStringLiteral("Hauptstr. 1"), QStringLiteral("3,5"),
                                             QString()}));
    EXPECT_EQ(MailRecipients().join(u','),
              QStringLiteral("\"Owner\" <owner@example.com>,\"Owner\" <owner@example.com>"));
}

// A plain limit "1.500" is one and a half for the page and the processor
// alike: the section hides for "1,4" and shows for
// "1,6" in Chromium, and a plain post keeps what was filled in it only for
// "1,6".
TEST_F(OlderConditionLimitEndToEndTest, TheLimitKeepsTheNumberItWasWrittenAs)
{
    const QJsonArray boxes{QStringLiteral("[name=\"street\"]")};
    const auto typed = [&boxes](const char* amount) {
        return QJsonObject{{QStringLiteral("fill"),
                            QJsonObject{{QStringLiteral("[name=\"amount\"]"), QString::fromLatin1(amount)}}},
                           {QStringLiteral("boxes"), boxes}};
    };
    const QJsonArray attempts =
        BrowseOrder({typed("1,4"), typed("1,6")}, QStringLiteral("older-limit-plan.json"));
    ASSERT_EQ(attempts.size(), 4);
    EXPECT_TRUE(attempts.at(0).toObject().value(QStringLiteral("boxes")).toArray().at(0).isNull())
        << "the section is shown for 1,4";
    EXPECT_TRUE(attempts.at(1).toObject().value(QStringLiteral("boxes")).toArray().at(0).isObject())
        << "the section is hidden for 1,6";
    const QString thanked = attempts.at(3).toObject().value(QStringLiteral("text")).toString();
    EXPECT_TRUE(thanked.contains(QStringLiteral("amount=[1,6] street=[Hauptstr. 1] extra=[3,5] note=[]")))
        << thanked.toStdString() << m_server->Log();

    const struct
    {
        const char* amount;
        const char* kept;
    } posts[] = {{"1,4", "street=[] extra=[]"}, {"1,6", "street=[Hauptstr. 1] extra=[3,5]"}};
    for (const auto& post : posts) {
        SCOPED_TRACE(post.amount);
        const SHttpResponse first = FirstPage();
        ASSERT_EQ(first.status, 200) << m_server->Log();
        const SHttpResponse answer = PostPage(first.Text(),
                                              {{QStringLiteral("amount"), QString::fromLatin1(post.amount)},
                                               {QStringLiteral("street"), QStringLiteral("Hauptstr. 1")},
                                               {QStringLiteral("extra"), QStringLiteral("3,5")}},
                                              QStringLiteral("next_1"));
        EXPECT_EQ(Shown(answer), QString()) << answer.Text().toStdString();
        const SHttpResponse posted = PostPage(answer.Text(), {}, QStringLiteral("Submit"));
        EXPECT_TRUE(posted.Text().contains(
            QStringLiteral("amount=[%1] %2 note=[]")
                .arg(QString::fromLatin1(post.amount), QString::fromLatin1(post.kept))))
            << posted.Text().toStdString() << m_server->Log();
    }
}

namespace {

// A form of the culture whose "amount" is read by one kind of reader: a
// number field, a text box deciding a section, or a text box with a range
// rule.
enum class EReadBy { NumberField, Section, Rule };

std::unique_ptr<CFormData> BuildAmountForm(const QString& name, const QString& culture, EReadBy readBy)
{
    auto form = genfixtures::NewForm(name, true, true);
    CFormData* f = form.get();
    f->GetLocaleInfoW()->SetLocaleName(culture);
    f->GetPageContainer()->GetCreatePage(0)->SetPageSize(520, 200);
    CFormElement* amount = AddField(f, readBy == EReadBy::NumberField ? eDecimalField : eTextBox,
                                    QStringLiteral("amount"), 20, 0);
    if (readBy == EReadBy::Rule) {
        CValidationContainer* rules = amount->GetValidationContainer();
        static_cast<CValidationGreaterThan*>(
            rules->GetAt(rules->AddValidation(eValidationGreaterThan, amount)))
            ->SetCompareValue(10);
    }
    if (readBy == EReadBy::Section) {
        AddField(f, eTextBox, QStringLiteral("street"), 70, 0);
        auto* section = new CFormSectionData;
        section->SetRect(60, 100);
        const CConditionalValidation above = AmountAbove(QStringLiteral("10"));
        section->GetConditions()->Add(&above);
        f->GetPageContainer()->GetPage(0)->AddSection(section);
    }
    genfixtures::AddButton(f, eSubmitButton, QStringLiteral("Submit"), QStringLiteral("Send"), 150, 140, 0);
    f->InitVisualStyleForAllElements();
    return form;
}

using PageNumberReadingEndToEndTest = CServedFormTest;

} // namespace

// Every text of the table of number readings, on pages of four cultures that
// read a visitor's number by a number field, a section or a rule, is read by
// each reader the served page holds (with the scripts that page links, so an
// en-US page without the culture library) as the designer and the processor
// read it in the page's culture.
TEST_F(PageNumberReadingEndToEndTest, EveryServedPageReadsTheTableAsTheProcessorDoes)
{
    CColorFactoryScope colors;
    QFile table(QStringLiteral(BVN_E2E_SOURCE_DIR "/runtime/tests/number_readings.json"));
    ASSERT_TRUE(table.open(QIODevice::ReadOnly)) << table.fileName().toStdString();
    QStringList texts;
    for (const QJsonValue& row :
         QJsonDocument::fromJson(table.readAll()).object().value(QStringLiteral("cases")).toArray())
        texts << row.toArray().at(1).toString();
    texts.removeDuplicates();
    ASSERT_GT(texts.size(), 50);

    const QStringList cultures{QStringLiteral("en-US"), QStringLiteral("de-DE"), QStringLiteral("fr-FR"),
                               QStringLiteral("de-CH")};
    const QList<QPair<EReadBy, QString>> kinds{{EReadBy::NumberField, QStringLiteral("numberField")},
                                               {EReadBy::Section, QStringLiteral("formulas")},
                                               {EReadBy::Rule, QStringLiteral("rules")}};
    QJsonArray pages;
    QMap<QString, QPair<QString, QString>> expected; // page name: culture, reader
    for (const QString& culture : cultures) {
        for (const auto& [readBy, reader] : kinds) {
            const QString name =
                QStringLiteral("f_%1_%2").arg(QString(culture).remove(u'-').toLower(), reader);
            std::unique_ptr<CFormData> form = BuildAmountForm(name, culture, readBy);
            CServerInstallSettings install;
            const QString errors = GenerateForm(form.get(), &install, m_out + u'/' + name, 2);
            ASSERT_TRUE(errors.isEmpty()) << name.toStdString() << ": " << errors.toStdString();
            expected.insert(name, {culture, reader});
            pages.append(QJsonObject{{QStringLiteral("name"), name},
                                     {QStringLiteral("url"), QStringLiteral("%1/%1.php").arg(name)},
                                     {QStringLiteral("texts"), QJsonArray::fromStringList(texts)}});
        }
    }
    const QString started = m_server->Start();
    ASSERT_TRUE(started.isEmpty()) << started.toStdString();
    for (QJsonValueRef page : pages) {
        QJsonObject o = page.toObject();
        o[QStringLiteral("url")] = m_server->Url(o.value(QStringLiteral("url")).toString());
        page = o;
    }
    const QJsonObject plan{{QStringLiteral("chromium"), QStringLiteral(BVN_E2E_CHROMIUM)},
                           {QStringLiteral("pages"), pages}};
    const QJsonObject result = RunBrowserScript(QStringLiteral(BVN_E2E_NUMBER_READINGS_BROWSER_SCRIPT), plan,
                                                m_dir.filePath(QStringLiteral("readings-plan.json")));
    ASSERT_EQ(result.value(QStringLiteral("error")).toString(), QString()) << m_server->Log();
    EXPECT_TRUE(result.value(QStringLiteral("pageErrors")).toArray().isEmpty())
        << QJsonDocument(result.value(QStringLiteral("pageErrors")).toArray()).toJson().toStdString();

    const QJsonArray seen = result.value(QStringLiteral("pages")).toArray();
    ASSERT_EQ(seen.size(), expected.size());
    for (const QJsonValue& value : seen) {
        const QJsonObject page = value.toObject();
        const QString name = page.value(QStringLiteral("name")).toString();
        const auto [culture, reader] = expected.value(name);
        const QString scripts = page.value(QStringLiteral("scripts")).toVariant().toStringList().join(u' ');
        SCOPED_TRACE((name + QStringLiteral(" loads ") + scripts).toStdString());
        std::cout << "[ scripts  ] " << name.toStdString() << ": " << scripts.toStdString() << "\n";
        const QJsonObject readers = page.value(QStringLiteral("readers")).toObject();
        // The page holds the reader its kind needs, and every reader it holds reads alike.
        EXPECT_TRUE(readers.contains(reader)) << QJsonDocument(readers).toJson().toStdString();
        CLocaleInfo locale;
        locale.SetLocaleName(culture);
        for (const QString& held : readers.keys()) {
            const QJsonArray read = readers.value(held).toArray();
            ASSERT_EQ(read.size(), texts.size()) << held.toStdString();
            QStringList wrong;
            for (qsizetype i = 0; i < texts.size(); ++i) {
                double number = 0;
                const bool readable = locale.ReadNumber(texts.at(i), &number);
                const QJsonValue got = read.at(i);
                if (readable ? (got.isNull() || got.toDouble() != number) : !got.isNull())
                    wrong << QStringLiteral("\"%1\": %2, not %3")
                                 .arg(texts.at(i),
                                      got.isNull() ? QStringLiteral("none") : QString::number(got.toDouble()),
                                      readable ? QString::number(number) : QStringLiteral("none"));
            }
            EXPECT_TRUE(wrong.isEmpty())
                << held.toStdString() << " reads " << wrong.join(u'\n').toStdString();
        }
    }
}
