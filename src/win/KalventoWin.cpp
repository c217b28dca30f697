// KalventoWin: building the window, its menus, its view and its score bar,
// and carrying out the menu commands, the window's keys, resizes, activation
// and the close request. The choices kept between runs are in
// KalventoWinChoices.cpp.
#include "KalventoWin.h"

#include "data.h"
#include "KalventoGame.h"
#include "KalventoView.h"
#include "MessageCodes.h"
#include "Platform.h"
#include "QtGLSurface.h"
#include "QtKeys.h"
#include "QtServices.h"
#include "ScoreBar.h"
#include "TilesetCatalogue.h"
#include "TilesetMenu.h"

#include <QAction>
#include <QCloseEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace {

int32_t RefreshPeriodOf(const QScreen* screen)
{
    double rate = screen ? screen->refreshRate() : 0.0;
    if (!(rate >= 1.0))
        rate = 60.0;  // a screen that reports no rate
    return static_cast<int32_t>(std::lround(1e6 / rate));
}

}  // namespace

KalventoWin::KalventoWin(KalventoGame& game, SettingsStore& settings, Hooks hooks)
    : game(game),
      settings(settings),
      hooks(std::move(hooks))
{
    setWindowTitle("Kalvento");
    pMenuBar = BuildMenu();
    setMenuBar(pMenuBar);
    BuildView();
    scoreBar = new ScoreBar(game.score, settings, pMenuBar->font(), this);
    setStatusBar(scoreBar);

    // Keys of the window, listed in no menu: they work wherever its shortcuts do.
    AddWindowKey(QKeySequence(Qt::CTRL | Qt::Key_Q), [this] { close(); });  // the same request as the window's close
    AddWindowKey(QKeySequence(Qt::Key_F11), [this] { SwitchFullScreen(); });
    leaveFullScreenKey = AddWindowKey(QKeySequence(Qt::Key_Escape), [this] { LeaveFullScreen(); });
    leaveFullScreenKey->setEnabled(false);

    move(100, 100);
    // Every item of the bar stays on it: where the user's font makes them
    // wider than the view, the window grows rather than hide one.
    pMenuBar->ensurePolished();
    const QSize bar = pMenuBar->sizeHint();
    resize(std::max(kViewWidth, bar.width()), bar.height() + kViewHeight);
    RestoreChoices();

    SetAlertWindow(this);
}

KalventoWin::~KalventoWin()
{
    KeepPlace();
    // The view (with its context) goes first; the platform window it drew in
    // goes with the container, a child of this window.
    delete pView;
    pView = nullptr;
}

QMenuBar* KalventoWin::BuildMenu()
{
    auto* bar = new QMenuBar(this);
    // Narrower than the style's own gaps and padding, so that the four items
    // fit a bar 265 pixels wide at the usual font sizes.
    bar->setStyleSheet("QMenuBar { spacing: 2px; } QMenuBar::item { padding: 3px 4px; }");

    QMenu* newGame = bar->addMenu("New Game");
    AddCommand(newGame, "Small (5x4)", QKeySequence(Qt::CTRL | Qt::Key_N), MSG_NEW_SMALL);
    AddCommand(newGame, "Medium (6x6)", QKeySequence(Qt::CTRL | Qt::Key_M), MSG_NEW_MEDIUM);
    AddCommand(newGame, "Large (8x8)", QKeySequence(Qt::CTRL | Qt::Key_L), MSG_NEW_LARGE);

    QMenu* options = bar->addMenu("Options");
    spotlightItem = AddCommand(options, "Spotlight", QKeySequence(Qt::CTRL | Qt::Key_S), MSG_SPOTLIGHT);
    wavesItem = AddCommand(options, "Wavy Surface", QKeySequence(Qt::CTRL | Qt::Key_W), MSG_WAVES);
    syncItem = AddCommand(options, "Sync to Display", QKeySequence(Qt::CTRL | Qt::Key_D), MSG_SYNC_TO_DISPLAY);
    showScoreItem = AddCommand(options, "Show Score", QKeySequence(Qt::CTRL | Qt::Key_T), MSG_SHOW_SCORE);
    for (QAction* item : {spotlightItem, wavesItem, syncItem, showScoreItem})
        item->setCheckable(true);

    pTilesetMenu = hooks.tilesetsMenu(this);
    connect(pTilesetMenu, &QMenu::triggered, this, [this] { MessageReceived(MSG_TILESET); });
    bar->addMenu(pTilesetMenu);

    // An item of the bar itself: it opens no menu. The report is the
    // application's, and runs once this click has been handled.
    QAction* kalvoMark = bar->addAction("KalvoMark");
    connect(
        kalvoMark, &QAction::triggered, this, [this] { hooks.aboutRequested(); }, Qt::QueuedConnection);
    return bar;
}

