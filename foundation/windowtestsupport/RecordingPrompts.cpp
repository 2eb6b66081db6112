/*
 * Stands in for the user in widget tests: prompts are answered from a queue and recorded instead
 * of waiting for input. A test queues its answers first, then runs the code that prompts, then
 * looks at the records. Each prompt method fills a record, takes the front answer through
 * TakeAnswer, checks that it fits and appends the record even when the answer was missing or
 * wrong. The opener beside it only notes its calls. Both recorders live as long as the process, so
 * one test's records reach the next unless they are reset.
 */
#include "RecordingPrompts.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <gtest/gtest.h>

#include "BusyCounter.h"
#include "MenuTable.h"
#include "ModalWork.h"

namespace {
// Flattens the menu depth first. A sub-menu gets no entry of its own, only a prefix for its items:
// "Open" in "File" is listed as "File/Open".
void ListMenu(const QMenu* menu, const QString& prefix, QList<SMenuRecordItem>& items)
{
    for (QAction* action : menu->actions()) {
        if (action->isSeparator())
            continue;
        const QString text = prefix + action->text();
        if (action->menu()) {
            ListMenu(action->menu(), text + "/", items);
            continue;
        }
        items.append({text, BvnMenuCommandId(action), action->isEnabled()});
    }
}
} // namespace

void CRecordingPromptService::QueueButton(int answer)
{
    m_answers.push_back({EAnswer::Button, answer, {}, {}});
}

void CRecordingPromptService::QueuePath(const QString& path)
{
    m_answers.push_back({EAnswer::Path, 0, path, {}});
}

void CRecordingPromptService::QueueCancel()
{
    m_answers.push_back({EAnswer::Cancel, 0, {}, {}});
}

void CRecordingPromptService::QueueCommand(int commandId)
{
    m_answers.push_back({EAnswer::Command, commandId, {}, {}});
}

void CRecordingPromptService::QueueDialog(std::function<void(QDialog*)> drive)
{
    m_answers.push_back({EAnswer::Dialog, 0, {}, std::move(drive)});
}

QStringList CRecordingPromptService::MessageTexts() const
{
    QStringList texts;
    for (const SPromptRecord& record : m_records) {
        if (record.kind == EPromptKind::MessageBox)
            texts.append(record.messageBox.text);
    }
    return texts;
}

void CRecordingPromptService::Reset()
{
    m_answers.clear();
    m_records.clear();
}

// Fills answer only when it returns true. ADD_FAILURE marks the test as failed but lets it run on,
// so the callers still have to return something sensible.
bool CRecordingPromptService::TakeAnswer(std::initializer_list<EAnswer> kinds, const QString& prompt,
                                         SAnswer& answer)
{
    if (m_answers.empty()) {
        ADD_FAILURE() << "Unanswered prompt: " << prompt.toStdString();
        return false;
    }
    if (std::find(kinds.begin(), kinds.end(), m_answers.front().kind) == kinds.end()) {
        // The unfitting answer is used up, so the next prompt gets the one queued after it.
        m_answers.pop_front();
        ADD_FAILURE() << "The next queued answer does not fit the prompt: " << prompt.toStdString();
        return false;
    }
    answer = std::move(m_answers.front());
    m_answers.pop_front();
    return true;
}

int CRecordingPromptService::MessageBox(const SMessageBox& box)
{
    // Each prompt is modal work while it is answered, as a shown one is.
    const CModalWork modal;
    SPromptRecord record;
    record.kind = EPromptKind::MessageBox;
    record.messageBox = box;
    SAnswer answer;
    // Closing the box is accepted as an answer even when no button carries that value. A missing
    // or unfitting answer counts as closing the box.
    if (!TakeAnswer({EAnswer::Button}, "message box \"" + box.text + "\"", answer))
        record.answer = box.CloseAnswer();
    else if (!box.Answers().contains(answer.value) && answer.value != box.CloseAnswer()) {
        ADD_FAILURE() << "The message box \"" << box.text.toStdString() << "\" has no button "
                      << answer.value;
        record.answer = box.CloseAnswer();
    } else
        record.answer = answer.value;
    m_records.append(record);
    return record.answer;
}

// The caller has filled in the kind and the chooser's data; this adds the path and stores the
// record. When nothing is chosen, path keeps the value the caller gave it.
bool CRecordingPromptService::ChoosePath(SPromptRecord record, const QString& prompt, QString& path)
{
    const CModalWork modal;
    SAnswer answer;
    const bool chosen =
        TakeAnswer({EAnswer::Path, EAnswer::Cancel}, prompt, answer) && answer.kind == EAnswer::Path;
    if (chosen)
        record.path = path = answer.path;
    m_records.append(record);
    return chosen;
}

