// The calendar and locale scripts of generated pages in Debian's Chromium: a
// form in the German culture with two date fields is generated, served by
// PHP's built-in server and filled in with the calendar; the server's date
// rule then checks what the calendar wrote.

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRectF>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

#include "CalcField.h"
#include "ColorFactoryScope.h"
#include "DatePicker.h"
#include "EndToEndSupport.h"
#include "FormData.h"
#include "FormLocale.h"
#include "FormPages.h"
#include "GenerationFixtures.h"
#include "HandlingOptions.h"
#include "InstallSettings.h"
#include "ScriptgenTestSupport.h"
#include "ServerSideData.h"
#include "ValidationKindBase.h"
#include "ValidationKinds.h"
#include "filetestutils.h"
#include "qtprinters.h"
#include "testsettings.h"

namespace {

using namespace e2e;

// The cast holds because the element is created as eDatePicker. The label goes at x 20 and the
// field spans x 150 to 330, 24 high, both on page index 0, so this helper fits the positioned
// layout; AddCaptionedField below handles both layouts.
CDatePicker* AddDateField(CFormData* form, const QString& name, const QString& caption, int top)
{
    genfixtures::AddLabel(form, QStringLiteral("label_") + name, caption, name, 20, top, 0);
    return static_cast<CDatePicker*>(
        genfixtures::AddElement(form, eDatePicker, name, 150, top, 330, top + 24, 0));
}

// A one-page booking form in the German culture: an arrival date that starts
// two days from today and must lie after today, and a birthday whose
// calendar offers the years 1940 to 2020. Both go to the data file and to
// the thank-you page.
std::unique_ptr<CFormData> BuildBookingForm()
{
    // The form name matters beyond this function: the test opens booking.php and reads
    // formdata/booking.csv, so renaming the form means changing both.
    auto form = genfixtures::NewForm(QStringLiteral("booking"), true, true);
    CFormData* f = form.get();
    // The page has to reach below the lowest element, the submit button placed at y 200.
    f->GetPageContainer()->GetCreatePage(0)->SetPageSize(480, 260);
    CLocaleInfo* locale = f->GetLocaleInfoW();
    locale->SetLocaleName(QStringLiteral("de-DE"));
    // Page value, thank-you text and data file are all compared with this pattern, day first with
    // points.
    locale->SetDateFormatOriginal(QStringLiteral("dd.MM.yyyy"));

    CDatePicker* arrival = AddDateField(f, QStringLiteral("arrival"), QStringLiteral("Anreise"), 40);
    // Two days ahead satisfies the rule below without anyone touching the field, so the browser
    // run can submit with the date as the page filled it in.
    arrival->SetSmartInit(QStringLiteral("today + 2 days"));
    CValidationContainer* rules = arrival->GetValidationContainer();
    // AddValidation returns the index of the new rule, which GetAt turns into the rule itself. The
    // cast must name the class that belongs to the enum value passed, since static_cast checks
    // nothing at run time.
    auto* after =
        static_cast<CValidationDateAfter*>(rules->GetAt(rules->AddValidation(eValidationDateAfter, arrival)));
    // The reference is the current day, so no date is given and both strings stay empty.
    // BuildOrderForm uses the same rule with a fixed date and fills them.
    after->SetOtherDate(CValidationDateCompare::eSameDay, QString(), QString());
    after->SetErrorString(QStringLiteral("Die Anreise muss nach heute liegen"));
    CDatePicker* birthday = AddDateField(f, QStringLiteral("birthday"), QStringLiteral("Geburtstag"), 90);
    // Both ends belong to the range: the test expects 1940 as the first year offered and 2020 as
    // the last. The year it picks, 1990, has to stay inside.
    birthday->SetYearRange(QStringLiteral("1940:2020"));
    genfixtures::AddButton(f, eSubmitButton, QStringLiteral("Submit"), QStringLiteral("Senden"), 150, 200, 0);
    // Comes after the last element is added, because it works on the elements the form has at that
    // moment.
    f->InitVisualStyleForAllElements();

    CServerSideData* data = f->GetServerSideData();
    data->SetFormProcessingOptions(0, 0, 1, 0);
    CForm2File* file = data->GetForm2File();
    // Empties the list first, so that the data file gets exactly the two columns added next, in
    // this order; the test compares the header row as arrival, birthday.
    file->ClearAll();
    file->AddField2Save(QStringLiteral("arrival"));
    file->AddField2Save(QStringLiteral("birthday"));
    // The signature is taken from the form's field list as it stands here, so fields have to be
    // added before this line. One added later would leave the file with a signature of an older
    // list.
    file->SetFieldSignature(f->GetFieldListSignature());
    // The names between percent signs are replaced by the submitted values. The test looks for the
    // two dates with " / " between them, so that separator is part of what it checks.
    data->SetThankYouPage(
        eThankYouPageContent,
        QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"/><title>Danke</title>"
                       "</head><body><p id=\"thanks\">%arrival% / %birthday%</p></body></html>\n"));
    return form;
}

