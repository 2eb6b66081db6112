/*
 * Gives a template page its field list, its tool buttons and the embedded editor, and decides
 * where inserted text lands. A derived page calls CreateFieldControls first, because the mode
 * switch and the insert commands use the widgets made there, and then either CreateEditor or
 * MakeEditor followed by ShowEditor. Focus changes feed m_nInsertTarget, which the next Insert
 * Field uses up. Text for insertion is offered to the derived page's own controls first and falls
 * back on m_pEditor, while the field table and the full editor write to m_pEditor directly.
 */
#include "TemplatePage.h"

#include <QApplication>
#include <QComboBox>
#include <QLayout>

#include "DlgHTMLEditor.h"
#include "DlgInplaceEditor.h"
#include "DlgInsertFieldTable2.h"
#include "FieldLists.h"
#include "FormData.h"
#include "FormMailDefaults.h"
#include "FormUIUtils.h"
#include "PromptService.h"
#include "QletButton.h"
#include "QletGroupBox.h"
#include "ServerSideData.h"
#include "WikiToHTML.h"

namespace {
constexpr int kToolIconSize = 16;

// Control ids are kept as decimal object names, so this reverses the setObjectName calls below. A
// null widget, an empty name or a name that is not a number gives 0, which stands for no control.
unsigned ControlIdOf(const QWidget* widget)
{
    return widget ? widget->objectName().toUInt() : 0;
}
} // namespace

CTemplatePage::CTemplatePage(unsigned templateId, CFormData* formData)
    : CQuilletPage(templateId), m_pFormData(formData)
{
}

CTemplatePage::~CTemplatePage() = default;

void CTemplatePage::CreateFieldControls(const QString& editorText)
{
    CreateFieldControls(editorText, SFieldControlIds());
}

void CTemplatePage::CreateFieldControls(const QString& editorText, const SFieldControlIds& ids)
{
    // With a group id of 0 m_pFieldGroup stays null, so a page that asks for no group must not use
    // it.
    if (ids.group) {
        m_pFieldGroup = new CQletGroupBox(QStringLiteral("Field"), this);
        m_pFieldGroup->setObjectName(QString::number(ids.group));
        m_pFieldGroup->hide();
    }
    m_pFieldList = new QComboBox(this);
    m_pFieldList->setObjectName(QString::number(ids.list));
    m_pFieldList->setMinimumContentsLength(16);
    const auto newTool = [this](unsigned id, const QString& text, unsigned icon) {
        auto* button = new CToolButton(text, this);
        button->setObjectName(QString::number(id));
        button->SetIconResource(icon, kToolIconSize, kToolIconSize);
        return button;
    };
    m_pInsertField = newTool(ids.insertField, QStringLiteral("&Insert Field"), 2361);
    m_pFieldTable = newTool(ids.fieldTable, QStringLiteral("Fiel&d Table"), 2360);
    m_pEditorButton = newTool(ids.editor, editorText, 2362);
    connect(m_pInsertField, &QPushButton::clicked, this, &CTemplatePage::OnButtonInsertField);
    connect(m_pFieldTable, &QPushButton::clicked, this, &CTemplatePage::OnBnClickedButtonInsertFieldTable);
    connect(m_pEditorButton, &QPushButton::clicked, this, &CTemplatePage::OnButtonEditor);
    // The signal covers the whole application, so the slot also hears of moves in other windows.
    // Qt drops the connection when the page is destroyed.
    connect(qApp, &QApplication::focusChanged, this, &CTemplatePage::OnFocusChanged);
}

void CTemplatePage::CreateEditor(QWidget* placeholder)
{
    MakeEditor(placeholder);
    ShowEditor();
}

void CTemplatePage::MakeEditor(QWidget* placeholder)
{
    // A second call keeps the first editor together with its first placeholder.
    if (m_pEditor)
        return;
    m_pPlaceholder = placeholder;
    m_pEditor = new CDlgInplaceEditor(this);
}

void CTemplatePage::ShowEditor()
{
    // A repeated call ends here once the editor is created. The QPointer reads null if the
    // placeholder was destroyed in the meantime, which ends it as well.
    if (!m_pEditor || m_pEditor->IsCreated() || !m_pPlaceholder)
        return;
    if (!isVisible()) {
        m_bShowEditorWhenShown = true;
        return;
    }
    m_bShowEditorWhenShown = false;
    // The placeholder merely leaves the layout: the delete below frees the layout item that
    // replaceWidget hands back, not the widget.
    QWidget* placeholder = m_pPlaceholder;
    m_pEditor->Create(this, placeholder);
    // The editor takes the placeholder's place in the page's layout, so it
    // grows and shrinks with the page.
    if (QWidget* holder = placeholder->parentWidget(); holder && holder->layout())
        delete holder->layout()->replaceWidget(placeholder, m_pEditor);
    // Moved into a shown frame, it would show only once events ran.
    m_pEditor->show();
}

void CTemplatePage::showEvent(QShowEvent* event)
{
    CQuilletPage::showEvent(event);
    // isVisible() is already true inside a show event, so the call passes the check that put it
    // off. ShowEditor clears the flag, and later shows skip this.
    if (m_bShowEditorWhenShown)
        ShowEditor();
}

