// Turns SIGTERM, SIGINT and SIGHUP into the program's ordinary quit request, so that
// being asked to end from outside stops and joins the game thread like
// closing the window does. A signal handler may only write to a pipe; the
// GUI thread watches the other end.
#pragma once

#include <QObject>

class QSocketNotifier;

class QuitSignals : public QObject {
public:
    /// GUI thread, once the QApplication exists. Installs the handlers; each
    /// signal then posts one quit request from the event loop.
    QuitSignals();
    /// GUI thread. From then on the signals are ignored, as the program is
    /// ending anyway; the pipe is left to the end of the process.
    ~QuitSignals() override;

private:
    static void OnSignal(int signalNumber);
    void Drain();

    int pipeEnds[2] = {-1, -1};  // [0] read by the GUI thread, [1] written by the handler
    QSocketNotifier* notifier = nullptr;
};
