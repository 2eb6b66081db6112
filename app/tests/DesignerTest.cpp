// The designer run in-process as main runs it: start-up with and without a
// project, the main window's modes and requests, the wizard view and the
// start view, driven as a user would and answered through the recording
// prompt service and opener.
#include <QTest>
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlatformSurfaceEvent>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitterHandle>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QWheelEvent>
#include <QWindow>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "AppcoreStrings.h"
#include "CanvasDesk.h"
#include "Captcha.h"
#include "CodeGenFacade.h"
#include "CodegenOutput.h"
#include "ColorFactoryScope.h"
#include "CommonDialogIds.h"
#include "DiagramEditor.h"
#include "DiagramEntityContainer.h"
#include "DlgAddGroupItems.h"
#include "DlgConfirmPageOpts.h"
#include "DlgEditQuickset.h"
#include "DlgElementButtons.h"
#include "DlgErrors.h"
#include "DlgGenericWizard.h"
#include "DlgInplaceEditor.h"
#include "DlgInsertNewPage.h"
#include "DocumentBase.h"
#include "ElementTypes.h"
#include "EmailSettings.h"
#include "EndToEndSupport.h"
#include "FieldLabel.h"
#include "FormData.h"
#include "FormElementContainer.h"
#include "FormElementFactory.h"
#include "FormLocale.h"
#include "FormPages.h"
#include "FormSection.h"
#include "FormTemplate.h"
#include "GenerationFixtures.h"
#include "GroupItems.h"
#include "HiddenTexts.h"
#include "InitialView.h"
#include "InstallRecord.h"
#include "InstallSettings.h"
#include "LayoutFaults.h"
#include "ListElements.h"
#include "LookStepInput.h"
#include "MainFrame.h"
#include "Opener.h"
#include "PageAutoResponse.h"
#include "PageBottomBar.h"
#include "PageContainer.h"
#include "PageDialogIds.h"
#include "PageEditElements.h"
#include "PageGenerateCodeEx.h"
#include "PageLookNFeel2.h"
#include "PageTakeTheCode.h"
#include "PageThankYou.h"
#include "PageVisualCanvasDesk2.h"
#include "PagesBar.h"
#include "ProcPageGeneral.h"
#include "PromptService.h"
#include "QletButton.h"
#include "QletConfigControl.h"
#include "QletHyperLink.h"
#include "QuickSets.h"
#include "QuilletPage.h"
#include "QuillworksApp.h"
#include "QuillworksDoc.h"
#include "QuillworksView.h"
#include "RecordingPrompts.h"
#include "SafeFileWriter.h"
#include "ScrollBarShades.h"
#include "ServerSideData.h"
#include "SettingsStore.h"
#include "SingleScriptInstaller.h"
#include "StringTable.h"
#include "Tabbedsheet.h"
#include "TemplateDialogs.h"
#include "TextBlock.h"
#include "TextBox.h"
#include "Utils.h"
#include "ValidationKinds.h"
#include "VisualFormElement.h"
#include "WidgetPictures.h"
#include "WindowKeys.h"
#include "WizSheetHandler.h"
#include "WizStepView.h"
#include "XEdit.h"
#include "XHTMLEditor.h"
#include "appcoreids.h"
#include "deploydeskids.h"
#include "diagramframeids.h"
#include "diskfaults.h"
#include "filebytes.h"
#include "testsettings.h"
#include "testwaits.h"

#if defined(__SANITIZE_ADDRESS__)
// The mail steps' editors run the editing engine, whose own teardown frees
// objects with a size its allocator did not give them.
extern "C" __attribute__((weak, used, visibility("default"))) const char* __asan_default_options()
{
    return "new_delete_type_mismatch=0";
}
#endif

namespace {
constexpr const char* kSite = "https://forms.example.org";

QByteArray DesignerFileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The application settings of an installation, as the build writes them,
// with the help site configured; gives back the values written.
QJsonObject WriteInstalledAppSettings()
{
    QJsonObject values = QJsonDocument::fromJson(DesignerFileBytes(BVN_BUILD_APP_SETTINGS))
                             .object()
                             .value("values")
                             .toObject();
    values["BinFilesFolder"] = QCoreApplication::applicationDirPath();
    values["MakerSiteURL"] = kSite;
    BvnWriteSettingsFile(true, QJsonDocument(QJsonObject{{"values", values}}).toJson());
    return values;
}

// Where two saves first part: the lines around it in each.
std::string FirstDifference(const QByteArray& one, const QByteArray& other)
{
    const QList<QByteArray> a = one.split('\n');
    const QList<QByteArray> b = other.split('\n');
    qsizetype at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at])
        ++at;
    const auto around = [at](const QList<QByteArray>& lines) {
        QByteArray text;
        for (qsizetype i = std::max<qsizetype>(0, at - 6); i < std::min(lines.size(), at + 6); ++i)
            text += (i == at ? "> " : "  ") + lines[i].trimmed() + '\n';
        return text;
    };
    return QStringLiteral("line %1:\n%2-- was --\n%3")
        .arg(at + 1)
        .arg(QString::fromUtf8(around(a)), QString::fromUtf8(around(b)))
        .toStdString();
}

void WriteDesignerFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// A folder that takes no new file while this lives: made read-only, and
// for root, who writes in a read-only folder, immutable. refuses is false
// where neither holds (root without the right to set the flag).
struct SRefusingFolder
{
    explicit SRefusingFolder(const QString& folder) : path(QFile::encodeName(folder))
    {
        if (::geteuid() != 0) {
            refuses = ::chmod(path.constData(), 0555) == 0;
            return;
        }
        const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY);
        int flags = 0;
        if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags |= FS_IMMUTABLE_FL;
            immutable = refuses = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        if (fd >= 0)
            ::close(fd);
    }
    ~SRefusingFolder()
    {
        if (!immutable) {
            ::chmod(path.constData(), 0755);
            return;
        }
        const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY);
        int flags = 0;
        if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags &= ~FS_IMMUTABLE_FL;
            ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
        }
        if (fd >= 0)
            ::close(fd);
    }
    QByteArray path;
    bool immutable = false;
    bool refuses = false;
};

QStringList DesignerMessages()
{
    QStringList texts;
    for (const SPromptRecord& record : BvnTestPrompts().Records()) {
        if (record.kind == EPromptKind::MessageBox)
            texts.append(record.messageBox.text);
    }
    return texts;
}

// The designer of one test: settings as an installation has them, projects
// written before the start, the program started and ended as main does.
class DesignerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
            qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        BvnResetSettings();
        BvnSetAppSettingValue("BinFilesFolder", QCoreApplication::applicationDirPath());
        BvnSetAppSettingValue("MakerSiteURL", kSite);
    }
    void TearDown() override { app.reset(); }

    bool Start(const QStringList& arguments = {})
    {
        app = std::make_unique<CQuillworksApp>();
        const bool started = app->InitInstance(arguments);
        Settle();
        return started;
    }
    // Lets posted requests arrive.
    static void Settle()
    {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }
    CMainFrame* Frame() const { return app->GetMainFrame(); }
    CQuillworksDoc* Doc() const { return app->GetDocument(); }
    CQuillworksView* WizardView() const { return qobject_cast<CQuillworksView*>(Frame()->GetActiveView()); }
    CInitialView* StartView() const { return qobject_cast<CInitialView*>(Frame()->GetActiveView()); }
    CWizSheetHandler* Sequencer() const { return WizardView() ? WizardView()->GetSequencer() : nullptr; }
    QWidget* CurrentPage() const
    {
        return Sequencer() ? dynamic_cast<QWidget*>(Sequencer()->GetCurrentPage()) : nullptr;
    }
    bool IsEnabled(int command) const { return Frame()->GetCommandAction(command)->isEnabled(); }
    qintptr Request(unsigned message, quintptr wParam)
    {
        const qintptr result = BvnSendMainWindowRequest(message, wParam);
        Settle();
        return result;
    }
    void AddBox(const QString& name)
    {
        auto* box = new CTextBox;
        box->SetName(name);
        Doc()->GetFormData()->GetElementContainer()->AddElement(box);
    }
    void Picture(const QString& suffix) { BvnSaveWidgetPicture(Frame(), "appcore", suffix); }
    // View > Preview, when enabled: whether the preview was shown, once.
    bool PreviewFromTheMenu()
    {
        BvnTestOpener().Reset();
        QAction* preview = Frame()->GetCommandAction(CMainFrame::ID_PREVIEW);
        if (!preview->isEnabled())
            return false;
        preview->trigger();
        Settle();
        return BvnTestOpener().Records().size() == 1;
    }
    // Next, clicked until the step "Draw the Form" shows.
    void WalkToTheDrawStep()
    {
        for (int step = 0; step < CQuilletPageContainer::kPageCount &&
                           Sequencer()->GetCurrentPage() != Doc()->GetPageContainer()->GetPage(4);
             ++step) {
            QTest::mouseClick(
                WizardView()->findChild<QPushButton*>(QString::number(CQuillworksView::IDC_NEXT)),
                Qt::LeftButton);
            Settle();
        }
    }

    // A project of one text box saved before the program starts.
    // allSeen: every step was seen in an earlier run, so every step can be
    // clicked in the step list.
    // fill: more of the form, set before the save.
    QString WriteProject(const QString& name, const QString& formName, bool installed = false,
                         bool allSeen = false, const std::function<void(CFormData&)>& fill = {})
    {
        CColorFactoryScope colours;
        CQuillworksDoc doc;
        doc.NewDocument();
        doc.GetFormData()->SetFormName(formName);
        auto* box = new CTextBox;
        box->SetName("email");
        doc.GetFormData()->GetElementContainer()->AddElement(box);
        if (installed) {
            CInstallRecordEx record;
            record.SetUploadMethod(eUploadManual);
            record.SetInstallTime(QDateTime::currentDateTimeUtc());
            doc.GetScriptInstaller()->SetLastInstall(&record);
        }
        // What every project the designer saves holds from its run: the
        // form's first page (the canvas makes it when it first shows the
        // form) and the first step marked as seen (the step on screen is
        // stored with the project). Without them a reopen that shows both
        // differs from the file, and closing asks to save.
        doc.GetFormData()->GetPageContainer()->GetCreatePage(0);
        CQuilletPage* first = doc.GetPageContainer()->GetPage(CQuilletPageContainer::kCreateFormIndex);
        EXPECT_TRUE(first->Create(nullptr));
        first->Load(static_cast<CAbstractDataStore*>(nullptr));
        first->Save(static_cast<CAbstractDataStore*>(nullptr));
        if (fill)
            fill(*doc.GetFormData());
        for (int i = 0; allSeen && i < doc.GetPageContainer()->GetPageCount(); ++i)
            if (!unseenSteps.contains(i))
                doc.GetPageContainer()->GetPage(i)->CQuilletPage::Save(
                    static_cast<CAbstractDataStore*>(nullptr));
        const QString path = dir.filePath(name);
        EXPECT_TRUE(doc.DoSave(path));
        return path;
    }
    QString WriteTemplate(const QString& name, const QString& formName)
    {
        CColorFactoryScope colours;
        CFormData form;
        form.SetFormName(formName);
        const QString path = dir.filePath(name);
        CTemplateFileObj("A template", QString()).SaveFile(path, &form);
        return path;
    }

    QList<int> WalkEveryStep(const std::function<void(const QString&)>& look);

    // The window made active and walked to the drawing step, whose canvas
    // is clicked: the keys are on the canvas.
    void ClickTheCanvas(CPageVisualCanvasDesk2*& draw)
    {
        Frame()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Frame()));
        WalkToTheDrawStep();
        draw = dynamic_cast<CPageVisualCanvasDesk2*>(CurrentPage());
        ASSERT_NE(draw, nullptr);
        QTest::mouseClick(draw->GetCanvas()->viewport(), Qt::LeftButton, {}, QPoint(3, 3));
        Settle();
        ASSERT_EQ(QApplication::focusWidget(), draw->GetCanvas());
    }

    // Clicks the step in the step list as the window shows it (scrolled to
    // it first); true when it became the current step.
    bool ClickStep(int index, bool settle = true)
    {
        CWizStepView* steps = Frame()->GetSplitter()->GetLeftPane();
        const CStepButton& button = *steps->GetStepButton(index);
        if (!steps->viewport()->rect().contains(steps->StepBoxInViewport(button)))
            steps->verticalScrollBar()->setValue(steps->verticalScrollBar()->value() +
                                                 steps->StepBoxInViewport(button).center().y() -
                                                 steps->viewport()->height() / 2);
        QTest::mouseClick(steps->viewport(), Qt::LeftButton, {}, steps->StepBoxInViewport(button).center());
        if (settle)
            Settle();
        return Sequencer()->GetCurrentPage() == Doc()->GetPageContainer()->GetPage(index);
    }

    // The generation step reached by the step list, the folder typed and
    // "Generate" clicked; its message answered with OK.
    void GenerateInTheGenerateStep(const QString& output)
    {
        ASSERT_TRUE(ClickStep(CQuilletPageContainer::kGenerateCodeIndex));
        auto* folder = CurrentPage()->findChild<QLineEdit*>(
            QString::number(CPageGenerateCodeEx::IDC_EDIT_OUTPUT_FOLDER));
        ASSERT_NE(folder, nullptr);
        folder->selectAll();
        QTest::keyClicks(folder, output);
        BvnTestPrompts().Reset();
        BvnTestPrompts().QueueButton(IDOK);
        QTest::mouseClick(
            CurrentPage()->findChild<QPushButton*>(QString::number(CPageGenerateCodeEx::IDC_BUTTON_GENERATE)),
            Qt::LeftButton);
        Settle();
    }

    // Steps WriteProject leaves unseen when it marks every step seen.
    QList<int> unseenSteps;
    QTemporaryDir dir;
    std::unique_ptr<CQuillworksApp> app;
};

// Suites of their own, so that they run side by side.
class DesignerStartUpTest : public DesignerTest
{
};
class DesignerWindowTest : public DesignerTest
{
};
class DesignerStartViewTest : public DesignerTest
{
protected:
    // Projects p0.zqt... (forms form0...) written and made the recent
    // projects, p0.zqt first.
    QStringList AddRecentProjects(int count)
    {
        QStringList paths;
        for (int i = 0; i < count; ++i)
            paths << WriteProject(QStringLiteral("p%1.zqt").arg(i), QStringLiteral("form%1").arg(i));
        for (qsizetype i = paths.size() - 1; i >= 0; --i)
            RecentFiles::Add(paths[i]);
        return paths;
    }
    // Starts the designer and makes a blank form from the start view, its
    // name typed on the first step.
    void StartABlankForm(const QString& formName)
    {
        ASSERT_TRUE(Start());
        QTest::mouseClick(
            StartView()->findChild<QPushButton*>(QString::number(CInitialView::IDC_CREATE_BLANK)),
            Qt::LeftButton);
        Settle();
        ASSERT_EQ(Frame()->GetViewMode(), CMainFrame::ModeEditor);
        auto* name = CurrentPage()->findChild<QLineEdit*>(QString::number(3125));
        ASSERT_NE(name, nullptr);
        QTest::keyClicks(name, formName);
    }
    // Makes a blank form named "contact" and walks it to the last step as a
    // user does. No mail to the owner (its step would want a recipient);
    // drawStep fills the drawing step, which wants elements; the thank-you
    // step gets an address. Leaving either asks to save the unnamed project:
    // No.
    void WalkANewFormToTheLastStep(const std::function<void()>& drawStep)
    {
        ASSERT_NO_FATAL_FAILURE(StartABlankForm("contact"));
        auto* next = WizardView()->findChild<QPushButton*>(QString::number(CQuillworksView::IDC_NEXT));
        for (int step = 0; step < CQuilletPageContainer::kPageCount && next->isEnabled(); ++step) {
            auto* page = Sequencer()->GetCurrentPage();
            if (page == Doc()->GetPageContainer()->GetPage(CQuilletPageContainer::kProcessingOptionsIndex)) {
                auto* formMail = CurrentPage()->findChild<QCheckBox*>(QString::number(6058));
                ASSERT_NE(formMail, nullptr);
                ASSERT_TRUE(formMail->isVisible());
                if (formMail->isChecked())
                    QTest::mouseClick(formMail, Qt::LeftButton, {}, QPoint(6, formMail->height() / 2));
                EXPECT_FALSE(formMail->isChecked());
            }
            if (page == Doc()->GetPageContainer()->GetPage(4)) {
                ASSERT_NO_FATAL_FAILURE(drawStep());
                BvnTestPrompts().QueueButton(IDNO);
            }
            if (page == Doc()->GetPageContainer()->GetPage(CQuilletPageContainer::kThankYouIndex)) {
                auto* url = CurrentPage()->findChild<QRadioButton*>(QString::number(7680));
                ASSERT_NE(url, nullptr);
                QTest::mouseClick(url, Qt::LeftButton, {}, QPoint(6, url->height() / 2));
                QTest::keyClicks(CurrentPage()->findChild<QLineEdit*>(QString::number(7667)),
                                 "http://www.example.com/thanks.html");
                BvnTestPrompts().QueueButton(IDNO);
            }
            QTest::mouseClick(next, Qt::LeftButton);
            Settle();
        }
    }
};

} // namespace

TEST_F(DesignerStartUpTest, WithoutAnArgumentTheStartViewShowsUnderTheProgramsNameAndNothingCanBeSaved)
{
    ASSERT_TRUE(Start());
    const QWidgetList tops = QApplication::topLevelWidgets();
    EXPECT_EQ(std::count_if(tops.begin(), tops.end(),
                            [](QWidget* w) { return w->isVisible() && qobject_cast<CMainFrame*>(w); }),
              1);
    EXPECT_EQ(Frame()->GetViewMode(), CMainFrame::ModeStart);
    EXPECT_EQ(Frame()->windowTitle(), "Brevanto Forms");
    ASSERT_NE(StartView(), nullptr);
    EXPECT_EQ(Doc()->GetPathName(), "");
    EXPECT_FALSE(IsEnabled(CMainFrame::ID_FILE_SAVE));
    EXPECT_FALSE(IsEnabled(CMainFrame::ID_FILE_SAVE_AS));
    EXPECT_GE(Frame()->width(), CMainFrame::kMinWidth);
    Picture("start");
    EXPECT_TRUE(DesignerMessages().isEmpty());
}

TEST_F(DesignerStartUpTest, RefusesToStartWithoutAnInstallationOrWithAStyleFileOrADamagedProject)
{
    BvnRemoveAppSettingValue("BinFilesFolder");
    BvnTestPrompts().QueueButton(IDOK);
    EXPECT_FALSE(Start());
    EXPECT_EQ(DesignerMessages(), QStringList{CQuillworksApp::kNotInstalledText});
    EXPECT_EQ(BvnTestPrompts().Last().messageBox.icon, EMessageIcon::Error);
    EXPECT_EQ(Frame(), nullptr);
    app.reset();
    BvnSetAppSettingValue("BinFilesFolder", QCoreApplication::applicationDirPath());

    RegisterAppcoreStrings();
    const QString styleText = BvnLoadString(IDS_STYLE_FILE_OPENED);
    const QString damaged = dir.filePath("damaged.zqt");
    WriteDesignerFile(damaged, "quillworks\n1.31\nnot a project at all");
    const struct
    {
        QString path;
        bool refused;
    } files[] = {{"style.ZQSL", true}, {"style.zqs", true}, {"style.zqslx", true},
                 {"a.ZqS", true},      {"style.zq", false}, {"style.zqt", false}};
    for (const auto& file : files) {
        if (file.refused)
            BvnTestPrompts().QueueButton(IDOK);
        EXPECT_EQ(CQuillworksApp::CheckCommandLineFile(file.path), !file.refused) << file.path.toStdString();
    }
    EXPECT_EQ(DesignerMessages().count(styleText), 4);

    BvnTestPrompts().Reset();
    BvnTestPrompts().QueueButton(IDOK);
    EXPECT_FALSE(Start({dir.filePath("style.ZQSL")}));
    EXPECT_EQ(DesignerMessages(), QStringList{styleText});
    EXPECT_EQ(Frame(), nullptr);
    app.reset();

    BvnTestPrompts().Reset();
    BvnTestPrompts().QueueButton(IDOK);
    EXPECT_FALSE(Start({damaged}));
    ASSERT_EQ(DesignerMessages().size(), 1);
    EXPECT_TRUE(DesignerMessages()[0].startsWith("Error while loading the file") ||
                DesignerMessages()[0].contains("not a valid Brevanto Form file"))
        << DesignerMessages()[0].toStdString();
    EXPECT_FALSE(Frame() && Frame()->isVisible());
}

TEST_F(DesignerStartUpTest, AProjectOnTheCommandLineOpensInTheModeItsFormNeeds)
{
    const QString installed = WriteProject("shop.zqt", "shop", true);
    const QString drawn = WriteProject("contact.zqt", "contact");
    const QString templ = WriteTemplate("Offer.FTPL", "offer");

    ASSERT_TRUE(Start({installed}));
    EXPECT_EQ(Frame()->GetViewMode(), CMainFrame::ModeMaintenance);
    EXPECT_EQ(Frame()->windowTitle(), "shop.zqt - Brevanto Forms");
    EXPECT_TRUE(IsEnabled(CMainFrame::ID_MAINTENANCE));
    EXPECT_TRUE(Frame()->GetCommandAction(CMainFrame::ID_MAINTENANCE)->isChecked());
    Picture("maintenance");
    // The maintenance command goes to the editor and back.
    Frame()->OnCommand(CMainFrame::ID_MAINTENANCE);
    EXPECT_EQ(Frame()->GetViewMode(), CMainFrame::ModeEditor);
    EXPECT_FALSE(Frame()->GetCommandAction(CMainFrame::ID_MAINTENANCE)->isChecked());
    app.reset();

    // A relative path is made absolute.
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    const bool started = Start({"contact.zqt"});
    QDir::setCurrent(previous);
    ASSERT_TRUE(started);
    EXPECT_EQ(Doc()->GetPathName(), drawn);
    EXPECT_EQ(Frame()->GetViewMode(), CMainFrame::ModeEditor);
    EXPECT_EQ(Frame()->windowTitle(), "contact.zqt - Brevanto Forms");
    EXPECT_TRUE(IsEnabled(CMainFrame::ID_FILE_SAVE));
    EXPECT_FALSE(IsEnabled(CMainFrame::ID_MAINTENANCE));
    app.reset();

    ASSERT_TRUE(Start({templ}));
    EXPECT_EQ(Frame()->GetViewMode(), CMainFrame::ModeEditor);
    EXPECT_EQ(Doc()->GetPathName(), "");
    EXPECT_EQ(Doc()->GetFormData()->GetFormName(), "offer");
    EXPECT_EQ(Frame()->windowTitle(), QString(CDocumentBase::kUntitled) + " - Brevanto Forms");
    EXPECT_TRUE(DesignerMessages().isEmpty());
}

TEST_F(DesignerStartUpTest, RecentProjectsWhoseFilesAreGoneLeaveAtStartUpAndTheRestShowInTheStartView)
{
    QStringList paths;
    for (int i = 0; i < RecentFiles::kMaxCount; ++i) {
        paths << dir.filePath(QStringLiteral("p%1.zqt").arg(i));
        if (i != 1 && i != 3 && i != 5)
            WriteDesignerFile(paths.last(), "x");
    }
    for (qsizetype i = paths.size() - 1; i >= 0; --i)
        RecentFiles::Add(paths[i]);
    ASSERT_EQ(RecentFiles::List(), paths);
    ASSERT_TRUE(Start());
    const QStringList kept = {paths[0], paths[2], paths[4], paths[6], paths[7], paths[8], paths[9]};
    EXPECT_EQ(RecentFiles::List(), kept);
    EXPECT_EQ(app->GetRecentFileCount(), 7);
    EXPECT_EQ(app->GetRecentFileName(6), paths[9]);
    EXPECT_EQ(app->GetRecentFileName(7), "");
    // The File menu lists them in place of "Recent File".
    QMenu* file = Frame()->menuBar()->actions().first()->menu();
    emit file->aboutToShow();
    QStringList entries;
    for (QAction* action : file->actions()) {
        if (action->isVisible() && action->text().startsWith(u'&') && action->text().contains(".zqt"))
            entries << action->text();
    }
    EXPECT_EQ(entries.size(), 7);
    EXPECT_EQ(entries.value(1), "&2 " + paths[2]);

    // The first three as links, the rest in "MRU More" (rebuilt as it opens).
    for (int i = 5; i < 7; ++i)
        RecentFiles::Remove(5);
    Frame()->ShowStartView();
    const int links[] = {CInitialView::IDC_RECENT_1, CInitialView::IDC_RECENT_2, CInitialView::IDC_RECENT_3};
    for (int i = 0; i < 3; ++i) {
        auto* link = StartView()->findChild<CQletHyperLink*>(QString::number(links[i]));
        ASSERT_NE(link, nullptr);
        EXPECT_EQ(link->text(), CUtils::GetFileNameOfPath(kept[i]));
        EXPECT_EQ(link->toolTip(), kept[i]);
    }
    auto* more = StartView()->findChild<CToolButton*>(QString::number(CInitialView::IDC_MRU_MORE));
    ASSERT_NE(more, nullptr);
    EXPECT_FALSE(more->isHidden());
    Settle();
    Picture("recent");
    BvnTestPrompts().QueueCommand(0);
    QTest::mouseClick(more, Qt::LeftButton);
    ASSERT_EQ(BvnTestPrompts().Last().kind, EPromptKind::PopupMenu);
    const QList<SMenuRecordItem> items = BvnTestPrompts().Last().menuItems;
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].text, kept[3]);
    EXPECT_EQ(items[0].commandId, 4003);
    EXPECT_EQ(items[1].text, kept[4]);
    EXPECT_EQ(items[1].commandId, 4004);

    RecentFiles::Remove(2);
    RecentFiles::Remove(2);
    RecentFiles::Remove(2);
    Frame()->ShowStartView();
    EXPECT_EQ(StartView()->findChild<CQletHyperLink*>(QString::number(links[2]))->text(), "");
    EXPECT_TRUE(
        StartView()->findChild<CToolButton*>(QString::number(CInitialView::IDC_MRU_MORE))->isHidden());
}

TEST_F(DesignerWindowTest, TheModesSwitchAsRequestedAndTheEditorKeepsItsPagesWhileMaintenanceShows)
{
    ASSERT_TRUE(Start());
    EXPECT_EQ(Request(WM_SWITCHVIEWMODE, 4), 0);
    EXPECT_EQ(Frame()->GetViewMode(), CMainFrame::ModeStart);
    ASSERT_NE(StartView(), nullptr);

    Request(WM_SWITCHVIEWMODE, 2);
    ASSERT_EQ(Frame()->GetViewMode(), CMainFrame::ModeEditor);
    CFixedSplitterWnd* splitter = Frame()->GetSplitter();
    ASSERT_NE(splitter, nullptr);
    EXPECT_EQ(splitter->GetLeftPane()->width(), CFixedSplitterWnd::kStepViewWidth);
    EXPECT_EQ(splitter->GetLeftPane()->GetSheetHandler(), Sequencer());
    QWidget* page = CurrentPage();
    ASSERT_NE(page, nullptr);
    // What the user typed and has not stored survives the trip.
    QLineEdit* edit = nullptr;
    for (QLineEdit* candidate : page->findChildren<QLineEdit*>()) {
        if (candidate->isVisible() && candidate->isEnabled() && !candidate->isReadOnly()) {
            edit = candidate;
            break;
        }
    }
    ASSERT_NE(edit, nullptr);
    edit->setText("typed, not stored");
    Request(WM_SWITCHVIEWMODE, 2);
    EXPECT_EQ(Frame()->GetSplitter(), splitter);

    Request(WM_SWITCHVIEWMODE, 3);
    EXPECT_EQ(Frame()->GetViewMode(), CMainFrame::ModeMaintenance);
    EXPECT_TRUE(splitter->isHidden());
    EXPECT_TRUE(Frame()->GetCommandAction(CMainFrame::ID_MAINTENANCE)->isChecked());
    // Maintenance again: a new maintenance view, the editor still kept.
    const QWidget* maintenance = Frame()->GetActiveView();
    Request(WM_SWITCHVIEWMODE, 3);
    EXPECT_NE(Frame()->GetActiveView(), maintenance);
    EXPECT_EQ(Frame()->GetSplitter(), splitter);
    Request(WM_SWITCHVIEWMODE, 2);
    EXPECT_EQ(Frame()->GetViewMode(), CMainFrame::ModeEditor);
    EXPECT_EQ(Frame()->GetSplitter(), splitter);
    EXPECT_FALSE(splitter->isHidden());
    EXPECT_EQ(CurrentPage(), page);
    EXPECT_TRUE(page->isVisible());
    EXPECT_EQ(edit->text(), "typed, not stored");

    // The bar between the panes stays where it is.
    const QList<int> sizes = splitter->sizes();
    QSplitterHandle* handle = splitter->handle(1);
    EXPECT_EQ(handle->cursor().shape(), Qt::ArrowCursor);
    const QPoint middle = handle->rect().center();
    QTest::mousePress(handle, Qt::LeftButton, {}, middle);
    QTest::mouseMove(handle, middle + QPoint(120, 0));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, middle + QPoint(120, 0));
    EXPECT_EQ(splitter->sizes(), sizes);

    Frame()->resize(200, 100);
    EXPECT_GE(Frame()->width(), CMainFrame::kMinWidth);
    EXPECT_GE(Frame()->height(), CMainFrame::kMinHeight);

    Request(WM_SWITCHVIEWMODE, 1);
    EXPECT_EQ(Frame()->GetViewMode(), CMainFrame::ModeStart);
    EXPECT_EQ(Frame()->GetSplitter(), nullptr);
    EXPECT_NE(StartView(), nullptr);
    EXPECT_EQ(Frame()->windowTitle(), "Brevanto Forms");
}

TEST_F(DesignerStartUpTest, TheWindowPlaceIsRestoredAtStartAndWrittenOnClose)
{
    // The kept place is the window's rectangle inside its frame.
    const QString stored = "left=40 top=30 right=940 bottom=630 maximized=0";
    {
        CQletConfigControl config;
        config.SaveUserSettingValue(CQuillworksApp::kWindowPosSetting, stored);
    }
    ASSERT_TRUE(Start());
    EXPECT_EQ(Frame()->geometry(), QRect(40, 30, 900, 600));
    Frame()->resize(1000, 700);
    EXPECT_TRUE(Frame()->close());
    QString written;
    CQletConfigControl().GetUserSettingValue(CQuillworksApp::kWindowPosSetting, written);
    EXPECT_EQ(written, "left=40 top=30 right=1040 bottom=730 maximized=0");
}

// A user settings file that cannot be written is told once, when it is
// first met: at the start, when the opened project joins the recent files;
// at the end, when the window's place is written as the program exits.
TEST_F(DesignerStartUpTest, ASettingsFileThatCannotBeWrittenIsToldOnceWhereverItIsMet)
{
    const QString project = WriteProject("told.zqt", "told");
    const QString settings = BvnSettingsFilePath(false);
    const auto blockSettings = [&settings] {
        QFile::remove(settings);
        ASSERT_TRUE(QDir().mkpath(settings + "/held"));
        CSettingsStore::Get(CSettingsStore::ROOT_USER).Reload();
    };
    const auto failures = [] { return DesignerMessages().filter("Your settings could not be saved").size(); };
    struct SCase
    {
        const char* name;
        bool blockedAtStart;
        bool withProject;
    };
    for (const SCase c :
         {SCase{"opened project, then Exit", true, true}, SCase{"blocked while running", false, false}}) {
        SCOPED_TRACE(c.name);
        BvnTestPrompts().Reset();
        QDir(settings).removeRecursively();
        BvnResetSettings();
        BvnSetAppSettingValue("BinFilesFolder", QCoreApplication::applicationDirPath());
        if (c.blockedAtStart)
            blockSettings();
        // More boxes than one may be answered: they are counted below.
        for (int i = 0; i < 4; ++i)
            BvnTestPrompts().QueueButton(IDOK);
        ASSERT_TRUE(Start(c.withProject ? QStringList{project} : QStringList{}));
        Settle();
        EXPECT_EQ(failures(), c.blockedAtStart ? 1 : 0);
        if (!c.blockedAtStart)
            blockSettings();
        Frame()->GetCommandAction(CMainFrame::ID_APP_EXIT)->trigger();
        Settle();
        app.reset();
        EXPECT_EQ(failures(), 1);
        EXPECT_TRUE(
            DesignerMessages().filter("Your settings could not be saved").value(0).contains(settings));
        BvnTestPrompts().Reset();
    }
    QDir(settings).removeRecursively();
    BvnResetSettings();
}

