// Formatting of the frame-rate report's console line and alert text.
#include "app/FrameRateReport.h"

#include <cstdio>

namespace {

const char* OrUnknown(const char* text) { return text ? text : "unknown"; }

}  // namespace

double FrameRate(double scale, int32_t frames, int64_t elapsedUsecs)
{
    if (elapsedUsecs <= 0)
        return 0.0;
    return scale * frames / static_cast<double>(elapsedUsecs);
}

void FormatConsoleRate(char (&out)[kReportSize], int32_t frames, int64_t elapsedUsecs)
{
    snprintf(out, sizeof out, "Framerate is %f\n", FrameRate(1000.0, frames, elapsedUsecs));
}

void FormatReportText(char (&out)[kReportSize], int32_t frames, int64_t elapsedUsecs,
                      const char* vendor, const char* renderer, const char* version)
{
    // snprintf stops at the buffer's end: long GL strings cut the text.
    snprintf(out, sizeof out, "Framerate is %3.3f \nRenderer: %s %s \nVersion: %s",
             FrameRate(1000000.0, frames, elapsedUsecs), OrUnknown(vendor), OrUnknown(renderer),
             OrUnknown(version));
}
