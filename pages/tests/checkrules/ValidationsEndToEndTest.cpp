// Rules made on the "Input Validations" step, as a user makes them, reach the
// generated form: Chromium's validator refuses bad values with the rules'
// texts and sends nothing, the processor refuses the same values posted
// straight to it, and good values pass both.
#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "EndToEndSupport.h"
#include "FormData.h"
#include "FormElementContainer.h"
#include "FormLocale.h"
#include "GenerationFixtures.h"
#include "HandlingOptions.h"
#include "InstallSettings.h"
#include "PageAddValidations.h"
#include "ProjectTestWizard.h"
#include "RecordingPrompts.h"
#include "ServerSideData.h"
#include "ValPage.h"
#include "ValPageEditValidation.h"
#include "ValPageTestSupport.h"
#include "ValPageTextbox.h"
#include "ValSheetPage.h"
#include "ValTabPage.h"
#include "ValidationKinds.h"
#include "WindowKeys.h"
#include "XTreeCtrl.h"
#include "checkrulesids.h"
#include "testsettings.h"

namespace {

using namespace e2e;

// Quotes and a backslash in the text, a slash and brackets in the patterns:
// each must survive the script's string, the PHP string and the PHP
// pattern's delimiters.
const QString kPatternMessage = QStringLiteral("Use \"a-z\", '/' or ] \\ ^ only");
// The slash matters twice: "24/12" matches and "24.12" does not, and in the PHP pattern it could
// end the expression early if it were not escaped.
const QString kListPattern = QStringLiteral("^[0-9]{2}/[0-9]{2}$");
const QString kListMessage = QStringLiteral("Two digits, a slash, two digits");
// The text of the thank-you page's paragraph, with the submitted code in place of %1.
const QString kThanks = QStringLiteral("Thank you, %1");

// One submission and the outcome expected of both the processor and the browser. An empty
// refusedWith means acceptance, so a message read from a rule must be checked to be non-empty
// before it is used here, or a refusal would silently turn into an expected success.
struct SAttempt
{
    const char* what;
    // Field name to value. The browser plan fills in just the names listed, so a field left out is
    // not touched for that attempt.
    QMap<QString, QString> values;
    QString refusedWith; // empty: accepted
};

// Builds the form "signup" in a project wizard and takes it through the whole chain. A test moves
// to the validations step and sets m_page and m_tree, which the tree and page helpers need; makes
// rules with clicks and keys; generates the form into m_out; starts the server; and calls
// ExpectEachAttempt, which submits the values without and with a browser. Generating comes after
// the last rule, since the files hold what the form data held at that moment.
class ValidationsEndToEnd : public CServedFormTest
{
protected:
    void SetUp() override
    {
        CServedFormTest::SetUp();
        // The prompt queue is shared, so answers left by an earlier test are dropped before they
        // could be given to a dialog of this one.
        BvnTestPrompts().Reset();
        CFormData* form = &Data();
        form->SetFormName(QStringLiteral("signup"));
        form->SetVisualEdit(0);
        form->SetSeverSideProcessingReqd(1);
        // The names in lower case are the ones used later: in the tree, in the default texts such
        // as "Please fill in code" and as the posted field names. The captions are separate.
        genfixtures::AddTextBox(form, QStringLiteral("code"), QStringLiteral("Code"), 150, 20);
        genfixtures::AddTextBox(form, QStringLiteral("confirm"), QStringLiteral("Repeat"), 150, 60);
        genfixtures::AddTextBox(form, QStringLiteral("nick"), QStringLiteral("Nick"), 150, 100);
        genfixtures::AddTextBox(form, QStringLiteral("date"), QStringLiteral("Date"), 150, 140);
        genfixtures::AddButton(form, eSubmitButton, QStringLiteral("Submit"), QStringLiteral("Send"), 150,
                               180);
        // Runs after the elements are added; a test that adds another one calls it again.
        form->InitVisualStyleForAllElements();
        CServerSideData* data = form->GetServerSideData();
        data->SetFormProcessingOptions(0, 0, 0, 0);
        // The page replaces %code% with the submitted code, and the paragraph's id "thanks" is how
        // ExpectEachAttempt recognises acceptance in the processor's answer.
        data->SetThankYouPage(
            eThankYouPageContent,
            QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"/><title>Thanks"
                           "</title></head><body><p id=\"thanks\">Thank you, %code%</p>"
                           "</body></html>\n"));
    }

