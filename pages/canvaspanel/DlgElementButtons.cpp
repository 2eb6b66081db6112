/*
 * Builds the button column from one table and turns each click into a new element on the canvas.
 * Main buttons go to OnMainButton, which asks the factory for an object or opens the group dialog;
 * quick-set buttons open a menu through the wrapper. Menu choices come back later as command
 * events, which event() hands to OnCommand. The m_buttons hash links ids to widgets, and
 * m_clickModifiers carries the Shift state from the event filter to the click. Most paths end by
 * giving the focus back to the canvas.
 */
#include "DlgElementButtons.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QMouseEvent>

#include "CanvasDesk.h"
#include "Captcha.h"
#include "CommandEvent.h"
#include "DlgAddGroupItems.h"
#include "DlgImageGallery.h"
#include "FormData.h"
#include "ImageElement.h"
#include "MenuTable.h"
#include "QSWrapper.h"
#include "QletButton.h"
#include "ShapeObjects.h"
#include "Utils.h"
#include "VisualElementFactory.h"

namespace {

// One row of the column: the main button and the quick-set button at its
// left (0: none) with the kind its menu lists.
struct SPaletteRow
{
    // Used as the button's objectName, as its key in m_buttons and as the argument of
    // OnMainButton.
    unsigned id;
    const char* caption;
    const char* tip;
    unsigned icon;
    unsigned quickSetId;
    // Read only where quickSetId is not 0; the eTextBox in the other rows just fills the field.
    EElementType quickSetKind;
};

// The order here is the order on screen, top to bottom. A new row also needs an entry in
// PaletteBasicKinds or a case in OnMainButton, else its click does nothing. The image row needs
// neither, as it opens a menu.
const SPaletteRow kPaletteRows[] = {
    {CDlgElementButtons::IDC_BUTTON_LABEL, "Label", "Label", 2282, 0, eTextBox},
    {CDlgElementButtons::IDC_BUTTON_TEXTBOX, "Textbox", "Simple textbox", 2346,
     CDlgElementButtons::IDC_BUTTON_QS_TEXTBOX, eTextBox},
    {CDlgElementButtons::IDC_BUTTON_NUMBER, "Number", "Number field", 2348,
     CDlgElementButtons::IDC_BUTTON_QS_NUMBER, eDecimalField},
    {CDlgElementButtons::IDC_BUTTON_CHECKBOX, "Checkbox", "Single checkbox", 2338,
     CDlgElementButtons::IDC_BUTTON_QS_CHECKBOX, eSingleCheckBox},
    {CDlgElementButtons::IDC_BUTTON_CHKGROUP, "Checkbox Group", "Checkbox group", 2339, 0, eTextBox},
    {CDlgElementButtons::IDC_BUTTON_MULTISELECT, "Multi-select Box", "Multi-select box", 2337, 0, eTextBox},
    {CDlgElementButtons::IDC_BUTTON_DROPDOWN, "Dropdown List", "Dropdown list", 2340,
     CDlgElementButtons::IDC_BUTTON_QS_LISTBOX, eListBox},
    {CDlgElementButtons::IDC_BUTTON_RADIO, "&Radio button", "Radio button group", 2349,
     CDlgElementButtons::IDC_BUTTON_QS_RADIO, eRadioGroup},
    {CDlgElementButtons::IDC_BUTTON_MULTILINE, "&Multi-line Text", "Multi-line textbox (TextArea)", 2347,
     CDlgElementButtons::IDC_BUTTON_QS_MULTILINE, eMultilineText},
    {CDlgElementButtons::IDC_BUTTON_FILE_UPLOAD, "File &Upload Box", "Advanced file upload box", 2317, 0,
     eTextBox},
    {CDlgElementButtons::IDC_BUTTON_NATIVE_UPLOAD, "Nat&ive File Upload", "Browser's native file upload box",
     2273, CDlgElementButtons::IDC_BUTTON_QS_UPLOAD, eFileUpload},
    {CDlgElementButtons::IDC_BUTTON_HIDDEN, "Hidden Field", "Hidden field", 2345, 0, eTextBox},
    {CDlgElementButtons::IDC_BUTTON_SUBMIT, "Submit Button", "Submit button", 2351,
     CDlgElementButtons::IDC_BUTTON_QS_SUBMIT, eSubmitButton},
    {CDlgElementButtons::IDC_BUTTON_RESET, "Reset Button", "Reset button", 2350,
     CDlgElementButtons::IDC_BUTTON_QS_RESET, eResetButton},
    {CDlgElementButtons::IDC_BUTTON_CALC, "Calculation Field", "Calculation field", 2289, 0, eTextBox},
    {CDlgElementButtons::IDC_BUTTON_DATE, "Date Picker", "Date Picker", 2290, 0, eTextBox},
    {CDlgElementButtons::IDC_BUTTON_CAPTCHA, "Captcha", "Captcha", 2288, 0, eTextBox},
    {CDlgElementButtons::IDC_BUTTON_IMAGE, "Image", "Image", 2287, 0, eTextBox},
    {CDlgElementButtons::IDC_BUTTON_LINK, "Hyperlink", "Hyperlink", 2344, 0, eTextBox},
    {CDlgElementButtons::IDC_BUTTON_TEXTBLOCK, "Text Block",
     "Add a block of text (to explain something; not an input)", 2285, 0, eTextBox},
    {CDlgElementButtons::IDC_BUTTON_HLINE, "Horizontal Line", "Draw a horizontal line", 2342, 0, eTextBox},
    {CDlgElementButtons::IDC_BUTTON_VLINE, "Vertical Line", "Draw a vertical line", 2341, 0, eTextBox},
    {CDlgElementButtons::IDC_BUTTON_BOX, "Box", "Draw a Box (that can group elements)", 2343, 0, eTextBox},
    {CDlgElementButtons::IDC_BUTTON_HEADING, "Heading", "Heading", 2286, 0, eTextBox},
    {CDlgElementButtons::IDC_BUTTON_CUSTOM, "Custom Widget",
     "A custom widget or custom HTML code or a combination of Javascript,HTML & CSS", 2355, 0, eTextBox},
};

// The element kind each plain main button adds.
const QHash<unsigned, int>& PaletteBasicKinds()
{
    // Dropdown, checkbox group, radio, captcha and image are left out because they need more than
    // a plain CreateBasicElement call. The hash is built on the first call and returned by
    // reference, so iterators from separate calls belong to the same container and can be
    // compared.
    static const QHash<unsigned, int> kinds = {
        {CDlgElementButtons::IDC_BUTTON_LABEL, eFieldLabel},
        {CDlgElementButtons::IDC_BUTTON_TEXTBOX, eTextBox},
        {CDlgElementButtons::IDC_BUTTON_NUMBER, eDecimalField},
        {CDlgElementButtons::IDC_BUTTON_CHECKBOX, eSingleCheckBox},
        {CDlgElementButtons::IDC_BUTTON_MULTISELECT, eMultiSelectBox},
        {CDlgElementButtons::IDC_BUTTON_MULTILINE, eMultilineText},
        {CDlgElementButtons::IDC_BUTTON_FILE_UPLOAD, eFileUploadEx},
        {CDlgElementButtons::IDC_BUTTON_NATIVE_UPLOAD, eFileUpload},
        {CDlgElementButtons::IDC_BUTTON_HIDDEN, eHidden},
        {CDlgElementButtons::IDC_BUTTON_SUBMIT, eSubmitButton},
        {CDlgElementButtons::IDC_BUTTON_RESET, eResetButton},
        {CDlgElementButtons::IDC_BUTTON_CALC, eCalcField},
        {CDlgElementButtons::IDC_BUTTON_DATE, eDatePicker},
        {CDlgElementButtons::IDC_BUTTON_LINK, eHyperLink},
        {CDlgElementButtons::IDC_BUTTON_TEXTBLOCK, eTextBlockBox},
        {CDlgElementButtons::IDC_BUTTON_HLINE, eHorizLine},
        {CDlgElementButtons::IDC_BUTTON_VLINE, eVertLine},
        {CDlgElementButtons::IDC_BUTTON_BOX, eBoxElement},
        {CDlgElementButtons::IDC_BUTTON_HEADING, eHeading},
        {CDlgElementButtons::IDC_BUTTON_CUSTOM, eCustomFormWidget},
    };
    return kinds;
}

void RegisterPaletteMenus()
{
    // The command ids given here are the ones OnCommand tests for; a new menu item needs a branch
    // there too.
    BvnRegisterMenus({
        {CDlgElementButtons::IDR_MENU_IMAGE,
         {SMenuItem::SubMenu(
             QStringLiteral("Image"),
             {SMenuItem::Command(QStringLiteral("Select From Gallery ..."),
                                 CDlgElementButtons::ID_IMAGE_GALLERY),
              SMenuItem::Command(QStringLiteral("Browse ..."), CDlgElementButtons::ID_IMAGE_BROWSE)})}},
    });
}

// The comma expression runs the registration while the program's static objects are set up, before
// a palette can ask for its menu. The value itself is never read.
[[maybe_unused]] const bool s_paletteMenus = (RegisterPaletteMenus(), true);

// With the grid's margins of 2 and spacing of 1, the column needs 2 + 14 + 1 + 140 + 2 = 159
// pixels in width. The 25 rows take 25 * 24 + 24 = 624 pixels in height, margins not counted.
constexpr int kPaletteMainWidth = 140;
constexpr int kPaletteNarrowWidth = 14;
constexpr int kPaletteRowHeight = 24;
constexpr unsigned kPaletteIconSide = 16;

} // namespace

