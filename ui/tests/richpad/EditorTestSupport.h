#pragma once

#include <QString>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "testwaits.h"

class CHtmlEditCtrl2;

// Editors in tests: shown, on the real engine, loaded from a temporary file
// as the program loads them.

// Writes html as a page file (UTF-16 with its byte-order mark) in folder,
// loads it into editor and waits until the editor reports it complete.
bool BvnLoadEditorPage(CHtmlEditCtrl2& editor, const QTemporaryDir& folder, const QString& html);
// The document as a page with body (the body's inner HTML) and title.
QString BvnEditorPage(const QString& body, const QString& title = QStringLiteral("Page"));
// The body's inner HTML, with the body tag cut off and no-break spaces as
// plain ones.
QString BvnEditorBody(CHtmlEditCtrl2& editor);
// The body's text.
QString BvnEditorText(CHtmlEditCtrl2& editor);
// The window inside the editor that takes keys and clicks.
QWidget* BvnEditorInput(CHtmlEditCtrl2& editor);
// Lets events run until done() holds or timeoutMs passes; done's last answer.
bool BvnWaitUntil(const std::function<bool()>& done, int timeoutMs = kBvnEngineWaitMs);
// Puts editor's caret at the end of the line that holds word (the word
// found, then End) and waits until the key has reached the page: keys and
// the editor's calls travel to the page apart, so a command given at once
// could still find the word selected. False when the word is missing or
// the caret does not get there.
bool BvnPutCaretAtLineEnd(CHtmlEditCtrl2& editor, const QString& word);

// The control of window with the id id (its objectName).
template <typename T> T* BvnControl(QWidget* window, int id)
{
    return window->findChild<T*>(QString::number(id));
}

// Points the temporary folder ($TMPDIR) at a folder of its own, or at path,
// until destroyed.
class CTempFolderRedirect
{
public:
    explicit CTempFolderRedirect(const QString& path = QString());
    ~CTempFolderRedirect();
    QString Path() const { return m_path; }
    // The editors' temporary files ("brw*.html") in the folder.
    QStringList EditorFiles() const;

private:
    QTemporaryDir m_folder;
    QString m_path;
    QByteArray m_saved;
    bool m_hadValue = false;
};

// A suite of tests on one shown editor in design mode, made once for the
// suite; each test sets the document it needs with SetBody.
class CEditorSuite : public ::testing::Test
{
public:
    static void SetUpTestSuite();
    static void TearDownTestSuite();

protected:
    // Replaces the document with a page holding body, in design mode.
    static void SetBody(const QString& body);
    static CHtmlEditCtrl2& Editor();
    static QTemporaryDir& Folder();
};
