// The window tests run without the game's application: a plain
// QApplication with the game's Qt services, alerts printed rather than shown
// (KALVENTO_AUTOMATION), and no tilesets or pictures, as after a start that
// found none; each test builds the window it needs on the test program's
// game and settings of its own. The settings live in the runner's private
// folder.
#include "PrivateRun.h"
#include "QtServices.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    if (!RunPrivately(argv))  // the menu bar's width follows its font
        return 1;
    setenv("KALVENTO_AUTOMATION", "1", 1);
    testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    InstallQtServices();
    return RUN_ALL_TESTS();
}
