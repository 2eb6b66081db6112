/*
 * Builds the property pages and dialogs for boxes, custom widgets, field labels, progress boxes
 * and the save-and-close button. An element page makes its controls in OnInitDialog; its Load and
 * Save cast the element to the type they edit and leave other types alone. The box, label and
 * progress pages also call ApplyChange during editing, while the custom widget pages do not. The
 * label page proposes a field from the positions on the form when none is stored. The save
 * button's message page works on the form data instead, reading when shown and writing when
 * hidden.
 */
#include "ElementPropertyPages.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cstdlib>

#include "DlgAddButton.h"
#include "DlgFindField.h"
#include "FieldLabel.h"
#include "FormComponent.h"
#include "FormData.h"
#include "FormElementContainer.h"
#include "FormPages.h"
#include "FormSecurity.h"
#include "IValidationErrorHandler.h"
#include "PageElements.h"
#include "PromptService.h"
#include "QletButton.h"
#include "StylePropertyPages.h"
#include "Utils.h"
#include "VisualElements.h"
#include "XEdit.h"
#include "TextBoxKeys.h"

namespace {
// Text under or beside a control, greyed as a hint.
void AddPageHint(QBoxLayout* layout, QWidget* parent, const QString& hint)
{
    auto* label = new QLabel(hint, parent);
    // Lets a long hint break into lines instead of forcing the page to its full width.
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: #555"));
    layout->addWidget(label);
}

// Works for single-line and multi-line edits alike, as it needs just a parent constructor and an
// object name. The name is the control id in decimal.
template <class TEdit> TEdit* NewPageEdit(QWidget* parent, int id)
{
    auto* edit = new TEdit(parent);
    edit->setObjectName(QString::number(id));
    return edit;
}

// A row of a caption and a control.
void AddCaptionRow(QVBoxLayout* layout, QWidget* parent, const QString& caption, QWidget* control)
{
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(caption, parent));
    // The stretch factor gives the row's spare width to the control, so the caption keeps its
    // natural size.
    row->addWidget(control, 1);
    layout->addLayout(row);
}

// A group of three radio buttons, their indexes 0 to 2 in the order given.
QButtonGroup* AddAlignmentRow(QGridLayout* grid, int row, QWidget* parent, const QString& caption,
                              const std::array<std::pair<int, const char*>, 3>& buttons)
{
    grid->addWidget(new QLabel(caption, parent), row, 0);
    // Radio buttons under one parent exclude each other by default. Since both alignment rows
    // share the page as parent, a group for each row is what allows one horizontal and one
    // vertical choice at the same time.
    auto* group = new QButtonGroup(parent);
    for (int i = 0; i < 3; ++i) {
        auto* radio = new QRadioButton(QString::fromLatin1(buttons[size_t(i)].second), parent);
        radio->setObjectName(QString::number(buttons[size_t(i)].first));
        // The explicit id makes checkedId return the position in the row, which AlignmentOfIndex
        // expects. Without it Qt would assign negative ids of its own.
        group->addButton(radio, i);
        grid->addWidget(radio, row, i + 1);
    }
    return group;
}

// The radio index of an alignment (1 left/top, 3 centre/middle, 2
// right/bottom); -1 for any other value.
int AlignmentIndex(int alignment)
{
    switch (alignment) {
    case 1:
        return 0;
    case 3:
        return 1;
    case 2:
        return 2;
    default:
        return -1;
    }
}

// The reverse of AlignmentIndex. The buttons stand in the order left, centre, right while the
// stored values are 1, 3, 2, so index 1 gives 3 and index 2 gives 2. An index outside 0 to 2 falls
// back to 1, left or top.
int AlignmentOfIndex(int index)
{
    static const int alignments[] = {1, 3, 2};
    return index >= 0 && index < 3 ? alignments[index] : 1;
}

// The first entry of the label's field list, meaning that no field is chosen. Code that looks for
// a real field starts at entry 1.
const QString kSelectEntry = QStringLiteral("===Select===");
} // namespace

// --- box: general ---

CPageBoxGeneral::CPageBoxGeneral(CFormData* document)
    : CPropsPageBase(IDD_PAGE_BOX_GENERAL, QStringLiteral("General"), QSize(320, 120), document, nullptr)
{
}

