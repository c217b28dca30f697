/*
 * Binds the tileset texture while holding the view's GL lock and copies its level 0 into a buffer
 * of kTilesetRgbaBytes.
 */
#include "TextureReadBack.h"

#include "data.h"
#include "KalventoView.h"
#include "PictureFile.h"

#include <GL/gl.h>

std::vector<uint8_t> ReadTilesetTexture(KalventoView& view)
{
    std::vector<uint8_t> texels(kTilesetRgbaBytes);
    view.LockGL();
    glBindTexture(GL_TEXTURE_2D, texNames[2]);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    view.UnlockGL();
    return texels;
}
