// Names and languages as visitors meet them, in Debian's Chromium: pages
// imported in their own character set keep their letters in the project and
// in the served page, a field label still labels its field after the field
// was renamed, and a validation message longer than its field is drawn whole
// in both layouts.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringEncoder>
#include <gtest/gtest.h>

#include <memory>

#include "Buttons.h"
#include "ColorFactoryScope.h"
#include "ElementRename.h"
#include "EndToEndSupport.h"
#include "FieldLabel.h"
#include "FormData.h"
#include "FormElementContainer.h"
#include "FormImport.h"
#include "GenerationFixtures.h"
#include "InstallSettings.h"
#include "ListElements.h"
#include "ServerSideData.h"
#include "SingleCheckBox.h"
#include "TextBox.h"
#include "filetestutils.h"

namespace {

using namespace e2e;

using NamesEndToEndTest = CServedFormTest;

// Bundles the page requests with the browser's path and the picture prefix into one plan, has
// RunBrowserScript run it and returns the script's answer. Callers test its "error" key first and
// then read "pages".
QJsonObject RunPages(const QTemporaryDir& dir, const QJsonArray& pages)
{
    QJsonObject plan;
    plan[QStringLiteral("chromium")] = QStringLiteral(BVN_E2E_CHROMIUM);
    plan[QStringLiteral("pictures")] = QStringLiteral(BVN_E2E_PICTURES) + QStringLiteral("/names-");
    plan[QStringLiteral("pages")] = pages;
    return RunBrowserScript(QStringLiteral(BVN_E2E_NAMES_BROWSER_SCRIPT), plan,
                            dir.filePath(QStringLiteral("names-plan.json")));
}

// Reads a JSON array as texts. A missing key or a value that is no array gives an empty list, and
// an item that is no string becomes an empty text, so a wrong answer shows up as a failed
// comparison and not as a crash.
QStringList Strings(const QJsonValue& value)
{
    QStringList list;
    for (const QJsonValue& item : value.toArray())
        list << item.toString();
    return list;
}

// An imported page: its bytes and the letters it must keep.
struct SImportedPage
{
    // Serves as file name, output folder and first part of the URL, so it must differ between
    // pages and be fit for a path.
    QString name;
    // The page as written to disk, kept so that the file can be compared with it after generation.
    QByteArray bytes;
    QString heading;
    // The option texts in page order; their values are numbered v0, v1 and so on by PageText.
    QStringList options;
    // Stands in the page as the checkbox's value attribute and is expected back as its caption.
    QString checkbox;
    QString button;
};

// Composes the page as Unicode text, not yet in the character set that the head may declare. The
// texts go in unescaped, so they must hold no double quote, ampersand or angle bracket; the
// apostrophe in "J'accepte" is fine because the attributes use double quotes.
QString PageText(const QString& head, const QString& heading, const QStringList& options,
                 const QString& checkbox, const QString& button)
{
    QString page = QStringLiteral("<html><head>") + head +
                   QStringLiteral("<title>Import</title></head>\n<body>\n<h1>") + heading +
                   QStringLiteral("</h1>\n<form name=\"entry\" method=\"post\" action=\"thanks.php\">\n"
                                  "<select name=\"choice\">\n");
    // The number is put in before the text, so a percent sign in an option would not be taken for
    // a placeholder. Option 0 of the latin page becomes value "v0" with the text "Größe S".
    for (int i = 0; i < options.size(); ++i)
        page += QStringLiteral("<option value=\"v%1\">%2</option>\n").arg(i).arg(options.at(i));
    page += QStringLiteral("</select>\n<input type=\"checkbox\" name=\"agree\" value=\"") + checkbox +
            QStringLiteral("\">\n<input type=\"submit\" name=\"send\" value=\"") + button +
            QStringLiteral("\">\n</form>\n</body></html>\n");
    return page;
}

// Encodes the page and returns the bytes together with the same Unicode texts, so that the later
// checks compare with what was meant and not with something decoded again.
SImportedPage MakePage(const QString& name, const char* encoding, const QString& head, const QString& heading,
                       const QStringList& options, const QString& checkbox, const QString& button)
{
    const QString text = PageText(head, heading, options, checkbox, button);
    QByteArray bytes;
    // toUtf8 writes no byte order mark. With the empty head of the utf8 page, nothing in the file
    // names its character set.
    if (qstrcmp(encoding, "UTF-8") == 0) {
        bytes = text.toUtf8();
    } else {
        // Looks the encoding up by name. ISO-8859-1 is built into Qt, while windows-1252 is
        // available only where Qt was built with ICU.
        QStringEncoder encoder(encoding);
        // The call only prepares the conversion; assigning it to the byte array carries it out.
        // The error check has to come after this line.
        bytes = encoder(text);
        // A letter the character set lacks would be replaced during encoding, and the page could
        // then never show the expected text. The euro sign, for example, exists in windows-1252 as
        // 0x80 but not in ISO-8859-1.
        EXPECT_FALSE(encoder.hasError()) << name.toStdString();
    }
    return {name, bytes, heading, options, checkbox, button};
}

} // namespace

