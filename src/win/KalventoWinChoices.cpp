// KalventoWin's choices kept between runs: the four options, the board size
// and the window's size and place. They are put back when the window is
// built, kept as they change, and the place when the window goes. The
// tileset is kept by the application (Hooks::tilesetChosen).
#include "KalventoWin.h"

#include "data.h"
#include "ScoreBar.h"
#include "SettingsStore.h"

#include <QAction>
#include <QGuiApplication>
#include <QScreen>

#include <mutex>

namespace {

constexpr char kSpotlightKey[] = "Spotlight";
constexpr char kWavesKey[] = "WavySurface";
constexpr char kSyncToDisplayKey[] = "SyncToDisplay";
constexpr char kShowScoreKey[] = "ShowScore";
constexpr char kBoardSizeKey[] = "BoardSize";
constexpr char kPlaceKey[] = "WindowPlace";
constexpr char kSizeKey[] = "WindowSize";

struct BoardSize {
    const char* name;
    int columns;
    int rows;
};
constexpr BoardSize kBoardSizes[] = {{"5x4", 5, 4}, {"6x6", 6, 6}, {"8x8", 8, 8}};

// On Wayland a window neither learns where it is nor may place itself.
bool KnowsItsPlace()
{
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

}  // namespace

void KalventoWin::RestoreChoices()
{
    bSpotlight = settings.Flag(kSpotlightKey);
    bWaves = settings.Flag(kWavesKey);
    syncToDisplay = settings.Flag(kSyncToDisplayKey);
    spotlightItem->setChecked(bSpotlight);
    wavesItem->setChecked(bWaves);
    syncItem->setChecked(syncToDisplay);

    const std::optional<QString> boardSize = settings.Text(kBoardSizeKey);
    for (const BoardSize& size : kBoardSizes) {
        if (boardSize == QLatin1String(size.name)) {
            // Before the game thread deals its first board.
            std::lock_guard hold(boardLock);
            nTilesX = size.columns;
            nTilesY = size.rows;
        }
    }
    ShowScore(settings.Flag(kShowScoreKey));
    RestorePlace();
}

void KalventoWin::RestorePlace()
{
    // A place no screen shows any more (a screen gone, another layout) is
    // not put back, and a size is never larger than the screen.
    std::optional<QPoint> place = settings.Point(kPlaceKey);
    if (place && (!KnowsItsPlace() || !QGuiApplication::screenAt(*place + QPoint(20, 10))))
        place.reset();
    const QScreen* screen = QGuiApplication::screenAt(place ? *place : pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();

    const std::optional<QSize> size = settings.Size(kSizeKey);
    if (size && size->width() > 0 && size->height() > 0)
        resize(screen ? size->boundedTo(screen->availableGeometry().size()) : *size);
    if (place)
        move(*place);
}

void KalventoWin::KeepPlace()
{
    // Full screen or maximized, the place kept before is the normal one.
    if (!pView || (windowState() & (Qt::WindowFullScreen | Qt::WindowMaximized)))
        return;
    settings.Keep(kSizeKey, size(), "the window's size");
    if (KnowsItsPlace())
        settings.Keep(kPlaceKey, pos(), "the window's place");
}

void KalventoWin::KeepBoardSize(int columns, int rows)
{
    for (const BoardSize& size : kBoardSizes)
        if (size.columns == columns && size.rows == rows)
            settings.Keep(kBoardSizeKey, QString::fromLatin1(size.name), "the board size");
}

void KalventoWin::KeepOption(const QAction* item)
{
    const struct {
        const QAction* item;
        const char* key;
    } options[] = {
        {spotlightItem, kSpotlightKey},
        {wavesItem, kWavesKey},
        {syncItem, kSyncToDisplayKey},
        {showScoreItem, kShowScoreKey},
    };
    for (const auto& option : options)
        if (option.item == item)
            settings.Keep(option.key, item->isChecked(), item->text().toUtf8().constData());
}
