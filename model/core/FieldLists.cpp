#include "FieldLists.h"

#include "BVNConfigSettings.h"
#include "DocModelStrings.h"
#include "ElementContainerIntf.h"
#include "FormElement.h"
#include "StringArrayEx.h"
#include "StringTable.h"
#include "Utils.h"

namespace {

const char kVisitorIPName[] = "_bvn_visitor_ip_";
const char kTableStart[] = "<table cellspacing='0' cellpadding='5' >\n";

} // namespace

CTemplateGen::~CTemplateGen() = default;

bool CTemplateGen::IsComonlyRequiredField(CFormElement* element)
{
    return element->IsField() != 0 && element->SuggestSaving() && !element->IsSpecialField();
}

bool CTemplateGen::IsExtraInfoField(CFormElement* element)
{
    return element->IsSpecialField() && element->SuggestSaving();
}

QString CTemplateGen::MakeTemplateField(const QString& name)
{
    QString field;
    field.reserve(name.size() + 2);
    field += u'%';
    field += name;
    field += u'%';
    return field;
}

QString CTemplateGen::MakeTemplateField(CFormElement* element)
{
    return MakeTemplateField(element->GetInternalName());
}

QString CTemplateGen::GetFieldFromName(const QString& name, int filter)
{
    Q_UNUSED(filter);
    return name;
}

void CTemplateGen::GetFieldNameArray(IElementContainer* container, CStringArrayEx* names, int filter)
{
    names->clear();
    for (int i = 0; i < container->GetElementCount(); ++i) {
        CFormElement* element = container->GetElementAt(i);
        if (element->IsField() == 0) {
            continue;
        }
        if (filter == eNoSpecialFields && element->IsSpecialField()) {
            continue;
        }
        names->append(element->GetName());
    }
}

QString CTemplateGen::GetFormFieldsAsAList(IElementContainer* container)
{
    QString list = QStringLiteral("\n");
    auto addLine = [&list](CFormElement* element) {
        list += QStringLiteral("   %1 : %2 \n\n").arg(element->GetName(), MakeTemplateField(element));
    };
    for (int i = 0; i < container->GetElementCount(); ++i) {
        CFormElement* element = container->GetElementAt(i);
        if (IsComonlyRequiredField(element)) {
            addLine(element);
        }
    }
    for (int i = 0; i < container->GetElementCount(); ++i) {
        CFormElement* element = container->GetElementAt(i);
        if (IsExtraInfoField(element)) {
            addLine(element);
        }
    }
    return list;
}

QString CTemplateGen::GetFormFieldTable(IElementContainer* container, int extraInfo, const QString& extraRows)
{
    QString table = QLatin1String(kTableStart);
    for (int i = 0; i < container->GetElementCount(); ++i) {
        CFormElement* element = container->GetElementAt(i);
        if (IsComonlyRequiredField(element)) {
            table += QStringLiteral(
                         "   <tr><td class='FieldName'> %1 </td><td class='FieldValue'> %2 </td></tr>\n\n")
                         .arg(element->GetName(), MakeTemplateField(element));
        }
    }
    if (!extraRows.isEmpty()) {
        table += extraRows;
    }
    table += QStringLiteral("</table>\n");
    if (extraInfo == 0) {
        return table;
    }

    const QString newLine = CBVNConfigSettings::GetHTMLNewLine();
    table += newLine;
    table += newLine;
    table += QStringLiteral("<fieldset style=\"width:450px;\"><legend>");
    table += BvnLoadString(kIdsMoreInfo);
    table += QStringLiteral("</legend>");
    table += QLatin1String(kTableStart);
    for (int i = 0; i < container->GetElementCount(); ++i) {
        CFormElement* element = container->GetElementAt(i);
        if (!IsExtraInfoField(element)) {
            continue;
        }
        QString value = MakeTemplateField(element);
        if (element->GetInternalName() == QLatin1String(kVisitorIPName)) {
            // The processor fills the placeholder on the server, in the link too.
            const QString placeholder = MakeTemplateField(QLatin1String(kVisitorIPName));
            value =
                placeholder + newLine + CUtils::MakeLocateIPLink(placeholder, QStringLiteral("Locate it!"));
        }
        table +=
            QStringLiteral(
                "   <tr><td class='ExtraInfoName'> %1 </td><td class='ExtraInfoValue'> %2 </td></tr>\n\n")
                .arg(element->GetName(), value);
    }
    table += QStringLiteral("</table>");
    table += QStringLiteral("</fieldset>");
    return table;
}
