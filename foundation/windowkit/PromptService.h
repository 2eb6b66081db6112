#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>

class QDialog;
class QDialogButtonBox;
class QMenu;
class QWidget;

// Every message box, question, file or folder chooser, pop-up menu and modal
// dialog of the program goes through the one installed prompt service, so
// tests answer and record them and no test waits on a window.

// The answers of the standard buttons keep the numbers callers compare with.
enum EMessageAnswer : int {
    IDOK = 1,
    IDCANCEL = 2,
    IDABORT = 3,
    IDRETRY = 4,
    IDIGNORE = 5,
    IDYES = 6,
    IDNO = 7,
    // The caller's own buttons answer IDCUSTOM1 + their position.
    IDCUSTOM1 = 101,
};

enum class EMessageIcon { None, Information, Question, Warning, Error };

enum class EMessageButtons { OK, OKCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };

// The program's name as its windows show it: the title of a message box
// without a caption of its own.
inline constexpr const char* kBvnProgramTitle = "Brevanto Forms";

// The kinds of file the program itself makes, by their extension (without
// the dot, any case), with the name the choosers show for them: the desktop
// may not know them (the program not installed for the user).
void BvnRegisterFileKind(const QString& extension, const QString& name);
// The registered name of the kind of the file name; empty when none.
QString BvnFileKindName(const QString& fileName);

struct SMessageBox
{
    QWidget* parent = nullptr;
    QString text;
    QString caption; // empty: the program's name (kBvnProgramTitle)
    EMessageIcon icon = EMessageIcon::None;
    EMessageButtons buttons = EMessageButtons::OK;
    // The caller's own button texts, in order, in place of the standard set.
    QStringList customButtons;
    int defaultButton = 0; // position among the buttons shown
    unsigned helpId = 0;

    // The answers of the buttons shown, in order.
    QList<int> Answers() const;
    // What closing the box without a button answers.
    int CloseAnswer() const;
};

struct SFileChooser
{
    QWidget* parent = nullptr;
    QString title;       // empty: the chooser's own
    QString startFolder; // empty: the chooser's choice
    QStringList filters; // Qt name filters, "Text (*.a *.b)"
};

// A save-file chooser. The answer is a path that ends in the default
// extension when the user typed none.
struct SSaveChooser
{
    QWidget* parent = nullptr;
    QString title;         // empty: the chooser's own
    QString startPath;     // a folder, or a proposed file in it
    QStringList filters;   // Qt name filters, "Text (*.a *.b)"
    QString defaultSuffix; // without the dot; empty: none
    bool confirmOverwrite = true;
};

struct SFolderChooser
{
    QWidget* parent = nullptr;
    QString title;
    QString startSelection;
};

// A pop-up menu: each command's id is its action's data (BvnMenuCommandId).
struct SPopupMenu
{
    QMenu* menu = nullptr;
    unsigned menuId = 0; // the menu table's id; 0 for a menu built at run time
    QPoint screenPos;
    QWidget* owner = nullptr;
};

class IPromptService
{
public:
    virtual ~IPromptService();
    // The button chosen (an EMessageAnswer).
    virtual int MessageBox(const SMessageBox& box) = 0;
    // true and the chosen path, or false (path unchanged) when cancelled.
    virtual bool ChooseOpenFile(const SFileChooser& chooser, QString& path) = 0;
    virtual bool ChooseSaveFile(const SSaveChooser& chooser, QString& path) = 0;
    virtual bool ChooseFolder(const SFolderChooser& chooser, QString& folder) = 0;
    // The command id chosen, or 0. The service only answers: the caller
    // passes the id on where it must go.
    virtual int TrackPopupMenu(const SPopupMenu& menu) = 0;
    // Runs the dialog modally; its result.
    virtual int RunModal(QDialog* dialog) = 0;
};

// The Qt windows: QMessageBox, QFileDialog, QMenu and QDialog::exec.
class CQtPromptService : public IPromptService
{
public:
    int MessageBox(const SMessageBox& box) override;
    bool ChooseOpenFile(const SFileChooser& chooser, QString& path) override;
    bool ChooseSaveFile(const SSaveChooser& chooser, QString& path) override;
    bool ChooseFolder(const SFolderChooser& chooser, QString& folder) override;
    int TrackPopupMenu(const SPopupMenu& menu) override;
    int RunModal(QDialog* dialog) override;
};

// The installed service (the Qt one unless another is installed).
IPromptService& BvnPrompts();
// Installs service (not owned; null restores the Qt one); returns the one
// installed before.
IPromptService* BvnSetPromptService(IPromptService* service);

// A message box in one call: an error, warning or question with its buttons.
int BvnMessageBox(const QString& text, EMessageButtons buttons = EMessageButtons::OK,
                  EMessageIcon icon = EMessageIcon::None, unsigned helpId = 0, QWidget* parent = nullptr);

// OK and Cancel of dialog, named by their answers (IDOK and IDCANCEL) so that
// tests find them; they accept and reject the dialog.
QDialogButtonBox* BvnCreateOkCancelButtons(QDialog* dialog);
