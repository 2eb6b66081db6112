// Every dialog and sheet of the program from the keyboard and as a screen
// reader hears it, opened as the program opens it (modally, through the
// prompt service): each window's access keys are its own on every tab, the
// key of a disabled button types nothing into a box, every check box and
// radio button is named by its caption on one line, no panel is heard
// without a name, Tab reaches only what is drawn and passes every control
// (a table too), a box opened or entered with a text has it selected,
// nothing claims to be shown or focused that is not, and Return on Cancel or
// Close closes the window, leaving nothing behind.
#include <QTest>
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>

#include <functional>

#include "CalcField.h"
#include "CanvasDesk.h"
#include "CanvasDeskTestSupport.h"
#include "CheckListDialog.h"
#include "ChoiceDialogs.h"
#include "CodeGenOptionsSheet.h"
#include "Conditions.h"
#include "CustomCodeSheet.h"
#include "CustomPageCode.h"
#include "DlgAddEmail.h"
#include "DlgAddGroupItems.h"
#include "DlgAddUser.h"
#include "DlgAddressPrompt.h"
#include "DlgAddressbook.h"
#include "DlgAskDBLogin.h"
#include "DlgAskPassword.h"
#include "DlgChooseFrom.h"
#include "DlgConditionsPopup.h"
#include "DlgCustomValidation.h"
#include "DlgDataView.h"
#include "DlgEditQuickset.h"
#include "DlgEmail.h"
#include "DlgErrorWithDetails.h"
#include "DlgErrors.h"
#include "DlgFormInstallSuccess.h"
#include "DlgHTTPAuth.h"
#include "DlgImageGallery.h"
#include "DlgImportForm.h"
#include "DlgInsertFieldTable2.h"
#include "DlgInsertHyperLink.h"
#include "DlgInsertNewPage.h"
#include "DlgListOfValues.h"
#include "DlgListOfValuesEditable.h"
#include "DlgNewUpdate.h"
#include "DlgNoEmailTroubleshoot.h"
#include "DlgRecipient.h"
#include "DlgSMTPSettings.h"
#include "DlgSelectFont.h"
#include "DlgSelectForm.h"
#include "DlgServers.h"
#include "DlgTabOrder.h"
#include "DlgUsersList.h"
#include "DlgValidationAddComparison.h"
#include "DlgValidationCondition.h"
#include "DlgViewLog.h"
#include "DownloadDialogs.h"
#include "ElementTypes.h"
#include "EmailSettings.h"
#include "ErrorHandler.h"
#include "FormDataValidator.h"
#include "FormElementFactory.h"
#include "InstallRecord.h"
#include "InstallSettings.h"
#include "InstallWizData.h"
#include "InstallWizardFacade.h"
#include "OptionsPages.h"
#include "PageLocalDate.h"
#include "PageTestDocument.h"
#include "PagesBar.h"
#include "PatternWizard.h"
#include "RecordingPrompts.h"
#include "RegExpListDlg.h"
#include "SectionHeader2.h"
#include "ServerProfile.h"
#include "SettingsSheet.h"
#include "SheetCalcEditor.h"
#include "ShellDialogs.h"
#include "SingleScriptInstaller.h"
#include "StringArrayEx.h"
#include "TemplateDialogs.h"
#include "UserLogins.h"
#include "WidgetPictures.h"
#include "WindowKeys.h"
#include "rulepickerids.h"

namespace {

// path, holding bytes.
QString WrittenFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size()) << path.toStdString();
    return path;
}

