// Numbers of a German form over three pages, read one way on every road: in
// Debian's Chromium with a German browser, and in plain posts that skip the
// page's scripts. Formulas of the second page read the first page's text
// boxes and radio items; a number that cannot be read gives no result and is
// told; the numeric input type and comparisons read the form's numbers.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <memory>

#include "CalcField.h"
#include "CheckboxGroup.h"
#include "ColorFactoryScope.h"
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

const QString kUnreadable =
    QStringLiteral("This is not a number as this form writes numbers (for example 1.234,5)");
const QString kNotNumeric = QStringLiteral("Der Code muss eine Zahl sein");
const QString kNotAbove = QStringLiteral("Bis muss größer als Von sein");

// A field drawn with its label (its name unless given).
CFormElement* AddField(CFormData* form, EElementType type, const QString& name, int top, int page,
                       const QString& label = QString())
{
    genfixtures::AddLabel(form, QStringLiteral("label_") + name, label.isEmpty() ? name : label, name, 20,
                          top, page);
    CFormElement* field = genfixtures::AddElement(form, type, name, 150, top, 330, top + 22, page);
    field->SetCaption(name);
    return field;
}

// Page 1: text boxes "qty1" and "qty2" (labelled "Menge 2"), a radio group "size" whose items'
// values are German numbers, and the number fields "amount" (no rule) and
// "lo", and "rate", whose default 2,5 must be greater than 1,5 (a rule whose message the owner emptied). Page
// 2: "t1" = qty1*2, "t2" = size*2, "t3" = amount*2 and "t4" = qty2*2; the number field "hi", which must be
// greater than "lo", and the text box "code" of the numeric input type. Page 3: the send button.
std::unique_ptr<CFormData> BuildPagedForm()
{
    auto form = genfixtures::NewForm(QStringLiteral("seiten"), true, true);
    CFormData* f = form.get();
    f->SetWhen2Validate(eValidateOnSubmit);
    CLocaleInfo* locale = f->GetLocaleInfoW();
    locale->SetLocaleName(QStringLiteral("de-DE"));
    locale->SetDateFormatOriginal(QStringLiteral("dd.MM.yyyy"));
    CFormPageContainer* pages = f->GetPageContainer();
    pages->GetCreatePage(0)->SetPageSize(520, 340);
    pages->InsertPage(1, new CFormPage);
    pages->InsertPage(2, new CFormPage);
    pages->GetPage(1)->SetPageSize(520, 360);
    pages->GetPage(2)->SetPageSize(520, 120);

    AddField(f, eTextBox, QStringLiteral("qty1"), 20, 0);
    AddField(f, eTextBox, QStringLiteral("qty2"), 60, 0, QStringLiteral("Menge 2"));
    auto* size = static_cast<CGroupElement*>(
        genfixtures::AddElement(f, eRadioGroup, QStringLiteral("size"), 150, 100, 330, 150, 0));
    size->AddItem(0, QStringLiteral("2,5 kg"), QStringLiteral("2,5"))->SetElementRect(150, 100, 330, 120);
    size->AddItem(0, QStringLiteral("1 kg"), QStringLiteral("1"))->SetElementRect(150, 125, 330, 145);
    AddField(f, eDecimalField, QStringLiteral("amount"), 170, 0);
    AddField(f, eDecimalField, QStringLiteral("lo"), 210, 0);
    auto* rate = static_cast<CDecimalField*>(AddField(f, eDecimalField, QStringLiteral("rate"), 250, 0));
    rate->SetDefaultValueString(QStringLiteral("2.5"));
    CValidationContainer* rateRules = rate->GetValidationContainer();
    auto* aboveOne = static_cast<CValidationGreaterThan*>(
        rateRules->GetAt(rateRules->AddValidation(eValidationGreaterThan, rate)));
    aboveOne->SetCompareValue(1.5);
    aboveOne->SetErrorString(QString());
    genfixtures::AddButton(f, eNextButton, QStringLiteral("next_1"), QStringLiteral("Weiter"), 150, 290, 0);

    const char* formulas[][2] = {{"t1", "qty1*2"}, {"t2", "size*2"}, {"t3", "amount*2"}, {"t4", "qty2*2"}};
    int top = 20;
    for (const auto& calc : formulas) {
        static_cast<CCalcField*>(AddField(f, eCalcField, QString::fromLatin1(calc[0]), top, 1))
            ->SetFormula(QString::fromLatin1(calc[1]));
        top += 40;
    }
    CFormElement* hi = AddField(f, eDecimalField, QStringLiteral("hi"), 180, 1);
    CValidationContainer* rules = hi->GetValidationContainer();
    auto* above =
        static_cast<CValidationComparison*>(rules->GetAt(rules->AddValidation(eValidationComparison, hi)));
    above->SetData(CValidationComparison::eGreaterThan, QStringLiteral("lo"));
    above->SetErrorString(kNotAbove);
    CFormElement* code = AddField(f, eTextBox, QStringLiteral("code"), 230, 1);
    rules = code->GetValidationContainer();
    auto* numeric =
        static_cast<CValidationInputType*>(rules->GetAt(rules->AddValidation(eValidationInputType, code)));
    numeric->SetData(eInputNumeric, 0);
    numeric->SetErrorString(kNotNumeric);
    genfixtures::AddButton(f, eNextButton, QStringLiteral("next_2"), QStringLiteral("Weiter"), 150, 310, 1);

    genfixtures::AddButton(f, eSubmitButton, QStringLiteral("Submit"), QStringLiteral("Senden"), 150, 40, 2);
    CFormElementContainer* elements = f->GetElementContainer();
    for (int i = 0; i < elements->GetElementCount(); ++i) {
        if (CElementRect* rect = elements->GetElementAt(i)->GetElementRectPtr())
            rect->SetZorder(i + 1);
    }
    f->InitVisualStyleForAllElements();

    CServerSideData* data = f->GetServerSideData();
    data->SetFormProcessingOptions(0, 0, 1, 0);
    CForm2File* file = data->GetForm2File();
    file->ClearAll();
    for (const char* field : {"qty1", "qty2", "size", "amount", "t1", "t2", "t3", "t4", "hi", "code"})
        file->AddField2Save(QString::fromLatin1(field));
    file->SetFieldSignature(f->GetFieldListSignature());
    data->SetThankYouPage(
        eThankYouPageContent,
        QStringLiteral(
            "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"/><title>Danke</title></head><body>"
            "<p id=\"thanks\">qty1=%qty1% qty2=%qty2% size=%size% amount=%amount% t1=%t1% t2=%t2% "
            "t3=%t3% t4=[%t4%] lo=%lo% hi=%hi% code=%code%</p></body></html>\n"));
    return form;
}

