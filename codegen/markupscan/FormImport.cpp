/*
 * Reads one form out of an HTML page into a form document and notes where its tags and attributes
 * lie in the page text. ParseFile runs an HTML reader that calls back StartTag, EndTag and
 * Characters; the tags before the wanted form are passed over, and its end tag stops the reading.
 * Inside the form, ReadElementTag checks each control's name and hands it to a builder, which
 * makes the element and adds it to the document. Lists, options and text areas span several
 * events, so members hold what is open until the end tag comes. Mistakes in the page are gathered
 * as messages and do not stop the reading.
 */
#include "FormImport.h"

#include <QCryptographicHash>
#include <QFile>
#include <QHash>

#include "CheckboxGroup.h"
#include "FormData.h"
#include "FormDataValidator.h"
#include "FormElement.h"
#include "FormElementFactory.h"
#include "GroupItems.h"
#include "ListElements.h"
#include "MultilineText.h"
#include "PageCharset.h"
#include "ParseInfo.h"
#include "SingleCheckBox.h"
#include "StringTable.h"
#include "TextBox.h"
#include "Utils.h"

namespace {

// The texts used when the string table has none for an id. Each %s is filled in order by
// BvnFormImportText, so the number and order of the placeholders must match the arguments given to
// AddError.
const QHash<unsigned, QString>& BuiltInTexts()
{
    static const QHash<unsigned, QString> s_texts = {
        {8462,
         QStringLiteral("The form does not have a name. Use the 'name' attribute to assign a name to the "
                        "form")},
        {8463, QStringLiteral("The name of the form can contain alpha-numeric characters (a-z,0-9), and "
                              "underscore(_) only.")},
        {8465,
         QStringLiteral("'input' element found with no name. All the input elements should have a valid "
                        "name.")},
        {8466, QStringLiteral("Input element name '%s': The name can contain alpha numeric characters "
                              "(a-z,0-9)and underscore( _ ) only. The name should start with an alphabetic "
                              "character.")},
        {8467,
         QStringLiteral("Checkbox group item '%s' : checkbox items should have a value so that you can "
                        "identify the checkboxes selected.\n Use the 'value' attribute to set a value for "
                        "each of the check box items")},
        {8468, QStringLiteral("The name %s is used for multiple items in the same form. The name of an input "
                              "element should be unique within the form")},
        {8470, QStringLiteral("Error parsing file %s")},
        {8471, QStringLiteral("No forms were found in file %s")},
        {8472, QStringLiteral("Failed parsing form %s from file %s")},
        {8473,
         QStringLiteral("The check box group item %s should have the name as %s. This is because there can "
                        "be more than one selections for this check box group.")},
    };
    return s_texts;
}

bool IsTag(const CLiteHTMLTag* tag, const char* name)
{
    return tag->GetTagName().compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

bool HasAttribute(const CLiteHTMLTag* tag, const char* name)
{
    QString unused;
    return tag->GetAttributeValue(QLatin1String(name), unused);
}

// Offsets of an attribute; 0 and 0 when the tag lacks it.
void AttributeOffsets(const CLiteHTMLTag* tag, const char* name, quint32& start, quint32& end)
{
    if (!tag->GetAttributeOffsets(QLatin1String(name), start, end))
        start = end = 0;
}

// Strips every bracket from the end of a name and, with leading, from its start too; brackets
// between other characters stay. "colors[]" gives "colors", and "[a]b[]" with leading gives "a]b".
QString TrimBrackets(const QString& name, bool leading)
{
    qsizetype first = 0;
    qsizetype last = name.size();
    auto isBracket = [](QChar c) { return c == u'[' || c == u']'; };
    if (leading) {
        while (first < last && isBracket(name.at(first)))
            ++first;
    }
    // Stopping at first keeps the length from going below zero: a name of brackets alone comes out
    // empty.
    while (last > first && isBracket(name.at(last - 1)))
        --last;
    return name.mid(first, last - first);
}

} // namespace

QString BvnWithReason(const QString& text, const QString& reason)
{
    return reason.isEmpty() ? text : text + u'\n' + reason;
}

// The string table comes first and the built-in text second; an id known to neither gives an empty
// text.
QString BvnFormImportText(unsigned id, const QStringList& args)
{
    QString format = BvnLoadString(id);
    if (format.isEmpty())
        format = BuiltInTexts().value(id);
    // Sequential replacement: an argument holding "%s" (a path, say) is not
    // read as a placeholder again.
    QString text;
    // A position in format, not in text, which is what keeps inserted arguments from being
    // searched. "Failed parsing form %s from file %s" with "a%s" and "b" gives "Failed parsing
    // form a%s from file b".
    qsizetype from = 0;
    int next = 0;
    for (;;) {
        const qsizetype at = format.indexOf(QLatin1String("%s"), from);
        if (at < 0)
            break;
        text += format.mid(from, at - from);
        // A placeholder without an argument becomes empty, and arguments beyond the last
        // placeholder are left out.
        text += next < args.size() ? args.at(next) : QString();
        ++next;
        from = at + 2;
    }
    text += format.mid(from);
    return text;
}

CFormParser::CFormParser() = default;

CFormParser::~CFormParser() = default;

// Lets one parser read several pages: an open list, option or text area and the messages of the
// run before must not reach the next one. The parse info pointer is only dropped here, not freed.
void CFormParser::ResetState()
{
    m_pParseInfo = nullptr;
    m_pListElement.reset();
    m_bInOption = false;
    m_strOptionText.clear();
    m_pOptionItem = nullptr;
    m_strTextAreaName.clear();
    m_strTextAreaText.clear();
    m_nTextAreaContentStart = 0;
    m_bInForm = false;
    m_bGotTheForm = false;
    m_errors.clear();
}

// Returns 1 once the page has been read, even when the wanted form was not in it or messages were
// recorded; m_bGotTheForm and m_errors tell those cases. Returns 0 for a null target, an empty
// page or a failed read.
int CFormParser::ParseFile(const QString& pagePath, const QString& formName, CFormData* target)
{
    ResetState();
    m_pFormData = target;
    m_strFormName = formName;
    if (target == nullptr)
        return 0;

    // In the page's own character set: the updater reads it again the same
    // way, so the offsets recorded here hold.
    QString page;
    m_strReadError.clear();
    if (!BvnReadHTMLPage(pagePath, page, &m_strReadError) || page.isEmpty())
        return 0;
    // The file is read a second time as raw bytes, because the signature is taken over the bytes
    // on disk and not over the decoded text.
    QFile file(pagePath);
    if (!file.open(QIODevice::ReadOnly)) {
        m_strReadError = file.errorString();
        return 0;
    }
    const QByteArray bytes = file.readAll();
    // readAll returns what it got before an error, so without this check the signature of a part
    // of the file could be recorded.
    if (file.error() != QFileDevice::NoError) {
        m_strReadError = file.errorString();
        return 0;
    }
    const QString signature = QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());

