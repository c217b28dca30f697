// What the tests of the real window share: the game's application object,
// serving its events until a condition holds, and a shown main window with
// the embedded window its GL view draws in.
#pragma once

#include <chrono>
#include <functional>
#include <memory>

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
