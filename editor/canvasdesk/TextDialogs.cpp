/*
 * Builds and runs the property dialogs for headings, images, hyperlinks, text blocks and labels.
 * The shared base lays out the window in OnInitDialog and lets each dialog add its rows through
 * AddControls, so the fields exist only after that and Load must come later. Load copies the
 * element into the fields. Many edits then go straight to the element from GetFormElement or the
 * canvas object from GetEntity, followed by Redraw, while the image fields and the link address
 * wait for Save. A loading flag in the heading and text block dialogs keeps filling the fields
 * from counting as an edit.
 */
#include "TextDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "ColorButton.h"
#include "ColorObjects.h"
#include "ColorText.h"
#include "DlgSelectFont.h"
#include "DrawingHelpers.h"
#include "HTMLFont.h"
#include "HyperLink.h"
#include "ImageElement.h"
#include "ShapeObjects.h"
#include "TextBlock.h"
#include "TextBlockBox.h"
#include "TextObjects.h"
#include "Utils.h"
#include "XEdit.h"

namespace {
// Selects the entry whose item data is value; none when no entry has it.
void SelectAlignByData(QComboBox* combo, int value)
{
    // A missing value gives -1 from findData, which clears the selection. CPropsDlgHeading::Apply
    // tests for that index and then leaves the element's alignment alone.
    combo->setCurrentIndex(combo->findData(value));
}
} // namespace

// --- what the dialogs share ---

CTextElementDlg::CTextElementDlg(int templateId, const QString& caption, const QString& helpFile,
                                 IValidationErrorHandler* handler, QWidget* parent)
    : CFormElementPropertyDlg(templateId, handler, parent), m_caption(caption), m_helpFile(helpFile)
{
}

// Lays out the window from top to bottom: the dialog's own rows, a stretch that takes spare
// height, then the Close button. AddControls is virtual and runs here rather than in the
// constructor, where the derived dialog's version could not yet be reached.
void CTextElementDlg::OnInitDialog()
{
    setWindowTitle(m_caption);
    auto* body = new QVBoxLayout(this);
    AddControls(body);
    body->addStretch(1);
    auto* close = new QPushButton(QStringLiteral("&Close"), this);
    // Controls carry their numeric id as the object name, in decimal, so a control can be found by
    // id with findChild. The same holds for the fields the dialogs add.
    close->setObjectName(QString::number(IDOK));
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(close);
    body->addLayout(row);
    setMinimumWidth(340);
}

// Appends one row of label and field, the field taking the spare width. The row becomes the last
// item of body, and callers that put a button beside the field depend on that. The template is
// defined in this source file, so it can be used only here, through AddLineEdit and AddCombo.
template <class TField>
TField* CTextElementDlg::AddLabelledField(QVBoxLayout* body, int id, const QString& label)
{
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(label, this));
    auto* field = new TField(this);
    field->setObjectName(QString::number(id));
    row->addWidget(field, 1);
    body->addLayout(row);
    return field;
}

QLineEdit* CTextElementDlg::AddLineEdit(QVBoxLayout* body, int id, const QString& label)
{
    return AddLabelledField<QLineEdit>(body, id, label);
}

QComboBox* CTextElementDlg::AddCombo(QVBoxLayout* body, int id, const QString& label)
{
    return AddLabelledField<QComboBox>(body, id, label);
}

// --- heading, page title and page number ---

CPropsDlgHeading::CPropsDlgHeading(const QString& caption, QWidget* parent)
    : CTextElementDlg(IDD, caption.isEmpty() ? QStringLiteral("HeadingProperties") : caption,
                      QStringLiteral("propsdlg-heading.html"), nullptr, parent)
{
}

// The boxes are filled before the signals are connected, because adding the first entry to an
// empty box changes its index and would otherwise run Apply while the dialog is still being built.
void CPropsDlgHeading::AddControls(QVBoxLayout* body)
{
    auto* group = new QGroupBox(QStringLiteral("Heading"), this);
    auto* groupBody = new QVBoxLayout(group);
    m_text = new QLineEdit(group);
    m_text->setObjectName(QString::number(IDC_TEXT_EDIT));
    groupBody->addWidget(m_text);
    body->addWidget(group);
    m_horizAlign = AddCombo(body, IDC_TEXT_HORIZ_ALIGN, QStringLiteral("Horizontal Alignment:"));
    m_vertAlign = AddCombo(body, IDC_TEXT_VERT_ALIGN, QStringLiteral("Vertical Alignment:"));
    FillHorizAlignCombo(m_horizAlign);
    FillVertAlignCombo(m_vertAlign);
    // These three signals also fire when code changes the value, not only when the user does. That
    // is why Load has to raise m_loading around its own changes.
    connect(m_text, &QLineEdit::textChanged, this, [this] { Apply(true); });
    connect(m_horizAlign, &QComboBox::currentIndexChanged, this, [this] { Apply(true); });
    connect(m_vertAlign, &QComboBox::currentIndexChanged, this, [this] { Apply(true); });
}

