// The window tests run inside the game's own application object. Started
// from the test's folder, which holds no tilesets or pictures, and with no
// tilesets of the player's own (the runner's data folder is empty), it fails
// its start-up checks (alerts printed, not shown) and ends its first event
// loop at once, as the game does; each test then builds the window it needs.
// The application's settings live in the runner's private folder.
#include "app/KalventoApp.h"
#include "support/PrivateRun.h"

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    if (!RunPrivately(argv))  // the menu bar's width follows its font
        return 1;
    setenv("KALVENTO_AUTOMATION", "1", 1);
    testing::InitGoogleTest(&argc, argv);
    int status;
    {
        KalventoApp app(argc, argv);
        app.exec();  // the failed start: its quit requests end the loop
        status = RUN_ALL_TESTS();
    }
    return status;
}
