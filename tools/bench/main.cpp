// kalvento-bench: "KalvoMark" made measurable. For every board size and
// option it times three things on the same GL stack: the floor (clear and
// swap), the reference frame (the game's calls written straight) and the
// game's own path, and reports each against the floor and the game against
// the reference. Optional: the GUI thread's GL lock wait under load.
#include "BenchPictures.h"
#include "BenchReport.h"
#include "FloorSource.h"
#include "GameSource.h"
#include "LockLatency.h"
#include "ModeRunner.h"
#include "ReferenceSource.h"
#include "WaveRest.h"
#include "WindowRun.h"

#include "EglGLSurface.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The defaults describe a full run. ParseOptions overwrites them in command-line order, so when
// options touch the same field the later one wins.
struct Options {
    int frames = 150;
    int warmup = 20;
    int repetitions = 9;
    double lockSeconds = 6;
    bool lockLatency = false;
    bool waveRest = false;
    int restWidth = 3840, restHeight = 2160;
    bool window = false;
    std::vector<BoardMode> modes;  // empty: all of them
    std::string json, csv;
    std::string pictures = KALVENTO_BENCH_GAME_DIR;
};

void PrintUsage()
{
    printf("usage: kalvento-bench [--frames N] [--warmup N] [--repetitions N] [--quick]\n"
           "                      [--lock-latency] [--lock-seconds S] [--window] [--mode M]...\n"
           "                      [--json FILE] [--csv FILE] [--pictures DIR] [--wave-rest [WxH]]\n"
           "  --quick         a few frames of each mode: a smoke run for CI\n"
           "  --lock-latency  also time the GUI thread's GL lock wait under 8x8 Spotlight\n"
           "  --window        also run every mode in Qt windows (needs DISPLAY)\n"
           "  --mode M        only this board, e.g. 8x8sw (s: Spotlight, w: waves); repeatable\n"
           "  --wave-rest     instead, compare the frames before and after the wave field is\n"
           "                  set at rest, on a view of WxH (default 3840x2160)\n"
           "  --pictures DIR  the game folder to take TileBack.rgb, Background.rgb and a\n"
           "                  tileset from (default %s); synthetic pictures otherwise\n",
           KALVENTO_BENCH_GAME_DIR);
}

// "8x8sw": columns x rows, then 's' for Spotlight and 'w' for waves.
bool ParseMode(const char* text, BoardMode& mode)
{
    // %n stores how many characters were read but does not count in sscanf's result, so success is
    // 2. For "8x8sw" it stores 3 and the flags become "sw".
    int used = 0;
    if (sscanf(text, "%dx%d%n", &mode.columns, &mode.rows, &used) != 2)
        return false;
    const std::string flags = text + used;
    // An empty rest is a plain board without waves. The letters may come in either order, so
    // "8x8ws" means the same as "8x8sw".
    if (flags.find_first_not_of("sw") != std::string::npos)
        return false;
    // The deal places faces in pairs, at most 32 of them, on at most 10x10.
    if (mode.columns < 1 || mode.rows < 1 || mode.columns > 10 || mode.rows > 10 || mode.columns * mode.rows % 2 ||
        mode.columns * mode.rows > 64)
        return false;
    mode.spotlight = flags.find('s') != std::string::npos;
    mode.waves = flags.find('w') != std::string::npos;
    return true;
}