// Needs both the element and its canvas object, since the text comes from the object and the
// alignments from the block. If either has another type, nothing is touched and the result is
// false.
bool CPropsDlgHeading::Load(CFormElement* element)
{
    auto* block = dynamic_cast<CTextBlock*>(element);
    auto* object = dynamic_cast<CVisualTextElement*>(GetEntity());
    if (!block || !object)
        return false;
    // Without the flag, setText would run Apply at once, while the alignment boxes still show
    // their earlier choice, and that choice would overwrite the block's real alignment before it
    // is read.
    m_loading = true;
    m_text->setText(object->GetLabelTextToEdit());
    SelectAlignByData(m_horizAlign, block->GetHorizAlign());
    SelectAlignByData(m_vertAlign, block->GetVerticalAlign());
    m_loading = false;
    return true;
}

// The edits are already in the element by now; this writes them once more without a redraw. It
// works on the dialog's own element and object, not on the arguments.
bool CPropsDlgHeading::Save(CFormElement*, CVisualFormElement*)
{
    Apply(false);
    return true;
}

// The single way from the fields to the element, shared by live edits, which redraw, and by Save,
// which does not. All three values are written each time, whichever field changed.
void CPropsDlgHeading::Apply(bool redraw)
{
    auto* block = dynamic_cast<CTextBlock*>(GetFormElement());
    auto* object = dynamic_cast<CVisualTextElement*>(GetEntity());
    if (m_loading || !block || !object)
        return;
    // An empty selection leaves the alignment as it was.
    if (m_horizAlign->currentIndex() >= 0)
        block->SetHorizAlign(CTextBlock::EHAlign(m_horizAlign->currentData().toInt()));
    if (m_vertAlign->currentIndex() >= 0)
        block->SetVerticalAlign(CTextBlock::EVAlign(m_vertAlign->currentData().toInt()));
    object->SaveLabelText(m_text->text());
    if (redraw)
        Redraw();
}

// --- image ---

CPropsDlgImage::CPropsDlgImage(IValidationErrorHandler* handler, QWidget* parent)
    : CTextElementDlg(IDD, QStringLiteral("Image Properties"), QStringLiteral("propsdlg-image.html"), handler,
                      parent)
{
}

void CPropsDlgImage::AddControls(QVBoxLayout* body)
{
    m_file = AddLineEdit(body, IDC_IMAGE_FILE, QStringLiteral("Image File:"));
    auto* browse = new QPushButton(QStringLiteral("..."), this);
    browse->setObjectName(QString::number(IDC_IMAGE_BROWSE));
    // A push button in a dialog is normally auto-default and would take over Enter when it has the
    // focus. With this off, Enter stays with Close, the default button.
    browse->setAutoDefault(false);
    // Reaches into the row that AddLineEdit has just appended, to put the button after the field.
    // This must directly follow that call: with another item added in between, the last item would
    // no longer be this row, and the cast would be wrong.
    static_cast<QHBoxLayout*>(body->itemAt(body->count() - 1)->layout())->addWidget(browse);
    connect(browse, &QPushButton::clicked, this, &CPropsDlgImage::OnBrowse);
    m_description = AddLineEdit(body, IDC_IMAGE_DESCRIPTION, QStringLiteral("Description:"));
}

bool CPropsDlgImage::Load(CFormElement* element)
{
    auto* image = dynamic_cast<CImageElement*>(element);
    if (!image)
        return false;
    m_file->setText(image->GetImageFile());
    m_description->setText(image->GetAltText());
    return true;
}

// File name and description reach the element only here, as no edit signal of the two fields is
// connected. Only a file picked with the browse button takes effect earlier.
bool CPropsDlgImage::Save(CFormElement* element, CVisualFormElement*)
{
    auto* image = dynamic_cast<CImageElement*>(element);
    if (!image)
        return false;
    image->SetImageFile(m_file->text());
    image->SetAltText(m_description->text());
    return true;
}

// Applies a picked file at once instead of waiting for Save. When BrowseForFile returns false, the
// element and the canvas stay as they are.
void CPropsDlgImage::OnBrowse()
{
    QString path;
    if (!CUtils::BrowseForFile(
            this, m_file,
            QStringLiteral("Image files(*.jpg,*.jpeg,*.gif,*.png,*.bmp)|*.jpg;*.jpeg;*.gif;*.png;*.bmp|All "
                           "Files(*.*)|*.*||"),
            QString(), QStringLiteral("Open the image"), &path))
        return;
    auto* image = dynamic_cast<CImageElement*>(GetFormElement());
    auto* object = dynamic_cast<CVisualImage*>(GetEntity());
    if (!image || !object)
        return;
    // The element gets the path first, because LoadImageW is not told which file to load. The
    // redraw comes last so that it follows the loading.
    image->SetImageFile(path);
    object->LoadImageW(1);
    Redraw();
}

