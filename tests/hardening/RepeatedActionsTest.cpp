// What a long game repeats — tileset switches, new games of every size,
// display set-ups and frames — must hold memory flat: one converted sheet,
// one tile list, the same heap and resident size after hundreds of rounds.
#include "MemoryGauges.h"
#include "OffscreenGame.h"

#include "PictureFile.h"

#include <GL/gl.h>

#include <mutex>

namespace {

using RepeatedActions = OffscreenGame;

constexpr int kBoardSizes[][2] = {{5, 4}, {6, 6}, {8, 8}};

/// Heap and resident size across the measured rounds.
struct MemoryFigures {
    size_t heapBefore, heapAfter;
    long residentBefore, residentAfter;
};

/// Plays `warmUp` rounds, so that caches and pools fill up first, then
/// `rounds` more, and reports memory across the second run.
template <typename Round>
MemoryFigures MeasureRounds(int warmUp, int rounds, Round playRound)
{
    for (int round = 0; round < warmUp; ++round)
        playRound(round);
    MemoryFigures figures{};
    figures.heapBefore = HeapBytesInUse();
    figures.residentBefore = ResidentKilobytes();
    for (int round = 0; round < rounds; ++round)
        playRound(round);
    figures.heapAfter = HeapBytesInUse();
    figures.residentAfter = ResidentKilobytes();
    return figures;
}

/// Resident size may grow by 4 MB at most, where it means anything (a
/// sanitizer's shadow memory grows it by design).
void ExpectResidentFlat(const MemoryFigures& m)
{
    if (ResidentSizeIsMeaningful()) {
        EXPECT_LT(m.residentAfter, m.residentBefore + 4096)
            << "resident " << m.residentBefore << " -> " << m.residentAfter << " kB";
    }
}

TEST_F(RepeatedActions, TilesetLoadsNewGamesAndDisplaySetUpsHoldMemoryFlat)
{
    WriteFile("Full.ts", kPictureHeaderBytes + kTilesetGreyBytes);
    WriteFile("Short.ts", 40);  // a short file is zero-filled, not a smaller sheet

    int listsLeft = 0;  // display lists of earlier set-ups that still exist
    auto playRound = [&](int round) {
        LoadTileset(round % 2 ? "Full" : "Short");
        NewGame(kBoardSizes[round % 3][0], kBoardSizes[round % 3][1]);
        const GLuint previous = static_cast<GLuint>(view->TileList());
        view->InitDisplay(kWidth, kHeight);
        view->RenderFrame();
        view->LockGL();
        if (previous != 0 && glIsList(previous))
            ++listsLeft;
        EXPECT_TRUE(glIsList(static_cast<GLuint>(view->TileList())));
        view->UnlockGL();
    };

    const MemoryFigures m = MeasureRounds(30, 400, playRound);

    EXPECT_EQ(listsLeft, 0);
    // A second sheet kept per load would add 512 KB a round.
    EXPECT_LT(m.heapAfter, m.heapBefore + kTilesetRgbaBytes / 2)
        << "heap " << m.heapBefore << " -> " << m.heapAfter << " bytes";
    ExpectResidentFlat(m);
    EXPECT_TRUE(alerts.empty());
    RecordProperty("heap_before", static_cast<int>(m.heapBefore));
    RecordProperty("heap_after", static_cast<int>(m.heapAfter));
    RecordProperty("rss_kb_before", static_cast<int>(m.residentBefore));
    RecordProperty("rss_kb_after", static_cast<int>(m.residentAfter));
}

}  // namespace

TEST_F(RepeatedActions, ClicksAndFramesHoldMemoryFlat)
{
    WriteFile("Full.ts", kPictureHeaderBytes + kTilesetGreyBytes);
    LoadTileset("Full");
    NewGame(5, 4);
    view->InitDisplay(kWidth, kHeight);

    // A press on every tile in turn, as the window delivers it, then frames
    // and updates until every animation it started has ended.
    auto playRound = [&](int round) {
        const int column = round % 5, row = round / 5 % 4;
        view->MouseDown((column + 0.5f) * kWidth / 5, (3 - row + 0.5f) * kHeight / 4);
        for (int frame = 0; frame < 4; ++frame) {
            view->RenderFrame();
            view->SwapBuffers();  // as the game loop does: it lets the frame go
            std::lock_guard hold(boardLock);
            game->UpdateState(0.1f);
        }
    };
    const MemoryFigures m = MeasureRounds(40, 400, playRound);

    EXPECT_LT(m.heapAfter, m.heapBefore + (1u << 20)) << "heap " << m.heapBefore << " -> " << m.heapAfter << " bytes";
    ExpectResidentFlat(m);
}
