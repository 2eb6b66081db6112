#pragma once

#include <QByteArray>
#include <QString>
#include <QUuid>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <memory>

#include "EditCommandIds.h"
#include "HtmlEditResults.h"

class CStringArrayEx;
class IHtmlEditEngine;

// The command group of the editing commands.
inline const QUuid CGID_MSHTML{0xDE4BA900, 0x59CA, 0x11CF, 0x95, 0x92, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00};

// The HTML editing control: a browser page whose document is switched into
// design mode (editable), formatted with editing commands, read and written
// as HTML, searched, inserted into at the caret and copied to the clipboard.
// Every operation that needs the document gives E_FAIL (or 0, false or an
// empty text) while the page holds none: before the first load has finished
// and while a new one is loading. Commands that the browser has no
// counterpart for are not supported: their status is 0.
class CHtmlEditCtrl2 : public QWidget
{
    Q_OBJECT
public:
    // What a screen reader is told of the editing area, where Tab types a
    // tab.
    static constexpr const char* kLeavingText = "Tab types a tab; Ctrl+Tab goes on to the next control";

    // A byte stream over a text, through which the document's HTML is moved
    // in and out: readers get the text as UTF-16 little-endian bytes;
    // writers append UTF-16 (a chunk that starts with the byte-order mark FF
    // FE, which is skipped, or of even length with every odd byte zero) or
    // UTF-8 (any other chunk), each up to its first zero character.
    class CStreamOnCString
    {
    public:
        CStreamOnCString() = default;
        explicit CStreamOnCString(const QString& text) : m_strText(text) {}

        // S_OK with up to count bytes from the read position; S_FALSE at or
        // past the end, and for a request of zero bytes before the end, which
        // also starts reading over. E_POINTER for a null buffer.
        HRESULT Read(void* buffer, quint32 count, quint32* read);
        // Appends the chunk's characters; S_OK, count reported as written.
        // E_POINTER for null data with a count.
        HRESULT Write(const void* data, quint32 count, quint32* written);

        const QString& GetText() const { return m_strText; }
        // text as UTF-16 little-endian bytes, without a byte-order mark.
        static QByteArray ToUtf16Bytes(const QString& text);

    private:
        QString m_strText;     // the text given, or everything written
        QByteArray m_readCopy; // the bytes being served to a reader
        quint32 m_nReadPos = 0;
    };

    enum MoveType : int { kMoveToStart = 0, kMoveToEnd = 1, kMoveByCount = 2 };

    explicit CHtmlEditCtrl2(QWidget* parent = nullptr);
    ~CHtmlEditCtrl2() override;

    // Loads a local file (a path or a file address) into the page;
    // NavigateComplete2 follows when it has loaded. Other addresses are
    // refused: the editor never leaves the files it is given.
    void Navigate(const QString& address);

    // --- commands ---
    HRESULT ExecCommand(const QUuid& group, int command, int option, const QVariant* in, QVariant* out);
    HRESULT ExecCommand(int command, int option, const QVariant* in, QVariant* out);
    // The status bits (OLECMDF_...) of the command; E_FAIL without a document.
    qint32 QueryStatus(int command);