// A settings folder that takes no new file (its rights changed under the
// running program): the window's place written at Exit is refused. The
// message says what is lost and what the user can do about the folder, and
// never asks to save elsewhere, which settings cannot.
TEST_F(DesignerStartUpTest, ARefusingSettingsFolderIsToldWithWhatIsLostAndWhatToDo)
{
    const QString settings = BvnSettingsFilePath(false);
    const QString folder = QFileInfo(settings).absolutePath();
    BvnResetSettings();
    BvnSetAppSettingValue("BinFilesFolder", QCoreApplication::applicationDirPath());
    {
        CQletConfigControl config;
        config.SaveUserSettingValue(CQuillworksApp::kWindowPosSetting,
                                    "left=40 top=30 right=940 bottom=630 maximized=0");
    }
    ASSERT_TRUE(QFile::exists(settings));
    const QByteArray before = DesignerFileBytes(settings);
    for (int i = 0; i < 4; ++i)
        BvnTestPrompts().QueueButton(IDOK);
    ASSERT_TRUE(Start());
    Settle();
    Frame()->resize(1000, 700);
    {
        SRefusingFolder refusing(folder);
        if (!refusing.refuses)
            GTEST_SKIP() << "This account may write in a folder whatever its rights.";
        Frame()->GetCommandAction(CMainFrame::ID_APP_EXIT)->trigger();
        Settle();
        app.reset();
    }
    const QStringList told = DesignerMessages().filter("Your settings could not be saved");
    ASSERT_EQ(told.size(), 1) << DesignerMessages().join("\n").toStdString();
    const QString message = told.first();
    EXPECT_TRUE(message.contains(QDir::toNativeSeparators(folder))) << message.toStdString();
    EXPECT_TRUE(message.contains("not kept after the program closes")) << message.toStdString();
    EXPECT_TRUE(message.contains("folder's rights must let your account write in it"))
        << message.toStdString();
    EXPECT_FALSE(message.contains("another folder")) << message.toStdString();
    EXPECT_EQ(DesignerFileBytes(settings), before);
    BvnTestPrompts().Reset();
    BvnResetSettings();
}

// A copy of the user's settings file that a cut save kept and that this
// user may not remove (here a file the system will not let go): the
// settings written as the program runs end whole, and the copy that stays
// is told once, in a warning box, as a project's save tells it.
TEST_F(DesignerStartUpTest, ACopyOfTheSettingsFileThatStaysIsToldOnce)
{
    BvnTestPrompts().Reset();
    BvnResetSettings();
    BvnSetAppSettingValue("BinFilesFolder", QCoreApplication::applicationDirPath());
    const QString settings = BvnSettingsFilePath(false);
    BvnWriteSettingsFile(false,
                         R"({"values": {"WindowPos": "left=40 top=30 right=940 bottom=630 maximized=0"}})");
    const QString kept = CSafeFileWriter::KeptCopyPathOf(settings);
    ASSERT_FALSE(kept.isEmpty());
    {
        QFile copy(kept);
        ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
        copy.write("{}");
    }
    // Held: not even root may remove it until the flag goes.
    const int fd = ::open(QFile::encodeName(kept).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    int flags = 0;
    const bool held = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 &&
                      ::ioctl(fd, FS_IOC_SETFLAGS, &(flags |= FS_IMMUTABLE_FL)) == 0;
    const auto release = [&] {
        flags &= ~FS_IMMUTABLE_FL;
        ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
        ::close(fd);
        QFile::remove(kept);
    };
    if (!held) {
        release();
        GTEST_SKIP() << "This file system keeps no flag that holds a file.";
    }
    for (int i = 0; i < 4; ++i)
        BvnTestPrompts().QueueButton(IDOK);
    ASSERT_TRUE(Start());
    Settle();
    Frame()->resize(1000, 700);
    Frame()->GetCommandAction(CMainFrame::ID_APP_EXIT)->trigger();
    Settle();
    app.reset();
    release();
    const QStringList told = DesignerMessages().filter("older texts of it stay as " + kept);
    EXPECT_EQ(told, QStringList{settings + " is whole again; older texts of it stay as " + kept +
                                " (Operation not permitted)."})
        << DesignerMessages().join(u'\n').toStdString();
    BvnTestPrompts().Reset();
    BvnResetSettings();
}

// The file choosers name the program's own kinds of file as the desktop does
// once the program is installed, also where the desktop does not know them.
TEST_F(DesignerStartUpTest, TheChoosersNameTheProgramsOwnKindsOfFile)
{
    ASSERT_TRUE(Start());
    QFile types(QStringLiteral(BVN_APPCORE_TEST_DATA) + "/../../desktop/brevanto-forms.xml");
    ASSERT_TRUE(types.open(QIODevice::ReadOnly));
    // Each glob of the installed types, with the name the desktop gives it.
    QMap<QString, QString> names;
    const QString xml = QString::fromUtf8(types.readAll());
    static const QRegularExpression kind("<comment>([^<]+)</comment>\\s*<glob pattern=\"\\*\\.([a-z]+)\"/>");
    for (auto match = kind.globalMatch(xml); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        names.insert(found.captured(2), found.captured(1));
    }
    ASSERT_EQ(names.size(), 3);
    for (auto it = names.cbegin(); it != names.cend(); ++it)
        WriteDesignerFile(dir.filePath("form." + it.key()), "x");

    CQtPromptService chooser;
    SFileChooser open;
    open.startFolder = dir.path();
    QMap<QString, QString> shown;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* model = dialog->findChild<QFileSystemModel*>();
        ASSERT_NE(model, nullptr);
        for (auto it = names.cbegin(); it != names.cend(); ++it) {
            const QString path = dir.filePath("form." + it.key());
            EXPECT_TRUE(QTest::qWaitFor(
                [&] {
                    const QModelIndex index = model->index(path);
                    return index.isValid() && !model->type(index).isEmpty();
                },
                20000));
            shown.insert(it.key(), model->type(model->index(path)));
        }
        BvnSaveWidgetPicture(dialog, "appcore", "own-kinds");
        dialog->reject();
    });
    QString path;
    EXPECT_FALSE(chooser.ChooseOpenFile(open, path));
    EXPECT_EQ(shown, names);
}

TEST_F(DesignerStartUpTest, TheWindowComesBackAsItWasLeftOverSeveralRestarts)
{
    // Neither size nor place drifts from one start to the next, whatever
    // frame the window gets.
    ASSERT_TRUE(Start());
    const QRect area = Frame()->screen()->availableGeometry();
    const QRect left(area.left() + 301, area.top() + 170, 1000, 700);
    Frame()->setGeometry(left);
    Settle();
    for (int start = 0; start < 3; ++start) {
        EXPECT_EQ(Frame()->geometry(), left) << start;
        EXPECT_FALSE(Frame()->isMaximized()) << start;
        EXPECT_TRUE(Frame()->close());
        app.reset();
        ASSERT_TRUE(Start());
    }
    Picture("restarted-window");

    // Closed maximised: back maximised, and back to the same normal place
    // when no longer maximised.
    Frame()->showMaximized();
    Settle();
    EXPECT_TRUE(Frame()->close());
    QString written;
    CQletConfigControl().GetUserSettingValue(CQuillworksApp::kWindowPosSetting, written);
    EXPECT_EQ(written, QString::asprintf("left=%d top=%d right=%d bottom=%d maximized=1", left.left(),
                                         left.top(), left.left() + left.width(), left.top() + left.height()));
    app.reset();
    for (int start = 0; start < 2; ++start) {
        ASSERT_TRUE(Start());
        EXPECT_TRUE(Frame()->isMaximized()) << start;
        if (start == 0)
            Picture("restarted-maximised-window");
        EXPECT_TRUE(Frame()->close());
        app.reset();
    }
    ASSERT_TRUE(Start());
    Frame()->showNormal();
    Settle();
    EXPECT_EQ(Frame()->geometry(), left);
}

TEST_F(DesignerStartUpTest, TwoDesignersAtOnceKeepEachOthersRecentFiles)
{
    const QString first = WriteProject("first.zqt", "first");
    const QString second = WriteProject("second.zqt", "second");
    const QString third = WriteProject("third.zqt", "third");
    const QString fourth = WriteProject("fourth.zqt", "fourth");
    for (int i = 1; i <= 10; ++i)
        CQletConfigControl().SaveUserSettingValue(QStringLiteral("RecentFile%1").arg(i), QString());
    const auto stored = [] {
        const QJsonObject values = QJsonDocument::fromJson(DesignerFileBytes(BvnSettingsFilePath(false)))
                                       .object()
                                       .value("values")
                                       .toObject();
        QStringList paths;
        for (int i = 1; i <= 10; ++i) {
            const QString path = values.value(QStringLiteral("RecentFile%1").arg(i)).toString();
            if (!path.isEmpty())
                paths << QFileInfo(path).fileName();
        }
        return paths;
    };
    // Another designer, a process of its own, writes the file behind this
    // one's back.
    const auto otherDesignerOpens = [](const QString& path) {
        const QString file = BvnSettingsFilePath(false);
        QJsonObject root = QJsonDocument::fromJson(DesignerFileBytes(file)).object();
        QJsonObject values = root.value("values").toObject();
        QStringList paths;
        for (int i = 1; i <= 10; ++i)
            paths << values.value(QStringLiteral("RecentFile%1").arg(i)).toString();
        paths.removeAll(path);
        paths.prepend(path);
        for (int i = 1; i <= 10; ++i)
            values[QStringLiteral("RecentFile%1").arg(i)] = paths.value(i - 1);
        root["values"] = values;
        WriteDesignerFile(file, QJsonDocument(root).toJson());
    };

    ASSERT_TRUE(Start({first}));
    // Opened and left unchanged: another project or the exit asks nothing.
    EXPECT_FALSE(Doc()->IsChangedSinceSave());
    otherDesignerOpens(second);
    ASSERT_NE(app->OpenDocumentFile(third), nullptr);
    EXPECT_EQ(stored(), QStringList({"third.zqt", "second.zqt", "first.zqt"}));
    otherDesignerOpens(fourth);
    EXPECT_TRUE(Frame()->close());
    EXPECT_EQ(DesignerMessages(), QStringList{});
    app.reset();
    EXPECT_EQ(stored(), QStringList({"fourth.zqt", "third.zqt", "second.zqt", "first.zqt"}));
}

TEST_F(DesignerStartUpTest, AMaximisedWindowStartsMaximisedAgain)
{
    ASSERT_TRUE(Start());
    Frame()->showMaximized();
    Settle();
    ASSERT_TRUE(Frame()->isMaximized());
    EXPECT_TRUE(Frame()->close());
    app.reset();

    // Shown maximised from the start: a window manager may not act on a
    // window that asks once it is up.
    struct CShowWatch : QObject
    {
        QList<bool> maximizedAtShow;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::Show && qobject_cast<CMainFrame*>(watched))
                maximizedAtShow.append(static_cast<QWidget*>(watched)->isMaximized());
            return false;
        }
    } watch;
    qApp->installEventFilter(&watch);
    ASSERT_TRUE(Start());
    qApp->removeEventFilter(&watch);
    EXPECT_EQ(watch.maximizedAtShow, QList<bool>{true});
    EXPECT_TRUE(Frame()->isMaximized());
    EXPECT_TRUE(Frame()->isVisible());
    // Back to a normal window: its place is kept as one.
    Frame()->showNormal();
    Settle();
    EXPECT_TRUE(Frame()->close());
    app.reset();
    ASSERT_TRUE(Start());
    EXPECT_FALSE(Frame()->isMaximized());
}

TEST_F(DesignerWindowTest, AskSaveDocumentAsksOnlyForAnUnnamedProjectAndSavesANamedOneOnlyWhenToldTo)
{
    const QString named = WriteProject("named.zqt", "named");
    ASSERT_TRUE(Start({named}));
    const QByteArray before = DesignerFileBytes(named);
    QFile::setPermissions(named, QFile::ReadOwner | QFile::WriteOwner);
    // Tell a rewrite from the old text: an element only memory has.
    AddBox("addedbox");
    EXPECT_EQ(Request(WM_ASKSAVEDOCUMENT, 2300), 0);
    EXPECT_EQ(DesignerMessages(), QStringList{});
    EXPECT_EQ(DesignerFileBytes(named), before);
    EXPECT_EQ(Request(WM_ASKSAVEDOCUMENT, 0), 1);
    EXPECT_EQ(DesignerMessages(), QStringList{});
    EXPECT_NE(DesignerFileBytes(named), before);
    EXPECT_TRUE(DesignerFileBytes(named).contains("addedbox"));
    app.reset();

    ASSERT_TRUE(Start());
    Request(WM_SWITCHVIEWMODE, 2);
    EXPECT_EQ(Request(WM_ASKSAVEDOCUMENT, 0), 0);
    EXPECT_EQ(DesignerMessages(), QStringList{});
    BvnTestPrompts().QueueButton(IDNO);
    EXPECT_EQ(Request(WM_ASKSAVEDOCUMENT, 2300), 0);
    EXPECT_EQ(DesignerMessages(),
              QStringList{
                  "It is recommended that you save the Brevanto Form file before proceeding further. Save?"});
    EXPECT_EQ(BvnTestPrompts().Last().messageBox.buttons, EMessageButtons::YesNo);
    const QString chosen = dir.filePath("chosen.zqt");
    BvnTestPrompts().QueueButton(IDYES);
    BvnTestPrompts().QueuePath(chosen);
    EXPECT_EQ(Request(WM_ASKSAVEDOCUMENT, 2300), 1);
    EXPECT_EQ(BvnTestPrompts().Last().kind, EPromptKind::SaveFile);
    EXPECT_EQ(Doc()->GetPathName(), chosen);
    EXPECT_TRUE(QFile::exists(chosen));
}

// The designer's scroll bars read as the desktop's do: a light groove and a
// thumb darker than it.
TEST_F(DesignerWindowTest, ScrollBarsDrawAThumbDarkerThanItsGroove)
{
    ASSERT_TRUE(Start());
    QScrollArea area;
    ASSERT_TRUE(BvnShowTallScrollArea(area, QStringLiteral("A list longer than its window")));
    QScrollBar* bar = area.verticalScrollBar();
    ASSERT_TRUE(bar->isVisible());
    const SScrollBarGreys greys = BvnScrollBarGreys(bar, bar->grab().toImage());
    ASSERT_GE(greys.thumb, 0);
    EXPECT_LT(greys.thumb + 40, greys.groove) << "thumb " << greys.thumb << ", groove " << greys.groove;
    BvnSaveWidgetPicture(&area, "appcore", "scroll-bar");
}

TEST_F(DesignerWindowTest, TheWizardViewStartsOnTheFirstEnabledPageAndKeepsItsButtonsAtTheBottomRight)
{
    ASSERT_TRUE(Start());
    Request(WM_SWITCHVIEWMODE, 2);
    CQuillworksView* view = WizardView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(Sequencer()->GetCurrentPage(), Doc()->GetPageContainer()->GetPage(0));
    auto* back = view->findChild<QPushButton*>(QString::number(CQuillworksView::IDC_BACK));
    auto* next = view->findChild<QPushButton*>(QString::number(CQuillworksView::IDC_NEXT));
    ASSERT_TRUE(back && next);
    EXPECT_FALSE(back->isEnabled());
    EXPECT_TRUE(next->isEnabled());
    Picture("editor");

    for (const QSize size : {QSize(900, 600), QSize(1300, 900)}) {
        Frame()->resize(size);
        Settle();
        const QRect nextRect = next->geometry();
        EXPECT_LE(view->width() - (nextRect.x() + nextRect.width()), 16) << size.width();
        EXPECT_LE(view->height() - (nextRect.y() + nextRect.height()), 16) << size.width();
        EXPECT_EQ(back->geometry().top(), nextRect.top());
        const CRect area = view->GetPageArea();
        EXPECT_EQ(CurrentPage()->geometry(), area.ToQRect()) << size.width();
        EXPECT_EQ(area.bottom, nextRect.top() - CQuillworksView::kButtonGap);
    }
    Picture("editor-large");

    // F1 and the help link open the page's help page.
    QString help;
    ASSERT_TRUE(Sequencer()->GetCurrentPageHelpFileName(help));
    const QUrl expected(QString(kSite) + "/forms/help/v40/" + help);
    QTest::keyClick(CurrentPage(), Qt::Key_F1);
    ASSERT_EQ(BvnTestOpener().Records().size(), 1);
    EXPECT_EQ(BvnTestOpener().Records()[0].url, expected);
    QTest::mouseClick(view->findChild<QWidget*>(QString::number(CQuillworksView::IDC_HELP_LINK)),
                      Qt::LeftButton);
    ASSERT_EQ(BvnTestOpener().Records().size(), 2);
    EXPECT_EQ(BvnTestOpener().Records()[1].url, expected);

    // F6 moves between the step list and the page.
    Frame()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Frame()));
    Frame()->GetSplitter()->GetLeftPane()->setFocus();
    QTest::keyClick(Frame()->GetSplitter()->GetLeftPane(), Qt::Key_F6);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_TRUE(view->isAncestorOf(QApplication::focusWidget()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), Frame()->GetSplitter()->GetLeftPane());
}

TEST_F(DesignerWindowTest, TheStepListShowsTheCurrentStepAfterEveryMoveWithoutARepaint)
{
    ASSERT_TRUE(Start({WriteProject("steps.zqt", "steps")}));
    Frame()->resize(1000, 700);
    Settle();
    CQuillworksView* view = WizardView();
    ASSERT_NE(view, nullptr);
    QWidget* steps = Frame()->GetSplitter()->GetLeftPane();
    auto* list = qobject_cast<QAbstractScrollArea*>(steps);
    ASSERT_NE(list, nullptr);
    // What the screen shows of the step list once the pending events are
    // handled, and what a fresh paint of it gives.
    const auto onScreen = [&] {
        Settle();
        const QPoint at = list->viewport()->mapTo(Frame(), QPoint(0, 0));
        const QSize size = list->viewport()->size();
        return Frame()
            ->screen()
            ->grabWindow(Frame()->winId(), at.x(), at.y(), size.width(), size.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    };
    const auto painted = [&] {
        return list->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    const QImage atStart = onScreen();
    ASSERT_EQ(atStart, painted());
    auto* next = view->findChild<QPushButton*>(QString::number(CQuillworksView::IDC_NEXT));
    auto* back = view->findChild<QPushButton*>(QString::number(CQuillworksView::IDC_BACK));
    for (QPushButton* button : {next, next, back}) {
        QWidget* before = CurrentPage();
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_NE(CurrentPage(), before) << button->text().toStdString();
        const QImage shown = onScreen();
        EXPECT_EQ(shown, painted()) << "after " << button->text().toStdString();
        BvnSaveImagePicture(shown, "appcore", button->text().remove('&').remove('<').remove('>').trimmed());
    }
}

TEST_F(DesignerWindowTest, OnlyTheFirstStepIsMadeBeforeThePaintAndEveryRoadReachesAMadeStep)
{
    app = std::make_unique<CQuillworksApp>();
    ASSERT_TRUE(app->InitInstance({WriteProject("seen.zqt", "seen", false, true)}));
    CQuillworksView* view = WizardView();
    ASSERT_NE(view, nullptr);
    CWizSheetHandler* sequencer = Sequencer();
    CQuilletPageContainer* pages = Doc()->GetPageContainer();
    ASSERT_EQ(sequencer->GetCurrentPage(), pages->GetPage(CQuilletPageContainer::kCreateFormIndex));
    for (int i = 0; i < pages->GetPageCount(); ++i)
        EXPECT_EQ(sequencer->IsPageCreated(i), i == CQuilletPageContainer::kCreateFormIndex) << i;
    EXPECT_TRUE(view->HasPagesToCreate());

    // A click on the drawing step before anything else ran: its page is
    // made on the way and shows its canvas.
    auto* steps = Frame()->GetSplitter()->GetLeftPane();
    const QRect drawingBox =
        steps->StepBoxInViewport(*steps->GetStepButton(CQuilletPageContainer::kDrawFormIndex));
    QTest::mouseClick(steps->viewport(), Qt::LeftButton, {}, drawingBox.center());
    ASSERT_EQ(sequencer->GetCurrentPage(), pages->GetPage(CQuilletPageContainer::kDrawFormIndex));
    EXPECT_TRUE(CurrentPage()->isVisible());
    EXPECT_EQ(CurrentPage()->parentWidget(), view);
    EXPECT_NE(CurrentPage()->findChild<CDiagramEditor*>(), nullptr);

    // Next reaches a step that was not made either.
    const int following = CQuilletPageContainer::kValidationsIndex;
    ASSERT_FALSE(sequencer->IsPageCreated(following));
    QTest::mouseClick(view->findChild<QPushButton*>(QString::number(CQuillworksView::IDC_NEXT)),
                      Qt::LeftButton);
    ASSERT_EQ(sequencer->GetCurrentPage(), pages->GetPage(following));
    EXPECT_TRUE(CurrentPage()->isVisible());
    EXPECT_FALSE(CurrentPage()->findChildren<QPushButton*>().isEmpty());

    // Once a page has painted the rest are made, one in each turn of the
    // event loop, hidden in the view.
    for (int turn = 0; turn < 2 * pages->GetPageCount() && view->HasPagesToCreate(); ++turn)
        QApplication::processEvents();
    EXPECT_FALSE(view->HasPagesToCreate());
    for (int i = 0; i < pages->GetPageCount(); ++i) {
        EXPECT_TRUE(sequencer->IsPageCreated(i)) << i;
        EXPECT_EQ(pages->GetPage(i)->parentWidget(), view) << i;
        EXPECT_EQ(pages->GetPage(i)->isVisible(), i == following) << i;
    }
    Picture("steps-made-after-the-paint");
}

TEST_F(DesignerWindowTest, WithoutAHelpSiteNoHelpIsOfferedAndF1DoesNothing)
{
    BvnSetAppSettingValue("MakerSiteURL", "");
    ASSERT_TRUE(Start());
    // The Help menu's entries that lead to the maker's site.
    for (const int command : {CQuillworksApp::ID_HELP_CONTENTS, CMainFrame::ID_SUPPORT_PAGE,
                              CMainFrame::ID_ONLINE, CQuillworksApp::ID_CHECK_FOR_UPDATES}) {
        QAction* action = Frame()->GetCommandAction(command);
        ASSERT_NE(action, nullptr) << command;
        EXPECT_FALSE(action->isVisible()) << command;
    }
    ASSERT_NE(StartView(), nullptr);
    for (const int link : {CInitialView::IDC_KEEP_IN_TOUCH, CInitialView::IDC_PICTURE_LINK_1,
                           CInitialView::IDC_PICTURE_LINK_2})
        EXPECT_FALSE(StartView()->findChild<QWidget*>(QString::number(link))->isVisible()) << link;
    Picture("no-help-site-start");
    Request(WM_SWITCHVIEWMODE, 2);
    CQuillworksView* view = WizardView();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->findChild<QWidget*>(QString::number(CQuillworksView::IDC_HELP_LINK))->isVisible());
    QTest::keyClick(CurrentPage(), Qt::Key_F1);
    Frame()->OnCommand(CQuillworksApp::ID_HELP_CONTENTS);
    EXPECT_TRUE(BvnTestPrompts().Records().isEmpty())
        << BvnTestPrompts().MessageTexts().join("; ").toStdString();
    EXPECT_TRUE(BvnTestOpener().Records().isEmpty());
    Picture("no-help-site");
}

TEST_F(DesignerWindowTest, CtrlSSavesAlsoWhileAPagesModalDialogIsOpen)
{
    const QString path = WriteProject("keys.zqt", "keys");
    ASSERT_TRUE(Start({path}));
    AddBox("bykey");
    QDialog dialog(CurrentPage());
    auto* edit = new QLineEdit(&dialog);
    BvnTestPrompts().QueueDialog([&](QDialog* shown) {
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_S, Qt::ControlModifier);
        shown->reject();
    });
    BvnPrompts().RunModal(&dialog);
    EXPECT_TRUE(DesignerFileBytes(path).contains("bykey"));
    EXPECT_EQ(edit->text(), "");
}

// A page's modal dialog is still running when Ctrl+O or Ctrl+N is pressed in
// it: nothing replaces the project under it (the main window's menu is
// blocked as well). Once it closed, Ctrl+O opens another project as ever,
// also from a property box that stays open beside the canvas.
TEST_F(DesignerWindowTest, NewAndOpenDoNothingInAPagesDialogAndOpenOnceItClosed)
{
    const QString first = WriteProject("first.zqt", "first");
    const QString second = WriteProject("second.zqt", "second");
    const QString third = WriteProject("third.zqt", "third");
    const QByteArray firstBytes = DesignerFileBytes(first);
    ASSERT_TRUE(Start({first}));
    // Draw the Form, its "Pages & Sections" tab.
    WalkToTheDrawStep();
    auto* draw = dynamic_cast<CPageVisualCanvasDesk2*>(CurrentPage());
    ASSERT_NE(draw, nullptr);
    CTabbedsheet* sheet = draw->GetBarSheet();
    sheet->GetTabBar()->setCurrentIndex(sheet->GetPageCount() - 1);
    Settle();
    const auto button = [&draw](unsigned id) {
        return draw->GetPagesBar()->findChild<CToolButton*>(QString::number(id));
    };
    ASSERT_NE(button(CPageTopPagesBar::IDC_BUTTON_ADD_SECTION), nullptr);
    QTest::mouseClick(button(CPageTopPagesBar::IDC_BUTTON_ADD_SECTION), Qt::LeftButton);
    Settle();
    BvnTestPrompts().QueueDialog([&](QDialog* dialog) {
        auto* title = dialog->findChild<CXEdit*>(QString::number(CDlgInsertNewPage::IDC_EDIT_TITLE));
        ASSERT_NE(title, nullptr);
        for (const Qt::Key key : {Qt::Key_O, Qt::Key_N}) {
            QTest::keyClick(title, key, Qt::ControlModifier);
            Settle();
        }
        EXPECT_EQ(BvnTestPrompts().Records().size(), 0) << "nothing asked";
        EXPECT_EQ(Doc()->GetPathName(), first);
        BvnSaveWidgetPicture(dialog, "appcore", "insert-page-after-ctrl-o");
        dialog->accept();
    });
    QTest::mouseClick(button(CPageTopPagesBar::IDC_BUTTON_NEW_PAGE), Qt::LeftButton);
    Settle();
    EXPECT_EQ(BvnTestPrompts().PendingAnswers(), 0);
    ASSERT_EQ(CurrentPage(), draw);
    EXPECT_EQ(draw->GetCanvas()->GetPageCount(), 2);
    Picture("page-inserted");

    // The dialog closed: Ctrl+O asks for the project and whether to save the
    // changed one (No), and opens it.
    BvnTestPrompts().QueuePath(second);
    BvnTestPrompts().QueueButton(IDNO);
    QTest::keyClick(draw->GetCanvas(), Qt::Key_O, Qt::ControlModifier);
    Settle();
    EXPECT_EQ(BvnTestPrompts().PendingAnswers(), 0);
    EXPECT_EQ(Doc()->GetPathName(), second);
    EXPECT_EQ(Doc()->GetFormData()->GetFormName(), "second");
    EXPECT_EQ(DesignerFileBytes(first), firstBytes) << "No leaves the old project as it was";
    ASSERT_NE(WizardView(), nullptr);

    // A page's property box stays open beside the canvas and passes the main
    // window's keys on: Ctrl+O there replaces the canvas and the box with it.
    WalkToTheDrawStep();
    draw = dynamic_cast<CPageVisualCanvasDesk2*>(CurrentPage());
    ASSERT_NE(draw, nullptr);
    sheet = draw->GetBarSheet();
    sheet->GetTabBar()->setCurrentIndex(sheet->GetPageCount() - 1);
    Settle();
    QTest::mouseClick(button(CPageTopPagesBar::IDC_BUTTON_PAGE_SETTINGS), Qt::LeftButton);
    Settle();
    QDialog* box = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->isVisible() && qobject_cast<QDialog*>(top))
            box = static_cast<QDialog*>(top);
    }
    ASSERT_NE(box, nullptr) << "the page's settings box";
    BvnTestPrompts().QueuePath(third);
    BvnTestPrompts().QueueButton(IDNO);
    QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_O, Qt::ControlModifier);
    Settle();
    EXPECT_EQ(BvnTestPrompts().PendingAnswers(), 0);
    EXPECT_EQ(Doc()->GetPathName(), third);
    EXPECT_EQ(Frame()->GetViewMode(), CMainFrame::ModeEditor);
    Picture("opened-from-property-box");
}

// Ctrl+S pressed in "Insert a New Page" saves the whole project as it is
// then, the page not yet there; the page inserted once the dialog closes
// is a change: exit asks to save it, and Yes keeps it as well.
TEST_F(DesignerWindowTest, CtrlSInInsertANewPageSavesTheProjectAndThePageInsertedAfterIsKept)
{
    const QString path = WriteProject("pages.zqt", "pages");
    ASSERT_TRUE(Start({path}));
    WalkToTheDrawStep();
    auto* draw = dynamic_cast<CPageVisualCanvasDesk2*>(CurrentPage());
    ASSERT_NE(draw, nullptr);
    // A text box from the palette: a change not saved yet.
    const auto elementCount = [this] {
        return Doc()->GetFormData()->GetElementContainer()->GetElementCount();
    };
    const int before = elementCount();
    auto* textBox = draw->findChild<QWidget*>(QString::number(4295));
    ASSERT_NE(textBox, nullptr);
    QTest::mouseClick(textBox, Qt::LeftButton, {}, textBox->rect().center());
    Settle();
    const int elements = elementCount();
    ASSERT_GT(elements, before);
    CTabbedsheet* sheet = draw->GetBarSheet();
    sheet->GetTabBar()->setCurrentIndex(sheet->GetPageCount() - 1);
    Settle();
    auto* newPage =
        draw->GetPagesBar()->findChild<CToolButton*>(QString::number(CPageTopPagesBar::IDC_BUTTON_NEW_PAGE));
    ASSERT_NE(newPage, nullptr);

    const QString whileOpen = dir.filePath("while-open.zqt");
    BvnTestPrompts().QueueDialog([&](QDialog* dialog) {
        auto* title = dialog->findChild<CXEdit*>(QString::number(CDlgInsertNewPage::IDC_EDIT_TITLE));
        ASSERT_NE(title, nullptr);
        QTest::keyClick(title, Qt::Key_S, Qt::ControlModifier);
        Settle();
        EXPECT_EQ(BvnTestPrompts().PendingAnswers(), 0);
        EXPECT_TRUE(QFile::copy(path, whileOpen));
        BvnSaveWidgetPicture(dialog, "appcore", "insert-page-after-ctrl-s");
        dialog->accept();
    });
    QTest::mouseClick(newPage, Qt::LeftButton);
    Settle();
    EXPECT_EQ(BvnTestPrompts().PendingAnswers(), 0);
    ASSERT_EQ(draw->GetCanvas()->GetPageCount(), 2);
    const int elementsAtExit = elementCount();
    BvnTestPrompts().QueueButton(IDYES);
    EXPECT_TRUE(Frame()->close());
    EXPECT_EQ(BvnTestPrompts().PendingAnswers(), 0);
    EXPECT_EQ(DesignerMessages(), QStringList{FormatAppcoreString(IDS_SAVE_CHANGES_TO, {path})});
    app.reset();

    // Each file opens whole: the one saved in the dialog with the text box
    // and one page, the one saved on exit with the inserted page too.
    const struct
    {
        QString file;
        int pages;
        int elements;
    } saved[] = {{whileOpen, 1, elements}, {path, 2, elementsAtExit}};
    for (const auto& [file, pages, elementsSaved] : saved) {
        SCOPED_TRACE(file.toStdString());
        ASSERT_TRUE(Start({file}));
        EXPECT_EQ(elementCount(), elementsSaved);
        WalkToTheDrawStep();
        draw = dynamic_cast<CPageVisualCanvasDesk2*>(CurrentPage());
        ASSERT_NE(draw, nullptr);
        EXPECT_EQ(draw->GetCanvas()->GetPageCount(), pages);
        app.reset();
    }
}