    // Must be set before ReadText, as the callbacks write offsets through it. Made only after both
    // reads succeeded, so a failed read creates none.
    m_pParseInfo = m_pFormData->CreateParseInfo();
    CLiteHTMLReader reader;
    reader.SetEventHandler(this);
    reader.SetEventMask(CLiteHTMLReader::notifyAll);
    reader.SetAppData(0);
    reader.SetResolveEntities(true);
    reader.ReadText(page);
    // A list whose end tag never came stays out of the document.
    m_pListElement.reset();
    // It points to an item of the list just dropped, so it must go with it.
    m_pOptionItem = nullptr;

    m_pParseInfo->SetParsedSourcePage(pagePath);
    m_pParseInfo->SetSourcePageMd5(signature);
    return 1;
}

// Records each message once, compared by its full text. Three checkboxes named "color" without
// "[]" raise the group name message at the second and the third box, but it is listed once; the
// same message about another name is a new entry.
void CFormParser::AddError(unsigned id, const QStringList& args)
{
    const QString text = BvnFormImportText(id, args);
    if (!m_errors.contains(text))
        m_errors.append(text);
}

// Until ReadFormTag accepts a form, only form tags are looked at, so controls outside the wanted
// form are ignored. Once inside, a further form tag has no effect, as ReadElementTag does not know
// it.
void CFormParser::StartTag(CLiteHTMLTag* pTag, quint32 dwAppData, bool& bAbort)
{
    Q_UNUSED(dwAppData);
    bAbort = false;
    if (!m_bInForm) {
        if (IsTag(pTag, "form"))
            ReadFormTag(pTag);
        return;
    }
    ReadElementTag(pTag);
}

