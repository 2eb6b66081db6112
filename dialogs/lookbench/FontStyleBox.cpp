/*
 * Edits a CHTMLFont through radio groups, combos, edits and check boxes, and draws a sample of the
 * result. The constructor builds and wires the controls, InitControls fills the lists, and
 * LoadStyle copies the font into the controls. A user's change goes through OnFontChange, which
 * writes the font, redraws the sample, refreshes the preview and then calls NotifyChange.
 * m_bFontLoading keeps signals raised by the code itself from passing as user changes; it is true
 * from construction until the first LoadStyle ends, so edits count only after that.
 */
#include "FontStyleBox.h"

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

#include "ColorButtonEx.h"
#include "ColorObjects.h"
#include "ColorText.h"
#include "DrawStringStatic.h"
#include "HTMLFont.h"
#include "QletGroupBox.h"
#include "SectionSeperator2.h"
#include "SpinButtonCtrl.h"
#include "StyleHelper.h"
#include "XCheckBox.h"
#include "XComboBox.h"
#include "XEdit.h"
#include "XFontPreviewCombo.h"
#include "lookbenchids.h"

using namespace lookbench;

// InitControls splits this at the semicolons, so no blanks may stand around a keyword. LoadStyle
// and the "&Size" handler find entries by their text, the latter "medium".
const QString CFontStyleBox::kSizeKeywords =
    QStringLiteral("xx-small;x-small;smaller;small;medium;large;larger;x-large;xx-large");

namespace {
// The kit's item height and preview style of the font list.
constexpr int kFontItemHeight = 20;
constexpr int kFontPreviewStyle = 5;

// A button's id is its position in radios, and the dialog data and the comparisons with 0 and 1
// rest on that order. Separate groups also keep radios of one parent from excluding each other
// across questions.
QButtonGroup* MakeRadioGroup(QObject* owner, const QList<QRadioButton*>& radios)
{
    auto* group = new QButtonGroup(owner);
    for (int i = 0; i < radios.size(); ++i)
        group->addButton(radios[i], i);
    return group;
}

// The dialog data of a radio group; a group with nothing checked keeps none.
void ExchangeRadio(QButtonGroup* group, int& value, bool save)
{
    // checkedId is -1 while nothing is checked, so value can lie outside the button ids.
    if (save)
        value = group->checkedId();
    else
        BvnCheckRadioIndex(group, value);
}
} // namespace

