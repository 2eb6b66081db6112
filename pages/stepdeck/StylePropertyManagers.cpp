/*
 * Fills property lists with the settings of a form style and copies values between the list items
 * and a CFormStyle. Each manager's constructor builds tabs of items that carry a numeric id, and
 * its FieldOf translates such an id into accessors or pointers into the style. LoadFromStyle and
 * StoreToStyle walk over the items and use the part of that answer which fits the item's type. The
 * ids therefore tie constructor and FieldOf together: an item whose id has no matching field is
 * passed over silently in both directions.
 */
#include "StylePropertyManagers.h"

#include "ColorObjects.h"
#include "FormStyle.h"
#include "VisualFormStyle.h"

CCommonPropertyItemMgr::CCommonPropertyItemMgr() = default;

CCommonPropertyItemMgr::~CCommonPropertyItemMgr() = default;

void CCommonPropertyItemMgr::OnDataChanged(CPropertyItem* item, CPropertyListCtrl* list, int index)
{
    // The sink hears of the change before the base class handles it; without a sink only the base
    // class does.
    if (m_pSink)
        m_pSink->OnPropetyChange();
    CPropertyItemManager::OnDataChanged(item, list, index);
}

bool CCommonPropertyItemMgr::LoadFromStyle(CFormStyle* style)
{
    for (int tab = 0; tab < GetTabCount(); ++tab) {
        CPropertyItemCategory* category = GetTab(tab);
        // GetNext moves pos on, so the loop has no step of its own.
        for (PROPERTY_POSITION pos = category->GetHeadPosition(); pos;) {
            CPropertyItem* item = category->GetNext(pos);
            const SStyleField field = FieldOf(style, item->GetPropertyID());
            if (auto* text = dynamic_cast<CPropertyItemString*>(item)) {
                // A string item serves numbers as well as texts, and the number accessor is asked
                // first. In the form style manager id 100 is a number and id 130 a text.
                if (field.getNumber)
                    text->SetData(field.getNumber());
                else if (field.getText)
                    text->SetData(field.getText());
            } else if (auto* colour = dynamic_cast<CPropertyItemColor*>(item)) {
                if (field.color)
                    colour->SetData(field.color->GetColor());
            } else if (auto* font = dynamic_cast<CPropertyItemFont*>(item)) {
                // Size and unit are shown as one text: a size of 10 with the unit pt appears as
                // 10pt.
                if (CHTMLFont* f = field.font)
                    font->SetItemData(f->GetFontName(), f->GetFontSize() + f->GetFontSizeUnits(), f->IsBold(),
                                      f->IsItalic(), f->IsUnderline());
            }
        }
    }
    return true;
}

// The mirror of LoadFromStyle, with the same walk and the same choice by item type. A new kind of
// field has to be added to both, or it is shown but never stored. The values go into the style one
// after another, with no check between them and no way back to the earlier ones.
bool CCommonPropertyItemMgr::StoreToStyle(CFormStyle* style)
{
    for (int tab = 0; tab < GetTabCount(); ++tab) {
        CPropertyItemCategory* category = GetTab(tab);
        for (PROPERTY_POSITION pos = category->GetHeadPosition(); pos;) {
            CPropertyItem* item = category->GetNext(pos);
            const SStyleField field = FieldOf(style, item->GetPropertyID());
            if (auto* text = dynamic_cast<CPropertyItemString*>(item)) {
                if (field.setNumber) {
                    // Starts at 0 so that the number stored is defined even if GetData leaves it
                    // unset.
                    int value = 0;
                    text->GetData(value);
                    field.setNumber(value);
                } else if (field.setText) {
                    field.setText(text->GetData());
                }
            } else if (auto* colour = dynamic_cast<CPropertyItemColor*>(item)) {
                // The colour is written through the pointer straight into the style's colour
                // object, so no setter follows.
                if (field.color)
                    colour->GetData(*field.color->GetColorRef());
            } else if (auto* font = dynamic_cast<CPropertyItemFont*>(item)) {
                if (CHTMLFont* f = field.font) {
                    QString face, size;
                    int bold = 0, italic = 0, underline = 0;
                    font->GetItemData(face, size, bold, italic, underline);
                    f->SetFontFace(face);
                    // The text already holds the unit that loading appended, so the separate unit
                    // is empty: 10 and pt come back as 10pt and an empty text.
                    f->SetFontSize(size, QString());
                    f->SetBold(bold != 0);
                    f->SetItalic(italic != 0);
                    f->SetUnderline(underline != 0);
                }
            }
        }
    }
    return true;
}

