// Keyboard play on the real view: the first key only showing the outline,
// each key's move, Space and Enter playing the cursor's tile exactly as a
// press on it does, the outline drawn around the cursor's cell and nothing
// else changed, the spots aimed at the cursor, and a smaller board keeping
// the cursor on it.
#include "ViewFixture.h"

#include <GL/gl.h>

#include <cmath>
#include <cstring>
#include <mutex>

namespace {

using KeyboardTest = ViewTest;

constexpr std::array<int, 3> kOuterRing{20, 13, 0};  // the outline's colours, unlit
constexpr std::array<int, 3> kInnerRing{255, 209, 25};

/// The one tile turning up, as column and row, or -1, -1.
std::array<int, 2> OpeningTile()
{
    std::array<int, 2> found{-1, -1};
    for (int row = 0; row < nTilesY; ++row)
        for (int column = 0; column < nTilesX; ++column)
            if (tiles[row][column].nState == TILE_OPENING)
                found = {column, row};
    return found;
}

bool Near(const std::array<int, 3>& a, const std::array<int, 3>& b)
{
    for (int k = 0; k < 3; ++k)
        if (std::abs(a[k] - b[k]) > 2)
            return false;
    return true;
}

}  // namespace

class KeyboardFrames : public ViewTest {
protected:
    /// Every pixel that differs between the frames lies on the ring around
    /// cell (column, row), and some do.
    void ExpectChangesOnlyAroundCell(const Frame& plain, const Frame& outlined, int column, int row)
    {
        const float centreX = column + 0.5f, centreY = row + 0.5f;  // board units from the bottom left
        int changed = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                if (plain.At(x, y) == outlined.At(x, y))
                    continue;
                ++changed;
                const float bx = (x + 0.5f) * nTilesX / kWidth - centreX;
                const float by = (y + 0.5f) * nTilesY / kHeight - centreY;
                const float distance = std::max(std::fabs(bx), std::fabs(by));
                EXPECT_GT(distance, 0.42f) << "pixel " << x << ", " << y;
                EXPECT_LT(distance, 0.54f) << "pixel " << x << ", " << y;
            }
        }
        EXPECT_GT(changed, 40);
    }

    /// Both ring colours on the line of pixels from the cell's centre to the
    /// right, past its edge.
    void ExpectRingColours(const Frame& frame, int column, int row)
    {
        const auto [x0, y] = PixelOf(column - 0.5f * nTilesX + 0.5f, row - 0.5f * nTilesY + 0.5f);
        const auto [x1, unused] = PixelOf(column - 0.5f * nTilesX + 1.1f, 0.0f);
        bool outer = false, inner = false;
        for (int x = x0; x <= x1 && x < kWidth; ++x) {
            outer = outer || Near(frame.At(x, y), kOuterRing);
            inner = inner || Near(frame.At(x, y), kInnerRing);
        }
        EXPECT_TRUE(outer) << "no dark ring right of cell " << column << ", " << row;
        EXPECT_TRUE(inner) << "no bright ring right of cell " << column << ", " << row;
    }
};

TEST_F(KeyboardTest, EachKeyMovesTheCursorItsWay)
{
    struct Case {
        uint32_t key;
        int column, row;  // where Space then plays, starting from (2, 1) on 5 by 4
    };
    const Case cases[] = {
        {B_LEFT_ARROW, 1, 1}, {B_RIGHT_ARROW, 3, 1}, {B_UP_ARROW, 2, 2},
        {B_DOWN_ARROW, 2, 0}, {B_HOME, 0, 1},        {B_END, 4, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.key);
        LayBoard(5, 4, TILE_DOWN);
        nOpen = 0;
        for (uint32_t key :
             {B_HOME, B_HOME, B_DOWN_ARROW, B_DOWN_ARROW, B_DOWN_ARROW, B_RIGHT_ARROW, B_RIGHT_ARROW, B_UP_ARROW})
            ASSERT_TRUE(view->KeyDown(key));
        EXPECT_TRUE(view->KeyDown(c.key));
        EXPECT_TRUE(view->KeyDown(B_SPACE));
        EXPECT_EQ(OpeningTile(), (std::array<int, 2>{c.column, c.row}));
    }
    EXPECT_FALSE(view->KeyDown('a'));
    EXPECT_FALSE(view->KeyDown(0));
}

