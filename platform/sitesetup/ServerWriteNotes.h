#pragma once

#include <QDateTime>
#include <QString>

// When the designer last began to send the files of the form at an address
// to its server, kept on this computer's disk per address (in the user's data
// folder), before the first byte goes. A crash, a cancel or a failure may
// then leave that form part new, part old on the server whatever a project
// saved earlier records: files counted as on the server before that time
// count no longer.
class CServerWriteNotes
{
public:
    // Notes now for that address; true once the note is on the disk, else
    // false with the system's reason in error.
    static bool NoteWriting(const QString& formURL, QString* error = nullptr);
    // The last time noted for that address; invalid when there is none.
    static QDateTime LastWriting(const QString& formURL);

private:
    static QString NotePath(const QString& formURL);
};
