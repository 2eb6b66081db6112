/*
 * Edits the mail to the form's owner: recipients, Reply-To, subject and body template. Load copies
 * the mail into member strings and from there into the controls, and remembers a sign of subject
 * and content; Save reads the controls back and compares them with the mail as it stands and with
 * that sign to decide what to write. Recipients bypass this path, since their dialogs change the
 * address list at once and the links are then built again from it. AutoGenerate fills the controls
 * with a new mail, which is stored at the next Save. Load, Save and Validate do their work only
 * once OnInitDialog has made the editor.
 */
#include "PageFormMailSettings.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "DlgAddressbook.h"
#include "DlgChooseFrom.h"
#include "DlgInplaceEditor.h"
#include "DlgRecipient.h"
#include "EmailSettings.h"
#include "FormData.h"
#include "FormMailDefaults.h"
#include "HTMLStaticEx2.h"
#include "PromptService.h"
#include "QletButton.h"
#include "QletGroupBox.h"
#include "ServerSideData.h"
#include "StringUtils.h"
#include "XCheckBox.h"
#include "XEdit.h"

namespace {
// A tool tip as rich text: the line breaks of the plain text kept.
QString RichToolTip(const QString& text)
{
    // The text is not escaped, so markup in it works, as the bold 'Select' in the Reply-To tip
    // does. Text from a form or a user would have to be escaped first.
    QString html = text;
    html.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    return QStringLiteral("<qt>%1</qt>").arg(html);
}

// The focus moves after the message box has closed, so that the user lands in the control that
// needs attention. focus must not be null.
void ShowMailError(const QString& text, QWidget* focus)
{
    BvnMessageBox(text, EMessageButtons::OK, EMessageIcon::Error);
    focus->setFocus();
}
} // namespace

CPageFormMailSettings::CPageFormMailSettings(CFormData* formData) : CTemplatePage(IDD, formData) {}

CPageFormMailSettings::~CPageFormMailSettings() = default;

