/*
 * Builds the panes that edit a form button's label, link text, image or full look, and moves
 * values between their controls and the caller. A pane is an empty widget until Create calls its
 * BuildControls, so the getters and setters also have to work without controls. Changes reach the
 * owner through NotifyOwner as a bare signal, and the owner then reads the values back from the
 * pane. CDlgImageButton works on a CImageButton instead: Load shows its settings with reporting
 * switched off, Save writes them back, and the font dialog changes the loaded button's text style
 * directly.
 */
#include "ButtonPanes.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include "Buttons.h"
#include "ColorButton.h"
#include "ColorObjects.h"
#include "ColorText.h"
#include "DlgSelectFont.h"
#include "HTMLFont.h"
#include "PromptService.h"
#include "StringUtils.h"
#include "Utils.h"

IButtonDlg::~IButtonDlg() = default;

// --- CButtonPane ---

CButtonPane::CButtonPane(unsigned templateId, IButtonDlg* owner, QWidget* parent)
    : QWidget(parent), m_nTemplateID(templateId), m_pOwner(owner)
{
    setObjectName(QString::number(templateId));
}

bool CButtonPane::Create(QWidget* parent)
{
    // The parent is changed only when it differs, so that a repeated call does not disturb a pane
    // already in place.
    if (parent != parentWidget())
        setParent(parent);
    // BuildControls is virtual and cannot be reached from the base constructor, so it runs here.
    // The flag limits it to one run: a second layout on the same widget would be refused by Qt,
    // and the controls would be doubled.
    if (!m_bCreated) {
        m_bCreated = true;
        BuildControls();
    }
    return true;
}

void CButtonPane::NotifyOwner()
{
    if (m_pOwner)
        m_pOwner->OnUpdate();
}

namespace {
QLineEdit* MakePaneEdit(QWidget* pane, int id)
{
    auto* edit = new QLineEdit(pane);
    edit->setObjectName(QString::number(id));
    return edit;
}
} // namespace

// --- CButtonLabelPane, CDlgEditButton, CDlgEditLink ---

CButtonLabelPane::CButtonLabelPane(unsigned templateId, const QString& caption, IButtonDlg* owner,
                                   QWidget* parent)
    : CButtonPane(templateId, owner, parent), m_strCaption(caption)
{
}

void CButtonLabelPane::BuildControls()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_pLabel = MakePaneEdit(this, IDC_EDIT_LABEL);
    // A label set before Create has waited in m_strLabel and is shown now.
    m_pLabel->setText(m_strLabel);
    auto* caption = new QLabel(m_strCaption, this);
    // The buddy makes the & in the caption work: its shortcut moves the focus to the box.
    caption->setBuddy(m_pLabel);
    layout->addWidget(caption);
    layout->addWidget(m_pLabel);
    layout->addStretch();
    // textEdited fires for the user's typing but not for setText, so SetLabel does not report to
    // the owner.
    connect(m_pLabel, &QLineEdit::textEdited, this, &CButtonLabelPane::OnUpdateEditLabel);
}

QString CButtonLabelPane::GetLabel() const
{
    return m_pLabel ? m_pLabel->text() : QString();
}

void CButtonLabelPane::SetLabel(const QString& label)
{
    // The member only serves BuildControls. Typing does not update it, so once the box exists the
    // current label is in the box alone.
    m_strLabel = label;
    if (m_pLabel)
        m_pLabel->setText(label);
}

void CButtonLabelPane::OnUpdateEditLabel()
{
    NotifyOwner();
}

CDlgEditButton::CDlgEditButton(IButtonDlg* owner, QWidget* parent)
    : CButtonLabelPane(IDD, QStringLiteral("&Label on the button:"), owner, parent)
{
}

CDlgEditLink::CDlgEditLink(IButtonDlg* owner, QWidget* parent)
    : CButtonLabelPane(IDD, QStringLiteral("&Link text:"), owner, parent)
{
}

// --- CDlgSelectImage ---

CDlgSelectImage::CDlgSelectImage(IButtonDlg* owner, bool askAltText, QWidget* parent)
    : CButtonPane(IDD, owner, parent), m_bAskAltText(askAltText)
{
}

