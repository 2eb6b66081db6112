/*
 * Edits one HTML text in two views: a design view on a page loaded from a temporary file, and a
 * source box. SetContent writes the file through LoadDocument, before or after the controls exist;
 * OnInitDialog builds them and opens it. IsSourceMode, read from the tab strip, tells which view
 * holds the live text, and the methods that read or insert text branch on it. m_bChanged carries
 * changes across view switches and, with the page's own dirty state, decides whether closing asks
 * to save. An application event filter keeps the tool bar in step with the caret.
 */
#include "DlgHTMLEditor.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>

#include <utility>

#include "AbstractFieldMgr.h"
#include "ColorButton.h"
#include "DialogUnits.h"
#include "DlgInsertHyperLink.h"
#include "IconTable.h"
#include "Opener.h"
#include "PromptService.h"
#include "StringArrayEx.h"
#include "StringTable.h"
#include "StringUtils.h"
#include "TextBoxKeys.h"
#include "Utils.h"
#include "XHTMLEditor.h"

namespace {
// The entries of the size list stand for the HTML sizes 1 to 7.
const char* const kFontSizes[] = {"8", "10", "12", "14", "18", "24", "36"};

// The container counts as inside itself, and a null on either side gives false. eventFilter relies
// on that when QApplication::focusWidget() returns null because no widget has the focus.
bool IsInside(const QWidget* widget, const QWidget* container)
{
    return widget && container && (widget == container || container->isAncestorOf(widget));
}
} // namespace

// No control is made here; OnInitDialog does that. SetContent and GetContent may come earlier,
// which is why the code they share with an open dialog tests m_pEditor before using it.
CDlgHTMLEditor::CDlgHTMLEditor(CAbstractFieldMgr* fieldMgr, QWidget* parent)
    : CDialogBase(IDD, parent), m_pFieldMgr(fieldMgr)
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
}

CDlgHTMLEditor::~CDlgHTMLEditor()
{
    // hideEvent removes the filter too, but a dialog destroyed while still shown never reaches
    // that override: when the base destructors hide the window, this part of the object is already
    // gone.
    qApp->removeEventFilter(this);
    DeleteTempFile();
}

int CDlgHTMLEditor::Create(QWidget* parent)
{
    // The flags are passed on because setParent with a parent alone would turn the dialog into a
    // child widget inside it. setParent also hides the widget, and a change of modality only takes
    // effect on the next show, so show() has to come last.
    setParent(parent, windowFlags());
    setModal(false);
    show();
    return 1;
}

// The object name is the control's id in decimal, as for the lists and boxes in BuildControls, so
// a control can be found by its id. For the picture buttons the caption is only a stage:
// CreateButton moves it into the tooltip.
template <typename Button> Button* CDlgHTMLEditor::AddButton(QWidget* parent, int id, const char* caption)
{
    auto* button = new Button(parent);
    button->setObjectName(QString::number(id));
    button->setText(QString::fromLatin1(caption));
    return button;
}