// A page saved in ISO-8859-1, one in windows-1252 (letters of 0x80-0x9F) and
// one in UTF-8 without a declaration are imported: the project holds their
// letters, and the page the processor serves shows them, declared as what
// it is.
TEST_F(NamesEndToEndTest, ImportedPagesKeepTheLettersOfTheirCharacterSet)
{
    // Declared before the forms, so it is destroyed after them.
    const CColorFactoryScope colors;
    // Between them the pages cover single-byte letters, the windows-1252 signs such as the euro
    // and the dashes, and Greek, Cyrillic and Arabic. The emoji lies beyond U+FFFF, so it takes
    // four bytes in UTF-8 and two units in a QString.
    const QList<SImportedPage> pages = {
        MakePage(
            QStringLiteral("latin"), "ISO-8859-1",
            QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">"),
            QStringLiteral("Anmeldung f\u00fcr K\u00f6ln"),
            {QStringLiteral("Gr\u00f6\u00dfe S"), QStringLiteral("Cr\u00e8me br\u00fbl\u00e9e")},
            QStringLiteral("J'accepte les r\u00e8gles"), QStringLiteral("Abschicken \u00bb")),
        MakePage(QStringLiteral("cp1252"), "windows-1252", QStringLiteral("<meta charset=\"windows-1252\">"),
                 QStringLiteral("Preis: 5 \u20ac \u2013 \u201eAngebot\u201c"),
                 {QStringLiteral("\u0152uvre \u2014 compl\u00e8te"), QStringLiteral("Caf\u00e9 \u2122")},
                 QStringLiteral("Ja \u2022 bitte"), QStringLiteral("Weiter\u2026")),
        MakePage(QStringLiteral("utf8"), "UTF-8", QString(),
                 QStringLiteral("Zo\u00eb \u00dcnal \u2014 \u039a\u03b1\u03bb\u03b7\u03bc\u03ad\u03c1\u03b1"),
                 {QStringLiteral("\u041f\u0440\u0438\u0432\u0435\u0442"),
                  QStringLiteral("\u0645\u0631\u062d\u0628\u0627 \U0001F600")},
                 QStringLiteral("Stra\u00dfe"), QStringLiteral("Senden \u2713")),
    };

    QJsonArray plan;
    std::vector<std::unique_ptr<CFormData>> forms;
    for (const SImportedPage& page : pages) {
        SCOPED_TRACE(page.name.toStdString());
        const QString path = m_dir.filePath(QStringLiteral("site/%1.html").arg(page.name));
        ASSERT_TRUE(WriteBytes(path, page.bytes));
        auto form = std::make_unique<CFormData>();
        // A new parser for each page, so the error list checked below belongs to this page alone.
        CFormParser parser;
        ASSERT_EQ(parser.ParseFile(path, QString(), form.get()), 1);
        ASSERT_TRUE(parser.GetErrors()->isEmpty()) << parser.GetErrors()->join('|').toStdString();
        // The name comes from the form tag, so it is "entry" for all three pages. The output
        // folders named after the pages keep the three entry.php files apart.
        ASSERT_EQ(form->GetFormName(), QStringLiteral("entry"));
        form->SetSeverSideProcessingReqd(1);

        // The project holds the page's letters.
        CFormElementContainer* elements = form->GetElementContainer();
        // The cast gives null both for a missing element and for one of another type, so the next
        // check covers both cases.
        auto* list = dynamic_cast<CListBoxElement*>(elements->GetElementByName(QStringLiteral("choice")));
        ASSERT_NE(list, nullptr);
        QStringList captions;
        for (int i = 0; i < list->GetItemCount(); ++i) {
            int checked = 0;
            QString caption;
            QString value;
            // Hands the item back through its three reference arguments; only the caption is
            // compared here.
            list->ReadItem(i, checked, caption, value);
            captions << caption;
        }
        EXPECT_EQ(captions, page.options);
        auto* box = dynamic_cast<CSingleCheckBox*>(elements->GetElementByName(QStringLiteral("agree")));
        ASSERT_NE(box, nullptr);
        // The page has no text beside the checkbox, so the caption can only come from the value
        // attribute.
        EXPECT_EQ(box->GetCaption(), page.checkbox);

        CServerInstallSettings install;
        const QString errors = GenerateForm(form.get(), &install, m_out + u'/' + page.name, 2);
        ASSERT_TRUE(errors.isEmpty()) << errors.toStdString();
        // The user's page itself stays as it was.
        EXPECT_EQ(ReadBytes(path), page.bytes);
        // Holds just the path for now, such as latin/entry.php. The loop after the server's start
        // checks that path and then replaces it with the full address.
        plan.append(QJsonObject{{QStringLiteral("name"), page.name},
                                {QStringLiteral("mode"), QStringLiteral("texts")},
                                {QStringLiteral("url"), QStringLiteral("%1/entry.php").arg(page.name)}});
        forms.push_back(std::move(form));
    }
    // Start returns an error text, and an empty one means success.
    const QString started = m_server->Start();
    ASSERT_TRUE(started.isEmpty()) << started.toStdString();
    for (QJsonValueRef entry : plan) {
        // This is a copy of the entry, so the changed address has to be written back at the end of
        // the loop.
        QJsonObject o = entry.toObject();
        const QString url = o.value(QStringLiteral("url")).toString();
        // Whatever a browser takes the page for, its declaration says UTF-8.
        const SHttpResponse response = HttpRequest(m_server->Port(), "GET", ('/' + url).toUtf8());
        ASSERT_EQ(response.status, 200) << url.toStdString() << m_server->Log();
        // Lower case makes the search find the old character set names however they are written.
        const QString html = response.Text().toLower();
        EXPECT_FALSE(html.contains(QStringLiteral("iso-8859-1")) ||
                     html.contains(QStringLiteral("windows-1252")))
            << url.toStdString();
        o[QStringLiteral("url")] = m_server->Url(url);
        entry = o;
    }

    const QJsonObject result = RunPages(m_dir, plan);
    // An answer without the key counts as no error. An empty answer passes here as well and is
    // caught by the size check below.
    ASSERT_TRUE(result.value(QStringLiteral("error")).isUndefined())
        << result.value(QStringLiteral("error")).toString().toStdString() << m_server->Log();
    const QJsonArray seen = result.value(QStringLiteral("pages")).toArray();
    // The results are matched to the pages by index, so the counts must agree before the loop.
    ASSERT_EQ(seen.size(), pages.size());
    for (int i = 0; i < pages.size(); ++i) {
        const SImportedPage& page = pages.at(i);
        const QJsonObject shown = seen.at(i).toObject();
        SCOPED_TRACE(page.name.toStdString());
        EXPECT_EQ(shown.value(QStringLiteral("charset")).toString(), QStringLiteral("UTF-8"));
        EXPECT_TRUE(shown.value(QStringLiteral("body")).toString().contains(page.heading))
            << shown.value(QStringLiteral("body")).toString().toStdString();
        // U+FFFD is what a decoder puts in place of bytes it cannot read. It would reveal damaged
        // letters outside the heading too.
        EXPECT_FALSE(shown.value(QStringLiteral("body")).toString().contains(QChar(0xFFFD)));
        EXPECT_EQ(Strings(shown.value(QStringLiteral("options"))), page.options);
        // Compares the whole list, so a second checkbox would fail; the button check below allows
        // further buttons.
        EXPECT_EQ(Strings(shown.value(QStringLiteral("checkboxes"))), QStringList{page.checkbox});
        EXPECT_TRUE(Strings(shown.value(QStringLiteral("buttons"))).contains(page.button))
            << Strings(shown.value(QStringLiteral("buttons"))).join('|').toStdString();
    }
}