// The order of the steps matters: controls are made in the order Tab is to visit them, the base
// class's field controls exist before the tool row takes them in, and the editor is made before
// the focus signal is connected.
bool CPageFormMailSettings::OnInitDialog()
{
    // The buddy gets the focus through its label's mnemonic: "&Subject:" sends Alt+S to the
    // subject field.
    const auto newLabel = [this](const QString& text, QWidget* buddy) {
        auto* label = new QLabel(text, this);
        label->setBuddy(buddy);
        return label;
    };
    // The buttons start as children of the page; adding one to a group box's layout makes it a
    // child of that box.
    const auto newButton = [this](unsigned id, const QString& text) {
        auto* button = new CQletButton(text, this);
        button->setObjectName(QString::number(id));
        return button;
    };

    auto* header = new CQletGroupBox(QString(), this);
    header->setObjectName(QString::number(IDC_GROUP_HEADER));
    m_pRecipientsPlaceholder = new QLabel(QStringLiteral("Static"), header);
    m_pRecipientsPlaceholder->setObjectName(QString::number(IDC_STATIC_RECIPIENTS));
    // Made before the row's button: Tab reaches the recipients, then their
    // "Select", as the row reads.
    m_pRecipients = new CHTMLStaticEx2(header);
    // The two buttons with the same caption carry different mnemonics, Alt+L here and Alt+C for
    // Reply-To. S, G, E and A are taken by other controls of the page.
    m_pAddTo = newButton(IDC_BUTTON_ADD_TO, QStringLiteral("Se&lect ..."));
    m_pFrom = new CXEdit(this);
    m_pFrom->setObjectName(QString::number(IDC_EDIT_FROM));
    // Nobody types here, but setText still works on a read-only field; the dialog, GenerateFrom
    // and TryInsertWithOtherFields fill it that way.
    m_pFrom->setReadOnly(true);
    m_pFrom->setContextMenuPolicy(Qt::NoContextMenu);
    m_pChooseFrom = newButton(IDC_BUTTON_FROM, QStringLiteral("Sele&ct ..."));
    // Both buttons read "Select ..."; a screen reader hears which row each
    // one fills.
    m_pAddTo->setAccessibleName(QStringLiteral("Select the recipients (To:)"));
    m_pChooseFrom->setAccessibleName(QStringLiteral("Select the Reply-To field"));
    m_pSubject = new CXEdit(this);
    m_pSubject->setObjectName(QString::number(IDC_EDIT_SUBJECT));

    auto* headerGrid = new QGridLayout(header);
    m_pRecipients->setMinimumHeight(40);
    // Names such as "Zoë Ünal": the marks of a capital in the first line
    // are not to be cut off.
    m_pRecipients->KeepRoomForMarks(true);
    // The recipients' row is labelled as the other two: "Select" beside an
    // empty view alone tells nobody where the recipients go.
    headerGrid->addWidget(newLabel(QStringLiteral("To:"), m_pAddTo), 0, 0, Qt::AlignTop);
    headerGrid->addWidget(m_pRecipients, 0, 1);
    // Shares the grid cell of the recipients view. Once hidden it takes no room in the layout.
    headerGrid->addWidget(m_pRecipientsPlaceholder, 0, 1);
    m_pRecipientsPlaceholder->hide();
    headerGrid->addWidget(m_pAddTo, 0, 2, Qt::AlignTop);
    headerGrid->addWidget(newLabel(QStringLiteral("Reply-To:"), m_pFrom), 1, 0);
    headerGrid->addWidget(m_pFrom, 1, 1);
    headerGrid->addWidget(m_pChooseFrom, 1, 2);
    headerGrid->addWidget(newLabel(QStringLiteral("&Subject:"), m_pSubject), 2, 0);
    // The subject row has no button, so the field spans the button column too.
    headerGrid->addWidget(m_pSubject, 2, 1, 1, 2);
    headerGrid->setColumnStretch(1, 1);

    auto* contentGroup = new CQletGroupBox(QStringLiteral("Email Content"), this);
    contentGroup->setObjectName(QString::number(IDC_GROUP_CONTENT));
    // Marks the editor's place: it is laid out with the other controls and then handed to
    // CreateEditor.
    auto* placeholder = new QPlainTextEdit(this);
    placeholder->setObjectName(QString::number(IDC_EDIT_CONTENT));
    m_pAutoGenerate = new CToolButton(QStringLiteral("Auto &generate"), this);
    m_pAutoGenerate->setObjectName(QString::number(IDC_BUTTON_AUTO_GENERATE));
    m_pAutoGenerate->SetIconResource(2363, 16, 16);
    // Has to come before the tool row, which adds the field list and the field and editor buttons
    // to its layout.
    CreateFieldControls(QStringLiteral("&Editor ..."));
    m_pAttach = new CXCheckBox(QStringLiteral("&Attach file uploads to the Email"), this);
    m_pAttach->setObjectName(QString::number(IDC_CHECK_ATTACH_UPLOADS));

    auto* tools = new QHBoxLayout;
    tools->addWidget(m_pAutoGenerate);
    tools->addStretch(1);
    tools->addWidget(m_pFieldList);
    tools->addWidget(m_pInsertField);
    tools->addWidget(m_pFieldTable);
    tools->addWidget(m_pEditorButton);
    auto* content = new QVBoxLayout(contentGroup);
    content->addLayout(tools);
    content->addWidget(placeholder, 1);

    // The header keeps its height; the content takes what the page gains.
    auto* page = new QVBoxLayout(this);
    page->addWidget(header);
    page->addWidget(contentGroup, 1);
    page->addWidget(m_pAttach);

    CreateEditor(placeholder);

    m_pAttach->setToolTip(RichToolTip(QStringLiteral(
        "Whether to attach the uploaded files to the form submission email.\nIf enabled, the files uploaded "
        "through the file upload boxes in the form \nwill be attached to the form submission email.")));
    m_pFrom->setToolTip(RichToolTip(QStringLiteral(
        "You can choose an email field from the form. This makes it easy to reply to the form submission "
        "email.\nPress the <b>'Select'</b> button to choose the email field.")));

    connect(m_pRecipients, &CHTMLStaticEx2::MsgLinkClicked, this, &CPageFormMailSettings::OnEmailLinkClick);
    connect(m_pChooseFrom, &QPushButton::clicked, this, &CPageFormMailSettings::OnButtonFrom);
    connect(m_pAddTo, &QPushButton::clicked, this, &CPageFormMailSettings::OnButtonAddTo);
    connect(m_pAutoGenerate, &QPushButton::clicked, this, &CPageFormMailSettings::OnButtonAutoGenerate);
    // This signal reports every focus change in the application, so the handler has to pick out
    // the page's own fields.
    connect(qApp, &QApplication::focusChanged, this, &CPageFormMailSettings::OnFocusChanged);
    return true;
}