// Returns false (after printing why) on an unknown or incomplete option.
bool ParseOptions(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the next argument and steps past it, or gives null at the end of the line. The
        // conditions below call it only after the option's name has matched, so other options do
        // not lose an argument. A null makes the condition false and drops through to the error
        // branch.
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        const char* v = nullptr;
        if (arg == "--help") {
            PrintUsage();
            exit(0);
        } else if (arg == "--quick") {
            // Applied where it stands: "--quick --frames 50" times 50 frames, while "--frames 50
            // --quick" times 20.
            options.frames = 20;
            options.warmup = 5;
            options.repetitions = 1;
            options.lockSeconds = 1;
        } else if (arg == "--lock-latency") {
            options.lockLatency = true;
        } else if (arg == "--wave-rest") {
            options.waveRest = true;
            // The size is optional, so the next argument is only looked at, and it is consumed
            // only if both numbers parse. In "--wave-rest --json out" the size keeps its default
            // and --json is read as the next option.
            if (i + 1 < argc && sscanf(argv[i + 1], "%dx%d", &options.restWidth, &options.restHeight) == 2)
                ++i;
        } else if (arg == "--window") {
            options.window = true;
        } else if (arg == "--mode" && (v = value())) {
            BoardMode mode;
            if (!ParseMode(v, mode)) {
                fprintf(stderr, "kalvento-bench: bad mode %s (like 8x8, 6x6s, 5x4sw)\n", v);
                return false;
            }
            // Modes are kept in the order given, and a repeated one is measured again.
            options.modes.push_back(mode);
        } else if ((arg == "--frames" || arg == "--warmup" || arg == "--repetitions" || arg == "--lock-seconds" ||
                    arg == "--json" || arg == "--csv" || arg == "--pictures") &&
                   (v = value())) {
            // atoi gives 0 for text that is not a number, so the lower limits also catch that:
            // "--frames abc" becomes 1. Warm-up alone may be 0.
            if (arg == "--frames")
                options.frames = std::max(1, atoi(v));
            if (arg == "--warmup")
                options.warmup = std::max(0, atoi(v));
            if (arg == "--repetitions")
                options.repetitions = std::max(1, atoi(v));
            if (arg == "--lock-seconds")
                options.lockSeconds = std::max(0.2, atof(v));
            if (arg == "--json")
                options.json = v;
            if (arg == "--csv")
                options.csv = v;
            // BenchPictures joins folder and file name without a separator, so "art" is stored as
            // "art/".
            if (arg == "--pictures")
                options.pictures = std::string(v) + (std::string(v).ends_with('/') ? "" : "/");
        } else {
            fprintf(stderr, "kalvento-bench: unknown or incomplete option %s\n", arg.c_str());
            PrintUsage();
            return false;
        }
    }
    return true;
}

std::vector<BoardMode> AllModes()
{
    // Three sizes, each plain and Spotlight, each still and with waves: 12 modes, with waves
    // changing fastest.
    std::vector<BoardMode> modes;
    for (const auto& [columns, rows] : {std::pair{5, 4}, {6, 6}, {8, 8}})
        for (const bool spotlight : {false, true})
            for (const bool waves : {false, true})
                modes.push_back({columns, rows, spotlight, waves});
    return modes;
}

// "VmRSS:    12345 kB" -> 12345; 0 when the field is missing.
long StatusKb(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const size_t length = strlen(field);
    // The colon must follow the name directly, so asking for "VmR" would not match the VmRSS line.
    // atol skips the blanks before the number and stops at the unit.
    while (std::getline(status, line))
        if (line.compare(0, length, field) == 0 && line.size() > length && line[length] == ':')
            return atol(line.c_str() + length + 1);
    return 0;
}

std::string RendererOf(GLSurface& surface)
{
    // glGetString needs a current context, and its text belongs to GL, so it is copied before the
    // context is released.
    surface.MakeCurrent();
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    std::string text = renderer ? renderer : "(unknown)";
    surface.DoneCurrent();
    return text;
}

