#pragma once

#include <QString>

class CFormData;

// The mail to the form's owner as the "Form to Email" step makes it: a
// heading line and a table of the form's fields (for HTML mails a page
// styled with the "Form2EmailStyle" file), a subject naming the form and a
// Reply-To of the form's e-mail field. A mail without a body is one the step
// never made: the processor sends these defaults, just as the step shows
// them, so that a look at the step changes nothing that is sent.
class CFormMailDefaults
{
public:
    // The application setting naming the style file of HTML mails.
    static constexpr const char* kStyleSetting = "Form2EmailStyle";

    // The field table of an HTML template as the field-table dialog makes
    // it unshown (moreInfo adds the stored special fields).
    static QString MakeHTMLFieldTable(CFormData* form, bool moreInfo);
    // The mail's body around a field table: the default one or the user's
    // choice in the field-table dialog (HTML), or the list of the fields
    // (plain text).
    static QString MakeContent(CFormData* form, const QString& fieldTable);
    static QString MakeSubject(CFormData* form);
    // The template field of the form's e-mail field; empty without one.
    static QString MakeReplyTo(CFormData* form);

    // The owner's mail as it is sent: as stored, or for a mail without a
    // body the defaults (a stored subject and Reply-To are kept). true when
    // the defaults were taken.
    static bool GetMail(CFormData* form, QString& from, QString& subject, QString& content);
};
