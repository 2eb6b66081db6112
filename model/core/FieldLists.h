#pragma once

#include <QString>

class CFormData;
class CFormElement;
class CStringArrayEx;
class IElementContainer;

// Placeholders and default texts of the mails and pages that the form
// processor fills: a field's name between two percent signs stands for its
// submitted value. Static functions only.
class CTemplateGen
{
public:
    // 0 leaves the special fields out; any other value keeps them.
    enum EFieldNameFilter : int {
        eNoSpecialFields = 0,
        eAllFields = 1,
    };

    virtual ~CTemplateGen();

    // A field the visitor fills that the processor stores.
    static bool IsComonlyRequiredField(CFormElement* element);
    // "%" + name + "%".
    static QString MakeTemplateField(const QString& name);
    // The same for the element's internal name.
    static QString MakeTemplateField(CFormElement* element);
    static QString GetFieldFromName(const QString& name, int filter);
    // Empties names, then appends the name of every field (special fields
    // only when the filter is not 0).
    static void GetFieldNameArray(IElementContainer* container, CStringArrayEx* names, int filter);
    // The plain-text field list of a mail.
    static QString GetFormFieldsAsAList(IElementContainer* container);
    // The HTML table of the fields, extra rows appended unchanged, and with
    // extraInfo a second table of the server-filled values.
    static QString GetFormFieldTable(IElementContainer* container, int extraInfo, const QString& extraRows);
    // The field table in the simple table syntax ("---" page headings,
    // "name<TAB>| %field%" rows): the fields page by page, headed with the
    // page's number and/or title when the form has pages; with specialFields
    // a "More Info:" section of the stored special fields; extraText
    // appended.
    static QString GetFieldTableText(CFormData* form, bool specialFields, bool pageNumbers, bool pageTitles,
                                     const QString& extraText);
    // A small page: title, style (a default of Arial 12 pixels when empty)
    // and body; the body is transparent unless the user setting
    // "NoBodyTransparentStyle" is "1".
    static QString MakeHTMLPage(const QString& body, const QString& title, const QString& style);
    // The text of the style file that the application setting names; empty
    // when the setting or the file is missing.
    static QString ReadStyleFile(const QString& setting);

private:
    // A special field the processor stores.
    static bool IsExtraInfoField(CFormElement* element);
};
