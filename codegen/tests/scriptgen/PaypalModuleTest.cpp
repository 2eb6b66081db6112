/*
 * Checks the PHP configuration code that the PayPal module writes for a form. Most tests run the
 * module alone against a recording writer and compare its section 9, where the handler is created,
 * configured and added to the processor. Tests that need a second result repeat the run with a new
 * writer on the same form and facade, so that the first output does not mix with it. The last test
 * builds a real script and lets PHP execute it, which shows that quoting survives evaluation and
 * not just comparison.
 */
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

#include "CodegenOutput.h"
#include "Conditions.h"
#include "DatabaseModulesTestSupport.h"
#include "FormData.h"
#include "GenerationFixtures.h"
#include "InstallSettings.h"
#include "ModelTestUtils.h"
#include "MultiScriptWriter.h"
#include "PayPalSettings.h"
#include "PaypalModule.h"
#include "PhpTestSupport.h"
#include "ServerSideData.h"
#include "filetestutils.h"
#include "golden.h"
#include "qtprinters.h"

namespace {

// The id passed to the runs, so that no other module is asked for and the recorded sections can be
// compared exactly.
enum { kPaypal = 15 };

// What PHP makes of the text between the quotes of a double-quoted literal,
// as far as the escapes the generator writes go.
QString DecodeDoubleQuoted(const QString& text)
{
    // A backslash is dropped only before another backslash, a double quote or a dollar sign, and
    // the character after it is taken as it is. The text \\$ therefore gives \$, because the
    // second backslash is used up by the first. Before any other character, or at the very end of
    // the text, the backslash stays.
    QString decoded;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\\' && i + 1 < text.size() &&
            (text.at(i + 1) == u'\\' || text.at(i + 1) == u'"' || text.at(i + 1) == u'$'))
            decoded += text.at(++i);
        else
            decoded += c;
    }
    return decoded;
}

// Prepares a shop form with PayPal switched on, an address and a currency. The payment type is
// left at its default, which the product test relies on.
class PaypalModuleTest : public ModuleSectionTest
{
protected:
    void SetUp() override
    {
        m_form = genfixtures::NewForm(QStringLiteral("shop"), false, true);
        // Gives the form a field that the condition test can name.
        genfixtures::AddTextBox(m_form.get(), QStringLiteral("country"), QStringLiteral("Country"), 20, 20);
        Web()->EnablePaypalStd(true);
        Paypal()->SetEmail(QStringLiteral("sales@example.com"));
        Paypal()->SetCurrency(QStringLiteral("USD"));
        // The facade gets a plain pointer to the form, so it is made once the form exists.
        m_facade = std::make_unique<CCodeGenFacade>(m_form.get());
    }

    CIntegratedWebServices* Web() { return m_form->GetServerSideData()->GetIntegratedWebServices(); }
    CPaypalStdDS* Paypal() { return Web()->GetPaypalStd(); }

    // The calls on the handler in section 9, one per line.
    QStringList HandlerCalls()
    {
        // Keeps just the lines that call a method on the handler. The prefix "$paypal_handler->"
        // is 17 characters long, so "$paypal_handler->set_currency_code('USD');" becomes
        // "set_currency_code('USD');". The line that creates the handler and the addModule line do
        // not begin with the prefix and drop out.
        QStringList calls;
        for (const QString& line : m_writer.Section(9).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
            if (line.startsWith(QStringLiteral("$paypal_handler->")))
                calls << line.mid(17);
        }
        return calls;
    }

    // Hides the base class's Run() so that the tests need not repeat the module list.
    void Run() { ModuleSectionTest::Run({kPaypal}); }
};

