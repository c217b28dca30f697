// The game's frame against the straight frame of tools/bench, which draws
// each tile's body and then its face, tile after tile, every face included:
// for every board size with and without Spotlight and Wavy Surface, and
// boards with tiles in every state, variant and phase, overlapping bounces,
// waves up to the 90-degree tilt, the keyboard outline and the pointer in the
// spots, both must give the same pixels. This holds the renderer's shortcuts
// (bodies then faces, faces from a buffer, no face for a face-down tile) to
// the frame as first written, and keeps the benchmark's reference honest.
#include "EglGLSurface.h"
#include "OffscreenGame.h"
#include "ReferenceFrame.h"
#include "TestPictures.h"

#include <GL/gl.h>

#include <cstdlib>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace {

struct Mode {
    int columns, rows;
    bool spotlight, waves;
};

std::string Describe(const Mode& mode)
{
    return std::to_string(mode.columns) + "x" + std::to_string(mode.rows) + (mode.spotlight ? " Spotlight" : "") +
           (mode.waves ? " waves" : "");
}

/// Every state with every variant it is drawn in, at phases from start to end.
struct Look {
    int32_t state, variant;
    float phase;
};

std::vector<Look> EveryLook()
{
    std::vector<Look> looks;
    const float phases[] = {0.0f, 0.1f, 0.25f, 0.5f, 0.75f, 0.9f, 1.0f};
    const struct {
        int32_t state;
        int variants;
    } states[] = {{TILE_OPENING, 8}, {TILE_CLOSING, 8}, {TILE_BOUNCE, 3}, {TILE_VANISHING, 8}};
    for (const float phase : phases) {
        looks.push_back({TILE_DOWN, 0, phase});
        looks.push_back({TILE_UP, 0, phase});
        looks.push_back({TILE_GONE, 0, phase});
        for (const auto& entry : states)
            for (int variant = 0; variant < entry.variants; ++variant)
                looks.push_back({entry.state, variant, phase});
    }
    return looks;
}

int DifferingPixels(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int& largest)
{
    int count = 0;
    largest = 0;
    for (size_t i = 0; i < a.size(); i += 4) {
        int worst = 0;
        for (size_t k = 0; k < 4; ++k)
            worst = std::max(worst, std::abs(a[i + k] - b[i + k]));
        count += worst > 0;
        largest = std::max(largest, worst);
    }
    return count;
}

}  // namespace

class FrameSamenessTest : public OffscreenGame {
protected:
    void SetUp() override
    {
        OffscreenGame::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Detailed pictures, so that a texel out of place shows.
        tileBackPattern = PatternTileBack();
        backgroundPattern = PatternBackground();
        pTileTexture = tileBackPattern.data();
        pBackTexture = backgroundPattern.data();
        WriteTileset("Pattern", PatternTilesetSheet());
        LoadTileset("Pattern");

        straightSurface = EglGLSurface::Create(kWidth, kHeight);
        ASSERT_TRUE(straightSurface);
        straightSurface->MakeCurrent();
        straight = std::make_unique<ReferenceFrame>();
        straightSurface->DoneCurrent();
    }

    void TearDown() override
    {
        if (straight) {
            straightSurface->MakeCurrent();
            straight.reset();
            straightSurface->DoneCurrent();
        }
        straightSurface.reset();
        OffscreenGame::TearDown();
    }

    /// Deals a board of the mode's size and sets both frames up for it.
    void SetUpMode(const Mode& mode)
    {
        bSpotlight = mode.spotlight;
        bWaves = mode.waves;
        NewGame(mode.columns, mode.rows);
        view->InitDisplay(kWidth, kHeight);
        cursorCell.reset();
        view->MouseMoved(0, 0, B_INSIDE_VIEW);  // hides the outline
    }

    /// Changes the board under boardLock.
    void Lay(const std::function<void()>& change)
    {
        std::lock_guard board(boardLock);
        change();
    }

    /// Shows the outline on (column, row) by the keys a player would press.
    void OutlineCell(int column, int row)
    {
        view->KeyDown(B_HOME);  // the first key only shows the outline where it is
        view->KeyDown(B_HOME);
        for (int k = 0; k < column; ++k)
            view->KeyDown(B_RIGHT_ARROW);
        for (int k = 0; k < nTilesY; ++k)
            view->KeyDown(B_UP_ARROW);
        for (int k = row; k < nTilesY - 1; ++k)
            view->KeyDown(B_DOWN_ARROW);
        cursorCell = {column, row};
    }