void CPageBoxGeneral::OnInitDialog()
{
    auto* layout = new QVBoxLayout(this);
    m_pTitle = NewPageEdit<CXEdit>(this, IDC_BOX_TITLE);
    AddCaptionRow(layout, this, QStringLiteral("Title :"), m_pTitle);
    AddPageHint(
        layout, this,
        QStringLiteral("Title is displayed on the top left corner of the box; can be used to group a set of "
                       "form elements"));
    layout->addStretch(1);
    // Each change of the text is applied at once, without waiting for the dialog to close.
    connect(m_pTitle, &QLineEdit::textChanged, this, [this] { ApplyChange(); });
}

// An element that is not a box, or a page whose controls do not exist yet, is passed over and
// still counts as loaded.
bool CPageBoxGeneral::Load(CFormElement* element)
{
    if (auto* box = dynamic_cast<CBoxElement*>(element); box && m_pTitle)
        m_pTitle->SetMultiLineText(box->GetTitle());
    return true;
}

bool CPageBoxGeneral::Save(CFormElement* element)
{
    if (auto* box = dynamic_cast<CBoxElement*>(element); box && m_pTitle)
        box->SetTitle(m_pTitle->GetMultiLineText());
    return true;
}

// --- custom widget: HTML ---

CPageCustomHTML::CPageCustomHTML(CFormData* document, IValidationErrorHandler* handler)
    : CPropsPageBase(IDD_PAGE_CUSTOM_HTML, QStringLiteral("Custom HTML Code"), QSize(380, 300), document,
                     handler)
{
}

void CPageCustomHTML::OnInitDialog()
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Custom HTML Code:"), this));
    m_pHTML = NewPageEdit<CXMultiLineEdit>(this, IDC_CUSTOM_HTML);
    BvnCtrlTabLeavesTextBox(m_pHTML);
    layout->addWidget(m_pHTML, 1);
    m_pName = NewPageEdit<CXEdit>(this, IDC_CUSTOM_NAME);
    AddCaptionRow(layout, this, QStringLiteral("Name:"), m_pName);
    AddPageHint(
        layout, this,
        QStringLiteral("If the custom code above has any input element that you want to use in the later "
                       "steps ( like, Form to Email, Save to DB ) then enter the name of that input element "
                       "here."));
}

// Testing m_pHTML is enough for both edits, because OnInitDialog makes them together.
bool CPageCustomHTML::Load(CFormElement* element)
{
    auto* widget = dynamic_cast<CCustomFormWidget*>(element);
    if (!widget || !m_pHTML)
        return true;
    m_pHTML->SetMultiLineText(widget->GetHTMLCode());
    m_pName->SetMultiLineText(widget->GetName());
    return true;
}

bool CPageCustomHTML::Save(CFormElement* element)
{
    auto* widget = dynamic_cast<CCustomFormWidget*>(element);
    if (!widget || !m_pHTML)
        return true;
    widget->SetHTML(m_pHTML->GetMultiLineText());
    // The name is written only after the checker has accepted it, so a refusal leaves the widget's
    // old name in place.
    const QString name = m_pName->GetMultiLineText();
    IValidationErrorHandler* checker = GetErrorHandler();
    if (!checker || !checker->ValidateElementName(name, m_pName, widget))
        return false;
    widget->SetName(name);
    return true;
}

// Passes when the page has no controls or no handler is given. The element goes along with the
// name and the edit, so the checker knows whose name it is judging. The comparison turns its
// numeric answer into a bool.
bool CPageCustomHTML::Validate(IValidationErrorHandler* handler)
{
    if (!IsCreated() || !handler)
        return true;
    return handler->ValidateElementName(m_pName->GetMultiLineText(), m_pName, GetElement()) != 0;
}

// --- custom widget: script and style ---

CPageCustomScript::CPageCustomScript(CFormData* document)
    : CPropsPageBase(IDD_PAGE_CUSTOM_SCRIPT, QStringLiteral("Script/Style "), QSize(380, 300), document,
                     nullptr)
{
}