class CWindowWalk
{
public:
    // Checks the dialog shown now, then each tab of each of its tab
    // widgets; pictures the first state.
    void Walk(QDialog* shown, const QString& window, const std::function<bool(QDialog*)>& next)
    {
        ++m_windows;
        shown->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(shown)) << window.toStdString();
        Check(shown, window, true);
        const QString picture = QString(window).replace(u' ', u'-');
        BvnSaveWidgetPicture(shown, "appcore", picture);
        for (QTabWidget* tabs : shown->findChildren<QTabWidget*>()) {
            if (!tabs->isVisibleTo(shown))
                continue;
            const int first = tabs->currentIndex();
            for (int i = 0; i < tabs->count(); ++i) {
                if (i == first || !tabs->isTabEnabled(i) || !tabs->isTabVisible(i))
                    continue;
                QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(i).center());
                QApplication::processEvents();
                if (tabs->currentIndex() == i)
                    Check(shown, window + " / " + tabs->tabText(i));
            }
        }
        int state = 1;
        for (; next && state < 12 && next(shown); ++state) {
            QApplication::processEvents();
            Check(shown, window + " / state " + QString::number(state));
        }
        if (state > 1)
            BvnSaveWidgetPicture(shown, "appcore", picture + "-state-" + QString::number(state - 1));
    }

    // Closes the window as a keyboard user does: Tab to its Cancel or Close
    // button and Return. A window without one is closed by the program.
    void Close(QDialog* shown, const QString& window)
    {
        if (!shown->isAncestorOf(QApplication::focusWidget()))
            QTest::keyClick(shown, Qt::Key_Tab);
        QWidget* button = BvnTabUntil(
            [shown](QWidget* focus) {
                auto* candidate = qobject_cast<QAbstractButton*>(focus);
                if (!candidate || candidate->window() != shown)
                    return false;
                const QString text = candidate->text().remove(u'&');
                return text == QLatin1String("Cancel") || text == QLatin1String("Close");
            },
            100);
        if (button) {
            ++m_closedByReturn;
            QTest::keyClick(button, Qt::Key_Return);
        }
        if (shown->isVisible()) {
            if (button)
                m_faults.append(window + ": Return on " + button->objectName() + " left the window open");
            shown->done(QDialog::Rejected);
        }
    }

    // What the closed window left in the accessible tree.
    void CheckLeftBehind(const QString& window)
    {
        for (const QString& claim : BvnFalseAccessibleClaims())
            m_faults.append(window + " closed: " + claim);
    }

    QStringList m_faults;
    QStringList m_visited; // each window, tab and state checked
    int m_windows = 0;
    int m_closedByReturn = 0;

private:
    // With opening, the window as it opened: a box it opens the keys in
    // holds its text selected.
    void Check(QDialog* shown, const QString& where, bool opening = false)
    {
        m_visited.append(where);
        if (!shown->isAncestorOf(QApplication::focusWidget())) {
            m_faults.append(where + ": the keys are not in the window");
        } else {
            for (const QString& fault : BvnTabRoundFaults(opening))
                m_faults.append(where + ": " + fault);
            for (const QString& undrawn : BvnUndrawnTabStops())
                m_faults.append(where + ": undrawn Tab stop " + undrawn);
        }
        for (const QString& claim : BvnFalseAccessibleClaims())
            m_faults.append(where + ": " + claim);
        for (const QString& clash : BvnAccessKeyClashes(shown))
            m_faults.append(where + ": " + clash);
        for (const QString& typed : BvnDisabledAccessKeysThatType(shown))
            m_faults.append(where + ": " + typed);
        for (const QString& choice : BvnChoicesNotNamedOnOneLine(shown))
            m_faults.append(where + ": " + choice);
        for (const QString& panel : BvnUnnamedPanels(shown))
            m_faults.append(where + ": unnamed panel " + panel);
    }
};

struct SWindowRow
{
    const char* name;
    // Opens the window as the program does; it shows it modally.
    std::function<void()> open;
    // Brings the shown window to its next state from the keyboard (another
    // element chosen, the next page); false when there is none.
    std::function<bool(QDialog*)> next = {};
};

// The next item of the combo box id of the window, chosen with Down.
bool NextItemOf(QDialog* shown, int id)
{
    auto* combo = shown->findChild<QComboBox*>(QString::number(id));
    if (!combo)
        return false;
    const int before = combo->currentIndex();
    combo->setFocus(Qt::TabFocusReason);
    QTest::keyClick(combo, Qt::Key_Down);
    return combo->currentIndex() != before;
}

