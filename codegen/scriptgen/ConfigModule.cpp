/*
 * Writes the configuration part of the generated server-side script as a run of method calls on
 * one form processor object. GenerateCode drives it: it asks for the library includes, creates the
 * processor in section 2, lets the Write helpers append their calls through the same coder, then
 * fills the later sections for optional modules and the final ProcessForm call. Arguments are
 * pieces of script source, so texts go through MakeString while numbers, booleans and content
 * references are passed as they are. IsCodegenEnabled has to be true first, because GenerateCode
 * uses the form and the script writer without testing them.
 */
#include "ConfigModule.h"

#include "BVNConfigSettings.h"
#include "CalcField.h"
#include "Conditions.h"
#include "FormData.h"
#include "FormElement.h"
#include "FormElementContainer.h"
#include "FormLocale.h"
#include "FormPageCodeGen.h"
#include "FormPages.h"
#include "GroupItems.h"
#include "FormSecurity.h"
#include "FormulaCheck.h"
#include "IncludeHandlers.h"
#include "InstallSettings.h"
#include "KeyValue.h"
#include "PHPCoder.h"
#include "PageUpdater.h"
#include "ScriptWriter.h"
#include "ServerSideData.h"
#include "StringArrayEx.h"
#include "Utils.h"
#include "Validation.h"
#include "ValidationKinds.h"
#include "ValidationModules.h"

