// The processor's modules of uploads, captcha, PayPal and extension modules,
// end to end: an order form generated with the build tree's installation
// files (a file field, the upload widget, a captcha, PayPal products with a
// quantity from the form, an extension module, the owner mail with the
// files, the auto-response, the data file and the table) is served by PHP's
// built-in server over the private MariaDB server, driven over plain HTTP and
// in Debian's Chromium; PayPal is a stand-in served on loopback, which the
// processor may use in test mode only. What a person gets is checked: the
// stored files and their names in the data file, the row and the mail's
// attachments, the pages' texts, the payment records and the log.

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>
#include <QUrlQuery>
#include <gtest/gtest.h>

#include <memory>

#include "CalcField.h"
#include "ColorFactoryScope.h"
#include "Conditions.h"
#include "DatabaseSettings.h"
#include "ElementRename.h"
#include "EmailSettings.h"
#include "EndToEndSupport.h"
#include "FileUpload.h"
#include "FormData.h"
#include "FormElementContainer.h"
#include "FormLocale.h"
#include "GenerationFixtures.h"
#include "HandlingOptions.h"
#include "InstallSettings.h"
#include "PayPalSettings.h"
#include "ServerSideData.h"
#include "Validation.h"
#include "ValidationKinds.h"
#include "filetestutils.h"
#include "qtprinters.h"
#include "testsettings.h"

namespace {

using namespace e2e;

// Builds order forms as form data in code, generates and serves their PHP processor, and compares
// what a visitor, the form's owner and PayPal would each get. A test calls Generate or
// GenerateOrderForm first, which also starts the server, then Open for a page and its session
// cookie. CaptchaCode, UploadToWidget and SubmitPage must work on that same page, because codes,
// pending files and hidden keys belong to one copy of the form. Results are read back from the
// output folder, the MariaDB tables, the mail folder or the hidden fields of the page that leads
// to PayPal. Browse runs similar visits in Chromium and returns what the script saw as JSON. The
// database is shared by the tests, so SetUp drops its tables.
const QString kAdminUser = QStringLiteral("owner");
const QString kAdminPassword = QStringLiteral("Adm1n pass");
const QString kOwner = QStringLiteral("owner@example.com");
const QString kMerchant = QStringLiteral("merchant@example.com");
// The widget's and the captcha's messages are compared word for word, so a changed text in the
// generator has to be changed here too. The extensions are given to the rule as "pdf,jpg" in
// BuildOrderForm, but the message lists them with a semicolon. BuildOrderForm makes no call that
// sets the limits of 2 files and 2 MB, so the two messages below also notice a change of the
// widget's own defaults.
const QString kTypeMessage = QStringLiteral("Allowed files types are: pdf;jpg");
const QString kCountMessage = QStringLiteral("You can upload only 2 files for this field");
const QString kSizeMessage = QStringLiteral("The file size should be less than 2 MB");
const QString kEmptyCode = QStringLiteral("Please input the code displayed in the image");
const QString kWrongCode = QStringLiteral("The code does not match. Please try again.");
// The form of stored uploads, which the designer's data viewer also takes
// for a file ("MakeAttachmentLink": a dot, an extension of at most four
// characters, no quotes or angle brackets).
// The visitor's name kept safe for the disk: letters, marks and digits of
// any script and "_" as they are, every other byte of its UTF-8 as "-XX".
const QRegularExpression kStoredName(
    QStringLiteral("^[0-9a-f]{16}-(?:[\\p{L}\\p{M}\\p{N}_]|-[0-9A-F]{2}){1,220}\\.[a-z0-9]{1,4}$"));

// The extension module of the fixture: it reads and changes the
// submission's values through the data handler, counts the stored uploads,
// and fills the page's name and e-mail from a row of the database.
const char kExtensionModule[] = R"(<?php
class OrderNotes extends FM_ExtensionModule
{
    public function ProcessSubmission($data)
    {
        $data->SetValue('name', $data->GetValue('name') . ' [' . count($data->GetUploadedFiles()) . ' files]');
    }

    public function LoadPageValues($data, $page)
    {
        if (!isset($_GET['customer']) || $data->GetValue('name') !== '') {
            return;
        }
        $rows = $data->GetDatabase()->Query('SELECT name, email FROM T_customer WHERE id = ?', [$_GET['customer']]);
        if ($rows) {
            $data->SetValue('name', $rows[0]['name']);
            $data->SetValue('email', $rows[0]['email']);
        }
    }
}
)";

// The PayPal stand-in: its payment page keeps and shows what it got; its
// check of a notice answers VERIFIED for a notice the test listed in
// notices/ (as PayPal does for the notices it sent), INVALID for any other.
const char kPayPalStandIn[] = R"(<?php
$body = (string)file_get_contents('php://input');
if (($_POST['cmd'] ?? '') === '_notify-validate') {
    $notice = substr($body, strlen('cmd=_notify-validate&'));
    foreach (glob(__DIR__ . '/notices/*') ?: [] as $file) {
        if (file_get_contents($file) === $notice) {
            exit('VERIFIED');
        }
    }
    exit('INVALID');
}
file_put_contents(__DIR__ . '/handoff.json', json_encode($_POST));
echo "<!DOCTYPE html><html><head><meta charset='utf-8'><title>PayPal stand-in</title></head><body>",
     "<h1>PayPal stand-in</h1><table id='fields'>";
foreach ($_POST as $name => $value) {
    echo '<tr><td>', htmlspecialchars($name), '</td><td>', htmlspecialchars((string)$value), '</td></tr>';
}
echo '</table></body></html>';
)";

// Draws a picture of one flat colour and encodes it in memory. The format is the name of a Qt
// image writer, such as "PNG" or "JPG". The size matters where a thumbnail is checked later, the
// colour nowhere.
QByteArray PictureBytes(const char* format, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(30, 120, 200));
    QByteArray bytes;
    // The buffer writes straight into the byte array, which is declared first so that it outlives
    // the buffer pointing at it.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// PayPal switched on in test mode for the merchant, paying products in euros.
CPaypalProductSettings* PayProducts(CServerSideData* data)
{
    // Works on the settings inside the given form data and hands back its product list. Callers
    // add their items through the pointer and do not delete it, so they need it only while the
    // form is alive.
    CIntegratedWebServices* services = data->GetIntegratedWebServices();
    services->EnablePaypalStd(true);
    CPaypalStdDS* paypal = services->GetPaypalStd();
    paypal->SetEmail(kMerchant);
    paypal->SetTestMode(true);
    paypal->SetCurrency(QStringLiteral("EUR"));
    // Type 1 goes with the product items added by the callers; MakeSubscription changes it to 2
    // for the subscription settings.
    paypal->SetPaymentType(1);
    return paypal->GetProductSettings();
}

// One page in the table layout: name, e-mail, the number of T-shirts, a
// photo (file field), documents (the upload widget: at most 2 files of at
// most 2 MB, pdf or jpg), the captcha and the submit button.
std::unique_ptr<CFormData> BuildOrderForm(const QString& moduleFile)
{
    // The form's name becomes the name of its files: Request asks for /order.php, DataRows reads
    // order.csv and Log reads order-log.txt. Renaming the form here means changing those helpers
    // as well.
    auto form = genfixtures::NewForm(QStringLiteral("order"), false, true);
    CFormData* f = form.get();
    f->SetWhen2Validate(eValidateOnSubmit);
    genfixtures::AddTextBox(f, QStringLiteral("name"), QStringLiteral("Name"), 150, 20);
    genfixtures::AddEmailField(f, QStringLiteral("email"), QStringLiteral("E-mail"), 150, 50);
    genfixtures::AddTextBox(f, QStringLiteral("qty"), QStringLiteral("T-shirts"), 150, 80);
    // AddElement returns the general element type, and static_cast does not check anything at run
    // time. The kind passed to it and the class in the cast have to be changed together, here and
    // for the upload widget below.
    auto* photo = static_cast<CFileElement*>(
        genfixtures::AddElement(f, eFileUpload, QStringLiteral("photo"), 150, 110, 350, 132));
    photo->SetCaption(QStringLiteral("Photo"));
    auto* docs = static_cast<CFileUploadEx*>(
        genfixtures::AddElement(f, eFileUploadEx, QStringLiteral("docs"), 150, 140, 450, 240));
    docs->SetCaption(QStringLiteral("Documents"));
    docs->Initialize();
    CValidationContainer* rules = docs->GetValidationContainer();
    // AddValidation gives the place of the new rule in the container, and GetAt turns that place
    // into the rule itself, so the extensions can be set on it.
    auto* types = static_cast<CValidationFileExtension*>(
        rules->GetAt(rules->AddValidation(eValidationFileExtension, docs)));
    types->SetExtensions(QStringLiteral("pdf,jpg"));
    // Comes after SetExtensions because the generated message lists the extensions: "pdf,jpg" has
    // to be in place for the widget to answer with kTypeMessage.
    types->GenerateErrorStringIfEmpty(docs);
    genfixtures::AddElement(f, eCaptcha, QStringLiteral("captcha"), 150, 250, 350, 380);
    genfixtures::AddButton(f, eSubmitButton, QStringLiteral("Submit"), QStringLiteral("Order"), 150, 400);
    f->InitVisualStyleForAllElements();

    CServerSideData* data = f->GetServerSideData();
    data->SetFormProcessingOptions(0, 1, 1, 1);
    data->EnableLogging(1);
    data->SetErrorEmail(QStringLiteral("errors@example.com"));
    data->EnableUploadAttachToMailToOwner(1);
    // The signature is taken from the field list, so it is read once the fields are on the form.
    // The mail, the data file and the table are each given it below; a new field therefore belongs
    // above this part, together with the other elements.
    data->SetFormToMailFieldSign(f->GetFieldListSignature());
    CEmailInfo* owner = data->GetMail2OwnerObject();
    // The three texts are sender, subject and body. Names between percent signs are filled from
    // the submission: %email% makes the visitor the sender, and %photo% and %docs% become the
    // names the visitor gave the files, not the stored ones.
    owner->SetEmailInfo(QStringLiteral("%email%"), QStringLiteral("Order from %name%"),
                        QStringLiteral("Name: %name%\nT-shirts: %qty%\nPhoto: %photo%\nDocuments: %docs%\n"));
    owner->GetEmailAddresses()->AddEmail(QStringLiteral("Owner"), kOwner);
    CEmailInfo* visitor = data->GetMail2VisitorObject();
    visitor->SetEmailInfo(QString(), QStringLiteral("Your order"),
                          QStringLiteral("Thank you, %name%.\nYour files:\n%docs%\n"));
    // These are names of fields without percent signs. The recipient's display name and address
    // are read from them, which is why a visitor's name ends up in the To header of the
    // auto-response.
    visitor->SetSingleEmail(QStringLiteral("name"), QStringLiteral("email"));
    CForm2File* file = data->GetForm2File();
    // The list is emptied first so that the file holds exactly the columns added next. Their order
    // is relied on throughout the tests: in a parsed row name is 0, email 1, qty 2, photo 3, docs
    // 4 and UniqueID 5. Insert a field in the middle and the tests that read value(3) and value(4)
    // look at the wrong cells.
    file->ClearAll();
    for (const char* field : {"name", "email", "qty", "photo", "docs", "UniqueID"})
        file->AddField2Save(QString::fromLatin1(field));
    file->SetFieldSignature(f->GetFieldListSignature());

    data->EnableSimpleDB(1);
    CSimpleDBTable* table = data->GetSimpleDB();
    table->SetTableName(QStringLiteral("T_order"));
    CDBFieldArray* columns = table->GetDBFields();
    columns->AddField(QStringLiteral("name"), QStringLiteral("String"), 100, 0);
    columns->AddField(QStringLiteral("email"), QStringLiteral("String"), 100, 0);
    columns->AddField(QStringLiteral("photo"), QStringLiteral("String"), 255, 0);
    // The column takes the names of several files in one text. The table separates them with a
    // comma and a space, the data file with a comma alone, and the upload test checks both forms.
    columns->AddField(QStringLiteral("docs"), QStringLiteral("BigText"), 0, 0);
    table->SetFieldSignature(f->GetFieldListSignature());

    CPaypalProductSettings* products = PayProducts(data);
    // The first item's quantity comes from the form and the second's is fixed. With 2 typed into
    // qty the goods cost 2 x 12.50 + 3 x 1.20 = 28.60.
    products->AddItem(QStringLiteral("T-shirt"), QStringLiteral("12.50"), QStringLiteral("%qty%"));
    products->AddItem(QStringLiteral("Sticker"), QStringLiteral("1.20"), QStringLiteral("3"));
    // The charges are shipping, tax and discount, in that order. For two T-shirts they turn 28.60
    // into 28.60 + 4.50 + 2.00 - 1.00 = 34.10, the total the payment tests expect.
    products->SetAdditionalCharges(QStringLiteral("4.50"), QStringLiteral("2.00"), QStringLiteral("1.00"));

    data->EnableExtensionModules(1);
    // SetUp has written the module's PHP file to this path before a test builds the form. The
    // module's ProcessSubmission adds the number of files to the name, which is why tests look for
    // "Ann [3 files]" or "Ann [0 files]".
    data->GetExtensionModuleContainer()->AddModule(moduleFile);
    // Shown when no payment follows or the visitor comes back from PayPal. The id "who" lets
    // ElementText read the submitted name out of the page, so a test can tell whose values it
    // shows.
    data->SetThankYouPage(
        eThankYouPageContent,
        QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"/><title>Thanks</title>"
                       "</head><body><h1>Thank you</h1><p id=\"who\">%name%</p></body></html>\n"));
    return form;
}

