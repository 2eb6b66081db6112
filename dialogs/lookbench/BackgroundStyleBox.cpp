/*
 * Edits one background style: LoadStyle copies the style into the controls, a user's change goes
 * through OnChange to NotifyChange, and SaveStyle copies the controls back. Three rules keep
 * dependent controls in step: which place controls show, which percentages they hold, and what the
 * preview and its tool tip display. InitControls has to run before LoadStyle, because it fills the
 * combo boxes in which the load selects. While a load runs, m_bBgLoading mutes both OnChange and
 * SaveStyle.
 */
#include "BackgroundStyleBox.h"

#include <QLabel>
#include <QLineEdit>

#include "BoxStyles.h"
#include "ColorButtonEx.h"
#include "ColorObjects.h"
#include "CommandEvent.h"
#include "DlgImageGallery.h"
#include "ImagePreviewStatic.h"
#include "PromptService.h"
#include "QletButton.h"
#include "SectionSeperator2.h"
#include "Utils.h"
#include "WindowText.h"
#include "XCheckBox.h"
#include "XComboBox.h"
#include "XEdit.h"
#include "lookbenchids.h"

using namespace lookbench;

CBackgroundStyleBox::CBackgroundStyleBox(CBackgroundStyle* style, quint32 backgroundColor)
    : CSubStyleBox(IDD_BACKGROUND_STYLE, 258, 129, backgroundColor), m_pStyle(style)
{
    AddStatic(0, "Background Color:", DlgRect(7, 9, 80, 10));
    m_pColorEdit = AddEdit(IDC_EDIT_BG_COLOR, DlgRect(88, 8, 50, 13));
    m_pColorButton = AddColorButton(IDC_BUTTON_BG_COLOR, ">", m_pColorEdit, DlgRect(141, 7, 30, 15));

    m_pImageSection = new CSectionSeperator2(GetBgColor(), this);
    m_pImageSection->setText("Background Image:");
    Place(m_pImageSection, IDC_SECTION_IMAGE, DlgRect(7, 27, 150, 13));
    m_pSelect = new CQletButton("Select >", this);
    Place(m_pSelect, IDC_BUTTON_SELECT_IMAGE, DlgRect(7, 43, 48, 15));
    m_pImage = new CImagePreviewStatic(0, this);
    Place(m_pImage, IDC_STATIC_IMAGE, DlgRect(60, 43, 120, 40));

    // This marker and the one at the end bound the controls of the image section. InitControls
    // passes their ids to the section and then hides them, finding them by object name, which is
    // the id as text.
    AddStatic(IDC_MARKER_START, "-", DlgRect(7, 86, 10, 1));
    AddStatic(0, "Position:", DlgRect(7, 91, 36, 10));
    m_pPosition = AddCombo(IDC_COMBO_POSITION, DlgRect(45, 90, 95, 13));
    m_pXLabel = AddStatic(IDC_STATIC_POS_X, "X", DlgRect(143, 91, 7, 10));
    m_pX = AddEdit(IDC_EDIT_POS_X, DlgRect(151, 90, 24, 13));
    m_pYLabel = AddStatic(IDC_STATIC_POS_Y, "Y", DlgRect(178, 91, 7, 10));
    m_pY = AddEdit(IDC_EDIT_POS_Y, DlgRect(186, 90, 24, 13));
    m_pUnits = AddCombo(IDC_COMBO_POS_UNITS, DlgRect(213, 90, 36, 13));
    AddStatic(0, "Repeat:", DlgRect(7, 106, 36, 10));
    m_pRepeatX = AddCheck(IDC_CHECK_REPEAT_X, "Horizontal", DlgRect(45, 105, 52, 12));
    m_pRepeatY = AddCheck(IDC_CHECK_REPEAT_Y, "Vertical", DlgRect(100, 105, 52, 12));
    AddStatic(0, "Fixed:", DlgRect(7, 119, 36, 10));
    m_pFixed = AddCheck(IDC_CHECK_FIXED, QString(), DlgRect(45, 118, 14, 12));
    AddStatic(0, "( do not scroll the image)", DlgRect(61, 119, 110, 10));
    AddStatic(IDC_MARKER_END, "-", DlgRect(7, 128, 10, 1));

    connect(m_pColorButton, &CColorButton::ColorChosen, this, &CBackgroundStyleBox::OnChange);
    // The button takes the typed colour before the change is reported, because SaveStyle reads the
    // colour from the button and not from the edit.
    connect(m_pColorEdit, &QLineEdit::textChanged, this, [this] {
        m_pColorButton->TakeColorFromEdit();
        OnChange();
    });
    // The order matters: ApplyPercentRule reads the percentages from the style, so the new
    // position has to be reported first. Run earlier, it would show the place of the position
    // chosen before.
    connect(m_pPosition, &QComboBox::activated, this, [this] {
        ApplyExactPositionRule();
        OnChange();
        ApplyPercentRule();
    });
    connect(m_pRepeatX, &QAbstractButton::clicked, this, &CBackgroundStyleBox::OnChange);
    connect(m_pRepeatY, &QAbstractButton::clicked, this, &CBackgroundStyleBox::OnChange);
    connect(m_pX, &QLineEdit::textChanged, this, &CBackgroundStyleBox::OnChange);
    connect(m_pY, &QLineEdit::textChanged, this, &CBackgroundStyleBox::OnChange);
    connect(m_pUnits, &QComboBox::activated, this, &CBackgroundStyleBox::OnChange);
    // "Fixed:" has no handler: its tick reaches the style at the next save.
}