// Closes what StartTag opened. A list still open when the form ends is not added here; ParseFile
// drops it.
void CFormParser::EndTag(CLiteHTMLTag* pTag, quint32 dwAppData, bool& bAbort)
{
    Q_UNUSED(dwAppData);
    bAbort = false;
    if (!m_bInForm)
        return;
    if (IsTag(pTag, "form")) {
        m_pParseInfo->m_nFormEnd = pTag->GetTagEnd();
        m_bInForm = false;
        bAbort = true; // later forms of the page are not ours
        return;
    }
    if (m_pListElement && IsTag(pTag, "select")) {
        const QString name = m_pListElement->GetName();
        // The name with an empty item is the same pair under which ReadElementTag recorded the
        // select tag; the list's options are recorded with their values instead.
        m_pParseInfo->GetElementParseInfoMap()->UpdateElementInfo(name, QString(), pTag->GetTagEnd());
        // An option left open (its end tag is optional) ends with its list,
        // so later text does not go to it.
        m_bInOption = false;
        m_pOptionItem = nullptr;
        // A list joins the document only now, with its options complete. release() hands it to
        // AddToDocument, which keeps or frees it, so the member must no longer own it.
        AddToDocument(m_pListElement.release());
        return;
    }
    if (m_bInOption && IsTag(pTag, "option")) {
        // The text becomes the caption, and also the value where the tag gave none: "Red" without
        // a value attribute gets the value "Red", while with value="r" it keeps "r".
        if (m_pOptionItem != nullptr) {
            m_pOptionItem->SetCaption(m_strOptionText);
            if (m_pOptionItem->GetValue().isEmpty())
                m_pOptionItem->SetValue(m_strOptionText);
        }
        m_bInOption = false;
        m_pOptionItem = nullptr;
        return;
    }
    if (!m_strTextAreaName.isEmpty() && IsTag(pTag, "textarea")) {
        m_pParseInfo->GetElementParseInfoMap()->UpdateElementInfo(m_strTextAreaName, QString(),
                                                                  pTag->GetTagEnd());
        // Only the name was kept at the start tag, so the element is looked up again in the
        // document, which has owned it since then.
        auto* area = dynamic_cast<CMultilineTextElement*>(
            m_pFormData->GetElementContainer()->GetElementByName(m_strTextAreaName));
        if (area != nullptr) {
            // A self-closed text area ends with its own start tag: it has no
            // content between tags for the generator to replace.
            if (pTag->GetTagStart() >= m_nTextAreaContentStart)
                area->SetValueEndOffset(pTag->GetTagStart());
            area->SetDefaultText(m_strTextAreaText);
        }
        // A name that is not empty is what marks a text area as open, so clearing it stops
        // Characters from collecting further text.
        m_strTextAreaName.clear();
        m_strTextAreaText.clear();
    }
}

// Keeps text only for an open option or text area; other text of the form is dropped. Option text
// is trimmed, while the text of a text area keeps its spaces and line breaks, which are part of
// its value.
void CFormParser::Characters(const QString& rText, quint32 dwAppData, bool& bAbort)
{
    Q_UNUSED(dwAppData);
    bAbort = false;
    if (m_bInOption)
        m_strOptionText = rText.trimmed();
    else if (!m_strTextAreaName.isEmpty())
        m_strTextAreaText = rText;
}

