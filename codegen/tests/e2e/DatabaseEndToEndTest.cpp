// Generated forms that keep their submissions in a database, end to end: a
// private MariaDB server (runtime/tests/db_server.php), forms generated with
// the build tree's installation files and served by PHP's built-in server,
// driven over plain HTTP and in Debian's Chromium. What a person gets is
// checked: the table's columns and rows, the pages' texts, the lists' items,
// the resume link's page, the administration page's grid and export.

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageAuthenticationCode>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>
#include <QUrlQuery>
#include <gtest/gtest.h>

#include <memory>
#include <tuple>

#include "ColorFactoryScope.h"
#include "DatabaseSettings.h"
#include "EndToEndSupport.h"
#include "FileUpload.h"
#include "FormData.h"
#include "FormLocale.h"
#include "FormPages.h"
#include "FormSecurity.h"
#include "GenerationFixtures.h"
#include "HandlingOptions.h"
#include "InstallSettings.h"
#include "ListElements.h"
#include "ScriptgenTestSupport.h"
#include "ServerSideData.h"
#include "Validation.h"
#include "filetestutils.h"
#include "qtprinters.h"
#include "testsettings.h"

namespace {

using namespace e2e;

const QString kAdminUser = QStringLiteral("owner");
const QString kAdminPassword = QStringLiteral("Adm1n pass");
const QString kUniqueMessage = QStringLiteral("This e-mail is registered already");
const QString kCityMessage = QStringLiteral("Please enter your city");
// One item per line: the label, then optionally the value it posts and the word "selected". Green
// therefore shows "Green", posts "green" and starts chosen, while Red has no value of its own.
const QString kColors = QStringLiteral("Red\nGreen,green,selected\nBlue\n");
const QString kKinds = QStringLiteral("Fruit\nVegetable,Vegetable,selected\n");
// A cascaded list has one group for each value of its parent: the value with ">" and then the
// group's items in braces. The group names must match the values in kKinds. With Vegetable chosen
// there, the page starts with Leek and Carrot.
const QString kFood =
    QStringLiteral("Fruit>\n{\nApple\nPear,pear,selected\n}\nVegetable>\n{\nLeek\nCarrot\n}\n");
const QString kToppings = QStringLiteral("Cheese\nHam,ham,selected\nOlives\n");
// Texts that would change a statement built from them, and texts a page
// would run as markup.
const QStringList kHostile = {
    QStringLiteral("x' OR '1'='1"),
    QStringLiteral("a'; DROP TABLE T_shop; --"),
    QStringLiteral("back\\' slash"),
    QStringLiteral("100% _wild_"),
    QStringLiteral("nul") + QChar(0) + QStringLiteral("byte"),
    QStringLiteral("four \U0001F600 bytes"),
};
// Used as a name, a comment, a list item and even a column name. If a page ran it as markup it
// would open a dialog, which is why the browser checks below expect no dialogs at all.
const QString kImageTag = QStringLiteral("<img src=x onerror=alert(1)>");
// Closes a script element early if it is written into one unescaped, then opens another of its
// own.
const QString kScriptBreak = QStringLiteral("</script><script>alert(2)</script>");

// Adds a list whose items are served from the database and returns it for further settings. The
// type must be one whose element class derives from CDropdownList, because the cast is unchecked.
// A multi-select box is made 80 high and a drop-down list 22, so a caller has to leave that much
// room before the next element.
CDropdownList* AddServerList(CFormData* form, EElementType type, const QString& name, const QString& items,
                             int top)
{
    auto* list = static_cast<CDropdownList*>(
        genfixtures::AddElement(form, type, name, 150, top, 350, top + (type == eMultiSelectBox ? 80 : 22)));
    list->SetCaption(name);
    list->SetLoadFromDB(true);
    list->SetItems(items);
    return list;
}

// The form keeps its submissions in the database, logs, and thanks the
// visitor with a page that holds more after its heading.
CServerSideData* KeepInDatabase(CFormData* f, const QString& thanksMore)
{
    CServerSideData* data = f->GetServerSideData();
    data->SetFormProcessingOptions(0, 0, 0, 0);
    data->EnableLogging(1);
    data->EnableSimpleDB(1);
    // The extra markup goes right after the heading and inside the body. Tests recognise an
    // accepted submission by the words "Thank you", so the heading has to keep them.
    data->SetThankYouPage(
        eThankYouPageContent,
        QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"/><title>Thanks</title>"
                       "</head><body><h1>Thank you</h1>") +
            thanksMore + QStringLiteral("</body></html>\n"));
    return data;
}

// One page in the table layout: the fields of the submissions table, an
// e-mail that must be unique, and lists from the database (one cascaded on
// another, a multi-select box, and a list and a multi-select box that copy
// another's items).
std::unique_ptr<CFormData> BuildShopForm(bool withPhone)
{
    auto form = genfixtures::NewForm(QStringLiteral("shop"), false, true);
    CFormData* f = form.get();
    // Dates are typed and posted in this format. "24.12.2026" must reach the DATE column as
    // 2026-12-24, and "31.02.2026" is no date at all.
    f->GetLocaleInfoW()->SetDateFormatEx(QStringLiteral("dd.MM.yyyy"));
    genfixtures::AddTextBox(f, QStringLiteral("name"), QStringLiteral("Name"), 150, 20);
    CTextBox* email = genfixtures::AddTextBox(f, QStringLiteral("email"), QStringLiteral("E-mail"), 150, 50);
    CValidationContainer* rules = email->GetValidationContainer();
    // AddValidation returns the index of the new rule, which GetAt turns into the rule whose
    // message is set. This rule is also what lets the page ask the server about "email"; a field
    // without it gets a 403 for the same question.
    rules->GetAt(rules->AddValidation(eValidationUniqueField, email))->SetErrorString(kUniqueMessage);
    genfixtures::AddTextBox(f, QStringLiteral("quantity"), QStringLiteral("Quantity"), 150, 80);
    // Each tuple gives the bottom edge, and the top lies 22 above it: price reaches from 110 to
    // 132, and delivery from 212 to 234. The phone field of the second variant then fits in at
    // 240.
    for (const auto& [type, name, caption, bottom] : {std::tuple{eDecimalField, "price", "Price", 132},
                                                      std::tuple{eMultilineText, "comments", "Comments", 200},
                                                      std::tuple{eDatePicker, "delivery", "Delivery", 234}})
        genfixtures::AddElement(f, type, QLatin1String(name), 150, bottom - 22, 330, bottom)
            ->SetCaption(QLatin1String(caption));
    // The only field that differs between the two variants. It is added here and again as a column
    // below, so that generating the second variant meets a table made by the first.
    if (withPhone)
        genfixtures::AddTextBox(f, QStringLiteral("phone"), QStringLiteral("Phone"), 150, 240);
    AddServerList(f, eDropdownList, QStringLiteral("colors"), kColors, 270);
    AddServerList(f, eDropdownList, QStringLiteral("kind"), kKinds, 300);
    CDropdownList* food = AddServerList(f, eDropdownList, QStringLiteral("food"), kFood, 330);
    // Ties the groups of kFood to the value chosen in "kind". The parent is named by its element
    // name, so renaming "kind" means changing it here as well.
    food->SetCascaded(true);
    food->SetParentList(QStringLiteral("kind"));
    AddServerList(f, eMultiSelectBox, QStringLiteral("toppings"), kToppings, 360);
    // Has no items of its own: it is created with an empty text and names its source. The lists
    // test expects the source's labels in it.
    CDropdownList* copy = AddServerList(f, eDropdownList, QStringLiteral("colors2"), QString(), 450);
    copy->SetCopyFromAnotherList(true);
    copy->SetSourceList(QStringLiteral("colors"));
    CDropdownList* copiedBoxes =
        AddServerList(f, eMultiSelectBox, QStringLiteral("toppings2"), QString(), 400);
    copiedBoxes->SetCopyFromAnotherList(true);
    copiedBoxes->SetSourceList(QStringLiteral("toppings"));
    genfixtures::AddButton(f, eSubmitButton, QStringLiteral("Submit"), QStringLiteral("Send"), 150, 490);
    f->InitVisualStyleForAllElements();

    // The server puts the submission's short unique id in place of %UniqueID%. The paragraph has
    // an id of its own so that a test can read the text and compare it with the stored row.
    CServerSideData* data = KeepInDatabase(f, QStringLiteral("<p id=\"order\">Order %UniqueID%</p>"));
    CSimpleDBTable* table = data->GetSimpleDB();
    table->SetTableName(QStringLiteral("T_shop"));
    // Each column is given as name, type, length and decimals. Zero leaves the size to the
    // generator: "colors" becomes varchar(255), while "name" becomes varchar(50) and "price"
    // decimal(10,2). VisitorsIP and UniqueID are not elements of the form; the server fills them
    // in. The kind, food and toppings choices have no column here and so are not kept in the
    // table.
    CDBFieldArray* columns = table->GetDBFields();
    columns->AddField(QStringLiteral("name"), QStringLiteral("String"), 50, 0);
    columns->AddField(QStringLiteral("email"), QStringLiteral("String"), 100, 0);
    columns->AddField(QStringLiteral("quantity"), QStringLiteral("Number"), 0, 0);
    columns->AddField(QStringLiteral("price"), QStringLiteral("DECIMAL"), 10, 2);
    columns->AddField(QStringLiteral("comments"), QStringLiteral("BigText"), 0, 0);
    columns->AddField(QStringLiteral("delivery"), QStringLiteral("DATE"), 0, 0);
    columns->AddField(QStringLiteral("VisitorsIP"), QStringLiteral("String"), 45, 0);
    columns->AddField(QStringLiteral("colors"), QStringLiteral("String"), 0, 0);
    columns->AddField(QStringLiteral("UniqueID"), QStringLiteral("String"), 35, 0);
    if (withPhone)
        columns->AddField(QStringLiteral("phone"), QStringLiteral("String"), 20, 0);
    // Taken after the last element has been added, so that it describes the whole field list,
    // including the phone when there is one.
    table->SetFieldSignature(f->GetFieldListSignature());
    return form;
}

