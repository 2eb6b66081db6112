/*
 * Builds the options panel shown beside the confirmation page's template and embeds it as a child
 * window. Create places the panel, and OnInitDialog makes the controls and forwards the three tool
 * buttons to the IConfirmPage it was given, which does the actual work. The field list is left
 * empty here and, like the caption edits, is handed out through getters. The button type can be
 * set before the controls exist: it is kept in a member and moved to the radios once they are
 * made.
 */
#include "DlgConfirmPageOpts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "QletButton.h"
#include "QletGroupBox.h"
#include "RadioIndex.h"
#include "Rect.h"
#include "XEdit.h"

namespace {
// Used both to measure the height and to set the size; the two must agree, or the wrapped note
// would be measured for another width.
constexpr int kPanelWidth = 200;
} // namespace

IConfirmPage::~IConfirmPage() = default;

CDlgConfirmPageOpts::CDlgConfirmPageOpts(CFormData* formData, IConfirmPage* page)
    : CXDialog(IDD), m_pFormData(formData), m_pPage(page)
{
}

CDlgConfirmPageOpts::~CDlgConfirmPageOpts() = default;

bool CDlgConfirmPageOpts::Create(QWidget* parent)
{
    // A child window: the dialog's window flags go with the new parent.
    setParent(parent);
    // OnInitDialog creates the layout that is used below without a null check, so the panel must
    // be initialised by the time the height is computed.
    if (!IsInitialised())
        setVisible(true);
    // As wide as the panel's column; as tall as its controls need there.
    const int height = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(kPanelWidth)
                                                     : layout()->totalSizeHint().height();
    // The note wraps, so its height depends on the width; that is why the layout is asked for its
    // height at exactly this width when it supports that.
    setGeometry(0, 0, kPanelWidth, height);
    return true;
}

void CDlgConfirmPageOpts::GetRect(CRect& rect)
{
    // In the parent's coordinates: right after Create the rectangle starts at 0, 0 and is
    // kPanelWidth wide.
    rect = CRect::FromQRect(geometry());
}

