/*
 * Generates the setup that saves submissions in a database table, and the part of the
 * administration page that lists and exports them. CSimpleDBCodegen does this work, while
 * CDatabaseCodegen reports itself as disabled. The table comes from the stored settings or, if
 * never set up, from a proposal based on the form. The handler object is created first, then given
 * its columns and unique fields, and then added as a module; links to other objects go into a
 * section of their own. The page's script and its HTML are tied together by two ids made from the
 * form name.
 */
#include "DatabaseModules.h"

#include "AdminPageTemplate.h"
#include "BVNConfigSettings.h"
#include "CodegenOutput.h"
#include "DatabaseSettings.h"
#include "FormData.h"
#include "FormElement.h"
#include "FormElementContainer.h"
#include "HTMLCodeGen.h"
#include "PHPCoder.h"
#include "QletConfigControl.h"
#include "ScriptWriter.h"
#include "ServerSideData.h"
#include "SqlEscape.h"
#include "StringUtils.h"
#include "Utils.h"
#include "Validation.h"
#include "ValidationModules.h"

namespace {

// Objects are created in section 9, and calls that tie them to other objects go into section 10.
// The last value is the position of the validations module in the control's list. If that position
// changes, the cast in IsValidatorCreated fails and the validator is silently left without its
// database.
enum {
    kSectionDatabase = 9,
    kSectionLinks = 10,
    kValidationsModuleIndex = 3,
};

// Each call on the handler uses this one variable name, including those written in the links
// section.
const QString kHandler = QStringLiteral("s_db_handler");

// The types the database table page offers, each with the column type it
// stands for. The page's two list headings are not types.
struct SColumnType
{
    // Compared exactly, including case, so "number" would not match "Number".
    const char* stored;
    const char* column;
};

constexpr int kDefaultDecimalDigits = 10;

// The first three entries translate the page's own names, so "Number" becomes INT, while the rest
// stand for themselves. The list is also the limit of what may enter the table's SQL, because
// MakeColumnType refuses any text not found here. A new type on the page needs an entry here.
constexpr SColumnType kColumnTypes[] = {
    {"Number", "INT"},
    {"String", "VARCHAR"},
    {"BigText", "MEDIUMTEXT"},
    {"SMALLINT", "SMALLINT"},
    {"INT", "INT"},
    {"FLOAT", "FLOAT"},
    {"DOUBLE", "DOUBLE"},
    {"DECIMAL", "DECIMAL"},
    {"DATE", "DATE"},
    {"DATETIME", "DATETIME"},
    {"VARCHAR", "VARCHAR"},
    {"TEXT", "TEXT"},
    {"MEDIUMTEXT", "MEDIUMTEXT"},
    {"LONGTEXT", "LONGTEXT"},
    {"BLOB", "BLOB"},
};

// Names reach the processor as PHP strings and from there SQL: a plain name
// stays as it is, any other is given in its quoted SQL form.
QString NameArgument(IServerSideConfigCoder* coder, const QString& name)
{
    // The SQL quoting has to come first, inside the PHP string. The other way round would put SQL
    // quotes around a PHP literal.
    return coder->MakeString(CSqlEscape::QuoteIdentifier(name));
}

QString JSFile(const QString& folder, const QString& relativePath)
{
    return CUtils::CombinePath(folder, relativePath);
}

} // namespace

// ---------------------------------------------------------------------------
// CDatabaseCodegen

CDatabaseCodegen::~CDatabaseCodegen() = default;

int CDatabaseCodegen::GenerateCode()
{
    m_pScriptWriter->GetServerSideConfigCoder(kSectionDatabase);
    return 1;
}

int CDatabaseCodegen::IsCodegenEnabled()
{
    return 0;
}

// ---------------------------------------------------------------------------
// CSimpleDBCodegen

CSimpleDBCodegen::~CSimpleDBCodegen() = default;

int CSimpleDBCodegen::IsCodegenEnabled()
{
    return m_pForm->NeedServerSideProcessing() && m_pForm->GetServerSideData()->IsSimpleDBEnabled();
}