// --- hyperlink ---

namespace {
// Shown in the address box in place of an empty address. Load puts it in and Save turns it back
// into an empty string, so opening and closing the dialog does not store a bare prefix as the
// link's address.
constexpr char kEmptyLinkAddress[] = "http://";

// The target index of the radio buttons (0 same page, 1 new window or tab,
// 2 popup) for the element's target type; the model reads any type but 1
// and 2 as the same page.
int TargetIndexOf(CDocModelHyperLink::ETargetType type)
{
    // The result is used as an index into m_targets, so it must stay within 0 to 2. Types 1 and 2
    // pass through unchanged; any other value, say 5, becomes 0.
    return type == CDocModelHyperLink::eNewWindow || type == CDocModelHyperLink::ePopupWindow ? int(type) : 0;
}

// The parent matters: radio buttons with the same parent exclude each other automatically. The
// three targets share one group box and the two link types another, so the two choices do not
// disturb each other.
QRadioButton* AddLinkRadio(QWidget* parent, QVBoxLayout* body, int id, const QString& text)
{
    auto* radio = new QRadioButton(text, parent);
    radio->setObjectName(QString::number(id));
    body->addWidget(radio);
    return radio;
}
} // namespace

CPropsDlgHyperLink::CPropsDlgHyperLink(QWidget* parent)
    : CTextElementDlg(IDD, QStringLiteral("Hyperlink Properties"), QString(), nullptr, parent)
{
}

CPropsDlgHyperLink::~CPropsDlgHyperLink() = default;

void CPropsDlgHyperLink::AddControls(QVBoxLayout* body)
{
    m_url = AddLineEdit(body, IDC_LINK_URL, QStringLiteral("URL:"));
    auto* paste = new QPushButton(QStringLiteral("Paste"), this);
    paste->setObjectName(QString::number(IDC_LINK_PASTE));
    paste->setAutoDefault(false);
    // A click leaves the keys and the selection in the address box, which
    // the paste then replaces; Tab still reaches the button.
    paste->setFocusPolicy(Qt::TabFocus);
    // As with the image's browse button, this relies on the address row still being the last item
    // of body.
    static_cast<QHBoxLayout*>(body->itemAt(body->count() - 1)->layout())->addWidget(paste);
    connect(paste, &QPushButton::clicked, m_url, &QLineEdit::paste);

    auto* typeGroup = new QGroupBox(QStringLiteral("Link Type"), this);
    auto* typeBody = new QVBoxLayout(typeGroup);
    auto* typeRow = new QHBoxLayout;
    m_textType = new QRadioButton(QStringLiteral("Text Link"), typeGroup);
    m_textType->setObjectName(QString::number(IDC_LINK_TEXT_TYPE));
    m_imageType = new QRadioButton(QStringLiteral("Image Link"), typeGroup);
    m_imageType->setObjectName(QString::number(IDC_LINK_IMAGE_TYPE));
    typeRow->addWidget(m_textType);
    typeRow->addWidget(m_imageType);
    typeRow->addStretch(1);
    typeBody->addLayout(typeRow);
    // Both panes fill the place; one shows at a time.
    auto* place = new QWidget(typeGroup);
    place->setObjectName(QString::number(IDC_LINK_PANE_PLACE));
    auto* placeBody = new QVBoxLayout(place);
    placeBody->setContentsMargins(0, 0, 0, 0);
    m_textPane = new CDlgEditLink(this, place);
    m_imagePane = new CDlgSelectImage(this, true, place);
    m_textPane->Create(place);
    m_imagePane->Create(place);
    placeBody->addWidget(m_textPane);
    placeBody->addWidget(m_imagePane);
    typeBody->addWidget(place);
    body->addWidget(typeGroup);
    // The type radios use clicked, which setChecked does not emit, so Load can set them without
    // writing to the element or redrawing.
    connect(m_textType, &QRadioButton::clicked, this, [this] {
        ApplyLinkType();
        Redraw();
    });
    // Switching to an image link changes the element and the visible pane at once, but the canvas
    // is redrawn only if a picture is already chosen. Until then it keeps showing what was last
    // drawn.
    connect(m_imageType, &QRadioButton::clicked, this, [this] {
        ApplyLinkType();
        if (!m_imagePane->GetImageFilePath().isEmpty())
            Redraw();
    });

    auto* targetGroup = new QGroupBox(QStringLiteral("Target window"), this);
    auto* targetBody = new QVBoxLayout(targetGroup);
    m_targets[0] =
        AddLinkRadio(targetGroup, targetBody, IDC_LINK_SAME_PAGE, QStringLiteral("Open in the same page"));
    m_targets[1] = AddLinkRadio(targetGroup, targetBody, IDC_LINK_NEW_WINDOW,
                                QStringLiteral("Open in a new window/tab"));
    m_targets[2] = AddLinkRadio(targetGroup, targetBody, IDC_LINK_POPUP, QStringLiteral("Open in a Popup"));
    auto* sizeRow = new QHBoxLayout;
    m_widthLabel = new QLabel(QStringLiteral("Width:"), targetGroup);
    m_widthLabel->setObjectName(QString::number(IDC_LINK_WIDTH_LABEL));
    m_width = new QLineEdit(targetGroup);
    m_width->setObjectName(QString::number(IDC_LINK_WIDTH));
    m_heightLabel = new QLabel(QStringLiteral("Height:"), targetGroup);
    m_heightLabel->setObjectName(QString::number(IDC_LINK_HEIGHT_LABEL));
    m_height = new QLineEdit(targetGroup);
    m_height->setObjectName(QString::number(IDC_LINK_HEIGHT));
    sizeRow->addWidget(m_widthLabel);
    sizeRow->addWidget(m_width);
    sizeRow->addWidget(m_heightLabel);
    sizeRow->addWidget(m_height);
    targetBody->addLayout(sizeRow);
    body->addWidget(targetGroup);
    for (QRadioButton* target : m_targets)
        connect(target, &QRadioButton::clicked, this, &CPropsDlgHyperLink::ShowPopupSize);
}