// These messages serve twice, as the text set on the rules in BuildOrderForm and as the text the
// tests look for, so a change of wording stays in step on both sides.
const QString kTooSmall = QStringLiteral("Der Betrag muss größer als 1,5 sein");
const QString kTooLarge = QStringLiteral("Der Betrag muss kleiner als 1000 sein");
const QString kWrongOrder = QStringLiteral("Von muss kleiner als Bis sein");
const QString kTooEarly = QStringLiteral("Die Lieferung muss nach dem 01.01.2024 sein");
// Unlike the date message below, this one is expected without the words of a rule in front. Its
// sample number shows the German writing: a point between thousands and a comma before the
// decimals.
const QString kUnreadableAmount =
    QStringLiteral("This is not a number as this form writes numbers (for example 1.234,5)");
// A date that cannot be read: one message, the owner's words of the date
// rule first.
const QString kUnreadableDelivery =
    kTooEarly + QStringLiteral(" (The date delivery cannot be read: please write it as dd.MM.yyyy)");

// A field with its caption: a label beside it in the positioned layout (on
// its one page), the table layout's own caption otherwise.
CFormElement* AddCaptionedField(CFormData* form, EElementType type, const QString& name,
                                const QString& caption, int top)
{
    // Page index 0 is the single page of the positioned layout; -1 is what the table layout
    // passes, which has no page to place an element on. The callers follow the same convention for
    // their buttons.
    const int page = form->IsVisualEditEnabled() ? 0 : -1;
    if (page == 0)
        genfixtures::AddLabel(form, QStringLiteral("label_") + name, caption, name, 20, top, page);
    // The coordinates are passed in both layouts, so callers needn't tell them apart. The field is
    // 22 high, and callers leave at least 30 between two tops.
    CFormElement* field = genfixtures::AddElement(form, type, name, 150, top, 330, top + 22, page);
    field->SetCaption(caption);
    return field;
}

// An order form in the German culture, in either layout: an amount (a
// number field) that must lie between 1,5 and 1000, a range "from" that
// must be less than "to" (number fields), and a quantity (a plain text box)
// times a price (a number field) in a calculated total. The thank-you page
// shows the values as typed and the amount as the processor read it.
std::unique_ptr<CFormData> BuildOrderForm(bool positioned)
{
    // The tests request bestellung.php, so the form name is also the address of the page.
    auto form = genfixtures::NewForm(QStringLiteral("bestellung"), positioned, true);
    CFormData* f = form.get();
    if (positioned)
        f->GetPageContainer()->GetCreatePage(0)->SetPageSize(560, 380);
    // The rules wait for the submit click. A number that cannot be read is told earlier: the first
    // browser attempt never clicks, yet expects that message.
    f->SetWhen2Validate(eValidateOnSubmit);
    CLocaleInfo* locale = f->GetLocaleInfoW();
    locale->SetLocaleName(QStringLiteral("de-DE"));
    locale->SetDateFormatOriginal(QStringLiteral("dd.MM.yyyy"));

    CFormElement* amount =
        AddCaptionedField(f, eDecimalField, QStringLiteral("amount"), QStringLiteral("Betrag"), 20);
    CValidationContainer* rules = amount->GetValidationContainer();
    // Same pattern for each rule here: add by enum value, fetch by the returned index, cast to the
    // matching class. The variable rules is pointed at another field's container further down, so
    // a rule has to be added before that happens.
    auto* above = static_cast<CValidationGreaterThan*>(
        rules->GetAt(rules->AddValidation(eValidationGreaterThan, amount)));
    // The bound is a C++ number, independent of the form's culture, while the message writes it as
    // 1,5. The comparison is strict: an input of exactly 1,5 is refused.
    above->SetCompareValue(1.5);
    above->SetErrorString(kTooSmall);
    auto* below =
        static_cast<CValidationLessThan*>(rules->GetAt(rules->AddValidation(eValidationLessThan, amount)));
    // With the bound at 1000, 999,99 passes and 1.000,5, which is 1000.5, is refused.
    below->SetCompareValue(1000);
    below->SetErrorString(kTooLarge);
    CFormElement* low = AddCaptionedField(f, eDecimalField, QStringLiteral("low"), QStringLiteral("Von"), 60);
    rules = low->GetValidationContainer();
    // The other field is referred to by name and doesn't exist yet at this point; it is added just
    // below. The name has to stay equal to that field's name.
    auto* order =
        static_cast<CValidationComparison*>(rules->GetAt(rules->AddValidation(eValidationComparison, low)));
    order->SetData(CValidationComparison::eLessThan, QStringLiteral("high"));
    order->SetErrorString(kWrongOrder);
    AddCaptionedField(f, eDecimalField, QStringLiteral("high"), QStringLiteral("Bis"), 100);
    // A plain text box instead of a number field, so the formula has to read the German comma from
    // ordinary text: 1,5 must count as one and a half.
    AddCaptionedField(f, eTextBox, QStringLiteral("qty"), QStringLiteral("Menge"), 140);
    AddCaptionedField(f, eDecimalField, QStringLiteral("price"), QStringLiteral("Preis"), 180);
    auto* total = static_cast<CCalcField*>(
        AddCaptionedField(f, eCalcField, QStringLiteral("total"), QStringLiteral("Summe"), 220));
    // The names in the formula are field names. With qty 1,5 and price 1.234,5 the total is 1.5 *
    // 1234.5 = 1851.75, shown as 1.851,75.
    total->SetFormula(QStringLiteral("qty*price"));
    CFormElement* delivery =
        AddCaptionedField(f, eDatePicker, QStringLiteral("delivery"), QStringLiteral("Lieferung"), 250);
    rules = delivery->GetValidationContainer();
    auto* after = static_cast<CValidationDateAfter*>(
        rules->GetAt(rules->AddValidation(eValidationDateAfter, delivery)));
    // The same day is given twice, once with the year first and once in the form's own pattern.
    // Both have to be changed together, along with the date named in kTooEarly.
    after->SetOtherDate(CValidationDateCompare::eFixedDate, QStringLiteral("2024-1-1"),
                        QStringLiteral("01.01.2024"));
    after->SetErrorString(kTooEarly);
    genfixtures::AddButton(f, eSubmitButton, QStringLiteral("Submit"), QStringLiteral("Senden"), 150, 300,
                           positioned ? 0 : -1);
    f->InitVisualStyleForAllElements();

    CServerSideData* data = f->GetServerSideData();
    data->SetFormProcessingOptions(0, 0, 0, 0);
    data->EnableLogging(1);
    // Most placeholders give back what was typed, while bvn_amount_parsed gives the number the
    // processor made of it: 2,5 comes out as amount=2,5 read=2.5. This makes a wrong reading
    // visible even when the typed text is repeated correctly.
    data->SetThankYouPage(
        eThankYouPageContent,
        QStringLiteral(
            "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"/><title>Danke</title></head><body>"
            "<p id=\"thanks\">amount=%amount% read=%bvn_amount_parsed% low=%low% high=%high% "
            "qty=%qty% price=%price% total=%total% delivery=%delivery%</p></body></html>\n"));
    return form;
}

