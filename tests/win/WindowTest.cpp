// The main window on a real X server: every item of the menu bar on the bar
// at the default size; the activation table as the window is focused, loses
// the focus to another client or to its own GL view, and is blocked by an
// alert of the game; the score bar with the best results it keeps; and the
// choices kept between runs, put back when the window is built. Each test
// has settings of its own.
#include "BestResults.h"
#include "data.h"
#include "KalventoGame.h"
#include "KalventoWin.h"
#include "MessageCodes.h"
#include "OtherXClient.h"
#include "Platform.h"
#include "QtServices.h"
#include "ScoreBar.h"
#include "SettingsStore.h"
#include "WindowTestSupport.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace {

struct Throttle {
    bool foreground;
    int32_t frameLimit;
};

bool Is(Throttle expected)
{
    return bForeground == expected.foreground && dwFrameLimit == expected.frameLimit;
}

constexpr Throttle kActive{true, 0};
constexpr Throttle kInactive{false, 200};

// The items of the menu `menu` on the window's bar.
QList<QAction*> ItemsOf(const KalventoWin& win, const QString& menu)
{
    for (const QAction* entry : win.pMenuBar->actions())
        if (entry->menu() && entry->text() == menu)
            return entry->menu()->actions();
    return {};
}

QAction* ItemOf(const KalventoWin& win, const QString& menu, const QString& label)
{
    for (QAction* item : ItemsOf(win, menu))
        if (item->text() == label)
            return item;
    return nullptr;
}

// The shared state a window finds at the game's start.
void AsAtStart()
{
    bSpotlight = bWaves = syncToDisplay = false;
    std::lock_guard hold(boardLock);
    nTilesX = 5;
    nTilesY = 4;
}

}  // namespace

// Every test starts with settings of its own, as at a first start.
class Window : public testing::Test {
protected:
    void SetUp() override { AsAtStart(); }

    void UseSettings(const std::string& contents) { settings.Use(contents); }
    void ReopenSettings() { settings.Reopen(); }
    QVariant Kept(const char* key) const { return settings.Kept(key); }

    TestSettings settings;
};

TEST_F(Window, EveryMenuBarItemSitsOnTheBarAtTheDefaultSize)
{
    const QFont usual = QApplication::font();
    const struct {
        const char* what;
        int pointSize;
        bool viewKeepsItsWidth;  // else the window grows to hold the bar
    } cases[] = {
        {"the usual font", 9, true},
        {"a large font", 16, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        UseSettings("");  // a first start: no size kept from the case before
        QApplication::setFont(QFont("DejaVu Sans", c.pointSize));
        const std::unique_ptr<KalventoWin> win = ShowWindow();
        const QMenuBar& bar = *win->pMenuBar;

        ASSERT_EQ(bar.actions().size(), 4);
        for (QAction* item : bar.actions()) {
            SCOPED_TRACE(item->text().toStdString());
            const QRect place = bar.actionGeometry(item);
            EXPECT_FALSE(place.isEmpty());
            EXPECT_TRUE(bar.rect().contains(place))
                << "right edge " << place.right() << " in a bar " << bar.width() << " wide";
        }
        const auto* overflow = bar.findChild<QToolButton*>();
        EXPECT_TRUE(!overflow || !overflow->isVisible()) << "the bar shows its overflow button";

        const QWidget& view = *win->centralWidget();
        EXPECT_EQ(view.height(), KalventoWin::kViewHeight);
        if (c.viewKeepsItsWidth)
            EXPECT_EQ(view.width(), KalventoWin::kViewWidth);
        else
            EXPECT_GT(view.width(), KalventoWin::kViewWidth);
    }
    QApplication::setFont(usual);
}

TEST_F(Window, ActiveOnlyWhileItOrItsViewHasTheFocusAndNoAlertIsOpen)
{
    OtherXClient other;
    ASSERT_TRUE(other.Connected());
    const std::unique_ptr<KalventoWin> win = ShowWindow();
    QWindow* glWindow = GLWindowOf(*win);
    ASSERT_NE(glWindow, nullptr);

    // An alert box, really shown: pressed once the throttle has been read.
    unsetenv("KALVENTO_AUTOMATION");
    InstallQtServices();
    bool throttledBehindAlert = false;
    const QWidget* alertParent = nullptr;
    const auto openAlert = [&] {
        QTimer press;
        QObject::connect(&press, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            ServeUntil([] { return Is(kInactive); });
            throttledBehindAlert = Is(kInactive);
            alertParent = box->parentWidget();
            box->buttons().front()->click();
        });
        press.start(50);
        ShowAlert("About Kalvento", "Framerate is 60.000 ", "word...");
    };

    const struct {
        const char* step;
        std::function<void()> act;
        std::function<bool()> settled;  // the window has seen the change
        Throttle expected;
    } steps[] = {
        {"the window gets the focus", [&] { other.Focus(win->winId()); }, [&] { return win->isActiveWindow(); },
         kActive},
        {"its GL view gets the focus", [&] { other.Focus(glWindow->winId()); },
         [&] { return QGuiApplication::focusWindow() == glWindow; }, kActive},
        {"another client's window gets it", [&] { other.FocusOwnWindow(); }, [&] { return !win->isActiveWindow(); },
         kInactive},
        {"the GL view gets it back", [&] { other.Focus(glWindow->winId()); }, [&] { return win->isActiveWindow(); },
         kActive},
        {"an alert of the game opens", openAlert, [&] { return alertParent != nullptr; }, kInactive},
        {"the window gets the focus again", [&] { other.Focus(win->winId()); }, [&] { return win->isActiveWindow(); },
         kActive},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        s.act();
        EXPECT_TRUE(ServeUntil(s.settled)) << "the step did not reach the window";
        ServeUntil([&] { return Is(s.expected); });
        EXPECT_EQ(bForeground, s.expected.foreground);
        EXPECT_EQ(dwFrameLimit, s.expected.frameLimit);
    }
    EXPECT_TRUE(throttledBehindAlert) << "the game stayed active behind its alert";
    EXPECT_EQ(alertParent, win.get()) << "the alert is not tied to the game window";

    setenv("KALVENTO_AUTOMATION", "1", 1);
    InstallQtServices();
}

