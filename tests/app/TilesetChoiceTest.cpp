// The tileset kept between runs, on real folders and settings files: put
// back by its file name before the scan, which falls back to the first one
// listed when it is gone or is no tileset's file name, and kept as text or,
// where the name's bytes are no text, as the bytes themselves.
#include "BoundedString.h"
#include "data.h"
#include "KalventoApp.h"
#include "SettingsStore.h"
#include "TempFolder.h"
#include "TilesetChoice.h"

#include <QSettings>

#include <gtest/gtest.h>

#include <mutex>
#include <string>

TEST(TilesetChoice, KeptByItsFileNameWithTheFirstListedForAnyOther)
{
    ResetSharedState();
    TempFolder game;
    for (const char* file : {"Shapes.ts", "Letters.ts", "\xff.ts"})
        game.Write(file);
    ASSERT_TRUE(CopyBounded(chExePath, game.Path().c_str()));
    TempFolder kept;
    const auto current = [] {
        std::lock_guard guard(tilesetLoadLock);
        return std::string(chCurrentTS);
    };

    const struct {
        const char* kept;
        const char* current;  // null: the first listed
    } cases[] = {
        {"", nullptr},
        {"[General]\nTileset=Letters.ts\n", "Letters"},
        {"[General]\nTileset=@ByteArray(\\xff.ts)\n", "\xff"},
        {"[General]\nTileset=Gone.ts\n", nullptr},
        {"[General]\nTileset=Letters\n", nullptr},
        {"[General]\nTileset=@ByteArray(Letters.ts\\0.ts)\n", nullptr},
    };
    int files = 0;
    std::string file;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kept);
        const std::string leaf = "settings-" + std::to_string(++files) + ".conf";
        file = kept.Path() + leaf;
        if (c.kept[0] != '\0')
            kept.Write(leaf, c.kept);
        const SettingsStore settings(QString::fromStdString(file));
        {
            std::lock_guard guard(tilesetLoadLock);
            chCurrentTS[0] = '\0';  // as at start-up
        }
        RestoreTilesetChoice(settings);
        ASSERT_TRUE(KalventoApp::LoadTilesets());
        EXPECT_EQ(current(), c.current ? c.current : chTilesets[0]);
    }

    SettingsStore settings(QString::fromStdString(file));
    for (int32_t index = 0; index < nTilesets; ++index) {
        SCOPED_TRACE(chTilesets[index]);
        KeepTilesetChoice(settings, index);
        ASSERT_TRUE(settings.WaitUntilWritten(30000)) << "the choice was not written within 30 s";
        const QVariant value = QSettings(QString::fromStdString(file), QSettings::IniFormat).value("Tileset");
        const QByteArray name = QByteArray(chTilesets[index]) + ".ts";
        if (name == "\xff.ts")
            EXPECT_EQ(value, QVariant(name)) << "not kept as its bytes";
        else
            EXPECT_EQ(value, QVariant(QString::fromUtf8(name)));
    }
    ResetSharedState();
}
