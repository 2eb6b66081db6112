// A page of the drawn layout with a section shown on a condition, in Debian's
// Chromium: every field outside the section, above it (running into it) and
// below it, is shown, lies over no other and takes a click and typing
// whether the section is shown or hidden; the fields of the section (one
// running out of it) only while it is shown.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <memory>

#include "Buttons.h"
#include "ColorFactoryScope.h"
#include "Conditions.h"
#include "EndToEndSupport.h"
#include "FormData.h"
#include "FormPages.h"
#include "GenerationFixtures.h"
#include "InstallSettings.h"
#include "SingleCheckBox.h"
#include "TextBox.h"

namespace {

using namespace e2e;

using SectionsEndToEndTest = CServedFormTest;

} // namespace

// A check box "more" shows the section from 100 to 200 holding "detail" and
// "across", which runs out of its bottom; "name" stands above it and runs
// into it, "city" and the button stand below it.
TEST_F(SectionsEndToEndTest, FieldsAroundAConditionalSectionTakeClicksWhetherItIsShownOrHidden)
{
    const CColorFactoryScope colors;
    auto form = genfixtures::NewForm(QStringLiteral("survey"), true, true);
    CFormData* f = form.get();
    CFormPage* page = f->GetPageContainer()->GetCreatePage(0);
    page->SetPageSize(480, 360);
    auto* more = static_cast<CSingleCheckBox*>(
        genfixtures::AddElement(f, eSingleCheckBox, QStringLiteral("more"), 20, 20, 220, 42, 0));
    more->SetCaption(QStringLiteral("Tell more"));
    genfixtures::AddTextBox(f, QStringLiteral("name"), QStringLiteral("Name"), 20, 84, 0);
    genfixtures::AddTextBox(f, QStringLiteral("detail"), QStringLiteral("Detail"), 20, 140, 0);
    genfixtures::AddTextBox(f, QStringLiteral("across"), QStringLiteral("Across"), 20, 190, 0);
    genfixtures::AddTextBox(f, QStringLiteral("city"), QStringLiteral("City"), 20, 240, 0);
    genfixtures::AddButton(f, eSubmitButton, QStringLiteral("Submit"), QStringLiteral("Send"), 20, 300, 0);
    auto* section = new CFormSectionData;
    section->SetRect(100, 200);
    CConditionalValidation whenMore;
    whenMore.SetData(QStringLiteral("more"), eCondChecked, QString());
    section->GetConditions()->Add(&whenMore);
    page->AddSection(section);
    f->InitVisualStyleForAllElements();

    CServerInstallSettings install;
    const QString errors = GenerateForm(f, &install, m_out + QStringLiteral("/survey"), 2);
    ASSERT_TRUE(errors.isEmpty()) << errors.toStdString();
    const QString started = m_server->Start();
    ASSERT_TRUE(started.isEmpty()) << started.toStdString();

    const QStringList fields = {QStringLiteral("name"), QStringLiteral("detail"), QStringLiteral("across"),
                                QStringLiteral("city"), QStringLiteral("Submit")};
    const QStringList inSection = {QStringLiteral("detail"), QStringLiteral("across")};
    QJsonObject plan;
    plan[QStringLiteral("chromium")] = QStringLiteral(BVN_E2E_CHROMIUM);
    plan[QStringLiteral("url")] = m_server->Url(QStringLiteral("survey/survey.php"));
    plan[QStringLiteral("fields")] = QJsonArray::fromStringList(fields);
    plan[QStringLiteral("toggle")] = QStringLiteral("[name=\"more\"]");
    plan[QStringLiteral("picture")] = QStringLiteral(BVN_E2E_PICTURES) + QStringLiteral("/sections");
    const QJsonObject result = RunBrowserScript(QStringLiteral(BVN_E2E_SECTIONS_BROWSER_SCRIPT), plan,
                                                m_dir.filePath(QStringLiteral("sections-plan.json")));
    ASSERT_TRUE(result.value(QStringLiteral("error")).isUndefined())
        << result.value(QStringLiteral("error")).toString().toStdString() << m_server->Log();
    const QJsonArray states = result.value(QStringLiteral("states")).toArray();
    ASSERT_EQ(states.size(), 2);

    for (int state = 0; state < 2; ++state) {
        const bool open = state == 1;
        SCOPED_TRACE(open ? "section shown" : "section hidden");
        const QJsonObject seen = states.at(state).toObject().value(QStringLiteral("fields")).toObject();
        QList<QPair<QString, QJsonObject>> boxes;
        for (const QString& name : fields) {
            SCOPED_TRACE(name.toStdString());
            const QJsonObject field = seen.value(name).toObject();
            ASSERT_TRUE(field.value(QStringLiteral("exists")).toBool());
            const bool expected = open || !inSection.contains(name);
            ASSERT_EQ(field.value(QStringLiteral("shown")).toBool(), expected);
            if (!expected)
                continue;
            EXPECT_EQ(field.value(QStringLiteral("hit")).toString(), QStringLiteral("itself"))
                << "covered at its middle";
            if (!field.value(QStringLiteral("button")).toBool()) {
                const QJsonObject typed = field.value(QStringLiteral("typed")).toObject();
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
    EXPECT_TRUE(result.value(QStringLiteral("pageErrors")).toArray().isEmpty())
        << QJsonDocument(result.value(QStringLiteral("pageErrors")).toArray()).toJson().toStdString();
}
