// The command line of kalvento-framegrab: view size, board, options, pointer,
// scene, picture folder and output file.
#pragma once

#include <string>

struct FrameGrabOptions {
    int width = 265;
    int height = 245;
    int columns = 5;
    int rows = 4;
    bool spotlight = false;
    bool waves = false;
    float pointerX = 0.0f;       ///< view pixels from the left
    float pointerY = 0.0f;       ///< view pixels from the top
    std::string scene = "down";  ///< down, up or mid
    std::string pictures;        ///< folder with TileBack.rgb, Background.rgb, *.ts
    std::string tileset;         ///< tileset name without ".ts"; empty: the first found
    std::string output = "frame.png";

    /// Parses argv; on a bad or unknown argument prints why and the usage on
    /// stderr and returns false.
    bool Parse(int argc, char** argv);
    static void PrintUsage();
};