CBackgroundStyleBox::~CBackgroundStyleBox() = default;

void CBackgroundStyleBox::InitControls()
{
    m_pImageSection->SetSectionStartID(IDC_MARKER_START);
    m_pImageSection->SetSectionEndID(IDC_MARKER_END);
    m_pImageSection->SetEventReceiver(this);
    m_pImageSection->Collapse();
    findChild<QWidget*>(QString::number(IDC_MARKER_START))->hide();
    findChild<QWidget*>(QString::number(IDC_MARKER_END))->hide();
    m_pSelect->SetMenu(IDR_MENU_IMAGE, this);
    m_pImage->InitPreview();
    // The index of a text becomes its item data, which SaveStyle casts to EBgImagePos, so the
    // order here has to follow that enum. Entry 0 is the exact position that both position rules
    // test for.
    const char* const positions[] = {"Give exact position", "Left Top",     "Left Center",  "Left Bottom",
                                     "Right Top",           "Right Center", "Right Bottom", "Center Top",
                                     "Center Center",       "Center Bottom"};
    for (int i = 0; i < 10; ++i)
        m_pPosition->addItem(positions[i], i);
    m_pPosition->SelectItemWithData(CBackgroundStyle::ePosLeftCenter);
    m_pUnits->addItem("%", CBackgroundStyle::eUnitsPercent);
    m_pUnits->addItem("px", CBackgroundStyle::eUnitsPixels);
    m_pUnits->SelectItemWithData(CBackgroundStyle::eUnitsPercent);
    // The section is collapsed and a named position is selected, so this hides X, Y and the units
    // from the start.
    ApplyExactPositionRule();
}

// Shows the labels, X, Y and the units when two conditions hold together: the exact entry is
// selected and the section is open. With "Left Top" selected they stay hidden even in an open
// section.
void CBackgroundStyleBox::ApplyExactPositionRule()
{
    // The place lies in the image section: closed, it draws none of it.
    const bool exact = m_pPosition->currentIndex() >= 0 && m_pPosition->GetSelectedItemData() == 0;
    for (QWidget* control : std::initializer_list<QWidget*>{m_pXLabel, m_pYLabel, m_pX, m_pY, m_pUnits})
        control->setVisible(exact && m_pImageSection->IsExpanded());
}

void CBackgroundStyleBox::OnSectionClick()
{
    ApplyExactPositionRule();
    CSubStyleBox::OnSectionClick();
}

// Fills X and Y with the percentages the style gives for a named position. With the exact entry it
// leaves the fields alone, so a user who switches from a named position to the exact one starts
// from that position's percentages.
void CBackgroundStyleBox::ApplyPercentRule()
{
    if (m_pPosition->currentIndex() < 0 || m_pPosition->GetSelectedItemData() == 0)
        return;
    int x = 0;
    int y = 0;
    m_pStyle->GetPosPerc(x, y);
    // Outside a load these texts set off OnChange again. That does not turn them into an exact
    // place, since SaveStyle writes X and Y only when the exact entry is selected.
    m_pX->setText(BvnBoxIntText(x));
    m_pY->setText(BvnBoxIntText(y));
    m_pUnits->SelectItemWithData(CBackgroundStyle::eUnitsPercent);
}