TEST_F(Window, ShowScoreAddsABarUnderTheViewWhichKeepsItsSize)
{
    const QFont usual = QApplication::font();
    QApplication::setFont(QFont("DejaVu Sans", 9));
    const std::unique_ptr<KalventoWin> win = ShowWindow();
    const QWidget& view = *win->centralWidget();
    const ScoreBar& bar = *win->scoreBar;
    const QSize firstSize = win->size();

    QAction* item = ItemOf(*win, "Options", "Show Score");
    ASSERT_NE(item, nullptr);
    const QList<QAction*> options = ItemsOf(*win, "Options");
    EXPECT_EQ(options.indexOf(item), options.indexOf(ItemOf(*win, "Options", "Sync to Display")) + 1);
    EXPECT_EQ(item->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_T));
    EXPECT_FALSE(item->isChecked()) << "on at a first start";
    EXPECT_TRUE(bar.isHidden());
    EXPECT_EQ(view.size(), QSize(KalventoWin::kViewWidth, KalventoWin::kViewHeight));

    item->trigger();
    EXPECT_TRUE(ServeUntil([&] { return bar.isVisible() && win->height() > firstSize.height(); }));
    EXPECT_TRUE(item->isChecked());
    EXPECT_EQ(view.size(), QSize(KalventoWin::kViewWidth, KalventoWin::kViewHeight));
    EXPECT_EQ(win->size(), QSize(firstSize.width(), firstSize.height() + bar.height()));
    EXPECT_EQ(bar.geometry(), QRect(0, view.geometry().bottom() + 1, win->width(), bar.height()));
    EXPECT_LT(bar.height(), 2 * QFontMetrics(win->pMenuBar->font()).height()) << "more than one line";
    EXPECT_EQ(bar.Text(), QString("Moves: 0   Time: 0:00   Best: \u2013"));
    EXPECT_EQ(Kept("ShowScore").toString(), "true");

    item->trigger();
    EXPECT_TRUE(ServeUntil([&] { return win->size() == firstSize; })) << "the window did not shrink back";
    EXPECT_TRUE(bar.isHidden());
    EXPECT_EQ(view.size(), QSize(KalventoWin::kViewWidth, KalventoWin::kViewHeight));
    EXPECT_EQ(Kept("ShowScore").toString(), "false");
    QApplication::setFont(usual);
}

