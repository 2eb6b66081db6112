/*
 * Edits a button's name, look, label and image on one page, and wraps that page in a dialog. Data
 * flows in through LoadData, which fills the controls and the panes from the button. It flows back
 * through UpdateVisualPart, reached from the radios, the animation check box, OnUpdate and Save,
 * which writes the current look into the button and then notifies the owner. The dialog is that
 * owner and passes the notice on to the canvas. The flag m_bLoading keeps the two directions
 * apart.
 */
#include "DlgAddButton.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "Buttons.h"
#include "IValidationErrorHandler.h"
#include "Utils.h"

namespace {
// The looks in the order of the radios: image button, standard button,
// custom image, text link.
constexpr CFormButton::EVisualType kLooks[4] = {CFormButton::eImageButton, CFormButton::eStandardButton,
                                                CFormButton::eImageFile, CFormButton::eTextLink};
} // namespace

// --- CPageButtonCommon ---

CPageButtonCommon::CPageButtonCommon(IValidationErrorHandler* handler, IButtonDlg* owner, CFormButton* button,
                                     bool loadingOption)
    : CPropertyPage(IDD), m_pHandler(handler), m_pOwner(owner), m_pButton(button),
      m_bLoadingOption(loadingOption), m_pEditLink(new CDlgEditLink(this, this)),
      m_pEditButton(new CDlgEditButton(this, this)), m_pSelectImage(new CDlgSelectImage(this, false, this)),
      m_pImageButton(new CDlgImageButton(this, this))
{
    setWindowTitle(QStringLiteral("Button"));
    // A child widget that is not hidden explicitly would appear together with its parent, so the
    // panes are hidden until ShowButtonPage picks one.
    for (CButtonPane* pane :
         {static_cast<CButtonPane*>(m_pEditLink), static_cast<CButtonPane*>(m_pEditButton),
          static_cast<CButtonPane*>(m_pSelectImage), static_cast<CButtonPane*>(m_pImageButton)})
        pane->hide();
}

CPageButtonCommon::~CPageButtonCommon() = default;

// Works before and after the page is built: the flag is kept for OnInitDialog, and an existing
// frame is changed at once. Hiding the frame does not switch off the name: ValidateData still
// checks it and Save still writes it.
void CPageButtonCommon::SetNameEditable(bool editable)
{
    m_bNameEditable = editable;
    if (m_pNameFrame)
        m_pNameFrame->setVisible(editable);
}

// Only the radio is hidden. A button that already has the image button look still gets that radio
// checked and its pane shown.
void CPageButtonCommon::SetHideImageButton(bool hide)
{
    m_bHideImageButton = hide;
    if (m_pRadios[0])
        m_pRadios[0]->setVisible(!hide);
}

