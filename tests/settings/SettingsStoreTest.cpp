// The settings store on real files: only values of the kinds it writes are
// read back; a stale or held lock, a file that never answers and a path that
// cannot hold a settings file cost at most a bounded wait and one line on
// standard error, and the game's thread never waits for any of them.
#include "Platform.h"
#include "SettingsStore.h"
#include "TempFolder.h"

#include <QFile>
#include <QPoint>
#include <QSettings>
#include <QSize>
#include <QSysInfo>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

// The steady clock cannot be set back, so a duration is never negative. Fractions of a second are
// kept, to compare with bounds given as milliseconds / 1000.0.
double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Everything the store said on standard error while `act` ran, once its
// writes are done or given up.
template <typename Act>
std::string ErrorsOf(Act act)
{
    // The capture starts before `act`, and the console is flushed before the text is fetched.
    // Fetched earlier, a line still on its way would be missing from the count. A store created
    // and destroyed inside `act` has its last messages included.
    testing::internal::CaptureStderr();
    act();
    FlushConsole();
    return testing::internal::GetCapturedStderr();
}

int CountLines(const std::string& text, const std::string& part)
{
    // The search resumes one character after each match, so overlapping matches count too: "aa" is
    // found twice in "aaa". The callers pass long message texts, where a match stands for one
    // printed message.
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// What the file holds under `key`, read afresh.
QVariant Stored(const std::string& file, const char* key)
{
    // A missing key gives an invalid QVariant whose toString() is empty, so a value that was never
    // written fails the caller's comparison with "true" or "false".
    return QSettings(QString::fromStdString(file), QSettings::IniFormat).value(key);
}

// A lock on `file` as another running copy of the game would hold it: this
// process, by its own name, on this host, taken just now.
void WriteLiveLock(const std::string& file)
{
    // The link leads to the full path of the running test program; only its last part goes into
    // the lock. The process id belongs to this live process, so the owner named in the lock exists
    // for as long as the test runs.
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").filename().string();
    std::ofstream(file + ".lock") << getpid() << "\n"
                                  << self << "\n"
                                  << QSysInfo::machineHostName().toStdString() << "\n";
}

}  // namespace

TEST(SettingsStore, ReadsBackOnlyValuesOfTheKindsItWrites)
{
    TempFolder folder;
    // The doubled backslashes put the escapes into the file as text, for the INI reader to
    // interpret, not as raw bytes.
    folder.Write("settings.conf", "[General]\n"
                                  "written=true\n"
                                  "writtenOff=false\n"
                                  "no=no\n"
                                  "off=off\n"
                                  "quoted=\"false\"\n"
                                  "upper=TRUE\n"
                                  "one=1\n"
                                  "yes=yes\n"
                                  "invalid=@Invalid()\n"
                                  "unknown=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\x18QString\\0)\n"
                                  "empty=\n"
                                  "count=12\n"
                                  "negative=-3\n"
                                  "exponent=1e3\n"
                                  "tooLong=1234567890123456\n"
                                  "text=6x6\n"
                                  "list=a, b\n"
                                  "size=@Size(300 200)\n"
                                  "sizeAsText=300x200\n"
                                  "point=@Point(40 50)\n");
    const SettingsStore store(QString::fromStdString(folder.Path() + "settings.conf"));

    // Only the plain word true turns a flag on. Other spellings of yes, a value that cannot be
    // decoded, an empty one and a missing key all read as off.
    const struct {
        const char* key;
        bool on;
    } flags[] = {
        {"written", true},  {"writtenOff", false}, {"no", false},    {"off", false},
        {"quoted", false},  {"upper", false},      {"one", false},   {"yes", false},
        {"invalid", false}, {"unknown", false},    {"empty", false}, {"missing", false},
    };
    for (const auto& flag : flags)
        EXPECT_EQ(store.Flag(flag.key), flag.on) << flag.key;

    EXPECT_EQ(store.Count("count"), 12);
    // The result must test false for each refused value, which tells "no count" from a number. 1e3
    // would be 1000 if read as a floating-point number, and the sixteen digits do not fit into 32
    // bits.
    for (const char* key : {"negative", "exponent", "tooLong", "text", "written", "missing"})
        EXPECT_FALSE(store.Count(key)) << key;
    EXPECT_EQ(store.Text("text"), QString("6x6"));
    // QSettings splits an unquoted value at its commas, so this one arrives as a list of two
    // strings.
    EXPECT_FALSE(store.Text("list")) << "a list is not one text";
    EXPECT_FALSE(store.Text("size"));
    EXPECT_EQ(store.Size("size"), QSize(300, 200));
    // Only the @Size(...) form is a size; text that merely looks like one is refused. The check on
    // "size" below does the same for a point, which must not be made from a size.
    EXPECT_FALSE(store.Size("sizeAsText"));
    EXPECT_EQ(store.Point("point"), QPoint(40, 50));
    EXPECT_FALSE(store.Point("size"));
}

