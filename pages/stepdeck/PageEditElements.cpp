/*
 * Lets the user build a form as a list of elements: buttons, menus and keys lead to one
 * CFormElementEditor, or for the quick sets to a CQSWrapper. Loading the page from the store moves
 * the special fields out of the document before the list is filled, and saving to the store moves
 * them back, so the two calls belong in pairs. Commands from the drop-down menus and the list's
 * pop-up menu meet in OnCommand. The widgets and the editor do not exist until OnInitDialog has
 * run, so code that can be reached earlier tests them for null.
 */
#include "PageEditElements.h"

#include <QCursor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QIcon>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QVBoxLayout>

#include <iterator>
#include <memory>

#include "ButtonCaptionFit.h"
#include "EnhArchiver.h"
#include "FormData.h"
#include "FormElement.h"
#include "FormElementContainer.h"
#include "FormElementEditor.h"
#include "IconTable.h"
#include "MenuTable.h"
#include "PromptService.h"
#include "QSWrapper.h"
#include "QletButton.h"
#include "QletGroupBox.h"
#include "Utils.h"
#include "XListControl.h"

CPageEditElements* g_pPageEditElements = nullptr;

namespace {
// The widths are starting sizes: NewToolButton hands them to BvnFitButtonCaption and uses the size
// that comes back.
constexpr int kAddButtonWidth = 112;
constexpr int kEditButtonWidth = 104;
constexpr int kListPageButtonHeight = 22;
constexpr int kArrowWidth = 18;
constexpr int kIconSide = 16;

// The icons of the edit buttons.
constexpr unsigned kModifyIcon = 7727;
constexpr unsigned kMoveUpIcon = 7729;
constexpr unsigned kRemoveIcon = 7730;

// The add buttons of the "Add Input Element" group with their quick-set
// arrows, top to bottom; the check-box and button kinds open a menu.
struct SInputButton
{
    unsigned id;
    const char* text;
    unsigned icon;
    // In the two rows that open a menu the kind only serves to set up the quick-set arrow; what
    // their menus add is decided by kMenuKinds.
    EElementType kind;
    unsigned arrowId;
};
// The row order matters beyond the layout: OnInitDialog appends one arrow per row to m_qsArrows,
// and InitQSButtons pairs arrow i with row i again.
constexpr SInputButton kInputButtons[] = {
    {CPageEditElements::IDC_BUTTON_TEXTBOX, "&Textbox", 2269, eTextBox,
     CPageEditElements::IDC_BUTTON_QS_TEXTBOX},
    {CPageEditElements::IDC_BUTTON_CHECKBOX, "&Checkbox", 2292, eCheckboxGroup,
     CPageEditElements::IDC_BUTTON_QS_CHECKBOX},
    {CPageEditElements::IDC_BUTTON_RADIO_GROUP, "R&adio group", 2277, eRadioGroup,
     CPageEditElements::IDC_BUTTON_QS_RADIO_GROUP},
    {CPageEditElements::IDC_BUTTON_LISTBOX, "&Listbox", 2275, eListBox,
     CPageEditElements::IDC_BUTTON_QS_LISTBOX},
    {CPageEditElements::IDC_BUTTON_MULTILINE, "Multilin&e", 2276, eMultilineText,
     CPageEditElements::IDC_BUTTON_QS_MULTILINE},
    {CPageEditElements::IDC_BUTTON_FILE_UPLOAD, "&File upload", 2273, eFileUpload,
     CPageEditElements::IDC_BUTTON_QS_FILE_UPLOAD},
    {CPageEditElements::IDC_BUTTON_HIDDEN, "&Hidden field", 2274, eHidden,
     CPageEditElements::IDC_BUTTON_QS_HIDDEN},
    {CPageEditElements::IDC_BUTTON_BUTTON, "Butt&on", 2292, eSubmitButton,
     CPageEditElements::IDC_BUTTON_QS_BUTTONS},
};

// The "Add Visual Component" group.
struct SVisualButton
{
    unsigned id;
    const char* text;
    unsigned icon;
    EElementType kind;
};
constexpr SVisualButton kVisualButtons[] = {
    {CPageEditElements::IDC_BUTTON_SUB_HEADING, "&Sub Heading", 2280, eSubHeading},
    {CPageEditElements::IDC_BUTTON_SEPARATOR, "Se&parator", 2279, eSeperator},
    {CPageEditElements::IDC_BUTTON_TEXT_BLOCK, "Te&xt block", 2282, eTextBlock},
};

// The kinds the add commands of the two drop-down menus add.
constexpr std::pair<int, EElementType> kMenuKinds[] = {
    {CPageEditElements::ID_SINGLE_CHECKBOX, eSingleCheckBox},
    {CPageEditElements::ID_CHECKBOX_GROUP, eCheckboxGroup},
    {CPageEditElements::ID_SUBMIT_BUTTON, eSubmitButton},
    {CPageEditElements::ID_RESET_BUTTON, eResetButton},
    {CPageEditElements::ID_GENERAL_BUTTON, eGeneralButton},
};

void RegisterEditElementsResources()
{
    BvnRegisterIcons({
        {kModifyIcon, {QStringLiteral("document-properties"), QString()}},
        {kMoveUpIcon, {QStringLiteral("go-top"), QString()}},
        {kRemoveIcon, {QStringLiteral("edit-delete"), QString()}},
    });
    // A command placed in this menu also needs a row in kMenuKinds, because OnCommand finds the
    // element kind there and answers false for an id it does not know.
    BvnRegisterMenus({
        {CPageEditElements::IDR_MENU_BUTTONS,
         {SMenuItem::SubMenu(
             QStringLiteral("Buttons"),
             {SMenuItem::Command(QStringLiteral("Su&bmit Button"), CPageEditElements::ID_SUBMIT_BUTTON),
              SMenuItem::Command(QStringLiteral("Re&set Button"), CPageEditElements::ID_RESET_BUTTON),
              SMenuItem::Command(QStringLiteral("&General Button"), CPageEditElements::ID_GENERAL_BUTTON)})}},
    });
}

// Frees a quick-set copy that did not join the form.
struct SDestroyQuickSetCopy
{
    void operator()(CFormElement* element) const
    {
        // Destroy has to come before delete, as it works on the living object. unique_ptr does not
        // call the deleter for a null pointer, so no test is needed.
        element->Destroy();
        delete element;
    }
};

// The comma expression runs the registration during static initialization and yields true. The
// order of such initializers across source files is not defined, so the registration must not lean
// on another file's dynamically initialized statics.
[[maybe_unused]] const bool s_editElementsResources = (RegisterEditElementsResources(), true);

CToolButton* NewToolButton(unsigned id, const QString& text, unsigned icon, int width, QWidget* parent)
{
    // The object name is the control id in decimal, so a button can be looked up by its id.
    auto* button = new CToolButton(text, parent);
    button->setObjectName(QString::number(id));
    // A tool button never becomes the default button of the window the
    // page stands in.
    button->setAutoDefault(false);
    // An icon of 0 means no picture; the quick-set arrows are made that way, with an empty caption
    // too.
    if (icon)
        button->SetIconResource(icon, kIconSide, kIconSide);
    button->setFixedSize(BvnFitButtonCaption(button, QSize(width, kListPageButtonHeight)));
    return button;
}

// The pictures of the check-box menu as one strip (single check box, then
// check-box group) on magenta, the strip's transparent colour.
QImage CheckboxMenuStrip()
{
    // Picture i is drawn at x = i * kMenuPictureSize, so the single check box starts at 0 and the
    // group at one picture width. The order must match the command list given to SetMenuPictures
    // in OnInitDialog.
    QImage strip(2 * CQletButton::kMenuPictureSize, CQletButton::kMenuPictureSize, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so the mask colour has to cover the strip before
    // anything is drawn; what the icons leave free then stays transparent.
    strip.fill(QColor::fromRgba(CQletButton::kMenuPictureMask));
    QPainter painter(&strip);
    const unsigned pictures[] = {2338, 2339};
    for (int i = 0; i < int(std::size(pictures)); ++i)
        painter.drawPixmap(i * CQletButton::kMenuPictureSize, 0,
                           BvnLoadIcon(pictures[i]).pixmap(CQletButton::kMenuPictureSize));
    return strip;
}
} // namespace

// The wrapper gets the parameter and not m_pFormData: members are initialized in the order of
// their declaration, and m_pQSWrapper is declared before m_pFormData, which has no value yet at
// that point. The wrapper also receives a page that is still being constructed.
CPageEditElements::CPageEditElements(CFormData* formData)
    : CQuilletPage(IDD), m_pQSWrapper(new CQSWrapper(formData, this)), m_pFormData(formData),
      m_pSpecialFields(new CFormElementContainer)
{
    g_pPageEditElements = this;
}

CPageEditElements::~CPageEditElements()
{
    // The editor works on m_pList, a child widget that lives until the base class destructor runs.
    // Deleting the editor here means it goes while its list still exists.
    delete m_pElementEditor;
    // A new container holds special fields of its own, and those taken
    // out of a document that is going away are the page's to free.
    delete m_pSpecialFields;
    // A page built later has overwritten the global with its own address; the test keeps the end
    // of the older page from clearing it.
    if (g_pPageEditElements == this)
        g_pPageEditElements = nullptr;
    delete m_pQSWrapper;
}

// Builds the widgets, then the editor, then the first contents. The editor needs the finished
// list, and InitQS returns at once without an editor, so that order has to stay.
bool CPageEditElements::OnInitDialog()
{
    m_pElementsGroup = new CQletGroupBox(QStringLiteral("&Elements"), this);
    m_pList = new CXListControl(m_pElementsGroup);
    m_pList->setObjectName(QString::number(IDC_LIST_ELEMENTS));
    m_pList->setContextMenuPolicy(Qt::CustomContextMenu);
    m_pList->installEventFilter(this);
    m_pModify = NewToolButton(IDC_BUTTON_MODIFY, QStringLiteral("&Modify"), kModifyIcon, kEditButtonWidth,
                              m_pElementsGroup);
    m_pRemove = NewToolButton(IDC_BUTTON_REMOVE, QStringLiteral("&Remove"), kRemoveIcon, kEditButtonWidth,
                              m_pElementsGroup);
    m_pMoveUp = NewToolButton(IDC_BUTTON_MOVE_UP, QStringLiteral("Move &Up"), kMoveUpIcon, kEditButtonWidth,
                              m_pElementsGroup);
    m_pMoveDown = NewToolButton(IDC_BUTTON_MOVE_DOWN, QStringLiteral("Move &Down"), 2330, kEditButtonWidth,
                                m_pElementsGroup);
    m_pDuplicate = NewToolButton(IDC_BUTTON_DUPLICATE, QStringLiteral("D&uplicate"), 2296, kEditButtonWidth,
                                 m_pElementsGroup);
    auto* editRows = new QGridLayout;
    editRows->addWidget(m_pModify, 0, 0);
    editRows->addWidget(m_pRemove, 0, 1);
    editRows->addWidget(m_pDuplicate, 0, 2);
    editRows->addWidget(m_pMoveUp, 1, 0);
    editRows->addWidget(m_pMoveDown, 1, 1);
    editRows->setColumnStretch(3, 1);
    auto* inElements = new QVBoxLayout(m_pElementsGroup);
    inElements->addWidget(m_pList, 1);
    inElements->addLayout(editRows);

    m_pInputGroup = new CQletGroupBox(QStringLiteral("Add Input Element"), this);
    auto* inputRows = new QGridLayout(m_pInputGroup);
    inputRows->setHorizontalSpacing(2);
    inputRows->setVerticalSpacing(1);
    inputRows->setContentsMargins(8, 4, 8, 6);
    int row = 0;
    for (const SInputButton& input : kInputButtons) {
        CToolButton* add = NewToolButton(input.id, QString::fromLatin1(input.text), input.icon,
                                         kAddButtonWidth, m_pInputGroup);
        CToolButton* arrow = NewToolButton(input.arrowId, QString(), 0, kArrowWidth, m_pInputGroup);
        // Only the arrows are kept in a member, since InitQSButtons has to reach them again
        // whenever the quick sets are reloaded.
        m_qsArrows.append(arrow);
        inputRows->addWidget(add, row, 0);
        inputRows->addWidget(arrow, row, 1);
        ++row;
        // The lambdas below run long after the loop, so they capture this copy by value and not
        // the loop's reference.
        const EElementType kind = input.kind;
        if (input.id == IDC_BUTTON_CHECKBOX) {
            // The button itself gets no click handler here: its menu sends ID_SINGLE_CHECKBOX or
            // ID_CHECKBOX_GROUP, and OnCommand turns that into a kind. The arrow has a wrapper
            // call of its own, because one arrow serves both kinds.
            add->SetMenu(IDR_MENU_CHECKBOX, this);
            add->SetMenuPictures(CheckboxMenuStrip(), {ID_SINGLE_CHECKBOX, ID_CHECKBOX_GROUP});
            connect(arrow, &QPushButton::clicked, this,
                    [this, arrow] { m_pQSWrapper->OnButtonQsCheckBox(arrow); });
        } else if (input.id == IDC_BUTTON_BUTTON) {
            add->SetMenu(IDR_MENU_BUTTONS, this);
            for (const auto& [command, icon] :
                 {std::pair{ID_SUBMIT_BUTTON, 2281u}, std::pair{ID_RESET_BUTTON, 2278u},
                  std::pair{ID_GENERAL_BUTTON, 2270u}})
                add->SetMenuPicture(command, BvnLoadIcon(icon).pixmap(kIconSide).toImage());
            connect(arrow, &QPushButton::clicked, this,
                    [this, arrow] { m_pQSWrapper->OnButtonQsButtonTypes(arrow); });
        } else {
            connect(add, &QPushButton::clicked, this, [this, kind] {
                // The hidden field comes only from a page the user sees.
                if (kind != eHidden || isVisible())
                    AddElementOfType(kind);
            });
            connect(arrow, &QPushButton::clicked, this,
                    [this, kind, arrow] { OnQuickSetArrow(kind, arrow); });
        }
    }

    m_pVisualGroup = new CQletGroupBox(QStringLiteral("Add Visual Component"), this);
    auto* visualRows = new QVBoxLayout(m_pVisualGroup);
    visualRows->setSpacing(1);
    visualRows->setContentsMargins(8, 4, 8, 6);
    for (const SVisualButton& visual : kVisualButtons) {
        CToolButton* add = NewToolButton(visual.id, QString::fromLatin1(visual.text), visual.icon,
                                         kAddButtonWidth, m_pVisualGroup);
        visualRows->addWidget(add);
        const EElementType kind = visual.kind;
        connect(add, &QPushButton::clicked, this, [this, kind] { AddElementOfType(kind); });
    }

    // Shown by no form of this step; its command does nothing.
    m_pCaptchaGroup = new CQletGroupBox(QString(), this);
    m_pCaptchaGroup->setObjectName(QString::number(IDC_GROUP_CAPTCHA));
    m_pCaptcha =
        NewToolButton(IDC_BUTTON_CAPTCHA, QStringLiteral("Ca&ptcha"), 2288, kAddButtonWidth, m_pCaptchaGroup);
    (new QVBoxLayout(m_pCaptchaGroup))->addWidget(m_pCaptcha);

    // The list's group takes the left half of the space the page gains and
    // all of its height; the add groups keep their size at the top of the
    // right half.
    auto* addColumn = new QVBoxLayout;
    addColumn->addWidget(m_pInputGroup);
    addColumn->addWidget(m_pVisualGroup);
    addColumn->addWidget(m_pCaptchaGroup);
    addColumn->addStretch(1);
    auto* page = new QHBoxLayout(this);
    page->addWidget(m_pElementsGroup, 1);
    page->addLayout(addColumn, 0);
    page->addStretch(1);

    // The editor is made only further down. These lambdas read m_pElementEditor when the click
    // comes, not when they are connected, so the null it holds now does no harm.
    connect(m_pModify, &QPushButton::clicked, this, [this] { m_pElementEditor->OnButtonModify(); });
    connect(m_pRemove, &QPushButton::clicked, this, &CPageEditElements::OnRemove);
    connect(m_pMoveUp, &QPushButton::clicked, this, [this] { m_pElementEditor->OnButtonMoveup(); });
    connect(m_pMoveDown, &QPushButton::clicked, this, [this] { m_pElementEditor->OnButtonMovedown(); });
    connect(m_pDuplicate, &QPushButton::clicked, this, [this] { m_pElementEditor->OnDuplicateElement(); });
    connect(m_pList, &QTreeWidget::itemDoubleClicked, this, [this] { m_pElementEditor->OnButtonModify(); });
    connect(m_pList, &QTreeWidget::itemSelectionChanged, this, &CPageEditElements::UpdateButtonStatus);
    connect(m_pList, &QWidget::customContextMenuRequested, this, &CPageEditElements::ShowListMenu);

    m_pElementEditor = new CFormElementEditor(m_pFormData, m_pList);
    InitQS();
    m_pElementEditor->OnInit();
    UpdateButtonStatus();
    m_pCaptcha->hide();
    m_pCaptchaGroup->hide();
    return true;
}

// The file is read only for an enabled page, but the arrows are set up in either case, from
// whatever the wrapper holds by then.
void CPageEditElements::InitQS()
{
    if (!m_pElementEditor)
        return;
    if (IsPageEnabled())
        m_pQSWrapper->LoadDefaultQSFile();
    InitQSButtons();
}

void CPageEditElements::InitQSButtons()
{
    for (int i = 0; i < m_qsArrows.size(); ++i)
        m_pQSWrapper->InitSingleButton(m_qsArrows[i], kInputButtons[i].kind, false,
                                       QString::fromLatin1(kInputButtons[i].text));
}

// Works in two passes: the first notes the places while the document is still complete, the second
// moves the fields. Recording and removing in one pass would shift the indexes under the loop.
void CPageEditElements::CollectSpecialFields()
{
    m_pSpecialFields->Destroy();
    m_specialPlaces.clear();
    CFormElementContainer* elements = m_pFormData->GetElementContainer();
    // Where each stands: behind the element before it that is none.
    CFormElement* before = nullptr;
    // Neighbouring special fields share one anchor. For A, S1, S2, B, S3 the list becomes (S1, A),
    // (S2, A), (S3, B); a special field ahead of A would be noted with null.
    for (int index = 0; index < elements->GetElementCount(); ++index) {
        CFormElement* element = elements->GetElementAt(index);
        if (element->IsSpecialField())
            m_specialPlaces.append(std::pair(element, before));
        else
            before = element;
    }
    // Last to first, so that putting them back (last to first again) keeps
    // their order.
    for (int index = elements->GetElementCount() - 1; index >= 0; --index) {
        CFormElement* element = elements->GetElementAt(index);
        if (!element->IsSpecialField())
            continue;
        // Removing an element shifts only those behind it, which this downward loop has already
        // visited, so none is skipped. With false the element must stay alive, since the next line
        // hands it to the other container.
        elements->RemoveElement(index, false);
        m_pSpecialFields->InsertElementAt(m_pSpecialFields->GetElementCount(), element);
    }
}

void CPageEditElements::PutSpecialFieldsBack()
{
    CFormElementContainer* elements = m_pFormData->GetElementContainer();
    bool renamed = false;
    // Moves the held field at held into the document at at (-1: behind all).
    const auto putBack = [&](int held, int at) {
        CFormElement* element = m_pSpecialFields->GetElementAt(held);
        // While the special fields were out, the name checks did not see
        // them: an element named like one gives way, as a special field's
        // name is fixed by its kind.
        if (CFormElement* holder = elements->GetElementByName(element->GetName())) {
            // The holder is renamed before the special field goes in. Afterwards two elements
            // would carry the same name and the lookup could return either one.
            elements->AssignSimilarUniqueName(holder);
            renamed = true;
        }
        m_pSpecialFields->RemoveElement(held, false);
        elements->InsertElementAt(at < 0 ? elements->GetElementCount() : at, element);
    };
    // Each goes back where it stood: behind the element it followed, in
    // their order; behind all others when that one is gone.
    QHash<CFormElement*, int> placedBehind;
    // The anchor may have been removed by the user since the fields were collected. This method
    // uses it only as a key and for an index lookup and never follows the pointer.
    for (const auto& [element, before] : std::as_const(m_specialPlaces)) {
        // The index is looked up afresh each time, because every putBack takes a field out of the
        // container and moves the others.
        const int held = m_pSpecialFields->GetElementIndex(element);
        if (held < 0)
            continue;
        // With A, S1, S2, B, S3 collected, the document holds A, B. S1 goes to 0 + 1 + 0 = 1, S2
        // to 0 + 1 + 1 = 2 behind it, and S3 to 3 + 1 + 0 = 4, as B has moved to 3. Without the
        // count in placedBehind, S2 would land ahead of S1. Fields with a null anchor go to 0, 1
        // and so on.
        int at = -1;
        if (!before)
            at = placedBehind.value(nullptr);
        else if (const int anchor = elements->GetElementIndex(before); anchor >= 0)
            at = anchor + 1 + placedBehind.value(before);
        putBack(held, at);
        // Counted even when the anchor is gone; such fields were appended, so they keep their
        // order anyway.
        ++placedBehind[before];
    }
    m_specialPlaces.clear();
    // Any other held field (last to first, which keeps their order) follows
    // all others.
    for (int index = m_pSpecialFields->GetElementCount() - 1; index >= 0; --index)
        putBack(index, -1);
    // A renamed element is shown in the list, so the rows are built again; without a rename they
    // still match the document.
    if (renamed && m_pElementEditor)
        m_pElementEditor->OnInit();
}

void CPageEditElements::UpdateButtonStatus()
{
    // There is no list before OnInitDialog, and the buttons are null then as well.
    if (!m_pList)
        return;
    const bool selected = !m_pList->selectedItems().isEmpty();
    for (CToolButton* button : {m_pMoveDown, m_pMoveUp, m_pRemove, m_pModify, m_pDuplicate})
        button->setEnabled(selected);
}

// Special fields do not count as content. The test does not rely on CollectSpecialFields having
// run, so it gives the same answer whether they are in the document or held by the page.
bool CPageEditElements::HasNonSpecialElements()
{
    CFormElementContainer* elements = m_pFormData->GetElementContainer();
    for (int index = 0; index < elements->GetElementCount(); ++index)
        if (!elements->GetElementAt(index)->IsSpecialField())
            return true;
    return false;
}

// Returns 1 to let the user leave and 0 to stay. Going back is not checked, so an unfinished form
// never blocks the way to earlier steps.
int CPageEditElements::Validate(int goingBack)
{
    if (goingBack)
        return 1;
    if (!HasNonSpecialElements()) {
        CUtils::ShowErrorBox(QStringLiteral("No input elements in the form!"));
        if (m_pList)
            m_pList->setFocus(Qt::OtherFocusReason);
        return 0;
    }
    // The stored No is tested first and ends the matter for this project, even if a submit button
    // is removed later.
    if (m_nSubmitNotRequired || m_pFormData->GetElementContainer()->IsSubmitButtonPresent())
        return 1;
    const int answer = BvnMessageBox(
        QStringLiteral(
            "A 'submit' button is not added to the form. \n\nDo you want to add a submit button now?"),
        EMessageButtons::YesNo, EMessageIcon::Question, 0, this);
    if (answer == IDYES) {
        // Yes keeps the user on the page whatever happens in the dialog. If it is cancelled and no
        // submit button was added, the next attempt to move on asks again.
        AddElementOfType(eSubmitButton);
        return 0;
    }
    m_nSubmitNotRequired = 1;
    return 1;
}

void CPageEditElements::Save(CAbstractDataStore* store)
{
    // Must come before the base class stores the page, so that the document is whole again,
    // special fields included, by then.
    PutSpecialFieldsBack();
    CQuilletPage::Save(store);
}

void CPageEditElements::Load(CAbstractDataStore*)
{
    // The fields have to be out before OnInit fills the list below, or they would appear among the
    // rows the user can edit.
    CollectSpecialFields();
    // The rows hold their elements: after the document changed elsewhere
    // (another project read in) they must be the document's again.
    if (m_pElementEditor) {
        m_pElementEditor->OnInit();
        UpdateButtonStatus();
    }
}

int CPageEditElements::Save(CAbstractArchiver* archiver)
{
    // The page's own object is written ahead of the base class data. Load reads in the same order,
    // so a change here needs the same change there.
    CEnhArchiver ar(archiver);
    ar.StartSavingObject(kObjectName, kObjectVersion);
    ar.Save("NoSubmitRequired", qint32(m_nSubmitNotRequired));
    ar.EndSavingObject(kObjectName);
    return CQuilletPage::Save(archiver);
}

int CPageEditElements::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    // When the version test fails no object is read, m_nSubmitNotRequired keeps its value, and
    // reading goes straight on to the base class data.
    if (CEnhArchiver::IsNewerVersion("1.4", ar.GetFileVersion())) {
        // A local qint32 matches the width that Save writes, and it starts at 0, so the question
        // is asked unless the file says otherwise.
        qint32 notRequired = 0;
        ar.StartLoadingObject(kObjectName, nullptr);
        ar.Load("NoSubmitRequired", notRequired);
        ar.EndLoadingObject(kObjectName);
        m_nSubmitNotRequired = notRequired;
    }
    return CQuilletPage::Load(archiver);
}