// Whether the second box an attempt measured (a note) lies below the first
// (its field), from the field's left edge on.
bool NoteBelowField(const QJsonObject& attempt)
{
    const QJsonArray boxes = attempt.value(QStringLiteral("boxes")).toArray();
    const QJsonObject field = boxes.at(0).toObject();
    const QJsonObject note = boxes.at(1).toObject();
    const auto at = [](const QJsonObject& box, const char* key) {
        return box.value(QString::fromLatin1(key)).toDouble();
    };
    return !field.isEmpty() && !note.isEmpty() && at(note, "y") >= at(field, "y") + at(field, "height") &&
           at(note, "x") <= at(field, "x");
}

QString Errors(const QJsonObject& attempt)
{
    QStringList errors;
    for (const QJsonValue& error : attempt.value(QStringLiteral("errors")).toArray())
        errors.append(error.toString());
    return errors.join(QLatin1Char('|'));
}

class PagedNumbersEndToEndTest : public CServedFormTest
{
protected:
    CColorFactoryScope m_colors;

    void SetUp() override
    {
        CServedFormTest::SetUp();
        std::unique_ptr<CFormData> form = BuildPagedForm();
        CServerInstallSettings install;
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
        return ParseCsv(QString::fromUtf8(ReadBytes(m_out + QStringLiteral("/formdata/seiten.csv"))));
    }

    // Posts the page as a browser without scripts would: its inputs as the
    // page has them, the values given, and the button pressed.
    SHttpResponse PostPage(const QString& html, const QMap<QString, QString>& values, const QString& button)
    {
        QList<QPair<QString, QString>> fields;
        for (const SInput& input : ParseForm(html).inputs) {
            if (input.name.isEmpty() || input.type == QLatin1String("submit") ||
                input.type == QLatin1String("image") || input.type == QLatin1String("button") ||
                input.type == QLatin1String("radio"))
                continue;
            fields.append({input.name, values.value(input.name, input.value)});
        }
        for (auto it = values.begin(); it != values.end(); ++it)
            if (!ParseForm(html).Find(it.key()) || it.key() == QLatin1String("size"))
                fields.append({it.key(), it.value()});
        fields.append({button, QStringLiteral("x")});
        SHeaders headers{{QByteArray("Content-Type"), QByteArray("application/x-www-form-urlencoded")}};
        if (!m_cookie.isEmpty())
            headers.append({QByteArray("Cookie"), m_cookie});
        SHttpResponse answer =
            HttpRequest(m_server->Port(), "POST", "/seiten.php", headers, FormBody(fields));
        EXPECT_TRUE(answer.error.isEmpty()) << answer.error.toStdString() << m_server->Log();
        return answer;
    }

