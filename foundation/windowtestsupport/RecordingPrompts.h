#pragma once

#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <deque>
#include <functional>

#include "Opener.h"
#include "PromptService.h"

class QDialog;

// The prompt service of widget tests: each prompt takes the next queued
// answer and is recorded. A prompt without a queued answer of its kind fails
// the test at once with the prompt's text and is answered as if cancelled.
// Answers left over at the end of a test fail it too.
enum class EPromptKind { MessageBox, OpenFile, SaveFile, Folder, PopupMenu, Dialog };

struct SMenuRecordItem
{
    QString text; // sub-menu items are listed after their sub-menu, as "Sub/Item"
    int commandId = 0;
    bool enabled = true; // false for a greyed item
};

struct SPromptRecord
{
    EPromptKind kind = EPromptKind::MessageBox;
    SMessageBox messageBox;
    SFileChooser fileChooser;
    SSaveChooser saveChooser;
    SFolderChooser folderChooser;
    // Pop-up menus: the menu table's id, the commands offered, where and whose.
    unsigned menuId = 0;
    QList<SMenuRecordItem> menuItems;
    QPoint screenPos;
    QWidget* owner = nullptr;
    // Dialogs: object name and title.
    QString dialogName;
    QString dialogTitle;
    int answer = 0; // the button, command or dialog result given
    QString path;   // the path or folder given; empty when cancelled
};

class CRecordingPromptService : public IPromptService
{
public:
    // Queued answers, taken in order.
    void QueueButton(int answer);
    void QueuePath(const QString& path); // a chosen file or folder
    void QueueCancel();                  // a chooser cancelled
    void QueueCommand(int commandId);    // 0: the menu is dismissed
    // drive gets the shown dialog and must close it (accept, reject, done).
    void QueueDialog(std::function<void(QDialog*)> drive);

    const QList<SPromptRecord>& Records() const { return m_records; }
    const SPromptRecord& Last() const { return m_records.back(); }
    qsizetype PendingAnswers() const { return qsizetype(m_answers.size()); }
    // The texts of the message boxes shown, in order.
    QStringList MessageTexts() const;
    // Forgets records and answers.
    void Reset();

    int MessageBox(const SMessageBox& box) override;
    bool ChooseOpenFile(const SFileChooser& chooser, QString& path) override;
    bool ChooseSaveFile(const SSaveChooser& chooser, QString& path) override;
    bool ChooseFolder(const SFolderChooser& chooser, QString& folder) override;
    int TrackPopupMenu(const SPopupMenu& menu) override;
    int RunModal(QDialog* dialog) override;

private:
    enum class EAnswer { Button, Path, Cancel, Command, Dialog };
    struct SAnswer
    {
        EAnswer kind;
        int value = 0;
        QString path;
        std::function<void(QDialog*)> drive;
    };
    // The next answer when it is one of the kinds expected; else a failure
    // naming the prompt, and false.
    bool TakeAnswer(std::initializer_list<EAnswer> kinds, const QString& prompt, SAnswer& answer);
    // A chooser's answer: a path, or cancelled.
    bool ChoosePath(SPromptRecord record, const QString& prompt, QString& path);

    std::deque<SAnswer> m_answers;
    QList<SPromptRecord> m_records;
};

// The opener of widget tests: records what would have been opened, and
// whether the wait cursor was up then.
class CRecordingOpener : public IOpener
{
public:
    struct SRecord
    {
        bool explore = false; // ExploreFolder, else OpenUrl
        QUrl url;             // OpenUrl
        QString folder;       // ExploreFolder
        bool busy = false;    // IsAppBusy at the call
    };

    bool OpenUrl(const QUrl& url) override;
    bool ExploreFolder(const QString& folder) override;

    const QList<SRecord>& Records() const { return m_records; }
    void Reset() { m_records.clear(); }

private:
    QList<SRecord> m_records;
};

// The recorders the widget test main installs.
CRecordingPromptService& BvnTestPrompts();
CRecordingOpener& BvnTestOpener();
