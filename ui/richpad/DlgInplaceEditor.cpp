#include "DlgInplaceEditor.h"

#include <QEventLoop>
#include <QGroupBox>
#include <QKeyEvent>
#include <QTimer>
#include <QUrl>

#include "HTMLRewrite.h"
#include "StringTable.h"
#include "Utils.h"
#include "WindowText.h"
#include "XEdit.h"
#include "XHTMLEditor.h"

int CDlgInplaceEditor::m_bNavigatePending = 0;

namespace {
// Told when the page given first cannot reach the HTML control; %1 is why.
const QString kPageKeptText =
    QStringLiteral("The page cannot be shown in the editor: %1.\n\nThe page is kept as it was; it can "
                   "be edited here once the temporary folder takes the file again.");
} // namespace

CDlgInplaceEditor::CDlgInplaceEditor(QWidget* parent) : QWidget(parent)
{
    setObjectName(QString::number(IDD));
}

CDlgInplaceEditor::~CDlgInplaceEditor()
{
    DeleteTempFiles();
    // The editor's page goes before the window it lives in.
    delete m_pEditor;
    m_pEditor = nullptr;
}

int CDlgInplaceEditor::Create(QWidget* parent, QWidget* placeholder)
{
    setParent(parent);
    // Nothing is painted behind the controls.
    setAttribute(Qt::WA_NoSystemBackground);
    m_pTextBox = new CXMultiLineEdit(this);
    m_pTextBox->setObjectName(QString::number(IDC_HTMLEDIT_TEXTBOX));
    m_pTextBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_pEditor = new CXHTMLEditor(this);
    m_pEditor->setObjectName(QString::number(IDC_HTMLEDIT_EDITOR));
    if (m_bReadOnly)
        m_pEditor->DisableModifiability();
    // The page answers scripts only once its load notification has returned.
    connect(m_pEditor, &CHtmlEditCtrl2::NavigateComplete2, this, &CDlgInplaceEditor::OnNavigateComplete2,
            Qt::QueuedConnection);
    // Both views are heard by what the place they stand in is called: the
    // placeholder's own name, else the title of the group around it.
    QString name = placeholder ? placeholder->accessibleName() : QString();
    for (QWidget* around = placeholder; name.isEmpty() && around; around = around->parentWidget())
        if (auto* group = qobject_cast<QGroupBox*>(around))
            name = BvnAccessibleText(group->title());
    m_pEditor->setAccessibleName(name);
    m_pTextBox->setAccessibleName(name);
    m_bCreated = 1;
    m_bWait = CUtils::GetWindowsVersion() < 4 ? 1 : 0;
    if (placeholder)
        CUtils::ShowAtPlaceholder(parent, placeholder, this, true);
    else
        show();
    SetContent(m_strContent);
    UpdateEditor();
    return 1;
}

void CDlgInplaceEditor::SetEditorType(int type)
{
    if (!m_bCreated || type == m_nEditorType) {
        m_nEditorType = type;
        return;
    }
    QString converted;
    if (type == kPlainText) {
        m_pEditor->GetDocumentBody(converted, 1);
    } else {
        converted = CreateHTML(m_pTextBox->GetMultiLineText().replace(u'\n', QLatin1String("<br>")),
                               QString(), QString());
    }
    m_nEditorType = type;
    UpdateEditor();
    SetContent(converted);
}

void CDlgInplaceEditor::WaitForPendingNavigation()
{
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&loop] {
        if (!m_bNavigatePending)
            loop.quit();
    });
    QTimer::singleShot(kNavigateWaitMs, &loop, &QEventLoop::quit);
    poll.start(10);
    loop.exec();
}

