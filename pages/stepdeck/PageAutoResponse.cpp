/*
 * Builds the wizard step for the mail that goes back to the visitor and carries its settings
 * between the form's data and the controls. OnInitDialog lays out the controls with a plain text
 * box standing where the content editor will go; Load swaps in the real editor, fills the field
 * lists and selects what was stored, and Save writes the page back. Until Load has made the
 * editor, Save, Validate and OnFocusChanged leave the page alone. The lists for name and address
 * keep a "Select ..." entry at index 0, and the code reads that index as no choice.
 */
#include "PageAutoResponse.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "DlgInplaceEditor.h"
#include "EmailSettings.h"
#include "FormData.h"
#include "FormElement.h"
#include "PromptService.h"
#include "QletButton.h"
#include "QletGroupBox.h"
#include "ServerSideData.h"
#include "XEdit.h"

namespace {
// The first entry from index 1 on, then entry 0, whose text begins with
// prefix (case ignored); -1 for none.
int FindPrefixAfterFirst(const QComboBox* list, const QString& prefix)
{
    // With 3 entries the steps 1, 2, 3 visit the indexes 1, 2, 0. An empty list skips the loop, so
    // the modulo never divides by zero.
    const int count = list->count();
    for (int step = 1; step <= count; ++step) {
        const int index = step % count;
        if (list->itemText(index).startsWith(prefix, Qt::CaseInsensitive))
            return index;
    }
    return -1;
}

// The entry beginning with the first prefix that some entry begins with;
// entry 0 when none does.
int FindFirstOfPrefixes(const QComboBox* list, std::initializer_list<const char*> prefixes)
{
    // The order of the prefixes outranks the order of the list: for "Select ...", "FirstName",
    // "Name" and the prefixes "name", "firstname" the result is 2, not 1. The match ignores case
    // because Qt::MatchCaseSensitive is not given.
    for (const char* prefix : prefixes) {
        const int index = list->findText(QString::fromLatin1(prefix), Qt::MatchStartsWith);
        if (index >= 0)
            return index;
    }
    return 0;
}

// The selected field's name; empty while "Select ..." is selected.
QString ChosenField(const QComboBox* list)
{
    // Index -1, a list without a selection, gives the empty string as well.
    return list->currentIndex() > 0 ? list->currentText() : QString();
}

void ShowError(const QString& text)
{
    BvnMessageBox(text, EMessageButtons::OK, EMessageIcon::Error);
}
} // namespace

CPageAutoResponse::CPageAutoResponse(CFormData* formData) : CTemplatePage(IDD, formData) {}

CPageAutoResponse::~CPageAutoResponse() = default;

bool CPageAutoResponse::OnInitDialog()
{
    const auto newList = [this](unsigned id) {
        auto* list = new QComboBox(this);
        list->setObjectName(QString::number(id));
        list->setMinimumContentsLength(20);
        return list;
    };
    const auto newLabel = [this](const QString& text, QWidget* buddy) {
        auto* label = new QLabel(text, this);
        label->setBuddy(buddy);
        return label;
    };

    auto* header = new CQletGroupBox(QStringLiteral("Auto-response to the Visitor"), this);
    header->setObjectName(QString::number(IDC_GROUP_HEADER));
    m_pNameField = newList(IDC_COMBO_NAME_FIELD);
    m_pEmailField = newList(IDC_COMBO_EMAIL_FIELD);
    m_pSubject = new CXEdit(this);
    m_pSubject->setObjectName(QString::number(IDC_EDIT_SUBJECT));
    auto* grid = new QGridLayout(header);
    grid->addWidget(
        new QLabel(
            QStringLiteral("Select the form fields where the visitor's contact information is  submitted"),
            header),
        0, 0, 1, 3);
    grid->addWidget(newLabel(QStringLiteral("N&ame Field:"), m_pNameField), 1, 0);
    grid->addWidget(m_pNameField, 1, 1);
    grid->addWidget(newLabel(QStringLiteral("&Email Field:"), m_pEmailField), 2, 0);
    grid->addWidget(m_pEmailField, 2, 1);
    grid->addWidget(newLabel(QStringLiteral("&Subject:"), m_pSubject), 3, 0);
    grid->addWidget(m_pSubject, 3, 1, 1, 2);
    grid->setColumnStretch(2, 1);

    auto* contentGroup = new CQletGroupBox(QStringLiteral("Email Content"), this);
    contentGroup->setObjectName(QString::number(IDC_GROUP_CONTENT));
    auto* placeholder = new QPlainTextEdit(this);
    placeholder->setObjectName(QString::number(IDC_EDIT_CONTENT));
    CreateFieldControls(QStringLiteral("Edit&or ..."));
    auto* tools = new QHBoxLayout;
    tools->addStretch(1);
    tools->addWidget(m_pFieldList);
    tools->addWidget(m_pInsertField);
    tools->addWidget(m_pFieldTable);
    tools->addWidget(m_pEditorButton);
    auto* content = new QVBoxLayout(contentGroup);
    content->addLayout(tools);
    content->addWidget(placeholder, 1);

    auto* page = new QVBoxLayout(this);
    page->addWidget(header);
    page->addWidget(contentGroup, 1);
    // Kept for Load, which hands it to CreateEditor. The early return in Load tests m_pFieldList,
    // which CreateFieldControls has set up by now.
    m_pPlaceholder = placeholder;
    // The signal reports focus changes of the whole application, so the slot has to pick out its
    // own case. Qt drops the connection when the page is destroyed.
    connect(qApp, &QApplication::focusChanged, this, &CPageAutoResponse::OnFocusChanged);
    return true;
}

CEmailInfo* CPageAutoResponse::GetEmailInfo()
{
    return m_pFormData->GetServerSideData()->GetMail2VisitorObject();
}