TEST(SettingsStore, KeepsAChoiceAndWritesOnlyWhatChanged)
{
    TempFolder folder;
    const std::string file = folder.Path() + "deeper/settings.conf";  // its folder is made
    {
        // The block ends this store before the file is checked and a second store opens it, so
        // what the second one knows can only come from the disk.
        SettingsStore store(QString::fromStdString(file));
        store.Keep("ShowScore", true, "Show Score");
        store.Keep("WindowSize", QSize(300, 280), "the window's size");
        ASSERT_TRUE(store.WaitUntilWritten(30000));
    }
    EXPECT_EQ(Stored(file, "ShowScore").toString(), "true");

    // Unchanged choices are not written again: a hand edit made meanwhile
    // stays, while a changed one is written.
    SettingsStore store(QString::fromStdString(file));
    EXPECT_TRUE(store.Flag("ShowScore"));
    EXPECT_EQ(store.Size("WindowSize"), QSize(300, 280));
    // The temporary QSettings writes its change out when it is destroyed at the end of this
    // statement. The store has already read the file by then, so writing back everything it read
    // at its start would lose this key.
    QSettings(QString::fromStdString(file), QSettings::IniFormat).setValue("Edited", "by hand");
    store.Keep("WindowSize", QSize(300, 280), "the window's size");
    store.Keep("ShowScore", false, "Show Score");
    ASSERT_TRUE(store.WaitUntilWritten(30000));
    EXPECT_EQ(Stored(file, "ShowScore").toString(), "false");
    EXPECT_EQ(Stored(file, "Edited").toString(), "by hand");
}

TEST(SettingsStore, AStuckLockCostsTheGameNoWaitAndOneLinePerChoiceNotKept)
{
    // Both locks must have the same outcome, though one is not even a file. The lambda captures
    // nothing, so it converts to the plain function pointer.
    const struct {
        const char* what;
        void (*lock)(const std::string& file);
    } locks[] = {
        {"a folder in the lock's place",
         [](const std::string& file) { std::filesystem::create_directory(file + ".lock"); }},
        {"a lock held by another running copy", WriteLiveLock},
    };
    for (const auto& lock : locks) {
        SCOPED_TRACE(lock.what);
        TempFolder folder;
        const std::string file = folder.Path() + "settings.conf";
        lock.lock(file);

        double keepSeconds = 0.0;
        double exitSeconds = 0.0;
        // The store is created and destroyed inside the captured call, because the second choice
        // may be reported only during shutdown. It lives on the heap so that reset() can be timed
        // by itself.
        const std::string errors = ErrorsOf([&] {
            auto store = std::make_unique<SettingsStore>(QString::fromStdString(file));
            const Clock::time_point keep = Clock::now();
            store->Keep("SyncToDisplay", true, "Sync to Display");
            keepSeconds = SecondsSince(keep);
            // True here means that nothing is pending any more, not that the file was written: the
            // lock is still in place.
            EXPECT_TRUE(store->WaitUntilWritten(30000)) << "the write was not given up";
            // This choice is followed at once by the store's end, so its write meets the lock
            // during shutdown and falls under the exit bound.
            store->Keep("WindowPlace", QPoint(1, 2), "the window's place");
            const Clock::time_point exit = Clock::now();
            store.reset();
            exitSeconds = SecondsSince(exit);
        });

        // A wait for the lock would take its whole bound: anything shorter is none.
        EXPECT_LT(keepSeconds, SettingsStore::kLockWaitMs / 1000.0) << "the caller waited for the lock";
        EXPECT_LT(exitSeconds, SettingsStore::kExitWaitMs / 1000.0) << "shutdown waited past its bound";
        EXPECT_EQ(CountLines(errors, "Kalvento: Sync to Display could not be kept: the settings file " + file +
                                         " stayed locked (" + file + ".lock)."),
                  1)
            << errors;
        // Only the start of the line is matched; the reason given after it is left open.
        EXPECT_EQ(CountLines(errors, "Kalvento: the window's place could not be kept"), 1) << errors;
        EXPECT_FALSE(std::filesystem::exists(file)) << "written past the lock";
    }
}