// Joins the messages of one browser attempt with "|", so one comparison checks both the wording
// and the number of messages: a second message would add a bar and fail. No messages, or no
// "errors" entry, gives an empty string.
QString AttemptErrors(const QJsonObject& attempt)
{
    QStringList errors;
    for (const QJsonValue& error : attempt.value(QStringLiteral("errors")).toArray())
        errors.append(error.toString());
    return errors.join(QLatin1Char('|'));
}

using ClientScriptsEndToEndTest = CServedFormTest;

// A served form in the table layout (false) or the positioned one (true).
class CLayoutsEndToEndTest : public CServedFormTest, public ::testing::WithParamInterface<bool>
{
protected:
    // Generates the form and starts the server over it.
    void Serve(CFormData* form)
    {
        CServerInstallSettings install;
        // GenerateForm and Start both report failure as text and success as an empty string. The
        // pages are written to m_out before the server starts. A failed ASSERT leaves just this
        // function, which is why the tests call it inside ASSERT_NO_FATAL_FAILURE.
        const QString errors = GenerateForm(form, &install, m_out, 2);
        ASSERT_TRUE(errors.isEmpty()) << errors.toStdString();
        const QString started = m_server->Start();
        ASSERT_TRUE(started.isEmpty()) << started.toStdString();
    }
};

using LocaleNumbersEndToEndTest = CLayoutsEndToEndTest;

