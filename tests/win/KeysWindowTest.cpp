// Real keys on the real window, typed through the X server as a user types
// them: the shortcuts deal boards and switch the options and the score bar,
// the window's own keys quit and switch full screen, the menu keys work the
// menus and leave the board alone, the game's keys play with the focus on
// the window or on its GL view (the first key only shows the outline), the
// score bar counts a pair played by keys, a whole board is cleared by keys
// alone, and keys typed while an alert is open stay with the alert.
//
// No game thread runs here: the test advances the board itself, with
// UpdateState under boardLock, as the game thread would between frames.
#include "data.h"
#include "KalventoGame.h"
#include "KalventoView.h"
#include "KalventoWin.h"
#include "OtherXClient.h"
#include "Platform.h"
#include "QtServices.h"
#include "ScoreBar.h"
#include "WindowTestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QMessageBox>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace {

using Cell = std::array<int, 2>;  // column, row
constexpr Cell kNone{-1, -1};

class KeysWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(x.Connected());
        bSpotlight = bWaves = syncToDisplay = false;
        win = ShowWindow();
        ASSERT_NE(win->pView, nullptr) << "no OpenGL view";
        glWindow = GLWindowOf(*win);
        ASSERT_NE(glWindow, nullptr);
        Deal(5, 4);
        FocusWindow();
    }

    void TearDown() override
    {
        win.reset();
        bSpotlight = bWaves = syncToDisplay = false;
    }

    void FocusWindow()
    {
        x.Focus(win->winId());
        ASSERT_TRUE(ServeUntil([&] { return win->isActiveWindow(); })) << "the window did not get the focus";
    }

    void Deal(int columns, int rows)
    {
        std::lock_guard board(boardLock);
        nTilesX = columns;
        nTilesY = rows;
        Game().InitGame();
    }

    /// The one tile turning up, or kNone.
    static Cell OpeningTile()
    {
        std::lock_guard board(boardLock);
        Cell found = kNone;
        for (int row = 0; row < nTilesY; ++row)
            for (int column = 0; column < nTilesX; ++column)
                if (tiles[row][column].nState == TILE_OPENING)
                    found = {column, row};
        return found;
    }

    static int32_t State(Cell cell)
    {
        std::lock_guard board(boardLock);
        return tiles[cell[1]][cell[0]].nState;
    }

    /// Moves the cursor to `cell` from wherever it is, by the board's edges:
    /// Home, down to the bottom row, then up and right.
    void GoTo(Cell cell)
    {
        ASSERT_TRUE(x.Type({"Home"}));
        for (int k = 0; k < nTilesY; ++k)
            ASSERT_TRUE(x.Type({"Down"}));
        for (int k = 0; k < cell[1]; ++k)
            ASSERT_TRUE(x.Type({"Up"}));
        for (int k = 0; k < cell[0]; ++k)
            ASSERT_TRUE(x.Type({"Right"}));
    }

    /// The pointer moved over the middle of the view. Each time to another
    /// place: Qt folds motions in a row into the last, and a motion that
    /// ends where the pointer was is none.
    void MovePointerOverView()
    {
        pointerShift = 8 - pointerShift;
        const QPoint middle = glWindow->mapToGlobal(QPoint(glWindow->width() / 2, glWindow->height() / 2));
        x.MovePointer(middle.x() + pointerShift, middle.y());
    }

    static void Advance(float seconds)
    {
        std::lock_guard board(boardLock);
        Game().UpdateState(seconds);
    }

    TestSettings settings;  // first: the window keeps its choices there
    OtherXClient x;
    std::unique_ptr<KalventoWin> win;
    QWindow* glWindow = nullptr;
    int pointerShift = 0;
};

}  // namespace

TEST_F(KeysWindowTest, ShortcutsDealEachSizeAndSwitchTheOptions)
{
    const struct {
        const char* key;
        int columns, rows;
        bool spotlight, waves, sync, score;
    } steps[] = {
        {"ctrl+m", 6, 6, false, false, false, false}, {"ctrl+l", 8, 8, false, false, false, false},
        {"ctrl+n", 5, 4, false, false, false, false}, {"ctrl+s", 5, 4, true, false, false, false},
        {"ctrl+w", 5, 4, true, true, false, false},   {"ctrl+d", 5, 4, true, true, true, false},
        {"ctrl+t", 5, 4, true, true, true, true},     {"ctrl+s", 5, 4, false, true, true, true},
        {"ctrl+w", 5, 4, false, false, true, true},   {"ctrl+d", 5, 4, false, false, false, true},
        {"ctrl+t", 5, 4, false, false, false, false},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.key);
        ASSERT_TRUE(x.Type({s.key}));
        EXPECT_TRUE(ServeUntil([&] {
            std::lock_guard board(boardLock);
            return nTilesX == s.columns && nTilesY == s.rows && bSpotlight == s.spotlight && bWaves == s.waves &&
                   syncToDisplay == s.sync && win->scoreBar->isVisible() == s.score;
        })) << "now "
            << nTilesX << "x" << nTilesY << ", Spotlight " << bSpotlight << ", waves " << bWaves << ", sync "
            << syncToDisplay << ", score bar " << win->scoreBar->isVisible();
    }
    EXPECT_FALSE(win->pView->CursorShown()) << "a shortcut showed the keyboard cursor";
}

