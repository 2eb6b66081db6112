// Generated pages as every visitor meets them: forms of each layout and kind
// are generated with the program's default styles, served by PHP's built-in
// server and checked in Debian's Chromium with axe-core (language, labels,
// names of lists, contrast of text and validation messages); the answer
// pages are checked too. The scripts and style sheets a page links are
// weighed gzipped, as a web server sends them.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <iostream>
#include <memory>

#include "Captcha.h"
#include "ColorFactoryScope.h"
#include "DatePicker.h"
#include "EndToEndSupport.h"
#include "FileUpload.h"
#include "FormData.h"
#include "GenerationFixtures.h"
#include "InstallSettings.h"
#include "ListElements.h"
#include "ServerSideData.h"
#include "testsettings.h"

namespace {

using namespace e2e;

// The axe rules of what a page must say: its language, a name for every
// field and list, and text that can be read against its background.
const QStringList kRules = {QStringLiteral("html-has-lang"),
                            QStringLiteral("html-lang-valid"),
                            QStringLiteral("html-xml-lang-mismatch"),
                            QStringLiteral("label"),
                            QStringLiteral("select-name"),
                            QStringLiteral("color-contrast")};

void AddSubmit(CFormData* form, int top)
{
    genfixtures::AddButton(form, eSubmitButton, QStringLiteral("Submit"), QStringLiteral("Send"), 20, top);
}

CDatePicker* AddDateField(CFormData* form, const QString& name, const QString& caption, int top)
{
    auto* picker = static_cast<CDatePicker*>(
        genfixtures::AddElement(form, eDatePicker, name, 20, top, 220, top + 24, 0));
    picker->SetCaption(caption);
    return picker;
}

// Every kind of field with a caption and a rule on most, on one page of the
// layout; the positioned one with a date field. Only the text boxes have
// field labels on the canvas: the others are named by their captions.
std::unique_ptr<CFormData> BuildEveryKindForm(const QString& name, bool positioned)
{
    auto form = genfixtures::BuildLargeForm(10, 1, positioned);
    CFormData* f = form.get();
    f->SetFormName(name);
    if (positioned) {
        f->GetPageContainer()->GetPage(0)->SetPageSize(800, 520);
        AddDateField(f, QStringLiteral("when"), QStringLiteral("When"), 320);
    }
    AddSubmit(f, 460);
    f->InitVisualStyleForAllElements();
    return form;
}

// The table layout with what an order needs: a file field, the upload
// widget, lists and the captcha.
std::unique_ptr<CFormData> BuildOrderForm()
{
    auto form = genfixtures::NewForm(QStringLiteral("order"), false, true);
    CFormData* f = form.get();
    genfixtures::AddTextBox(f, QStringLiteral("name"), QStringLiteral("Name"), 150, 20);
    genfixtures::AddEmailField(f, QStringLiteral("email"), QStringLiteral("E-mail"), 150, 50);
    auto* size = static_cast<CDropdownList*>(
        genfixtures::AddElement(f, eDropdownList, QStringLiteral("size"), 150, 80, 300, 102));
    size->SetCaption(QStringLiteral("Size"));
    size->AddItem(1, QStringLiteral("Small"), QStringLiteral("S"));
    size->AddItem(0, QStringLiteral("Large"), QStringLiteral("L"));
    auto* colours = static_cast<CListBoxElement*>(
        genfixtures::AddElement(f, eListBox, QStringLiteral("colours"), 150, 110, 300, 170));
    colours->SetCaption(QStringLiteral("Colours"));
    colours->AddItem(0, QStringLiteral("Red"), QStringLiteral("red"));
    colours->AddItem(0, QStringLiteral("Blue"), QStringLiteral("blue"));
    auto* photo = static_cast<CFileElement*>(
        genfixtures::AddElement(f, eFileUpload, QStringLiteral("photo"), 150, 180, 350, 202));
    photo->SetCaption(QStringLiteral("Photo"));
    auto* docs = static_cast<CFileUploadEx*>(
        genfixtures::AddElement(f, eFileUploadEx, QStringLiteral("docs"), 150, 210, 450, 310));
    docs->SetCaption(QStringLiteral("Documents"));
    docs->Initialize();
    genfixtures::AddElement(f, eCaptcha, QStringLiteral("captcha"), 150, 320, 350, 450);
    AddSubmit(f, 460);
    f->InitVisualStyleForAllElements();
    return form;
}

QString ViolationsText(const QJsonArray& violations)
{
    QString text;
    for (const QJsonValue& v : violations) {
        const QJsonObject o = v.toObject();
        text += o.value(QStringLiteral("id")).toString() + QStringLiteral(" (") +
                o.value(QStringLiteral("help")).toString() + QStringLiteral("): ") +
                QJsonDocument(o.value(QStringLiteral("targets")).toArray()).toJson(QJsonDocument::Compact) +
                u'\n';
    }
    return text;
}

using AccessibilityEndToEndTest = CServedFormTest;

TEST_F(AccessibilityEndToEndTest, GeneratedPagesPassTheCheckerAndLoadLight)
{
    CColorFactoryScope colors;
    struct SForm
    {
        std::unique_ptr<CFormData> form;
        QJsonObject page;
    };
    std::vector<SForm> forms;
    const auto add = [&](std::unique_ptr<CFormData> form, QJsonObject page) {
        forms.push_back({std::move(form), std::move(page)});
    };
    const QString submit = QStringLiteral("[name=\"Submit\"]");
    add(BuildContactForm(QStringLiteral("contact"), true, false),
        {{QStringLiteral("submit"),
          QJsonObject{
              {QStringLiteral("fill"), QJsonObject{{QStringLiteral("#name"), QStringLiteral("Eve")},
                                                   {QStringLiteral("#comments"), QStringLiteral("Hi")}}},
              {QStringLiteral("click"), submit}}}});
    add(BuildEveryKindForm(QStringLiteral("feedback"), false), {{QStringLiteral("showErrors"), submit}});
    add(BuildEveryKindForm(QStringLiteral("kinds"), true), {{QStringLiteral("showErrors"), submit}});
    add(genfixtures::BuildThreePageForm(), {});
    add(BuildOrderForm(), {{QStringLiteral("showErrors"), submit}});

    QJsonArray pages;
    for (SForm& f : forms) {
        const QString name = f.form->GetFormName();
        CServerInstallSettings install;
        const QString errors = GenerateForm(f.form.get(), &install, m_out + u'/' + name, 2);
        ASSERT_TRUE(errors.isEmpty()) << name.toStdString() << ": " << errors.toStdString();
        f.page[QStringLiteral("name")] = name;
        f.page[QStringLiteral("url")] = QStringLiteral("%1/%1.php").arg(name);
        pages.append(f.page);
    }
    const QString started = m_server->Start();
    ASSERT_TRUE(started.isEmpty()) << started.toStdString();
    for (QJsonValueRef page : pages) {
        QJsonObject o = page.toObject();
        o[QStringLiteral("url")] = m_server->Url(o.value(QStringLiteral("url")).toString());
        page = o;
    }

    QJsonObject plan;
    plan[QStringLiteral("chromium")] = QStringLiteral(BVN_E2E_CHROMIUM);
    plan[QStringLiteral("rules")] = QJsonArray::fromStringList(kRules);
    plan[QStringLiteral("pages")] = pages;
    const QJsonObject result = RunBrowserScript(QStringLiteral(BVN_E2E_A11Y_BROWSER_SCRIPT), plan,
                                                m_dir.filePath(QStringLiteral("a11y-plan.json")));
    ASSERT_FALSE(result.isEmpty()) << m_server->Log();

    // Every page opened was checked: each form, the two whose messages were
    // shown again, and the thank-you page.
    const QJsonArray checks = result.value(QStringLiteral("checks")).toArray();
    QStringList names;
    for (const QJsonValue& value : checks)
        names << value.toObject().value(QStringLiteral("name")).toString();
    EXPECT_EQ(names, QStringList({"contact", "contact answer", "feedback", "feedback errors", "kinds",
                                  "kinds errors", "survey", "order", "order errors"}));

    // A contact form weighs no more than before; a form with a date field
    // loads the date picker alone, not all of jQuery UI and a date library,
    // and the client scripts minified (160 KB before; jQuery alone is 31 KB).
    const QMap<QString, int> limits = {{QStringLiteral("contact"), 37600}, {QStringLiteral("kinds"), 60000}};
    for (const QJsonValue& value : checks) {
        const QJsonObject check = value.toObject();
        const QString name = check.value(QStringLiteral("name")).toString();
        const QJsonArray violations = check.value(QStringLiteral("violations")).toArray();
        EXPECT_TRUE(violations.isEmpty()) << name.toStdString() << ":\n"
                                          << ViolationsText(violations).toStdString();
        const int weight = check.value(QStringLiteral("weight")).toInt();
        std::cout << "[ weight   ] " << name.toStdString() << ": " << weight << " bytes gzipped\n";
        for (const QString& file : check.value(QStringLiteral("files")).toObject().keys())
            EXPECT_GE(check.value(QStringLiteral("files")).toObject().value(file).toInt(), 0)
                << name.toStdString() << " links " << file.toStdString() << ", which does not load";
        if (limits.contains(name)) {
            EXPECT_LE(weight, limits.value(name))
                << name.toStdString() << ": "
                << QJsonDocument(check.value(QStringLiteral("files")).toObject()).toJson().toStdString();
        }
    }
    EXPECT_TRUE(result.value(QStringLiteral("pageErrors")).toArray().isEmpty())
        << QJsonDocument(result.value(QStringLiteral("pageErrors")).toArray()).toJson().toStdString();
}

} // namespace