void CDlgSelectImage::BuildControls()
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    m_pPath = MakePaneEdit(this, IDC_EDIT_IMAGE);
    m_pPath->setText(m_strPath);
    auto* caption = new QLabel(QStringLiteral("Select the I&mage:"), this);
    caption->setBuddy(m_pPath);
    auto* browse = new QPushButton(QStringLiteral("&Browse ..."), this);
    browse->setObjectName(QString::number(IDC_BUTTON_BROWSE));
    connect(browse, &QPushButton::clicked, this, &CDlgSelectImage::OnButtonBrowse);
    grid->addWidget(caption, 0, 0, 1, 2);
    grid->addWidget(m_pPath, 1, 0);
    grid->addWidget(browse, 1, 1);

    // The box keeps the text it was given; its caption is made only where
    // the box is shown, or a screen reader would read a label never drawn.
    m_pAltText = MakePaneEdit(this, IDC_EDIT_ALT_TEXT);
    m_pAltText->setText(m_strAltText);
    if (m_bAskAltText) {
        auto* altCaption = new QLabel(QStringLiteral("Alt.Text"), this);
        altCaption->setObjectName(QString::number(IDC_STATIC_ALT_TEXT));
        altCaption->setBuddy(m_pAltText);
        grid->addWidget(altCaption, 2, 0, 1, 2);
    }
    grid->addWidget(m_pAltText, 3, 0, 1, 2);
    // The box is made even when no alternative text is asked for, and merely hidden, so GetAltText
    // still gives back what SetImagePath put in.
    m_pAltText->setVisible(m_bAskAltText);
    grid->setRowStretch(4, 1);
}

QString CDlgSelectImage::GetImageFilePath() const
{
    // Before Create the stored path answers; afterwards the box does, including what the user
    // typed.
    return m_pPath ? m_pPath->text() : m_strPath;
}

QString CDlgSelectImage::GetAltText() const
{
    return m_pAltText ? m_pAltText->text() : m_strAltText;
}

void CDlgSelectImage::SetImagePath(const QString& path, const QString& altText)
{
    m_strPath = path;
    m_strAltText = altText;
    // One test covers both boxes, since BuildControls makes them together.
    if (m_pPath) {
        m_pPath->setText(path);
        m_pAltText->setText(altText);
    }
}

void CDlgSelectImage::OnButtonBrowse()
{
    CUtils::BrowseForImageFile(this, m_pPath);
    // The owner is told whatever the outcome of the browsing, so OnUpdate does not prove that the
    // path differs.
    NotifyOwner();
}

// --- CDlgImageButton ---

namespace {
// A size text such as "12pt" or "1.5em" as the font stores it: the leading
// whole number and the rest; a keyword ("large") is all number part.
void SplitFontSize(const QString& size, QString& number, QString& unit)
{
    // "12pt" gives "12" and "pt", "1.5em" gives "1" and ".5em", and "large" gives "large" with an
    // empty unit. Number and unit joined always give the original text again, which OnFontButton
    // relies on when it passes the size to the dialog. An empty size leaves both parts empty.
    qsizetype digits = 0;
    while (digits < size.size() && size.at(digits).isDigit())
        ++digits;
    if (digits == 0) {
        number = size;
        unit.clear();
        return;
    }
    number = size.left(digits);
    unit = size.mid(digits);
}

quint32 ColourOf(CAbstractColor* colour)
{
    // A missing colour object is shown as kNoColor; SetColourOf is the counterpart and drops the
    // value when there is no object to take it.
    return colour ? colour->GetColor() : CColorButton::kNoColor;
}

void SetColourOf(CAbstractColor* colour, quint32 value)
{
    if (colour)
        colour->SetColor(value);
}
} // namespace

CDlgImageButton::CDlgImageButton(IButtonDlg* owner, QWidget* parent) : CButtonPane(IDD, owner, parent) {}

CDlgImageButton::~CDlgImageButton() = default;

