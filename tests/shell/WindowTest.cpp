// The main window on a real X server: every item of the menu bar on the bar
// at the default size, and the activation table as the window is focused,
// loses the focus to another client or to its own GL view, and is blocked
// by an alert of the game.
#include "app/KalventoApp.h"
#include "game/data.h"
#include "platform/Platform.h"
#include "platform/QtServices.h"
#include "win/KalventoWin.h"
#include "OtherXClient.h"
#include "WindowTestSupport.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QMessageBox>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>

namespace {

// Builds real main windows and checks the layout of the menu bar at two font sizes, then the
// globals bForeground and dwFrameLimit as the focus moves. The focus test walks through a table
// whose rows each hold an action, a condition telling that the window has seen it, and the pair of
// values expected afterwards. Each row starts from the state the row before it left, so their
// order matters.
struct Throttle {
    bool foreground;
    int32_t frameLimit;
};

// Compares both globals at once, so that it can serve as the condition of a ServeUntil poll.
bool Is(Throttle expected)
{
    return bForeground == expected.foreground && dwFrameLimit == expected.frameLimit;
}

constexpr Throttle kActive{true, 0};
constexpr Throttle kInactive{false, 200};

}  // namespace

TEST(Window, EveryMenuBarItemSitsOnTheBarAtTheDefaultSize)
{
    // The font belongs to the whole application, so it is kept here and put back for the tests
    // that follow.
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
        QApplication::setFont(QFont("DejaVu Sans", c.pointSize));
        // Built after the font is set, so that the bar is laid out with it. Each round has its own
        // window, destroyed before the next font is chosen.
        const std::unique_ptr<KalventoWin> win = ShowWindow();
        const QMenuBar& bar = *win->pMenuBar;

        // Without this count an empty bar would pass, as the loop below would check nothing.
        ASSERT_EQ(bar.actions().size(), 4);
        for (QAction* item : bar.actions()) {
            SCOPED_TRACE(item->text().toStdString());
            const QRect place = bar.actionGeometry(item);
            EXPECT_FALSE(place.isEmpty());
            EXPECT_TRUE(bar.rect().contains(place)) << "right edge " << place.right() << " in a bar "
                                                     << bar.width() << " wide";
        }
        // Qt may create this button and keep it hidden while all items fit, so it is its being
        // visible that counts as a failure.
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

TEST(Window, ActiveOnlyWhileItOrItsViewHasTheFocusAndNoAlertIsOpen)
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
    // ShowAlert blocks while its box is open, so a timer started beforehand presses the button
    // from within the box's event loop.
    const auto openAlert = [&] {
        QTimer press;
        QObject::connect(&press, &QTimer::timeout, [&] {
            // Gives null until the box is the active modal widget; the timer then tries again 50
            // ms later.
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            // Its result is not used: the button is pressed even when the throttle never came, so
            // that ShowAlert returns and the test fails instead of hanging.
            ServeUntil([] { return Is(kInactive); });
            throttledBehindAlert = Is(kInactive);
            // Read before the click, which closes the box.
            alertParent = box->parentWidget();
            box->buttons().front()->click();
        });
        press.start(50);
        ShowAlert("About Kalvento", "Framerate is 60.000 ", "word...");
    };

    // The alert's row is checked after its box has closed and still expects the inactive pair; the
    // row after it gives the window the focus again.
    const struct {
        const char* step;
        std::function<void()> act;
        std::function<bool()> settled;  // the window has seen the change
        Throttle expected;
    } steps[] = {
        {"the window gets the focus", [&] { other.Focus(win->winId()); },
         [&] { return win->isActiveWindow(); }, kActive},
        {"its GL view gets the focus", [&] { other.Focus(glWindow->winId()); },
         [&] { return QGuiApplication::focusWindow() == glWindow; }, kActive},
        {"another client's window gets it", [&] { other.FocusOwnWindow(); },
         [&] { return !win->isActiveWindow(); }, kInactive},
        {"the GL view gets it back", [&] { other.Focus(glWindow->winId()); },
         [&] { return win->isActiveWindow(); }, kActive},
        {"an alert of the game opens", openAlert, [&] { return alertParent != nullptr; }, kInactive},
        {"the window gets the focus again", [&] { other.Focus(win->winId()); },
         [&] { return win->isActiveWindow(); }, kActive},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        s.act();
        // Waits for the change itself first: two rows in a row may expect the same pair, which
        // would then hold before the step had any effect.
        EXPECT_TRUE(ServeUntil(s.settled)) << "the step did not reach the window";
        // The globals may follow a little later. The result is dropped because the two checks
        // below report the actual values.
        ServeUntil([&] { return Is(s.expected); });
        EXPECT_EQ(bForeground, s.expected.foreground);
        EXPECT_EQ(dwFrameLimit, s.expected.frameLimit);
    }
    EXPECT_TRUE(throttledBehindAlert) << "the game stayed active behind its alert";
    EXPECT_EQ(alertParent, win.get()) << "the alert is not tied to the game window";

    // The checks that can end this test early stand before the variable is unset, so this
    // restoring is reached.
    setenv("KALVENTO_AUTOMATION", "1", 1);
    InstallQtServices();
}
