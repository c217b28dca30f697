// The pictures a benchmark run draws with: the game's own files from its
// folder when they are there, otherwise synthetic ones of the same sizes.
// The tileset is also left on disk, because the game path loads it by name.
#pragma once

#include "ReferenceFrame.h"

#include <cstdint>
#include <string>
#include <vector>

class BenchPictures {
public:
    /// Reads "TileBack.rgb", "Background.rgb" and the first tileset (by
    /// name) from `gameFolder` (ending in '/') when all three are there;
    /// otherwise makes synthetic pictures and writes the tileset into a
    /// fresh temporary folder.
    explicit BenchPictures(const std::string& gameFolder);
    /// Removes the temporary folder, if one was made.
    ~BenchPictures();

    BenchPictures(const BenchPictures&) = delete;
    BenchPictures& operator=(const BenchPictures&) = delete;

    /// The three pictures in the layouts the reference frame uploads.
    ReferencePictures ForReference() const;

    bool fromGameFolder = false;  ///< true when the game's own files were read
    std::string tilesetFolder;    ///< folder of the tileset file, ending in '/'
    std::string tilesetName;      ///< its name without ".ts"

    std::vector<uint8_t> tileBack;     ///< 128x128 RGB
    std::vector<uint8_t> background;   ///< 256x256 RGB
    std::vector<uint8_t> tilesetGrey;  ///< 512x256 grey, as in the file
    std::vector<uint8_t> atlas;        ///< 512x256 RGBA, alpha from the grey

private:
    bool ReadGameFolder(const std::string& folder);
    void MakeSynthetic();
    void ConvertAtlas();

    std::string temporaryFolder;  // empty unless MakeSynthetic wrote one
};
