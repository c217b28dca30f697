// The rules of the game: the deal, the click rule, the pair check and the
// per-update advance of every tile's state. The wave field these rules kick
// lives in WaveField.cpp, the loop that drives them in GameLoop.cpp.
#include "KalventoGame.h"

#include "data.h"
#include "Platform.h"

#include <cassert>
#include <cstdint>
#include <cstdlib>

namespace {

// Every animation lasts this long when it starts at phase 0, in seconds.
constexpr float kAnimationSeconds = 0.3f;

// Kicks given to the wave field around a tile.
constexpr float kKickOpen = 1.5f;      // begins to turn up; a face-up tile turned back
constexpr float kKickBounce = 1.0f;    // begins to bounce
constexpr float kKickVanish = -1.5f;   // finished turning up after being matched
constexpr float kKickMatched = -1.8f;  // made to vanish by the pair check

// Every cell in play face down and without a face, at its centre. nVariant
// and fPhase are left as they were: every state that reads them sets them
// when it begins.
void ResetCells()
{
    for (int i = 0; i < nTilesY; ++i) {
        for (int j = 0; j < nTilesX; ++j) {
            tagTile& tile = tiles[i][j];
            tile.xPos = j - 0.5f * nTilesX + 0.5f;
            tile.yPos = i - 0.5f * nTilesY + 0.5f;
            tile.nState = TILE_DOWN;
            tile.nNextState = TILE_DOWN;
            tile.nType = -1;
        }
    }
}

// Draws faces until one not yet on the board comes up, and marks it used.
int DrawUnusedFace(bool (&faceUsed)[kFaceCount])
{
    int face;
    do
        face = rand() % nTypes;
    while (faceUsed[face]);
    faceUsed[face] = true;
    return face;
}

// Draws cells until one without a face comes up, and gives it `face`.
void PlaceOnFreeCell(int face, int cells)
{
    for (;;) {
        const int cell = rand() % cells;
        tagTile& tile = tiles[cell / nTilesX][cell % nTilesX];
        if (tile.nType == -1) {
            tile.nType = face;
            return;
        }
    }
}

bool IsCandidate(int32_t state)
{
    return state == TILE_UP || state == TILE_OPENING || state == TILE_BOUNCE;
}

// Adds the step to the phase; true, with the phase back at 0, once the
// animation has run past its end. The sum is stored before the strict test,
// so a phase that lands exactly on 1 ends at the next update.
bool AnimationEnds(tagTile& tile, float step)
{
    tile.fPhase += step;
    if (!(tile.fPhase > 1.0f))
        return false;
    tile.fPhase = 0.0f;
    return true;
}

}  // namespace

KalventoGame::KalventoGame()
{
    nTilesX = 5;
    nTilesY = 4;
}

void KalventoGame::InitGame()
{
    assert(boardLock.HeldByThisThread());
    nTypes = kFaceCount;
    nOpen = 0;
    nOff = 0;
    ResetCells();
    ClearWaves();
    score.NewBoard(nTilesX, nTilesY);

    srand(static_cast<uint32_t>(real_time_clock_usecs()));
    bool faceUsed[kFaceCount] = {};
    const int cells = nTilesX * nTilesY;
    if (cells < 1)
        return;

    // The order of the draws is part of the deal: per pair the face, then the
    // first cell, then the second, each with its retries.
    int placed = 0;
    do {
        placed += 2;
        const int face = DrawUnusedFace(faceUsed);
        PlaceOnFreeCell(face, cells);
        PlaceOnFreeCell(face, cells);
    } while (placed < cells);
}

void KalventoGame::Clicked(int column, int row)
{
    assert(boardLock.HeldByThisThread());
    tagTile& tile = tiles[row][column];
    if (tile.nState == TILE_DOWN) {
        if (nOpen >= 2) {
            CheckMatch();
            TurnBackOpenTiles();
        }
        // One other tile still up and unmatched makes this the second of a
        // pair; none, and it begins the player's next turn.
        score.TileTurnedUp(CountUnmatchedFaceUp() == 1);
        tile.nState = TILE_OPENING;
        tile.fPhase = 0.0f;
        tile.nVariant = rand() % kOpeningVariants;
        ++nOpen;
        Perturb(column, row, kKickOpen);
    } else if (tile.nState == TILE_UP) {
        tile.nState = TILE_BOUNCE;
        tile.fPhase = 0.0f;
        tile.nVariant = rand() % kBounceVariants;
        Perturb(column, row, kKickBounce);
    }
}