// A German form's Greater Than box holding "2.50", which is no number there
// (the rule took the "2" of its first digit while it was typed): Ctrl+S,
// File > Save, Save As and closing the project with Yes each refuse with the
// box's message, leave the file as it was and keep the caret in the box;
// "2,5" typed instead is saved.
TEST_F(DesignerWindowTest, EverySaveRefusesARangeBoxThatHoldsNoNumber)
{
    const QString path = WriteProject("range.zqt", "range", false, true, [](CFormData& form) {
        form.GetLocaleInfoW()->SetLocaleName("de-DE");
        CFormElement* amount = CFormElementFactory().CreateFormElement(eDecimalField);
        amount->SetName("amount");
        form.GetElementContainer()->AddElement(amount);
    });
    const QByteArray before = ReadBytes(path);
    ASSERT_TRUE(Start({path}));
    Frame()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Frame()));
    ASSERT_TRUE(ClickStep(CQuilletPageContainer::kValidationsIndex));
    auto* tree = CurrentPage()->findChild<QTreeWidget*>();
    ASSERT_NE(tree, nullptr);
    const QList<QTreeWidgetItem*> found = tree->findItems("amount", Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(found.size(), 1);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(found.first()).center());
    Settle();
    auto* box = CurrentPage()->findChild<QCheckBox*>("9958");
    auto* edit = CurrentPage()->findChild<QLineEdit*>("9979");
    ASSERT_NE(box, nullptr);
    ASSERT_NE(edit, nullptr);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    edit->selectAll();
    QTest::keyClicks(edit, "2.50");
    const QString refusal = "Enter a number for the range as this form writes numbers (for example 1.234,5).";

    const auto refused = [&](const char* road, const std::function<void()>& save) {
        SCOPED_TRACE(road);
        BvnTestPrompts().Reset();
        BvnTestPrompts().QueueButton(IDOK);
        save();
        Settle();
        EXPECT_EQ(BvnTestPrompts().PendingAnswers(), 0);
        EXPECT_EQ(DesignerMessages(), QStringList{refusal});
        EXPECT_EQ(ReadBytes(path), before);
        EXPECT_EQ(edit->text(), "2.50");
        EXPECT_EQ(QApplication::focusWidget(), edit);
    };
    refused("Ctrl+S", [&] { QTest::keyClick(edit, Qt::Key_S, Qt::ControlModifier); });
    // Again after the refusal's OK, the box still holding the text.
    refused("Ctrl+S again", [&] { QTest::keyClick(edit, Qt::Key_S, Qt::ControlModifier); });
    refused("File > Save", [&] { Frame()->GetCommandAction(CMainFrame::ID_FILE_SAVE)->trigger(); });
    // Closing asks to save: Yes is refused the same way, and the project stays open.
    BvnTestPrompts().Reset();
    BvnTestPrompts().QueueButton(IDYES);
    BvnTestPrompts().QueueButton(IDOK);
    EXPECT_FALSE(Frame()->close());
    Settle();
    EXPECT_EQ(BvnTestPrompts().PendingAnswers(), 0);
    EXPECT_EQ(DesignerMessages(), QStringList({FormatAppcoreString(IDS_SAVE_CHANGES_TO, {path}), refusal}));
    EXPECT_EQ(ReadBytes(path), before);
    EXPECT_EQ(QApplication::focusWidget(), edit);
    Picture("range-refused");

    edit->selectAll();
    QTest::keyClicks(edit, "2,5");
    BvnTestPrompts().Reset();
    QTest::keyClick(edit, Qt::Key_S, Qt::ControlModifier);
    Settle();
    EXPECT_TRUE(DesignerMessages().isEmpty()) << DesignerMessages().join("; ").toStdString();
    EXPECT_NE(ReadBytes(path), before);
    app.reset();
    ASSERT_TRUE(Start({path}));
    CFormElement* amount = Doc()->GetFormData()->GetElementContainer()->FindElementByType(eDecimalField);
    ASSERT_NE(amount, nullptr);
    CValidation* greater = amount->GetValidationContainer()->GetValidation(eValidationGreaterThan);
    ASSERT_NE(greater, nullptr);
    EXPECT_DOUBLE_EQ(static_cast<CValidationGreaterThan*>(greater)->GetCompareValue(), 2.5);
}

// The start view's links, the entries of its "more" menu and its open
// button, clicked as a user clicks them, open their projects: the start
// view goes once the click has returned.
TEST_F(DesignerStartViewTest, ItsLinksMoreMenuAndOpenButtonOpenProjectsWithRealClicks)
{
    const QStringList paths = AddRecentProjects(5);
    ASSERT_TRUE(Start());
    Picture("start-with-links");
    const auto backToStart = [this] {
        Frame()->OnCommand(CQuillworksApp::ID_FILE_NEW);
        Settle();
        ASSERT_NE(StartView(), nullptr);
    };
    const auto expectOpen = [this](const QString& path) {
        EXPECT_EQ(Doc()->GetPathName(), path);
        EXPECT_EQ(Doc()->GetFormData()->GetFormName(), QFileInfo(path).baseName().replace("p", "form"));
        EXPECT_EQ(Frame()->GetViewMode(), CMainFrame::ModeEditor);
        EXPECT_NE(WizardView(), nullptr);
    };

    for (const int id : {CInitialView::IDC_RECENT_1, CInitialView::IDC_RECENT_3}) {
        SCOPED_TRACE(id);
        const QString path = app->GetRecentFileName(id == CInitialView::IDC_RECENT_1 ? 0 : 2);
        auto* link = StartView()->findChild<CQletHyperLink*>(QString::number(id));
        ASSERT_NE(link, nullptr);
        ASSERT_TRUE(link->isVisible());
        QTest::mouseClick(link, Qt::LeftButton, {}, link->rect().center());
        Settle();
        expectOpen(path);
        ASSERT_NO_FATAL_FAILURE(backToStart());
    }
    Picture("opened-from-link");

    // An entry of "more", chosen in its pop-up menu.
    const QString fifth = app->GetRecentFileName(4);
    auto* more = StartView()->findChild<CToolButton*>(QString::number(CInitialView::IDC_MRU_MORE));
    ASSERT_NE(more, nullptr);
    ASSERT_TRUE(more->isVisible());
    BvnTestPrompts().QueueCommand(CInitialView::ID_RECENT_MORE_FIRST + 4);
    QTest::mouseClick(more, Qt::LeftButton);
    Settle();
    ASSERT_EQ(BvnTestPrompts().Last().kind, EPromptKind::PopupMenu);
    expectOpen(fifth);
    ASSERT_NO_FATAL_FAILURE(backToStart());

    // The open button, with the chooser's answer.
    auto* open = StartView()->findChild<QPushButton*>(QString::number(CInitialView::IDC_OPEN_PROJECT));
    ASSERT_NE(open, nullptr);
    BvnTestPrompts().QueuePath(paths[3]);
    QTest::mouseClick(open, Qt::LeftButton);
    Settle();
    expectOpen(paths[3]);
    EXPECT_TRUE(DesignerMessages().isEmpty());
    EXPECT_EQ(BvnTestPrompts().PendingAnswers(), 0);
}

// The start view's links from the keyboard: Tab reaches a recent project's
// link, which is drawn framed while it has the focus and only then, and
// Return on it opens the project as a click does.
TEST_F(DesignerStartViewTest, ItsLinksAreReachedWithTabShownFocusedAndOpenedWithReturn)
{
    const QStringList paths = AddRecentProjects(3);
    ASSERT_TRUE(Start());
    Frame()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Frame()));
    auto* link = StartView()->findChild<CQletHyperLink*>(QString::number(CInitialView::IDC_RECENT_2));
    ASSERT_NE(link, nullptr);
    ASSERT_TRUE(link->isVisible());
    const QImage unfocused = link->grab().toImage();
    // Nothing the view does not draw is given to a screen reader.
    EXPECT_EQ(BvnHiddenLabelsHeard(StartView()).join('\n').toStdString(), "");

    StartView()->findChild<QWidget*>(QString::number(CInitialView::IDC_CREATE_BLANK))->setFocus();
    ASSERT_EQ(BvnTabUntil([link](QWidget* focus) { return focus == link; }, 20), link);
    Settle();
    EXPECT_NE(link->grab().toImage(), unfocused) << "the focused link looks as before";
    Picture("link-focused");
    QTest::keyClick(link, Qt::Key_Tab);
    Settle();
    ASSERT_NE(QApplication::focusWidget(), link);
    EXPECT_EQ(link->grab().toImage(), unfocused) << "the link keeps its focused look";

    ASSERT_EQ(BvnTabUntil([link](QWidget* focus) { return focus == link; }, 20, true), link);
    QTest::keyClick(link, Qt::Key_Return);
    Settle();
    EXPECT_EQ(Doc()->GetPathName(), app->GetRecentFileName(0)) << "the project opened is first now";
    EXPECT_EQ(Doc()->GetPathName(), paths[1]);
    EXPECT_EQ(Frame()->GetViewMode(), CMainFrame::ModeEditor);
    EXPECT_TRUE(DesignerMessages().isEmpty());
}

// With fewer recent projects than the view has places for, Tab round the
// start view meets only controls a screen reader names: the empty places
// are no Tab stops.
TEST_F(DesignerStartViewTest, TabMeetsNoEmptyRecentProjectPlace)
{
    AddRecentProjects(1);
    ASSERT_TRUE(Start());
    Frame()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Frame()));
    Settle();
    QWidget* start = QApplication::focusWidget();
    ASSERT_NE(start, nullptr);
    QStringList unnamed;
    QWidget* focus = start;
    for (int press = 0; press < 40; ++press) {
        if (StartView()->isAncestorOf(focus)) {
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(focus);
            if (!face || face->text(QAccessible::Name).trimmed().isEmpty())
                unnamed.append(QString::fromLatin1(focus->metaObject()->className()) + " " +
                               focus->objectName());
        }
        QTest::keyClick(focus, Qt::Key_Tab);
        focus = QApplication::focusWidget();
        if (!focus || focus == start)
            break;
    }
    EXPECT_EQ(focus, start) << "Tab went round the window";
    EXPECT_EQ(unnamed.join('\n').toStdString(), "");
    Picture("start-one-recent");
}

// The start view's buttons from the keyboard: the one the focus is on at
// start is framed from the first moment, and Return or keypad Enter click
// the focused button as Space and the mouse do.
TEST_F(DesignerStartViewTest, ItsButtonsAreFramedFromTheStartAndReturnOrEnterClickThem)
{
    const QStringList paths = AddRecentProjects(1);
    ASSERT_TRUE(Start());
    Frame()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Frame()));
    Settle();
    auto* first = qobject_cast<CQletButton*>(QApplication::focusWidget());
    ASSERT_NE(first, nullptr) << "the focus at start is on a button of the view";
    ASSERT_TRUE(StartView()->isAncestorOf(first));
    const QImage framed = first->grab().toImage();
    Picture("start-focus-framed");
    first->clearFocus();
    EXPECT_NE(first->grab().toImage(), framed) << "the focused button is not framed at start";

    const auto backToStart = [this] {
        Frame()->OnCommand(CQuillworksApp::ID_FILE_NEW);
        Settle();
        BvnTestPrompts().Reset();
        ASSERT_NE(StartView(), nullptr);
    };
    struct SCase
    {
        int button;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    const SCase cases[] = {
        {CInitialView::IDC_CREATE_BLANK, Qt::Key_Return, Qt::NoModifier},
        {CInitialView::IDC_CREATE_BLANK, Qt::Key_Enter, Qt::KeypadModifier},
        {CInitialView::IDC_OPEN_PROJECT, Qt::Key_Return, Qt::NoModifier},
        {CInitialView::IDC_OPEN_PROJECT, Qt::Key_Enter, Qt::KeypadModifier},
        {CInitialView::IDC_MORE_OPTIONS, Qt::Key_Return, Qt::NoModifier},
        {CInitialView::IDC_MORE_OPTIONS, Qt::Key_Enter, Qt::KeypadModifier},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.button << " key " << c.key);
        auto* button = StartView()->findChild<QPushButton*>(QString::number(c.button));
        ASSERT_NE(button, nullptr);
        button->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), button);
        if (c.button == CInitialView::IDC_OPEN_PROJECT)
            BvnTestPrompts().QueuePath(paths[0]);
        if (c.button == CInitialView::IDC_MORE_OPTIONS)
            BvnTestPrompts().QueueCommand(0);
        QTest::keyClick(button, c.key, c.modifiers);
        Settle();
        switch (c.button) {
        case CInitialView::IDC_CREATE_BLANK:
            EXPECT_EQ(Frame()->GetViewMode(), CMainFrame::ModeEditor);
            EXPECT_TRUE(Doc()->GetPathName().isEmpty());
            BvnTestPrompts().QueueButton(IDNO);
            ASSERT_NO_FATAL_FAILURE(backToStart());
            break;
        case CInitialView::IDC_OPEN_PROJECT:
            EXPECT_EQ(Doc()->GetPathName(), paths[0]);
            EXPECT_EQ(Frame()->GetViewMode(), CMainFrame::ModeEditor);
            ASSERT_NO_FATAL_FAILURE(backToStart());
            break;
        default:
            ASSERT_FALSE(BvnTestPrompts().Records().isEmpty());
            EXPECT_EQ(BvnTestPrompts().Last().kind, EPromptKind::PopupMenu);
            EXPECT_NE(StartView(), nullptr);
            BvnTestPrompts().Reset();
            break;
        }
        Frame()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Frame()));
        Settle();
    }
    EXPECT_TRUE(DesignerMessages().isEmpty());
}

// The top row of dark pixels within area of the picture; -1 for none.
static int FirstInkRow(const QImage& picture, const QRect& area)
{
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (qGray(picture.pixel(x, y)) < 128)
                return y;
        }
    }
    return -1;
}

// A recent project stands on the first line of the open button's caption
// beside it, in the usual and the larger font (a caption on two lines left
// it half a line above); the other links and "more" stay whole and apart
// below it.
TEST_F(DesignerStartViewTest, TheFirstRecentProjectStandsInLineWithTheOpenButtonsCaption)
{
    QStringList paths;
    for (int i = 0; i < 4; ++i)
        paths << WriteProject(QStringLiteral("p%1.zqt").arg(i), QStringLiteral("form%1").arg(i));
    BvnWithEachFontSize([&](int pointSize) {
        for (const QString& path : paths)
            RecentFiles::Add(path);
        ASSERT_TRUE(Start());
        ASSERT_NE(StartView(), nullptr);
        const QImage picture = StartView()->grab().toImage();
        const auto place = [this](int id) {
            auto* control = StartView()->findChild<QWidget*>(QString::number(id));
            return control ? QRect(control->mapTo(StartView(), QPoint()), control->size()) : QRect();
        };
        // The caption, right of the button's 32-pixel icon, within its edges.
        const QRect open = place(CInitialView::IDC_OPEN_PROJECT);
        const int caption = FirstInkRow(picture, open.adjusted(3 + 32 + 4, 3, -4, -3));
        const QRect link = place(CInitialView::IDC_RECENT_1);
        const int first = FirstInkRow(picture, link);
        ASSERT_GE(caption, 0);
        ASSERT_GE(first, 0);
        EXPECT_LE(std::abs(first - caption), 1) << "link at " << first << ", caption at " << caption;
        EXPECT_EQ(BvnLayoutFaults(StartView()).join("\n").toStdString(), "");
        EXPECT_TRUE(
            StartView()->findChild<QWidget*>(QString::number(CInitialView::IDC_MRU_MORE))->isVisible());
        Picture(QString::number(pointSize));
        app.reset();
    });
}

TEST_F(DesignerStartViewTest, TheStartViewMakesNewFormsWithOrWithoutServerSideProcessing)
{
    ASSERT_TRUE(Start());
    RegisterAppcoreStrings();
    auto* blank = StartView()->findChild<CQletButton*>(QString::number(CInitialView::IDC_CREATE_BLANK));
    auto* open = StartView()->findChild<CQletButton*>(QString::number(CInitialView::IDC_OPEN_PROJECT));
    EXPECT_EQ(blank->GetTooltipText(), BvnLoadString(IDS_TIP_CREATE_BLANK_FORM));
    EXPECT_EQ(open->GetTooltipText(), BvnLoadString(IDS_TIP_OPEN_PROJECT));
    // F1 there: the start view's help page.
    QTest::keyClick(blank, Qt::Key_F1);
    ASSERT_EQ(BvnTestOpener().Records().size(), 1);
    EXPECT_EQ(BvnTestOpener().Records()[0].url.toString(),
              QString(kSite) + "/forms/help/v40/" + CInitialView::kHelpPage);
    QTest::mouseClick(blank, Qt::LeftButton);
    Settle();
    EXPECT_EQ(Frame()->GetViewMode(), CMainFrame::ModeEditor);
    EXPECT_EQ(Doc()->GetFormData()->NeedServerSideProcessing(), 1);
    EXPECT_EQ(Frame()->windowTitle(), QString(CDocumentBase::kUntitled) + " - Brevanto Forms");
    app.reset();

    ASSERT_TRUE(Start());
    auto* more = StartView()->findChild<QPushButton*>(QString::number(CInitialView::IDC_MORE_OPTIONS));
    BvnTestPrompts().QueueCommand(CInitialView::ID_CUSTOM_SCRIPT_FORM);
    QTest::mouseClick(more, Qt::LeftButton);
    Settle();
    const QList<SMenuRecordItem> items = BvnTestPrompts().Last().menuItems;
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0].commandId, CInitialView::ID_CREATE_FROM_TEMPLATE);
    EXPECT_TRUE(items[0].enabled);
    EXPECT_TRUE(items[2].enabled);
    EXPECT_EQ(items[2].text, "Create a new form that &submits to your custom script");
    EXPECT_EQ(Frame()->GetViewMode(), CMainFrame::ModeEditor);
    EXPECT_EQ(Doc()->GetFormData()->NeedServerSideProcessing(), 0);
}

// After "Create a new blank form" the form name takes what the user types at
// once, while the other steps are made after the first paint as well as
// after; Next then goes on with that name.
TEST_F(DesignerStartViewTest, TheFirstStepOfANewFormTakesTheTypingAtOnce)
{
    ASSERT_TRUE(Start());
    Frame()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Frame()));
    QTest::mouseClick(StartView()->findChild<QPushButton*>(QString::number(CInitialView::IDC_CREATE_BLANK)),
                      Qt::LeftButton);
    // The switch to the wizard is posted: the user types as soon as it shows.
    for (int turn = 0; turn < 100 && Frame()->GetViewMode() != CMainFrame::ModeEditor; ++turn)
        QApplication::processEvents();
    ASSERT_EQ(Frame()->GetViewMode(), CMainFrame::ModeEditor);
    ASSERT_TRUE(WizardView()->HasPagesToCreate());
    // Each key goes where the keyboard's focus is, and the event loop runs
    // between the keys, making steps.
    for (const QChar key : QStringLiteral("contact")) {
        QTest::keyClick(static_cast<QWidget*>(nullptr), key.toLatin1());
        QApplication::processEvents();
    }
    ASSERT_TRUE(QTest::qWaitFor([this] { return !WizardView()->HasPagesToCreate(); }, 20000));
    auto* name = CurrentPage()->findChild<QLineEdit*>(QString::number(3125));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), "contact");
    QString focused;
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
        focused += QString::fromLatin1(w->metaObject()->className()) + u' ' + w->objectName() + u'/';
    EXPECT_EQ(QApplication::focusWidget(), name) << focused.toStdString();
    Picture("new-form-typed");

    BvnTestPrompts().QueueButton(IDOK);
    QTest::mouseClick(WizardView()->findChild<QPushButton*>(QString::number(CQuillworksView::IDC_NEXT)),
                      Qt::LeftButton);
    Settle();
    EXPECT_EQ(DesignerMessages(), QStringList{});
    EXPECT_EQ(Doc()->GetFormData()->GetFormName(), "contact");
    EXPECT_NE(Sequencer()->GetCurrentPage(),
              Doc()->GetPageContainer()->GetPage(CQuilletPageContainer::kCreateFormIndex));
    BvnTestPrompts().Reset();
}

// Alt+C on the start view clicks "Create a new blank form" at once: letters
// typed right after it, one turn of the event loop apart as a fast typist's
// arrive, all go into the form name.
TEST_F(DesignerStartViewTest, AltCThenFastTypingKeepsEveryLetterOfTheFormName)
{
    ASSERT_TRUE(Start());
    Frame()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Frame()));
    QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_C, Qt::AltModifier);
    for (const QChar key : QStringLiteral("contact")) {
        QApplication::processEvents();
        QTest::keyClick(static_cast<QWidget*>(nullptr), key.toLatin1());
    }
    Settle();
    ASSERT_EQ(Frame()->GetViewMode(), CMainFrame::ModeEditor);
    auto* name = CurrentPage()->findChild<QLineEdit*>(QString::number(3125));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), "contact");
    EXPECT_EQ(QApplication::focusWidget(), name);
    Picture("alt-c-typed");
}

// Alt+F opens the File menu also while the canvas has the keys, which takes
// every other key.
TEST_F(DesignerWindowTest, AltFOpensTheFileMenuWhileTheCanvasHasTheKeys)
{
    const QString path = WriteProject("altf.zqt", "altf");
    ASSERT_TRUE(Start({path}));
    Frame()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Frame()));
    WalkToTheDrawStep();
    auto* draw = dynamic_cast<CPageVisualCanvasDesk2*>(CurrentPage());
    ASSERT_NE(draw, nullptr);
    QAbstractScrollArea* canvas = draw->GetCanvas();
    QTest::mouseClick(canvas->viewport(), Qt::LeftButton, {}, QPoint(3, 3));
    Settle();
    ASSERT_EQ(QApplication::focusWidget(), canvas);
    QMenu* file = Frame()->menuBar()->actions().first()->menu();
    ASSERT_NE(file, nullptr);
    QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_F, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return file->isVisible(); }, 5000));
    Picture("alt-f-from-canvas");
    QTest::keyClick(file, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !file->isVisible(); }, 5000));
    EXPECT_EQ(DesignerMessages(), QStringList{});
}

// The keyboard alone: a new form taken to "Draw the Form" with Alt+N; Tab and
// Shift+Tab leave the canvas as any other control; a palette button pressed
// with Space puts its element on the page, selected and clear of what is
// there, with the keys on the canvas, where the arrows move it; the menu key
// and Shift+F10 open the menus of the element and of the page.
TEST_F(DesignerStartViewTest, TheKeyboardAloneReachesLeavesAndFillsTheCanvas)
{
    ASSERT_TRUE(Start());
    Frame()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Frame()));
    const auto key = [](Qt::Key k, Qt::KeyboardModifiers mods = {}) {
        QTest::keyClick(QApplication::focusWidget(), k, mods);
        Settle();
    };
    key(Qt::Key_C, Qt::AltModifier);
    QTest::keyClicks(QApplication::focusWidget(), "contact");
    CQuilletPage* drawStep = Doc()->GetPageContainer()->GetPage(4);
    for (int step = 0; step < CQuilletPageContainer::kPageCount && Sequencer()->GetCurrentPage() != drawStep;
         ++step)
        key(Qt::Key_N, Qt::AltModifier);
    ASSERT_EQ(Sequencer()->GetCurrentPage(), drawStep);
    auto* draw = dynamic_cast<CPageVisualCanvasDesk2*>(CurrentPage());
    ASSERT_NE(draw, nullptr);
    CCanvasDesk* canvas = draw->GetCanvas();

    const auto tabTo = [&](QWidget* target, Qt::KeyboardModifiers mods) {
        for (int press = 0; press < 80 && QApplication::focusWidget() != target; ++press)
            key(Qt::Key_Tab, mods);
        return QApplication::focusWidget() == target;
    };
    ASSERT_TRUE(tabTo(canvas, {}));
    key(Qt::Key_Tab);
    QWidget* after = QApplication::focusWidget();
    EXPECT_NE(after, canvas);
    key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), canvas);
    key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_NE(QApplication::focusWidget(), canvas);
    EXPECT_NE(QApplication::focusWidget(), after);

    // Two text boxes from the palette's button, pressed from the keyboard.
    auto* textbox =
        draw->GetPalette()->findChild<QPushButton*>(QString::number(CDlgElementButtons::IDC_BUTTON_TEXTBOX));
    ASSERT_NE(textbox, nullptr);
    QList<CRect> placed;
    const int elements = Doc()->GetFormData()->GetElementContainer()->GetElementCount();
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(tabTo(textbox, {})) << round;
        const int before = canvas->GetObjectCount();
        key(Qt::Key_Space);
        ASSERT_EQ(canvas->GetObjectCount(), before + 1) << round;
        EXPECT_EQ(QApplication::focusWidget(), canvas);
        CDiagramEntity* object = canvas->GetLastSelectedObject();
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(canvas->GetObjectAt(canvas->GetObjectCount() - 1), object);
        const CRect rect = object->GetRect();
        // Off the others, as a click on the button places it.
        for (const CRect& other : placed)
            EXPECT_NE(rect.ToQRect(), other.ToQRect()) << round;
        placed.append(rect);
    }
    CDiagramEntity* last = canvas->GetLastSelectedObject();
    const int left = int(last->GetLeft());
    key(Qt::Key_Right);
    EXPECT_GT(int(last->GetLeft()), left);
    EXPECT_EQ(Doc()->GetFormData()->GetElementContainer()->GetElementCount(), elements + 2);
    Picture("keyboard-placed");

    // The element's menu, then with nothing selected the page's.
    BvnTestPrompts().QueueCommand(0);
    key(Qt::Key_Menu);
    ASSERT_EQ(BvnTestPrompts().Records().size(), 1);
    const SPromptRecord menu = BvnTestPrompts().Last();
    EXPECT_EQ(menu.kind, EPromptKind::PopupMenu);
    EXPECT_EQ(menu.owner, canvas);
    EXPECT_TRUE(QRect(canvas->mapToGlobal(QPoint(0, 0)), canvas->size()).contains(menu.screenPos));
    QStringList texts;
    for (const SMenuRecordItem& item : menu.menuItems)
        texts.append(item.text);
    EXPECT_TRUE(texts.join('|').contains("Properties")) << texts.join('|').toStdString();
    canvas->UnselectAll();
    BvnTestPrompts().QueueCommand(0);
    key(Qt::Key_F10, Qt::ShiftModifier);
    ASSERT_EQ(BvnTestPrompts().Records().size(), 2);
    EXPECT_EQ(BvnTestPrompts().Last().kind, EPromptKind::PopupMenu);
    EXPECT_NE(BvnTestPrompts().Last().menuItems.size(), menu.menuItems.size());
    EXPECT_EQ(QApplication::focusWidget(), canvas);
    BvnTestPrompts().Reset();
}

namespace {
// look(where) with each tab of each tab bar of window shown in turn (the
// tabs then put back); where names the place.
void ForEachTabShown(QWidget* window, const QString& where, const std::function<void(const QString&)>& look)
{
    look(where);
    for (QTabBar* bar : window->findChildren<QTabBar*>()) {
        if (!bar->isVisibleTo(window) || bar->window() != window)
            continue;
        const int shown = bar->currentIndex();
        for (int i = 0; i < bar->count(); ++i) {
            if (i == shown || !bar->isTabEnabled(i) || !bar->isTabVisible(i))
                continue;
            bar->setCurrentIndex(i);
            QApplication::processEvents();
            look(where + " / " + bar->tabText(i).trimmed());
        }
        bar->setCurrentIndex(shown);
        QApplication::processEvents();
    }
}
} // namespace

// The designer's window on the start view and on every step (each tab of a
// step shown), with server-side processing and every module on and without:
// look(where) at each; the indexes of the steps seen.
QList<int> DesignerTest::WalkEveryStep(const std::function<void(const QString&)>& look)
{
    if (!Start())
        return {};
    ForEachTabShown(Frame(), "start view", look);
    app.reset();
    QList<int> visited;
    for (const bool server : {true, false}) {
        const QString path =
            WriteProject(server ? "server.zqt" : "plain.zqt", "walk", false, true, [server](CFormData& form) {
                form.SetSeverSideProcessingReqd(server ? 1 : 0);
                CServerSideData* data = form.GetServerSideData();
                data->SetFormProcessingOptions(1, 1, 1, 1);
                data->EnableSimpleDB(1);
                data->EnableExtensionModules(1);
            });
        if (!Start({path}))
            return visited;
        Frame()->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(Frame()));
        for (int index = 0; index < CQuilletPageContainer::kPageCount; ++index) {
            if (!Sequencer()->IsPageEnabled(index) || !Sequencer()->GoToPage(index))
                continue;
            Settle();
            visited.append(index);
            ForEachTabShown(Frame(), (server ? "server, " : "plain, ") + Sequencer()->GetPageLabel(index),
                            look);
        }
        app.reset();
    }
    return visited;
}

// Every access key of the designer's window is one control's, on every step;
// Back and Next keep theirs, and Alt+N goes on from the canvas.
TEST_F(DesignerWindowTest, EveryStepsAccessKeysAreUniqueAndAltNGoesOnFromTheCanvas)
{
    QStringList clashes;
    const QList<int> visited = WalkEveryStep([&](const QString& where) {
        for (const QString& clash : BvnAccessKeyClashes(Frame()))
            clashes.append(where + ": " + clash);
        if (WizardView()) {
            const QMultiMap<QChar, QString> keys = BvnAccessKeys(Frame());
            EXPECT_TRUE(keys.contains('B') && keys.contains('N')) << where.toStdString();
        }
    });
    clashes.removeDuplicates();
    EXPECT_EQ(clashes.join("\n").toStdString(), "");
    EXPECT_GE(visited.size(), 14) << visited.size();

    // Alt+N from the canvas goes to the next step.
    ASSERT_TRUE(Start({WriteProject("altn.zqt", "altn")}));
    CPageVisualCanvasDesk2* draw = nullptr;
    ASSERT_NO_FATAL_FAILURE(ClickTheCanvas(draw));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::AltModifier);
    Settle();
    EXPECT_NE(CurrentPage(), draw);
    EXPECT_EQ(DesignerMessages(), QStringList{});
    Picture("alt-n-from-canvas");
    BvnTestPrompts().Reset();
}