void CDlgHTMLEditor::BuildControls()
{
    auto* firstRow = new QWidget(this);
    auto* firstLayout = new QHBoxLayout(firstRow);
    firstLayout->setContentsMargins(0, 0, 0, 0);
    firstLayout->setSpacing(2);
    auto* secondRow = new QWidget(this);
    auto* secondLayout = new QHBoxLayout(secondRow);
    secondLayout->setContentsMargins(0, 0, 0, 0);
    secondLayout->setSpacing(2);

    // Appends to row->layout(), so the row must have its layout by now. The order of the calls
    // below is the order of the buttons from left to right.
    const auto tool = [this](QWidget* row, int id, const char* caption) {
        QToolButton* button = AddButton<QToolButton>(row, id, caption);
        button->setAutoRaise(true);
        row->layout()->addWidget(button);
        return button;
    };
    m_pCut = tool(firstRow, IDC_HTMLEDIT_CUT, "Cut");
    m_pCopy = tool(firstRow, IDC_HTMLEDIT_COPY, "Copy");
    m_pPaste = tool(firstRow, IDC_HTMLEDIT_PASTE, "Paste");
    m_pUndo = tool(firstRow, IDC_HTMLEDIT_UNDO, "Undo");
    m_pRedo = tool(firstRow, IDC_HTMLEDIT_REDO, "Redo");
    m_pLeft = tool(firstRow, IDC_HTMLEDIT_LEFT, "Left");
    m_pCenter = tool(firstRow, IDC_HTMLEDIT_CENTER, "Center");
    m_pRight = tool(firstRow, IDC_HTMLEDIT_RIGHT, "Right");
    m_pOList = tool(firstRow, IDC_HTMLEDIT_OLIST, "OList");
    m_pUList = tool(firstRow, IDC_HTMLEDIT_ULIST, "UList");
    m_pLine = tool(firstRow, IDC_HTMLEDIT_LINE, "Line");
    m_pHyperLink = tool(firstRow, IDC_HTMLEDIT_HYPERLINK, "HyperLink");
    m_pImage = tool(firstRow, IDC_HTMLEDIT_IMAGE, "Image");
    firstLayout->addStretch(1);

    m_pFontList = new QFontComboBox(secondRow);
    m_pFontList->setObjectName(QString::number(IDC_HTMLEDIT_FONT));
    m_pFontList->setEditable(false);
    secondLayout->addWidget(m_pFontList);
    m_pSizeList = new QComboBox(secondRow);
    m_pSizeList->setObjectName(QString::number(IDC_HTMLEDIT_SIZE));
    for (const char* size : kFontSizes)
        m_pSizeList->addItem(QString::fromLatin1(size));
    // A combo box selects its first entry as soon as one is added. Without this the list would
    // claim a size before the page has reported any.
    m_pSizeList->setCurrentIndex(-1);
    secondLayout->addWidget(m_pSizeList);
    m_pColor = new CColorButton(secondRow);
    m_pColor->setObjectName(QString::number(IDC_HTMLEDIT_COLOR));
    m_pColor->setToolTip(QStringLiteral("Color"));
    m_pColor->setAccessibleName(QStringLiteral("Text Color"));
    m_pFontList->setAccessibleName(QStringLiteral("Font"));
    m_pSizeList->setAccessibleName(QStringLiteral("Font Size"));
    m_pColor->setFixedSize(28, m_pSizeList->sizeHint().height());
    secondLayout->addWidget(m_pColor);
    m_pBold = tool(secondRow, IDC_HTMLEDIT_BOLD, "Bold");
    m_pItalics = tool(secondRow, IDC_HTMLEDIT_ITALICS, "Italics");
    m_pUnderline = tool(secondRow, IDC_HTMLEDIT_UNDERLINE, "Underline");
    for (QToolButton* button : {m_pBold, m_pItalics, m_pUnderline})
        button->setCheckable(true);
    secondLayout->addStretch(1);

    m_pEditor = new CXHTMLEditor(this);
    m_pEditor->setObjectName(QString::number(IDC_HTMLEDIT_EDITOR));
    m_pEditor->setAccessibleName(QStringLiteral("Template"));
    m_pSource = new QPlainTextEdit(this);
    m_pSource->setObjectName(QString::number(IDC_HTMLEDIT_SOURCE));
    m_pSource->setLineWrapMode(QPlainTextEdit::NoWrap);
    BvnCtrlTabLeavesTextBox(m_pSource);
    m_pSource->setAccessibleName(QStringLiteral("HTML Source"));
    m_pSource->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_pSource->hide();
    // What the user types into the source is a change; the text the
    // dialog puts there is none.
    connect(m_pSource, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_bSettingSource)
            m_bChanged = true;
    });

    auto* bottom = new QHBoxLayout;
    m_pPlaceholder = new QLabel(this);
    m_pPlaceholder->setObjectName(QString::number(IDC_HTMLEDIT_PLACEHOLDER));
    bottom->addWidget(m_pPlaceholder, 1);
    bottom->addStretch(0);
    m_pFieldList = new QComboBox(this);
    m_pFieldList->setObjectName(QString::number(IDC_HTMLEDIT_FIELDS));
    m_pFieldList->setMinimumContentsLength(16);
    m_pFieldList->setAccessibleName(QStringLiteral("Form Fields"));
    bottom->addWidget(m_pFieldList);
    m_pInsertField = AddButton<QPushButton>(this, IDC_HTMLEDIT_INSERT_FIELD, "Insert Field");
    m_pInsertField->setAutoDefault(false);
    // Return inserts the chosen field: the dialog's default, so that no
    // button of the tool bar (the colour's) becomes it.
    m_pInsertField->setDefault(true);
    bottom->addWidget(m_pInsertField);
    m_pSave = AddButton<QToolButton>(this, IDC_HTMLEDIT_SAVE, "Save");
    bottom->addWidget(m_pSave);

    // The anchors: the rows keep to the top, the editor (and the source box
    // over the rows and the editor) stretches, the bottom row keeps to the
    // bottom edge with Save in the bottom-right corner.
    m_pLayout = new QGridLayout(this);
    m_pLayout->setContentsMargins(7, 7, 7, 7);
    m_pLayout->setVerticalSpacing(4);
    m_pLayout->addWidget(firstRow, 0, 0);
    m_pLayout->addWidget(secondRow, 1, 0);
    m_pLayout->addWidget(m_pEditor, 2, 0);
    m_pLayout->addWidget(m_pSource, 0, 0, 3, 1);
    m_pLayout->addLayout(bottom, 3, 0);
    m_pLayout->setRowStretch(2, 1);

    const auto click = [this](QAbstractButton* button, void (CDlgHTMLEditor::*handler)()) {
        connect(button, &QAbstractButton::clicked, this, handler);
    };
    // The update flag is for commands, such as Undo and Redo, after which the operation buttons
    // may need another state at once. The command's HRESULT is dropped.
    const auto command = [this](QAbstractButton* button, HRESULT (CHtmlEditCtrl2::*run)(), bool update) {
        connect(button, &QAbstractButton::clicked, this, [this, run, update] {
            (m_pEditor->*run)();
            if (update)
                UpdateOperationButtons();
        });
    };
    command(m_pCut, &CHtmlEditCtrl2::Cut, false);
    command(m_pCopy, &CHtmlEditCtrl2::Copy, false);
    command(m_pPaste, &CHtmlEditCtrl2::Paste, false);
    command(m_pUndo, &CHtmlEditCtrl2::Undo, true);
    command(m_pRedo, &CHtmlEditCtrl2::Redo, true);
    command(m_pLeft, &CHtmlEditCtrl2::JustifyLeft, false);
    command(m_pCenter, &CHtmlEditCtrl2::JustifyCenter, false);
    command(m_pRight, &CHtmlEditCtrl2::JustifyRight, false);
    connect(m_pLine, &QAbstractButton::clicked, this, [this] {
        m_pEditor->HorizontalLine();
        UpdateOperationButtons();
    });
    connect(m_pOList, &QAbstractButton::clicked, this, [this] { m_pEditor->OrderList(); });
    connect(m_pUList, &QAbstractButton::clicked, this, [this] { m_pEditor->UnorderList(); });
    connect(m_pBold, &QAbstractButton::clicked, this,
            [this] { OnStyleButton(m_pBold, &CHtmlEditCtrl2::Bold, &CHtmlEditCtrl2::IsBold); });
    connect(m_pItalics, &QAbstractButton::clicked, this,
            [this] { OnStyleButton(m_pItalics, &CHtmlEditCtrl2::Italic, &CHtmlEditCtrl2::IsItalic); });
    connect(m_pUnderline, &QAbstractButton::clicked, this, [this] {
        OnStyleButton(m_pUnderline, &CHtmlEditCtrl2::Underline, &CHtmlEditCtrl2::IsUnderline);
    });
    click(m_pHyperLink, &CDlgHTMLEditor::OnHyperLink);
    click(m_pInsertField, &CDlgHTMLEditor::OnInsertField);
    click(m_pSave, &CDlgHTMLEditor::OnSave);
    // activated is emitted only for a choice the user makes, not for setCurrentIndex.
    // UpdateUIValues can therefore show the caret's font and size in these lists without the
    // handlers applying them to the text again.
    connect(m_pFontList, &QComboBox::activated, this, &CDlgHTMLEditor::OnFontChanged);
    connect(m_pSizeList, &QComboBox::activated, this, &CDlgHTMLEditor::OnSizeChanged);
    connect(m_pColor, &CColorButton::ColorChosen, this, &CDlgHTMLEditor::OnColorChosen);
    // The page answers scripts only once its load notification has returned.
    connect(m_pEditor, &CHtmlEditCtrl2::NavigateComplete2, this, &CDlgHTMLEditor::OnNavigateComplete2,
            Qt::QueuedConnection);
}

