// A real view on an off-screen EGL context over a temporary game folder that
// holds tilesets, with alerts and quit requests recorded instead of shown:
// what the repeated-action and bad-file tests drive.
#pragma once

#include "game/KalventoGame.h"
#include "view/KalventoView.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class OffscreenGame : public ::testing::Test {
public:
    static constexpr int kWidth = 265;
    static constexpr int kHeight = 245;

    void SetUp() override;
    void TearDown() override;

    /// Writes folder/<leaf> holding `size` bytes of a repeating pattern.
    void WriteFile(const std::string& leaf, size_t size) const;
    /// Makes `name` (without ".ts") current and loads it, its console line dropped.
    void LoadTileset(const std::string& name);
    /// Deals a board of columns by rows, as a new-game command does.
    void NewGame(int columns, int rows);

    std::filesystem::path folder;  ///< ends without '/'; chExePath holds it with one
    std::unique_ptr<KalventoGame> game;
    std::unique_ptr<KalventoView> view;
    std::vector<std::string> alerts;  ///< "title | text | button"
    int quitRequests = 0;

private:
    std::vector<uint8_t> tileBack, background;
};

/// Resident memory of this process, in kB (VmRSS of /proc/self/status).
long ResidentKilobytes();
/// Bytes the heap holds for live allocations (the sanitizer's count when
/// one is linked in, which replaces malloc).
size_t HeapBytesInUse();
/// False under the sanitizers: AddressSanitizer's quarantine keeps freed
/// memory resident on purpose, ThreadSanitizer's shadow and history grow with
/// every address touched. The heap count above still holds there.
bool ResidentSizeIsMeaningful();