// Returns false, with sqlType empty, for a type not in the list. DECIMAL with size 0 and precision
// 2 gives "DECIMAL(10,2)", and with size 8 it gives "DECIMAL(8,2)". "String" with size 50 gives
// "VARCHAR(50)". An INT ignores its size, and a DECIMAL with a negative size or precision is
// written without brackets.
bool CSimpleDBCodegen::MakeColumnType(const QString& storedType, int size, int precision, QString& sqlType)
{
    sqlType.clear();
    QString mapped;
    for (const SColumnType& type : kColumnTypes) {
        if (storedType == QLatin1String(type.stored)) {
            mapped = QLatin1String(type.column);
            break;
        }
    }
    // No entry has an empty column type, so an empty text here can only mean that nothing matched.
    if (mapped.isEmpty())
        return false;
    // A decimal without a size takes the database's own default size of 10
    // digits: a size of 0 is refused by the database.
    if (mapped.compare(QLatin1String("DECIMAL"), Qt::CaseInsensitive) == 0 && size >= 0 && precision >= 0)
        sqlType = mapped + u'(' + QString::number(size > 0 ? size : kDefaultDecimalDigits) + u',' +
                  QString::number(precision) + u')';
    else if ((mapped.compare(QLatin1String("VARCHAR"), Qt::CaseInsensitive) == 0 ||
              mapped.compare(QLatin1String("String"), Qt::CaseInsensitive) == 0) &&
             size > 0)
        sqlType = mapped + u'(' + QString::number(size) + u')';
    else
        sqlType = mapped;
    return true;
}

int CSimpleDBCodegen::GenerateCode()
{
    IServerSideConfigCoder* coder = m_pScriptWriter->GetServerSideConfigCoder(kSectionDatabase);
    if (!coder)
        return 1;

    // Date columns read the form's dates with DateObj.inc.
    for (const char* file :
         {"fm_dbutil.inc", "simpledb.inc", "gridForDB.inc", "json-util.inc", "make-tar.inc", "DateObj.inc"})
        m_pScriptWriter->IncludeFile(QLatin1String(file));

    // A table never set up is generated as its step proposes it, from the
    // current fields.
    CSimpleDBTable* stored = m_pForm->GetServerSideData()->GetSimpleDB();
    // The table pointer below may point at this local object, so it must not be kept beyond this
    // call.
    CSimpleDBTable proposed;
    if (!stored->IsSetUp())
        stored->Propose(m_pForm, &proposed);
    const CSimpleDBTable* table = stored->IsSetUp() ? stored : &proposed;
    // A proposal is made from the current fields and cannot be out of date, so only stored
    // settings are compared. The warning does not stop the run, and the stored columns are still
    // the ones written.
    if (stored->IsSetUp() && table->GetFieldSignature() != m_pForm->GetFieldListSignature()) {
        AddWarning(QStringLiteral(
            "Some form elements were added/removed/modified after updating the settings in the 'Save to "
            "Database' page. You may go to the 'Save to Database' page and make sure that all the required "
            "form fields are added to the database table structure\n"));
    }
    const QString tableName = table->GetTableName();
    // The error is recorded and the work goes on, so wrong column types further down are reported
    // in the same run.
    if (tableName.isEmpty()) {
        m_pOutput->AddError(QStringLiteral("The database table name is empty. Please go to the 'Save to "
                                           "Database' page and update the table name."));
    }

    CStringArrayEx tableArgument{NameArgument(coder, tableName)};
    // The object has to exist before AddColumns and AddUniqueFields write their calls on it.
    coder->CreateObject(kHandler, QStringLiteral("FM_SimpleDB"), &tableArgument);
    AddColumns(coder, *table);
    AddUniqueFields(coder);

    if (m_pForm->IsFileUploadPresent()) {
        if (IServerSideConfigCoder* links = m_pScriptWriter->GetServerSideConfigCoder(kSectionLinks))
            links->CallMethod(kHandler, QStringLiteral("SetFileUploader"),
                              links->MakeVariable(QStringLiteral("upld")));
    }

    AddSubmissionsTable();
    coder->AddModule(kHandler);

    if (!CBVNConfigSettings::IsShortUniqueIDDisabled()) {
        m_pScriptWriter->IncludeFile(QStringLiteral("ShortUniqueIDModule.inc"));
        if (IServerSideConfigCoder* links = m_pScriptWriter->GetServerSideConfigCoder(kSectionLinks)) {
            // This object gets the same quoted table name as the handler, so both refer to one
            // table.
            CStringArrayEx arguments{NameArgument(links, tableName)};
            links->CreateObject(QStringLiteral("uniqueid_s"), QStringLiteral("FM_ShortUniqueID"), &arguments);
            links->CallMethod(QStringLiteral("formproc_obj"), QStringLiteral("AddExtensionModule"),
                              links->MakeVariable(QStringLiteral("uniqueid_s")));
        }
    }
    return 1;
}

