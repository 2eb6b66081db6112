/*
 * Builds the property dialogs of the form's input fields and moves values between their controls
 * and the form element. CInputFieldDlg lays out the name edit, the controls a derived class adds
 * in AddControls, and the close button. Load then copies the element into the controls, and Save
 * writes them back through UpdateName and the element's setters. The simple dialogs use their
 * control pointers unchecked, so OnInitDialog has to run before Load, Validate or Save. The newer
 * upload box spreads the same work over two tab pages, which check whether they have been built
 * yet.
 */
#include "InputFieldDialogs.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "CalcField.h"
#include "CommandEvent.h"
#include "ComponentObjects.h"
#include "DatePicker.h"
#include "FileUpload.h"
#include "FormData.h"
#include "FormLocale.h"
#include "HiddenElement.h"
#include "IValidationErrorHandler.h"
#include "ImageUtil.h"
#include "MultilineText.h"
#include "Opener.h"
#include "PromptService.h"
#include "QletHyperLink.h"
#include "SheetCalcEditor.h"
#include "TextBox.h"
#include "Utils.h"
#include "XEdit.h"

namespace {
// A grey hint under a control.
void AddInputHint(QVBoxLayout* body, QWidget* parent, const QString& hint)
{
    // An empty hint adds no label, so callers can pass their hint on without testing it.
    if (hint.isEmpty())
        return;
    auto* label = new QLabel(hint, parent);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: #555"));
    body->addWidget(label);
}

// A help link whose click reaches its dialog as a command with the link's id;
// hidden while no help web site is configured.
CQletHyperLink* MakeHelpLink(QWidget* parent, int id, const QString& text)
{
    auto* link = new CQletHyperLink(text, parent);
    // The object name carries the control's id as decimal text, as it does for the other controls
    // with an id here.
    link->setObjectName(QString::number(id));
    link->SetURL(QString());
    COpener::HideWithoutHelpSite(link);
    return link;
}

// The type is compared first: the static_cast is valid only for an event that really is a
// CCommandEvent, and the short circuit keeps other events away from it.
bool IsCommand(QEvent* event, int id)
{
    return event->type() == CCommandEvent::kType && static_cast<CCommandEvent*>(event)->GetCommandId() == id;
}

// The text with every leading and trailing double quote removed.
QString WithoutOuterQuotes(QString text)
{
    // Quotes inside the text stay: ""a"b" becomes a"b. A text made of quotes alone ends up empty,
    // which also ends both loops.
    while (text.startsWith(QLatin1Char('"')))
        text.remove(0, 1);
    while (text.endsWith(QLatin1Char('"')))
        text.chop(1);
    return text;
}
} // namespace

// --- what the dialogs share ---

CInputFieldDlg::CInputFieldDlg(int templateId, const QString& caption, const QString& closeText,
                               const QString& helpFile, const QString& nameHint,
                               IValidationErrorHandler* handler, QWidget* parent)
    : CFormElementPropertyDlg(templateId, handler, parent), m_caption(caption), m_closeText(closeText),
      m_helpFile(helpFile), m_nameHint(nameHint)
{
}

// Covers the name alone. A dialog with more to check overrides this and calls it first, as the
// decimal field and the date picker do.
bool CInputFieldDlg::Validate()
{
    return ValidateName(m_name);
}

// The name edit is created before AddControls runs, so the derived controls come below it and may
// rely on it. The stretch after them keeps the close button at the bottom when the dialog grows.
void CInputFieldDlg::OnInitDialog()
{
    setWindowTitle(m_caption);
    auto* body = new QVBoxLayout(this);
    m_name = AddEdit<QLineEdit>(body, IDC_INPUT_NAME, QStringLiteral("Name:"), m_nameHint);
    AddControls(body);
    body->addStretch(1);
    auto* close = new QPushButton(m_closeText, this);
    close->setObjectName(QString::number(IDOK));
    // As the default button it also answers the Enter key, so Enter in a line edit closes the
    // dialog through accept.
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(close);
    body->addLayout(row);
    setMinimumWidth(340);
}

// The hint goes into the body as a row of its own below the box, and is left out when empty.
QCheckBox* CInputFieldDlg::AddCheckBox(QVBoxLayout* body, int id, const QString& text, const QString& hint)
{
    auto* box = new QCheckBox(text, this);
    box->setObjectName(QString::number(id));
    body->addWidget(box);
    AddInputHint(body, this, hint);
    return box;
}

