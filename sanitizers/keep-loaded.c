// Preloaded into the sanitizer runs: dlclose leaves every library loaded.
// The leak check runs at exit, after Qt has unloaded its plugins and Mesa its
// driver; a leak inside an unloaded library shows only as "<unknown module>",
// which no suppression can name. Kept loaded, it is named and suppressed.
// ThreadSanitizer ends a program that unloads a library its suppressions
// name, which kept loaded it never does.
#include <stddef.h>

int dlclose(void* handle)
{
    (void)handle;
    return 0;
}