// Numbers and dates written the German way: the page's checks and formulas
// and the processor read them alike, with the page's scripts and with a post
// that skips them; "12.5" is told as unreadable, not read as 125, and so is
// a date in another pattern (not as too early).
TEST_P(LocaleNumbersEndToEndTest, NumbersAndDatesAreReadOneWayInThePageAndTheProcessor)
{
    // Declared before the form, so it is destroyed after it and stays in force for the form's
    // whole life.
    CColorFactoryScope colors;
    std::unique_ptr<CFormData> form = BuildOrderForm(GetParam());
    ASSERT_NO_FATAL_FAILURE(Serve(form.get()));
    CPhpServer& server = *m_server;

    // In Chromium: the first attempt only fills in (and leaves the fields).
    const QJsonObject fill{{QStringLiteral("[name=\"amount\"]"), QStringLiteral("12.5")},
                           {QStringLiteral("[name=\"low\"]"), QStringLiteral("9,5")},
                           {QStringLiteral("[name=\"high\"]"), QStringLiteral("10,25")},
                           {QStringLiteral("[name=\"qty\"]"), QStringLiteral("1,5")},
                           {QStringLiteral("[name=\"price\"]"), QStringLiteral("1.234,5")}};
    // The amount is corrected to 2,5 here, so the unreadable date is the one error left and the
    // exact comparison with a single message can hold. QJsonObject keeps its keys sorted, so the
    // order in which fill, press and click are listed carries no meaning.
    const QJsonObject wrongDate{
        {QStringLiteral("fill"),
         QJsonObject{{QStringLiteral("[name=\"amount\"]"), QStringLiteral("2,5")},
                     {QStringLiteral("[name=\"delivery\"]"), QStringLiteral("2024-03-15")}}},
        {QStringLiteral("press"), QStringLiteral("Escape")},
        {QStringLiteral("click"), QStringLiteral("[name=\"Submit\"]")}};
    // Just the date changes; the other values stay from the attempts before. 15.12.2023 is written
    // in the right pattern but lies before 01.01.2024, so it must get the rule's message and not
    // the one for unreadable dates. The input comes first in boxes and the icon second, as the
    // checks below read them.
    const QJsonObject earlyDate{{QStringLiteral("fill"), QJsonObject{{QStringLiteral("[name=\"delivery\"]"),
                                                                      QStringLiteral("15.12.2023")}}},
                                {QStringLiteral("press"), QStringLiteral("Escape")},
                                {QStringLiteral("click"), QStringLiteral("[name=\"Submit\"]")},
                                {QStringLiteral("boxes"), QJsonArray{QStringLiteral("[name=\"delivery\"]"),
                                                                     QStringLiteral("#delivery_image")}}};
    // With 15 as the day, the date has one possible reading: there is no month 15, so swapping day
    // and month could not go unnoticed.
    const QJsonObject submit{{QStringLiteral("fill"), QJsonObject{{QStringLiteral("[name=\"delivery\"]"),
                                                                   QStringLiteral("15.03.2024")}}},
                             {QStringLiteral("press"), QStringLiteral("Escape")},
                             {QStringLiteral("click"), QStringLiteral("[name=\"Submit\"]")}};
    QJsonObject plan;
    plan[QStringLiteral("chromium")] = QStringLiteral(BVN_E2E_CHROMIUM);
    plan[QStringLiteral("url")] = server.Url(QStringLiteral("bestellung.php"));
    plan[QStringLiteral("locale")] = QStringLiteral("de-DE");
    // The position in this array is the index used below: 0 fills in, 1 has the unreadable date, 2
    // the early date, 3 is accepted.
    plan[QStringLiteral("attempts")] =
        QJsonArray{QJsonObject{{QStringLiteral("fill"), fill}}, wrongDate, earlyDate, submit};
    const QJsonObject result = RunBrowserScript(QStringLiteral(BVN_E2E_ATTEMPTS_BROWSER_SCRIPT), plan,
                                                m_dir.filePath(QStringLiteral("numbers-plan.json")));
    // An empty result counts as a failed browser run, and the checks below would then say nothing
    // useful; the server's log is printed to help find the cause.
    ASSERT_FALSE(result.isEmpty()) << server.Log();
    EXPECT_TRUE(result.value(QStringLiteral("pageErrors")).toArray().isEmpty())
        << QJsonDocument(result.value(QStringLiteral("pageErrors")).toArray()).toJson().toStdString();
    const QJsonArray attempts = result.value(QStringLiteral("attempts")).toArray();
    ASSERT_EQ(attempts.size(), 4);
    const QJsonObject filled = attempts.at(0).toObject();
    // The total is there after filling in, without a submit: 1,5 times 1.234,5 is 1851.75, written
    // back with the German point and comma.
    EXPECT_EQ(filled.value(QStringLiteral("values")).toObject().value(QStringLiteral("total")).toString(),
              QStringLiteral("1.851,75"));
    EXPECT_TRUE(filled.value(QStringLiteral("text"))
                    .toString()
                    .contains(QStringLiteral(
                        "This is not a number as this form writes numbers (for example 1.234,5)")))
        << filled.value(QStringLiteral("text")).toString().toStdString();
    // A date in another pattern is told as unreadable in the page; a date
    // too early gets the rule's message, which leaves the calendar icon
    // beside the input. The failed date field gets the focus, and its
    // calendar stays closed over its message.
    const QJsonObject dated = attempts.at(1).toObject();
    // An exact match, so the rule's message for early dates must not appear beside this one.
    EXPECT_EQ(AttemptErrors(dated), kUnreadableDelivery);
    EXPECT_FALSE(dated.value(QStringLiteral("navigated")).toBool());
    EXPECT_FALSE(dated.value(QStringLiteral("calendarShown")).toBool());
    const QJsonObject early = attempts.at(2).toObject();
    EXPECT_EQ(AttemptErrors(early), kTooEarly);
    EXPECT_FALSE(early.value(QStringLiteral("navigated")).toBool());
    EXPECT_FALSE(early.value(QStringLiteral("calendarShown")).toBool());
    EXPECT_EQ(early.value(QStringLiteral("focused")).toString(), QStringLiteral("delivery"));
    // The boxes come back in the order asked for: input, then icon.
    const QJsonArray boxes = early.value(QStringLiteral("boxes")).toArray();
    ASSERT_EQ(boxes.size(), 2);
    const QJsonObject input = boxes.at(0).toObject();
    const QJsonObject icon = boxes.at(1).toObject();
    const double inputTop = input.value(QStringLiteral("y")).toDouble();
    const double inputBottom = inputTop + input.value(QStringLiteral("height")).toDouble();
    // The vertical middle of the icon is compared, so its height may differ from the input's. For
    // an input from 250 to 272, an icon at y 253 and 16 high has its middle at 261 and passes;
    // pushed below the message to y 290 it would fail.
    const double iconMiddle =
        icon.value(QStringLiteral("y")).toDouble() + icon.value(QStringLiteral("height")).toDouble() / 2;
    EXPECT_TRUE(iconMiddle > inputTop && iconMiddle < inputBottom)
        << "icon at " << iconMiddle << ", input " << inputTop << "-" << inputBottom;
    // The icon has to begin at the right edge of the input or beyond it, with one pixel of overlap
    // allowed: for an input at x 150 and 180 wide, from 329 on.
    EXPECT_GE(icon.value(QStringLiteral("x")).toDouble(),
              input.value(QStringLiteral("x")).toDouble() + input.value(QStringLiteral("width")).toDouble() -
                  1);
    const QJsonObject sent = attempts.at(3).toObject();
    EXPECT_EQ(AttemptErrors(sent), QString());
    // Values as typed, with the processor's reading of the amount between them. Those filled in
    // during the first attempt are still there, so the refused submits in between did not lose
    // them.
    EXPECT_TRUE(sent.value(QStringLiteral("text"))
                    .toString()
                    .contains(QStringLiteral(
                        "amount=2,5 read=2.5 low=9,5 high=10,25 qty=1,5 price=1.234,5 total=1.851,75 "
                        "delivery=15.03.2024")))
        << sent.value(QStringLiteral("text")).toString().toStdString() << server.Log();

    // Posts without the page's scripts (their mirrors empty, as the page has them).
    const QByteArray target = "/bestellung.php";
    // The page is fetched once and its fields are the base of each post below; FilledFields puts
    // the case's values into them. Without a form found there would be nothing to post.
    const SHtmlForm page = ParseForm(HttpRequest(server.Port(), "GET", target).Text());
    ASSERT_TRUE(page.found);
    // Four values to post and a piece of text that the answer must contain, either from the
    // thank-you page or an error message.
    struct SCase
    {
        QString amount, low, high, delivery, expected;
    };
    // "read=" appears on the thank-you page, so those cases also show that empty low, high and
    // delivery fields are let through. The space after the number ends it, so 2.5 cannot match the
    // start of a longer number. 12.5 read as 125 would lie between 1.5 and 1000 and pass both
    // rules, so the message is what tells the difference. Compared as text, 10,25 would come
    // before 9,5 and the wrong order would be accepted.
    const QList<SCase> cases{
        {QStringLiteral("2,5"), QStringLiteral("9,5"), QStringLiteral("10,25"), QStringLiteral("15.03.2024"),
         QStringLiteral("read=2.5 ")},
        {QStringLiteral("12,50"), QString(), QString(), QString(), QStringLiteral("read=12.5 ")},
        {QStringLiteral("999,99"), QString(), QString(), QString(), QStringLiteral("read=999.99 ")},
        {QStringLiteral("1.000,5"), QString(), QString(), QString(), kTooLarge},
        {QStringLiteral("1,5"), QString(), QString(), QString(), kTooSmall},
        {QStringLiteral("12.5"), QString(), QString(), QString(), kUnreadableAmount},
        {QStringLiteral("5"), QStringLiteral("10,25"), QStringLiteral("9,5"), QString(), kWrongOrder},
        {QStringLiteral("5"), QString(), QString(), QStringLiteral("2024-03-15"), kUnreadableDelivery},
        {QStringLiteral("5"), QString(), QString(), QStringLiteral("15.12.2023"), kTooEarly},
    };
    // The check inside is an EXPECT, so one failing case doesn't keep the later ones from running;
    // the output names its values.
    for (const SCase& c : cases) {
        const QMap<QString, QString> values{{QStringLiteral("amount"), c.amount},
                                            {QStringLiteral("low"), c.low},
                                            {QStringLiteral("high"), c.high},
                                            {QStringLiteral("delivery"), c.delivery}};
        const SHttpResponse answer = HttpRequest(server.Port(), "POST", target,
                                                 {{"Content-Type", "application/x-www-form-urlencoded"}},
                                                 FormBody(FilledFields(page, values)));
        EXPECT_TRUE(answer.Text().contains(c.expected))
            << c.amount.toStdString() << " " << c.low.toStdString() << "<" << c.high.toStdString() << ": "
            << answer.Text().toStdString();
    }
    BvnResetSettings();
}