bool CDlgHTMLEditor::OnInitDialog()
{
    BuildControls();
    setWindowIcon(BvnLoadIcon(IDI_HTMLEDIT_DIALOG));
    if (!m_strInsertFieldLabel.isEmpty())
        m_pInsertField->setText(m_strInsertFieldLabel);
    // Content set before the dialog opened has already been written to a file by LoadDocument,
    // which had no editor to show it in; this is where that page gets loaded.
    if (!m_strFile2Edit.isEmpty())
        m_pEditor->Navigate(m_strFile2Edit);
    UpdateUIValues();
    m_pEditor->setFocus();

    CreateButton(m_pCut, IDI_HTMLEDIT_CUT);
    CreateButton(m_pCopy, IDI_HTMLEDIT_COPY);
    CreateButton(m_pPaste, IDI_HTMLEDIT_PASTE);
    CreateButton(m_pHyperLink, IDI_HTMLEDIT_HYPERLINK);
    CreateButton(m_pUnderline, IDI_HTMLEDIT_UNDERLINE);
    CreateButton(m_pBold, IDI_HTMLEDIT_BOLD);
    CreateButton(m_pItalics, IDI_HTMLEDIT_ITALICS);
    CreateButton(m_pCenter, IDI_HTMLEDIT_CENTER);
    CreateButton(m_pRight, IDI_HTMLEDIT_RIGHT);
    CreateButton(m_pLeft, IDI_HTMLEDIT_LEFT);
    CreateButton(m_pUList, IDI_HTMLEDIT_ULIST);
    CreateButton(m_pOList, IDI_HTMLEDIT_OLIST);
    CreateButton(m_pLine, IDI_HTMLEDIT_LINE);
    CreateButton(m_pSave, IDI_HTMLEDIT_SAVE);
    CreateButton(m_pUndo, IDI_HTMLEDIT_UNDO);
    CreateButton(m_pRedo, IDI_HTMLEDIT_REDO);
    m_pImage->hide();

    // The tab strip is made only in the other branch. Here m_pTabs stays null, so IsSourceMode()
    // gives 0 and the dialog stays in the design view.
    if (m_bReadOnly) {
        // The editor takes the rows' place; the rows' formatting controls go.
        m_pLayout->removeWidget(m_pEditor);
        m_pLayout->addWidget(m_pEditor, 0, 0, 3, 1);
        m_pEditor->raise();
        m_pSource->hide();
        m_pPlaceholder->hide();
        m_pEditor->DisableModifiability();
        ShowButtons(false);
    } else {
        m_pSource->raise();
        m_pPlaceholder->hide();
        m_pTabs = new QTabBar(this);
        m_pTabs->setObjectName(QString::number(IDC_HTMLEDIT_TABS));
        m_pTabs->setExpanding(false);
        m_pTabs->setDrawBase(false);
        m_pTabs->setShape(QTabBar::RoundedSouth);
        m_pTabs->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        m_pTabs->addTab(BvnLoadString(IDS_HTMLEDIT_DESIGN));
        m_pTabs->addTab(BvnLoadString(IDS_HTMLEDIT_SOURCE));
        m_pTabs->setCurrentIndex(0);
        PositionTabCtrl();
        // Connected only after the tabs are in place: QTabBar makes its first tab current when it
        // is added and emits currentChanged. OnTabChanged would answer that with ShowDesignMode,
        // which would load the still empty source box over the content.
        connect(m_pTabs, &QTabBar::currentChanged, this, &CDlgHTMLEditor::OnTabChanged);
    }

    if (m_pFieldMgr) {
        m_pFieldMgr->FillFields(m_pFieldList);
    } else {
        m_pFieldList->hide();
        m_pInsertField->hide();
    }

    setWindowTitle(BvnLoadString(IDS_HTMLEDIT_TITLE));
    // The computed size serves until a placement has been stored under the key closeEvent saves
    // to. Restoring has to follow the resize, which would otherwise override the restored size.
    resize(FirstSize());
    CUtils::RestoreWindowPlacement(this, QString::fromLatin1(kPlacementKey), true);
    return true;
}

