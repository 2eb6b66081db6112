#pragma once

#include <QString>

class CFormData;
class CHTMLCodeGen;
class CStringArrayEx;

// Writes the detail page of one submission: a table of the form's field
// names and the submitted values, with links to the attachments and
// previews of pictures. One maker writes one page.
class CDetailViewMaker
{
public:
    // The form is borrowed; an empty attachments folder links nothing.
    CDetailViewMaker(const QString& attachmentsFolder, CFormData* form);
    CDetailViewMaker(const CDetailViewMaker&) = delete;
    CDetailViewMaker& operator=(const CDetailViewMaker&) = delete;
    virtual ~CDetailViewMaker();

    // Writes the page of record, labelled by the heading row, into a new file
    // of the temporary folder; pagePath receives its path.
    bool MakeDetailPage(const CStringArrayEx& heading, const CStringArrayEx& record, QString& pagePath);
    // Turns a downloaded heading and value into the page's markup: the
    // heading into the element's current name, escaped; the value into an
    // attachment link, or escaped text.
    void FormatFieldValue(QString& heading, QString& value);
    // A value naming files inside the attachments folder (one, or several
    // parted by commas) becomes their links (with a preview for a picture);
    // a part that names no such file stays as escaped text beside them.
    // False, value unchanged, when no part names one.
    bool MakeAttachmentLink(QString& value);

    // The current name of the element whose internal name is heading, else
    // heading itself.
    static QString DisplayHeading(CFormData* form, const QString& heading);
    // The path of name inside folder when it is a plain file name of an
    // existing file there (symbolic links followed); empty otherwise.
    static QString PathInsideFolder(const QString& folder, const QString& name);
    // The name the visitor gave to the upload the form's server stored as
    // storedName; storedName itself when it tells no other.
    static QString VisitorFileName(const QString& storedName);
    // A value that lists stored uploads (one, or several parted by commas,
    // stored by this version or an earlier one) as the visitors named them,
    // one a line; any other value as it is.
    static QString VisitorFileNames(const QString& value);
    // Whether path names an existing file inside folder, symbolic links
    // followed.
    static bool IsInsideFolder(const QString& folder, const QString& path);

    static constexpr const char* kVisitorIPHeading = "_bvn_visitor_ip_";
    static constexpr int kPreviewSize = 300;

private:
    // Appends the link of name (with its preview for a picture) when it
    // names a file inside the attachments folder; false, nothing appended,
    // otherwise.
    bool AddFileLink(const QString& name, CHTMLCodeGen& markup);

    QString m_strAttachmentsFolder;
    CFormData* m_pForm;
    CHTMLCodeGen* m_pCodeGen;
};
