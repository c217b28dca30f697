// The address-space limit (ulimit -v), checked before anything starts a
// thread: under too low a limit the allocations of Qt and of the GL driver
// fail where nobody checks them (a crash within seconds), so the program
// says so in one line and ends with status 1 instead.
#pragma once

#include <cstdint>

/// Address space the game must be able to take, in KiB. It reserved at most
/// 630 MiB on X11 and 650 MiB on Wayland here (15 cores, so 15 GL drawing
/// threads with their 8 MiB stacks, and malloc held to two arenas); the rest
/// is room for more cores, a real GPU's driver and the desktop's libraries.
constexpr uint64_t kAddressSpaceNeededKiB = 1024 * 1024;

/// Main thread, at the start of main, before any thread exists. Under a
/// finite address-space limit, holds malloc to two arenas: each thread that
/// allocates would otherwise reserve an arena of its own, 64 MiB of address
/// space apiece (2 GiB with 35 threads) of which it uses next to nothing.
/// Returns true when the limit leaves kAddressSpaceNeededKiB; otherwise
/// writes one line on standard error naming the limit and returns false.
bool EnoughAddressSpace();