// TEdit must be constructible from a parent widget alone. The definition lives in this source
// file, so another source file can use only the types instantiated explicitly below; a further
// edit type used elsewhere needs its own instantiation line.
template <class TEdit>
TEdit* CInputFieldDlg::AddEdit(QVBoxLayout* body, int id, const QString& label, const QString& hint)
{
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(label, this));
    auto* edit = new TEdit(this);
    edit->setObjectName(QString::number(id));
    // The stretch factor gives the edit all the width the label leaves.
    row->addWidget(edit, 1);
    body->addLayout(row);
    AddInputHint(body, this, hint);
    return edit;
}
// The choice dialogs add line edits too.
template QLineEdit* CInputFieldDlg::AddEdit<QLineEdit>(QVBoxLayout*, int, const QString&, const QString&);

// --- text box ---

CPropsDlgTextBox::CPropsDlgTextBox(IValidationErrorHandler* handler, QWidget* parent)
    : CInputFieldDlg(
          IDD, QStringLiteral("Textbox Properties"), QStringLiteral("Close"),
          QStringLiteral("propsdlg-textbox.html"),
          QStringLiteral("The name uniquely identifies this text box. The name is used internally ( "
                         "for example, in form mail) and is not visible to your visitor."),
          handler, parent)
{
}

void CPropsDlgTextBox::AddControls(QVBoxLayout* body)
{
    m_value = AddEdit<QLineEdit>(body, IDC_INPUT_DEFAULT_VALUE, QStringLiteral("Default Value:"));
    m_password = AddCheckBox(body, IDC_INPUT_PASSWORD, QStringLiteral("Password field"));
    m_autoHide = AddCheckBox(body, IDC_INPUT_AUTOHIDE, QStringLiteral("Auto-hide default value"),
                             QStringLiteral("Hide the default text on clicking or focusing in the text box"));
}

// The cast is tested before a control is touched, so an element of another type leaves the dialog
// as it was and gives false.
bool CPropsDlgTextBox::Load(CFormElement* element)
{
    auto* box = dynamic_cast<CTextBox*>(element);
    if (!box)
        return false;
    GetNameEdit()->setText(box->GetName());
    QString value;
    int size = 0;
    int password = 0;
    // The call also delivers the size, which this dialog neither shows nor keeps. Save uses
    // separate setters for the value and the password flag, so it passes no size back.
    box->GetTextBoxData(value, size, password);
    m_value->setText(value);
    m_password->setChecked(password != 0);
    m_autoHide->setChecked(box->IsAutoHideDefault());
    return true;
}

// The name goes first: when UpdateName refuses it, none of the other values is stored. The visual
// object is not needed, because everything here belongs to the form element.
bool CPropsDlgTextBox::Save(CFormElement* element, CVisualFormElement*)
{
    if (!UpdateName(GetNameEdit()))
        return false;
    auto* box = dynamic_cast<CTextBox*>(element);
    if (!box)
        return false;
    box->SetDefaultValue(m_value->text());
    box->SetPasswordField(m_password->isChecked());
    box->SetAutoHideDefault(m_autoHide->isChecked());
    return true;
}

// --- multi-line text box ---

CPropsDlgMultiline::CPropsDlgMultiline(IValidationErrorHandler* handler, QWidget* parent)
    : CInputFieldDlg(IDD, QStringLiteral("Multiline Properties"), QStringLiteral("Close"),
                     QStringLiteral("propsdlg-multiline.html"), QString(), handler, parent)
{
}

void CPropsDlgMultiline::AddControls(QVBoxLayout* body)
{
    body->addWidget(new QLabel(QStringLiteral("Default Text:"), this));
    // A plain text edit has no length limit of its own.
    m_text = new QPlainTextEdit(this);
    // Tab moves on to the next control instead of typing a tab character, so the keyboard can
    // leave this edit as it leaves the line edits.
    m_text->setTabChangesFocus(true);
    m_text->setObjectName(QString::number(IDC_INPUT_DEFAULT_TEXT));
    body->addWidget(m_text);
    m_autoHide = AddCheckBox(body, IDC_INPUT_AUTOHIDE, QStringLiteral("Auto-hide default text"),
                             QStringLiteral("Hide the default text on clicking or focusing in the text box"));
}

