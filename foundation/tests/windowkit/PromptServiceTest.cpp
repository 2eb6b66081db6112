// The prompt service: the recorder widget tests answer prompts with, and the
// Qt windows behind it.
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <unistd.h>

#include "CommandEvent.h"
#include "MenuTable.h"
#include "RecordingPrompts.h"
#include "WidgetPictures.h"
#include <QMenu>

namespace {
// A small dialog with a name edit and OK and Cancel.
class CNameDialog : public QDialog
{
public:
    // The object names are how the tests reach the widgets: a driver finds the edit as 1001 and
    // the button as IDOK, and the recorder reports the dialog as NameDialog. Changing one here
    // breaks those lookups.
    CNameDialog()
    {
        setObjectName("NameDialog");
        setWindowTitle("Name");
        auto* layout = new QVBoxLayout(this);
        m_edit = new QLineEdit(this);
        m_edit->setObjectName("1001");
        layout->addWidget(m_edit);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        buttons->button(QDialogButtonBox::Ok)->setObjectName("IDOK");
        layout->addWidget(buttons);
        // The button box only emits signals; without these connections a click on OK would leave
        // the dialog open, which the recorder reports as a failure.
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    }
    QLineEdit* m_edit;
};

// Runs fn on the next turn of the event loop, inside whatever modal loop is open then.
void WhenModal(std::function<void(QWidget*)> fn)
{
    // WhenModal has to come before the call that blocks, as the timer fires in the loop that call
    // starts. What fn captures by reference must live until then, and the widget it gets is null
    // if no modal window is open.
    QTimer::singleShot(0, [fn] { fn(QApplication::activeModalWidget()); });
}
} // namespace

TEST(MessageBoxAnswers, StandardSetsKeepTheirNumbersAndCloseWithCancelOrTheirOnlyButton)
{
    struct
    {
        EMessageButtons buttons;
        QList<int> answers;
        // In each of these sets closing gives the last answer, so a YesNo box closes as No and an
        // AbortRetryIgnore box as Ignore.
        int close;
    } cases[] = {
        {EMessageButtons::OK, {IDOK}, IDOK},
        {EMessageButtons::OKCancel, {IDOK, IDCANCEL}, IDCANCEL},
        {EMessageButtons::AbortRetryIgnore, {IDABORT, IDRETRY, IDIGNORE}, IDIGNORE},
        {EMessageButtons::YesNoCancel, {IDYES, IDNO, IDCANCEL}, IDCANCEL},
        {EMessageButtons::YesNo, {IDYES, IDNO}, IDNO},
        {EMessageButtons::RetryCancel, {IDRETRY, IDCANCEL}, IDCANCEL},
    };
    for (const auto& c : cases) {
        SMessageBox box;
        box.buttons = c.buttons;
        EXPECT_EQ(box.Answers(), c.answers);
        EXPECT_EQ(box.CloseAnswer(), c.close);
    }
    SMessageBox custom;
    custom.customButtons = {"Search for Solutions", "OK"};
    // Custom buttons are numbered upward from IDCUSTOM1 in their order. Closing still gives
    // IDCANCEL, which is not among their answers, so a caller has to expect it as well.
    EXPECT_EQ(custom.Answers(), (QList<int>{IDCUSTOM1, IDCUSTOM1 + 1}));
    EXPECT_EQ(custom.CloseAnswer(), IDCANCEL);
}

TEST(RecordingPrompts, AnswersInOrderAndRecordsWhatWasAsked)
{
    // Answers are taken in the order the prompts come: IDNO goes to the box, and 0, a dismissed
    // menu, to the popup.
    BvnTestPrompts().QueueButton(IDNO);
    BvnTestPrompts().QueueCommand(0);
    EXPECT_EQ(BvnMessageBox("Save?", EMessageButtons::YesNo, EMessageIcon::Question, 77), IDNO);
    SPopupMenu menu;
    menu.screenPos = QPoint(5, 6);
    EXPECT_EQ(BvnPrompts().TrackPopupMenu(menu), 0);

    ASSERT_EQ(BvnTestPrompts().Records().size(), 2);
    const SPromptRecord& box = BvnTestPrompts().Records()[0];
    EXPECT_EQ(box.kind, EPromptKind::MessageBox);
    EXPECT_EQ(box.messageBox.text, "Save?");
    EXPECT_EQ(box.messageBox.icon, EMessageIcon::Question);
    EXPECT_EQ(box.messageBox.helpId, 77u);
    EXPECT_EQ(box.answer, IDNO);
    EXPECT_EQ(BvnTestPrompts().Last().kind, EPromptKind::PopupMenu);
    EXPECT_EQ(BvnTestPrompts().Last().screenPos, QPoint(5, 6));

    BvnTestPrompts().QueueButton(IDOK);
    BvnMessageBox("Saved.", EMessageButtons::OK, EMessageIcon::Information, 0);
    EXPECT_EQ(BvnTestPrompts().MessageTexts(), (QStringList{"Save?", "Saved."}));
}