// Alt+B and Alt+N put the keys on the new step's first control, also when
// Alt is let go before the letter (as a quick hand does) and from the
// canvas: never into the menu bar, where nothing shows them.
TEST_F(DesignerWindowTest, AltBAndAltNPutTheFocusOnTheNewStepWhicheverKeyIsLetGoFirst)
{
    ASSERT_TRUE(Start({WriteProject("altbn.zqt", "altbn")}));
    CPageVisualCanvasDesk2* draw = nullptr;
    ASSERT_NO_FATAL_FAILURE(ClickTheCanvas(draw));

    struct SPress
    {
        Qt::Key letter;
        bool altLetGoFirst;
    };
    const SPress presses[] = {{Qt::Key_B, true}, {Qt::Key_N, true},  {Qt::Key_N, false},
                              {Qt::Key_N, true}, {Qt::Key_B, false}, {Qt::Key_B, true}};
    for (const SPress& press : presses) {
        SCOPED_TRACE(testing::Message()
                     << "Alt+" << char(press.letter) << (press.altLetGoFirst ? " Alt up first" : ""));
        QWidget* before = CurrentPage();
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyPress(focus, Qt::Key_Alt, Qt::AltModifier);
        QTest::keyPress(QApplication::focusWidget(), press.letter, Qt::AltModifier);
        if (press.altLetGoFirst) {
            QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Alt, Qt::NoModifier);
            QTest::keyRelease(QApplication::focusWidget(), press.letter, Qt::NoModifier);
        } else {
            QTest::keyRelease(QApplication::focusWidget(), press.letter, Qt::AltModifier);
            QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Alt, Qt::NoModifier);
        }
        Settle();
        ASSERT_NE(CurrentPage(), before);
        QWidget* now = QApplication::focusWidget();
        ASSERT_NE(now, nullptr);
        EXPECT_TRUE(CurrentPage()->isAncestorOf(now))
            << "the keys are on " << now->metaObject()->className() << " " << now->objectName().toStdString();
        EXPECT_EQ(qobject_cast<QMenuBar*>(now), nullptr);
        // A typed letter reaches the step, not a menu.
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    }
    Picture("alt-b-n-focus");
    EXPECT_EQ(DesignerMessages(), QStringList{});
    BvnTestPrompts().Reset();
}

// Every step change from the keys (Alt+N on, Alt+B back) leaves the keys on
// the new step's main control, never on a chooser an arrow key would turn (a
// closed combo box, a tab row, a radio button not chosen): on a form of
// several pages the drawing step's canvas, where Down leaves the page shown.
TEST_F(DesignerWindowTest, EveryStepChangeLeavesTheKeysOnTheStepsMainControl)
{
    const QString path = WriteProject("steps.zqt", "steps", false, true, [](CFormData& form) {
        form.GetPageContainer()->GetCreatePage(1);
        form.SetSeverSideProcessingReqd(1);
        CServerSideData* server = form.GetServerSideData();
        server->GetMail2OwnerObject()->GetEmailAddresses()->LoadFromString("Owner <owner@example.org>");
        server->SetThankYouPage(eThankYouPageURL, "http://www.example.com/thanks.html");
    });
    ASSERT_TRUE(Start({path}));
    Frame()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Frame()));
    const auto checkTheKeys = [this](const char* how) {
        const QString step = Sequencer()->GetCurrentPage()->GetLabel();
        SCOPED_TRACE(std::string(how) + " " + step.toStdString());
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        const std::string on =
            std::string(focus->metaObject()->className()) + " " + focus->objectName().toStdString();
        EXPECT_TRUE(CurrentPage()->isAncestorOf(focus)) << on;
        auto* combo = qobject_cast<QComboBox*>(focus);
        auto* radio = qobject_cast<QRadioButton*>(focus);
        EXPECT_FALSE((combo && !combo->isEditable()) || qobject_cast<QTabBar*>(focus) ||
                     (radio && !radio->isChecked()))
            << on;
        if (auto* draw = dynamic_cast<CPageVisualCanvasDesk2*>(CurrentPage())) {
            EXPECT_EQ(focus, draw->GetCanvas()) << on;
            const int shown = draw->GetCanvas()->GetCurrentPageIndex();
            QTest::keyClick(focus, Qt::Key_Down);
            Settle();
            EXPECT_EQ(draw->GetCanvas()->GetCurrentPageIndex(), shown);
        }
    };
    const auto press = [this](Qt::Key letter) {
        QWidget* before = CurrentPage();
        QTest::keyClick(QApplication::focusWidget(), letter, Qt::AltModifier);
        Settle();
        return CurrentPage() != before;
    };
    QStringList steps{Sequencer()->GetCurrentPage()->GetLabel()};
    checkTheKeys("opened on");
    while (press(Qt::Key_N)) {
        steps.append(Sequencer()->GetCurrentPage()->GetLabel());
        checkTheKeys("Alt+N to");
    }
    // Every step this form has, to the last.
    EXPECT_EQ(steps.size(), 7) << steps.join(", ").toStdString();
    EXPECT_TRUE(steps.contains("Draw the Form") && steps.contains("Take the Code!"))
        << steps.join(", ").toStdString();
    while (press(Qt::Key_B))
        checkTheKeys("Alt+B to");
    EXPECT_EQ(DesignerMessages(), QStringList{});
    BvnTestPrompts().Reset();
}

// Every control of every step is named to a screen reader: by its label, or
// by its picture; tabs without the blanks of their captions.
TEST_F(DesignerWindowTest, EveryControlOfEveryStepIsNamed)
{
    QStringList unnamed;
    WalkEveryStep([&](const QString& where) {
        for (const QString& line : BvnUnnamedControls(Frame()))
            unnamed.append(where + ": " + line);
    });
    unnamed.removeDuplicates();
    EXPECT_EQ(unnamed.join("\n").toStdString(), "");
}

// A screen reader hears each command of the menus by its name alone, and its
// key apart, which the menu still shows.
TEST_F(DesignerWindowTest, MenuCommandsAreNamedWithoutTheirKeys)
{
    ASSERT_TRUE(Start());
    QMenu* file = Frame()->menuBar()->actions().value(0)->menu();
    ASSERT_NE(file, nullptr);
    QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(file);
    ASSERT_NE(menu, nullptr);
    QMap<QString, QString> keys;
    for (int i = 0; i < menu->childCount(); ++i) {
        QAccessibleInterface* item = menu->child(i);
        const QString name = item->text(QAccessible::Name);
        EXPECT_FALSE(name.contains(u'\t')) << name.toStdString();
        keys.insert(name, item->text(QAccessible::Accelerator));
    }
    EXPECT_EQ(keys.value("Open..."), "Ctrl+O");
    EXPECT_EQ(keys.value("Save"), "Ctrl+S");
    EXPECT_TRUE(keys.contains("New")) << QStringList(keys.keys()).join(" | ").toStdString();
    // The menu shows the key beside the name.
    EXPECT_EQ(Frame()->GetCommandAction(CQuillworksApp::ID_FILE_OPEN)->shortcut(), QKeySequence("Ctrl+O"));
}

TEST_F(DesignerStartViewTest, EveryControlIsWholeAndApartWithTheUsualAndALargerFont)
{
    BvnWithEachFontSize([&](int pointSize) {
        ASSERT_TRUE(Start());
        ASSERT_NE(StartView(), nullptr);
        EXPECT_EQ(BvnLayoutFaults(StartView()).join("\n").toStdString(), "");
        Picture(QString::number(pointSize));
        app.reset();
    });
}

TEST_F(DesignerStartViewTest, ImportTakesOneFormOfAPageAndRefusesPagesWhoseFormsCannotBeToldApart)
{
    const auto page = [this](const QString& name, const QString& forms) {
        const QString path = dir.filePath(name);
        WriteDesignerFile(path, ("<html><body>" + forms + "</body></html>").toUtf8());
        return path;
    };
    const QString form = "<form %1 action='x.php'><input type='text' name='email'></form>";
    RegisterAppcoreStrings();
    struct SRefused
    {
        QString page;
        QString message;
    };
    QList<SRefused> refused = {
        {page("twins.html", form.arg("name='A'") + form.arg("name='a'")),
         FormatAppcoreString(IDS_FORM_NAMES_NOT_UNIQUE, {"A"})},
        {page("unnamed.html", form.arg("name='one'") + form.arg("") + form.arg("name='three'")),
         BvnLoadString(IDS_UNNAMED_FORMS)},
        {page("none.html", "<p>no form</p>"),
         FormatAppcoreString(IDS_NO_FORMS_IN_FILE, {dir.filePath("none.html")})},
        {dir.filePath("gone.html"),
         FormatAppcoreString(IDS_FAILED_PARSING_FILE, {dir.filePath("gone.html")}) +
             "\nNo such file or directory"},
    };
    // A page whose read fails after the open (a failing disk) is no page
    // without forms: the system's reason is told.
    if (const QString unreadable = UnreadableFilePath(); !unreadable.isEmpty())
        refused.append({unreadable,
                        FormatAppcoreString(IDS_FAILED_PARSING_FILE, {unreadable}) + "\nInput/output error"});
    ASSERT_TRUE(Start());
    // The import dialog answered with path, then the answers of more.
    auto importPage = [this](const QString& path, const std::function<void()>& more = {}) {
        BvnTestPrompts().QueueDialog([path](QDialog* dialog) {
            auto* fromFile = dialog->findChild<QWidget*>(QString::number(6793));
            QTest::mouseClick(fromFile, Qt::LeftButton, {}, QPoint(8, fromFile->height() / 2));
            QTest::keyClicks(dialog->findChild<QLineEdit*>(QString::number(6792)), path);
            QTest::mouseClick(dialog->findChild<QPushButton*>(QString::number(IDOK)), Qt::LeftButton);
        });
        if (more)
            more();
        StartView()->OnCommand(CInitialView::ID_IMPORT_FORM);
        Settle();
    };
    for (const auto& test : refused) {
        BvnTestPrompts().Reset();
        importPage(test.page, [] { BvnTestPrompts().QueueButton(IDOK); });
        EXPECT_EQ(DesignerMessages(), QStringList{test.message});
        EXPECT_EQ(Frame()->GetViewMode(), CMainFrame::ModeStart);
        EXPECT_FALSE(Doc()->GetFormData()->IsParsed());
    }

    // Two named forms: the chooser; cancelled, nothing is imported.
    BvnTestPrompts().Reset();
    importPage(page("two.html", form.arg("name='first'") + form.arg("name='second'")),
               [] { BvnTestPrompts().QueueDialog([](QDialog* chooser) { chooser->reject(); }); });
    EXPECT_EQ(Frame()->GetViewMode(), CMainFrame::ModeStart);
    EXPECT_FALSE(Doc()->GetFormData()->IsParsed());
    EXPECT_NE(StartView(), nullptr);

    // One form, named or not, is taken without a name to choose; the parser
    // refuses a form without a name.
    BvnTestPrompts().Reset();
    importPage(page("nameless.html", form.arg("")),
               [] { BvnTestPrompts().QueueDialog([](QDialog* errors) { errors->accept(); }); });
    EXPECT_EQ(BvnTestPrompts().Last().kind, EPromptKind::Dialog);
    EXPECT_FALSE(Doc()->GetFormData()->IsParsed());
    EXPECT_EQ(Frame()->GetViewMode(), CMainFrame::ModeStart);

    BvnTestPrompts().Reset();
    importPage(page("single.html", form.arg("name='single'")));
    EXPECT_EQ(DesignerMessages(), QStringList{});
    EXPECT_EQ(Doc()->GetFormData()->GetFormName(), "single");
    EXPECT_TRUE(Doc()->GetFormData()->IsParsed());
    EXPECT_EQ(Doc()->GetFormData()->NeedServerSideProcessing(), 1);
    ASSERT_EQ(Frame()->GetViewMode(), CMainFrame::ModeEditor);
    EXPECT_EQ(Sequencer()->GetCurrentPage(), Doc()->GetPageContainer()->GetPage(1));
    // An imported form is saved, but not as a template.
    EXPECT_TRUE(IsEnabled(CMainFrame::ID_FILE_SAVE));
    EXPECT_FALSE(IsEnabled(CMainFrame::ID_SAVE_AS_TEMPLATE));
    Picture("imported");
}

TEST_F(DesignerStartViewTest, ACancelledSaveQuestionKeepsTheProjectWhenATemplateIsOpened)
{
    const QString path = WriteProject("work.zqt", "work");
    const QString templ = WriteTemplate("t.ftpl", "fromtemplate");
    ASSERT_TRUE(Start({path}));
    AddBox("unsaved");
    const QByteArray before = DesignerFileBytes(path);

    BvnTestPrompts().QueueButton(IDCANCEL);
    EXPECT_EQ(app->OpenDocumentFile(templ), nullptr);
    Settle();
    EXPECT_EQ(BvnTestPrompts().Last().messageBox.buttons, EMessageButtons::YesNoCancel);
    EXPECT_EQ(Doc()->GetPathName(), path);
    EXPECT_EQ(Doc()->GetFormData()->GetFormName(), "work");
    EXPECT_TRUE(Doc()->GetFormData()->IsElementsPresent());
    EXPECT_EQ(Doc()->GetTemplateObject(), nullptr);
    EXPECT_EQ(Frame()->GetViewMode(), CMainFrame::ModeEditor);
    EXPECT_NE(CurrentPage(), nullptr);
    EXPECT_EQ(DesignerFileBytes(path), before);

    // Answered No, the template becomes a new unnamed form.
    BvnTestPrompts().QueueButton(IDNO);
    EXPECT_EQ(app->OpenDocumentFile(templ), Doc());
    Settle();
    EXPECT_EQ(Doc()->GetPathName(), "");
    EXPECT_EQ(Doc()->GetFormData()->GetFormName(), "fromtemplate");
    EXPECT_EQ(Frame()->GetViewMode(), CMainFrame::ModeEditor);
    EXPECT_EQ(DesignerFileBytes(path), before);
}

TEST_F(DesignerWindowTest, HelpAndTheSitesPagesGoToTheConfiguredSiteAndDoNothingWithoutOne)
{
    const QString path = WriteProject("help.zqt", "help");
    ASSERT_TRUE(Start({path}));
    app->WinHelp("generate-code-page.html", 1);
    ASSERT_EQ(BvnTestOpener().Records().size(), 1);
    EXPECT_EQ(BvnTestOpener().Records()[0].url.toString(),
              QString(kSite) + "/forms/help/v40/generate-code-page.html");
    const struct
    {
        int command;
        const char* address;
    } pages[] = {{CQuillworksApp::ID_HELP_CONTENTS, "/forms/help/v40/"},
                 {CMainFrame::ID_ONLINE, ""},
                 {CMainFrame::ID_SUPPORT_PAGE, "/support/"},
                 {CMainFrame::ID_REPORT_BUG, "/report-bug.phtml"},
                 {CMainFrame::ID_VIDEO_TUTORIALS, "/forms/videos/"}};
    for (const auto& test : pages) {
        BvnTestOpener().Reset();
        EXPECT_TRUE(Frame()->OnCommand(test.command));
        ASSERT_EQ(BvnTestOpener().Records().size(), 1) << test.command;
        EXPECT_EQ(BvnTestOpener().Records()[0].url.toString(), QString(kSite) + test.address);
    }

    // Opening the open project keeps the editor and its page.
    QWidget* page = CurrentPage();
    CFixedSplitterWnd* splitter = Frame()->GetSplitter();
    EXPECT_EQ(app->OpenDocumentFile(path), Doc());
    Settle();
    EXPECT_EQ(Frame()->GetSplitter(), splitter);
    EXPECT_EQ(CurrentPage(), page);

    BvnSetAppSettingValue("MakerSiteURL", "");
    BvnTestOpener().Reset();
    // Without a web site the commands are not offered; a key says nothing.
    for (const int command : CMainFrame::kMakerSiteCommands)
        Frame()->OnCommand(command);
    EXPECT_TRUE(BvnTestOpener().Records().isEmpty());
    EXPECT_TRUE(DesignerMessages().isEmpty()) << DesignerMessages().join("; ").toStdString();
    EXPECT_TRUE(IsEnabled(CQuillworksApp::ID_APP_ABOUT));
    EXPECT_EQ(IsEnabled(CMainFrame::ID_SAVE_AS_TEMPLATE), IsEnabled(CMainFrame::ID_FILE_SAVE));
}

TEST_F(DesignerStartViewTest, TheTemplateChooserTheAboutBoxAndTheStringEditorOpenFromTheirCommands)
{
    const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir.filePath("data")));
    QDir(dir.path()).mkpath("templates");
    const QString templ = WriteTemplate("templates/Contact.ftpl", "fromtemplate");
    BvnSetAppSettingValue("TemplateFilesFolder", dir.filePath("templates"));
    ASSERT_TRUE(Start());
    auto* more = StartView()->findChild<QPushButton*>(QString::number(CInitialView::IDC_MORE_OPTIONS));
    const auto press = [](int button) {
        return [button](QDialog* shown) {
            QTest::mouseClick(shown->findChild<QPushButton*>(QString::number(button)), Qt::LeftButton);
        };
    };

    BvnTestPrompts().QueueCommand(CInitialView::ID_CREATE_FROM_TEMPLATE);
    BvnTestPrompts().QueueDialog(press(IDCANCEL));
    QTest::mouseClick(more, Qt::LeftButton);
    Settle();
    EXPECT_EQ(BvnTestPrompts().Last().dialogName, "7178");
    EXPECT_EQ(Frame()->GetViewMode(), CMainFrame::ModeStart);
    EXPECT_FALSE(Doc()->GetFormData()->IsElementsPresent());

    BvnTestPrompts().QueueCommand(CInitialView::ID_CREATE_FROM_TEMPLATE);
    BvnTestPrompts().QueueDialog([](QDialog* shown) {
        auto* list =
            shown->findChild<QListWidget*>(QString::number(CDlgCreateFormFromTemplateEx::IDC_TEMPLATE_LIST));
        ASSERT_EQ(list->count(), 1);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        QTest::mouseClick(shown->findChild<QPushButton*>(QString::number(IDOK)), Qt::LeftButton);
    });
    QTest::mouseClick(more, Qt::LeftButton);
    Settle();
    EXPECT_EQ(Frame()->GetViewMode(), CMainFrame::ModeEditor);
    EXPECT_EQ(Doc()->GetPathName(), "");
    EXPECT_EQ(Doc()->GetFormData()->GetFormName(), "fromtemplate");
    ASSERT_NE(Doc()->GetTemplateObject(), nullptr);
    EXPECT_EQ(Doc()->GetTemplateObject()->GetDescription(), "A template");
    EXPECT_TRUE(IsEnabled(CMainFrame::ID_SAVE_AS_TEMPLATE));

    const struct
    {
        int command;
        const char* dialog;
        int button;
    } commands[] = {{CQuillworksApp::ID_APP_ABOUT, "6816", IDOK},
                    {CMainFrame::ID_STRING_EDITOR, "7012", IDCANCEL},
                    {CMainFrame::ID_SAVE_AS_TEMPLATE, "6824", IDCANCEL}};
    for (const auto& test : commands) {
        BvnTestPrompts().QueueDialog(press(test.button));
        Frame()->OnCommand(test.command);
        EXPECT_EQ(BvnTestPrompts().Last().dialogName, test.dialog) << test.command;
    }
    EXPECT_TRUE(DesignerMessages().isEmpty());
    app.reset();
    qputenv("XDG_DATA_HOME", dataHome);
}

// A double click on a template's picture takes it; the form made from it
// starts with the keys in Form Name, as a blank form does.
TEST_F(DesignerStartViewTest, ADoubleClickedTemplateMakesAFormWhoseNameTakesTheTyping)
{
    const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir.filePath("data")));
    QDir(dir.path()).mkpath("templates");
    WriteTemplate("templates/Contact.ftpl", "fromtemplate");
    BvnSetAppSettingValue("TemplateFilesFolder", dir.filePath("templates"));
    ASSERT_TRUE(Start());
    Frame()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Frame()));
    BvnTestPrompts().QueueCommand(CInitialView::ID_CREATE_FROM_TEMPLATE);
    BvnTestPrompts().QueueDialog([](QDialog* shown) {
        auto* list =
            shown->findChild<QListWidget*>(QString::number(CDlgCreateFormFromTemplateEx::IDC_TEMPLATE_LIST));
        ASSERT_EQ(list->count(), 1);
        const QPoint picture = list->visualItemRect(list->item(0)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, picture);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, picture);
        EXPECT_FALSE(shown->isVisible()) << "taken by the double click";
    });
    QTest::mouseClick(StartView()->findChild<QPushButton*>(QString::number(CInitialView::IDC_MORE_OPTIONS)),
                      Qt::LeftButton);
    Settle();
    EXPECT_EQ(BvnTestPrompts().PendingAnswers(), 0);
    ASSERT_EQ(Frame()->GetViewMode(), CMainFrame::ModeEditor);
    EXPECT_EQ(Doc()->GetFormData()->GetFormName(), "fromtemplate");
    auto* name = CurrentPage()->findChild<QLineEdit*>(QString::number(3125));
    ASSERT_NE(name, nullptr);
    // The main window active again once the chooser went, as the window
    // manager makes it.
    Frame()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Frame()));
    ASSERT_EQ(QApplication::focusWidget(), name);
    QTest::keyClicks(static_cast<QWidget*>(nullptr), "orders");
    EXPECT_EQ(name->text(), "orders") << "typed over, as after a Tab";
    Picture("template-form-typed");
    app.reset();
    qputenv("XDG_DATA_HOME", dataHome);
}