bool CPropsDlgMultiline::Load(CFormElement* element)
{
    auto* box = dynamic_cast<CMultilineTextElement*>(element);
    if (!box)
        return false;
    GetNameEdit()->setText(box->GetName());
    m_text->setPlainText(box->GetDefaultText());
    m_autoHide->setChecked(box->IsAutoHideDefault());
    return true;
}

// Follows the order of the text box: a refused name stops the save before the text and the
// auto-hide flag are written.
bool CPropsDlgMultiline::Save(CFormElement* element, CVisualFormElement*)
{
    if (!UpdateName(GetNameEdit()))
        return false;
    auto* box = dynamic_cast<CMultilineTextElement*>(element);
    if (!box)
        return false;
    // toPlainText separates lines with a newline character, the form that setPlainText accepts in
    // Load, so line breaks survive a round trip.
    box->SetDefaultText(m_text->toPlainText());
    box->SetAutoHideDefault(m_autoHide->isChecked());
    return true;
}

// --- number field ---

CPropsDlgDecimalField::CPropsDlgDecimalField(IValidationErrorHandler* handler, CFormData* document,
                                             QWidget* parent)
    : CInputFieldDlg(
          IDD, QStringLiteral("Decimal Field Properties"), QStringLiteral("Close"),
          QStringLiteral("propsdlg-decimal.html"),
          QStringLiteral("The name uniquely identifies this field. The name is used internally ( for "
                         "example, in the form mail) and is not visible to your visitor."),
          handler, parent),
      m_document(document)
{
}

// Null without a document, so users must cope with that: Validate then skips the number check, and
// TellValueIsNoNumber falls back to a fixed example.
const CLocaleInfo* CPropsDlgDecimalField::Locale() const
{
    return m_document ? m_document->GetLocaleInfoW() : nullptr;
}

void CPropsDlgDecimalField::AddControls(QVBoxLayout* body)
{
    m_value = AddEdit<QLineEdit>(body, IDC_INPUT_DEFAULT_VALUE, QStringLiteral("Default Value:"),
                                 QStringLiteral("The value that should appear in this field by default."));
    m_value->setText(QStringLiteral("0.0"));
    m_rightAlign = AddCheckBox(body, IDC_INPUT_RIGHT_ALIGN, QStringLiteral("Right Align"));
    // The clicked signal comes from the user and not from setChecked, so filling the box in Load
    // does not write back to the element. The click also stores the default value as typed so far;
    // the result is ignored here, so a half-typed number brings up no message.
    connect(m_rightAlign, &QCheckBox::clicked, this, [this] {
        StoreValues(GetFormElement());
        Redraw();
    });
}

bool CPropsDlgDecimalField::Load(CFormElement* element)
{
    auto* field = dynamic_cast<CDecimalField*>(element);
    if (!field)
        return false;
    GetNameEdit()->setText(field->GetName());
    // The number is written with the same locale that StoreValues reads it with, so an unchanged
    // text is read by the rules that produced it.
    m_value->setText(field->GetDefaultValueString(Locale()));
    m_rightAlign->setChecked(field->IsRightAlign());
    return true;
}

// Shared by the Right Align click and Save. The alignment is set before the number is tried, so it
// is stored even when the number is refused. False means either an element of another type or a
// text the field did not accept as its default value.
bool CPropsDlgDecimalField::StoreValues(CFormElement* element)
{
    auto* field = dynamic_cast<CDecimalField*>(element);
    if (!field)
        return false;
    field->SetRightAlign(m_rightAlign->isChecked());
    return field->SetDefaultValueString(m_value->text(), Locale());
}

void CPropsDlgDecimalField::TellValueIsNoNumber()
{
    const CLocaleInfo* locale = Locale();
    BvnMessageBox(
        QStringLiteral("The default value is not a number as this form writes numbers (for example %1).")
            .arg(locale ? locale->NumberExample() : QStringLiteral("1234.5")),
        EMessageButtons::OK, EMessageIcon::Warning, 0, this);
    // Once the message is closed, the refused text is focused and selected, so typing replaces it
    // at once.
    m_value->setFocus();
    m_value->selectAll();
}

// Checks the name first, then whether the text reads as a number in the form's locale. Empty text
// passes, and so does text of spaces alone, since it is trimmed for that test. Without a locale
// there is nothing to check against here, and the verdict is left to SetDefaultValueString in
// StoreValues. The parsed value is not kept; only whether reading succeeded counts.
bool CPropsDlgDecimalField::Validate()
{
    if (!CInputFieldDlg::Validate())
        return false;
    const CLocaleInfo* locale = Locale();
    double value = 0.0;
    if (!locale || m_value->text().trimmed().isEmpty() || locale->ReadNumber(m_value->text(), &value))
        return true;
    TellValueIsNoNumber();
    return false;
}

