// DescriptorLimit: the soft limit of open files raised as far as the hard
// limit allows, and the descriptors still free under it counted.
#include "DescriptorLimit.h"

#include "Platform.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/resource.h>

namespace {

/// The descriptors not open below `limit`, counted no further than `enough`,
/// so that a limit of a million costs a few dozen calls.
int FreeDescriptors(rlim_t limit, int enough)
{
    int free = 0;
    for (rlim_t fd = 0; fd < limit && free < enough; ++fd) {
        if (fcntl(static_cast<int>(fd), F_GETFD) == -1 && errno == EBADF)
            ++free;
    }
    return free;
}

}  // namespace

bool EnoughDescriptorsFree()
{
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return true;  // nothing known: the start will meet what there is
    if (limit.rlim_cur < limit.rlim_max) {
        rlimit raised = limit;
        raised.rlim_cur = limit.rlim_max;
        if (setrlimit(RLIMIT_NOFILE, &raised) == 0)
            limit = raised;
    }
    const int free = FreeDescriptors(limit.rlim_cur, kDescriptorsNeeded);
    if (free >= kDescriptorsNeeded)
        return true;
    PrintToConsole(ConsoleStream::Errors,
                   {"Kalvento: too few files can be opened: ", std::to_string(free), " more under the limit of ",
                    std::to_string(limit.rlim_cur), " (ulimit -n), and the game needs ",
                    std::to_string(kDescriptorsNeeded), ".\n"});
    return false;
}