// The same form paying by subscription, on the condition that the visitor
// asks for the T-shirt club (qty "club").
void MakeSubscription(CFormData* form)
{
    // Changes a form built by BuildOrderForm in place and must run before Generate. The product
    // items stay in the settings; the payment type decides which of the two is sent.
    CPaypalStdDS* paypal = form->GetServerSideData()->GetIntegratedWebServices()->GetPaypalStd();
    paypal->SetPaymentType(2);
    CPaypalSubscriptionSettings* subscription = paypal->GetSubscriptionSettings();
    subscription->SetName(QStringLiteral("T-shirt club"));
    subscription->SetPrice(QStringLiteral("9.90"));
    // The pairs are a length and a unit. The hand-off turns (1, 3) into p3=1 and t3=M, one month,
    // and the trial's (2, 2) into p1=2 and t1=W, two weeks. The trial price "0" is sent as
    // a1=0.00, and the 12 repeats as src=1 with srt=12.
    subscription->SetBillingCycle(1, 3);
    subscription->SetRecurringFinite(true);
    subscription->SetRecurTimes(QStringLiteral("12"));
    subscription->SetTrial(2, 2, QStringLiteral("0"));
    // With the condition switched on, a payment is made only if it holds: qty "club" leads to
    // PayPal, while qty "2" ends on the thank-you page and records no payment.
    paypal->SetConditional(true);
    CConditionalValidation club;
    club.SetData(QStringLiteral("qty"), eCondEquals, QStringLiteral("club"));
    paypal->GetConditions()->Add(&club);
}

// A form in the culture given paying its calculated total with VAT: the
// number field "price", the text box "qty" and the calculated field "total"
// (price*qty*1.19, shown as currency), the one item's price "%total%".
std::unique_ptr<CFormData> BuildVatForm(const QString& locale)
{
    // Served as /vat.php, which Request never asks for. The test of this form works through Browse
    // and gives it the address itself.
    auto form = genfixtures::NewForm(QStringLiteral("vat"), false, true);
    CFormData* f = form.get();
    f->SetWhen2Validate(eValidateOnSubmit);
    // The locale decides how a typed price is read and how the total is written. In de-DE the
    // visitor types "12,99" and sees "15,46", in en-US "12.99" and "15.46".
    f->GetLocaleInfoW()->SetLocaleName(locale);
    genfixtures::AddElement(f, eDecimalField, QStringLiteral("price"), 150, 20, 330, 42)
        ->SetCaption(QStringLiteral("Price"));
    genfixtures::AddTextBox(f, QStringLiteral("qty"), QStringLiteral("Quantity"), 150, 50);
    auto* total = static_cast<CCalcField*>(
        genfixtures::AddElement(f, eCalcField, QStringLiteral("total"), 150, 80, 330, 102));
    total->SetCaption(QStringLiteral("Total"));
    // The formula refers to the other elements by their names, so "price" and "qty" must match the
    // names given above. For 12.99 and 1 it yields 15.4581, more digits than an amount of money
    // can have.
    total->SetFormula(QStringLiteral("price*qty*1.19"));
    total->SetCurrencyFormat(true);
    genfixtures::AddButton(f, eSubmitButton, QStringLiteral("Submit"), QStringLiteral("Order"), 150, 120);
    f->InitVisualStyleForAllElements();

    CServerSideData* data = f->GetServerSideData();
    data->SetFormProcessingOptions(0, 0, 0, 0);
    data->EnableLogging(1);
    // The item's price is the calculated field itself. The amount sent must therefore be the
    // rounded 15.46 which the page shows, and not 15.4581.
    PayProducts(data)->AddItem(QStringLiteral("Order"), QStringLiteral("%total%"), QStringLiteral("1"));
    return form;
}

// One loaded copy of the form. The cookie is the whole "name=value" text, ready for a Cookie
// header, and the HTML is a snapshot whose hidden fields hold the keys of this copy. After a
// refused post a test puts the answer's HTML in here and keeps the cookie, just as a browser goes
// on from the page it now shows.
struct SPage
{
    QByteArray cookie;
    QString html;
};

class ModulesEndToEndTest : public CServedFormTest
{
protected:
    // Prepares what a form needs before it is generated but does not start the form's server;
    // Generate does that. The order matters: the environment variable has to be set while that
    // server is not yet running, because a process gets its environment when it starts.
    void SetUp() override
    {
        CServedFormTest::SetUp();
        QString error;
        m_db = SharedMariaDb(&error);
        ASSERT_NE(m_db, nullptr) << error.toStdString();
        // The server outlives a single test, and the tests count rows in bvn_payments and T_order.
        // Rows left by an earlier test would change those counts.
        m_db->DropTables();
        m_module = m_dir.filePath(QStringLiteral("OrderNotes.php"));
        ASSERT_TRUE(WriteBytes(m_module, kExtensionModule));

        m_payPalRoot = m_dir.filePath(QStringLiteral("paypal"));
        ASSERT_TRUE(QDir().mkpath(m_payPalRoot + QStringLiteral("/notices")));
        ASSERT_TRUE(WriteBytes(m_payPalRoot + QStringLiteral("/webscr.php"), kPayPalStandIn));
        m_payPal = std::make_unique<CPhpServer>(m_payPalRoot, m_dir.filePath(QStringLiteral("paypal-work")));
        // Start returns the text of the problem, so an empty text means that it runs. The same
        // convention holds for the form's server in Generate.
        const QString started = m_payPal->Start();
        ASSERT_TRUE(started.isEmpty()) << started.toStdString();
        // The form's server inherits it; the processor takes it in test mode only.
        qputenv("BVN_PAYPAL_SANDBOX_URL", m_payPal->Url(QStringLiteral("webscr.php")).toUtf8());
    }

    void TearDown() override
    {
        qunsetenv("BVN_PAYPAL_SANDBOX_URL");
        m_payPal.reset();
        CServedFormTest::TearDown();
    }

    // Fills the install settings, writes the form's files into the output folder and makes sure
    // that they are served. A failed ASSERT leaves only this method, not the test, so callers wrap
    // it in ASSERT_NO_FATAL_FAILURE; otherwise they would go on with a form that was not written.
    void Generate(CFormData* form, QString* warnings = nullptr)
    {
        ASSERT_TRUE(m_install.GetDBSettings()->SetDBSettings(m_db->Socket(), m_db->Database(), m_db->User(),
                                                             m_db->Password()));
        m_install.GetEmailSettings()->SetFromAddress(QStringLiteral("forms@example.com"));
        CAdminPageSettings* admin = m_install.GetAdminPageSettings();
        admin->EnableAdminPage(true);
        admin->SetUsername(kAdminUser);
        ASSERT_TRUE(admin->SetPassword(kAdminPassword));
        const QString errors = GenerateForm(form, &m_install, m_out, 1, warnings);
        ASSERT_TRUE(errors.isEmpty()) << errors.toStdString();
        // Port 0 means that the server has not been started. A test may generate twice, as the
        // ones of the two locales and of the renamed field do; the second time the files are
        // replaced under the running server, which keeps its port and its sessions.
        if (m_server->Port() == 0) {
            const QString error = m_server->Start();
            ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        }
    }

    void GenerateOrderForm()
    {
        // The form data is dropped at the end of this method, as the tests using it need just the
        // generated files. A test that changes the form first calls BuildOrderForm and Generate
        // itself.
        std::unique_ptr<CFormData> form = BuildOrderForm(m_module);
        Generate(form.get());
    }

    // Sends one request to order.php and checks merely that an answer came. The status is left to
    // the caller, because several tests expect 400, 403 or 404. Nothing is remembered between
    // calls: without the cookie argument a request belongs to a new visit.
    SHttpResponse Request(const QByteArray& method, const QByteArray& query, const QByteArray& cookie = {},
                          const QByteArray& body = {},
                          const QByteArray& type = "application/x-www-form-urlencoded")
    {
        SHeaders headers;
        if (!cookie.isEmpty())
            headers.append({QByteArray("Cookie"), cookie});
        if (method == "POST")
            headers.append({QByteArray("Content-Type"), type});
        SHttpResponse response =
            HttpRequest(m_server->Port(), method,
                        "/order.php" + (query.isEmpty() ? QByteArray() : '?' + query), headers, body);
        EXPECT_TRUE(response.error.isEmpty()) << response.error.toStdString() << m_server->Log();
        return response;
    }

    // The form page in a new visit (its session cookie), or again in the visit.
    SPage Open(const QByteArray& query = {}, const QByteArray& cookie = {})
    {
        const SHttpResponse page = Request("GET", query, cookie);
        EXPECT_EQ(page.status, 200) << page.Text().toStdString() << m_server->Log();
        // Without a cookie the session id is taken from the answer's Set-Cookie header and made
        // into a full cookie text. With one the given text is kept, so Open({}, page.cookie)
        // yields a second copy of the form within the same visit.
        return {cookie.isEmpty() ? "PHPSESSID=" + page.SetCookie("PHPSESSID") : cookie, page.Text()};
    }

    // The values of a complete order but the captcha's code.
    static QList<QPair<QString, QString>> Order(const QString& name, const QString& quantity)
    {
        // The address is fixed, so orders made with this helper differ only in name and quantity.
        // Tests append the captcha's code and the upload handles to the list.
        return {{QStringLiteral("name"), name},
                {QStringLiteral("email"), QStringLiteral("ann@example.com")},
                {QStringLiteral("qty"), quantity}};
    }

    // A complete order with the right code; the answer.
    SHttpResponse SubmitOrder(const QList<QPair<QString, QString>>& values,
                              const QList<SUploadFile>& files = {})
    {
        // Opens a fresh page for each order, so each has its own session and an unused captcha
        // code. Tests that need to upload through the widget, or to post the same page again, call
        // SubmitPage with a page of their own instead.
        const SPage page = Open();
        return SubmitPage(page,
                          values + QList<QPair<QString, QString>>{{QStringLiteral("bvn_captcha_captcha"),
                                                                   CaptchaCode(page)}},
                          files);
    }

    // The hidden fields of the page that goes on to PayPal, and its address.
    static QMap<QString, QString> HandOffFields(const SHttpResponse& page, QString* action = nullptr)
    {
        const SHtmlForm form = ParseForm(page.Text());
        if (action)
            *action = form.action;
        // Visible inputs, such as the button, are left out, because the payment tests compare the
        // whole map with the fields PayPal should get. A page without hidden fields, for example
        // the thank-you page, gives an empty map.
        QMap<QString, QString> fields;
        for (const SInput& input : form.inputs)
            if (input.type == QLatin1String("hidden"))
                fields.insert(input.name, input.value);
        return fields;
    }

    // Reads the captcha's key from its hidden field. A page that has no such field, like the one
    // going on to PayPal, gives an empty text.
    static QString PageKey(const QString& html)
    {
        const SHtmlForm form = ParseForm(html);
        const SInput* key = form.Find(QStringLiteral("bvn_captcha_captcha_k"));
        return key ? key->value : QString();
    }

    // The key of the page's copy of the form, as its requests name it.
    // What the addresses the page asks for name its copy of the form by (its
    // id: the key itself never stands in an address).
    static QByteArray CopyQuery(const QString& html)
    {
        // The result begins with "&", so it has to follow another parameter. Where it is needed
        // without that sign, the captcha test cuts it off with mid(1).
        const SInput* copy = ParseForm(html).Find(QStringLiteral("bvn_form_copy_id"));
        return "&bvn_form_copy_id=" + (copy ? copy->value.toUtf8() : QByteArray());
    }

    // The name of the session file that holds the page key (the session of
    // the page's copy of the form), or an empty text.
    QString SessionHolding(const QString& key) const
    {
        // PHP keeps each session in a file called "sess_" and the session's id. The key is
        // searched in the raw bytes, and the name returned still has that prefix; the caller cuts
        // off its 5 characters to get the id.
        for (const QString& name :
             QDir(m_server->SessionFolder()).entryList({QStringLiteral("sess_*")}, QDir::Files))
            if (ReadBytes(m_server->SessionFolder() + u'/' + name).contains(key.toUtf8()))
                return name;
        return QString();
    }

