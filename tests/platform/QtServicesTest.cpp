// The Qt alert and quit services under Xvfb: real message boxes pressed by a
// timer, quit requests posted before the loop runs, alerts from another
// thread, the shutdown release, and the printed alerts of automation runs.
#include "Platform.h"
#include "QtServices.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <future>
#include <string>
#include <thread>

namespace {

constexpr int kTimedOut = 99;

// Ends the event loop that runs it with kTimedOut after 30 s, so that a
// quit that never comes fails the test instead of hanging it.
class LoopDeadline {
public:
    LoopDeadline()
    {
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, [] { QCoreApplication::exit(kTimedOut); });
        timer.start(30000);
    }

private:
    QTimer timer;
};

// Presses the button of the first alert box that shows, once it has been up
// for `delayMs`, and remembers what the box said.
class AlertPresser {
public:
    explicit AlertPresser(int delayMs = 200)
    {
        QObject::connect(&timer, &QTimer::timeout, [this] { PressIfShown(); });
        timer.start(delayMs);
    }

    bool pressed = false;
    bool onGuiThread = false;
    std::string title;
    std::string text;
    std::string button;
    QWidget* parent = nullptr;
    QWindow* transientParent = nullptr;
    QPoint centre;  // of the box on the screen, logical pixels

private:
    void PressIfShown()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || pressed)
            return;
        timer.stop();
        title = box->windowTitle().toStdString();
        text = box->text().toStdString();
        onGuiThread = box->thread() == qApp->thread();
        parent = box->parentWidget();
        transientParent = box->windowHandle()->transientParent();
        centre = box->geometry().center();
        const QList<QAbstractButton*> buttons = box->buttons();
        if (buttons.size() == 1)
            button = buttons.front()->text().toStdString();
        pressed = true;
        buttons.front()->click();
    }

    QTimer timer;
};

}  // namespace

TEST(QtServices, QuitPostedBeforeTheLoopEndsItAtOnce)
{
    InstallQtServices();
    PostQuitRequest();
    LoopDeadline deadline;
    EXPECT_EQ(QCoreApplication::exec(), 0);
}

TEST(QtServices, AlertShowsTitleTextAndButtonAndKeepsAnEarlierQuit)
{
    // Start-up order: a failed check posts its quit request, and the next
    // check's alert runs a nested loop before the main loop has started.
    InstallQtServices();
    PostQuitRequest();
    AlertPresser presser;
    ShowAlert("Error", "Could not find <TileBack.rgb>", "Oh crap...");

    EXPECT_TRUE(presser.pressed) << "the alert closed before its button was pressed";
    EXPECT_EQ(presser.title, "Error");
    EXPECT_EQ(presser.text, "Could not find <TileBack.rgb>");
    EXPECT_EQ(presser.button, "Oh crap...");
    LoopDeadline deadline;
    EXPECT_EQ(QCoreApplication::exec(), 0) << "the quit request was lost";
}

TEST(QtServices, AlertFromAnotherThreadIsShownOnTheGuiThreadAndWaitedFor)
{
    InstallQtServices();
    AlertPresser presser;
    std::atomic<bool> returnedAfterPress{false};
    std::thread other([&] {
        ShowAlert("KalvoMark", "123.4 frames per second", "OK");
        returnedAfterPress = presser.pressed;  // the press happened-before the wake-up
        PostQuitRequest();
    });
    LoopDeadline deadline;
    EXPECT_EQ(QCoreApplication::exec(), 0);
    other.join();

    EXPECT_TRUE(returnedAfterPress);
    EXPECT_TRUE(presser.onGuiThread);
    EXPECT_EQ(presser.text, "123.4 frames per second");
}