namespace {

// The script variable that CreateObject defines and that Call addresses. Both sides share this
// constant, so the calls cannot drift from the object's name.
const QString kProcessor = QStringLiteral("formproc_obj");

const char* const kCoreFiles[] = {
    "fm_gen_funcs.inc",
    "fm_element_info.inc",
    "fm_config.inc",
    "fm_globaldata.inc",
    "fm_logger.inc",
    "fm_error_handler.inc",
    "fm_formfiller.inc",
    "fm_formvar_mx.inc",
    "fm_formpage_renderer.inc",
    "fm_security_monitor.inc",
    "fm_module.inc",
    "fm_pagemerger.inc",
    "fm_extension_module.inc",
    "bvn_appCommand.inc",
    "response-sender.inc",
    "formproc.inc",
    "secure-file-maker.inc",
};

// Numbers under which the control hands out its modules. For the form page and the validations the
// result is cast to the expected class, so a wrong number there gives null and the related calls
// are quietly left out. The upload module is not cast, so a wrong number there would go unnoticed.
const int kModuleFormPage = 0;
const int kModuleValidations = 3;
const int kModuleFileUpload = 4;

// The result is a bare script literal; running it through MakeString would turn it into a text.
QString Bool(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// The list is taken by value so that callers can pass a braced list, while CallMethod still gets
// the address of a real object. That copy ends with this function.
void Call(IServerSideConfigCoder* coder, const QString& method, CStringArrayEx arguments)
{
    coder->CallMethod(kProcessor, method, &arguments);
}

// A template of the installation; "" when it cannot be read (or the
// templates folder is not set).
bool ReadTemplate(const QString& fileName, QString& path, QString& text)
{
    // Emptied before anything can fail, so text left over from the caller does not pass for a
    // template.
    text.clear();
    const QString folder = CBVNConfigSettings::GetHTMLTemplatesFolder();
    // Set before the checks, so that a caller can name the file in a warning even when the read
    // fails.
    path = CUtils::CombinePath(folder, fileName);
    if (folder.isEmpty())
        return false;
    return CUtils::ReadFileToString(path, text);
}

} // namespace

CFormConfigGen::~CFormConfigGen() = default;

int CFormConfigGen::IsCodegenEnabled()
{
    // GenerateCode and its helpers use both pointers unchecked, so this test is what guards them.
    if (!m_pForm || !m_pScriptWriter)
        return 0;
    // A preview is generated even for a form that needs no processing; GenerateCode then leaves
    // out the settings that matter to processing alone.
    return m_pScriptWriter->IsPreviewWriter() || m_pForm->NeedServerSideProcessing();
}

QStringList CFormConfigGen::CoreLibraryFiles()
{
    QStringList files;
    for (const char* file : kCoreFiles)
        files << QString::fromLatin1(file);
    return files;
}

// Returns 1 on both ways out, also when section 2 is not available; the includes asked for by then
// stay asked for. The object has to be created before the helpers run, since each of their calls
// names it.
int CFormConfigGen::GenerateCode()
{
    for (const QString& file : CoreLibraryFiles())
        m_pScriptWriter->IncludeFile(file);
    if (CExtLibIncludeHandler* libs = GetExtLibHandler()) {
        libs->IncludeLib(CExtLibIncludeHandler::PearBase);
        libs->IncludeLib(CExtLibIncludeHandler::EncryptionLib);
    }

    IServerSideConfigCoder* coder = m_pScriptWriter->GetServerSideConfigCoder(2);
    if (!coder)
        return 1;

    // A named list is needed because CreateObject takes a pointer to its arguments.
    CStringArrayEx formName{coder->MakeString(m_pForm->GetFormName())};
    coder->CreateObject(kProcessor, QStringLiteral("BVN_FormProcessor"), &formName);
    WriteProcessorSettings(coder);
    WriteFormPages(coder);
    // A preview of a form without processing shows the pages only.
    if (!m_pScriptWriter->IsPreviewWriter() || m_pForm->NeedServerSideProcessing()) {
        // Reached by runs that are no preview, and by a preview whose form needs processing. The
        // helpers from here on append to the same section, so their order here is the order in
        // which their calls are handed to the coder.
        WriteElementInfo(coder);
        WriteFormSections(coder);
        WriteOtherPageFields(coder);
        WriteDefaultValues(coder);
        WriteSavedFormMessage(coder);
        WriteInstallFolder(coder);
        WriteDBLogin(coder);
        WriteSecuritySettings(coder);
        WriteMailSettings(coder);
    }
    // Outside the condition above, so a preview gets the modules it requires as well.
    WriteOptionalModules();

    // Asked for after the modules have added their objects and links, because ProcessForm starts
    // the work on what was configured. Without this section the run still ends normally, but the
    // call is not written.
    if (IServerSideConfigCoder* last = m_pScriptWriter->GetServerSideConfigCoder(11))
        Call(last, QStringLiteral("ProcessForm"), {});
    return 1;
}

// Missing install settings or code options count as "not encrypted". Both the
// SetPasswordsEncrypted call and the database password depend on this answer, so they must keep
// asking the same method or the script would misread the password.
bool CFormConfigGen::IsEncryptPasswords() const
{
    CCodeGenOptions* options = m_pInstallSettings ? m_pInstallSettings->GetCodegenOptions() : nullptr;
    return options && options->IsEncryptPasswords();
}

// Writes the settings that do not depend on pages or elements. The server-side data is used
// without a null test and must exist, whereas a missing locale gives empty texts.
void CFormConfigGen::WriteProcessorSettings(IServerSideConfigCoder* coder)
{
    CServerSideData* data = m_pForm->GetServerSideData();
    Call(coder, QStringLiteral("initTimeZone"), {coder->MakeString(data->GetDefaultTimeZone())});
    Call(coder, QStringLiteral("setFormID"), {coder->MakeString(data->GetFormID())});
    // The processor deciphers the configuration's passwords with this key.
    Call(coder, QStringLiteral("setFormKey"), {coder->MakeString(data->GetEncrPwd())});
    CLocaleInfo* locale = m_pForm->GetLocaleInfoW();
    Call(coder, QStringLiteral("setLocale"),
         {coder->MakeString(locale ? locale->GetLocaleName() : QString()),
          coder->MakeString(locale ? locale->GetUsersFinalDateFormat() : QString())});
    Call(coder, QStringLiteral("setEmailFormatHTML"), {Bool(data->GetMailFormat() == eEmailFormatHTML)});
    Call(coder, QStringLiteral("EnableLogging"), {Bool(data->IsLoggingEnabledW())});
    // No call is written for an empty address, so the processor keeps whatever it starts with.
    if (!data->GetErrorEmail().isEmpty())
        Call(coder, QStringLiteral("SetErrorEmail"), {coder->MakeString(data->GetErrorEmail())});
    Call(coder, QStringLiteral("SetDebugMode"), {Bool(data->IsDebugMode())});
    Call(coder, QStringLiteral("setIsInstalled"), {Bool(true)});
    // Only the "off" case is written; with encryption on, the processor is left at its own
    // default.
    if (!IsEncryptPasswords())
        Call(coder, QStringLiteral("SetPasswordsEncrypted"), {Bool(false)});
    if (data->IsLoadFromURLAllowed())
        Call(coder, QStringLiteral("EnableLoadFormValuesFromURL"), {Bool(true)});

    QString path;
    QString preview;
    // The result is not tested: when the template cannot be read, preview is empty and the steps
    // below still run with that empty text.
    ReadTemplate(QStringLiteral("print_preview_templ.html"), path, preview);
    // Has to come before IncludeContent, which is handed the finished text.
    CPageLanguageUpdater().UpdateLanguage(preview, locale ? locale->GetLanguageTag() : QString());
    QString reference;
    // IncludeContent fills reference with the script expression for the content. It is passed on
    // without MakeString, which would quote the expression itself.
    m_pScriptWriter->IncludeContent(QStringLiteral("print_preview_file"), preview, reference, 0);
    Call(coder, QStringLiteral("SetPrintPreviewPage"), {reference});

    if (m_pForm->IsVisualEditEnabled())
        Call(coder, QStringLiteral("SetSingleBoxErrorDisplay"), {Bool(true)});
    if (data->IsAutoFieldTableUsed())
        Call(coder, QStringLiteral("EnableAutoFieldTable"), {Bool(true)});
}

// Writes one setFormPage call for each reference the form page module lists, so that module's list
// must be complete by now. Without a control or a module of the expected class nothing is written.
void CFormConfigGen::WriteFormPages(IServerSideConfigCoder* coder)
{
    if (!m_pControl)
        return;
    auto* pageModule = dynamic_cast<CFormPageCodeGen*>(m_pControl->GetCodegenModule(kModuleFormPage));
    if (!pageModule)
        return;
    const CStringArrayEx* references = pageModule->GetFormPageVarArray();
    CFormPageContainer* pages = m_pForm->GetPageContainer();
    for (int i = 0; i < references->size(); ++i) {
        // The position in the list is the page number, counted from 0: the third reference gives
        // setFormPage(2, reference), with a condition as third argument if the page is shown on
        // condition.
        CStringArrayEx arguments{QString::number(i), references->at(i)};
        CFormPage* page = pages ? pages->GetPage(i) : nullptr;
        if (page && page->IsShowOnCondition()) {
            // A page marked as conditional but holding no conditions object still gets the third
            // argument, made from an empty condition.
            const QString condition =
                page->GetConditions() ? page->GetConditions()->GenerateServerSideCode() : QString();
            arguments << CPHPCoder::MakeConditionString(condition);
        }
        Call(coder, QStringLiteral("setFormPage"), arguments);
    }
}

void CFormConfigGen::WriteElementInfo(IServerSideConfigCoder* coder)
{
    CFormElementContainer* elements = m_pForm->GetElementContainer();
    CFormPageContainer* pages = m_pForm->GetPageContainer();
    const bool multiPage = m_pForm->HasPages();
    for (int i = 0; i < elements->GetElementCount(); ++i) {
        CFormElement* element = elements->GetElementAt(i);
        const QString type = element->GetTypeString();
        // Elements without a type text are left out here, and WriteFormSections skips them too, so
        // no section names an element the processor was not told about.
        if (type.isEmpty())
            continue;
        CStringArrayEx arguments{coder->MakeString(element->GetName()), coder->MakeString(type),
                                 coder->MakeString(element->GetExtraInfoString())};
        // -1 stands for "no page to tell" and drops the argument instead of writing it. Page 0 is
        // a real page, hence the test for >= 0: on a form with pages, an element of the second
        // page gets a fourth argument of 1.
        const int page = multiPage && pages ? pages->GetPageOfElement(element) : -1;
        if (page >= 0)
            arguments << QString::number(page);
        Call(coder, QStringLiteral("AddElementInfo"), arguments);
    }
}

// Walks pages, then their sections, then all elements, and writes which fields belong to each
// conditional section.
void CFormConfigGen::WriteFormSections(IServerSideConfigCoder* coder)
{
    CFormPageContainer* pages = m_pForm->GetPageContainer();
    // Only the drawn layout writes sections.
    if (!pages || !m_pForm->IsVisualEditEnabled())
        return;
    CFormElementContainer* elements = m_pForm->GetElementContainer();
    for (int p = 0; p < pages->GetPageCount(); ++p) {
        CFormPage* page = pages->GetPage(p);
        for (int s = 0; page && s < page->GetSectionCount(); ++s) {
            CFormSectionData* section = page->GetSection(s);
            CConditions* conditions = section ? section->GetConditions() : nullptr;
            // Sections without conditions are skipped together with their fields.
            if (!conditions || conditions->GetCount() <= 0)
                continue;
            // The AddSectionField calls below carry no section number; following this call
            // directly is all that ties them to it. Nothing that opens another section may come
            // between.
            Call(coder, QStringLiteral("AddFormSection"),
                 {CPHPCoder::MakeConditionString(conditions->GenerateServerSideCode())});
            // As the page places them: each element, and each item of a
            // group, in the section its top lies in.
            const CRect band(0, section->GetTopY(), 0, section->GetBottomY());
            for (int i = 0; i < elements->GetElementCount(); ++i) {
                CFormElement* element = elements->GetElementAt(i);
                // An element with a null rectangle has no place to compare. The page test is
                // needed besides the band, because the band holds heights only and says nothing
                // about the page.
                if (!element || element->GetTypeString().isEmpty() || element->GetElementRect().IsNullRect() ||
                    !pages->DoesElementBelongsToPage(p, element))
                    continue;
                const QString name = coder->MakeString(element->GetName());
                CGroupItemArray* items = element->IsGroupElement() ? element->GetGroupItemArray() : nullptr;
                // An element that is no group, or a group without an item array, is placed as a
                // whole by its own rectangle.
                if (!items) {
                    if (element->GetElementRect().StartsIn(band))
                        Call(coder, QStringLiteral("AddSectionField"), {name});
                    continue;
                }
                // Items of one group can lie in different sections, so they are gathered first and
                // the form of the call is chosen afterwards.
                QList<CGroupItem*> inside;
                for (int j = 0; j < items->GetSize(); ++j) {
                    if (items->GetAt(j)->GetElementRect().StartsIn(band))
                        inside.append(items->GetAt(j));
                }
                // With all items inside, one call with the name alone covers the group. If a group
                // has three items and two lie in this section, two calls are written, each with
                // the name and one item's value. The test for empty keeps a group without items
                // from counting as complete, since 0 equals 0.
                if (!inside.isEmpty() && inside.size() == items->GetSize()) {
                    Call(coder, QStringLiteral("AddSectionField"), {name});
                    continue;
                }
                for (CGroupItem* item : inside)
                    Call(coder, QStringLiteral("AddSectionField"),
                         {name, coder->MakeString(item->GetValue())});
            }
        }
    }
}

// For each page, first gathers the names its script reads, then writes those whose field sits on a
// different page. A form without several pages has no such fields.
void CFormConfigGen::WriteOtherPageFields(IServerSideConfigCoder* coder)
{
    CFormPageContainer* pages = m_pForm->GetPageContainer();
    if (!pages || !pages->HasPages())
        return;
    CFormElementContainer* elements = m_pForm->GetElementContainer();
    for (int p = 0; p < pages->GetPageCount(); ++p) {
        CFormPage* page = pages->GetPage(p);
        if (!page)
            continue;
        // The fields the page's script reads: those its sections' and its
        // fields' rules' conditions test, those its fields' rules compare
        // with and those its calculated fields' formulas name.
        QStringList read;
        // Disabled conditions are passed over, as is a null one, so callers need not test what
        // they hand in.
        const auto addTested = [&read](const CConditionalValidation* condition) {
            if (condition && condition->IsEnabled())
                read.append(condition->GetSourceElementName());
        };
        for (int s = 0; s < page->GetSectionCount(); ++s) {
            const CConditions* conditions =
                page->GetSection(s) ? page->GetSection(s)->GetConditions() : nullptr;
            for (int c = 0; conditions && c < conditions->GetCount(); ++c)
                addTested(conditions->GetConditionAt(c));
        }
        for (int i = 0; i < elements->GetElementCount(); ++i) {
            CFormElement* element = elements->GetElementAt(i);
            // An element on no page has a negative page number and so matches no page here.
            if (!element || pages->GetPageOfElement(element) != p)
                continue;
            if (auto* calculated = dynamic_cast<CCalcField*>(element)) {
                // A formula can name several fields; all of its variables are gathered, and names
                // that match no element drop out in the loop below.
                CFormulaVariables variables;
                CollectFormulaVariables(calculated->GetFormula(), variables);
                read += variables.GetNames();
            }
            // Calculated fields come through here as well, so their rules count in addition to
            // their formula.
            CValidationContainer* rules = element->GetValidationContainer();
            if (!rules)
                continue;
            for (int r = 0; r < rules->GetCount(); ++r) {
                CValidation* rule = rules->GetAt(r);
                addTested(rule->GetValidationCondition());
                if (auto* comparison = dynamic_cast<CValidationComparison*>(rule))
                    read.append(comparison->GetElement2());
                auto* dates = dynamic_cast<CValidationDateCompare*>(rule);
                // The other date is taken as a field name in this mode only; in other modes it
                // would put a plain value among the names.
                if (dates && dates->GetOtherDateType() == CValidationDateCompare::eOtherField)
                    read.append(dates->GetOtherDate());
            }
        }
        // Started afresh for each page, so a field read by two pages is written once for each of
        // them.
        QStringList names;
        for (const QString& name : read) {
            CFormElement* named = name.isEmpty() ? nullptr : elements->GetElementByName(name);
            const int namedPage = named ? pages->GetPageOfElement(named) : -1;
            // Drops unknown names, fields on no page, fields of this same page and repeats. If
            // page 0 tests "Total" in a section and again in a rule, and "Total" is on page 1, one
            // call with 0 and "Total" is written. Repeats are judged by the found element's own
            // name, not by the text that was read.
            if (namedPage < 0 || namedPage == p || names.contains(named->GetName()))
                continue;
            names.append(named->GetName());
            Call(coder, QStringLiteral("AddOtherPageField"),
                 {QString::number(p), coder->MakeString(named->GetName())});
        }
    }
}

void CFormConfigGen::WriteDefaultValues(IServerSideConfigCoder* coder)
{
    // The pairs come from the script writer, not from the form, so whatever should appear here
    // must have been handed to the writer before this helper runs.
    CKeyValueArray* values = m_pScriptWriter->GetDefaultValues();
    if (!values)
        return;
    for (int i = 0; i < values->GetSize(); ++i) {
        const CKeyValue* pair = values->GetAt(i);
        Call(coder, QStringLiteral("AddDefaultValue"),
             {coder->MakeString(pair->m_strKey), coder->MakeString(pair->m_strValue)});
    }
}

void CFormConfigGen::WriteSavedFormMessage(IServerSideConfigCoder* coder)
{
    // Forms without a save-and-close button need neither the library files nor the message.
    if (!m_pForm->GetElementContainer()->FindElementByType(eSaveAndCloseButton))
        return;
    // Asked for before the template is read, so both files are included even when the template
    // fails and no message is set.
    m_pScriptWriter->IncludeFile(QStringLiteral("fm_dbutil.inc"));
    m_pScriptWriter->IncludeFile(QStringLiteral("fm_submissionserializer.inc"));

    QString path;
    QString page;
    if (!ReadTemplate(QStringLiteral("formsaved_templ.html"), path, page)) {
        AddWarning(QStringLiteral("Failed opening file:") + path);
        return;
    }
    CFormPersistenceData* persist = m_pForm->GetFormPersistData();
    if (!persist)
        return;
    QString message = persist->GetSavedMessage();
    // Checked on the bare message, before it is merged into the template, so a {link} in the
    // template itself does not hide the warning. Generation goes on either way.
    if (!message.contains(QStringLiteral("{link}")))
        AddWarning(QStringLiteral("The message shown when a visitor saves the form has no {link}: the link back "
                                  "to the saved form is added after the message"));
    // The message becomes part of an HTML page, where a plain newline would not break the line.
    // Doing this before the merge leaves the template's own newlines alone.
    message.replace(u'\n', QStringLiteral("<br>"));
    page.replace(QStringLiteral("%message%"), message);
    // Charset and language are set on the merged page, before IncludeContent receives it. A failed
    // charset update only adds a warning and the page is still used.
    CCharsetUpdater charset;
    if (!charset.UpdateCharsetToUTF8(page))
        AddWarning(QStringLiteral("Failed updating the charset of the saved form message template"));
    CPageLanguageUpdater().UpdateLanguage(page, m_pForm->GetLocaleInfoW()->GetLanguageTag());
    QString reference;
    m_pScriptWriter->IncludeContent(QStringLiteral("saved_msg"), page, reference, 1);
    Call(coder, QStringLiteral("SetSavedMessageTemplate"), {reference});
}

void CFormConfigGen::WriteInstallFolder(IServerSideConfigCoder* coder)
{
    if (!m_pForm->NeedInstallation())
        return;
    QString folder;
    // Fills in folder, so it has to run before the setFormFileFolder call that passes it on.
    m_pScriptWriter->IncludeFormDataFolder(folder);
    Call(coder, QStringLiteral("setIsInstalled"), {Bool(true)});
    Call(coder, QStringLiteral("setFormFileFolder"), {coder->MakeString(folder)});
}

void CFormConfigGen::WriteDBLogin(IServerSideConfigCoder* coder)
{
    // Nothing is written without install settings, without database settings, or for a form that
    // needs no database.
    CDBSettings* db = m_pInstallSettings ? m_pInstallSettings->GetDBSettings() : nullptr;
    if (!db || !m_pForm->IsDBSupportRequired())
        return;
    QString server;
    QString name;
    QString user;
    QString password;
    db->GetDBSettings(server, name, user, password);
    // Changes the local copy only; the stored settings keep their password. The condition has to
    // match the one for SetPasswordsEncrypted.
    if (IsEncryptPasswords())
        password = EncryptString(password);
    // The order differs from that of GetDBSettings: the database name comes last here but second
    // there.
    Call(coder, QStringLiteral("setFormDBLogin"),
         {coder->MakeString(server), coder->MakeString(user), coder->MakeString(password),
          coder->MakeString(name)});
}

void CFormConfigGen::WriteSecuritySettings(IServerSideConfigCoder* coder)
{
    CFormSecurityData* security = m_pForm->GetServerSideData()->GetSecurityData();
    if (!security)
        return;
    if (security->IsHiddenInputTrapValidationEnabled())
        Call(coder, QStringLiteral("SetHiddenInputTrapVarName"),
             {coder->MakeString(security->GetHiddenInputName())});
    // Written only when the checks are switched off; otherwise the processor is left as it is.
    if (!security->IsSecurityValidationsEnabled())
        Call(coder, QStringLiteral("DisableAntiSpammerSecurityChecks"), {});
    if (security->IsSomeIPsBanned()) {
        for (const QString& entry : *security->GetBannedIPList()) {
            // Trimmed before the test, so an entry made of blanks gives no BanIP call.
            const QString address = entry.trimmed();
            if (!address.isEmpty())
                Call(coder, QStringLiteral("BanIP"), {coder->MakeString(address)});
        }
    }
}

void CFormConfigGen::WriteMailSettings(IServerSideConfigCoder* coder)
{
    CServerEmailSettings* mail = m_pInstallSettings ? m_pInstallSettings->GetEmailSettings() : nullptr;
    if (!mail)
        return;
    if (!mail->GetFromAddress().isEmpty())
        Call(coder, QStringLiteral("SetFromAddress"), {coder->MakeString(mail->GetFromAddress())});
    // This switch comes from the program's own settings, not from the mail settings of the
    // installation, but it is still not reached when those are missing.
    if (CBVNConfigSettings::IsVariableFromField())
        Call(coder, QStringLiteral("SetVariableFrom"), {Bool(true)});
    if (mail->IsUseSMTP()) {
        QString host;
        QString user;
        QString password;
        // Written as a bare number, unlike the three texts before it.
        int port = 0;
        mail->GetSMTPSettings(host, user, password, port);
        // Enciphered whatever the code options say.
        Call(coder, QStringLiteral("InitSMTP"),
             {coder->MakeString(host), coder->MakeString(user), coder->MakeString(EncryptString(password)),
              QString::number(port)});
    }
}

// True only if the module exists with the expected class, is enabled and has created its
// validator. The last part reflects the moment of asking, so the validations module must have done
// its work before.
bool CFormConfigGen::IsValidatorWritten()
{
    if (!m_pControl)
        return false;
    auto* validations =
        dynamic_cast<CServerSideValidationsGen*>(m_pControl->GetCodegenModule(kModuleValidations));
    return validations && validations->IsCodegenEnabled() && validations->IsValidatorCreated();
}

// Needs both an upload field on the form and an enabled module; either alone is not enough to link
// to the uploader.
bool CFormConfigGen::IsUploaderWritten()
{
    if (!m_pControl)
        return false;
    CModuleCodeGen* uploads = m_pControl->GetCodegenModule(kModuleFileUpload);
    return m_pForm->IsFileUploadPresent() && uploads && uploads->IsCodegenEnabled();
}

// Adds the two modules independently of each other. Each section is tested on its own, so a
// section that is not available drops its calls while the library file stays included.
void CFormConfigGen::WriteOptionalModules()
{
    if (m_pScriptWriter->IsModuleRequired(IScriptWriter::eModuleTwo)) {
        m_pScriptWriter->IncludeFile(QStringLiteral("reffile-dispatcher.inc"));
        if (IServerSideConfigCoder* section = m_pScriptWriter->GetServerSideConfigCoder(3)) {
            // The object has to exist under this name before AddModule can refer to it by the same
            // name.
            section->CreateObject(QStringLiteral("ref_file"), QStringLiteral("FM_RefFileDispatcher"),
                                  nullptr);
            section->AddModule(QStringLiteral("ref_file"));
        }
    }
    if (m_pScriptWriter->IsModuleRequired(IScriptWriter::eModuleOne)) {
        m_pScriptWriter->IncludeFile(QStringLiteral("form-page-display-module.inc"));
        const QString renderer = QStringLiteral("page_renderer");
        if (IServerSideConfigCoder* section = m_pScriptWriter->GetServerSideConfigCoder(4)) {
            section->CreateObject(renderer, QStringLiteral("FM_FormPageDisplayModule"), nullptr);
            section->AddModule(renderer);
        }
        // The links go into a section of their own, apart from the one that creates the renderer,
        // because they also name objects that other modules define. MakeVariable passes the object
        // itself; a quoted text would pass just its name.
        if (IServerSideConfigCoder* links = m_pScriptWriter->GetServerSideConfigCoder(10)) {
            // Links only to objects that this run's configuration defines.
            if (m_pForm->GetElementContainer()->IsValidationsPresent() && IsValidatorWritten())
                links->CallMethod(renderer, QStringLiteral("SetFormValidator"),
                                  links->MakeVariable(QStringLiteral("validator")));
            if (IsUploaderWritten())
                links->CallMethod(renderer, QStringLiteral("SetFileUploader"),
                                  links->MakeVariable(QStringLiteral("upld")));
        }
    }
}