// The font is borrowed and must outlive the box or be replaced through SetStyle.
CFontStyleBox::CFontStyleBox(CHTMLFont* font, bool hideInherit, quint32 backgroundColor)
    : CSubStyleBox(IDD_FONT_STYLE, 269, 196, backgroundColor), m_pFont(font), m_bHideInherit(hideInherit)
{
    QRadioButton* inherit = AddRadio(IDC_RADIO_INHERIT, "Inherit ", DlgRect(7, 4, 50, 12));
    QRadioButton* customize = AddRadio(IDC_RADIO_CUSTOMIZE, "Customize", DlgRect(60, 4, 60, 12));
    m_pInheritGroup = MakeRadioGroup(this, {inherit, customize});
    AddStatic(IDC_MARKER_START, "--", DlgRect(7, 16, 10, 2));
    m_pInheritSection = new CSectionSeperator2(GetBgColor(), this);
    m_pInheritSection->setText("Inherit ( from Page )");
    Place(m_pInheritSection, IDC_SECTION_INHERIT, DlgRect(20, 16, 100, 2));

    AddStatic(0, "Filter:", DlgRect(7, 23, 28, 10));
    QRadioButton* all = AddRadio(IDC_RADIO_FONTS_ALL, "All", DlgRect(36, 22, 28, 12));
    QRadioButton* web = AddRadio(IDC_RADIO_FONTS_WEB, "Common Webfonts", DlgRect(66, 22, 95, 12));
    QRadioButton* gallery = AddRadio(IDC_RADIO_FONTS_GALLERY, "Gallary", DlgRect(163, 22, 45, 12));
    m_pFontGroupGroup = MakeRadioGroup(this, {all, web, gallery});
    m_pFontCombo = new CXFontPreviewCombo(this);
    Place(m_pFontCombo, IDC_COMBO_FONT, DlgRect(7, 37, 122, 98));

    QRadioButton* keyword = AddRadio(IDC_RADIO_SIZE_KEYWORD, "&Size", DlgRect(136, 37, 40, 12));
    m_pKeywordCombo = AddCombo(IDC_COMBO_SIZE_KEYWORD, DlgRect(180, 36, 82, 13));
    QRadioButton* units = AddRadio(IDC_RADIO_SIZE_UNITS, "Size in &Units", DlgRect(136, 53, 70, 12));
    m_pSizeGroup = MakeRadioGroup(this, {keyword, units});
    m_pSizeEdit = AddEdit(IDC_EDIT_FONT_SIZE, DlgRect(146, 68, 40, 13));
    m_pSpin = new CSpinButtonCtrl(m_pSizeEdit, this);
    Place(m_pSpin, IDC_SPIN_FONT_SIZE, DlgRect(186, 68, 9, 13));
    m_pUnitsCombo = AddCombo(IDC_COMBO_SIZE_UNITS, DlgRect(200, 68, 62, 13));

    AddStatic(0, "Text Color:", DlgRect(136, 88, 42, 10));
    m_pColorEdit = AddEdit(IDC_EDIT_TEXT_COLOR, DlgRect(180, 87, 50, 13));
    m_pColorButton = AddColorButton(IDC_BUTTON_TEXT_COLOR, "Color", m_pColorEdit, DlgRect(233, 86, 29, 15));
    m_pColorButton->SetDefault("Default", 0x000000);

    // The group boxes first, so that the controls inside lie above them.
    m_pEffects = new CQletGroupBox("Effects", this);
    Place(m_pEffects, IDC_GROUP_EFFECTS, DlgRect(132, 104, 132, 31));
    m_pItalic = AddCheck(IDC_CHECK_ITALIC, "Italic", DlgRect(136, 117, 34, 12));
    m_pUnderline = AddCheck(IDC_CHECK_UNDERLINE, "Underline", DlgRect(171, 117, 52, 12));
    m_pBold = AddCheck(IDC_CHECK_BOLD, "Bold", DlgRect(224, 117, 32, 12));
    m_pPreview = new CQletGroupBox("Preview", this);
    Place(m_pPreview, IDC_GROUP_PREVIEW, DlgRect(7, 139, 255, 46));
    m_pSample = new CDrawStringStatic(this);
    m_pSample->setText("Sample Text");
    Place(m_pSample, IDC_STATIC_SAMPLE, DlgRect(13, 151, 243, 29));
    AddStatic(IDC_MARKER_END, "--", DlgRect(7, 195, 10, 1));
    // The controls no label captions, named as a screen reader hears them.
    m_pFontCombo->GetEdit()->setAccessibleName(QStringLiteral("Font"));
    m_pFontCombo->GetList()->setAccessibleName(QStringLiteral("Font"));
    m_pKeywordCombo->setAccessibleName(QStringLiteral("Size"));
    m_pSizeEdit->setAccessibleName(QStringLiteral("Size in Units"));
    m_pUnitsCombo->setAccessibleName(QStringLiteral("Units"));
    m_pColorEdit->setAccessibleName(QStringLiteral("Text Color"));

    // The list is switched first because OnFontChange saves the face selected in it.
    connect(all, &QAbstractButton::clicked, this, [this] {
        ApplyGroupRule();
        OnFontChange();
    });
    connect(web, &QAbstractButton::clicked, this, [this] {
        ApplyGroupRule();
        OnFontChange();
    });
    connect(keyword, &QAbstractButton::clicked, this, [this] {
        // After a size in units was loaded the keyword list may have no selection; "medium" gives
        // SaveStyle a keyword to store. setCurrentIndex does not emit activated, so the save comes
        // from the OnFontChange below.
        if (m_pKeywordCombo->currentIndex() < 0)
            m_pKeywordCombo->setCurrentIndex(m_pKeywordCombo->findText("medium"));
        ApplySizeRule();
        OnFontChange();
    });
    connect(units, &QAbstractButton::clicked, this, [this] {
        ApplySizeRule();
        OnFontChange();
    });
    connect(m_pColorButton, &CColorButton::ColorChosen, this, [this] {
        if (!m_bFontLoading)
            m_bColorChanged = true;
        // A text that differs fires textChanged, whose handler below does the saving.
        m_pColorEdit->setText(ColorToHexString(m_pColorButton->GetColor()));
    });
    connect(m_pColorEdit, &QLineEdit::textChanged, this, [this] {
        if (!m_bFontLoading)
            m_bColorChanged = true;
        // SaveStyle takes the colour from the button, not from the edit, so the button must follow
        // the text before OnFontChange runs.
        m_pColorButton->TakeColorFromEdit();
        OnFontChange();
    });
    connect(m_pFontCombo, &CFontPreviewCombo::SelectionChanged, this, &CFontStyleBox::OnFontChange);
    // activated comes from the user's choice alone, so setCurrentIndex in the code triggers no
    // save. textChanged of the edits also fires on setText, which is why loading needs
    // m_bFontLoading.
    connect(m_pKeywordCombo, &QComboBox::activated, this, &CFontStyleBox::OnFontChange);
    connect(m_pUnitsCombo, &QComboBox::activated, this, &CFontStyleBox::OnFontChange);
    connect(m_pSizeEdit, &QLineEdit::textChanged, this, &CFontStyleBox::OnFontChange);
    for (CXCheckBox* effect : {m_pItalic, m_pUnderline, m_pBold})
        connect(effect, &QAbstractButton::clicked, this, &CFontStyleBox::OnFontChange);
    // The handler runs while the edit still holds the old number; the textChanged that follows
    // from SetPos saves the new one.
    m_pSpin->SetChangingHandler([this](int) { OnFontChange(); });
    for (QRadioButton* choice : {inherit, customize}) {
        connect(choice, &QAbstractButton::clicked, this, [this] {
            ApplyInheritSection();
            OnFontChange();
        });
    }
}

