// KalventoApp: the order of start-up, the start of the window and the game
// thread, and shutdown. The catalogue, the pictures and the report live in
// KalventoAppCatalogue.cpp, KalventoAppPictures.cpp and KalventoAppReport.cpp.
#include "app/KalventoApp.h"

#include "app/QuitSignals.h"
#include "game/KalventoGame.h"
#include "platform/Platform.h"
#include "platform/QtServices.h"
#include "view/KalventoView.h"
#include "win/KalventoWin.h"

#include <chrono>
#include <cstdio>

KalventoApp::KalventoApp(int& argc, char** argv)
    : QApplication(argc, argv)
{
    setApplicationName("Kalvento");
    // The one choice remembered between runs is kept under these two names.
    if (organizationName().isEmpty())
        setOrganizationName("Quillmoth");
    setDesktopFileName(KALVENTO_APP_ID);
    InstallQtServices();
    quitSignals = std::make_unique<QuitSignals>();

    bInitOK = true;
    FindExecutableFolder();
    if (!LoadTilesets()) {
        bInitOK = false;
        ShowAlert("Error",
                  "No tilesets found\n Please download some tilesets and put them in the Kalvento folder.",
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
    delete pWin;
    pWin = nullptr;
    delete pGame;
    pGame = nullptr;
    ReleasePictures();
    quitSignals.reset();
}

void KalventoApp::ReadyToRun()
{
    if (!bInitOK)
        return;  // a quit request is already waiting

    pWin = new KalventoWin(*this);
    if (!pWin->pView) {
        fputs("Kalvento: could not create an OpenGL context for the window.\n", stderr);
        PostQuitRequest();
        return;
    }
    pWin->show();

    KalventoGame& game = *pGame;
    KalventoView& view = *pWin->pView;
    thGame = SpawnThread("gameThread", [this, &game, &view] {
        gameThread(game, view);
        gameThreadDone = true;
    });
}

void KalventoApp::StopGameThread()
{
    // From here on an alert asked for by the game thread returns at once, so
    // that it cannot wait for a GUI thread that is waiting for it.
    BeginShutdown();
    if (!thGame.joinable())
        return;

    // Run clears bStop when it starts, so a stop asked for before the loop
    // began would be lost: ask again until the thread has ended. Meanwhile
    // serve queued calls (an alert the game thread is waiting for) so that
    // it can reach the end of its pass.
    using namespace std::chrono_literals;
    while (!gameThreadDone) {
        pGame->RequestStop();
        processEvents(QEventLoop::ExcludeUserInputEvents);
        std::this_thread::sleep_for(1ms);
    }
    // The events served above may have run a close that joined it already.
    if (thGame.joinable())
        thGame.join();
}
