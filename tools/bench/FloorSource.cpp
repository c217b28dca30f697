// FloorSource: clears colour and depth, then swaps (which waits for the GPU).
#include "FloorSource.h"

#include "GLSurface.h"

#include <GL/gl.h>

void FloorSource::Prepare(const BoardMode&)
{
    surface.MakeCurrent();
    glViewport(0, 0, surface.PixelWidth(), surface.PixelHeight());
    surface.DoneCurrent();
}

void FloorSource::Begin()
{
    surface.MakeCurrent();
}

void FloorSource::DrawFrame(int)
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    surface.Swap();
}

void FloorSource::End()
{
    surface.DoneCurrent();
}
