// BenchReport: formatting only. The JSON is written by hand: it is flat, and
// the only free text in it is the renderer string, which is escaped.
#include "BenchReport.h"

#include <cstdio>

namespace {

// Turns a filled-in BenchReport into a console table, a JSON file or a CSV file. The table alone
// judges the numbers, against GameOverReferenceTarget for frame rates and LockWithinTarget for the
// lock wait; the files carry the bare values for scripts to compare. Memory figures and lock waits
// go to the table and the JSON, while the CSV holds just the rates.
const char* Verdict(bool met)
{
    return met ? "met" : "MISSED";
}

// The median and the worst wait must both fit. At 500 fps a frame takes 2 ms, so the limit is 4
// ms; at 0 fps FrameMs() gives 0 and a wait above zero misses.
bool LockWithinTarget(const LockLatency& l)
{
    const double limit = kLockWaitFramesTarget * l.FrameMs();
    return l.lockP50Ms <= limit && l.lockMaxMs <= limit;
}

std::string JsonString(const std::string& text)
{
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        // Control characters are dropped, not escaped. The cast matters where char is signed:
        // bytes of UTF-8 text from 0x80 up would compare as negative and be lost.
        if (static_cast<unsigned char>(c) >= 0x20)
            out += c;
    }
    return out + "\"";
}

}  // namespace

double GameOverReferenceTarget(const BoardMode& mode)
{
    // Waves are tested first, so they lower the target to 1.0 on every board size. Otherwise the
    // cell count decides: 5x4 has 20 cells and needs 1.12, 6x6 has 36 and needs 1.2.
    if (mode.waves)
        return 1.0;
    const int cells = mode.columns * mode.rows;
    return cells >= 64 ? 1.3 : cells >= 36 ? 1.2 : 1.12;
}

void BenchReport::PrintTable() const
{
    printf("renderer: %s\nview %dx%d, %d frames after %d warm-up, median of %d, %s pictures\n\n", renderer.c_str(),
           width, height, frames, warmup, repetitions, realPictures ? "game" : "synthetic");
    printf("%-7s %-22s %9s %9s %9s %9s %9s %9s  %s\n", "backend", "board", "floor", "ref", "game", "ref/flr",
           "game/flr", "game/ref", "target");
    // The game/ref column and the verdict use the stored median of ratios, so dividing the printed
    // game rate by the printed ref rate may give a slightly different number.
    for (const FrameRates& r : rates)
        printf("%-7s %-22s %9.0f %9.0f %9.0f %9.3f %9.3f %9.3f  %s\n", r.backend.c_str(), r.mode.Label().c_str(),
               r.floorFps, r.referenceFps, r.gameFps, r.ReferenceShare(), r.GameShare(), r.gameOverReference,
               Verdict(r.gameOverReference >= GameOverReferenceTarget(r.mode)));
    // An unmeasured LockLatency is all zeros, and 0 <= 0 would be reported as met without this
    // flag.
    if (hasLockLatency) {
        const LockLatency& l = lockLatency;
        printf("\nGL lock wait of the GUI thread, 8x8 Spotlight drawn flat out (%d samples, %.0f fps, frame %.2f ms):\n"
               "  LockGL   p50 %.3f ms  max %.3f ms\n  PickTile p50 %.3f ms  max %.3f ms  (whole pick; the first took "
               "%.1f ms)\n"
               "  within %.0f frame times: %s\n",
               l.samples, l.fps, l.FrameMs(), l.lockP50Ms, l.lockMaxMs, l.pickP50Ms, l.pickMaxMs, l.firstPickMs,
               kLockWaitFramesTarget, Verdict(LockWithinTarget(l)));
    }
    printf("\nresident memory: VmRSS %ld kB (anonymous %ld kB), VmHWM %ld kB\n", vmRssKb, rssAnonKb, vmHwmKb);
}

bool BenchReport::WriteJson(const std::string& path) const
{
    FILE* file = fopen(path.c_str(), "w");
    if (!file)
        return false;
    fprintf(file, "{\n  \"renderer\": %s,\n  \"width\": %d, \"height\": %d,\n", JsonString(renderer).c_str(), width,
            height);
    fprintf(file, "  \"frames\": %d, \"warmup\": %d, \"repetitions\": %d, \"real_pictures\": %s,\n", frames, warmup,
            repetitions, realPictures ? "true" : "false");
    fprintf(file, "  \"vmrss_kb\": %ld, \"rss_anon_kb\": %ld, \"vmhwm_kb\": %ld,\n  \"rates\": [", vmRssKb, rssAnonKb,
            vmHwmKb);
    for (size_t i = 0; i < rates.size(); ++i) {
        const FrameRates& r = rates[i];
        // The comma goes before each entry but the first, so an empty list still closes as valid
        // JSON. The backend name is written unescaped and must hold no quote or backslash.
        fprintf(file,
                "%s\n    {\"backend\": \"%s\", \"columns\": %d, \"rows\": %d, \"spotlight\": %s, \"waves\": %s, "
                "\"floor_fps\": %.1f, \"reference_fps\": %.1f, \"game_fps\": %.1f, \"game_over_reference\": %.4f}",
                i ? "," : "", r.backend.c_str(), r.mode.columns, r.mode.rows, r.mode.spotlight ? "true" : "false",
                r.mode.waves ? "true" : "false", r.floorFps, r.referenceFps, r.gameFps, r.gameOverReference);
    }
    fprintf(file, "\n  ]");
    if (hasLockLatency) {
        const LockLatency& l = lockLatency;
        // The block brings its own leading comma, so leaving it out leaves no stray one after the
        // rates.
        fprintf(file,
                ",\n  \"lock_latency\": {\"samples\": %d, \"fps\": %.1f, \"lock_p50_ms\": %.4f, \"lock_max_ms\": %.4f, "
                "\"pick_p50_ms\": %.4f, \"pick_max_ms\": %.4f, \"first_pick_ms\": %.4f}",
                l.samples, l.fps, l.lockP50Ms, l.lockMaxMs, l.pickP50Ms, l.pickMaxMs, l.firstPickMs);
    }
    fprintf(file, "\n}\n");
    // Closing flushes what is still buffered, and a failure there makes the result false.
    return fclose(file) == 0;
}

bool BenchReport::WriteCsv(const std::string& path) const
{
    FILE* file = fopen(path.c_str(), "w");
    if (!file)
        return false;
    fprintf(file, "backend,columns,rows,spotlight,waves,floor_fps,reference_fps,game_fps,game_over_reference\n");
    // The values must keep the order of the header line. The two flags print as 1 or 0 here,
    // unlike the true and false of the JSON.
    for (const FrameRates& r : rates)
        fprintf(file, "%s,%d,%d,%d,%d,%.1f,%.1f,%.1f,%.4f\n", r.backend.c_str(), r.mode.columns, r.mode.rows,
                r.mode.spotlight, r.mode.waves, r.floorFps, r.referenceFps, r.gameFps, r.gameOverReference);
    return fclose(file) == 0;
}
