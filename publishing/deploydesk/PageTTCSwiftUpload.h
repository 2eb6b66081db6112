#pragma once

#include <QString>

#include "InstallWizPage.h"
#include "ServerProfile.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The page of the automatic upload to a server profile. It works on its own
// copy of the saved server profiles.
class CPageTTCSwiftUpload : public CInstallWizPage
{
    Q_OBJECT
public:
    static constexpr int IDD = 5523;

    explicit CPageTTCSwiftUpload(CInstallWizData* data);
    ~CPageTTCSwiftUpload() override;

    int Validate(int goingBack) override;
    void Load(CAbstractDataStore* store) override;
    int IsPageEnabled() override;

    CServerProfileArray& GetProfiles() { return m_profiles; }

protected:
    bool OnInitDialog() override;

private:
    // Empties and refills the server list: the entry of index when byIndex,
    // else the one of the server selected before (by name), selected.
    void FillServerList(int index, bool byIndex);
    // The same, the server of that name (letter case ignored) selected
    // unless byIndex.
    void FillServerList(int index, bool byIndex, const QString& selectedName);
    QString GetSelectedName();
    CServerProfile* GetSelectedProfile();
    void SetRemoteFolder(const QString& folder);
    void UpdateControls();
    void ShowURL();
    void OnServerChanged();
    void OnAddServer();
    void OnManageServers();
    void OnChangeFolder();
    // Installs into the chosen server and folder; false when nothing could
    // be tried or the user cancelled (the page stays then).
    bool Upload();

    CServerProfileArray m_profiles;
    QString m_strLoadedServer;
    QComboBox* m_pServers = nullptr;
    QLabel* m_pServersLabel = nullptr;
    QPushButton* m_pManage = nullptr;
    QLabel* m_pFolderLabel = nullptr;
    QLineEdit* m_pFolder = nullptr;
    QPushButton* m_pChange = nullptr;
    QLabel* m_pURLLabel = nullptr;
    QLineEdit* m_pURL = nullptr;
    QPushButton* m_pUpload = nullptr;
};
