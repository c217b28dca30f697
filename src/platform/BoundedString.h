// Copies into the fixed 256-byte name and path fields. Every copy is bounded;
// a text that does not fit is refused (the field is left empty) rather than
// cut, because a cut path would name another file.
#pragma once

#include <cstddef>
#include <cstring>

/// Copies src into dst (capacity cap, including the NUL). Returns false and
/// leaves dst empty when src does not fit.
inline bool CopyBounded(char* dst, size_t cap, const char* src)
{
    const size_t len = strnlen(src, cap);
    if (len >= cap) {
        if (cap > 0)
            dst[0] = '\0';
        return false;
    }
    memcpy(dst, src, len + 1);
    return true;
}

/// Writes a + b + c into dst. Returns false and leaves dst empty when the
/// joined text does not fit.
inline bool JoinBounded(char* dst, size_t cap, const char* a, const char* b, const char* c = "")
{
    const size_t la = strlen(a), lb = strlen(b), lc = strlen(c);
    if (la + lb + lc >= cap) {
        if (cap > 0)
            dst[0] = '\0';
        return false;
    }
    memcpy(dst, a, la);
    memcpy(dst + la, b, lb);
    memcpy(dst + la + lb, c, lc + 1);
    return true;
}

template <size_t N>
bool CopyBounded(char (&dst)[N], const char* src)
{
    return CopyBounded(dst, N, src);
}

template <size_t N>
bool JoinBounded(char (&dst)[N], const char* a, const char* b, const char* c = "")
{
    return JoinBounded(dst, N, a, b, c);
}
