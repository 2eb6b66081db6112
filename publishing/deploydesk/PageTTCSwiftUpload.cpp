/*
 * Uploads the form to a server chosen from the saved profiles and records the outcome in the
 * wizard's data. The combo box and m_profiles work as a pair: each entry carries the index of its
 * profile, so the list has to be refilled whenever the array changes. The selected profile decides
 * the default remote folder, and profile and folder together give the URL shown. Upload, reached
 * from the button or from Validate, makes sure the code is current, commits the record, installs,
 * and then stores the result and the failure log before the wizard is told that its page sequence
 * may have changed.
 */
#include "PageTTCSwiftUpload.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

#include "AddServerFacade.h"
#include "DlgFormInstallSuccess.h"
#include "DlgServers.h"
#include "EnhArchiver.h"
#include "FormData.h"
#include "FormDataException.h"
#include "InstallRecord.h"
#include "InstallWizData.h"
#include "PromptService.h"
#include "SwiftInstallWrapper.h"
#include "deploydeskids.h"

namespace {
QPushButton* MakeSwiftUploadButton(const QString& text, int id, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::number(id));
    // Keeps Enter in the folder box from pressing one of these buttons in a dialog.
    button->setAutoDefault(false);
    return button;
}

QLabel* MakeSwiftUploadLabel(const QString& text, int id, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::number(id));
    return label;
}

// Loads the saved profiles into profiles; false when the file could not be
// read.
bool LoadSavedServerProfiles(CServerProfileArray& profiles)
{
    // Both exceptions are thrown as pointers, so each handler has to delete what it caught. The
    // caller learns of the failure from the result alone.
    try {
        profiles.Load();
        return true;
    } catch (CArchiverExcepion* e) {
        delete e;
    } catch (CFormDataException* e) {
        delete e;
    }
    return false;
}
} // namespace

CPageTTCSwiftUpload::CPageTTCSwiftUpload(CInstallWizData* data)
    : CInstallWizPage(IDD, data, QStringLiteral("Swift Upload"))
{
}

CPageTTCSwiftUpload::~CPageTTCSwiftUpload() = default;

