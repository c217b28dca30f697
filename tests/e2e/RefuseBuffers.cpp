// Preloaded into the game: every array allocation of one of the sizes listed
// in REFUSE_BUFFER_SIZES (bytes, comma-separated) fails, as it would in a
// process out of memory or address space: the throwing form throws
// std::bad_alloc, the nothrow form returns null. Other allocations go on to
// the next definition (the C++ library's, or a sanitizer's).
#include <dlfcn.h>

#include <cstdlib>
#include <cstring>
#include <new>

namespace {

bool Refused(std::size_t size)
{
    const char* sizes = getenv("REFUSE_BUFFER_SIZES");
    while (sizes && *sizes) {
        char* end = nullptr;
        if (std::strtoull(sizes, &end, 10) == size)
            return true;
        sizes = *end == ',' ? end + 1 : nullptr;
    }
    return false;
}

template <typename Function>
Function Next(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

void* operator new[](std::size_t size)
{
    using New = void* (*)(std::size_t);
    static const New next = Next<New>("_Znam");
    if (Refused(size))
        throw std::bad_alloc();
    return next(size);
}

void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept
{
    using New = void* (*)(std::size_t, const std::nothrow_t&);
    static const New next = Next<New>("_ZnamRKSt9nothrow_t");
    return Refused(size) ? nullptr : next(size, tag);
}
