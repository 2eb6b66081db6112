#pragma once

#include <functional>
#include <vector>

#include <grp.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs work as the account uid (primary group gid, also in the groups extra)
// in a child process of this one (root's); whether it answered true. What
// the child queued or recorded stays its own.
inline bool BvnRunsAs(uid_t uid, gid_t gid, const std::vector<gid_t>& extra, const std::function<bool()>& work)
{
    const pid_t child = ::fork();
    if (child == 0) {
        std::vector<gid_t> groups = extra;
        groups.push_back(gid);
        if (::setgroups(groups.size(), groups.data()) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0)
            ::_exit(2);
        ::_exit(work() ? 0 : 1);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