QAction* KalventoWin::AddCommand(QMenu* menu, const char* label, const QKeySequence& shortcut, uint32_t code)
{
    QAction* item = menu->addAction(label);
    // The window-wide default also serves while the embedded GL window has
    // the focus, and keeps the shortcuts quiet behind a modal alert.
    item->setShortcut(shortcut);
    connect(item, &QAction::triggered, this, [this, code] { MessageReceived(code); });
    return item;
}

QAction* KalventoWin::AddWindowKey(const QKeySequence& key, const std::function<void()>& action)
{
    auto* item = new QAction(this);
    item->setShortcut(key);
    connect(item, &QAction::triggered, this, action);
    addAction(item);
    return item;
}

void KalventoWin::BuildView()
{
    std::unique_ptr<QtGLSurface> surface = QtGLSurface::Create(kViewWidth, kViewHeight);
    if (!surface)
        return;
    QtGLSurface& glSurface = *surface;
    const int widthPx = glSurface.PixelWidth();
    const int heightPx = glSurface.PixelHeight();

    pView = new KalventoView(std::move(surface), widthPx, heightPx, game);
    glSurface.SetView(pView);
    glSurface.SetResizeHandler([this](int width, int height) { FrameResized(width, height); });
    setCentralWidget(glSurface.MakeContainer(this));

    // The embedded window moves with this one from screen to screen.
    connect(glSurface.Window(), &QWindow::screenChanged, this, &KalventoWin::ScreenChanged);
    ScreenChanged(glSurface.Window()->screen());
}

void KalventoWin::ScreenChanged(QScreen* screen)
{
    disconnect(refreshRateWatch);
    refreshPeriodUs = RefreshPeriodOf(screen);
    if (screen)
        refreshRateWatch = connect(screen, &QScreen::refreshRateChanged, this,
                                   [screen] { refreshPeriodUs = RefreshPeriodOf(screen); });
}

void KalventoWin::MessageReceived(uint32_t code)
{
    switch (code) {
    case MSG_NEW_SMALL:
        NewGame(5, 4);
        break;
    case MSG_NEW_MEDIUM:
        NewGame(6, 6);
        break;
    case MSG_NEW_LARGE:
        NewGame(8, 8);
        break;
    case MSG_SPOTLIGHT:
        bSpotlight = !bSpotlight;
        spotlightItem->setChecked(bSpotlight);
        KeepOption(spotlightItem);
        SetUpDisplay();
        break;
    case MSG_WAVES: {
        bWaves = !bWaves;
        wavesItem->setChecked(bWaves);
        KeepOption(wavesItem);
        // The game thread updates and draws the same wave fields.
        std::lock_guard hold(boardLock);
        game.ClearWaves();
        break;
    }
    case MSG_SYNC_TO_DISPLAY:
        SwitchSyncToDisplay();
        break;
    case MSG_SHOW_SCORE:
        SwitchShowScore();
        break;
    case MSG_TILESET:
        SwitchTileset();
        break;
    default:
        break;
    }
}