// The suite name is an alias of the shared fixture, and each alias needs its own instantiation.
// The parameter reaches the form builder through GetParam, and the lambda makes the test names end
// in Table for false and Positioned for true.
INSTANTIATE_TEST_SUITE_P(Layouts, LocaleNumbersEndToEndTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Positioned" : "Table"; });

// One browser run covers two ways a date gets into a field: arrival is filled in by the page
// itself, birthday is picked in the calendar. Each is checked as shown and in its mirror, then
// both again on the thank-you page and in the data file. It generates and starts the server
// itself, since Serve belongs to the fixture with the layout parameter.
TEST_F(ClientScriptsEndToEndTest, CalendarWritesTheDateInTheFormsCulture)
{
    CColorFactoryScope colors;
    std::unique_ptr<CFormData> form = BuildBookingForm();
    CServerInstallSettings install;
    // The output folder is used again at the end, to read the data file the processor wrote below
    // it.
    const QString site = m_out;
    const QString errors = GenerateForm(form.get(), &install, site, 2);
    ASSERT_TRUE(errors.isEmpty()) << errors.toStdString();
    CPhpServer& server = *m_server;
    const QString started = server.Start();
    ASSERT_TRUE(started.isEmpty()) << started.toStdString();

    QJsonObject plan;
    plan[QStringLiteral("chromium")] = QStringLiteral(BVN_E2E_CHROMIUM);
    plan[QStringLiteral("url")] = server.Url(QStringLiteral("booking.php"));
    // The folder macro has to expand to a string literal, since it is joined with the file name at
    // compile time.
    plan[QStringLiteral("picture")] = QStringLiteral(BVN_E2E_PICTURES "/calendar-open.png");
    plan[QStringLiteral("field")] = QStringLiteral("birthday");
    plan[QStringLiteral("year")] = QStringLiteral("1990");
    // Months count from 0 here, so 2 must come back as "Mär" in the calendar, 03 in the picked
    // value and 03 in its mirror.
    plan[QStringLiteral("month")] = 2; // March
    plan[QStringLiteral("day")] = QStringLiteral("15");
    plan[QStringLiteral("smartField")] = QStringLiteral("arrival");
    plan[QStringLiteral("submit")] = QStringLiteral("[name=\"Submit\"]");
    const QJsonObject result = RunBrowserScript(QStringLiteral(BVN_E2E_CALENDAR_BROWSER_SCRIPT), plan,
                                                m_dir.filePath(QStringLiteral("calendar-plan.json")));
    ASSERT_FALSE(result.isEmpty()) << server.Log();

    // The expected day is worked out from the clock of the test's machine, where the PHP server
    // runs too. QDate carries over month and year ends: on 30 December it gives 1 January.
    const QDate arrival = QDate::currentDate().addDays(2);
    EXPECT_EQ(result.value(QStringLiteral("smartValue")).toString(),
              arrival.toString(QStringLiteral("dd.MM.yyyy")));
    // The mirror holds the same day as the visible field, but in ISO form with the year first,
    // whatever the culture of the form.
    EXPECT_EQ(result.value(QStringLiteral("smartMirror")).toString(), arrival.toString(Qt::ISODate));
    // The German week begins on Monday, so a calendar that ignored the culture and started on
    // Sunday would fail here.
    EXPECT_EQ(result.value(QStringLiteral("firstWeekDay")).toString(), QStringLiteral("Mo"));
    const QJsonArray years = result.value(QStringLiteral("years")).toArray();
    // The first and last entries are read next, so the list must not be empty.
    ASSERT_FALSE(years.isEmpty());
    EXPECT_EQ(years.first().toString(), QStringLiteral("1940"));
    EXPECT_EQ(years.last().toString(), QStringLiteral("2020"));
    EXPECT_EQ(result.value(QStringLiteral("monthName")).toString(), QStringLiteral("Mär"));
    // The same pick in its two writings: 15.03.1990 for the visitor and 1990-03-15 in the mirror.
    EXPECT_EQ(result.value(QStringLiteral("pickedValue")).toString(), QStringLiteral("15.03.1990"));
    EXPECT_EQ(result.value(QStringLiteral("pickedMirror")).toString(), QStringLiteral("1990-03-15"));
    EXPECT_TRUE(result.value(QStringLiteral("pageErrors")).toArray().isEmpty())
        << QJsonDocument(result.value(QStringLiteral("pageErrors")).toArray()).toJson().toStdString();

    // The server's date rule took the arrival; the data file has both dates
    // as the visitor saw them.
    const QString expectedText =
        arrival.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" / 15.03.1990");
    EXPECT_TRUE(result.value(QStringLiteral("finalText")).toString().contains(expectedText))
        << result.value(QStringLiteral("finalText")).toString().toStdString() << server.Log();
    // The whole table is compared: a header row with the field names and exactly one data row, so
    // a second record from the same submit would fail as well.
    EXPECT_EQ(
        ParseCsv(QString::fromUtf8(ReadBytes(site + QStringLiteral("/formdata/booking.csv")))),
        (QList<QStringList>{{QStringLiteral("arrival"), QStringLiteral("birthday")},
                            {arrival.toString(QStringLiteral("dd.MM.yyyy")), QStringLiteral("15.03.1990")}}));
    BvnResetSettings();
}