int CPageEditElements::IsPageEnabled()
{
    return !m_pFormData->IsParsed() && !m_pFormData->IsVisualEditEnabled() ? 1 : 0;
}

QString CPageEditElements::GetLabel()
{
    return QStringLiteral("Input Elements");
}

QString CPageEditElements::GetTitle()
{
    return QStringLiteral("Edit Elements");
}

unsigned CPageEditElements::GetIconBitmapID()
{
    return 2293;
}

QString CPageEditElements::GetHelpFileName()
{
    return QStringLiteral("edit-elements.html");
}

// Does nothing until OnInitDialog has made the editor. Adding is left to the dialog that the
// editor shows for the kind.
void CPageEditElements::AddElementOfType(EElementType type)
{
    if (m_pElementEditor)
        m_pElementEditor->ShowElementDlg(type);
}

void CPageEditElements::OnRemove()
{
    m_pElementEditor->OnButtonRemove();
    // The removal can leave no row selected, and the edit buttons must then be disabled.
    UpdateButtonStatus();
}

void CPageEditElements::OnQuickSetArrow(EElementType kind, CToolButton* arrow)
{
    m_pQSWrapper->ShowQSMenu(kind, arrow);
}

void CPageEditElements::OnQuickSetCommand(unsigned command)
{
    // The wrapper can return null for a command, and then nothing is added. Otherwise the copy
    // belongs to this pointer until the form has taken it.
    std::unique_ptr<CFormElement, SDestroyQuickSetCopy> element(m_pQSWrapper->OnQuickSetCommand(command));
    if (!element)
        return;
    m_pElementEditor->AddElement(element.get());
    // Ownership is given up only after AddElement has returned. Releasing earlier would leak the
    // copy if the call threw; not releasing would free an element the form now uses.
    element.release();
}