    // Loads the page's captcha image, as the browser does, and reads the
    // code the processor keeps for it from the session file.
    QString CaptchaCode(const SPage& page)
    {
        // The image has to be requested before the code is read, since that request is what puts a
        // code for this key into the session. Each call loads the image again, so a test must post
        // the code returned by its latest call.
        const QString key = PageKey(page.html);
        const SHttpResponse image = Request(
            "GET", "bvn_get_captcha=1&bvn_captcha_k=" + key.toUtf8() + CopyQuery(page.html), page.cookie);
        EXPECT_EQ(image.status, 200) << image.Text().toStdString();
        // The page key also stands in the session a post of the page moved
        // on from, or to: the code is in the session of the page's copy.
        const QRegularExpression code(QStringLiteral("s:32:\"") + key +
                                      QStringLiteral("\";a:2:\\{s:4:\"code\";s:\\d+:\"([^\"]*)\""));
        QString found;
        for (const QString& name :
             QDir(m_server->SessionFolder()).entryList({QStringLiteral("sess_*")}, QDir::Files, QDir::Time)) {
            // The pattern follows PHP's serialized form: the 32-character key, then an array of
            // two entries whose first is "code", as in s:4:"code";s:5:"ABCDE". The key alone,
            // stored in some other way, does not match. No match gives an empty text, and the loop
            // goes on to the next older file.
            found = code.match(QString::fromUtf8(ReadBytes(m_server->SessionFolder() + u'/' + name))).captured(1);
            if (!found.isEmpty())
                break;
        }
        EXPECT_FALSE(found.isEmpty()) << "no session holds the code of the page key " << key.toStdString();
        return found;
    }

    // Sends one file through the upload widget's protocol; its answer.
    QJsonObject UploadToWidget(const SPage& page, const QString& fileName, const QByteArray& content)
    {
        // The widget sends a file apart from the form, so the request must say which copy of the
        // form it belongs to. These two hidden fields do that, along with the cookie; the name of
        // the first varies, so it is found by its prefix.
        QList<QPair<QString, QString>> fields;
        for (const SInput& input : ParseForm(page.html).inputs)
            if (input.name.startsWith(QLatin1String("bvn_fid_")) ||
                input.name == QLatin1String("bvn_form_copy"))
                fields.append({input.name, input.value});
        QByteArray type;
        const QByteArray body =
            MultipartBody(fields, {{QStringLiteral("bvn_upload_file"), fileName, content}}, &type);
        const SHttpResponse answer = Request("POST", "bvn_file_upload=docs", page.cookie, body, type);
        EXPECT_EQ(answer.status, 200) << answer.Text().toStdString();
        // The answer is an object with a list "files". The one entry has a "handle" for an
        // accepted file, which the later post names in bvn_upload_docs[], or an "error" with the
        // message for a refused one. An answer that is not JSON ends as an empty list, and so as
        // an empty object.
        const QJsonArray files =
            QJsonDocument::fromJson(answer.body).object().value(QStringLiteral("files")).toArray();
        EXPECT_EQ(files.size(), 1) << answer.Text().toStdString();
        return files.isEmpty() ? QJsonObject() : files.first().toObject();
    }

    // The files the widget lists for the page's copy of the form (asked as
    // the widget asks: by a post of the form's id pair and the copy's key).
    QJsonArray WidgetFiles(const SPage& page)
    {
        // The request for the list is a post to the same address as an upload, but with
        // bvn_upload_list in place of a file. With the form's id field and the key of the copy
        // that makes the three fields checked below.
        QList<QPair<QString, QString>> fields{{QStringLiteral("bvn_upload_list"), QStringLiteral("1")}};
        for (const SInput& input : ParseForm(page.html).inputs)
            if (input.name.startsWith(QLatin1String("bvn_fid_")) ||
                input.name == QLatin1String("bvn_form_copy"))
                fields.append({input.name, input.value});
        EXPECT_EQ(fields.size(), 3) << "the page carries its form id and the key of its copy of the form";
        QByteArray type;
        const QByteArray body = MultipartBody(fields, {}, &type);
        return QJsonDocument::fromJson(Request("POST", "bvn_file_upload=docs", page.cookie, body, type).body)
            .object()
            .value(QStringLiteral("files"))
            .toArray();
    }

    // Posts the page as a browser would, as multipart/form-data: its hidden
    // inputs, the values given (a name given twice posts both) and files.
    SHttpResponse SubmitPage(const SPage& page, const QList<QPair<QString, QString>>& values,
                             const QList<SUploadFile>& files = {}, QByteArray* sent = nullptr,
                             const QString& button = QStringLiteral("Submit"))
    {
        // Hidden inputs are copied from the page, since they carry the keys the processor wants
        // back. Text boxes are not copied: a value the caller leaves out is not posted at all,
        // even if the page shows one. The name of the button tells the processor whether the form
        // is submitted or saved.
        QList<QPair<QString, QString>> fields;
        for (const SInput& input : ParseForm(page.html).inputs)
            if (input.type == QLatin1String("hidden") && !input.name.isEmpty())
                fields.append({input.name, input.value});
        fields += values;
        fields.append({button, QStringLiteral("x")});
        QByteArray type;
        const QByteArray body = MultipartBody(fields, files, &type);
        // Hands out the exact bytes, so that a test can send the same post a second time, hidden
        // keys included.
        if (sent)
            *sent = body;
        return Request("POST", QByteArray(), page.cookie, body, type);
    }

    // The files in the upload folder (or a folder in it) but the folder's
    // protection.
    QStringList UploadFolderFiles(const QString& sub = QString()) const
    {
        // Names come sorted, so an expected list must be sorted before it is compared. Folders are
        // not listed, which keeps pending, saved and thumbs out of the result for the upload
        // folder itself. A folder that does not exist gives an empty list, like an empty one.
        QStringList files = QDir(m_out + QStringLiteral("/formdata/uploads/") + sub)
                                .entryList(QDir::Files | QDir::Hidden, QDir::Name);
        files.removeAll(QStringLiteral("index.html"));
        files.removeAll(QStringLiteral("index.php"));
        files.removeAll(QStringLiteral(".htaccess"));
        return files;
    }

    // The first row holds the column names, so one stored submission makes two rows and value(1)
    // is the first order. Before the first submission there are no rows at all.
    QList<QStringList> DataRows() const
    {
        return ParseCsv(QString::fromUtf8(ReadBytes(m_out + QStringLiteral("/formdata/order.csv"))));
    }

    QString Log() const
    {
        return QString::fromUtf8(ReadBytes(m_out + QStringLiteral("/formdata/order-log.txt")));
    }

    // Reads the mails oldest first and deletes them, so each call returns just what was sent since
    // the call before. Sorting by time puts the newest first, and Reversed turns that round; the
    // payment test compares the subjects in the order of the events.
    QList<SMail> Mails()
    {
        QList<SMail> mails;
        QDir folder(m_server->MailFolder());
        for (const QString& file : folder.entryList(QDir::Files, QDir::Time | QDir::Reversed)) {
            mails << ParseMail(folder.filePath(file));
            folder.remove(file);
        }
        return mails;
    }

    // Both steps use value(0), so a payment that is not recorded gives an empty text instead of an
    // access beyond the list.
    QString PaymentStatus(const QString& id) const
    {
        return m_db->Query(QStringLiteral("SELECT status FROM bvn_payments WHERE payment_id = '%1'").arg(id))
            .value(0)
            .value(0);
    }

    // Sends a PayPal notice of the payment the way PayPal would: listed with
    // the stand-in, then posted to the form.
    void Notify(const QList<QPair<QString, QString>>& fields)
    {
        const QByteArray body = FormBody(fields);
        // The counter is static and so goes on through the tests of the process, which gives each
        // notice a file name of its own. Earlier files stay, so a notice sent twice is confirmed
        // twice and the processor itself has to notice the repetition.
        static int count = 0;
        ASSERT_TRUE(WriteBytes(m_payPalRoot + QStringLiteral("/notices/%1").arg(++count), body));
        // The answer is 200 for accepted and refused notices alike. What became of one is seen in
        // the payment's status, the log and the mails to the error address.
        EXPECT_EQ(Request("POST", "bvn_paypal_ipn=1", {}, body).status, 200);
    }

    // Runs the browser script with a plan in JSON and returns what the script saw. The extra
    // values are inserted last, and inserting an existing key replaces its value: the VAT test
    // overrides "url" this way to reach vat.php. The mode also names the file in the temporary
    // folder that is passed along.
    QJsonObject Browse(const QString& mode, const QList<QPair<QString, QJsonValue>>& extra = {}) const
    {
        QJsonObject plan;
        plan.insert(QStringLiteral("chromium"), QStringLiteral(BVN_E2E_CHROMIUM));
        plan.insert(QStringLiteral("url"), m_server->Url(QStringLiteral("order.php")));
        plan.insert(QStringLiteral("sessions"), m_server->SessionFolder());
        plan.insert(QStringLiteral("files"), m_dir.filePath(QStringLiteral("browser-files")));
        plan.insert(QStringLiteral("pictures"), QStringLiteral(BVN_E2E_PICTURES "/modules-"));
        plan.insert(QStringLiteral("mode"), mode);
        for (const auto& [key, value] : extra)
            plan.insert(key, value);
        return RunBrowserScript(QStringLiteral(BVN_E2E_MODULES_BROWSER_SCRIPT), plan,
                                m_dir.filePath(mode + QStringLiteral(".json")));
    }

    CMariaDbServer* m_db = nullptr;
    QString m_module;
    QString m_payPalRoot;
    std::unique_ptr<CPhpServer> m_payPal;
    CColorFactoryScope m_colors;
    CServerInstallSettings m_install;
};

QMap<QString, QString> QueryMap(const QJsonObject& object)
{
    QMap<QString, QString> map;
    for (auto it = object.begin(); it != object.end(); ++it)
        map.insert(it.key(), it.value().toString());
    return map;
}