// Resolves one of the three consecutive ids of a text style: with fontId 103, id 103 is the font,
// 104 the text colour and 105 the background colour. Another id gives an empty field, which
// loading and storing skip. The pointers belong to the text style, so the field must not outlive
// it.
CCommonPropertyItemMgr::SStyleField CCommonPropertyItemMgr::TextStyleField(CTextStyle* textStyle, int fontId,
                                                                           int id)
{
    SStyleField field;
    if (id == fontId)
        field.font = textStyle->GetFontRef();
    else if (id == fontId + 1)
        field.color = textStyle->GetModifiableTextColor();
    else if (id == fontId + 2)
        field.color = textStyle->GetModifiableBgColor();
    return field;
}

CCommonPropertyItemMgr::SStyleField CCommonPropertyItemMgr::NumberField(int* value)
{
    SStyleField field;
    // Both functions capture the pointer and not the number, so they work on the current value,
    // and the int has to live as long as the field. The value is written as it comes, without a
    // range check.
    field.getNumber = [value] { return *value; };
    field.setNumber = [value](int v) { *value = v; };
    return field;
}

// Resolves the ids 147 to 154, which AddFloatingErrorBoxTabs gives out; managers that add those
// tabs have to pass these ids on to here. For example, 153 goes to the text style starting at 152
// and, being one above it, yields the text colour of the 'Close' box. Ids outside the range get an
// empty field.
CCommonPropertyItemMgr::SStyleField CCommonPropertyItemMgr::FloatingErrorBoxField(CFormStyle* style, int id)
{
    CVisualFormStyle* visual = style->GetVisualFormStyle();
    CBoxStyle* box = visual->GetErrorBoxStyle();
    switch (id) {
    case 147:
    case 148:
    case 149:
        return TextStyleField(box->GetTextStyle(), 147, id);
    case 150:
        return NumberField(box->GetBoderRef());
    case 151: {
        SStyleField field;
        field.color = box->GetBorderColor();
        return field;
    }
    case 152:
    case 153:
    case 154:
        return TextStyleField(visual->GetErrorTextStyle2(), 152, id);
    default:
        return {};
    }
}

CPropertyItemCategory* CCommonPropertyItemMgr::AddTab(const QString& label)
{
    CPropertyItemCategory* tab = AddNewTab(label);
    tab->SetEnabled(true);
    return tab;
}

namespace {
template <class T> T* AddStyleItem(CPropertyItemCategory* tab, const QString& label, int id)
{
    auto* item = new T(label);
    item->SetEnabled(true);
    // The id is cut to one byte, so ids have to stay within 0 to 255; 256 would become 0 and
    // FieldOf would be asked for the wrong setting. The highest id used here is 154.
    item->SetPropertyID(static_cast<unsigned char>(id));
    tab->AddPropertyItem(item);
    return item;
}
} // namespace

CPropertyItemString* CCommonPropertyItemMgr::AddString(CPropertyItemCategory* tab, const QString& label,
                                                       int id)
{
    return AddStyleItem<CPropertyItemString>(tab, label, id);
}

CPropertyItemColor* CCommonPropertyItemMgr::AddColor(CPropertyItemCategory* tab, const QString& label, int id)
{
    return AddStyleItem<CPropertyItemColor>(tab, label, id);
}

CPropertyItemColorNoneable* CCommonPropertyItemMgr::AddColorOrNone(CPropertyItemCategory* tab,
                                                                   const QString& label, int id)
{
    return AddStyleItem<CPropertyItemColorNoneable>(tab, label, id);
}

// Takes up the ids fontId to fontId + 2 in the order that TextStyleField expects, so a caller must
// leave the two ids after fontId free.
void CCommonPropertyItemMgr::AddTextStyleItems(CPropertyItemCategory* tab, int fontId)
{
    AddStyleItem<CPropertyItemFont>(tab, QStringLiteral("Font"), fontId);
    AddColor(tab, QStringLiteral("Text Color"), fontId + 1);
    AddColorOrNone(tab, QStringLiteral("Background Color"), fontId + 2);
}

