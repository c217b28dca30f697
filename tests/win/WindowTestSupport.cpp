// The real window's test helpers: polling with a deadline, never a fixed wait.
#include "WindowTestSupport.h"

#include "KalventoGame.h"
#include "KalventoWin.h"
#include "SettingsStore.h"
#include "TilesetMenu.h"

#include <QGuiApplication>
#include <QSettings>
#include <QWindow>

#include <gtest/gtest.h>

#include <thread>

namespace {

// Gives a window test its settings, its window and a way to wait for it. TestSettings opens a
// store on a file of its own and publishes itself through currentSettings; ShowWindow takes the
// store from there, so a TestSettings must be constructed first. ServeUntil runs the Qt events
// that showing the window depends on.
const TestSettings* currentSettings = nullptr;  // GUI thread

}  // namespace

KalventoGame& Game()
{
    static KalventoGame game;
    return game;
}

bool ServeUntil(const std::function<bool()>& done, std::chrono::seconds deadline)
{
    const auto end = std::chrono::steady_clock::now() + deadline;
    // A condition that already holds returns true before the clock is read or an event served.
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

std::unique_ptr<KalventoWin> ShowWindow()
{
    EXPECT_NE(currentSettings, nullptr) << "a window test holds a TestSettings";
    KalventoWin::Hooks hooks{
        .tilesetsMenu = [](QWidget* owner) { return NewTilesetMenu(owner); },
        .tilesetChosen = [](int32_t) {},
        .stopGameThread = [] {},
        .aboutRequested = [] {},
    };
    auto win = std::make_unique<KalventoWin>(Game(), currentSettings->Store(), std::move(hooks));
    win->show();
    ServeUntil([&] { return win->windowHandle() && win->windowHandle()->isExposed(); });
    return win;
}

QWindow* GLWindowOf(const KalventoWin& win)
{
    // The list covers the whole application, so the parent test keeps out the GL view of another
    // open window.
    for (QWindow* window : QGuiApplication::allWindows())
        if (!window->isTopLevel() && window->surfaceType() == QSurface::OpenGLSurface &&
            window->parent() == win.windowHandle())
            return window;
    return nullptr;
}

TestSettings::TestSettings()
{
    Use("");
}

TestSettings::~TestSettings()
{
    store.reset();  // writes what it still holds first
    // A TestSettings opened later may have taken the pointer over, and then it must stay.
    if (currentSettings == this)
        currentSettings = nullptr;
}

void TestSettings::Use(const std::string& contents)
{
    // The constructor's Use("") takes settings-1.conf, so a test's first own call gets
    // settings-2.conf. The old store closes only in Open(), and with a new name its last write
    // cannot land on `contents`.
    file = folder.Path() + "settings-" + std::to_string(++files) + ".conf";
    if (!contents.empty())
        folder.Write(file.substr(folder.Path().size()), contents);
    Open();
}

void TestSettings::Reopen()
{
    Open();
}

void TestSettings::Open()
{
    store.reset();  // writes what it still holds first
    store = std::make_unique<SettingsStore>(QString::fromStdString(file));
    currentSettings = this;
}

QVariant TestSettings::Kept(const char* key) const
{
    // The store may still hold choices the file lacks, hence the wait before reading.
    EXPECT_TRUE(store->WaitUntilWritten(30000)) << "the choices were not written within 30 s";
    return QSettings(QString::fromStdString(file), QSettings::IniFormat).value(key);
}