// Follows three files of two kinds, two sent ahead by the widget and one within the post, through
// each place where they should appear. Stored names stand in the data file, the table and on the
// disk; the names the visitor gave stand in the mails, the administration page and the export. The
// handles are posted in the order of the uploads, and the later checks rely on docs keeping that
// order.
TEST_F(ModulesEndToEndTest, UploadsReachTheDataFileTheTableTheOwnerMailAndTheAdminPage)
{
    ASSERT_NO_FATAL_FAILURE(GenerateOrderForm());
    const SPage page = Open();
    const QByteArray pdf = "%PDF-1.4 the report\n";
    const QByteArray jpeg = PictureBytes("JPG", 40, 30);
    const QByteArray png = PictureBytes("PNG", 300, 200);
    const QJsonObject first = UploadToWidget(page, QStringLiteral("Report \u00fcber 2026.pdf"), pdf);
    const QJsonObject second = UploadToWidget(page, QStringLiteral("photo of me.jpg"), jpeg);
    ASSERT_FALSE(first.value(QStringLiteral("handle")).toString().isEmpty())
        << QJsonDocument(first).toJson().data();
    ASSERT_FALSE(second.value(QStringLiteral("handle")).toString().isEmpty());
    EXPECT_EQ(first.value(QStringLiteral("name")).toString(), QStringLiteral("Report \u00fcber 2026.pdf"));
    const QJsonArray kept = WidgetFiles(page);
    EXPECT_EQ(kept.size(), 2) << "the widget lists the files the visit holds";
    // An accepted upload waits in the pending folder, which this list does not include. Only a
    // completed submission moves files into the upload folder itself.
    EXPECT_TRUE(UploadFolderFiles().isEmpty()) << "nothing is stored before the submission";

    const SHttpResponse done =
        SubmitPage(page,
                   {{QStringLiteral("name"), QStringLiteral("Ann")},
                    {QStringLiteral("email"), QStringLiteral("ann@example.com")},
                    {QStringLiteral("qty"), QStringLiteral("2")},
                    {QStringLiteral("bvn_captcha_captcha"), CaptchaCode(page)},
                    {QStringLiteral("bvn_upload_docs[]"), first.value(QStringLiteral("handle")).toString()},
                    {QStringLiteral("bvn_upload_docs[]"), second.value(QStringLiteral("handle")).toString()}},
                   {{QStringLiteral("photo"), QStringLiteral("Portrait.PNG"), png}});
    ASSERT_EQ(done.status, 200) << done.Text().toStdString() << Log().toStdString() << m_server->Log();
    EXPECT_TRUE(done.Text().contains(QStringLiteral("Continue to PayPal"))) << done.Text().toStdString();

    // The data file and the row hold the stored names, the extension
    // module's change of the name and its count of the files.
    const QList<QStringList> rows = DataRows();
    ASSERT_EQ(rows.size(), 2) << Log().toStdString();
    const QStringList row = rows[1];
    // The module counted one photo and two documents. The changed name reaches the data file, so
    // ProcessSubmission runs before the submission is written.
    EXPECT_EQ(row.value(0), QStringLiteral("Ann [3 files]"));
    const QString photo = row.value(3);
    const QStringList docs = row.value(4).split(u',');
    EXPECT_TRUE(kStoredName.match(photo).hasMatch()) << photo.toStdString();
    // In "Portrait.PNG" the extension is in capitals, so the whole name is encoded, its dot as
    // -2E, and a lower-case ".png" follows. "Report über 2026.pdf" keeps its ending; its spaces
    // become -20, while ü stays because it is a letter. Each name has 16 hexadecimal digits and a
    // hyphen in front.
    EXPECT_TRUE(photo.endsWith(QLatin1String("-Portrait-2EPNG.png"))) << photo.toStdString();
    ASSERT_EQ(docs.size(), 2) << row.value(4).toStdString();
    EXPECT_TRUE(docs[0].endsWith(QStringLiteral("-Report-20über-202026.pdf"))) << docs[0].toStdString();
    EXPECT_TRUE(docs[1].endsWith(QLatin1String("-photo-20of-20me.jpg"))) << docs[1].toStdString();
    for (const QString& name : docs)
        EXPECT_TRUE(kStoredName.match(name).hasMatch()) << name.toStdString();
    EXPECT_EQ(
        m_db->Query(QStringLiteral("SELECT name, photo, docs FROM T_order")),
        QList<QStringList>({{QStringLiteral("Ann [3 files]"), photo, docs.join(QStringLiteral(", "))}}));

    // The files themselves, byte for byte, without execute permission.
    const QString uploads = m_out + QStringLiteral("/formdata/uploads/");
    QStringList storedNames = {docs[0], docs[1], photo};
    storedNames.sort();
    EXPECT_EQ(UploadFolderFiles(), storedNames);
    EXPECT_EQ(ReadBytes(uploads + photo), png);
    EXPECT_EQ(ReadBytes(uploads + docs[0]), pdf);
    EXPECT_EQ(ReadBytes(uploads + docs[1]), jpeg);
    // A write through a PHP upload could leave odd rights on a file, so the execute bits of owner,
    // group and others are checked one file at a time.
    for (const QString& name : UploadFolderFiles())
        EXPECT_FALSE(QFileInfo(uploads + name).permissions() &
                     (QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther | QFile::ExeUser))
            << name.toStdString();
    EXPECT_TRUE(UploadFolderFiles(QStringLiteral("pending")).isEmpty());

    // The owner mail carries the files under the visitor's names.
    const QList<SMail> mails = Mails();
    ASSERT_EQ(mails.size(), 2);
    // Finds the owner's mail by its recipient, so the result does not depend on which of the two
    // was written first. The conditional yields a reference into the list and not a copy, which
    // the comparison of addresses further down depends on.
    const SMail& owner = mails[0].headers.value(QStringLiteral("to")).contains(kOwner) ? mails[0] : mails[1];
    EXPECT_TRUE(owner.body.contains(QStringLiteral("Name: Ann [3 files]"))) << owner.body.toStdString();
    // The mails (HTML, as the form sends them) name the files as the
    // visitor did, one a line.
    const QString ownerText = QString(owner.body).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    EXPECT_TRUE(
        ownerText.contains(QStringLiteral("Photo: Portrait.PNG\n"
                                          "Documents: Report \u00fcber 2026.pdf<br />\nphoto of me.jpg\n")))
        << owner.body.toStdString();
    EXPECT_FALSE(ownerText.contains(photo)) << owner.body.toStdString();
    QMap<QString, QByteArray> attached;
    for (const SMailPart& part : owner.parts)
        if (!PartFileName(part).isEmpty())
            attached.insert(PartFileName(part), part.body);
    EXPECT_EQ(attached, (QMap<QString, QByteArray>{{QStringLiteral("Portrait.PNG"), png},
                                                   {QStringLiteral("Report \u00fcber 2026.pdf"), pdf},
                                                   {QStringLiteral("photo of me.jpg"), jpeg}}));
    // The owner's mail is known by its address within the list, so the other element is the
    // auto-response.
    const SMail& visitor = &owner == &mails[0] ? mails[1] : mails[0];
    EXPECT_TRUE(visitor.parts.isEmpty()) << "the auto-response carries no files";
    EXPECT_TRUE(
        QString(visitor.body)
            .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
            .contains(QStringLiteral("Your files:\nReport \u00fcber 2026.pdf<br />\nphoto of me.jpg\n")))
        << visitor.body.toStdString();

    // Thumbnails of the pictures (at most 100 pixels), shown by the
    // administration page's table and linked to the files' download.
    const QImage thumb(uploads + QStringLiteral("thumbs/") + photo + QStringLiteral(".png"));
    // The photo of 300 x 200 is reduced to a width of 100, and 200 x 100 / 300 = 66.7 is rounded
    // to 67. A thumbnail is named after the stored file with ".png" added; the PDF gets none.
    EXPECT_EQ(thumb.size(), QSize(100, 67));
    EXPECT_FALSE(QFileInfo::exists(uploads + QStringLiteral("thumbs/") + docs[0] + QStringLiteral(".png")));
    const QByteArray admin =
        LogInToAdminPage(m_server->Port(), "/order.php", kAdminUser, kAdminPassword).cookie;
    const QJsonObject recs =
        QJsonDocument::fromJson(Request("GET", "bvn_adminpage=recs", admin).body).object();
    const QJsonArray records = recs.value(QStringLiteral("rows")).toArray();
    ASSERT_EQ(records.size(), 1) << QJsonDocument(recs).toJson().toStdString();
    const QJsonArray files = records.first().toObject().value(QStringLiteral("files")).toArray();
    QStringList described;
    for (const QJsonValue& entry : files) {
        const QJsonObject object = entry.toObject();
        // Each file is written as column, stored name, thumbnail and visitor's name. The columns
        // are 4 for the photo and 5 for the documents here, one more than their places in a row of
        // the data file.
        described << QStringLiteral("%1 %2 %3 %4")
                         .arg(object.value(QStringLiteral("column")).toInt())
                         .arg(object.value(QStringLiteral("name")).toString())
                         .arg(object.value(QStringLiteral("thumb")).toBool() ? "true" : "false")
                         .arg(object.value(QStringLiteral("title")).toString());
    }
    EXPECT_EQ(described, QStringList({QStringLiteral("4 %1 true Portrait.PNG").arg(photo),
                                      QStringLiteral("5 %1 false Report \u00fcber 2026.pdf").arg(docs[0]),
                                      QStringLiteral("5 %1 true photo of me.jpg").arg(docs[1])}));
    const SHttpResponse shown =
        Request("GET", "bvn_adminpage=thumb&bvn_name=" + QUrl::toPercentEncoding(photo), admin);
    EXPECT_EQ(shown.Header("content-type"), "image/png");
    EXPECT_EQ(QImage::fromData(shown.body).size(), QSize(100, 67));
    // The header offers two names. In the plain one each byte that does not fit becomes "_": the
    // space and the two UTF-8 bytes of ü make the three in "Report___ber", and the next space
    // makes one more. The second, in the filename* form, keeps the name by percent-encoding the
    // same bytes, ü as %C3%BC.
    const SHttpResponse download =
        Request("GET", "bvn_adminpage=upload&bvn_name=" + QUrl::toPercentEncoding(docs[0]), admin);
    EXPECT_EQ(download.body, pdf);
    // Saved under the visitor's name (and a plain one for browsers that
    // take no other).
    EXPECT_EQ(
        download.Header("content-disposition"),
        "attachment; filename=\"Report___ber_2026.pdf\"; filename*=UTF-8''Report%20%C3%BCber%202026.pdf");
    // The table's export lists the visitors' names, a cell's files one a
    // line.
    const QRegularExpression tokenMeta(QStringLiteral("name='bvn_admin_token' content='([0-9a-f]+)'"));
    // The export is a post that must carry the token the administration page prints into a meta
    // element, so the page is loaded first and the token is read from it.
    const QString token = tokenMeta.match(Request("GET", "bvn_adminpage=disp", admin).Text()).captured(1);
    ASSERT_FALSE(token.isEmpty());
    const SHttpResponse exported =
        Request("POST", "bvn_adminpage=db-csv", admin, "bvn_token=" + token.toUtf8());
    ASSERT_EQ(exported.status, 200) << exported.Text().toStdString();
    EXPECT_TRUE(exported.Text().contains(
        QStringLiteral(",Portrait.PNG,\"Report \u00fcber 2026.pdf\nphoto of me.jpg\"")))
        << exported.Text().toStdString();
    // A request without the login is answered with the login page and status 200, so the status
    // alone proves nothing. The next check therefore looks for the file's bytes in the body.
    EXPECT_EQ(Request("GET", "bvn_adminpage=upload&bvn_name=" + QUrl::toPercentEncoding(docs[0])).status, 200)
        << "without the login only the login page";
    EXPECT_FALSE(Request("GET", "bvn_adminpage=upload&bvn_name=" + QUrl::toPercentEncoding(docs[0]))
                     .body.contains(pdf));
    // The name decodes to "../order.csv", the data file one folder above the uploads. That file
    // exists by now and the owner is logged in, so the 404 comes from the name and not from a
    // missing file or login.
    EXPECT_EQ(Request("GET", "bvn_adminpage=upload&bvn_name=..%2Forder.csv", admin).status, 404);
    EXPECT_FALSE(Log().contains(QStringLiteral("PHP error"))) << Log().toStdString();
}

// The owner's table links each file of a row under the name the visitor
// gave it, with the thumbnail of a picture; a click or a double click on the
// row downloads it under that name. Logged out, neither links nor files.
TEST_F(ModulesEndToEndTest, AdminTableLinksTheRowsFilesUnderTheVisitorsNamesForTheOwnerOnly)
{
    ASSERT_NO_FATAL_FAILURE(GenerateOrderForm());
    const SPage page = Open();
    const QByteArray pdf = "%PDF-1.4 the resume\n";
    const QByteArray jpeg = PictureBytes("JPG", 60, 40);
    const QByteArray png = PictureBytes("PNG", 300, 200);
    // The quotes and the comma are there to go through the upload request, the table's links and
    // the download header, and the accents to go through the encodings.
    const QString resume = QStringLiteral("R\u00e9sum\u00e9 \"final\", v2.pdf");
    const QString photo = QStringLiteral("photo \u00e9 \u00f1.jpg");
    const QString first = UploadToWidget(page, resume, pdf).value(QStringLiteral("handle")).toString();
    const QString second = UploadToWidget(page, photo, jpeg).value(QStringLiteral("handle")).toString();
    ASSERT_FALSE(first.isEmpty());
    ASSERT_FALSE(second.isEmpty());
    const SHttpResponse done = SubmitPage(
        page,
        Order(QStringLiteral("Ann"), QStringLiteral("1")) +
            QList<QPair<QString, QString>>{{QStringLiteral("bvn_captcha_captcha"), CaptchaCode(page)},
                                           {QStringLiteral("bvn_upload_docs[]"), first},
                                           {QStringLiteral("bvn_upload_docs[]"), second}},
        {{QStringLiteral("photo"), QStringLiteral("Portrait.PNG"), png}});
    ASSERT_EQ(done.status, 200) << done.Text().toStdString() << Log().toStdString();
    const QStringList row = DataRows().value(1);
    // Splitting at the comma works although the visitor's name contains one: a stored name encodes
    // it as -2C, so a comma in the cell always separates two files.
    const QStringList docs = row.value(4).split(u',');
    ASSERT_EQ(docs.size(), 2) << row.join(u'|').toStdString();
    for (const QString& name : docs + QStringList{row.value(3)})
        EXPECT_TRUE(kStoredName.match(name).hasMatch()) << name.toStdString();

    // The script logs in as the owner, follows the link whose text contains the value of "click",
    // double-clicks a row's picture and logs out. What it saw at each step comes back under its
    // own key.
    const QJsonObject seen = Browse(QStringLiteral("admin-files"),
                                    {{QStringLiteral("user"), kAdminUser},
                                     {QStringLiteral("password"), kAdminPassword},
                                     {QStringLiteral("click"), QStringLiteral("R\u00e9sum\u00e9")}});
    ASSERT_FALSE(seen.contains(QStringLiteral("error"))) << QJsonDocument(seen).toJson().toStdString();
    EXPECT_EQ(seen.value(QStringLiteral("pageErrors")).toArray().size(), 0)
        << QJsonDocument(seen.value(QStringLiteral("pageErrors")).toArray()).toJson().toStdString();
    QStringList links;
    for (const QJsonValue& cell : seen.value(QStringLiteral("links")).toArray()) {
        for (const QJsonValue& link : cell.toObject().value(QStringLiteral("links")).toArray()) {
            const QJsonObject object = link.toObject();
            // The address is percent-decoded, so it can be compared with the stored name as the
            // data file has it.
            links << QStringLiteral("%1|%2|%3|%4")
                         .arg(cell.toObject().value(QStringLiteral("column")).toInt())
                         .arg(object.value(QStringLiteral("text")).toString(),
                              QUrl::fromPercentEncoding(
                                  object.value(QStringLiteral("href")).toString().toUtf8()))
                         .arg(object.value(QStringLiteral("thumbWidth")).toInt() > 0 ? "thumb" : "-");
        }
    }
    const QString upload = QStringLiteral("?bvn_adminpage=upload&bvn_name=");
    EXPECT_EQ(links, QStringList({QStringLiteral("4|Portrait.PNG|%1%2|thumb").arg(upload, row.value(3)),
                                  QStringLiteral("5|%1|%2%3|-").arg(resume, upload, docs[0]),
                                  QStringLiteral("5|%1|%2%3|thumb").arg(photo, upload, docs[1])}));
    const QJsonObject clicked = seen.value(QStringLiteral("clicked")).toObject();
    // The size stands for the content here: the script reports the number of bytes, and the PDF
    // and the picture differ in length.
    EXPECT_EQ(clicked.value(QStringLiteral("bytes")).toInt(), pdf.size());
    // Chromium makes the quotes of a name it saves "_"; the rest is the visitor's.
    EXPECT_TRUE(
        clicked.value(QStringLiteral("name")).toString().startsWith(QStringLiteral("R\u00e9sum\u00e9 ")))
        << clicked.value(QStringLiteral("name")).toString().toStdString();
    EXPECT_TRUE(clicked.value(QStringLiteral("name")).toString().endsWith(QStringLiteral(", v2.pdf")))
        << clicked.value(QStringLiteral("name")).toString().toStdString();
    const QJsonObject doubleClicked = seen.value(QStringLiteral("doubleClicked")).toObject();
    EXPECT_EQ(doubleClicked.value(QStringLiteral("name")).toString(), QStringLiteral("Portrait.PNG"));
    EXPECT_EQ(doubleClicked.value(QStringLiteral("bytes")).toInt(), png.size());
    const QJsonObject loggedOut = seen.value(QStringLiteral("loggedOut")).toObject();
    EXPECT_TRUE(loggedOut.value(QStringLiteral("loginShown")).toBool());
    // The default of -1 makes a missing value fail. With the usual 0, a script that reported
    // nothing would look like a page without links.
    EXPECT_EQ(loggedOut.value(QStringLiteral("links")).toInt(-1), 0);
    const QJsonObject direct = loggedOut.value(QStringLiteral("direct")).toObject();
    // A value that is missing or empty reads as an empty text, meaning that the direct request for
    // the file was not answered with a download.
    EXPECT_EQ(direct.value(QStringLiteral("disposition")).toString(), QString());
    EXPECT_TRUE(direct.value(QStringLiteral("loginShown")).toBool());
    EXPECT_TRUE(QFileInfo::exists(QStringLiteral(BVN_E2E_PICTURES "/modules-admin-files.png")));
    EXPECT_FALSE(Log().contains(QStringLiteral("PHP error"))) << Log().toStdString();
}