TEST_F(Window, TheScoreBarFollowsThePlayAndKeepsTheBestResultsPerSize)
{
    const QFont usual = QApplication::font();
    QApplication::setFont(QFont("DejaVu Sans", 9));
    std::unique_ptr<KalventoWin> win = ShowWindow();
    ScoreBar& bar = *win->scoreBar;
    KalventoGame& game = Game();
    win->MessageReceived(MSG_SHOW_SCORE);
    win->MessageReceived(MSG_NEW_SMALL);
    ASSERT_TRUE(ServeUntil([&] { return bar.isVisible() && bar.height() > 0; }));
    const int barHeight = bar.height();

    // The play of the game thread, here: a deal whose faces the test knows
    // (cells 2k and 2k+1 in walking order make a pair), then clicks and
    // updates, all under boardLock.
    const auto deal = [] {
        std::lock_guard hold(boardLock);
        for (int cell = 0; cell < 20; ++cell)
            tiles[cell / 5][cell % 5].nType = cell / 2;
    };
    const auto click = [&](int cell) {
        std::lock_guard hold(boardLock);
        game.Clicked(cell % 5, cell / 5);
    };
    const auto wait = [&](float seconds) {
        std::lock_guard hold(boardLock);
        game.UpdateState(seconds);
    };
    // `mismatches` wrong pairs first (each waited on for `think` seconds),
    // then every pair in turn.
    const auto clear = [&](int mismatches, float think) {
        for (int k = 0; k < mismatches; ++k) {
            click(0);  // from the second on, a bounce of the tile still up
            click(2 + 2 * k);
            wait(think);
        }
        for (int pair = 0; pair < 10; ++pair) {
            click(2 * pair);
            click(2 * pair + 1);
            for (int k = 0; k < 3; ++k)
                wait(0.31f);
        }
    };
    const auto barSays = [&](const QString& text) {
        EXPECT_TRUE(ServeUntil([&] { return bar.Text() == text; })) << "the bar says " << bar.Text().toStdString();
    };

    OtherXClient other;
    ASSERT_TRUE(other.Connected());
    other.Focus(win->winId());  // the clock runs only in the foreground
    ASSERT_TRUE(ServeUntil([&] { return win->isActiveWindow() && bForeground; }));

    deal();
    click(0);
    click(2);
    wait(62.0f);
    barSays("Moves: 1   Time: 1:02   Best: \u2013");

    // The first board cleared sets both bests: the mismatch above, then the
    // ten pairs, with 30 updates of 0.31 s after the first 62 s.
    clear(0, 0.0f);
    barSays("Cleared in 11 moves, 1:11 \u2014 new bests for moves and time!");
    EXPECT_EQ(Kept("Best5x4/Moves").toString(), "11");
    EXPECT_EQ(Kept("Best5x4/Milliseconds").toString(), "71300");

    // Quicker with more moves: only the time is new.
    deal();
    clear(2, 0.31f);
    barSays("Cleared in 12 moves, 0:09 \u2014 a new best time!");
    bar.EndClearedLine();
    barSays("Moves: 0   Time: 0:00   Best: 11 moves, 0:09");
    // Wider than the window at its first size in this font: shown smaller,
    // but whole, in one line.
    const QLabel& shown = *bar.findChild<QLabel*>();
    EXPECT_EQ(shown.text(), bar.Text());
    EXPECT_LE(QFontMetrics(shown.font()).horizontalAdvance(shown.text()), shown.contentsRect().width());
    EXPECT_GE(shown.font().pointSizeF(), ScoreBar::kSmallestPointSize);
    EXPECT_EQ(bar.height(), barHeight) << "the bar changed its height with its text";
    EXPECT_EQ(Kept("Best5x4/Moves").toString(), "11");
    EXPECT_EQ(Kept("Best5x4/Milliseconds").toString(), "9920");

    // Neither: the cleared line says only how it went.
    deal();
    clear(3, 0.31f);
    barSays("Cleared in 13 moves, 0:10");

    // Each size has bests of its own, and the next run finds them.
    win->MessageReceived(MSG_NEW_MEDIUM);
    bar.EndClearedLine();
    barSays("Moves: 0   Time: 0:00   Best: \u2013");
    win.reset();  // the run ends
    ReopenSettings();
    const BestResult best = BestResults(settings.Store()).For(5, 4);
    EXPECT_EQ(best.moves, 11);
    EXPECT_EQ(best.playedMs, 9920);
    QApplication::setFont(usual);
}