bool CDlgConfirmPageOpts::OnInitDialog()
{
    const auto newTool = [this](unsigned id, const QString& text, unsigned icon) {
        auto* button = new CToolButton(text, this);
        button->setObjectName(QString::number(id));
        button->SetIconResource(icon, 16, 16);
        // Enter in a caption must not press a button of the panel.
        button->setAutoDefault(false);
        return button;
    };
    const auto newEdit = [this](unsigned id) {
        auto* edit = new CXEdit(this);
        edit->setObjectName(QString::number(id));
        return edit;
    };

    auto* autoGenerate = newTool(IDC_BUTTON_AUTO_GENERATE, QStringLiteral("&Auto Generate"), 2363);
    auto* insertGroup = new CQletGroupBox(QStringLiteral("Insert &Field"), this);
    insertGroup->setObjectName(QString::number(IDC_GROUP_INSERT_FIELD));
    // Stays hidden and is not added to any layout, so it takes no room in the panel.
    insertGroup->hide();
    m_pFields = new QComboBox(this);
    m_pFields->setObjectName(QString::number(IDC_COMBO_FIELDS));
    m_pFields->setMinimumContentsLength(14);
    auto* insertField = newTool(IDC_BUTTON_INSERT_FIELD, QStringLiteral("&Insert Field"), 2361);
    auto* fieldTable = newTool(IDC_BUTTON_FIELD_TABLE, QStringLiteral("Field Table"), 2360);

    auto* buttons = new CQletGroupBox(QStringLiteral("Buttons"), this);
    buttons->setObjectName(QString::number(IDC_GROUP_BUTTONS));
    m_pConfirmLabel = newEdit(IDC_EDIT_CONFIRM_LABEL);
    m_pEditLabel = newEdit(IDC_EDIT_EDIT_LABEL);
    m_pPrintLabel = newEdit(IDC_EDIT_PRINT_LABEL);
    m_pTypeLabel = new QLabel(QStringLiteral("Button type:"), this);
    m_pTypeLabel->setObjectName(QString::number(IDC_STATIC_BUTTON_TYPE));
    auto* image = new QRadioButton(QStringLiteral("Image button"), this);
    image->setObjectName(QString::number(IDC_RADIO_IMAGE_BUTTON));
    auto* standard = new QRadioButton(QStringLiteral("Standard button"), this);
    standard->setObjectName(QString::number(IDC_RADIO_STANDARD_BUTTON));
    // The order of the Add calls gives the index: image 0, standard 1. It must match
    // EButtonChoice, and ShowButtonTypeControls also reaches the radios by these indexes.
    m_pButtonType = std::make_unique<CRadioIndex>(this);
    m_pButtonType->Add(image);
    m_pButtonType->Add(standard);
    // clicked also fires for a radio that is already chosen, but not when code checks one. The
    // flag thus records a decision of the user even if the value did not change.
    for (QRadioButton* radio : {image, standard})
        connect(radio, &QRadioButton::clicked, this, [this] { m_bButtonChoiceMade = true; });
    // The template's "&&" is one ampersand on the screen.
    m_pTypeNote = new QLabel(
        QStringLiteral("Note: The image button style can be customized in the 'Look & Feel' page"), this);
    m_pTypeNote->setObjectName(QString::number(IDC_STATIC_IMAGE_NOTE));
    m_pTypeNote->setWordWrap(true);

    // This layout belongs to the group box, so widgets created with the panel as parent become
    // children of the box when they are added.
    auto* captions = new QVBoxLayout(buttons);
    const auto addCaption = [this, captions](const QString& text, CXEdit* edit) {
        auto* label = new QLabel(text, this);
        label->setBuddy(edit);
        captions->addWidget(label);
        captions->addWidget(edit);
    };
    addCaption(QStringLiteral("'Confirm' button label"), m_pConfirmLabel);
    addCaption(QStringLiteral("'Edit' button label"), m_pEditLabel);
    addCaption(QStringLiteral("'Print' button label"), m_pPrintLabel);
    captions->addWidget(m_pTypeLabel);
    captions->addWidget(image);
    captions->addWidget(standard);
    captions->addWidget(m_pTypeNote);

    auto* panel = new QVBoxLayout(this);
    panel->addWidget(autoGenerate);
    panel->addSpacing(8);
    panel->addWidget(m_pFields);
    auto* fieldTools = new QHBoxLayout;
    fieldTools->addWidget(insertField);
    fieldTools->addWidget(fieldTable);
    panel->addLayout(fieldTools);
    panel->addSpacing(8);
    panel->addWidget(buttons);
    panel->addStretch(1);

    // Shows the choice kept so far, kStandardButton unless SetButtonChoice was called earlier. It
    // has to follow the creation of the radios.
    SetButtonChoice(m_nButtonChoice);
    // The three lambdas use the borrowed page at each click, so the page must outlive the panel's
    // use.
    connect(autoGenerate, &QPushButton::clicked, this, [this] { m_pPage->OnButtonAutoGenerate(); });
    connect(fieldTable, &QPushButton::clicked, this, [this] { m_pPage->OnButtonInsertAll(); });
    // The list itself is passed, so the page can read the entry that is current at the time of the
    // click.
    connect(insertField, &QPushButton::clicked, this, [this] { m_pPage->OnButtonInsertField(m_pFields); });
    return true;
}

void CDlgConfirmPageOpts::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    // Keys that a child control leaves unhandled arrive here, for instance Enter typed in a
    // caption edit.
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        // The dialog's own handling would close the panel or press a button.
        event->accept();
        return;
    default:
        CXDialog::keyPressEvent(event);
    }
}

// Works before and after the controls exist. Setting a choice also forgets earlier clicks, so the
// flag speaks only of the choice shown last.
void CDlgConfirmPageOpts::SetButtonChoice(int choice)
{
    m_nButtonChoice = choice;
    m_bButtonChoiceMade = false;
    if (m_pButtonType)
        m_pButtonType->Set(choice);
}

int CDlgConfirmPageOpts::GetButtonChoice() const
{
    // Once the radios exist they are the only current source: a click does not update
    // m_nButtonChoice, which keeps the value last set by code.
    return m_pButtonType ? m_pButtonType->Get() : m_nButtonChoice;
}

void CDlgConfirmPageOpts::ShowButtonTypeControls(bool show)
{
    // Before initialisation the call does nothing and is not remembered, so it has to be made
    // after Create. The caption edits are not affected; they stay visible for either kind of form.
    if (!m_pButtonType)
        return;
    for (QWidget* control :
         {static_cast<QWidget*>(m_pTypeLabel), static_cast<QWidget*>(m_pTypeNote),
          static_cast<QWidget*>(m_pButtonType->At(0)), static_cast<QWidget*>(m_pButtonType->At(1))})
        control->setVisible(show);
}
