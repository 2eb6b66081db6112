/*
 * Implements the simple panes of the look editor: default-look ticks, a colour, a plain border,
 * curved corners and the form's alignment. A pane keeps a plain pointer to its style object;
 * LoadStyle fills the controls from it and SaveStyle writes them back, while the handlers report
 * edits through NotifyChange. The default-look panes share one base class that runs the tick and
 * its effect on the panes below, and reaches the style's flag through two virtual methods that a
 * template implements. Where there is a colour button, it holds the value that gets saved, and the
 * hex edit feeds it.
 */
#include "BasicStyleBoxes.h"

#include <QAbstractButton>
#include <QBrush>
#include <QButtonGroup>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>

#include "AutoSizerControl.h"
#include "BoxStyles.h"
#include "ColorButtonEx.h"
#include "ColorObjects.h"
#include "ColorRef.h"
#include "ControlStyles.h"
#include "FormBoxStyles.h"
#include "InputBoxStyles.h"
#include "SectionHeader2.h" // the stack's panes own their headers
#include "SimpleBorderStyle.h"
#include "XCheckBox.h"
#include "XEdit.h"
#include "lookbenchids.h"

using namespace lookbench;

// --- CDefaultLookBox

CDefaultLookBox::CDefaultLookBox(int templateId, int cx, int cy, const QString& checkText, int checkY,
                                 CAutoSizerControl* host, quint32 backgroundColor)
    : CSubStyleBox(templateId, cx, cy, backgroundColor), m_pHost(host),
      m_pDefault(AddCheck(IDC_CHECK_DEFAULT_STYLE, checkText, DlgRect(7, checkY, 233, 12)))
{
    connect(m_pDefault, &QAbstractButton::clicked, this, &CDefaultLookBox::OnDefaultClicked);
}

// Shows the panes below when unticked and hides them when ticked. Without a host there are no
// panes to switch, and the tick merely sets the flag. Derived panes extend this for controls of
// their own.
void CDefaultLookBox::ApplyVisibility()
{
    if (m_pHost)
        m_pHost->ShowAllPanesBelowThis(this, !m_pDefault->isChecked());
}

void CDefaultLookBox::OnDefaultClicked()
{
    ApplyVisibility();
    NotifyChange();
}

void CDefaultLookBox::SaveStyle()
{
    SetDefaultLook(m_pDefault->isChecked());
}

// setChecked does not emit clicked, so OnDefaultClicked does not run here and the visibility has
// to be applied by hand.
void CDefaultLookBox::LoadStyle()
{
    m_pDefault->setChecked(IsDefaultLook());
    ApplyVisibility();
}

// --- CDefaultLookBoxOf

template <typename TStyle>
CDefaultLookBoxOf<TStyle>::CDefaultLookBoxOf(TStyle* style, int templateId, int cx, int cy,
                                             const QString& checkText, int checkY, CAutoSizerControl* host,
                                             quint32 backgroundColor)
    : CDefaultLookBox(templateId, cx, cy, checkText, checkY, host, backgroundColor), m_pStyle(style)
{
}

template <typename TStyle> bool CDefaultLookBoxOf<TStyle>::IsDefaultLook() const
{
    return m_pStyle->IsDefaultStyle();
}

template <typename TStyle> void CDefaultLookBoxOf<TStyle>::SetDefaultLook(bool on)
{
    m_pStyle->SetDefaultStyle(on);
}

// The template's bodies are in this source file, so other files can link only against the types
// instantiated here. A pane for a further style type needs a line of its own.
template class CDefaultLookBoxOf<CDefaultStyleFlag>;
template class CDefaultLookBoxOf<CGenericTextboxStyle>;
template class CDefaultLookBoxOf<CTextboxStyleEx>;

// --- CDefaultStyleFlagBox and CMultilineGeneralBox

CDefaultStyleFlagBox::CDefaultStyleFlagBox(CDefaultStyleFlag* flag, CAutoSizerControl* host,
                                           quint32 backgroundColor)
    : CDefaultLookBoxOf(flag, IDD_DEFAULT_STYLE_FLAG, 247, 27, "Apply the default style ( no customization )",
                        8, host, backgroundColor)
{
}

CMultilineGeneralBox::CMultilineGeneralBox(CGenericTextboxStyle* style, CAutoSizerControl* host,
                                           quint32 backgroundColor)
    : CDefaultLookBoxOf(style, IDD_MULTILINE_GENERAL, 247, 31, "Apply the default style ( no customization )",
                        10, host, backgroundColor)
{
}

// --- CTextboxGeneralBox

CTextboxGeneralBox::CTextboxGeneralBox(CTextboxStyleEx* style, CAutoSizerControl* host,
                                       quint32 backgroundColor)
    : CDefaultLookBoxOf(style, IDD_TEXTBOX_GENERAL, 247, 57,
                        "Apply the default textbox style (no customization)", 22, host, backgroundColor)
{
    QLabel* note = AddStatic(0,
                             "This textbox style is used for all textboxes (number fields, calculation "
                             "fields, date pickers, captchas)",
                             DlgRect(7, 3, 233, 17));
    note->setWordWrap(true);
    m_pHeightLabel = AddStatic(IDC_STATIC_TEXTBOX_HEIGHT, "Textbox Height:", DlgRect(7, 40, 68, 10));
    m_pHeight = AddNumberEdit(IDC_EDIT_TEXTBOX_HEIGHT, DlgRect(78, 39, 40, 13));
    // The tick needs no connection here, as the base class handles it and calls the overridden
    // ApplyVisibility.
    connect(m_pHeight, &QLineEdit::textChanged, this, &CTextboxGeneralBox::NotifyChange);
}