void KalventoWin::NewGame(int columns, int rows)
{
    {
        // The game thread updates and draws this board every frame.
        std::lock_guard hold(boardLock);
        nTilesX = columns;
        nTilesY = rows;
        game.InitGame();
    }
    KeepBoardSize(columns, rows);
    // Outside boardLock: the display set-up takes the GL lock, which comes first.
    SetUpDisplay();
}

void KalventoWin::SwitchSyncToDisplay()
{
    syncToDisplay = !syncToDisplay;
    syncItem->setChecked(syncToDisplay);
    KeepOption(syncItem);
}

void KalventoWin::SwitchShowScore()
{
    const bool on = scoreBar->isHidden();
    ShowScore(on);
    KeepOption(showScoreItem);
}

void KalventoWin::ShowScore(bool on)
{
    showScoreItem->setChecked(on);
    if (scoreBar->isHidden() != on)
        return;
    // The height the bar takes: once shown with its text, as the layout will
    // give it; when it goes, the height it had.
    const int shownHeight = scoreBar->height();
    scoreBar->Follow(on);
    const int change = on ? scoreBar->sizeHint().height() : -shownHeight;
    if (!(windowState() & (Qt::WindowFullScreen | Qt::WindowMaximized)))
        resize(width(), height() + change);
}

void KalventoWin::SwitchFullScreen()
{
    setWindowState(windowState() ^ Qt::WindowFullScreen);
}

void KalventoWin::LeaveFullScreen()
{
    setWindowState(windowState() & ~Qt::WindowFullScreen);
}

void KalventoWin::SwitchTileset()
{
    // The exclusive group has checked the picked item before this runs.
    const std::optional<int32_t> index = CheckedTileset(*pTilesetMenu);
    if (!index)
        return;
    SetCurrentTileset(*index);
    hooks.tilesetChosen(*index);
    {
        // The faces a player remembers are gone: the count starts again.
        std::lock_guard hold(boardLock);
        game.score.Restart();
    }
    // Takes tilesetLoadLock and the GL lock itself.
    pView->LoadTilesetTexture();
}

void KalventoWin::SetUpDisplay()
{
    pView->InitDisplay(static_cast<int>(xVP), static_cast<int>(yVP));
}

void KalventoWin::FrameResized(int width, int height)
{
    // The view's own size: the menu bar is not part of it.
    xVP = static_cast<float>(width);
    yVP = static_cast<float>(height);
    SetUpDisplay();
}

void KalventoWin::WindowActivated(bool active)
{
    bForeground = active;
    dwFrameLimit = active ? 0 : 200;
}

bool KalventoWin::event(QEvent* event)
{
    const bool handled = QMainWindow::event(event);
    switch (event->type()) {
    case QEvent::WindowStateChange:
        leaveFullScreenKey->setEnabled(isFullScreen());
        break;
    case QEvent::WindowBlocked:
    case QEvent::WindowUnblocked:
        blockedByAlert = event->type() == QEvent::WindowBlocked;
        [[fallthrough]];
    case QEvent::ActivationChange:
        // The top-level window stays the active one while the focus is in
        // the embedded GL window; an open alert blocks it even where the
        // window manager leaves it the focus.
        WindowActivated(isActiveWindow() && !blockedByAlert);
        break;
    default:
        break;
    }
    return handled;
}

bool KalventoWin::QuitRequested()
{
    // The window is hidden as soon as this returns, and on Wayland its
    // surface goes with it: the game thread must have stopped drawing first.
    hooks.stopGameThread();
    PostQuitRequest();
    return true;
}

void KalventoWin::closeEvent(QCloseEvent* event)
{
    if (QuitRequested())
        event->accept();
    else
        event->ignore();
}

void KalventoWin::keyPressEvent(QKeyEvent* event)
{
    const uint32_t key = GameKeyOf(*event);
    if (key != 0 && pView && pView->KeyDown(key))
        event->accept();
    else
        QMainWindow::keyPressEvent(event);
}