TEST_F(KeyboardTest, TheFirstKeyAfterTheOutlineWasHiddenOnlyShowsIt)
{
    // At the start the outline is hidden on the top-left tile: an arrow that
    // would move it away only shows it there, and Space then plays that tile.
    EXPECT_TRUE(view->KeyDown(B_RIGHT_ARROW));
    EXPECT_TRUE(view->KeyDown(B_SPACE));
    EXPECT_EQ(OpeningTile(), (std::array<int, 2>{0, 3}));

    // Every game key after the pointer hid it on (3, 2): it moves nothing and
    // plays nothing; the key after it acts.
    for (uint32_t key : {B_LEFT_ARROW, B_RIGHT_ARROW, B_UP_ARROW, B_DOWN_ARROW, B_HOME, B_END, B_SPACE, B_ENTER}) {
        SCOPED_TRACE(testing::Message() << "key " << key);
        LayBoard(5, 4, TILE_DOWN);
        nOpen = 0;
        for (uint32_t move : {B_END, B_LEFT_ARROW, B_DOWN_ARROW, B_DOWN_ARROW, B_DOWN_ARROW, B_UP_ARROW, B_UP_ARROW})
            ASSERT_TRUE(view->KeyDown(move));
        view->MouseMoved(10.0f, 10.0f, B_INSIDE_VIEW);

        EXPECT_TRUE(view->KeyDown(key));
        EXPECT_EQ(OpeningTile(), (std::array<int, 2>{-1, -1})) << "the first key played a tile";
        EXPECT_TRUE(view->KeyDown(B_SPACE));
        EXPECT_EQ(OpeningTile(), (std::array<int, 2>{3, 2})) << "the first key moved the outline";
    }
}

TEST_F(KeyboardTest, SpaceAndEnterPlayTheCursorTileAsAPressDoes)
{
    // One script played twice on the same deal with the same random numbers:
    // by keys, and by presses on the tiles a mouse player would pick.
    struct Step {
        uint32_t key;     // 0: an update of 0.31 s instead
        int column, row;  // the press standing for it, or -1 for a move
    };
    const Step script[] = {
        {B_HOME, -1, -1},  // shows the outline on the top-left tile
        {B_SPACE, 0, 3},
        {B_RIGHT_ARROW, -1, -1},
        {B_RIGHT_ARROW, -1, -1},
        {B_ENTER, 2, 3},
        {0, -1, -1},
        {0, -1, -1},
        {0, -1, -1},  // the pair matches and is gone
        {B_DOWN_ARROW, -1, -1},
        {B_SPACE, 2, 2},
        {B_LEFT_ARROW, -1, -1},
        {B_SPACE, 1, 2},
        {0, -1, -1},
        {B_SPACE, 1, 2},  // face up: it bounces
        {B_HOME, -1, -1},
        {B_SPACE, 0, 2},  // turns (2, 2) back, not the bouncer
        {B_UP_ARROW, -1, -1},
        {B_SPACE, 0, 3},  // a gone tile: nothing happens
    };
    bWaves = true;
    {
        std::lock_guard board(boardLock);
        nTilesX = 5;
        nTilesY = 4;
        game->InitGame();
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 5; ++column)
                Tile(column, row).nType = row * 5 + column;
        Tile(2, 3).nType = Tile(0, 3).nType;
    }
    tagTile dealt[kBoardRows][kBoardColumns];
    std::memcpy(dealt, tiles, sizeof tiles);
    const int32_t dealtOpen = nOpen;
    view->InitDisplay(kWidth, kHeight);

    auto play = [&](bool byKeys) {
        std::memcpy(tiles, dealt, sizeof tiles);
        nOpen = dealtOpen;
        nOff = 0;
        srand(7);
        for (const Step& step : script) {
            if (step.key == 0) {
                std::lock_guard board(boardLock);
                game->UpdateState(0.31f);
            } else if (byKeys) {
                EXPECT_TRUE(view->KeyDown(step.key));
            } else if (step.column >= 0) {
                view->MouseDown((step.column + 0.5f) * kWidth / nTilesX,
                                (nTilesY - 1 - step.row + 0.5f) * kHeight / nTilesY);
            }
        }
    };

    play(true);
    tagTile byKeys[kBoardRows][kBoardColumns];
    std::memcpy(byKeys, tiles, sizeof tiles);
    const int32_t keysOpen = nOpen, keysOff = nOff;
    EXPECT_EQ(Tile(0, 3).nState, TILE_GONE);
    EXPECT_EQ(Tile(2, 3).nState, TILE_GONE);
    EXPECT_EQ(Tile(0, 2).nState, TILE_OPENING);
    EXPECT_EQ(Tile(1, 2).nState, TILE_BOUNCE);
    EXPECT_EQ(Tile(2, 2).nState, TILE_CLOSING);
    EXPECT_EQ(keysOpen, 2);
    EXPECT_EQ(keysOff, 2);

    play(false);
    EXPECT_EQ(std::memcmp(byKeys, tiles, sizeof tiles), 0);
    EXPECT_EQ(nOpen, keysOpen);
    EXPECT_EQ(nOff, keysOff);
}

