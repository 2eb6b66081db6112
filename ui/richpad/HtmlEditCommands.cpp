/*
 * Translates between the control's numeric command ids and the browser's editing commands, in both
 * directions. A constant table ties an id either to a browser command with a kind of value or to
 * an element to insert, and a lookup by id hands out the entry. The caller passes that entry to
 * the converters: one turns a value into what the browser takes before a command runs, the other
 * turns the browser's answer into a number or text. The lookup has to come first, because the
 * entry's kind of value decides the conversion.
 */
#include "HtmlEditCommands.h"

#include <QColor>
#include <QRegularExpression>

#include <array>

#include "ColorRef.h"
#include "EditCommandIds.h"

namespace {
constexpr SBrowserCommand Command(int id, const char* command,
                                  SBrowserCommand::EValue value = SBrowserCommand::kText)
{
    return {id, command, value, nullptr, nullptr, nullptr};
}

constexpr SBrowserCommand Element(int id, const char* tag, const char* attribute = nullptr,
                                  const char* attributeValue = nullptr)
{
    // The null command marks the entry as an insert; CHtmlEditCtrl2::ExecCommand tests it to
    // choose between running a command and inserting an element.
    return {id, nullptr, SBrowserCommand::kText, tag, attribute, attributeValue};
}

// The inserts of form controls and frames take the new element's id as
// their value.
constexpr std::array kBrowserCommands = {
    Command(IDM_BOLD, "bold"),
    Command(IDM_ITALIC, "italic"),
    Command(IDM_UNDERLINE, "underline"),
    Command(IDM_STRIKETHROUGH, "strikeThrough"),
    Command(IDM_JUSTIFYLEFT, "justifyLeft"),
    Command(IDM_JUSTIFYCENTER, "justifyCenter"),
    Command(IDM_JUSTIFYRIGHT, "justifyRight"),
    Command(IDM_INDENT, "indent"),
    Command(IDM_OUTDENT, "outdent"),
    Command(IDM_UNDO, "undo"),
    Command(IDM_REDO, "redo"),
    Command(IDM_DELETE, "delete"),
    Command(IDM_COPY, "copy"),
    Command(IDM_CUT, "cut"),
    Command(IDM_PASTE, "paste"),
    Command(IDM_SELECTALL, "selectAll"),
    Command(IDM_CLEARSELECTION, "unselect"),
    Command(IDM_REMOVEFORMAT, "removeFormat"),
    Command(IDM_UNLINK, "unlink"),
    Command(IDM_LINEBREAKNORMAL, "insertLineBreak"),
    Command(IDM_SUBSCRIPT, "subscript"),
    Command(IDM_SUPERSCRIPT, "superscript"),
    Command(IDM_FONTNAME, "fontName"),
    Command(IDM_FONTSIZE, "fontSize", SBrowserCommand::kFontSize),
    Command(IDM_FORECOLOR, "foreColor", SBrowserCommand::kColor),
    Command(IDM_BACKCOLOR, "backColor", SBrowserCommand::kColor),
    Command(IDM_BLOCKFMT, "formatBlock"),
    Command(IDM_HORIZONTALLINE, "insertHorizontalRule"),
    Command(IDM_PARAGRAPH, "insertParagraph"),
    Command(IDM_ORDERLIST, "insertOrderedList"),
    Command(IDM_UNORDERLIST, "insertUnorderedList"),
    Command(IDM_HYPERLINK, "createLink"),
    Command(IDM_IMAGE, "insertImage"),
    Element(IDM_IFRAME, "iframe"),
    Element(IDM_MARQUEE, "marquee"),
    Element(IDM_INSFIELDSET, "fieldset"),
    Element(IDM_BUTTON, "button"),
    Element(IDM_DROPDOWNBOX, "select"),
    Element(IDM_LISTBOX, "select", "multiple", "multiple"),
    Element(IDM_TEXTAREA, "textarea"),
    Element(IDM_TEXTBOX, "input", "type", "text"),
    Element(IDM_CHECKBOX, "input", "type", "checkbox"),
    Element(IDM_RADIOBUTTON, "input", "type", "radio"),
    Element(IDM_INSINPUTBUTTON, "input", "type", "button"),
    Element(IDM_INSINPUTIMAGE, "input", "type", "image"),
    Element(IDM_INSINPUTRESET, "input", "type", "reset"),
    Element(IDM_INSINPUTSUBMIT, "input", "type", "submit"),
    Element(IDM_INSINPUTUPLOAD, "input", "type", "file"),
    Element(IDM_INSINPUTHIDDEN, "input", "type", "hidden"),
    Element(IDM_INSINPUTPASSWORD, "input", "type", "password"),
};

// Tells a COLORREF number from a colour given as text: "red" or "#ff0000" is no number and goes to
// the browser unchanged.
bool IsNumber(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}
} // namespace

const SBrowserCommand* BvnFindBrowserCommand(int id)
{
    // The pointer leads into the constant table, so it stays valid for the whole run and the
    // caller must not delete it.
    for (const SBrowserCommand& command : kBrowserCommands)
        if (command.id == id)
            return &command;
    return nullptr;
}

QVariant BvnCommandValueToBrowser(const SBrowserCommand& command, const QVariant& value)
{
    // An invalid result means that there is no value, which ExecCommand relies on to decide
    // whether to ask for an address.
    if (!value.isValid() || value.isNull())
        return QVariant();
    // A COLORREF keeps red in its lowest byte, so 255 becomes "#ff0000".
    if (command.value == SBrowserCommand::kColor && IsNumber(value))
        return BvnColorFromRef(quint32(value.toLongLong())).name();
    return value.toString();
}

QVariant BvnCommandValueFromBrowser(const SBrowserCommand& command, const QVariant& value)
{
    const QString text = value.toString().trimmed();
    switch (command.value) {
    case SBrowserCommand::kFontSize: {
        bool ok = false;
        // The whole text must be a number: "3" gives 3, while an empty text or "12px" gives an
        // empty value.
        const int size = text.toInt(&ok);
        return ok ? QVariant(size) : QVariant();
    }
    case SBrowserCommand::kColor: {
        // Takes three whole-number channels and an optional alpha, as in "rgb(255, 0, 0)" or
        // "rgba(0, 0, 0, 0.5)"; static, so the pattern is built only once.
        static const QRegularExpression s_rgb(
            QStringLiteral(R"(^rgba?\(\s*(\d+)\s*,\s*(\d+)\s*,\s*(\d+)\s*(?:,\s*([\d.]+)\s*)?\)$)"));
        const QRegularExpressionMatch match = s_rgb.match(text);
        QColor color;
        if (match.hasMatch()) {
            // Alpha 0 means that no colour is set. Any other alpha is dropped, so a
            // half-transparent red gives the same number as a solid one.
            if (!match.captured(4).isEmpty() && match.captured(4).toDouble() == 0)
                return QVariant();
            // A channel above 255 makes the colour invalid, which ends as an empty value below.
            color = QColor(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
        } else {
            color = QColor::fromString(text);
        }
        // Stored as qint32 because the number getter of the control accepts only the Int and Short
        // types.
        return color.isValid() ? QVariant(qint32(BvnColorToRef(color))) : QVariant();
    }
    case SBrowserCommand::kText:
        break;
    }
    // Text is returned untrimmed, from the original value, and an empty string stays a valid
    // answer; only an invalid value becomes empty.
    return value.isValid() ? QVariant(value.toString()) : QVariant();
}
