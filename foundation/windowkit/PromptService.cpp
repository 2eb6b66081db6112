/*
 * Runs the program's prompts through the installed service, falling back to the Qt one when none
 * is installed. BvnMessageBox fills a request and hands it to BvnPrompts(); the Qt service runs
 * the window and turns its result into an answer number, a path or a command id. Its methods first
 * check whether the program is ending, then hold a CModalWork while the window is open, so both
 * steps must stay ahead of exec. File kinds registered by extension supply type names to the
 * choosers through the shared icon provider.
 */
#include "PromptService.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QPushButton>

#include <QHash>

#include <atomic>
#include <mutex>

#include "MenuTable.h"
#include "ModalWork.h"

namespace {
std::mutex g_fileKindsMutex;
// Built on first use, so a registration made during static initialisation finds it ready. Callers
// hold g_fileKindsMutex for as long as they use the reference.
QHash<QString, QString>& FileKinds()
{
    static QHash<QString, QString> kinds;
    return kinds;
}
} // namespace

void BvnRegisterFileKind(const QString& extension, const QString& name)
{
    std::lock_guard lock(g_fileKindsMutex);
    // Lower case here must match the lookup in BvnFileKindName. A second registration of an
    // extension replaces the first name.
    FileKinds().insert(extension.toLower(), name);
}

QString BvnFileKindName(const QString& fileName)
{
    // The last dot decides: "Plan.v2.ABC" is looked up as "abc". A name without a dot has no kind.
    const qsizetype dot = fileName.lastIndexOf(u'.');
    if (dot < 0)
        return QString();
    std::lock_guard lock(g_fileKindsMutex);
    // value() returns a copy, so the name stays valid once the lock is released.
    return FileKinds().value(fileName.mid(dot + 1).toLower());
}