    /// Draws the board in both frames and requires the same pixels.
    void ExpectSameFrame(const Mode& mode, float pointerX, float pointerY, const std::string& what)
    {
        SCOPED_TRACE(Describe(mode) + ": " + what);
        xMousePos = pointerX;
        yMousePos = pointerY;
        const std::vector<uint8_t> game = DrawGameFrame();
        const std::vector<uint8_t> reference = DrawStraightFrame(mode, pointerX, pointerY);
        int largest = 0;
        const int differing = DifferingPixels(game, reference, largest);
        EXPECT_EQ(differing, 0) << "pixels differ, by up to " << largest << " levels";
    }

private:
    std::vector<uint8_t> DrawGameFrame()
    {
        view->RenderFrame();
        std::vector<uint8_t> pixels(static_cast<size_t>(kWidth) * kHeight * 4);
        view->LockGL();
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        view->UnlockGL();
        return pixels;
    }

    std::vector<uint8_t> DrawStraightFrame(const Mode& mode, float pointerX, float pointerY)
    {
        straightSurface->MakeCurrent();
        straight->InitDisplay(kWidth, kHeight, mode.columns, mode.rows, mode.spotlight,
                              {pTileTexture, pBackTexture, pTileset});
        straight->SetWavesOn(mode.waves);
        straight->SetCursor(cursorCell);
        {
            std::lock_guard board(boardLock);
            for (int row = 0; row < nTilesY; ++row) {
                for (int column = 0; column < nTilesX; ++column) {
                    const tagTile& t = tiles[row][column];
                    straight->At(column, row) = {t.xPos,   t.yPos,  t.nState, t.nVariant,
                                                 t.fPhase, t.nType, t.xWave,  t.yWave};
                }
            }
        }
        straight->Draw(pointerX, pointerY);
        std::vector<uint8_t> pixels(static_cast<size_t>(kWidth) * kHeight * 4);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        straightSurface->DoneCurrent();
        return pixels;
    }

    std::vector<uint8_t> tileBackPattern, backgroundPattern;
    std::unique_ptr<EglGLSurface> straightSurface;
    std::unique_ptr<ReferenceFrame> straight;
    std::optional<std::pair<int, int>> cursorCell;
};

TEST_F(FrameSamenessTest, GameFrameDrawsTheStraightFramesPixels)
{
    const std::vector<Look> looks = EveryLook();
    // Tilts a face-down tile may reach: small, large, the last degree before
    // edge-on and the 90-degree cap, about axes in every direction.
    const float tilts[][2] = {{0.01f, 0.0f},  {0.5f, -0.3f},   {-1.2f, 0.9f},  {2.2f, 0.0f}, {0.0f, -2.23f},
                              {1.58f, 1.58f}, {-1.59f, 1.59f}, {2.249f, 0.0f}, {3.0f, -1.0f}};
    int lookShift = 0;
    for (const int size : {0, 1, 2}) {
        for (const bool spotlight : {false, true}) {
            for (const bool waves : {false, true}) {
                const int columns[] = {5, 6, 8}, rows[] = {4, 6, 8};
                const Mode mode{columns[size], rows[size], spotlight, waves};
                SetUpMode(mode);
                const float cellW = static_cast<float>(kWidth) / mode.columns;
                const float cellH = static_cast<float>(kHeight) / mode.rows;

                // --- A fresh deal, the pointer over a tile ---
                ExpectSameFrame(mode, 1.5f * cellW, 0.5f * cellH, "dealt");

                // --- Every state, variant and phase, neighbours overlapping ---
                for (int board = 0; board < 3; ++board) {
                    Lay([&] {
                        for (int i = 0; i < nTilesX * nTilesY; ++i) {
                            const Look& look = looks[(lookShift + 37 * i) % looks.size()];
                            tagTile& tile = tiles[i / nTilesX][i % nTilesX];
                            tile.nState = look.state;
                            tile.nVariant = look.variant;
                            tile.fPhase = look.phase;
                            tile.nType = (i * 7 + board) % kFaceCount;
                        }
                        tiles[0][0].nType = -1;  // a face not yet dealt
                    });
                    lookShift += 11;
                    ExpectSameFrame(mode, (board + 0.5f) * cellW, (board + 1.5f) * cellH,
                                    "every state, board " + std::to_string(board));
                }

                // --- Waves from play, and face-down tiles tilted up to the cap ---
                NewGame(mode.columns, mode.rows);
                Lay([&] {
                    bWaves = true;  // the field moves even where the frame ignores it
                    game->Clicked(1, 1);
                    game->Clicked(mode.columns - 2, mode.rows - 1);
                    for (int step = 0; step < 9; ++step)
                        game->UpdateState(1.0f / 60);
                    bWaves = mode.waves;
                    for (size_t k = 0; k < std::size(tilts); ++k) {
                        tagTile& tile = tiles[(2 * k + 1) % nTilesY][(3 * k) % nTilesX];
                        tile.nState = k % 3 ? TILE_DOWN : TILE_UP;
                        tile.xWave = tilts[k][0];
                        tile.yWave = tilts[k][1];
                    }
                });
                ExpectSameFrame(mode, 2.5f * cellW, 1.5f * cellH, "waves");

                // --- The keyboard outline, the spots on its cell ---
                OutlineCell(mode.columns - 2, 1);
                ExpectSameFrame(mode, 0, 0, "outline");
            }
        }
    }
}