bool CTemplatePage::IsHTMLFormat() const
{
    return m_pFormData->GetServerSideData()->GetMailFormat() == eEmailFormatHTML;
}

void CTemplatePage::SetEditorModeFromMailFormat()
{
    const bool html = IsHTMLFormat();
    if (m_pEditor)
        m_pEditor->SetEditorType(html ? CDlgInplaceEditor::kHTML : CDlgInplaceEditor::kPlainText);
    m_pEditorButton->setVisible(html);
}

void CTemplatePage::FillFieldList()
{
    FillFields(m_pFieldList);
}

QString CTemplatePage::GetEditorContent() const
{
    QString content;
    if (m_pEditor)
        m_pEditor->GetContent(content);
    return content;
}

int CTemplatePage::FillFields(QComboBox* fields)
{
    CFormUIUtils::AddFieldstoList(m_pFormData->GetElementContainer(), fields, nullptr, true, -1, true);
    return 1;
}

void CTemplatePage::InsertField(CDlgHTMLEditor* editor, QComboBox* fields)
{
    QString field;
    CFormUIUtils::GetInsertField(fields, m_pFormData->GetElementContainer(), field);
    editor->InsertString(field);
}

bool CTemplatePage::ReplaceEditorContent(CDlgInplaceEditor* editor, const QString& content)
{
    if (!editor)
        return false;
    // An empty editor is filled without a question. Any answer but Yes keeps the old content.
    if (!editor->IsEmpty() &&
        BvnMessageBox(
            QStringLiteral("This will replace the entire content with the new content. \n Proceed?"),
            EMessageButtons::YesNo, EMessageIcon::Question) != IDYES)
        return false;
    editor->SetContent(content);
    return true;
}

void CTemplatePage::ShowFileOpenError(const QString& path, const QString& error)
{
    BvnMessageBox(QStringLiteral("Failed Opening the file %1 : %2").arg(path, error), EMessageButtons::OK,
                  EMessageIcon::Error);
}

int CTemplatePage::TryInsertWithOtherFields(unsigned long, const QString&)
{
    // 0 tells Insert Field that no control here took the text, which sends it on to the editor.
    return 0;
}

void CTemplatePage::OnFocusChanged(QWidget* old, QWidget* now)
{
    if (!UsesInsertTarget() || !m_pFieldList)
        return;
    // Going from a control named "7778" into the list makes the target 7778. Coming back from the
    // Insert Field button keeps the target found earlier.
    if (now == m_pFieldList) {
        if (old != m_pFieldList && old != m_pInsertField)
            m_nInsertTarget = int(ControlIdOf(old));
    } else if (old == m_pFieldList && now != m_pInsertField) {
        // Leaving the list for anything but Insert Field ends the user's choice, so a later click
        // cannot insert into a control that was left long ago.
        m_nInsertTarget = 0;
    }
}

void CTemplatePage::OnButtonInsertField()
{
    QString field;
    CFormUIUtils::GetInsertField(m_pFieldList, m_pFormData->GetElementContainer(), field);
    bool inserted = false;
    QWidget* before = m_pInsertField->GetPrevFocus();
    if (before && before != m_pFieldList)
        inserted = TryInsertWithOtherFields(ControlIdOf(before), field) != 0;
    else if (UsesInsertTarget())
        inserted = TryInsertWithOtherFields(static_cast<unsigned long>(m_nInsertTarget), field) != 0;
    if (!inserted && m_pEditor)
        m_pEditor->InsertString(field);
    // A target serves one insertion; it stays 0 until the focus enters the list again from another
    // control.
    m_nInsertTarget = 0;
}

bool CTemplatePage::MakeFieldTable(bool moreInfo, bool show, QString& table)
{
    // Plain text opens no dialog, so show and moreInfo have no effect on this branch.
    if (!IsHTMLFormat()) {
        table = CTemplateGen::GetFormFieldsAsAList(m_pFormData->GetElementContainer());
        return true;
    }
    if (!show) {
        table = CFormMailDefaults::MakeHTMLFieldTable(m_pFormData, moreInfo);
        return true;
    }
    CDlgInsertFieldTable2 dialog(m_pFormData, moreInfo, QString());
    if (dialog.DoModal() != QDialog::Accepted)
        return false;
    table = CWikiToHTML().ConvertToHtmlTable(dialog.GetFieldTemplate());
    return true;
}

void CTemplatePage::OnBnClickedButtonInsertFieldTable()
{
    QString table;
    if (m_pEditor && MakeFieldTable(FieldTableHasMoreInfo(), true, table))
        m_pEditor->InsertString(table);
}

void CTemplatePage::OnButtonEditor()
{
    if (!m_pEditor)
        return;
    // The dialog works on a copy of the content. Its result is not tested, so GetSavedContent
    // alone decides what goes back into the page's editor.
    CDlgHTMLEditor editor(this);
    editor.SetContent(GetEditorContent());
    editor.DoModal();
    m_pEditor->SetContent(editor.GetSavedContent());
}