// First posts names that both fields have to refuse, then names that are accepted but must be
// changed before they reach the disk. In between it checks handles that do not belong to the page.
// Each stage ends with a look into the folders, because a message to the visitor does not prove
// that nothing was stored.
TEST_F(ModulesEndToEndTest, UploadAttacksStoreNothingOrOnlyCleanedNames)
{
    ASSERT_NO_FATAL_FAILURE(GenerateOrderForm());
    // The word is put together from two pieces. If PHP ran the text, the answer would contain the
    // joined word, which the source itself never does; sent as it is, the answer equals these
    // bytes.
    const QByteArray script = "<?php echo 'RAN' . 'CODE'; ?>\n";
    for (const QString& name :
         {QStringLiteral("shell.php"), QStringLiteral("shell.PhP"), QStringLiteral("x.phtml"),
          QStringLiteral(".htaccess"), QStringLiteral("x.jpg.php")}) {
        // A new page for each name keeps the visits apart. The order is posted without the
        // captcha's code, so it could not go through in any case; what counts is that the message
        // about the type appears.
        const SPage page = Open();
        // The file field has no rule of its own: only the allowed types pass.
        const SHttpResponse refused = SubmitPage(page, Order(QStringLiteral("Ann"), QStringLiteral("1")),
                                                 {{QStringLiteral("photo"), name, script}});
        EXPECT_TRUE(refused.Text().contains(QStringLiteral("Files of this type are not accepted")))
            << name.toStdString() << refused.Text().toStdString();
        // The widget's field takes pdf and jpg only.
        EXPECT_EQ(UploadToWidget(page, name, script).value(QStringLiteral("error")).toString(), kTypeMessage)
            << name.toStdString();
    }
    EXPECT_TRUE(UploadFolderFiles().isEmpty());
    EXPECT_TRUE(UploadFolderFiles(QStringLiteral("pending")).isEmpty());

    // Another visit's handle and a made-up one add no file, and the visitor
    // is asked for it rather than thanked; a name with a path, line breaks
    // or quotes is stored cleaned; PHP code in a picture is stored as a
    // picture, which the web server sends as it is.
    const SPage other = Open();
    // This file is uploaded in a visit of its own. Its handle is real, but belongs to another
    // session than the page used from here on.
    const QString foreign = UploadToWidget(other, QStringLiteral("other.pdf"), "%PDF other")
                                .value(QStringLiteral("handle"))
                                .toString();
    ASSERT_FALSE(foreign.isEmpty());
    const SPage page = Open();
    const QString picture =
        UploadToWidget(page, QStringLiteral("x.php.jpg"), script).value(QStringLiteral("handle")).toString();
    const QString pathName =
        UploadToWidget(page, QStringLiteral("../../etc/evil\r\nBcc: spy@example.com.pdf"), "%PDF")
            .value(QStringLiteral("handle"))
            .toString();
    // The first handle exists in the other visit; the second, 32 times "f", belongs to no upload.
    // Both must lead to the same question, since a lost file should be noticed by the visitor and
    // not dropped silently. The picture and the path name stay usable through both refusals, and
    // the third post below sends them again.
    for (const QString& lost : {foreign, QString(32, u'f')}) {
        const SHttpResponse asked = SubmitPage(
            page,
            Order(QStringLiteral("Ann"), QStringLiteral("1")) +
                QList<QPair<QString, QString>>{{QStringLiteral("bvn_captcha_captcha"), CaptchaCode(page)},
                                               {QStringLiteral("bvn_upload_docs[]"), picture},
                                               {QStringLiteral("bvn_upload_docs[]"), pathName},
                                               {QStringLiteral("bvn_upload_docs[]"), lost}});
        EXPECT_TRUE(
            asked.Text().contains(QStringLiteral("The attached file was not kept. Please attach it again.")))
            << asked.Text().toStdString();
        EXPECT_FALSE(asked.Text().contains(QStringLiteral("Thank you")));
        EXPECT_EQ(DataRows().size(), 0);
    }
    const SHttpResponse done = SubmitPage(
        page,
        Order(QStringLiteral("Ann"), QStringLiteral("1")) +
            QList<QPair<QString, QString>>{{QStringLiteral("bvn_captcha_captcha"), CaptchaCode(page)},
                                           {QStringLiteral("bvn_upload_docs[]"), picture},
                                           {QStringLiteral("bvn_upload_docs[]"), pathName}},
        {{QStringLiteral("photo"), QStringLiteral("..\\..\\dir\\a\"b'<c>.png"), PictureBytes("PNG", 8, 8)}});
    ASSERT_EQ(done.status, 200) << done.Text().toStdString() << Log().toStdString();
    const QStringList row = DataRows().value(1);
    const QStringList docs = row.value(4).split(u',');
    ASSERT_EQ(docs.size(), 2) << row.join(u'|').toStdString();
    EXPECT_TRUE(docs[0].endsWith(QLatin1String("-x-2Ephp.jpg"))) << docs[0].toStdString();
    EXPECT_TRUE(docs[1].endsWith(QLatin1String("-evilBcc-3A-20spy-40example-2Ecom.pdf")))
        << docs[1].toStdString();
    EXPECT_TRUE(row.value(3).endsWith(QLatin1String("-a-22b-27-3Cc-3E.png")))
        << "the browser sends \" as %22, which is the visitor's quote: " << row.value(3).toStdString();
    // The list is exact, so a file of the other visit or of a refused post would show up as an
    // extra name.
    QStringList expected = docs + QStringList{row.value(3)};
    expected.sort();
    EXPECT_EQ(UploadFolderFiles(), expected) << "the other visit's file stays pending";
    for (const QString& name : UploadFolderFiles())
        EXPECT_TRUE(kStoredName.match(name).hasMatch()) << name.toStdString();
    // Asks the web server for the stored file directly, past the form's processor, which shows how
    // the folder itself is served.
    const SHttpResponse served =
        HttpRequest(m_server->Port(), "GET", "/formdata/uploads/" + QUrl::toPercentEncoding(docs[0]));
    EXPECT_EQ(served.body, script) << "php -S sends the picture's bytes and runs nothing";
}

// Puts line breaks followed by header lines into the values that end up in mail headers: the
// visitor's address, the visitor's name and a file's name. The address has to be refused outright,
// while the two names are accepted and must stay within their own header.
TEST_F(ModulesEndToEndTest, HeaderInjectionAddsNoRecipientAndNoHeader)
{
    ASSERT_NO_FATAL_FAILURE(GenerateOrderForm());
    const QString injected = QStringLiteral("\r\nBcc: spy@example.com\r\nX-Injected: yes");
    // An address with a line break does not pass the e-mail rule: nothing is sent.
    const SPage page = Open();
    const SHttpResponse refused =
        SubmitPage(page, {{QStringLiteral("name"), QStringLiteral("Eve")},
                          {QStringLiteral("email"), QStringLiteral("eve@example.com") + injected},
                          {QStringLiteral("bvn_captcha_captcha"), CaptchaCode(page)}});
    EXPECT_TRUE(refused.Text().contains(QStringLiteral("Please enter a valid e-mail address")));
    EXPECT_TRUE(Mails().isEmpty());

    // The name goes into the subject, the auto-response's recipient name and
    // the data; the file's name into the attachment's headers.
    const SHttpResponse done =
        SubmitOrder({{QStringLiteral("name"), QStringLiteral("Eve") + injected},
                     {QStringLiteral("email"), QStringLiteral("eve@example.com")},
                     {QStringLiteral("qty"), QStringLiteral("1")}},
                    {{QStringLiteral("photo"), QStringLiteral("x") + injected + QStringLiteral("\".png"),
                      PictureBytes("PNG", 8, 8)}});
    ASSERT_EQ(done.status, 200) << done.Text().toStdString() << Log().toStdString();
    const QList<SMail> mails = Mails();
    ASSERT_EQ(mails.size(), 2);
    // The list names the headers the form's mails are expected to have, in lower case. An injected
    // "bcc" or "x-injected" is not in it, and neither is a new header of the generator, which
    // would have to be added here.
    const QStringList allowed = {"to",       "subject",      "date",         "from",
                                 "reply-to", "mime-version", "content-type", "content-transfer-encoding"};
    QStringList recipients;
    for (const SMail& mail : mails) {
        recipients << mail.headers.value(QStringLiteral("to"));
        for (const QString& name : mail.headerNames)
            EXPECT_TRUE(allowed.contains(name))
                << "header " << name.toStdString() << " in " << mail.file.toStdString();
        EXPECT_FALSE(mail.headers.value(QStringLiteral("subject")).contains(u'\n'));
        for (const SMailPart& part : mail.parts) {
            const QString disposition = part.headers.value(QStringLiteral("content-disposition"));
            // A proper value has one quoted file name, so at most two quotation marks. A third
            // would mean that the quote in the visitor's file name ended the text early.
            EXPECT_FALSE(disposition.contains(QStringLiteral("Bcc:\n")) || disposition.count(u'"') > 2)
                << disposition.toStdString();
        }
    }
    // Each mail has its one recipient (sendmail takes them from these headers).
    recipients.sort();
    ASSERT_EQ(recipients.size(), 2);
    // After sorting, the visitor's mail comes first, since "Eve" sorts before "Owner". Its header
    // has two at signs: one from the injected text, which is now plain text inside the quoted
    // name, and one from the real address.
    EXPECT_TRUE(recipients[0].endsWith(QLatin1String("\" <eve@example.com>"))) << recipients[0].toStdString();
    EXPECT_EQ(recipients[0].count(u'@'), 2) << "the name keeps its text on one line, inside the quotes";
    EXPECT_EQ(recipients[1], QStringLiteral("\"Owner\" <owner@example.com>"));
}