    CFormData& Data() const { return m_wizard.Data(); }

    // Finds the one tree item with exactly this text, at any depth. A count other than one is
    // recorded as a failure without stopping, because ASSERT cannot be used in a function that
    // returns a value; with no match the result is null, which Click checks for.
    QTreeWidgetItem* Item(const QString& text) const
    {
        const QList<QTreeWidgetItem*> found = m_tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        EXPECT_EQ(found.size(), 1) << text.toStdString();
        return found.value(0);
    }
    // The item of the element's rule of that kind.
    QTreeWidgetItem* RuleItem(const QString& element, EValidationType type) const
    {
        // The element must exist, as the pointer is used unchecked. The rule is found by kind in
        // the container, then its display name is looked for among the children of the element's
        // item, so of two rules with the same name the first child is returned.
        CFormElement* owner = Data().GetElementContainer()->GetElementByName(element);
        CValidationContainer* rules = owner->GetValidationContainer();
        for (int i = 0; i < rules->GetCount(); ++i)
            if (rules->GetAt(i)->GetValidationType() == type) {
                QTreeWidgetItem* parent = Item(element);
                for (int child = 0; parent && child < parent->childCount(); ++child)
                    if (parent->child(child)->text(0) == rules->GetAt(i)->GetValidationName())
                        return parent->child(child);
            }
        // Also reached when the rule exists but the tree does not list it yet. Another item must
        // have been chosen since the rule was made.
        ADD_FAILURE() << element.toStdString() << " has no rule " << type;
        return nullptr;
    }
    void Click(QTreeWidgetItem* item)
    {
        ASSERT_NE(item, nullptr);
        // visualItemRect gives viewport coordinates, so the item is scrolled into view first;
        // otherwise the click could land outside the viewport. The click goes to the viewport
        // because that is the widget which receives a tree's mouse events.
        m_tree->scrollToItem(item);
        QTest::mouseClick(m_tree->viewport(), Qt::LeftButton, {}, m_tree->visualItemRect(item).center());
    }
    // Chooses a command from the item's context menu. The command is queued first and thenQueue
    // adds the answers to what the command opens, in the order of their appearance. The item must
    // be in view already, as this method does not scroll.
    void ContextMenu(QTreeWidgetItem* item, int command, const std::function<void()>& thenQueue)
    {
        BvnTestPrompts().QueueCommand(command);
        thenQueue();
        const QPoint at = m_tree->visualItemRect(item).center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, m_tree->viewport()->mapToGlobal(at));
        // sendEvent delivers at once, so the menu and the dialogs it leads to are finished when
        // this returns.
        QApplication::sendEvent(m_tree->viewport(), &event);
    }
    // The textbox page is expected to be in front, which takes a Click on a text box's item first.
    // The expectation does not stop the test, and the pointer is returned as found.
    CValPageTextbox* TextboxPage() const
    {
        auto* page = m_page->findChild<CValPageTextbox*>();
        EXPECT_TRUE(page && page->isVisible());
        return page;
    }
    // Controls carry their ID as object name. A tab's controls exist once the tab has been shown,
    // so ShowTab comes before the lookup for tabs other than Basic.
    template <class T> T* TextboxControl(int id) const
    {
        T* control = TextboxPage()->findChild<T*>(QString::number(id));
        EXPECT_NE(control, nullptr) << id;
        return control;
    }
    void ShowTab(int index) { TextboxPage()->GetSheet()->GetTabControl()->setCurrentIndex(index); }
    static void Retype(QLineEdit* edit, const QString& text)
    {
        edit->setFocus();
        edit->selectAll();
        // Deleting the selection as a step of its own also empties the field when text is empty.
        // Keys are used instead of setText so that the page sees edits as a user makes them.
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
    // The rule page of the selected rule: its error text retyped.
    void TypeErrorText(const QString& text)
    {
        // Makes sure the page in front is the one for a single rule before anything is typed;
        // otherwise the keys could go into a control of another page.
        ASSERT_EQ(m_page->GetCurrentPage()->GetTemplateID(), unsigned(CValPageEditValidation::IDD));
        auto* edit =
            m_page->GetCurrentPage()->findChild<QPlainTextEdit*>(QString::number(IDC_EDIT_ERROR_STRING));
        ASSERT_NE(edit, nullptr);
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }

    // Makes every rule through the step's pages: the code is required, at
    // least three characters long, matches the pattern (with the typed error
    // text) and equals the repeated code; the nick is required only when the
    // code is "abc"; the date takes its pattern from the list file.
    void MakeRulesOnThePage()
    {
        QFile list(m_dir.filePath(QStringLiteral("regexps.txt")));
        ASSERT_TRUE(list.open(QIODevice::WriteOnly));
        list.write(
            ("EXPNAME=Day and month\nREGEXP=" + kListPattern + "\nDESC=" + kListMessage + "\n").toUtf8());
        // Closed before the path is made known, so that the page reads complete lines and not a
        // file still in the write buffer.
        list.close();
        BvnSetAppSettingValue(QStringLiteral("RegExpFilePath"), list.fileName());

        ASSERT_TRUE(m_wizard.MoveTo(CQuilletPageContainer::kValidationsIndex));
        // The page exists once the wizard has moved to the step. Item, Click and TextboxControl
        // work through these two pointers, so nothing may call them earlier.
        m_page = m_wizard.Page<CPageAddValidations>(CQuilletPageContainer::kValidationsIndex);
        ASSERT_NE(m_page, nullptr);
        m_tree = m_page->GetTree();

        Click(Item(QStringLiteral("code")));
        BvnClickValButton(TextboxControl<QCheckBox>(IDC_CHECK_REQUIRED));
        ShowTab(1);
        BvnClickValButton(TextboxControl<QCheckBox>(IDC_CHECK_MIN_LENGTH));
        Retype(TextboxControl<QLineEdit>(IDC_EDIT_MIN_LENGTH), QStringLiteral("3"));
        ShowTab(2);
        // Queued ahead of the Add Comparison click, which opens the dialog and returns after it
        // has closed.
        BvnTestPrompts().QueueDialog([](QDialog* dialog) {
            BvnClickValButton(dialog->findChild<QRadioButton*>(QString::number(IDC_RADIO_EQUAL)));
            auto* combo = dialog->findChild<QComboBox*>(QString::number(IDC_COMBO_SECOND_ELEMENT));
            combo->setCurrentIndex(combo->findText(QStringLiteral("confirm")));
            QTest::mouseClick(dialog->findChild<QPushButton*>(QString::number(IDOK)), Qt::LeftButton);
            if (dialog->isVisible())
                dialog->reject();
        });
        QTest::mouseClick(TextboxControl<QPushButton>(IDC_BUTTON_ADD_COMPARISON), Qt::LeftButton);
        ShowTab(3);
        // The wizard: letters a-z, the slash and the range from ']' to '^'.
        BvnTestPrompts().QueueDialog([](QDialog* dialog) {
            const auto control = [dialog](int id) {
                return dialog->findChild<QWidget*>(QString::number(id));
            };
            QTest::mouseClick(static_cast<QPushButton*>(control(ID_WIZNEXT)), Qt::LeftButton);
            BvnClickValButton(static_cast<QCheckBox*>(control(IDC_CHECK_ALL_CHARACTERS)));
            QTest::keyClicks(control(IDC_EDIT_CHARACTERS), QStringLiteral("/"));
            // ']' and '^' are neighbours in ASCII (93 and 94), so the range adds just these two.
            // Both have a meaning of their own inside brackets, which makes them a test of the
            // escaping.
            QTest::keyClicks(control(IDC_EDIT_RANGE_FROM), QStringLiteral("]"));
            QTest::keyClicks(control(IDC_EDIT_RANGE_TO), QStringLiteral("^"));
            QTest::mouseClick(static_cast<QPushButton*>(control(IDC_BUTTON_ADD_FROMTO)), Qt::LeftButton);
            // The first predefined range: a - z.
            QTest::mouseClick(static_cast<QPushButton*>(control(IDC_BUTTON_ADD_PREDEFINED)), Qt::LeftButton);
            QTest::mouseClick(static_cast<QPushButton*>(control(ID_WIZNEXT)), Qt::LeftButton);
            QTest::mouseClick(static_cast<QPushButton*>(control(ID_WIZFINISH)), Qt::LeftButton);
            // If Finish did not close the wizard, rejecting it lets the test go on and fail on the
            // pattern instead of waiting in the modal loop.
            if (dialog->isVisible())
                dialog->reject();
        });
        QTest::mouseClick(TextboxControl<QPushButton>(IDC_BUTTON_MAKE_PATTERN), Qt::LeftButton);
        // Read while "code" is still selected; the same edit shows the pattern of "date" after the
        // next click.
        m_pattern = TextboxControl<QLineEdit>(IDC_EDIT_PATTERN)->text();

        Click(Item(QStringLiteral("date")));
        ShowTab(3);
        BvnTestPrompts().QueueDialog([](QDialog* shown) {
            shown->findChild<QListWidget*>(QString::number(IDC_LIST_REGEXPS))->setCurrentRow(0);
            QTest::mouseClick(shown->findChild<QPushButton*>(QString::number(IDOK)), Qt::LeftButton);
        });
        QTest::mouseClick(TextboxControl<QPushButton>(IDC_BUTTON_SELECT_FROM_LIST), Qt::LeftButton);

        Click(Item(QStringLiteral("nick")));
        BvnClickValButton(TextboxControl<QCheckBox>(IDC_CHECK_REQUIRED));

        // The element's rules are listed once another item is chosen.
        Click(Item(QStringLiteral("signup")));
        Click(RuleItem(QStringLiteral("code"), eValidationRegExp));
        ASSERT_NO_FATAL_FAILURE(TypeErrorText(kPatternMessage));
        Click(RuleItem(QStringLiteral("date"), eValidationRegExp));
        ASSERT_NO_FATAL_FAILURE(TypeErrorText(kListMessage));
        QTreeWidgetItem* nickRequired = RuleItem(QStringLiteral("nick"), eValidationReqdField);
        // Selecting the rule also scrolls it into view, which ContextMenu relies on. The answers
        // make the nick required only when the code is "abc".
        Click(nickRequired);
        ContextMenu(nickRequired, 101,
                    [] { BvnQueueConditionAnswer(QStringLiteral("code"), QStringLiteral("abc")); });
        Click(Item(QStringLiteral("signup")));
        BvnSetAppSettingValue(QStringLiteral("RegExpFilePath"), QString());
    }

    // The error text of the element's first rule of that kind, as stored in the form data and not
    // as shown on a page. It is empty when there is no such rule, so callers check the result
    // before using it.
    QString Message(const QString& element, EValidationType type) const
    {
        CValidationContainer* rules =
            Data().GetElementContainer()->GetElementByName(element)->GetValidationContainer();
        for (int i = 0; i < rules->GetCount(); ++i)
            if (rules->GetAt(i)->GetValidationType() == type)
                return rules->GetAt(i)->GetErrorString();
        return QString();
    }

    // Each attempt posted straight to the processor, then made in Chromium
    // one after the other on the same page: refused with its message and
    // nothing sent, or thanked.
    void ExpectEachAttempt(const QList<SAttempt>& attempts, const QString& thanks)
    {
        // Straight to the processor.
        const SHttpResponse page = HttpRequest(m_server->Port(), "GET", "/signup.php");
        ASSERT_EQ(page.status, 200) << page.error.toStdString() << m_server->Log();
        // The fields are taken from the served page, so a post carries the form as a browser would
        // find it, with the attempt's values filled in.
        const SHtmlForm form = ParseForm(page.Text());
        ASSERT_TRUE(form.found) << page.Text().left(3000).toStdString();
        for (const SAttempt& attempt : attempts) {
            // No script runs on this path, so a refusal here is the processor's own. The browser
            // part cannot show that, as its refused attempts never reach the server.
            const SHttpResponse answer = HttpRequest(m_server->Port(), "POST", "/signup.php",
                                                     {{"Content-Type", "application/x-www-form-urlencoded"}},
                                                     FormBody(FilledFields(form, attempt.values)));
            // The answer is HTML, where the quotes of kPatternMessage may stand as entities. It is
            // unescaped before being compared with the plain text of the rule.
            const QString shown = HtmlUnescape(answer.Text());
            if (attempt.refusedWith.isEmpty()) {
                EXPECT_EQ(ElementText(answer.Text(), QStringLiteral("thanks")), thanks)
                    << attempt.what << "\n"
                    << answer.Text().left(4000).toStdString() << m_server->Log();
            } else {
                EXPECT_TRUE(shown.contains(attempt.refusedWith))
                    << attempt.what << "\n"
                    << answer.Text().left(4000).toStdString() << m_server->Log();
                // Showing the message is not enough: the answer must also lack the thank-you
                // paragraph.
                EXPECT_TRUE(ElementText(answer.Text(), QStringLiteral("thanks")).isNull()) << attempt.what;
            }
        }

        // In Chromium, one attempt after the other on the same page.
        QJsonArray planned;
        for (const SAttempt& attempt : attempts) {
            QJsonObject fill;
            // Turns each name into a selector, for example code into [name="code"], which the
            // browser script uses to find the field.
            for (auto it = attempt.values.begin(); it != attempt.values.end(); ++it)
                fill[QStringLiteral("[name=\"%1\"]").arg(it.key())] = it.value();
            planned.append(QJsonObject{{QStringLiteral("fill"), fill},
                                       {QStringLiteral("click"), QStringLiteral("[name=\"Submit\"]")}});
        }
        const QJsonObject plan{{QStringLiteral("url"), m_server->Url(QStringLiteral("signup.php"))},
                               {QStringLiteral("chromium"), QStringLiteral(BVN_E2E_CHROMIUM)},
                               {QStringLiteral("attempts"), planned}};
        const QJsonObject result = RunBrowserScript(QStringLiteral(BVN_E2E_ATTEMPTS_BROWSER_SCRIPT), plan,
                                                    m_dir.filePath(QStringLiteral("attempts-plan.json")));
        ASSERT_FALSE(result.isEmpty()) << m_server->Log();
        const QJsonArray seen = result.value(QStringLiteral("attempts")).toArray();
        // One result for each attempt in the same order; the loop below pairs them by index and
        // would otherwise read past the end.
        ASSERT_EQ(seen.size(), attempts.size()) << QJsonDocument(result).toJson().toStdString();
        for (qsizetype i = 0; i < attempts.size(); ++i) {
            const QJsonObject one = seen[i].toObject();
            const QString dump = QString::fromUtf8(QJsonDocument(one).toJson());
            if (attempts[i].refusedWith.isEmpty()) {
                EXPECT_TRUE(one.value(QStringLiteral("navigated")).toBool())
                    << attempts[i].what << dump.toStdString();
                EXPECT_TRUE(one.value(QStringLiteral("text")).toString().contains(thanks))
                    << attempts[i].what << dump.toStdString();
            } else {
                // A missing count reads as -1 and fails, so a result without "posts" is not taken
                // for one that sent nothing.
                EXPECT_EQ(one.value(QStringLiteral("posts")).toInt(-1), 0)
                    << attempts[i].what << dump.toStdString();
                // A refusal may be shown on the page or in an alert. Both are gathered, and the
                // expected text may be in either.
                QStringList messages;
                for (const QJsonValue& text : one.value(QStringLiteral("errors")).toArray())
                    messages << text.toString();
                for (const QJsonValue& text : one.value(QStringLiteral("dialogs")).toArray())
                    messages << text.toString();
                EXPECT_TRUE(messages.join(u'\n').contains(attempts[i].refusedWith))
                    << attempts[i].what << dump.toStdString();
            }
        }
        // A script error on the page could otherwise hide behind results that look right, so the
        // whole run must be free of them.
        EXPECT_TRUE(result.value(QStringLiteral("pageErrors")).toArray().isEmpty())
            << QJsonDocument(result.value(QStringLiteral("pageErrors")).toArray()).toJson().toStdString();
    }

    // Mutable because const helpers such as Data() hand out the form data for changing.
    mutable CProjectTestWizard m_wizard;
    QString m_pattern; // as the wizard made it
    // Both stay null until a test has moved to the validations step. They point into the wizard
    // and are not deleted here.
    CPageAddValidations* m_page = nullptr;
    QTreeWidget* m_tree = nullptr;
};