bool CPageButtonCommon::OnInitDialog()
{
    auto* layout = new QVBoxLayout(this);

    m_pNameFrame = new QGroupBox(this);
    m_pNameFrame->setObjectName(QString::number(IDC_FRAME_NAME));
    auto* nameLayout = new QGridLayout(m_pNameFrame);
    auto* nameCaption = new QLabel(QStringLiteral("Name:"), m_pNameFrame);
    nameCaption->setObjectName(QString::number(IDC_STATIC_NAME));
    m_pName = new QLineEdit(m_pNameFrame);
    m_pName->setObjectName(QString::number(IDC_EDIT_NAME));
    nameCaption->setBuddy(m_pName);
    auto* note = new QLabel(
        QStringLiteral("Name is to identify the button internally. It is not displayed to your visitor."),
        m_pNameFrame);
    note->setObjectName(QString::number(IDC_STATIC_NOTE));
    note->setWordWrap(true);
    // The wrapped note's height is not known before the page is laid out.
    note->setMinimumHeight(2 * note->fontMetrics().lineSpacing() + 2);
    nameLayout->addWidget(nameCaption, 0, 0);
    nameLayout->addWidget(m_pName, 0, 1);
    nameLayout->addWidget(note, 1, 0, 1, 2);
    layout->addWidget(m_pNameFrame);

    auto* type = new QGroupBox(QStringLiteral("Type"), this);
    auto* typeLayout = new QHBoxLayout(type);
    // The order must match kLooks, because SetVisualType and GetVisualType join a radio and its
    // look by index alone. Moving an entry here without moving it there would store the wrong
    // look.
    const struct
    {
        int id;
        const char* text;
    } radios[4] = {{IDC_RADIO_IMAGE_BUTTON, "Image button"},
                   {IDC_RADIO_STANDARD, "&Standard button"},
                   {IDC_RADIO_IMAGE, "Custom &image"},
                   {IDC_RADIO_LINK, "&Text link"}};
    auto* group = new QButtonGroup(this);
    for (int i = 0; i < 4; ++i) {
        m_pRadios[i] = new QRadioButton(QString::fromLatin1(radios[i].text), type);
        m_pRadios[i]->setObjectName(QString::number(radios[i].id));
        group->addButton(m_pRadios[i], i);
        typeLayout->addWidget(m_pRadios[i]);
    }
    typeLayout->addStretch(1);
    // The signal comes from user clicks only, not from setChecked, so SetVisualType can select a
    // radio without causing a write to the button.
    connect(group, &QButtonGroup::idClicked, this, &CPageButtonCommon::OnRadioButtonType);
    layout->addWidget(type);

    auto* placeholder = new QWidget(this);
    placeholder->setObjectName(QString::number(IDC_PLACEHOLDER));
    layout->addWidget(placeholder, 1);
    // Finds the placeholder by its object name, so this has to follow the naming above.
    CreateSubWindows();

    m_pLoadingFrame = new QGroupBox(this);
    m_pLoadingFrame->setObjectName(QString::number(IDC_FRAME_LOADING));
    auto* loadingLayout = new QVBoxLayout(m_pLoadingFrame);
    m_pLoading = new QCheckBox(QStringLiteral("Enable 'Loading...' animation"), m_pLoadingFrame);
    m_pLoading->setObjectName(QString::number(IDC_CHECK_LOADING_ANIMATION));
    loadingLayout->addWidget(m_pLoading);
    connect(m_pLoading, &QCheckBox::clicked, this, &CPageButtonCommon::OnBnClickedCheckLoadingAnimation);
    layout->addWidget(m_pLoadingFrame);

    // Without a button the controls stay unfilled and no pane is chosen; InitFormElement does both
    // once it brings one.
    if (m_pButton) {
        LoadData();
        SetButtonTypeChanges();
    }
    m_pLoadingFrame->setVisible(m_bLoadingOption);
    m_pRadios[0]->setVisible(!m_bHideImageButton);
    m_pNameFrame->setVisible(m_bNameEditable);
    return true;
}

void CPageButtonCommon::CreateSubWindows()
{
    // The panes share the placeholder; one of them is shown at a time.
    auto* placeholder = findChild<QWidget*>(QString::number(IDC_PLACEHOLDER));
    auto* stack = new QGridLayout(placeholder);
    stack->setContentsMargins(0, 0, 0, 0);
    for (CButtonPane* pane :
         {static_cast<CButtonPane*>(m_pEditLink), static_cast<CButtonPane*>(m_pEditButton),
          static_cast<CButtonPane*>(m_pSelectImage), static_cast<CButtonPane*>(m_pImageButton)}) {
        pane->Create(placeholder);
        // The placeholder is as large as the largest pane, shown or not.
        QSizePolicy policy = pane->sizePolicy();
        // Keeps the page from changing size when the user switches between looks.
        policy.setRetainSizeWhenHidden(true);
        pane->setSizePolicy(policy);
        stack->addWidget(pane, 0, 0, Qt::AlignTop | Qt::AlignLeft);
    }
}

// Checks the radio whose look matches. A value that is not in kLooks leaves the selection as it
// was.
void CPageButtonCommon::SetVisualType(int visualType)
{
    for (int i = 0; i < 4; ++i)
        if (kLooks[i] == visualType && m_pRadios[i])
            m_pRadios[i]->setChecked(true);
}

int CPageButtonCommon::GetVisualType() const
{
    for (int i = 0; i < 4; ++i)
        if (m_pRadios[i] && m_pRadios[i]->isChecked())
            return kLooks[i];
    // Reached when no radio is checked, for instance before the page is built, when the radio
    // pointers are still null.
    return CFormButton::eStandardButton;
}

// GetVisualType returns exactly one of the four looks, so one pane becomes visible and the other
// three are hidden. They share one grid cell and would overlap otherwise.
void CPageButtonCommon::ShowButtonPage()
{
    const int look = GetVisualType();
    m_pImageButton->setVisible(look == CFormButton::eImageButton);
    m_pEditButton->setVisible(look == CFormButton::eStandardButton);
    m_pSelectImage->setVisible(look == CFormButton::eImageFile);
    m_pEditLink->setVisible(look == CFormButton::eTextLink);
}

