/*
 * Connects the form's database-loaded selection lists to the generated processor and to its
 * administration page. IsCodegenEnabled and GenerateCode pick lists with the same test,
 * AsServerList. GenerateCode includes the library files, creates the handler object, registers the
 * lists with their first items, adds the page section and finally adds the handler as a module. It
 * relies on a form being set, which IsCodegenEnabled checks, so that call belongs first.
 */
#include "ListHandlerModule.h"

#include "AdminPageTemplate.h"
#include "ElementTypes.h"
#include "FormData.h"
#include "FormElement.h"
#include "FormElementContainer.h"
#include "HTMLCodeGen.h"
#include "ListElements.h"
#include "PHPCoder.h"
#include "QletConfigControl.h"
#include "ScriptWriter.h"
#include "Utils.h"

namespace {

// The creation, the AddList calls and the module entry must all use this one name to reach the
// same object.
const QString kListHandlerVar = QStringLiteral("list_handler");

} // namespace

CListHandlerCodeGen::~CListHandlerCodeGen() = default;

CDropdownList* CListHandlerCodeGen::AsServerList(CFormElement* element)
{
    if (!element)
        return nullptr;
    const EElementType type = element->GetElementType();
    if (type != eDropdownList && type != eMultiSelectBox)
        return nullptr;
    // The type test alone does not make the pointer usable as a list; a failed cast gives null and
    // so counts as no server list.
    auto* list = dynamic_cast<CDropdownList*>(element);
    return list && list->IsLoadFromDB() ? list : nullptr;
}

int CListHandlerCodeGen::IsCodegenEnabled()
{
    if (!m_pForm)
        return 0;
    CFormElementContainer* elements = m_pForm->GetElementContainer();
    for (int i = 0; i < elements->GetElementCount(); ++i) {
        // A list that copies another one counts here too, although GenerateCode registers nothing
        // for it.
        if (AsServerList(elements->GetElementAt(i)))
            return 1;
    }
    return 0;
}

int CListHandlerCodeGen::GenerateCode()
{
    for (const char* name :
         {"json-util.inc", "csvparser.inc", "fm_listloader.inc", "fm_dbutil.inc", "list-handler.inc"})
        m_pScriptWriter->IncludeFile(QString::fromLatin1(name));

    IServerSideConfigCoder* coder = m_pScriptWriter->GetServerSideConfigCoder(3);
    // Without a coder the library files stay included, but neither the handler nor the page
    // section is written, and the result is still success.
    if (!coder)
        return 1;

    coder->CreateObject(kListHandlerVar, QStringLiteral("FM_ListHandler"), nullptr);

    CFormElementContainer* elements = m_pForm->GetElementContainer();
    for (int i = 0; i < elements->GetElementCount(); ++i) {
        CDropdownList* list = AsServerList(elements->GetElementAt(i));
        // A list that reuses another one has no items of its own.
        if (!list || list->IsCopyFromAnother())
            continue;
        // IncludeContent fills this with the reference to the stored items. For a list named
        // "City" the content is called "list_City".
        QString itemsRef;
        m_pScriptWriter->IncludeContent(QStringLiteral("list_") + list->GetName(), list->GetItems(), itemsRef,
                                        0);
        CStringArrayEx arguments;
        // The argument order is name, items, cascaded flag. The name is turned into a string
        // literal, while the reference and the flag go in as code.
        arguments.append(coder->MakeString(list->GetName()));
        arguments.append(itemsRef);
        arguments.append(list->IsCascaded() ? QStringLiteral("true") : QStringLiteral("false"));
        coder->CallMethod(kListHandlerVar, QStringLiteral("AddList"), &arguments);
    }

    AddListsSection();
    coder->AddModule(kListHandlerVar);
    return 1;
}

void CListHandlerCodeGen::AddListsSection()
{
    CAdminPageTemplate* page = GetAdminPageTemplate();
    // Without an administration page only this section is dropped; the caller still adds the
    // handler module.
    if (!page)
        return;

    QString jsFolder;
    CQletConfigControl().GetAppSettingValue(QStringLiteral("JSFilesLocation"), jsFolder);
    page->IncludeScriptFile(CUtils::CombinePath(jsFolder, QStringLiteral("jquery.zun.listadmin.js")));
    // The selector has to match the id of the select element written below, or the script binds to
    // nothing.
    page->AddScriptLine(
        QStringLiteral("$('select#bvn_admin_list').bvnListAdmin({url:'?bvn_adminpage=list'});"));

    CHTMLCodeGen* html = page->GetSecondSectionGen();
    html->StartTag(QStringLiteral("h2"));
    html->AddText(QStringLiteral("Lists"));
    html->EndTag();

    // This container stays open until the last EndTag, so the calls have to stay paired: one
    // EndTag too many or too few would shift the nesting of everything after it.
    html->StartTag(QStringLiteral("div"));
    html->AddAttribute(QStringLiteral("id"), QStringLiteral("bvn_admin_list_container"));

    html->StartTag(QStringLiteral("div"));
    html->AddAttribute(QStringLiteral("id"), QStringLiteral("bvn_list_msg"));
    html->EndTag();

    html->StartTag(QStringLiteral("label"));
    html->AddAttribute(QStringLiteral("for"), QStringLiteral("bvn_admin_list"));
    html->AddText(QStringLiteral("Select List to Edit:"));
    html->EndTag();

    // The chooser is written without options of its own.
    html->StartTag(QStringLiteral("select"));
    html->AddAttribute(QStringLiteral("id"), QStringLiteral("bvn_admin_list"));
    html->EndTag();

    html->StartTag(QStringLiteral("button"));
    html->AddAttribute(QStringLiteral("id"), QStringLiteral("bvn_list_load_button"));
    html->AddText(QStringLiteral("Load"));
    html->EndTag();

    // The text area and its button share this inner element, which sets them apart from the
    // chooser and the load button.
    html->StartTag(QStringLiteral("div"));
    html->AddAttribute(QStringLiteral("id"), QStringLiteral("bvn_list_editor_div"));
    html->StartTag(QStringLiteral("textarea"));
    html->AddAttribute(QStringLiteral("id"), QStringLiteral("bvn_list_editor"));
    // The chooser's label names the list, not the text that is edited.
    html->AddAttribute(QStringLiteral("aria-label"), QStringLiteral("Items of the list"));
    html->AddAttribute(QStringLiteral("rows"), QStringLiteral("5"));
    html->AddAttribute(QStringLiteral("cols"), QStringLiteral("40"));
    html->EndTag();
    html->StartTag(QStringLiteral("button"));
    html->AddAttribute(QStringLiteral("id"), QStringLiteral("bvn_list_editor_button"));
    html->AddText(QStringLiteral("Update"));
    html->EndTag();
    html->EndTag(); // bvn_list_editor_div

    html->EndTag(); // bvn_admin_list_container
}
