// The window tests run inside the game's own application object. Started
// from the test's folder, which holds no tilesets or pictures, it fails its
// start-up checks (alerts printed, not shown) and ends its first event loop
// at once, as the game does; each test then builds the window it needs. The
// application's settings live in a private folder, removed at the end.
#include "app/KalventoApp.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    setenv("KALVENTO_AUTOMATION", "1", 1);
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