TEST_F(PaypalModuleTest, SubscriptionWithoutLimitOrTrial)
{
    Paypal()->SetPaymentType(2);
    CPaypalSubscriptionSettings* subscription = Paypal()->GetSubscriptionSettings();
    subscription->SetName(QStringLiteral("Club's news"));
    subscription->SetPrice(QStringLiteral("9.90"));
    // The second number picks the unit of the cycle: 3 is written as 'M' here, and 2 as 'W' in the
    // next test.
    subscription->SetBillingCycle(1, 3);
    Run();
    // The list is compared whole, so a stray test mode, recurring limit or trial call would fail.
    // The apostrophe in the name must be escaped, because the value stands in a single-quoted PHP
    // literal.
    EXPECT_EQ(HandlerCalls(), QStringList({QStringLiteral("set_paypal_email('sales@example.com');"),
                                           QStringLiteral("set_currency_code('USD');"),
                                           QStringLiteral("setPaymentType(PAY_TYPE_SUBSCRIPTION);"),
                                           QStringLiteral("set_subscription_name('Club\\'s news');"),
                                           QStringLiteral("set_regular_subscription(1,'M','9.90');"),
                                           QStringLiteral("enable_recurring(true);")}));
    EXPECT_TRUE(
        m_writer.Section(9).startsWith(QStringLiteral("$paypal_handler =  new bvn_PayPalHandler();\r\n")));
    EXPECT_TRUE(
        m_writer.Section(9).endsWith(QStringLiteral("$formproc_obj->addModule($paypal_handler);\r\n\r\n")));
    // The thank-you page is handed over in a section of its own, after the handler was configured
    // in section 9.
    EXPECT_EQ(m_writer.Section(10), QStringLiteral("$paypal_handler->setThankYouPage($tupage);\r\n"));
    // The order of the includes is fixed as well: the two shared files come before the handler.
    EXPECT_EQ(m_writer.CallsStartingWith(QStringLiteral("include:")),
              QStringList({QStringLiteral("fm_dbutil.inc"), QStringLiteral("fm_submissionserializer.inc"),
                           QStringLiteral("bvn_PayPalHandler.inc")}));
}

TEST_F(PaypalModuleTest, SubscriptionWithTestModeLimitAndTrial)
{
    Paypal()->SetTestMode(true);
    Paypal()->SetPaymentType(2);
    CPaypalSubscriptionSettings* subscription = Paypal()->GetSubscriptionSettings();
    subscription->SetName(QStringLiteral("Club"));
    subscription->SetPrice(QStringLiteral("20"));
    subscription->SetBillingCycle(2, 2);
    subscription->SetRecurringFinite(true);
    subscription->SetRecurTimes(QStringLiteral("12"));
    // The unit 1 is written as 'D', and a trial price of "0" must still produce the trial call.
    subscription->SetTrial(7, 1, QStringLiteral("0"));
    Run();
    const QStringList calls = HandlerCalls();
    EXPECT_EQ(calls.first(), QStringLiteral("set_test_mode(true);"));
    // Skips test mode, address, currency, payment type and name. Test mode comes first and moves
    // the others back by one, so the regular subscription is at index 5.
    EXPECT_EQ(calls.mid(5), QStringList({QStringLiteral("set_regular_subscription(2,'W','20');"),
                                         QStringLiteral("enable_recurring(true);"),
                                         QStringLiteral("set_recurring_times('12');"),
                                         QStringLiteral("set_trial_period(7,'D','0');")}));
}

// No payment type is set, and the default one sells products. The items are given as name, price
// and quantity but written as name, quantity and price.
TEST_F(PaypalModuleTest, ProductsWithAndWithoutCharges)
{
    CPaypalProductSettings* products = Paypal()->GetProductSettings();
    products->AddItem(QStringLiteral("T-shirt"), QStringLiteral("12.50"), QStringLiteral("2"));
    products->AddItem(QStringLiteral("Mug"), QStringLiteral("5"), QStringLiteral("1"));
    Run();
    // The first two calls, address and currency, are skipped; what remains must be the two items
    // alone, without charge or discount calls.
    EXPECT_EQ(HandlerCalls().mid(2), QStringList({QStringLiteral("add_item('T-shirt','2','12.50');"),
                                                  QStringLiteral("add_item('Mug','1','5');")}));

    m_writer.Calls.clear();
    // A new writer, so the section read below holds this run's code only.
    CSectionRecordingWriter second;
    // The spaces around the first amount are trimmed, and it ends up as the second argument of
    // set_extra_charges. The empty second amount is passed on as an empty string, and the third
    // one becomes the discount.
    products->SetAdditionalCharges(QStringLiteral(" 4.00 "), QString(), QStringLiteral("1.50"));
    {
        CCodegenHelper context(m_form.get(), m_facade.get(), &second, &m_settings, &m_output);
        ASSERT_TRUE(RunModules(context, *m_facade, {kPaypal}));
    }
    const QString section = second.Section(9);
    EXPECT_TRUE(section.contains(QStringLiteral("$paypal_handler->set_extra_charges('','4.00');\r\n")));
    EXPECT_TRUE(section.contains(QStringLiteral("$paypal_handler->set_discount('1.50');\r\n")));
}