// Two pages (pages need the positioned layout): name and e-mail, then a
// required city, comments, "Save and Close" and the submit button.
std::unique_ptr<CFormData> BuildResumeForm()
{
    auto form = genfixtures::NewForm(QStringLiteral("apply"), true, true);
    CFormData* f = form.get();
    // Rules are to run when the form is submitted. The required city on page 2 may thus still be
    // empty when the visitor saves and closes.
    f->SetWhen2Validate(eValidateOnSubmit);
    CFormPageContainer* pages = f->GetPageContainer();
    // Makes sure the first page exists before the second is inserted behind it at index 1. Page
    // indexes start at 0, and the last argument of the calls below is such an index.
    pages->GetCreatePage(0);
    pages->InsertPage(1, new CFormPage);
    for (int p = 0; p < 2; ++p) {
        pages->GetPage(p)->SetPageSize(480, 260);
        pages->GetPage(p)->SetPageTitle(QStringLiteral("Step %1").arg(p + 1));
    }
    genfixtures::AddLabel(f, QStringLiteral("label_name"), QStringLiteral("Name"), QStringLiteral("name"), 20,
                          40, 0);
    genfixtures::AddTextBox(f, QStringLiteral("name"), QStringLiteral("Name"), 150, 40, 0);
    genfixtures::AddLabel(f, QStringLiteral("label_email"), QStringLiteral("E-mail"), QStringLiteral("email"),
                          20, 80, 0);
    genfixtures::AddTextBox(f, QStringLiteral("email"), QStringLiteral("E-mail"), 150, 80, 0);
    genfixtures::AddButton(f, eNextButton, QStringLiteral("next_1"), QStringLiteral("Next"), 360, 210, 0);
    genfixtures::AddLabel(f, QStringLiteral("label_city"), QStringLiteral("City"), QStringLiteral("city"), 20,
                          40, 1);
    CTextBox* city = genfixtures::AddTextBox(f, QStringLiteral("city"), QStringLiteral("City"), 150, 40, 1);
    CValidationContainer* rules = city->GetValidationContainer();
    // Saving with an empty city must not bring up this message, and the tests look for its text to
    // prove that.
    rules->GetAt(rules->AddValidation(eValidationReqdField, city))->SetErrorString(kCityMessage);
    genfixtures::AddLabel(f, QStringLiteral("label_comments"), QStringLiteral("Comments"),
                          QStringLiteral("comments"), 20, 80, 1);
    genfixtures::AddElement(f, eMultilineText, QStringLiteral("comments"), 150, 80, 400, 140, 1);
    genfixtures::AddButton(f, ePrevButton, QStringLiteral("prev_2"), QStringLiteral("Back"), 20, 210, 1);
    // The element's name is also the name the button posts. The HTTP tests press it by sending
    // "bvn_save_n_close", so the two have to stay the same.
    genfixtures::AddButton(f, eSaveAndCloseButton, QStringLiteral("bvn_save_n_close"),
                           QStringLiteral("Save and Close"), 180, 210, 1);
    genfixtures::AddButton(f, eSubmitButton, QStringLiteral("Submit"), QStringLiteral("Send"), 360, 210, 1);
    f->InitVisualStyleForAllElements();
    // Unlike the other two forms, this one does not go through KeepInDatabase. The database is
    // still needed, because a saved, unfinished form is kept in the table bvn_saved_forms.
    f->GetServerSideData()->SetFormProcessingOptions(0, 0, 0, 0);
    return form;
}

// A name and a file field; its table is the one the designer proposes (not
// set up on the database step).
std::unique_ptr<CFormData> BuildClaimForm()
{
    auto form = genfixtures::NewForm(QStringLiteral("claims"), false, true);
    CFormData* f = form.get();
    genfixtures::AddTextBox(f, QStringLiteral("name"), QStringLiteral("Name"), 150, 20);
    // No column is described for this field, so its width comes from the proposed table. The
    // upload test relies on that width being enough for a stored name of 109 characters.
    genfixtures::AddElement(f, eFileUpload, QStringLiteral("photo"), 150, 50, 350, 72)
        ->SetCaption(QStringLiteral("Photo"));
    genfixtures::AddButton(f, eSubmitButton, QStringLiteral("Submit"), QStringLiteral("Send"), 150, 90);
    f->InitVisualStyleForAllElements();
    KeepInDatabase(f, QString());
    return form;
}

// Returns what a field of the page holds, with entities decoded. Textareas are tried first,
// because their value stands between the tags and not in an attribute; the match is lazy, so it
// ends at the first closing tag, and it may span lines. Other fields are looked up among the
// parsed inputs. An absent field and an empty one both give an empty string, so a test that
// expects an empty value should first check that the field is there.
QString PageFieldValue(const QString& html, const QString& name)
{
    const QRegularExpression textarea(QStringLiteral("<textarea\\b[^>]*\\bname\\s*=\\s*['\"]") +
                                          QRegularExpression::escape(name) +
                                          QStringLiteral("['\"][^>]*>(.*?)</textarea>"),
                                      QRegularExpression::DotMatchesEverythingOption);
    const auto m = textarea.match(html);
    if (m.hasMatch())
        return HtmlUnescape(m.captured(1));
    const SHtmlForm form = ParseForm(html);
    const SInput* input = form.Find(name);
    return input ? input->value : QString();
}

// Fixture for all tests here. The base class provides the web server, the output folder and the
// temporary folder; this class adds the database and the generated form's name. A test builds a
// form, calls Generate, and only then sends requests or starts a browser, since Target and Plan
// need the form's name and the server's port. The database server is shared by the tests, whereas
// the installation settings are new for each.
class DatabaseEndToEndTest : public CServedFormTest
{
protected:
    // The base class is set up first. Dropping the tables gives each test an empty database
    // although the server process is shared. If no server is available, the failed assertion keeps
    // the test's body from running.
    void SetUp() override
    {
        CServedFormTest::SetUp();
        QString error;
        s_db = SharedMariaDb(&error);
        ASSERT_NE(s_db, nullptr) << error.toStdString();
        s_db->DropTables();
    }