    HRESULT Bold() { return ExecHelperNN(IDM_BOLD); }
    HRESULT Italic() { return ExecHelperNN(IDM_ITALIC); }
    HRESULT Underline() { return ExecHelperNN(IDM_UNDERLINE); }
    HRESULT StrikeOut() { return ExecHelperNN(IDM_STRIKETHROUGH); }
    HRESULT JustifyLeft() { return ExecHelperNN(IDM_JUSTIFYLEFT); }
    HRESULT JustifyCenter() { return ExecHelperNN(IDM_JUSTIFYCENTER); }
    HRESULT JustifyRight() { return ExecHelperNN(IDM_JUSTIFYRIGHT); }
    HRESULT Indent() { return ExecHelperNN(IDM_INDENT); }
    HRESULT Outdent() { return ExecHelperNN(IDM_OUTDENT); }
    HRESULT Undo() { return ExecHelperNN(IDM_UNDO); }
    HRESULT Redo() { return ExecHelperNN(IDM_REDO); }
    HRESULT Delete() { return ExecHelperNN(IDM_DELETE); }
    HRESULT Paste() { return ExecHelperNN(IDM_PASTE); }
    HRESULT SelectAll() { return ExecHelperNN(IDM_SELECTALL); }
    HRESULT ClearSelection() { return ExecHelperNN(IDM_CLEARSELECTION); }
    HRESULT RemoveFormat() { return ExecHelperNN(IDM_REMOVEFORMAT); }
    HRESULT Unlink() { return ExecHelperNN(IDM_UNLINK); }
    HRESULT UnBookmark() { return ExecHelperNN(IDM_UNBOOKMARK); }
    HRESULT LineBreakNormal() { return ExecHelperNN(IDM_LINEBREAKNORMAL); }
    HRESULT SubScriptSelectedText() { return ExecHelperNN(IDM_SUBSCRIPT); }
    HRESULT SuperScriptSelectedText() { return ExecHelperNN(IDM_SUPERSCRIPT); }
    HRESULT Font() { return ExecHelperNN(IDM_FONT); }
    HRESULT Find() { return ExecHelperNN(IDM_FIND); }
    HRESULT ShowSource() { return ExecHelperNN(IDM_VIEWSOURCE); }
    HRESULT ShowIEOptionsDialog() { return ExecHelperNN(IDM_SHOWIEOPTIONSDIALOG); }
    HRESULT PrintDocument() { return ExecHelperNN(IDM_PRINT); }
    HRESULT PrintPreview() { return ExecHelperNN(IDM_PRINTPREVIEW); }
    HRESULT EmptyGlyphTable() { return ExecHelperNN(IDM_EMPTYGLYPHTABLE); }
    HRESULT RefreshDocument() { return ExecHelperNN(IDM_REFRESH, OLECMDF_SUPPORTED); }

    HRESULT SetFontFace(const QString& face) { return ExecHelperSetVal(IDM_FONTNAME, face); }
    HRESULT SetForeColor(const QString& color) { return ExecHelperSetVal(IDM_FORECOLOR, color); }
    HRESULT SetBackColor(const QString& color) { return ExecHelperSetVal(IDM_BACKCOLOR, color); }
    HRESULT SetBlockFormat(const QString& format) { return ExecHelperSetVal(IDM_BLOCKFMT, format); }
    HRESULT IE50Paste(const QString& text) { return ExecHelperSetVal(IDM_IE50_PASTE, text); }
    HRESULT HorizontalLine(const QString& id = QString()) { return ExecHelperSetVal(IDM_HORIZONTALLINE, id); }
    HRESULT Paragraph(const QString& id = QString()) { return ExecHelperSetVal(IDM_PARAGRAPH, id); }
    HRESULT Marquee(const QString& id = QString()) { return ExecHelperSetVal(IDM_MARQUEE, id); }
    HRESULT Iframe(const QString& id = QString()) { return ExecHelperSetVal(IDM_IFRAME, id); }
    HRESULT InsFieldSet(const QString& id = QString()) { return ExecHelperSetVal(IDM_INSFIELDSET, id); }
    HRESULT Button(const QString& id = QString()) { return ExecHelperSetVal(IDM_BUTTON, id); }
    HRESULT CheckBox(const QString& id = QString()) { return ExecHelperSetVal(IDM_CHECKBOX, id); }
    HRESULT RadioButton(const QString& id = QString()) { return ExecHelperSetVal(IDM_RADIOBUTTON, id); }
    HRESULT DropDownBox(const QString& id = QString()) { return ExecHelperSetVal(IDM_DROPDOWNBOX, id); }
    HRESULT ListBox(const QString& id = QString()) { return ExecHelperSetVal(IDM_LISTBOX, id); }
    HRESULT TextBox(const QString& id = QString()) { return ExecHelperSetVal(IDM_TEXTBOX, id); }
    HRESULT TextArea(const QString& id = QString()) { return ExecHelperSetVal(IDM_TEXTAREA, id); }
    HRESULT InsInputButton(const QString& id = QString()) { return ExecHelperSetVal(IDM_INSINPUTBUTTON, id); }
    HRESULT InsInputImage(const QString& id = QString()) { return ExecHelperSetVal(IDM_INSINPUTIMAGE, id); }
    HRESULT InsInputReset(const QString& id = QString()) { return ExecHelperSetVal(IDM_INSINPUTRESET, id); }
    HRESULT InsInputSubmit(const QString& id = QString()) { return ExecHelperSetVal(IDM_INSINPUTSUBMIT, id); }
    HRESULT InsInputUpload(const QString& id = QString()) { return ExecHelperSetVal(IDM_INSINPUTUPLOAD, id); }
    HRESULT InsInputHidden(const QString& id = QString()) { return ExecHelperSetVal(IDM_INSINPUTHIDDEN, id); }
    HRESULT InsInputPassword(const QString& id = QString())
    {
        return ExecHelperSetVal(IDM_INSINPUTPASSWORD, id);
    }
    HRESULT SaveAs(const QString& path) { return ExecHelperSetVal(IDM_SAVEAS, path); }
    HRESULT PrintDocument(const QString& printTemplate) { return ExecHelperSetVal(IDM_PRINT, printTemplate); }
    HRESULT PrintPreview(const QString& printTemplate)
    {
        return ExecHelperSetVal(IDM_PRINTPREVIEW, printTemplate);
    }
    HRESULT SetBookMark(const QString& name)
    {
        return ExecHelperSetVal(IDM_BOOKMARK, name, OLECMDF_SUPPORTED);
    }
    // The list command, then the block format "<div>" whatever the list
    // command gave; the list command's result.
    HRESULT OrderList(const QString& id = QString());
    HRESULT UnorderList(const QString& id = QString());
    // With an address, the selection becomes a link to it (an image of it)
    // at once; with a null address the user is asked for one first.
    HRESULT HyperLink(const QString& url = QString());
    HRESULT Image(const QString& url = QString());

