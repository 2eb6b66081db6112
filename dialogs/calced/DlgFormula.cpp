/*
 * Builds the formula page and turns its buttons into text edits. Presses on the field and function
 * strips arrive as command events, which event() sorts by id range, while key pad buttons are
 * connected directly; both end in Insert or in a delete on the formula box. The box holds the text
 * being typed, and only ValidateFormula moves it into the shared CCalcEditorHelper, once it is
 * valid. Leaving the page and OK both go through that check, and OK then commits the working copy
 * to the field.
 */
#include "DlgFormula.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

#include <algorithm>

#include "CalcEditorHelper.h"
#include "CalcField.h"
#include "CommandEvent.h"
#include "DialogUnits.h"
#include "EditFormula.h"
#include "ElementTypes.h"
#include "FormData.h"
#include "FormElement.h"
#include "FormElementContainer.h"
#include "FormulaFunctions.h"
#include "FormulaValidation.h"
#include "Opener.h"
#include "QletHyperLink.h"
#include "ScrollButtonCtrl.h"
#include "calcedids.h"

namespace {

// The key pad: each button's id, caption, the text it inserts (none for the
// two that delete), and its place in rows of five columns.
struct SKeyPadButton
{
    int id;
    const char* caption;
    const char* text;
    int row;
    int column;
    int columnSpan;
};

// Digit ids are IDC_BUTTON_0 plus the digit, so those ids must stay consecutive. Entries of one
// row must not overlap: Backspace starts in column 2 and spans 3, which fills columns 2 to 4.
const SKeyPadButton kKeyPad[] = {
    {IDC_BUTTON_LEFTBRACE, "(", "(", 0, 0, 1},
    {IDC_BUTTON_RIGHTBRACE, ")", ")", 0, 1, 1},
    {IDC_BUTTON_BACKSP, "Backspace", nullptr, 0, 2, 3},
    {IDC_BUTTON_0 + 7, "7", "7", 1, 0, 1},
    {IDC_BUTTON_0 + 8, "8", "8", 1, 1, 1},
    {IDC_BUTTON_0 + 9, "9", "9", 1, 2, 1},
    {IDC_BUTTON_SLASH, "/", "/", 1, 3, 1},
    {IDC_BUTTON_GT, ">", ">", 1, 4, 1},
    {IDC_BUTTON_0 + 4, "4", "4", 2, 0, 1},
    {IDC_BUTTON_0 + 5, "5", "5", 2, 1, 1},
    {IDC_BUTTON_0 + 6, "6", "6", 2, 2, 1},
    {IDC_BUTTON_STAR, "*", "*", 2, 3, 1},
    {IDC_BUTTON_GE, ">=", ">=", 2, 4, 1},
    {IDC_BUTTON_0 + 1, "1", "1", 3, 0, 1},
    {IDC_BUTTON_0 + 2, "2", "2", 3, 1, 1},
    {IDC_BUTTON_0 + 3, "3", "3", 3, 2, 1},
    {IDC_BUTTON_MINUS, "-", "-", 3, 3, 1},
    {IDC_BUTTON_LT, "<", "<", 3, 4, 1},
    {IDC_BUTTON_0, "0", "0", 4, 0, 1},
    {IDC_BUTTON_DOT, ".", ".", 4, 1, 1},
    {IDC_BUTTON_COMMA, ",", ",", 4, 2, 1},
    {IDC_BUTTON_PLUS, "+", "+", 4, 3, 1},
    {IDC_BUTTON_LE, "<=", "<=", 4, 4, 1},
    {IDC_BUTTON_DEL, "Del", nullptr, 5, 0, 2},
    {IDC_BUTTON_OR, "||", "||", 5, 2, 1},
    // "&&" in a caption shows one "&".
    {IDC_BUTTON_AND, "&&&&", "&&", 5, 3, 1},
    {IDC_BUTTON_EQ, "==", "==", 5, 4, 1},
    {IDC_BUTTON_SPACE, "Space", " ", 6, 0, 3},
    {IDC_BUTTON_NOT, "!", "!", 6, 3, 1},
    {IDC_BUTTON_NE, "!=", "!=", 6, 4, 1},
};

// Null for an id that is not on the pad.
const SKeyPadButton* FindKeyPadButton(int id)
{
    for (const SKeyPadButton& button : kKeyPad) {
        if (button.id == id)
            return &button;
    }
    return nullptr;
}

// The kinds of element whose values a formula can use.
bool IsFormulaOperand(EElementType type)
{
    switch (type) {
    case eTextBox:
    case eSingleCheckBox:
    case eCheckboxGroup:
    case eRadioGroup:
    case eListBox:
    case eHidden:
    case eDecimalField:
    case eDropdownList:
    case eCalcField:
    case eMultiSelectBox:
    case eDatePicker:
        return true;
    default:
        return false;
    }
}

QLabel* NewLabel(int id, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    // Controls are named after their id in decimal, so they can be found by number.
    label->setObjectName(QString::number(id));
    return label;
}

} // namespace