CFontStyleBox::~CFontStyleBox() = default;

// With save true the checked radios are read into the members, with false the members are shown in
// the radios. The other controls are read and written directly.
void CFontStyleBox::DoDataExchange(bool save)
{
    ExchangeRadio(m_pFontGroupGroup, m_nFontGroup, save);
    ExchangeRadio(m_pSizeGroup, m_nSizeChoice, save);
    ExchangeRadio(m_pInheritGroup, m_nInherit, save);
}

// Needs a valid m_pFont, since the sample drawn at the end reads size and colour from it. The
// signals raised while filling store nothing before the first LoadStyle.
void CFontStyleBox::InitControls()
{
    m_pInheritSection->SetSectionStartID(IDC_MARKER_START);
    m_pInheritSection->SetSectionEndID(IDC_MARKER_END);
    m_pInheritSection->SetEventReceiver(this);
    m_pInheritSection->SetExpanded(true);
    if (m_bHideInherit) {
        // Controls are looked up by their id as decimal text in the object name; the result is
        // used unchecked, so the id must belong to a control made in the constructor.
        findChild<QWidget*>(QString::number(IDC_RADIO_INHERIT))->hide();
        findChild<QWidget*>(QString::number(IDC_RADIO_CUSTOMIZE))->hide();
    }
    findChild<QWidget*>(QString::number(IDC_MARKER_START))->hide();
    findChild<QWidget*>(QString::number(IDC_MARKER_END))->hide();
    m_pInheritSection->hide();

    m_pFontCombo->SetFontHeight(kFontItemHeight, false);
    m_pFontCombo->SetPreviewStyle(kFontPreviewStyle, false);
    m_pFontCombo->SetFontGroup(CXFontPreviewCombo::kWebFonts);
    m_pFontCombo->SetCurSel(m_pFontCombo->FindStringExact(-1, "Arial"));
    findChild<QWidget*>(QString::number(IDC_RADIO_FONTS_GALLERY))->hide();

    m_pKeywordCombo->addItems(kSizeKeywords.split(';'));
    m_pKeywordCombo->setCurrentIndex(-1); // a filled list selects nothing yet
    m_pUnitsCombo->addItems({"ex", "em", "px", "cm", "mm", "pc", "in", "pt", "%"});
    m_pUnitsCombo->setCurrentIndex(m_pUnitsCombo->findText("pt"));
    ApplySizeRule();
    // The range comes before the position because SetPos clamps to it. SetPos(10) also writes 10
    // into the size edit.
    m_pSpin->SetRange(-1000, 1000);
    m_pSpin->SetPos(10);
    ApplySampleRule();
}

