#pragma once

#include <QString>

// Fetches the page at address into a new file of the user data folder
// "ImportedForms" named host-N.html (the first free N). Shows nothing: on
// failure false and the reason in error; localPath holds the chosen name
// once one was chosen. The transfer runs off the user-interface thread while
// the windows keep painting.
bool DownloadPageToImportFolder(const QString& address, QString& localPath, QString& error);
