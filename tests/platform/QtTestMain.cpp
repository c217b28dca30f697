// The Qt platform tests share one QApplication, as the game does. The window
// system scale is doubled so that every position and size in the tests must
// come out in device pixels, not in logical ones.
#include "PrivateRun.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (!RunPrivately(argv))  // the alerts' boxes are sized by their text
        return 1;
    qputenv("QT_SCALE_FACTOR", "2");
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