TEST_F(KeyboardFrames, OutlineShowsAfterAKeyAndGoesWithThePointer)
{
    const Frame plain = DrawAndRead();
    view->KeyDown(B_RIGHT_ARROW);  // shows it on the top-left tile
    view->KeyDown(B_RIGHT_ARROW);  // and moves it to (1, 3)
    const Frame outlined = DrawAndRead();
    view->MouseMoved(30.0f, 30.0f, B_INSIDE_VIEW);
    const Frame after = DrawAndRead();

    ExpectChangesOnlyAroundCell(plain, outlined, 1, 3);
    ExpectRingColours(outlined, 1, 3);
    EXPECT_EQ(plain.rgba, after.rgba) << "the outline left state behind or did not go";

    view->KeyDown(B_END);  // shows it again on (1, 3)
    view->KeyDown(B_END);
    view->MouseMoved(40.0f, 40.0f, B_ENTERED_VIEW);  // entering is not a motion inside
    ExpectRingColours(DrawAndRead(), 4, 3);
}

TEST_F(KeyboardFrames, OutlineReadsOverTilesAndFeltWithAndWithoutSpotlight)
{
    for (bool spotlight : {false, true}) {
        SCOPED_TRACE(spotlight ? "Spotlight" : "plain");
        bSpotlight = spotlight;
        LayBoard(5, 4, TILE_DOWN);
        Tile(3, 2).nState = TILE_BOUNCE;  // at its largest it lies under the ring of (2, 2)
        Tile(3, 2).fPhase = 0.5f;
        view->InitDisplay(kWidth, kHeight);
        for (uint32_t key :
             {B_HOME, B_HOME, B_UP_ARROW, B_UP_ARROW, B_UP_ARROW, B_DOWN_ARROW, B_RIGHT_ARROW, B_RIGHT_ARROW})
            view->KeyDown(key);
        ExpectRingColours(DrawAndRead(), 2, 2);
        view->MouseMoved(0.0f, 0.0f, B_INSIDE_VIEW);
    }
}

TEST_F(KeyboardFrames, SpotsFollowTheCursorUntilThePointerMoves)
{
    bSpotlight = true;
    view->InitDisplay(kWidth, kHeight);
    auto spotDirection = [this] {
        std::array<GLfloat, 4> direction{};
        view->LockGL();
        glGetLightfv(GL_LIGHT1, GL_SPOT_DIRECTION, direction.data());
        view->UnlockGL();
        return direction;
    };
    for (uint32_t key : {B_END, B_END, B_LEFT_ARROW, B_DOWN_ARROW, B_DOWN_ARROW})
        view->KeyDown(key);  // cell (3, 1)
    view->RenderFrame();
    std::array<GLfloat, 4> direction = spotDirection();
    EXPECT_FLOAT_EQ(direction[0], 1.0f);
    EXPECT_FLOAT_EQ(direction[1], -0.5f);
    EXPECT_FLOAT_EQ(direction[2], -6.0f);

    view->MouseMoved(0.0f, 0.0f, B_INSIDE_VIEW);
    view->RenderFrame();
    direction = spotDirection();
    EXPECT_FLOAT_EQ(direction[0], -2.5f);
    EXPECT_FLOAT_EQ(direction[1], 2.0f);
}

TEST_F(KeyboardFrames, ASmallerBoardKeepsTheCursorOnIt)
{
    LayBoard(8, 8, TILE_DOWN);
    view->InitDisplay(kWidth, kHeight);
    view->KeyDown(B_END);  // shows the outline
    view->KeyDown(B_END);  // the top-right tile, (7, 7)

    LayBoard(5, 4, TILE_DOWN);
    nOpen = 0;
    view->InitDisplay(kWidth, kHeight);
    const Frame outlined = DrawAndRead();
    view->MouseMoved(0.0f, 0.0f, B_INSIDE_VIEW);
    ExpectChangesOnlyAroundCell(DrawAndRead(), outlined, 4, 3);

    EXPECT_TRUE(view->KeyDown(B_SPACE));  // shows it again, where it was
    EXPECT_TRUE(view->KeyDown(B_SPACE));
    EXPECT_EQ(OpeningTile(), (std::array<int, 2>{4, 3}));
}
