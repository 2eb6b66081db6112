/*
 * Edits a border either as one common setting or side by side for the four sides, depending on
 * whether the "Border" section is closed or open. One row index, 0 to 4, ties together the id
 * table, the controls in m_rows and the border that RowBorder returns. Edits and section clicks
 * end in OnBorderChange, which saves all the rows and refreshes the preview. LoadStyle sets
 * m_bBorderLoading to keep that path quiet while it fills the controls.
 */
#include "BorderStyleBox.h"

#include <QLabel>
#include <QLineEdit>

#include "BoxStyles.h"
#include "ColorButton.h"
#include "ColorObjects.h"
#include "ColorText.h"
#include "SectionSeperator2.h"
#include "StyleHelper.h"
#include "XComboBox.h"
#include "XEdit.h"
#include "lookbenchids.h"

using namespace lookbench;

namespace {
struct SBorderRowIds
{
    const char* title; // nullptr: the row of the "Border" section header
    int width;
    int colorEdit;
    int button;
    int style;
};

// The order has to match RowBorder: common, left, right, top, bottom. The ids follow no regular
// step, so they are listed and not computed.
constexpr SBorderRowIds kBorderRows[CBorderStyleBox::kRowCount] = {
    {nullptr, 9449, 9455, 9459, 9419},         {"Border-Left", 9463, 9465, 9425, 9466},
    {"Border-Right", 9429, 9431, 9433, 9434},  {"Border-Top", 9435, 9436, 9437, 9438},
    {"Border-Bottom", 9439, 9440, 9441, 9442},
};
} // namespace

CBorderStyleBox::CBorderStyleBox(CBorderStyle* style)
    : CSubStyleBox(IDD_BORDER_STYLE, 246, 129, 0), m_pStyle(style)
{
    const int labelIds[] = {IDC_LABEL_WIDTH, IDC_LABEL_COLOR, IDC_LABEL_STYLE};
    // The same x positions as the width, colour and style columns below, so that each label heads
    // its column.
    const int labelX[] = {74, 120, 192};
    for (int i = 0; i < 3; ++i) {
        m_labels[size_t(i)] = AddStatic(labelIds[i], QString(), DlgRect(labelX[i], 4, 45, 10));
        m_labels[size_t(i)]->setTextFormat(Qt::RichText);
    }
    m_pSection = new CSectionSeperator2(GetBgColor(), this);
    m_pSection->setText("Border");
    Place(m_pSection, IDC_SECTION_BORDER, DlgRect(7, 17, 62, 13));
    for (int i = 0; i < kRowCount; ++i) {
        const SBorderRowIds& ids = kBorderRows[i];
        // Row 0 stands beside the section header at 17; the sides follow at 36, 54, 72 and 90.
        const int y = i == 0 ? 17 : 18 + 18 * i;
        if (ids.title)
            AddStatic(0, ids.title, DlgRect(9, y + 1, 62, 10));
        SRow& row = m_rows[size_t(i)];
        row.width = AddEdit(ids.width, DlgRect(74, y, 40, 13));
        row.colorEdit = AddEdit(ids.colorEdit, DlgRect(120, y, 45, 13));
        row.button = new CColorButton(this);
        row.button->setAccessibleName(">"); // the swatch is all it shows
        Place(row.button, ids.button, DlgRect(167, y - 1, 22, 15));
        row.style = AddCombo(ids.style, DlgRect(192, y, 50, 13));

        // Text that does not parse as a colour leaves the button as it was, and SaveStyle stores
        // the button's colour, so a half-typed value does not reach the style.
        connect(row.colorEdit, &QLineEdit::textChanged, this, [this, i](const QString& text) {
            quint32 color = 0;
            if (HexStringToColor(text, color))
                m_rows[size_t(i)].button->SetColor(color);
            OnBorderChange();
        });
        connect(row.width, &QLineEdit::textChanged, this, &CBorderStyleBox::OnBorderChange);
        connect(row.style, &QComboBox::activated, this, &CBorderStyleBox::OnBorderChange);
        connect(row.button, &CColorButton::ColorChosen, this, [this, i] {
            const SRow& chosen = m_rows[size_t(i)];
            chosen.colorEdit->setText(ColorToHexString(chosen.button->GetColor()));
            // Setting the text already reports the change if it differs; this call covers the case
            // where the text stays the same and textChanged is not emitted.
            OnBorderChange();
        });
    }
    AddStatic(IDC_MARKER_BORDER_END, "-", DlgRect(7, 127, 10, 1));
}

CBorderStyleBox::~CBorderStyleBox() = default;

