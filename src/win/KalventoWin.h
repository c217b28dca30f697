// The main window: the menu bar with the game's commands over the OpenGL
// view. Carries out the commands, passes the view's size changes on to the
// display set-up, switches the frame throttle as the window becomes active
// or inactive (an open alert makes it inactive), and starts shutdown when it
// is closed.
#pragma once

#include <QKeySequence>
#include <QMainWindow>
#include <QMetaObject>

#include <cstdint>

class KalventoApp;
class KalventoView;
class QAction;
class QCloseEvent;
class QEvent;
class QKeyEvent;
class QMenu;
class QMenuBar;
class QScreen;

class KalventoWin : public QMainWindow {
public:
    static constexpr int kViewWidth = 265;   ///< the view's first size, logical pixels
    static constexpr int kViewHeight = 245;

    /// GUI thread, from ReadyToRun. Builds the menu bar and the view below
    /// it and places the window at 100,100; does not show it. pView stays
    /// null when no OpenGL context could be made.
    explicit KalventoWin(KalventoApp& app);
    /// GUI thread, only once the game thread has been joined. Destroys the
    /// view and its context before the platform window they draw in.
    ~KalventoWin() override;

    /// GUI thread. Carries out one command: MSG_NEW_SMALL, MSG_NEW_MEDIUM,
    /// MSG_NEW_LARGE, MSG_SPOTLIGHT, MSG_WAVES, MSG_SYNC_TO_DISPLAY or
    /// MSG_TILESET; others are ignored.
    void MessageReceived(uint32_t code);
    /// GUI thread. The close request: stops and joins the game thread, so
    /// that nothing draws into the window once it is hidden, then asks the
    /// application to quit. Always agrees.
    bool QuitRequested();
    /// GUI thread. The view is now width by height device pixels.
    void FrameResized(int width, int height);
    /// GUI thread. The window became the active one (true) or stopped being
    /// it (false): another window, or an alert of the game, is active.
    void WindowActivated(bool active);

    KalventoView* pView = nullptr;  ///< the OpenGL view; owned here
    QMenuBar* pMenuBar = nullptr;   ///< owned by the window
    QMenu* pTilesetMenu = nullptr;  ///< the application's Tileset menu, owned by the window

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
    void NewGame(int columns, int rows);
    void SwitchTileset();
    void SetUpDisplay();
    void SwitchSyncToDisplay();
    /// The window is now on `screen` (null: none): follow its refresh rate.
    void ScreenChanged(QScreen* screen);

    KalventoApp& app;
    QAction* spotlightItem = nullptr;
    QAction* wavesItem = nullptr;
    QAction* syncItem = nullptr;
    QMetaObject::Connection refreshRateWatch;  // to the screen the window is on
    bool blockedByAlert = false;  // GUI thread: a modal alert is open
};