    HRESULT PrintDocument(bool withUI) { return ExecHelperSetVal(IDM_PRINT, withUI); }
    HRESULT SetOverwriteMode(bool on) { return ExecHelperSetVal(IDM_OVERWRITE, on); }
    HRESULT SetAbsolutePosition(bool on) { return ExecHelperSetVal(IDM_ABSOLUTE_POSITION, on); }
    HRESULT SetShowAllTags(bool on) { return ExecHelperSetVal(IDM_SHOWALLTAGS, on); }
    HRESULT SetShowAlignedSiteTags(bool on) { return ExecHelperSetVal(IDM_SHOWALIGNEDSITETAGS, on); }
    HRESULT SetShowAreaTags(bool on) { return ExecHelperSetVal(IDM_SHOWAREATAGS, on); }
    HRESULT SetShowCommentTags(bool on) { return ExecHelperSetVal(IDM_SHOWCOMMENTTAGS, on); }
    HRESULT SetShowMiscTags(bool on) { return ExecHelperSetVal(IDM_SHOWMISCTAGS, on); }
    HRESULT SetShowScriptTags(bool on) { return ExecHelperSetVal(IDM_SHOWSCRIPTTAGS, on); }
    HRESULT SetShowStyleTags(bool on) { return ExecHelperSetVal(IDM_SHOWSTYLETAGS, on); }
    HRESULT SetShowUnknownTags(bool on) { return ExecHelperSetVal(IDM_SHOWUNKNOWNTAGS, on); }
    HRESULT SetShowBRTags(bool on) { return ExecHelperSetVal(IDM_SHOWWBRTAGS, on); }
    HRESULT Set2DPosition(bool on) { return ExecHelperSetVal(IDM_2D_POSITION, on, 0); }
    HRESULT SetMultiSelect(bool on) { return ExecHelperSetVal(IDM_MULTIPLESELECTION, on, 0); }
    HRESULT SetLiveResize(bool on) { return ExecHelperSetVal(IDM_LIVERESIZE, on, 0); }
    HRESULT SetAtomicSelection(bool on) { return ExecHelperSetVal(IDM_ATOMICSELECTION, on, 0); }
    HRESULT SetAutoURLDetectMode(bool on) { return ExecHelperSetVal(IDM_AUTOURLDETECT_MODE, on, 0); }
    HRESULT SetIE5PasteMode(bool on) { return ExecHelperSetVal(IDM_IE50_PASTE_MODE, on, 0); }
    HRESULT SetDisableEditFocusUI(bool on) { return ExecHelperSetVal(IDM_DISABLE_EDITFOCUS_UI, on, 0); }
    HRESULT SetRespectVisInDesign(bool on) { return ExecHelperSetVal(IDM_RESPECTVISIBILITY_INDESIGN, on, 0); }
    HRESULT SetOverrideCursor(bool on) { return ExecHelperSetVal(IDM_OVERRIDE_CURSOR, on, 0); }