// All modes on EGL pbuffers: one context for the floor and the reference,
// one for the game's view.
bool RunOffscreen(const Options& options, const BenchPictures& pictures, BenchReport& report)
{
    // Both surfaces are made before any source, so a failure leaves nothing half set up. The plain
    // one is declared ahead of the floor and the reference and therefore outlives them, which
    // ReferenceSource's destructor needs, since it makes that context current to free its
    // textures. The other surface is handed over to the game source.
    std::unique_ptr<EglGLSurface> plain = EglGLSurface::Create(kBenchViewWidth, kBenchViewHeight);
    std::unique_ptr<EglGLSurface> forGame = EglGLSurface::Create(kBenchViewWidth, kBenchViewHeight);
    if (!plain || !forGame) {
        fprintf(stderr, "kalvento-bench: no EGL context with a %dx%d pbuffer\n", kBenchViewWidth, kBenchViewHeight);
        return false;
    }
    report.renderer = RendererOf(*plain);
    FloorSource floor(*plain);
    ReferenceSource reference(*plain, pictures.ForReference());
    GameSource game(std::move(forGame), pictures);
    for (const BoardMode& mode : options.modes) {
        report.rates.push_back(
            MeasureMode("egl", mode, floor, reference, game, options.warmup, options.frames, options.repetitions));
        const FrameRates& r = report.rates.back();
        // One progress line as each mode finishes, because the table comes only at the end.
        fprintf(stderr, "  %-22s floor %6.0f  ref %6.0f  game %6.0f fps\n", mode.Label().c_str(), r.floorFps,
                r.referenceFps, r.gameFps);
    }
    if (options.lockLatency) {
        // Always 8x8 Spotlight without waves, whatever modes were chosen. It runs after the loop
        // because it sets up the game source for its own board.
        game.Prepare({8, 8, true, false});
        report.lockLatency = MeasureLockLatency(game, options.lockSeconds);
        report.hasLockLatency = true;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    // The exit code is 2 for a bad command line, 1 when a measurement or an output file fails, and
    // 0 otherwise.
    Options options;
    if (!ParseOptions(argc, argv, options))
        return 2;
    // Filled in before either run, since the off-screen and the window run both walk this list.
    // The wave rest measurement uses its own boards instead.
    if (options.modes.empty())
        options.modes = AllModes();
    // Lives to the end of main, as the reference sources draw from pointers into it.
    BenchPictures pictures(options.pictures);
    if (options.waveRest) {
        // This mode replaces the benchmark. An empty result means that no EGL context could be
        // made.
        const std::vector<WaveRest> rests = MeasureWaveRest(pictures, options.restWidth, options.restHeight);
        PrintWaveRest(rests);
        return rests.empty() ? 1 : 0;
    }

    BenchReport report;
    report.width = kBenchViewWidth;
    report.height = kBenchViewHeight;
    report.frames = options.frames;
    report.warmup = options.warmup;
    report.repetitions = options.repetitions;
    report.realPictures = pictures.fromGameFolder;
    if (!RunOffscreen(options, pictures, report))
        return 1;
    // The off-screen sources are gone once RunOffscreen returns, so the game's shared board is
    // free for the window run's own GameSource. A missing DISPLAY only skips this part and the
    // off-screen results are still reported, but a window run that fails ends the program before
    // the table.
    if (options.window) {
        if (!getenv("DISPLAY"))
            fprintf(stderr, "kalvento-bench: --window needs DISPLAY; skipped\n");
        else if (!RunInWindows(argc, argv, options.modes, options.warmup, options.frames, options.repetitions, pictures,
                               report))
            return 1;
    }
    // Read after all the runs, so that the peak resident size, VmHWM, covers them.
    report.vmRssKb = StatusKb("VmRSS");
    report.vmHwmKb = StatusKb("VmHWM");
    report.rssAnonKb = StatusKb("RssAnon");

    // The table is printed before the files are written, so a path that cannot be written does not
    // cost the results.
    report.PrintTable();
    if (!options.json.empty() && !report.WriteJson(options.json)) {
        fprintf(stderr, "kalvento-bench: cannot write %s\n", options.json.c_str());
        return 1;
    }
    if (!options.csv.empty() && !report.WriteCsv(options.csv)) {
        fprintf(stderr, "kalvento-bench: cannot write %s\n", options.csv.c_str());
        return 1;
    }
    return 0;
}