TEST_F(PaypalModuleTest, DonationAndUnknownType)
{
    Paypal()->SetPaymentType(3);
    Paypal()->GetDonationSettings()->SetDescription(QStringLiteral("Help \"us\" $now"));
    Paypal()->GetDonationSettings()->SetAmount(QStringLiteral("10"));
    Run();
    // Quotes and the dollar sign need no escape here, since PHP does not expand variables in a
    // single-quoted literal.
    EXPECT_EQ(HandlerCalls().mid(2), QStringList({QStringLiteral("set_donation('Help \"us\" $now','10');")}));

    CSectionRecordingWriter second;
    // A type other than the ones used above writes no payment call at all: only the address and
    // currency calls are left, hence the count of 2 below.
    Paypal()->SetPaymentType(4);
    {
        CCodegenHelper context(m_form.get(), m_facade.get(), &second, &m_settings, &m_output);
        ASSERT_TRUE(RunModules(context, *m_facade, {kPaypal}));
    }
    EXPECT_EQ(second.Section(9).count(QStringLiteral("$paypal_handler->")), 2);
}

TEST_F(PaypalModuleTest, ConditionOnlyWhenConditionalAndNotEmpty)
{
    // The switch alone is not enough: with an empty condition list no setEnableConditions call may
    // appear.
    Paypal()->SetConditional(true);
    Run();
    EXPECT_FALSE(m_writer.Section(9).contains(QStringLiteral("setEnableConditions")));

    CConditionalValidation condition;
    // The value holds a quote and a dollar sign, both special in a double-quoted PHP literal. The
    // condition isequal(country,"U"S$x") must therefore appear with a backslash before each quote
    // and before the dollar sign, once and not twice.
    condition.SetData(QStringLiteral("country"), eCondEquals, QStringLiteral("U\"S$x"));
    Paypal()->GetConditions()->Add(&condition);
    CSectionRecordingWriter second;
    {
        CCodegenHelper context(m_form.get(), m_facade.get(), &second, &m_settings, &m_output);
        ASSERT_TRUE(RunModules(context, *m_facade, {kPaypal}));
    }
    // The condition code comes escaped for a double-quoted literal already;
    // it is written as it is, not escaped a second time.
    EXPECT_TRUE(second.Section(9).contains(
        QStringLiteral("$paypal_handler->setEnableConditions(\"isequal(country,\\\"U\\\"S\\$x\\\")\");\r\n")))
        << second.Section(9).toStdString();
}

TEST_F(PaypalModuleTest, OffWithoutProcessingOrPaypal)
{
    // Asks the module directly, without a run; it needs the context from InitCodegen() to find the
    // form.
    CPaypalCodegen module;
    CCodegenHelper context(m_form.get(), m_facade.get(), &m_writer, &m_settings, &m_output);
    module.InitCodegen(&context);
    EXPECT_TRUE(module.IsCodegenEnabled());
    Web()->EnablePaypalStd(false);
    EXPECT_FALSE(module.IsCodegenEnabled());
    // Switched back on so that the last check fails on the missing processing alone. Both switches
    // have to be on for the module to write code.
    Web()->EnablePaypalStd(true);
    m_form->SetSeverSideProcessingReqd(0);
    EXPECT_FALSE(module.IsCodegenEnabled());
}