// Fills both panes whatever the link type is, so that the user can switch between them and find
// values in each. The radios and pane visibility are set directly, not through ApplyLinkType,
// which would also write the type to the element.
bool CPropsDlgHyperLink::Load(CFormElement* element)
{
    auto* link = dynamic_cast<CDocModelHyperLink*>(element);
    if (!link)
        return false;
    m_url->setText(link->GetURL().isEmpty() ? QString::fromLatin1(kEmptyLinkAddress) : link->GetURL());
    QString text;
    // A link has one text. It serves as the label in the text pane and as the alternative text in
    // the image pane.
    link->GetText(text);
    m_textPane->SetLabel(text);
    m_imagePane->SetImagePath(link->GetImageFilePath(), text);
    int width = 0;
    int height = 0;
    link->GetPopupSize(width, height);
    m_width->setText(QString::number(width));
    m_height->setText(QString::number(height));
    const bool textLink = link->GetLinkType() == CDocModelHyperLink::eTextLink;
    m_textType->setChecked(textLink);
    m_imageType->setChecked(!textLink);
    m_textPane->setVisible(textLink);
    m_imagePane->setVisible(!textLink);
    m_targets[TargetIndexOf(link->GetTargetType())]->setChecked(true);
    // Checking a radio from code emits no clicked signal, so the size fields have to be shown or
    // hidden by hand here to match the loaded target.
    ShowPopupSize();
    return true;
}

// Carries the chosen radio into the element and shows the matching pane. It has to run before
// SavePanes, which goes by the element's type and not by the radios.
void CPropsDlgHyperLink::ApplyLinkType()
{
    const bool textLink = m_textType->isChecked();
    if (auto* link = dynamic_cast<CDocModelHyperLink*>(GetFormElement()))
        link->SetLinkType(textLink ? CDocModelHyperLink::eTextLink : CDocModelHyperLink::eImageLink);
    m_textPane->setVisible(textLink);
    m_imagePane->setVisible(!textLink);
}

void CPropsDlgHyperLink::ShowPopupSize()
{
    const bool popup = m_targets[2]->isChecked();
    for (QWidget* widget : {static_cast<QWidget*>(m_widthLabel), static_cast<QWidget*>(m_width),
                            static_cast<QWidget*>(m_heightLabel), static_cast<QWidget*>(m_height)})
        widget->setVisible(popup);
}

// Writes only the pane that belongs to the element's current link type. Both panes end in the same
// SetText, so writing both would let the second replace the text of the first. For a text link the
// stored image path is left alone, and it is still there if the type is switched back.
void CPropsDlgHyperLink::SavePanes()
{
    auto* link = dynamic_cast<CDocModelHyperLink*>(GetFormElement());
    if (!link)
        return;
    if (link->GetLinkType() == CDocModelHyperLink::eTextLink) {
        link->SetText(m_textPane->GetLabel());
        return;
    }
    const QString path = m_imagePane->GetImageFilePath();
    // The picture is loaded again only when the path differs, so changes to the alternative text
    // alone do not cause a reload.
    if (path != link->GetImageFilePath()) {
        link->SetImageFilePath(path);
        if (auto* object = dynamic_cast<CVisualLink*>(GetEntity()))
            object->LoadImageW();
    }
    link->SetText(m_imagePane->GetAltText());
}

// Stores the visible pane first, then redraws, so the canvas shows the new values. The link type
// must already be in the element, which the radio handlers see to.
void CPropsDlgHyperLink::OnUpdate()
{
    SavePanes();
    Redraw();
}