namespace {
// The choosers' icons and kinds of entries by their kind and name alone: a
// file's content is never read to show it (the read of a file such as
// /proc/kmsg never returns, and would hang the chooser and the program).
class CNameOnlyIconProvider : public QFileIconProvider
{
public:
    using QFileIconProvider::icon;
    QIcon icon(const QFileInfo& info) const override
    {
        // icon(Drive) and the calls below are the base class's overload by icon type. This
        // override would hide it without the using declaration above.
        if (info.isRoot())
            return icon(Drive);
        return icon(info.isDir() ? Folder : File);
    }
    QString type(const QFileInfo& info) const override
    {
        if (info.isRoot() || info.isDir())
            return QFileIconProvider::type(info);
        if (const QString own = BvnFileKindName(info.fileName()); !own.isEmpty())
            return own;
        // MatchExtension is what keeps this to the name; the default match mode may open the file.
        const QMimeType mime =
            QMimeDatabase().mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
        // Not every MIME type has a description; its bare name, such as
        // "application/octet-stream", then stands in.
        return mime.comment().isEmpty() ? mime.name() : mime.comment();
    }
};

// Every chooser of the program is Qt's own, showing entries by name.
void PrepareChooser(QFileDialog& dialog)
{
    // The dialog does not take ownership of its icon provider, so this one must outlive every
    // chooser; hence the static.
    static CNameOnlyIconProvider s_icons;
    // Set before other properties, as Qt asks for this option. A native dialog would not use the
    // icon provider.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setIconProvider(&s_icons);
}

struct SStandardButton
{
    int answer;
    QMessageBox::StandardButton button;
};

// The order counts: Answers() and the Qt message box both walk this list, and a clicked button is
// matched to its answer by position.
QList<SStandardButton> StandardButtons(EMessageButtons buttons)
{
    switch (buttons) {
    case EMessageButtons::OK:
        return {{IDOK, QMessageBox::Ok}};
    case EMessageButtons::OKCancel:
        return {{IDOK, QMessageBox::Ok}, {IDCANCEL, QMessageBox::Cancel}};
    case EMessageButtons::AbortRetryIgnore:
        return {
            {IDABORT, QMessageBox::Abort}, {IDRETRY, QMessageBox::Retry}, {IDIGNORE, QMessageBox::Ignore}};
    case EMessageButtons::YesNoCancel:
        return {{IDYES, QMessageBox::Yes}, {IDNO, QMessageBox::No}, {IDCANCEL, QMessageBox::Cancel}};
    case EMessageButtons::YesNo:
        return {{IDYES, QMessageBox::Yes}, {IDNO, QMessageBox::No}};
    case EMessageButtons::RetryCancel:
        return {{IDRETRY, QMessageBox::Retry}, {IDCANCEL, QMessageBox::Cancel}};
    }
    return {{IDOK, QMessageBox::Ok}};
}

QMessageBox::Icon ToQtIcon(EMessageIcon icon)
{
    switch (icon) {
    case EMessageIcon::Information:
        return QMessageBox::Information;
    case EMessageIcon::Question:
        return QMessageBox::Question;
    case EMessageIcon::Warning:
        return QMessageBox::Warning;
    case EMessageIcon::Error:
        return QMessageBox::Critical;
    case EMessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

CQtPromptService& QtService()
{
    static CQtPromptService s_service;
    return s_service;
}

// Null stands for the Qt service.
std::atomic<IPromptService*> g_installed{nullptr};

// The answer of a box nobody can answer, the program ending: Cancel where
// offered, else No, else what closing it answers.
int EndAnswer(const SMessageBox& box)
{
    // YesNo ends with IDNO and OKCancel with IDCANCEL; a lone OK has neither, so CloseAnswer gives
    // IDOK.
    const QList<int> answers = box.Answers();
    for (const int safe : {int(IDCANCEL), int(IDNO)}) {
        if (answers.contains(safe))
            return safe;
    }
    return box.CloseAnswer();
}
} // namespace

QList<int> SMessageBox::Answers() const
{
    QList<int> answers;
    if (!customButtons.isEmpty()) {
        // Three custom buttons answer 101, 102 and 103.
        for (int i = 0; i < customButtons.size(); ++i)
            answers.append(IDCUSTOM1 + i);
        return answers;
    }
    for (const SStandardButton& b : StandardButtons(buttons))
        answers.append(b.answer);
    return answers;
}

int SMessageBox::CloseAnswer() const
{
    // A box with a single button closes with that button; a box that offers
    // Cancel closes with it.
    const QList<int> answers = Answers();
    if (answers.size() == 1)
        return answers.front();
    // Two or more custom buttons close with IDCANCEL (2), which equals none of their own numbers
    // from 101 up, so the caller can tell closing from a choice.
    if (answers.contains(IDCANCEL) || !customButtons.isEmpty())
        return IDCANCEL;
    return answers.back();
}

IPromptService::~IPromptService() = default;

// While the program ends (BvnIsProgramEnding) nothing new is shown and
// what is open answers as closed.
int CQtPromptService::MessageBox(const SMessageBox& box)
{
    if (BvnIsProgramEnding())
        return EndAnswer(box);
    // Declared before the window, so destroyed after it: CModalWork::IsRunning() holds until the
    // window is gone. The choosers below keep the same order.
    const CModalWork modal;
    QMessageBox msg(box.parent);
    msg.setIcon(ToQtIcon(box.icon));
    msg.setWindowTitle(box.caption.isEmpty() ? QString::fromLatin1(kBvnProgramTitle) : box.caption);
    msg.setText(box.text);
    QList<QAbstractButton*> shown;
    // Runs parallel to shown: answers[i] belongs to shown[i], as both come from the same list in
    // the same order.
    const QList<int> answers = box.Answers();
    if (!box.customButtons.isEmpty()) {
        for (const QString& text : box.customButtons)
            shown.append(msg.addButton(text, QMessageBox::AcceptRole));
    } else {
        for (const SStandardButton& b : StandardButtons(box.buttons))
            shown.append(msg.addButton(b.button));
    }
    // A position out of range leaves the default button to Qt.
    if (box.defaultButton >= 0 && box.defaultButton < shown.size())
        msg.setDefaultButton(qobject_cast<QPushButton*>(shown[box.defaultButton]));
    msg.exec();
    // The end of the program closes the box unanswered.
    if (BvnIsProgramEnding())
        return EndAnswer(box);
    // With YesNoCancel, a click on the second button gives position 1 and so IDNO. No matching
    // button gives -1, and the box answers as closed.
    const int chosen = shown.indexOf(msg.clickedButton());
    return chosen >= 0 ? answers[chosen] : box.CloseAnswer();
}

bool CQtPromptService::ChooseOpenFile(const SFileChooser& chooser, QString& path)
{
    if (BvnIsProgramEnding())
        return false;
    const CModalWork modal;
    QFileDialog dialog(chooser.parent, chooser.title, chooser.startFolder);
    PrepareChooser(dialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (!chooser.filters.isEmpty())
        dialog.setNameFilters(chooser.filters);
    // path is written only after this test, so a cancelled chooser leaves the caller's value
    // alone.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    path = dialog.selectedFiles().front();
    return true;
}

bool CQtPromptService::ChooseSaveFile(const SSaveChooser& chooser, QString& path)
{
    if (BvnIsProgramEnding())
        return false;
    const CModalWork modal;
    QFileDialog dialog(chooser.parent, chooser.title);
    PrepareChooser(dialog);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    if (!chooser.filters.isEmpty())
        dialog.setNameFilters(chooser.filters);
    dialog.setDefaultSuffix(chooser.defaultSuffix);
    // The Qt option has the opposite sense, hence the negation.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !chooser.confirmOverwrite);
    // An existing folder only sets where the chooser opens. Any other non-empty path is taken as a
    // proposed file, and an empty one leaves the start to Qt.
    if (QFileInfo(chooser.startPath).isDir())
        dialog.setDirectory(chooser.startPath);
    else if (!chooser.startPath.isEmpty())
        dialog.selectFile(chooser.startPath);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    path = dialog.selectedFiles().front();
    return true;
}

bool CQtPromptService::ChooseFolder(const SFolderChooser& chooser, QString& folder)
{
    if (BvnIsProgramEnding())
        return false;
    const CModalWork modal;
    QFileDialog dialog(chooser.parent, chooser.title, chooser.startSelection);
    PrepareChooser(dialog);
    dialog.setFileMode(QFileDialog::Directory);
    // Takes effect only in the Directory mode set just before.
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    folder = dialog.selectedFiles().front();
    return !folder.isEmpty();
}

int CQtPromptService::TrackPopupMenu(const SPopupMenu& menu)
{
    if (!menu.menu || BvnIsProgramEnding())
        return 0;
    const CModalWork modal;
    QAction* chosen = menu.menu->exec(menu.screenPos);
    // The flag is read again because the end may be requested while the menu is open. A menu
    // dismissed without a choice returns a null action, which also gives 0.
    return chosen && !BvnIsProgramEnding() ? BvnMenuCommandId(chosen) : 0;
}

// The dialog stays the caller's: it is run and perhaps hidden here, but not deleted.
int CQtPromptService::RunModal(QDialog* dialog)
{
    if (!dialog || BvnIsProgramEnding())
        return QDialog::Rejected;
    const CModalWork modal;
    const int result = dialog->exec();
    // Even a dialog that was accepted reports Rejected if the end was requested before this check.
    if (!BvnIsProgramEnding())
        return result;
    // Closed unanswered by the end of the program: whatever it holds is
    // dropped, as by Cancel.
    dialog->hide();
    return QDialog::Rejected;
}

IPromptService& BvnPrompts()
{
    // Loaded once, so the null test and the dereference see the same pointer even if another
    // service is installed meanwhile.
    IPromptService* service = g_installed.load();
    return service ? *service : QtService();
}

IPromptService* BvnSetPromptService(IPromptService* service)
{
    IPromptService* previous = g_installed.exchange(service);
    // Never null: the first installation gets the Qt service back, and a caller can restore the
    // former state by passing the result in again.
    return previous ? previous : &QtService();
}

int BvnMessageBox(const QString& text, EMessageButtons buttons, EMessageIcon icon, unsigned helpId,
                  QWidget* parent)
{
    // caption and defaultButton keep their defaults, so the title is the program's name and the
    // first button is the default.
    SMessageBox box;
    box.parent = parent;
    box.text = text;
    box.buttons = buttons;
    box.icon = icon;
    box.helpId = helpId;
    return BvnPrompts().MessageBox(box);
}

QDialogButtonBox* BvnCreateOkCancelButtons(QDialog* dialog)
{
    // A child of dialog, which deletes it; the caller still has to place it in a layout.
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    // The object names are the decimal numbers, "1" for OK and "2" for Cancel, so changing those
    // enum values would rename the buttons.
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QString::number(IDOK));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QString::number(IDCANCEL));
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}