int CDlgInplaceEditor::SetContent(const QString& text)
{
    if (!m_bCreated) {
        m_strContent = text;
        return 1;
    }
    if (m_bEmptyPage && text.isEmpty())
        return 1;
    if (m_nEditorType == kPlainText) {
        m_pTextBox->SetMultiLineText(text);
        m_strContent = text;
        return 1;
    }
    // A sleep would stop the very load it waits for: events run meanwhile.
    if (m_bWait && m_bNavigatePending)
        WaitForPendingNavigation();
    QString old;
    m_pEditor->GetDocumentHTML(old, 1, 0);
    QString path;
    if (!CUtils::MakeTempHTMLFilePath(path)) {
        KeepContentNotLoaded(text, BvnLoadString(IDS_HTMLEDIT_TEMP_NAME_FAILED),
                             QStringLiteral("no temporary file can be made in the temporary folder"));
        return 0;
    }
    // The name is made with its file, which goes with the editor.
    m_arrTempFiles.append(path);
    QString content = text;
    if (content.isEmpty()) {
        content = CreateHTML(QString(), QString(), QString());
        m_bEmptyPage = 1;
    } else {
        m_bEmptyPage = 0;
    }
    ReplaceDocType(content);
    QString error;
    if (!CUtils::WriteTextFile(path, content, &error, false, false)) {
        KeepContentNotLoaded(text,
                             BvnLoadString(IDS_HTMLEDIT_TEMP_FILE_FAILED).replace(QLatin1String("%s"), error),
                             QStringLiteral("its temporary file cannot be written (%1)").arg(error));
        return 0;
    }
    m_bNotLoaded = false;
    m_bPageGiven = true;
    m_strContent = text;
    m_strLoadingPath = path;
    m_bInserted = false;
    m_bNavigatePending = 1;
    m_pEditor->Navigate(path);
    return 1;
}

void CDlgInplaceEditor::KeepContentNotLoaded(const QString& text, const QString& error, const QString& why)
{
    // A page the control shows stays, with the content it was given. Before
    // any page reached it, the content given stands (GetContent, IsEmpty)
    // and the control's empty document is never taken for it.
    if (m_bPageGiven) {
        CUtils::ShowErrorBox(error);
        return;
    }
    m_strContent = text;
    m_strLoadingPath.clear();
    m_bInserted = false;
    m_bNotLoaded = true;
    // The step gives its page more than once as it is shown (the editor
    // made, the page loaded, filled): told once each time it is shown.
    if (m_bToldNotLoaded)
        return;
    m_bToldNotLoaded = true;
    CUtils::ShowErrorBox(kPageKeptText.arg(why));
}

void CDlgInplaceEditor::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Hidden with its step, not on its own (as it moves into its place).
    if (!isHidden())
        m_bToldNotLoaded = false;
}

int CDlgInplaceEditor::GetContent(QString& text)
{
    text.clear();
    if (m_bCreated && m_nEditorType == kPlainText) {
        text = m_pTextBox->GetMultiLineText();
        return 1;
    }
    // Unchanged, the page is the one given, as it was given: the control's
    // own rewrite of it (the standard HTML) is no change of the user's.
    if (!IsChanged()) {
        if (!IsEmpty())
            text = m_strContent;
        return 1;
    }
    if (!IsEmpty()) {
        // Read with the change flag cleared: until the next change, this
        // text is the content.
        m_pEditor->GetDocumentHTML(text, 1, 1);
        m_strContent = text;
    }
    return 1;
}

bool CDlgInplaceEditor::IsChanged()
{
    // A page still loading is the content given; a loaded one is changed
    // once its document changed since it loaded or was last read; one that
    // never reached the control is the content given.
    if (!m_bCreated || m_nEditorType != kHTML || m_bNotLoaded)
        return false;
    // What the program inserted is a change even before the page's document
    // shows it (the engine applies it in its own time), until new content
    // is given.
    if (m_bInserted)
        return true;
    if (!m_strLoadingPath.isEmpty())
        return false;
    return m_pEditor->GetIsDirty() == S_OK;
}