// Uses up the ids 147 to 154 in the manager that calls it. They have to agree with the cases of
// FloatingErrorBoxField.
void CCommonPropertyItemMgr::AddFloatingErrorBoxTabs()
{
    CPropertyItemCategory* box = AddTab(QStringLiteral("Floating error box"));
    AddTextStyleItems(box, 147);
    AddString(box, QStringLiteral("Border Thickness"), 150);
    AddColor(box, QStringLiteral("Border Color"), 151);
    AddTextStyleItems(AddTab(QStringLiteral("'Close' box of floating error box")), 152);
}

// The order of the calls sets the order of the tabs and items, while the ids only have to be
// unique within this manager and known to its FieldOf. They need not rise from tab to tab. The
// indicator's id 130 comes directly after the error strings' 127 to 129, so that block has no room
// for a fourth item.
CFormStylePropertyItemManager::CFormStylePropertyItemManager()
{
    CPropertyItemCategory* general = AddTab(QStringLiteral("Form General"));
    AddString(general, QStringLiteral("Border Thickness"), 100);
    AddColor(general, QStringLiteral("Border Color"), 101);
    AddColorOrNone(general, QStringLiteral("Background Color"), 102);
    CPropertyItemCategory* mandatory = AddTab(QStringLiteral("Captions of Mandatory Fields"));
    AddTextStyleItems(mandatory, 103);
    AddString(mandatory, QStringLiteral("Mandatory - Indicator"), 130);
    AddTextStyleItems(AddTab(QStringLiteral("Captions of Normal Fields")), 106);
    AddTextStyleItems(AddTab(QStringLiteral("Error Strings")), 127);
    AddTextStyleItems(AddTab(QStringLiteral("Element Labels")), 124);
    AddTextStyleItems(AddTab(QStringLiteral("Form Heading")), 109);
    AddTextStyleItems(AddTab(QStringLiteral("Subheadings")), 112);
    AddTextStyleItems(AddTab(QStringLiteral("Text Blocks")), 115);
    CPropertyItemCategory* line = AddTab(QStringLiteral("Horizontal Line Separator"));
    AddString(line, QStringLiteral("Line Thickness"), 121);
    AddColor(line, QStringLiteral("Color"), 122);
    AddColorOrNone(AddTab(QStringLiteral("Blank Separator")), QStringLiteral("Background Color"), 123);
}

// Single settings are answered by the switch; the ids of text styles fall through to the table
// below it. The accessors capture the style pointer, so a field is valid only while the style
// exists.
CCommonPropertyItemMgr::SStyleField CFormStylePropertyItemManager::FieldOf(CFormStyle* style, int id)
{
    SStyleField field;
    switch (id) {
    case 100:
        field.getNumber = [style] { return style->GetBorderThickness(); };
        field.setNumber = [style](int v) { style->SetBorderThickness(v); };
        return field;
    case 101:
        field.color = style->GetBorderColor();
        return field;
    case 102:
        field.color = style->GetBgColor();
        return field;
    case 130:
        field.getText = [style] { return style->GetMandatoryIndicator(); };
        field.setText = [style](const QString& v) { style->SetMandatoryIndicator(v); };
        return field;
    case 121:
        // The thickness of the line is a plain member, so it is read and written directly, unlike
        // the border thickness, which goes through the style's functions.
        return NumberField(&style->m_nLineThickness);
    case 122:
        field.color = style->GetLineColor();
        return field;
    case 123:
        field.color = style->GetBlankSeperatorBgColor();
        return field;
    default:
        break;
    }
    // Each row stands for three ids and is built anew per call because it points into the given
    // style. Id 113, for example, lies in the row starting at 112 and yields the text colour of
    // the subheadings. The ranges must not overlap, as the first match wins.
    const struct
    {
        int fontId;
        CTextStyle* textStyle;
    } textStyles[] = {
        {103, &style->m_RequiredFieldStyle}, {106, &style->m_NormalFieldStyle},
        {127, &style->m_ErrorStringStyle},   {124, &style->m_ElementLabelStyle},
        {109, &style->m_FormHeadingStyle},   {112, &style->m_SubHeadingStyle},
        {115, &style->m_TextBlockStyle},
    };
    for (const auto& t : textStyles)
        if (id >= t.fontId && id <= t.fontId + 2)
            return TextStyleField(t.textStyle, t.fontId, id);
    // Still empty here, as for id 118, which belongs to no row.
    return field;
}

CParsedFormStylePropertyMgr::CParsedFormStylePropertyMgr()
{
    AddTextStyleItems(AddTab(QStringLiteral("Error Strings")), 127);
    AddFloatingErrorBoxTabs();
}