// Decides whether this is the wanted form and reads its attributes. The id is tried first and the
// name attribute only without an id, so a form with id "x" and name "y" is found as "x". An empty
// m_strFormName accepts the first form, named or not; the comparison is case-sensitive.
void CFormParser::ReadFormTag(CLiteHTMLTag* pTag)
{
    QString name;
    const bool hasName = pTag->GetAttributeValue(QStringLiteral("id"), name) ||
                         pTag->GetAttributeValue(QStringLiteral("name"), name);
    if (!m_strFormName.isEmpty() && (!hasName || name != m_strFormName))
        return;

    // From here on StartTag sends the tags to ReadElementTag. A form turned down above leaves the
    // state alone, so the next form tag gets its turn.
    m_bGotTheForm = true;
    m_bInForm = true;
    CFormParseInfo* info = m_pParseInfo;
    info->m_nFormTagStart = pTag->GetTagStart();
    info->m_nFormTagEnd = pTag->GetTagEnd();
    info->m_nFormStartAttribs = pTag->GetAttributesStart();
    quint32 start = 0;
    quint32 end = 0;
    // Without an action attribute both offsets are 0 and the present flag is 0, so the offsets
    // mean something only when the flag is 1.
    const bool hasAction = pTag->GetAttributeOffsets(QStringLiteral("action"), start, end);
    info->m_nActionAttribStart = hasAction ? start : 0;
    info->m_nActionAttribEnd = hasAction ? end : 0;
    info->m_nActionAttribPresent = hasAction ? 1 : 0;
    m_pFormData->SetIsParsed(1);

    // A missing or invalid name is only reported: the document keeps the name it had and the
    // controls are still read.
    if (!hasName)
        AddError(eErrFormNoName);
    else if (CFormDataValidator().ValidateName(name))
        m_pFormData->SetFormName(name);
    else
        AddError(eErrFormNameInvalid);

    QString value;
    if (pTag->GetAttributeValue(QStringLiteral("method"), value)) {
        // Post in any case gives 1 and every other value 0; without the attribute the document's
        // method is not touched.
        m_pFormData->SetFormMethod(value.compare(QLatin1String("post"), Qt::CaseInsensitive) == 0 ? 1 : 0);
        AttributeOffsets(pTag, "method", info->m_nMethodAttribStart, info->m_nMethodAttribEnd);
    }
    if (pTag->GetAttributeValue(QStringLiteral("enctype"), value)) {
        m_pFormData->SetEncType(value);
        AttributeOffsets(pTag, "enctype", info->m_nEnctypeStart, info->m_nEnctypeEnd);
    }
}

// Gives the name as written in rawName and without its trailing brackets in name. False means the
// control is to be skipped; silentWithoutName leaves out the message for a missing name, not the
// one for an invalid name.
bool CFormParser::ReadElementName(CLiteHTMLTag* pTag, bool silentWithoutName, QString& rawName, QString& name)
{
    if (!pTag->GetAttributeValue(QStringLiteral("name"), rawName)) {
        if (!silentWithoutName)
            AddError(eErrInputNoName);
        return false;
    }
    // The check is made without brackets, so that "colors[]", the usual way to name a control with
    // several values, passes as "colors".
    const QString checked = TrimBrackets(rawName, true);
    if (!CFormDataValidator().ValidateName(checked)) {
        AddError(eErrInputNameInvalid, {checked});
        return false;
    }
    name = TrimBrackets(rawName, false);
    return true;
}

// Takes over the element in both cases: the document owns it after true, and it is already deleted
// after false, so a caller must not touch it then.
bool CFormParser::AddToDocument(CFormElement* element)
{
    CFormElementContainer* elements = m_pFormData->GetElementContainer();
    const QString name = element->GetName();
    if (!elements->IsNameUnique(name)) {
        AddError(eErrNameNotUnique, {name});
        element->Destroy();
        delete element;
        return false;
    }
    elements->AddElement(element);
    return true;
}