    // Generates the form with the database login and the administration
    // page; starts the server the first time.
    void Generate(CFormData* form, QString* warnings = nullptr)
    {
        // Target and Plan build the script's address from this name, so it has to be set before
        // the first request.
        m_form = form->GetFormName();
        // The assertions in this method only leave the method itself. Callers therefore wrap it in
        // ASSERT_NO_FATAL_FAILURE, without which a test would go on with a form that was not
        // generated.
        ASSERT_TRUE(m_install.GetDBSettings()->SetDBSettings(s_db->Socket(), s_db->Database(), s_db->User(),
                                                             s_db->Password()));
        CAdminPageSettings* admin = m_install.GetAdminPageSettings();
        admin->EnableAdminPage(true);
        admin->SetUsername(kAdminUser);
        ASSERT_TRUE(admin->SetPassword(kAdminPassword));
        // Returns the errors as one text, which is empty on success. Warnings go to the separate
        // string, when the caller passed one, and do not fail the generation.
        const QString errors = GenerateForm(form, &m_install, m_out, 2, warnings);
        ASSERT_TRUE(errors.isEmpty()) << errors.toStdString();
        const QString script = QString::fromUtf8(ReadBytes(m_out + u'/' + m_form + QStringLiteral(".php")));
        ASSERT_TRUE(script.contains(QStringLiteral("setFormDBLogin")));
        ASSERT_FALSE(script.contains(s_db->Password())) << "the database password is written enciphered";
        // Port 0 means the server has not been started yet. A second generation in the same test
        // overwrites the files in the same folder and goes on with the running server.
        if (m_server->Port() == 0) {
            const QString error = m_server->Start();
            ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        }
    }

    // The path of the generated script with its query. An empty query adds no question mark: for
    // the shop form the result is "/shop.php", and with "a=b" it is "/shop.php?a=b".
    QByteArray Target(const QByteArray& query) const
    {
        return '/' + m_form.toUtf8() + ".php" + (query.isEmpty() ? QByteArray() : '?' + query);
    }

    // Sends one request to the generated script. The cookie header is sent only when a cookie is
    // given, and a POST is declared as a URL-encoded form, so uploads need another way. A failed
    // connection is recorded together with the server's log, but the response is still returned;
    // tests that depend on it check the status or the text themselves.
    SHttpResponse Request(const QByteArray& method, const QByteArray& query, const QByteArray& cookie = {},
                          const QByteArray& body = {})
    {
        SHeaders headers;
        if (!cookie.isEmpty())
            headers.append({QByteArray("Cookie"), cookie});
        if (method == "POST")
            headers.append({QByteArray("Content-Type"), QByteArray("application/x-www-form-urlencoded")});
        SHttpResponse response = HttpRequest(m_server->Port(), method, Target(query), headers, body);
        EXPECT_TRUE(response.error.isEmpty()) << response.error.toStdString() << m_server->Log();
        return response;
    }

    // Posts the page as a browser would: its hidden inputs, the values
    // given, and the button pressed.
    SHttpResponse PostPage(const QString& html, const QList<QPair<QString, QString>>& values,
                           const QString& button, const QByteArray& cookie = {})
    {
        // Only hidden inputs are taken over from the page; visible fields count as left empty
        // unless the caller gives a value. The list is made of pairs rather than a map because a
        // name may occur more than once, as "toppings[]" does for two ticked boxes. The button's
        // name tells the server what was pressed.
        QList<QPair<QString, QString>> fields;
        for (const SInput& input : ParseForm(html).inputs)
            if (input.type == QLatin1String("hidden") && !input.name.isEmpty())
                fields.append({input.name, input.value});
        fields += values;
        fields.append({button, QStringLiteral("x")});
        return Request("POST", QByteArray(), cookie, FormBody(fields));
    }

    // Fills in the shop form and sends it; the answer page.
    SHttpResponse SubmitShop(const QList<QPair<QString, QString>>& values)
    {
        // A new page is fetched for every submission, so each post carries that page's own hidden
        // inputs. The check is an EXPECT because a method that returns a value cannot use ASSERT.
        const SHttpResponse page = Request("GET", QByteArray());
        EXPECT_EQ(page.status, 200) << page.Text().toStdString();
        return PostPage(page.Text(), values, QStringLiteral("Submit"));
    }

    // A logged-in session of the administration page: its cookie and token.
    QPair<QByteArray, QString> LogIn()
    {
        const SAdminSession session =
            LogInToAdminPage(m_server->Port(), Target({}), kAdminUser, kAdminPassword);
        return {session.cookie, session.token};
    }

    // An answer that is not a JSON object gives an empty object. Tests therefore read numbers with
    // a default such as -1, so that a broken answer does not pass for a zero.
    QJsonObject Json(const SHttpResponse& response) const
    {
        return QJsonDocument::fromJson(response.body).object();
    }

    // Runs a browser script in a mode with more plan entries; what it saw.
    QJsonObject Browse(const QString& script, const QString& mode,
                       const QList<QPair<QString, QJsonValue>>& extra = {}) const
    {
        // The common entries go in first, then the mode and the extras, so an extra entry with the
        // same key replaces a common one. The JSON file is named after the mode, which keeps two
        // runs in one test apart.
        QJsonObject plan = Plan();
        plan.insert(QStringLiteral("mode"), mode);
        for (const auto& [key, value] : extra)
            plan.insert(key, value);
        return RunBrowserScript(script, plan, m_dir.filePath(mode + QStringLiteral(".json")));
    }

    // The entries every browser run needs: the browser, the address of the form, places for
    // pictures and downloads, and the owner's login. It needs a running server and the form's
    // name, so Generate comes first.
    QJsonObject Plan() const
    {
        QJsonObject plan;
        plan.insert(QStringLiteral("chromium"), QStringLiteral(BVN_E2E_CHROMIUM));
        plan.insert(QStringLiteral("url"), m_server->Url(m_form + QStringLiteral(".php")));
        plan.insert(QStringLiteral("pictures"), QStringLiteral(BVN_E2E_PICTURES "/database-"));
        plan.insert(QStringLiteral("downloads"), m_dir.filePath(QStringLiteral("downloads")));
        plan.insert(QStringLiteral("user"), kAdminUser);
        plan.insert(QStringLiteral("password"), kAdminPassword);
        return plan;
    }

    // Runs any statement, not just queries; some tests use it to change tables. Values come back
    // as text and NULL as a null string. Comparing with QString() does not tell NULL from an empty
    // text, since Qt treats the two as equal.
    static QList<QStringList> Rows(const QString& sql) { return s_db->Query(sql); }

    // Static because the server outlives a single test. SetUp fetches it anew each time, and
    // nothing here deletes it.
    static CMariaDbServer* s_db;

    CColorFactoryScope m_colors;
    // Keeps the login and the administration page's settings between generations in one test, so a
    // test can change just the database password and generate again.
    CServerInstallSettings m_install;
    // Empty until Generate has run.
    QString m_form;
};

CMariaDbServer* DatabaseEndToEndTest::s_db = nullptr;