QSize CDlgHTMLEditor::FirstSize()
{
    // Every row at its own height and the editor with room for a page of
    // text, about 24 lines of 80 characters, within the screen.
    const QFontMetrics metrics(font());
    const QSize page(metrics.averageCharWidth() * 80, metrics.lineSpacing() * 24);
    const QSize editor = m_pEditor->sizeHint();
    QSize size =
        sizeHint() + QSize(qMax(0, page.width() - editor.width()), qMax(0, page.height() - editor.height()));
    size = size.expandedTo(BvnDialogUnits(this, 383, 155));
    // At most nine tenths of the free screen area: 1920 x 1040 allows 1728 x 936. The minimum size
    // hint is applied after this limit and wins over it, so that the controls are not squeezed on
    // a small screen.
    if (const QScreen* shown = screen())
        size = size.boundedTo(shown->availableGeometry().size() * 9 / 10);
    return size.expandedTo(minimumSizeHint());
}

namespace {
// What each tool bar picture shows, for a screen reader; the tooltip keeps
// the button's own caption.
QString HtmlEditPictureName(unsigned iconId)
{
    // An id that has no case gives an empty string, and CreateButton then leaves the accessible
    // name alone. A new tool bar picture needs its case here as well as its call in OnInitDialog.
    switch (iconId) {
    case IDI_HTMLEDIT_CUT:
        return QStringLiteral("Cut");
    case IDI_HTMLEDIT_COPY:
        return QStringLiteral("Copy");
    case IDI_HTMLEDIT_PASTE:
        return QStringLiteral("Paste");
    case IDI_HTMLEDIT_UNDO:
        return QStringLiteral("Undo");
    case IDI_HTMLEDIT_REDO:
        return QStringLiteral("Redo");
    case IDI_HTMLEDIT_LEFT:
        return QStringLiteral("Align Left");
    case IDI_HTMLEDIT_CENTER:
        return QStringLiteral("Center");
    case IDI_HTMLEDIT_RIGHT:
        return QStringLiteral("Align Right");
    case IDI_HTMLEDIT_OLIST:
        return QStringLiteral("Numbered List");
    case IDI_HTMLEDIT_ULIST:
        return QStringLiteral("Bulleted List");
    case IDI_HTMLEDIT_LINE:
        return QStringLiteral("Horizontal Line");
    case IDI_HTMLEDIT_HYPERLINK:
        return QStringLiteral("Hyperlink");
    case IDI_HTMLEDIT_BOLD:
        return QStringLiteral("Bold");
    case IDI_HTMLEDIT_ITALICS:
        return QStringLiteral("Italic");
    case IDI_HTMLEDIT_UNDERLINE:
        return QStringLiteral("Underline");
    case IDI_HTMLEDIT_SAVE:
        return QStringLiteral("Save");
    default:
        return QString();
    }
}
} // namespace

