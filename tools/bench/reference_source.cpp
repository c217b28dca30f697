// ReferenceSource: owns a ReferenceFrame on the given surface's context; the
// pointer sits at the view's centre, as in the game path's runs.
#include "reference_source.h"

#include "platform/GLSurface.h"

namespace {
constexpr float kWaveSecondsPerFrame = 1.0f / 200;  // ripple speed, about the game's frame rate
}

ReferenceSource::ReferenceSource(GLSurface& surface, const ReferencePictures& pictures)
    : surface(surface), pictures(pictures)
{
    surface.MakeCurrent();
    frame = std::make_unique<ReferenceFrame>();
    surface.DoneCurrent();
}

ReferenceSource::~ReferenceSource()
{
    // The frame's textures and list belong to this context: free them in it.
    surface.MakeCurrent();
    frame.reset();
    surface.DoneCurrent();
}

void ReferenceSource::Prepare(const BoardMode& newMode)
{
    mode = newMode;
    surface.MakeCurrent();
    frame->InitDisplay(surface.PixelWidth(), surface.PixelHeight(), mode.columns, mode.rows, mode.spotlight,
                       pictures);
    frame->SetWaves(mode.waves, 0);
    surface.DoneCurrent();
}

void ReferenceSource::Begin()
{
    surface.MakeCurrent();
}

void ReferenceSource::DrawFrame(int index)
{
    if (mode.waves)
        frame->SetWaves(true, index * kWaveSecondsPerFrame);
    frame->Draw(0.5f * surface.PixelWidth(), 0.5f * surface.PixelHeight());
    surface.Swap();
}

void ReferenceSource::End()
{
    surface.DoneCurrent();
}