bool CPropsDlgDecimalField::Save(CFormElement* element, CVisualFormElement*)
{
    // The type is tested here so that a false from StoreValues below can only mean a refused
    // number, and the message fits. By then the name and the alignment have already been stored.
    if (!UpdateName(GetNameEdit()) || !dynamic_cast<CDecimalField*>(element))
        return false;
    // Closed another way (another element chosen): the stored number stays
    // and the owner is told.
    if (!StoreValues(element)) {
        TellValueIsNoNumber();
        return false;
    }
    return true;
}

// --- hidden field ---

CPropsDlgHiddenField::CPropsDlgHiddenField(IValidationErrorHandler* handler, QWidget* parent)
    : CInputFieldDlg(IDD, QStringLiteral("Hidden Field Properties"), QStringLiteral("&Close"),
                     QStringLiteral("propsdlg-hidden.html"), QString(), handler, parent)
{
}

void CPropsDlgHiddenField::AddControls(QVBoxLayout* body)
{
    m_value = AddEdit<QLineEdit>(body, IDC_INPUT_DEFAULT_VALUE, QStringLiteral("Value:"));
}

// Name and value come from the element in one call, matching the single SetData call that Save
// makes.
bool CPropsDlgHiddenField::Load(CFormElement* element)
{
    auto* hidden = dynamic_cast<CHiddenElement*>(element);
    if (!hidden)
        return false;
    QString name;
    QString value;
    hidden->GetData(name, value);
    GetNameEdit()->setText(name);
    m_value->setText(value);
    return true;
}

bool CPropsDlgHiddenField::Save(CFormElement* element, CVisualFormElement*)
{
    // The cast is tested before UpdateName, so an element of another type does not get its name
    // changed.
    auto* hidden = dynamic_cast<CHiddenElement*>(element);
    if (!hidden || !UpdateName(GetNameEdit()))
        return false;
    // UpdateName left the element with the name to keep.
    hidden->SetData(hidden->GetName(), m_value->text());
    return true;
}

// --- file upload ---

CPropsDlgFileUpload::CPropsDlgFileUpload(IValidationErrorHandler* handler, QWidget* parent)
    : CInputFieldDlg(IDD, QStringLiteral("File Uploadbox Properties"), QStringLiteral("Close"),
                     QStringLiteral("propsdlg-fileupload.html"), QString(), handler, parent)
{
}

// The link is a direct child of the dialog, so its command arrives in event() below, with no event
// filter as in the date picker.
void CPropsDlgFileUpload::AddControls(QVBoxLayout* body)
{
    body->addWidget(
        MakeHelpLink(this, IDC_UPLOAD_PREFER_NEW, QStringLiteral("Prefer the new file uploadbox")));
}

// Only the name is shown, and every form element has one, so no cast to a particular type is
// needed; a null element gives false.
bool CPropsDlgFileUpload::Load(CFormElement* element)
{
    if (!element)
        return false;
    GetNameEdit()->setText(element->GetName());
    return true;
}

// The name is the one value this dialog edits, so the result of UpdateName is the result of the
// save.
bool CPropsDlgFileUpload::Save(CFormElement*, CVisualFormElement*)
{
    return UpdateName(GetNameEdit());
}

// Returning true marks the command as handled. All other events must go on to the base class, or
// the dialog would stop painting and reacting to input.
bool CPropsDlgFileUpload::event(QEvent* event)
{
    if (IsCommand(event, IDC_UPLOAD_PREFER_NEW)) {
        COpener::ShowHelpPage(QStringLiteral("prefer_file_uploadbox_rather_t_2.html"));
        return true;
    }
    return CInputFieldDlg::event(event);
}

// --- calculated field ---

CPropsDlgCalcField::CPropsDlgCalcField(IValidationErrorHandler* handler, CFormData* document, QWidget* parent)
    : CInputFieldDlg(IDD, QStringLiteral("Calculation Field Properties"), QStringLiteral("Close"),
                     QStringLiteral("propsdlg-calcfield.html"), QString(), handler, parent),
      m_document(document)
{
}

