/*
 * Makes the default mail to the form's owner and decides when it takes the place of the stored
 * one. GetMail reads the stored mail first; if the body is empty it builds a field table or list,
 * wraps it with MakeContent and fills in a missing subject and reply address. The form's mail
 * format is asked both for the fields and for the wrapping, so the two match.
 */
#include "FormMailDefaults.h"

#include "EmailSettings.h"
#include "FieldLists.h"
#include "FormData.h"
#include "FormElementContainer.h"
#include "ServerSideData.h"
#include "WikiToHTML.h"

namespace {
bool IsHTMLMail(CFormData* form)
{
    return form->GetServerSideData()->GetMailFormat() == eEmailFormatHTML;
}
} // namespace

QString CFormMailDefaults::MakeHTMLFieldTable(CFormData* form, bool moreInfo)
{
    // Unshown, the dialog numbers the pages and leaves their titles out.
    return CWikiToHTML().ConvertToHtmlTable(
        CTemplateGen::GetFieldTableText(form, moreInfo, true, false, QString()));
}

QString CFormMailDefaults::MakeContent(CFormData* form, const QString& fieldTable)
{
    const QString heading =
        QStringLiteral("The following data was submitted in the form named %1 by a visitor \n")
            .arg(form->GetFormName());
    if (!IsHTMLMail(form))
        return heading + fieldTable;
    return CTemplateGen::MakeHTMLPage(heading + fieldTable, QString(),
                                      CTemplateGen::ReadStyleFile(QString::fromLatin1(kStyleSetting)));
}

QString CFormMailDefaults::MakeSubject(CFormData* form)
{
    return QStringLiteral("New submission for the form:%1").arg(form->GetFormName());
}

QString CFormMailDefaults::MakeReplyTo(CFormData* form)
{
    CFormElementContainer* fields = form->GetElementContainer();
    const int index = fields->FindAnEmailField();
    // Index 0 is a valid first field; only a negative index means that there is no e-mail field.
    return index < 0 ? QString() : CTemplateGen::MakeTemplateField(fields->GetElementAt(index));
}

bool CFormMailDefaults::GetMail(CFormData* form, QString& from, QString& subject, QString& content)
{
    form->GetServerSideData()->GetMail2OwnerObject()->GetEmailInfo(from, subject, content);
    // The body alone decides: a stored mail with a body but no subject is returned with its
    // subject still empty.
    if (!content.isEmpty())
        return false;
    content =
        MakeContent(form, IsHTMLMail(form) ? MakeHTMLFieldTable(form, true)
                                           : CTemplateGen::GetFormFieldsAsAList(form->GetElementContainer()));
    if (subject.isEmpty())
        subject = MakeSubject(form);
    if (from.isEmpty())
        from = MakeReplyTo(form);
    return true;
}