// Brings the element's type in line with the radios before testing. A text link whose label is
// empty or only spaces is refused, and the focus goes to the text pane; for an image link the
// label is not examined.
bool CPropsDlgHyperLink::Validate()
{
    ApplyLinkType();
    if (m_textType->isChecked() && m_textPane->GetLabel().trimmed().isEmpty()) {
        CUtils::ShowErrorBox(QStringLiteral("Please enter the link text"));
        m_textPane->setFocus();
        return false;
    }
    return true;
}

bool CPropsDlgHyperLink::Save(CFormElement* element, CVisualFormElement*)
{
    auto* link = dynamic_cast<CDocModelHyperLink*>(element);
    if (!link)
        return false;
    const QString url = m_url->text().trimmed();
    link->SetURL(url == QLatin1String(kEmptyLinkAddress) ? QString() : url);
    // The order is needed: SavePanes picks its pane by the type that ApplyLinkType has just
    // stored. Both work on the dialog's own element, not on the argument.
    ApplyLinkType();
    SavePanes();
    // "Same page" keeps a type that already means it, so that an opening
    // without a change stays unrecorded.
    if (m_targets[1]->isChecked())
        link->SetTargetType(CDocModelHyperLink::eNewWindow);
    else if (m_targets[2]->isChecked())
        link->SetTargetType(CDocModelHyperLink::ePopupWindow);
    else if (TargetIndexOf(link->GetTargetType()) != 0)
        link->SetTargetType(CDocModelHyperLink::eSameWindow);
    // The size is stored for every target, not just the popup, so hidden values are kept. Text
    // that is not a whole number, or an empty field, gives 0.
    link->SetPopupSize(m_width->text().toInt(), m_height->text().toInt());
    return true;
}

// --- text block ---

namespace {
// The palette's button face as the colour buttons keep colours (red in the
// low byte).
quint32 ButtonFaceColorRef(const QWidget* widget)
{
    // Red goes into bits 0 to 7, green into 8 to 15 and blue into 16 to 23. A face of red 240,
    // green 128, blue 16 becomes 0x1080F0, the reverse of the byte order in QColor::rgb.
    const QColor face = widget->palette().button().color();
    return quint32(face.red()) | quint32(face.green()) << 8 | quint32(face.blue()) << 16;
}

// "12pt" as "12" and "pt"; a keyword or a percentage is all number.
void SplitFontSize(const QString& size, QString& number, QString& unit)
{
    // Counts the leading digits and points, and splits only if a letter follows directly. "1.5em"
    // gives 3, so "1.5" and "em". "120%" stops at a sign that is no letter, "medium" has no digits
    // and "12" has nothing after them, so each of these is returned whole with an empty unit.
    int digits = 0;
    while (digits < size.size() && (size[digits].isDigit() || size[digits] == QLatin1Char('.')))
        ++digits;
    const bool withUnit = digits > 0 && digits < size.size() && size[digits].isLetter();
    number = withUnit ? size.left(digits) : size;
    unit = withUnit ? size.mid(digits) : QString();
}
} // namespace

// Shared by the text block and label dialogs. It edits the style's own font in place and then
// refreshes the read-only font field. A null style does nothing, which lets callers pass on a
// failed lookup without a test of their own.
void BvnEditStyleFont(CTextStyle* style, CXEdit* font, CFormElementPropertyDlg* dialog)
{
    if (!style)
        return;
    CHTMLFont* own = style->GetFontRef();
    CDlgSelectFont fonts(nullptr);
    // The font dialog takes the size as one string, so number and unit are joined here, "12" and
    // "pt" to "12pt", and SplitFontSize takes them apart again afterwards.
    fonts.SetFontData(own->GetFontName(), own->GetFontSize() + own->GetFontSizeUnits(), own->IsBold(),
                      own->IsItalic(), own->IsUnderline());
    if (fonts.DoModal() == IDOK) {
        QString face;
        QString size;
        int bold = 0;
        int italic = 0;
        int underline = 0;
        fonts.GetFontData(face, size, bold, italic, underline);
        QString number;
        QString unit;
        SplitFontSize(size, number, unit);
        own->SetFontFace(face);
        own->SetFontSize(number, unit);
        own->SetBold(bold != 0);
        own->SetItalic(italic != 0);
        own->SetUnderline(underline != 0);
        dialog->Redraw();
    }
    // Runs after a cancel too, where the font is unchanged and the field simply shows the same
    // description again.
    font->setText(own->ToString());
}

CPropsDlgTextBlock::CPropsDlgTextBlock(QWidget* parent)
    : CTextElementDlg(IDD, QStringLiteral("Textblock properties"), QStringLiteral("propsdlg-textblock.html"),
                      nullptr, parent)
{
}

