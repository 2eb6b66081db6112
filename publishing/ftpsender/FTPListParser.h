#pragma once

#include <QtGlobal>

// What one line of an FTP folder listing says. Pointers point into the line
// given to the parser and are valid only as long as that line.
struct SFTPListEntry
{
    enum ESizeKind { eSizeNone = 0, eSizeBytes = 1 };
    enum ETimeKind {
        eTimeNone = 0,
        eTimeLocal = 1,        // seconds since 1970 from an EPLF fact
        eTimeServerMinute = 2, // the server's time, to the minute
        eTimeServerDay = 3,    // the server's time, to the day
    };
    enum EIdKind { eIdNone = 0, eIdFull = 1 };

    const char* m_pName = nullptr; // null when no name was found
    int m_nNameLen = 0;
    int m_nEnterable = 0;   // nonzero: may be a folder one can change into
    int m_nRetrievable = 0; // nonzero: may be a file one can fetch
    int m_nSizeKind = eSizeNone;
    qint64 m_nSize = 0;
    int m_nTimeKind = eTimeNone;
    qint64 m_nTime = 0; // seconds since 1970 (UTC)
    int m_nIdKind = eIdNone;
    const char* m_pId = nullptr;
    int m_nIdLen = 0;
};

// The parser of listing lines: EPLF lines, Unix long listings (also as
// Windows, NetWare and NetPresenz servers write them), MultiNet and VMS
// lines, and MS-DOS style lines.
class CFTPListParser
{
public:
    // Resets the entry, then reads the length bytes of line (UTF-8, without
    // a line end; no byte beyond them is read). 1 when the line is an entry
    // of a known format, else 0; a VMS line may set a name and still give 0.
    static int Parse(SFTPListEntry* entry, const char* line, int length);
    // The same, with now (seconds since 1970) as the time that a Unix date
    // without a year is guessed from.
    static int Parse(SFTPListEntry* entry, const char* line, int length, qint64 now);
};