// Only the title and size are set here; the controls are made in OnInitDialog. Without a document
// the container is null and the page offers no field buttons. Function ids count up from
// ID_FIRST_FUNCTION_BUTTON, the start of the range that event() tests.
CDlgFormula::CDlgFormula(CCalcEditorHelper* state, QWidget* parent)
    : CCalcSheetPage(IDD, parent), m_pState(state),
      m_pContainer(state->GetFormData() != nullptr ? state->GetFormData()->GetElementContainer() : nullptr),
      m_pFunctions(std::make_unique<CFormulaFunctions>(ID_FIRST_FUNCTION_BUTTON))
{
    setWindowTitle(QStringLiteral("Edit the Formula"));
    setMinimumSize(BvnDialogUnits(this, 381, 245));
}

CDlgFormula::~CDlgFormula() = default;

// The order matters: the ordinary controls are laid out first, the strips are then made over the
// finished placeholders, and the event filter goes in last, when there are strips to move.
bool CDlgFormula::OnInitDialog()
{
    auto* page = new QVBoxLayout(this);

    auto* formulaGroup = new QGroupBox(QStringLiteral("Formula = "), this);
    auto* formulaLayout = new QVBoxLayout(formulaGroup);
    m_pFormula = new CEditFormula(formulaGroup);
    m_pFormula->setObjectName(QString::number(IDC_EDIT_FORMULA));
    m_pFormula->setFixedHeight(BvnDialogUnits(this, 0, 30).height());
    formulaLayout->addWidget(m_pFormula);
    page->addWidget(formulaGroup);

    m_pPos = NewLabel(IDC_STATIC_POS, QString(), this);
    m_pPos->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    page->addWidget(m_pPos);

    auto* middle = new QHBoxLayout;
    auto* fieldsGroup = new QGroupBox(QStringLiteral("Form Fields"), this);
    m_pFieldsPlaceholder = new QWidget(fieldsGroup);
    m_pFieldsPlaceholder->setObjectName(QString::number(IDC_STATIC_FIELDS));
    (new QVBoxLayout(fieldsGroup))->addWidget(m_pFieldsPlaceholder);
    fieldsGroup->setFixedWidth(BvnDialogUnits(this, 100, 0).width());
    middle->addWidget(fieldsGroup);
    middle->addWidget(CreateKeyPad());
    auto* functionsGroup = new QGroupBox(QStringLiteral("Functions"), this);
    m_pFunctionsPlaceholder = new QWidget(functionsGroup);
    m_pFunctionsPlaceholder->setObjectName(QString::number(IDC_STATIC_FUNCTIONS));
    (new QVBoxLayout(functionsGroup))->addWidget(m_pFunctionsPlaceholder);
    middle->addWidget(functionsGroup, 1);
    page->addLayout(middle, 1);

    m_pMessage = NewLabel(IDC_STATIC_MESSAGE, QString(), this);
    m_pMessage->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_pMessage->setMinimumHeight(BvnDialogUnits(this, 0, 12).height());
    m_pMessage->setWordWrap(true);
    page->addWidget(m_pMessage);

    auto* bottom = new QHBoxLayout;
    auto* validate = new QPushButton(QStringLiteral("Validate the Formula"), this);
    validate->setObjectName(QString::number(IDC_BUTTON_VALIDATE));
    // Otherwise Enter in the dialog could press this button.
    validate->setAutoDefault(false);
    connect(validate, &QPushButton::clicked, this, [this] { ValidateFormula(); });
    bottom->addWidget(validate);
    // No address: a click comes back as the link's command.
    auto* reference = new CQletHyperLink(QStringLiteral("Function reference"), this);
    reference->setObjectName(QString::number(IDC_STATIC_FUNC_REF));
    reference->SetURL(QString(), QString());
    COpener::HideWithoutHelpSite(reference);
    bottom->addWidget(reference);
    bottom->addStretch(1);
    page->addLayout(bottom);

    // The strips are the page's own children, so that their commands reach
    // the page; they are made over their placeholders as laid out at the
    // page's own size (the buttons keep that width) and follow them.
    resize(minimumSize());
    // Layouts normally run later, from the event loop. Running the page's layout and then those of
    // the two groups gives the placeholders their real size now, before the strips copy it.
    page->activate();
    fieldsGroup->layout()->activate();
    functionsGroup->layout()->activate();
    // A placeholder's position is relative to its group box, but the strip is a child of the page,
    // so it has to be mapped.
    const auto placeholderRect = [this](QWidget* placeholder) {
        return QRect(placeholder->mapTo(this, QPoint(0, 0)), placeholder->size());
    };
    m_pFieldStrip = new CScrollButtonCtrl;
    m_pFieldStrip->Create(placeholderRect(m_pFieldsPlaceholder), this);
    AddFormElements();
    m_pFunctionStrip = new CScrollButtonCtrl;
    m_pFunctionStrip->Create(placeholderRect(m_pFunctionsPlaceholder), this);
    AddFunctionButtons();
    // The groups are watched as well as the placeholders: when a group moves, its placeholder
    // keeps its position inside it and gets no move event, though its place on the page has
    // changed.
    for (QWidget* watched : {static_cast<QWidget*>(fieldsGroup), m_pFieldsPlaceholder,
                             static_cast<QWidget*>(functionsGroup), m_pFunctionsPlaceholder})
        watched->installEventFilter(this);

    m_pFormula->SetPosCounter(m_pPos);
    m_pFormula->setPlainText(m_pState->GetFormula());
    return true;
}