void CPageCustomScript::OnInitDialog()
{
    auto* layout = new QVBoxLayout(this);
    // Builds a caption, a path edit and a browse button, and returns the edit for Load and Save.
    // The two files differ only in the arguments given here.
    auto addFile = [this, layout](const QString& caption, int editId, int browseId, const QString& browseText,
                                  const QString& filter, const QString& key, const QString& title) {
        layout->addWidget(new QLabel(caption, this));
        auto* edit = NewPageEdit<CXEdit>(this, editId);
        auto* browse = new QPushButton(browseText, this);
        browse->setObjectName(QString::number(browseId));
        // Push buttons in a dialog are automatic defaults, so without this Enter in an edit could
        // open the file browser.
        browse->setAutoDefault(false);
        auto* row = new QHBoxLayout;
        row->addWidget(edit, 1);
        row->addWidget(browse);
        layout->addLayout(row);
        // Captures by value because the click comes long after addFile's arguments have gone. The
        // edit itself belongs to the page and lives as long as the connection does.
        connect(browse, &QPushButton::clicked, this, [this, edit, filter, key, title] {
            CUtils::BrowseForFile(this, edit, filter, key, title, nullptr);
        });
        return edit;
    };
    m_pScript = addFile(QStringLiteral("Javascript File for the custom widget "), IDC_CUSTOM_JS_FILE,
                        IDC_CUSTOM_JS_BROWSE, QStringLiteral("Browse ..."),
                        QStringLiteral("Javascript Files (*.js)|*.js||"), QStringLiteral("LastJSFile"),
                        QStringLiteral("Select Javascript File"));
    m_pStyleSheet = addFile(QStringLiteral("Style sheet (.css file) for the custom widget"),
                            IDC_CUSTOM_CSS_FILE, IDC_CUSTOM_CSS_BROWSE, QStringLiteral("Browse..."),
                            QStringLiteral("Stylesheet Files (*.css)|*.css||"), QStringLiteral("LastCSSFile"),
                            QStringLiteral("Select CSS File"));
    layout->addWidget(
        new QLabel(QStringLiteral("Javascript initialization code ( to run on page load ):"), this));
    m_pInitCode = NewPageEdit<CXMultiLineEdit>(this, IDC_CUSTOM_INIT_CODE);
    BvnCtrlTabLeavesTextBox(m_pInitCode);
    layout->addWidget(m_pInitCode, 1);
}

bool CPageCustomScript::Load(CFormElement* element)
{
    auto* widget = dynamic_cast<CCustomFormWidget*>(element);
    if (!widget || !m_pScript)
        return true;
    m_pScript->SetMultiLineText(widget->GetJSFilePath());
    m_pStyleSheet->SetMultiLineText(widget->GetCSSPath());
    m_pInitCode->SetMultiLineText(widget->GetJSInitCode());
    return true;
}

// The three values go to the widget in one call, so an edit left empty stores an empty value
// instead of keeping the old one.
bool CPageCustomScript::Save(CFormElement* element)
{
    auto* widget = dynamic_cast<CCustomFormWidget*>(element);
    if (widget && m_pScript)
        widget->SetScript(m_pScript->GetMultiLineText(), m_pStyleSheet->GetMultiLineText(),
                          m_pInitCode->GetMultiLineText());
    return true;
}

// --- field label: general ---

CPageLabelGeneral::CPageLabelGeneral(CFormData* document)
    : CPropsPageBase(IDD_PAGE_LABEL_GENERAL, QStringLiteral("Label: General"), QSize(360, 300), document,
                     nullptr)
{
}