void CPageFormMailSettings::OnFocusChanged(QWidget*, QWidget* now)
{
    // now is null when the focus leaves the application. A move to a button such as m_pInsertField
    // does not release the caret; only the subject and Reply-To fields do.
    if (m_pEditor && now && (now == m_pSubject || now == m_pFrom))
        m_pEditor->ReleaseCaret();
}

CEmailInfo* CPageFormMailSettings::GetEmailInfo()
{
    return m_pFormData->GetServerSideData()->GetMail2OwnerObject();
}

void CPageFormMailSettings::Load(CAbstractDataStore*)
{
    if (!m_pEditor)
        return;
    // The editor's mode is set before InitEmailInfo puts the content in.
    SetEditorModeFromMailFormat();
    FillFieldList();
    InitEmailInfo();
    LoadRecipientList();
    UpdateWindowStatus();
    CServerSideData* server = m_pFormData->GetServerSideData();
    // The box is set even when it is then hidden, because Save writes its state back in either
    // case. In a form without file uploads the stored setting thus survives a visit to the page.
    m_pAttach->setChecked(server->IsUploadAttachToMailToOwnerEnabled() != 0);
    m_pAttach->setVisible(m_pFormData->IsFileUploadPresent() != 0);
}

void CPageFormMailSettings::InitEmailInfo()
{
    // A mail without a body shows the template, subject and Reply-To that
    // the processor sends for it.
    const bool made = CFormMailDefaults::GetMail(m_pFormData, m_strFrom, m_strSubject, m_strContent);
    LoadControlsWithValues();
    m_pEditor->SetContent(m_strContent);
    if (made)
        m_pEditor->SetFocusOnEditor();
    // Taken from the strings just loaded, as the mark against which Save tells whether subject or
    // content changed.
    m_strContentSign = GetContentSign();
}

void CPageFormMailSettings::UpdateWindowStatus()
{
    m_pEditor->Enable(1);
    // The buttons are of different classes, and the braced list needs one common pointer type,
    // hence the casts.
    for (QWidget* button : {static_cast<QWidget*>(m_pAutoGenerate), static_cast<QWidget*>(m_pInsertField),
                            static_cast<QWidget*>(m_pFieldTable), static_cast<QWidget*>(m_pEditorButton)})
        button->setEnabled(true);
}

// Typed text lives in the controls until this runs. Save and Validate call it before they look at
// the member strings.
void CPageFormMailSettings::SaveValuesFromControls()
{
    m_strSubject = m_pSubject->text();
    m_strFrom = m_pFrom->text();
    m_strContent = GetEditorContent();
}

void CPageFormMailSettings::LoadControlsWithValues()
{
    m_pSubject->setText(m_strSubject);
    m_pFrom->setText(m_strFrom);
}

// Works on the member strings, so the controls have to be read first. Reply-To is not part of the
// sign.
QString CPageFormMailSettings::GetContentSign() const
{
    return CStringUtils::GetMD5OfText(m_strSubject + m_strContent);
}