// LoadLists passes the page itself as the filter for the name and address lists, so this decides
// which fields they offer. The insert list takes every field, and a list the page does not know
// gets none.
int CPageAutoResponse::IncludeField(QComboBox* combo, CFormElement* element)
{
    if (combo == m_pNameField || combo == m_pEmailField) {
        const EElementType type = element->GetElementType();
        return type == eTextBox || type == eHidden ? 1 : 0;
    }
    return combo == m_pFieldList ? 1 : 0;
}

void CPageAutoResponse::LoadLists()
{
    CFormElementContainer* fields = m_pFormData->GetElementContainer();
    for (QComboBox* list : {m_pNameField, m_pEmailField}) {
        CFormUIUtils::AddFieldstoList(fields, list, this, false, -1, true);
        // Inserted after the fields are in, so that it ends up at index 0, the index that
        // ChosenField and Validate take as nothing selected. The default selections below are set
        // afterwards because an insertion in front shifts the current index.
        list->insertItem(0, QString::fromLatin1(kSelectEntry));
    }
    m_pNameField->setCurrentIndex(FindFirstOfPrefixes(m_pNameField, {"name", "firstname"}));
    m_pEmailField->setCurrentIndex(FindFirstOfPrefixes(m_pEmailField, {"email"}));
    FillFieldList();
}

void CPageAutoResponse::Load(CAbstractDataStore*)
{
    if (!m_pFieldList)
        return;
    CreateEditor(m_pPlaceholder);
    // The lists must be filled, with their defaults selected, before the stored names are looked
    // up, since the lookup replaces a default only when it finds an entry.
    LoadLists();
    QString from, subject, content, name, email;
    GetEmailInfo()->GetEmailInfo(from, subject, content);
    GetEmailInfo()->GetSingleEmail(name, email);
    // A stored field that is empty or no longer exists keeps the default.
    for (const auto& [list, stored] : {std::pair{m_pNameField, name}, std::pair{m_pEmailField, email}}) {
        if (stored.isEmpty())
            continue;
        // Entry 0 is tried last, so a field whose name happens to begin "Select ..." as well, say
        // a stored "s" at index 2, is found before the entry that means no choice.
        const int index = FindPrefixAfterFirst(list, stored);
        if (index >= 0)
            list->setCurrentIndex(index);
    }
    SetEditorModeFromMailFormat();
    m_pSubject->setText(subject);
    m_pEditor->SetContent(content);
}

void CPageAutoResponse::Save(CAbstractDataStore* store)
{
    // Without an editor the controls were never loaded, and saving them would replace the stored
    // mail with blanks.
    if (!m_pEditor)
        return;
    CEmailInfo* mail = GetEmailInfo();
    mail->SetEmailInfo(QString(), m_pSubject->text(), GetEditorContent());
    // "Select ..." is stored as an empty name, which the next Load treats as nothing stored and
    // answers with the default selection.
    mail->SetSingleEmail(ChosenField(m_pNameField), ChosenField(m_pEmailField));
    CQuilletPage::Save(store);
}

// Going back is not held up by an unfinished page. Otherwise the checks stop at the first failure,
// put the focus on the control concerned and return 0. The name field is optional: the message
// recommends it, but no check asks for it.
int CPageAutoResponse::Validate(int goingBack)
{
    if (goingBack || !m_pEditor)
        return 1;
    if (m_pEmailField->currentIndex() <= 0) {
        ShowError(
            QStringLiteral("Please select the field where your visitor will enter her email address. \n Your "
                           "auto-response is sent to this email address. \n Preferably select the Name field "
                           "also."));
        m_pEmailField->setFocus();
        return 0;
    }
    if (m_pSubject->text().isEmpty()) {
        ShowError(QStringLiteral("The subject line is empty! Please enter the subject line for the email."));
        m_pSubject->setFocus();
        return 0;
    }
    if (m_pEditor->IsEmpty()) {
        ShowError(QStringLiteral(
            "The email content is empty. Please enter the content of the auto-response email."));
        m_pEditor->SetFocusOnEditor();
        return 0;
    }
    return 1;
}

int CPageAutoResponse::IsPageEnabled()
{
    // The server-side data is asked only when the form needs server-side processing at all.
    return m_pFormData->NeedServerSideProcessing() &&
                   m_pFormData->GetServerSideData()->IsAutoResponseEnabled()
               ? 1
               : 0;
}

QString CPageAutoResponse::GetLabel()
{
    return QStringLiteral("Response Email");
}

unsigned CPageAutoResponse::GetIconBitmapID()
{
    return 7723;
}

QString CPageAutoResponse::GetTitle()
{
    return QStringLiteral("Configure Auto-response Email");
}

QString CPageAutoResponse::GetHelpFileName()
{
    return QStringLiteral("autoresponse-page.html");
}

int CPageAutoResponse::TryInsertWithOtherFields(unsigned long id, const QString& text)
{
    if (id != IDC_EDIT_SUBJECT)
        return 0;
    // Returning 1 reports the text as placed; for another control id nothing is touched and the
    // result is 0. Moving the focus to the subject from elsewhere also sets off OnFocusChanged.
    m_pSubject->insert(text);
    m_pSubject->setFocus();
    return 1;
}

void CPageAutoResponse::OnFocusChanged(QWidget*, QWidget* now)
{
    if (now != m_pSubject || !m_pEditor)
        return;
    // The content is read before the caret is released and then put back, so what the user typed
    // in the editor survives the release. Focus changes to widgets other than the subject, and
    // those before the first Load, are ignored above.
    const QString content = GetEditorContent();
    m_pEditor->ReleaseCaret();
    m_pEditor->SetContent(content);
}