// A form with a name, a captcha and the submit button, in either layout.
std::unique_ptr<CFormData> BuildCaptchaForm(bool positioned)
{
    // The tests open anfrage.php, named after this form.
    auto form = genfixtures::NewForm(QStringLiteral("anfrage"), positioned, true);
    CFormData* f = form.get();
    if (positioned)
        f->GetPageContainer()->GetCreatePage(0)->SetPageSize(560, 360);
    f->SetWhen2Validate(eValidateOnSubmit);
    const int page = positioned ? 0 : -1;
    AddCaptionedField(f, eTextBox, QStringLiteral("name"), QStringLiteral("Name"), 20);
    // The captcha's area ends at y 190 and the button starts at 200. With so little room between
    // them, a line that grows or moves down soon reaches the button, which the picture test
    // checks. The name captcha also returns in the ids both captcha tests hand to the browser
    // script.
    genfixtures::AddElement(f, eCaptcha, QStringLiteral("captcha"), 150, 60, 350, 190, page);
    genfixtures::AddButton(f, eSubmitButton, QStringLiteral("Submit"), QStringLiteral("Senden"), 150, 200,
                           page);
    f->InitVisualStyleForAllElements();
    CServerSideData* data = f->GetServerSideData();
    data->SetFormProcessingOptions(0, 0, 0, 0);
    // The tests look for "Danke," up to the comma, so the check doesn't depend on what the name
    // field holds.
    data->SetThankYouPage(
        eThankYouPageContent,
        QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"/><title>Danke</title>"
                       "</head><body><p id=\"thanks\">Danke, %name%</p></body></html>\n"));
    return form;
}

