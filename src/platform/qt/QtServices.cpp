// QtServices: alerts as QMessageBox on the GUI thread (or printed lines for
// automation), and quit requests that survive the alerts' nested event loops.
#include "QtServices.h"

#include "CentredMessageBox.h"
#include "DisplayLoss.h"
#include "Platform.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPointer>
#include <QThread>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

std::atomic<bool> printAlerts{false};  // set by InstallQtServices, read by any caller

// Guards `shuttingDown` and every waiting caller's `done`, so that
// BeginShutdown cannot slip between a caller's check and its wait.
std::mutex alertLock;
std::condition_variable alertFinished;
bool shuttingDown = false;

// GUI thread only. A quit request handled inside an alert's nested event loop
// before the main loop runs is dropped by Qt (start-up shows its alerts after
// posting the quit), so it is kept until the last alert has gone.
int alertsShowing = 0;
bool quitWaiting = false;
std::vector<QMessageBox*> openBoxes;  // GUI thread only; closed by BeginShutdown
QPointer<QWidget> alertWindow;        // GUI thread only; null once the window has gone

struct PendingAlert {
    std::string title;
    std::string text;
    std::string button;
    bool done = false;  // under alertLock
};

std::string OneLine(const char* text)
{
    std::string line;
    for (const char* c = text; *c; ++c) {
        if (*c == '\n')
            line += "\\n";
        else
            line += *c;
    }
    return line;
}

void PrintAlertLine(const char* title, const char* text, const char* button)
{
    PrintToConsole(ConsoleStream::Output,
                   {"ALERT ", OneLine(title), " | ", OneLine(text), " | ", OneLine(button), "\n"});
}

void PrintToStandardError(const char* title, const char* text, const char* button)
{
    PrintToConsole(ConsoleStream::Errors, {title, ": ", text, " [", button, "]\n"});
}

void DeliverQuit();

void PostQuitToLoop()
{
    if (qApp)  // once the application has gone there is no loop left to end
        QMetaObject::invokeMethod(qApp, DeliverQuit, Qt::QueuedConnection);
}

// GUI thread, from the event queue.
void DeliverQuit()
{
    if (alertsShowing > 0) {
        quitWaiting = true;
        return;
    }
    QCoreApplication::quit();
}

// GUI thread. Runs the modal box to the end.
void RunMessageBox(const char* title, const char* text, const char* button)
{
    // A parent makes the box the window's transient, which window managers
    // keep above it, and the box centres itself on its parent when shown.
    QWidget* parent = alertWindow && alertWindow->isVisible() ? alertWindow.data() : nullptr;
    CentredMessageBox box(parent);
    box.setWindowTitle(QString::fromUtf8(title));
    box.setTextFormat(Qt::PlainText);  // names are shown literally, never as markup
    box.setText(QString::fromUtf8(text));
    box.addButton(QString::fromUtf8(button), QMessageBox::AcceptRole);
    box.setWindowModality(Qt::ApplicationModal);

    ++alertsShowing;
    openBoxes.push_back(&box);
    box.exec();
    std::erase(openBoxes, &box);
    --alertsShowing;
    if (alertsShowing == 0 && quitWaiting) {
        quitWaiting = false;
        PostQuitToLoop();
    }
}

// Another thread: the box is shown on the GUI thread while this one waits.
void ShowFromOtherThread(const char* title, const char* text, const char* button)
{
    auto alert = std::make_shared<PendingAlert>();
    alert->title = title;
    alert->text = text;
    alert->button = button;

    // Held from the shutdown check to the wait, so that BeginShutdown either
    // comes first (we leave at once) or wakes us.
    std::unique_lock lock(alertLock);
    if (shuttingDown) {
        lock.unlock();
        PrintToStandardError(title, text, button);
        return;
    }
    QMetaObject::invokeMethod(
        qApp,
        [alert] {
            {
                // The caller may have been let go by BeginShutdown meanwhile.
                std::lock_guard guard(alertLock);
                if (shuttingDown)
                    return;  // the caller has been let go and has printed it
            }
            RunMessageBox(alert->title.c_str(), alert->text.c_str(), alert->button.c_str());
            {
                // The waiting caller reads `done` under the same lock.
                std::lock_guard guard(alertLock);
                alert->done = true;
            }
            alertFinished.notify_all();
        },
        Qt::QueuedConnection);
    alertFinished.wait(lock, [&] { return alert->done || shuttingDown; });
    const bool shown = alert->done;
    lock.unlock();
    if (!shown)
        PrintToStandardError(title, text, button);
}

void ShowQtAlert(const char* title, const char* text, const char* button)
{
    if (printAlerts) {
        PrintAlertLine(title, text, button);
        return;
    }
    if (!qApp) {  // the application has gone: nobody could see the box
        PrintToStandardError(title, text, button);
        return;
    }
    if (QThread::currentThread() != qApp->thread()) {
        ShowFromOtherThread(title, text, button);
        return;
    }
    {
        std::lock_guard guard(alertLock);  // shuttingDown is also set by BeginShutdown's thread
        if (shuttingDown) {
            PrintToStandardError(title, text, button);
            return;
        }
    }
    RunMessageBox(title, text, button);
}

// Qt's own warnings go the console's way too, so that a stalled standard
// error cannot hold up the thread that warns. A fatal message is written
// before Qt ends the program.
void PrintQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // Qt's warning about a broken display connection is followed by exit():
    // end here instead, before any exit handler runs.
    if (type == QtWarningMsg || type == QtCriticalMsg)
        EndAtOnceIfDisplayIsLost();
    const QByteArray line = qFormatLogMessage(type, context, message).toLocal8Bit();
    PrintToConsole(ConsoleStream::Errors, {std::string_view(line.constData(), size_t(line.size())), "\n"});
    if (type == QtFatalMsg)
        FlushConsole();
}

}  // namespace

void RouteQtMessagesToConsole()
{
    qInstallMessageHandler(PrintQtMessage);
}

void InstallQtServices()
{
    printAlerts = qEnvironmentVariable("KALVENTO_AUTOMATION") == QLatin1String("1");
    {
        std::lock_guard guard(alertLock);  // a test may install again after a shutdown
        shuttingDown = false;
    }
    SetAlertHandler(ShowQtAlert);
    SetQuitHandler(PostQuitToLoop);
}

void SetAlertWindow(QWidget* window)
{
    alertWindow = window;
}

void BeginShutdown()
{
    {
        std::lock_guard guard(alertLock);
        shuttingDown = true;
    }
    alertFinished.notify_all();
    // A box still open would hold the quit back until someone pressed its
    // button; a program asked to end (a signal, say) must not wait for that.
    if (qApp && QThread::currentThread() == qApp->thread()) {
        for (QMessageBox* box : openBoxes)
            box->done(0);
    }
}