// The formula can be typed directly or made in the formula editor. Both ways end in m_formula,
// which is the text that Save stores.
void CPropsDlgCalcField::AddControls(QVBoxLayout* body)
{
    auto* group = new QGroupBox(QStringLiteral("Formula for calculation"), this);
    auto* row = new QHBoxLayout(group);
    m_formula = new QLineEdit(group);
    m_formula->setObjectName(QString::number(IDC_CALC_FORMULA));
    row->addWidget(m_formula, 1);
    auto* edit = new QPushButton(QStringLiteral("Edit Formula ..."), group);
    edit->setObjectName(QString::number(IDC_CALC_EDIT_FORMULA));
    connect(edit, &QPushButton::clicked, this, &CPropsDlgCalcField::OnEditFormula);
    row->addWidget(edit);
    body->addWidget(group);
    m_hidden = AddCheckBox(body, IDC_CALC_HIDDEN, QStringLiteral("Hidden "));
    m_readOnly = AddCheckBox(body, IDC_CALC_READONLY, QStringLiteral("Read only"));
    m_currency = AddCheckBox(body, IDC_CALC_CURRENCY, QStringLiteral("Format as Currency"));
    m_rightAlign = AddCheckBox(body, IDC_INPUT_RIGHT_ALIGN, QStringLiteral("Right Align"));
}

bool CPropsDlgCalcField::Load(CFormElement* element)
{
    auto* field = dynamic_cast<CCalcField*>(element);
    if (!field)
        return false;
    m_formula->setText(field->GetFormula());
    GetNameEdit()->setText(field->GetName());
    m_hidden->setChecked(field->IsHidden());
    m_readOnly->setChecked(field->IsReadOnly());
    m_currency->setChecked(field->IsCurrencyFormat());
    m_rightAlign->setChecked(field->IsRightAlign());
    return true;
}

// A refused name or an element of another type stops the save before the formula and the four
// flags, so these are written together or not at all.
bool CPropsDlgCalcField::Save(CFormElement* element, CVisualFormElement*)
{
    auto* field = dynamic_cast<CCalcField*>(element);
    if (!UpdateName(GetNameEdit()) || !field)
        return false;
    field->SetFormula(m_formula->text());
    field->SetHidden(m_hidden->isChecked());
    field->SetReadOnly(m_readOnly->isChecked());
    field->SetCurrencyFormat(m_currency->isChecked());
    field->SetRightAlign(m_rightAlign->isChecked());
    return true;
}

// Works on the dialog's current element and needs it to be a calculated field. With a field
// formula of a+b and an editor closed by OK on a*b, the field goes back to a+b while the edit
// shows a*b; the field takes a*b when the dialog saves.
void CPropsDlgCalcField::OnEditFormula()
{
    auto* field = dynamic_cast<CCalcField*>(GetFormElement());
    if (!field)
        return;
    // The editor's OK also stores the formula into the field; here the
    // formula edit takes it, and the field waits for the dialog's save.
    const QString stored = field->GetFormula();
    CSheetCalcEditor sheet(m_document, field, nullptr, 0);
    const bool accepted = sheet.DoModal() == QDialog::Accepted;
    field->SetFormula(stored);
    // The comparison leaves an equal text alone, because setText would move the cursor to the end
    // and clear the undo history. After a cancel the edit keeps what it had.
    if (accepted && sheet.GetFormula() != m_formula->text())
        m_formula->setText(sheet.GetFormula());
}

// --- date picker ---

CPropsDlgDatePicker::CPropsDlgDatePicker(IValidationErrorHandler* handler, QWidget* parent)
    : CInputFieldDlg(IDD, QStringLiteral("Date Picker"), QStringLiteral("Close"),
                     QStringLiteral("propsdlg-datepicker.html"), QString(), handler, parent),
      m_chooser(std::make_unique<CDlgImageSelect>(QStringLiteral("dateicons"), nullptr))
{
}

// The chooser is a child of the dialog once created: it goes first.
CPropsDlgDatePicker::~CPropsDlgDatePicker() = default;