// The caption has to reach the tooltip before it is cleared, so the order of the last two steps
// matters. For the same reason this may run only once for a button: a second call would find no
// caption and empty the tooltip.
void CDlgHTMLEditor::CreateButton(QAbstractButton* button, unsigned iconId)
{
    if (const QString name = HtmlEditPictureName(iconId); !name.isEmpty())
        button->setAccessibleName(name);
    button->setIcon(BvnLoadIcon(iconId));
    button->setIconSize(QSize(16, 16));
    button->setToolTip(button->text());
    button->setText(QString());
}

void CDlgHTMLEditor::CreateButtonBmp(QAbstractButton* button, unsigned bitmapId)
{
    // The icon table's pictures carry their own transparency.
    CreateButton(button, bitmapId);
}

// Hiding, rather than just covering, the controls also takes them out of the Tab order while the
// source box lies over the rows.
void CDlgHTMLEditor::ShowButtons(bool show)
{
    for (QWidget* control : std::initializer_list<QWidget*>{
             m_pUList, m_pOList, m_pCenter, m_pRight, m_pLeft, m_pPaste, m_pCopy, m_pCut, m_pUndo, m_pRedo,
             m_pLine, m_pUnderline, m_pItalics, m_pBold, m_pColor, m_pSizeList, m_pFontList})
        control->setVisible(show);
}

void CDlgHTMLEditor::PositionTabCtrl()
{
    // The tab strip takes the placeholder's place in the bottom row: below
    // the editor, from its left edge to the field list (or to Save when the
    // field list is hidden).
    QLayoutItem* old = m_pLayout->itemAtPosition(3, 0)->layout()->replaceWidget(m_pPlaceholder, m_pTabs);
    delete old;
    m_pLayout->activate();
}

// 0 as well while there is no tab strip, that is before OnInitDialog and in a read-only dialog.
int CDlgHTMLEditor::IsSourceMode() const
{
    return m_pTabs && m_pTabs->currentIndex() != 0 ? 1 : 0;
}

// QTabBar has already moved to the new tab when it emits the signal, so IsSourceMode() gives the
// new view in everything called from here. LoadDocument depends on this when ShowDesignMode calls
// it: it must navigate the page, not fill the source box.
void CDlgHTMLEditor::OnTabChanged(int index)
{
    if (index == 0)
        ShowDesignMode();
    else if (index == 1)
        ShowSourceMode();
}

void CDlgHTMLEditor::ShowSourceMode()
{
    // The design document's changes go with the switch into the source.
    if (m_pEditor->GetIsDirty() == S_OK)
        m_bChanged = true;
    QString html;
    // The text is fetched while the page is still in design mode and shown; only then is the page
    // switched off and hidden.
    m_pEditor->GetDocumentHTML(html, 0, 1);
    m_pEditor->SetDesignMode(0);
    m_pEditor->hide();
    ShowButtons(false);
    SetSourceText(html);
    m_pSource->show();
    m_pSource->setFocus();
}

void CDlgHTMLEditor::ShowDesignMode()
{
    // The edited source becomes the saved content; a source only looked at
    // leaves the content as it was given (the source shows the editor's
    // rewrite of it).
    const QString source = GetSourceText();
    // m_bChanged is true for typing in the source and also for design changes noted by
    // ShowSourceMode, so either makes the source text the saved content.
    if (m_bChanged)
        m_strSavedContent = source;
    // LoadDocument, not SetContent: SetContent would clear m_bChanged, and closing would no longer
    // ask about what was changed in the source.
    LoadDocument(source);
    m_pSource->hide();
    m_pEditor->show();
    ShowButtons(true);
    m_pEditor->setFocus();
}

void CDlgHTMLEditor::SetSourceText(const QString& html)
{
    // The text box keeps its lines apart with a bare \n, so the original line ends are lost once
    // the text is in it. This flag lets GetSourceText put them back.
    m_bSourceCrLf = html.contains(QLatin1String("\r\n"));
    // setPlainText emits textChanged before it returns, and the flag keeps that from counting as
    // the user's change. The former value is put back, not plain false, so a call made while the
    // flag is already set does not end the outer one's protection.
    const bool wasSetting = std::exchange(m_bSettingSource, true);
    m_pSource->setPlainText(html);
    m_bSettingSource = wasSetting;
}

QString CDlgHTMLEditor::GetSourceText() const
{
    QString text = m_pSource->toPlainText();
    // One \r\n in the text given is enough to make every line end \r\n: "a\r\nb\nc" comes back as
    // "a\r\nb\r\nc". Text without any comes back with \n alone.
    if (m_bSourceCrLf)
        text.replace(u'\n', QLatin1String("\r\n"));
    return text;
}

// The given text becomes the saved content even if LoadDocument then fails and returns 0.
// m_bChanged stays false in source mode too, since SetSourceText hides its own change from the
// textChanged handler.
int CDlgHTMLEditor::SetContent(const QString& html)
{
    m_strSavedContent = html;
    m_bChanged = false;
    return LoadDocument(html);
}

