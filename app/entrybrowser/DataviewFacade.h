#pragma once

#include <QString>
#include <QStringList>

class CFormData;
class CSingleScriptInstaller;
class QWidget;

// The entry of the data viewer: fetches an installed form's submissions or
// log from its web server and shows them. Constructed, called once and
// destroyed by its caller; what it is given stays the caller's.
class CDataviewFacade
{
public:
    CDataviewFacade() = default;
    CDataviewFacade(const CDataviewFacade&) = default;
    CDataviewFacade& operator=(const CDataviewFacade&) = default;
    virtual ~CDataviewFacade();

    // Where the form's downloads go: "MyForms", the form's name,
    // "DataDownloads" below the user data folder; empty without that folder.
    static QString GetDownloadPath(CFormData* form);
    // The folders other than that one that a download removing the rows
    // from the server ("Truncate") filled: the viewer shows their rows too,
    // since the server no longer has them.
    static QStringList GetOtherDataFolders(CFormData* form);
    static void AddOtherDataFolder(CFormData* form, const QString& folder);
    // Downloads the data files and attachments, then shows the viewer; a
    // failure shows its error and details instead. Returns when the window
    // shown is closed.
    void ShowDataView(const QString& formURL, CFormData* form, CSingleScriptInstaller* installer,
                      QWidget* parent);
    // The same for the form's log file.
    void ShowLogView(const QString& formURL, CFormData* form, CSingleScriptInstaller* installer,
                     QWidget* parent);

    static constexpr const char* kNoDataFolderText =
        "The downloads cannot be stored: the folder for your data cannot be found.";
    static constexpr const char* kDataViewErrorText = "Error while displaying DataViewer!";
};