// Makes a pair of colour button and text field that follow each other. The button holds the value
// that counts: ApplyAll reads the buttons and never the texts. The new field is handed back
// through edit, the button as the result.
CColorButton* CPropsDlgTextBlock::AddColorRow(QVBoxLayout* body, int buttonId, int editId,
                                              const QString& label, CXEdit** edit)
{
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(label, this));
    row->addStretch(1);
    auto* button = new CColorButton(this);
    button->setObjectName(QString::number(buttonId));
    button->SetHoverPreview(false);
    row->addWidget(button);
    *edit = new CXEdit(this);
    (*edit)->setObjectName(QString::number(editId));
    (*edit)->setMaximumWidth(90);
    row->addWidget(*edit);
    body->addLayout(row);
    // A colour text sets the button when it is one; a chosen colour shows
    // as text. Either way every value is applied.
    CXEdit* hex = *edit;
    // The button must take the colour before ApplyAll reads it. While the text is not yet a valid
    // colour, the button keeps its last one and that is what gets applied. Only typing emits
    // textEdited, so the setText calls in Load and below do not come back here.
    connect(hex, &QLineEdit::textEdited, this, [this, button](const QString& text) {
        quint32 color = 0;
        if (HexStringToColor(text, color))
            button->SetColor(color);
        ApplyAll();
    });
    // The lambda captures the field's pointer by value; the parameter edit itself is gone when a
    // colour is chosen later.
    connect(button, &CColorButton::ColorChosen, this, [this, hex](quint32 color) {
        hex->setText(ColorToHexString(color));
        ApplyAll();
    });
    return button;
}

void CPropsDlgTextBlock::AddControls(QVBoxLayout* body)
{
    auto* group = new QGroupBox(QStringLiteral("Text block"), this);
    auto* groupBody = new QVBoxLayout(group);
    m_text = new CXMultiLineEdit(group);
    m_text->setObjectName(QString::number(IDC_TEXTBLOCK_TEXT));
    groupBody->addWidget(m_text);
    body->addWidget(group, 1);

    auto* fontRow = new QHBoxLayout;
    m_font = new CXEdit(this);
    m_font->setObjectName(QString::number(IDC_TEXT_FONT));
    m_font->setReadOnly(true);
    fontRow->addWidget(m_font, 1);
    auto* fontButton = new QPushButton(QStringLiteral("Font .."), this);
    fontButton->setObjectName(QString::number(IDC_TEXT_FONT_BUTTON));
    fontRow->addWidget(fontButton);
    body->addLayout(fontRow);

    m_bgColor = AddColorRow(body, IDC_TEXT_BG_COLOR, IDC_TEXTBLOCK_BG_HEX,
                            QStringLiteral("Background Color:"), &m_bgHex);
    m_bgColor->SetDefaultText(QStringLiteral("None"));
    m_bgColor->SetDefaultColor(ButtonFaceColorRef(this));
    m_textColor =
        AddColorRow(body, IDC_TEXT_COLOR, IDC_TEXTBLOCK_COLOR_HEX, QStringLiteral("Text Color:"), &m_textHex);
    m_borderColor = AddColorRow(body, IDC_TEXTBLOCK_BORDER_COLOR, IDC_TEXTBLOCK_BORDER_HEX,
                                QStringLiteral("Border Color:"), &m_borderHex);
    m_thickness = AddLineEdit(body, IDC_TEXTBLOCK_THICKNESS, QStringLiteral("Border thickness:"));
    m_scrollbar = new QCheckBox(QStringLiteral("Show scrollbar if text overflows"), this);
    m_scrollbar->setObjectName(QString::number(IDC_TEXTBLOCK_SCROLLBAR));
    body->addWidget(m_scrollbar);
    m_horizAlign = AddCombo(body, IDC_TEXT_HORIZ_ALIGN, QStringLiteral("Horizontal Alignment:"));
    m_vertAlign = AddCombo(body, IDC_TEXT_VERT_ALIGN, QStringLiteral("Vertical Alignment:"));
    FillHorizAlignCombo(m_horizAlign);
    FillVertAlignCombo(m_vertAlign);

    // QPlainTextEdit has no signal for user edits alone, and textChanged also fires when Load
    // fills the field, hence the test. The connections below use textEdited, clicked and
    // activated, which only the user's actions emit.
    connect(m_text, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_loading)
            ApplyAll();
    });
    connect(m_thickness, &QLineEdit::textEdited, this, [this] { ApplyAll(); });
    connect(m_scrollbar, &QCheckBox::clicked, this, [this] { ApplyAll(); });
    connect(m_horizAlign, &QComboBox::activated, this, [this] { ApplyAll(); });
    connect(m_vertAlign, &QComboBox::activated, this, [this] { ApplyAll(); });
    connect(fontButton, &QPushButton::clicked, this, &CPropsDlgTextBlock::OnFont);
}

