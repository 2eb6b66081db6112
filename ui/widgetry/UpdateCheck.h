#pragma once

#include <QString>

// The new-version check: asks the maker's version-check address for the
// newest version, compares it with the program's own and tells the user,
// offering the information page when there is a newer one.
class CUpdateCheck
{
public:
    // The addresses are given without a query; both requests append
    // "?curver=" and the own version.
    CUpdateCheck(const QString& checkURL, const QString& infoURL, const QString& productName);
    virtual ~CUpdateCheck();

    // Blocks behind the wait cursor while it downloads. true only when a
    // newer version was found and the new-version dialog was shown.
    bool CheckForUpdates();

protected:
    // Both texts must be four dot-separated numbers; the first pair of
    // numbers that differs decides.
    bool IsNewVersionAvailable(const QString& reply, const QString& own);

private:
    QString m_strCheckURL;
    QString m_strInfoURL;
    QString m_strProductName;
};