// Index 4 falls to the default branch, the bottom border.
CBorderStyleAttribs* CBorderStyleBox::RowBorder(int index) const
{
    switch (index) {
    case 0:
        return m_pStyle->GetCommonBorder();
    case 1:
        return m_pStyle->GetLeftBorder();
    case 2:
        return m_pStyle->GetRightBorder();
    case 3:
        return m_pStyle->GetTopBorder();
    default:
        return m_pStyle->GetBottomBorder();
    }
}

void CBorderStyleBox::InitControls()
{
    m_pSection->SetSectionEndID(IDC_MARKER_BORDER_END);
    m_pSection->SetEventReceiver(this);
    m_pSection->Collapse();
    findChild<QWidget*>(QString::number(IDC_MARKER_BORDER_END))->hide();
    const char* const texts[] = {"<b>Width</b>", "<b>Color</b>", "<b>Style</b>"};
    for (int i = 0; i < 3; ++i) {
        m_labels[size_t(i)]->setText(texts[i]);
        m_labels[size_t(i)]->setStyleSheet("background: white");
    }
    // The position in this list is the item data that SaveStyle casts to EStyle, so the order has
    // to follow that enum.
    const char* const styles[] = {"None", "Solid", "Dotted", "Dashed", "Double"};
    for (SRow& row : m_rows) {
        row.style->clear();
        for (int s = 0; s < 5; ++s)
            row.style->addItem(styles[s], s);
        row.style->setCurrentIndex(-1);
    }
}

void CBorderStyleBox::LayoutSection()
{
    const bool expanded = m_pSection->IsExpanded();
    const SRow& common = m_rows[0];
    for (QWidget* control :
         std::initializer_list<QWidget*>{common.width, common.colorEdit, common.button, common.style})
        control->setVisible(!expanded);
    // With the left row's top at 60 and the labels' bottom at 23, the shift is 60 - 23 - 1 - 4 =
    // 32: the labels then end at 55, four pixels above the row. The shift is kept so that closing
    // can take back exactly the same distance.
    if (expanded) {
        // The labels go down to stand right above the left side's row.
        m_nLabelShift = m_rows[1].width->geometry().top() - m_labels[0]->geometry().bottom() - 1 - 4;
        for (QLabel* label : m_labels)
            label->move(label->x(), label->y() + m_nLabelShift);
    } else {
        for (QLabel* label : m_labels)
            label->move(label->x(), label->y() - m_nLabelShift);
        m_nLabelShift = 0;
    }
}

void CBorderStyleBox::OnSectionClick()
{
    LayoutSection();
    CSubStyleBox::OnSectionClick();
    // The open state is itself part of the style, as its detailed flag, so a click on the section
    // counts as a change.
    OnBorderChange();
}

void CBorderStyleBox::OnBorderChange()
{
    if (m_bBorderLoading)
        return;
    SaveStyle();
    // The box may have no preview link; the style is saved all the same.
    if (GetPreviewLink())
        GetPreviewLink()->RefreshPreview();
}

void CBorderStyleBox::SaveStyle()
{
    if (m_bBorderLoading)
        return;
    // Rows hidden at the moment are written too, so opening or closing the section does not lose
    // what the others hold.
    for (int i = 0; i < kRowCount; ++i) {
        const SRow& row = m_rows[size_t(i)];
        CBorderStyleAttribs* border = RowBorder(i);
        border->SetWidth(BvnBoxTextInt(row.width));
        border->GetColor()->SetColor(row.button->GetColor());
        border->SetStyle(CBorderStyleAttribs::EStyle(row.style->GetSelectedItemData()));
    }
    m_pStyle->SetDetailed(m_pSection->IsExpanded());
}

void CBorderStyleBox::LoadStyle()
{
    // Without the flag, setting the first row's width would emit textChanged and save at once,
    // writing the controls' old contents over the sides not yet loaded.
    m_bBorderLoading = true;
    for (int i = 0; i < kRowCount; ++i) {
        const SRow& row = m_rows[size_t(i)];
        CBorderStyleAttribs* border = RowBorder(i);
        row.width->setText(BvnBoxIntText(border->GetWidth()));
        row.button->SetColor(border->GetColor()->GetColor());
        row.colorEdit->setText(ColorToHexString(row.button->GetColor()));
        row.style->SelectItemWithData(border->GetStyle());
    }
    // Done before the flag is cleared, so that a section click handled meanwhile saves nothing.
    m_pSection->Expand(m_pStyle->IsDetailed());
    m_bBorderLoading = false;
}