using CaptchaEndToEndTest = CLayoutsEndToEndTest;

// Three wrong codes use the picture's code up: the page shows a new picture
// at once, whose code then passes; the refresh line stays clear of the
// submit button while the message is shown.
TEST_P(CaptchaEndToEndTest, UsedUpCodeBringsANewPicture)
{
    // Has to outlive the form and is therefore declared first; locals are destroyed in reverse
    // order.
    CColorFactoryScope colors;
    std::unique_ptr<CFormData> form = BuildCaptchaForm(GetParam());
    ASSERT_NO_FATAL_FAILURE(Serve(form.get()));
    CPhpServer& server = *m_server;

    QJsonObject plan;
    plan[QStringLiteral("chromium")] = QStringLiteral(BVN_E2E_CHROMIUM);
    plan[QStringLiteral("url")] = server.Url(QStringLiteral("anfrage.php"));
    plan[QStringLiteral("locale")] = QStringLiteral("de-DE");
    // The code is held in the server's session, so the script is given the folder of the session
    // files along with the names of the inputs.
    plan[QStringLiteral("sessionFolder")] = server.SessionFolder();
    plan[QStringLiteral("image")] = QStringLiteral("img_captcha");
    plan[QStringLiteral("input")] = QStringLiteral("bvn_captcha_captcha");
    plan[QStringLiteral("keyInput")] = QStringLiteral("bvn_captcha_captcha_k");
    plan[QStringLiteral("submit")] = QStringLiteral("[name=\"Submit\"]");
    // The number of entries matters: the third wrong code is the one that must bring the new
    // picture, and the size check on tries below expects three.
    plan[QStringLiteral("wrong")] =
        QJsonArray{QStringLiteral("WRONG1"), QStringLiteral("WRONG2"), QStringLiteral("WRONG1X")};
    // The layout is part of the file name, so the run for one layout doesn't overwrite the picture
    // of the other.
    plan[QStringLiteral("picture")] =
        QStringLiteral(BVN_E2E_PICTURES "/captcha-renewed-%1.png")
            .arg(GetParam() ? QStringLiteral("positioned") : QStringLiteral("table"));
    const QJsonObject result = RunBrowserScript(QStringLiteral(BVN_E2E_CAPTCHA_BROWSER_SCRIPT), plan,
                                                m_dir.filePath(QStringLiteral("captcha-plan.json")));
    ASSERT_FALSE(result.isEmpty()) << server.Log();
    EXPECT_EQ(result.value(QStringLiteral("error")).toString(), QString()) << server.Log();
    EXPECT_TRUE(result.value(QStringLiteral("pageErrors")).toArray().isEmpty())
        << QJsonDocument(result.value(QStringLiteral("pageErrors")).toArray()).toJson().toStdString();
    const QJsonArray tries = result.value(QStringLiteral("tries")).toArray();
    ASSERT_EQ(tries.size(), 3);
    // Each entry of tries is itself a list of messages; it is turned into JSON text so that one
    // search covers the whole list.
    EXPECT_TRUE(QJsonDocument(tries.at(0).toArray()).toJson().contains("The code does not match"))
        << QJsonDocument(tries).toJson().toStdString();
    // The default of -1 keeps a missing "posts" entry from passing as zero.
    EXPECT_EQ(result.value(QStringLiteral("posts")).toInt(-1), 0)
        << "the wrong codes are stopped in the page";
    EXPECT_TRUE(result.value(QStringLiteral("renewed")).toBool())
        << "a new picture after the third wrong code";
    // The input has to be empty once the picture is renewed, so that the old wrong code isn't left
    // beside a new picture.
    EXPECT_EQ(result.value(QStringLiteral("typedAfter")).toString(), QString());
    EXPECT_FALSE(result.value(QStringLiteral("code")).toString().isEmpty()) << "the new picture has a code";
    EXPECT_TRUE(result.value(QStringLiteral("finalText")).toString().contains(QStringLiteral("Danke,")))
        << result.value(QStringLiteral("finalText")).toString().toStdString() << server.Log();

    const QJsonObject refresh = result.value(QStringLiteral("refreshBox")).toObject();
    const QJsonObject submit = result.value(QStringLiteral("submitBox")).toObject();
    const QRectF refreshRect(refresh.value(QStringLiteral("x")).toDouble(),
                             refresh.value(QStringLiteral("y")).toDouble(),
                             refresh.value(QStringLiteral("width")).toDouble(),
                             refresh.value(QStringLiteral("height")).toDouble());
    const QRectF submitRect(
        submit.value(QStringLiteral("x")).toDouble(), submit.value(QStringLiteral("y")).toDouble(),
        submit.value(QStringLiteral("width")).toDouble(), submit.value(QStringLiteral("height")).toDouble());
    // If the box were missing, its numbers would all read as 0 and a rectangle without size
    // intersects nothing, so the next check would pass without having compared anything.
    ASSERT_FALSE(refreshRect.isEmpty());
    // Rectangles that merely touch don't intersect: a refresh line ending at y 200 above a button
    // starting at 200 still passes.
    EXPECT_FALSE(refreshRect.intersects(submitRect))
        << "refresh line " << refreshRect.y() << "+" << refreshRect.height() << ", button " << submitRect.y();
    BvnResetSettings();
}