void CFormParser::ReadElementTag(CLiteHTMLTag* pTag)
{
    const bool isInput = IsTag(pTag, "input");
    const bool isSelect = IsTag(pTag, "select");
    const bool isTextArea = IsTag(pTag, "textarea");
    // Handled before the name check, since an option has no name of its own and would be reported
    // as a nameless input.
    if (IsTag(pTag, "option")) {
        BuildOption(pTag);
        return;
    }
    if (!isInput && !isSelect && !isTextArea)
        return;
    // Building another list here would replace the open one in m_pListElement and free it before
    // its end tag.
    if (isSelect && m_pListElement)
        return; // lists do not nest

    // An input without a type is a text box, as in HTML. For lists and text areas the type stays
    // empty.
    QString type;
    if (isInput && !pTag->GetAttributeValue(QStringLiteral("type"), type))
        type = QStringLiteral("text");
    auto isType = [&type](const char* kind) {
        return type.compare(QLatin1String(kind), Qt::CaseInsensitive) == 0;
    };
    // Buttons commonly have no name, as they need not send a value; such a button is left out
    // without a message.
    const bool isButton = isInput && (isType("submit") || isType("reset") || isType("button"));

    QString rawName;
    QString name;
    if (!ReadElementName(pTag, isButton, rawName, name))
        return;

    if (isInput)
        BuildInput(pTag, type, name);
    else if (isSelect)
        BuildList(pTag, rawName, name);
    else
        BuildTextArea(pTag, name);

    // Boxes and radio buttons may share a name, so the value tells them apart in the map: two
    // radio buttons "size" are recorded as "size" with "S" and "size" with "M". Other controls get
    // an empty item.
    QString item;
    if (isInput && (isType("checkbox") || isType("radio")))
        pTag->GetAttributeValue(QStringLiteral("value"), item);
    m_pParseInfo->GetElementParseInfoMap()->AddElementInfo(name, item, pTag->GetTagStart(), pTag->GetTagEnd(),
                                                           pTag->GetAttributesStart());
}

// Checkboxes and radio buttons go to their own builders because their names may repeat; every
// other kind must have a name not yet in the document.
void CFormParser::BuildInput(CLiteHTMLTag* pTag, const QString& type, const QString& name)
{
    auto isType = [&type](const char* kind) {
        return type.compare(QLatin1String(kind), Qt::CaseInsensitive) == 0;
    };
    if (isType("checkbox")) {
        // Read again because name has lost its brackets, and BuildCheckBox must see whether "[]"
        // was written.
        QString rawName;
        pTag->GetAttributeValue(QStringLiteral("name"), rawName);
        BuildCheckBox(pTag, rawName, name);
        return;
    }
    if (isType("radio")) {
        BuildRadio(pTag, name);
        return;
    }

    EElementType kind;
    if (isType("text") || isType("password"))
        kind = eTextBox;
    else if (isType("file"))
        kind = eFileUpload;
    else if (isType("hidden"))
        kind = eHidden;
    else if (isType("submit"))
        kind = eSubmitButton;
    else if (isType("reset"))
        kind = eResetButton;
    else if (isType("button"))
        kind = eGeneralButton;
    else
        return; // image and the like: nothing to build

    // Tested before the element is made, so there is nothing to free when the name is taken.
    if (!m_pFormData->GetElementContainer()->IsNameUnique(name)) {
        AddError(eErrNameNotUnique, {name});
        return;
    }
    CFormElement* element = CFormElementFactory().CreateFormElement(kind);
    if (element == nullptr)
        return;
    element->SetName(name);
    if (kind == eTextBox) {
        // Relies on the factory making a CTextBox for eTextBox; the other builders check the type
        // with dynamic_cast.
        auto* box = static_cast<CTextBox*>(element);
        if (isType("password"))
            box->SetPasswordField(1);
        quint32 start = 0;
        quint32 end = 0;
        AttributeOffsets(pTag, "value", start, end);
        box->SetValueAttribOffsets(start, end);
    }
    AddToDocument(element);
}

