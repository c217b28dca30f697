// The application object: start-up checks (the tilesets, the two pictures),
// the main window and the game thread, the "KalvoMark" report, and shutdown,
// which stops and joins the game thread before the window and its GL context
// go and then undoes the rest of start-up in reverse order.
#pragma once

#include <QApplication>
#include <QPointer>

#include <memory>
#include <thread>

class KalventoGame;
class KalventoWin;
class SettingsStore;
class QMenu;
class QWidget;
class QuitSignals;

class KalventoApp : public QApplication {
public:
    /// The game's own MIME-style type name. The desktop knows the game by
    /// its application and desktop file names (KALVENTO_APP_ID), not by this.
    static constexpr char kSignature[] = "application/x-vnd.Quillmoth-Kalvento";

    /// GUI thread, once, from main. Finds the executable's folder, lists the
    /// tilesets, reads the two pictures and creates the game. Each missing
    /// file shows an "Error" alert, clears bInitOK and posts a quit request;
    /// the remaining checks are made all the same. Queues ReadyToRun.
    KalventoApp(int& argc, char** argv);
    /// GUI thread, after the event loop has ended. Stops and joins the game
    /// thread, then destroys the window, the game and the pictures.
    ~KalventoApp() override;

    /// GUI thread, once the event loop runs. Unless start-up failed: shows
    /// the window, then starts the thread "gameThread". Without an OpenGL
    /// context for the view it shows the "Error" alert instead, clears
    /// bInitOK and posts a quit request; so does a game thread that cannot
    /// be started.
    void ReadyToRun();

    /// GUI thread. The frame-rate report: one console line (frames per
    /// millisecond) and the modal "About Kalvento" alert (frames per second
    /// and the OpenGL identification). A report asked for while one is open
    /// is ignored. Static: it reads only the shared state.
    static void AboutRequested();

    /// GUI thread, before any other thread exists. The scan of the tileset
    /// catalogue, ScanTilesetFolders (catalogue/TilesetCatalogue.h): lists
    /// the tilesets of the game's folder and the player's own, makes one
    /// current, and returns true when at least one was found.
    static bool LoadTilesets();
    /// GUI thread, when the window builds its menu bar. A new Tileset menu
    /// (NewTilesetMenu, win/TilesetMenu.h) owned by `owner`; also stored in
    /// pTilesetMenu.
    QMenu* GetTilesetsMenu(QWidget* owner);
    /// GUI thread, before any other thread exists. Reads "TileBack.rgb" and
    /// "Background.rgb" from chExePath into pTileTexture and pBackTexture.
    /// A file that cannot be read shows its "Error" alert and posts a quit
    /// request; the other file is still tried. Returns false when either failed.
    static bool LoadTextures();

    /// GUI thread. Begins shutdown for the alerts, asks the game loop to end
    /// for good and waits for its thread to end, so that nothing draws into
    /// the window any more: call it before the window is hidden or closed (on
    /// Wayland that destroys the surface the game thread draws to). Once the
    /// thread has been joined, or if it never started, it only begins
    /// shutdown for the alerts.
    void StopGameThread();

    KalventoGame* pGame = nullptr;  ///< created by the constructor, deleted by the destructor
    KalventoWin* pWin = nullptr;    ///< created by ReadyToRun; null after a failed start
    std::thread thGame;             ///< the game thread, joined by the destructor
    bool bInitOK = true;            ///< start-up found everything it needs. GUI thread.
    QPointer<QMenu> pTilesetMenu;   ///< the Tileset menu, owned by the window; null once it has gone
    /// The choices kept between runs. Made by the constructor, before the
    /// tilesets are listed; goes after the window. GUI thread.
    std::unique_ptr<SettingsStore> settings;

private:
    static void ReportNoGameThread();
    static void ReleasePictures();

    std::unique_ptr<QuitSignals> quitSignals;
};