void CPropsDlgDatePicker::AddControls(QVBoxLayout* body)
{
    auto* smart = new QGroupBox(QStringLiteral("Smart init value"), this);
    auto* smartLayout = new QVBoxLayout(smart);
    m_smartInit = new CXEdit(smart);
    m_smartInit->setObjectName(QString::number(IDC_DATE_SMART_INIT));
    smartLayout->addWidget(m_smartInit);
    smartLayout->addWidget(
        new QLabel(QStringLiteral("Examples:\ntoday\ntoday + 2 days\ndatefield_prev + 3 months"), smart));
    smartLayout->addWidget(MakeHelpLink(smart, IDC_DATE_SMART_INIT_INFO, QStringLiteral("More Info")));
    body->addWidget(smart);
    // The help links are children of the groups and not of the dialog, so the dialog watches each
    // group that holds a link and handles the clicks in eventFilter.
    smart->installEventFilter(this);

    auto* icon = new QGroupBox(QStringLiteral("Icon"), this);
    auto* iconLayout = new QVBoxLayout(icon);
    // This label marks the spot in the icon group until OnInitDialog swaps the chooser in.
    m_iconPlace = new QLabel(icon);
    m_iconPlace->setObjectName(QString::number(IDC_DATE_ICON_PLACE));
    iconLayout->addWidget(m_iconPlace);
    body->addWidget(icon);

    auto* years = new QGroupBox(QStringLiteral("Year Range"), this);
    auto* yearsLayout = new QVBoxLayout(years);
    m_yearRange = new CXEdit(years);
    m_yearRange->setObjectName(QString::number(IDC_DATE_YEAR_RANGE));
    yearsLayout->addWidget(m_yearRange);
    yearsLayout->addWidget(new QLabel(QStringLiteral("Examples:\n-5:+5 \n1940:2020"), years));
    yearsLayout->addWidget(MakeHelpLink(years, IDC_DATE_YEAR_RANGE_INFO, QStringLiteral("More Info")));
    body->addWidget(years);
    years->installEventFilter(this);
}

void CPropsDlgDatePicker::OnInitDialog()
{
    // The base class has to run first: it calls AddControls, which creates the two edits and the
    // icon label used below.
    CInputFieldDlg::OnInitDialog();
    m_smartInit->SetFlatBorder(false);
    m_yearRange->SetFlatBorder(false);
    m_chooser->Create(this);
    m_chooser->SetNotification(this);
    // The chooser takes the place of the static in the icon group.
    if (QLayout* layout = m_iconPlace->parentWidget()->layout())
        delete layout->replaceWidget(m_iconPlace, m_chooser.get());
    // replaceWidget returns the old layout item, which the caller owns and which is deleted above.
    // Deleting the item does not delete the label, which stays a child of the group without a
    // layout place, so it must be hidden.
    m_iconPlace->hide();
}

// The two links have different ids, so the id alone picks the page and the watched group need not
// be looked at. True keeps the handled command from travelling on to the group.
bool CPropsDlgDatePicker::eventFilter(QObject* watched, QEvent* event)
{
    // The links live in the groups: their clicks reach the groups.
    if (IsCommand(event, IDC_DATE_SMART_INIT_INFO)) {
        COpener::ShowHelpPage(QStringLiteral("propsdlg-datepicker.html#smartinit"));
        return true;
    }
    if (IsCommand(event, IDC_DATE_YEAR_RANGE_INFO)) {
        COpener::ShowHelpPage(QStringLiteral("propsdlg-datepicker.html#year_range"));
        return true;
    }
    return CInputFieldDlg::eventFilter(watched, event);
}

// Unlike the text box and number dialogs, an element of another type counts as loaded here, with
// the controls left unfilled.
bool CPropsDlgDatePicker::Load(CFormElement* element)
{
    auto* picker = dynamic_cast<CDatePicker*>(element);
    if (!picker)
        return true;
    m_chooser->SetImageFileName(picker->GetImageFile());
    GetNameEdit()->setText(picker->GetName());
    m_smartInit->SetMultiLineText(picker->GetSmartInit());
    m_yearRange->SetMultiLineText(picker->GetYearRange());
    return true;
}

// The file must be readable as an icon, and neither side may exceed kMaxIconSize, so a wide but
// very low image is refused too. With messages false the same checks run without an error box.
bool CPropsDlgDatePicker::CheckIcon(const QString& path, bool messages)
{
    int width = 0;
    int height = 0;
    if (!CVisualCalendar::ReadIconSize(path, width, height)) {
        if (messages)
            CUtils::ShowErrorBox(
                QStringLiteral("Invalid image path. Please check whether the path is correct"));
        return false;
    }
    if (width <= kMaxIconSize && height <= kMaxIconSize)
        return true;
    if (messages)
        CUtils::ShowErrorBox(
            QStringLiteral("Image is too big for the date-picker. please choose a smaller image "
                           "(less than %1 pixels width & height)")
                .arg(kMaxIconSize));
    return false;
}

