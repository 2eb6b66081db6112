/*
 * Lists the stored server profiles, shows the details of the selected one and lets the user add,
 * modify or delete entries. The buttons work directly on the borrowed profile array; after a
 * change the list is refilled from it, an entry selected and its details shown. Each list item
 * carries its array index, which has to be renewed whenever the array changes. m_bFilling keeps
 * the dialog's own list changes from counting as the user's. The profiles are saved when the
 * dialog is closed with its Close button.
 */
#include "DlgServers.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "AddServerFacade.h"
#include "HostEnrollText.h"
#include "Opener.h"
#include "PromptService.h"
#include "ServerProfile.h"
#include "StringTable.h"
#include "StringUtils.h"
#include "hostenrollids.h"

namespace {
const QString kHelpPage = QStringLiteral("my-servers-dialog.html");
} // namespace

CDlgServers::CDlgServers(CServerProfileArray* profiles, QWidget* parent)
    : CDialogBase(IDD, parent), m_pProfiles(profiles)
{
    setWindowTitle(QStringLiteral("My Servers"));
}

CDlgServers::~CDlgServers() = default;

bool CDlgServers::ShowAddServerWizard(CServerProfileArray* profiles, int* index)
{
    return CAddServerFacade::ShowAddServerWizard(profiles, index, QString());
}

bool CDlgServers::ShowModifyServerWizard(CServerProfileArray* profiles, int index)
{
    return CAddServerFacade::ShowModifyServerWizard(profiles, index);
}

bool CDlgServers::OnInitDialog()
{
    auto* serversGroup = new QGroupBox(QStringLiteral("Servers"), this);
    m_pList = new QListWidget(serversGroup);
    m_pList->setObjectName(QString::number(IDC_LIST_SERVERS));
    m_pList->setSelectionMode(QAbstractItemView::SingleSelection);
    (new QVBoxLayout(serversGroup))->addWidget(m_pList);

    const auto makeReadOnlyEdit = [this](int id) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::number(id));
        edit->setReadOnly(true);
        edit->setMinimumWidth(220);
        return edit;
    };
    m_pServer = makeReadOnlyEdit(IDC_EDIT_SERVER);
    m_pUserOrFolder = makeReadOnlyEdit(IDC_EDIT_USER_OR_FOLDER);
    m_pWebAddress = makeReadOnlyEdit(IDC_EDIT_SERVER_WEB_ADDRESS);
    m_pUserLabel = new QLabel(QStringLiteral("User Name:"), this);
    m_pUserLabel->setObjectName(QString::number(IDC_STATIC_USER_OR_FOLDER));
    // Wide enough for either of its texts.
    m_pUserLabel->setMinimumWidth(
        qMax(m_pUserLabel->fontMetrics().horizontalAdvance(BvnLoadString(IDS_LABEL_USER_NAME)),
             m_pUserLabel->fontMetrics().horizontalAdvance(BvnLoadString(IDS_LABEL_PUBLISH_FOLDER))));
    auto* details = new QFormLayout;
    details->setRowWrapPolicy(QFormLayout::WrapAllRows);
    details->addRow(QStringLiteral("Server address:"), m_pServer);
    details->addRow(m_pUserLabel, m_pUserOrFolder);
    details->addRow(QStringLiteral("Web address:"), m_pWebAddress);

    const auto makeButton = [this](int id, const QString& text) {
        auto* button = new QPushButton(text, this);
        button->setObjectName(QString::number(id));
        // Push buttons in a dialog are auto-default unless told otherwise, and Enter would press
        // the one with the focus. This way Enter stays with Close, which is made the default
        // below.
        button->setAutoDefault(false);
        return button;
    };
    QPushButton* add = makeButton(IDC_BUTTON_ADD, QStringLiteral("&Add ..."));
    QPushButton* modify = makeButton(IDC_BUTTON_MODIFY, QStringLiteral("&Modify ..."));
    QPushButton* remove = makeButton(IDC_BUTTON_DELETE, QStringLiteral("&Delete"));
    QPushButton* close = makeButton(IDOK, QStringLiteral("&Close"));
    close->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(modify);
    buttons->addWidget(remove);
    buttons->addStretch(1);
    buttons->addWidget(close);

    auto* top = new QHBoxLayout;
    top->addWidget(serversGroup, 1);
    top->addLayout(details);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);

    connect(m_pList, &QListWidget::itemSelectionChanged, this, &CDlgServers::OnSelchangeListServers);
    connect(m_pList, &QListWidget::itemDoubleClicked, this, &CDlgServers::OnButtonModify);
    connect(add, &QPushButton::clicked, this, &CDlgServers::OnButtonAdd);
    connect(modify, &QPushButton::clicked, this, &CDlgServers::OnButtonModify);
    connect(remove, &QPushButton::clicked, this, &CDlgServers::OnButtonDelete);
    connect(close, &QPushButton::clicked, this, &CDlgServers::OnOk);

    FillServerList();
    ShowCurrent();
    if (m_pList->count() > 0) {
        SelectEntry(0);
        ShowCurrent();
    }
    m_pList->setFocus();
    return true;
}