// Both the box type and its text style are required; without either the result is false and no
// field is changed.
bool CPropsDlgTextBlock::Load(CFormElement* element)
{
    auto* block = dynamic_cast<CTextBlockBox*>(element);
    CTextStyle* style = block ? block->GetTextStyle() : nullptr;
    if (!style)
        return false;
    QString text;
    block->GetText(text);
    // Setting the text emits textChanged. Without the flag ApplyAll would then run with the
    // colours, alignments and thickness not yet loaded and write those over the block's own
    // values.
    m_loading = true;
    m_text->SetMultiLineText(text);
    m_font->setText(style->GetFont()->ToString());
    m_textColor->SetColor(style->GetTextColor()->GetColor());
    m_bgColor->SetColor(style->GetBgColor()->GetColor());
    m_borderColor->SetColor(block->GetBorderColor()->GetColor());
    m_horizAlign->setCurrentIndex(m_horizAlign->findData(int(block->GetHorizAlign())));
    m_vertAlign->setCurrentIndex(m_vertAlign->findData(int(block->GetVerticalAlign())));
    m_scrollbar->setChecked(block->IsShowScrollbar());
    m_thickness->setText(QString::number(block->GetBorder()));
    // The hex texts are taken from the buttons, not from the block, so that the two halves of each
    // pair start out equal.
    m_textHex->setText(ColorToHexString(m_textColor->GetColor()));
    m_bgHex->setText(ColorToHexString(m_bgColor->GetColor()));
    m_borderHex->setText(ColorToHexString(m_borderColor->GetColor()));
    m_loading = false;
    return true;
}

// Writes all fields on every change instead of only the edited one, so every field must hold a
// loaded value before the first call. While Load is running, or without a style, it does nothing.
void CPropsDlgTextBlock::ApplyAll()
{
    auto* block = dynamic_cast<CTextBlockBox*>(GetFormElement());
    CTextStyle* style = block ? block->GetTextStyle() : nullptr;
    if (m_loading || !style)
        return;
    block->SetHorizAlign(CTextBlock::EHAlign(m_horizAlign->currentData().toInt()));
    block->SetVerticalAlign(CTextBlock::EVAlign(m_vertAlign->currentData().toInt()));
    // The editor's line breaks are turned into Windows line ends before the text is stored in the
    // block.
    block->SetText(CXEdit::ToWindowsLineEnds(m_text->GetMultiLineText()));
    // Any apply marks the font as the block's own rather than inherited, even if the change was to
    // another field.
    style->GetFontRef()->SetIsInherit(false);
    style->GetModifiableTextColor()->SetColor(m_textColor->GetColor());
    style->GetModifiableBgColor()->SetColor(m_bgColor->GetColor());
    block->GetBorderColor()->SetColor(m_borderColor->GetColor());
    block->EnableScrollbar(m_scrollbar->isChecked());
    // An empty or non-numeric thickness counts as 0, which can happen for a moment while the user
    // retypes the number.
    block->SetBorder(m_thickness->text().toInt());
    Redraw();
}

void CPropsDlgTextBlock::OnFont()
{
    auto* block = dynamic_cast<CTextBlockBox*>(GetFormElement());
    BvnEditStyleFont(block ? block->GetTextStyle() : nullptr, m_font, this);
}

bool CPropsDlgTextBlock::Save(CFormElement*, CVisualFormElement*)
{
    ApplyAll();
    return true;
}

// --- label ---

CPropsDlgLabel::CPropsDlgLabel(QWidget* parent)
    : CTextElementDlg(IDD, QStringLiteral("Label Properties"), QStringLiteral("propsdlg-label.html"), nullptr,
                      parent)
{
}

// Looks the style up afresh at each use instead of keeping a pointer. The result is null if the
// element is no text block, and callers have to allow for that.
CTextStyle* CPropsDlgLabel::GetStyle()
{
    auto* block = dynamic_cast<CTextBlock*>(GetFormElement());
    return block ? block->GetTextStyle() : nullptr;
}