TEST(SettingsStore, AWriteUnderWayAtExitIsKeptOnceTheLockIsLetGo)
{
    TempFolder folder;
    const std::string file = folder.Path() + "settings.conf";
    WriteLiveLock(file);
    auto store = std::make_unique<SettingsStore>(QString::fromStdString(file));
    store->Keep("ShowScore", true, "Show Score");
    // The write must still be pending after 150 ms. Had it finished already, the rest would not
    // show that shutdown waits for it.
    ASSERT_FALSE(store->WaitUntilWritten(150)) << "the lock held no one up";

    std::filesystem::remove(file + ".lock");  // the other copy has written
    store.reset();
    EXPECT_EQ(Stored(file, "ShowScore").toString(), "true");
}

TEST(SettingsStore, APathThatCannotHoldTheSettingsIsSaidOnceAndReadsAsAFirstStart)
{
    // The @ stands for the test's folder, whose path is known only at run time.
    const struct {
        const char* what;
        const char* file;     // under the test's folder
        const char* problem;  // after "Kalvento: "
    } cases[] = {
        {"a file where a folder should be", "file/Quillmoth/settings.conf",
         "choices will not be kept between runs: @file is not a folder."},
        {"a folder in the settings file's place", "settings.conf",
         "the settings in @settings.conf could not be read (it is not a file) and choices will not be kept"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        // Both obstacles are made for each case, and `c.file` picks the one that is met. Each
        // carries the name Spotlight, as a key set to true or as a folder entry, so reading the
        // obstacle itself could show up as a flag that is on.
        folder.Write("file", "[General]\nSpotlight=true\n");
        std::filesystem::create_directory(folder.Path() + "settings.conf");
        std::filesystem::create_directory(folder.Path() + "settings.conf/Spotlight");
        const std::string file = folder.Path() + c.file;

        // Starts as true, so the false expected at the end must have come from the store.
        bool spotlight = true;
        const std::string errors = ErrorsOf([&] {
            SettingsStore store(QString::fromStdString(file));
            spotlight = store.Flag("Spotlight");
            store.Keep("Spotlight", true, "Spotlight");
            store.Keep("WavySurface", true, "Wavy Surface");
            EXPECT_TRUE(store.WaitUntilWritten(30000));
        });

        std::string problem = c.problem;
        // The folder's path ends in a slash, so "@settings.conf" becomes the full path of that
        // file.
        problem.replace(problem.find('@'), 1, folder.Path());
        EXPECT_EQ(CountLines(errors, "Kalvento: " + problem), 1) << errors;
        // Counts every message of the program, so the two choices kept above must not add lines of
        // their own.
        EXPECT_EQ(CountLines(errors, "Kalvento:"), 1) << errors;
        EXPECT_FALSE(spotlight);
    }
}

TEST(SettingsStore, StartUpWaitsBoundedForASettingsFileThatDoesNotAnswer)
{
    TempFolder folder;
    const std::string file = folder.Path() + "settings.conf";
    ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);  // reading it waits for a writer

    // Declared outside the captured call, because the store must outlive it: its read is still
    // blocked and is released only further down.
    std::unique_ptr<SettingsStore> store;
    double startSeconds = 0.0;
    const std::string errors = ErrorsOf([&] {
        const Clock::time_point start = Clock::now();
        store = std::make_unique<SettingsStore>(QString::fromStdString(file));
        startSeconds = SecondsSince(start);
    });
    // One second of slack covers thread start and a busy machine; a start that waited for the pipe
    // itself would never return.
    EXPECT_LT(startSeconds, SettingsStore::kReadWaitMs / 1000.0 + 1.0);
    EXPECT_EQ(CountLines(errors, "Kalvento: the settings could not be read within 2 s; starting with the "
                                 "choices of a first start."),
              1)
        << errors;
    EXPECT_FALSE(store->Flag("Spotlight"));

    // A writer comes at last: the settings thread ends its read, and ends.
    const int writer = open(file.c_str(), O_WRONLY);
    // Opening a pipe for writing waits until a reader has it open, which the blocked read
    // provides. Closing it without writing a byte gives that read an end of file, so this has to
    // come before reset().
    ASSERT_GE(writer, 0);
    close(writer);
    store.reset();
}