CDlgImageButton::SColourRow CDlgImageButton::AddColourRow(int buttonId, int editId)
{
    SColourRow row;
    row.button = new CColorButton(this);
    row.button->setObjectName(QString::number(buttonId));
    row.button->SetColor(CColorButton::kNoColor);
    row.button->setFixedSize(40, 24);
    row.hex = MakePaneEdit(this, editId);
    row.hex->setMaxLength(6);
    row.hex->setFixedWidth(70);
    // The handlers run long after this function has returned, so they hold the two pointers by
    // value. Both widgets are children of the pane, which is also the context of the connections.
    const SColourRow copy = row;
    connect(row.hex, &QLineEdit::textChanged, this, [copy](const QString& text) {
        quint32 colour = 0;
        // Text that does not parse, such as a half-typed number, leaves the button's last colour
        // in place. Save reads the button and not this text.
        if (HexStringToColor(text, colour))
            copy.button->SetColor(colour);
    });
    connect(row.button, &CColorButton::ColorChosen, this, [this, copy](quint32 colour) {
        // Setting the text also runs the handler above, which sets the button from the same
        // number. The report comes last, when both controls agree.
        copy.hex->setText(ColorToHexString(colour));
        ReportChange();
    });
    return row;
}

void CDlgImageButton::BuildControls()
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    int row = 0;
    m_pLabel = MakePaneEdit(this, IDC_EDIT_LABEL);
    grid->addWidget(new QLabel(QStringLiteral("Label on the button:"), this), row, 0);
    grid->addWidget(m_pLabel, row++, 1, 1, 2);

    m_pFontText = new QLabel(this);
    m_pFontText->setObjectName(QString::number(IDC_STATIC_FONT));
    auto* font = new QPushButton(QStringLiteral("Font ..."), this);
    font->setObjectName(QString::number(IDC_BUTTON_FONT));
    grid->addWidget(m_pFontText, row, 0, 1, 2);
    grid->addWidget(font, row++, 2);

    // The colour button and its number share the row's caption.
    const auto addColour = [&](const QString& caption, SColourRow& target, int buttonId, int editId) {
        // The row is stored in the member passed as target, where Load and Save find it. Cutting
        // the last character drops the colon, so "Text color:" is announced as "Text color". The
        // row counter moves on only with the last widget of the row.
        target = AddColourRow(buttonId, editId);
        const QString name = caption.chopped(1);
        target.button->setAccessibleName(name);
        target.hex->setAccessibleName(name + QStringLiteral(" (hexadecimal)"));
        grid->addWidget(new QLabel(caption, this), row, 0);
        grid->addWidget(target.button, row, 1);
        grid->addWidget(target.hex, row++, 2);
    };
    addColour(QStringLiteral("Background color:"), m_background, IDC_BUTTON_BG_COLOR, IDC_EDIT_BG_COLOR);
    m_pBorder = MakePaneEdit(this, IDC_EDIT_BORDER);
    m_pBorder->setFixedWidth(70);
    m_pBorder->setAccessibleName(QStringLiteral("Border width"));
    grid->addWidget(new QLabel(QStringLiteral("Border width:"), this), row, 0);
    grid->addWidget(m_pBorder, row++, 2);
    addColour(QStringLiteral("Border Color:"), m_border, IDC_BUTTON_BORDER_COLOR, IDC_EDIT_BORDER_COLOR);
    addColour(QStringLiteral("Text color:"), m_text, IDC_BUTTON_TEXT_COLOR, IDC_EDIT_TEXT_COLOR);

    m_pCurvy = new QCheckBox(QStringLiteral("Curvy corners"), this);
    m_pCurvy->setObjectName(QString::number(IDC_CHECK_CURVY));
    m_pCurve = new QSlider(Qt::Horizontal, this);
    m_pCurve->setObjectName(QString::number(IDC_SLIDER_CURVE));
    // QSlider limits its value to this range, so a button whose curve is 2 shows 5 after Load, and
    // Save writes 5 if the corners are curvy.
    m_pCurve->setRange(5, 90);
    m_pCurve->setAccessibleName(QStringLiteral("Curve"));
    m_pCurve->setVisible(false);
    grid->addWidget(m_pCurvy, row, 0);
    grid->addWidget(m_pCurve, row++, 1, 1, 2);
    grid->setRowStretch(row, 1);

    // textChanged fires for setText too, which is why Load has to raise m_bLoading while it fills
    // these boxes.
    connect(m_pLabel, &QLineEdit::textChanged, this, &CDlgImageButton::ReportChange);
    connect(m_pBorder, &QLineEdit::textChanged, this, &CDlgImageButton::ReportChange);
    // clicked is not emitted by setChecked, so Load sets the slider's visibility itself.
    connect(m_pCurvy, &QCheckBox::clicked, this, [this](bool on) {
        m_pCurve->setVisible(on);
        ReportChange();
    });
    // A drag is reported once, when the slider is let go, and not at each step on the way.
    connect(m_pCurve, &QSlider::sliderReleased, this, &CDlgImageButton::ReportChange);
    connect(font, &QPushButton::clicked, this, &CDlgImageButton::OnFontButton);
}