// Goes through the life of a captcha code: its picture, the check while typing, a missing and a
// wrong answer, the one post that uses it up, the same post repeated, and guessing. The page is
// carried along from answer to answer, so each step uses the keys of the page before it.
TEST_F(ModulesEndToEndTest, CaptchaChecksTheCodeOnceAndShowsNoSessionId)
{
    ASSERT_NO_FATAL_FAILURE(GenerateOrderForm());
    SPage page = Open();
    const QString key = PageKey(page.html);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(key).hasMatch())
        << key.toStdString();
    const QByteArray copy = CopyQuery(page.html);
    // The picture is asked for by the page's copy of the form.
    EXPECT_TRUE(page.html.contains(QStringLiteral("bvn_get_captcha=1&amp;") + QString::fromUtf8(copy.mid(1)) +
                                   QStringLiteral("&amp;bvn_captcha_k=") + key))
        << page.html.toStdString();

    const SHttpResponse image =
        Request("GET", "bvn_get_captcha=1&bvn_captcha_k=" + key.toUtf8() + copy, page.cookie);
    EXPECT_EQ(image.Header("content-type"), "image/png");
    EXPECT_EQ(QImage::fromData(image.body, "PNG").size(), QSize(150, 60));
    // The same request as above, but without the cookie. It starts a new session, which knows
    // nothing of the key, although the key itself is right.
    EXPECT_EQ(Request("GET", "bvn_get_captcha=1&bvn_captcha_k=" + key.toUtf8()).status, 403)
        << "another visit has no such page";
    EXPECT_EQ(Request("GET", "bvn_get_captcha=1&bvn_captcha_k=" + key.toUtf8() +
                                 "&bvn_form_copy_id=" + QByteArray(32, 'a'))
                  .status,
              403)
        << "nor has another copy of the form";
    // Cuts "sess_" off the file's name and leaves the session id. It must not be empty, because a
    // search for an empty text would always succeed in the check that follows.
    const QString session = SessionHolding(key).mid(5);
    ASSERT_FALSE(session.isEmpty());
    EXPECT_FALSE(page.html.contains(session)) << "the page holds a page key, never the session id";
    const QString code = CaptchaCode(page);

    // The validator's remote check: it does not use the code up.
    const auto remote = [&](const QString& typed) {
        return Request("GET",
                       "bvn_validate_captcha=y&bvn_captcha_captcha_k=" + key.toUtf8() +
                           "&bvn_field=bvn_captcha_captcha&bvn_captcha_captcha=" +
                           QUrl::toPercentEncoding(typed) + copy,
                       page.cookie)
            .body.trimmed();
    };
    // The check answers in JSON, either true or the message as a string. Qt writes documents and
    // not a lone string, so the message is put into an array and the two brackets are cut off.
    EXPECT_EQ(remote(QStringLiteral("WRONG1")),
              QJsonDocument(QJsonArray{kWrongCode}).toJson(QJsonDocument::Compact).mid(1).chopped(1));
    EXPECT_EQ(remote(code.toLower()), "true") << "the match is case-insensitive";
    EXPECT_EQ(remote(code), "true");

    const QList<QPair<QString, QString>> order = Order(QStringLiteral("Ann"), QStringLiteral("1"));
    SHttpResponse answer = SubmitPage(page, order);
    EXPECT_TRUE(answer.Text().contains(kEmptyCode)) << answer.Text().toStdString();
    // The refused post brings a new page in the same session. Later steps have to post that page's
    // hidden fields, so the HTML is replaced and the cookie kept.
    page.html = answer.Text();
    // Called for its request and not for the result: the answer's image is loaded as a browser
    // would, so there is a code for the wrong one to be compared with.
    CaptchaCode(page);
    answer = SubmitPage(page, order + QList<QPair<QString, QString>>{
                                          {QStringLiteral("bvn_captcha_captcha"), QStringLiteral("22222")}});
    EXPECT_TRUE(answer.Text().contains(kWrongCode)) << answer.Text().toStdString();
    EXPECT_FALSE(answer.Text().contains(session));
    page.html = answer.Text();
    QByteArray sent;
    const QString used = CaptchaCode(page);
    answer = SubmitPage(page,
                        order + QList<QPair<QString, QString>>{{QStringLiteral("bvn_captcha_captcha"), used}},
                        {}, &sent);
    EXPECT_TRUE(answer.Text().contains(QStringLiteral("Continue to PayPal"))) << answer.Text().toStdString();
    // The same post again (the page sent twice) is the same submission: its
    // final page again.
    QByteArray type;
    // The body kept from before needs a Content-Type with the same boundary. An empty call
    // supplies it, which relies on MultipartBody using one boundary for its bodies.
    MultipartBody({}, {}, &type);
    answer = Request("POST", QByteArray(), page.cookie, sent, type);
    EXPECT_TRUE(answer.Text().contains(QStringLiteral("Continue to PayPal"))) << answer.Text().toStdString();
    // A post of the same values made without the page: the code was used up.
    static const QRegularExpression pageKey(
        QStringLiteral("<input type='hidden' name='bvn_submission_key'[^>]*>"));
    ASSERT_TRUE(page.html.contains(pageKey));
    // The hidden key is what marks a repeated post as the same submission. With it removed the
    // post counts as a new one, the captcha is checked again, and the code that has been used is
    // refused.
    page.html.remove(pageKey);
    answer = SubmitPage(
        page, order + QList<QPair<QString, QString>>{{QStringLiteral("bvn_captcha_captcha"), used}});
    EXPECT_TRUE(answer.Text().contains(kWrongCode)) << answer.Text().toStdString();
    EXPECT_EQ(DataRows().size(), 2) << "one submission only";

    // Guessing through the remote check: after three wrong answers the code is gone.
    page = Open({}, page.cookie);
    const QString guessed = CaptchaCode(page);
    const QString guessedKey = PageKey(page.html);
    // Each round asks about the same key with another wrong answer. The right code, asked after
    // that, must no longer be confirmed.
    for (int i = 0; i < 3; ++i)
        Request("GET",
                "bvn_validate_captcha=y&bvn_captcha_captcha_k=" + guessedKey.toUtf8() +
                    "&bvn_captcha_captcha=WRONG" + QByteArray::number(i) + CopyQuery(page.html),
                page.cookie);
    EXPECT_NE(Request("GET",
                      "bvn_validate_captcha=y&bvn_captcha_captcha_k=" + guessedKey.toUtf8() +
                          "&bvn_captcha_captcha=" + guessed.toUtf8() + CopyQuery(page.html),
                      page.cookie)
                  .body.trimmed(),
              "true");
}

TEST_F(ModulesEndToEndTest, PayPalGetsTheServersTotalsAndOnlyAMatchingNoticeMarksThePaymentPaid)
{
    ASSERT_NO_FATAL_FAILURE(GenerateOrderForm());
    // Amount fields in the post change nothing.
    const SHttpResponse done =
        SubmitOrder(Order(QStringLiteral("Ann"), QStringLiteral("2")) +
                    QList<QPair<QString, QString>>{{QStringLiteral("amount_1"), QStringLiteral("0.01")},
                                                   {QStringLiteral("tax_cart"), QStringLiteral("0")},
                                                   {QStringLiteral("quantity_1"), QStringLiteral("0")}});
    ASSERT_EQ(done.status, 200) << done.Text().toStdString() << Log().toStdString();
    QString action;
    QMap<QString, QString> fields = HandOffFields(done, &action);
    EXPECT_EQ(action, m_payPal->Url(QStringLiteral("webscr.php")));
    // PayPal sends the visitor back to her own copy of the form (checked below).
    const QString back = fields.take(QStringLiteral("return"));
    EXPECT_TRUE(done.Text().contains(QStringLiteral("You are taken to PayPal to pay 34.10 EUR.")))
        << done.Text().toStdString();
    // The payment's id is made by the processor, so it is read from the page. The expected map
    // then requires the same id as the invoice and in the cancel address.
    const QString id = fields.value(QStringLiteral("custom"));
    const QString self = m_server->Url(QStringLiteral("order.php?"));
    // Comparing the whole map also catches a field too many. The shipping charge stands on the
    // first item, with shipping2_1 at 0.00 because PayPal adds that amount for each further piece
    // of the item; otherwise the second T-shirt would be charged for shipping again.
    const QMap<QString, QString> expected = {
        {"cmd", "_cart"},
        {"upload", "1"},
        {"business", kMerchant},
        {"currency_code", "EUR"},
        {"charset", "utf-8"},
        {"item_name_1", "T-shirt"},
        {"amount_1", "12.50"},
        {"quantity_1", "2"},
        {"item_name_2", "Sticker"},
        {"amount_2", "1.20"},
        {"quantity_2", "3"},
        {"tax_cart", "2.00"},
        {"shipping_1", "4.50"},
        {"shipping2_1", "0.00"},
        {"discount_amount_cart", "1.00"},
        {"custom", id},
        {"invoice", id},
        {"rm", "1"},
        {"notify_url", self + QStringLiteral("bvn_paypal_ipn=1")},
        {"cancel_return", self + QStringLiteral("bvn_paypal_cancel=") + id}};
    EXPECT_EQ(fields, expected);
    EXPECT_EQ(m_db->Query(QStringLiteral("SELECT total, currency, business, status FROM bvn_payments")),
              QList<QStringList>(
                  {{QStringLiteral("34.10"), QStringLiteral("EUR"), kMerchant, QStringLiteral("pending")}}))
        << "25.00 + 3.60 + 2.00 tax + 4.50 shipping - 1.00 discount";

    // A quantity that is not a whole number is refused, and no payment recorded.
    for (const QString& quantity : {QStringLiteral("-1"), QStringLiteral("abc"), QStringLiteral("1.5")}) {
        // The captcha and the other fields are right, so each refusal comes from the quantity. The
        // count afterwards is still 1, the payment of the first order.
        const SHttpResponse refused = SubmitOrder(Order(QStringLiteral("Ann"), quantity));
        EXPECT_EQ(refused.status, 400) << quantity.toStdString();
        EXPECT_TRUE(refused.Text().contains(QStringLiteral("Payment refused")))
            << refused.Text().toStdString();
    }
    EXPECT_EQ(m_db->Query(QStringLiteral("SELECT COUNT(*) FROM bvn_payments")), QList<QStringList>({{"1"}}));

    // PayPal's notices: only one that PayPal confirms and that matches the record counts, once.
    const QList<QPair<QString, QString>> right = {
        {"txn_type", "cart"},          {"txn_id", "9TX12345"},         {"custom", id},
        {"mc_gross", "34.10"},         {"mc_currency", "EUR"},         {"business", kMerchant},
        {"receiver_email", kMerchant}, {"payment_status", "Completed"}};
    // Copies the right notice and changes one field, so each refusal can be traced to a single
    // difference.
    const auto with = [&](const QString& name, const QString& value) {
        QList<QPair<QString, QString>> notice = right;
        for (auto& [key, current] : notice)
            if (key == name)
                current = value;
        return notice;
    };
    // Empties the mail folder of what the orders above sent. The list of subjects below then holds
    // the notices' results alone.
    Mails();
    Notify(with(QStringLiteral("mc_gross"), QStringLiteral("34.00")));
    Notify(with(QStringLiteral("mc_currency"), QStringLiteral("USD")));
    // The address is changed in business and given again as a second receiver_email. PHP keeps the
    // last value of a repeated name, so both fields name the other merchant.
    Notify(with(QStringLiteral("business"), QStringLiteral("other@example.com")) +
           QList<QPair<QString, QString>>{
               {QStringLiteral("receiver_email"), QStringLiteral("other@example.com")}});
    EXPECT_EQ(Request("POST", "bvn_paypal_ipn=1", {}, FormBody(with("txn_id", "FORGED1"))).status, 200)
        << "a notice PayPal did not send";
    EXPECT_EQ(PaymentStatus(id), QStringLiteral("pending"));
    const QString log = Log();
    for (const char* problem : {"another amount (34.00)", "another currency (USD)",
                                "another merchant account", "PayPal did not confirm"})
        EXPECT_TRUE(log.contains(QLatin1String(problem))) << problem << "\n" << log.toStdString();
    Notify(right);
    EXPECT_EQ(PaymentStatus(id), QStringLiteral("paid"));
    Notify(right);
    EXPECT_EQ(PaymentStatus(id), QStringLiteral("paid"));
    EXPECT_EQ(m_db->Query(QStringLiteral("SELECT txn_id FROM bvn_payments")),
              QList<QStringList>({{"9TX12345"}}));
    EXPECT_TRUE(Log().contains(QStringLiteral("the transaction was notified before")));
    // Each outcome reaches the error address.
    QStringList subjects;
    for (const SMail& mail : Mails())
        if (mail.headers.value(QStringLiteral("to")) == QLatin1String("errors@example.com"))
            subjects << mail.headers.value(QStringLiteral("subject"));
    // Six notices make six mails, in the order sent: wrong amount, currency and merchant, the
    // unconfirmed one, the accepted one and its repetition.
    EXPECT_EQ(subjects, QStringList({"order: PayPal notice refused", "order: PayPal notice refused",
                                     "order: PayPal notice refused", "order: PayPal notice not confirmed",
                                     "order: PayPal payment received", "order: PayPal notice refused"}));

    // Back from PayPal: the thank-you page, or a short page after a cancel.
    EXPECT_TRUE(Request("GET", "bvn_paypal_cancel=" + id.toUtf8())
                    .Text()
                    .contains(QStringLiteral("Payment cancelled")));
    // The return address brings her thank-you page with her values, with no
    // cookie (her copy's key is in it); the payment's id alone shows nobody's.
    ASSERT_TRUE(back.startsWith(self + QStringLiteral("bvn_paypal_return=") + id + u'&'))
        << back.toStdString();
    // Request puts /order.php in front, so only the query of the address is passed on, still
    // encoded. No cookie goes with it, because a visitor may come back without the old session.
    const SHttpResponse thanks = Request("GET", QUrl(back).query(QUrl::FullyEncoded).toUtf8());
    EXPECT_TRUE(thanks.Text().contains(QStringLiteral("Thank you"))) << thanks.Text().toStdString();
    EXPECT_TRUE(ElementText(thanks.Text(), QStringLiteral("who")).startsWith(QStringLiteral("Ann ")))
        << thanks.Text().toStdString();
    // Her browser's Reload (with the mark that first answer gave it) shows
    // her values again; the address, read again from the log or PayPal's
    // records, shows no one her values, nor with a mark of another browser.
    const QByteArray mark = thanks.SetCookie("bvn_paypal_shown");
    ASSERT_FALSE(mark.isEmpty()) << thanks.Text().toStdString();
    const SHttpResponse reloaded =
        Request("GET", QUrl(back).query(QUrl::FullyEncoded).toUtf8(), "bvn_paypal_shown=" + mark);
    EXPECT_TRUE(ElementText(reloaded.Text(), QStringLiteral("who")).startsWith(QStringLiteral("Ann ")))
        << reloaded.Text().toStdString();
    const SHttpResponse again = Request("GET", QUrl(back).query(QUrl::FullyEncoded).toUtf8());
    EXPECT_TRUE(again.Text().contains(QStringLiteral("Thank you"))) << again.Text().toStdString();
    EXPECT_FALSE(again.Text().contains(QStringLiteral("Ann"))) << again.Text().toStdString();
    const SHttpResponse otherBrowser = Request("GET", QUrl(back).query(QUrl::FullyEncoded).toUtf8(),
                                               "bvn_paypal_shown=" + QByteArray(32, 'a'));
    EXPECT_FALSE(otherBrowser.Text().contains(QStringLiteral("Ann"))) << otherBrowser.Text().toStdString();
    // The id by itself, without the key of the copy, already appears in the invoice and the cancel
    // address, so it must not be enough to show the values.
    const SHttpResponse guessed = Request("GET", "bvn_paypal_return=" + id.toUtf8());
    EXPECT_TRUE(guessed.Text().contains(QStringLiteral("Thank you")));
    EXPECT_FALSE(guessed.Text().contains(QStringLiteral("Ann"))) << guessed.Text().toStdString();
    EXPECT_FALSE(Log().contains(QStringLiteral("PHP error"))) << Log().toStdString();
}

