// ReferenceSource: owns a ReferenceFrame on the given surface's context; the
// pointer sits at the view's centre and the waves replay the game model's
// field, as in the game path's runs.
#include "ReferenceSource.h"

#include "GLSurface.h"

namespace {
constexpr int kTraceFrames = 600;            // longer than a run's frames, then it repeats
constexpr float kTraceSeconds = 1.0f / 300;  // an update at about the game's 8x8 frame rate
}  // namespace

ReferenceSource::ReferenceSource(GLSurface& surface, const ReferencePictures& pictures)
    : surface(surface),
      pictures(pictures)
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
    if (mode.waves)
        waves = WaveTrace::Record(mode, kTraceFrames, kTraceSeconds);
    surface.MakeCurrent();
    frame->InitDisplay(surface.PixelWidth(), surface.PixelHeight(), mode.columns, mode.rows, mode.spotlight, pictures);
    frame->SetWaves(nullptr);
    surface.DoneCurrent();
}

void ReferenceSource::Begin()
{
    surface.MakeCurrent();
}

void ReferenceSource::DrawFrame(int index)
{
    if (mode.waves)
        frame->SetWaves(waves.Frame(index));
    frame->Draw(0.5f * surface.PixelWidth(), 0.5f * surface.PixelHeight());
    surface.Swap();
}

void ReferenceSource::End()
{
    surface.DoneCurrent();
}