TEST_F(DesignerStartViewTest, ANewFormSavedWithCtrlSReopensToTheSameBytes)
{
    ASSERT_NO_FATAL_FAILURE(WalkANewFormToTheLastStep([&] {
        // A text box and a submit button from the palette.
        for (int button : {4295, 4329}) {
            auto* add = CurrentPage()->findChild<QWidget*>(QString::number(button));
            ASSERT_NE(add, nullptr) << button;
            QTest::mouseClick(add, Qt::LeftButton, {}, add->rect().center());
        }
        Picture("draw-step");
    }));
    EXPECT_EQ(Sequencer()->GetCurrentPage(),
              Doc()->GetPageContainer()->GetPage(CQuilletPageContainer::kPageCount - 1));
    Picture("last-step");
    const QString path = dir.filePath("saved.zqt");
    BvnTestPrompts().QueuePath(path);
    QTest::keyClick(Frame(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(Doc()->GetPathName(), path);
    EXPECT_EQ(Frame()->windowTitle(), "saved.zqt - Brevanto Forms");
    BvnTestPrompts().Reset();
    EXPECT_TRUE(Frame()->close());
    EXPECT_EQ(DesignerMessages(), QStringList{});
    app.reset();

    ASSERT_TRUE(Start({path}));
    EXPECT_EQ(Frame()->GetViewMode(), CMainFrame::ModeEditor);
    EXPECT_EQ(Sequencer()->GetCurrentPage(), Doc()->GetPageContainer()->GetPage(0));
    const QByteArray copy = DesignerFileBytes(path);
    QTest::keyClick(Frame(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(DesignerFileBytes(path), copy);
    EXPECT_TRUE(Frame()->close());
    EXPECT_EQ(DesignerMessages(), QStringList{});
    app.reset();

    // Reopened, only moved through every step and back: nothing changed,
    // nothing is asked on exit.
    ASSERT_TRUE(Start({path}));
    auto* next = WizardView()->findChild<QPushButton*>(QString::number(CQuillworksView::IDC_NEXT));
    auto* back = WizardView()->findChild<QPushButton*>(QString::number(CQuillworksView::IDC_BACK));
    ASSERT_TRUE(next && back);
    for (int step = 0; step < CQuilletPageContainer::kPageCount && next->isEnabled(); ++step) {
        QTest::mouseClick(next, Qt::LeftButton);
        Settle();
    }
    EXPECT_EQ(Sequencer()->GetCurrentPage(),
              Doc()->GetPageContainer()->GetPage(CQuilletPageContainer::kPageCount - 1));
    for (int step = 0; step < CQuilletPageContainer::kPageCount && back->isEnabled(); ++step) {
        QTest::mouseClick(back, Qt::LeftButton);
        Settle();
    }
    EXPECT_TRUE(Frame()->close());
    EXPECT_EQ(DesignerMessages(), QStringList{});
    EXPECT_EQ(DesignerFileBytes(path), copy);
}

TEST_F(DesignerWindowTest, EditQuickSetsRunsTheEditorAndOnlyItsOkRebuildsTheElementPagesQuickSetButtons)
{
    // Two quick-set files: the default one with a text box, another with a
    // hidden field.
    const auto writeSet = [&](const QString& name, EElementType type, const QString& shown) {
        std::unique_ptr<CFormElement> element(CFormElementFactory().CreateFormElement(type));
        CQuickSet set;
        set.Add2QuickSet(shown, element.get());
        const QString path = dir.filePath(name);
        EXPECT_EQ(set.SaveToFile(path), 1);
        return path;
    };
    const QString first = writeSet("first.fqst", eTextBox, "Name");
    const QString second = writeSet("second.fqst", eHidden, "Visitor id");
    CQletConfigControl().SaveUserSettingValue("UsersQuicksetFile", first);

    ASSERT_TRUE(Start());
    // The form is edited in the element list, not on the canvas.
    Doc()->GetFormData()->SetVisualEdit(0);
    Request(WM_SWITCHVIEWMODE, 2);
    ASSERT_NE(g_pPageEditElements, nullptr);
    ASSERT_TRUE(Sequencer()->GoToPage(CQuilletPageContainer::kEditElementsIndex));
    Settle();
    const auto arrowShown = [](unsigned id) {
        QWidget* arrow = g_pPageEditElements->findChild<QWidget*>(QString::number(id));
        return arrow && arrow->isVisible();
    };
    ASSERT_TRUE(arrowShown(CPageEditElements::IDC_BUTTON_QS_TEXTBOX));
    ASSERT_FALSE(arrowShown(CPageEditElements::IDC_BUTTON_QS_HIDDEN));
    const auto click = [](QDialog* editor, int id) {
        QWidget* button = editor->findChild<QWidget*>(QString::number(id));
        ASSERT_NE(button, nullptr) << id;
        QTest::mouseClick(button, Qt::LeftButton);
    };

    // The other file made the default, then Cancel: the setting is written at
    // once, the page's buttons stay as they were.
    BvnTestPrompts().QueueDialog([&](QDialog* editor) {
        BvnTestPrompts().QueuePath(second);
        click(editor, IDC_QS_LOAD);
        click(editor, IDC_QS_SET_DEFAULT);
        click(editor, IDCANCEL);
    });
    EXPECT_EQ(Request(WM_EDITQUICKSETS, 0), 1);
    // The editor's own record follows those of the choosers it ran.
    ASSERT_FALSE(BvnTestPrompts().Records().isEmpty());
    EXPECT_EQ(BvnTestPrompts().Last().kind, EPromptKind::Dialog);
    EXPECT_EQ(BvnTestPrompts().Last().dialogName, QString::number(CDlgEditQuickset::IDD));
    EXPECT_EQ(BvnTestPrompts().Last().answer, QDialog::Rejected);
    QString stored;
    CQletConfigControl().GetUserSettingValue("UsersQuicksetFile", stored);
    EXPECT_EQ(stored, second);
    EXPECT_TRUE(arrowShown(CPageEditElements::IDC_BUTTON_QS_TEXTBOX));
    EXPECT_FALSE(arrowShown(CPageEditElements::IDC_BUTTON_QS_HIDDEN));

    // Save && Close ends with OK: the page reads the default file again.
    BvnTestPrompts().QueueDialog([&](QDialog* editor) {
        auto* file = editor->findChild<QLineEdit*>(QString::number(IDC_QS_FILE_PATH));
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(file->text(), second);
        click(editor, IDOK);
    });
    Request(WM_EDITQUICKSETS, 0);
    EXPECT_EQ(BvnTestPrompts().Last().answer, QDialog::Accepted);
    EXPECT_FALSE(arrowShown(CPageEditElements::IDC_BUTTON_QS_TEXTBOX));
    EXPECT_TRUE(arrowShown(CPageEditElements::IDC_BUTTON_QS_HIDDEN));
    Picture("quickset-buttons");
}

TEST_F(DesignerWindowTest, ToolsOptionsOpensTheOptionsSheet)
{
    ASSERT_TRUE(Start());
    QAction* options = Frame()->GetCommandAction(CMainFrame::ID_OPTIONS);
    ASSERT_NE(options, nullptr);
    EXPECT_TRUE(options->isEnabled());
    QString menuTitle;
    for (QAction* entry : Frame()->menuBar()->actions()) {
        if (entry->menu() && entry->menu()->actions().contains(options))
            menuTitle = entry->text();
    }
    EXPECT_EQ(menuTitle, "&Tools");
    EXPECT_EQ(options->text(), "&Options");

    BvnTestPrompts().QueueDialog([](QDialog* sheet) { sheet->reject(); });
    options->trigger();
    Settle();
    ASSERT_EQ(BvnTestPrompts().Records().size(), 1);
    EXPECT_EQ(BvnTestPrompts().Last().kind, EPromptKind::Dialog);
    EXPECT_EQ(BvnTestPrompts().Last().dialogTitle, "Options and Settings");
}

TEST_F(DesignerStartViewTest, AReopenedProjectWithMailAndPagesOnlySteppedThroughAsksNothingOnExit)
{
    // The settings of an installation, for the shipped form templates and
    // the pages' samples.
    const QJsonObject values = WriteInstalledAppSettings();
    const QString shipped =
        QDir(values.value("TemplateFilesFolder").toString()).filePath("Contact Form.ftpl");

    // The step's HTML editor has shown its page, as the user sees it.
    const auto waitForStepEditor = [this] {
        auto* editor = CurrentPage()->findChild<CDlgInplaceEditor*>();
        auto* html = editor ? editor->findChild<CXHTMLEditor*>() : nullptr;
        if (!html || !html->isVisible())
            return true;
        return QTest::qWaitFor(
            [html] { return !CDlgInplaceEditor::m_bNavigatePending && html->IsDesignMode() == 1; },
            kBvnEngineWaitMs);
    };
    const auto click = [this](int id) {
        auto* button = CurrentPage()->findChild<QAbstractButton*>(QString::number(id));
        ASSERT_NE(button, nullptr) << id;
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    };
    const auto isStep = [this](int index) {
        return Sequencer()->GetCurrentPage() == Doc()->GetPageContainer()->GetPage(index);
    };

    // A form made from the shipped contact form, saved at once; the owner's
    // mail, the auto-response, the confirmation and the thank-you pages made
    // on their steps, then saved.
    ASSERT_TRUE(Start({shipped}));
    const QString path = dir.filePath("contact.zqt");
    BvnTestPrompts().QueuePath(path);
    QTest::keyClick(Frame(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(Doc()->GetPathName(), path);
    Doc()->GetFormData()->GetServerSideData()->GetMail2OwnerObject()->GetEmailAddresses()->LoadFromString(
        "Owner <owner@example.org>");
    auto* next = WizardView()->findChild<QPushButton*>(QString::number(CQuillworksView::IDC_NEXT));
    for (int step = 0; step < CQuilletPageContainer::kPageCount && next->isEnabled(); ++step) {
        ASSERT_TRUE(waitForStepEditor()) << step;
        if (isStep(CQuilletPageContainer::kProcessingOptionsIndex)) {
            for (int option :
                 {CProcPageGeneral::IDC_CHECK_AUTO_RESPONSE, CProcPageGeneral::IDC_CHECK_CONFIRM_PAGE})
                click(option);
        } else if (isStep(CQuilletPageContainer::kAutoResponseIndex)) {
            auto* page = dynamic_cast<CPageAutoResponse*>(CurrentPage());
            ASSERT_NE(page, nullptr);
            QTest::keyClicks(
                page->findChild<QLineEdit*>(QString::number(CPageAutoResponse::IDC_EDIT_SUBJECT)),
                "Thanks for writing");
            page->GetEditor()->SetContent(
                CDlgInplaceEditor::CreateHTML("We got your message, %name%.", QString(), QString()));
        } else if (isStep(CQuilletPageContainer::kConfirmDataIndex)) {
            // The field table as the dialog offers it.
            BvnTestPrompts().QueueDialog([](QDialog* table) { table->accept(); });
            click(CDlgConfirmPageOpts::IDC_BUTTON_AUTO_GENERATE);
        } else if (isStep(CQuilletPageContainer::kThankYouIndex)) {
            click(CPageThankYou::IDC_BUTTON_AUTOGEN);
        }
        ASSERT_TRUE(waitForStepEditor()) << step;
        QTest::mouseClick(next, Qt::LeftButton);
        Settle();
        ASSERT_EQ(DesignerMessages(), QStringList{}) << step;
    }
    ASSERT_TRUE(isStep(CQuilletPageContainer::kPageCount - 1));
    Picture("contact-template-last-step");
    QTest::keyClick(Frame(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(Frame()->close());
    EXPECT_EQ(DesignerMessages(), QStringList{});
    app.reset();
    const QByteArray saved = DesignerFileBytes(path);
    for (const char* made :
         {"owner@example.org", "Thanks for writing", "We got your message, %name%.", "bvn_confirm"})
        EXPECT_TRUE(saved.contains(made)) << made;

    // Reopened and only moved through every step and back, at once or
    // waiting on each step until its editor shows its page: nothing
    // changed, nothing is asked on exit.
    for (const bool look : {false, true}) {
        ASSERT_TRUE(Start({path}));
        next = WizardView()->findChild<QPushButton*>(QString::number(CQuillworksView::IDC_NEXT));
        auto* back = WizardView()->findChild<QPushButton*>(QString::number(CQuillworksView::IDC_BACK));
        for (auto* button : {next, back}) {
            for (int step = 0; step < CQuilletPageContainer::kPageCount && button->isEnabled(); ++step) {
                if (look) {
                    ASSERT_TRUE(waitForStepEditor()) << step;
                }
                QTest::mouseClick(button, Qt::LeftButton);
                Settle();
                ASSERT_EQ(DesignerMessages(), QStringList{}) << look << step;
            }
            if (button == next) {
                EXPECT_TRUE(isStep(CQuilletPageContainer::kPageCount - 1)) << look;
            }
        }
        EXPECT_TRUE(Frame()->close());
        EXPECT_EQ(DesignerMessages(), QStringList{}) << look;
        app.reset();
        EXPECT_EQ(DesignerFileBytes(path), saved) << look;
    }
}

TEST_F(DesignerStartViewTest, AFormWithTwoSubmitButtonsReopensPreviewsAndGeneratesWithoutChanging)
{
    // The settings of an installation, for the preview and the generated code.
    WriteInstalledAppSettings();
    // A new form drawn with a text box and two submit buttons, walked to the
    // last step and saved, as a user makes one.
    ASSERT_NO_FATAL_FAILURE(WalkANewFormToTheLastStep([&] {
        for (int button : {4295, 4329, 4329}) {
            auto* add = CurrentPage()->findChild<QWidget*>(QString::number(button));
            ASSERT_NE(add, nullptr) << button;
            QTest::mouseClick(add, Qt::LeftButton, {}, add->rect().center());
            Settle();
        }
        // Then all of it copied and pasted once more, the last paste
        // taken back and put again, as users try things.
        auto* canvas = CurrentPage()->findChild<CDiagramEditor*>();
        ASSERT_NE(canvas, nullptr);
        canvas->SelectAll();
        canvas->Copy();
        canvas->Paste();
        canvas->Undo();
        canvas->Redo();
        Settle();
        Picture("two-submit-buttons-draw-step");
    }));
    const QString path = dir.filePath("buttons.zqt");
    BvnTestPrompts().QueuePath(path);
    QTest::keyClick(Frame(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(Doc()->GetPathName(), path);
    // All show "Submit"; a number tells them apart in their names only.
    QStringList submits;
    CFormElementContainer* elements = Doc()->GetFormData()->GetElementContainer();
    for (int i = 0; i < elements->GetElementCount(); ++i) {
        CFormElement* element = elements->GetElementAt(i);
        if (element->GetElementType() == eSubmitButton) {
            submits << element->GetName();
            EXPECT_EQ(element->GetCaption(), "Submit") << element->GetName().toStdString();
        }
    }
    ASSERT_EQ(submits.size(), 4) << submits.join(',').toStdString();
    // The list follows the places on the page, which the free-place rule of
    // the palette decides; the names are each their own.
    submits.sort();
    EXPECT_EQ(submits, QStringList({"Submit", "Submit1", "Submit2", "Submit3"}));
    BvnTestPrompts().Reset();
    EXPECT_TRUE(Frame()->close());
    EXPECT_EQ(DesignerMessages(), QStringList{});
    app.reset();
    const QByteArray saved = DesignerFileBytes(path);

    // The first reopen after the run that made it: New and Exit ask nothing.
    ASSERT_TRUE(Start({path}));
    EXPECT_FALSE(Doc()->IsChangedSinceSave());
    EXPECT_TRUE(Frame()->close());
    EXPECT_EQ(DesignerMessages(), QStringList{});
    app.reset();

    // Reopened, previewed, generated and stepped through every step: still
    // nothing asked, and a save writes the same bytes.
    ASSERT_TRUE(Start({path}));
    QAction* preview = Frame()->GetCommandAction(CMainFrame::ID_PREVIEW);
    ASSERT_TRUE(preview->isEnabled());
    BvnTestOpener().Reset();
    preview->trigger();
    Settle();
    EXPECT_EQ(DesignerMessages(), QStringList{});
    EXPECT_EQ(BvnTestOpener().Records().size(), 1) << "the preview shown";
    EXPECT_FALSE(Doc()->IsChangedSinceSave()) << "after the preview";
    {
        QTemporaryDir output;
        CServerInstallSettings settings;
        CCodegenOutput report;
        settings.GetCodegenOptions()->InitForm(Doc()->GetFormData(), 0);
        settings.GetCodegenOptions()->SetOutputFolder(output.path());
        EXPECT_TRUE(CCodeGenFacade(Doc()->GetFormData()).GenerateCode(&settings, &report));
    }
    EXPECT_FALSE(Doc()->IsChangedSinceSave()) << "after generating";
    auto* next = WizardView()->findChild<QPushButton*>(QString::number(CQuillworksView::IDC_NEXT));
    for (int step = 0; step < CQuilletPageContainer::kPageCount && next->isEnabled(); ++step) {
        QTest::mouseClick(next, Qt::LeftButton);
        Settle();
    }
    Picture("two-submit-buttons-reopened-last-step");
    EXPECT_TRUE(Frame()->close());
    EXPECT_EQ(DesignerMessages(), QStringList{});
    app.reset();
    EXPECT_EQ(DesignerFileBytes(path), saved);

    ASSERT_TRUE(Start({path}));
    QTest::keyClick(Frame(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(DesignerFileBytes(path), saved);
}

// Where a generated form in folder puts the text of the label named name in
// the label's box: the top of its place in the form's style sheet; "" when
// no style sheet places it.
QString GeneratedLabelTop(const QString& folder, const QString& name)
{
    const QRegularExpression rule(QStringLiteral("#%1\\s*\\{([^}]*)\\}").arg(name));
    const QRegularExpression top(QStringLiteral("\\btop:\\s*(-?\\d+)px"));
    QDirIterator sheets(folder, {"*.css"}, QDir::Files, QDirIterator::Subdirectories);
    while (sheets.hasNext()) {
        const QString sheet = QString::fromUtf8(DesignerFileBytes(sheets.next()));
        const QRegularExpressionMatch placed = top.match(rule.match(sheet).captured(1));
        if (placed.hasMatch())
            return placed.captured(1);
    }
    return QString();
}

// A form whose captcha names a font that is gone: the preview from the menu,
// which shows no warnings, leaves it untold; the generation of "Take the
// code" tells it, and the session's next generation no more.
TEST_F(DesignerWindowTest, AMissingCaptchaFontIsToldByTheGenerationAfterAPreview)
{
    WriteInstalledAppSettings();
    const QString missingFont = dir.filePath("fonts/gone.ttf");
    const QString path = WriteProject("captcha.zqt", "contact", false, true, [&](CFormData& form) {
        form.SetSeverSideProcessingReqd(1);
        CFormElementFactory factory;
        const SElementKindInfo* kind = CFormElementFactory::FindKind(eCaptcha);
        ASSERT_NE(kind, nullptr);
        auto* captcha = dynamic_cast<CCaptcha*>(factory.CreateFormElement(QString::fromLatin1(kind->tag)));
        ASSERT_NE(captcha, nullptr);
        captcha->SetName("code");
        captcha->SetElementRect(20, 80, 220, 200);
        captcha->SetFontFile(missingFont);
        form.GetElementContainer()->AddElement(captcha);
    });
    ASSERT_TRUE(Start({path}));
    const QString told = "Captcha font file " + missingFont + " not found";

    // Previewed from the menu: shown, and nothing told.
    BvnTestPrompts().Reset();
    ASSERT_TRUE(PreviewFromTheMenu()) << "the preview shown";
    EXPECT_TRUE(BvnTestPrompts().Records().isEmpty());

    // "Take the code": the website named, then the code generated twice on
    // the wizard's "Generate Code" page.
    ClickStep(CQuilletPageContainer::kTakeTheCodeIndex);
    Settle();
    ASSERT_EQ(Sequencer()->GetCurrentPage(),
              Doc()->GetPageContainer()->GetPage(CQuilletPageContainer::kTakeTheCodeIndex));
    QTemporaryDir output;
    QStringList shownWarnings;
    BvnTestPrompts().QueueDialog([&](QDialog* wizard) {
        const auto press = [wizard](int id) {
            QTest::mouseClick(wizard->findChild<QPushButton*>(QString::number(id)), Qt::LeftButton);
        };
        auto* website = wizard->findChild<QComboBox*>(QString::number(IDC_COMBO_WEBSITE));
        ASSERT_NE(website, nullptr);
        website->clearEditText();
        QTest::keyClicks(website, "www.example.com");
        press(CDlgGenericWizard::IDC_BUTTON_NEXT);
        auto* folder = wizard->findChild<QLineEdit*>(QString::number(IDC_EDIT_OUTPUT_FOLDER));
        ASSERT_NE(folder, nullptr);
        folder->selectAll();
        QTest::keyClicks(folder, output.path());
        // The first generation shows its warnings, and goes on past them.
        BvnTestPrompts().QueueDialog([&](QDialog* shown) {
            auto* errors = qobject_cast<CDlgErrors*>(shown);
            ASSERT_NE(errors, nullptr) << shown->objectName().toStdString();
            shownWarnings << errors->GetText();
            QTest::mouseClick(shown->findChild<QPushButton*>(QString::number(IDC_BUTTON_IGNORE)),
                              Qt::LeftButton);
        });
        BvnTestPrompts().QueueButton(IDOK);
        press(IDC_BUTTON_GENERATE);
        // The second, with nothing more to tell, only its success.
        BvnTestPrompts().QueueButton(IDOK);
        press(IDC_BUTTON_GENERATE);
        press(CDlgGenericWizard::IDC_BUTTON_CANCEL);
    });
    QTest::mouseClick(
        CurrentPage()->findChild<QPushButton*>(QString::number(CPageTakeTheCode::IDC_BUTTON_TAKE_THE_CODE)),
        Qt::LeftButton);
    Settle();
    ASSERT_EQ(shownWarnings.size(), 1);
    EXPECT_EQ(shownWarnings[0].count(told), 1) << shownWarnings[0].toStdString();
    EXPECT_EQ(BvnTestPrompts().MessageTexts(),
              (QStringList{"Generated code successfully!", "Generated code successfully!"}));
    EXPECT_TRUE(QFileInfo::exists(output.filePath("contact.php")));
    EXPECT_EQ(BvnTestPrompts().PendingAnswers(), 0);
}

// The labels' font changed in the look step of a project opened anew (the
// step clicked in the step list as the window shows, before the drawing
// step is even made), then the form previewed from the menu and generated
// in the generation step reached by the step list and saved as a form
// template, the drawing step not entered in between: the preview, the
// generated page and the template put the label where the drawing step
// measures and draws it once entered.
TEST_F(DesignerWindowTest, APreviewAndAGenerationAfterALookChangePutTheLabelWhereTheCanvasDrawsIt)
{
    WriteInstalledAppSettings();
    const QString path = WriteProject("label.zqt", "label", false, true, [](CFormData& form) {
        auto* label = new CFieldLabel;
        label->SetName("nameLabel");
        label->SetText("Name");
        label->SetElementRect(20, 50, 112, 70);
        form.GetElementContainer()->AddElement(label);
        form.SetFormOptions(eLookNFeelCustom, 0);
    });
    const auto label = [this] {
        return dynamic_cast<CTextBlock*>(
            Doc()->GetFormData()->GetElementContainer()->GetElementByName("nameLabel"));
    };

    // The label's place measured by the canvas and saved, as a user's
    // project holds it.
    ASSERT_TRUE(Start({path}));
    Frame()->resize(1000, 760);
    Settle();
    ASSERT_TRUE(ClickStep(CQuilletPageContainer::kDrawFormIndex));
    Frame()->grab();
    ASSERT_NE(label(), nullptr);
    const CElementRect opened = label()->GetTextBoundingRect();
    ASSERT_FALSE(opened.IsNullRect());
    QTest::keyClick(Frame(), Qt::Key_S, Qt::ControlModifier);
    Settle();
    EXPECT_TRUE(Frame()->close());
    app.reset();

    // Opened anew: the look step reached by the step list at once, the
    // labels' font made larger there.
    app = std::make_unique<CQuillworksApp>();
    ASSERT_TRUE(app->InitInstance({path}));
    ASSERT_TRUE(ClickStep(CQuilletPageContainer::kStyleEditorLookIndex, false));
    EXPECT_FALSE(Sequencer()->IsPageCreated(CQuilletPageContainer::kDrawFormIndex))
        << "the look step shown first";
    ASSERT_EQ(BvnTypeLabelsFontSize(dynamic_cast<CPageLookNFeel2*>(Sequencer()->GetCurrentPage()),
                                    *Doc()->GetFormData(), "30"),
              "");
    ASSERT_TRUE(label()->GetTextBoundingRect().Compare(opened));

    // Saved as a form template from the menu.
    const QString templatePath = dir.filePath("label.ftpl");
    BvnTestPrompts().Reset();
    BvnTestPrompts().QueueDialog([](QDialog* shown) {
        QTest::mouseClick(shown->findChild<QPushButton*>(QString::number(IDOK)), Qt::LeftButton);
    });
    BvnTestPrompts().QueuePath(templatePath);
    Frame()->GetCommandAction(CMainFrame::ID_SAVE_AS_TEMPLATE)->trigger();
    Settle();
    ASSERT_TRUE(QFileInfo::exists(templatePath));

    // Previewed from the menu.
    ASSERT_TRUE(PreviewFromTheMenu()) << "the preview shown";
    const QString previewed =
        GeneratedLabelTop(QFileInfo(BvnTestOpener().Records()[0].url.toLocalFile()).path(), "nameLabel");

    // Generated in the generation step, reached by the step list.
    QTemporaryDir output;
    ASSERT_NO_FATAL_FAILURE(GenerateInTheGenerateStep(output.path()));
    EXPECT_EQ(DesignerMessages(), QStringList{"Code generated successfully!"});
    const QString generated = GeneratedLabelTop(output.path(), "nameLabel");

    // The drawing step entered at last draws the label where both put it.
    ASSERT_TRUE(ClickStep(CQuilletPageContainer::kDrawFormIndex));
    Frame()->grab();
    Picture("look-change-label-drawn");
    const CElementRect drawn = label()->GetTextBoundingRect();
    EXPECT_GT(drawn.GetHeight(), opened.GetHeight() + 8) << "measured for 30 px";
    EXPECT_EQ(previewed.toStdString(), std::to_string(drawn.GetTop())) << "the preview";
    EXPECT_EQ(generated.toStdString(), std::to_string(drawn.GetTop())) << "the generated form";
    CFormData fromTemplate;
    ASSERT_TRUE(CTemplateFileObj().ReadFile(templatePath, &fromTemplate));
    auto* kept = dynamic_cast<CTextBlock*>(fromTemplate.GetElementContainer()->GetElementByName("nameLabel"));
    ASSERT_NE(kept, nullptr);
    EXPECT_TRUE(kept->GetTextBoundingRect().Compare(drawn))
        << "the template, at " << kept->GetTextBoundingRect().GetTop();
}

TEST_F(DesignerWindowTest, AnUntouchedProjectWithADropDownListAndAConfirmationPageIsClosedWithoutAQuestion)
{
    // The settings of an installation, for the preview.
    WriteInstalledAppSettings();
    // A drop-down list whose item text ends in a line feed, as its dialog
    // gives it, and a confirmation page with its three buttons.
    const QString path = WriteProject("lists.zqt", "lists", false, true, [](CFormData& form) {
        form.SetSeverSideProcessingReqd(1);
        auto* list = static_cast<CDropdownList*>(CFormElementFactory().CreateFormElement(eDropdownList));
        list->SetName("size");
        list->SetElementRect(20, 60, 220, 82);
        list->SetItems("Small,S\nLarge,L\n");
        form.GetElementContainer()->AddElement(list);
        CServerSideData* server = form.GetServerSideData();
        server->GetMail2OwnerObject()->GetEmailAddresses()->LoadFromString("Owner <owner@example.org>");
        server->SetThankYouPage(eThankYouPageURL, "http://www.example.com/thanks.html");
        server->SetConfirmationPage(1);
        server->SetConfirmPageTemplate("<html><body><p>%email% %size%</p>"
                                       "<p>%_bvn_confirm_button_% %_bvn_edit_button_%</p></body></html>");
    });
    const QByteArray saved = DesignerFileBytes(path);
    ASSERT_TRUE(saved.contains("bvn_confirm_edit"));

    // Opened and closed at once, then opened, previewed and closed: the
    // preview writes the confirmation page too, whose image buttons have no
    // pictures yet.
    for (const bool preview : {false, true}) {
        SCOPED_TRACE(preview ? "previewed" : "closed at once");
        BvnTestPrompts().Reset();
        BvnTestOpener().Reset();
        ASSERT_TRUE(Start({path}));
        EXPECT_FALSE(Doc()->IsChangedSinceSave());
        if (preview) {
            QAction* command = Frame()->GetCommandAction(CMainFrame::ID_PREVIEW);
            ASSERT_TRUE(command->isEnabled());
            command->trigger();
            Settle();
            EXPECT_EQ(BvnTestOpener().Records().size(), 1) << "the preview shown";
        }
        EXPECT_TRUE(Frame()->close());
        EXPECT_EQ(DesignerMessages(), QStringList{});
        app.reset();
        EXPECT_EQ(DesignerFileBytes(path), saved);
    }
}

// A project of an earlier run, never shown in the designer (no page on the
// canvas, no step seen): opened, every step made after the first paint as
// the designer does, and closed, it asks nothing and stays as it was.
TEST_F(DesignerWindowTest, AnOlderProjectOpenedAndClosedUntouchedAsksNothingAndStaysAsItWas)
{
    const QString path = dir.filePath("contact.zqt");
    ASSERT_TRUE(QFile::copy(QStringLiteral(BVN_APPCORE_TEST_DATA "/project_corpus/v1.31.zqt"), path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    const QByteArray saved = DesignerFileBytes(path);
    ASSERT_TRUE(Start({path}));
    CQuillworksView* view = WizardView();
    ASSERT_NE(view, nullptr);
    CurrentPage()->repaint();
    for (int turn = 0; turn < 100 && view->HasPagesToCreate(); ++turn)
        QApplication::processEvents();
    EXPECT_FALSE(view->HasPagesToCreate());
    Picture("older-project-opened");
    EXPECT_FALSE(Doc()->IsChangedSinceSave());
    EXPECT_TRUE(Frame()->close());
    EXPECT_EQ(DesignerMessages(), QStringList{});
    app.reset();
    EXPECT_EQ(DesignerFileBytes(path), saved);
}

namespace {
// What a screen reader gets of one object of the designer's tree.
struct SAccessibleSeen
{
    QAccessible::Role role;
    QString name;
    QAccessible::State state;
    QObject* object;
    QAccessibleInterface* parent;
};

void WalkAccessible(QAccessibleInterface* node, QAccessibleInterface* parent, QList<SAccessibleSeen>& seen)
{
    if (!node || !node->isValid() || seen.size() > 20000)
        return;
    seen.append({node->role(), node->text(QAccessible::Name), node->state(), node->object(), parent});
    for (int i = 0; i < node->childCount(); ++i)
        WalkAccessible(node->child(i), node, seen);
}
} // namespace

TEST_F(DesignerWindowTest, AScreenReaderHearsNamedStepsCanvasAndButtonsAndNothingOfHiddenPages)
{
    ASSERT_TRUE(Start());
    Request(WM_SWITCHVIEWMODE, 2);
    ASSERT_TRUE(Sequencer()->GoToPage(CQuilletPageContainer::kDrawFormIndex));
    Settle();
    Picture("accessible-draw-step");
    QList<SAccessibleSeen> seen;
    WalkAccessible(QAccessible::queryAccessibleInterface(Frame()), nullptr, seen);
    ASSERT_GT(seen.size(), 20);

    // The step list: a list of the enabled steps by their labels, the shown
    // one selected.
    const auto steps = std::find_if(seen.begin(), seen.end(), [](const SAccessibleSeen& node) {
        return node.role == QAccessible::List && node.name == "Steps";
    });
    ASSERT_NE(steps, seen.end());
    QStringList labels;
    QStringList selected;
    for (const SAccessibleSeen& node : seen) {
        if (node.parent && node.parent->object() == steps->object) {
            EXPECT_EQ(node.role, QAccessible::ListItem) << node.name.toStdString();
            labels << node.name;
            if (node.state.selected)
                selected << node.name;
        }
    }
    EXPECT_GE(labels.size(), 6) << labels.join(" | ").toStdString();
    EXPECT_TRUE(labels.contains("Draw the Form")) << labels.join(" | ").toStdString();
    EXPECT_EQ(selected, QStringList{"Draw the Form"});

    // The canvas, and the main area showing the step by its title.
    EXPECT_EQ(std::count_if(seen.begin(), seen.end(),
                            [](const SAccessibleSeen& node) {
                                return node.role == QAccessible::Canvas && node.name == "Form" &&
                                       !node.state.invisible;
                            }),
              1);
    QAccessibleInterface* page = QAccessible::queryAccessibleInterface(CurrentPage());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->role(), QAccessible::Pane);
    EXPECT_EQ(page->text(QAccessible::Name), "Draw the Form");

    // Every button of the step by a name, the quick-set arrows too (shown
    // or not: the quick sets of the test have no entries), and the tool
    // bar's buttons by the commands' names.
    QStringList quickSets;
    for (QAbstractButton* button : CurrentPage()->findChildren<QAbstractButton*>()) {
        const QString name = QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name);
        EXPECT_FALSE(name.isEmpty()) << button->objectName().toStdString();
        if (name.startsWith("Quick sets: "))
            quickSets << name.mid(12);
    }
    EXPECT_TRUE(quickSets.contains("Textbox")) << quickSets.join(" | ").toStdString();
    EXPECT_GE(quickSets.size(), 4) << quickSets.join(" | ").toStdString();
    for (const char* command : {"New", "Open", "Save", "Preview"}) {
        EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [command](const SAccessibleSeen& node) {
            return node.role == QAccessible::Button && node.name == command;
        })) << command;
    }

    // What shows has a name without a tab's accelerator or padding, and no
    // nameless dialog or filler stands in the way; what does not show is
    // said to be invisible.
    QStringList nameless;
    QStringList padded;
    QStringList showing;
    for (const SAccessibleSeen& node : seen) {
        auto* widget = qobject_cast<QWidget*>(node.object);
        if (widget && !widget->isVisible() && !node.state.invisible)
            showing << QString::number(node.role) + " " + node.name + " " +
                           (widget ? QString::fromLatin1(widget->metaObject()->className()) + " " +
                                         widget->objectName()
                                   : QString());
        if (node.state.invisible)
            continue;
        if (node.name != node.name.trimmed() || node.name.contains(u'\t'))
            padded << node.name;
        const bool needsName = node.role == QAccessible::Button || node.role == QAccessible::PageTab ||
                               node.role == QAccessible::Dialog || node.role == QAccessible::List ||
                               node.role == QAccessible::ListItem || node.role == QAccessible::Canvas ||
                               node.role == QAccessible::PropertyPage;
        if (needsName && node.name.isEmpty())
            nameless << QString::number(node.role) + " " + (widget ? widget->objectName() : QString());
    }
    EXPECT_EQ(nameless, QStringList{});
    EXPECT_EQ(padded, QStringList{});
    EXPECT_EQ(showing.size(), 0) << showing.mid(0, 20).join("\n").toStdString();
    // The steps not shown are not reached at all; asked for, they are
    // invisible.
    QStringList reached;
    for (int index = 0; index < Sequencer()->GetPageCount(); ++index) {
        auto* hidden = dynamic_cast<QWidget*>(Sequencer()->GetPage(index));
        if (!hidden || hidden == CurrentPage())
            continue;
        EXPECT_TRUE(QAccessible::queryAccessibleInterface(hidden)->state().invisible) << index;
        for (const SAccessibleSeen& node : seen) {
            auto* widget = qobject_cast<QWidget*>(node.object);
            if (widget && (widget == hidden || hidden->isAncestorOf(widget)))
                reached << QString::number(index) + " " + node.name;
        }
    }
    EXPECT_EQ(reached.size(), 0) << reached.mid(0, 20).join("\n").toStdString();
}

TEST_F(DesignerStartUpTest, AMaximisedWindowStaysMaximisedWhenTheHTMLEditorReplacesItsNativeWindow)
{
    ASSERT_TRUE(Start());
    const QRect area = Frame()->screen()->availableGeometry();
    const QRect normal(area.left() + 120, area.top() + 90, 1000, 700);
    Frame()->setGeometry(normal);
    Settle();
    Frame()->showMaximized();
    Settle();
    ASSERT_TRUE(Frame()->isMaximized());

    // The first HTML editor shows: the step of the form mail.
    Request(WM_SWITCHVIEWMODE, 2);
    Doc()->GetFormData()->GetServerSideData()->SetFormProcessingOptions(0, 1, 0, 0);
    const WId native = Frame()->winId();
    ASSERT_TRUE(Sequencer()->GoToPage(CQuilletPageContainer::kFormMailIndex));
    Settle();
    auto* html = CurrentPage()->findChild<CXHTMLEditor*>();
    ASSERT_NE(html, nullptr);
    ASSERT_TRUE(html->isVisible());
    // Its engine draws through the graphics card, for which Qt replaces the
    // window's native window; the new one comes up as the window manager
    // maps it, not maximised. Offscreen, where Qt keeps the native window,
    // the replacement is announced as Qt announces it.
    if (Frame()->winId() == native) {
        QPlatformSurfaceEvent replaced(QPlatformSurfaceEvent::SurfaceAboutToBeDestroyed);
        QApplication::sendEvent(Frame(), &replaced);
    }
    Frame()->windowHandle()->setWindowStates(Qt::WindowNoState);
    Settle();
    EXPECT_TRUE(Frame()->isMaximized());
    Picture("maximised-with-html-editor");

    // What the user sees is what is kept, and comes back at the next start.
    EXPECT_TRUE(Frame()->close());
    QString written;
    CQletConfigControl().GetUserSettingValue(CQuillworksApp::kWindowPosSetting, written);
    EXPECT_EQ(written,
              QString::asprintf("left=%d top=%d right=%d bottom=%d maximized=1", normal.left(), normal.top(),
                                normal.left() + normal.width(), normal.top() + normal.height()));
    app.reset();
    ASSERT_TRUE(Start());
    EXPECT_TRUE(Frame()->isMaximized());
    Frame()->showNormal();
    Settle();
    EXPECT_EQ(Frame()->geometry(), normal);
}

namespace {
// The drawing step of a saved project, edited with the designer's own keys,
// mouse and buttons; each save is read back as the file the user gets.
// A data file ticked in a project whose "Form to File" step was never shown,
// the step list then jumping past the step to "Take the Code!": the
// generated processor stores the fields the step offers as saved, and the
// owner is warned of no change she never made.
TEST_F(DesignerWindowTest, ADataFileTickedWithItsStepSkippedInTheStepListStoresTheSubmission)
{
    WriteInstalledAppSettings();
    unseenSteps = {CQuilletPageContainer::kSaveData2FileIndex};
    const QString path = WriteProject("contact.zqt", "contact", false, true, [](CFormData& form) {
        form.SetSeverSideProcessingReqd(1);
        form.GetServerSideData()->SetFormProcessingOptions(0, 0, 0, 0);
        genfixtures::AddTextBox(&form, "name", "Name", 150, 60);
        genfixtures::AddButton(&form, eSubmitButton, "Submit", "Send", 150, 120);
    });
    ASSERT_TRUE(Start({path}));
    ASSERT_TRUE(ClickStep(CQuilletPageContainer::kProcessingOptionsIndex));
    auto* dataFile =
        CurrentPage()->findChild<QCheckBox*>(QString::number(CProcPageGeneral::IDC_CHECK_DATA_FILE));
    ASSERT_NE(dataFile, nullptr);
    ASSERT_FALSE(dataFile->isChecked());
    QTest::mouseClick(dataFile, Qt::LeftButton, {}, QPoint(6, dataFile->height() / 2));
    ASSERT_TRUE(dataFile->isChecked());
    ASSERT_TRUE(ClickStep(CQuilletPageContainer::kTakeTheCodeIndex));
    ASSERT_TRUE(Doc()->GetFormData()->GetServerSideData()->IsSave2FileEnabled());
    Picture("datafile-step-skipped");

    const QString out = dir.filePath("site");
    CServerInstallSettings install;
    QString warnings;
    const QString errors = e2e::GenerateForm(Doc()->GetFormData(), &install, out, 1, &warnings);
    ASSERT_TRUE(errors.isEmpty()) << errors.toStdString();
    EXPECT_FALSE(warnings.contains("'Form to File'")) << warnings.toStdString();

    e2e::CPhpServer server(out, dir.path());
    const QString started = server.Start();
    ASSERT_TRUE(started.isEmpty()) << started.toStdString();
    const e2e::SHttpResponse page = e2e::HttpRequest(server.Port(), "GET", "/contact.php");
    ASSERT_EQ(page.status, 200) << server.Log();
    const auto fields =
        e2e::FilledFields(e2e::ParseForm(page.Text()), {{"name", "Ann Lee"}, {"email", "ann@example.org"}});
    const e2e::SHttpResponse done =
        e2e::HttpRequest(server.Port(), "POST", "/contact.php",
                         {{"Content-Type", "application/x-www-form-urlencoded"}}, e2e::FormBody(fields));
    ASSERT_EQ(done.status, 200) << done.Text().left(2000).toStdString() << server.Log();

    QList<QStringList> rows;
    QDirIterator files(out, {QStringLiteral("*.csv")}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext())
        rows += e2e::ParseCsv(QString::fromUtf8(DesignerFileBytes(files.next())));
    ASSERT_EQ(rows.size(), 2) << server.Log();
    const qsizetype name = rows[0].indexOf("name");
    const qsizetype email = rows[0].indexOf("email");
    ASSERT_GE(name, 0) << rows[0].join(',').toStdString();
    ASSERT_GE(email, 0) << rows[0].join(',').toStdString();
    EXPECT_EQ(rows[1].value(name), "Ann Lee");
    EXPECT_EQ(rows[1].value(email), "ann@example.org");
}

// As root no browser starts and no file manager is there: the output
// folder's button says at once in the status bar that the folder is being
// opened, and the desktop's failure is told with the folder to open by hand;
// the status bar then shows what it showed before.
TEST_F(DesignerWindowTest, OpeningTheOutputFolderShowsAtOnceAndItsFailureIsToldWithTheFolder)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root is sure to find no desktop program that opens a folder";
    WriteInstalledAppSettings();
    // A form without server-side processing: its code is generated in the
    // generation step.
    const QString path = WriteProject("open.zqt", "open", false, true,
                                      [](CFormData& form) { form.SetSeverSideProcessingReqd(0); });
    ASSERT_TRUE(Start({path}));
    Frame()->resize(1000, 760);
    Settle();
    QTemporaryDir output;
    ASSERT_NO_FATAL_FAILURE(GenerateInTheGenerateStep(output.path()));
    ASSERT_EQ(DesignerMessages(), QStringList{"Code generated successfully!"});

    // The desktop's own opener, as the program has it.
    IOpener* recording = BvnSetOpener(nullptr);
    const auto restore = qScopeGuard([recording] { BvnSetOpener(recording); });
    QStatusBar* bar = Frame()->statusBar();
    const QString before = bar->currentMessage();
    BvnTestPrompts().Reset();
    BvnTestPrompts().QueueButton(IDOK);
    QTest::mouseClick(
        CurrentPage()->findChild<QPushButton*>(QString::number(CPageGenerateCodeEx::IDC_BUTTON_OPEN_FOLDER)),
        Qt::LeftButton);
    EXPECT_EQ(bar->currentMessage(), QString::fromLatin1(COpener::kOpeningText).arg(output.path()));
    Picture("opening-output-folder");
    // Bounded only so that a hang is told.
    ASSERT_TRUE(QTest::qWaitFor([] { return !DesignerMessages().isEmpty(); }, 120000)) << "no answer";
    EXPECT_EQ(DesignerMessages(),
              QStringList{QString::fromLatin1(COpener::kNotOpenedFileText).arg(output.path())});
    EXPECT_EQ(bar->currentMessage(), before);
}

// The status bar reads "Ready" whenever no passing message covers it: a
// tip shown and gone (as a control's or menu entry's tip goes once the
// mouse leaves it) leaves no empty bar.
TEST_F(DesignerWindowTest, TheStatusBarReadsReadyAgainOnceAPassingMessageGoes)
{
    ASSERT_TRUE(Start({WriteProject("ready.zqt", "ready")}));
    auto* idle = Frame()->statusBar()->findChild<QLabel*>(QString::number(CMainFrame::IDS_IDLE_MESSAGE));
    ASSERT_NE(idle, nullptr);
    EXPECT_EQ(idle->text(), "Ready");
    EXPECT_TRUE(idle->isVisible());
    for (const QString& text : {QStringLiteral("Saves the project"), QString()}) {
        QStatusTipEvent tip(text);
        QApplication::sendEvent(Frame(), &tip);
        EXPECT_EQ(Frame()->statusBar()->currentMessage(), text);
        EXPECT_EQ(idle->isVisible(), text.isEmpty()) << text.toStdString();
    }
}

class DesignerUndoTest : public DesignerTest
{
protected:
    void OpenTheDrawStep()
    {
        WalkToTheDrawStep();
        draw = dynamic_cast<CPageVisualCanvasDesk2*>(CurrentPage());
        ASSERT_NE(draw, nullptr);
        // The "Pages & Sections" tab, whose buttons the walk presses.
        CTabbedsheet* sheet = draw->GetBarSheet();
        sheet->GetTabBar()->setCurrentIndex(sheet->GetPageCount() - 1);
        Settle();
        Canvas()->setFocus();
    }
    CCanvasDesk* Canvas() const { return draw->GetCanvas(); }
    // The project's text box where a user would have drawn it.
    static void PlaceTheBox(CFormData& form)
    {
        form.GetElementContainer()->GetElementByName("email")->SetElementRect(20, 20, 140, 42);
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(Canvas(), key, modifiers);
        Settle();
    }
    QByteArray Save()
    {
        QTest::keyClick(Frame(), Qt::Key_S, Qt::ControlModifier);
        Settle();
        return DesignerFileBytes(Doc()->GetPathName());
    }
    void Click(QWidget* widget, Qt::KeyboardModifiers modifiers = {})
    {
        ASSERT_NE(widget, nullptr);
        QTest::mouseClick(widget, Qt::LeftButton, modifiers, widget->rect().center());
        Settle();
    }
    QWidget* PaletteButton(int id) const
    {
        return draw->GetPalette()->findChild<QWidget*>(QString::number(id));
    }
    QWidget* PagesButton(int id) const
    {
        return draw->GetPagesBar()->findChild<QWidget*>(QString::number(id));
    }
    // New Page, its box closed with OK: a page with the widgets it offers.
    void AddPage()
    {
        BvnTestPrompts().QueueDialog([](QDialog* dialog) {
            QTest::mouseClick(dialog->findChild<QPushButton*>(QString::number(IDOK)), Qt::LeftButton);
        });
        Click(PagesButton(CPageTopPagesBar::IDC_BUTTON_NEW_PAGE));
    }
    // File > New, then File > Open of the project: its pages read again
    // from the file, and the drawing step entered.
    void OpenAgain(const QString& path)
    {
        QTest::keyClick(Frame(), Qt::Key_N, Qt::ControlModifier);
        Settle();
        BvnTestPrompts().QueuePath(path);
        QTest::keyClick(Frame(), Qt::Key_O, Qt::ControlModifier);
        Settle();
        ASSERT_EQ(Doc()->GetPathName(), path);
        ASSERT_NO_FATAL_FAILURE(OpenTheDrawStep());
    }
    // A group from the palette's button, named in its dialog, with the
    // dialog's own items unless others are given. With renamed, a name the
    // dialog refuses (another element has it) is cleared and OK pressed
    // again, which has the designer name the group; renamed tells whether
    // that happened. Without it, a refused name leaves the dialog open.
    void AddGroup(int button, const QString& name, const QString& items = QString(), bool* renamed = nullptr)
    {
        if (renamed)
            *renamed = false;
        BvnTestPrompts().QueueDialog([name, items, renamed](QDialog* dialog) {
            auto* edit = dialog->findChild<CXEdit*>(QString::number(CDlgAddGroupItems::IDC_EDIT_NAME));
            ASSERT_NE(edit, nullptr);
            auto* ok = dialog->findChild<QPushButton*>(QString::number(IDOK));
            edit->setFocus();
            edit->selectAll();
            QTest::keyClicks(edit, name);
            if (!items.isEmpty())
                dialog->findChild<CXMultiLineEdit*>(QString::number(CDlgAddGroupItems::IDC_EDIT_ITEMS))
                    ->SetMultiLineText(items);
            QTest::mouseClick(ok, Qt::LeftButton);
            if (renamed && dialog->isVisible()) {
                *renamed = true;
                edit->setFocus();
                edit->selectAll();
                QTest::keyClick(edit, Qt::Key_Delete);
                QTest::mouseClick(ok, Qt::LeftButton);
            }
        });
        Click(PaletteButton(button));
        EXPECT_EQ(BvnTestPrompts().PendingAnswers(), 0);
    }
    QStringList ElementNames() const
    {
        QStringList names;
        CFormElementContainer* elements = Doc()->GetFormData()->GetElementContainer();
        for (int i = 0; i < elements->GetElementCount(); ++i)
            names.append(elements->GetElementAt(i)->GetName());
        return names;
    }
    // The property box shown, null when none is.
    static QDialog* OpenBox()
    {
        QDialog* box = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible() && qobject_cast<QDialog*>(top))
                box = static_cast<QDialog*>(top);
        return box;
    }
    // The centre of an object of the shown page in the canvas's viewport;
    // false when it is scrolled out of sight.
    bool CentreOf(CDiagramEntity* object, QPoint& client) const
    {
        const CRect rect = object->GetRect();
        client =
            Canvas()->PageToClient(QPoint(int(rect.left + rect.right) / 2, int(rect.top + rect.bottom) / 2));
        return Canvas()->viewport()->rect().adjusted(4, 4, -4, -4).contains(client);
    }
    // The canvas turned with the mouse wheel until the object's centre is
    // in sight; false when it never comes.
    bool ScrollToSee(CDiagramEntity* object, QPoint& client) const
    {
        QWidget* viewport = Canvas()->viewport();
        for (int turn = 0; turn < 60 && !CentreOf(object, client); ++turn) {
            const QPoint at = viewport->rect().center();
            QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(),
                              QPoint(0, client.y() > at.y() ? -120 : 120), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(viewport, &wheel);
            Settle();
        }
        return CentreOf(object, client);
    }
    // A point of a section's band that no other object covers, in the
    // viewport; false when there is none in sight.
    bool FreePlaceOf(CDiagramEntity* section, QPoint& client) const
    {
        const CRect band = section->GetRect();
        for (int y = int(band.top) + 3; y < int(band.bottom) - 2; y += 4)
            for (int x = 8; x < Canvas()->GetCanvasWidth() - 8; x += 12) {
                bool covered = false;
                for (int i = 0; i < Canvas()->GetObjectCount() && !covered; ++i) {
                    CDiagramEntity* other = Canvas()->GetObjectAt(i);
                    const CRect r = other->GetRect();
                    covered = other != section && x >= r.left - 6 && x <= r.right + 6 && y >= r.top - 6 &&
                              y <= r.bottom + 6;
                }
                client = Canvas()->PageToClient(QPoint(x, y));
                if (!covered && Canvas()->viewport()->rect().adjusted(4, 4, -4, -4).contains(client))
                    return true;
            }
        return false;
    }

    // A key pressed where the program left the keys (on the window when no
    // control holds them); the focus is never moved first.
    void KeyWhereTheFocusIs(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        // A closed dialog gives the activation back to the main window, as
        // a window manager does (the offscreen platform leaves none active).
        if (!QApplication::activeWindow()) {
            Frame()->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(Frame()));
        }
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : Frame(), key, modifiers);
        Settle();
    }
    // The control with the keys, as a message tells it.
    static std::string FocusName()
    {
        const QWidget* focus = QApplication::focusWidget();
        return focus ? QStringLiteral("%1 %2")
                           .arg(focus->metaObject()->className(), focus->objectName())
                           .toStdString()
                     : std::string("nothing");
    }
    // The button of the tool bar on tab, that tab shown by a click on it.
    QWidget* BarButton(int tab, unsigned id)
    {
        QTabBar* tabs = draw->GetBarSheet()->GetTabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center());
        Settle();
        return draw->GetBarSheet()->GetPage(tab)->findChild<QWidget*>(QString::number(id));
    }

    CPageVisualCanvasDesk2* draw = nullptr;
};

// The seeds CI walks, and how many commands each; a long walk goes on
// where a fault showed only after many commands.
constexpr unsigned kWalkSteps = 200;
constexpr unsigned kLongWalkSteps = 400;

class DesignerEditWalkTest : public DesignerUndoTest, public ::testing::WithParamInterface<unsigned>
{
protected:
    void Walk(unsigned seed, unsigned steps);
    // The walk of the instance's seed, or of BVN_EDIT_WALK_SEED and
    // BVN_EDIT_WALK_STEPS where they are set.
    void WalkTheSeed(unsigned steps)
    {
        const auto setting = [](const char* name) {
            bool ok = false;
            const unsigned value = qEnvironmentVariable(name).toUInt(&ok);
            return ok ? std::optional<unsigned>(value) : std::nullopt;
        };
        Walk(setting("BVN_EDIT_WALK_SEED").value_or(GetParam()),
             setting("BVN_EDIT_WALK_STEPS").value_or(steps));
    }
};
class DesignerLongEditWalkTest : public DesignerEditWalkTest
{
};
} // namespace

// A radio group and a check box group placed from the palette, every object
// selected with Ctrl+A, deleted and brought back with Ctrl+Z: each group is
// in the document once, under its own name, and the project saves as it did
// before the deletion, also after a redo and another undo; File > New, the
// project opened again and the program's end free the document once.
TEST_F(DesignerUndoTest, AnUndoneDeletionOfGroupsSavesAsBeforeAndTheDocumentIsFreedOnce)
{
    const QString path = WriteProject("groups.zqt", "groups", false, false, PlaceTheBox);
    ASSERT_TRUE(Start({path}));
    ASSERT_NO_FATAL_FAILURE(OpenTheDrawStep());
    AddGroup(CDlgElementButtons::IDC_BUTTON_RADIO, "g1");
    AddGroup(CDlgElementButtons::IDC_BUTTON_CHKGROUP, "extras", "Milk\nSugar\nLemon\n");
    const QStringList names = ElementNames();
    ASSERT_EQ(names.count("g1"), 1) << names.join(' ').toStdString();
    ASSERT_EQ(names.count("extras"), 1) << names.join(' ').toStdString();
    const int objects = Canvas()->GetObjectCount();
    ASSERT_GE(objects, 6);
    const QByteArray saved = Save();
    Picture("groups-placed");

    const struct
    {
        const char* what;
        std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys;
    } rounds[] = {
        {"Ctrl+A, Delete, Ctrl+Z",
         {{Qt::Key_A, Qt::ControlModifier}, {Qt::Key_Delete, {}}, {Qt::Key_Z, Qt::ControlModifier}}},
        {"then Ctrl+Y, Ctrl+Z", {{Qt::Key_Y, Qt::ControlModifier}, {Qt::Key_Z, Qt::ControlModifier}}},
        {"Ctrl+A, Ctrl+X, Ctrl+Z",
         {{Qt::Key_A, Qt::ControlModifier},
          {Qt::Key_X, Qt::ControlModifier},
          {Qt::Key_Z, Qt::ControlModifier}}},
    };
    for (const auto& round : rounds) {
        SCOPED_TRACE(round.what);
        for (const auto& [key, modifiers] : round.keys)
            Key(key, modifiers);
        EXPECT_EQ(Canvas()->GetObjectCount(), objects);
        EXPECT_EQ(ElementNames(), names);
        EXPECT_EQ(Save(), saved);
    }
    Picture("groups-back");

    // File > New, then the project opened again: freed and read whole.
    QTest::keyClick(Frame(), Qt::Key_N, Qt::ControlModifier);
    Settle();
    EXPECT_EQ(DesignerMessages(), QStringList{});
    BvnTestPrompts().QueuePath(path);
    QTest::keyClick(Frame(), Qt::Key_O, Qt::ControlModifier);
    Settle();
    ASSERT_EQ(Doc()->GetPathName(), path);
    EXPECT_EQ(ElementNames(), names);
    EXPECT_EQ(DesignerFileBytes(path), saved);
    EXPECT_TRUE(Frame()->close());
    EXPECT_EQ(DesignerMessages(), QStringList{});
    app.reset();
}

// A page read with stacking numbers of its own, with gaps, and an element or
// a group placed on top of it from the palette: the save numbers the page
// anew, and once the placing is taken back with Ctrl+Z the project saves as
// it did before, whatever the save in between wrote; Ctrl+Y brings the save
// with the element back.
TEST_F(DesignerUndoTest, AnUndoneElementOnTopSavesThePageAsItWasRead)
{
    const struct
    {
        const char* what;
        std::function<void()> add;
    } adds[] = {
        {"a text box", [this] { Click(PaletteButton(CDlgElementButtons::IDC_BUTTON_TEXTBOX)); }},
        {"a radio group", [this] { AddGroup(CDlgElementButtons::IDC_BUTTON_RADIO, "g1", "Yes\nNo\n"); }},
    };
    for (const auto& add : adds) {
        SCOPED_TRACE(add.what);
        const QString path = WriteProject("stacked.zqt", "stacked", false, false, [](CFormData& form) {
            PlaceTheBox(form);
            auto* phone = new CTextBox;
            phone->SetName("phone");
            form.GetElementContainer()->AddElement(phone);
            phone->SetElementRect(20, 60, 140, 82);
            phone->GetElementRectPtr()->SetZorder(9);
            form.GetElementContainer()->GetElementByName("email")->GetElementRectPtr()->SetZorder(5);
        });
        ASSERT_TRUE(Start({path}));
        ASSERT_NO_FATAL_FAILURE(OpenTheDrawStep());
        const QByteArray read = Save();
        const int objects = Canvas()->GetObjectCount();
        add.add();
        ASSERT_GT(Canvas()->GetObjectCount(), objects);
        const QByteArray added = Save();
        EXPECT_NE(added, read);
        Key(Qt::Key_Z, Qt::ControlModifier);
        ASSERT_EQ(Canvas()->GetObjectCount(), objects);
        EXPECT_EQ(Save(), read);
        Key(Qt::Key_Y, Qt::ControlModifier);
        EXPECT_GT(Canvas()->GetObjectCount(), objects);
        EXPECT_EQ(Save(), added);
        Key(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(Save(), read);
        EXPECT_TRUE(Frame()->close());
        app.reset();
    }
}

// Three text boxes, two of them side by side on one line: one of the pair
// deleted, the one below dragged above the pair, each step saved, then both
// taken back with Ctrl+Z. The elements come back where they stood, and the
// project saves as it did before, its elements in the order they were in,
// however the saves in between ordered them; Ctrl+Y twice gives the save
// after the drag back.
TEST_F(DesignerUndoTest, AnUndoneDeletionSavesElementsOnOneLineInTheirOrder)
{
    const QString path = WriteProject("line.zqt", "line", false, false, [](CFormData& form) {
        PlaceTheBox(form);
        const struct
        {
            const char* name;
            int left, top;
        } boxes[] = {{"phone", 150, 20}, {"city", 290, 100}};
        for (const auto& place : boxes) {
            auto* box = new CTextBox;
            box->SetName(place.name);
            form.GetElementContainer()->AddElement(box);
            box->SetElementRect(place.left, place.top, place.left + 120, place.top + 22);
        }
    });
    ASSERT_TRUE(Start({path}));
    ASSERT_NO_FATAL_FAILURE(OpenTheDrawStep());
    const auto object = [this](const QString& name) -> CDiagramEntity* {
        for (int i = 0; i < Canvas()->GetObjectCount(); ++i)
            if (auto* visual = dynamic_cast<CVisualFormElement*>(Canvas()->GetObjectAt(i));
                visual && visual->GetFormElement() && visual->GetFormElement()->GetName() == name)
                return visual;
        return nullptr;
    };
    const QByteArray read = Save();
    const QStringList names = ElementNames();

    QPoint client;
    ASSERT_TRUE(ScrollToSee(object("phone"), client));
    QTest::mouseClick(Canvas()->viewport(), Qt::LeftButton, {}, client);
    Settle();
    Key(Qt::Key_Delete);
    ASSERT_EQ(object("phone"), nullptr);
    Save();
    ASSERT_TRUE(ScrollToSee(object("city"), client));
    QWidget* viewport = Canvas()->viewport();
    const QPoint to = client - QPoint(0, Canvas()->PageToClient(QPoint(0, 95)).y() -
                                             Canvas()->PageToClient(QPoint(0, 0)).y());
    QTest::mousePress(viewport, Qt::LeftButton, {}, client);
    QTest::mouseMove(viewport, (client + to) / 2);
    QTest::mouseMove(viewport, to);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
    Settle();
    CFormElement* city = Doc()->GetFormData()->GetElementContainer()->GetElementByName("city");
    ASSERT_LT(city->GetElementRect().GetBottom(), 42);
    const QByteArray dragged = Save();
    Picture("line-dragged");

    Key(Qt::Key_Z, Qt::ControlModifier);
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(city->GetElementRect().GetTop(), 100);
    ASSERT_NE(object("phone"), nullptr);
    const QByteArray undone = Save();
    EXPECT_EQ(ElementNames(), names);
    EXPECT_EQ(undone, read) << FirstDifference(undone, read);
    Key(Qt::Key_Y, Qt::ControlModifier);
    Key(Qt::Key_Y, Qt::ControlModifier);
    const QByteArray redone = Save();
    EXPECT_EQ(redone, dragged) << FirstDifference(redone, dragged);
    EXPECT_TRUE(Frame()->close());
    app.reset();
}

// A label out of sight below the text box, every object selected and made
// a pixel wider, the project saved: the step left with Back and entered
// again with Next (which measures every text the canvas has not painted
// since it changed) saves the same file.
TEST_F(DesignerUndoTest, ATextOutOfSightSavesItsPlaceAsAfterBackAndNext)
{
    const QString path = WriteProject("unseen.zqt", "unseen", false, false, [](CFormData& form) {
        PlaceTheBox(form);
        form.GetPageContainer()->GetCreatePage(0)->SetPageSize(600, 2000);
        auto* note = new CFieldLabel;
        note->SetName("note");
        form.GetElementContainer()->AddElement(note);
        note->SetElementRect(20, 1800, 150, 1819);
        note->SetText("Note");
        note->NotePlaceMeasured(form.GetFormStyle2());
    });
    ASSERT_TRUE(Start({path}));
    ASSERT_NO_FATAL_FAILURE(OpenTheDrawStep());
    Save();
    CDiagramEntity* note = nullptr;
    for (int i = 0; i < Canvas()->GetObjectCount(); ++i)
        if (auto* visual = dynamic_cast<CVisualFormElement*>(Canvas()->GetObjectAt(i));
            visual && visual->GetFormElement() && visual->GetFormElement()->GetName() == "note")
            note = visual;
    ASSERT_NE(note, nullptr);
    QPoint client;
    ASSERT_FALSE(CentreOf(note, client)); // never painted

    Key(Qt::Key_A, Qt::ControlModifier);
    Key(Qt::Key_Right, Qt::ShiftModifier);
    const QByteArray widened = Save();
    Click(WizardView()->findChild<QPushButton*>(QString::number(CQuillworksView::IDC_BACK)));
    Click(WizardView()->findChild<QPushButton*>(QString::number(CQuillworksView::IDC_NEXT)));
    ASSERT_EQ(CurrentPage(), draw);
    const QByteArray again = Save();
    EXPECT_EQ(again, widened) << FirstDifference(again, widened);
    EXPECT_TRUE(Frame()->close());
    app.reset();
}

// The property box of each kind of object the canvas holds, opened as a
// user opens it (a click on the object and Ctrl+Return, the page's own box
// from the pages bar), its first field typed over or its choice changed,
// and closed: the save differs from the one before; Ctrl+Z gives that file
// back and the title the canvas shows, Ctrl+Y the file with the change.
// The boxes of the drawing step that open holding a default text have it
// selected where the keys enter them: "Untitled Page" of a new page, which
// the dialog opens on, and the items of a new radio group, which Tab enters
// from its name. What is typed replaces them in the project and its file.
TEST_F(DesignerUndoTest, TheDefaultTextsOfTheNewPageAndGroupBoxesAreTypedOver)
{
    const QString path = WriteProject("typed.zqt", "typed", false, false, PlaceTheBox);
    ASSERT_TRUE(Start({path}));
    ASSERT_NO_FATAL_FAILURE(OpenTheDrawStep());
    BvnTestPrompts().QueueDialog([](QDialog* dialog) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(dialog->isAncestorOf(focus));
        QTest::keyClicks(focus, "Second");
        QTest::keyClick(focus, Qt::Key_Return);
        if (dialog->isVisible())
            dialog->reject();
    });
    Click(PagesButton(CPageTopPagesBar::IDC_BUTTON_NEW_PAGE));
    ASSERT_EQ(Canvas()->GetPageCount(), 2);
    EXPECT_EQ(Doc()->GetFormData()->GetPageContainer()->GetPage(1)->GetPageTitle().toStdString(), "Second");

    BvnTestPrompts().QueueDialog([](QDialog* dialog) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(dialog->isAncestorOf(focus));
        QTest::keyClicks(focus, "colour");
        QTest::keyClick(focus, Qt::Key_Tab);
        for (const char* item : {"Red", "Green", "Blue"}) {
            QTest::keyClicks(QApplication::focusWidget(), item);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
        QTest::mouseClick(dialog->findChild<QPushButton*>(QString::number(IDOK)), Qt::LeftButton);
        if (dialog->isVisible())
            dialog->reject();
    });
    Click(PaletteButton(CDlgElementButtons::IDC_BUTTON_RADIO));
    CFormElement* group = Doc()->GetFormData()->GetElementContainer()->GetElementByName("colour");
    ASSERT_NE(group, nullptr);
    QStringList items;
    for (int i = 0; i < group->GetGroupItemArray()->GetCount(); ++i)
        items.append(group->GetGroupItemArray()->GetCaption(i));
    EXPECT_EQ(items.join(u'|').toStdString(), "Red|Green|Blue");

    const QByteArray saved = Save();
    EXPECT_TRUE(saved.contains("Second") && saved.contains("Blue"));
    EXPECT_FALSE(saved.contains("Untitled PageSecond") || saved.contains("Option 1"));
    Picture("typed-over-defaults");
}

TEST_F(DesignerUndoTest, EveryPropertyBoxIsOneUndoStepThatGivesTheFileBack)
{
    const QString path = WriteProject("boxes.zqt", "boxes", false, false, PlaceTheBox);
    ASSERT_TRUE(Start({path}));
    ASSERT_NO_FATAL_FAILURE(OpenTheDrawStep());
    AddGroup(CDlgElementButtons::IDC_BUTTON_RADIO, "g1", "Yes\nNo\n");
    // A second page with what the new page's dialog offers: its title box,
    // the previous and next buttons and its number; and a section on it.
    AddPage();
    ASSERT_EQ(Canvas()->GetPageCount(), 2);
    ASSERT_EQ(Canvas()->GetCurrentPageIndex(), 1);
    Click(PagesButton(CPageTopPagesBar::IDC_BUTTON_ADD_SECTION));
    Picture("property-boxes-page-2");

    const auto typeFirst = [](QDialog* box) {
        auto* field = qobject_cast<QLineEdit*>(box->focusWidget());
        if (!field)
            for (QLineEdit* edit : box->findChildren<QLineEdit*>())
                if (!field && edit->isVisible() && edit->isEnabled() && !edit->isReadOnly())
                    field = edit;
        ASSERT_NE(field, nullptr);
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, "Typed");
    };
    const auto ofKind = [](EElementType type) {
        return [type](CDiagramEntity* object) {
            auto* visual = dynamic_cast<CVisualFormElement*>(object);
            return visual && visual->GetFormElement() && visual->GetFormElement()->GetElementType() == type;
        };
    };
    const struct
    {
        const char* what;
        int page;
        // The object whose box is opened; none: the page's own box.
        std::function<bool(CDiagramEntity*)> object;
        std::function<void(QDialog*)> edit;
    } boxes[] = {
        {"a text box", 0, ofKind(eTextBox), typeFirst},
        {"a radio group's item", 0, ofKind(eRadioGroup), typeFirst},
        {"the page's title", 1, ofKind(eFormPageTitle), typeFirst},
        {"the page's number", 1, ofKind(eFormPageNumber), typeFirst},
        {"the next button", 1, ofKind(eNextButton), typeFirst},
        {"the previous button", 1, ofKind(ePrevButton), typeFirst},
        {"the section", 1,
         [](CDiagramEntity* object) { return dynamic_cast<CFormSection*>(object) != nullptr; },
         [](QDialog* box) {
             QRadioButton* other = nullptr;
             for (QRadioButton* radio : box->findChildren<QRadioButton*>())
                 if (!other && radio->isVisible() && !radio->isChecked())
                     other = radio;
             ASSERT_NE(other, nullptr);
             QTest::mouseClick(other, Qt::LeftButton, {}, QPoint(8, other->height() / 2));
         }},
        {"the page's settings",
         1,
         {},
         [](QDialog* box) {
             auto* title = box->findChild<QLineEdit*>(QString::number(IDC_PAGE_TITLE));
             ASSERT_NE(title, nullptr);
             title->setFocus();
             title->selectAll();
             QTest::keyClicks(title, "Typed");
         }},
    };
    for (const auto& row : boxes) {
        SCOPED_TRACE(row.what);
        while (Canvas()->GetCurrentPageIndex() != row.page)
            Click(draw->GetBottomBar()->findChild<QWidget*>(
                QString::number(Canvas()->GetCurrentPageIndex() < row.page ? CPageBottomBar::IDC_LINK_NEXT
                                                                           : CPageBottomBar::IDC_LINK_PREV)));
        Canvas()->setFocus();
        const QByteArray before = Save();
        const QStringList titles = {Canvas()->GetPageTitle(0), Canvas()->GetPageTitle(1)};
        if (row.object) {
            CDiagramEntity* object = nullptr;
            for (int i = 0; i < Canvas()->GetObjectCount() && !object; ++i)
                if (row.object(Canvas()->GetObjectAt(i)))
                    object = Canvas()->GetObjectAt(i);
            ASSERT_NE(object, nullptr);
            QPoint client;
            ASSERT_TRUE(dynamic_cast<CFormSection*>(object) ? FreePlaceOf(object, client)
                                                            : ScrollToSee(object, client));
            QTest::mouseClick(Canvas()->viewport(), Qt::LeftButton, {}, client);
            Settle();
            ASSERT_TRUE(object->IsSelected());
            ASSERT_EQ(Canvas()->GetCurrentContainer()->GetSelectCount(), 1);
            Key(Qt::Key_Return, Qt::ControlModifier);
        } else {
            Click(PagesButton(CPageTopPagesBar::IDC_BUTTON_PAGE_SETTINGS));
        }
        QDialog* box = OpenBox();
        ASSERT_NE(box, nullptr);
        const int undo = Canvas()->GetUndoCount();
        ASSERT_NO_FATAL_FAILURE(row.edit(box));
        QTest::mouseClick(box->findChild<QPushButton*>(QString::number(IDOK)), Qt::LeftButton);
        Settle();
        ASSERT_EQ(OpenBox(), nullptr);
        EXPECT_EQ(Canvas()->GetUndoCount(), undo + 1);
        Canvas()->setFocus();
        const QByteArray after = Save();
        EXPECT_NE(after, before);

        Key(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(Save(), before);
        EXPECT_EQ((QStringList{Canvas()->GetPageTitle(0), Canvas()->GetPageTitle(1)}), titles);
        Key(Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(Save(), after);
        Key(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(Save(), before);
    }
    EXPECT_EQ(DesignerMessages(), QStringList{});
    EXPECT_TRUE(Frame()->close());
    app.reset();
}

// A second page's title typed into the page's settings (the canvas paints
// it at once), the first page shown, then Ctrl+Z and Ctrl+Y there: each save
// gives the file of that place, the title's text place measured for the
// title it holds, though the canvas never painted it after the undo.
TEST_F(DesignerUndoTest, APageTitleTypedThenUndoneFromAnotherPageSavesThePlaceOfItsOwnText)
{
    const QString path = WriteProject("titled.zqt", "titled", false, false, PlaceTheBox);
    ASSERT_TRUE(Start({path}));
    ASSERT_NO_FATAL_FAILURE(OpenTheDrawStep());
    AddPage();
    ASSERT_EQ(Canvas()->GetCurrentPageIndex(), 1);
    CDiagramEntity* title = nullptr;
    for (int i = 0; i < Canvas()->GetObjectCount(); ++i)
        if (auto* visual = dynamic_cast<CVisualFormElement*>(Canvas()->GetObjectAt(i));
            visual && visual->GetFormElement() &&
            visual->GetFormElement()->GetElementType() == eFormPageTitle)
            title = visual;
    ASSERT_NE(title, nullptr);
    QPoint client;
    ASSERT_TRUE(CentreOf(title, client));
    Canvas()->setFocus();
    const QByteArray before = Save();

    Click(PagesButton(CPageTopPagesBar::IDC_BUTTON_PAGE_SETTINGS));
    QDialog* box = OpenBox();
    ASSERT_NE(box, nullptr);
    auto* typed = box->findChild<QLineEdit*>(QString::number(IDC_PAGE_TITLE));
    ASSERT_NE(typed, nullptr);
    typed->setFocus();
    typed->selectAll();
    QTest::keyClicks(typed, "Page 24");
    QTest::mouseClick(box->findChild<QPushButton*>(QString::number(IDOK)), Qt::LeftButton);
    Settle();
    ASSERT_EQ(OpenBox(), nullptr);
    Canvas()->setFocus();
    const QByteArray after = Save();
    ASSERT_NE(after, before);

    Click(draw->GetBottomBar()->findChild<QWidget*>(QString::number(CPageBottomBar::IDC_LINK_PREV)));
    ASSERT_EQ(Canvas()->GetCurrentPageIndex(), 0);
    Canvas()->setFocus();
    Key(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(Canvas()->GetCurrentPageIndex(), 0);
    const QByteArray undone = Save();
    EXPECT_EQ(undone, before) << FirstDifference(undone, before);
    Key(Qt::Key_Y, Qt::ControlModifier);
    const QByteArray redone = Save();
    EXPECT_EQ(redone, after) << FirstDifference(redone, after);
    EXPECT_EQ(DesignerMessages(), QStringList{});
    EXPECT_TRUE(Frame()->close());
    app.reset();
}

// On a paged form's first page with two sections and a text box, Ctrl+A,
// Ctrl+C, Ctrl+V put both sections' copies over the rows of the text box;
// moved with Ctrl+Right, deleted, and every step taken back with Ctrl+Z,
// the save is the one before the paste: each field where it stood, not at
// 0,0 (each selected section recorded the field it holds, the second with
// the rectangle the first had cleared).
TEST_F(DesignerUndoTest, TwoSectionsMovedOverOneFieldGiveItsPlaceBackOnUndo)
{
    const QString path = WriteProject("sections.zqt", "sections", false, false, PlaceTheBox);
    ASSERT_TRUE(Start({path}));
    ASSERT_NO_FATAL_FAILURE(OpenTheDrawStep());
    AddPage();
    Click(draw->GetBottomBar()->findChild<QWidget*>(QString::number(CPageBottomBar::IDC_LINK_PREV)));
    Click(PagesButton(CPageTopPagesBar::IDC_BUTTON_ADD_SECTION));
    Click(PagesButton(CPageTopPagesBar::IDC_BUTTON_ADD_SECTION));
    Click(PaletteButton(CDlgElementButtons::IDC_BUTTON_TEXTBOX));
    Canvas()->setFocus();
    const QByteArray before = Save();
    const int mark = Canvas()->GetUndoCount();
    Key(Qt::Key_A, Qt::ControlModifier);
    Key(Qt::Key_C, Qt::ControlModifier);
    Key(Qt::Key_V, Qt::ControlModifier);
    Key(Qt::Key_Right, Qt::ControlModifier);
    Key(Qt::Key_Delete);
    while (Canvas()->GetUndoCount() > mark)
        Key(Qt::Key_Z, Qt::ControlModifier);
    const QByteArray undone = Save();
    EXPECT_EQ(undone, before) << FirstDifference(undone, before);
    EXPECT_TRUE(Frame()->close());
    app.reset();
}

// A page read from the file holds its sections before its other objects,
// whatever their drawing layers (the page number's is below the sections').
// An element cut there, then its section or the whole page deleted: undone,
// each comes back where it stood, so the element is again between the same
// neighbours and the save is the one before the cut.
TEST_F(DesignerUndoTest, UndoneDeletionsOnAPageReadFromTheFileKeepItsStacking)
{
    for (const bool wholePage : {false, true}) {
        SCOPED_TRACE(wholePage ? "the page deleted" : "its section deleted");
        const QString path = WriteProject("stacking.zqt", "stacking", false, false, PlaceTheBox);
        ASSERT_TRUE(Start({path}));
        ASSERT_NO_FATAL_FAILURE(OpenTheDrawStep());
        AddPage();
        const int page = Canvas()->GetCurrentPageIndex();
        Click(PagesButton(CPageTopPagesBar::IDC_BUTTON_ADD_SECTION));
        for (int i = 0; i < 3; ++i)
            Click(PaletteButton(CDlgElementButtons::IDC_BUTTON_TEXTBOX));
        Save();
        ASSERT_NO_FATAL_FAILURE(OpenAgain(path));
        while (Canvas()->GetCurrentPageIndex() < page)
            Click(draw->GetBottomBar()->findChild<QWidget*>(QString::number(CPageBottomBar::IDC_LINK_NEXT)));
        ASSERT_EQ(Canvas()->GetCurrentPageIndex(), page);
        CDiagramEntity* section = nullptr;
        CDiagramEntity* field = nullptr;
        for (int i = 0; i < Canvas()->GetObjectCount(); ++i) {
            CDiagramEntity* object = Canvas()->GetObjectAt(i);
            if (!section && dynamic_cast<CFormSection*>(object))
                section = object;
            if (auto* visual = dynamic_cast<CVisualFormElement*>(object);
                !field && visual && dynamic_cast<CTextBox*>(visual->GetFormElement()))
                field = object;
        }
        ASSERT_NE(section, nullptr);
        ASSERT_NE(field, nullptr);
        ASSERT_EQ(Canvas()->GetObjectAt(0), section) << "the page is not as the file gives it";
        QPoint client;
        ASSERT_TRUE(ScrollToSee(field, client));
        QTest::mouseClick(Canvas()->viewport(), Qt::LeftButton, Qt::NoModifier, client);
        Settle();
        ASSERT_TRUE(field->IsSelected());
        const QByteArray before = Save();
        const int mark = Canvas()->GetUndoCount();
        Key(Qt::Key_X, Qt::ControlModifier);
        if (wholePage) {
            Click(PagesButton(CPageTopPagesBar::IDC_BUTTON_DELETE_PAGE));
        } else {
            ASSERT_TRUE(FreePlaceOf(section, client));
            QTest::mouseClick(Canvas()->viewport(), Qt::LeftButton, Qt::NoModifier, client);
            Settle();
            ASSERT_TRUE(section->IsSelected());
            Key(Qt::Key_Delete);
        }
        ASSERT_EQ(Canvas()->GetUndoCount(), mark + 2);
        Key(Qt::Key_Z, Qt::ControlModifier);
        Key(Qt::Key_Z, Qt::ControlModifier);
        const QByteArray undone = Save();
        EXPECT_EQ(undone, before) << FirstDifference(undone, before);
        EXPECT_TRUE(Frame()->close());
        app.reset();
    }
}

// A project whose pages list their elements (each element's page id its
// page's) but whose page list was never marked as drawn, as another program
// or a hand may write it; one element is on no page. The drawing step shows
// every page with its own elements (the element of no page on the first);
// deleting all of the first page's takes only those out of the form, and no
// page of the save names an element the form lacks.
TEST_F(DesignerUndoTest, PagesThatListTheirElementsAreDrawnAsListedThoughNeverMarkedDrawn)
{
    constexpr int kPages = 4;
    constexpr int kFields = 5;
    const QString path = WriteProject("listed.zqt", "listed", false, false, [](CFormData& form) {
        PlaceTheBox(form);
        CFormPageContainer* pages = form.GetPageContainer();
        for (int p = 0; p < kPages; ++p) {
            CFormPage* page = p == 0 ? pages->GetCreatePage(0) : new CFormPage;
            if (p > 0)
                pages->InsertPage(p, page);
            page->SetPageTitle(QStringLiteral("Page %1").arg(p + 1));
            for (int i = 0; i < kFields; ++i) {
                auto* box = new CTextBox;
                box->SetName(QStringLiteral("p%1f%2").arg(p + 1).arg(i + 1));
                form.GetElementContainer()->AddElement(box);
                box->SetElementRect(20, 60 + 30 * i, 140, 82 + 30 * i);
                page->AddElement(box);
            }
        }
        ASSERT_FALSE(pages->IsLoaded());
    });
    ASSERT_TRUE(Start({path}));
    ASSERT_NO_FATAL_FAILURE(OpenTheDrawStep());
    ASSERT_EQ(Canvas()->GetPageCount(), kPages);
    const auto shownNames = [this] {
        QStringList names;
        for (int i = 0; i < Canvas()->GetObjectCount(); ++i)
            if (auto* visual = dynamic_cast<CVisualFormElement*>(Canvas()->GetObjectAt(i)))
                names.append(visual->GetName());
        names.sort();
        return names;
    };
    for (int p = kPages - 1; p >= 0; --p) {
        SCOPED_TRACE(p);
        if (p < kPages - 1)
            Click(draw->GetBottomBar()->findChild<QWidget*>(QString::number(CPageBottomBar::IDC_LINK_PREV)));
        else
            while (Canvas()->GetCurrentPageIndex() < p)
                Click(draw->GetBottomBar()->findChild<QWidget*>(
                    QString::number(CPageBottomBar::IDC_LINK_NEXT)));
        ASSERT_EQ(Canvas()->GetCurrentPageIndex(), p);
        QStringList expected;
        for (int i = 0; i < kFields; ++i)
            expected.append(QStringLiteral("p%1f%2").arg(p + 1).arg(i + 1));
        if (p == 0)
            expected.append("email");
        expected.sort();
        EXPECT_EQ(shownNames(), expected);
    }
    Picture("listed-pages");

    Canvas()->setFocus();
    Key(Qt::Key_A, Qt::ControlModifier);
    Key(Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(Canvas()->GetObjectCount(), 0);
    Save();
    EXPECT_EQ(DesignerMessages(), QStringList{});
    EXPECT_TRUE(Frame()->close());
    app.reset();

    CColorFactoryScope colours;
    CQuillworksDoc saved;
    ASSERT_TRUE(saved.OpenDocument(path));
    CFormElementContainer* elements = saved.GetFormData()->GetElementContainer();
    CFormPageContainer* pages = saved.GetFormData()->GetPageContainer();
    ASSERT_EQ(pages->GetPageCount(), kPages);
    EXPECT_EQ(pages->GetPage(0)->GetElementCount(), 0);
    for (int p = 1; p < kPages; ++p) {
        SCOPED_TRACE(p);
        CFormPage* page = pages->GetPage(p);
        EXPECT_EQ(page->GetElementCount(), kFields);
        for (CFormElement* element : page->GetElements(elements)) {
            ASSERT_NE(element, nullptr);
            EXPECT_EQ(pages->GetPageOfElement(element), p) << element->GetName().toStdString();
        }
    }
    EXPECT_EQ(elements->GetElementIndexByName("p1f1"), -1);
    EXPECT_EQ(elements->GetElementIndexByName("email"), -1);
}

// Every command of the tool bars' tabs, the palette and the canvas's menus,
// used as a user uses it, is one undo step: one Ctrl+Z pressed where the
// command left the keys gives back the file saved before it, byte for byte,
// and one Ctrl+Y the file saved after it. New pages take their navigation,
// title and number with them, on a form of one page and of two.
TEST_F(DesignerUndoTest, EveryCommandIsOneUndoStepOfTheKeysWhereverItLeavesThem)
{
    const QString path = WriteProject("commands.zqt", "commands", false, false, [](CFormData& form) {
        PlaceTheBox(form);
        form.SetSeverSideProcessingReqd(1);
    });
    ASSERT_TRUE(Start({path}));
    Frame()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Frame()));
    WalkToTheDrawStep();
    draw = dynamic_cast<CPageVisualCanvasDesk2*>(CurrentPage());
    ASSERT_NE(draw, nullptr);
    enum EBarTab { kStandard, kDuplicate, kAlign, kAboveBelow, kPages };

    // Clicks on objects and free places of the page, as a user selects.
    const auto objectOf = [this](EElementType type) -> CDiagramEntity* {
        for (int i = 0; i < Canvas()->GetObjectCount(); ++i)
            if (auto* visual = dynamic_cast<CVisualFormElement*>(Canvas()->GetObjectAt(i));
                visual && visual->GetFormElement() && visual->GetFormElement()->GetElementType() == type)
                return visual;
        return nullptr;
    };
    // A place of the page no object is near, in sight.
    const auto freePlace = [this] {
        QWidget* viewport = Canvas()->viewport();
        for (int y = 8; y < viewport->height() - 8; y += 6)
            for (int x = 8; x < viewport->width() - 8; x += 6) {
                const QPoint page = Canvas()->ClientToPage(QPoint(x, y));
                if (page.x() < 2 || page.y() < 2 || page.x() > Canvas()->GetCanvasWidth() - 2 ||
                    page.y() > Canvas()->GetCanvasHeight() - 2)
                    continue;
                bool near = false;
                for (int i = 0; i < Canvas()->GetObjectCount() && !near; ++i) {
                    const CRect r = Canvas()->GetObjectAt(i)->GetRect();
                    near = page.x() >= r.left - 8 && page.x() <= r.right + 8 && page.y() >= r.top - 8 &&
                           page.y() <= r.bottom + 8;
                }
                if (!near)
                    return QPoint(x, y);
            }
        ADD_FAILURE() << "no free place in sight";
        return QPoint(2, 2);
    };
    // The object clicked alone (a click on a free place first ends a
    // selection of several).
    const auto clickObject = [&](CDiagramEntity* object, Qt::MouseButton button = Qt::LeftButton) {
        QPoint client;
        ASSERT_NE(object, nullptr);
        // The scroll bars dragged to show it.
        const CRect rect = object->GetRect();
        const QPoint centre =
            Canvas()->PageToClient(QPoint(int(rect.left + rect.right) / 2, int(rect.top + rect.bottom) / 2));
        for (QScrollBar* bar : {Canvas()->horizontalScrollBar(), Canvas()->verticalScrollBar()}) {
            const bool across = bar->orientation() == Qt::Horizontal;
            bar->setValue(bar->value() + (across ? centre.x() - Canvas()->viewport()->width() / 2
                                                 : centre.y() - Canvas()->viewport()->height() / 2));
        }
        Settle();
        QTest::mouseClick(Canvas()->viewport(), Qt::LeftButton, {}, freePlace());
        Settle();
        ASSERT_TRUE(CentreOf(object, client));
        QTest::mouseClick(Canvas()->viewport(), button, {}, client);
        Settle();
    };
    const auto selectAll = [&] {
        QTest::mouseClick(Canvas()->viewport(), Qt::LeftButton, {}, freePlace());
        Settle();
        KeyWhereTheFocusIs(Qt::Key_A, Qt::ControlModifier);
    };
    // The canvas's own menu, opened on a free place, and its command chosen.
    const auto canvasMenu = [&](int command) {
        BvnTestPrompts().QueueCommand(command);
        QTest::mouseClick(Canvas()->viewport(), Qt::RightButton, {}, freePlace());
        Settle();
    };
    // An object's menu, opened on it, and its command chosen.
    const auto objectMenu = [&](EElementType type, int command) {
        BvnTestPrompts().QueueCommand(command);
        clickObject(objectOf(type), Qt::RightButton);
    };
    const auto barMenu = [&](unsigned button, int command) {
        BvnTestPrompts().QueueCommand(command);
        Click(BarButton(kPages, button));
    };
    const auto palette = [&](int id, Qt::KeyboardModifiers modifiers = {}) {
        return [this, id, modifiers] { Click(PaletteButton(id), modifiers); };
    };

    const struct
    {
        const char* what;
        std::function<void()> command;
        // Whether the change stays for the commands below (else undone).
        bool stays = true;
    } commands[] = {
        {"palette: text box", palette(CDlgElementButtons::IDC_BUTTON_TEXTBOX)},
        {"palette: label", palette(CDlgElementButtons::IDC_BUTTON_LABEL)},
        {"palette: number", palette(CDlgElementButtons::IDC_BUTTON_NUMBER)},
        {"palette: check box", palette(CDlgElementButtons::IDC_BUTTON_CHECKBOX)},
        {"palette: multi-line text", palette(CDlgElementButtons::IDC_BUTTON_MULTILINE)},
        {"palette: upload", palette(CDlgElementButtons::IDC_BUTTON_NATIVE_UPLOAD)},
        {"palette: file upload", palette(CDlgElementButtons::IDC_BUTTON_FILE_UPLOAD)},
        {"palette: hidden field", palette(CDlgElementButtons::IDC_BUTTON_HIDDEN)},
        {"palette: captcha", palette(CDlgElementButtons::IDC_BUTTON_CAPTCHA)},
        {"palette: calculated field", palette(CDlgElementButtons::IDC_BUTTON_CALC)},
        {"palette: date", palette(CDlgElementButtons::IDC_BUTTON_DATE)},
        {"palette: reset", palette(CDlgElementButtons::IDC_BUTTON_RESET)},
        {"palette: line across", palette(CDlgElementButtons::IDC_BUTTON_HLINE)},
        {"palette: line down", palette(CDlgElementButtons::IDC_BUTTON_VLINE)},
        {"palette: link", palette(CDlgElementButtons::IDC_BUTTON_LINK)},
        {"palette: box", palette(CDlgElementButtons::IDC_BUTTON_BOX)},
        {"palette: multi-select list", palette(CDlgElementButtons::IDC_BUTTON_MULTISELECT)},
        {"palette: drop-down list", palette(CDlgElementButtons::IDC_BUTTON_DROPDOWN)},
        {"palette: submit", palette(CDlgElementButtons::IDC_BUTTON_SUBMIT)},
        {"palette: text block", palette(CDlgElementButtons::IDC_BUTTON_TEXTBLOCK)},
        {"palette: heading", palette(CDlgElementButtons::IDC_BUTTON_HEADING)},
        {"palette: custom widget", palette(CDlgElementButtons::IDC_BUTTON_CUSTOM)},
        {"palette: radio group", [&] { AddGroup(CDlgElementButtons::IDC_BUTTON_RADIO, "r1", "Yes\nNo\n"); }},
        {"palette: check box group",
         [&] { AddGroup(CDlgElementButtons::IDC_BUTTON_CHKGROUP, "c1", "A\nB\nC\n"); }},
        {"palette: Shift+radio group", palette(CDlgElementButtons::IDC_BUTTON_RADIO, Qt::ShiftModifier)},
        {"palette: Shift+check box group",
         palette(CDlgElementButtons::IDC_BUTTON_CHKGROUP, Qt::ShiftModifier)},
        {"align: left",
         [&] {
             selectAll();
             Click(BarButton(kAlign, CPageTopAlignBar::IDC_BUTTON_LEFT));
         },
         false},
        {"align: right", [&] { Click(BarButton(kAlign, CPageTopAlignBar::IDC_BUTTON_RIGHT)); }, false},
        {"align: top", [&] { Click(BarButton(kAlign, CPageTopAlignBar::IDC_BUTTON_TOP)); }, false},
        {"align: bottom", [&] { Click(BarButton(kAlign, CPageTopAlignBar::IDC_BUTTON_BOTTOM)); }, false},
        {"align: middle", [&] { Click(BarButton(kAlign, CPageTopAlignBar::IDC_BUTTON_MIDDLE)); }, false},
        {"align: width", [&] { Click(BarButton(kAlign, CPageTopAlignBar::IDC_BUTTON_WIDTH)); }, false},
        {"align: height", [&] { Click(BarButton(kAlign, CPageTopAlignBar::IDC_BUTTON_HEIGHT)); }, false},
        {"align: across", [&] { Click(BarButton(kAlign, CPageTopAlignBar::IDC_BUTTON_ACROSS)); }, false},
        {"align: down", [&] { Click(BarButton(kAlign, CPageTopAlignBar::IDC_BUTTON_DOWN)); }, false},
        {"canvas menu: align left", [&] { canvasMenu(ID_ALIGN_LEFT); }, false},
        {"canvas menu: same distance downwards", [&] { canvasMenu(ID_SPACE_DOWN); }, false},
        {"above/below: bring up",
         [&] {
             clickObject(objectOf(eMultilineText));
             Click(BarButton(kAboveBelow, CPageTopAboveBelow::IDC_BUTTON_UP));
         },
         false},
        {"above/below: push down",
         [&] { Click(BarButton(kAboveBelow, CPageTopAboveBelow::IDC_BUTTON_DOWN)); }, false},
        {"above/below: to top", [&] { Click(BarButton(kAboveBelow, CPageTopAboveBelow::IDC_BUTTON_TOP)); },
         false},
        {"above/below: to bottom",
         [&] { Click(BarButton(kAboveBelow, CPageTopAboveBelow::IDC_BUTTON_BOTTOM)); }, false},
        {"object menu: up", [&] { objectMenu(eDecimalField, ID_OBJECT_UP); }, false},
        {"object menu: to front", [&] { objectMenu(eDecimalField, ID_OBJECT_FRONT); }, false},
        {"object menu: duplicate", [&] { objectMenu(eDecimalField, ID_OBJECT_DUPLICATE); }},
        {"object menu: delete", [&] { objectMenu(eDatePicker, ID_OBJECT_DELETE); }},
        {"object menu: cut", [&] { objectMenu(eCalcField, ID_OBJECT_CUT); }},
        {"duplicate: cut",
         [&] {
             clickObject(objectOf(eResetButton));
             Click(BarButton(kDuplicate, CPageTopDuplicatebar::IDC_BUTTON_CUT));
         }},
        {"duplicate: paste", [&] { Click(BarButton(kDuplicate, CPageTopDuplicatebar::IDC_BUTTON_PASTE)); }},
        {"duplicate: duplicate",
         [&] { Click(BarButton(kDuplicate, CPageTopDuplicatebar::IDC_BUTTON_DUPLICATE)); }},
        {"canvas menu: paste", [&] { canvasMenu(ID_EDIT_PASTE); }},
        {"duplicate: paste of a group",
         [&] {
             selectAll();
             Click(BarButton(kDuplicate, CPageTopDuplicatebar::IDC_BUTTON_COPY));
             Click(BarButton(kDuplicate, CPageTopDuplicatebar::IDC_BUTTON_PASTE));
         }},
        {"canvas menu: delete", [&] { canvasMenu(ID_EDIT_DELETE); }},
        {"pages: add section", [&] { Click(BarButton(kPages, CPageTopPagesBar::IDC_BUTTON_ADD_SECTION)); }},
        {"pages: new page of a form of one", [&] { AddPage(); }},
        {"pages: new page of a form of two", [&] { AddPage(); }},
        {"pages: add section on a new page",
         [&] { Click(BarButton(kPages, CPageTopPagesBar::IDC_BUTTON_ADD_SECTION)); }},
        {"page widgets: next",
         [&] { barMenu(CPageTopPagesBar::IDC_BUTTON_PAGE_WIDGETS, CPageTopPagesBar::ID_WIDGET_NEXT); }},
        {"page widgets: previous",
         [&] { barMenu(CPageTopPagesBar::IDC_BUTTON_PAGE_WIDGETS, CPageTopPagesBar::ID_WIDGET_PREV); }},
        {"page widgets: save",
         [&] { barMenu(CPageTopPagesBar::IDC_BUTTON_PAGE_WIDGETS, CPageTopPagesBar::ID_WIDGET_SAVE); }},
        {"page widgets: progress",
         [&] { barMenu(CPageTopPagesBar::IDC_BUTTON_PAGE_WIDGETS, CPageTopPagesBar::ID_WIDGET_PROGRESS); }},
        {"page widgets: number",
         [&] {
             barMenu(CPageTopPagesBar::IDC_BUTTON_PAGE_WIDGETS, CPageTopPagesBar::ID_WIDGET_PAGE_NUMBER);
         }},
        {"page widgets: title",
         [&] { barMenu(CPageTopPagesBar::IDC_BUTTON_PAGE_WIDGETS, CPageTopPagesBar::ID_WIDGET_PAGE_TITLE); }},
        {"move page: up",
         [&] { barMenu(CPageTopPagesBar::IDC_BUTTON_MOVE_PAGE, CPageTopPagesBar::ID_MOVE_PAGE_UP); }},
        {"move page: down",
         [&] { barMenu(CPageTopPagesBar::IDC_BUTTON_MOVE_PAGE, CPageTopPagesBar::ID_MOVE_PAGE_DOWN); }},
        {"move page: to top",
         [&] { barMenu(CPageTopPagesBar::IDC_BUTTON_MOVE_PAGE, CPageTopPagesBar::ID_MOVE_PAGE_TO_TOP); }},
        {"move page: to bottom",
         [&] { barMenu(CPageTopPagesBar::IDC_BUTTON_MOVE_PAGE, CPageTopPagesBar::ID_MOVE_PAGE_TO_BOTTOM); }},
        {"pages: page settings",
         [&] {
             Click(BarButton(kPages, CPageTopPagesBar::IDC_BUTTON_PAGE_SETTINGS));
             QDialog* box = OpenBox();
             ASSERT_NE(box, nullptr);
             auto* title = box->findChild<QLineEdit*>(QString::number(IDC_PAGE_TITLE));
             ASSERT_NE(title, nullptr);
             title->selectAll();
             QTest::keyClicks(title, "Typed");
             Click(box->findChild<QPushButton*>(QString::number(IDOK)));
             ASSERT_EQ(OpenBox(), nullptr);
         }},
        {"pages: delete page", [&] { Click(BarButton(kPages, CPageTopPagesBar::IDC_BUTTON_DELETE_PAGE)); }},
    };
    for (const auto& row : commands) {
        SCOPED_TRACE(row.what);
        const QByteArray before = Save();
        ASSERT_NO_FATAL_FAILURE(row.command());
        EXPECT_EQ(BvnTestPrompts().PendingAnswers(), 0);
        const QByteArray after = Save();
        EXPECT_TRUE(after != before) << "the command changed nothing";
        KeyWhereTheFocusIs(Qt::Key_Z, Qt::ControlModifier);
        const QByteArray undone = Save();
        EXPECT_TRUE(undone == before)
            << "Ctrl+Z on " << FocusName() << ", " << FirstDifference(undone, before);
        KeyWhereTheFocusIs(Qt::Key_Y, Qt::ControlModifier);
        const QByteArray redone = Save();
        EXPECT_TRUE(redone == after) << "Ctrl+Y on " << FocusName() << ", " << FirstDifference(redone, after);
        if (!row.stays)
            KeyWhereTheFocusIs(Qt::Key_Z, Qt::ControlModifier);
    }
    Picture("every-command-one-step");
    EXPECT_EQ(DesignerMessages(), QStringList{});
    EXPECT_TRUE(Frame()->close());
    app.reset();
}

// Ctrl+Z and Ctrl+Y undo and redo the canvas wherever the drawing step leaves
// the keys: after Close on the page's settings (the keys stay on the Pages &
// Sections button), after the step is entered again by Back, Next, the step
// list and from the look step, and in the bottom bar's Left box after a
// value typed there took effect with Return. A box's own typing is undone
// first by its own Ctrl+Z. The keys are pressed where the program leaves
// them, never moved first.
TEST_F(DesignerUndoTest, CtrlZAndCtrlYActOnTheCanvasWhereverTheDrawingStepLeavesTheKeys)
{
    const QString path = WriteProject("keys.zqt", "keys", false, true, [](CFormData& form) {
        PlaceTheBox(form);
        form.SetSeverSideProcessingReqd(1);
        form.SetLooknFeel(eLookNFeelCustom);
    });
    ASSERT_TRUE(Start({path}));
    Frame()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Frame()));
    WalkToTheDrawStep();
    draw = dynamic_cast<CPageVisualCanvasDesk2*>(CurrentPage());
    ASSERT_NE(draw, nullptr);
    AddPage();
    ASSERT_EQ(Canvas()->GetPageCount(), 2);
    QWidget* back = WizardView()->findChild<QPushButton*>(QString::number(CQuillworksView::IDC_BACK));
    QWidget* next = WizardView()->findChild<QPushButton*>(QString::number(CQuillworksView::IDC_NEXT));
    const int drawIndex = CQuilletPageContainer::kDrawFormIndex;
    const auto shownStep = [this] {
        for (int i = 0; i < CQuilletPageContainer::kPageCount; ++i)
            if (Sequencer()->GetCurrentPage() == Doc()->GetPageContainer()->GetPage(i))
                return i;
        return -1;
    };
    const auto editOnTheCanvas = [this] { Click(PaletteButton(CDlgElementButtons::IDC_BUTTON_TEXTBOX)); };

    const struct
    {
        const char* what;
        // The edit undone, then the road back to the canvas; the edit is
        // made by the road itself where it has none.
        std::function<void()> edit;
        std::function<void()> road;
    } roads[] = {
        {"the page settings closed",
         {},
         [&] {
             Click(PagesButton(CPageTopPagesBar::IDC_BUTTON_PAGE_SETTINGS));
             QDialog* box = OpenBox();
             ASSERT_NE(box, nullptr);
             auto* title = box->findChild<QLineEdit*>(QString::number(IDC_PAGE_TITLE));
             ASSERT_NE(title, nullptr);
             title->selectAll();
             QTest::keyClicks(title, "Typed");
             Click(box->findChild<QPushButton*>(QString::number(IDOK)));
             ASSERT_EQ(OpenBox(), nullptr);
         }},
        {"Back, then Next", editOnTheCanvas,
         [&] {
             Click(back);
             ASSERT_NE(shownStep(), drawIndex);
             Click(next);
         }},
        {"Next, then Back", editOnTheCanvas,
         [&] {
             Click(next);
             ASSERT_NE(shownStep(), drawIndex);
             Click(back);
         }},
        {"the step list", editOnTheCanvas,
         [&] {
             ASSERT_TRUE(ClickStep(CQuilletPageContainer::kValidationsIndex));
             ASSERT_TRUE(ClickStep(drawIndex));
         }},
        {"the look step's Next", editOnTheCanvas,
         [&] {
             ASSERT_TRUE(ClickStep(CQuilletPageContainer::kStyleEditorLookIndex));
             Click(next);
         }},
        {"a Left value typed and Return",
         {},
         [&] {
             // A text box in sight, clicked.
             QPoint client;
             bool seen = false;
             for (int i = 0; i < Canvas()->GetObjectCount() && !seen; ++i) {
                 auto* box = dynamic_cast<CVisualFormElement*>(Canvas()->GetObjectAt(i));
                 seen = box && box->GetFormElement() && box->GetFormElement()->GetElementType() == eTextBox &&
                        CentreOf(box, client);
             }
             ASSERT_TRUE(seen);
             QTest::mouseClick(Canvas()->viewport(), Qt::LeftButton, {}, client);
             Settle();
             auto* left =
                 draw->GetBottomBar()->findChild<QLineEdit*>(QString::number(CPageBottomBar::IDC_EDIT_LEFT));
             ASSERT_NE(left, nullptr);
             ASSERT_TRUE(left->isVisible());
             Click(left);
             left->selectAll();
             QTest::keyClicks(left, "33");
             QTest::keyClick(left, Qt::Key_Return);
             Settle();
             ASSERT_EQ(QApplication::focusWidget(), left);
         }},
    };
    for (const auto& row : roads) {
        SCOPED_TRACE(row.what);
        const QByteArray before = Save();
        if (row.edit)
            row.edit();
        ASSERT_NO_FATAL_FAILURE(row.road());
        ASSERT_EQ(shownStep(), drawIndex);
        const QByteArray after = Save();
        ASSERT_TRUE(after != before);
        KeyWhereTheFocusIs(Qt::Key_Z, Qt::ControlModifier);
        const QByteArray undone = Save();
        EXPECT_TRUE(undone == before)
            << "Ctrl+Z on " << FocusName() << ", " << FirstDifference(undone, before);
        KeyWhereTheFocusIs(Qt::Key_Y, Qt::ControlModifier);
        const QByteArray redone = Save();
        EXPECT_TRUE(redone == after) << "Ctrl+Y on " << FocusName() << ", " << FirstDifference(redone, after);
    }

    // Typing of the Left box's own, not yet taken: its Ctrl+Z takes it back,
    // the next one the canvas's last step.
    auto* left = draw->GetBottomBar()->findChild<QLineEdit*>(QString::number(CPageBottomBar::IDC_EDIT_LEFT));
    ASSERT_EQ(QApplication::focusWidget(), left);
    const QString shown = left->text();
    const QByteArray before = Save();
    QTest::keyClicks(left, "9");
    EXPECT_NE(left->text(), shown);
    KeyWhereTheFocusIs(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(left->text(), shown);
    EXPECT_TRUE(Save() == before);
    KeyWhereTheFocusIs(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(Save() != before);
    Picture("undo-keys-wherever");
    EXPECT_EQ(DesignerMessages(), QStringList{});
    EXPECT_TRUE(Frame()->close());
    app.reset();
}

// A form of two pages, made, filled and read from the keyboard: the pages
// bar's buttons and the palette's pressed with Space. A text box and a radio
// group placed on a page with its Next button and number stand above them
// (the page's navigation moves down and the page grows when in the way),
// clear of the rest; a radio group is heard as the group by its name; two
// new sections take free places, cut through nothing and are heard apart
// by their numbers. One undo takes each back, navigation and all.
TEST_F(DesignerUndoTest, OnAPagedFormWhatIsPlacedStandsAboveThePagesNavigationAndSectionsAreHeardApart)
{
    const QString path = WriteProject("paged.zqt", "paged", false, false, [](CFormData& form) {
        form.SetSeverSideProcessingReqd(1);
        PlaceTheBox(form);
    });
    ASSERT_TRUE(Start({path}));
    ASSERT_NO_FATAL_FAILURE(OpenTheDrawStep());
    const auto press = [this](QWidget* button) {
        ASSERT_NE(button, nullptr);
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Space);
        Settle();
    };
    // Next and the page number ticked in the page's box from the keyboard.
    BvnTestPrompts().QueueDialog([](QDialog* dialog) {
        for (const int id : {CDlgInsertNewPage::IDC_CHECK_NEXT, CDlgInsertNewPage::IDC_CHECK_PAGE_NUMBER}) {
            auto* check = dialog->findChild<QCheckBox*>(QString::number(id));
            ASSERT_NE(check, nullptr);
            check->setFocus();
            if (!check->isChecked())
                QTest::keyClick(check, Qt::Key_Space);
            EXPECT_TRUE(check->isChecked()) << id;
        }
        QTest::keyClick(dialog->findChild<QPushButton*>(QString::number(IDOK)), Qt::Key_Return);
    });
    ASSERT_NO_FATAL_FAILURE(press(PagesButton(CPageTopPagesBar::IDC_BUTTON_NEW_PAGE)));
    EXPECT_EQ(BvnTestPrompts().PendingAnswers(), 0);
    ASSERT_EQ(Canvas()->GetPageCount(), 2);
    // The bar under the canvas tells the place of the shown page's one
    // selected object, or none.
    const auto barTellsTheSelection = [&](const QString& after) {
        SCOPED_TRACE(after.toStdString());
        auto* left = draw->findChild<QLineEdit*>(QString::number(CPageBottomBar::IDC_EDIT_LEFT));
        auto* top = draw->findChild<QLineEdit*>(QString::number(CPageBottomBar::IDC_EDIT_TOP));
        ASSERT_TRUE(left && top);
        CDiagramEntityContainer* shown = Canvas()->GetCurrentContainer();
        if (shown->GetSelectCount() != 1) {
            EXPECT_FALSE(left->isVisibleTo(draw));
            return;
        }
        const CRect rect = Canvas()->GetLastSelectedObject()->GetRect();
        EXPECT_TRUE(left->isVisibleTo(draw));
        EXPECT_EQ(left->text(), QString::number(int(rect.left)));
        EXPECT_EQ(top->text(), QString::number(int(rect.top)));
    };
    barTellsTheSelection("new page");
    // The first page, chosen in the bar's list of pages, whose Next button
    // and "Page 1 of 2" stand at the bottom.
    auto* pages = draw->findChild<QComboBox*>(QString::number(CPageBottomBar::IDC_COMBO_PAGES));
    ASSERT_NE(pages, nullptr);
    pages->setFocus();
    QTest::keyClick(pages, Qt::Key_Up);
    Settle();
    ASSERT_EQ(Canvas()->GetCurrentPageIndex(), 0);
    barTellsTheSelection("first page shown");
    CDiagramEntityContainer* page = Canvas()->GetCurrentContainer();
    const auto kindOf = [](CDiagramEntity* object) {
        auto* visual = dynamic_cast<CVisualFormElement*>(object);
        return visual && visual->GetFormElement() ? int(visual->GetFormElement()->GetElementType()) : -1;
    };
    const auto navigation = [&] {
        QList<CDiagramEntity*> widgets;
        for (int i = 0; i < page->GetSize(); ++i)
            if (kindOf(page->GetAt(i)) == eNextButton || kindOf(page->GetAt(i)) == eFormPageNumber)
                widgets.append(page->GetAt(i));
        return widgets;
    };
    ASSERT_EQ(navigation().size(), 2);
    const auto description = [this] {
        return QAccessible::queryAccessibleInterface(Canvas())->text(QAccessible::Description);
    };
    // Every object of the shown page is clear of the others and above the
    // navigation, which stays on the page.
    const auto checkPlaces = [&](const QString& after) {
        SCOPED_TRACE(after.toStdString());
        int navigationTop = Canvas()->GetCanvasHeight();
        for (CDiagramEntity* widget : navigation()) {
            navigationTop = std::min(navigationTop, int(widget->GetTop()));
            EXPECT_LE(int(widget->GetBottom()), Canvas()->GetCanvasHeight());
        }
        for (int i = 0; i < page->GetSize(); ++i) {
            CDiagramEntity* object = page->GetAt(i);
            if (navigation().contains(object))
                continue;
            EXPECT_LT(int(object->GetBottom()), navigationTop) << i << " " << kindOf(object);
            const bool section = dynamic_cast<CFormSection*>(object);
            for (int j = 0; j < page->GetSize(); ++j) {
                CDiagramEntity* other = page->GetAt(j);
                if (j == i || (!section && !dynamic_cast<CFormSection*>(other)))
                    continue;
                // A section's rows hold no part of another object.
                if (section) {
                    EXPECT_TRUE(other->GetBottom() <= object->GetTop() ||
                                other->GetTop() >= object->GetBottom())
                        << i << " cuts " << j;
                }
            }
        }
    };

    // Text boxes, one below the other, until the navigation has to make room.
    const auto navigationPlaces = [&] {
        QList<QRect> places;
        for (CDiagramEntity* widget : navigation())
            places.append(widget->GetRect().ToQRect());
        return places;
    };
    QList<QRect> before;
    int heightBefore = 0;
    for (int round = 0; round < 40; ++round) {
        before = navigationPlaces();
        heightBefore = Canvas()->GetCanvasHeight();
        const int objects = Canvas()->GetObjectCount();
        ASSERT_NO_FATAL_FAILURE(press(PaletteButton(CDlgElementButtons::IDC_BUTTON_TEXTBOX)));
        ASSERT_GT(Canvas()->GetObjectCount(), objects);
        checkPlaces(QStringLiteral("text box %1").arg(round));
        barTellsTheSelection(QStringLiteral("text box %1").arg(round));
        if (Canvas()->GetCanvasHeight() != heightBefore)
            break;
    }
    ASSERT_GT(Canvas()->GetCanvasHeight(), heightBefore);
    const QList<QRect> after = navigationPlaces();
    EXPECT_NE(after, before);
    // One undo takes the box back, and the navigation to where it stood.
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(navigationPlaces(), before);
    EXPECT_EQ(Canvas()->GetCanvasHeight(), heightBefore);
    Key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(navigationPlaces(), after);
    checkPlaces("redo");

    // A radio group, heard as the group.
    BvnTestPrompts().QueueDialog([](QDialog* dialog) {
        auto* edit = dialog->findChild<CXEdit*>(QString::number(CDlgAddGroupItems::IDC_EDIT_NAME));
        ASSERT_NE(edit, nullptr);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, "colour");
        QTest::keyClick(edit, Qt::Key_Return);
    });
    ASSERT_NO_FATAL_FAILURE(press(PaletteButton(CDlgElementButtons::IDC_BUTTON_RADIO)));
    EXPECT_EQ(BvnTestPrompts().PendingAnswers(), 0);
    checkPlaces("radio group");
    const int items = page->GetSelectCount();
    ASSERT_GT(items, 1);
    EXPECT_TRUE(description().startsWith(
        QStringLiteral("Radio button group \"colour\" selected, %1 items, left ").arg(items)))
        << description().toStdString();

    // Two sections from the pages bar's button, scrolled to the middle of
    // the page first so that the view's middle runs through the group.
    Canvas()->verticalScrollBar()->setValue(Canvas()->verticalScrollBar()->maximum() / 2);
    Settle();
    QList<CDiagramEntity*> sections;
    for (int round = 0; round < 2; ++round) {
        ASSERT_NO_FATAL_FAILURE(press(PagesButton(CPageTopPagesBar::IDC_BUTTON_ADD_SECTION)));
        ASSERT_TRUE(dynamic_cast<CFormSection*>(Canvas()->GetLastSelectedObject())) << round;
        sections.append(Canvas()->GetLastSelectedObject());
        checkPlaces(QStringLiteral("section %1").arg(round));
    }
    Picture("paged-form-placed");
    // Heard, and shown in the bar under the canvas, by the same number.
    QStringList heard;
    auto* nameLink = draw->findChild<QLabel*>(QString::number(CPageBottomBar::IDC_LINK_NAME));
    ASSERT_NE(nameLink, nullptr);
    for (CDiagramEntity* section : sections) {
        Canvas()->SelectObject(section);
        Settle();
        heard.append(description().section(',', 0, 0));
        EXPECT_EQ((nameLink->text() + " selected").toStdString(), heard.last().toStdString());
    }
    std::sort(heard.begin(), heard.end());
    EXPECT_EQ(heard, (QStringList{"Section 1 of 2 selected", "Section 2 of 2 selected"}));
    BvnTestPrompts().QueueButton(IDNO);
    EXPECT_TRUE(Frame()->close());
    app.reset();
}

namespace {
// What the designer asks during the walk, answered as a user answers: a
// box with one button is taken with it, a question gets one of its answers
// (the walk chooses), a dialog nobody drives is closed, a chooser or a menu
// dismissed. Answers the walk queued go to the recording service, which
// records them. Installed while it lives.
class CWalkPrompts : public IPromptService
{
public:
    explicit CWalkPrompts(std::function<int(int)> choose)
        : m_choose(std::move(choose)), m_before(BvnSetPromptService(this))
    {
    }
    ~CWalkPrompts() override { BvnSetPromptService(m_before); }
    CWalkPrompts(const CWalkPrompts&) = delete;
    CWalkPrompts& operator=(const CWalkPrompts&) = delete;

    int MessageBox(const SMessageBox& box) override
    {
        if (Queued())
            return BvnTestPrompts().MessageBox(box);
        const QList<int> answers = box.Answers();
        const int answer = answers.isEmpty() ? box.CloseAnswer() : answers[m_choose(int(answers.size()))];
        met.append(QStringLiteral("box \"%1\" answered %2").arg(box.text).arg(answer));
        return answer;
    }
    bool ChooseOpenFile(const SFileChooser& chooser, QString& path) override
    {
        return Queued() ? BvnTestPrompts().ChooseOpenFile(chooser, path) : Dismissed("file chooser");
    }
    bool ChooseSaveFile(const SSaveChooser& chooser, QString& path) override
    {
        return Queued() ? BvnTestPrompts().ChooseSaveFile(chooser, path) : Dismissed("save chooser");
    }
    bool ChooseFolder(const SFolderChooser& chooser, QString& folder) override
    {
        return Queued() ? BvnTestPrompts().ChooseFolder(chooser, folder) : Dismissed("folder chooser");
    }
    int TrackPopupMenu(const SPopupMenu& menu) override
    {
        return Queued() ? BvnTestPrompts().TrackPopupMenu(menu) : Dismissed("menu");
    }
    int RunModal(QDialog* dialog) override
    {
        if (Queued())
            return BvnTestPrompts().RunModal(dialog);
        Dismissed(dialog ? "dialog \"" + dialog->windowTitle() + "\"" : QStringLiteral("dialog"));
        return QDialog::Rejected;
    }

    // What was answered here, in order, since the walk last took it.
    QStringList met;

private:
    static bool Queued() { return BvnTestPrompts().PendingAnswers() > 0; }
    int Dismissed(const QString& what)
    {
        met.append(what + QStringLiteral(" dismissed"));
        return 0;
    }

    std::function<int(int)> m_choose;
    IPromptService* m_before;
};
} // namespace

// A seeded random walk of edits on the drawing step, as a user makes them:
// elements and groups from the palette (by click and by Space), sections
// and pages from their buttons, selection by click, Shift+click, Ctrl+A and
// rubber band, moves and resizes by key (also Ctrl+arrows) and mouse,
// properties typed into the property boxes of objects, sections and pages,
// paste, duplicate, delete, cut, and runs of undo and redo. Every box the
// designer shows is answered as a user answers it, and a property box that
// refuses its OK gets a value typed where it asks for one. After every run
// the project is saved; a save at a place in the undo history that was
// saved before must give the same file. Now and then the step is left with
// Back and entered again with Next, and the undo history goes on across
// it; now and then File > New and Open, which must give the file back; the
// program's end last. A failure prints the seed and the commands to replay.
// Each instance walks its own seed; BVN_EDIT_WALK_SEED and
// BVN_EDIT_WALK_STEPS have the walks chosen take another seed or length:
//   BVN_EDIT_WALK_SEED=36 BVN_EDIT_WALK_STEPS=500 appcore_tests
//     --gtest_filter='SeedsA/DesignerEditWalkTest.*/0'
void DesignerEditWalkTest::Walk(unsigned seed, unsigned steps)
{
    std::mt19937 random(seed);
    const auto below = [&random](int n) {
        return n <= 1 ? 0 : int(std::uniform_int_distribution<int>(0, n - 1)(random));
    };
    QStringList done;
    const auto replay = [&] {
        return QStringLiteral("seed %1, %2 commands (BVN_EDIT_WALK_SEED, BVN_EDIT_WALK_STEPS):\n%3")
            .arg(seed)
            .arg(steps)
            .arg(done.join('\n'))
            .toStdString();
    };
    CWalkPrompts prompts(below);

    const QString path = WriteProject("walk.zqt", "walk", false, false, PlaceTheBox);
    ASSERT_TRUE(Start({path}));
    ASSERT_NO_FATAL_FAILURE(OpenTheDrawStep());
    // Each place in the undo history that was saved, and the file it gave.
    std::map<int, QByteArray> saved{{0, Save()}};
    int names = 0;

    const auto randomObject = [&]() -> CDiagramEntity* {
        const int count = Canvas()->GetObjectCount();
        return count ? Canvas()->GetObjectAt(below(count)) : nullptr;
    };
    const auto drag = [this](QPoint from, QPoint to, Qt::KeyboardModifiers modifiers = {}) {
        QWidget* viewport = Canvas()->viewport();
        QTest::mousePress(viewport, Qt::LeftButton, modifiers, from);
        QTest::mouseMove(viewport, (from + to) / 2);
        QTest::mouseMove(viewport, to);
        QTest::mouseRelease(viewport, Qt::LeftButton, modifiers, to);
        Settle();
    };
    const int paletteKinds[] = {
        CDlgElementButtons::IDC_BUTTON_TEXTBOX,  CDlgElementButtons::IDC_BUTTON_NUMBER,
        CDlgElementButtons::IDC_BUTTON_CHECKBOX, CDlgElementButtons::IDC_BUTTON_MULTILINE,
        CDlgElementButtons::IDC_BUTTON_DROPDOWN, CDlgElementButtons::IDC_BUTTON_SUBMIT,
        CDlgElementButtons::IDC_BUTTON_LABEL};
    const Qt::Key arrows[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down};
    // OK (or Close) of a property box; when the box refuses it and keeps a
    // field's focus for a value, the value is typed there and OK pressed
    // again, at most twice; a box still open then is left with Esc.
    const auto closeBox = [&](QDialog* box) {
        for (int tries = 0; tries < 3 && box->isVisible(); ++tries) {
            if (tries > 0) {
                auto* field = qobject_cast<QLineEdit*>(box->focusWidget());
                if (!field || !field->isEnabled() || field->isReadOnly())
                    break;
                const QString value = QStringLiteral("value%1").arg(++names);
                field->selectAll();
                QTest::keyClicks(field, value);
                done.append(QStringLiteral("  asked for a value: %1 typed").arg(value));
            }
            auto* ok = box->findChild<QPushButton*>(QString::number(IDOK));
            if (ok && ok->isVisible())
                QTest::mouseClick(ok, Qt::LeftButton);
            else
                box->accept();
            Settle();
        }
        if (box->isVisible()) {
            QTest::keyClick(box, Qt::Key_Escape);
            Settle();
            done.append(QStringLiteral("  left with Esc"));
        }
    };

    // One command; its name goes to the list to replay.
    const auto command = [&]() -> QString {
        const int pick = below(24);
        switch (pick) {
        case 0:
        case 1: {
            const int kind = paletteKinds[below(int(std::size(paletteKinds)))];
            Click(PaletteButton(kind));
            return QStringLiteral("palette %1").arg(kind);
        }
        case 2: {
            const bool radio = below(2) == 0;
            const QString name = QStringLiteral("group%1").arg(++names);
            QStringList items;
            for (int i = 0, n = 1 + below(4); i < n; ++i)
                items << QStringLiteral("%1 %2").arg(name).arg(i);
            // A copy's name can be the one chosen ("group2" copied is
            // "group22"): the name refused, the designer names the group.
            bool renamed = false;
            AddGroup(radio ? CDlgElementButtons::IDC_BUTTON_RADIO : CDlgElementButtons::IDC_BUTTON_CHKGROUP,
                     name, items.join('\n') + '\n', &renamed);
            EXPECT_TRUE(!renamed || ElementNames().contains(name, Qt::CaseInsensitive))
                << name.toStdString() << " refused, though no element has it\n"
                << replay();
            return QStringLiteral("%1 group of %2 named %3%4")
                .arg(radio ? "radio" : "check box")
                .arg(items.size())
                .arg(name, renamed ? QStringLiteral(", refused: named by the designer") : QString());
        }
        case 3:
        case 4: {
            QPoint client;
            CDiagramEntity* object = randomObject();
            if (!object || !CentreOf(object, client))
                return QStringLiteral("click: nothing in sight");
            const bool shift = below(3) == 0;
            QTest::mouseClick(Canvas()->viewport(), Qt::LeftButton,
                              shift ? Qt::ShiftModifier : Qt::NoModifier, client);
            Settle();
            return QStringLiteral("%1click at %2,%3")
                .arg(shift ? "shift+" : "")
                .arg(client.x())
                .arg(client.y());
        }
        case 5: {
            // A band from a free place of the page over part of it.
            const QRect page(Canvas()->PageToClient(QPoint(10, 10)),
                             Canvas()->PageToClient(
                                 QPoint(Canvas()->GetCanvasWidth() - 10, Canvas()->GetCanvasHeight() - 10)));
            const QRect area = page.intersected(Canvas()->viewport()->rect().adjusted(4, 4, -4, -4));
            if (area.width() < 20 || area.height() < 20)
                return QStringLiteral("band: no room");
            const QPoint from(area.left() + below(area.width()), area.top() + below(area.height()));
            const QPoint to(area.left() + below(area.width()), area.top() + below(area.height()));
            for (int i = 0; i < Canvas()->GetObjectCount(); ++i) {
                const CRect rect = Canvas()->PageToClient(Canvas()->GetObjectAt(i)->GetRect());
                if (QRect(QPoint(rect.left, rect.top), QPoint(rect.right, rect.bottom))
                        .adjusted(-20, -20, 20, 20)
                        .contains(from))
                    return QStringLiteral("band: no free place");
            }
            drag(from, to);
            return QStringLiteral("band %1,%2 to %3,%4").arg(from.x()).arg(from.y()).arg(to.x()).arg(to.y());
        }
        case 6:
            Key(Qt::Key_A, Qt::ControlModifier);
            return QStringLiteral("Ctrl+A");
        case 7: {
            const Qt::Key key = arrows[below(4)];
            const bool resize = below(3) == 0;
            Key(key, resize ? Qt::ShiftModifier : Qt::NoModifier);
            return QStringLiteral("%1arrow %2").arg(resize ? "shift+" : "").arg(int(key));
        }
        case 8: {
            // A selected object dragged by its middle.
            CDiagramEntity* object = nullptr;
            for (int i = 0; i < Canvas()->GetObjectCount() && !object; ++i)
                if (Canvas()->GetObjectAt(i)->IsSelected())
                    object = Canvas()->GetObjectAt(i);
            QPoint client;
            if (!object || !CentreOf(object, client))
                return QStringLiteral("drag: nothing selected in sight");
            const QPoint by(below(61) - 30, below(61) - 30);
            drag(client, client + by);
            return QStringLiteral("drag by %1,%2").arg(by.x()).arg(by.y());
        }
        case 9:
        case 10:
        case 11:
        case 12:
        case 13: {
            const struct
            {
                Qt::Key key;
                Qt::KeyboardModifiers modifiers;
                const char* name;
            } edits[] = {{Qt::Key_Delete, {}, "Delete"},
                         {Qt::Key_X, Qt::ControlModifier, "Ctrl+X"},
                         {Qt::Key_C, Qt::ControlModifier, "Ctrl+C"},
                         {Qt::Key_V, Qt::ControlModifier, "Ctrl+V"},
                         {Qt::Key_D, Qt::ControlModifier, "Ctrl+D"}};
            const auto& edit = edits[pick - 9];
            Key(edit.key, edit.modifiers);
            return QString::fromLatin1(edit.name);
        }
        case 14: {
            // The only selected object's first field takes a new text in
            // its property box, which OK closes.
            if (Canvas()->GetCurrentContainer()->GetSelectCount() != 1)
                return QStringLiteral("properties: not one selected");
            Key(Qt::Key_Return, Qt::ControlModifier);
            QDialog* box = OpenBox();
            if (!box)
                return QStringLiteral("properties: no box");
            const QString text = QStringLiteral("walk%1").arg(++names);
            auto* edit = qobject_cast<QLineEdit*>(box->focusWidget());
            const bool typed = edit && edit->isEnabled() && !edit->isReadOnly();
            if (typed) {
                edit->selectAll();
                QTest::keyClicks(edit, text);
            }
            done.append(QStringLiteral("properties: %1 typed").arg(typed ? text : QStringLiteral("nothing")));
            closeBox(box);
            return QStringLiteral("  closed");
        }
        case 15:
            Click(PagesButton(CPageTopPagesBar::IDC_BUTTON_ADD_SECTION));
            return QStringLiteral("add section");
        case 16:
            if (below(2) == 0) {
                AddPage();
                return QStringLiteral("new page");
            }
            Click(PagesButton(CPageTopPagesBar::IDC_BUTTON_DELETE_PAGE));
            return QStringLiteral("delete page");
        case 17: {
            const bool next = below(2) == 0;
            Click(draw->GetBottomBar()->findChild<QWidget*>(
                QString::number(next ? CPageBottomBar::IDC_LINK_NEXT : CPageBottomBar::IDC_LINK_PREV)));
            return next ? QStringLiteral("next page") : QStringLiteral("previous page");
        }
        case 18: {
            const int n = 1 + below(6);
            for (int i = 0; i < n; ++i)
                Key(Qt::Key_Z, Qt::ControlModifier);
            return QStringLiteral("Ctrl+Z x%1").arg(n);
        }
        case 19: {
            const int n = 1 + below(6);
            for (int i = 0; i < n; ++i)
                Key(Qt::Key_Y, Qt::ControlModifier);
            return QStringLiteral("Ctrl+Y x%1").arg(n);
        }
        case 20: {
            // The shown page's settings: a title typed, now and then its
            // show-on-condition box ticked or cleared, closed with Close.
            QWidget* button = PagesButton(CPageTopPagesBar::IDC_BUTTON_PAGE_SETTINGS);
            if (!button || !button->isVisible())
                return QStringLiteral("page settings: one page");
            Click(button);
            QDialog* box = OpenBox();
            auto* title = box ? box->findChild<QLineEdit*>(QString::number(IDC_PAGE_TITLE)) : nullptr;
            if (!title)
                return QStringLiteral("page settings: no box");
            const QString text = QStringLiteral("Page %1").arg(++names);
            title->setFocus();
            title->selectAll();
            QTest::keyClicks(title, text);
            const bool tick = below(3) == 0;
            if (tick)
                Click(box->findChild<QCheckBox*>(QString::number(IDC_PAGE_SHOW_ON_CONDITION)));
            done.append(
                QStringLiteral("page settings: \"%1\" typed%2").arg(text, tick ? ", condition box" : ""));
            closeBox(box);
            Canvas()->setFocus();
            return QStringLiteral("  closed");
        }
        case 21: {
            // A section of the shown page clicked where nothing else lies,
            // its box opened with Ctrl+Return, the other match choice taken.
            std::vector<CDiagramEntity*> sections;
            for (int i = 0; i < Canvas()->GetObjectCount(); ++i)
                if (dynamic_cast<CFormSection*>(Canvas()->GetObjectAt(i)))
                    sections.push_back(Canvas()->GetObjectAt(i));
            QPoint client;
            if (sections.empty() || !FreePlaceOf(sections[below(int(sections.size()))], client))
                return QStringLiteral("section properties: no section in sight");
            QTest::mouseClick(Canvas()->viewport(), Qt::LeftButton, {}, client);
            Settle();
            Key(Qt::Key_Return, Qt::ControlModifier);
            QDialog* box = OpenBox();
            if (!box)
                return QStringLiteral("section properties at %1,%2: no box").arg(client.x()).arg(client.y());
            QString chosen;
            for (QRadioButton* radio : box->findChildren<QRadioButton*>())
                if (radio->isVisible() && !radio->isChecked() && chosen.isEmpty()) {
                    Click(radio);
                    chosen = radio->text();
                }
            done.append(QStringLiteral("section properties at %1,%2: %3")
                            .arg(client.x())
                            .arg(client.y())
                            .arg(chosen.isEmpty() ? QStringLiteral("nothing") : chosen));
            closeBox(box);
            Canvas()->setFocus();
            return QStringLiteral("  closed");
        }
        case 22: {
            // A palette button reached by the keyboard and pressed with Space.
            const int kind = paletteKinds[below(int(std::size(paletteKinds)))];
            QWidget* button = PaletteButton(kind);
            button->setFocus(Qt::TabFocusReason);
            QTest::keyClick(button, Qt::Key_Space);
            Settle();
            Canvas()->setFocus();
            return QStringLiteral("space on palette %1").arg(kind);
        }
        default: {
            const Qt::Key key = arrows[below(4)];
            const bool resize = below(3) == 0;
            Key(key, Qt::ControlModifier | (resize ? Qt::ShiftModifier : Qt::NoModifier));
            return QStringLiteral("ctrl+%1arrow %2").arg(resize ? "shift+" : "").arg(int(key));
        }
        }
    };

    unsigned made = 0;
    while (made < steps && !HasFailure()) {
        // A run of edits, then a save compared with what that place in the
        // history saved before.
        const int run = 1 + below(8);
        for (int i = 0; i < run && made < steps && !HasFailure(); ++i, ++made) {
            const int undoBefore = Canvas()->GetUndoCount();
            const int redoBefore = Canvas()->GetRedoCount();
            const QString name = command();
            done.append(name);
            for (const QString& answered : std::exchange(prompts.met, {}))
                done.append(QStringLiteral("  ") + answered);
            EXPECT_EQ(BvnTestPrompts().PendingAnswers(), 0) << replay();
            ASSERT_EQ(OpenBox(), nullptr) << "a box stays open\n" << replay();
            // A new step drops what could be redone: so does what was saved
            // on that road.
            const bool history = name.startsWith("Ctrl+Z") || name.startsWith("Ctrl+Y");
            if (!history &&
                (Canvas()->GetUndoCount() != undoBefore || Canvas()->GetRedoCount() != redoBefore))
                saved.erase(saved.upper_bound(std::min(undoBefore, Canvas()->GetUndoCount())), saved.end());
        }
        const QByteArray file = Save();
        for (const QString& answered : std::exchange(prompts.met, {}))
            done.append(QStringLiteral("  ") + answered);
        const int place = Canvas()->GetUndoCount();
        const auto known = saved.find(place);
        if (known == saved.end())
            saved.emplace(place, file);
        else
            ASSERT_EQ(file, known->second)
                << "at undo step " << place << ", " << FirstDifference(file, known->second) << "after\n"
                << replay();
        done.append(QStringLiteral("-- saved at undo step %1").arg(place));
        const int between = below(12);
        if (between == 0) {
            // The project made anew and opened again.
            ASSERT_NO_FATAL_FAILURE(OpenAgain(path)) << replay();
            const QByteArray opened = Save();
            ASSERT_EQ(opened, file) << "opened again, " << FirstDifference(opened, file) << "after\n"
                                    << replay();
            saved = {{0, file}};
            done.append(QStringLiteral("-- File > New, File > Open"));
        } else if (between == 1) {
            // The step left and entered again: the history goes on.
            const int undo = Canvas()->GetUndoCount();
            const int redo = Canvas()->GetRedoCount();
            Click(WizardView()->findChild<QPushButton*>(QString::number(CQuillworksView::IDC_BACK)));
            Click(WizardView()->findChild<QPushButton*>(QString::number(CQuillworksView::IDC_NEXT)));
            ASSERT_EQ(CurrentPage(), draw) << replay();
            Canvas()->setFocus();
            EXPECT_EQ(Canvas()->GetUndoCount(), undo) << replay();
            EXPECT_EQ(Canvas()->GetRedoCount(), redo) << replay();
            const QByteArray again = Save();
            EXPECT_EQ(again, file) << "after Back and Next, " << FirstDifference(again, file) << replay();
            done.append(QStringLiteral("-- Back, Next"));
        }
        for (const QString& answered : std::exchange(prompts.met, {}))
            done.append(QStringLiteral("  ") + answered);
    }
    EXPECT_EQ(DesignerMessages(), QStringList{}) << replay();
    EXPECT_TRUE(Frame()->close()) << replay();
    if (HasFailure())
        ADD_FAILURE() << replay();
    app.reset();
}

// The seeds CI walks, in suites that run side by side.
TEST_P(DesignerEditWalkTest, ASeededWalkOfEditsUndoesToTheSavedFilesAndEndsCleanly)
{
    WalkTheSeed(kWalkSteps);
}
INSTANTIATE_TEST_SUITE_P(SeedsA, DesignerEditWalkTest, ::testing::Values(1u, 2u, 3u, 4u, 5u));
INSTANTIATE_TEST_SUITE_P(SeedsB, DesignerEditWalkTest, ::testing::Values(6u, 7u, 8u, 9u));
INSTANTIATE_TEST_SUITE_P(SeedsC, DesignerEditWalkTest, ::testing::Values(10u, 11u, 12u, 13u));
// Seed 80 meets, near its 400th command, undos that put elements back
// among others sorted meanwhile: the saved order must follow from where the
// elements stand, never from the history.
TEST_P(DesignerLongEditWalkTest, ASeededWalkOfEditsUndoesToTheSavedFilesAndEndsCleanly)
{
    WalkTheSeed(kLongWalkSteps);
}
INSTANTIATE_TEST_SUITE_P(SeedsD, DesignerLongEditWalkTest, ::testing::Values(80u));

// The README's first form as a newcomer draws it, on an installation without
// a help site: "Create a new blank form", a name, Next to "Draw the Form",
// and one click each on Textbox, Multi-line Text and Submit Button in the
// list on the right places three fields on the page, none over another. Its
// picture is the one the README shows.
TEST_F(DesignerStartViewTest, TheReadmesFirstFormPlacesOneFieldPerClickNoneOverAnother)
{
    BvnSetAppSettingValue("MakerSiteURL", "");
    ASSERT_NO_FATAL_FAILURE(StartABlankForm("Contact"));
    QTest::mouseClick(WizardView()->findChild<QPushButton*>(QString::number(CQuillworksView::IDC_NEXT)),
                      Qt::LeftButton);
    Settle();
    ASSERT_EQ(Sequencer()->GetCurrentPage(), Doc()->GetPageContainer()->GetPage(4));
    auto* draw = dynamic_cast<CPageVisualCanvasDesk2*>(CurrentPage());
    ASSERT_NE(draw, nullptr);
    CCanvasDesk* canvas = draw->GetCanvas();
    for (const int id : {CDlgElementButtons::IDC_BUTTON_TEXTBOX, CDlgElementButtons::IDC_BUTTON_MULTILINE,
                         CDlgElementButtons::IDC_BUTTON_SUBMIT}) {
        auto* add = draw->GetPalette()->findChild<QPushButton*>(QString::number(id));
        ASSERT_NE(add, nullptr) << id;
        ASSERT_TRUE(add->isVisible()) << id;
        const int before = canvas->GetObjectCount();
        QTest::mouseClick(add, Qt::LeftButton, {}, add->rect().center());
        Settle();
        EXPECT_EQ(canvas->GetObjectCount(), before + 1) << id;
    }
    ASSERT_EQ(canvas->GetObjectCount(), 3);
    for (int one = 0; one < canvas->GetObjectCount(); ++one)
        for (int other = one + 1; other < canvas->GetObjectCount(); ++other)
            EXPECT_FALSE(canvas->GetObjectAt(one)->GetRect().ToQRect().intersects(
                canvas->GetObjectAt(other)->GetRect().ToQRect()))
                << one << " over " << other;
    Picture("readme-first-form");
}
