// Start-up when the process may open no more files: the alerts stay the usual
// ones, and standard error says for each file that could not be opened why,
// so that a limit hit can be told from files that are not there.
#include "AlertRecorder.h"
#include "BoundedString.h"
#include "data.h"
#include "KalventoApp.h"
#include "PictureFile.h"
#include "Platform.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>
#include <vector>

namespace {

/// For its lifetime no descriptor can be opened: the soft limit is lowered
/// and every descriptor below it taken.
class NoFreeDescriptors {
public:
    NoFreeDescriptors()
    {
        getrlimit(RLIMIT_NOFILE, &saved);
        rlimit lowered = saved;
        lowered.rlim_cur = 64;
        setrlimit(RLIMIT_NOFILE, &lowered);
        for (int fd; (fd = dup(STDIN_FILENO)) >= 0;)
            taken.push_back(fd);
        exhausted = errno == EMFILE;
    }
    ~NoFreeDescriptors()
    {
        for (int fd : taken)
            close(fd);
        setrlimit(RLIMIT_NOFILE, &saved);
    }
    NoFreeDescriptors(const NoFreeDescriptors&) = delete;
    NoFreeDescriptors& operator=(const NoFreeDescriptors&) = delete;

    bool exhausted = false;

private:
    rlimit saved{};
    std::vector<int> taken;
};

TEST(FileLimit, UsualAlertsAndTheReasonForEachFileNotOpened)
{
    TempFolder folder;
    folder.Write("Shapes.ts", std::string(kPictureHeaderBytes + kTilesetGreyBytes, 'g'));
    folder.Write("TileBack.rgb", std::string(kPictureHeaderBytes + kTileBackBytes, 't'));
    folder.Write("Background.rgb", std::string(kPictureHeaderBytes + kBackgroundBytes, 'b'));
    ASSERT_TRUE(CopyBounded(chExePath, folder.Path().c_str()));
    chCurrentTS[0] = '\0';
    AlertRecorder recorder;

    FlushConsole();  // the console's thread is running before the limit is hit
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    bool listed = true, pictures = true, exhausted = false;
    {
        const NoFreeDescriptors limit;
        exhausted = limit.exhausted;
        listed = KalventoApp::LoadTilesets();
        pictures = KalventoApp::LoadTextures();
    }
    FlushConsole();
    testing::internal::GetCapturedStdout();
    const std::string errors = testing::internal::GetCapturedStderr();

    ASSERT_TRUE(exhausted);
    EXPECT_FALSE(listed);
    EXPECT_FALSE(pictures);
    EXPECT_EQ(recorder.alerts, (std::vector<RecordedAlert>{
                                   {"Error", "Could not find Tile Back texture.", "Oh crap..."},
                                   {"Error", "Could not find Background texture.", "Oh crap..."},
                               }));
    const std::string reason = std::error_code(EMFILE, std::generic_category()).message();
    for (const char* file : {"", "TileBack.rgb", "Background.rgb"})
        EXPECT_NE(errors.find(folder.Path() + file + ": " + reason + "\n"), std::string::npos)
            << "no reason given for '" << file << "' in:\n"
            << errors;
}

}  // namespace