TEST_F(KeysWindowTest, CtrlQClosesTheWindowAsItsCloseButtonDoes)
{
    // The close request itself is swallowed here: carried out, it would
    // shut the test program's application down.
    struct CloseSeen : QObject {
        int closes = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() != QEvent::Close)
                return false;
            ++closes;
            event->ignore();
            return true;
        }
    } seen;
    win->installEventFilter(&seen);
    ASSERT_TRUE(x.Type({"ctrl+q"}));
    EXPECT_TRUE(ServeUntil([&] { return seen.closes > 0; })) << "Ctrl+Q asked for no close";
    win->removeEventFilter(&seen);
    EXPECT_EQ(seen.closes, 1);
    EXPECT_FALSE(win->pView->CursorShown());
}

TEST_F(KeysWindowTest, F11SwitchesFullScreenAndEscapeLeavesIt)
{
    const struct {
        const char* key;
        bool fullScreen;
    } steps[] = {
        {"F11", true}, {"Escape", false}, {"Escape", false}, {"F11", true}, {"F11", false},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.key);
        // Keys are handled in turn, so the step after an Escape that must
        // change nothing shows that it came and did not switch full screen on.
        ASSERT_TRUE(x.Type({s.key}));
        EXPECT_TRUE(ServeUntil([&] { return win->isFullScreen() == s.fullScreen; }))
            << "full screen is " << win->isFullScreen();
    }
    EXPECT_FALSE(win->pView->CursorShown()) << "a window key showed the keyboard cursor";
    EXPECT_EQ(OpeningTile(), kNone);
}

TEST_F(KeysWindowTest, MenuKeysWorkTheMenusAndLeaveTheBoardAlone)
{
    // Alt, Down opens "New Game"; Down, Return picks its second item. The
    // arrows and Return went to the menu: no outline, no tile played.
    ASSERT_TRUE(x.Type({"Alt_L", "Down", "Down", "Return"}));
    EXPECT_TRUE(ServeUntil([] {
        std::lock_guard board(boardLock);
        return nTilesX == 6 && nTilesY == 6;
    })) << "the menu keys did not deal a 6x6 board";
    EXPECT_FALSE(win->pView->CursorShown());
    EXPECT_EQ(OpeningTile(), kNone);
}

TEST_F(KeysWindowTest, TheGameKeysPlayWithTheFocusOnTheWindowOrOnItsView)
{
    const int top = nTilesY - 1;
    // The outline begins on the top-left tile; the second time it is where
    // the keys of the first left it.
    const struct {
        const char* where;
        bool onView;
        Cell outlined;
    } focuses[] = {{"the window", false, {0, top}}, {"its GL view", true, {1, top}}};
    for (const auto& f : focuses) {
        SCOPED_TRACE(f.where);
        Deal(5, 4);
        if (f.onView) {
            x.Focus(glWindow->winId());
            ASSERT_TRUE(ServeUntil([&] { return QGuiApplication::focusWindow() == glWindow; }));
        }
        // The first key only shows the outline where it is: this Right
        // moves nothing, so Space then plays the outlined tile.
        ASSERT_TRUE(x.Type({"Right"}));
        ASSERT_TRUE(ServeUntil([&] { return win->pView->CursorShown(); })) << "no outline after a key";
        ASSERT_TRUE(x.Type({"space"}));
        EXPECT_TRUE(ServeUntil([&] { return OpeningTile() == f.outlined; }))
            << "Space did not play the outlined tile " << f.outlined[0] << ", " << f.outlined[1];
        Advance(0.31f);
        // From the second key on they act: Right, then Enter on the next tile.
        const Cell next{f.outlined[0] + 1, top};
        ASSERT_TRUE(x.Type({"Right", "Return"}));
        EXPECT_TRUE(ServeUntil([&] { return OpeningTile() == next; })) << "Enter did not play the next tile";
        EXPECT_EQ(State(Cell{4, 0}), TILE_DOWN) << "a tile the keys did not play changed";

        MovePointerOverView();
        EXPECT_TRUE(ServeUntil([&] { return !win->pView->CursorShown(); })) << "the pointer did not hide the outline";
    }
}