// Unlike the text block dialog, each control here writes just its own value, apart from the two
// alignment boxes, which share OnAlignment. The text goes through the canvas object, while
// colours, font and alignment go to the element.
void CPropsDlgLabel::AddControls(QVBoxLayout* body)
{
    auto* group = new QGroupBox(QStringLiteral("Label Text"), this);
    auto* groupBody = new QVBoxLayout(group);
    m_text = new QLineEdit(group);
    m_text->setObjectName(QString::number(IDC_TEXT_EDIT));
    groupBody->addWidget(m_text);
    body->addWidget(group);

    auto* fontRow = new QHBoxLayout;
    m_font = new CXEdit(this);
    m_font->setObjectName(QString::number(IDC_TEXT_FONT));
    m_font->setReadOnly(true);
    fontRow->addWidget(m_font, 1);
    auto* fontButton = new QPushButton(QStringLiteral("Font .."), this);
    fontButton->setObjectName(QString::number(IDC_TEXT_FONT_BUTTON));
    fontRow->addWidget(fontButton);
    body->addLayout(fontRow);

    const auto addColor = [&](int id, const QString& label) {
        auto* row = new QHBoxLayout;
        row->addWidget(new QLabel(label, this));
        row->addStretch(1);
        auto* button = new CColorButton(this);
        button->setObjectName(QString::number(id));
        button->SetHoverPreview(false);
        row->addWidget(button);
        body->addLayout(row);
        return button;
    };
    m_bgColor = addColor(IDC_TEXT_BG_COLOR, QStringLiteral("Background Color:"));
    m_bgColor->SetDefaultText(QStringLiteral("None"));
    m_bgColor->SetDefaultColor(ButtonFaceColorRef(this));
    m_textColor = addColor(IDC_TEXT_COLOR, QStringLiteral("Text Color:"));
    m_horizAlign = AddCombo(body, IDC_TEXT_HORIZ_ALIGN, QStringLiteral("Horizontal Alignment:"));
    // The entries carry no item data, so their order is part of the contract: Load turns a value
    // into a position by subtracting 1. A new order here must also be made in OnAlignment's lists.
    m_horizAlign->addItems({QStringLiteral("Left"), QStringLiteral("Right"), QStringLiteral("Center")});
    m_vertAlign = AddCombo(body, IDC_TEXT_VERT_ALIGN, QStringLiteral("Vertical Alignment:"));
    m_vertAlign->addItems({QStringLiteral("Top"), QStringLiteral("Bottom"), QStringLiteral("Middle")});

    connect(m_text, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (auto* label = dynamic_cast<CVisualLabel*>(GetEntity())) {
            label->SetLabelText(text);
            Redraw();
        }
    });
    connect(m_textColor, &CColorButton::ColorChosen, this, [this](quint32 color) {
        if (CTextStyle* style = GetStyle()) {
            style->GetModifiableTextColor()->SetColor(color);
            Redraw();
        }
    });
    connect(m_bgColor, &CColorButton::ColorChosen, this, [this](quint32 color) {
        if (CTextStyle* style = GetStyle()) {
            style->GetModifiableBgColor()->SetColor(color);
            Redraw();
        }
    });
    connect(m_horizAlign, &QComboBox::activated, this, &CPropsDlgLabel::OnAlignment);
    connect(m_vertAlign, &QComboBox::activated, this, &CPropsDlgLabel::OnAlignment);
    connect(fontButton, &QPushButton::clicked, this, [this] { BvnEditStyleFont(GetStyle(), m_font, this); });
}

void CPropsDlgLabel::OnAlignment()
{
    auto* block = dynamic_cast<CTextBlock*>(GetFormElement());
    if (!block)
        return;
    // The texts give the values 1, 2, 3 in the order the boxes list them.
    const int horiz = QStringList({"Left", "Right", "Center"}).indexOf(m_horizAlign->currentText()) + 1;
    const int vert = QStringList({"Top", "Bottom", "Middle"}).indexOf(m_vertAlign->currentText()) + 1;
    // With nothing selected, currentText is empty, indexOf gives -1 and the sum is 0, so that
    // direction keeps its stored value. "Center" is at position 2 and gives 3. Changing one box
    // therefore leaves an unselected other box without effect.
    if (horiz > 0)
        block->SetHorizAlign(CTextBlock::EHAlign(horiz));
    if (vert > 0)
        block->SetVerticalAlign(CTextBlock::EVAlign(vert));
    Redraw();
}

// No loading flag is needed for the text and the alignments, because textEdited and activated stay
// silent when code sets the values. All lookups are checked before the first field is filled.
bool CPropsDlgLabel::Load(CFormElement* element)
{
    auto* block = dynamic_cast<CTextBlock*>(element);
    auto* label = dynamic_cast<CVisualLabel*>(GetEntity());
    CTextStyle* style = block ? block->GetTextStyle() : nullptr;
    if (!label || !style)
        return false;
    m_text->setText(label->GetLabelText());
    m_font->setText(style->GetFont()->ToString());
    m_textColor->SetColor(style->GetTextColor()->GetColor());
    m_bgColor->SetColor(style->GetBgColor()->GetColor());
    const int horiz = int(block->GetHorizAlign());
    const int vert = int(block->GetVerticalAlign());
    // Values 1 to 3 become positions 0 to 2, so 3 selects "Center". Anything else, such as 0,
    // clears the box, and OnAlignment then leaves that value untouched until the user picks an
    // entry.
    m_horizAlign->setCurrentIndex(horiz >= 1 && horiz <= 3 ? horiz - 1 : -1);
    m_vertAlign->setCurrentIndex(vert >= 1 && vert <= 3 ? vert - 1 : -1);
    return true;
}
