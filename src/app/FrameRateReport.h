// The two texts of the "KalvoMark" report: the console line with frames per
// millisecond and the alert's text with frames per second and the OpenGL
// identification. Pure formatting, so the numbers can be tested without a
// window or a running game.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr size_t kReportSize = 256;  ///< the report's text buffer, NUL included

/// Any thread. `scale` times `frames` over `elapsedUsecs`, in double
/// precision; 0 when no time has passed (elapsedUsecs <= 0), so a report
/// made before the first frame never shows "nan" or "inf".
double FrameRate(double scale, int32_t frames, int64_t elapsedUsecs);

/// Any thread. "Framerate is %f\n" with the rate in frames per millisecond.
/// Both texts write numbers as the C locale does ("0.060000"), whatever the
/// locale of the process.
void FormatConsoleRate(char (&out)[kReportSize], int32_t frames, int64_t elapsedUsecs);

/// Any thread. The alert's three lines: the rate in frames per second with
/// three decimals, "Renderer: " vendor and renderer, "Version: " version. A
/// null string shows as "unknown"; a text longer than 255 characters is cut.
void FormatReportText(char (&out)[kReportSize], int32_t frames, int64_t elapsedUsecs, const char* vendor,
                      const char* renderer, const char* version);
