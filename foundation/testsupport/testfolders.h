#pragma once

// The private folders of a test process: while it lives, settings, data,
// config, cache and the log point into a new temporary folder (BvnTestRoot),
// so tests never touch the user's real files and parallel test processes
// never share one. Create it before the application object.
class CBvnTestFolders
{
public:
    CBvnTestFolders();
    ~CBvnTestFolders();
    CBvnTestFolders(const CBvnTestFolders&) = delete;
    CBvnTestFolders& operator=(const CBvnTestFolders&) = delete;

    // The settings roots of the program; call once the application exists.
    static void InitSettingKeys();
};