// The first closed section of the window opened with Space on its header.
bool OpenNextSection(QDialog* shown)
{
    for (CSectionHeader2* header : shown->findChildren<CSectionHeader2*>()) {
        if (header->IsExpanded() || !header->isVisibleTo(shown))
            continue;
        header->setFocus(Qt::TabFocusReason);
        QTest::keyClick(header, Qt::Key_Space);
        return header->IsExpanded();
    }
    return false;
}

// The second page of a wizard of stacked pages, with Alt+N from the first.
// The key clicks its button as a click with the mouse does: pressed, then
// released a moment later.
bool SecondPageOf(QDialog* shown)
{
    auto* pages = shown->findChild<QStackedWidget*>();
    if (!pages || pages->currentIndex() != 0)
        return false;
    QTest::keyClick(shown->focusWidget() ? shown->focusWidget() : shown, Qt::Key_N, Qt::AltModifier);
    return QTest::qWaitFor([pages] { return pages->currentIndex() == 1; });
}

// A form of a few fields with an installed address, as the windows that
// speak of a form's fields or of its installation are given one.
struct SWalkForm
{
    SWalkForm() : installer(&document.data), install(&record, &document.data, &installer)
    {
        document.data.SetFormName(QStringLiteral("contact"));
        MakePages(document.data, 1);
        for (const auto& [type, name] : {std::pair{eTextBox, "Name"},
                                         {eTextBox, "Email"},
                                         {eSingleCheckBox, "Subscribe"},
                                         {eRadioGroup, "Size"},
                                         {eListBox, "Colour"},
                                         {eMultilineText, "Comments"},
                                         {eSubmitButton, "Send"}}) {
            CFormElement* element = CFormElementFactory().CreateFormElement(type);
            element->SetName(QString::fromLatin1(name));
            document.data.GetElementContainer()->AddElement(element);
            document.data.GetPageContainer()->GetPage(0)->AddElement(element);
        }
        record.SetOutputPath(output.path());
        record.Commit(QStringLiteral("https://www.example.com/forms/contact/contact.php"), &document.data);
    }

    CFormData* Form() { return &document.data; }
    CFormElementContainer* Elements() { return document.data.GetElementContainer(); }

    QTemporaryDir output;
    SPageTestDocument document;
    CInstallRecordEx record;
    CSingleScriptInstaller installer;
    CInstallWizData install;
};

} // namespace