TEST(QtServices, BeginShutdownLetsWaitingCallersGoAndShowsNoMore)
{
    InstallQtServices();
    // The GUI thread handles no events here, as when it is joining the game
    // thread: a caller waiting for its alert must be let go.
    std::promise<void> returned;
    std::thread other([&] {
        ShowAlert("Error", "Could not load the tileset", "Oh crap...");
        returned.set_value();
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // let it queue and wait
    BeginShutdown();
    const bool letGo = returned.get_future().wait_for(std::chrono::seconds(30)) == std::future_status::ready;
    if (!letGo) {
        other.detach();
        FAIL() << "the waiting caller was not let go";
    }
    other.join();

    // Neither the queued alert nor a new one on the GUI thread shows a box.
    AlertPresser presser(1);
    QCoreApplication::processEvents();
    ShowAlert("Error", "after shutdown", "Oh crap...");
    QCoreApplication::processEvents();
    EXPECT_FALSE(presser.pressed);
    InstallQtServices();
}

TEST(QtServices, BeginShutdownClosesAnOpenBoxAndLetsItsHeldQuitThrough)
{
    // A signal arriving while the frame-rate report is open: nobody presses
    // the button, yet the program must end.
    InstallQtServices();
    QTimer::singleShot(200, [] {
        PostQuitRequest();  // held back by the open box
        BeginShutdown();
    });
    LoopDeadline deadline;
    QTimer::singleShot(0, [] { ShowAlert("About Kalvento", "Framerate is 60.000 ", "word..."); });
    EXPECT_EQ(QCoreApplication::exec(), 0) << "the open box held the quit back";
    InstallQtServices();
}

TEST(QtServices, AlertSitsCentredOverTheGameWindowWhileThatIsOnScreen)
{
    InstallQtServices();
    enum class Window { Shown, Hidden, DeletedSince, NoneGiven };
    const struct {
        const char* what;
        Window window;
        bool over;  // tied to the window and centred on it, else centred on the screen
    } cases[] = {
        {"window on screen", Window::Shown, true},
        {"window not shown", Window::Hidden, false},
        {"window deleted since", Window::DeletedSince, false},
        {"no window given", Window::NoneGiven, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Far from the screen's centre, so that the two placements differ
        // by much more than Qt's own placement is off (a message box grows
        // a little once placed).
        auto* window = new QWidget;
        window->setGeometry(300, 250, 320, 240);
        if (c.window != Window::Hidden)
            window->show();
        SetAlertWindow(c.window == Window::NoneGiven ? nullptr : window);
        const QPoint windowCentre = window->geometry().center();
        if (c.window == Window::DeletedSince) {
            delete window;
            window = nullptr;
        }

        AlertPresser presser;
        ShowAlert("Error", "Could not load tileset", "Oh crap...");

        ASSERT_TRUE(presser.pressed);
        const QPoint expected = c.over ? windowCentre : QGuiApplication::primaryScreen()->geometry().center();
        EXPECT_LE((presser.centre - expected).manhattanLength(), 60)
            << "centre at " << presser.centre.x() << "," << presser.centre.y();
        EXPECT_EQ(presser.parent, c.over ? window : nullptr);
        EXPECT_EQ(presser.transientParent, c.over ? window->windowHandle() : nullptr);
        delete window;
    }
    SetAlertWindow(nullptr);
}

TEST(QtServices, AutomationPrintsEachAlertAsOneLine)
{
    setenv("KALVENTO_AUTOMATION", "1", 1);
    InstallQtServices();
    testing::internal::CaptureStdout();
    ShowAlert("Error", "Could not load tileset\n\"Kanji\"", "Oh crap...");
    std::thread([] { ShowAlert("KalvoMark", "99.5 fps", "OK"); }).join();  // no loop needed
    FlushConsole();                                                        // the console writes on its own thread
    const std::string printed = testing::internal::GetCapturedStdout();
    unsetenv("KALVENTO_AUTOMATION");
    InstallQtServices();

    EXPECT_EQ(printed, "ALERT Error | Could not load tileset\\n\"Kanji\" | Oh crap...\n"
                       "ALERT KalvoMark | 99.5 fps | OK\n");
}