void CPageButtonCommon::OnRadioButtonType()
{
    ShowButtonPage();
    UpdateVisualPart();
}

void CPageButtonCommon::OnBnClickedCheckLoadingAnimation()
{
    UpdateVisualPart();
}

void CPageButtonCommon::InitFormElement(CFormElement* element)
{
    // An element that is not a CFormButton gives null. The page then has no button:
    // UpdateVisualPart writes nothing, Validate passes and Save returns false.
    m_pButton = dynamic_cast<CFormButton*>(element);
    // Before the page is built only the pointer is kept, and OnInitDialog loads the values later.
    if (m_pButton && IsCreated()) {
        LoadData();
        SetButtonTypeChanges();
    }
}

bool CPageButtonCommon::IsSubmitButton()
{
    return !m_pButton || dynamic_cast<CSubmitButton*>(m_pButton) != nullptr;
}

void CPageButtonCommon::LoadData()
{
    // Filling a pane may report a change through OnUpdate. While the flag is set UpdateVisualPart
    // returns at once, so half-loaded values are not written back into the button.
    m_bLoading = true;
    CFormButton::EVisualType look = CFormButton::eStandardButton;
    QString name, label, image;
    m_pButton->GetData(look, name, label, image);
    m_pName->setText(name);
    if (m_bLoadingOption)
        m_pLoading->setChecked(m_pButton->GetSubmitLock() != 0);
    SetVisualType(look);
    // The label goes to the other text panes as well, whatever the current look. A standard button
    // labelled "Send" therefore offers "Send" when the user switches to a text link.
    m_pEditButton->SetLabel(label);
    m_pEditLink->SetLabel(label);
    m_pSelectImage->SetImagePath(image, QString());
    m_pImageButton->Load(m_pButton->GetImageButton(), label);
    m_bLoading = false;
}

void CPageButtonCommon::SetButtonTypeChanges()
{
    ShowButtonPage();
    setWindowTitle(IsSubmitButton() ? QStringLiteral("Submit Button Properties")
                                    : QStringLiteral("Reset Button Properties"));
}

// Copies the values of the current look's pane into the button. It does no validation, so an image
// path that is still empty is written too; ValidateData stops that case only on saving.
void CPageButtonCommon::UpdateVisualPart()
{
    if (!m_pButton || !IsCreated() || m_bLoading)
        return;
    const auto look = CFormButton::EVisualType(GetVisualType());
    QString label;
    QString image;
    // What the chosen look does not use stays empty and replaces the old value: a custom image is
    // stored with an empty label, and a text link with an empty image path.
    switch (look) {
    case CFormButton::eImageButton:
        // This pane is also handed the button's own image button, and returns the label for
        // SetData.
        label = m_pImageButton->Save(m_pButton->GetImageButton());
        break;
    case CFormButton::eImageFile:
        image = m_pSelectImage->GetImageFilePath();
        break;
    case CFormButton::eTextLink:
        label = m_pEditLink->GetLabel();
        break;
    default:
        label = m_pEditButton->GetLabel();
        break;
    }
    m_pButton->SetData(look, m_pButton->GetName(), label, image);
    // The lock is written as 1 or 0, and any non-zero value loads as checked. Without the option
    // the button's lock is left alone.
    if (m_bLoadingOption)
        m_pButton->SetSubmitLock(m_pLoading->isChecked() ? 1 : 0);
    // The owner is told last, so it finds the new values already in the button.
    if (m_pOwner)
        m_pOwner->OnUpdate();
}

bool CPageButtonCommon::ValidateData()
{
    // The name is trimmed here just as in Save, so the name that was checked is the one stored: "
    // ok " is checked and saved as "ok".
    if (m_pHandler && !m_pHandler->ValidateElementName(m_pName->text().trimmed(), m_pName, m_pButton))
        return false;
    if (GetVisualType() == CFormButton::eImageFile && m_pSelectImage->GetImageFilePath().isEmpty()) {
        CUtils::ShowErrorBox(QStringLiteral("Please select the image file"));
        // The pane's path edit is looked up by its id; if it is not found, only the focus change
        // is skipped.
        if (auto* path =
                m_pSelectImage->findChild<QLineEdit*>(QString::number(CDlgSelectImage::IDC_EDIT_IMAGE)))
            path->setFocus();
        return false;
    }
    return true;
}