QGroupBox* CDlgFormula::CreateKeyPad()
{
    auto* group = new QGroupBox(QStringLiteral("Key Pad"), this);
    auto* grid = new QGridLayout(group);
    const int spacing = BvnDialogUnits(this, 2, 0).width();
    grid->setSpacing(spacing);
    const QSize key = BvnDialogUnits(this, 18, 14);
    for (const SKeyPadButton& entry : kKeyPad) {
        auto* button = new QPushButton(QString::fromLatin1(entry.caption), group);
        button->setObjectName(QString::number(entry.id));
        button->setAutoDefault(false);
        // A wide key also covers the gaps between the columns it spans: three columns make three
        // key widths plus two spacings, so its edges line up with the keys above and below.
        button->setFixedSize(key.width() * entry.columnSpan + spacing * (entry.columnSpan - 1), key.height());
        connect(button, &QPushButton::clicked, this, [this, id = entry.id] { OnKeyPadButton(id); });
        grid->addWidget(button, entry.row, entry.column, 1, entry.columnSpan);
    }
    // The keys use rows 0 to 6; the empty row after them takes the spare height and keeps the keys
    // together at the top.
    grid->setRowStretch(7, 1);
    return group;
}

// Puts each strip back over its placeholder, in page coordinates. It does nothing for a strip that
// has not been made yet.
void CDlgFormula::PlaceStrips()
{
    const std::pair<CScrollButtonCtrl*, QWidget*> strips[] = {{m_pFieldStrip, m_pFieldsPlaceholder},
                                                              {m_pFunctionStrip, m_pFunctionsPlaceholder}};
    for (const auto& [strip, placeholder] : strips) {
        if (strip != nullptr && placeholder != nullptr)
            strip->setGeometry(QRect(placeholder->mapTo(this, QPoint(0, 0)), placeholder->size()));
    }
}

bool CDlgFormula::eventFilter(QObject* watched, QEvent* event)
{
    // Qt sends these events after the geometry has changed, so the new place can be read already.
    // The event itself is only observed and goes on to its widget through the base class.
    if (event->type() == QEvent::Resize || event->type() == QEvent::Move)
        PlaceStrips();
    return CCalcSheetPage::eventFilter(watched, event);
}

void CDlgFormula::AddFormElements()
{
    if (m_pContainer == nullptr)
        return;
    const QString editedName = m_pState->GetName();
    for (int index = 0; index < m_pContainer->GetElementCount(); ++index) {
        CFormElement* element = m_pContainer->GetElementAt(index);
        // The edited field gets no button, so its formula is not offered a reference to itself.
        // Names are compared, not pointers, because the state holds a clone of the field.
        if (element == nullptr || element->GetName() == editedName ||
            !IsFormulaOperand(element->GetElementType()))
            continue;
        // The id carries the element's index in the container, not the button's position. If
        // element 1 is skipped, elements 0 and 2 get the first id and the first id plus 2, and
        // OnElementButtonPress subtracts the same base to find them again.
        m_pFieldStrip->AddButton(element->GetName(), unsigned(ID_FIRST_ELEMENT_BUTTON + index), QString());
    }
}

void CDlgFormula::AddFunctionButtons()
{
    QString name;
    QString help;
    int id = 0;
    // The list has no count: the loop runs until GetFunction refuses an index.
    for (int index = 0; m_pFunctions->GetFunction(index, name, id, help); ++index)
        m_pFunctionStrip->AddButton(name, unsigned(id), help);
}

void CDlgFormula::Insert(const QString& text)
{
    // An edit block of its own: each press is undone on its own.
    QTextCursor cursor = m_pFormula->textCursor();
    cursor.beginEditBlock();
    // Selected text is replaced, so after a failed check the next press overwrites the character
    // that ValidateFormula marked.
    cursor.insertText(text);
    cursor.endEditBlock();
    // textCursor() gave a copy; setting it back moves the visible cursor behind the new text. The
    // focus follows, so that typing can go on there.
    m_pFormula->setTextCursor(cursor);
    m_pFormula->setFocus();
}