// Back to the form from another page: the page is fetched anew with a new
// captcha, and its right code goes through (the page keeps the copy the
// server gave it, whose session holds the code, not its history entry's).
TEST_P(CaptchaEndToEndTest, BackToThePageTakesItsRightCode)
{
    CColorFactoryScope colors;
    std::unique_ptr<CFormData> form = BuildCaptchaForm(GetParam());
    ASSERT_NO_FATAL_FAILURE(Serve(form.get()));
    CPhpServer& server = *m_server;
    // The other page is put into the served folder, so the same server delivers it, and it has to
    // exist before the browser run begins.
    ASSERT_TRUE(WriteBytes(m_out + QStringLiteral("/away.html"),
                           "<!DOCTYPE html><html><head><title>Away</title></head><body>Away</body></html>"));

    QJsonObject plan;
    plan[QStringLiteral("chromium")] = QStringLiteral(BVN_E2E_CHROMIUM);
    // Selects the other course of the same browser script; the picture test leaves this entry out.
    // No wrong codes or image id are passed here.
    plan[QStringLiteral("mode")] = QStringLiteral("back");
    plan[QStringLiteral("url")] = server.Url(QStringLiteral("anfrage.php"));
    plan[QStringLiteral("away")] = server.Url(QStringLiteral("away.html"));
    plan[QStringLiteral("locale")] = QStringLiteral("de-DE");
    plan[QStringLiteral("sessionFolder")] = server.SessionFolder();
    plan[QStringLiteral("input")] = QStringLiteral("bvn_captcha_captcha");
    plan[QStringLiteral("keyInput")] = QStringLiteral("bvn_captcha_captcha_k");
    plan[QStringLiteral("submit")] = QStringLiteral("[name=\"Submit\"]");
    const QJsonObject result = RunBrowserScript(QStringLiteral(BVN_E2E_CAPTCHA_BROWSER_SCRIPT), plan,
                                                m_dir.filePath(QStringLiteral("captcha-back-plan.json")));
    ASSERT_FALSE(result.isEmpty()) << server.Log();
    EXPECT_EQ(result.value(QStringLiteral("error")).toString(), QString()) << server.Log();
    EXPECT_TRUE(result.value(QStringLiteral("pageErrors")).toArray().isEmpty())
        << QJsonDocument(result.value(QStringLiteral("pageErrors")).toArray()).toJson().toStdString();
    // One load for the first visit and one after going back. A count of 1 would mean the browser
    // had shown its kept copy without asking the server.
    EXPECT_EQ(result.value(QStringLiteral("formLoads")).toInt(), 2) << "Back fetches the page anew";
    // The right code must be accepted at the first submit after going back; if it isn't, the
    // messages the page showed are printed.
    EXPECT_TRUE(result.value(QStringLiteral("sent")).toBool())
        << QJsonDocument(result.value(QStringLiteral("messages")).toArray()).toJson().toStdString();
    EXPECT_TRUE(result.value(QStringLiteral("finalText")).toString().contains(QStringLiteral("Danke,")))
        << result.value(QStringLiteral("finalText")).toString().toStdString() << server.Log();
    BvnResetSettings();
}

// Runs both captcha tests in each layout, so four tests in all, named like those of the number
// suite above.
INSTANTIATE_TEST_SUITE_P(Layouts, CaptchaEndToEndTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Positioned" : "Table"; });

} // namespace