TEST(WindowWalk, EveryWindowsAccessKeysAreItsOwnAndItsChoicesAreNamedOnOneLine)
{
    SWalkForm form;
    CFormDataValidator validator(form.Elements(), form.Form());
    CErrorHandler names(&validator, -1);
    QTemporaryDir files;
    ASSERT_TRUE(files.isValid());

    const SWindowRow windows[] = {
        // The program's own windows.
        {"about", [] { CAboutDlg().DoModal(); }},
        {"string dictionary", [] { CDlgStringEditor().DoModal(); }},
        {"options", [] { BvnShowOptionsSheet(); }},
        {"import form", [] { CDlgImportForm().DoModal(); }},
        {"select form",
         [] {
             CStringArrayEx names;
             names.append(QStringLiteral("contact"));
             names.append(QStringLiteral("order"));
             CDlgSelectForm(&names).DoModal();
         }},
        {"save as form template", [] { CDlgSaveAsTemplate().DoModal(); }},
        {"create from template", [] { CDlgCreateFormFromTemplateEx().DoModal(); }},
        {"quick set", [&] { CDlgEditQuickset(form.Elements()).DoModal(); }},
        {"add quickset element", [&] { CDlgAddQuicksetElement(form.Elements()).DoModal(); }},
        {"download data file",
         [&] { CDlgDownloadDataFile(form.record.GetFormURL(), &form.installer, form.Form()).DoModal(); }},
        {"download log",
         [&] {
             CDlgDownloadLog(QStringLiteral("contact"), form.record.GetFormURL(), &form.installer,
                             form.Form())
                 .DoModal();
         }},
        {"attachment download", [] { CDlgDownloadAttachments().DoModal(); }},
        {"data viewer",
         [&] {
             const QString path = WrittenFile(files.filePath(QStringLiteral("contact.csv")),
                                              "Name,Email,Subscribe\nAnn,ann@example.com,on\n");
             CStringArrayEx dataFiles;
             dataFiles.append(path);
             CDlgDataView(dataFiles, files.filePath(QStringLiteral("attachments")), form.Form()).DoModal();
         }},
        {"log viewer",
         [&] {
             CDlgViewLog(WrittenFile(files.filePath(QStringLiteral("contact.log")),
                                     "2026-12-17 06:00:00 submission from 127.0.0.1\n"))
                 .DoModal();
         }},
        // Installing a form and what comes after.
        {"copy code", [&] { CInstallWizardFacade().ShowCopyCodeSheet(form.Form(), &form.record); },
         OpenNextSection},
        {"copy code of an imported form",
         [&] {
             form.Form()->SetIsParsed(1);
             CInstallWizardFacade().ShowCopyCodeSheet(form.Form(), &form.record);
             form.Form()->SetIsParsed(0);
         },
         OpenNextSection},
        {"install success",
         [&] { CDlgFormInstallSuccess(form.record.GetFormURL(), eMsgTypeForm).DoModal(); }},
        {"enter password", [] { CDlgAskPassword().DoModal(); }},
        {"database login", [&] { CDlgAskDBLogin(&form.install).DoModal(); }},
        {"smtp settings", [&] { CDlgSMTPSettings(form.record.GetServerEmailSettings()).DoModal(); }},
        {"my servers",
         [] {
             CServerProfileArray profiles;
             CDlgServers(&profiles).DoModal();
         }},
        {"code generation settings",
         [] {
             CCodeGenOptions options;
             BvnShowCodeGenOptionsSheet(&options);
         }},
        {"mail not received", [&] { CDlgNoEmailTroubleshoot(1, &form.record).DoModal(); }},
        // The mail and the recipients.
        {"edit recipient",
         [&] {
             CSimpleEmailAddress recipient;
             CDlgRecipient(&recipient, form.Form()).DoModal();
         }},
        {"select recipients", [] { CDlgAddressbook(QStringLiteral("ann@example.com"), true).DoModal(); }},
        {"choose from", [&] { CDlgChooseFrom(form.Form()).DoModal(); }},
        {"add email", [] { CDlgAddEmail().DoModal(); }},
        {"email", [] { CDlgEmail().DoModal(); }},
        {"select users",
         [] {
             CUserLogins logins;
             CDlgUsersList(&logins).DoModal();
         }},
        {"add user",
         [] {
             CUserLogins logins;
             CDlgAddUser(&logins).DoModal();
         }},
        // Rules, conditions, formulas and the field's dialogs.
        {"conditions",
         [&] {
             CConditions conditions;
             CDlgConditionsPopup(&conditions, form.Form(), nullptr).DoModal();
         }},
        {"validation condition", [&] { CDlgValidationCondition(form.Elements(), nullptr).DoModal(); },
         [](QDialog* shown) { return NextItemOf(shown, IDC_COMBO_ELEMENT); }},
        {"add comparison", [&] { CDlgValidationAddComparison(form.Elements()).DoModal(); }},
        {"custom validation", [] { CDlgCustomValidation(QStringLiteral("return true;")).DoModal(); }},
        {"regular expressions", [] { CRegExpListDlg().DoModal(); }},
        {"pattern wizard",
         [] {
             QString pattern;
             RunPatternWizard(pattern);
         },
         SecondPageOf},
        {"formula",
         [&] {
             CCalcField field;
             CSheetCalcEditor(form.Form(), &field).DoModal();
         }},
        {"custom code",
         [] {
             CCustomClientSideCode code;
             CCustomCodeSheet(&code, nullptr, 0).DoModal();
         }},
        {"add group items", [&] { CDlgAddGroupItems(&names, QStringLiteral("Add items")).DoModal(); }},
        {"group name", [&] { CDlgGroupName(&names, QString()).DoModal(); }},
        {"tab order",
         [&] {
             CDeskHost canvas(*form.Form(), &names);
             CDlgTabOrder(canvas.desk.get(), form.Form()).DoModal();
         }},
        {"insert new page",
         [] {
             CCanvasDesk::SInsertPageOptions options;
             options.pageTitle = QString::fromLatin1(CPageTopPagesBar::kUntitledPage);
             CDlgInsertNewPage(&options).DoModal();
         }},
        {"localization settings",
         [&] {
             CPageLocalDate date(form.Form()->GetLocaleInfoW(), form.Form()->GetLocaleInfoW());
             CSettingsSheet sheet(QStringLiteral("Localization Settings"));
             sheet.AddPage(&date);
             sheet.DoModal();
         }},
        {"font", [] { CDlgSelectFont().DoModal(); }},
        // The common dialogs of every part.
        {"field table", [&] { CDlgInsertFieldTable2(form.Form(), true, QString()).DoModal(); }},
        {"insert hyperlink", [] { CDlgInsertHyperLink().DoModal(); }},
        {"address prompt",
         [] {
             CDlgAddressPrompt dialog(QStringLiteral("Hyperlink"), QStringLiteral("URL:"));
             BvnPrompts().RunModal(&dialog);
         }},
        {"image gallery", [] { CDlgImageGallery(QStringLiteral("textures")).DoModal(); }},
        {"list of values",
         [] {
             CStringArrayEx values;
             values.append(QStringLiteral("forms"));
             CDlgListOfValues(QStringLiteral("Select the table"), &values).DoModal();
         }},
        {"editable list",
         [] {
             CStringArrayEx values;
             values.append(QStringLiteral("Red"));
             CDlgListOfValuesEditable(values).DoModal();
         }},
        {"errors",
         [] {
             CDlgErrors errors(true);
             errors.SetErrors(QStringLiteral("A field has no name."), QStringLiteral("A page is empty."));
             errors.DoModal();
         }},
        {"error with details",
         [] {
             CDlgErrorWithDetails(QStringLiteral("The upload failed."),
                                  QStringLiteral("550 Permission denied"), QString())
                 .DoModal();
         }},
        {"authorization",
         [] { CDlgHTTPAuth(QStringLiteral("https://www.example.com/forms/"), nullptr).DoModal(); }},
        {"new version",
         [] {
             CDlgNewUpdate(QStringLiteral("Brevanto Forms"), QStringLiteral("https://www.example.com/new"))
                 .DoModal();
         }},
    };

    CWindowWalk walk;
    for (const SWindowRow& row : windows) {
        SCOPED_TRACE(row.name);
        const qsizetype shownBefore = BvnTestPrompts().Records().size();
        BvnTestPrompts().QueueDialog([&](QDialog* shown) {
            walk.Walk(shown, QString::fromLatin1(row.name), row.next);
            walk.Close(shown, QString::fromLatin1(row.name));
        });
        row.open();
        walk.CheckLeftBehind(QString::fromLatin1(row.name));
        EXPECT_EQ(BvnTestPrompts().PendingAnswers(), 0) << row.name << " was not shown";
        EXPECT_GT(BvnTestPrompts().Records().size(), shownBefore);
        BvnTestPrompts().Reset();
    }
    EXPECT_EQ(walk.m_windows, int(std::size(windows)));
    // Most windows were closed with Return on their Cancel or Close button.
    EXPECT_GT(walk.m_closedByReturn, int(std::size(windows)) * 2 / 3);
    // The walk reached the tabs, sections, element kinds and pages.
    for (const char* reached :
         {"options / Code generation", "copy code / state 5", "validation condition / state 4",
          "pattern wizard / state 1", "custom code / JavaScript"})
        EXPECT_TRUE(walk.m_visited.contains(QString::fromLatin1(reached))) << reached;
    EXPECT_EQ(walk.m_faults.join("\n").toStdString(), "");
}