    // Sizes 1 to 7 of HTML.
    HRESULT SetFontSize(short size) { return ExecHelperSetVal(IDM_FONTSIZE, size); }
    HRESULT SetCSSEditingLevel(short level) { return ExecHelperSetVal(IDM_CSSEDITING_LEVEL, level, 0); }
    // Colours as COLORREF values (0x00BBGGRR).
    HRESULT SetForeColor(qint32 color) { return ExecHelperSetVal(IDM_FORECOLOR, color); }
    HRESULT SetBackColor(qint32 color) { return ExecHelperSetVal(IDM_BACKCOLOR, color); }

    HRESULT GetForeColor(qint32& color) { return ExecHelperGetVal(IDM_FORECOLOR, color); }
    HRESULT GetBackColor(qint32& color) { return ExecHelperGetVal(IDM_BACKCOLOR, color); }
    HRESULT GetFontFace(QString& face) { return ExecHelperGetVal(IDM_FONTNAME, face); }
    HRESULT GetBlockFormat(QString& format) { return ExecHelperGetVal(IDM_BLOCKFMT, format); }
    HRESULT GetFontSize(short& size) { return ExecHelperGetVal(IDM_FONTSIZE, size, OLECMDF_SUPPORTED); }
    HRESULT GetFrameZone(short& zone) { return ExecHelperGetVal(IDM_GETFRAMEZONE, zone, OLECMDF_SUPPORTED); }
    HRESULT GetBookMark(QString& name) { return ExecHelperGetVal(IDM_BOOKMARK, name, OLECMDF_SUPPORTED); }
    HRESULT Is1DElement(bool& is) { return ExecHelperGetVal(IDM_1D_ELEMENT, is, OLECMDF_SUPPORTED); }
    HRESULT Is2DElement(bool& is) { return ExecHelperGetVal(IDM_2D_ELEMENT, is, OLECMDF_SUPPORTED); }

    // The latched bit of the command's status; always S_OK (false without a
    // document).
    HRESULT GetAbsolutePosition(bool& on) { return GetLatched(IDM_ABSOLUTE_POSITION, on); }
    HRESULT GetShowAllTags(bool& on) { return GetLatched(IDM_SHOWALLTAGS, on); }
    HRESULT GetShowAlignedSiteTags(bool& on) { return GetLatched(IDM_SHOWALIGNEDSITETAGS, on); }
    HRESULT GetShowAreaTags(bool& on) { return GetLatched(IDM_SHOWAREATAGS, on); }
    HRESULT GetShowCommentTags(bool& on) { return GetLatched(IDM_SHOWCOMMENTTAGS, on); }
    HRESULT GetShowMiscTags(bool& on) { return GetLatched(IDM_SHOWMISCTAGS, on); }
    HRESULT GetShowScriptTags(bool& on) { return GetLatched(IDM_SHOWSCRIPTTAGS, on); }
    HRESULT GetShowStyleTags(bool& on) { return GetLatched(IDM_SHOWSTYLETAGS, on); }
    HRESULT GetShowUnknownTags(bool& on) { return GetLatched(IDM_SHOWUNKNOWNTAGS, on); }
    HRESULT GetShowBRTags(bool& on) { return GetLatched(IDM_SHOWWBRTAGS, on); }

    // Colours are COLORREF values; 0xFF000000 is no colour.
    HRESULT SetDefaultComposeSettings(const QString& fontName, quint16 size, quint32 foreColor,
                                      quint32 backColor, bool bold, bool italic, bool underline);
    HRESULT AddToGlyphTable(const QString& tag, const QString& imageUrl, quint16 tagType, quint16 alignment,
                            quint16 position, quint16 direction, quint32 width, quint32 height);
    HRESULT GetBlockFormatNames(CStringArrayEx& names);