// Enables either the keyword list or the number, spin and unit controls. It asks the button group
// itself, so m_nSizeChoice need not be up to date, but the radios must be.
void CFontStyleBox::ApplySizeRule()
{
    const bool keyword = m_pSizeGroup->checkedId() == 0;
    m_pKeywordCombo->setEnabled(keyword);
    m_pSizeEdit->setEnabled(!keyword);
    m_pSpin->setEnabled(!keyword);
    m_pUnitsCombo->setEnabled(!keyword);
}

void CFontStyleBox::ApplyGroupRule()
{
    DoDataExchange(true);
    // While the font is inherited the list stays as it is. With the inherit choice hidden,
    // m_nInherit has no say.
    if (!m_bHideInherit && m_nInherit != 1)
        return;
    // The face is remembered before the list changes and selected again by name afterwards. If the
    // new group lacks it, for instance on going from "All" to "Common Webfonts", no selection is
    // made here.
    const QString face = m_pFontCombo->GetSelectedFont();
    m_pFontCombo->SetFontGroupIfChanged(m_nFontGroup == 1 ? CXFontPreviewCombo::kWebFonts
                                                          : CXFontPreviewCombo::kAllFonts);
    const int index = m_pFontCombo->FindStringExact(-1, face);
    if (index >= 0)
        m_pFontCombo->SetCurSel(index);
}

// Face, italic, bold and underline come from the controls, but size and colour from m_pFont. After
// an edit it must therefore run after SaveStyle, or the sample would show the former size and
// colour.
void CFontStyleBox::ApplySampleRule()
{
    m_pSample->setText("Sample Text");
    CDrawStringStatic::SSampleStyle& sample = m_pSample->GetSampleStyle();
    sample.face = m_pFontCombo->GetSelectedFont();
    // The number alone does not tell its unit, so points is set along with it in both branches.
    if (m_pFont->IsPixSize()) {
        sample.size = m_pFont->GetPixSize();
        sample.points = false;
    } else {
        sample.size = m_pFont->GetPointSize();
        sample.points = true;
    }
    sample.color = m_pFont->GetColor()->GetColor();
    sample.italic = m_pItalic->isChecked();
    sample.bold = m_pBold->isChecked();
    sample.underline = m_pUnderline->isChecked();
    m_pSample->repaint();
}

// The section is open for "Customize" and closed for "Inherit "; without that choice it stays
// open.
void CFontStyleBox::ApplyInheritSection()
{
    if (m_bHideInherit) {
        m_pInheritSection->Expand(true);
        return;
    }
    DoDataExchange(true);
    m_pInheritSection->Expand(m_nInherit == 1);
}

void CFontStyleBox::OnFontChange()
{
    if (m_bFontLoading)
        return;
    // Must be set before SaveStyle, which returns at once without it.
    m_bChanged = true;
    SaveStyle();
    ApplySampleRule();
    // The preview is refreshed after the save so that it can show the new values; a box may have
    // no preview link.
    if (GetPreviewLink())
        GetPreviewLink()->RefreshPreview();
    NotifyChange();
}