// Returns true for a command that belongs to this page, even if it changed nothing, and false for
// any other id or while there is no editor.
bool CPageEditElements::OnCommand(int commandId)
{
    if (!m_pElementEditor)
        return false;
    // Both ends belong to the range: 3000 and 3200 are quick-set entries, while 3201 goes on to
    // the tests below. The ids of the other menus must stay outside it.
    if (commandId >= kFirstQuickSetCommand && commandId <= kLastQuickSetCommand) {
        OnQuickSetCommand(unsigned(commandId));
        return true;
    }
    for (const auto& [command, kind] : kMenuKinds) {
        if (command == commandId) {
            AddElementOfType(kind);
            return true;
        }
    }
    switch (commandId) {
    case ID_MENU_DUPLICATE:
        m_pElementEditor->OnDuplicateElement();
        return true;
    case ID_MENU_REMOVE:
        OnRemove();
        return true;
    case ID_MENU_PROPERTIES:
        m_pElementEditor->OnButtonModify();
        return true;
    case ID_MENU_MOVE_UP:
        m_pElementEditor->OnButtonMoveup();
        return true;
    case ID_MENU_MOVE_DOWN:
        m_pElementEditor->OnButtonMovedown();
        return true;
    case IDC_BUTTON_CAPTCHA:
        return true;
    default:
        return false;
    }
}