// Passes when there is nothing to check, that is, when the page was never built or has no button.
bool CPageButtonCommon::Validate()
{
    return !IsCreated() || !m_pButton || ValidateData();
}

bool CPageButtonCommon::Save(CFormElement* element)
{
    if (!IsCreated())
        return true;
    // A different element becomes the page's button first, and the controls are reloaded from it
    // before the checks run.
    if (element && element != m_pButton)
        InitFormElement(element);
    // On a failed check the button keeps its old name, but looks and labels edited earlier were
    // already written by UpdateVisualPart.
    if (!m_pButton || !ValidateData())
        return false;
    UpdateVisualPart();
    m_pButton->SetName(m_pName->text().trimmed());
    return true;
}

void CPageButtonCommon::OnUpdate()
{
    UpdateVisualPart();
}

// --- CDlgAddButton ---

CDlgAddButton::CDlgAddButton(IValidationErrorHandler* handler, CFormButton* button,
                             IVisualElementInterface* visual, bool loadingOption, QWidget* parent)
    : CSharedElementDlg(IDD, visual, parent), m_pHandler(handler),
      m_pPage(new CPageButtonCommon(handler, this, button, loadingOption))
{
    // The page is created without a parent. Adopting it here lets the dialog delete it even if the
    // sheet is never built; addTab later hands it to the sheet.
    m_pPage->setParent(this);
    // Stays hidden until OnInitDialog places it in the sheet and shows it.
    m_pPage->hide();
    setWindowTitle(QStringLiteral("Add Button"));
    SetModalElement(button);
}

CDlgAddButton::~CDlgAddButton() = default;

void CDlgAddButton::SetNameEditable(bool editable)
{
    m_pPage->SetNameEditable(editable);
}

void CDlgAddButton::SetHideImageButton(bool hide)
{
    m_pPage->SetHideImageButton(hide);
}

bool CDlgAddButton::IsSubmitButton()
{
    return m_pPage->IsSubmitButton();
}

void CDlgAddButton::InitFormElement(CFormElement* element)
{
    m_pPage->InitFormElement(element);
}

bool CDlgAddButton::Validate()
{
    return m_pPage->Validate();
}

bool CDlgAddButton::Save(CFormElement* element)
{
    return m_pPage->Save(element);
}

QString CDlgAddButton::GetHelpFileName()
{
    return QStringLiteral("propsdlg-submit-button.html");
}

// Called by the page after it has written to the button. The canvas is redrawn here only when
// updating on every change is on.
void CDlgAddButton::OnUpdate()
{
    if (IsUpdateForEveryChange())
        UpdateCanvas();
}

void CDlgAddButton::OnInitDialog()
{
    CSharedElementDlg::OnInitDialog();
    m_pSheet = new QTabWidget(this);
    m_pSheet->setObjectName(QString::number(CPageButtonCommon::IDC_PLACEHOLDER));
    // Takes the title the page has now, which is "Button" as long as no button was loaded.
    m_pSheet->addTab(m_pPage, m_pPage->windowTitle());
    m_pPage->show();
    // Keeps the tab text in step with later titles, such as "Reset Button Properties" after
    // InitFormElement. With the sheet as context object the connection ends when the sheet is
    // destroyed, so the lambda cannot run on a deleted sheet.
    connect(m_pPage, &QWidget::windowTitleChanged, m_pSheet,
            [this](const QString& title) { m_pSheet->setTabText(m_pSheet->indexOf(m_pPage), title); });
    GetBody()->addWidget(m_pSheet);
    if (!m_strTitle.isEmpty())
        setWindowTitle(m_strTitle);
}

void CDlgAddButton::keyPressEvent(QKeyEvent* event)
{
    // F1 opens a page that depends on the kind of button. If OpenHelpOnF1 returns false, the key
    // goes on to the base class like any other.
    if (event->key() == Qt::Key_F1 &&
        OpenHelpOnF1(event, IsSubmitButton() ? QStringLiteral("add-submit-button.html")
                                             : QStringLiteral("add-reset-button.html")))
        return;
    CSharedElementDlg::keyPressEvent(event);
}
