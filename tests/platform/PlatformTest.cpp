// The windowless platform services: named threads, the executable's folder,
// the player's tileset folder, folder listing, and alerts and quit requests
// reaching installed handlers.
#include "Platform.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <pthread.h>
#include <pwd.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

// Runs each platform service against the real system and restores the process-wide state it
// changes: the default thread attributes, the environment variables and the installed handlers.
// The folder functions share one contract, a true result with the path in the caller's buffer or
// false with an empty string, so their tests check both. Folder listing works on a small temporary
// tree, and the handler test calls from two threads, one after the other.
TEST(SpawnThread, NamesTheThreadBeforeItsEntryRuns)
{
    struct Case {
        const char* name;
        const char* expected;
    };
    const Case cases[] = {
        {"gameThread", "gameThread"}, {"a-name-longer-than-fifteen", "a-name-longer-t"},  // the kernel keeps 15
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        char seen[32] = "";
        // The entry reads its own name as its first act, so a name set only after the start could
        // be missed. The join below makes seen ready to compare.
        std::thread thread = SpawnThread(c.name, [&] { pthread_getname_np(pthread_self(), seen, sizeof seen); });
        thread.join();
        EXPECT_STREQ(seen, c.expected);
    }
}

TEST(SpawnThread, ReportsAThreadTheSystemWillNotStartInsteadOfThrowing)
{
    FlushConsole();  // the console's own thread is running before threads run out
    // No thread can be given a stack of a terabyte: every start now fails.
    pthread_attr_t saved;
    ASSERT_EQ(pthread_getattr_default_np(&saved), 0);
    pthread_attr_t huge;
    pthread_attr_init(&huge);
    pthread_attr_setstacksize(&huge, size_t{1} << 40);
    // This default holds for the whole process, so it is put back right after the attempt, before
    // any check can leave the test.
    ASSERT_EQ(pthread_setattr_default_np(&huge), 0);

    testing::internal::CaptureStderr();
    bool ran = false;
    std::thread thread;
    bool threw = false;
    try {
        thread = SpawnThread("gameThread", [&] { ran = true; });
    } catch (...) {
        threw = true;
    }
    pthread_setattr_default_np(&saved);
    pthread_attr_destroy(&huge);
    pthread_attr_destroy(&saved);
    // Destroying a std::thread that is still joinable ends the process, so a thread that did start
    // is joined and the checks below can report it.
    if (thread.joinable())
        thread.join();
    // Console lines are written by another thread; flushing first gets the message into the
    // capture before it ends.
    FlushConsole();
    const std::string errors = testing::internal::GetCapturedStderr();

    EXPECT_FALSE(threw);
    EXPECT_FALSE(thread.joinable());
    EXPECT_FALSE(ran);
    EXPECT_NE(errors.find("Kalvento: could not start the thread gameThread: "), std::string::npos) << errors;
}

TEST(ExecutableFolder, NamesThisTestsFolderWithATrailingSlash)
{
    char folder[256];
    ASSERT_TRUE(ExecutableFolder(folder, sizeof folder));
    const std::string path = folder;
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.back(), '/');
    // Both sides are resolved, so a build folder reached through a symbolic link still compares
    // equal.
    EXPECT_EQ(fs::canonical(path), fs::canonical(TEST_BINARY_DIR));

    char tooSmall[4];
    EXPECT_FALSE(ExecutableFolder(tooSmall, sizeof tooSmall));
    EXPECT_STREQ(tooSmall, "");
}