// Writes one AddField call for each usable column, in the order of the table's field list.
void CSimpleDBCodegen::AddColumns(IServerSideConfigCoder* coder, const CSimpleDBTable& table)
{
    CDBFieldArray* fields = table.GetDBFields();
    for (int i = 0; i < fields->GetSize(); ++i) {
        const CDBField* field = fields->GetAt(i);
        const QString name = field->GetFieldName();
        QString columnType;
        if (!MakeColumnType(field->GetFieldType(), field->GetSize(), field->GetPrecision(), columnType)) {
            // Stored text that is no column type would become part of the
            // table's SQL; the column is left out and the run fails.
            m_pOutput->AddError(QStringLiteral("The database field '%1' has the type '%2', which is not a "
                                               "column type. Please go to the 'Save to Database' page and "
                                               "choose the field's type.")
                                    .arg(name, field->GetFieldType()));
            continue;
        }
        // The comparison uses the plain names, before any quoting. When both are equal the call
        // has two arguments, the name and the type; when they differ, the field's original name
        // follows as a third.
        const QString internalName = GetInternalFieldName(name);
        CStringArrayEx arguments{NameArgument(coder, internalName), coder->MakeString(columnType)};
        if (internalName != name)
            arguments.append(NameArgument(coder, name));
        coder->CallMethod(kHandler, QStringLiteral("AddField"), &arguments);
    }
}

// The names come from the form's elements and their validations, not from the table's columns.
// They are collected first so that one call carries them all, and a form without such a validation
// gets no call.
void CSimpleDBCodegen::AddUniqueFields(IServerSideConfigCoder* coder)
{
    CFormElementContainer* elements = m_pForm->GetElementContainer();
    CStringArrayEx names;
    for (int i = 0; i < elements->GetElementCount(); ++i) {
        CFormElement* element = elements->GetElementAt(i);
        if (element && element->IsValidationsPresent() &&
            element->GetValidationContainer()->IsPresent(eValidationUniqueField))
            names.append(NameArgument(coder, element->GetName()));
    }
    if (names.isEmpty())
        return;
    // The handler is told of the unique fields even when there is no validator to link it to.
    coder->CallMethod(kHandler, QStringLiteral("AddUniqueFields"), &names);
    // "$validator" exists only when the validations module wrote it.
    if (!IsValidatorCreated())
        return;
    if (IServerSideConfigCoder* links = m_pScriptWriter->GetServerSideConfigCoder(kSectionLinks))
        links->CallMethod(QStringLiteral("validator"), QStringLiteral("SetDatabase"),
                          links->MakeVariable(kHandler));
}

bool CSimpleDBCodegen::IsValidatorCreated()
{
    if (!m_pControl)
        return false;
    // The cast gives null both for a missing module and for one of another class, and either
    // counts as no validator. The answer depends on what that module has written so far, so it has
    // to run before this one.
    auto* validations =
        dynamic_cast<CServerSideValidationsGen*>(m_pControl->GetCodegenModule(kValidationsModuleIndex));
    return validations && validations->IsValidatorCreated();
}