// Reached through the virtual call both on a click and after a load, so the height follows the
// tick in either case.
void CTextboxGeneralBox::ApplyVisibility()
{
    CDefaultLookBox::ApplyVisibility();
    m_pHeightLabel->setVisible(!GetDefaultCheck()->isChecked());
    m_pHeight->setVisible(!GetDefaultCheck()->isChecked());
}

void CTextboxGeneralBox::SaveStyle()
{
    // Stored even while the default look is ticked and the edit is hidden, so a height entered
    // earlier is still there when the tick is taken away.
    m_pStyle->SetHeight(BvnBoxTextInt(m_pHeight));
    CDefaultLookBox::SaveStyle();
}

void CTextboxGeneralBox::LoadStyle()
{
    m_pHeight->setText(BvnBoxIntText(m_pStyle->GetHeightOriginal()));
    CDefaultLookBox::LoadStyle();
}

// --- CBgColorBox

CBgColorBox::CBgColorBox(CAbstractColor* color, quint32 backgroundColor)
    : CSubStyleBox(IDD_BG_COLOR, 258, 28, backgroundColor), m_pColor(color)
{
    AddStatic(0, "Background Color:", DlgRect(7, 9, 80, 10));
    m_pEdit = AddEdit(IDC_EDIT_BG_COLOR, DlgRect(88, 8, 50, 13));
    m_pButton = AddColorButton(IDC_BUTTON_BG_COLOR, ">", m_pEdit, DlgRect(141, 7, 30, 15));
    connect(m_pButton, &CColorButton::ColorChosen, this, &CBgColorBox::NotifyChange);
    // The text goes to the button first, since SaveStyle takes the colour from there; reported
    // earlier, the change would carry the previous colour.
    connect(m_pEdit, &QLineEdit::textChanged, this, [this] {
        m_pButton->TakeColorFromEdit();
        NotifyChange();
    });
}

void CBgColorBox::SaveStyle()
{
    m_pColor->SetColor(m_pButton->GetColor());
}

void CBgColorBox::LoadStyle()
{
    m_pButton->SetColor(m_pColor->GetColor(), true);
}

// --- CSimpleBorderStyleBox

CSimpleBorderStyleBox::CSimpleBorderStyleBox(CSimpleBorderStyle* border, quint32 backgroundColor)
    : CSubStyleBox(IDD_SIMPLE_BORDER, 158, 43, backgroundColor), m_pBorder(border)
{
    m_pWidthLabel = AddStatic(IDC_STATIC_BORDER_WIDTH, "Border Width:", DlgRect(7, 5, 57, 10));
    m_pWidth = AddEdit(IDC_EDIT_BORDER_WIDTH, DlgRect(7, 17, 40, 13));
    m_pColorLabel = AddStatic(IDC_STATIC_BORDER_COLOR, "Border Color:", DlgRect(66, 5, 70, 10));
    m_pColorEdit = AddEdit(IDC_EDIT_BORDER_COLOR, DlgRect(66, 17, 50, 13));
    m_pButton = AddColorButton(IDC_BUTTON_BORDER_COLOR, ">", m_pColorEdit, DlgRect(119, 16, 30, 15));
    connect(m_pWidth, &QLineEdit::textChanged, this, &CSimpleBorderStyleBox::NotifyChange);
    connect(m_pButton, &CColorButton::ColorChosen, this, &CSimpleBorderStyleBox::NotifyChange);
    // Same order as in CBgColorBox: the button has to hold the typed colour before a save reads
    // it.
    connect(m_pColorEdit, &QLineEdit::textChanged, this, [this] {
        m_pButton->TakeColorFromEdit();
        NotifyChange();
    });
}

// Reads the flag once, so SetShortLabels has to be called before this; a later call leaves the
// labels as they are.
void CSimpleBorderStyleBox::InitControls()
{
    if (m_bShortLabels) {
        m_pWidthLabel->setText("Width:");
        m_pColorLabel->setText("Color:");
    }
}

void CSimpleBorderStyleBox::SaveStyle()
{
    m_pBorder->SetWidth(BvnBoxTextInt(m_pWidth));
    m_pBorder->GetColor()->SetColor(m_pButton->GetColor());
}

void CSimpleBorderStyleBox::LoadStyle()
{
    m_pButton->SetColor(m_pBorder->GetColor()->GetColor(), true);
    m_pWidth->setText(BvnBoxIntText(m_pBorder->GetWidth()));
}

// --- CCurvyCornerBox

