// AddressSpace: the soft RLIMIT_AS against what the game needs, and malloc's
// arenas held down when a limit is set.
#include "AddressSpace.h"

#include "Platform.h"

#include <malloc.h>
#include <string>
#include <sys/resource.h>

namespace {

constexpr int kArenasUnderLimit = 2;

}  // namespace

bool EnoughAddressSpace()
{
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return true;
    mallopt(M_ARENA_MAX, kArenasUnderLimit);
    const uint64_t limitKiB = limit.rlim_cur / 1024;
    if (limitKiB >= kAddressSpaceNeededKiB)
        return true;
    PrintToConsole(ConsoleStream::Errors,
                   {"Kalvento: the address space is limited to ", std::to_string(limitKiB),
                    " KiB (ulimit -v), and the game needs ", std::to_string(kAddressSpaceNeededKiB), " KiB.\n"});
    return false;
}