TEST_F(DatabaseEndToEndTest, TableFollowsTheDesignAndKeepsItsRowsWhenAColumnIsAdded)
{
    std::unique_ptr<CFormData> form = BuildShopForm(false);
    ASSERT_NO_FATAL_FAILURE(Generate(form.get()));
    // The values are sent in the form a visitor types them. The price comes with its plain number
    // in bvn_price_parsed; the row must hold 1234.50, because the column has two decimals.
    const SHttpResponse done = SubmitShop({{QStringLiteral("name"), QStringLiteral("Ann")},
                                           {QStringLiteral("email"), QStringLiteral("ann@example.com")},
                                           {QStringLiteral("quantity"), QStringLiteral("3")},
                                           {QStringLiteral("price"), QStringLiteral("1,234.50")},
                                           {QStringLiteral("bvn_price_parsed"), QStringLiteral("1234.5")},
                                           {QStringLiteral("comments"), QStringLiteral("two\nlines")},
                                           {QStringLiteral("delivery"), QStringLiteral("24.12.2026")},
                                           {QStringLiteral("colors"), QStringLiteral("green")}});
    ASSERT_EQ(done.status, 200) << done.Text().toStdString() << m_server->Log();
    EXPECT_TRUE(done.Text().contains(QStringLiteral("Thank you"))) << done.Text().toStdString();
    // The short unique id is the one the page shows and the row keeps.
    const QString order = ElementText(done.Text(), QStringLiteral("order"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Order [2-9A-HJ-NP-Z]{8}$")).match(order).hasMatch())
        << order.toStdString();
    // Cutting off "Order " leaves the bare id, which must equal the one in the row.
    EXPECT_EQ(Rows(QStringLiteral("SELECT UniqueID FROM T_shop")),
              QList<QStringList>({{order.mid(QStringLiteral("Order ").size())}}));

    // Sorting by position makes the comparison cover the order of the columns as well as their
    // types. The first two columns are not in the design; they are added in front of the designed
    // ones.
    const QList<QStringList> columns = Rows(QStringLiteral(
        "SELECT COLUMN_NAME, COLUMN_TYPE FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() "
        "AND TABLE_NAME = 'T_shop' ORDER BY ORDINAL_POSITION"));
    const QList<QStringList> expected = {{"_bvn_record_id_", "bigint(20) unsigned"},
                                         {"_bvn_submission_time_", "datetime"},
                                         {"name", "varchar(50)"},
                                         {"email", "varchar(100)"},
                                         {"quantity", "int(11)"},
                                         {"price", "decimal(10,2)"},
                                         {"comments", "mediumtext"},
                                         {"delivery", "date"},
                                         {"VisitorsIP", "varchar(45)"},
                                         {"colors", "varchar(255)"},
                                         {"UniqueID", "varchar(35)"}};
    EXPECT_EQ(columns, expected);
    // The same row as the database holds it: the date turned round to 2026-12-24, the line break
    // in the comment kept, and the loopback address as the visitor's, since the test posts from
    // the same machine.
    EXPECT_EQ(
        Rows(QStringLiteral(
            "SELECT name, quantity, price, comments, delivery, VisitorsIP, colors FROM T_shop")),
        QList<QStringList>({{"Ann", "3", "1234.50", "two\nlines", "2026-12-24", "127.0.0.1", "green"}}));

    // The next generation has one more field: its column is added, the row stays.
    std::unique_ptr<CFormData> grown = BuildShopForm(true);
    // Tables are dropped only in SetUp, so the second form finds the table the first one filled.
    ASSERT_NO_FATAL_FAILURE(Generate(grown.get()));
    const SHttpResponse grownDone = SubmitShop({{QStringLiteral("name"), QStringLiteral("Bob")},
                                                {QStringLiteral("email"), QStringLiteral("bob@example.com")},
                                                {QStringLiteral("phone"), QStringLiteral("+49 30 1234")}});
    ASSERT_EQ(grownDone.status, 200) << grownDone.Text().toStdString() << m_server->Log();
    // Ann's row is older than the phone column and has NULL there. Sorting by the record id gives
    // the order of submission.
    EXPECT_EQ(Rows(QStringLiteral("SELECT name, phone FROM T_shop ORDER BY _bvn_record_id_")),
              QList<QStringList>({{"Ann", QString()}, {"Bob", "+49 30 1234"}}))
        << grownDone.Text().toStdString() << m_server->Log();
}

TEST_F(DatabaseEndToEndTest, HostileTextsAreStoredVerbatimAndChangeNoStatement)
{
    std::unique_ptr<CFormData> form = BuildShopForm(false);
    ASSERT_NO_FATAL_FAILURE(Generate(form.get()));
    for (const QString& text : kHostile) {
        // As the value of the list, a text none of its items offers is refused.
        const SHttpResponse refused = SubmitShop({{QStringLiteral("name"), QStringLiteral("Ann")},
                                                  {QStringLiteral("email"), QStringLiteral("ann@example.com")},
                                                  {QStringLiteral("colors"), text}});
        // The refused post stores no row, which the count at the end of this test depends on.
        EXPECT_TRUE(refused.Text().contains(QStringLiteral("Please choose one of the items the list offers.")))
            << refused.Text().toStdString();
        EXPECT_FALSE(refused.Text().contains(QStringLiteral("Thank you")));
        // Each text is accepted once as an e-mail, because the unique rule has not seen it before.
        // It also goes into the number column, where it must leave NULL: "100% _wild_" starts with
        // digits, yet 100 is not stored.
        const SHttpResponse done = SubmitShop({{QStringLiteral("name"), text},
                                               {QStringLiteral("email"), text},
                                               {QStringLiteral("comments"), text},
                                               {QStringLiteral("quantity"), text},
                                               {QStringLiteral("colors"), QStringLiteral("green")}});
        EXPECT_TRUE(done.Text().contains(QStringLiteral("Thank you"))) << done.Text().toStdString();
    }
    QList<QStringList> stored;
    // The texts are all shorter than the 50 characters of the name column, so left(50) cuts
    // nothing and the name is compared in full.
    for (const QString& text : kHostile)
        stored.append({QString(text).left(50), text, text, QString(), QStringLiteral("green")});
    EXPECT_EQ(Rows(QStringLiteral("SELECT name, email, comments, quantity, colors FROM T_shop "
                                  "ORDER BY _bvn_record_id_")),
              stored)
        << "one row per submission, every text as sent";

    // The same texts as the value and the field of the unique check, and as
    // the list name: a right answer or a refusal.
    for (const QString& text : kHostile) {
        // Percent encoding carries quotes, blanks, the NUL character and the four-byte character
        // through the query unchanged, so the server gets the very text that was stored.
        const QByteArray value = QUrl::toPercentEncoding(text);
        SHttpResponse answer = Request("GET", "bvn_check_unique=y&bvn_field=email&email=" + value);
        // "false" means the value is taken, and "true" that it is free. Adding "new" to a stored
        // text makes one that no row holds, which shows that the whole value is compared.
        EXPECT_EQ(answer.body, "false\n") << "stored: " << text.toStdString();
        answer = Request("GET", "bvn_check_unique=y&bvn_field=email&email=" + value + "new");
        EXPECT_EQ(answer.body, "true\n") << "not stored: " << text.toStdString();
        // Only fields with the unique rule may be asked about, so a text that names no such field
        // is refused. An unknown list name below is answered with 404 instead.
        EXPECT_EQ(Request("GET", "bvn_check_unique=y&bvn_field=" + value + "&email=x").status, 403);
        answer = Request("GET", "bvn_getlist=" + value);
        EXPECT_EQ(answer.status, 404) << text.toStdString();
    }

    // ... and as the grid's sort column, order and search text.
    const auto [cookie, token] = LogIn();
    for (const QString& text : kHostile) {
        const QByteArray value = QUrl::toPercentEncoding(text);
        // Column and order have to be known words, and anything else is a bad request. A search
        // text, in contrast, may be anything and has to be answered.
        EXPECT_EQ(Request("GET", "bvn_adminpage=recs&sortname=" + value, cookie).status, 400);
        EXPECT_EQ(Request("GET", "bvn_adminpage=recs&sortname=name&sortorder=" + value, cookie).status, 400);
        // Up to 100 rows fit on one page, more than the six stored here, so all matches come in a
        // single answer.
        const SHttpResponse found = Request("GET", "bvn_adminpage=recs&rp=100&query=" + value, cookie);
        ASSERT_EQ(found.status, 200) << found.Text().toStdString();
        const QJsonArray rows = Json(found).value(QStringLiteral("rows")).toArray();
        // Two things are checked: every row found holds the text in at least one cell, and one of
        // them holds exactly that text. For "100% _wild_" the first check would fail if the
        // percent sign or the underscore acted as a wildcard and brought in other rows.
        bool own = false;
        for (const QJsonValue& row : rows) {
            const QJsonArray cells = row.toObject().value(QStringLiteral("cell")).toArray();
            bool contains = false;
            for (const QJsonValue& cell : cells) {
                contains = contains || cell.toString().contains(text, Qt::CaseInsensitive);
                own = own || cell.toString() == text;
            }
            EXPECT_TRUE(contains) << "a row without " << text.toStdString();
        }
        EXPECT_TRUE(own) << "the row of " << text.toStdString();
    }
    // One row for each accepted submission. The table still exists, and neither the refused posts
    // nor the lookups added anything.
    EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM T_shop")), QList<QStringList>({{"6"}}));
}

TEST_F(DatabaseEndToEndTest, ValuesThatDoNotFitStillStoreTheRow)
{
    std::unique_ptr<CFormData> form = BuildShopForm(false);
    ASSERT_NO_FATAL_FAILURE(Generate(form.get()));
    // The name is 10 characters too long for its column, the quantity is no number, and February
    // has no 31st day.
    const SHttpResponse done = SubmitShop({{QStringLiteral("name"), QString(60, u'x')},
                                           {QStringLiteral("email"), QStringLiteral("fit@example.com")},
                                           {QStringLiteral("quantity"), QStringLiteral("a dozen")},
                                           {QStringLiteral("delivery"), QStringLiteral("31.02.2026")}});
    EXPECT_TRUE(done.Text().contains(QStringLiteral("Thank you"))) << done.Text().toStdString();
    // A text that is too long is cut to the width of its column, while a value that cannot be
    // converted becomes NULL. The rest of the row is stored all the same.
    EXPECT_EQ(Rows(QStringLiteral("SELECT name, email, quantity, delivery FROM T_shop")),
              QList<QStringList>({{QString(50, u'x'), "fit@example.com", QString(), QString()}}));
    const QString log = QString::fromUtf8(ReadBytes(m_out + QStringLiteral("/formdata/shop-log.txt")));
    // One note each for the name, the quantity and the delivery date. Fields left empty write no
    // such note, or the count would be higher.
    EXPECT_EQ(log.count(QStringLiteral("does not fit")), 3) << log.toStdString();
}

TEST_F(DatabaseEndToEndTest, UniqueEmailIsRefusedByTheServerAndByTheBrowser)
{
    std::unique_ptr<CFormData> form = BuildShopForm(false);
    ASSERT_NO_FATAL_FAILURE(Generate(form.get()));
    const QList<QPair<QString, QString>> first = {
        {QStringLiteral("name"), QStringLiteral("Ann")},
        {QStringLiteral("email"), QStringLiteral("ann@example.com")}};
    ASSERT_TRUE(SubmitShop(first).Text().contains(QStringLiteral("Thank you")));
    // The refused page comes back with the choices of the lists the page's
    // scripts fill: as script strings, their markup escaped.
    const SHttpResponse again = SubmitShop(
        first + QList<QPair<QString, QString>>{{QStringLiteral("colors"), QStringLiteral("x'</script>\\")},
                                               {QStringLiteral("toppings[]"), QStringLiteral("ham")},
                                               {QStringLiteral("toppings[]"), QStringLiteral("Olives")}});
    EXPECT_TRUE(again.Text().contains(kUniqueMessage)) << again.Text().toStdString();
    EXPECT_FALSE(again.Text().contains(QStringLiteral("Thank you")));
    EXPECT_TRUE(again.Text().contains(QStringLiteral("selected_val:'x&#039;&lt;/script&gt;\\\\'")))
        << again.Text().toStdString();
    // The two ticked boxes are joined by a line break, written as \n inside the script string. Ham
    // comes back as "ham", its own value, and Olives under its label, because it has no separate
    // value.
    EXPECT_TRUE(again.Text().contains(QStringLiteral("selected:'ham\\nOlives'")))
        << again.Text().toStdString();
    EXPECT_EQ(Request("GET", "bvn_check_unique=y&bvn_field=name&name=Ann").status, 403)
        << "a field without the rule is not checked";

    const QJsonObject seen = Browse(QStringLiteral(BVN_E2E_DB_FORM_BROWSER_SCRIPT), QStringLiteral("unique"),
                                    {{QStringLiteral("email"), QStringLiteral("ann@example.com")},
                                     {QStringLiteral("freshEmail"), QStringLiteral("cleo@example.com")}});
    // The default of -1 matters: if the browser script did not report the count, the check fails
    // instead of taking the gap for zero posts.
    EXPECT_EQ(seen.value(QStringLiteral("blockedPosts")).toInt(-1), 0) << "the remote check stops the post";
    EXPECT_TRUE(seen.value(QStringLiteral("blockedText")).toString().contains(kUniqueMessage))
        << seen.value(QStringLiteral("blockedText")).toString().toStdString();
    EXPECT_TRUE(seen.value(QStringLiteral("doneText")).toString().contains(QStringLiteral("Thank you")));
    // Ann's row comes from the HTTP post and Cleo's from the browser. The second post of Ann's
    // address left no row.
    EXPECT_EQ(Rows(QStringLiteral("SELECT email FROM T_shop ORDER BY _bvn_record_id_")),
              QList<QStringList>({{"ann@example.com"}, {"cleo@example.com"}}));
}

// A saved message written without its link's place still gives the visitor
// the link (after the message), and generation warns of the message.
TEST_F(DatabaseEndToEndTest, SavedMessageWithoutItsLinkStillGivesTheLink)
{
    std::unique_ptr<CFormData> form = BuildResumeForm();
    // The message has no {link} in it, so the link on the saved page can only have been added by
    // the server.
    form->GetFormPersistData()->SetSavedMessage(QStringLiteral("Your answers are kept for you."));
    QString warnings;
    ASSERT_NO_FATAL_FAILURE(Generate(form.get(), &warnings));
    EXPECT_TRUE(
        warnings.contains(QStringLiteral("The message shown when a visitor saves the form has no {link}")))
        << warnings.toStdString();

    const SHttpResponse first = Request("GET", QByteArray());
    const SHttpResponse second = PostPage(first.Text(),
                                          {{QStringLiteral("name"), QStringLiteral("Ida")},
                                           {QStringLiteral("email"), QStringLiteral("ida@example.com")}},
                                          QStringLiteral("next_1"));
    const SHttpResponse closed = PostPage(second.Text(), {{QStringLiteral("city"), QStringLiteral("Graz")}},
                                          QStringLiteral("bvn_save_n_close"));
    EXPECT_EQ(closed.status, 200) << m_server->Log();
    EXPECT_TRUE(closed.Text().contains(QStringLiteral("Your answers are kept for you.")))
        << closed.Text().toStdString();
    // Captures the query without its question mark, ready to be passed to Request. The key
    // consists of lower-case hexadecimal digits.
    const QRegularExpression anchor(QStringLiteral("<a href='[^']*\\?(bvn_fill_the_form=[0-9a-f]+)'"));
    const QRegularExpressionMatch link = anchor.match(closed.Text());
    // Has to stop the test: without a match the captured text is empty, and the request below
    // would merely fetch a new form.
    ASSERT_TRUE(link.hasMatch()) << closed.Text().toStdString();

    // The link brings the second page back with what was typed.
    const SHttpResponse resumed = Request("GET", link.captured(1).toUtf8());
    EXPECT_EQ(PageFieldValue(resumed.Text(), QStringLiteral("city")), QStringLiteral("Graz"))
        << resumed.Text().left(3000).toStdString();
    Rows(QStringLiteral("DELETE FROM bvn_saved_forms"));
}

TEST_F(DatabaseEndToEndTest, SaveAndCloseGivesALinkThatBringsThePageBack)
{
    std::unique_ptr<CFormData> form = BuildResumeForm();
    ASSERT_NO_FATAL_FAILURE(Generate(form.get()));

    // A made-up key shows the empty form.
    const SHttpResponse madeUp = Request("GET", "bvn_fill_the_form=" + QByteArray(32, 'a'));
    EXPECT_EQ(madeUp.status, 200);
    // The field's presence is checked first, in either style of quotes, because PageFieldValue
    // would return an empty string for an absent field too.
    EXPECT_TRUE(madeUp.Text().contains(QStringLiteral("name='name'")) ||
                madeUp.Text().contains(QStringLiteral("name=\"name\"")))
        << madeUp.Text().left(2000).toStdString();
    EXPECT_EQ(PageFieldValue(madeUp.Text(), QStringLiteral("name")), QString());

    // Over HTTP: page 1, then save and close on page 2 with the required city empty.
    // The pages keep the submission by the copy key they carry, with no cookie.
    const SHttpResponse first = Request("GET", QByteArray());
    const SHttpResponse second = PostPage(first.Text(),
                                          {{QStringLiteral("name"), QStringLiteral("Eve")},
                                           {QStringLiteral("email"), QStringLiteral("eve@example.com")}},
                                          QStringLiteral("next_1"));
    // Seeing the city field proves that "Next" led to page 2. The save below is posted from that
    // page.
    ASSERT_TRUE(second.Text().contains(QStringLiteral("name='city'"))) << second.Text().toStdString();
    const SHttpResponse closed =
        PostPage(second.Text(), {{QStringLiteral("comments"), QStringLiteral("later")}},
                 QStringLiteral("bvn_save_n_close"));
    EXPECT_EQ(closed.status, 200) << closed.Text().toStdString() << m_server->Log();
    EXPECT_TRUE(closed.Text().contains(QStringLiteral("bvn_fill_the_form="))) << closed.Text().toStdString();
    EXPECT_FALSE(closed.Text().contains(kCityMessage));
    // The record keeps the page as an index that starts at 0, so 1 stands for the second page, the
    // one the visitor saved from.
    EXPECT_EQ(Rows(QStringLiteral("SELECT page FROM bvn_saved_forms")), QList<QStringList>({{"1"}}));
    // Removes the record of the HTTP part, so that the count after the browser run covers only
    // what the browser left behind.
    Rows(QStringLiteral("DELETE FROM bvn_saved_forms"));

    const QJsonObject seen = Browse(QStringLiteral(BVN_E2E_DB_FORM_BROWSER_SCRIPT), QStringLiteral("resume"));
    EXPECT_EQ(seen.value(QStringLiteral("pageErrors")).toArray().size(), 0)
        << QJsonDocument(seen.value(QStringLiteral("pageErrors")).toArray()).toJson().toStdString();
    const QString saved = seen.value(QStringLiteral("savedText")).toString();
    EXPECT_TRUE(saved.contains(QStringLiteral("The form is saved"))) << saved.toStdString();
    EXPECT_FALSE(saved.contains(kCityMessage)) << "no rule runs when the form is saved";
    const QString link = seen.value(QStringLiteral("link")).toString();
    EXPECT_TRUE(link.contains(QStringLiteral("bvn_fill_the_form="))) << link.toStdString();
    // The angle brackets and the ampersand must come back exactly as typed, neither dropped as
    // markup nor escaped twice.
    EXPECT_EQ(seen.value(QStringLiteral("resumedComments")).toString(),
              QStringLiteral("Call me <after> 5 & later"));
    EXPECT_TRUE(seen.value(QStringLiteral("resumedOnPage2")).toBool());
    EXPECT_EQ(seen.value(QStringLiteral("resumedName")).toString(), QStringLiteral("Dana O'Neil"));
    EXPECT_EQ(seen.value(QStringLiteral("resumedEmail")).toString(), QStringLiteral("dana@example.com"));
    EXPECT_TRUE(seen.value(QStringLiteral("doneText")).toString().contains(QStringLiteral("Thank you")));
    EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM bvn_saved_forms")), QList<QStringList>({{"0"}}))
        << "the final submission removes the saved record";
    // The record only ever held the key's hash.
    const QString key = QUrlQuery(QUrl(link)).queryItemValue(QStringLiteral("bvn_fill_the_form"));
    // The made-up key at the start has the same 32 characters, so it was turned down for being
    // unknown and not for its length.
    EXPECT_EQ(key.size(), 32);
}

TEST_F(DatabaseEndToEndTest, ListsComeFromTheDatabaseAndTheOwnerEditsThem)
{
    std::unique_ptr<CFormData> form = BuildShopForm(false);
    ASSERT_NO_FATAL_FAILURE(Generate(form.get()));

    // An update without the page's token changes nothing.
    const auto [cookie, token] = LogIn();
    // The session cookie is valid here, so the refusal is due to the token alone.
    const SHttpResponse forged =
        Request("POST", "bvn_adminpage=list", cookie,
                FormBody({{QStringLiteral("bvn_list"), QStringLiteral("colors")},
                          {QStringLiteral("bvn_list_text"), QStringLiteral("Forged\n")}}));
    EXPECT_EQ(forged.status, 403);
    // The list's text is still the designed one, character for character, as the owner would see
    // it in the editor.
    EXPECT_EQ(
        Json(Request("GET", "bvn_adminpage=list&bvn_list=colors", cookie)).value(QStringLiteral("text")),
        kColors);

    const QJsonObject seen = Browse(QStringLiteral(BVN_E2E_DB_FORM_BROWSER_SCRIPT), QStringLiteral("lists"));
    // Turns a JSON array into a list of strings. An entry the browser script did not report
    // becomes an empty list, so the comparisons below fail on it.
    const auto strings = [](const QJsonValue& value) {
        QStringList list;
        for (const QJsonValue& item : value.toArray())
            list << item.toString();
        return list;
    };
    // The page shows the labels, whereas the chosen entry below is given by its value.
    EXPECT_EQ(strings(seen.value(QStringLiteral("colors"))), QStringList({"Red", "Green", "Blue"}));
    EXPECT_EQ(seen.value(QStringLiteral("colorsChosen")).toString(), QStringLiteral("green"));
    EXPECT_EQ(strings(seen.value(QStringLiteral("food"))), QStringList({"Leek", "Carrot"}))
        << "the group of the parent's chosen value";
    // After the parent changes to Fruit, the list holds only that group's items, and the group's
    // own default, "pear", is chosen.
    EXPECT_EQ(strings(seen.value(QStringLiteral("foodAfterChange"))), QStringList({"Apple", "Pear"}));
    EXPECT_EQ(seen.value(QStringLiteral("foodChosenAfterChange")).toString(), QStringLiteral("pear"));
    EXPECT_EQ(strings(seen.value(QStringLiteral("toppings"))), QStringList({"Cheese", "Ham", "Olives"}));
    EXPECT_EQ(strings(seen.value(QStringLiteral("toppingsChecked"))), QStringList({"ham"}));
    EXPECT_EQ(strings(seen.value(QStringLiteral("colors2"))), QStringList({"Red", "Green", "Blue"}))
        << "a copying list gets its source's items";
    EXPECT_EQ(strings(seen.value(QStringLiteral("toppings2"))), QStringList({"Cheese", "Ham", "Olives"}))
        << "a copying multi-select box gets its source's items";
    // The boxes' own look reaches the table layout too: a scrolling list.
    EXPECT_EQ(seen.value(QStringLiteral("toppingsScroll")).toString(), QStringLiteral("scroll"));
    EXPECT_EQ(seen.value(QStringLiteral("dialogs")).toArray().size(), 0);

    // The owner adds items through "Lists"; the form shows them on reload, as text.
    const QJsonObject edited =
        Browse(QStringLiteral(BVN_E2E_DB_ADMIN_BROWSER_SCRIPT), QStringLiteral("edit-list"),
               {{QStringLiteral("newText"),
                 kColors + QStringLiteral("Purple\n\"") + kImageTag + QStringLiteral("\"\n")}});
    // The editor must start with the text the list was designed with, since the owner's additions
    // are written behind it.
    EXPECT_EQ(edited.value(QStringLiteral("loadedText")).toString(), kColors);
    EXPECT_TRUE(edited.value(QStringLiteral("message")).toString().contains(QStringLiteral("updated")))
        << edited.value(QStringLiteral("message")).toString().toStdString();
    // The quotes put round the last item in the editor are part of the list's notation and do not
    // show up in the label. The markup between them appears as plain text.
    EXPECT_EQ(strings(edited.value(QStringLiteral("colorsAfterEdit"))),
              QStringList({"Red", "Green", "Blue", "Purple", kImageTag}));
    EXPECT_EQ(edited.value(QStringLiteral("dialogs")).toArray().size(), 0);
}

TEST_F(DatabaseEndToEndTest, SubmissionsTableSortsPagesSearchesHidesColumnsAndExports)
{
    std::unique_ptr<CFormData> form = BuildShopForm(false);
    ASSERT_NO_FATAL_FAILURE(Generate(form.get()));
    QStringList names;
    // Numbers are padded to two digits, "Buyer 01" to "Buyer 17". The search for "Buyer 1" further
    // down depends on it: it matches 10 to 17, which makes eight rows.
    for (int i = 1; i <= 17; ++i)
        names << QStringLiteral("Buyer %1").arg(i, 2, 10, QChar(u'0'));
    // These take the indexes 17, 18 and 19, which makes 20 names in all. The conditions in the
    // loop and the row numbers checked in the export depend on this order.
    names << QStringLiteral("=1+1") << kImageTag << kScriptBreak;
    // A comment typed with a right-to-left override ("Size LX" shown as
    // "Size XL").
    const QString reversed = QStringLiteral("Size \u202ELX");
    // Every submission gets its own e-mail address, because the unique rule would refuse a
    // repeated one. Row 18 has the image tag as its comment too, and row 17 the reversed text.
    for (int i = 0; i < names.size(); ++i)
        ASSERT_TRUE(SubmitShop({{QStringLiteral("name"), names[i]},
                                {QStringLiteral("email"), QStringLiteral("buyer%1@example.com").arg(i)},
                                {QStringLiteral("comments"), i == 18   ? kImageTag
                                                             : i == 17 ? reversed
                                                                       : QStringLiteral("note")}})
                        .Text()
                        .contains(QStringLiteral("Thank you")));

    // A column the owner added by hand, whose name is markup.
    Rows(QStringLiteral("ALTER TABLE T_shop ADD COLUMN `") + kImageTag + QStringLiteral("` TEXT"));
    const QJsonObject seen = Browse(QStringLiteral(BVN_E2E_DB_ADMIN_BROWSER_SCRIPT), QStringLiteral("grid"),
                                    {{QStringLiteral("search"), QStringLiteral("Buyer 1")},
                                     {QStringLiteral("hide"), QStringLiteral("comments")}});
    // A page of the grid holds 15 rows, so 20 submissions make one full page and a second with
    // five.
    EXPECT_EQ(seen.value(QStringLiteral("status")).toString(),
              QStringLiteral("Displaying 1 to 15 of 20 items"));
    EXPECT_EQ(seen.value(QStringLiteral("statusPage2")).toString(),
              QStringLiteral("Displaying 16 to 20 of 20 items"));
    // The smaller sign comes before "=" and the letters, and of the two names that start with it,
    // the one with a slash next comes before the one with an "i".
    EXPECT_EQ(seen.value(QStringLiteral("firstNameAscending")).toString(),
              QStringLiteral("</script><script>alert(2)</script>"))
        << "sorted by name, ascending: markup is text";
    EXPECT_EQ(seen.value(QStringLiteral("searchStatus")).toString(),
              QStringLiteral("Displaying 1 to 8 of 8 items"));
    EXPECT_TRUE(seen.value(QStringLiteral("cells")).toArray().contains(kImageTag));
    EXPECT_TRUE(seen.value(QStringLiteral("cells")).toArray().contains(kScriptBreak));
    // The reversed comment shows as typed, its override kept inside its
    // cell: every cell isolates its direction and takes it from its text.
    EXPECT_TRUE(seen.value(QStringLiteral("cells")).toArray().contains(reversed));
    const QJsonArray directions = seen.value(QStringLiteral("cellDirections")).toArray();
    // One entry per cell, so the loop below cannot pass just because some cells were not reported.
    EXPECT_EQ(directions.size(), seen.value(QStringLiteral("cells")).toArray().size());
    for (const QJsonValue& direction : directions)
        EXPECT_EQ(direction.toString(), QStringLiteral("isolate auto"));
    EXPECT_TRUE(seen.value(QStringLiteral("selectorOptions")).toArray().contains(QStringLiteral("comments")));
    EXPECT_TRUE(seen.value(QStringLiteral("selectorOptions")).toArray().contains(kImageTag));
    EXPECT_TRUE(seen.value(QStringLiteral("selectorLabels")).toArray().contains(kImageTag));
    EXPECT_TRUE(seen.value(QStringLiteral("headers")).toArray().contains(kImageTag));
    // The default is true, so a report without this entry counts as a visible column and fails.
    EXPECT_FALSE(seen.value(QStringLiteral("hiddenVisible")).toBool(true)) << "the column is hidden";
    EXPECT_FALSE(seen.value(QStringLiteral("hiddenVisibleAfterReload")).toBool(true))
        << "the hidden column stays hidden after a reload";
    EXPECT_EQ(seen.value(QStringLiteral("dialogs")).toArray().size(), 0);
    EXPECT_EQ(seen.value(QStringLiteral("pageErrors")).toArray().size(), 0)
        << QJsonDocument(seen.value(QStringLiteral("pageErrors")).toArray()).toJson().toStdString();

    const QList<QStringList> csv = ParseCsv(seen.value(QStringLiteral("csv")).toString());
    // A header line and 20 rows. It has to stop the test if it fails, because the lines below
    // index into the list.
    ASSERT_EQ(csv.size(), 21);
    // ALTER TABLE puts a new column at the end, so the one added by hand is the last in the
    // header.
    EXPECT_EQ(csv[0].last(), kImageTag);
    // Columns are counted from 0, and the record id and the submission time come before the
    // designed ones.
    EXPECT_EQ(csv[0].value(2), QStringLiteral("name"));
    EXPECT_EQ(csv[18].value(2), QStringLiteral("'=1+1")) << "the export keeps formulas as text";
    EXPECT_EQ(csv[19].value(2), kImageTag);
}

// A visitor's file name of 66 characters with blanks is stored in 109. With
// the table the designer proposes the name is kept whole; with a table an
// earlier version made, whose column holds 100 characters, the grid tells
// the owner what to change. Either way the owner opens each file from its
// row in Chromium, under the name its visitor gave (isolated, whatever its
// direction), and the export with "Include file uploads" holds them all.
TEST_F(DatabaseEndToEndTest, EveryUploadOpensFromItsRowWithTheProposedTableAndAnOlderOne)
{
    // One long name with blanks and several dots, and one that is written from right to left. The
    // contents differ, so a link that opens the wrong file is noticed.
    const QList<QPair<QString, QByteArray>> sent = {
        {QStringLiteral("Screenshot 2024-05-12 at 10.15.32 AM - quarterly budget review.png"), "first file"},
        {QStringLiteral(
             "\u062a\u0642\u0631\u064a\u0631 \u0627\u0644\u0645\u0628\u064a\u0639\u0627\u062a 2024.pdf"),
         "second file"},
    };
    for (const bool older : {false, true}) {
        SCOPED_TRACE(older ? "a table of an earlier version" : "the proposed table");
        // SetUp runs only once for both passes, so the second pass has to clear the first one's
        // table itself. Otherwise the CREATE TABLE below would fail on the existing one.
        s_db->DropTables();
        std::unique_ptr<CFormData> form = BuildClaimForm();
        ASSERT_NO_FATAL_FAILURE(Generate(form.get()));
        // The old table has to be there before the first submission, so that the script meets it
        // rather than making the proposed one.
        if (older)
            Rows(QStringLiteral(
                "CREATE TABLE claims (`_bvn_record_id_` BIGINT UNSIGNED NOT NULL AUTO_INCREMENT "
                "PRIMARY KEY, `_bvn_submission_time_` DATETIME NOT NULL, `name` VARCHAR(100) NULL, "
                "`photo` VARCHAR(100) NULL)"));
        // PostPage sends URL-encoded fields, which cannot carry a file. This loop collects the
        // hidden inputs in the same way but sends them as multipart.
        for (const auto& [fileName, content] : sent) {
            const SHttpResponse page = Request("GET", QByteArray());
            QList<QPair<QString, QString>> fields;
            for (const SInput& input : ParseForm(page.Text()).inputs)
                if (input.type == QLatin1String("hidden") && !input.name.isEmpty())
                    fields.append({input.name, input.value});
            fields.append({QStringLiteral("name"), QStringLiteral("Ann")});
            fields.append({QStringLiteral("Submit"), QStringLiteral("x")});
            // Filled by MultipartBody. The header has to name the same boundary that separates the
            // parts of the body, so the two belong together.
            QByteArray type;
            const QByteArray body =
                MultipartBody(fields, {{QStringLiteral("photo"), fileName, content}}, &type);
            const SHttpResponse done =
                HttpRequest(m_server->Port(), "POST", Target({}), {{QByteArray("Content-Type"), type}}, body);
            ASSERT_TRUE(done.Text().contains(QStringLiteral("Thank you")))
                << done.Text().toStdString() << m_server->Log();
        }
        const QList<QStringList> photos =
            Rows(QStringLiteral("SELECT photo FROM claims ORDER BY _bvn_record_id_"));
        ASSERT_EQ(photos.size(), 2);
        // In the older table the stored name is cut at the column's 100 characters. The link is
        // nevertheless expected to show the full name and open the file.
        EXPECT_EQ(photos[0].value(0).size(), older ? 100 : 109) << photos[0].value(0).toStdString();

        const QJsonObject seen =
            Browse(QStringLiteral(BVN_E2E_DB_ADMIN_BROWSER_SCRIPT), QStringLiteral("files"));
        const std::string dump = QJsonDocument(seen).toJson().toStdString();
        // Checked before the rest, because entries absent from a failed run read as empty arrays
        // and some of the checks below would then pass.
        ASSERT_FALSE(seen.contains(QStringLiteral("error"))) << dump;
        EXPECT_TRUE(seen.value(QStringLiteral("pageErrors")).toArray().isEmpty()) << dump;
        const QString notice = seen.value(QStringLiteral("notice")).toString();
        // The notice names the column and its width and gives the change to make. With the
        // proposed table there must be none.
        if (older) {
            EXPECT_TRUE(notice.contains(QStringLiteral("The database column 'photo' holds 100 characters")) &&
                        notice.contains(QStringLiteral("MODIFY `photo` VARCHAR(255)")))
                << dump;
        } else {
            EXPECT_TRUE(notice.isEmpty()) << dump;
        }
        // The newest row first.
        const QJsonArray links = seen.value(QStringLiteral("links")).toArray();
        ASSERT_EQ(links.size(), 2) << dump;
        const QJsonArray fetched = seen.value(QStringLiteral("fetched")).toArray();
        for (int i = 0; i < 2; ++i) {
            // The grid lists the newest row first, so its row 0 belongs to the second file sent
            // and its row 1 to the first.
            const auto& [fileName, content] = sent[1 - i];
            EXPECT_EQ(links[i].toObject().value(QStringLiteral("text")).toString(), fileName);
            EXPECT_TRUE(links[i].toObject().value(QStringLiteral("isolated")).toBool()) << dump;
            EXPECT_EQ(fetched[i].toString().toUtf8(), content);
        }

        QProcess tar;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // In a plain C locale tar prints the bytes of the Arabic name as escapes, and the
        // comparison would fail. This setting makes it print the name itself.
        environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        tar.setProcessEnvironment(environment);
        tar.start(QStringLiteral("tar"),
                  {QStringLiteral("-tf"), seen.value(QStringLiteral("archivePath")).toString()});
        ASSERT_TRUE(tar.waitForFinished(60000));
        QStringList members = QString::fromUtf8(tar.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        // The order inside the archive does not matter. Sorted, "claims-db.csv" comes first, then
        // the name with a Latin start, then the Arabic one, which is the order of the expected
        // list.
        members.sort();
        // The whole list is compared, so an extra member would fail too. The files carry the names
        // the visitors gave, also where the database column had cut the stored one.
        EXPECT_EQ(members,
                  (QStringList{QStringLiteral("claims-db.csv"), QStringLiteral("uploads/") + sent[0].first,
                               QStringLiteral("uploads/") + sent[1].first}))
            << dump;
    }
}

// The owner's pages pass WCAG 2 level A, also with the grid (whose long
// notes make it scroll) and the list editor filled.
TEST_F(DatabaseEndToEndTest, AdministrationPageAndItsLoginPassTheAccessibilityCheck)
{
    std::unique_ptr<CFormData> form = BuildShopForm(false);
    ASSERT_NO_FATAL_FAILURE(Generate(form.get()));
    // Twenty repeats of a 12-character text give notes of 240 characters, long enough to make the
    // grid scroll. The e-mail addresses differ because of the unique rule.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(SubmitShop({{QStringLiteral("name"), QStringLiteral("Buyer %1").arg(i)},
                                {QStringLiteral("email"), QStringLiteral("buyer%1@example.com").arg(i)},
                                {QStringLiteral("comments"), QStringLiteral("A long note ").repeated(20)}})
                        .Text()
                        .contains(QStringLiteral("Thank you")));

    const QJsonObject seen = Browse(QStringLiteral(BVN_E2E_DB_ADMIN_BROWSER_SCRIPT), QStringLiteral("a11y"));
    const std::string dump = QJsonDocument(seen).toJson().toStdString();
    // Has to come first: a run that failed has no lists of findings, and an absent list reads as
    // an empty one, just like a page without findings.
    ASSERT_FALSE(seen.contains(QStringLiteral("error"))) << dump;
    EXPECT_TRUE(seen.value(QStringLiteral("login")).toArray().isEmpty()) << dump;
    EXPECT_TRUE(seen.value(QStringLiteral("page")).toArray().isEmpty()) << dump;
    EXPECT_TRUE(seen.value(QStringLiteral("pageErrors")).toArray().isEmpty()) << dump;
}

