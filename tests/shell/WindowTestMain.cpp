// The window tests run inside the game's own application object. Started
// from the test's folder, which holds no tilesets or pictures, it fails its
// start-up checks (alerts printed, not shown) and ends its first event loop
// at once, as the game does; each test then builds the window it needs.
#include "app/KalventoApp.h"
#include "support/PinnedFonts.h"

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    setenv("KALVENTO_AUTOMATION", "1", 1);
    if (!PinTestFonts())  // the menu bar's width follows its font
        return 1;
    testing::InitGoogleTest(&argc, argv);
    KalventoApp app(argc, argv);
    app.exec();  // the failed start: its quit requests end the loop
    return RUN_ALL_TESTS();
}
