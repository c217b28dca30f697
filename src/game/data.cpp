// Storage for the shared state declared in data.h; everything starts at zero
// unless a start value is given.
#include "game/data.h"

#include <cstring>

FairLock boardLock;
tagTile tiles[kBoardRows][kBoardColumns];
int32_t nTilesX;
int32_t nTilesY;
int32_t nTypes;
int32_t nOpen;
int32_t nOff;

std::atomic<bool> bWaves{false};
std::atomic<bool> bSpotlight{false};
std::atomic<bool> bForeground{true};
std::atomic<int32_t> dwFrameLimit{0};
std::atomic<bool> bSyncToDisplay{false};
std::atomic<int32_t> dwRefreshPeriod{16667};  // 60 Hz until the screen says otherwise

std::atomic<float> xVP{0.0f};
std::atomic<float> yVP{0.0f};
std::atomic<float> xMousePos{0.0f};
std::atomic<float> yMousePos{0.0f};

int32_t nXTileDown = -1;
int32_t nYTileDown = -1;

std::atomic<int64_t> dwStart{0};
std::atomic<int32_t> dwFrames{0};
int64_t dwElapsed;

uint32_t texNames[3];
uint8_t* pTileTexture;
uint8_t* pBackTexture;
uint8_t* pTileset;

char chExePath[kNameSize];
char chTilesets[kMaxTilesets][kNameSize];
int32_t nTilesets;
int32_t dwCurrentTS;
char chCurrentTS[kNameSize];
char playerTilesetFolder[kNameSize];
char tilesetFolders[kMaxTilesets][kNameSize];
char currentTilesetFolder[kNameSize];

const char* glVendor;
const char* glRenderer;
const char* glVersion;
std::atomic<bool> bKalvoMark{false};

std::mutex tilesetLoadLock;

void ResetSharedState()
{
    for (auto& row : tiles)
        for (tagTile& tile : row)
            tile = tagTile{};
    nTilesX = nTilesY = nTypes = nOpen = nOff = 0;

    bWaves = false;
    bSpotlight = false;
    bForeground = true;
    dwFrameLimit = 0;
    bSyncToDisplay = false;
    dwRefreshPeriod = 16667;
    xVP = yVP = 0.0f;
    xMousePos = yMousePos = 0.0f;
    nXTileDown = nYTileDown = -1;

    dwStart = 0;
    dwFrames = 0;
    dwElapsed = 0;

    for (uint32_t& name : texNames)
        name = 0;
    pTileTexture = nullptr;
    pBackTexture = nullptr;
    delete[] pTileset;
    pTileset = nullptr;

    memset(chExePath, 0, sizeof chExePath);
    memset(chTilesets, 0, sizeof chTilesets);
    memset(chCurrentTS, 0, sizeof chCurrentTS);
    memset(playerTilesetFolder, 0, sizeof playerTilesetFolder);
    memset(tilesetFolders, 0, sizeof tilesetFolders);
    memset(currentTilesetFolder, 0, sizeof currentTilesetFolder);
    nTilesets = 0;
    dwCurrentTS = 0;

    glVendor = glRenderer = glVersion = nullptr;
    bKalvoMark = false;
}