void CFontStyleBox::SaveStyle()
{
    // The controls show the font only as near as they can (a face that is
    // not installed, a colour that is not set): the font is written only
    // once the user changed it, and then without what the controls could
    // not show.
    if (m_bFontLoading || !m_bChanged)
        return;
    // The members may be older than the radios, as a click on a size radio does not update them by
    // itself.
    DoDataExchange(true);
    m_pFont->SetIsInherit(!m_bHideInherit && m_nInherit == 0);
    // The font counts its groups from 1: index 1 is stored as 2, and anything else as 1. LoadStyle
    // turns this round.
    m_pFont->SetFontGrop(CHTMLFont::EFontGroup(m_nFontGroup == 1 ? 2 : 1));
    if (const QString face = m_pFontCombo->GetSelectedFont(); !face.isEmpty())
        m_pFont->SetFontFace(face);
    // With choice 1, the text 10 and the unit pt, the font gets "10" and "pt"; a keyword goes in
    // without a unit.
    if (m_nSizeChoice == 1)
        m_pFont->SetFontSize(m_pSizeEdit->text(), m_pUnitsCombo->currentText());
    else
        m_pFont->SetFontSize(m_pKeywordCombo->currentText(), QString());
    if (m_bColorChanged)
        m_pFont->GetColor()->SetColor(m_pColorButton->GetColor());
    m_pFont->SetBold(m_pBold->isChecked());
    m_pFont->SetItalic(m_pItalic->isChecked());
    m_pFont->SetUnderline(m_pUnderline->isChecked());
}

// Copies the font into the controls and forgets earlier changes, so a SaveStyle right after it
// writes nothing.
void CFontStyleBox::LoadStyle()
{
    // Set before the first control is touched, since setText below fires the same textChanged as
    // typing does.
    m_bFontLoading = true;
    m_bChanged = false;
    m_bColorChanged = false;
    m_nInherit = m_pFont->IsInherit() ? 0 : 1;
    // A group other than 1 or 2 leaves m_nFontGroup at its previous value.
    if (m_pFont->GetFontGroup() == 1)
        m_nFontGroup = 0;
    else if (m_pFont->GetFontGroup() == 2)
        m_nFontGroup = 1;
    // The list must hold the right group before the face is searched in it.
    m_pFontCombo->SetFontGroupIfChanged(m_nFontGroup == 1 ? CXFontPreviewCombo::kWebFonts
                                                          : CXFontPreviewCombo::kAllFonts);
    m_pFontCombo->SetCurSel(m_pFontCombo->FindStringExact(-1, m_pFont->GetFontName()));
    if (m_pFont->IsSizeWithUnits()) {
        m_nSizeChoice = 1;
        m_pSizeEdit->setText(m_pFont->GetFontSize());
        const int unit = m_pUnitsCombo->findText(m_pFont->GetFontSizeUnits());
        // A unit the list does not know leaves the previous one selected.
        if (unit >= 0)
            m_pUnitsCombo->setCurrentIndex(unit);
    } else {
        m_nSizeChoice = 0;
        // findText gives -1 for a size that is no listed keyword, which clears the selection.
        m_pKeywordCombo->setCurrentIndex(m_pKeywordCombo->findText(m_pFont->GetFontSize()));
    }
    m_pColorButton->SetColor(m_pFont->GetColor()->GetColor(), false);
    // The text is taken from the button, so both show the same colour. The textChanged handler
    // runs here too, but leaves m_bColorChanged false during loading.
    m_pColorEdit->setText(ColorToHexString(m_pColorButton->GetColor()));
    m_pBold->setChecked(m_pFont->IsBold());
    m_pItalic->setChecked(m_pFont->IsItalic());
    m_pUnderline->setChecked(m_pFont->IsUnderline());
    // The radios must be set before the rules run: ApplySizeRule reads them, and ApplyGroupRule
    // and ApplyInheritSection read them back into the members, which would otherwise lose the
    // loaded values.
    DoDataExchange(false);
    ApplySizeRule();
    ApplyGroupRule();
    ApplySampleRule();
    ApplyInheritSection();
    // Cleared last, so that nothing set above is saved back into the font.
    m_bFontLoading = false;
}
