#pragma once

#include <QString>
#include <QStringList>

// A synced write (CSafeFileWriter), once its new file is whole on the disk,
// gives it the name ".htbvn-save-HHHHHHHH-00000w.ext" for its last step, the
// one that puts it in the file's place. A kill there leaves the file's
// newest whole text under a name the file alone determines (one look finds
// it), which no write removes while it is newer than the file: the file's
// opener offers it.
class CWholeTextLeft
{
public:
    // Its path where it is newer than the file at path and no live write
    // holds it, else empty; owner, when given, gets the name of the account
    // whose it is where it is not this user's (who cannot put it in place).
    static QString NewerOf(const QString& path, QString* owner = nullptr);
    // Puts this user's in the file's place: false, with the reason in
    // error, where it cannot.
    static bool Take(const QString& path, QString* error = nullptr);
    // Removes this user's.
    static bool Drop(const QString& path);

    // A save to a new name (Save As) killed there leaves such a text beside
    // no file: its name tells a hash of the file's name only, so a look at
    // the name finds it (NewerOf), and a read of the folder finds it where
    // the name is not known. This user's whole texts in folder whose names
    // end in suffix (".zqt"), that no entry of the folder is the file of and
    // no live write holds, newest first.
    static QStringList WithoutFileIn(const QString& folder, const QString& suffix);
    // Gives such a whole text the name path, where no file has it: false,
    // with the reason in error, where it cannot (the text then stays).
    static bool TakeAs(const QString& whole, const QString& path, QString* error = nullptr);
};