    // The messages the processor shows with the page (in the form's error location).
    static QString Shown(const SHttpResponse& page)
    {
        return ElementText(page.Text(), QStringLiteral("seiten_errorloc")).trimmed();
    }

    SHttpResponse FirstPage()
    {
        SHttpResponse first = HttpRequest(m_server->Port(), "GET", "/seiten.php");
        m_cookie = "PHPSESSID=" + first.SetCookie("PHPSESSID");
        return first;
    }

    QByteArray m_cookie;
};

} // namespace

// In Chromium with a German browser: the formulas of page 2 read page 1's
// "1,5" as 1.5 and the radio item "2,5" as 2.5; "12.5" in a text box gives
// no result and is told below the formula, by the label the visitor saw it
// with on page 1; "1.5" in a number field stops
// Next with its note; "9 kg" against "lo" fails as unreadable, not by text
// order; the numeric type takes "18,5" and refuses "18.5". What the visitor
// saw is thanked and stored.
TEST_F(PagedNumbersEndToEndTest, InTheBrowserEveryPageReadsTheFormsNumbers)
{
    const QJsonObject firstPage{{QStringLiteral("[name=\"qty1\"]"), QStringLiteral("1,5")},
                                {QStringLiteral("[name=\"qty2\"]"), QStringLiteral("12.5")},
                                {QStringLiteral("[name=\"amount\"]"), QStringLiteral("1.5")},
                                {QStringLiteral("[name=\"lo\"]"), QStringLiteral("10")}};
    const QJsonObject next1{{QStringLiteral("click"), QStringLiteral("[name=\"next_1\"]")}};
    const QJsonObject next2{{QStringLiteral("click"), QStringLiteral("[name=\"next_2\"]")}};
    QJsonObject typedOne = next1;
    typedOne[QStringLiteral("fill")] = firstPage;
    typedOne[QStringLiteral("check")] = QJsonArray{QStringLiteral("input[name=\"size\"][value=\"2,5\"]")};
    typedOne[QStringLiteral("boxes")] =
        QJsonArray{QStringLiteral("#amount"), QStringLiteral("#amount_reading")};
    QJsonObject amountFixed = next1;
    amountFixed[QStringLiteral("fill")] =
        QJsonObject{{QStringLiteral("[name=\"amount\"]"), QStringLiteral("2,5")}};
    amountFixed[QStringLiteral("boxes")] = QJsonArray{QStringLiteral("#t4"), QStringLiteral("#t4_reading")};
    QJsonObject unreadableHi = next2;
    unreadableHi[QStringLiteral("fill")] =
        QJsonObject{{QStringLiteral("[name=\"hi\"]"), QStringLiteral("9 kg")},
                    {QStringLiteral("[name=\"code\"]"), QStringLiteral("18,5")}};
    QJsonObject pointCode = next2;
    pointCode[QStringLiteral("fill")] =
        QJsonObject{{QStringLiteral("[name=\"hi\"]"), QStringLiteral("12,5")},
                    {QStringLiteral("[name=\"code\"]"), QStringLiteral("18.5")}};
    QJsonObject commaCode = next2;
    commaCode[QStringLiteral("fill")] =
        QJsonObject{{QStringLiteral("[name=\"code\"]"), QStringLiteral("18,5")}};
    const QJsonObject send{{QStringLiteral("click"), QStringLiteral("[name=\"Submit\"]")}};

    QJsonObject plan;
    plan[QStringLiteral("chromium")] = QStringLiteral(BVN_E2E_CHROMIUM);
    plan[QStringLiteral("url")] = m_server->Url(QStringLiteral("seiten.php"));
    plan[QStringLiteral("locale")] = QStringLiteral("de-DE");
    plan[QStringLiteral("attempts")] =
        QJsonArray{typedOne, amountFixed, unreadableHi, pointCode, commaCode, send};
    const QJsonObject result = RunBrowserScript(QStringLiteral(BVN_E2E_ATTEMPTS_BROWSER_SCRIPT), plan,
                                                m_dir.filePath(QStringLiteral("paged-plan.json")));
    ASSERT_FALSE(result.isEmpty()) << m_server->Log();
    EXPECT_EQ(result.value(QStringLiteral("error")).toString(), QString()) << m_server->Log();
    EXPECT_TRUE(result.value(QStringLiteral("pageErrors")).toArray().isEmpty())
        << QJsonDocument(result.value(QStringLiteral("pageErrors")).toArray()).toJson().toStdString();
    const QJsonArray attempts = result.value(QStringLiteral("attempts")).toArray();
    ASSERT_EQ(attempts.size(), 6);

    // "1.5" in the number field: Next stays with the note, nothing is posted.
    // The default of "rate" is shown as the form writes numbers, and passes.
    const QJsonObject stopped = attempts.at(0).toObject();
    EXPECT_EQ(stopped.value(QStringLiteral("values")).toObject().value(QStringLiteral("rate")).toString(),
              QStringLiteral("2,5"));
    EXPECT_EQ(Errors(stopped), QString());
    EXPECT_FALSE(stopped.value(QStringLiteral("navigated")).toBool());
    EXPECT_EQ(stopped.value(QStringLiteral("posts")).toInt(-1), 0);
    EXPECT_TRUE(stopped.value(QStringLiteral("text")).toString().contains(kUnreadable))
        << stopped.value(QStringLiteral("text")).toString().toStdString();
    EXPECT_TRUE(NoteBelowField(stopped))
        << QJsonDocument(stopped.value(QStringLiteral("boxes")).toArray()).toJson().toStdString();

    // Page 2: the formulas read page 1 as the form writes numbers.
    const QJsonObject second = attempts.at(1).toObject();
    ASSERT_TRUE(second.value(QStringLiteral("navigated")).toBool()) << Errors(second).toStdString();
    const QJsonObject values = second.value(QStringLiteral("values")).toObject();
    EXPECT_EQ(values.value(QStringLiteral("t1")).toString(), QStringLiteral("3"));
    EXPECT_EQ(values.value(QStringLiteral("t2")).toString(), QStringLiteral("5"));
    EXPECT_EQ(values.value(QStringLiteral("t3")).toString(), QStringLiteral("5"));
    EXPECT_EQ(values.value(QStringLiteral("t4")).toString(), QString()) << "no result from \"12.5\"";
    EXPECT_TRUE(
        second.value(QStringLiteral("text")).toString().contains(QStringLiteral("Menge 2: ") + kUnreadable))
        << second.value(QStringLiteral("text")).toString().toStdString();
    // The note stands on lines of its own below the formula's box, not beside it.
    EXPECT_TRUE(NoteBelowField(second))
        << QJsonDocument(second.value(QStringLiteral("boxes")).toArray()).toJson().toStdString();

    // "9 kg" in "hi" is told once, by its note, not as "not above" by text order.
    const QJsonObject compared = attempts.at(2).toObject();
    EXPECT_FALSE(compared.value(QStringLiteral("navigated")).toBool());
    EXPECT_EQ(compared.value(QStringLiteral("posts")).toInt(-1), 0);
    EXPECT_EQ(Errors(compared), QString());
    const QString comparedText = compared.value(QStringLiteral("text")).toString();
    EXPECT_EQ(comparedText.count(kUnreadable) - comparedText.count(QStringLiteral("Menge 2: ") + kUnreadable),
              1)
        << comparedText.toStdString();
    const QJsonObject point = attempts.at(3).toObject();
    EXPECT_FALSE(point.value(QStringLiteral("navigated")).toBool());
    EXPECT_EQ(Errors(point), kNotNumeric);
    const QJsonObject third = attempts.at(4).toObject();
    EXPECT_TRUE(third.value(QStringLiteral("navigated")).toBool()) << Errors(third).toStdString();

    const QJsonObject thanked = attempts.at(5).toObject();
    EXPECT_TRUE(
        thanked.value(QStringLiteral("text"))
            .toString()
            .contains(QStringLiteral(
                "qty1=1,5 qty2=12.5 size=2,5 amount=2,5 t1=3 t2=5 t3=5 t4=[] lo=10 hi=12,5 code=18,5")))
        << thanked.value(QStringLiteral("text")).toString().toStdString() << m_server->Log();
    const QList<QStringList> rows = DataRows();
    ASSERT_EQ(rows.size(), 2) << m_server->Log();
    EXPECT_EQ(rows.at(1),
              (QStringList{QStringLiteral("1,5"), QStringLiteral("12.5"), QStringLiteral("2,5"),
                           QStringLiteral("2,5"), QStringLiteral("3"), QStringLiteral("5"),
                           QStringLiteral("5"), QString(), QStringLiteral("12,5"), QStringLiteral("18,5")}));
}

