/*
 * Generates the setup of the object that saves submissions as CSV, and the download form for that
 * file on the administration page. GenerateCode warns about an outdated field choice, includes the
 * library files, creates the object in section 9 and gives it the field names before adding it as
 * a module. A form with uploads also gets a link to the uploader, written in section 10. The
 * download section comes last and needs only the page template.
 */
#include "DataFileModule.h"

#include "AdminPageTemplate.h"
#include "DataFileFields.h"
#include "FormData.h"
#include "FormElementContainer.h"
#include "HTMLCodeGen.h"
#include "HandlingOptions.h"
#include "PHPCoder.h"
#include "ScriptWriter.h"
#include "ServerSideData.h"

namespace {

const QString kCSVMakerVar = QStringLiteral("csv_maker");

} // namespace

CFormDataFileGen::~CFormDataFileGen() = default;

// GenerateCode uses m_pForm without testing it, so it relies on this check having passed.
int CFormDataFileGen::IsCodegenEnabled()
{
    return m_pForm && m_pForm->NeedServerSideProcessing() &&
           m_pForm->GetServerSideData()->IsSave2FileEnabled();
}

int CFormDataFileGen::GenerateCode()
{
    CForm2File* fileSettings = m_pForm->GetServerSideData()->GetForm2File();
    // Without a stored choice the file holds the defaults, which follow the
    // form: there is nothing to look at again.
    const bool chosen = CDataFileFields::IsChoiceStored(*fileSettings);
    // A mismatch only warns, and the stored list is still used. A field added to the form after
    // the choice was stored therefore stays out of the CSV until the choice is updated.
    if (chosen && fileSettings->GetFieldSignature() != m_pForm->GetFieldListSignature()) {
        AddWarning(
            QStringLiteral("Some form elements were added/removed/modified after updating the settings in "
                           "the 'Form to File' page. You may go to the 'Form to File' page and make sure "
                           "that all the required form fields are added to the Form Data file structure\n"));
    }

    m_pScriptWriter->IncludeFile(QStringLiteral("formdata-csvmaker.inc"));
    m_pScriptWriter->IncludeFile(QStringLiteral("secure-file-maker.inc"));
    m_pScriptWriter->IncludeFile(QStringLiteral("make-tar.inc"));

    IServerSideConfigCoder* coder = m_pScriptWriter->GetServerSideConfigCoder(9);
    if (!coder)
        return 1;

    // The limit goes in as bare digits and not through MakeString, so a limit of 500 reaches the
    // constructor as a number.
    CStringArrayEx sizeLimit;
    sizeLimit.append(QString::number(fileSettings->GetFileSizeLimit()));
    coder->CreateObject(kCSVMakerVar, QStringLiteral("FM_FormDataCSVMaker"), &sizeLimit);

    // The owner's choice as she stored it; without one, the fields the step
    // offers as saved.
    QStringList saved = *fileSettings->GetFields2SaveArray();
    if (!chosen) {
        QStringList notSaved;
        CDataFileFields::GetFieldLists(*fileSettings, m_pForm->GetElementContainer(), saved, notSaved);
    }
    // MakeArray takes one text of ready-made elements, so each internal name is turned into a
    // string literal before the commas are put in.
    QStringList fields;
    for (const QString& name : std::as_const(saved))
        fields.append(coder->MakeString(GetInternalFieldName(name)));
    coder->CallMethod(kCSVMakerVar, QStringLiteral("AddCSVVariable"), coder->MakeArray(fields.join(u',')));

    coder->AddModule(kCSVMakerVar);

    // "upld" is named only when the form has an upload field.
    if (m_pForm->IsFileUploadPresent()) {
        if (IServerSideConfigCoder* links = m_pScriptWriter->GetServerSideConfigCoder(10))
            links->CallMethod(kCSVMakerVar, QStringLiteral("SetFileUploader"),
                              links->MakeVariable(QStringLiteral("upld")));
    }

    AddCSVDownloadSection();
    return 1;
}

void CFormDataFileGen::AddCSVDownloadSection()
{
    // Without a page template just the download is missing; the configuration written above
    // stands.
    CAdminPageTemplate* page = GetAdminPageTemplate();
    if (!page)
        return;
    CHTMLCodeGen* html = page->GetSecondSectionGen();
    html->StartTag(QStringLiteral("h2"));
    html->AddText(QStringLiteral("Form submission CSV file"));
    html->EndTag();

    html->StartTag(QStringLiteral("div"));
    html->AddAttribute(QStringLiteral("id"), QStringLiteral("csvfile_download_container"));

    // An address that is only a query resolves against the current page, so the request goes back
    // to the administration page.
    AddCSVDownloadForm(html, QStringLiteral("csvdownload"), QStringLiteral("?bvn_adminpage=csv"),
                       m_pForm->IsFileUploadPresent(), QStringLiteral("Download CSV file"));

    html->EndTag(); // div
}
