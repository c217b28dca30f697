// A real view on an off-screen EGL context over a temporary game folder,
// with the known pictures in place and alerts and quit requests recorded
// instead of shown. Every test starts from the program-start shared state and
// leaves it so.
#pragma once

#include "AlertRecorder.h"
#include "KalventoGame.h"
#include "KalventoView.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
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
    /// Writes folder/name.ts: a 32-byte header of headerByte, the sheet, and
    /// `extra` more bytes.
    void WriteTileset(const std::string& name, const std::vector<uint8_t>& sheet, uint8_t headerByte = 0,
                      size_t extra = 0) const;
    /// Makes `name` (without ".ts") the current tileset of the folder.
    void SelectTileset(const std::string& name);
    /// Selects `name` and loads it, its console line dropped.
    void LoadTileset(const std::string& name);
    /// Deals a board of columns by rows, as a new-game command does.
    void NewGame(int columns, int rows);

    std::filesystem::path folder;  ///< ends without '/'; chExePath holds it with one
    std::unique_ptr<KalventoGame> game;
    std::unique_ptr<KalventoView> view;
    AlertRecorder recorder;
    std::vector<RecordedAlert>& alerts = recorder.alerts;
    int& quitRequests = recorder.quitRequests;

private:
    std::optional<TempFolder> temp;  // made by SetUp, once the context is there
    std::vector<uint8_t> tileBack, background;
};