TEST_F(KeysWindowTest, TheScoreBarCountsAPairPlayedByKeys)
{
    ASSERT_TRUE(x.Type({"ctrl+t"}));
    const ScoreBar& bar = *win->scoreBar;
    EXPECT_TRUE(ServeUntil([&] { return bar.Text() == QString("Moves: 0   Time: 0:00   Best: \u2013"); }))
        << "the bar says " << bar.Text().toStdString();
    // A move is one pair turned up: it counts with the second tile, so two
    // tiles make one move, not two.
    ASSERT_TRUE(x.Type({"Home", "space"}));  // shows the outline, then plays the top-left tile
    ASSERT_TRUE(ServeUntil([&] { return OpeningTile() == Cell{0, nTilesY - 1}; }));
    Advance(0.31f);
    ASSERT_TRUE(x.Type({"Right", "space"}));
    EXPECT_TRUE(ServeUntil([&] { return bar.Text() == QString("Moves: 1   Time: 0:00   Best: \u2013"); }))
        << "the bar says " << bar.Text().toStdString();
    Advance(2.0f);  // the clock runs from the first tile played
    EXPECT_TRUE(ServeUntil([&] { return bar.Text() == QString("Moves: 1   Time: 0:02   Best: \u2013"); }))
        << "the bar says " << bar.Text().toStdString();
}

TEST_F(KeysWindowTest, AWholeBoardClearedByKeysAloneIsDealtAgain)
{
    // The faces as dealt, paired up: each pair is then played by keys.
    std::map<int32_t, std::vector<Cell>> cellsOfFace;
    {
        std::lock_guard board(boardLock);
        for (int row = 0; row < nTilesY; ++row)
            for (int column = 0; column < nTilesX; ++column)
                cellsOfFace[tiles[row][column].nType].push_back({column, row});
    }
    ASSERT_EQ(cellsOfFace.size(), 10u);
    ASSERT_TRUE(x.Type({"Home"}));  // shows the outline
    int pairs = 0;
    for (const auto& [face, cells] : cellsOfFace) {
        SCOPED_TRACE(testing::Message() << "face " << face);
        ASSERT_EQ(cells.size(), 2u);
        for (const Cell& cell : cells) {
            GoTo(cell);
            ASSERT_TRUE(x.Type({"space"}));
            ASSERT_TRUE(ServeUntil([&] { return State(cell) == TILE_OPENING; }))
                << "Space did not play " << cell[0] << ", " << cell[1];
            Advance(0.31f);  // turned up; the second of a pair is matched here
        }
        ++pairs;
        if (pairs < 10) {
            Advance(0.31f);  // the pair vanishes
            EXPECT_EQ(State(cells[0]), TILE_GONE);
            EXPECT_EQ(State(cells[1]), TILE_GONE);
        }
    }
    // The last pair gone: a new board at once, every tile face down.
    Advance(0.31f);
    Advance(0.31f);
    std::lock_guard board(boardLock);
    EXPECT_EQ(nOff, 0);
    for (int row = 0; row < nTilesY; ++row)
        for (int column = 0; column < nTilesX; ++column)
            EXPECT_EQ(tiles[row][column].nState, TILE_DOWN) << column << ", " << row;
}

TEST_F(KeysWindowTest, KeysTypedWhileAnAlertIsOpenStayWithTheAlert)
{
    // A real alert box: the arrows, Home and End move nothing on the board,
    // and Space closes the box, which shows that every key before it came
    // to the box.
    unsetenv("KALVENTO_AUTOMATION");
    InstallQtServices();
    bool typed = false, timedOut = false;
    QTimer type, deadline;
    QObject::connect(&type, &QTimer::timeout, [&] {
        // Typed once the box has the keyboard focus: keys that reach the
        // window it blocks are dropped, and would prove nothing.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (typed || !box || !box->windowHandle() || QGuiApplication::focusWindow() != box->windowHandle())
            return;
        typed = true;
        x.Type({"Left", "Right", "Up", "Down", "Home", "End", "space"});
    });
    QObject::connect(&deadline, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            timedOut = true;
            box->buttons().front()->click();
        }
    });
    type.start(50);
    deadline.setSingleShot(true);
    deadline.start(30000);
    ShowAlert("About Kalvento", "Framerate is 60.000 ", "word...");
    setenv("KALVENTO_AUTOMATION", "1", 1);
    InstallQtServices();

    EXPECT_TRUE(typed) << "the alert never showed";
    EXPECT_FALSE(timedOut) << "Space did not reach the alert";
    EXPECT_FALSE(win->pView->CursorShown()) << "a key typed in the alert reached the board";
    EXPECT_EQ(OpeningTile(), kNone);

    // Once it has closed, the keys are the board's again.
    FocusWindow();
    ASSERT_TRUE(x.Type({"Home"}));
    EXPECT_TRUE(ServeUntil([&] { return win->pView->CursorShown(); }));
}