void CDlgImageButton::ReportChange()
{
    if (!m_bLoading)
        NotifyOwner();
}

void CDlgImageButton::Load(CImageButton* button, const QString& label)
{
    // Makes sure the controls exist before they are filled; passing the current parent leaves the
    // pane where it is.
    Create(parentWidget());
    m_bLoading = true;
    m_pBorder->setText(CStringUtils::IntToString(button->GetBorder()));
    // Only the pointer is kept, so the button's text style must stay alive as long as the font
    // button can be used or ShowFontText can run.
    m_pTextStyle = button->GetTextStyle();
    m_background.button->SetColor(ColourOf(m_pTextStyle ? m_pTextStyle->GetBgColor() : nullptr));
    m_border.button->SetColor(ColourOf(button->GetBorderColor()));
    m_text.button->SetColor(ColourOf(m_pTextStyle ? m_pTextStyle->GetTextColor() : nullptr));
    ShowFontText();
    m_pLabel->setText(label);
    m_pCurvy->setChecked(button->IsCurvyCorners());
    m_pCurve->setValue(button->GetCurve());
    // The numbers are derived from the buttons, so the button colours have to be set first.
    for (const SColourRow* row : {&m_background, &m_border, &m_text})
        row->hex->setText(ColorToHexString(row->button->GetColor()));
    m_pCurve->setVisible(m_pCurvy->isChecked());
    m_bLoading = false;
}

QString CDlgImageButton::Save(CImageButton* button) const
{
    // Before Create there is nothing to read, so the button stays untouched and the label comes
    // back empty.
    if (!m_pLabel)
        return QString();
    const int border = CStringUtils::StringToInt(m_pBorder->text());
    // A negative width is ignored and the button keeps its old border: "-3" changes nothing, while
    // "0" is stored.
    if (border >= 0)
        button->SetBorder(border);
    // The style comes from the button passed in, which need not be the loaded one. Only its
    // colours are written here; font changes went into the loaded button's style when the dialog
    // closed, so saving into another button does not carry them over.
    if (CTextStyle* style = button->GetTextStyle()) {
        SetColourOf(style->GetModifiableTextColor(), m_text.button->GetColor());
        SetColourOf(style->GetModifiableBgColor(), m_background.button->GetColor());
    }
    SetColourOf(button->GetBorderColor(), m_border.button->GetColor());
    if (m_pCurvy->isChecked()) {
        button->SetCurvyCorners(true);
        button->SetCurve(m_pCurve->value());
    } else {
        // The curve value is left alone, so the button still has it if the corners are made curvy
        // again.
        button->SetCurvyCorners(false);
    }
    return m_pLabel->text();
}

void CDlgImageButton::ShowFontText()
{
    m_pFontText->setText(m_pTextStyle ? m_pTextStyle->GetFontRef()->ToString() : QString());
}

void CDlgImageButton::OnFontButton()
{
    // Without a text style, as before the first Load, there is no font to edit.
    if (!m_pTextStyle)
        return;
    CHTMLFont* font = m_pTextStyle->GetFontRef();
    CDlgSelectFont dialog;
    // The dialog takes the size as one text, so "12" and "pt" go in as "12pt" and are split again
    // on the way out.
    dialog.SetFontData(font->GetFontName(), font->GetFontSize() + font->GetFontSizeUnits(), font->IsBold(),
                       font->IsItalic(), font->IsUnderline());
    if (dialog.DoModal() == IDOK) {
        QString face, size, number, unit;
        int bold = 0, italic = 0, underline = 0;
        dialog.GetFontData(face, size, bold, italic, underline);
        // The font belongs to the loaded button's style, so an accepted choice takes effect at
        // once, without Save. Cancelling skips this block and leaves the font as it was.
        font->SetFontFace(face);
        SplitFontSize(size, number, unit);
        font->SetFontSize(number, unit);
        font->SetBold(bold != 0);
        font->SetItalic(italic != 0);
        font->SetUnderline(underline != 0);
        ReportChange();
    }
    ShowFontText();
}