void CPageLabelGeneral::OnInitDialog()
{
    auto* layout = new QVBoxLayout(this);
    auto* textGroup = new QGroupBox(QStringLiteral("Label Text"), this);
    auto* textLayout = new QVBoxLayout(textGroup);
    m_pText = NewPageEdit<CXMultiLineEdit>(textGroup, IDC_LABEL_TEXT);
    textLayout->addWidget(m_pText);
    layout->addWidget(textGroup, 1);

    m_pLabelFor = new QComboBox(this);
    m_pLabelFor->setObjectName(QString::number(IDC_LABEL_FOR));
    auto* find = new CQletButton(QStringLiteral("Find..."), this);
    find->setObjectName(QString::number(IDC_LABEL_FIND));
    find->setAutoDefault(false);
    find->SetIconResource(IDI_LABEL_FIND, 16, 16);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Label for:"), this));
    row->addWidget(m_pLabelFor, 1);
    row->addWidget(find);
    layout->addLayout(row);
    AddPageHint(layout, this, QStringLiteral("( Choose the input element this label is for )"));

    auto* grid = new QGridLayout;
    // The order of the buttons here fixes the indexes 0, 1, 2 that AlignmentIndex and
    // AlignmentOfIndex translate. Reordering them means changing both functions.
    m_pHorizontal = AddAlignmentRow(
        grid, 0, this, QStringLiteral("Horizontal Alignment:"),
        {{{IDC_LABEL_LEFT, "Left"}, {IDC_LABEL_CENTER, "Center"}, {IDC_LABEL_RIGHT, "Right"}}});
    m_pVertical = AddAlignmentRow(
        grid, 1, this, QStringLiteral("Vertical Alignment:"),
        {{{IDC_LABEL_TOP, "Top"}, {IDC_LABEL_MIDDLE, "Middle"}, {IDC_LABEL_BOTTOM, "Bottom"}}});
    layout->addLayout(grid);

    connect(m_pText, &QPlainTextEdit::textChanged, this, [this] { ApplyChange(); });
    // idClicked reports the user's clicks and not setChecked, so showing the stored alignment in
    // Load does not apply a change.
    connect(m_pHorizontal, &QButtonGroup::idClicked, this, [this] { ApplyChange(); });
    connect(m_pVertical, &QButtonGroup::idClicked, this, [this] { ApplyChange(); });
    connect(find, &QPushButton::clicked, this, &CPageLabelGeneral::OnFind);
    // Chosen by the user, even the item shown: that one is stored.
    connect(m_pLabelFor, &QComboBox::activated, this, [this] { m_bLabelForChosen = true; });
}

// Lists the fields a label can belong to, in container order and paired with their container
// index. Only elements on the label's own page count; a document without a page container skips
// that test. File uploads are asked for by type, so they are included whatever IsField says of
// them. Both the combo box and the guess use this list, so a guessed name is also one that can be
// selected.
QList<QPair<int, CFormElement*>> CPageLabelGeneral::Candidates(CFormElement* label)
{
    QList<QPair<int, CFormElement*>> candidates;
    CFormData* document = GetFormData();
    if (!document)
        return candidates;
    CFormElementContainer* container = document->GetElementContainer();
    CFormPageContainer* pages = document->GetPageContainer();
    const int labelPage = pages ? pages->GetPageOfElement(label) : -1;
    for (int i = 0; i < container->GetElementCount(); ++i) {
        CFormElement* element = container->GetElementAt(i);
        if (pages && pages->GetPageOfElement(element) != labelPage)
            continue;
        if (element->IsField() || element->GetElementType() == eFileUpload)
            candidates.append({i, element});
    }
    return candidates;
}

// Rebuilds the list on each Load. The container index is kept as item data; the "===Select==="
// entry carries none.
void CPageLabelGeneral::FillLabelForList(CFormElement* label)
{
    m_pLabelFor->clear();
    for (const auto& [index, element] : Candidates(label))
        m_pLabelFor->addItem(element->GetName(), index);
    m_pLabelFor->insertItem(0, kSelectEntry);
    // The first field added to an empty combo box becomes current and moves to entry 1 when the
    // select entry is put before it. This returns the selection to "no field".
    m_pLabelFor->setCurrentIndex(0);
}

// Guesses the field from the geometry, in two passes, and returns the first match in container
// order, not the nearest. Because the passes run one after the other, a field beside the label
// wins over one below it even if it comes later in the container. No match gives an empty name.
QString CPageLabelGeneral::GuessLabelFor(CFormElement* label)
{
    if (!GetFormData() || !GetFormData()->GetPageContainer())
        return QString();
    const CRect l = label->GetElementRect().GetRect();
    const QList<QPair<int, CFormElement*>> candidates = Candidates(label);
    // First pass: a field just right of the label on about the same line. With a label whose right
    // is 90 and top is 20, a field at left 96 and top 26 matches, as 6 is under 10 and 6 is under
    // 15; at left 100 the distance is 10 and it no longer does.
    for (const auto& [index, element] : candidates) {
        const CRect c = element->GetElementRect().GetRect();
        if (std::abs(c.left - l.right) < 10 && std::abs(c.top - l.top) < 15)
            return element->GetName();
    }
    // Second pass: a field just under the label and roughly flush with its left side. With a label
    // whose bottom is 40 and left is 10, a field at top 45 and left 12 matches, the distances
    // being 5 and 2.
    for (const auto& [index, element] : candidates) {
        const CRect c = element->GetElementRect().GetRect();
        if (std::abs(c.top - l.bottom) < 10 && std::abs(c.left - l.left) < 20)
            return element->GetName();
    }
    return QString();
}