// The name is checked first. An empty icon passes only while the picker itself has none; in every
// other case the chosen path goes through CheckIcon, which shows its own message.
bool CPropsDlgDatePicker::Validate()
{
    if (!CInputFieldDlg::Validate())
        return false;
    // A picker without an icon of its own (drawn and generated with the
    // default icon) keeps none: only an icon file is checked.
    auto* picker = dynamic_cast<CDatePicker*>(GetFormElement());
    const QString icon = m_chooser->GetImageFileName();
    return (icon.isEmpty() && picker && picker->GetImageFile().isEmpty()) || CheckIcon(icon, true);
}

// Validate runs here as well, so a bad name or icon stops the save before anything is written,
// however the dialog was closed.
bool CPropsDlgDatePicker::Save(CFormElement* element, CVisualFormElement* object)
{
    auto* picker = dynamic_cast<CDatePicker*>(element);
    if (!picker || !Validate() || !UpdateName(GetNameEdit()))
        return false;
    // The icon is set through the visual calendar and not through the picker, so when object is of
    // another type the icon is left out and only the two texts are stored.
    if (auto* calendar = dynamic_cast<CVisualCalendar*>(object))
        calendar->SetImageFile(m_chooser->GetImageFileName());
    // Quotes typed around the whole text are dropped, so "today + 2 days" is stored without them;
    // quotes in the middle stay.
    picker->SetSmartInit(WithoutOuterQuotes(m_smartInit->GetMultiLineText()));
    picker->SetYearRange(WithoutOuterQuotes(m_yearRange->GetMultiLineText()));
    return true;
}

// fileName works both ways: it brings the chosen path, and when CheckIcon refuses that path it
// carries the picker's current one back to the caller. A path equal to the current one returns
// early, without reading the file again. The diagram is redrawn only when the calendar reports
// that it took the image.
void CPropsDlgDatePicker::OnImageChanged(QString& fileName)
{
    auto* picker = dynamic_cast<CDatePicker*>(GetFormElement());
    if (!picker || fileName == picker->GetImageFile())
        return;
    if (!CheckIcon(fileName, true)) {
        fileName = picker->GetImageFile();
        return;
    }
    if (auto* calendar = dynamic_cast<CVisualCalendar*>(GetEntity());
        calendar && calendar->SetImageFile(fileName))
        Redraw();
}

// --- newer upload box ---

CPageUploadGeneral::CPageUploadGeneral(IValidationErrorHandler* handler)
    : CPropsPageBase(IDD_PAGE_UPLOAD_GENERAL, QStringLiteral("General"), QSize(300, 120), nullptr, handler)
{
}

void CPageUploadGeneral::OnInitDialog()
{
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Name:"), this));
    m_name = new QLineEdit(this);
    m_name->setObjectName(QString::number(IDC_INPUT_NAME));
    row->addWidget(m_name, 1);
    layout->addLayout(row);
    AddInputHint(layout, this, QStringLiteral("A unique name for the upload field"));
    layout->addStretch(1);
}

// Before OnInitDialog has built the page there is no edit to fill, and that counts as success and
// not as a failure.
bool CPageUploadGeneral::Load(CFormElement* element)
{
    if (element && m_name)
        m_name->setText(element->GetName());
    return true;
}

// A page that was never built holds no edited name, so there is nothing to store and the save
// succeeds. Otherwise the static helper of the dialog class applies the name, because a page is
// not itself such a dialog.
bool CPageUploadGeneral::Save(CFormElement* element)
{
    if (!m_name)
        return true;
    return CFormElementPropertyDlg::UpdateElementName(GetErrorHandler(), m_name, element);
}

// Uses the handler passed in, not the page's own. Without one, or before the page is built, there
// is nothing to check and the name passes; otherwise any nonzero answer means the name is
// accepted.
bool CPageUploadGeneral::Validate(IValidationErrorHandler* handler)
{
    if (!IsCreated() || !handler)
        return true;
    return handler->ValidateElementName(m_name->text(), m_name, GetElement()) != 0;
}

CPageUploadLabels::CPageUploadLabels()
    : CPropsPageBase(IDD_PAGE_UPLOAD_LABELS, QStringLiteral("Labels"), QSize(300, 200), nullptr, nullptr)
{
}

