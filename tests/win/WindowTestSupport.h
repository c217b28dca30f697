// What the tests of the real window share: the game the windows play,
// serving events until a condition holds, a shown main window with the
// embedded window its GL view draws in, and settings of one test's own.
#pragma once

#include "TempFolder.h"

#include <QVariant>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

class KalventoGame;
class KalventoWin;
class QWindow;
class SettingsStore;

/// The one game object of the test program, as the application has one.
KalventoGame& Game();

/// GUI thread. Serves events until `done` holds or `deadline` has passed;
/// returns whether it held. Generous by default: a loaded two-core machine
/// may take seconds for what takes milliseconds here.
bool ServeUntil(const std::function<bool()>& done, std::chrono::seconds deadline = std::chrono::seconds(30));

/// GUI thread. A new main window, shown and exposed, on Game() and the
/// settings of the TestSettings that lives now, with the Tileset menu made
/// from the catalogue as the application makes it. No game thread runs, so
/// there is none to stop when the window is closed.
std::unique_ptr<KalventoWin> ShowWindow();

/// The embedded window the view of `win` draws in, or null.
QWindow* GLWindowOf(const KalventoWin& win);

/// Settings for one test, as at a first start: while this lives, the
/// windows keep their choices in a file of a folder of the test's own (one
/// store at a time, as in the game). GUI thread.
class TestSettings {
public:
    TestSettings();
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
    /// The store the windows keep their choices in.
    SettingsStore& Store() const { return *store; }

private:
    void Open();

    TempFolder folder;
    std::string file;
    int files = 0;
    std::unique_ptr<SettingsStore> store;
};