int CDlgInplaceEditor::IsEmpty()
{
    if (!m_bCreated || (m_nEditorType == kHTML && (!m_strLoadingPath.isEmpty() || m_bNotLoaded))) {
        if (m_nEditorType == kPlainText)
            return m_strContent.trimmed().isEmpty() ? 1 : 0;
        return m_strContent.trimmed().isEmpty() || CHTMLBodyExtractor().IsEmptyPage(m_strContent);
    }
    if (m_nEditorType == kPlainText)
        return m_pTextBox->GetMultiLineText().trimmed().isEmpty() ? 1 : 0;
    QString html;
    m_pEditor->GetDocumentHTML(html, 0, 0);
    return CHTMLBodyExtractor().IsEmptyPage(html);
}

int CDlgInplaceEditor::InsertString(const QString& text)
{
    if (!m_bCreated || (m_nEditorType == kHTML && m_bNotLoaded))
        return 1;
    if (m_nEditorType == kHTML) {
        m_pEditor->PasteHTMLAtCurrentSelection(text, 0);
        m_bInserted = true;
    } else
        m_pTextBox->ReplaceSelText(text);
    SetFocusOnEditor();
    return 1;
}

int CDlgInplaceEditor::InsertStringOnce(const QString& text)
{
    if (m_bCreated && m_nEditorType == kHTML && !m_bNotLoaded) {
        m_pEditor->InsertOnce(text);
        m_bInserted = true;
    }
    return 1;
}

void CDlgInplaceEditor::SetFocusOnEditor()
{
    if (!m_bCreated)
        return;
    if (m_nEditorType == kHTML)
        m_pEditor->setFocus();
    else
        m_pTextBox->setFocus();
}

void CDlgInplaceEditor::Enable(int enable)
{
    if (!m_bCreated)
        return;
    if (enable) {
        m_pTextBox->setEnabled(true);
        UpdateEditor();
    } else {
        m_pTextBox->show();
        m_pEditor->hide();
        m_pTextBox->setEnabled(false);
    }
}

void CDlgInplaceEditor::ReleaseCaret()
{
    if (m_pEditor && m_pEditor->IsDesignMode()) {
        m_pEditor->SetDesignMode(0);
        m_pEditor->SetDesignMode(1);
    }
}

void CDlgInplaceEditor::DisableModifiability()
{
    m_bReadOnly = 1;
    if (m_pEditor)
        m_pEditor->DisableModifiability();
}

void CDlgInplaceEditor::UpdateEditor()
{
    if (!m_bCreated)
        return;
    const bool html = m_nEditorType == kHTML;
    m_pEditor->setVisible(html);
    m_pTextBox->setVisible(!html);
}

int CDlgInplaceEditor::ReplaceDocType(QString& text)
{
    const qsizetype start = text.indexOf(QLatin1String("<!DOCTYPE"));
    if (start < 0)
        return 1;
    // A declaration without its end is left as it stands.
    const qsizetype end = text.indexOf(u'>', start);
    if (end >= 0)
        text.remove(start, end - start + 1);
    return 1;
}

void CDlgInplaceEditor::DeleteTempFiles()
{
    for (const QString& path : m_arrTempFiles)
        CUtils::RemoveFile(path);
    m_arrTempFiles.clear();
}

void CDlgInplaceEditor::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_pEditor) {
        m_pTextBox->setGeometry(rect());
        m_pEditor->setGeometry(rect());
    }
}

void CDlgInplaceEditor::keyPressEvent(QKeyEvent* event)
{
    // The dialog's Cancel does nothing: Escape goes no further.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void CDlgInplaceEditor::OnNavigateComplete2(const QString& url)
{
    // The end of an earlier page's load leaves the latest one loading.
    if (QUrl(url).toLocalFile() == m_strLoadingPath)
        m_strLoadingPath.clear();
    m_bNavigatePending = 0;
    // A wait for the page here would only end at its time limit when the
    // editor is hidden (the user moved on to another step meanwhile).
    m_pEditor->SetDesignMode(1, 0);
}