TEST_F(ValidationsEndToEnd, RulesMadeOnTheStepAreAppliedByTheBrowserAndByTheServer)
{
    // An ASSERT that fails inside the helper only leaves the helper. The wrapper ends the test as
    // well, before half-made rules are generated.
    ASSERT_NO_FATAL_FAILURE(MakeRulesOnThePage());
    ASSERT_EQ(Message(QStringLiteral("code"), eValidationRegExp), kPatternMessage);
    // Letters, the slash and the range ']'-'^' (its ends escaped).
    EXPECT_TRUE(m_pattern.contains(QStringLiteral("a-z")) && m_pattern.contains(u'/') &&
                m_pattern.contains(QStringLiteral("\\]-\\^")))
        << m_pattern.toStdString();
    ASSERT_EQ(Message(QStringLiteral("date"), eValidationRegExp), kListMessage);
    const QString comparison = Message(QStringLiteral("code"), eValidationComparison);
    const QString nickRequired = Message(QStringLiteral("nick"), eValidationReqdField);
    // An empty text would make the attempts below meaningless: it counts as "accepted" in
    // SAttempt.
    ASSERT_FALSE(comparison.isEmpty());
    ASSERT_FALSE(nickRequired.isEmpty());
    ASSERT_FALSE(Message(QStringLiteral("code"), eValidationMinLen).isEmpty());
    // The nick has the required rule at index 0. Were it unconditional, the good values with their
    // empty nick would be refused.
    ASSERT_TRUE(Data()
                    .GetElementContainer()
                    ->GetElementByName(QStringLiteral("nick"))
                    ->GetValidationContainer()
                    ->GetAt(0)
                    ->IsConditionalValidation());

    CServerInstallSettings install;
    const QString errors = GenerateForm(&Data(), &install, m_out, 2);
    ASSERT_TRUE(errors.isEmpty()) << errors.toStdString();
    // Started after the files have been generated. Like GenerateForm it returns the error text, so
    // empty means success.
    const QString started = m_server->Start();
    ASSERT_TRUE(started.isEmpty()) << started.toStdString();

    // Meets each rule: "ab/]^" has five characters, at least the three required, and uses only
    // a-z, '/', ']' and '^'; the repeat is equal; the code is not "abc", so the nick may be empty;
    // "24/12" fits the list pattern.
    const QMap<QString, QString> good{{QStringLiteral("code"), QStringLiteral("ab/]^")},
                                      {QStringLiteral("confirm"), QStringLiteral("ab/]^")},
                                      {QStringLiteral("nick"), QString()},
                                      {QStringLiteral("date"), QStringLiteral("24/12")}};
    // Copies the good values and overwrites the named ones, so each attempt still gives a value
    // for all four fields and nothing typed for the previous attempt remains in the browser.
    const auto with = [&good](std::initializer_list<std::pair<const char*, const char*>> changes) {
        QMap<QString, QString> values = good;
        for (const auto& [name, value] : changes)
            values.insert(QString::fromLatin1(name), QString::fromUtf8(value));
        return values;
    };
    // Each refused attempt breaks a single rule, so its message cannot come from another. "ab!" is
    // long enough and repeated alike, leaving just the pattern; "abc" passes the pattern and makes
    // the empty nick the fault. The good values come last because acceptance leaves the form's
    // page.
    const QList<SAttempt> attempts{
        {"outside the pattern", with({{"code", "ab!"}, {"confirm", "ab!"}}), kPatternMessage},
        {"repeat differs", with({{"confirm", "ab/]"}}), comparison},
        {"list pattern", with({{"date", "24.12"}}), kListMessage},
        {"condition holds", with({{"code", "abc"}, {"confirm", "abc"}}), nickRequired},
        {"good values", good, QString()},
    };

    ExpectEachAttempt(attempts, kThanks.arg(good[QStringLiteral("code")]));
}