// A field drawn as "Textbox6" with its label is renamed "email": the label
// still points at it, so a click on the label puts the caret into the field,
// and the field's name for screen readers is no longer the old one.
TEST_F(NamesEndToEndTest, ALabelFollowsItsFieldThroughARename)
{
    const CColorFactoryScope colors;
    auto form = genfixtures::NewForm(QStringLiteral("signup"), true, true);
    CFormData* f = form.get();
    f->GetPageContainer()->GetCreatePage(0)->SetPageSize(480, 200);
    // The label is tied to its field by name alone, and that name is given here before the field
    // exists.
    genfixtures::AddLabel(f, QStringLiteral("Label1"), QStringLiteral("Your e-mail"),
                          QStringLiteral("Textbox6"), 20, 20, 0);
    // The old name is also given as the caption, so it has two ways to survive the rename and
    // reach the page.
    CTextBox* box =
        genfixtures::AddTextBox(f, QStringLiteral("Textbox6"), QStringLiteral("Textbox6"), 150, 20, 0);
    genfixtures::AddTextBox(f, QStringLiteral("other"), QStringLiteral("Other"), 150, 60, 0);
    genfixtures::AddButton(f, eSubmitButton, QStringLiteral("Submit"), QStringLiteral("Send"), 150, 120, 0);
    f->InitVisualStyleForAllElements();

    BvnRenameElement(f, box, QStringLiteral("email"));
    auto* label =
        dynamic_cast<CFieldLabel*>(f->GetElementContainer()->GetElementByName(QStringLiteral("Label1")));
    ASSERT_NE(label, nullptr);
    // Checks the project before anything is generated. If this holds and the browser checks below
    // fail, the fault lies in the generated page and not in the rename.
    EXPECT_EQ(label->GetLabelFor(), QStringLiteral("email"));

    CServerInstallSettings install;
    const QString errors = GenerateForm(f, &install, m_out + QStringLiteral("/signup"), 2);
    ASSERT_TRUE(errors.isEmpty()) << errors.toStdString();
    const QString started = m_server->Start();
    ASSERT_TRUE(started.isEmpty()) << started.toStdString();

    // The server is already running, so the full address can go straight into the plan.
    const QJsonObject result = RunPages(
        m_dir, {QJsonObject{{QStringLiteral("name"), QStringLiteral("renamed")},
                            {QStringLiteral("mode"), QStringLiteral("label")},
                            {QStringLiteral("label"), QStringLiteral("label")},
                            {QStringLiteral("url"), m_server->Url(QStringLiteral("signup/signup.php"))}}});
    ASSERT_TRUE(result.value(QStringLiteral("error")).isUndefined())
        << result.value(QStringLiteral("error")).toString().toStdString() << m_server->Log();
    // With no page in the answer, at(0) gives an undefined value and this object is empty; the
    // focus check below then fails.
    const QJsonObject shown = result.value(QStringLiteral("pages")).toArray().at(0).toObject();
    EXPECT_EQ(shown.value(QStringLiteral("focused")).toString(), QStringLiteral("email"));
    EXPECT_EQ(Strings(shown.value(QStringLiteral("labelFor"))), QStringList{QStringLiteral("email")});
    for (const QString& name : Strings(shown.value(QStringLiteral("ariaLabels"))))
        EXPECT_FALSE(name.contains(QStringLiteral("Textbox6"))) << name.toStdString();
}

