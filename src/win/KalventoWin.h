// The main window: the menu bar with the game's commands over the OpenGL
// view, and the score bar under it while "Show Score" is on. Carries out the
// commands, passes the view's size changes on to the display set-up,
// switches the frame throttle as the window becomes active or inactive (an
// open alert makes it inactive), keeps the player's choices for the next
// run, and starts shutdown when it is closed (also by Ctrl+Q). It is given
// the game, the settings and a few calls into the application that owns
// it, and knows nothing else of the application.
#pragma once

#include <QKeySequence>
#include <QMainWindow>
#include <QMetaObject>

#include <cstdint>
#include <functional>

class KalventoGame;
class KalventoView;
class QAction;
class QCloseEvent;
class QEvent;
class QKeyEvent;
class QMenu;
class QMenuBar;
class QScreen;
class ScoreBar;
class SettingsStore;

class KalventoWin : public QMainWindow {
public:
    static constexpr int kViewWidth = 265;  ///< the view's first size, logical pixels
    static constexpr int kViewHeight = 245;

    /// What the window asks of the application that owns it. Each is called
    /// on the GUI thread, and each must be set.
    struct Hooks {
        /// Makes the Tileset menu, owned by `owner`, when the menu bar is built.
        std::function<QMenu*(QWidget* owner)> tilesetsMenu;
        /// Tileset `index` (0..nTilesets-1) has just been made current.
        std::function<void(int32_t index)> tilesetChosen;
        /// Stops the game thread and waits for it to end; returns once
        /// nothing draws into the window any more.
        std::function<void()> stopGameThread;
        /// "KalvoMark" was clicked; called once that click has been handled.
        std::function<void()> aboutRequested;
    };

    /// GUI thread, from ReadyToRun, before the game thread starts. Builds
    /// the menu bar, the view of `game` below it and the score bar, and puts
    /// back the choices kept in `settings` from the last run (options, board
    /// size, the window's size and place); at a first start the window is
    /// at 100,100. Does not show it. pView stays null when no OpenGL context
    /// could be made. `game` and `settings` outlive the window.
    KalventoWin(KalventoGame& game, SettingsStore& settings, Hooks hooks);
    /// GUI thread, only once the game thread has been joined. Keeps the
    /// window's size and place, then destroys the view and its context
    /// before the platform window they draw in.
    ~KalventoWin() override;

    /// GUI thread. Carries out one command: MSG_NEW_SMALL, MSG_NEW_MEDIUM,
    /// MSG_NEW_LARGE, MSG_SPOTLIGHT, MSG_WAVES, MSG_SYNC_TO_DISPLAY,
    /// MSG_SHOW_SCORE or MSG_TILESET; others are ignored. Each choice is
    /// kept for the next run.
    void MessageReceived(uint32_t code);
    /// GUI thread. The close request: stops and joins the game thread
    /// (Hooks::stopGameThread), so that nothing draws into the window once it
    /// is hidden, then asks the application to quit. Always agrees.
    bool QuitRequested();
    /// GUI thread. The view is now width by height device pixels.
    void FrameResized(int width, int height);
    /// GUI thread. The window became the active one (true) or stopped being
    /// it (false): another window, or an alert of the game, is active.
    void WindowActivated(bool active);
    /// GUI thread (F11). Full screen on or off; the view is resized with the
    /// window, as by any resize. Escape also leaves it. Not kept.
    void SwitchFullScreen();

    KalventoView* pView = nullptr;  ///< the OpenGL view; owned here
    QMenuBar* pMenuBar = nullptr;   ///< owned by the window
    QMenu* pTilesetMenu = nullptr;  ///< the Tileset menu, made by Hooks::tilesetsMenu, owned by the window
    ScoreBar* scoreBar = nullptr;   ///< under the view while "Show Score" is on; owned by the window

protected:
    /// Turns activation changes and the blocking by a modal alert into
    /// WindowActivated.
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    /// Keys that reach the window itself rather than the GL view (no widget
    /// with the focus takes them) go to the view all the same.
    void keyPressEvent(QKeyEvent* event) override;

private:
    QMenuBar* BuildMenu();
    void BuildView();
    QAction* AddCommand(QMenu* menu, const char* label, const QKeySequence& shortcut, uint32_t code);
    /// A key of the window alone, listed in no menu.
    QAction* AddWindowKey(const QKeySequence& key, const std::function<void()>& action);
    void NewGame(int columns, int rows);
    void SwitchTileset();
    void SetUpDisplay();
    void SwitchSyncToDisplay();
    void SwitchShowScore();
    /// Shows or hides the score bar; a window neither full screen nor
    /// maximized grows or shrinks by the bar, so that the view keeps its size.
    void ShowScore(bool on);
    void LeaveFullScreen();

    // The choices kept between runs (KalventoWinChoices.cpp).
    void RestoreChoices();
    void RestorePlace();
    void KeepPlace();
    void KeepBoardSize(int columns, int rows);
    /// Keeps the option of `item` (one of the four checkable ones) as its
    /// check mark shows it.
    void KeepOption(const QAction* item);
    /// The window is now on `screen` (null: none): follow its refresh rate.
    void ScreenChanged(QScreen* screen);

    KalventoGame& game;
    SettingsStore& settings;
    const Hooks hooks;
    QAction* spotlightItem = nullptr;
    QAction* wavesItem = nullptr;
    QAction* syncItem = nullptr;
    QAction* showScoreItem = nullptr;
    QAction* leaveFullScreenKey = nullptr;     // Escape, enabled while full screen
    QMetaObject::Connection refreshRateWatch;  // to the screen the window is on
    bool blockedByAlert = false;               // GUI thread: a modal alert is open
};