void CDlgFormula::OnElementButtonPress(unsigned id)
{
    const int index = int(id) - ID_FIRST_ELEMENT_BUTTON;
    // The id range in event() is fixed and may reach past the elements that exist, so the index is
    // checked against the container too.
    if (m_pContainer == nullptr || index < 0 || index >= m_pContainer->GetElementCount())
        return;
    // The spaces keep the name apart from whatever stands next to it, so two presses in a row do
    // not run together into one word.
    Insert(QLatin1Char(' ') + m_pContainer->GetElementAt(index)->GetName() + QLatin1Char(' '));
}

void CDlgFormula::OnFunctionButtonPress(unsigned id)
{
    // Only the opening bracket is inserted; the cursor stands behind it, ready for the arguments.
    Insert(QLatin1Char(' ') + m_pFunctions->GetFunction(id) + QLatin1Char('('));
}

void CDlgFormula::OnKeyPadButton(int id)
{
    const SKeyPadButton* button = FindKeyPadButton(id);
    if (button == nullptr)
        return;
    // The two delete keys have no text in the table, so they must be caught before the branch that
    // inserts it.
    if (id == IDC_BUTTON_DEL)
        m_pFormula->SendDelete();
    else if (id == IDC_BUTTON_BACKSP)
        m_pFormula->SendBackSpace();
    else
        Insert(QString::fromLatin1(button->text));
    // Insert has already done this; the two delete branches rely on it.
    m_pFormula->setFocus();
}

// More than a check: a valid text is also stored in the shared working copy. An invalid one leaves
// that copy as it was, shows the message and marks the place of the error in the box.
bool CDlgFormula::ValidateFormula()
{
    const QString formula = m_pFormula->toPlainText();
    QString message;
    int position = -1;
    if (ValidateFormulaText(formula, message, position)) {
        m_pMessage->setText(QStringLiteral("Validation success!"));
        m_pState->SetFormula(formula);
        return true;
    }
    m_pMessage->setText(message);
    // A negative position means that the error has no single place, and the cursor stays where it
    // is.
    if (position >= 0) {
        QTextCursor cursor = m_pFormula->textCursor();
        const int length = int(formula.size());
        // Selects the one character at the error, clamped to the text. In a text of 5 characters,
        // position 2 selects from 2 to 3, while position 5 puts both ends at 5, which leaves a
        // bare cursor at the end.
        cursor.setPosition(std::min(position, length));
        cursor.setPosition(std::min(position + 1, length), QTextCursor::KeepAnchor);
        m_pFormula->setTextCursor(cursor);
        m_pFormula->ensureCursorVisible();
    }
    m_pFormula->setFocus();
    return false;
}

// False makes CPageActivation turn the tab change back, so an invalid formula holds the user here.
// A valid one is stored on the way out, and the page shown next can read it from the shared state.
bool CDlgFormula::OnKillActive()
{
    // A page never shown has no formula box and changed nothing.
    return !IsCreated() || ValidateFormula();
}

void CDlgFormula::OnOK()
{
    // The check must come first because it puts the box's text into the working copy, which Commit
    // then copies to the field. If it fails, the field is left alone.
    if (IsCreated() && ValidateFormula())
        m_pState->Commit();
}

void CDlgFormula::OnStaticFuncRef()
{
    COpener::ShowHelpPage(QStringLiteral("calculation-field-functions.html"));
}

bool CDlgFormula::event(QEvent* event)
{
    if (event->type() != CCommandEvent::kType)
        return CCalcSheetPage::event(event);
    // The id alone decides the handler. Both button ranges include their last id, and a command
    // that matches nothing here goes to the base class unchanged.
    const unsigned id = unsigned(static_cast<CCommandEvent*>(event)->GetCommandId());
    if (id >= unsigned(ID_FIRST_ELEMENT_BUTTON) && id <= unsigned(ID_LAST_ELEMENT_BUTTON))
        OnElementButtonPress(id);
    else if (id >= unsigned(ID_FIRST_FUNCTION_BUTTON) && id <= unsigned(ID_LAST_FUNCTION_BUTTON))
        OnFunctionButtonPress(id);
    else if (id == unsigned(IDC_STATIC_FUNC_REF))
        OnStaticFuncRef();
    else
        return CCalcSheetPage::event(event);
    event->accept();
    return true;
}

void CDlgFormula::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        COpener::ShowHelpPage(QStringLiteral("formula-editor.html"));
        // Not passed on: the key counts as handled, so no parent widget gets it as well.
        return;
    }
    CCalcSheetPage::keyPressEvent(event);
}