// Clearing the list can change the selection and so reach OnSelchangeListServers. m_bFilling makes
// that return at once, otherwise a mere refill would set m_bModified. Callers select an entry
// afterwards.
void CDlgServers::FillServerList()
{
    m_bFilling = true;
    m_pList->clear();
    for (int i = 0; i < m_pProfiles->GetSize(); ++i) {
        auto* item = new QListWidgetItem(m_pProfiles->GetAt(i)->GetProfileName(), m_pList);
        // Items are added in array order and the list is not sorted, so row and array index are
        // equal. SelectEntry depends on this, as it uses an array index as the row.
        item->setData(Qt::UserRole, i);
    }
    m_bFilling = false;
}

// Gives -1 when nothing is selected, which callers have to expect, above all with an empty list.
int CDlgServers::GetCurrentSelArrIndex() const
{
    const QList<QListWidgetItem*> selected = m_pList->selectedItems();
    return selected.isEmpty() ? -1 : selected.front()->data(Qt::UserRole).toInt();
}

// The selection signal is ignored while m_bFilling is set, so the details do not follow by
// themselves: callers run ShowCurrent next.
void CDlgServers::SelectEntry(int index)
{
    m_bFilling = true;
    m_pList->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    m_bFilling = false;
}

void CDlgServers::ShowCurrent()
{
    // Without a profile the fields keep their old text. OnButtonDelete therefore clears them
    // itself when the last entry is gone.
    CServerProfile* profile = m_pProfiles->GetAt(GetCurrentSelArrIndex());
    if (!profile)
        return;
    if (profile->IsUploadMethodFTP()) {
        m_pServer->setText(profile->GetServerName());
        m_pUserLabel->setText(BvnLoadString(IDS_LABEL_USER_NAME));
        m_pUserOrFolder->setText(profile->GetUserNameW());
    } else {
        // A copy profile is reached through a folder, so the host of its web address stands in the
        // server field, and the second field changes its label and shows the publish folder.
        m_pServer->setText(CStringUtils::GetHostFromURL(profile->GetWebAddress()));
        m_pUserLabel->setText(BvnLoadString(IDS_LABEL_PUBLISH_FOLDER));
        m_pUserOrFolder->setText(profile->GetWebPublishFolder());
    }
    m_pWebAddress->setText(profile->GetWebAddress());
}

void CDlgServers::OnSelchangeListServers()
{
    if (m_bFilling)
        return;
    ShowCurrent();
    // Selecting another entry is enough to count as modified, even when no profile was changed.
    m_bModified = 1;
}

void CDlgServers::OnButtonAdd()
{
    // The wizard fills in the index of the profile it added; it is used only when the wizard
    // reports success.
    int index = -1;
    if (ShowAddServerWizard(m_pProfiles, &index))
        ShowChangedList(index);
}

void CDlgServers::OnButtonModify()
{
    const int index = GetCurrentSelArrIndex();
    // A double click and the Modify button both come here. The index check covers the button being
    // pressed with nothing selected, as the button is not disabled then.
    if (index >= 0 && ShowModifyServerWizard(m_pProfiles, index))
        ShowChangedList(index);
}

// The refill comes first, because a new profile has no row yet and a changed name would still show
// the old text.
void CDlgServers::ShowChangedList(int index)
{
    FillServerList();
    SelectEntry(index);
    ShowCurrent();
    m_bModified = 1;
}

void CDlgServers::OnButtonDelete()
{
    const int index = GetCurrentSelArrIndex();
    CServerProfile* profile = m_pProfiles->GetAt(index);
    if (!profile)
        return;
    const QString question = BvnFormatHostString(IDS_REMOVE_SERVER, {profile->GetServerName()});
    if (BvnMessageBox(question, EMessageButtons::YesNo) != IDYES)
        return;
    // Later entries may now have another index, so the ones kept in the list items are out of date
    // until the refill. profile is not used any more from here on.
    m_pProfiles->Remove(index);
    FillServerList();
    // Deleting index 2 selects 1, the entry before it; deleting index 0 selects 0 again, which is
    // the former second entry.
    if (m_pList->count() > 0) {
        // After the first entry the new first one is shown.
        SelectEntry(qMax(0, index - 1));
        ShowCurrent();
    } else {
        m_pServer->clear();
        m_pUserOrFolder->clear();
        m_pWebAddress->clear();
    }
    m_bModified = 1;
}

// The only place in the dialog that saves the profiles. The selection is read before done closes
// the dialog, so that it can be asked for afterwards.
void CDlgServers::OnOk()
{
    BvnSaveServerProfiles(m_pProfiles);
    m_nLastSelectedIndex = GetCurrentSelArrIndex();
    done(IDOK);
}

// Ends with IDCANCEL and without saving, and leaves m_nLastSelectedIndex as it was. Changes
// already made to the array are not taken back here.
void CDlgServers::reject()
{
    done(IDCANCEL);
}

void CDlgServers::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        COpener::ShowHelpPage(kHelpPage);
        // F1 is used up here; other keys go to the base class, which keeps the dialog's usual keys
        // working.
        event->accept();
        return;
    }
    CDialogBase::keyPressEvent(event);
}