TEST_F(DatabaseEndToEndTest, DesignersCheckTriesTheDatabaseLogin)
{
    std::unique_ptr<CFormData> form = BuildShopForm(false);
    ASSERT_NO_FATAL_FAILURE(Generate(form.get()));
    const QString script = QString::fromUtf8(ReadBytes(m_out + QStringLiteral("/shop.php")));
    // The key that signs the designer's commands is read from the generated script, as the text
    // between the quotes, and is used in that form.
    const QByteArray key =
        QRegularExpression(QStringLiteral("setFormKey\\('([^']*)'\\)")).match(script).captured(1).toUtf8();
    ASSERT_FALSE(key.isEmpty());
    // Sends the signed command for the current time. The signature is an HMAC-SHA256 over the
    // command and the time, each followed by a line break, so the time in the query has to be the
    // very text that was signed. A new one is made on every call.
    const auto ping = [&]() {
        const QByteArray time = QByteArray::number(QDateTime::currentSecsSinceEpoch());
        const QByteArray signature =
            QMessageAuthenticationCode::hash("ping\n" + time + '\n', key, QCryptographicHash::Sha256).toHex();
        return Json(Request("GET", "bvn_app_command=ping&bvn_time=" + time + "&bvn_sig=" + signature));
    };
    EXPECT_EQ(ping().value(QStringLiteral("result")).toInt(-1), 0);

    const QString wrong = QStringLiteral("not-the-password");
    // Generate is not used for the second round because it would put the right login back. The
    // same form object is generated again, and ping goes on using the key read before, so the test
    // relies on the key staying the same.
    ASSERT_TRUE(
        m_install.GetDBSettings()->SetDBSettings(s_db->Socket(), s_db->Database(), s_db->User(), wrong));
    ASSERT_TRUE(GenerateForm(form.get(), &m_install, m_out, 2).isEmpty());
    const QJsonObject answer = ping();
    // Result 1 means the command was accepted but the login failed, in contrast to the 0 above.
    // The details pass on the database's own words.
    EXPECT_EQ(answer.value(QStringLiteral("result")).toInt(-1), 1)
        << QJsonDocument(answer).toJson().toStdString();
    EXPECT_TRUE(answer.value(QStringLiteral("details")).toString().contains(QStringLiteral("Access denied")));
    // The whole answer is searched, so the password may not turn up in any of its entries.
    EXPECT_FALSE(QJsonDocument(answer).toJson().contains(wrong.toUtf8()));
}

} // namespace