int CDlgHTMLEditor::LoadDocument(const QString& html)
{
    // There is one temporary file at a time. The former one goes first, because its name is lost
    // when m_strTempFile takes the new path.
    DeleteTempFile();
    QString path;
    if (!CUtils::MakeTempHTMLFilePath(path)) {
        CUtils::ShowErrorBox(IDS_HTMLEDIT_TEMP_NAME_FAILED);
        return 0;
    }
    // The name is made with its file: delete it with the next content even
    // when writing fails.
    m_strTempFile = path;
    m_strFile2Edit = path;
    QString error;
    if (!CUtils::WriteTextFile(path, html, &error, false, false)) {
        CUtils::ShowErrorBox(
            BvnLoadString(IDS_HTMLEDIT_TEMP_FILE_FAILED).replace(QLatin1String("%s"), error));
        return 0;
    }
    // Without controls the work ends with the file, which OnInitDialog opens later. With them,
    // only the view in use is refreshed: in source mode the page is left alone, as ShowDesignMode
    // loads it anew from the source text anyway.
    if (m_pEditor) {
        if (IsSourceMode()) {
            SetSourceText(html);
        } else {
            // Marks the old document saved before the new one loads.
            QString old;
            m_pEditor->GetDocumentHTML(old, 1, 0);
            m_pEditor->Navigate(path);
        }
    }
    return 1;
}

// The live text is taken from the view in use, saved or not. Before the controls exist the only
// copy to read is the file written by LoadDocument; with no file either, html is left as it was.
int CDlgHTMLEditor::GetContent(QString& html)
{
    if (IsSourceMode()) {
        html = GetSourceText();
        return 1;
    }
    if (m_pEditor) {
        m_pEditor->GetDocumentHTML(html, 1, 1);
        return 1;
    }
    if (!m_strFile2Edit.isEmpty())
        CUtils::ReadFileToString(m_strFile2Edit, html);
    return 0;
}

int CDlgHTMLEditor::InsertString(const QString& text)
{
    if (IsSourceMode()) {
        // One step the user can undo.
        m_pSource->textCursor().insertText(text);
        m_pSource->setFocus();
    } else if (m_pEditor) {
        // The engine applies it in its own time: a change already.
        m_pEditor->PasteHTMLAtCurrentSelection(text, 0);
        m_bChanged = true;
        m_pEditor->setFocus();
    }
    return 1;
}

int CDlgHTMLEditor::InsertStringEnsureOnce(const QString& text)
{
    // In the design view the page itself does the work through InsertOnce; the rest of this method
    // is the same job done on the source text.
    if (!IsSourceMode()) {
        if (m_pEditor) {
            m_pEditor->InsertOnce(text);
            m_bChanged = true;
        }
        return 1;
    }
    const QString whole = m_pSource->toPlainText();
    // Without an earlier copy a plain insert is enough. Empty text has to be caught here too, as
    // every string contains the empty string.
    if (text.isEmpty() || !whole.contains(text))
        return InsertString(text);
    // The text goes where the selection is and every other copy goes: the
    // parts before and after the selection lose their copies.
    const QTextCursor selection = m_pSource->textCursor();
    // For "aXbXc" with "b" selected and "X" to insert, before is "aX" and becomes "a", and after
    // is "Xc" and becomes "c". The result is "aXc" with the caret at 1 + 1 = 2, right behind the
    // inserted text. The selected text itself is dropped, as with any insertion.
    const QString before = whole.left(selection.selectionStart()).remove(text);
    const QString after = whole.mid(selection.selectionEnd()).remove(text);
    // Not through SetSourceText: that would hide the change from m_bChanged and, since toPlainText
    // gives bare \n, would also reset m_bSourceCrLf. setPlainText puts the caret at the start, so
    // it is placed anew below.
    m_pSource->setPlainText(before + text + after);
    QTextCursor caret = m_pSource->textCursor();
    caret.setPosition(int(before.size() + text.size()));
    m_pSource->setTextCursor(caret);
    m_pSource->ensureCursorVisible();
    m_pSource->setFocus();
    return 1;
}

int CDlgHTMLEditor::InsertStringEnsureOnce(const CStringArrayEx& remove, const QString& text)
{
    if (!IsSourceMode() && m_pEditor) {
        m_pEditor->InsertOnce(remove, text);
        m_bChanged = true;
    }
    return 1;
}

// Returns 0 and leaves face untouched when the list has no selection, so callers have to test the
// result before using the name.
int CDlgHTMLEditor::GetCurrentFont(QString& face) const
{
    if (m_pFontList->currentIndex() < 0)
        return 0;
    face = m_pFontList->currentText();
    return 1;
}

