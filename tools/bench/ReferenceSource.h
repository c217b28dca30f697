// Times the reference frame: the game's GL calls written straight, on a
// context that stays current for the whole run, with no locks.
#pragma once

#include "FrameSource.h"
#include "ReferenceFrame.h"
#include "WaveTrace.h"

#include <memory>

class GLSurface;

class ReferenceSource : public FrameSource {
public:
    /// `surface` and the pictures must outlive the source; only this
    /// thread uses them. Prepare records the wave field on the game's
    /// shared board, so the game path must not be drawing meanwhile.
    ReferenceSource(GLSurface& surface, const ReferencePictures& pictures);
    ~ReferenceSource() override;

    void Prepare(const BoardMode& mode) override;
    void Begin() override;
    void DrawFrame(int frame) override;
    void End() override;

private:
    GLSurface& surface;
    ReferencePictures pictures;
    BoardMode mode;
    std::unique_ptr<ReferenceFrame> frame;
    WaveTrace waves;  // recorded for the current mode when it has waves
};