// Initialisers run in the order the members are declared, so the wrapper is created before the
// factory. The borrowed pointers must stay valid as long as this dialog and its factory use them.
CDlgElementButtons::CDlgElementButtons(CCanvasDesk* canvas, CFormData* document,
                                       IValidationErrorHandler* handler, QWidget* parent)
    : CXDialog(IDD, parent), m_pCanvas(canvas), m_pDocument(document), m_pHandler(handler),
      m_pQSWrapper(new CQSWrapper(document, this)),
      m_pFactory(new CVisualElementFactory(document, handler, canvas))
{
}

CDlgElementButtons::~CDlgElementButtons()
{
    // Both are owned here, so pointers got from GetVisualElementFactory or GetQSWrapper end with
    // this dialog. They go while the child buttons still exist, since the base class destroys
    // those afterwards.
    delete m_pFactory;
    delete m_pQSWrapper;
}

bool CDlgElementButtons::Create(QWidget* parent)
{
    // Qt::Widget takes away the dialog's window flag, so it is embedded in the parent instead of
    // floating as its own window. Qt hides a widget when its parent changes; the first call shows
    // it again, and later calls leave that to the caller.
    setParent(parent, Qt::Widget);
    if (!IsInitialised())
        setVisible(true);
    return true;
}

void CDlgElementButtons::GetRect(CRect& rect)
{
    // Gives the size only: the corner is 0,0 whatever the position in the parent.
    rect = CRect(0, 0, width(), height());
}