TEST_F(Window, KeepsEachChoiceAsItIsMadeAndPutsThemBackInTheNextRun)
{
    {
        const std::unique_ptr<KalventoWin> win = ShowWindow();
        for (uint32_t code : {MSG_SPOTLIGHT, MSG_WAVES, MSG_SYNC_TO_DISPLAY, MSG_SHOW_SCORE, MSG_NEW_LARGE})
            win->MessageReceived(code);
        win->move(140, 130);
        win->resize(330, 310);
        ASSERT_TRUE(ServeUntil([&] { return win->pos() == QPoint(140, 130) && win->size() == QSize(330, 310); }));
        EXPECT_EQ(Kept("Spotlight").toString(), "true");
    }
    EXPECT_EQ(Kept("BoardSize").toString(), "8x8");
    EXPECT_EQ(Kept("WindowSize").toSize(), QSize(330, 310));
    EXPECT_EQ(Kept("WindowPlace").toPoint(), QPoint(140, 130));

    AsAtStart();
    ReopenSettings();
    const std::unique_ptr<KalventoWin> win = ShowWindow();
    EXPECT_TRUE(bSpotlight && bWaves && syncToDisplay);
    EXPECT_TRUE(win->scoreBar->isVisible());
    {
        std::lock_guard hold(boardLock);
        EXPECT_EQ(nTilesX, 8);
        EXPECT_EQ(nTilesY, 8);
    }
    EXPECT_EQ(win->size(), QSize(330, 310));
    EXPECT_EQ(win->pos(), QPoint(140, 130));
}

TEST_F(Window, PutsBackOnlyChoicesOfTheKindsItKeeps)
{
    struct Choices {
        bool options;  // Spotlight, Wavy Surface, Sync to Display and Show Score alike
        int columns;
        std::optional<QSize> windowSize;  // none: the view at its first size
        QPoint place;
    };
    const Choices firstStart{false, 5, std::nullopt, {100, 100}};
    const struct {
        const char* what;
        const char* settings;
        Choices expected;
    } cases[] = {
        {"nothing kept", "", firstStart},
        {"as the game keeps them",
         "[General]\nSpotlight=true\nWavySurface=true\nSyncToDisplay=true\nShowScore=true\nBoardSize=8x8\n"
         "WindowSize=@Size(400 330)\nWindowPlace=@Point(150 120)\n",
         {true, 8, QSize(400, 330), {150, 120}}},
        {"hand-edited look-alikes",
         "[General]\nSpotlight=no\nWavySurface=off\nSyncToDisplay=1\nShowScore=TRUE\nBoardSize=8X8\n"
         "WindowSize=400x330\nWindowPlace=150,120\n",
         firstStart},
        {"quoted, invalid and unknown values",
         "[General]\nSpotlight=\"false\"\nWavySurface=@Invalid()\nSyncToDisplay=yes\n"
         "ShowScore=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\x18QString\\0)\nBoardSize=7x7\n",
         firstStart},
        {"a place no screen shows", "[General]\nWindowPlace=@Point(5000 -4000)\n", firstStart},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AsAtStart();
        UseSettings(c.settings);
        const std::unique_ptr<KalventoWin> win = ShowWindow();
        const Choices& e = c.expected;

        for (const char* label : {"Spotlight", "Wavy Surface", "Sync to Display", "Show Score"})
            EXPECT_EQ(ItemOf(*win, "Options", label)->isChecked(), e.options) << label;
        EXPECT_EQ(bSpotlight, e.options);
        EXPECT_EQ(bWaves, e.options);
        EXPECT_EQ(syncToDisplay, e.options);
        EXPECT_EQ(win->scoreBar->isVisible(), e.options);
        {
            std::lock_guard hold(boardLock);
            EXPECT_EQ(nTilesX, e.columns);
        }
        if (e.windowSize)
            EXPECT_EQ(win->size(), *e.windowSize);
        else
            EXPECT_EQ(win->centralWidget()->size(), QSize(KalventoWin::kViewWidth, KalventoWin::kViewHeight));
        EXPECT_EQ(win->pos(), e.place);
    }
}