    // --- design mode, state and read-only ---
    // wait 0: the mode is asked for without waiting for the page (in the
    // handler of a finished load); it is in effect for every later call.
    int SetDesignMode(int on, int wait = 1);
    int IsDesignMode();
    int IsBold() { return QueryDocumentState(QStringLiteral("bold")); }
    int IsUnderline() { return QueryDocumentState(QStringLiteral("underline")); }
    int IsItalic() { return QueryDocumentState(QStringLiteral("italic")); }
    int IsStrikeOut() { return QueryDocumentState(QStringLiteral("strikeThrough")); }
    int CanCut() { return IsCommandEnabled(QStringLiteral("cut")); }
    int CanCopy() { return IsCommandEnabled(QStringLiteral("copy")); }
    int CanPaste() { return IsCommandEnabled(QStringLiteral("paste")); }
    int CanUndo() { return IsCommandEnabled(QStringLiteral("undo")); }
    int CanRedo() { return IsCommandEnabled(QStringLiteral("redo")); }
    // From now on keys other than the caret moves, clicks of the right and
    // the middle button and drops do not reach the document; there is no
    // way back.
    void DisableModifiability();

    // The filter of the keys and clicks that go to the page; true when the
    // event is consumed. target is the window inside the control that got it.
    virtual bool PreTranslateMessage(QWidget* target, QEvent* event);

    // --- whole-document content ---
    // The document's HTML with its document type; with standardize, the
    // standard rewrite of it unless the user turned that off.
    HRESULT GetDocumentHTML(QString& html, int clearDirty, int standardize);
    HRESULT SetDocumentHTML(const QString& html);
    HRESULT NewDocument();
    // S_OK when the document changed since it was loaded or last saved with
    // clear-dirty, S_FALSE when not.
    HRESULT GetIsDirty();
    // The body's text, or its outer HTML (the body tag included).
    HRESULT GetDocumentBody(QString& body, int textOnly);
    HRESULT GetDocumentTitle(QString& title);
    // Asks the page for its title without waiting: answered gets it when the
    // page answers, while this control lives. Nothing when there is no page.
    // For the handler of a finished load, which may run inside another
    // call's wait for the page.
    void RequestDocumentTitle(std::function<void(const QString&)> answered);
    HRESULT GetDocumentCharset(QString& charset);
    // The browser's character set follows the loaded file: E_NOTIMPL.
    HRESULT SetDocumentCharset(const QString& charset);

    // --- body properties ---
    HRESULT GetBodyBackgroundColor(QString& color) { return GetBodyColorParameters(color, 0); }
    HRESULT GetBodyTextColor(QString& color) { return GetBodyColorParameters(color, 1); }
    HRESULT GetBodyBackgroundImage(QString& url);
    HRESULT SetBodyBackgroundImage(const QString& url);
    HRESULT GetBodyProperties(QString& properties);
    HRESULT GetBodyBackgroundCSSText(QString& cssText);

    // --- selection, insertion and the caret ---
    QString GetSelectedText();
    bool IsSelected();
    // Replaces the selection with html (inserts it at the caret); with
    // select-back the caret then stands as many characters before the end
    // of the insertion as html has.
    HRESULT PasteHTMLAtCurrentSelection(const QString& html, int selectBack);
    // Removes every copy of each string of remove from the body (ignoring
    // case), then inserts html where the selection was.
    HRESULT InsertOnce(const CStringArrayEx& remove, const QString& html);
    HRESULT InsertOnce(const QString& html);
    HRESULT MoveCursorPosition(MoveType type, int count);
    HRESULT SetCursorPos(int count);
    // Selects the first copy of text in the body (ignoring case) and scrolls
    // it into view.
    HRESULT MoveCursorPosToString(const QString& text);

    // --- images ---
    // Appends the full address of every image, in document order.
    HRESULT GetURLsOfAllImages(CStringArrayEx& urls);
    HRESULT ReplaceImageURL(const QString& oldUrl, const QString& newUrl);

