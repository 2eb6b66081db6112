/*
 * Writes the PHP configuration that makes a generated form script send its two mails, the
 * submission to the owner and the automatic reply to the visitor. Both generators pass subject and
 * body through IncludeMail, which requests the library files and hands back PHP expressions for
 * the two texts. Those expressions go unquoted into the constructor call of a sender object;
 * further calls set its recipients, and AddModule registers it last. The statements land in
 * numbered sections, so their place in the script depends on the section number as well as on the
 * order of calls.
 */
#include "MailModules.h"

#include "Conditions.h"
#include "EmailSettings.h"
#include "FormData.h"
#include "FormMailDefaults.h"
#include "IncludeHandlers.h"
#include "PHPCoder.h"
#include "PageUpdater.h"
#include "ScriptWriter.h"
#include "ServerSideData.h"

namespace {

const int kMailModulesModuleSection = 9;
// CConfigCoderArray joins sections by index, so a call put here comes after everything in section
// 9, even if it was issued earlier.
const int kLinkSection = 10;

// Both names are given without "$"; the configuration coder adds it when it writes a statement.
const QString kOwnerSender = QStringLiteral("data_email_sender");
const QString kAutoResponder = QStringLiteral("autoresp");

// What both mails need: PEAR base, the mail classes and the sender files of
// the processor, then subject and body as content (linked files of a mail
// stay where they are). The references come back for the sender's
// constructor.
void IncludeMail(CExtLibIncludeHandler* extLibs, IScriptWriter* writer, const QString& subject, QString body,
                 const QString& senderFile, const QString& subjectName, const QString& bodyName,
                 QString& subjectRef, QString& bodyRef)
{
    extLibs->IncludeLib(CExtLibIncludeHandler::PearBase);
    extLibs->IncludeLib(CExtLibIncludeHandler::Mail);
    writer->IncludeFile(QStringLiteral("mailer.inc"));
    writer->IncludeFile(QStringLiteral("composed-mail-sender.inc"));
    writer->IncludeFile(senderFile);

    writer->IncludeContent(subjectName, subject, subjectRef, 0);
    // A body without a head stays as it is; the mail is sent either way.
    CCharsetUpdater().UpdateCharsetToUTF8(body);
    // The charset update has to come first: CMultiscriptWriter stores or writes the text during
    // this call, so a later change to body would not reach the output.
    writer->IncludeContent(bodyName, body, bodyRef, 0);
}

} // namespace

// --- CAdminEmailTemplateGen ---

CAdminEmailTemplateGen::~CAdminEmailTemplateGen() = default;

int CAdminEmailTemplateGen::IsCodegenEnabled()
{
    return m_pForm->NeedServerSideProcessing() && m_pForm->GetServerSideData()->IsFormMailEnabled() ? 1 : 0;
}

