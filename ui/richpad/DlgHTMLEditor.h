#pragma once

#include "DialogBase.h"
#include "RichpadIds.h"

class CAbstractFieldMgr;
class CColorButton;
class CStringArrayEx;
class CHtmlEditCtrl2;
class CXHTMLEditor;
class QAbstractButton;
class QComboBox;
class QFontComboBox;
class QGridLayout;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabBar;
class QToolButton;

// The full HTML editor: a resizable dialog with a formatting tool bar, the
// editing control (design view) and a plain source view, the calling page's
// field list with Insert Field, and Save. The content reaches the editing
// control through a temporary file; what the user saved is kept in the
// dialog (GetSavedContent), however the dialog was closed.
class CDlgHTMLEditor : public CDialogBase
{
    Q_OBJECT
public:
    static constexpr int IDD = IDD_DLG_HTML_EDITOR;

    // fieldMgr is borrowed and may be null.
    explicit CDlgHTMLEditor(CAbstractFieldMgr* fieldMgr = nullptr, QWidget* parent = nullptr);
    ~CDlgHTMLEditor() override;

    // The text becomes the saved content and is written to a new temporary
    // file, which the open editor loads; nonzero on success.
    int SetContent(const QString& html);
    // The text of the view shown (1); without windows the file's text (0).
    int GetContent(QString& html);
    QString GetSavedContent() const { return m_strSavedContent; }
    // Replaces the selection with text (HTML in the design view); 1.
    int InsertString(const QString& text);
    // Inserts text at the caret and removes every other copy of it; 1.
    int InsertStringEnsureOnce(const QString& text);
    // In the design view: removes every copy of each text of remove, then
    // inserts text; 1.
    int InsertStringEnsureOnce(const CStringArrayEx& remove, const QString& text);
    void SetInsertFieldLabel(const QString& label) { m_strInsertFieldLabel = label; }
    void SetFile2Edit(const QString& path) { m_strFile2Edit = path; }
    void DisableModifiability() { m_bReadOnly = 1; }
    int IsSourceMode() const;
    // Shows the dialog modeless; 1.
    virtual int Create(QWidget* parent);

    // Escape closes the dialog as its close box does: unsaved changes are
    // asked about first ("Save Changes?").
    void reject() override { close(); }

    static constexpr const char* kPlacementKey = "HTMLEditorPos";
    static constexpr const char* kHelpPage = "html-editor.html";

protected:
    bool OnInitDialog() override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    void CreateButton(QAbstractButton* button, unsigned iconId);
    void CreateButtonBmp(QAbstractButton* button, unsigned bitmapId);
    void ShowButtons(bool show);
    void ShowSourceMode();
    void ShowDesignMode();
    void PositionTabCtrl();
    void UpdateUIValues();
    void UpdateOperationButtons();
    int GetCurrentFont(QString& face) const;
    int IsDirty();
    void DeleteTempFile();

    void OnNavigateComplete2();
    void OnHyperLink();
    void OnInsertField();
    void OnSave();
    void OnFontChanged();
    void OnSizeChanged(int index);
    void OnColorChosen(quint32 color);
    void OnTabChanged(int index);

private:
    template <typename Button> Button* AddButton(QWidget* parent, int id, const char* caption);
    void BuildControls();
    // The size the window opens at when no place of it is kept.
    QSize FirstSize();
    // The source box keeps lines, not their ends: its text comes back with
    // CR LF when the text put in had them.
    void SetSourceText(const QString& html);
    QString GetSourceText() const;
    // Writes html to a new temporary file and loads it into the editing
    // control; the saved content stays as it is. Nonzero on success.
    int LoadDocument(const QString& html);
    // Formatting commands that show their state on their button.
    void OnStyleButton(QToolButton* button, qint32 (CHtmlEditCtrl2::*command)(),
                       int (CHtmlEditCtrl2::*state)());
    // The tool bar state is refreshed once events have run.
    void PostUpdateUIValues();

    CAbstractFieldMgr* m_pFieldMgr = nullptr;
    QString m_strFile2Edit;
    QString m_strSavedContent;
    QString m_strTempFile;
    QString m_strInsertFieldLabel;
    int m_bReadOnly = 0;
    // The user changed the content since it was given or last saved: typed
    // into the source, or had the dialog insert text. The design document's
    // own change flag tells the rest.
    bool m_bChanged = false;
    bool m_bSettingSource = false;

    QFontComboBox* m_pFontList = nullptr;
    QComboBox* m_pFieldList = nullptr;
    QPushButton* m_pInsertField = nullptr;
    QToolButton* m_pSave = nullptr;
    QToolButton* m_pCut = nullptr;
    QToolButton* m_pCopy = nullptr;
    QToolButton* m_pPaste = nullptr;
    QToolButton* m_pUndo = nullptr;
    QToolButton* m_pRedo = nullptr;
    QToolButton* m_pLeft = nullptr;
    QToolButton* m_pCenter = nullptr;
    QToolButton* m_pRight = nullptr;
    QToolButton* m_pOList = nullptr;
    QToolButton* m_pUList = nullptr;
    QToolButton* m_pLine = nullptr;
    QToolButton* m_pHyperLink = nullptr;
    QToolButton* m_pImage = nullptr;
    QToolButton* m_pBold = nullptr;
    QToolButton* m_pItalics = nullptr;
    QToolButton* m_pUnderline = nullptr;
    QPlainTextEdit* m_pSource = nullptr;
    QLabel* m_pPlaceholder = nullptr;
    CColorButton* m_pColor = nullptr;
    QComboBox* m_pSizeList = nullptr;
    QTabBar* m_pTabs = nullptr;
    CXHTMLEditor* m_pEditor = nullptr;
    QGridLayout* m_pLayout = nullptr;
    bool m_bUpdatePosted = false;
    bool m_bSourceCrLf = false;
};