// The first box of a name becomes a single checkbox, and a second one turns it into a group. With
// "color" red and then blue: red is added as a single box, then a group takes its place holding
// red, and blue is appended; a third box goes straight to the group.
void CFormParser::BuildCheckBox(CLiteHTMLTag* pTag, const QString& rawName, const QString& name)
{
    CFormElementContainer* elements = m_pFormData->GetElementContainer();
    QString value;
    const bool hasValue = pTag->GetAttributeValue(QStringLiteral("value"), value);
    const bool checked = HasAttribute(pTag, "checked");
    quint32 checkedStart = 0;
    quint32 checkedEnd = 0;
    AttributeOffsets(pTag, "checked", checkedStart, checkedEnd);

    const int index = elements->GetElementIndexByName(name);
    if (index < 0) {
        CFormElement* element = CFormElementFactory().CreateFormElement(eSingleCheckBox);
        auto* box = dynamic_cast<CSingleCheckBox*>(element);
        if (box == nullptr) {
            delete element;
            return;
        }
        box->SetName(name);
        box->SetValue(value);
        box->SetCaption(value);
        box->SetChecked(checked ? 1 : 0);
        box->SetCheckedAttribOffsets(checkedStart, checkedEnd);
        AddToDocument(box);
        return;
    }

    CFormElement* existing = elements->GetElementAt(index);
    auto* group = dynamic_cast<CCheckboxGroup*>(existing);
    if (auto* single = dynamic_cast<CSingleCheckBox*>(existing)) {
        CFormElement* element = CFormElementFactory().CreateFormElement(eCheckboxGroup);
        group = dynamic_cast<CCheckboxGroup*>(element);
        if (group == nullptr) {
            delete element;
            return;
        }
        // Everything needed from the single box must be copied before ReplaceElement frees it. The
        // group takes the same index, so the order of the elements stays.
        group->SetName(single->GetName());
        CGroupItem* first = group->AddItem(single->IsChecked(), single->GetCaption(), single->GetValue());
        quint32 start = 0;
        quint32 end = 0;
        single->GetCheckedAttribOffsets(start, end);
        // The value offsets of an item hold the place of its checked attribute, not of its value
        // attribute.
        first->SetValueOffsets(start, end);
        elements->ReplaceElement(index, group); // frees the single box
    }
    // Neither a single box nor a group: the name belongs to an element of another kind.
    if (group == nullptr) {
        AddError(eErrNameNotUnique, {name});
        return;
    }

    // A group needs values to tell which boxes were ticked. The message does not keep the item
    // out; it is added with an empty value.
    if (!hasValue)
        AddError(eErrCheckboxNoValue, {group->GetName()});
    CGroupItem* item = group->AddItem(0, value, value);
    if (checked) {
        item->SetChecked(1);
        item->SetValueOffsets(checkedStart, checkedEnd);
    }
    // PHP collects several values sent under one name only when the name ends in "[]"; the message
    // gives the name to use, such as "color[]" for "color".
    if (!rawName.contains(QLatin1String("[]")))
        AddError(eErrCheckboxGroupName, {name, name + QStringLiteral("[]")});
}

// The first button of a name makes the group and later ones add their items to it. The group joins
// the document before it has an item, which is how the next button finds it by name.
void CFormParser::BuildRadio(CLiteHTMLTag* pTag, const QString& name)
{
    CFormElementContainer* elements = m_pFormData->GetElementContainer();
    CFormElement* existing = elements->GetElementByName(name);
    auto* group = dynamic_cast<CRadioGroup*>(existing);
    if (existing == nullptr) {
        CFormElement* element = CFormElementFactory().CreateFormElement(eRadioGroup);
        group = dynamic_cast<CRadioGroup*>(element);
        if (group == nullptr) {
            delete element;
            return;
        }
        group->SetName(name);
        // The group has been deleted when this fails, so no item may be added to it.
        if (!AddToDocument(group))
            return;
    } else if (group == nullptr) {
        AddError(eErrNameNotUnique, {name});
        return;
    }

    QString value;
    if (!pTag->GetAttributeValue(QStringLiteral("value"), value))
        return;
    CGroupItem* item = group->AddItem(0, value, value);
    if (HasAttribute(pTag, "checked")) {
        quint32 start = 0;
        quint32 end = 0;
        AttributeOffsets(pTag, "checked", start, end);
        item->SetChecked(1);
        item->SetValueOffsets(start, end);
    }
}