// Selects the first field with exactly this name, case included. When none fits it returns false
// and leaves the selection alone, which is how "===Select===" stays current after an unsuccessful
// guess.
bool CPageLabelGeneral::SelectName(const QString& name)
{
    for (int i = 1; i < m_pLabelFor->count(); ++i) {
        if (m_pLabelFor->itemText(i) == name) {
            m_pLabelFor->setCurrentIndex(i);
            return true;
        }
    }
    return false;
}

bool CPageLabelGeneral::Load(CFormElement* element)
{
    auto* label = dynamic_cast<CFieldLabel*>(element);
    if (!label || !m_pText)
        return true;
    QString text;
    label->GetText(text);
    m_pText->SetMultiLineText(text);
    FillLabelForList(label);
    // A stored name can miss the list, for instance when its field is on another page. That case
    // is treated like an empty name and a guess is shown instead.
    const QString wanted = label->GetLabelFor();
    if (wanted.isEmpty() || !SelectName(wanted))
        SelectName(GuessLabelFor(label));
    // Taken after the guess, so that Save can tell a proposal from a choice. If the guess selects
    // entry 2 and the user leaves it there, the index still equals 2, the flag is false and the
    // label's stored name is not touched.
    m_nLoadedLabelFor = m_pLabelFor->currentIndex();
    m_bLabelForChosen = false;
    // An alignment value without a button, any but 1, 2 or 3, leaves the index as it was, so the
    // button lookup below still gets a valid id.
    if (const int index = AlignmentIndex(label->GetHorizAlign()); index >= 0)
        m_nHorizontal = index;
    if (const int index = AlignmentIndex(label->GetVerticalAlign()); index >= 0)
        m_nVertical = index;
    m_pHorizontal->button(m_nHorizontal)->setChecked(true);
    m_pVertical->button(m_nVertical)->setChecked(true);
    return true;
}

// Selecting "===Select===" on purpose stores an empty name, which detaches the label from its
// field. The text and both alignments are written on every save; only the field name depends on
// whether it was chosen.
bool CPageLabelGeneral::Save(CFormElement* element)
{
    auto* label = dynamic_cast<CFieldLabel*>(element);
    if (!label || !m_pText)
        return true;
    label->SetText(m_pText->GetMultiLineText());
    // A guess shown and left as it is stays a guess: the label keeps what it
    // had, and the generated page with it.
    if (m_bLabelForChosen || m_pLabelFor->currentIndex() != m_nLoadedLabelFor)
        label->SetLabelFor(m_pLabelFor->currentIndex() > 0 ? m_pLabelFor->currentText() : QString());
    // checkedId is -1 when no button is checked; the index held from before then stays in use.
    if (m_pHorizontal->checkedId() >= 0)
        m_nHorizontal = m_pHorizontal->checkedId();
    if (m_pVertical->checkedId() >= 0)
        m_nVertical = m_pVertical->checkedId();
    // The casts rely on the text block's alignment enums using the same numbers, 1 to 3, as
    // AlignmentOfIndex returns.
    label->SetHorizAlign(CTextBlock::EHAlign(AlignmentOfIndex(m_nHorizontal)));
    label->SetVerticalAlign(CTextBlock::EVAlign(AlignmentOfIndex(m_nVertical)));
    return true;
}

// The finder is given the whole container, while the combo box holds fields of the label's page
// only. A field from elsewhere is therefore not selected, and the current entry stays.
void CPageLabelGeneral::OnFind()
{
    if (!GetFormData())
        return;
    CDlgFindField finder(GetFormData()->GetElementContainer());
    if (finder.DoModal() != IDOK)
        return;
    // Selecting from code sends no activated signal, so the flag has to be raised here, even if
    // the found field is the one already shown. A failed selection keeps a choice made earlier
    // instead of cancelling it.
    if (CFormElement* chosen = finder.GetSelectedElement())
        m_bLabelForChosen = SelectName(chosen->GetName()) || m_bLabelForChosen;
}