bool CRecordingPromptService::ChooseOpenFile(const SFileChooser& chooser, QString& path)
{
    SPromptRecord record;
    record.kind = EPromptKind::OpenFile;
    record.fileChooser = chooser;
    return ChoosePath(record, "open-file chooser \"" + chooser.title + "\"", path);
}

bool CRecordingPromptService::ChooseSaveFile(const SSaveChooser& chooser, QString& path)
{
    SPromptRecord record;
    record.kind = EPromptKind::SaveFile;
    record.saveChooser = chooser;
    return ChoosePath(record, "save-file chooser \"" + chooser.title + "\"", path);
}

bool CRecordingPromptService::ChooseFolder(const SFolderChooser& chooser, QString& folder)
{
    SPromptRecord record;
    record.kind = EPromptKind::Folder;
    record.folderChooser = chooser;
    return ChoosePath(record, "folder chooser \"" + chooser.title + "\"", folder);
}

int CRecordingPromptService::TrackPopupMenu(const SPopupMenu& menu)
{
    const CModalWork modal;
    SPromptRecord record;
    record.kind = EPromptKind::PopupMenu;
    record.menuId = menu.menuId;
    record.screenPos = menu.screenPos;
    record.owner = menu.owner;
    // The items are copied now, as the menu may be gone by the time a test reads the record.
    if (menu.menu)
        ListMenu(menu.menu, QString(), record.menuItems);
    SAnswer answer;
    if (TakeAnswer({EAnswer::Command}, QStringLiteral("pop-up menu %1").arg(menu.menuId), answer)) {
        // A user cannot choose a greyed item.
        const bool offered =
            std::any_of(record.menuItems.begin(), record.menuItems.end(), [&](const SMenuRecordItem& item) {
                return item.commandId == answer.value && item.enabled;
            });
        // 0 means dismissed and needs no matching item. For a command that is absent or greyed the
        // test fails and the answer stays 0, as if dismissed.
        if (answer.value != 0 && !offered)
            ADD_FAILURE() << "The pop-up menu offers no command " << answer.value;
        else
            record.answer = answer.value;
    }
    m_records.append(record);
    return record.answer;
}

// Runs the dialog without exec: it is shown, handed to the queued driver and expected to be closed
// when the driver returns.
int CRecordingPromptService::RunModal(QDialog* dialog)
{
    const CModalWork modal;
    SPromptRecord record;
    record.kind = EPromptKind::Dialog;
    record.dialogName = dialog ? dialog->objectName() : QString();
    record.dialogTitle = dialog ? dialog->windowTitle() : QString();
    SAnswer answer;
    // A null dialog is rejected before the queue is touched, so it uses up no answer.
    if (!dialog || !TakeAnswer({EAnswer::Dialog}, "dialog \"" + record.dialogTitle + "\"", answer)) {
        record.answer = QDialog::Rejected;
        m_records.append(record);
        return record.answer;
    }
    // Shown as the user sees it, but without a modal loop: the driver closes it.
    dialog->setResult(QDialog::Rejected);
    dialog->show();
    // Lets the events caused by showing the dialog be handled before the driver works on it.
    QApplication::processEvents();
    if (answer.drive)
        answer.drive(dialog);
    // accept, reject and done all hide the dialog, so one still visible was not closed. It is
    // rejected here so that it does not stay open into the rest of the test.
    if (dialog->isVisible()) {
        ADD_FAILURE() << "The dialog \"" << record.dialogTitle.toStdString() << "\" was left open";
        dialog->reject();
    }
    record.answer = dialog->result();
    // Stored only after the driver has run: prompts raised from inside the dialog come before it
    // in the records, and Last gives the outer dialog.
    m_records.append(record);
    return record.answer;
}

// Nothing is opened, yet the caller is told it worked, so its path after success is what gets
// tested.
bool CRecordingOpener::OpenUrl(const QUrl& url)
{
    m_records.append({false, url, QString(), IsAppBusy()});
    return true;
}

bool CRecordingOpener::ExploreFolder(const QString& folder)
{
    m_records.append({true, QUrl(), folder, IsAppBusy()});
    return true;
}

// Created at the first call; each later call returns the same object, so the code under test and
// the test share one queue.
CRecordingPromptService& BvnTestPrompts()
{
    static CRecordingPromptService s_prompts;
    return s_prompts;
}

CRecordingOpener& BvnTestOpener()
{
    static CRecordingOpener s_opener;
    return s_opener;
}