void CPageFormMailSettings::Save(CAbstractDataStore* store)
{
    if (!m_pEditor)
        return;
    SaveValuesFromControls();
    CEmailInfo* mail = GetEmailInfo();
    // The mail is stored, and marked as made here, only when the page holds
    // another one than the processor sends: a look leaves the project as it
    // was, also where it shows the template of a mail without a body.
    QString from, subject, content;
    // Asked again, into locals, for the mail as it would go out now. If one of the three parts
    // differs, all three are stored.
    CFormMailDefaults::GetMail(m_pFormData, from, subject, content);
    if (from != m_strFrom || subject != m_strSubject || content != m_strContent) {
        mail->SetEmailInfo(m_strFrom, m_strSubject, m_strContent);
        mail->SetUseTemplate(1);
    }
    CServerSideData* server = m_pFormData->GetServerSideData();
    // Written on every Save, outside the comparison above, since the mail's three strings do not
    // include it.
    server->EnableUploadAttachToMailToOwner(m_pAttach->isChecked() ? 1 : 0);
    // Changing only Reply-To stores the mail but leaves the field signature alone, as the sign
    // covers just subject and content.
    if (m_strContentSign != GetContentSign())
        server->SetFormToMailFieldSign(m_pFormData->GetFieldListSignature());
    CQuilletPage::Save(store);
}

// Checks recipients, subject and body in that order and stops at the first that is empty, with the
// focus moved to where it can be filled. An empty Reply-To is accepted. Nothing is written to the
// mail here.
int CPageFormMailSettings::Validate(int goingBack)
{
    if (goingBack || !m_pEditor)
        return 1;
    SaveValuesFromControls();
    // Counts the stored addresses, because the recipients never pass through the member strings.
    if (GetEmailInfo()->GetEmailAddresses()->GetCount() == 0) {
        ShowMailError(
            QStringLiteral("The 'To:' list is empty. Press the 'Select ...' button beside it to choose the "
                           "recipients of the email."),
            m_pAddTo);
        return 0;
    }
    if (m_strSubject.isEmpty()) {
        ShowMailError(
            QStringLiteral("The subject line is empty! Please enter the subject line for the email."),
            m_pSubject);
        return 0;
    }
    if (m_pEditor->IsEmpty()) {
        // Not done through ShowMailError, as the editor takes the focus by its own
        // SetFocusOnEditor.
        BvnMessageBox(QStringLiteral("The email template is empty! Click on the 'Auto generate' button to "
                                     "automatically generate an email template and then customize it "
                                     "according to your needs."),
                      EMessageButtons::OK, EMessageIcon::Error);
        m_pEditor->SetFocusOnEditor();
        return 0;
    }
    return 1;
}

int CPageFormMailSettings::IsPageEnabled()
{
    return m_pFormData->NeedServerSideProcessing() && m_pFormData->GetServerSideData()->IsFormMailEnabled()
               ? 1
               : 0;
}

QString CPageFormMailSettings::GetLabel()
{
    return QStringLiteral("Form to Email");
}

unsigned CPageFormMailSettings::GetIconBitmapID()
{
    return 7725;
}

QString CPageFormMailSettings::GetTitle()
{
    return QStringLiteral("Configure Form-mail");
}

QString CPageFormMailSettings::GetHelpFileName()
{
    return QStringLiteral("form-to-email-page.html");
}

void CPageFormMailSettings::OnButtonAutoGenerate()
{
    AutoGenerate(true);
}

// Both ways out, a false MakeFieldTable and any answer but Yes, come before the first change, so
// giving up leaves the page as it was. ask goes to MakeFieldTable alone; the question about
// replacing depends on whether the editor holds something.
void CPageFormMailSettings::AutoGenerate(bool ask)
{
    QString table;
    if (!MakeFieldTable(true, ask, table))
        return;
    const QString content = CFormMailDefaults::MakeContent(m_pFormData, table);
    if (!m_pEditor->IsEmpty() &&
        BvnMessageBox(
            QStringLiteral("This will replace the existing email template with the new one. \n Replace?"),
            EMessageButtons::YesNo, EMessageIcon::Question) != IDYES)
        return;
    m_pEditor->SetContent(content);
    m_pEditor->SetFocusOnEditor();
    GenerateSubjectLine();
    GenerateFrom();
    // The new template fits the fields as they are now, so their signature is recorded at once,
    // while the mail itself waits for Save.
    m_pFormData->GetServerSideData()->SetFormToMailFieldSign(m_pFormData->GetFieldListSignature());
}