// A total with VAT (12.99 x 1 x 1.19 = 15.4581) is paid as the page shows
// it, rounded as the currency writes amounts, in a German and an American
// form in Chromium in the form's language.
TEST_F(ModulesEndToEndTest, PayPalChargesTheTotalThePageShows)
{
    // What the visitor types and what the page should show, both in the locale's notation. The
    // amount for PayPal is not part of it, since it is "15.46" in both cases.
    struct SCase
    {
        QString locale;
        QString price;
        QString shown;
    };
    for (const SCase& c : {SCase{QStringLiteral("de-DE"), QStringLiteral("12,99"), QStringLiteral("15,46")},
                           SCase{QStringLiteral("en-US"), QStringLiteral("12.99"), QStringLiteral("15.46")}}) {
        SCOPED_TRACE(c.locale.toStdString());
        // Both cases run within one test, so SetUp does not clear up between them. Without this
        // the second query would return the payments of both.
        m_db->DropTables();
        std::unique_ptr<CFormData> form = BuildVatForm(c.locale);
        ASSERT_NO_FATAL_FAILURE(Generate(form.get()));
        // The selectors are passed in the plan, so the script itself needs to know nothing of this
        // form's fields.
        const QJsonObject seen =
            Browse(QStringLiteral("total"),
                   {{QStringLiteral("url"), m_server->Url(QStringLiteral("vat.php"))},
                    {QStringLiteral("locale"), c.locale},
                    {QStringLiteral("total"), QStringLiteral("[name=\"total\"]")},
                    {QStringLiteral("fill"), QJsonObject{{QStringLiteral("[name=\"price\"]"), c.price},
                                                         {QStringLiteral("[name=\"qty\"]"), QStringLiteral("1")}}}});
        ASSERT_EQ(seen.value(QStringLiteral("error")).toString(), QString()) << m_server->Log();
        EXPECT_TRUE(seen.value(QStringLiteral("pageErrors")).toArray().isEmpty())
            << QJsonDocument(seen.value(QStringLiteral("pageErrors")).toArray()).toJson().toStdString();
        EXPECT_EQ(seen.value(QStringLiteral("shown")).toString(), c.shown);
        const QJsonObject standIn = seen.value(QStringLiteral("standIn")).toObject();
        // PayPal takes amounts with a point, whatever the form's language. In the German case the
        // "15,46" on the page has to arrive as "15.46".
        EXPECT_EQ(standIn.value(QStringLiteral("amount_1")).toString(), QStringLiteral("15.46"))
            << QJsonDocument(standIn).toJson().toStdString() << m_server->Log();
        EXPECT_EQ(standIn.value(QStringLiteral("quantity_1")).toString(), QStringLiteral("1"));
        EXPECT_EQ(m_db->Query(QStringLiteral("SELECT total FROM bvn_payments")),
                  QList<QStringList>({{QStringLiteral("15.46")}}));
    }
}

// Sends two orders to the same form, which differ in the quantity only. "2" fails the condition
// and shows the thank-you page; "club" meets it and leads to the subscription's fields. At the end
// there is one payment of 9.90, which shows that the first order left no record.
TEST_F(ModulesEndToEndTest, SubscriptionPostsCycleAndTrialAndAFalseConditionShowsTheThankYouPage)
{
    std::unique_ptr<CFormData> form = BuildOrderForm(m_module);
    MakeSubscription(form.get());
    ASSERT_NO_FATAL_FAILURE(Generate(form.get()));
    const SHttpResponse thanks = SubmitOrder(Order(QStringLiteral("Ann"), QStringLiteral("2")));
    EXPECT_EQ(ElementText(thanks.Text(), QStringLiteral("who")), QStringLiteral("Ann [0 files]"))
        << thanks.Text().toStdString();

    const QMap<QString, QString> fields =
        HandOffFields(SubmitOrder(Order(QStringLiteral("Ann"), QStringLiteral("club"))));
    for (const auto& [name, value] : QList<QPair<QString, QString>>{{"cmd", "_xclick-subscriptions"},
                                                                    {"item_name", "T-shirt club"},
                                                                    {"a3", "9.90"},
                                                                    {"p3", "1"},
                                                                    {"t3", "M"},
                                                                    {"src", "1"},
                                                                    {"srt", "12"},
                                                                    {"a1", "0.00"},
                                                                    {"p1", "2"},
                                                                    {"t1", "W"},
                                                                    {"currency_code", "EUR"}})
        EXPECT_EQ(fields.value(name), value) << name.toStdString();
    EXPECT_EQ(m_db->Query(QStringLiteral("SELECT total, status FROM bvn_payments")),
              QList<QStringList>({{QStringLiteral("9.90"), QStringLiteral("pending")}}))
        << "only the payment whose condition held is recorded";
}

// A German order: the owner's prices and charges written as the form writes
// numbers ("12,50", "1.200,00") and the payment's condition "qty > 1,5": one
// T-shirt is not paid for, two are, at the prices the owner wrote.
TEST_F(ModulesEndToEndTest, AGermanOrderIsPaidAsTheFormWritesNumbers)
{
    std::unique_ptr<CFormData> form = BuildOrderForm(m_module);
    form->GetLocaleInfoW()->SetLocaleName(QStringLiteral("de-DE"));
    CPaypalStdDS* paypal = form->GetServerSideData()->GetIntegratedWebServices()->GetPaypalStd();
    CPaypalProductSettings* products = paypal->GetProductSettings();
    // The items of the English form are removed because a point groups thousands in German
    // numbers, so "12.50" would not be the notation under test.
    products->RemoveAllItems();
    products->AddItem(QStringLiteral("T-shirt"), QStringLiteral("12,50"), QStringLiteral("%qty%"));
    products->AddItem(QStringLiteral("Poster"), QStringLiteral("1.200,00"), QStringLiteral("1"));
    products->SetAdditionalCharges(QStringLiteral("4,50"), QStringLiteral("2,00"), QStringLiteral("1,00"));
    paypal->SetConditional(true);
    CConditionalValidation several;
    // The number tells a right reading from a wrong one. As 1.5 it lets 2 through and not 1; read
    // as 15, with the comma lost, it would let neither through.
    several.SetData(QStringLiteral("qty"), eCondGreaterThan, QStringLiteral("1,5"));
    paypal->GetConditions()->Add(&several);
    ASSERT_NO_FATAL_FAILURE(Generate(form.get()));

    const SHttpResponse thanks = SubmitOrder(Order(QStringLiteral("Ann"), QStringLiteral("1")));
    EXPECT_EQ(ElementText(thanks.Text(), QStringLiteral("who")), QStringLiteral("Ann [0 files]"))
        << thanks.Text().toStdString() << Log().toStdString();
    const SHttpResponse done = SubmitOrder(Order(QStringLiteral("Bo"), QStringLiteral("2")));
    // Two T-shirts and a poster: 2 x 12.50 + 1200.00 + 4.50 + 2.00 - 1.00 = 1230.50. The point in
    // "1.200,00" has to be taken as a thousands separator, or the poster would cost 1.20.
    EXPECT_TRUE(done.Text().contains(QStringLiteral("You are taken to PayPal to pay 1230.50 EUR.")))
        << done.Text().toStdString() << Log().toStdString();
    const QMap<QString, QString> fields = HandOffFields(done);
    for (const auto& [name, value] : QList<QPair<QString, QString>>{{"amount_1", "12.50"},
                                                                    {"quantity_1", "2"},
                                                                    {"amount_2", "1200.00"},
                                                                    {"tax_cart", "2.00"},
                                                                    {"discount_amount_cart", "1.00"}})
        EXPECT_EQ(fields.value(name), value) << name.toStdString();
    EXPECT_EQ(m_db->Query(QStringLiteral("SELECT total, status FROM bvn_payments")),
              QList<QStringList>({{QStringLiteral("1230.50"), QStringLiteral("pending")}}));
}

// The quantity field, which the payment's condition and its first item's
// quantity name, is renamed: the submitted order still goes on to PayPal with
// the quantity typed, as it did before the rename. A payment value left
// naming a field the form no longer has is told when the form is generated.
TEST_F(ModulesEndToEndTest, ARenamedFieldStillPricesThePaymentAndALostOneIsTold)
{
    std::unique_ptr<CFormData> form = BuildOrderForm(m_module);
    CPaypalStdDS* paypal = form->GetServerSideData()->GetIntegratedWebServices()->GetPaypalStd();
    paypal->SetConditional(true);
    CConditionalValidation ordered;
    ordered.SetData(QStringLiteral("qty"), eCondGreaterThan, QStringLiteral("0"));
    paypal->GetConditions()->Add(&ordered);
    // The condition is added before the rename, so there are two places for the rename to follow:
    // the condition's field and the "%qty%" of the first item. If either kept the old name, the
    // order below would not reach PayPal with 2 pieces.
    BvnRenameElement(form.get(), form->GetElementContainer()->GetElementByName(QStringLiteral("qty")),
                     QStringLiteral("shirts"));
    QString warnings;
    ASSERT_NO_FATAL_FAILURE(Generate(form.get(), &warnings));
    EXPECT_FALSE(warnings.contains(QStringLiteral("names the field"))) << warnings.toStdString();

    // The values are written out because Order names the field "qty", which this form no longer
    // has.
    const SHttpResponse done = SubmitOrder({{QStringLiteral("name"), QStringLiteral("Ann")},
                                            {QStringLiteral("email"), QStringLiteral("ann@example.com")},
                                            {QStringLiteral("shirts"), QStringLiteral("2")}});
    ASSERT_EQ(done.status, 200) << done.Text().toStdString() << Log().toStdString();
    EXPECT_TRUE(done.Text().contains(QStringLiteral("You are taken to PayPal to pay 34.10 EUR.")))
        << done.Text().toStdString();
    const QMap<QString, QString> fields = HandOffFields(done);
    EXPECT_EQ(fields.value(QStringLiteral("item_name_1")), QStringLiteral("T-shirt"));
    EXPECT_EQ(fields.value(QStringLiteral("quantity_1")), QStringLiteral("2"));
    EXPECT_EQ(m_db->Query(QStringLiteral("SELECT total, status FROM bvn_payments")),
              QList<QStringList>({{QStringLiteral("34.10"), QStringLiteral("pending")}}));

    // A project whose payment still names the old field.
    CPaypalProductSettings* products = paypal->GetProductSettings();
    // The T-shirt, as BuildOrderForm adds it first. The messages count from one and call it
    // "payment item 1".
    CPaypalItem* shirt = products->GetItems()->GetAt(0);
    ASSERT_NE(shirt, nullptr);
    shirt->SetQuantity(QStringLiteral("%qty%"));
    // Texts that still name it among their words: the item's name, the
    // mail's subject and the thank-you page.
    shirt->SetItemName(QStringLiteral("T-shirt for %name%, %qty% of them"));
    CServerSideData* server = form->GetServerSideData();
    CEmailInfo* owner = server->GetMail2OwnerObject();
    QString from;
    QString subject;
    QString body;
    // Reads the three texts so that sender and body can be given back as they are. Only the
    // subject is to name the lost field.
    owner->GetEmailInfo(from, subject, body);
    owner->SetEmailInfo(from, QStringLiteral("Order: %qty% T-shirts"), body);
    server->SetThankYouPage(eThankYouPageContent, QStringLiteral("<p>Thank you: %qty% x T-shirt</p>"));
    // Generates again under the running server, so the order below meets the form with the lost
    // field. Generating still succeeds; the lost names are reported as warnings and not as errors.
    ASSERT_NO_FATAL_FAILURE(Generate(form.get(), &warnings));
    for (const char* where : {"The payment item 1's quantity", "The payment item 1's name",
                              "The form mail's subject", "The thank-you page"})
        EXPECT_TRUE(warnings.contains(QString::fromLatin1(where) +
                                      QStringLiteral(" names the field \"qty\", which is not on the form.")))
            << where << "\n"
            << warnings.toStdString();

    // The order cannot be priced: the refusal names the item as the visitor's
    // order shows it, its placeholders filled.
    const SHttpResponse refused = SubmitOrder({{QStringLiteral("name"), QStringLiteral("Ann")},
                                               {QStringLiteral("email"), QStringLiteral("ann@example.com")},
                                               {QStringLiteral("shirts"), QStringLiteral("2")}});
    EXPECT_EQ(refused.status, 400) << refused.Text().toStdString();
    EXPECT_TRUE(refused.Text().contains(QStringLiteral("Payment refused"))) << refused.Text().toStdString();
    // The item's name is "T-shirt for %name%, %qty% of them". The message shows its first
    // placeholder filled with the visitor's name, and no raw "%name%" may be left in the page.
    EXPECT_TRUE(refused.Text().contains(QStringLiteral("quantity of T-shirt for Ann")))
        << refused.Text().toStdString();
    EXPECT_FALSE(refused.Text().contains(QStringLiteral("%name%"))) << refused.Text().toStdString();
}