void CSimpleDBCodegen::AddSubmissionsTable()
{
    // Without a page template the database setup is still generated, just without a list of
    // submissions.
    CAdminPageTemplate* page = GetAdminPageTemplate();
    if (!page)
        return;
    QString folder;
    CQletConfigControl().GetAppSettingValue(QStringLiteral("JSFilesLocation"), folder);
    // The setting chooses between the two flexigrid builds; the other files have a single name for
    // both cases.
    const bool packed = CBVNConfigSettings::IsPackedCodeEnabled();

    page->IncludeStylesheet(JSFile(folder, packed ? QStringLiteral("flexigrid/css/flexigrid.pack.css")
                                                  : QStringLiteral("flexigrid/css/flexigrid.css")));
    page->IncludeStylesheet(JSFile(folder, QStringLiteral("multi-select/css/jquery.multiselect.css")));

    page->IncludeScriptFile(JSFile(folder, packed ? QStringLiteral("flexigrid/js/flexigrid.pack.js")
                                                  : QStringLiteral("flexigrid/js/flexigrid.js")));
    for (const char* script : {"jquery.zun.utils.js", "multi-select/src/jquery.multiselect.js",
                               "jquery.zun.flexgridSave.js", "jquery.zun.SubmissionTable.js"})
        page->IncludeScriptFile(JSFile(folder, QLatin1String(script)));

    // A form named "contact" gives the ids "contact_report" and "contact_report_fld_sel". The
    // script lines and the HTML both take them from here, and a difference between the two would
    // leave the script with no element to work on.
    const QString tableId = m_pForm->GetFormName() + QStringLiteral("_report");
    const QString selectorId = tableId + QStringLiteral("_fld_sel");
    // The field selector is passed as a bare id, while the multiselect line below needs the "#" in
    // front. Both values go into a single arg call, so a "%2" inside a form name is not taken for
    // a place marker.
    page->AddScriptLine(QStringLiteral("$('%1').submissionTable({url:'?bvn_adminpage=recs',fieldsel:'%2'});")
                            .arg(CStringUtils::EscapeJSString(QStringLiteral("table#") + tableId),
                                 CStringUtils::EscapeJSString(selectorId)));
    page->AddScriptLine(
        QStringLiteral("$('%1').multiselect();").arg(CStringUtils::EscapeJSString(u'#' + selectorId)));

    WriteSubmissionsTableHTML(page->GetFirstSectionGen(), tableId, selectorId);
}

void CSimpleDBCodegen::WriteSubmissionsTableHTML(CHTMLCodeGen* html, const QString& tableId,
                                                 const QString& selectorId)
{
    // EndTag takes no name and closes the tag opened last, so the calls must stay in matching
    // pairs.
    html->StartTag(QStringLiteral("h2"));
    html->AddText(QStringLiteral("Form Submissions"));
    html->EndTag();

    // One empty cell is all the table starts with; the script bound to its id is given the address
    // to ask for the records.
    html->StartTag(QStringLiteral("table"));
    html->AddAttribute(QStringLiteral("id"), tableId);
    html->StartTag(QStringLiteral("tr"));
    html->StartTag(QStringLiteral("td"));
    html->EndTag(); // td
    html->EndTag(); // tr
    html->EndTag(); // table

    html->StartTag(QStringLiteral("div"));
    html->AddAttribute(QStringLiteral("class"), QStringLiteral("fld_sel_container"));
    html->StartTag(QStringLiteral("span"));
    html->AddText(QStringLiteral("Fields to Display:"));
    html->EndTag();
    // The list is written without options, under the id that the script receives as its field
    // selector.
    html->StartTag(QStringLiteral("select"));
    html->AddAttribute(QStringLiteral("id"), selectorId);
    html->AddAttribute(QStringLiteral("multiple"), QStringLiteral("multiple"));
    html->EndTag(); // select
    html->EndTag(); // div

    html->StartTag(QStringLiteral("div"));
    html->AddAttribute(QStringLiteral("id"), QStringLiteral("db_download_container"));
    // This request is "db-csv" while the data file's download uses "csv", so both can stand on one
    // administration page.
    AddCSVDownloadForm(html, QStringLiteral("dbdownload"), QStringLiteral("?bvn_adminpage=db-csv"),
                       m_pForm->IsFileUploadPresent(), QStringLiteral("Export to CSV"));
    html->EndTag(); // div
}
