// kalvento-framegrab: one frame of the real view, rendered off screen and
// written as a PNG. Pictures are read from a folder (the game's own by
// default); any that are missing are drawn in code instead.
#include "FrameGrabOptions.h"
#include "FrameScene.h"

#include "BoundedString.h"
#include "EglGLSurface.h"
#include "GLLockGuard.h"
#include "KalventoGame.h"
#include "KalventoView.h"
#include "PictureFile.h"
#include "Platform.h"
#include "TestPictures.h"

#include <GL/gl.h>
#include <QImage>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

std::vector<uint8_t> ReadOrDraw(const std::string& path, size_t bytes, std::vector<uint8_t> (*draw)())
{
    std::vector<uint8_t> pixels(bytes);
    if (ReadPictureFile(path.c_str(), pixels.data(), bytes))
        return pixels;
    fprintf(stderr, "kalvento-framegrab: no %s, drawing one in code\n", path.c_str());
    return draw();
}

/// A folder holding a tileset drawn in code, as "Synthetic.ts". Returns "".
std::string WriteSyntheticTileset()
{
    char pattern[] = "/tmp/kalvento-framegrab-XXXXXX";
    if (!mkdtemp(pattern))
        return "";
    const std::string folder = std::string(pattern) + "/";
    return WriteTilesetFile(folder + "Synthetic.ts", PatternTilesetSheet()) ? folder : "";
}

bool WritePng(KalventoView& view, int width, int height, const std::string& output)
{
    QImage image(width, height, QImage::Format_RGBA8888);
    {
        GLLockGuard gl(view);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.bits());
    }
    // GL rows run bottom-up; every pixel is opaque on screen.
    image = image.mirrored(false, true).convertToFormat(QImage::Format_RGB32);
    return image.save(QString::fromStdString(output), "PNG");
}

}  // namespace

int main(int argc, char** argv)
{
    FrameGrabOptions options;
    if (!options.Parse(argc, argv))
        return 2;

    std::unique_ptr<EglGLSurface> surface = EglGLSurface::Create(options.width, options.height);
    if (!surface) {
        fputs("kalvento-framegrab: no off-screen OpenGL context (EGL) on this machine\n", stderr);
        return 1;
    }

    // --- Pictures, from the folder or drawn in code ---
    std::vector<uint8_t> tileBack = ReadOrDraw(options.pictures + "TileBack.rgb", kTileBackBytes, PatternTileBack);
    std::vector<uint8_t> background =
        ReadOrDraw(options.pictures + "Background.rgb", kBackgroundBytes, PatternBackground);
    pTileTexture = tileBack.data();
    pBackTexture = background.data();

    std::string tilesetFolder = options.pictures;
    std::string tileset = options.tileset.empty() ? FirstTilesetIn(tilesetFolder) : options.tileset;
    std::string syntheticFolder;
    if (tileset.empty() || !std::filesystem::is_regular_file(tilesetFolder + tileset + ".ts")) {
        fprintf(stderr, "kalvento-framegrab: no tileset in %s, drawing one in code\n", tilesetFolder.c_str());
        syntheticFolder = WriteSyntheticTileset();
        tilesetFolder = syntheticFolder;
        tileset = "Synthetic";
    }
    if (!CopyBounded(chExePath, tilesetFolder.c_str()) || !CopyBounded(chCurrentTS, tileset.c_str())) {
        fputs("kalvento-framegrab: tileset path longer than 255 characters\n", stderr);
        return 1;
    }

    // --- Board, options and pointer ---
    KalventoGame game;
    LayOutScene(game, options.columns, options.rows, options.scene, options.waves);
    bSpotlight = options.spotlight;
    bWaves = options.waves;
    xMousePos = options.pointerX;
    yMousePos = options.pointerY;

    // --- The frame, in the order the game loop sets it up ---
    KalventoView view(std::move(surface), options.width, options.height, game);
    view.AllocTextureNames();
    view.LoadTilesetTexture();
    view.InitDisplay(options.width, options.height);
    view.RenderFrame();
    view.SwapBuffers();

    const bool written = WritePng(view, options.width, options.height, options.output);
    if (!syntheticFolder.empty())
        std::filesystem::remove_all(syntheticFolder);
    delete[] pTileset;
    pTileset = nullptr;
    if (!written) {
        fprintf(stderr, "kalvento-framegrab: could not write %s\n", options.output.c_str());
        return 1;
    }
    printf("%s: %dx%d, board %dx%d, scene %s%s%s\n", options.output.c_str(), options.width, options.height,
           options.columns, options.rows, options.scene.c_str(), options.spotlight ? ", spotlight" : "",
           options.waves ? ", waves" : "");
    return 0;
}
