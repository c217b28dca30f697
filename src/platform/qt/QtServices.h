// The Qt implementations of the alert and quit-request services of
// Platform.h. The shell installs them once the QApplication exists; until
// then (and in tests that install recorders) Platform.cpp's defaults apply.
#pragma once

class QWidget;

/// Main thread, before the QApplication is made (it warns while it starts).
/// Qt's own messages, from any thread, are written through the console from
/// then on, so that a stalled standard error holds up no thread that warns.
void RouteQtMessagesToConsole();

/// GUI thread, after the QApplication exists. Installs the alert and quit
/// handlers. An alert is a modal QMessageBox (title, plain text, one button)
/// shown on the GUI thread; a caller on another thread waits for it. With
/// KALVENTO_AUTOMATION=1 in the environment (read here) alerts are not shown
/// but printed to standard output as one line
/// "ALERT <title> | <text> | <button>" and return at once. A quit request is
/// queued and ends the main event loop, also when posted before it runs.
void InstallQtServices();

/// GUI thread. Alerts shown from now on while `window` is on screen are
/// modal over it: tied to it as their parent and centred on it. Without such
/// a window (none given, hidden, or deleted since) they sit in the middle of
/// the screen.
void SetAlertWindow(QWidget* window);

/// GUI thread, before the game thread is joined. From now on alerts return
/// at once and go to standard error, and a caller waiting for its alert on
/// another thread is let go, so that no thread blocks on a GUI thread that
/// is itself waiting for it. Boxes open on the GUI thread are closed, so a
/// quit request held back by them goes through.
void BeginShutdown();
