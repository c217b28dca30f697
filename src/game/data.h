// The state the game's parts share: the board of tile records with its
// counters, the option flags, the loop's counters, the picture buffers and
// the tileset catalogue. Each entry says its unit and which thread writes it.
//
// Threads: the GUI thread (clicks, menu commands, resizes, picking) and the
// game thread (updates and drawing). The board and its counters are guarded
// by `boardLock`; single flags and numbers that cross threads are atomics.
// The locks, and the order they are taken in, are at the end.
#pragma once

#include "FairLock.h"

#include <atomic>
#include <cstdint>
#include <mutex>

// --- The board -----------------------------------------------------------------

/// Tile states (nState, nNextState).
enum : int32_t {
    TILE_GONE = 0,       ///< removed; also every tile before the first deal
    TILE_DOWN = 1,       ///< face down, at rest
    TILE_UP = 2,         ///< face up, at rest
    TILE_OPENING = 3,    ///< turning face up
    TILE_CLOSING = 4,    ///< turning face down
    TILE_BOUNCE = 5,     ///< face up, bouncing after a click on it
    TILE_VANISHING = 6,  ///< matched, vanishing
};

/// One tile: fifteen 32-bit fields, in this order.
struct tagTile {
    int32_t nType;       ///< face index 0..nTypes-1; -1 while a deal is placing faces
    float xPos;          ///< centre x, board units
    float yPos;          ///< centre y, board units
    int32_t nState;      ///< TILE_GONE..TILE_VANISHING
    int32_t nNextState;  ///< pending state: TILE_DOWN, or TILE_VANISHING once matched
    int32_t nVariant;    ///< which variant of the current animation is drawn
    float fPhase;        ///< animation progress, 0 to just above 1
    float xWave;         ///< wave displacement along x
    float xWaveVel;      ///< its rate of change, per second
    float yWave;         ///< wave displacement along y
    float yWaveVel;      ///< its rate of change, per second
    float xWaveNew;      ///< next step's xWave
    float xWaveVelNew;   ///< next step's xWaveVel
    float yWaveNew;      ///< next step's yWave
    float yWaveVelNew;   ///< next step's yWaveVel
};
static_assert(sizeof(tagTile) == 15 * 4, "tagTile is fifteen 32-bit fields");

constexpr int kBoardRows = 10;     ///< rows of `tiles`, whatever the board in play
constexpr int kBoardColumns = 10;  ///< the row stride of `tiles`
constexpr int kFaceCount = 32;     ///< pictures in a tileset

/// The board, [row][column], row 0 at the bottom. Rows 0..nTilesY-1 and
/// columns 0..nTilesX-1 are in play. Under boardLock.
extern tagTile tiles[kBoardRows][kBoardColumns];

extern int32_t nTilesX;  ///< columns in play (5, 6 or 8). Under boardLock.
extern int32_t nTilesY;  ///< rows in play (4, 6 or 8). Under boardLock.
extern int32_t nTypes;   ///< distinct faces; every deal sets 32. Under boardLock.
extern int32_t nOpen;    ///< tiles opening, up, bouncing or vanishing. Under boardLock.
extern int32_t nOff;     ///< tiles gone since the deal. Under boardLock.

// --- Options and window state (written by the GUI thread) -----------------------

extern std::atomic<bool> bWaves;              ///< "Wavy Surface" on; starts false
extern std::atomic<bool> bSpotlight;          ///< "Spotlight" on; starts false
extern std::atomic<bool> bForeground;         ///< the window is active; starts true
extern std::atomic<int32_t> dwFrameLimit;     ///< least microseconds between frames: 0 active, 200 inactive
extern std::atomic<bool> syncToDisplay;       ///< "Sync to Display" on: at most one frame per refresh; starts false
extern std::atomic<int32_t> refreshPeriodUs;  ///< microseconds between two refreshes of the window's screen

extern std::atomic<float> xVP;        ///< view width, pixels (GUI thread and display set-up)
extern std::atomic<float> yVP;        ///< view height, pixels
extern std::atomic<float> xMousePos;  ///< last pointer x inside the view, pixels from the left
extern std::atomic<float> yMousePos;  ///< last pointer y inside the view, pixels from the top