// Replaces the subject even when the user has typed one, unlike GenerateFrom, which keeps what is
// there.
void CPageFormMailSettings::GenerateSubjectLine()
{
    m_strSubject = CFormMailDefaults::MakeSubject(m_pFormData);
    m_pSubject->setText(m_strSubject);
}

void CPageFormMailSettings::GenerateFrom()
{
    // Tests the control and not m_strFrom, which can lag behind: TryInsertWithOtherFields sets
    // only the control.
    if (!m_pFrom->text().isEmpty())
        return;
    const QString from = CFormMailDefaults::MakeReplyTo(m_pFormData);
    if (from.isEmpty())
        return;
    m_strFrom = from;
    m_pFrom->setText(m_strFrom);
}

// Returns 1 when the id names one of the page's own fields and 0 for any other. The subject takes
// the text at its cursor, in place of a selection, while Reply-To holds a single choice and is
// replaced whole. The member strings catch up in SaveValuesFromControls.
int CPageFormMailSettings::TryInsertWithOtherFields(unsigned long id, const QString& text)
{
    if (id == IDC_EDIT_SUBJECT) {
        m_pSubject->insert(text);
        m_pSubject->setFocus();
        return 1;
    }
    if (id == IDC_EDIT_FROM) {
        m_pFrom->setText(text);
        m_pFrom->setFocus();
        return 1;
    }
    return 0;
}

void CPageFormMailSettings::LoadRecipientList()
{
    CEmailAddresses* addresses = GetEmailInfo()->GetEmailAddresses();
    QStringList links;
    // Each link carries its position as msg: two recipients give msg '0' and '1', joined by a
    // semicolon. OnEmailLinkClick turns that back into an index, so the links have to be rebuilt
    // after each change of the addresses. Escaping keeps angle brackets in an entry from being
    // read as tags.
    for (int index = 0; index < addresses->GetCount(); ++index)
        links << QStringLiteral("<a msg='%1'><u>%2</u></a>")
                     .arg(index)
                     .arg(CStringUtils::EscapeHTML(addresses->GetEmailString(index), false, false));
    m_pRecipients->SetHtmlText(links.join(QStringLiteral("; ")));
}

void CPageFormMailSettings::OnButtonAddTo()
{
    CEmailAddresses* addresses = GetEmailInfo()->GetEmailAddresses();
    // The dialog starts from the current recipients as one string. Only an accepted choice reaches
    // the address list, and it does so at once, without waiting for Save.
    CDlgAddressbook book(addresses->MakeString(), true);
    if (book.DoModal() != QDialog::Accepted)
        return;
    addresses->LoadFromString(book.GetSelectedEmails());
    LoadRecipientList();
}

void CPageFormMailSettings::OnButtonFrom()
{
    CDlgChooseFrom dialog(m_pFormData);
    // Starts from the text on show, which may be newer than m_strFrom.
    dialog.SetFrom(m_pFrom->text());
    if (dialog.DoModal() != QDialog::Accepted)
        return;
    m_strFrom = dialog.GetFrom();
    m_pFrom->setText(m_strFrom);
}

void CPageFormMailSettings::OnEmailLinkClick(const QString& msg)
{
    bool ok = false;
    int index = msg.trimmed().toInt(&ok);
    // A msg that is not a number counts as the first recipient. The range test below still catches
    // an empty list, where index 0 is not less than the count of 0.
    if (!ok)
        index = 0;
    CEmailAddresses* addresses = GetEmailInfo()->GetEmailAddresses();
    if (index < 0 || index >= addresses->GetCount() || !addresses->GetAt(index))
        return;
    // The dialog is given the list's own entry. The links are rebuilt whatever the dialog returns.
    CDlgRecipient dialog(addresses->GetAt(index), m_pFormData);
    dialog.DoModal();
    LoadRecipientList();
}