// Common path for an image from the style, a file or the gallery. An empty path clears the
// preview, so a style without an image does not keep showing the one loaded before.
void CBackgroundStyleBox::ApplyImageRule(const QString& path)
{
    if (path.isEmpty()) {
        DropImage();
        return;
    }
    m_pImage->SetImageFile(path);
    int width = 0;
    int height = 0;
    // An image of 64 by 32 adds the line "Size: 64px X 32px" below the path; if no size can be
    // had, the tip is the path alone.
    if (m_pImage->GetImageSize(width, height))
        m_pImage->setToolTip(QString("%1\nSize: %2px X %3px").arg(path).arg(width).arg(height));
    else
        m_pImage->setToolTip(path);
}

void CBackgroundStyleBox::DropImage()
{
    m_pImage->ClearImage();
    m_pImage->setToolTip(QString());
}

// Silent while this box fills its controls, when m_bBgLoading is set, and while the base class
// reports a load.
void CBackgroundStyleBox::OnChange()
{
    if (m_bBgLoading || IsLoading())
        return;
    NotifyChange();
}

// The "Select >" menu was given this box as its receiver in InitControls, so its choices arrive
// here as command events. Other custom events go on to the base class.
void CBackgroundStyleBox::customEvent(QEvent* event)
{
    if (event->type() == CCommandEvent::kType) {
        OnImageCommand(static_cast<CCommandEvent*>(event)->GetCommandId());
        event->accept();
        return;
    }
    CSubStyleBox::customEvent(event);
}

void CBackgroundStyleBox::OnImageCommand(int commandId)
{
    switch (commandId) {
    case ID_IMAGE_NONE:
        DropImage();
        OnChange();
        break;
    case ID_IMAGE_BROWSE:
        CUtils::BrowseForImageFile(this, m_pImage);
        // The chosen path is read from the preview's window text; if that is empty, the current
        // image stays. The text is emptied after use so that an old path is not taken for a new
        // choice at the next browse.
        if (const QString path = BvnGetWindowText(m_pImage); !path.isEmpty()) {
            ApplyImageRule(path);
            BvnSetWindowText(m_pImage, QString());
            OnChange();
        }
        break;
    case ID_IMAGE_GALLERY: {
        CDlgImageGallery gallery("textures", nullptr);
        // No change path: the image reaches the style at the box's next save.
        if (BvnPrompts().RunModal(&gallery) == QDialog::Accepted && gallery.IsImageSelected())
            ApplyImageRule(gallery.GetSelectedImagePath());
        break;
    }
    default:
        break;
    }
}

void CBackgroundStyleBox::SaveStyle()
{
    if (m_bBgLoading)
        return;
    m_pStyle->GetBgColor()->SetColor(m_pColorButton->GetColor());
    m_pStyle->SetImageFilePath(m_pImage->GetImageFileName());
    const int position = m_pPosition->currentIndex() >= 0 ? m_pPosition->GetSelectedItemData()
                                                          : CBackgroundStyle::ePosLeftCenter;
    m_pStyle->SetImagePos(CBackgroundStyle::EBgImagePos(position));
    // X, Y and the units are written for the exact entry alone; with a named position the fields
    // hold derived percentages, which must not replace the style's exact place.
    if (position == CBackgroundStyle::ePosExact)
        m_pStyle->SetExactPos(BvnBoxTextInt(m_pX), BvnBoxTextInt(m_pY),
                              CBackgroundStyle::EPosUnits(m_pUnits->GetSelectedItemData()));
    m_pStyle->SetRepeat(m_pRepeatX->isChecked(), m_pRepeatY->isChecked());
    m_pStyle->SetFixed(m_pFixed->isChecked());
}

void CBackgroundStyleBox::LoadStyle()
{
    m_bBgLoading = true;
    m_pColorButton->SetColor(m_pStyle->GetBgColor()->GetColor(), true);
    ApplyImageRule(m_pStyle->GetImageFilePath());
    m_pPosition->SelectItemWithData(m_pStyle->GetImagePos());
    m_pX->setText(BvnBoxIntText(m_pStyle->GetExactXPos()));
    m_pY->setText(BvnBoxIntText(m_pStyle->GetExactYPos()));
    m_pUnits->SelectItemWithData(m_pStyle->GetExactPosUnits());
    m_pRepeatX->setChecked(m_pStyle->IsRepeatX());
    m_pRepeatY->setChecked(m_pStyle->IsRepeatY());
    m_pFixed->setChecked(m_pStyle->IsFixed());
    // A selection made in code does not emit activated, so both rules are run by hand. The percent
    // rule comes after the exact values were set above and replaces them if the position is a
    // named one.
    ApplyExactPositionRule();
    ApplyPercentRule();
    m_bBgLoading = false;
}