int CAdminEmailTemplateGen::GenerateCode()
{
    CServerSideData* data = m_pForm->GetServerSideData();
    // A mail never made on its step is sent as the step shows it, with a
    // table of the fields as they are now.
    QString from, subject, body;
    const bool defaults = CFormMailDefaults::GetMail(m_pForm, from, subject, body);
    // The signature comparison matters only for a template that was saved earlier; a default mail
    // is built from the current fields and cannot be out of date.
    if (!defaults && data->GetFormToMailFieldSign() != m_pForm->GetFieldListSignature())
        AddWarning(
            QStringLiteral("Some form elements were added/removed/modified after updating the template in "
                           "the 'Form to Email' page. You may go to the 'Form to email' page and make sure "
                           "that all the required form elements are present in the template.\n"));

    CEmailInfo* mail = data->GetMail2OwnerObject();
    QString subjectRef;
    QString bodyRef;
    IncludeMail(m_pExtLibHandler, m_pScriptWriter, subject, body, QStringLiteral("formdata-sender.inc"),
                QStringLiteral("email_subj"), QStringLiteral("email_body"), subjectRef, bodyRef);

    IServerSideConfigCoder* coder = m_pScriptWriter->GetServerSideConfigCoder(kMailModulesModuleSection);
    // Subject and body are already handed over at this point; without a section only the sender
    // object is left out, and the result is still 1.
    if (!coder)
        return 1;

    // The references are PHP expressions already and go in as they are, while the sender address
    // is plain text and needs quoting.
    CStringArrayEx args{subjectRef, bodyRef, coder->MakeString(from)};
    coder->CreateObject(kOwnerSender, QStringLiteral("FM_FormDataSender"), &args);

    const CEmailAddresses* addresses = mail->GetEmailAddresses();
    for (int i = 0; i < addresses->GetSize(); ++i) {
        const CSimpleEmailAddress* address = addresses->GetAt(i);
        if (!address)
            continue;
        // One statement per recipient. An unconditional address gives a call with one argument; a
        // conditional one adds the condition's code as a second, double-quoted string.
        CStringArrayEx to{coder->MakeString(address->GetFormattedEmail())};
        if (address->IsConditional())
            to.append(CPHPCoder::MakeConditionString(address->GetConditions()->GenerateServerSideCode()));
        coder->CallMethod(kOwnerSender, QStringLiteral("AddToAddr"), &to);
    }

    if (m_pForm->IsFileUploadPresent()) {
        // The sender is created in section 9 and linked to the uploader in section 10, so the
        // object exists when "$data_email_sender->SetFileUploader($upld);" runs.
        if (IServerSideConfigCoder* links = m_pScriptWriter->GetServerSideConfigCoder(kLinkSection))
            links->CallMethod(kOwnerSender, QStringLiteral("SetFileUploader"),
                              links->MakeVariable(QStringLiteral("upld")));
        // The words true and false are passed bare, because arguments are pasted into the call
        // without quotes and thus become PHP booleans.
        coder->CallMethod(kOwnerSender, QStringLiteral("SetAttachFiles"),
                          data->IsUploadAttachToMailToOwnerEnabled() ? QStringLiteral("true")
                                                                     : QStringLiteral("false"));
    }

    coder->AddModule(kOwnerSender);
    return 1;
}

// --- CAutoResponseEmailTemplateGen ---

CAutoResponseEmailTemplateGen::~CAutoResponseEmailTemplateGen() = default;

int CAutoResponseEmailTemplateGen::IsCodegenEnabled()
{
    return m_pForm->NeedServerSideProcessing() && m_pForm->GetServerSideData()->IsAutoResponseEnabled() ? 1
                                                                                                        : 0;
}

int CAutoResponseEmailTemplateGen::GenerateCode()
{
    CEmailInfo* mail = m_pForm->GetServerSideData()->GetMail2VisitorObject();
    QString body;
    mail->GetContent(body);
    QString subjectRef;
    QString bodyRef;
    IncludeMail(m_pExtLibHandler, m_pScriptWriter, mail->GetSubjectField(), body,
                QStringLiteral("autoresponse-sender.inc"),
                QStringLiteral("resp_subj"), QStringLiteral("resp_body"), subjectRef, bodyRef);

    IServerSideConfigCoder* coder = m_pScriptWriter->GetServerSideConfigCoder(kMailModulesModuleSection);
    if (!coder)
        return 1;

    CStringArrayEx args{subjectRef, bodyRef};
    coder->CreateObject(kAutoResponder, QStringLiteral("FM_AutoResponseSender"), &args);

    QString name;
    QString email;
    mail->GetSingleEmail(name, email);
    // The order is name, then email. MakeString turns an empty value into a pair of quotes, so it
    // still holds its place in the argument list.
    CStringArrayEx fields{coder->MakeString(name), coder->MakeString(email)};
    coder->CallMethod(kAutoResponder, QStringLiteral("SetToVariables"), &fields);

    coder->AddModule(kAutoResponder);
    return 1;
}
