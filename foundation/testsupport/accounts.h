#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <functional>
#include <vector>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include "SafeFileWriter.h"

// The group of a team and the owner of its files, for tests that run as
// root and act as other accounts.
constexpr gid_t kBvnTeam = 31337;
constexpr uid_t kBvnOwner = 31338;

// Starts work as the account uid (primary group gid, also in the groups
// extra) in a child process of this one (root's); its process id. What the
// child queued or recorded stays its own.
inline pid_t BvnStartAs(uid_t uid, gid_t gid, const std::vector<gid_t>& extra,
                        const std::function<bool()>& work)
{
    const pid_t child = ::fork();
    if (child == 0) {
        std::vector<gid_t> groups = extra;
        groups.push_back(gid);
        if (::setgroups(groups.size(), groups.data()) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0)
            ::_exit(2);
        ::_exit(work() ? 0 : 1);
    }
    return child;
}

// Whether the child ended, with success.
inline bool BvnChildSucceeded(pid_t child)
{
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Runs work as BvnStartAs does; whether it answered true.
inline bool BvnRunsAs(uid_t uid, gid_t gid, const std::vector<gid_t>& extra,
                      const std::function<bool()>& work)
{
    return BvnChildSucceeded(BvnStartAs(uid, gid, extra, work));
}

// Makes "team" in parent, a folder of every account where each may remove
// only its own files (as /tmp), and lets every account through parent; its
// path, empty where it could not be made.
inline QString BvnMakeTeamFolder(const QString& parent)
{
    const QString team = QDir(parent).filePath(QStringLiteral("team"));
    if (::chmod(QFile::encodeName(parent).constData(), 0755) != 0 || !QDir().mkpath(team) ||
        ::chmod(QFile::encodeName(team).constData(), 01777) != 0)
        return QString();
    return team;
}

// Gives the file at path to the team's owner (mode 0664) and puts beside it
// the copy of bytes that a cut save of the account nobody kept of it, which
// the owner may not remove from a folder of BvnMakeTeamFolder; the copy's
// path, empty where it could not be made.
inline QString BvnPlantNobodysKeptCopy(const QString& path, const QByteArray& bytes)
{
    const passwd* nobody = ::getpwnam("nobody");
    if (!nobody || ::chown(QFile::encodeName(path).constData(), kBvnOwner, kBvnTeam) != 0 ||
        ::chmod(QFile::encodeName(path).constData(), 0664) != 0)
        return QString();
    const QString kept = CSafeFileWriter::KeptCopyPathOf(path);
    QFile copy(kept);
    if (!copy.open(QIODevice::WriteOnly) || copy.write(bytes) != bytes.size())
        return QString();
    copy.close();
    return ::chown(QFile::encodeName(kept).constData(), nobody->pw_uid, nobody->pw_gid) == 0 ? kept
                                                                                             : QString();
}