TEST(RecordingPrompts, AnUnansweredOrMisfitPromptFailsTheTestWithItsText)
{
    // The macro passes only if the statement raises exactly one non-fatal failure holding the
    // text, so the prompt must fail for the test to pass.
    EXPECT_NONFATAL_FAILURE(BvnMessageBox("Nobody answers this"),
                            "Unanswered prompt: message box \"Nobody answers this\"");
    EXPECT_EQ(BvnTestPrompts().Last().answer, IDOK);

    BvnTestPrompts().QueuePath("/tmp/x.html");
    EXPECT_NONFATAL_FAILURE(BvnMessageBox("A box, not a chooser"), "does not fit the prompt");

    // IDYES has the number 6, which a box with OK alone does not offer.
    BvnTestPrompts().QueueButton(IDYES);
    EXPECT_NONFATAL_FAILURE(BvnMessageBox("Only OK here"), "has no button 6");

    BvnTestPrompts().QueueCommand(42);
    QMenu menu;
    BvnAddMenuCommand(&menu, "Remove", 41);
    SPopupMenu popup;
    popup.menu = &menu;
    EXPECT_NONFATAL_FAILURE(BvnPrompts().TrackPopupMenu(popup), "offers no command 42");
    // Clears what the provoked failures left in the shared recorder.
    BvnTestPrompts().Reset();
}

TEST(RecordingPrompts, ADialogIsDrivenAsAUserWouldAndAnswersItsResult)
{
    CNameDialog dialog;
    // The driver runs while the dialog is open and must close it itself; here the click on OK
    // does, and RunModal then returns Accepted.
    BvnTestPrompts().QueueDialog([](QDialog* shown) {
        auto* edit = shown->findChild<QLineEdit*>("1001");
        ASSERT_TRUE(edit);
        QTest::keyClicks(edit, "Ada");
        BvnSaveWidgetPicture(shown, "windowkit");
        QTest::mouseClick(shown->findChild<QPushButton*>("IDOK"), Qt::LeftButton);
    });
    EXPECT_EQ(BvnPrompts().RunModal(&dialog), QDialog::Accepted);
    EXPECT_EQ(dialog.m_edit->text(), "Ada");
    EXPECT_EQ(BvnTestPrompts().Last().dialogName, "NameDialog");

    // A driver that leaves the dialog open fails the test; the dialog is rejected.
    BvnTestPrompts().QueueDialog([](QDialog*) {});
    // -1 is neither Accepted nor Rejected, so the check below shows that the call did return a
    // value.
    int result = -1;
    EXPECT_NONFATAL_FAILURE(result = BvnPrompts().RunModal(&dialog), "was left open");
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_FALSE(dialog.isVisible());
}

TEST(QtPromptService, MessageBoxShowsTheCallersButtonsWithTheDefaultAndAnswersTheOneClicked)
{
    // The real Qt windows, not the recorder: the call blocks until the function given to WhenModal
    // closes the box, so that function is set up first.
    CQtPromptService qt;
    SMessageBox box;
    box.text = "You have unique validations in this form.";
    box.caption = "'Unique' validation requires DB";
    box.icon = EMessageIcon::Warning;
    box.customButtons = {"Remove 'Unique' Validations", "OK"};
    box.defaultButton = 1;
    QString defaultText;
    WhenModal([&](QWidget* modal) {
        auto* msg = qobject_cast<QMessageBox*>(modal);
        ASSERT_TRUE(msg);
        EXPECT_EQ(msg->windowTitle(), box.caption);
        EXPECT_EQ(msg->icon(), QMessageBox::Warning);
        defaultText = msg->defaultButton()->text();
        BvnSaveWidgetPicture(msg, "windowkit");
        for (QAbstractButton* button : msg->buttons())
            if (button->text() == "Remove 'Unique' Validations")
                button->click();
    });
    EXPECT_EQ(qt.MessageBox(box), IDCUSTOM1);
    EXPECT_EQ(defaultText, "OK");

    // Without a caption: the program's name as the main window spells it.
    SMessageBox question;
    question.text = "Save?";
    question.buttons = EMessageButtons::YesNoCancel;
    QString title;
    WhenModal([&](QWidget* modal) {
        title = modal->windowTitle();
        // Escape closes the box, and for YesNoCancel closing answers IDCANCEL.
        QTest::keyClick(modal, Qt::Key_Escape);
    });
    EXPECT_EQ(qt.MessageBox(question), IDCANCEL);
    EXPECT_EQ(title, "Brevanto Forms");
}

TEST(QtPromptService, RunModalExecutesTheDialog)
{
    CQtPromptService qt;
    CNameDialog dialog;
    WhenModal([](QWidget* modal) {
        ASSERT_TRUE(qobject_cast<QDialog*>(modal));
        // 7 is neither Accepted nor Rejected: RunModal has to pass on the dialog's own result
        // unchanged.
        static_cast<QDialog*>(modal)->done(7);
    });
    EXPECT_EQ(qt.RunModal(&dialog), 7);
}

