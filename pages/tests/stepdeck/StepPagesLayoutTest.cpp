// Every step of a project's wizard as a user sees it in the designer's
// default window, with the usual font and with a larger one: no text cut, no
// control cut by its parent or lying over another, and the keyboard focus in
// the step when it is entered.
#include <QApplication>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>

#include "FormData.h"
#include "GenerationFixtures.h"
#include "LayoutFaults.h"
#include "OutputConfig.h"
#include "PayPalSettings.h"
#include "ProjectTestWizard.h"
#include "RecordingPrompts.h"
#include "ServerSideData.h"
#include "WidgetPictures.h"
#include "testsettings.h"

namespace steplayouttest {
// The page area of the designer's wizard view in its default window.
constexpr int kDefaultPageWidth = 800;
constexpr int kDefaultPageHeight = 520;

// Forms that between them bring every step: which steps a form has depends
// on how it was made and what it does with a submission.
struct SFormKind
{
    const char* name;
    std::function<void(CFormData&)> setUp;
};

void AddFields(CFormData& data)
{
    genfixtures::AddTextBox(&data, "name", "Your name", 20, 20);
    genfixtures::AddTextBox(&data, "Email", "Your email", 20, 60);
    genfixtures::AddButton(&data, eSubmitButton, "Submit", "Send", 20, 100);
    data.InitVisualStyleForAllElements();
}

const SFormKind kFormKinds[] = {
    {"drawn and processed",
     [](CFormData& data) {
         data.SetVisualEdit(1);
         data.SetLooknFeel(eLookNFeelCustom);
         data.SetSeverSideProcessingReqd(1);
         data.GetOutputConfig()->SetPageTemplateRequired(1);
         CServerSideData* server = data.GetServerSideData();
         server->SetFormProcessingOptions(1, 1, 1, 1);
         server->EnableSimpleDB(1);
         server->EnableExtensionModules(1);
         server->GetIntegratedWebServices()->EnablePaypalStd(true);
         // A stored confirmation page: a first visit would ask for its table.
         server->SetConfirmPageTemplate("<p>Please check what you entered.</p>");
     }},
    {"drawn, no processing",
     [](CFormData& data) {
         data.SetVisualEdit(1);
         data.SetSeverSideProcessingReqd(0);
     }},
    {"classic",
     [](CFormData& data) {
         data.SetVisualEdit(0);
         data.SetLooknFeel(eLookNFeelCustom);
     }},
    {"imported", [](CFormData& data) { data.SetIsParsed(1); }},
};

class StepPagesLayout : public ::testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        for (const auto& [name, value] : genfixtures::RuntimeSettings())
            BvnSetAppSettingValue(name, value);
    }
    void TearDown() override
    {
        BvnResetSettings();
        BvnTestPrompts().Reset();
    }
};

TEST_P(StepPagesLayout, EveryStepShowsItsControlsWholeAndApart)
{
    const int pointSize = GetParam();
    std::optional<CAppFontSizeScope> font;
    if (pointSize > 0)
        font.emplace(pointSize);
    std::set<int> checked;
    int steps = 0;
    for (const SFormKind& kind : kFormKinds) {
        CProjectTestWizard wizard;
        wizard.Data().SetFormName("contact");
        AddFields(wizard.Data());
        kind.setUp(wizard.Data());
        steps = wizard.Container().GetPageCount();
        wizard.Host().SetPageSize(kDefaultPageWidth, kDefaultPageHeight);
        ASSERT_TRUE(wizard.Start()) << kind.name;
        CWizSheetHandler& sequencer = wizard.Host().GetSheetHandler();
        for (int index = 0; index < steps; ++index) {
            if (checked.count(index) || !wizard.Page(index)->IsPageEnabled())
                continue;
            checked.insert(index);
            if (wizard.GetCurrentIndex() != index) {
                ASSERT_TRUE(sequencer.GoToPage(index)) << kind.name << ", step " << index;
            }
            QApplication::processEvents();
            const QString label = wizard.Page(index)->GetLabel();
            SCOPED_TRACE(testing::Message() << "step " << index << " \"" << label.toStdString() << "\" of a "
                                            << kind.name << " form at " << pointSize << " pt");
            EXPECT_EQ(BvnLayoutFaults(&wizard.Host()).join("\n").toStdString(), "");
            QWidget* focus = QApplication::focusWidget();
            EXPECT_TRUE(focus && dynamic_cast<QWidget*>(wizard.Page(index))->isAncestorOf(focus))
                << "the focus is on " << (focus ? focus->metaObject()->className() : "nothing");
            BvnSaveWidgetPicture(
                &wizard.Host(), "stepdeck",
                QStringLiteral("%1-%2pt").arg(index, 2, 10, QLatin1Char('0')).arg(pointSize));
        }
    }
    EXPECT_EQ(int(checked.size()), steps) << "a step that no form kind brings was not looked at";
}

INSTANTIATE_TEST_SUITE_P(FontSizes, StepPagesLayout, ::testing::Values(0, kLargerFontPointSize),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param > 0 ? std::to_string(info.param) + "pt"
                                                   : std::string("SystemFont");
                         });
} // namespace steplayouttest
