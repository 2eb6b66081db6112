#pragma once

#include <QString>

class CServerProfileArray;

// Runs the add-server wizard for a new server profile or for a change of a
// stored one. What the wizard made does not outlive the call; the array
// stays the caller's and is saved when the user finished.
class CAddServerFacade
{
public:
    // true when the user finished: the profile was added (a profile of the
    // same name replaced) and the array saved. newIndex (may be null) gets
    // the profile's index, or -1.
    static bool ShowAddServerWizard(CServerProfileArray* profiles, int* newIndex, const QString& webAddress);
    // false at once for an index outside the array; true when the user
    // finished and the stored profile took the changes.
    static bool ShowModifyServerWizard(CServerProfileArray* profiles, int index);
};

// Saves the array; a failure shows the error box "Error saving server list"
// with the file and the system's reason, leaves the array in memory as it
// is and answers false.
bool BvnSaveServerProfiles(CServerProfileArray* profiles);
