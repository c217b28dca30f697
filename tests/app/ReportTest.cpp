// The "KalvoMark" report: the two rates and texts for known frame counts and
// times, the cut of long GL strings, and the guard against a second report.
#include "AlertRecorder.h"
#include "data.h"
#include "FrameRateReport.h"
#include "KalventoApp.h"
#include "Platform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

TEST(ReportText, RatesPerMillisecondAndPerSecond)
{
    const struct {
        int32_t frames;
        int64_t elapsedUsecs;
        const char* console;
        const char* firstLine;
    } cases[] = {
        {600, 10'000'000, "Framerate is 0.060000\n", "Framerate is 60.000 \n"},
        {1234, 20'000'000, "Framerate is 0.061700\n", "Framerate is 61.700 \n"},
        {0, 5'000'000, "Framerate is 0.000000\n", "Framerate is 0.000 \n"},
        {0, 0, "Framerate is 0.000000\n", "Framerate is 0.000 \n"},    // before the loop's first reading
        {10, -3, "Framerate is 0.000000\n", "Framerate is 0.000 \n"},  // never a negative rate
    };
    for (const auto& c : cases) {
        char console[kReportSize];
        char text[kReportSize];
        FormatConsoleRate(console, c.frames, c.elapsedUsecs);
        FormatReportText(text, c.frames, c.elapsedUsecs, "Vendor", "Renderer", "1.1");
        EXPECT_STREQ(console, c.console);
        EXPECT_EQ(std::string(text), std::string(c.firstLine) + "Renderer: Vendor Renderer \nVersion: 1.1");
    }
}

TEST(ReportText, NumbersKeepTheirPointUnderACommaLocale)
{
    // Qt sets the C library's locale from the environment (LANG=de_DE.UTF-8,
    // say); the texts must still read as the C locale writes them.
    const std::string previous = setlocale(LC_ALL, nullptr);
    ASSERT_NE(setlocale(LC_ALL, "de_DE.UTF-8"), nullptr)
        << "no de_DE.UTF-8 locale: the locale.comma test makes one under LOCPATH";
    char check[16];
    snprintf(check, sizeof check, "%.1f", 0.5);

    char console[kReportSize];
    char text[kReportSize];
    FormatConsoleRate(console, 600, 10'000'000);
    FormatReportText(text, 600, 10'000'000, "Vendor", "Renderer", "1.1");
    setlocale(LC_ALL, previous.c_str());

    ASSERT_STREQ(check, "0,5") << "the locale does not write a comma";
    EXPECT_STREQ(console, "Framerate is 0.060000\n");
    EXPECT_STREQ(text, "Framerate is 60.000 \nRenderer: Vendor Renderer \nVersion: 1.1");
}

TEST(ReportText, MissingGlStringsShowAsUnknown)
{
    char text[kReportSize];
    FormatReportText(text, 600, 10'000'000, nullptr, "llvmpipe", nullptr);
    EXPECT_STREQ(text, "Framerate is 60.000 \nRenderer: unknown llvmpipe \nVersion: unknown");
}

TEST(ReportText, LongGlStringsAreCutWithinTheBuffer)
{
    const std::string longText(300, 'r');
    // One byte past the buffer is watched: a formatter that overran it would change it.
    struct {
        char text[kReportSize];
        char guard;
    } report;
    report.guard = 'G';

    FormatReportText(report.text, 600, 10'000'000, longText.c_str(), longText.c_str(), longText.c_str());

    EXPECT_EQ(strlen(report.text), kReportSize - 1);
    EXPECT_EQ(std::string(report.text).substr(0, 31), "Framerate is 60.000 \nRenderer: ");
    EXPECT_EQ(report.guard, 'G');
}

class Report : public testing::Test {
protected:
    void SetUp() override
    {
        ResetSharedState();
        glVendor = "Vendor";
        glRenderer = "Renderer";
        glVersion = "1.1";
        // 600 frames over (at least) the last ten seconds.
        dwFrames = 600;
        dwStart = real_time_clock_usecs() - 10'000'000;
    }
    void TearDown() override { ResetSharedState(); }

    AlertRecorder recorder;
};

TEST_F(Report, ShowsOneAlertAndConsoleLineThenClearsTheMark)
{
    bool markedDuringAlert = false;
    recorder.duringAlert = [&] { markedDuringAlert = bKalvoMark; };

    testing::internal::CaptureStdout();
    KalventoApp::AboutRequested();
    FlushConsole();  // the console writes on its own thread
    const std::string console = testing::internal::GetCapturedStdout();

    ASSERT_EQ(recorder.alerts.size(), 1u);
    const RecordedAlert& alert = recorder.alerts[0];
    EXPECT_EQ(alert.title, "About Kalvento");
    EXPECT_EQ(alert.button, "word...");
    EXPECT_TRUE(alert.text.ends_with(" \nRenderer: Vendor Renderer \nVersion: 1.1")) << alert.text;

    // Ten seconds and a little: per second just under 60, per millisecond a thousandth of it.
    double perMillisecond = 0, perSecond = 0;
    ASSERT_EQ(sscanf(console.c_str(), "Framerate is %lf\n", &perMillisecond), 1) << console;
    ASSERT_EQ(sscanf(alert.text.c_str(), "Framerate is %lf ", &perSecond), 1) << alert.text;
    EXPECT_GT(perSecond, 59.0);
    EXPECT_LE(perSecond, 60.0);
    EXPECT_NEAR(perMillisecond * 1000.0, perSecond, 0.001 * 1000.0);
    EXPECT_EQ(std::count(console.begin(), console.end(), '\n'), 1);

    EXPECT_TRUE(markedDuringAlert);
    EXPECT_FALSE(bKalvoMark);
    EXPECT_EQ(recorder.quitRequests, 0);
}

TEST_F(Report, SecondRequestWhileTheAlertIsOpenIsIgnored)
{
    recorder.duringAlert = [&] {
        recorder.duringAlert = nullptr;
        KalventoApp::AboutRequested();  // KalvoMark clicked again behind the alert
    };

    testing::internal::CaptureStdout();
    KalventoApp::AboutRequested();
    FlushConsole();  // the console writes on its own thread
    const std::string console = testing::internal::GetCapturedStdout();

    EXPECT_EQ(recorder.alerts.size(), 1u);
    EXPECT_EQ(std::count(console.begin(), console.end(), '\n'), 1) << console;
    EXPECT_FALSE(bKalvoMark);

    // Once the first report is over, a new one is made.
    testing::internal::CaptureStdout();
    KalventoApp::AboutRequested();
    FlushConsole();  // the console writes on its own thread
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(recorder.alerts.size(), 2u);
}

}  // namespace