// Long messages, German over two lines and the English e-mail message, are
// shown next to their fields in the drawn layout (the fields below them drawn
// after them) and in the table layout: every point of every message's text
// is the message's own.
TEST_F(NamesEndToEndTest, LongValidationMessagesAreDrawnWhole)
{
    const CColorFactoryScope colors;
    const QString german = QStringLiteral(
        "Bitte geben Sie Ihren vollst\u00e4ndigen Namen ein, so wie er auf Ihrem Ausweis steht");
    const QString english = QStringLiteral("Please enter a valid e-mail address such as name@example.com");
    // Builds the same fields and messages for either layout. The raw pointer f stays valid because
    // returning the form moves its ownership, not the object.
    const auto build = [&](const QString& name, bool positioned) {
        auto form = genfixtures::NewForm(name, positioned, true);
        CFormData* f = form.get();
        if (positioned)
            f->GetPageContainer()->GetCreatePage(0)->SetPageSize(480, 300);
        // The drawn layout puts its elements on page 0; the table layout passes -1 and gets
        // neither a page size nor label elements.
        const int pageIndex = positioned ? 0 : -1;
        if (positioned) {
            genfixtures::AddLabel(f, QStringLiteral("label_name"), QStringLiteral("Name"),
                                  QStringLiteral("name"), 20, 20, pageIndex);
            genfixtures::AddLabel(f, QStringLiteral("label_email"), QStringLiteral("E-mail"),
                                  QStringLiteral("email"), 20, 54, pageIndex);
        }
        // The rows start at 20, 54, 88 and 122, only 34 apart, so a message of two lines comes
        // close to the field of the next row.
        CTextBox* nameBox =
            genfixtures::AddTextBox(f, QStringLiteral("name"), QStringLiteral("Name"), 150, 20, pageIndex);
        CValidationContainer* rules = nameBox->GetValidationContainer();
        // AddValidation returns the index of the new rule, which GetAt turns into the rule that
        // takes the message.
        rules->GetAt(rules->AddValidation(eValidationReqdField, nameBox))->SetErrorString(german);
        CTextBox* email = genfixtures::AddEmailField(f, QStringLiteral("email"), QStringLiteral("E-mail"),
                                                     150, 54, pageIndex);
        // Relies on AddEmailField having put its own rule at index 0. A rule placed before it
        // would receive this message instead.
        email->GetValidationContainer()->GetAt(0)->SetErrorString(english);
        genfixtures::AddTextBox(f, QStringLiteral("city"), QStringLiteral("City"), 150, 88, pageIndex);
        genfixtures::AddButton(f, eSubmitButton, QStringLiteral("Submit"), QStringLiteral("Send"), 150, 122,
                               pageIndex);
        f->InitVisualStyleForAllElements();
        return form;
    };
    std::unique_ptr<CFormData> drawn = build(QStringLiteral("drawn"), true);
    std::unique_ptr<CFormData> table = build(QStringLiteral("table"), false);
    QJsonArray plan;
    // The pointers are only borrowed; drawn and table own the forms until the test ends.
    for (CFormData* f : {drawn.get(), table.get()}) {
        CServerInstallSettings install;
        const QString name = f->GetFormName();
        const QString errors = GenerateForm(f, &install, m_out + u'/' + name, 2);
        ASSERT_TRUE(errors.isEmpty()) << errors.toStdString();
        // The selector must match the name given to the send button in build. One argument fills
        // both placeholders, as in drawn/drawn.php.
        plan.append(QJsonObject{{QStringLiteral("name"), name},
                                {QStringLiteral("mode"), QStringLiteral("messages")},
                                {QStringLiteral("submit"), QStringLiteral("[name=\"Submit\"]")},
                                {QStringLiteral("url"), QStringLiteral("%1/%1.php").arg(name)}});
    }
    const QString started = m_server->Start();
    ASSERT_TRUE(started.isEmpty()) << started.toStdString();
    for (QJsonValueRef entry : plan) {
        QJsonObject o = entry.toObject();
        o[QStringLiteral("url")] = m_server->Url(o.value(QStringLiteral("url")).toString());
        entry = o;
    }

    const QJsonObject result = RunPages(m_dir, plan);
    ASSERT_TRUE(result.value(QStringLiteral("error")).isUndefined())
        << result.value(QStringLiteral("error")).toString().toStdString() << m_server->Log();
    const QJsonArray seen = result.value(QStringLiteral("pages")).toArray();
    ASSERT_EQ(seen.size(), 2);
    for (const QJsonValue& value : seen) {
        const QJsonObject page = value.toObject();
        SCOPED_TRACE(page.value(QStringLiteral("name")).toString().toStdString());
        // Collects the texts of one page, so the checks after the loop do not depend on the order
        // of the messages.
        QStringList texts;
        for (const QJsonValue& m : page.value(QStringLiteral("messages")).toArray()) {
            const QJsonObject message = m.toObject();
            texts << message.value(QStringLiteral("text")).toString();
            // Without this check, a message that was never sampled would have an empty "covered"
            // list and pass as fully visible.
            EXPECT_GT(message.value(QStringLiteral("samples")).toInt(), 0);
            EXPECT_TRUE(message.value(QStringLiteral("covered")).toArray().isEmpty())
                << message.value(QStringLiteral("id")).toString().toStdString() << " is covered at "
                << Strings(message.value(QStringLiteral("covered"))).join(u';').toStdString();
        }
        // Compares entire list items, so a message that was cut short does not count as found.
        EXPECT_TRUE(texts.contains(german)) << texts.join('|').toStdString();
        EXPECT_TRUE(texts.contains(english)) << texts.join('|').toStdString();
    }
    // Script errors are reported once for the whole run, so this check covers both layouts.
    EXPECT_TRUE(result.value(QStringLiteral("pageErrors")).toArray().isEmpty())
        << QJsonDocument(result.value(QStringLiteral("pageErrors")).toArray()).toJson().toStdString();
}