void CDlgHTMLEditor::UpdateUIValues()
{
    if (!m_pEditor)
        return;
    QString face;
    QString current;
    // The list is touched only when the page reports a face that differs from the one shown,
    // ignoring case. The first entry starting with that name is taken; if there is none, the list
    // keeps its old selection.
    if (m_pEditor->GetFontFace(face) == S_OK && !face.isEmpty() &&
        (!GetCurrentFont(current) || current.compare(face, Qt::CaseInsensitive) != 0)) {
        const int index = m_pFontList->findText(face, Qt::MatchStartsWith);
        if (index >= 0)
            m_pFontList->setCurrentIndex(index);
    }
    short size = 0;
    // HTML sizes count from 1 and list entries from 0: size 4 selects entry 3, "14". Size 0 or one
    // above 7 clears the selection. OnSizeChanged does the reverse.
    if (m_pEditor->GetFontSize(size) == S_OK)
        m_pSizeList->setCurrentIndex(size > 0 && size <= m_pSizeList->count() ? size - 1 : -1);
    qint32 color = 0;
    if (m_pEditor->GetForeColor(color) == S_OK && quint32(color) != m_pColor->GetColor())
        m_pColor->SetColor(quint32(color));
    // setChecked does not emit clicked, so showing the state here does not run the style commands.
    m_pBold->setChecked(m_pEditor->IsBold());
    m_pItalics->setChecked(m_pEditor->IsItalic());
    m_pUnderline->setChecked(m_pEditor->IsUnderline());
    UpdateOperationButtons();
}

void CDlgHTMLEditor::UpdateOperationButtons()
{
    m_pUndo->setEnabled(m_pEditor->CanUndo());
    m_pRedo->setEnabled(m_pEditor->CanRedo());
    m_pPaste->setEnabled(m_pEditor->CanPaste());
}

void CDlgHTMLEditor::PostUpdateUIValues()
{
    // Several keys or clicks handled before the timer fires share one update. The same key press
    // can also pass the filter more than once, as Qt offers an unhandled key to the parent widgets
    // in turn.
    if (m_bUpdatePosted)
        return;
    m_bUpdatePosted = true;
    // The filter sees an event before its target does, so the caret has not moved yet. The zero
    // timer lets the event be handled first. With the dialog as context, the call is dropped if
    // the dialog is destroyed meanwhile.
    QTimer::singleShot(0, this, [this] {
        m_bUpdatePosted = false;
        // The view may have been switched to the source since the update was posted; the hidden
        // page then has nothing to show in the tool bar.
        if (m_pEditor && m_pEditor->isVisible())
            UpdateUIValues();
    });
}

void CDlgHTMLEditor::OnStyleButton(QToolButton* button, HRESULT (CHtmlEditCtrl2::*command)(),
                                   int (CHtmlEditCtrl2::*state)())
{
    (m_pEditor->*command)();
    m_pEditor->setFocus();
    // A checkable button flips itself when clicked, whatever the command did. The state is
    // therefore read back from the page, so that a command without effect does not leave the
    // button wrongly pressed.
    button->setChecked((m_pEditor->*state)() != 0);
    UpdateOperationButtons();
}

void CDlgHTMLEditor::OnFontChanged()
{
    QString face;
    if (GetCurrentFont(face))
        m_pEditor->SetFontFace(face);
}

void CDlgHTMLEditor::OnSizeChanged(int index)
{
    // The lowest entry, 0, is HTML size 1, so choosing "14", entry 3, sets size 4. The numbers in
    // the list are only labels and never reach the page.
    m_pEditor->SetFontSize(short(index + 1));
    UpdateOperationButtons();
}

void CDlgHTMLEditor::OnColorChosen(quint32 color)
{
    // The cast only changes the type, not the bits; UpdateUIValues casts back the same way before
    // it compares the page's colour with the button's.
    m_pEditor->SetForeColor(qint32(color));
    UpdateOperationButtons();
}

void CDlgHTMLEditor::OnNavigateComplete2()
{
    // Nothing here waits for the page: this may run inside another wait
    // for it (a caller asking the editor while the load ended), and an
    // answer asked for from there came only when the wait gave up.
    m_pEditor->RequestDocumentTitle([this](const QString& title) {
        // A page without a title leaves the window title as it is.
        if (!title.isEmpty())
            setWindowTitle(title);
    });
    m_pEditor->SetDesignMode(1, 0);
}

void CDlgHTMLEditor::OnHyperLink()
{
    // The link needs the design document, and one the user may change.
    if (IsSourceMode() || m_bReadOnly)
        return;
    CDlgInsertHyperLink dialog(this);
    if (dialog.DoModal() != QDialog::Accepted)
        return;
    const QString address = dialog.m_strAddress.trimmed();
    if (address.isEmpty())
        return;
    // With a selection the link is laid over the existing text. Without one there is nothing to
    // carry it, so the address is inserted as a new link.
    if (m_pEditor->IsSelected())
        m_pEditor->HyperLink(address);
    else
        // The address is the link's text as well: text, not markup.
        m_pEditor->PasteHTMLAtCurrentSelection(QStringLiteral("<a href=\"%1\">%2</a>")
                                                   .arg(CStringUtils::EscapeHTMLAttribute(address),
                                                        CStringUtils::EscapeHTML(address, false, false)),
                                               0);
}