// Opens a list that the parser itself owns until the end tag; meanwhile BuildOption fills it.
void CFormParser::BuildList(CLiteHTMLTag* pTag, const QString& rawName, const QString& name)
{
    if (!m_pFormData->GetElementContainer()->IsNameUnique(name)) {
        AddError(eErrNameNotUnique, {name});
        return;
    }
    CFormElement* element = CFormElementFactory().CreateFormElement(eListBox);
    auto* list = dynamic_cast<CListBoxElement*>(element);
    if (list == nullptr) {
        delete element;
        return;
    }
    m_pListElement.reset(list);
    list->SetName(name);

    QString value;
    int size = 0;
    // toInt gives 0 for text that is not a number, so a missing or unusable size leaves the list's
    // default.
    if (pTag->GetAttributeValue(QStringLiteral("size"), value))
        size = value.trimmed().toInt();
    if (size > 0)
        list->SetVisibleItemCount(size, true);
    if (HasAttribute(pTag, "multiple")) {
        list->SetMultiSelect(1);
        // A list with several choices needs "[]" on its name as well. For "colors" with size 4 the
        // place of the name attribute is kept so that it can be changed; "colors[]" already fits
        // and is not marked.
        if (size >= 2 && rawName != name + QStringLiteral("[]")) {
            quint32 start = 0;
            quint32 end = 0;
            AttributeOffsets(pTag, "name", start, end);
            list->SetNameNeedsChange(1, start, end);
        }
    }
}

void CFormParser::BuildOption(CLiteHTMLTag* pTag)
{
    // An option outside an open list has nothing to belong to and is ignored.
    if (!m_pListElement)
        return;
    m_bInOption = true;
    m_strOptionText.clear();
    QString value;
    pTag->GetAttributeValue(QStringLiteral("value"), value);
    if (!value.isEmpty()) {
        // The value is part of the key in the map, so an option without one is not recorded there,
        // though it still becomes an item of the list.
        m_pParseInfo->GetElementParseInfoMap()->AddElementInfo(TrimBrackets(m_pListElement->GetName(), false),
                                                               value, pTag->GetTagStart(), pTag->GetTagEnd(),
                                                               pTag->GetAttributesStart());
    }
    // The caption starts as the value and is replaced by the text at the option's end tag, which
    // reaches the item through this pointer. The pointer is valid only while the list is open.
    m_pOptionItem = m_pListElement->AddItem(0, value, value);
    if (HasAttribute(pTag, "selected")) {
        quint32 start = 0;
        quint32 end = 0;
        AttributeOffsets(pTag, "selected", start, end);
        m_pOptionItem->SetChecked(1);
        m_pOptionItem->SetValueOffsets(start, end);
    }
}

// Adds the text area at its start tag, unlike a list; the default text and the end of the content
// follow at the end tag.
void CFormParser::BuildTextArea(CLiteHTMLTag* pTag, const QString& name)
{
    if (!m_pFormData->GetElementContainer()->IsNameUnique(name)) {
        AddError(eErrNameNotUnique, {name});
        return;
    }
    CFormElement* element = CFormElementFactory().CreateFormElement(eMultilineText);
    auto* area = dynamic_cast<CMultilineTextElement*>(element);
    if (area == nullptr) {
        delete element;
        return;
    }
    area->SetName(name);
    area->SetValueStartOffset(pTag->GetTagEnd());
    QString value;
    // Zero, negative or unreadable numbers leave the element's own default, here and for the
    // columns.
    if (pTag->GetAttributeValue(QStringLiteral("rows"), value) && value.trimmed().toInt() > 0)
        area->SetRows(value.trimmed().toInt());
    if (pTag->GetAttributeValue(QStringLiteral("cols"), value) && value.trimmed().toInt() > 0)
        area->SetCols(value.trimmed().toInt());
    // Text is collected only for an area the document accepted; otherwise the end tag would write
    // it into the element that already has the name.
    if (AddToDocument(area)) {
        m_strTextAreaName = name;
        m_strTextAreaText.clear();
        m_nTextAreaContentStart = pTag->GetTagEnd();
    }
}