bool CDlgElementButtons::OnInitDialog()
{
    setAccessibleName(QStringLiteral("Form elements"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(2, 2, 2, 2);
    grid->setSpacing(1);
    int row = 0;
    for (const SPaletteRow& entry : kPaletteRows) {
        auto* button = new CToolButton(QString::fromLatin1(entry.caption), this);
        button->setObjectName(QString::number(entry.id));
        button->setFixedSize(kPaletteMainWidth, kPaletteRowHeight);
        button->SetIconResource(entry.icon, kPaletteIconSide, kPaletteIconSide);
        button->SetTooltipText(QString::fromLatin1(entry.tip));
        // The clicked signal carries no modifiers, so the filter notes them from the mouse or key
        // event that comes before it.
        button->installEventFilter(this);
        m_buttons.insert(entry.id, button);
        grid->addWidget(button, row, 1);
        // The image button has no click handler: its menu's choices reach OnCommand as
        // ID_IMAGE_GALLERY or ID_IMAGE_BROWSE.
        if (entry.id == IDC_BUTTON_IMAGE)
            button->SetMenu(IDR_MENU_IMAGE, this);
        else
            connect(button, &QPushButton::clicked, this, [this, id = entry.id] {
                // The id is copied into the lambda, but the modifiers are read when the click
                // happens.
                OnMainButton(id, m_clickModifiers.testFlag(Qt::ShiftModifier));
            });
        // Rows without a quick-set button leave column 0 empty, so the main buttons stay aligned.
        if (entry.quickSetId) {
            auto* narrow = new CToolButton(QString(), this);
            narrow->setObjectName(QString::number(entry.quickSetId));
            narrow->setFixedSize(kPaletteNarrowWidth, kPaletteRowHeight);
            m_buttons.insert(entry.quickSetId, narrow);
            grid->addWidget(narrow, row, 0);
            connect(narrow, &QPushButton::clicked, this,
                    [this, id = entry.quickSetId] { OnQuickSetButton(id); });
        }
        ++row;
    }
    // The empty row after the last button takes all spare height, which keeps the buttons packed
    // at the top.
    grid->setRowStretch(row, 1);

    // The quick-set menus open to the left of the column.
    m_pQSWrapper->SetAlign(true);
    m_pQSWrapper->LoadDefaultQSFile();
    // A second pass, because it needs the quick-set file loaded and looks the finished buttons up
    // in m_buttons.
    for (const SPaletteRow& entry : kPaletteRows)
        if (entry.quickSetId) {
            // The check-box button shows for groups too (its menu offers
            // both); the submit kind already counts every button kind.
            const EElementType shownFor =
                entry.quickSetId == IDC_BUTTON_QS_CHECKBOX ? eCheckboxGroup : entry.quickSetKind;
            m_pQSWrapper->InitSingleButton(m_buttons.value(entry.quickSetId), shownFor, true,
                                           QString::fromLatin1(entry.caption));
        }
    return CXDialog::OnInitDialog();
}

bool CDlgElementButtons::eventFilter(QObject* watched, QEvent* event)
{
    // The click's own modifiers decide, not the keyboard's state later.
    if (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::MouseButtonPress)
        m_clickModifiers = static_cast<QMouseEvent*>(event)->modifiers();
    else if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)
        m_clickModifiers = static_cast<QKeyEvent*>(event)->modifiers();
    // The filter only takes note; the event goes on, so the button still reacts to it.
    return CXDialog::eventFilter(watched, event);
}

// Commands that OnCommand does not know, and all other events, go on to the base class.
bool CDlgElementButtons::event(QEvent* event)
{
    if (event->type() == CCommandEvent::kType &&
        OnCommand(static_cast<CCommandEvent*>(event)->GetCommandId())) {
        event->accept();
        return true;
    }
    return CXDialog::event(event);
}

void CDlgElementButtons::PlaceNew(CVisualFormElement* object)
{
    // A null object places nothing, yet the focus still moves to the canvas.
    if (object)
        m_pCanvas->AddNewObjectInFreePlace(object);
    m_pCanvas->setFocus();
}

void CDlgElementButtons::OnMainButton(unsigned id, bool shift)
{
    // Plain kinds are settled by the lookup and return here; the switch sees only the ids that are
    // not in the hash.
    if (const auto kind = PaletteBasicKinds().constFind(id); kind != PaletteBasicKinds().constEnd()) {
        PlaceNew(m_pFactory->CreateBasicElement(*kind));
        return;
    }
    switch (id) {
    case IDC_BUTTON_DROPDOWN:
        PlaceNew(m_pFactory->CreateListbox(true));
        break;
    case IDC_BUTTON_CHKGROUP:
        // Shift skips the dialog and adds a group as the factory makes it; without Shift the user
        // is asked for name and items first. The radio case works the same way.
        if (shift)
            PlaceNew(m_pFactory->CreateChkgroup());
        else
            AddGroup(eCheckboxGroup, QStringLiteral("Create Checkbox Group"));
        break;
    case IDC_BUTTON_RADIO:
        if (shift)
            PlaceNew(m_pFactory->CreateBasicElement(eRadioGroup));
        else
            AddGroup(eRadioGroup, QStringLiteral("Create Radio Button Group"));
        break;
    case IDC_BUTTON_CAPTCHA:
        // Tested before anything is created, so a refusal leaves no object behind and the canvas
        // does not take the focus.
        if (!m_pDocument->NeedServerSideProcessing()) {
            CUtils::ShowErrorBox(QString::fromLatin1(kCaptchaText));
            return;
        }
        PlaceNew(m_pFactory->CreateComponent(CCaptcha::GetObjectName()));
        break;
    default:
        break;
    }
}

void CDlgElementButtons::AddGroup(int type, const QString& caption)
{
    // The dialog lives on the stack, so its name and items are read before the function ends.
    // Cancelling adds no group but still returns the focus. An empty name is passed on as it is.
    CDlgAddGroupItems dialog(m_pHandler, caption, this);
    if (dialog.DoModal() == QDialog::Accepted)
        m_pCanvas->AddGroupItems(EElementType(type), dialog.GetName(), dialog.GetItems());
    m_pCanvas->setFocus();
}

void CDlgElementButtons::OnQuickSetButton(unsigned id)
{
    // An unknown id gives a null button, but then no row matches either and nothing is opened.
    QAbstractButton* button = m_buttons.value(id);
    for (const SPaletteRow& entry : kPaletteRows)
        if (entry.quickSetId == id) {
            // The check-box button offers the groups that also show it.
            if (id == IDC_BUTTON_QS_CHECKBOX)
                m_pQSWrapper->OnButtonQsCheckBox(button);
            else
                m_pQSWrapper->ShowQSMenu(entry.quickSetKind, button);
            return;
        }
}

bool CDlgElementButtons::OnCommand(int commandId)
{
    // Both ends count, so 3000 and 3200 are quick-set commands. The image commands, 4376 and 4378,
    // lie outside the range and must stay there, as this test comes first.
    if (commandId >= kFirstQuickSetCommand && commandId <= kLastQuickSetCommand) {
        // A null element adds nothing, but the command still counts as handled.
        if (CFormElement* element = m_pQSWrapper->OnQuickSetCommand(unsigned(commandId)))
            m_pCanvas->CreateVisualQSElement(element);
        m_pCanvas->setFocus();
        return true;
    }
    if (commandId == ID_IMAGE_BROWSE) {
        QString path;
        if (CUtils::BrowseForFile(
                this, nullptr,
                QStringLiteral("Image files(*.jpg,*.jpeg,*.gif,*.png,*.bmp)|*.jpg;*.jpeg;*.gif;*.png;"
                               "*.bmp|All Files(*.*)|*.*||"),
                QStringLiteral("LastImageFolder"), QString(), &path))
            AddImage(path);
        // True even when the user cancels: the command was ours, so event() must not pass it on.
        return true;
    }
    if (commandId == ID_IMAGE_GALLERY) {
        CDlgImageGallery gallery(QStringLiteral("textures"), this);
        // Accepting the gallery is not enough; without a selected image nothing is added.
        if (gallery.DoModal() == QDialog::Accepted && gallery.IsImageSelected())
            AddImage(gallery.GetSelectedImagePath());
        return true;
    }
    // Tells event() to leave the command to the base class.
    return false;
}

void CDlgElementButtons::AddImage(const QString& path)
{
    auto* image = dynamic_cast<CVisualImage*>(m_pFactory->CreateBasicElement(eImage));
    // An empty path discards the new image before it reaches the canvas; deleting a null pointer
    // does nothing.
    if (!image || path.isEmpty()) {
        delete image;
        return;
    }
    // The file is set before LoadImageW so that the load finds it.
    if (auto* element = dynamic_cast<CImageElement*>(image->GetCreateFormElement()))
        element->SetImageFile(path);
    image->LoadImageW(0);
    // The size is adjusted on a copy and then written back. This follows the load, since the ratio
    // comes from the picture, and precedes PlaceNew, so that the free place is sought for the
    // final size.
    CRect rect = image->GetRect();
    image->UpdateForAspectRatio(rect, CVisualImage::eMoveWidth);
    image->SetRect(rect);
    PlaceNew(image);
}