// Shows that a module can read the form's database while the page is being built. LoadPageValues
// gets the customer's number from the address and fills two fields from the row found.
TEST_F(ModulesEndToEndTest, ExtensionModuleFillsThePageFromTheDatabase)
{
    ASSERT_NO_FATAL_FAILURE(GenerateOrderForm());
    // The table is made after generating, since the module asks for it only when a page is opened
    // with a customer. The next test's SetUp drops it with the others.
    m_db->Query(
        QStringLiteral("CREATE TABLE T_customer (id INT PRIMARY KEY, name VARCHAR(50), email VARCHAR(50))"));
    m_db->Query(QStringLiteral("INSERT INTO T_customer VALUES (7, 'Carla <C.>', 'carla@example.com')"));
    const SHtmlForm form = ParseForm(Open("customer=7").html);
    ASSERT_NE(form.Find(QStringLiteral("name")), nullptr);
    // The angle brackets have to be escaped in the page's HTML; ParseForm then reads the value
    // back as it stands in the row.
    EXPECT_EQ(form.Find(QStringLiteral("name"))->value, QStringLiteral("Carla <C.>"));
    EXPECT_EQ(form.Find(QStringLiteral("email"))->value, QStringLiteral("carla@example.com"));
    // No customer has the number 8. The query returns no rows, the module changes nothing, and the
    // name field stays empty.
    const SHtmlForm unknown = ParseForm(Open("customer=8").html);
    EXPECT_EQ(unknown.Find(QStringLiteral("name"))->value, QString());
}

// Runs a whole order in Chromium, with mistakes on the way: a file too many, a file too large and
// a wrong code. The script collects what the page showed at each stage, and the test compares it
// afterwards with the messages, the payment record and the data file.
TEST_F(ModulesEndToEndTest, BrowserShowsTheWidgetsErrorsAndTheCaptchaMessageAndGoesOnToPayPal)
{
    ASSERT_NO_FATAL_FAILURE(GenerateOrderForm());
    const QJsonObject seen = Browse(QStringLiteral("order"));
    EXPECT_EQ(seen.value(QStringLiteral("pageErrors")).toArray().size(), 0)
        << QJsonDocument(seen.value(QStringLiteral("pageErrors")).toArray()).toJson().toStdString();
    EXPECT_EQ(seen.value(QStringLiteral("dialogs")).toArray().size(), 0);
    // Joins the title and the text of a message box, so that one comparison covers both. A box
    // that never appeared gives just "|" and fails.
    const auto box = [&](const char* key) {
        const QJsonObject object = seen.value(QLatin1String(key)).toObject();
        return object.value(QStringLiteral("title")).toString() + u'|' +
               object.value(QStringLiteral("text")).toString();
    };
    EXPECT_EQ(box("countError"), QStringLiteral("Error|") + kCountMessage);
    // The two accepted files remain in the list after the third was refused. Further on the list
    // is second.jpg and third.pdf, so a place became free and was taken by the third.
    EXPECT_EQ(seen.value(QStringLiteral("afterThree")).toVariant().toStringList(),
              QStringList({QStringLiteral("first.pdf"), QStringLiteral("second.jpg")}));
    EXPECT_EQ(box("sizeError"), QStringLiteral("Error|") + kSizeMessage);
    EXPECT_EQ(seen.value(QStringLiteral("files")).toVariant().toStringList(),
              QStringList({QStringLiteral("second.jpg"), QStringLiteral("third.pdf")}));

    EXPECT_EQ(seen.value(QStringLiteral("captchaMessage")).toString(), kWrongCode);
    // The number of posts counts as well as the message: the wrong code has to be caught by the
    // remote check while the page is still open. The default of -1 makes a missing number fail.
    EXPECT_EQ(seen.value(QStringLiteral("postsAfterWrongCode")).toInt(-1), 0)
        << "the remote check stops the post";
    const QJsonObject refresh = seen.value(QStringLiteral("refresh")).toObject();
    EXPECT_EQ(refresh.value(QStringLiteral("status")).toInt(), 200);
    EXPECT_TRUE(refresh.value(QStringLiteral("changed")).toBool());
    EXPECT_EQ(refresh.value(QStringLiteral("width")).toInt(), 150);

    EXPECT_TRUE(seen.value(QStringLiteral("handOffText")).toString().contains(QStringLiteral("PayPal")));
    const QMap<QString, QString> standIn = QueryMap(seen.value(QStringLiteral("standIn")).toObject());
    EXPECT_EQ(standIn.value(QStringLiteral("quantity_1")), QStringLiteral("1"));
    EXPECT_EQ(standIn.value(QStringLiteral("amount_1")), QStringLiteral("12.50"));
    EXPECT_EQ(standIn.value(QStringLiteral("custom")),
              m_db->Query(QStringLiteral("SELECT payment_id FROM bvn_payments")).value(0).value(0));
    EXPECT_TRUE(
        seen.value(QStringLiteral("returnedWho")).toString().startsWith(QStringLiteral("Browsing Bea")))
        << "back from PayPal, her own thank-you page: "
        << seen.value(QStringLiteral("returnedWho")).toString().toStdString();
    // The files the browser sent are the row's.
    const QStringList docs = DataRows().value(1).value(4).split(u',');
    // The stored order is that of the widget's list after the changes, and the file taken out of
    // it does not appear.
    ASSERT_EQ(docs.size(), 2);
    EXPECT_TRUE(docs[0].endsWith(QLatin1String("-second.jpg")) &&
                docs[1].endsWith(QLatin1String("-third.pdf")))
        << docs.join(u',').toStdString();
    for (const char* picture : {"upload-widget", "upload-error", "captcha", "paypal-handoff"})
        EXPECT_TRUE(
            QFileInfo::exists(QStringLiteral(BVN_E2E_PICTURES "/modules-%1.png").arg(QLatin1String(picture))))
            << picture;
    EXPECT_FALSE(Log().contains(QStringLiteral("PHP error"))) << Log().toStdString();
}

// Takes one file through a saved form, a new visit and a confirmation page before it is stored. It
// lies in the pending folder after the upload, in the saved folder after saving, and in the upload
// folder only after the confirmation. The name contains markup and an ampersand, so each page that
// shows it must escape it.
TEST_F(ModulesEndToEndTest, SavedFormAndConfirmationPageKeepTheFiles)
{
    std::unique_ptr<CFormData> form = BuildOrderForm(m_module);
    // The button is added to the finished form. Its name is what SubmitPage posts further down to
    // save the form instead of submitting it.
    genfixtures::AddButton(form.get(), eSaveAndCloseButton, QStringLiteral("bvn_save_n_close"),
                           QStringLiteral("Save and Close"), 300, 400);
    CServerSideData* data = form->GetServerSideData();
    data->SetConfirmationPage(1);
    data->SetConfirmPageTemplate(QStringLiteral(
        "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"/><title>Check</title></head><body>"
        "<p id=\"files\">%photo% | %docs%</p>%_bvn_confirm_button_%</body></html>\n"));
    ASSERT_NO_FATAL_FAILURE(Generate(form.get()));

    const SPage page = Open();
    const QByteArray pdf = "%PDF plan";
    const QString handle = UploadToWidget(page, QStringLiteral("<i>Plan & co.pdf"), pdf)
                               .value(QStringLiteral("handle"))
                               .toString();
    // No captcha code is posted, since a form can be saved without one. The answer contains an
    // address with a 32-digit key, which is all that is needed to take the form up again.
    const SHttpResponse closed =
        SubmitPage(page,
                   Order(QStringLiteral("Ann"), QStringLiteral("1")) +
                       QList<QPair<QString, QString>>{{QStringLiteral("bvn_upload_docs[]"), handle}},
                   {}, nullptr, QStringLiteral("bvn_save_n_close"));
    const QString key = QRegularExpression(QStringLiteral("bvn_fill_the_form=([0-9a-f]{32})"))
                            .match(closed.Text())
                            .captured(1);
    ASSERT_FALSE(key.isEmpty()) << closed.Text().toStdString() << Log().toStdString();
    EXPECT_EQ(UploadFolderFiles(QStringLiteral("saved")).size(), 1);
    EXPECT_TRUE(UploadFolderFiles(QStringLiteral("pending")).isEmpty());

    // Another visit brings the form back with its file.
    const SPage resumed = Open("bvn_fill_the_form=" + key.toUtf8());
    const QJsonArray kept = WidgetFiles(resumed);
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(kept[0].toObject().value(QStringLiteral("name")).toString(),
              QStringLiteral("<i>Plan & co.pdf"));
    // Uses the handle from the list of the new visit instead of the one the upload returned,
    // because a handle belongs to the visit that holds the file.
    const SHttpResponse review = SubmitPage(
        resumed,
        Order(QStringLiteral("Ann"), QStringLiteral("1")) +
            QList<QPair<QString, QString>>{{QStringLiteral("bvn_captcha_captcha"), CaptchaCode(resumed)},
                                           {QStringLiteral("bvn_upload_docs[]"),
                                            kept[0].toObject().value(QStringLiteral("handle")).toString()}},
        {{QStringLiteral("photo"), QStringLiteral("a&b.png"), PictureBytes("PNG", 8, 8)}});
    // ElementText gives the text with its entities resolved, so this shows what the visitor reads.
    // The check after it looks at the raw HTML to see that the markup was escaped.
    EXPECT_EQ(ElementText(review.Text(), QStringLiteral("files")),
              QStringLiteral("a&b.png | <i>Plan & co.pdf"))
        << review.Text().toStdString() << Log().toStdString();
    EXPECT_TRUE(review.Text().contains(QStringLiteral("&lt;i&gt;Plan &amp; co.pdf")))
        << "the names are escaped";
    EXPECT_TRUE(UploadFolderFiles().isEmpty()) << "nothing is stored before the confirmation";

    // The confirmation asks for no code again; the files are stored.
    QList<QPair<QString, QString>> confirm;
    // Posts what the review page contains, its button included, as an ordinary form without files.
    // The photo and the document are kept by the processor in the meantime, so the page has to
    // name them only through its fields.
    for (const SInput& input : ParseForm(review.Text()).inputs)
        confirm.append({input.name, input.value});
    const SHttpResponse done = Request("POST", QByteArray(), resumed.cookie, FormBody(confirm));
    EXPECT_TRUE(done.Text().contains(QStringLiteral("Continue to PayPal"))) << done.Text().toStdString();
    const QStringList row = DataRows().value(1);
    // The ampersand becomes -26 in both names. In the document's name "<" and ">" become -3C and
    // -3E and the spaces -20, so the markup is gone from the name on the disk.
    EXPECT_TRUE(row.value(3).endsWith(QLatin1String("-a-26b.png"))) << row.join(u'|').toStdString();
    EXPECT_TRUE(row.value(4).endsWith(QLatin1String("-3Ci-3EPlan-20-26-20co.pdf")))
        << row.join(u'|').toStdString();
    EXPECT_EQ(ReadBytes(m_out + QStringLiteral("/formdata/uploads/") + row.value(4)), pdf);
    // After the submission the saved copy is no longer needed, and its file must not stay behind
    // next to the stored one.
    EXPECT_TRUE(UploadFolderFiles(QStringLiteral("saved")).isEmpty());
}

} // namespace
