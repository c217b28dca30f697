// Formatting of the frame-rate report's console line and alert text.
#include "FrameRateReport.h"

#include <clocale>
#include <cstdio>
#include <locale.h>

namespace {

const char* OrUnknown(const char* text)
{
    return text ? text : "unknown";
}

/// Any thread. For its lifetime the calling thread formats numbers in the C
/// locale, with a '.', whatever locale the process has taken from its
/// environment: the report's formats are written for it.
class CNumericFormatting {
public:
    CNumericFormatting()
        : previous(uselocale(CLocale()))
    {}
    ~CNumericFormatting() { uselocale(previous); }
    CNumericFormatting(const CNumericFormatting&) = delete;
    CNumericFormatting& operator=(const CNumericFormatting&) = delete;

private:
    static locale_t CLocale()
    {
        static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
        return c;
    }
    locale_t previous;
};

}  // namespace

double FrameRate(double scale, int32_t frames, int64_t elapsedUsecs)
{
    if (elapsedUsecs <= 0)
        return 0.0;
    return scale * frames / static_cast<double>(elapsedUsecs);
}

void FormatConsoleRate(char (&out)[kReportSize], int32_t frames, int64_t elapsedUsecs)
{
    const CNumericFormatting c;
    snprintf(out, sizeof out, "Framerate is %f\n", FrameRate(1000.0, frames, elapsedUsecs));
}

void FormatReportText(char (&out)[kReportSize], int32_t frames, int64_t elapsedUsecs, const char* vendor,
                      const char* renderer, const char* version)
{
    // snprintf stops at the buffer's end: long GL strings cut the text.
    const CNumericFormatting c;
    snprintf(out, sizeof out, "Framerate is %3.3f \nRenderer: %s %s \nVersion: %s",
             FrameRate(1000000.0, frames, elapsedUsecs), OrUnknown(vendor), OrUnknown(renderer), OrUnknown(version));
}