// The same roads in plain posts: a number field's text that is no number
// stops the page in the processor too, the numeric type and the comparison
// with another page's field read the form's numbers, and an unreadable side
// is told as such.
TEST_F(PagedNumbersEndToEndTest, PlainPostsAreCheckedAsThePageChecksThem)
{
    const SHttpResponse first = FirstPage();
    ASSERT_EQ(first.status, 200) << m_server->Log();
    const QMap<QString, QString> pageOne{
        {QStringLiteral("qty1"), QStringLiteral("1,5")}, {QStringLiteral("qty2"), QStringLiteral("2")},
        {QStringLiteral("size"), QStringLiteral("2,5")}, {QStringLiteral("amount"), QStringLiteral("1.5")},
        {QStringLiteral("lo"), QStringLiteral("10")},    {QStringLiteral("rate"), QStringLiteral("2,5")}};
    // "rate" is shown with its default as the form writes numbers.
    ASSERT_NE(ParseForm(first.Text()).Find(QStringLiteral("rate")), nullptr);
    EXPECT_EQ(ParseForm(first.Text()).Find(QStringLiteral("rate"))->value, QStringLiteral("2,5"));
    // A rule without a message of its own writes its limit as the form writes numbers.
    QMap<QString, QString> lowRate = pageOne;
    lowRate.insert(QStringLiteral("amount"), QStringLiteral("2,5"));
    lowRate.insert(QStringLiteral("rate"), QStringLiteral("1,2"));
    const SHttpResponse tooLow = PostPage(first.Text(), lowRate, QStringLiteral("next_1"));
    EXPECT_EQ(Shown(tooLow), QStringLiteral("The value of rate should be greater than 1,5"))
        << tooLow.Text().toStdString();
    const SHttpResponse refused = PostPage(tooLow.Text(), pageOne, QStringLiteral("next_1"));
    EXPECT_EQ(Shown(refused), kUnreadable) << refused.Text().toStdString();
    EXPECT_FALSE(refused.Text().contains(QStringLiteral("name=\"hi\""))) << "page 2 shown";
    QMap<QString, QString> fixed = pageOne;
    fixed.insert(QStringLiteral("amount"), QStringLiteral("2,5"));
    const SHttpResponse second = PostPage(refused.Text(), fixed, QStringLiteral("next_1"));
    EXPECT_EQ(Shown(second), QString()) << second.Text().toStdString();
    ASSERT_NE(ParseForm(second.Text()).Find(QStringLiteral("hi")), nullptr) << second.Text().toStdString();

    struct SCase
    {
        QString hi, code, expected;
    };
    const QList<SCase> cases{
        {QStringLiteral("9 kg"), QStringLiteral("18,5"), kUnreadable},
        {QStringLiteral("9,5"), QStringLiteral("18,5"), kNotAbove},
        {QStringLiteral("12,5"), QStringLiteral("18.5"), kNotNumeric},
    };
    for (const SCase& c : cases) {
        const SHttpResponse answer =
            PostPage(second.Text(), {{QStringLiteral("hi"), c.hi}, {QStringLiteral("code"), c.code}},
                     QStringLiteral("next_2"));
        EXPECT_EQ(Shown(answer), c.expected)
            << c.hi.toStdString() << " " << c.code.toStdString() << ": " << answer.Text().toStdString();
        EXPECT_NE(ParseForm(answer.Text()).Find(QStringLiteral("hi")), nullptr) << "left page 2";
    }
    const SHttpResponse third = PostPage(
        second.Text(),
        {{QStringLiteral("hi"), QStringLiteral("12,5")}, {QStringLiteral("code"), QStringLiteral("18,5")}},
        QStringLiteral("next_2"));
    ASSERT_EQ(ParseForm(third.Text()).Find(QStringLiteral("hi")), nullptr) << third.Text().toStdString();
    const SHttpResponse thanked = PostPage(third.Text(), {}, QStringLiteral("Submit"));
    EXPECT_TRUE(thanked.Text().contains(QStringLiteral("qty1=1,5 qty2=2 size=2,5 amount=2,5")))
        << thanked.Text().toStdString() << m_server->Log();
    EXPECT_TRUE(thanked.Text().contains(QStringLiteral("hi=12,5 code=18,5"))) << thanked.Text().toStdString();
}