// --- progress box: general ---

CPageProgressGeneral::CPageProgressGeneral(CFormData* document)
    : CPropsPageBase(IDD_PAGE_PROGRESS_GENERAL, QStringLiteral("General"), QSize(320, 120), document, nullptr)
{
}

void CPageProgressGeneral::OnInitDialog()
{
    auto* layout = new QVBoxLayout(this);
    m_pText = NewPageEdit<CXEdit>(this, IDC_PROGRESS_TEXT);
    AddCaptionRow(layout, this, QStringLiteral("Text:"), m_pText);
    AddPageHint(layout, this, QStringLiteral("The text inside the progress box"));
    layout->addStretch(1);
    connect(m_pText, &QLineEdit::textChanged, this, [this] { ApplyChange(); });
}

// The single-line edit holds the box's caption. Other element types are left out and still report
// success.
bool CPageProgressGeneral::Load(CFormElement* element)
{
    if (auto* box = dynamic_cast<CPageProgressBox*>(element); box && m_pText)
        m_pText->SetMultiLineText(box->GetCaption());
    return true;
}

bool CPageProgressGeneral::Save(CFormElement* element)
{
    if (auto* box = dynamic_cast<CPageProgressBox*>(element); box && m_pText)
        box->SetCaption(m_pText->GetMultiLineText());
    return true;
}

// --- save messages ---

CPageSaveMessages::CPageSaveMessages(CFormData* document)
    : CPropertyPage(IDD_PAGE_SAVE_MESSAGES), m_pDocument(document)
{
    // The page sets its own object name and tab title, as its base class is given nothing but the
    // template id.
    setObjectName(QString::number(IDD_PAGE_SAVE_MESSAGES));
    setWindowTitle(QStringLiteral("Messages"));
}

bool CPageSaveMessages::OnInitDialog()
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Message to display after Saving:"), this));
    m_pMessage = NewPageEdit<CXMultiLineEdit>(this, IDC_SAVED_MESSAGE);
    layout->addWidget(m_pMessage, 1);
    return true;
}

// Reads the message from the document whenever the page is shown, so the edit starts from the
// stored text and not from what it held at an earlier visit. It does nothing until the edit
// exists.
bool CPageSaveMessages::OnSetActive()
{
    if (m_pMessage && m_pDocument)
        m_pMessage->SetMultiLineText(m_pDocument->GetFormPersistData()->GetSavedMessage());
    return true;
}

// The message is stored here on leaving the page. The dialog's Save does not handle it, so this
// call must not be dropped.
bool CPageSaveMessages::OnKillActive()
{
    if (m_pMessage && m_pDocument)
        m_pDocument->GetFormPersistData()->SetSavedMessage(m_pMessage->GetMultiLineText());
    return CPropertyPage::OnKillActive();
}

// Ties activation to Qt's visibility, so that switching tabs or opening the dialog loads the
// message.
void CPageSaveMessages::showEvent(QShowEvent* event)
{
    CPropertyPage::showEvent(event);
    OnSetActive();
}

// Hiding the page, by changing tabs or closing the dialog, stores the message. Without this an
// edit made just before closing would depend on some other call to OnKillActive.
void CPageSaveMessages::hideEvent(QHideEvent* event)
{
    OnKillActive();
    CPropertyPage::hideEvent(event);
}

// --- the tabbed dialogs ---

CPropsDlgBoxElement2::CPropsDlgBoxElement2(CFormData* document) : CPropsDlgTabbed(document, nullptr) {}

// The pages are created without a parent; addTab hands them to the sheet, which deletes them with
// itself. The tab captions are the window titles set by the pages.
void CPropsDlgBoxElement2::AddPages(QTabWidget* sheet)
{
    auto* general = new CPageBoxGeneral(GetFormData());
    auto* style = new CPageStyleTab(GetFormData(), false);
    sheet->addTab(general, general->windowTitle());
    sheet->addTab(style, style->windowTitle());
}