// The configuration as PHP reads it: the condition literal, evaluated, gives
// the processor exactly the condition code the form holds.
TEST(PaypalModuleScript, ProducesPhpThatParsesAndKeepsTextPlain)
{
    CColorFactoryScope colors;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The three names are the files the module asks to include, so that the generator finds them
    // in the folder the setting points to.
    BvnSetAppSettingValue(
        QStringLiteral("FormProcFilesFolder"),
        MakePlaceholderFolder(dir, QStringLiteral("formproc"),
                              {"fm_dbutil.inc", "fm_submissionserializer.inc", "bvn_PayPalHandler.inc"}));
    BvnRemoveAppSettingValue(QStringLiteral("CommentFilesLocation"));

    auto form = genfixtures::NewForm(QStringLiteral("shop"), false, true);
    genfixtures::AddTextBox(form.get(), QStringLiteral("country"), QStringLiteral("Country"), 20, 20);
    CPaypalStdDS* paypal = form->GetServerSideData()->GetIntegratedWebServices()->GetPaypalStd();
    form->GetServerSideData()->GetIntegratedWebServices()->EnablePaypalStd(true);
    // The apostrophe would end a single-quoted literal if it were not escaped.
    paypal->SetEmail(QStringLiteral("o'neil@example.com"));
    paypal->SetPaymentType(3);
    // In a double-quoted literal PHP would evaluate the braces, and an unescaped backslash at the
    // end would swallow the closing quote. The text has to come out of the script unchanged.
    paypal->GetDonationSettings()->SetDescription(QStringLiteral("Gift {${phpinfo()}} \\"));
    paypal->SetConditional(true);
    CConditionalValidation condition;
    // The same dangerous characters in a value that goes into a double-quoted literal, where the
    // dollar sign and the quote need an escape too.
    condition.SetData(QStringLiteral("country"), eCondEquals, QStringLiteral("a\"b$c{${x}}\\"));
    paypal->GetConditions()->Add(&condition);
    // An element name is not escaped by the condition itself.
    condition.SetData(QStringLiteral("c$x\"y"), eCondNotEmpty, QString());
    paypal->GetConditions()->Add(&condition);

    CModuleScriptRun run(form.get(), dir, QStringLiteral("shop.php"));
    ASSERT_TRUE(run.Run({kPaypal}));
    CCodeGenOptions* options = run.Options();
    CCodegenOutput& output = run.Output;
    // The code added to section 0 comes ahead of the module's section 9, so $formproc_obj exists
    // when the handler is added to it. The handler's __call prints each method name, "=", and the
    // arguments joined by "|".
    CMultiscriptWriter& writer = run.Writer;
    // Stand-ins that print what the configuration hands over.
    writer.GetServerSideConfigCoder(0)->AddCode(QStringLiteral(
        "class bvn_PayPalHandler { function __call($m, $a) { echo $m, '=', implode('|', $a), \"\\n\"; } }\n"
        "class BVN_Stub { function __call($m, $a) {} }\n$formproc_obj = new BVN_Stub();"));
    ASSERT_EQ(writer.GenerateScript(), 1) << output.GetErrors().toStdString();
    EXPECT_FALSE(output.IsErrorPresent()) << output.GetErrors().toStdString();
    // The syntax check comes first, so that a parse error is reported as such and not as missing
    // output.
    ExpectPhpSyntaxOk(options->GetFormPagePath());

    QString printed;
    ASSERT_TRUE(RunPhp({options->GetFormPagePath()}, printed)) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("set_paypal_email=o'neil@example.com\n")));
    // No amount was set, so the second argument is empty and the line ends with a bare "|".
    EXPECT_TRUE(printed.contains(QStringLiteral("set_donation=Gift {${phpinfo()}} \\|\n")));
    // The expected text is the form's own condition code with one level of escapes removed. It
    // must equal what PHP made of the literal, so an escape too many or too few shows up here.
    EXPECT_TRUE(printed.contains(QStringLiteral("setEnableConditions=") +
                                 DecodeDoubleQuoted(paypal->GetConditions()->GenerateServerSideCode()) +
                                 u'\n'))
        << printed.toStdString();
}

} // namespace