CCommonPropertyItemMgr::SStyleField CParsedFormStylePropertyMgr::FieldOf(CFormStyle* style, int id)
{
    // These ids reach the same m_ErrorStringStyle as in the form style manager, so both managers
    // edit the same data. Any other id is taken for one of the floating error box.
    if (id >= 127 && id <= 129)
        return TextStyleField(&style->m_ErrorStringStyle, 127, id);
    return FloatingErrorBoxField(style, id);
}

// Some ids also occur in the form style manager but can mean another setting here: 100 to 102 and
// 124 to 129 lead to the visual form style instead of the members of CFormStyle. An id therefore
// has a meaning only together with its own manager's FieldOf.
CVisualFormPropertyItemMgr::CVisualFormPropertyItemMgr()
{
    CPropertyItemCategory* general = AddTab(QStringLiteral("Form General"));
    AddString(general, QStringLiteral("Border Thickness"), 100);
    AddColor(general, QStringLiteral("Border Color"), 101);
    AddColorOrNone(general, QStringLiteral("Background Color"), 102);
    AddTextStyleItems(AddTab(QStringLiteral("Labels")), 133);
    AddTextStyleItems(AddTab(QStringLiteral("Element Labels")), 124);
    AddTextStyleItems(AddTab(QStringLiteral("Headings")), 109);
    CPropertyItemCategory* buttons = AddTab(QStringLiteral("Image Buttons"));
    AddTextStyleItems(buttons, 141);
    AddString(buttons, QStringLiteral("Border Thickness"), 144);
    AddColor(buttons, QStringLiteral("Border Color"), 145);
    AddString(buttons, QStringLiteral("Curvy corners(0-90)"), 146);
    CPropertyItemCategory* errors = AddTab(QStringLiteral("Error display box"));
    AddTextStyleItems(errors, 127);
    AddColor(errors, QStringLiteral("Border Color"), 132);
    AddString(errors, QStringLiteral("Border Thickness"), 131);
    AddFloatingErrorBoxTabs();
}

// Looks for the id in three steps: the single settings, the table of text styles, then the
// floating error box. The settings come partly from the visual form style and partly from the form
// style itself, which holds the headings and the image buttons.
CCommonPropertyItemMgr::SStyleField CVisualFormPropertyItemMgr::FieldOf(CFormStyle* style, int id)
{
    CVisualFormStyle* visual = style->GetVisualFormStyle();
    SStyleField field;
    switch (id) {
    case 100:
        field.getNumber = [visual] { return visual->GetFormBorderThickness(); };
        field.setNumber = [visual](int v) { visual->SetFormBorderThickness(v); };
        return field;
    case 101:
        field.color = visual->GetFormBorderColor();
        return field;
    case 102:
        field.color = visual->GetFormBgColor();
        return field;
    case 144:
        return NumberField(style->m_ImageButtonStyle.GetBoderRef());
    case 145:
        field.color = style->m_ImageButtonStyle.GetBorderColor();
        return field;
    case 146:
        // As typed; the range is kept where the curve is used.
        return NumberField(style->m_ImageButtonStyle.GetCurveRef());
    case 131:
        field.getNumber = [visual] { return visual->GetErrorBorderThickness(); };
        field.setNumber = [visual](int v) { visual->SetErrorBorderThickness(v); };
        return field;
    case 132:
        field.color = visual->GetErrorBorderColor();
        return field;
    default:
        break;
    }
    // Id 142 lies in the row starting at 141 and gives the text colour of the image buttons. That
    // row ends at 143, just below the buttons' border and corner settings at 144 to 146.
    const struct
    {
        int fontId;
        CTextStyle* textStyle;
    } textStyles[] = {
        {133, visual->GetFormLabelTextStyle()}, {124, visual->GetElementLabelTextStyle()},
        {109, &style->m_FormHeadingStyle},      {141, style->m_ImageButtonStyle.GetTextStyle()},
        {127, visual->GetErrorTextStyle()},
    };
    for (const auto& t : textStyles)
        if (id >= t.fontId && id <= t.fontId + 2)
            return TextStyleField(t.textStyle, t.fontId, id);
    // Reached by 147 to 154, which match no case and no row above; an unknown id ends here too and
    // gets an empty field.
    return FloatingErrorBoxField(style, id);
}