CCurvyCornerBox::CCurvyCornerBox(CCurvyCornerStyle* corner, quint32 backgroundColor)
    : CSubStyleBox(IDD_CURVY_CORNER, 174, 32, backgroundColor), m_pCorner(corner)
{
    m_pCurvy = AddCheck(IDC_CHECK_CURVY, "Curvy corners", DlgRect(7, 10, 76, 12));
    m_pSlider = new QSlider(Qt::Horizontal, this);
    m_pSlider->setTickPosition(QSlider::NoTicks);
    Place(m_pSlider, IDC_SLIDER_CURVE, DlgRect(86, 8, 81, 16));
    m_pSlider->setAccessibleName(QStringLiteral("Curve"));
    connect(m_pCurvy, &QAbstractButton::clicked, this, &CCurvyCornerBox::OnCurvyClicked);
    // Only a release by the mouse stores; keys move the thumb until the next save.
    connect(m_pSlider, &QSlider::sliderReleased, this, &CCurvyCornerBox::NotifyChange);
}

void CCurvyCornerBox::InitControls()
{
    // The range leaves out 0, which SaveStyle uses for corners that are not curved.
    m_pSlider->setRange(5, 90);
    m_pSlider->setVisible(m_pCurvy->isChecked());
}

// Gives the slider the box's own background colour. For other controls it returns false and leaves
// the brush untouched.
bool CCurvyCornerBox::GetCtlBrush(QBrush& brush, QWidget* control)
{
    if (control != m_pSlider)
        return false;
    brush = QBrush(BvnColorFromRef(GetBgColor()));
    return true;
}

void CCurvyCornerBox::OnCurvyClicked()
{
    m_pSlider->setVisible(m_pCurvy->isChecked());
    NotifyChange();
}

// The curve and the tick share one number: ticked with the slider at 20 stores 20, unticked stores
// 0. The slider keeps its place while hidden, so ticking again brings back the 20.
void CCurvyCornerBox::SaveStyle()
{
    m_pCorner->SetCurve(m_pCurvy->isChecked() ? m_pSlider->value() : 0);
}

void CCurvyCornerBox::LoadStyle()
{
    if (m_pCorner->IsCurvyCorner()) {
        m_pCurvy->setChecked(true);
        // QSlider clamps to its range: once InitControls has set 5 to 90, a stored curve of 95
        // shows as 90, and the next save writes 90.
        m_pSlider->setValue(m_pCorner->GetCurve());
    } else {
        // The slider is not moved here, so ticking the box later starts from the value it had
        // before.
        m_pCurvy->setChecked(false);
    }
    // Needed after both branches, because setChecked does not emit clicked and OnCurvyClicked
    // therefore does not run.
    m_pSlider->setVisible(m_pCurvy->isChecked());
}

// --- CFormGeneralBox

CFormGeneralBox::CFormGeneralBox(CFormStyleObj* style, quint32 backgroundColor)
    : CSubStyleBox(IDD_FORM_GENERAL, 247, 48, backgroundColor), m_pStyle(style)
{
    AddStatic(0, "Align Form To:", DlgRect(7, 9, 60, 10));
    m_pAlignment = new QButtonGroup(this);
    // The button ids 0 to 2 are the radio indexes kept in m_nAlignment; they lie one below the
    // alignment values that SaveStyle and LoadStyle exchange with the style.
    m_pAlignment->addButton(AddRadio(IDC_RADIO_ALIGN_LEFT, "Left", DlgRect(70, 8, 40, 12)), 0);
    m_pAlignment->addButton(AddRadio(IDC_RADIO_ALIGN_CENTER, "Center", DlgRect(112, 8, 45, 12)), 1);
    m_pAlignment->addButton(AddRadio(IDC_RADIO_ALIGN_RIGHT, "Right", DlgRect(160, 8, 45, 12)), 2);
    AddStatic(0, "Margin:", DlgRect(7, 29, 60, 10));
    m_pMargin = AddEdit(IDC_EDIT_MARGIN, DlgRect(70, 28, 40, 13));
}

// Moves the alignment between the radio buttons and m_nAlignment, towards the field when save is
// true. With no button checked, checkedId gives -1.
void CFormGeneralBox::DoDataExchange(bool save)
{
    if (save)
        m_nAlignment = m_pAlignment->checkedId();
    else
        BvnCheckRadioIndex(m_pAlignment, m_nAlignment);
}

void CFormGeneralBox::SaveStyle()
{
    // Has to come first, as the next line reads the field it refreshes. "Center" has id 1 and is
    // stored as 2; no choice, -1, is stored as 0.
    DoDataExchange(true);
    m_pStyle->GetAlignment()->Set(CHorizAlignment::EAlignment(m_nAlignment + 1));
    m_pStyle->SetMargin(BvnBoxTextInt(m_pMargin));
}

void CFormGeneralBox::LoadStyle()
{
    // The reverse of the save: a stored 2 becomes index 1, "Center", and a stored 0 becomes -1, no
    // choice. The field is set before the exchange that passes it to the buttons.
    m_nAlignment = int(m_pStyle->GetAlignment()->Get()) - 1;
    DoDataExchange(false);
    m_pMargin->setText(BvnBoxIntText(m_pStyle->GetMargin()));
}
