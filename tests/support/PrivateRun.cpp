// RunPrivately: the runner's world, or the runner started around us.
#include "PrivateRun.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <vector>

bool RunPrivately(char** argv)
{
    if (getenv("KALVENTO_TEST_PRIVATE"))
        return true;
    // Our own file, wherever we were started from: the runner changes no
    // folder, but argv[0] may name a program found on the PATH.
    char self[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0) {
        perror("RunPrivately: /proc/self/exe");
        return false;
    }
    self[length] = '\0';
    std::vector<char*> command = {const_cast<char*>(KALVENTO_RUN_PRIVATE), const_cast<char*>("--font"),
                                  const_cast<char*>(KALVENTO_TEST_FONT), const_cast<char*>("--"), self};
    for (char** argument = argv + 1; *argument; ++argument)
        command.push_back(*argument);
    command.push_back(nullptr);
    execv(command[0], command.data());
    perror("RunPrivately: " KALVENTO_RUN_PRIVATE);
    return false;
}
