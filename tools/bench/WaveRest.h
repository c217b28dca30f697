// What putting the wave field at rest looks like: on a large view, a kicked
// board is run at 60 updates a second until the field is set to zero, and
// the frame of the update before is compared with the frame of that update.
// The two differ by the field's last motion plus the rest itself; a player
// must not be able to tell them apart.
#pragma once

#include "BoardMode.h"

#include <vector>

class BenchPictures;

struct WaveRest {
    BoardMode mode;
    int width = 0, height = 0;  ///< the view, pixels
    double seconds = 0;         ///< from the kicks to the rest, at 60 updates a second
    float largestValue = 0;     ///< largest displacement or velocity just before the rest
    double boundPixels = 0;     ///< how far that displacement can move any point, pixels
    int differingPixels = 0;    ///< pixels that differ between the two frames
    int largestLevels = 0;      ///< their largest difference in one channel, of 255
};

/// Main thread; the game's shared state must be free (no GameSource alive).
/// Every board size, plain and Spotlight, on a width by height pbuffer.
std::vector<WaveRest> MeasureWaveRest(const BenchPictures& pictures, int width, int height);

/// Prints the table of the results.
void PrintWaveRest(const std::vector<WaveRest>& results);