// choose shows a chooser on folder: once the kind of its entry name shows,
// a picture is kept and the chooser cancelled; the kind shown.
static QString KindShownThenCancel(const QString& folder, const QString& name,
                                   const std::function<bool()>& choose)
{
    QString kind;
    // Only set up here; it runs inside choose() below, which blocks while the chooser is open.
    // When choose() returns, kind is filled, or still empty if a check in here stopped early,
    // which the callers' own checks then catch.
    WhenModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_TRUE(dialog);
        auto* model = dialog->findChild<QFileSystemModel*>();
        ASSERT_TRUE(model);
        const QString path = folder + u'/' + name;
        // The model reads folders in the background, so the entry and its kind come some time
        // after the chooser opens. The wait keeps handling events and gives up after 20 seconds.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                const QModelIndex index = model->index(path);
                return index.isValid() && !model->type(index).isEmpty();
            },
            20000))
            << path.toStdString();
        kind = model->type(model->index(path));
        BvnSaveWidgetPicture(dialog, "windowkit");
        dialog->reject();
    });
    EXPECT_FALSE(choose()) << "cancelled";
    return kind;
}

// A file's kind and icon in the choosers come from its name: its content is
// never read to show it (the read of /proc/kmsg never returns: the chooser,
// and the program with it, would hang as root).
TEST(QtPromptService, TheChoosersShowFilesWithoutReadingThem)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // No extension: only its content could tell its kind.
    const QString file = dir.filePath("notes");
    {
        // Written and closed in a block of its own before the watch is added, so the test's own
        // opening is not counted.
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("#!/bin/sh\necho words\n");
    }
    // Non-blocking, as no event is the result hoped for: a blocking read at the end would then
    // wait forever.
    const int watcher = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watcher, 0);
    // Listing the folder or asking for the file's size or date raises neither event; opening or
    // reading the file does.
    ASSERT_GE(inotify_add_watch(watcher, QFile::encodeName(file).constData(), IN_OPEN | IN_ACCESS), 0);

    CQtPromptService qt;
    SFileChooser open;
    open.startFolder = dir.path();
    QString path;
    EXPECT_FALSE(
        KindShownThenCancel(dir.path(), "notes", [&] { return qt.ChooseOpenFile(open, path); }).isEmpty());
    SSaveChooser save;
    save.startPath = dir.path();
    EXPECT_FALSE(
        KindShownThenCancel(dir.path(), "notes", [&] { return qt.ChooseSaveFile(save, path); }).isEmpty());

    char events[4096];
    // With no event waiting, read gives -1; a single event fills at least 16 bytes, so 1 or more
    // means the file was touched.
    EXPECT_LT(read(watcher, events, sizeof events), 1) << "the file was opened or read";
    close(watcher);

    // The file whose read never returns, shown to root as to any user.
    if (geteuid() == 0 && QFileInfo::exists("/proc/kmsg")) {
        open.startFolder = "/proc";
        EXPECT_FALSE(
            KindShownThenCancel("/proc", "kmsg", [&] { return qt.ChooseOpenFile(open, path); }).isEmpty());
    }
}

TEST(CommandEvent, ReachesTheReceiverWithItsId)
{
    class CReceiver : public QObject
    {
    public:
        QList<int> commands;
        void customEvent(QEvent* event) override
        {
            if (event->type() == CCommandEvent::kType)
                commands.append(static_cast<CCommandEvent*>(event)->GetCommandId());
        }
    } receiver;
    // The id is in the list as soon as the call returns, though the test runs no event loop. An id
    // of 0 or a null receiver is refused with false and delivers nothing.
    EXPECT_TRUE(BvnSendCommand(&receiver, 513));
    EXPECT_FALSE(BvnSendCommand(&receiver, 0));
    EXPECT_FALSE(BvnSendCommand(nullptr, 513));
    EXPECT_EQ(receiver.commands, QList<int>{513});
}

// The program's own kinds of file are named in the choosers by the names it
// registered, whatever the desktop's database knows of them.
TEST(QtPromptService, TheChoosersNameTheKindsTheProgramRegistered)
{
    BvnRegisterFileKind("zqt", "Brevanto Forms project");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile out(dir.filePath("contact.zqt"));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("x");
    out.close();
    // The extension is matched whatever its case, CONTACT.ZQT for zqt, and a name without one has
    // no registered kind.
    EXPECT_EQ(BvnFileKindName("CONTACT.ZQT"), "Brevanto Forms project");
    EXPECT_EQ(BvnFileKindName("contact"), "");
    CQtPromptService qt;
    SFileChooser open;
    open.startFolder = dir.path();
    QString path;
    EXPECT_EQ(KindShownThenCancel(dir.path(), "contact.zqt", [&] { return qt.ChooseOpenFile(open, path); }),
              "Brevanto Forms project");
}