// A German owner ticks "greater than" of a number field and types "0,125":
// the limit is checked as she typed it, not rounded to two decimals, by the
// page and the processor alike.
TEST_F(ValidationsEndToEnd, ARangeLimitIsCheckedAsTheOwnerTypedIt)
{
    // Set before the step is opened, so the page reads and writes numbers with a decimal comma
    // from the start.
    Data().GetLocaleInfoW()->SetLocaleName(QStringLiteral("de-DE"));
    genfixtures::AddElement(&Data(), eDecimalField, QStringLiteral("rate"), 150, 220, 330, 242)
        ->SetCaption(QStringLiteral("Rate"));
    // The styles set in SetUp covered the elements present then; the number field was added after
    // that.
    Data().InitVisualStyleForAllElements();
    ASSERT_TRUE(m_wizard.MoveTo(CQuilletPageContainer::kValidationsIndex));
    m_page = m_wizard.Page<CPageAddValidations>(CQuilletPageContainer::kValidationsIndex);
    ASSERT_NE(m_page, nullptr);
    m_tree = m_page->GetTree();
    Click(Item(QStringLiteral("rate")));
    auto* box = m_page->GetCurrentPage()->findChild<QCheckBox*>(QString::number(IDC_CHECK_GREATER_THAN));
    auto* edit = m_page->GetCurrentPage()->findChild<QLineEdit*>(QString::number(IDC_EDIT_GREATER_THAN));
    ASSERT_TRUE(box && edit);
    // Clicks near the left edge, on the indicator. A check box can be wider than its label, and a
    // click in the empty part to the right does not toggle it.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    Retype(edit, QStringLiteral("0,125"));
    // Moving to another item makes the page store its values; the message below is read from the
    // form data, not from the edit.
    Click(Item(QStringLiteral("signup")));
    const QString refused = Message(QStringLiteral("rate"), eValidationGreaterThan);
    // The default text quotes the limit with three decimals and the German comma, the first sign
    // that it was not rounded.
    ASSERT_TRUE(refused.endsWith(QStringLiteral(" 0,125"))) << refused.toStdString();

    CServerInstallSettings install;
    const QString errors = GenerateForm(&Data(), &install, m_out, 2);
    ASSERT_TRUE(errors.isEmpty()) << errors.toStdString();
    const QString started = m_server->Start();
    ASSERT_TRUE(started.isEmpty()) << started.toStdString();
    // The values are written as a German visitor types them. The rule is strict: "0,125" equals
    // the limit and is refused, "0,126" is accepted. "r1" merely fills the thank-you text, as the
    // code has no rules in this test.
    const auto rate = [](const char* value) {
        return QMap<QString, QString>{{QStringLiteral("code"), QStringLiteral("r1")},
                                      {QStringLiteral("rate"), QString::fromLatin1(value)}};
    };
    // Rounded to two decimals the limit was 0,13, which refused "0,126".
    ExpectEachAttempt({{"the limit itself", rate("0,125"), refused},
                       {"below it", rate("0,1"), refused},
                       {"just above it", rate("0,126"), QString()}},
                      kThanks.arg(QStringLiteral("r1")));
}

} // namespace

