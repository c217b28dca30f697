// Storage for the shared state declared in data.h. Every value is listed once
// below with its program-start value: the list defines it, and
// ResetSharedState puts it back from the same list, so a new entry is
// declared in data.h and added here, and nothing else.
#include "data.h"

#include <cstddef>

FairLock boardLock;
std::mutex tilesetLoadLock;

namespace {

using Board = tagTile[kBoardRows][kBoardColumns];
using Name = char[kNameSize];
using Names = char[kMaxTilesets][kNameSize];
using TextureNames = uint32_t[3];

}  // namespace

// (type, name, start value); a start of {} is zero, empty or null throughout.
#define KALVENTO_SHARED_VALUES(VALUE)                   \
    VALUE(Board, tiles, {})                             \
    VALUE(int32_t, nTilesX, 0)                          \
    VALUE(int32_t, nTilesY, 0)                          \
    VALUE(int32_t, nTypes, 0)                           \
    VALUE(int32_t, nOpen, 0)                            \
    VALUE(int32_t, nOff, 0)                             \
                                                        \
    VALUE(std::atomic<bool>, bWaves, false)             \
    VALUE(std::atomic<bool>, bSpotlight, false)         \
    VALUE(std::atomic<bool>, bForeground, true)         \
    VALUE(std::atomic<int32_t>, dwFrameLimit, 0)        \
    VALUE(std::atomic<bool>, syncToDisplay, false)      \
    /* 60 Hz until the screen says otherwise */         \
    VALUE(std::atomic<int32_t>, refreshPeriodUs, 16667) \
                                                        \
    VALUE(std::atomic<float>, xVP, 0.0f)                \
    VALUE(std::atomic<float>, yVP, 0.0f)                \
    VALUE(std::atomic<float>, xMousePos, 0.0f)          \
    VALUE(std::atomic<float>, yMousePos, 0.0f)          \
    VALUE(int32_t, nXTileDown, -1)                      \
    VALUE(int32_t, nYTileDown, -1)                      \
                                                        \
    VALUE(std::atomic<int64_t>, dwStart, 0)             \
    VALUE(std::atomic<int32_t>, dwFrames, 0)            \
    VALUE(int64_t, dwElapsed, 0)                        \
                                                        \
    VALUE(TextureNames, texNames, {})                   \
    VALUE(uint8_t*, pTileTexture, {})                   \
    VALUE(uint8_t*, pBackTexture, {})                   \
    VALUE(uint8_t*, pTileset, {})                       \
                                                        \
    VALUE(Name, chExePath, {})                          \
    VALUE(Names, chTilesets, {})                        \
    VALUE(int32_t, nTilesets, 0)                        \
    VALUE(int32_t, dwCurrentTS, 0)                      \
    VALUE(Name, chCurrentTS, {})                        \
    VALUE(Name, playerTilesetFolder, {})                \
    VALUE(Names, tilesetFolders, {})                    \
    VALUE(Name, currentTilesetFolder, {})               \
                                                        \
    VALUE(const char*, glVendor, {})                    \
    VALUE(const char*, glRenderer, {})                  \
    VALUE(const char*, glVersion, {})                   \
    VALUE(std::atomic<bool>, bKalvoMark, false)

#define KALVENTO_DEFINE_VALUE(type, name, start) type name = start;
KALVENTO_SHARED_VALUES(KALVENTO_DEFINE_VALUE)
#undef KALVENTO_DEFINE_VALUE

namespace {

template <typename T>
void PutBack(T& value, const T& start)
{
    value = start;
}

template <typename T>
void PutBack(std::atomic<T>& value, const std::atomic<T>& start)
{
    value = start.load();
}

template <typename T, size_t N>
void PutBack(T (&values)[N], const T (&starts)[N])
{
    for (size_t k = 0; k < N; ++k)
        PutBack(values[k], starts[k]);
}

}  // namespace

void ResetSharedState()
{
    delete[] pTileset;  // the atlas is the state's own; the two pictures belong to their loader
#define KALVENTO_PUT_BACK_VALUE(type, name, start) \
    {                                              \
        static type const startValue = start;      \
        PutBack(name, startValue);                 \
    }
    KALVENTO_SHARED_VALUES(KALVENTO_PUT_BACK_VALUE)
#undef KALVENTO_PUT_BACK_VALUE
}