void CDlgHTMLEditor::OnInsertField()
{
    // The page's field manager chooses the text and calls back into InsertString or
    // InsertStringEnsureOnce, which put it into whichever view is in use.
    if (m_pFieldMgr)
        m_pFieldMgr->InsertField(this, m_pFieldList);
}

void CDlgHTMLEditor::OnSave()
{
    if (IsSourceMode())
        m_strSavedContent = GetSourceText();
    else
        m_pEditor->GetDocumentHTML(m_strSavedContent, 1, 1); // untouched while no page is there
    // IsDirty asks two sources, and both have to be reset. This clears the dialog's own flag; in
    // the design view the GetDocumentHTML call above marks the page saved, as it does in
    // LoadDocument.
    m_bChanged = false;
}

int CDlgHTMLEditor::IsDirty()
{
    // Only a change of the user's counts: the editor's rewrite of the
    // content it was given (document type, indentation, letter case) is
    // none.
    if (m_bChanged)
        return 1;
    // In source mode the page is not asked: ShowSourceMode has already moved its dirty state into
    // m_bChanged. Outside it the editor must exist, which closeEvent tests before calling this.
    return !IsSourceMode() && m_pEditor->GetIsDirty() == S_OK ? 1 : 0;
}

void CDlgHTMLEditor::DeleteTempFile()
{
    if (m_strTempFile.isEmpty())
        return;
    CUtils::RemoveFile(m_strTempFile);
    // Clearing the name makes a second call do nothing, so LoadDocument and the destructor can
    // both call this freely.
    m_strTempFile.clear();
}

void CDlgHTMLEditor::closeEvent(QCloseEvent* event)
{
    // Saved before the question, so the window's place is kept even if the user then cancels and
    // stays in the editor.
    CUtils::SaveWindowPlacement(this, QString::fromLatin1(kPlacementKey));
    if (m_pEditor && IsDirty()) {
        SMessageBox question;
        question.parent = this;
        question.text = QStringLiteral("Save Changes?");
        question.buttons = EMessageButtons::YesNoCancel;
        question.icon = EMessageIcon::Warning;
        // Escape then Return goes back to the editor: it neither saves nor
        // drops what was typed.
        question.defaultButton = 2;
        const int answer = BvnPrompts().MessageBox(question);
        // Cancel has to ignore the event, or Qt would close the window after this returns. Any
        // answer other than Cancel and Yes closes without calling OnSave.
        if (answer == IDCANCEL) {
            event->ignore();
            return;
        }
        if (answer == IDYES)
            OnSave();
    }
    event->accept();
    // The result is 0 whether the text was saved, dropped or never changed, so it tells a caller
    // nothing about the answer given.
    done(0);
}

void CDlgHTMLEditor::showEvent(QShowEvent* event)
{
    CDialogBase::showEvent(event);
    // On the application, not on the dialog, because keys and clicks in the page go to widgets
    // inside the editor and may never reach the dialog. Installing again on a later show does no
    // harm: Qt keeps an object only once in the filter list.
    qApp->installEventFilter(this);
}

void CDlgHTMLEditor::hideEvent(QHideEvent* event)
{
    qApp->removeEventFilter(this);
    CDialogBase::hideEvent(event);
}

bool CDlgHTMLEditor::eventFilter(QObject* watched, QEvent* event)
{
    // Only keys and clicks are looked at: other events also reach objects
    // that are being destroyed.
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::MouseButtonPress)
        return CDialogBase::eventFilter(watched, event);
    auto* widget = qobject_cast<QWidget*>(watched);
    // The application passes events of all its windows through here, so anything that is not a
    // widget of this dialog is handed on untouched.
    if (!widget || !IsInside(widget, this) || !m_pEditor)
        return CDialogBase::eventFilter(watched, event);
    if (type == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_F1 && key->modifiers() == Qt::NoModifier) {
            COpener::ShowHelpPage(QString::fromLatin1(kHelpPage));
            return true;
        }
        // The design view's page takes every key and keeps Escape: the
        // dialog never heard it. Escape closes the dialog there as it does
        // from every other control.
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier &&
            IsInside(widget, m_pEditor)) {
            reject();
            return true;
        }
        // A key in the page may move the caret to text in another style, so the tool bar is
        // refreshed. Keys in the source box or the lists are left out by the focus test.
        if (m_pEditor->isVisible() && IsInside(QApplication::focusWidget(), m_pEditor))
            PostUpdateUIValues();
    } else {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const bool button = mouse->button() == Qt::LeftButton || mouse->button() == Qt::RightButton;
        // The event's own position is relative to the widget that was hit, which may be a child of
        // the editor. The global position is mapped instead, so one rectangle test serves for all
        // of them.
        if (button && m_pEditor->isVisible() &&
            m_pEditor->rect().contains(m_pEditor->mapFromGlobal(mouse->globalPosition().toPoint())))
            PostUpdateUIValues();
    }
    // Both refresh cases end here and pass the event on, so the page still receives it; only F1
    // and the Escape handled above are swallowed.
    return CDialogBase::eventFilter(watched, event);
}