extern int32_t nXTileDown;  ///< column hit by the last press, or -1. GUI thread only.
extern int32_t nYTileDown;  ///< row hit by the last press, or -1. GUI thread only.

// --- The game loop (written by the game thread) ----------------------------------

extern std::atomic<int64_t> dwStart;  ///< clock reading when the loop began, microseconds
/// Frames shown since the loop began: every frame drawn and, with Sync to
/// Display on, every refresh that showed the last one again unchanged.
extern std::atomic<int32_t> dwFrames;
extern int64_t dwElapsed;  ///< latest clock reading of the loop. Game thread only.

// --- Pictures and textures ----------------------------------------------------

/// [0] tile back, [1] background, [2] tileset atlas. Written by
/// AllocTextureNames under the GL lock; read under it.
extern uint32_t texNames[3];
extern uint8_t* pTileTexture;  ///< 128x128 RGB, read once at start-up, never freed
extern uint8_t* pBackTexture;  ///< 256x256 RGB, read once at start-up, never freed
extern uint8_t* pTileset;      ///< 512x256 RGBA atlas; replaced under the tileset load lock

// --- The tileset catalogue -------------------------------------------------------

constexpr int kNameSize = 256;  ///< every name and path field, NUL included
constexpr int kMaxTilesets = 32;

extern char chExePath[kNameSize];                 ///< folder of the executable, ending in '/'. Written before threads.
extern char chTilesets[kMaxTilesets][kNameSize];  ///< names found, without ".ts". Written before threads.
extern int32_t nTilesets;                         ///< valid entries of chTilesets. Written before threads.
extern int32_t dwCurrentTS;                       ///< index of the current tileset. Under the tileset load lock.
extern char chCurrentTS[kNameSize];               ///< name of the current tileset. Under the tileset load lock.

// The tilesets are listed from two folders, the game's own (chExePath) and
// then the player's own, so each entry carries the folder it was found in.

/// The player's own, ending in '/'; empty for none. Written before threads.
extern char playerTilesetFolder[kNameSize];
/// The folder of each entry of chTilesets. Written before threads.
extern char tilesetFolders[kMaxTilesets][kNameSize];
/// The folder of chCurrentTS; empty means chExePath. Under the tileset load lock.
extern char currentTilesetFolder[kNameSize];

// --- Report -----------------------------------------------------------------------

extern const char* glVendor;          ///< GL_VENDOR, read by the view's constructor
extern const char* glRenderer;        ///< GL_RENDERER
extern const char* glVersion;         ///< GL_VERSION
extern std::atomic<bool> bKalvoMark;  ///< a frame-rate report is open. GUI thread.

// --- Starting over -----------------------------------------------------------------

/// Puts every entry above back to its program-start value and frees the
/// tileset atlas; the picture buffers are only let go of (their owner frees
/// them). For a fresh start in one process: no other thread may be running.
void ResetSharedState();

// --- The locks, and the one order they are taken in ------------------------------
//
// Every thread takes the game's three locks in this order only:
//
//     tilesetLoadLock, then the GL lock (GLView's), then boardLock.
//
// Any of them may be skipped; none is taken while one after it is held. A
// tileset load takes the GL lock inside it for the upload; a frame and a pick
// take boardLock inside the GL lock. The small locks that guard one thing
// each (the score's published copy, the settings store's, the console queue,
// a surface's flags) come after all three: no other lock is taken while one
// of them is held. Debug builds assert the "held" and "without ... held"
// contracts of the GL lock and boardLock, and ThreadSanitizer checks the
// order of all of them (tools/sanitize.sh thread).

/// Keeps two tileset loads (the game thread's first, a menu switch) from
/// overlapping; guards pTileset, dwCurrentTS, chCurrentTS and
/// currentTilesetFolder. First in the order.
extern std::mutex tilesetLoadLock;

/// Guards the board and its counters (tiles, nTilesX, nTilesY, nTypes, nOpen,
/// nOff) so that a click, a deal, the wave toggle, an update and a frame never
/// interleave. Taken by the callers of the game model, never inside it. Last
/// of the three in the order.
extern FairLock boardLock;
