/*
 * Builds the default mail and page texts in which a field's value is stood for by its internal
 * name between percent signs. Two tests sort the elements: one picks ordinary stored fields, the
 * other stored special fields, and no element passes both. The list and table builders walk the
 * container in its own order, ordinary fields first and special ones in a later pass, and label
 * each line with the element's name. The functions are static and keep no state between calls; the
 * page builder and the style reader also consult the program's configuration.
 */
#include "FieldLists.h"

#include "BVNConfigSettings.h"
#include "DocModelStrings.h"
#include "ElementContainerIntf.h"
#include "FormData.h"
#include "FormElement.h"
#include "FormElementContainer.h"
#include "FormPages.h"
#include "QletConfigControl.h"
#include "StringArrayEx.h"
#include "StringTable.h"
#include "Utils.h"

namespace {

// Serves both as the internal name to recognise and as the name inside the placeholder, so the two
// cannot drift apart.
const char kVisitorIPName[] = "_bvn_visitor_ip_";
const char kTableStart[] = "<table cellspacing='0' cellpadding='5' >\n";

// A line of the table text: the field's name and its placeholder.
QString FieldTableLine(CFormElement* element)
{
    // The label is GetName while the placeholder takes GetInternalName, so the two sides can
    // differ. If both are Email, the line is Email, a tab, then "| %Email%".
    return element->GetName() + QStringLiteral("\t| ") + CTemplateGen::MakeTemplateField(element) + u'\n';
}

} // namespace

CTemplateGen::~CTemplateGen() = default;

bool CTemplateGen::IsComonlyRequiredField(CFormElement* element)
{
    // SuggestSaving leaves out fields that are not meant to be stored, and the last test keeps
    // special fields for IsExtraInfoField, so no field is listed twice.
    return element->IsField() != 0 && element->SuggestSaving() && !element->IsSpecialField();
}

bool CTemplateGen::IsExtraInfoField(CFormElement* element)
{
    return element->IsSpecialField() && element->SuggestSaving();
}

QString CTemplateGen::MakeTemplateField(const QString& name)
{
    QString field;
    // Two more characters for the percent signs, so the appends need no second allocation.
    field.reserve(name.size() + 2);
    field += u'%';
    field += name;
    field += u'%';
    return field;
}

QString CTemplateGen::MakeTemplateField(CFormElement* element)
{
    // The internal name is used here, not the displayed one, so changing this would change every
    // placeholder the builders below write.
    return MakeTemplateField(element->GetInternalName());
}

QString CTemplateGen::GetFieldFromName(const QString& name, int filter)
{
    // The filter has no effect: the name comes back unchanged for any value.
    Q_UNUSED(filter);
    return name;
}

void CTemplateGen::GetFieldNameArray(IElementContainer* container, CStringArrayEx* names, int filter)
{
    names->clear();
    for (int i = 0; i < container->GetElementCount(); ++i) {
        CFormElement* element = container->GetElementAt(i);
        // Unlike the text builders, this does not ask SuggestSaving, so fields that are not stored
        // are listed too.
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
        // Both values go into one arg call, which replaces the markers in a single pass. With
        // chained calls a field named 2, whose placeholder is %2%, could have its own text taken
        // for a marker.
        list += QStringLiteral("   %1 : %2 \n\n").arg(element->GetName(), MakeTemplateField(element));
    };
    for (int i = 0; i < container->GetElementCount(); ++i) {
        CFormElement* element = container->GetElementAt(i);
        if (IsComonlyRequiredField(element)) {
            addLine(element);
        }
    }
    // A second pass puts the special fields after all ordinary ones, wherever they stand in the
    // container.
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
    // The rows land inside the still open table, so they must be complete table rows that fit its
    // two columns.
    if (!extraRows.isEmpty()) {
        table += extraRows;
    }
    table += QStringLiteral("</table>\n");
    // Without extra info the result ends with the first table; the fieldset below is never opened.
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
        // The visitor's address gets its placeholder, a line break and a lookup link; the other
        // special fields show the placeholder alone.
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

QString CTemplateGen::GetFieldTableText(CFormData* form, bool specialFields, bool pageNumbers, bool pageTitles,
                                        const QString& extraText)
{
    QString text;
    CFormElementContainer* elements = form->GetElementContainer();
    CFormPageContainer* pages = form->GetPageContainer();
    const bool hasPages = form->HasPages();
    // Page indexes start at 0, so -1 makes the first element that lies on a page count as a page
    // change.
    int previousPage = -1;
    for (int i = 0; i < elements->GetElementCount(); ++i) {
        CFormElement* element = elements->GetElementAt(i);
        if (!element || !IsComonlyRequiredField(element))
            continue;
        // A form without pages gives -1 for each element, which switches the headings off
        // altogether.
        const int page = hasPages ? pages->GetPageOfElement(element) : -1;
        // An element on no page follows the line before it, without a heading.
        if (page >= 0 && page != previousPage) {
            QString heading;
            // The index is zero-based and the text counts from 1. Index 1 with the title Address
            // and both flags set gives "---Page 2:Address", with no space after the colon.
            if (pageNumbers)
                heading = QStringLiteral("Page %1").arg(page + 1);
            if (pageTitles) {
                if (!heading.isEmpty())
                    heading += u':';
                heading += pages->GetPage(page)->GetPageTitle();
            }
            if (!heading.isEmpty()) {
                // An empty line parts this page from the rows above; the page with index 0 gets
                // none.
                if (page > 0)
                    text += u'\n';
                text += QStringLiteral("---") + heading + QStringLiteral("\n\n");
            }
            // Set even when no heading was written. An element on no page leaves it alone, so
            // later fields of the same page get no second heading, but returning to an earlier
            // page does write one again.
            previousPage = page;
        }
        text += FieldTableLine(element);
    }
    if (specialFields) {
        // The section title is written even when no stored special field follows.
        text += QStringLiteral("\n----More Info:\n\n");
        for (int i = 0; i < elements->GetElementCount(); ++i) {
            CFormElement* element = elements->GetElementAt(i);
            if (element && IsExtraInfoField(element))
                text += FieldTableLine(element);
        }
    }
    if (!extraText.isEmpty())
        text += u'\n' + extraText + u'\n';
    return text;
}

QString CTemplateGen::MakeHTMLPage(const QString& body, const QString& title, const QString& style)
{
    QString html = QStringLiteral("<html><head><title>") + title + QStringLiteral("</title>");
    if (style.isEmpty())
        html +=
            QStringLiteral("<style type=\"text/css\">body,td{font-family:Arial;font-size :12px;}</style>");
    else
        html += QStringLiteral("<style type=\"text/css\" >") + style + QStringLiteral("</style>");
    html += QStringLiteral("</head><body");
    QString noTransparent;
    CQletConfigControl().GetUserSettingValue(QStringLiteral("NoBodyTransparentStyle"), noTransparent);
    // Only the exact value 1 drops the inline style; an empty or different value keeps the
    // transparent background.
    if (noTransparent != QLatin1String("1"))
        html += QStringLiteral(" style='background-color:transparent' ");
    html += QStringLiteral(">") + body + QStringLiteral("</body></html>");
    return html;
}

QString CTemplateGen::ReadStyleFile(const QString& setting)
{
    QString path;
    QString text;
    // The tests run left to right, so the file is read only when the setting gave a path. Clearing
    // the text on failure keeps a partly read file from being returned.
    if (!CQletConfigControl().GetAppSettingValue(setting, path) || path.isEmpty() ||
        !CUtils::ReadFileToString(path, text))
        text.clear();
    return text;
}