// A rule's error text shown with its default ("Please fill in code") is
// typed over by a user who Tabs into it from the tree, or reaches it by its
// access key: the project and the generated form hold only what was typed.
TEST_F(ValidationsEndToEnd, ARulesDefaultErrorTextIsTypedOverWhereTheKeysEnterIt)
{
    ASSERT_TRUE(m_wizard.MoveTo(CQuilletPageContainer::kValidationsIndex));
    m_page = m_wizard.Page<CPageAddValidations>(CQuilletPageContainer::kValidationsIndex);
    ASSERT_NE(m_page, nullptr);
    m_tree = m_page->GetTree();
    Click(Item(QStringLiteral("code")));
    BvnClickValButton(TextboxControl<QCheckBox>(IDC_CHECK_REQUIRED));
    Click(Item(QStringLiteral("nick")));
    BvnClickValButton(TextboxControl<QCheckBox>(IDC_CHECK_REQUIRED));
    // The first row reaches the edit with Tab, the second with Alt+E, since each way of entering
    // has to select the default text.
    const struct
    {
        const char* element;
        bool byAccessKey;
        const char* typed;
    } rows[] = {{"code", false, "Code needed"}, {"nick", true, "Nick needed"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.element);
        const QString element = QString::fromLatin1(row.element);
        QTreeWidgetItem* rule = RuleItem(element, eValidationReqdField);
        // The click leaves the focus in the tree, which is checked below: both ways of entering
        // the edit start from there.
        Click(rule);
        ASSERT_EQ(m_page->GetCurrentPage()->GetTemplateID(), unsigned(CValPageEditValidation::IDD));
        auto* edit =
            m_page->GetCurrentPage()->findChild<QPlainTextEdit*>(QString::number(IDC_EDIT_ERROR_STRING));
        ASSERT_NE(edit, nullptr);
        ASSERT_EQ(edit->toPlainText(), "Please fill in " + element);
        ASSERT_EQ(QApplication::focusWidget(), m_tree);
        if (row.byAccessKey)
            QTest::keyClick(m_tree, Qt::Key_E, Qt::AltModifier);
        else
            BvnTabUntil([edit](QWidget* focus) { return focus == edit; }, 20);
        ASSERT_EQ(QApplication::focusWidget(), edit);
        // Nothing is selected or deleted here, unlike in TypeErrorText. The typed text can equal
        // the whole content only if entering the edit selected the default; otherwise both texts
        // would stand together.
        QTest::keyClicks(edit, QString::fromLatin1(row.typed));
        EXPECT_EQ(edit->toPlainText().toStdString(), row.typed);
    }
    // Leaves the last rule's page, so that its text is stored before the form data is read.
    Click(Item(QStringLiteral("signup")));
    EXPECT_EQ(Message(QStringLiteral("code"), eValidationReqdField), "Code needed");
    EXPECT_EQ(Message(QStringLiteral("nick"), eValidationReqdField), "Nick needed");

    const QMap<QString, QByteArray> files = GeneratedFiles(Data());
    // The map goes from file name to content; an entry named "errors" means that generation
    // failed, and its content says why.
    ASSERT_FALSE(files.contains(QStringLiteral("errors")))
        << files.value(QStringLiteral("errors")).toStdString();
    // Counts the files that hold both typed texts. Without this the search for leftover defaults
    // would also pass on an empty set of files or on files without the rules.
    int withTheText = 0;
    for (auto file = files.cbegin(); file != files.cend(); ++file) {
        EXPECT_FALSE(file.value().contains("Please fill in code") ||
                     file.value().contains("Please fill in nick"))
            << file.key().toStdString();
        withTheText += file.value().contains("Code needed") && file.value().contains("Nick needed");
    }
    EXPECT_GT(withTheText, 0);
}