void CPageEditElements::ShowListMenu()
{
    // The menu lives on the stack, so it must be finished with when TrackPopupMenu returns. The id
    // that call returns goes through OnCommand, which ignores an id it does not know, so a pop-up
    // choice runs the same code as any other command.
    QMenu menu(this);
    BvnAddMenuCommand(&menu, QStringLiteral("Duplicate"), ID_MENU_DUPLICATE);
    BvnAddMenuCommand(&menu, QStringLiteral("Remove"), ID_MENU_REMOVE);
    BvnAddMenuCommand(&menu, QStringLiteral("Properties"), ID_MENU_PROPERTIES);
    BvnAddMenuCommand(&menu, QStringLiteral("Move Up"), ID_MENU_MOVE_UP);
    BvnAddMenuCommand(&menu, QStringLiteral("Move Down"), ID_MENU_MOVE_DOWN);
    SPopupMenu popup;
    popup.menu = &menu;
    // The position is that of the mouse pointer on the screen; the point carried by the list's
    // signal is not used.
    popup.screenPos = QCursor::pos();
    popup.owner = this;
    OnCommand(BvnPrompts().TrackPopupMenu(popup));
}

bool CPageEditElements::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true consumes the key before the list sees it. Plain Up and Down break out to the
    // base class, so they still move the selection; only with Ctrl do they move the element
    // itself.
    if (watched == m_pList && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool control = key->modifiers() & Qt::ControlModifier;
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            m_pElementEditor->OnButtonModify();
            return true;
        case Qt::Key_Delete:
            OnRemove();
            return true;
        case Qt::Key_Up:
            if (!control)
                break;
            m_pElementEditor->OnButtonMoveup();
            return true;
        case Qt::Key_Down:
            if (!control)
                break;
            m_pElementEditor->OnButtonMovedown();
            return true;
        default:
            break;
        }
    }
    return CQuilletPage::eventFilter(watched, event);
}