bool CPageTTCSwiftUpload::OnInitDialog()
{
    auto* hint = new QLabel(QStringLiteral("Select the web server from the list . Or you can press the 'Add "
                                           "Server' button to add a new server to the list"),
                            this);
    hint->setWordWrap(true);
    m_pServersLabel = MakeSwiftUploadLabel(QStringLiteral("Select Server:"), IDC_STATIC_SELECT_SERVER, this);
    m_pServers = new QComboBox(this);
    m_pServers->setObjectName(QString::number(IDC_COMBO_SERVERS));
    auto* add = MakeSwiftUploadButton(QStringLiteral("&Add Server ..."), IDC_BUTTON_ADD_SERVER, this);
    m_pManage = MakeSwiftUploadButton(QStringLiteral("&Manage Servers ..."), IDC_BUTTON_MANAGE_SERVERS, this);
    m_pFolderLabel = MakeSwiftUploadLabel(QStringLiteral("Remote folder:"), IDC_STATIC_REMOTE_FOLDER, this);
    m_pFolder = new QLineEdit(this);
    m_pFolder->setObjectName(QString::number(IDC_EDIT_REMOTE_FOLDER));
    m_pChange = MakeSwiftUploadButton(QStringLiteral("Change ..."), IDC_BUTTON_CHANGE_FOLDER, this);
    m_pURLLabel = MakeSwiftUploadLabel(QStringLiteral("URL:"), IDC_STATIC_URL, this);
    m_pURL = new QLineEdit(this);
    m_pURL->setObjectName(QString::number(IDC_EDIT_UPLOAD_URL));
    m_pURL->setReadOnly(true);
    m_pUpload = MakeSwiftUploadButton(QStringLiteral("Upload"), IDC_BUTTON_UPLOAD, this);

    // The activated signal comes only from a choice made by the user; setCurrentIndex in Load and
    // FillServerList does not run OnServerChanged.
    connect(m_pServers, &QComboBox::activated, this, &CPageTTCSwiftUpload::OnServerChanged);
    connect(add, &QPushButton::clicked, this, &CPageTTCSwiftUpload::OnAddServer);
    connect(m_pManage, &QPushButton::clicked, this, &CPageTTCSwiftUpload::OnManageServers);
    connect(m_pChange, &QPushButton::clicked, this, &CPageTTCSwiftUpload::OnChangeFolder);
    // textEdited is not sent for setText, so code that fills the folder box itself has to call
    // ShowURL afterwards.
    connect(m_pFolder, &QLineEdit::textEdited, this, &CPageTTCSwiftUpload::ShowURL);
    connect(m_pUpload, &QPushButton::clicked, this, [this] { Upload(); });

    auto* servers = new QHBoxLayout;
    servers->addWidget(add);
    servers->addWidget(m_pManage);
    servers->addStretch(1);
    auto* grid = new QGridLayout;
    grid->addWidget(m_pServersLabel, 0, 0);
    grid->addWidget(m_pServers, 0, 1, 1, 2);
    grid->addLayout(servers, 1, 1, 1, 2);
    grid->addWidget(m_pFolderLabel, 2, 0);
    grid->addWidget(m_pFolder, 2, 1);
    grid->addWidget(m_pChange, 2, 2);
    grid->addWidget(m_pURLLabel, 3, 0);
    grid->addWidget(m_pURL, 3, 1, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setVerticalSpacing(10);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(hint);
    layout->addSpacing(8);
    layout->addLayout(grid);
    layout->addSpacing(12);
    layout->addWidget(m_pUpload, 0, Qt::AlignLeft);
    layout->addStretch(1);

    // FillServerList ends in UpdateControls; after a failed load it is called directly, and the
    // empty combo box leaves only the Add Server button enabled.
    if (LoadSavedServerProfiles(m_profiles))
        FillServerList(-1, false);
    else
        UpdateControls();
    return true;
}

int CPageTTCSwiftUpload::IsPageEnabled()
{
    return GetData()->GetUploadMethod() == eUploadAutomatic ? 1 : 0;
}

CServerProfile* CPageTTCSwiftUpload::GetSelectedProfile()
{
    // The index is -1 when no entry is selected, and callers must be ready for the null pointer.
    if (m_pServers->currentIndex() < 0)
        return nullptr;
    return m_profiles.GetAt(m_pServers->currentData().toInt());
}

QString CPageTTCSwiftUpload::GetSelectedName()
{
    CServerProfile* selected = GetSelectedProfile();
    return selected ? selected->GetProfileName() : QString();
}

void CPageTTCSwiftUpload::FillServerList(int index, bool byIndex)
{
    // The name is read before the other overload runs, because that one clears the combo box and
    // the selection with it.
    FillServerList(index, byIndex, GetSelectedName());
}

void CPageTTCSwiftUpload::FillServerList(int index, bool byIndex, const QString& selectedName)
{
    m_pServers->clear();
    int select = -1;
    for (int i = 0; i < m_profiles.GetSize(); ++i) {
        const QString name = m_profiles.GetAt(i)->GetProfileName();
        m_pServers->addItem(name, i);
        // By name the first match wins, since select is no longer negative after it. With the
        // profiles "Shop" and "Blog" and the name "blog", the second entry matches and select
        // becomes 1. An empty name matches nothing.
        if (byIndex ? i == index
                    : (!selectedName.isEmpty() && select < 0 &&
                       name.compare(selectedName, Qt::CaseInsensitive) == 0))
            select = m_pServers->count() - 1;
    }
    // With no match select is still -1, which leaves the list without a selection. This has to
    // come before SetRemoteFolder, which reads the selected profile: it then empties the folder
    // box, or else fills in the default folder. The URL is left to the caller.
    m_pServers->setCurrentIndex(select);
    SetRemoteFolder(QString());
    UpdateControls();
}

void CPageTTCSwiftUpload::SetRemoteFolder(const QString& folder)
{
    CServerProfile* profile = GetSelectedProfile();
    if (!profile) {
        m_pFolder->clear();
        return;
    }
    // An empty folder asks for the profile's default, made from the form's name.
    m_pFolder->setText(folder.isEmpty() ? profile->MakeInstallFolder(GetData()->GetFormData()->GetFormName())
                                        : folder);
}

void CPageTTCSwiftUpload::UpdateControls()
{
    // With entries but no selection the list and Manage Servers stay usable, while the folder,
    // Change and Upload controls wait for a selection.
    const bool selected = GetSelectedProfile() != nullptr;
    const bool any = m_pServers->count() > 0;
    m_pServers->setEnabled(selected || any);
    m_pServersLabel->setEnabled(selected || any);
    m_pManage->setEnabled(selected || any);
    for (QWidget* control : {static_cast<QWidget*>(m_pChange), static_cast<QWidget*>(m_pUpload),
                             static_cast<QWidget*>(m_pFolder), static_cast<QWidget*>(m_pFolderLabel),
                             static_cast<QWidget*>(m_pURLLabel)})
        control->setEnabled(selected);
}

void CPageTTCSwiftUpload::ShowURL()
{
    CServerProfile* profile = GetSelectedProfile();
    m_pURL->setText(profile ? GetData()->GetInstallRecord()->MakeFormURL(profile, m_pFolder->text())
                            : QString());
}

void CPageTTCSwiftUpload::Load(CAbstractDataStore* store)
{
    CInstallWizPage::Load(store);
    QString name;
    QString folder;
    GetData()->GetInstallRecord()->GetInstallProfile(name, folder);
    if (!name.isEmpty()) {
        for (int i = 0; i < m_pServers->count(); ++i) {
            if (m_pServers->itemText(i).startsWith(name, Qt::CaseInsensitive)) {
                // Selected first, because SetRemoteFolder needs the profile. An empty recorded
                // folder gives that profile's default.
                m_pServers->setCurrentIndex(i);
                SetRemoteFolder(folder);
                break;
            }
        }
    }
    m_strLoadedServer = m_pServers->currentText();
    UpdateControls();
    ShowURL();
}

void CPageTTCSwiftUpload::OnServerChanged()
{
    // A server other than the one found at loading gets its own default folder for this form.
    if (m_pServers->currentText().compare(m_strLoadedServer, Qt::CaseInsensitive) != 0)
        SetRemoteFolder(QString());
    ShowURL();
    UpdateControls();
}

void CPageTTCSwiftUpload::OnAddServer()
{
    int index = 0;
    if (!CAddServerFacade::ShowAddServerWizard(&m_profiles, &index,
                                               GetData()->GetInstallRecord()->GetWebsiteName()))
        return;
    // The wizard saved the list with the new profile (an error box told of
    // a failure).
    FillServerList(index, true);
    ShowURL();
}

void CPageTTCSwiftUpload::OnManageServers()
{
    // Taken before the dialog: it edits the list in place, after which the
    // entries' indexes may point at other profiles.
    const QString selectedName = GetSelectedName();
    const bool hadSelection = !selectedName.isEmpty();
    const QString folder = m_pFolder->text();
    CDlgServers dialog(&m_profiles);
    const bool closed = dialog.DoModal() == IDOK;
    // Nothing was changed, so the entries still match the array and the folder box is left alone.
    if (!dialog.IsModified())
        return;
    if (closed) {
        // Close saved the list (an error box told of a failure).
        FillServerList(hadSelection ? -1 : dialog.GetLastSelectedServerIndex(), !hadSelection, selectedName);
    } else {
        // The dialog changed the copy in place before it was cancelled: the
        // list goes back to what is saved, so that the entries' indexes
        // point at the profiles they name again.
        LoadSavedServerProfiles(m_profiles);
        FillServerList(-1, false, selectedName);
    }
    // FillServerList has put the default folder into the box, so the user's folder is put back. If
    // the profile was deleted or renamed no entry matches, and the box stays empty.
    if (hadSelection && GetSelectedProfile())
        m_pFolder->setText(folder);
    ShowURL();
}

void CPageTTCSwiftUpload::OnChangeFolder()
{
    CServerProfile* profile = GetSelectedProfile();
    if (!profile)
        return;
    QString folder = m_pFolder->text();
    {
        CSwiftInstallWrapper wrapper(this);
        // The folder is passed in as the starting value and comes back changed; when the dialog
        // reports false the box keeps its text.
        if (!wrapper.ShowSelectFolderDlg(profile, folder))
            return;
    }
    m_pFolder->setText(folder);
    ShowURL();
}

int CPageTTCSwiftUpload::Validate(int goingBack)
{
    // Once installed, Next goes on without uploading a second time.
    if (goingBack || GetData()->IsInstalled())
        return 1;
    return Upload() ? 1 : 0;
}

// True means that an attempt ran to its end, even a failed one: Validate then lets the wizard move
// on to where the failure is shown.
bool CPageTTCSwiftUpload::Upload()
{
    CServerProfile* profile = GetSelectedProfile();
    if (!profile)
        return false;
    CInstallWizData* data = GetData();
    CInstallRecordEx* record = data->GetInstallRecord();
    // A click on a step may lead here past the code page after a setting
    // changed or a generation failed: the code then goes up generated
    // afresh, never stale or partial.
    if ((data->IsCodeGenerated() || data->HasGenerationFailed()) &&
        !data->IsGeneratedCodeCurrent(record->GetOutputPath()) &&
        !data->GenerateCode(record->GetOutputPath()))
        return false;
    const QString folder = m_pFolder->text();
    // A failed attempt's account stays when Next tries again: the Failed
    // page then tells both.
    const QString earlierFailure = data->GetFailureLog();
    // Emptied before the attempt, so that a successful upload leaves no old failure behind.
    data->SetFailureLog(QString());
    if (data->IsReinstall())
        record->FilterOutUploadedFiles();
    record->Commit(profile, folder, data->GetFormData());
    record->SetInstallProfile(profile->GetProfileName(), folder);

    auto wrapper = std::make_unique<CSwiftInstallWrapper>(this);
    const bool installed = wrapper->Install(profile, folder, data);
    data->SetInstalled(installed);
    // A cancel was told with what it left: the page stays for another try.
    const bool cancelled = !installed && wrapper->IsCancelled();
    if (!installed && !cancelled) {
        // A first failure "A" followed by a second one "B" is stored as "A", an empty line, "Tried
        // again:" and "B".
        data->SetFailureLog(earlierFailure.isEmpty()
                                ? wrapper->GetErrorLog()
                                : earlierFailure + QStringLiteral("\r\n\r\nTried again:\r\n") +
                                      wrapper->GetErrorLog());
    } else if (cancelled) {
        // The cancelled attempt adds nothing; the log emptied above gets its earlier text back.
        data->SetFailureLog(earlierFailure);
    }
    // Sent only after the installed state and the failure log are stored, so that whoever reacts
    // to it finds the new values.
    TriggerPageSequenceChangeEvent();
    // The error log and the cancel state have been read by now, and the wrapper is gone before the
    // success dialog opens.
    wrapper.reset();
    SetFinishAndCancel(installed);
    if (cancelled)
        return false;
    if (installed) {
        CDlgFormInstallSuccess success(record->GetFormURL(), eMsgTypeForm);
        success.DoModal();
        data->ShowInstallWarning();
    }
    return true;
}