CPropsDlgCustomWidget::CPropsDlgCustomWidget(CFormData* document, IValidationErrorHandler* handler)
    : CPropsDlgTabbed(document, handler)
{
}

// Only the HTML page receives the error handler, because the widget's name is edited there and the
// script page has nothing to check.
void CPropsDlgCustomWidget::AddPages(QTabWidget* sheet)
{
    auto* html = new CPageCustomHTML(GetFormData(), GetErrorHandler());
    auto* script = new CPageCustomScript(GetFormData());
    sheet->addTab(html, html->windowTitle());
    sheet->addTab(script, script->windowTitle());
}

CPropsDlgLabelEx::CPropsDlgLabelEx(CFormData* document) : CPropsDlgTabbed(document, nullptr) {}

// No error handler is involved: the label's pages are created without one, and the general page
// edits no element name.
void CPropsDlgLabelEx::AddPages(QTabWidget* sheet)
{
    auto* general = new CPageLabelGeneral(GetFormData());
    auto* style = new CPageStyleTab(GetFormData(), true);
    sheet->addTab(general, general->windowTitle());
    sheet->addTab(style, style->windowTitle());
}

CPropsDlgProgressBox::CPropsDlgProgressBox(CFormData* document) : CPropsDlgTabbed(document, nullptr) {}

void CPropsDlgProgressBox::AddPages(QTabWidget* sheet)
{
    auto* general = new CPageProgressGeneral(GetFormData());
    sheet->addTab(general, general->windowTitle());
}

QString CPropsDlgProgressBox::GetTitle()
{
    return QStringLiteral("ProgressBox Properties");
}

// --- the save-and-close button ---

CPropsDlgSaveButton::CPropsDlgSaveButton(CFormData* document, IValidationErrorHandler* handler,
                                         QWidget* parent)
    : CFormElementPropertyDlg(IDD, handler, parent),
      m_pButtonPage(new CPageButtonCommon(handler, this, nullptr, false)),
      m_pMessagesPage(new CPageSaveMessages(document))
{
    // The button's name is fixed in this dialog, which is why Validate has no name to check.
    m_pButtonPage->SetNameEditable(false);
}

// The sheet goes first, while the two pages it was given still exist. The pages were created in
// the constructor and are released here by the dialog.
CPropsDlgSaveButton::~CPropsDlgSaveButton()
{
    delete m_pSheet;
    delete m_pMessagesPage;
    delete m_pButtonPage;
}

void CPropsDlgSaveButton::OnInitDialog()
{
    setWindowTitle(QStringLiteral("Save & Close Button"));
    auto* layout = new QVBoxLayout(this);
    auto* placeholder = new QLabel(this);
    placeholder->setObjectName(QString::number(IDC_ELEMENT_PLACEHOLDER));
    layout->addWidget(placeholder, 1);
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QString::number(IDOK));
    // Makes Enter press Close, which accepts the dialog.
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(close, 0, Qt::AlignRight);

    // Both pages are added before Create, so the sheet is built with its complete set of tabs.
    m_pSheet = new CPropertySheet(QString(), this);
    m_pSheet->AddPage(m_pButtonPage);
    m_pSheet->AddPage(m_pMessagesPage);
    m_pSheet->Create(this);
    // The sheet keeps the size its pages ask for.
    m_pSheet->setMinimumSize(m_pSheet->GetTabControl()->sizeHint() + QSize(12, 12));
    // replaceWidget returns the layout item that held the placeholder, and the caller has to
    // delete it. The placeholder itself remains a child of the dialog outside the layout, so it is
    // hidden to keep it from showing over the sheet.
    delete layout->replaceWidget(placeholder, m_pSheet);
    placeholder->hide();
}

// Only the button page needs the element; the message page fetches its text from the document when
// it is shown.
bool CPropsDlgSaveButton::Load(CFormElement* element)
{
    m_pButtonPage->InitFormElement(element);
    return true;
}

// Writes the button's own properties. The saved message is not included, as its page stores it
// when hidden.
bool CPropsDlgSaveButton::Save(CFormElement* element, CVisualFormElement*)
{
    m_pButtonPage->Save(element);
    return true;
}

bool CPropsDlgSaveButton::Validate()
{
    return true;
}

void CPropsDlgSaveButton::OnUpdate()
{
    Redraw();
}
