// The calendar and locale scripts of generated pages in Debian's Chromium: a
// form in the German culture with two date fields is generated, served by
// PHP's built-in server and filled in with the calendar; the server's date
// rule then checks what the calendar wrote.

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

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
#include "ValidationKinds.h"
#include "filetestutils.h"
#include "qtprinters.h"
#include "testsettings.h"

namespace {

using namespace e2e;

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
    auto form = genfixtures::NewForm(QStringLiteral("booking"), true, true);
    CFormData* f = form.get();
    f->GetPageContainer()->GetCreatePage(0)->SetPageSize(480, 260);
    CLocaleInfo* locale = f->GetLocaleInfoW();
    locale->SetLocaleName(QStringLiteral("de-DE"));
    locale->SetDateFormatOriginal(QStringLiteral("dd.MM.yyyy"));

    CDatePicker* arrival = AddDateField(f, QStringLiteral("arrival"), QStringLiteral("Anreise"), 40);
    arrival->SetSmartInit(QStringLiteral("today + 2 days"));
    CValidationContainer* rules = arrival->GetValidationContainer();
    auto* after =
        static_cast<CValidationDateAfter*>(rules->GetAt(rules->AddValidation(eValidationDateAfter, arrival)));
    after->SetOtherDate(CValidationDateCompare::eSameDay, QString(), QString());
    after->SetErrorString(QStringLiteral("Die Anreise muss nach heute liegen"));
    CDatePicker* birthday = AddDateField(f, QStringLiteral("birthday"), QStringLiteral("Geburtstag"), 90);
    birthday->SetYearRange(QStringLiteral("1940:2020"));
    genfixtures::AddButton(f, eSubmitButton, QStringLiteral("Submit"), QStringLiteral("Senden"), 150, 200, 0);
    f->InitVisualStyleForAllElements();

    CServerSideData* data = f->GetServerSideData();
    data->SetFormProcessingOptions(0, 0, 1, 0);
    CForm2File* file = data->GetForm2File();
    file->ClearAll();
    file->AddField2Save(QStringLiteral("arrival"));
    file->AddField2Save(QStringLiteral("birthday"));
    file->SetFieldSignature(f->GetFieldListSignature());
    data->SetThankYouPage(
        eThankYouPageContent,
        QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"/><title>Danke</title>"
                       "</head><body><p id=\"thanks\">%arrival% / %birthday%</p></body></html>\n"));
    return form;
}

using ClientScriptsEndToEndTest = CServedFormTest;

TEST_F(ClientScriptsEndToEndTest, CalendarWritesTheDateInTheFormsCulture)
{
    CColorFactoryScope colors;
    std::unique_ptr<CFormData> form = BuildBookingForm();
    CServerInstallSettings install;
    const QString site = m_out;
    const QString errors = GenerateForm(form.get(), &install, site, 2);
    ASSERT_TRUE(errors.isEmpty()) << errors.toStdString();
    CPhpServer& server = *m_server;
    const QString started = server.Start();
    ASSERT_TRUE(started.isEmpty()) << started.toStdString();

    QJsonObject plan;
    plan[QStringLiteral("chromium")] = QStringLiteral(BVN_E2E_CHROMIUM);
    plan[QStringLiteral("url")] = server.Url(QStringLiteral("booking.php"));
    plan[QStringLiteral("picture")] = QStringLiteral(BVN_E2E_PICTURES "/calendar-open.png");
    plan[QStringLiteral("field")] = QStringLiteral("birthday");
    plan[QStringLiteral("year")] = QStringLiteral("1990");
    plan[QStringLiteral("month")] = 2; // March
    plan[QStringLiteral("day")] = QStringLiteral("15");
    plan[QStringLiteral("smartField")] = QStringLiteral("arrival");
    plan[QStringLiteral("submit")] = QStringLiteral("[name=\"Submit\"]");
    const QJsonObject result = RunBrowserScript(QStringLiteral(BVN_E2E_CALENDAR_BROWSER_SCRIPT), plan,
                                                m_dir.filePath(QStringLiteral("calendar-plan.json")));
    ASSERT_FALSE(result.isEmpty()) << server.Log();

    const QDate arrival = QDate::currentDate().addDays(2);
    EXPECT_EQ(result.value(QStringLiteral("smartValue")).toString(),
              arrival.toString(QStringLiteral("dd.MM.yyyy")));
    EXPECT_EQ(result.value(QStringLiteral("smartMirror")).toString(), arrival.toString(Qt::ISODate));
    EXPECT_EQ(result.value(QStringLiteral("firstWeekDay")).toString(), QStringLiteral("Mo"));
    const QJsonArray years = result.value(QStringLiteral("years")).toArray();
    ASSERT_FALSE(years.isEmpty());
    EXPECT_EQ(years.first().toString(), QStringLiteral("1940"));
    EXPECT_EQ(years.last().toString(), QStringLiteral("2020"));
    EXPECT_EQ(result.value(QStringLiteral("monthName")).toString(), QStringLiteral("Mär"));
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
    EXPECT_EQ(
        ParseCsv(QString::fromUtf8(ReadBytes(site + QStringLiteral("/formdata/booking.csv")))),
        (QList<QStringList>{{QStringLiteral("arrival"), QStringLiteral("birthday")},
                            {arrival.toString(QStringLiteral("dd.MM.yyyy")), QStringLiteral("15.03.1990")}}));
    BvnResetSettings();
}

} // namespace
