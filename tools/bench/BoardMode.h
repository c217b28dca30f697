// One benchmarked configuration: board size and the two visual options.
// Shared by every frame source and the report so that a row of the table
// and a run of frames always describe the same board.
#pragma once

#include <string>

struct BoardMode {
    int columns = 5;
    int rows = 4;
    bool spotlight = false;
    bool waves = false;

    /// "8x8 Spotlight waves", for tables and logs.
    std::string Label() const
    {
        return std::to_string(columns) + "x" + std::to_string(rows) + (spotlight ? " Spotlight" : " plain") +
               (waves ? " waves" : "");
    }
};