/// Sets (or, given null, unsets) an environment variable for one scope.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value)
        : name(name)
    {
        // The old value is copied before the change, because setenv may invalidate the pointer
        // that getenv returned.
        if (const char* old = getenv(name))
            saved = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    // An empty saved means the variable did not exist, so it is removed again; one that was set to
    // an empty string gets that string back.
    ~ScopedVariable() { saved ? setenv(name, saved->c_str(), 1) : unsetenv(name); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    // Only the pointer is kept, so the name must outlive this object, as a literal does.
    const char* name;
    std::optional<std::string> saved;
};

TEST(PlayerTilesetFolder, FollowsTheXdgDataHomeRules)
{
    const passwd* user = getpwuid(getuid());
    ASSERT_NE(user, nullptr);
    const std::string fromDatabase = std::string(user->pw_dir) + "/.local/share/kalvento/tilesets/";
    // The 241 characters fit a 256-byte buffer by themselves, but "/kalvento/tilesets/" adds 19,
    // and 260 do not. The case expects a refusal even though HOME is usable.
    const std::string tooLong = "/" + std::string(240, 'd');
    const struct {
        const char* what;
        const char* dataHome;  // null: unset
        const char* home;      // null: unset
        std::string expected;  // empty: none
    } cases[] = {
        {"XDG_DATA_HOME", "/data", "/home/p", "/data/kalvento/tilesets/"},
        {"with a trailing slash", "/data//", "/home/p", "/data/kalvento/tilesets/"},
        {"a relative one is ignored", "data", "/home/p", "/home/p/.local/share/kalvento/tilesets/"},
        {"an empty one is ignored", "", "/home/p/", "/home/p/.local/share/kalvento/tilesets/"},
        {"unset", nullptr, "/home/p", "/home/p/.local/share/kalvento/tilesets/"},
        {"no HOME either", nullptr, nullptr, fromDatabase},
        {"a relative HOME", nullptr, "p", fromDatabase},
        {"too long for 256 bytes", tooLong.c_str(), "/home/p", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScopedVariable dataHome("XDG_DATA_HOME", c.dataHome);
        ScopedVariable home("HOME", c.home);
        char folder[256] = "junk";
        EXPECT_EQ(PlayerTilesetFolder(folder, sizeof folder), !c.expected.empty());
        EXPECT_EQ(std::string(folder), c.expected);
    }
}

class ListFolderTest : public testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : {"Kanji.ts", "TileBack.rgb", "notes"})
            std::ofstream(folder / name) << "x";
        fs::create_directory(folder / "sub");
    }

    TempFolder temp;
    const fs::path& folder = temp.Folder();
};

TEST_F(ListFolderTest, VisitsEveryEntryOnce)
{
    std::vector<std::string> seen;
    EXPECT_TRUE(ListFolder(folder.c_str(), [&](const char* leaf) {
        seen.push_back(leaf);
        return true;
    }));
    // Listing order is not fixed, so the names are compared sorted. A multiset keeps duplicates,
    // so an entry visited twice fails, as would "." or "..".
    const std::multiset<std::string> entries(seen.begin(), seen.end());
    EXPECT_EQ(entries, (std::multiset<std::string>{"Kanji.ts", "TileBack.rgb", "notes", "sub"}));
}

TEST_F(ListFolderTest, StopsWhenTheVisitorSaysSoAndReportsAMissingFolder)
{
    int visits = 0;
    // The first visit gives 1 < 2 and goes on, the second gives 2 < 2 and stops with two of the
    // four entries unvisited. Stopping early still returns true.
    EXPECT_TRUE(ListFolder(folder.c_str(), [&](const char*) { return ++visits < 2; }));
    EXPECT_EQ(visits, 2);

    EXPECT_FALSE(ListFolder((folder / "missing").c_str(), [](const char*) { return true; }));
}

TEST(AlertAndQuit, ReachTheInstalledHandlersFromAnyThread)
{
    // Needs no lock: the first alert is finished before the other thread starts, and that thread
    // is joined before the list is read.
    std::vector<std::string> alerts;  // the handler runs on the caller's thread
    std::atomic<int> quits{0};
    SetAlertHandler([&](const char* title, const char* text, const char* button) {
        alerts.push_back(std::string(title) + "|" + text + "|" + button);
    });
    SetQuitHandler([&] { ++quits; });

    ShowAlert("Error", "Could not find TileBack.rgb", "Oh crap...");
    PostQuitRequest();
    std::thread other([] {
        ShowAlert("KalvoMark", "42 fps", "OK");
        PostQuitRequest();
    });
    other.join();

    // Both handlers refer to locals of this test, so they are removed before those locals go.
    SetAlertHandler(nullptr);
    SetQuitHandler(nullptr);
    EXPECT_EQ(alerts,
              (std::vector<std::string>{"Error|Could not find TileBack.rgb|Oh crap...", "KalvoMark|42 fps|OK"}));
    EXPECT_EQ(quits, 2);
}
