// The Qt platform tests share one QApplication, as the game does. The window
// system scale is doubled so that every position and size in the tests must
// come out in device pixels, not in logical ones.
#include "support/PinnedFonts.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_SCALE_FACTOR", "2");
    if (!PinTestFonts())  // the alerts' boxes are sized by their text
        return 1;
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
