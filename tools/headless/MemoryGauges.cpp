// Resident size from /proc, the heap from glibc or from the sanitizer runtime.
#include "MemoryGauges.h"

#include <fstream>
#include <malloc.h>
#include <string>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// The sanitizer runtime replaces malloc and counts for itself (GCC ships no
// header for its allocator interface).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#define KALVENTO_SANITIZER_HEAP 1
#endif

long ResidentKilobytes()
{
    std::ifstream status("/proc/self/status");
    std::string key;
    long value = -1;
    while (status >> key) {
        if (key == "VmRSS:") {
            status >> value;
            break;
        }
        status.ignore(4096, '\n');
    }
    return value;
}

size_t HeapBytesInUse()
{
#ifdef KALVENTO_SANITIZER_HEAP
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
}

bool ResidentSizeIsMeaningful()
{
#ifdef KALVENTO_SANITIZER_HEAP
    return false;
#else
    return true;
#endif
}
