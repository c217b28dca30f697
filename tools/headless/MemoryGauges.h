// The process's memory as the leak checks of repeated actions read it.
#pragma once

#include <cstddef>

/// Resident memory of this process, in kB (VmRSS of /proc/self/status).
long ResidentKilobytes();
/// Bytes the heap holds for live allocations (the sanitizer's count when
/// one is linked in, which replaces malloc and which mallinfo2 cannot see).
size_t HeapBytesInUse();
/// False under the sanitizers: AddressSanitizer's quarantine keeps freed
/// memory resident on purpose, ThreadSanitizer's shadow and history grow with
/// every address touched. The heap count above still holds there.
bool ResidentSizeIsMeaningful();
