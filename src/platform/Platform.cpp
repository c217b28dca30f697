// The platform services that need no windowing system: clock, threads, the
// executable's folder, the player's tileset folder, folder listing, and the
// dispatch of alerts and quit requests to whatever implementation the shell
// or a test has installed.
#include "Platform.h"

#include "BoundedString.h"

#include <array>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <mutex>
#include <pthread.h>
#include <pwd.h>
#include <string>
#include <system_error>
#include <unistd.h>

int64_t real_time_clock_usecs()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

void PrepareStandardStreams()
{
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        // The lowest free descriptor is taken, which is this one: those
        // below it are open by now.
        const int opened = open("/dev/null", O_RDWR);
        if (opened >= 0 && opened != fd)
            close(opened);
    }
    signal(SIGPIPE, SIG_IGN);
}

bool SleepUntil(int64_t deadline, std::stop_token stop)
{
    // Nothing but a stop request is ever waited for here; the condition
    // variable only lets that request cut the sleep short.
    std::mutex sleepLock;
    std::condition_variable_any wakeUp;
    std::unique_lock lock(sleepLock);
    const std::chrono::steady_clock::time_point until{std::chrono::microseconds(deadline)};
    wakeUp.wait_until(lock, stop, until, [] { return false; });
    return !stop.stop_requested();
}

std::thread SpawnThread(const char* name, std::function<void()> entry)
{
    // The kernel keeps 15 characters and the NUL, and refuses longer names.
    // The thread names itself before its entry runs, so nothing it does is
    // ever seen under the old name.
    std::array<char, 16> shortName{};
    snprintf(shortName.data(), shortName.size(), "%s", name);
    try {
        return std::thread([shortName, entry = std::move(entry)] {
            pthread_setname_np(pthread_self(), shortName.data());
            entry();
        });
    } catch (const std::system_error& failure) {
        PrintToConsole(ConsoleStream::Errors,
                       {"Kalvento: could not start the thread ", shortName.data(), ": ", failure.what(), "\n"});
        return {};
    }
}

namespace {

// The handlers are installed once at start-up and may be replaced by tests;
// the mutex keeps a replacement from racing a call on another thread.
std::mutex handlerLock;
AlertHandler alertHandler;
QuitHandler quitHandler;

}  // namespace

void SetAlertHandler(AlertHandler handler)
{
    std::lock_guard guard(handlerLock);
    alertHandler = std::move(handler);
}

void SetQuitHandler(QuitHandler handler)
{
    std::lock_guard guard(handlerLock);
    quitHandler = std::move(handler);
}

void ShowAlert(const char* title, const char* text, const char* button)
{
    AlertHandler handler;
    {
        std::lock_guard guard(handlerLock);
        handler = alertHandler;
    }
    if (handler)
        handler(title, text, button);
    else
        PrintToConsole(ConsoleStream::Errors, {title, ": ", text, " [", button, "]\n"});
}

void PostQuitRequest()
{
    QuitHandler handler;
    {
        std::lock_guard guard(handlerLock);
        handler = quitHandler;
    }
    if (handler)
        handler();
}

bool ExecutableFolder(char* out, size_t cap)
{
    char path[PATH_MAX];
    const ssize_t len = readlink("/proc/self/exe", path, sizeof path - 1);
    if (len <= 0) {
        if (cap > 0)
            out[0] = '\0';
        return false;
    }
    path[len] = '\0';
    char* slash = strrchr(path, '/');
    if (!slash) {
        if (cap > 0)
            out[0] = '\0';
        return false;
    }
    slash[1] = '\0';  // keep the '/': every file path is the folder plus a name
    return CopyBounded(out, cap, path);
}

namespace {

/// The home folder: $HOME when it is absolute, else the password database's
/// entry for the user. Empty when neither is known.
std::string HomeFolder()
{
    const char* home = getenv("HOME");
    if (home && home[0] == '/')
        return home;
    passwd entry{};
    passwd* found = nullptr;
    std::array<char, 4096> strings{};
    if (getpwuid_r(getuid(), &entry, strings.data(), strings.size(), &found) == 0 && found && found->pw_dir &&
        found->pw_dir[0] == '/')
        return found->pw_dir;
    return {};
}

/// `path` less its trailing slashes, so that "/data/" and "/data" give one
/// spelling; "/" gives "", to which "/name" is then appended.
std::string WithoutTrailingSlashes(std::string path)
{
    while (!path.empty() && path.back() == '/')
        path.pop_back();
    return path;
}

}  // namespace

bool PlayerTilesetFolder(char* out, size_t cap)
{
    // The XDG base directory rules: a relative XDG_DATA_HOME is ignored.
    const char* dataHome = getenv("XDG_DATA_HOME");
    const bool dataHomeGiven = dataHome && dataHome[0] == '/';
    const std::string home = dataHomeGiven ? std::string() : HomeFolder();
    if (!dataHomeGiven && home.empty()) {
        if (cap > 0)
            out[0] = '\0';
        return false;
    }
    const std::string base =
        dataHomeGiven ? WithoutTrailingSlashes(dataHome) : WithoutTrailingSlashes(home) + "/.local/share";
    return CopyBounded(out, cap, (base + "/kalvento/tilesets/").c_str());
}

bool ListFolder(const char* path, const std::function<bool(const char* leaf)>& visit)
{
    DIR* folder = opendir(path);
    if (!folder)
        return false;
    while (const dirent* entry = readdir(folder)) {
        // "." and ".." are links to the folder itself and its parent, not
        // entries of it.
        if (strcmp(entry->d_name, ".") == 0 || strcmp(entry->d_name, "..") == 0)
            continue;
        if (!visit(entry->d_name))
            break;
    }
    closedir(folder);
    return true;
}
