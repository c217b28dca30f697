// The real window's test helpers: polling with a deadline, never a fixed wait.
#include "WindowTestSupport.h"

#include "app/KalventoApp.h"
#include "settings/SettingsStore.h"
#include "win/KalventoWin.h"

#include <QGuiApplication>
#include <QSettings>
#include <QWindow>

#include <gtest/gtest.h>

#include <thread>

// Serves the real application's events in short rounds until a condition holds, and swaps its
// settings store for one on a test's own file. ShowWindow waits through ServeUntil; TestSettings
// works on the one store in App().settings and drops the old store before it makes the next. The
// cast here is unchecked, so the program's application object must be a KalventoApp.
KalventoApp& App()
{
    return *static_cast<KalventoApp*>(qApp);
}

bool ServeUntil(const std::function<bool()>& done, std::chrono::seconds deadline)
{
    const auto end = std::chrono::steady_clock::now() + deadline;
    // Asked before the clock, so a condition that already holds succeeds without any event being
    // served.
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // processEvents returns at once when nothing is pending; the pause keeps the loop from
        // spinning.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

std::unique_ptr<KalventoWin> ShowWindow()
{
    auto win = std::make_unique<KalventoWin>(App());
    win->show();
    ServeUntil([&] { return win->windowHandle() && win->windowHandle()->isExposed(); });
    return win;
}

QWindow* GLWindowOf(const KalventoWin& win)
{
    for (QWindow* window : QGuiApplication::allWindows())
        if (!window->isTopLevel() && window->surfaceType() == QSurface::OpenGLSurface
            && window->parent() == win.windowHandle())
            return window;
    return nullptr;
}

TestSettings::~TestSettings()
{
    // Runs before the members are destroyed, so the folder still exists while the store writes.
    App().settings.reset();
}

void TestSettings::Use(const std::string& contents)
{
    file = folder.Path() + "settings-" + std::to_string(++files) + ".conf";
    if (!contents.empty())
        folder.Write(file.substr(folder.Path().size()), contents);
    App().settings.reset();  // writes what it still holds first
    App().settings = std::make_unique<SettingsStore>(QString::fromStdString(file));
}

void TestSettings::Reopen()
{
    // Closed before the new store opens, so that the file holds the last choices when it is read.
    App().settings.reset();
    App().settings = std::make_unique<SettingsStore>(QString::fromStdString(file));
}

QVariant TestSettings::Kept(const char* key) const
{
    EXPECT_TRUE(App().settings->WaitUntilWritten(30000)) << "the choices were not written within 30 s";
    return QSettings(QString::fromStdString(file), QSettings::IniFormat).value(key);
}
