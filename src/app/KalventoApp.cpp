// KalventoApp: the order of start-up, the start of the window and the game
// thread, and shutdown. The catalogue, the pictures and the report live in
// KalventoAppCatalogue.cpp, KalventoAppPictures.cpp and KalventoAppReport.cpp.
#include "KalventoApp.h"

#include "DisplayLoss.h"
#include "KalventoGame.h"
#include "KalventoView.h"
#include "KalventoWin.h"
#include "Platform.h"
#include "QtServices.h"
#include "QuitSignals.h"
#include "SettingsStore.h"
#include "TilesetCatalogue.h"
#include "TilesetChoice.h"

#include <QDir>
#include <QIcon>

#include <clocale>

namespace {

// Every size painted at build time, so the desktop picks the one it needs
// rather than scaling a single picture.
QIcon ApplicationIcon()
{
    QIcon icon;
    const QDir pictures(":/icons");
    for (const QString& name : pictures.entryList(QDir::Files))
        icon.addFile(pictures.filePath(name));
    return icon;
}

// The calls the window makes into the application that owns it.
KalventoWin::Hooks HooksOf(KalventoApp& app)
{
    return {
        .tilesetsMenu = [&app](QWidget* owner) { return app.GetTilesetsMenu(owner); },
        .tilesetChosen = [&app](int32_t index) { KeepTilesetChoice(*app.settings, index); },
        .stopGameThread = [&app] { app.StopGameThread(); },
        .aboutRequested = [] { KalventoApp::AboutRequested(); },
    };
}

}  // namespace

KalventoApp::KalventoApp(int& argc, char** argv)
    : QApplication(argc, argv)
{
    // Qt has set the C library's locale from the environment; numbers keep
    // the C locale's '.', which the console and alert formats are made for.
    setlocale(LC_NUMERIC, "C");
    // One name ties the window to its desktop entry: the Wayland app id comes
    // from the desktop file name, the X11 window class from the application
    // name, and the entry's StartupWMClass says the same.
    setApplicationName(KALVENTO_APP_ID);
    setApplicationDisplayName("Kalvento");
    // The choices remembered between runs are kept under these two names.
    if (organizationName().isEmpty())
        setOrganizationName("Quillmoth");
    setDesktopFileName(KALVENTO_APP_ID);
    setWindowIcon(ApplicationIcon());
    InstallQtServices();
    quitSignals = std::make_unique<QuitSignals>();

    bInitOK = true;
    settings = std::make_unique<SettingsStore>();
    FindTilesetFolders();
    RestoreTilesetChoice(*settings);
    if (!LoadTilesets()) {
        bInitOK = false;
        ShowAlert("Error", "No tilesets found\n Please download some tilesets and put them in the Kalvento folder.",
                  "Oh crap...");
        PostQuitRequest();
    }
    if (!LoadTextures())
        bInitOK = false;
    pGame = new KalventoGame;

    QMetaObject::invokeMethod(this, &KalventoApp::ReadyToRun, Qt::QueuedConnection);
}

KalventoApp::~KalventoApp()
{
    StopGameThread();
    delete pWin;  // keeps the window's place
    pWin = nullptr;
    settings.reset();  // waits, for a bounded time, for the choices still being written
    delete pGame;
    pGame = nullptr;
    ReleasePictures();
    quitSignals.reset();
}

void KalventoApp::ReadyToRun()
{
    if (!bInitOK)
        return;  // a quit request is already waiting

    pWin = new KalventoWin(*pGame, *settings, HooksOf(*this));
    if (!pWin->pView) {
        // Like the other failed starts, but the window already exists: it
        // goes first, so the alert has nothing unusable behind it.
        delete pWin;
        pWin = nullptr;
        bInitOK = false;
        ShowAlert("Error", "No OpenGL available\n Kalvento could not get an OpenGL context to draw in.", "Oh crap...");
        PostQuitRequest();
        return;
    }
    pWin->show();
    EndAtOnceWhenDisplayIsLost();  // after the GL driver has registered its exit handlers, so ours runs first

    KalventoGame& game = *pGame;
    KalventoView& view = *pWin->pView;
    thGame = SpawnThread("gameThread", [&game, &view] { gameThread(game, view); });
    if (!thGame.joinable())
        ReportNoGameThread();
}

void KalventoApp::ReportNoGameThread()
{
    // Like the start-up checks: the game cannot run, so say so and quit.
    // SpawnThread has said why on standard error.
    ShowAlert("Error", "Could not start the game thread.", "Oh crap...");
    PostQuitRequest();
}

void KalventoApp::StopGameThread()
{
    // The game thread may be waiting for an alert it asked this thread to
    // show, and this thread is about to wait for it: from here on such an
    // alert returns at once, also one already waiting, so the join below
    // cannot wait for a thread that waits for it.
    BeginShutdown();
    if (!thGame.joinable())
        return;
    // An end for good: a thread that has not reached its loop yet, whose
    // start would clear a plain stop request, ends too.
    pGame->RequestExit();
    thGame.join();
}
