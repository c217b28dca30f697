// KalventoApp::AboutRequested, the "KalvoMark" frame-rate report. The texts
// are made by FrameRateReport; this file adds the clock, the guard against a
// second report and the alert.
#include "KalventoApp.h"

#include "data.h"
#include "FrameRateReport.h"
#include "Platform.h"

void KalventoApp::AboutRequested()
{
    if (bKalvoMark.exchange(true))
        return;  // a report is open: its alert is still up

    // One clock reading and one frame count, so the alert's rate is exactly
    // 1000 times the console's.
    const int64_t elapsed = real_time_clock_usecs() - dwStart;
    const int32_t frames = dwFrames;

    char text[kReportSize];
    FormatConsoleRate(text, frames, elapsed);
    PrintToConsole(ConsoleStream::Output, {text});
    FormatReportText(text, frames, elapsed, glVendor, glRenderer, glVersion);
    ShowAlert("About Kalvento", text, "word...");

    bKalvoMark = false;
}