// Face-up tiles turn back from the start, turning ones from where they are;
// bouncing, vanishing and matched tiles are left to finish.
void KalventoGame::TurnBackOpenTiles()
{
    for (int i = 0; i < nTilesY; ++i) {
        for (int j = 0; j < nTilesX; ++j) {
            tagTile& tile = tiles[i][j];
            if (tile.nState == TILE_UP) {
                tile.nState = TILE_CLOSING;
                tile.fPhase = 0.0f;
                tile.nVariant = rand() % kClosingVariants;
                --nOpen;
                Perturb(j, i, kKickOpen);
            } else if (tile.nState == TILE_OPENING && tile.nNextState != TILE_VANISHING) {
                tile.nState = TILE_CLOSING;
                tile.fPhase = 1.0f - tile.fPhase;
                --nOpen;
            }
        }
    }
}

// Tiles the player still sees as turned up and not yet paired: face up,
// turning up or bouncing, and not on their way to vanish.
int KalventoGame::CountUnmatchedFaceUp() const
{
    int count = 0;
    for (int i = 0; i < nTilesY; ++i)
        for (int j = 0; j < nTilesX; ++j)
            count += IsCandidate(tiles[i][j].nState) && tiles[i][j].nNextState != TILE_VANISHING;
    return count;
}

void KalventoGame::CheckMatch()
{
    assert(boardLock.HeldByThisThread());
    // Room for the two candidates a pair needs; further ones are only
    // counted, and any count but two leaves the board as it is.
    struct Candidate {
        int column;
        int row;
        int32_t nType;
    };
    Candidate candidates[2];
    int count = 0;
    for (int i = 0; i < nTilesY; ++i) {
        for (int j = 0; j < nTilesX; ++j) {
            if (!IsCandidate(tiles[i][j].nState))
                continue;
            if (count < 2)
                candidates[count] = {j, i, tiles[i][j].nType};
            ++count;
        }
    }
    if (count != 2 || candidates[0].nType != candidates[1].nType)
        return;

    for (const Candidate& candidate : candidates) {
        tagTile& tile = tiles[candidate.row][candidate.column];
        if (tile.nState == TILE_OPENING) {
            tile.nNextState = TILE_VANISHING;  // vanishes once its turn completes
        } else {
            tile.nState = TILE_VANISHING;  // a bounce's phase carries over
            tile.nVariant = rand() % kVanishingVariants;
            Perturb(candidate.column, candidate.row, kKickMatched);
        }
    }
}

void KalventoGame::UpdateState(float seconds)
{
    assert(boardLock.HeldByThisThread());
    // Counted first: the update in which the last pair goes still belongs
    // to that board's time.
    score.Advance(seconds, bForeground);
    AdvanceStates(seconds);
    StepWaves(seconds);
}

void KalventoGame::AdvanceStates(float seconds)
{
    const float step = seconds / kAnimationSeconds;
    // The board size never changes during the pass, not even by a new deal.
    const int rows = nTilesY;
    const int columns = nTilesX;
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < columns; ++j) {
            tagTile& tile = tiles[i][j];
            if (tile.nState != TILE_DOWN && tile.nState != TILE_GONE)  // most tiles, most of the time
                AdvanceTile(tile, j, i, step);
        }
    }
}

void KalventoGame::AdvanceTile(tagTile& tile, int column, int row, float step)
{
    switch (tile.nState) {
    case TILE_UP:
        if (tile.nNextState == TILE_VANISHING) {
            tile.nState = TILE_VANISHING;
            tile.nVariant = rand() % kVanishingVariants;
            tile.fPhase = 0.0f;
            Perturb(column, row, kKickVanish);
        }
        break;
    case TILE_OPENING:
        if (AnimationEnds(tile, step)) {
            tile.nState = TILE_UP;
            if (nOpen == 2)
                CheckMatch();
        }
        break;
    case TILE_CLOSING:
        if (AnimationEnds(tile, step))
            tile.nState = TILE_DOWN;
        break;
    case TILE_BOUNCE:
        if (AnimationEnds(tile, step))
            tile.nState = TILE_UP;
        break;
    case TILE_VANISHING:
        if (AnimationEnds(tile, step)) {
            tile.nState = TILE_GONE;
            --nOpen;
            ++nOff;
            if (nOff == nTilesX * nTilesY) {
                score.BoardCleared();
                InitGame();  // the rest of this pass finds face-down tiles
            }
        }
        break;
    default:  // TILE_GONE, TILE_DOWN: at rest
        break;
    }
}