    // --- clipboard ---
    // The browser's own copy or cut when it is enabled; otherwise the
    // selection goes to the clipboard as HTML and text (removed for a cut).
    HRESULT Copy();
    HRESULT Cut();
    // The whole body to the clipboard as HTML and text.
    HRESULT CopyWholeDoc();
    // The clipboard's "HTML Format" text of an HTML fragment: a header of
    // byte offsets (counted in UTF-8) and the fragment inside a page.
    static QString MakeClipboardHtml(const QString& html);

signals:
    // The page has finished loading url.
    void NavigateComplete2(const QString& url);

protected:
    // Nonzero when the page holds a document.
    int PrepareInterfaces();

    HRESULT ExecHelperNN(int command, int required = OLECMDF_SUPPORTED | OLECMDF_ENABLED,
                         int option = OLECMDEXECOPT_DODEFAULT);
    HRESULT ExecHelperSetVal(int command, bool value, int required = OLECMDF_SUPPORTED | OLECMDF_ENABLED,
                             int option = OLECMDEXECOPT_DODEFAULT);
    HRESULT ExecHelperSetVal(int command, short value, int required = OLECMDF_SUPPORTED | OLECMDF_ENABLED,
                             int option = OLECMDEXECOPT_DODEFAULT);
    HRESULT ExecHelperSetVal(int command, qint32 value, int required = OLECMDF_SUPPORTED | OLECMDF_ENABLED,
                             int option = OLECMDEXECOPT_DODEFAULT);
    // A null text sends the command without a value.
    HRESULT ExecHelperSetVal(int command, const QString& value,
                             int required = OLECMDF_SUPPORTED | OLECMDF_ENABLED,
                             int option = OLECMDEXECOPT_DODEFAULT);
    HRESULT ExecHelperGetVal(int command, bool& value, int required = OLECMDF_SUPPORTED | OLECMDF_ENABLED,
                             int option = OLECMDEXECOPT_DODEFAULT);
    HRESULT ExecHelperGetVal(int command, short& value, int required = OLECMDF_SUPPORTED | OLECMDF_ENABLED,
                             int option = OLECMDEXECOPT_DODEFAULT);
    HRESULT ExecHelperGetVal(int command, qint32& value, int required = OLECMDF_SUPPORTED | OLECMDF_ENABLED,
                             int option = OLECMDEXECOPT_DODEFAULT);
    HRESULT ExecHelperGetVal(int command, QString& value, int required = OLECMDF_SUPPORTED | OLECMDF_ENABLED,
                             int option = OLECMDEXECOPT_DODEFAULT);

    int QueryDocumentState(const QString& command);
    int IsCommandEnabled(const QString& command);
    HRESULT GetBodyColorParameters(QString& color, int which);

    // The selection to the clipboard as HTML and text; with cut nonzero it
    // is then removed. E_FAIL, clipboard untouched, when both are empty.
    HRESULT CopyEx(int cut);
    static HRESULT PutHtmlAndTextToClipboard(const QString& html, const QString& text);

    // The context menu (menu 4020) at pos, in this control's coordinates.
    void OnShowContextMenu(const QPoint& pos);
    void OnCut() { Cut(); }
    void OnCopy() { Copy(); }
    void OnPaste() { Paste(); }
    void OnUndo() { Undo(); }
    void OnDelete() { Delete(); }

    // The window inside the control that takes keys gained or lost the focus.
    virtual void OnEditorFocus(bool gained) {}
    // The windows inside that take the keys are heard by the control's name
    // and told how the keys leave them.
    void NameTheInput();

    bool eventFilter(QObject* watched, QEvent* event) override;
    void customEvent(QEvent* event) override;

    // The engine's script function with args; false when it failed or there
    // is no document.
    bool CallEngine(const QString& function, const QVariantList& args, QVariant& result);
    // The same, its answer as text or as a success flag.
    HRESULT CallEngineText(const QString& function, const QVariantList& args, QString& text);

    std::unique_ptr<IHtmlEditEngine> m_pEngine;
    HRESULT m_hrResult = E_FAIL; // the last result
    int m_bReadOnly = 0;

private:
    HRESULT GetLatched(int command, bool& on);
    // A list command, then the block format "<div>".
    HRESULT ListCommand(int command, const QString& id);
    // Whether the caret stands in a numbered or bulleted list.
    bool IsInList();
    // The link or image command, asking for the address when there is none.
    HRESULT AddressCommand(int command, const QString& url);
    // Runs the address prompt of command; false when cancelled.
    bool AskForAddress(int command, QString& address);
};
