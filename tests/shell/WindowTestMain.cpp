// The window tests run inside the game's own application object. Started
// from the test's folder, which holds no tilesets or pictures, and with no
// folder of the player's own, it fails its start-up checks (alerts printed,
// not shown) and ends its first event loop at once, as the game does; each
// test then builds the window it needs. The application's settings live in
// a private folder, removed at the end.
#include "app/KalventoApp.h"
#include "support/PinnedFonts.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

int main(int argc, char** argv)
{
    setenv("KALVENTO_AUTOMATION", "1", 1);
    if (!PinTestFonts())  // the menu bar's width follows its font
        return 1;
    // No tilesets of the player's own either, whatever the user running the
    // tests keeps: a folder that does not exist.
    const std::string noData = "/tmp/kalvento-window-tests-" + std::to_string(getpid()) + "-no-data";
    setenv("XDG_DATA_HOME", noData.c_str(), 1);
    const TempFolder config;
    setenv("XDG_CONFIG_HOME", config.Path().c_str(), 1);
    testing::InitGoogleTest(&argc, argv);
    int status;
    {
        KalventoApp app(argc, argv);
        app.exec();  // the failed start: its quit requests end the loop
        status = RUN_ALL_TESTS();
    }
    return status;
}