void CPageUploadLabels::OnInitDialog()
{
    auto* layout = new QVBoxLayout(this);
    // Stacks label, edit and optional hint, and returns the edit for the member that keeps it. The
    // captures by reference are fine because the lambda is used only within this method.
    const auto addLabelEdit = [&](int id, const QString& label, const QString& hint) {
        layout->addWidget(new QLabel(label, this));
        auto* edit = new CXEdit(this);
        edit->setObjectName(QString::number(id));
        layout->addWidget(edit);
        AddInputHint(layout, this, hint);
        return edit;
    };
    m_button = addLabelEdit(IDC_UPLOAD_BUTTON_LABEL, QStringLiteral("Upload button label:"), QString());
    m_dropzone =
        addLabelEdit(IDC_UPLOAD_DROPZONE_LABEL, QStringLiteral("Dropzone label:"),
                     QStringLiteral("The message displayed when a file is dragged on to the upload field"));
    m_errorbox = addLabelEdit(IDC_UPLOAD_ERRORBOX_LABEL, QStringLiteral("Error box label:"),
                              QStringLiteral("The label on the error message box"));
    layout->addStretch(1);
    // Edits of the button label are applied while typing; the other two labels have no such
    // connection.
    connect(m_button, &QLineEdit::textChanged, this, [this] { ApplyChange(); });
}

// The three edits are created together in OnInitDialog, so testing m_button answers for all of
// them.
bool CPageUploadLabels::Load(CFormElement* element)
{
    auto* upload = dynamic_cast<CFileUploadEx*>(element);
    if (!upload || !m_button)
        return true;
    m_button->SetMultiLineText(upload->GetButtonLabel());
    m_dropzone->SetMultiLineText(upload->GetDropzoneLabel());
    m_errorbox->SetMultiLineText(upload->GetErrorboxLabel());
    return true;
}

bool CPageUploadLabels::Save(CFormElement* element)
{
    auto* upload = dynamic_cast<CFileUploadEx*>(element);
    if (!upload || !m_button)
        return true;
    // The labels are stored in one call, so their order here must match the parameters of
    // SetLabels: button, dropzone, error box.
    upload->SetLabels(m_button->GetMultiLineText(), m_dropzone->GetMultiLineText(),
                      m_errorbox->GetMultiLineText());
    return true;
}

// Only the button label is required; a label of spaces alone is trimmed to nothing and refused.
// IsCreated is tested first, since m_button does not exist until the page is built.
bool CPageUploadLabels::Validate(IValidationErrorHandler*)
{
    if (!IsCreated() || !m_button->GetMultiLineText().trimmed().isEmpty())
        return true;
    CUtils::ShowErrorBox(QStringLiteral("The button label should not be empty"));
    m_button->setFocus();
    return false;
}

CPropsDlgFileUploadEx::CPropsDlgFileUploadEx(IValidationErrorHandler* handler, QWidget* parent)
    : CPropsDlgTabbed(IDD, IDC_UPLOAD_SHEET_PLACE, QStringLiteral("Close"), nullptr, handler, parent)
{
}

CPropsDlgFileUploadEx::~CPropsDlgFileUploadEx() = default;

// addTab hands the pages over to the tab widget, so m_general and m_labels are plain pointers that
// must not be deleted here. The tab texts come from the window titles, which therefore have to be
// set before this point.
void CPropsDlgFileUploadEx::AddPages(QTabWidget* sheet)
{
    m_general = new CPageUploadGeneral(GetErrorHandler());
    m_labels = new CPageUploadLabels;
    sheet->addTab(m_general, m_general->windowTitle());
    sheet->addTab(m_labels, m_labels->windowTitle());
}

// The labels page is the one that calls ApplyChange, and the general page gets no link to the
// dialog.
void CPropsDlgFileUploadEx::ConnectPages()
{
    m_labels->SetParentDlg(this);
}

QString CPropsDlgFileUploadEx::GetTitle()
{
    return QStringLiteral("File Uploadbox Properties");
}

QString CPropsDlgFileUploadEx::GetHelpFileName()
{
    return QStringLiteral("propsdlg-fileupload-ex.html");
}

// Pages not yet built are skipped, as they hold no edits. The labels are saved even when the name
// is refused, and the result tells only about the name: with a refused name and new labels, the
// labels are stored and the method returns false.
bool CPropsDlgFileUploadEx::Save(CFormElement* element, CVisualFormElement*)
{
    const bool named = !m_general || !m_general->IsCreated() || m_general->Save(element);
    if (m_labels && m_labels->IsCreated())
        m_labels->Save(element);
    return named;
}
