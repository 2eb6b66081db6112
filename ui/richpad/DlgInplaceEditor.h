#pragma once

#include <QWidget>

#include "FieldLists.h"
#include "RichpadIds.h"
#include "StringArrayEx.h"

class CXHTMLEditor;
class CXMultiLineEdit;

// The editor that pages embed in place of a placeholder control: a plain
// multi-line text box and the HTML editing control, of which the one of the
// editor type is shown. HTML reaches the editing control through temporary
// files, one per SetContent, which are deleted with the editor.
class CDlgInplaceEditor : public QWidget
{
    Q_OBJECT
public:
    static constexpr int IDD = IDD_DLG_INPLACE_EDITOR;
    enum EEditorType : int { kPlainText = 0, kHTML = 1 };

    explicit CDlgInplaceEditor(QWidget* parent = nullptr);
    ~CDlgInplaceEditor() override;

    // Shows the editor over placeholder (which is hidden) as a child of
    // parent, with the content given so far; 1.
    virtual int Create(QWidget* parent, QWidget* placeholder);
    int IsCreated() const { return m_bCreated; }
    // kHTML or kPlainText. A created editor shows the control of the new
    // type with the content carried over: the body's text for plain text,
    // the lines joined by "<br>" in a page of CreateHTML for HTML.
    void SetEditorType(int type);
    int GetEditorType() const { return m_nEditorType; }
    // Nonzero on success; before Create the text waits for it. HTML that
    // cannot be given to the control (no temporary file) is told; the page
    // shown stays, and before any page was shown the text given stays the
    // content (GetContent, IsEmpty) until content is given again.
    int SetContent(const QString& text);
    // Plain text with LF line ends, or the HTML (empty for an empty page);
    // the HTML given, as given, until the user changes it (before Create,
    // and while its page loads); 1.
    int GetContent(QString& text);
    int IsEmpty();
    // Whether the HTML page given last has finished loading (always, before
    // Create and in the plain-text editor).
    bool IsPageLoaded() const { return !m_bCreated || m_nEditorType != kHTML || m_strLoadingPath.isEmpty(); }
    // Replaces the selection with text (HTML in the HTML editor); 1.
    int InsertString(const QString& text);
    // HTML only: inserts text at the caret and removes every other copy; 1.
    int InsertStringOnce(const QString& text);
    void SetFocusOnEditor();
    // Zero shows the disabled text box whatever the type; nonzero enables
    // it and shows the control of the type again.
    void Enable(int enable);
    // Drops the caret of the HTML editor.
    void ReleaseCaret();
    void DisableModifiability();

    // The editor's page around a body (CTemplateGen::MakeHTMLPage).
    static QString CreateHTML(const QString& body, const QString& title, const QString& style)
    {
        return CTemplateGen::MakeHTMLPage(body, title, style);
    }

    // Set while any in-place editor loads a page.
    static int m_bNavigatePending;

protected:
    void UpdateEditor();
    // Removes the document type declaration from text; 1.
    static int ReplaceDocType(QString& text);
    void DeleteTempFiles();

    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void OnNavigateComplete2(const QString& url);
    // Tells why HTML text could not reach the control (see SetContent):
    // error where a page is shown, else why, once each time the editor is
    // shown.
    void KeepContentNotLoaded(const QString& text, const QString& error, const QString& why);
    // Whether the HTML document changed since it loaded or was last read.
    bool IsChanged();

    // The longest wait for another editor's page before a new one loads.
    static constexpr int kNavigateWaitMs = 500;

private:
    // Waits until no editor is loading a page, at most kNavigateWaitMs.
    static void WaitForPendingNavigation();

    int m_nEditorType = kHTML;
    // The content as last given or read.
    QString m_strContent;
    // The file of the page being loaded; empty once it has loaded.
    QString m_strLoadingPath;
    // Text was inserted since the content was given.
    bool m_bInserted = false;
    // The HTML given last could not reach the control (no temporary file)
    // before any page had: the content stays as given, and nothing typed or
    // inserted is taken.
    bool m_bNotLoaded = false;
    // Why the content did not reach the control was told since the editor
    // was last hidden.
    bool m_bToldNotLoaded = false;
    // A page of HTML has reached the control.
    bool m_bPageGiven = false;
    int m_bEmptyPage = 0;
    int m_bWait = 0;
    CStringArrayEx m_arrTempFiles;
    CXMultiLineEdit* m_pTextBox = nullptr;
    CXHTMLEditor* m_pEditor = nullptr;
    int m_bCreated = 0;
    int m_bReadOnly = 0;
};
