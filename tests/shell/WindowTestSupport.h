// What the tests of the real window share: the game's application object,
// serving its events until a condition holds, a shown main window with the
// embedded window its GL view draws in, and settings of one test's own.
#pragma once

#include "TempFolder.h"

#include <QVariant>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

class KalventoApp;
class KalventoWin;
class QWindow;

/// The application object of the test program (WindowTestMain.cpp).
KalventoApp& App();

/// GUI thread. Serves events until `done` holds or `deadline` has passed;
/// returns whether it held. Generous by default: a loaded two-core machine
/// may take seconds for what takes milliseconds here.
bool ServeUntil(const std::function<bool()>& done, std::chrono::seconds deadline = std::chrono::seconds(30));

/// GUI thread. A new main window, shown and exposed.
std::unique_ptr<KalventoWin> ShowWindow();

/// The embedded window the view of `win` draws in, or null.
QWindow* GLWindowOf(const KalventoWin& win);

/// The application's settings for one test, as at a first start: while this
/// lives, the application keeps its choices in a file of a folder of the
/// test's own (one store at a time, as in the game). GUI thread.
class TestSettings {
public:
    TestSettings() { Use(""); }
    /// Every choice written (the place of the test's last window too)
    /// before the folder goes.
    ~TestSettings();
    TestSettings(const TestSettings&) = delete;
    TestSettings& operator=(const TestSettings&) = delete;

    /// From now on the choices are kept in a new file holding `contents`
    /// (an INI text; empty: no file yet).
    void Use(const std::string& contents);
    /// A next run: the choices written so far, read afresh from the file.
    void Reopen();
    /// What the file holds under `key` once every choice is written.
    QVariant Kept(const char* key) const;

private:
    TempFolder folder;
    std::string file;
    int files = 0;
};
