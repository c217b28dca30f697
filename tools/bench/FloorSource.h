// The floor of the stack: clear and swap, nothing drawn. Every other frame
// rate is reported as a share of this one.
#pragma once

#include "FrameSource.h"

class GLSurface;

class FloorSource : public FrameSource {
public:
    /// `surface` must outlive the source; only this thread uses it.
    explicit FloorSource(GLSurface& surface)
        : surface(surface)
    {}

    void Prepare(const BoardMode& mode) override;
    void Begin() override;
    void DrawFrame(int frame) override;
    void End() override;

private:
    GLSurface& surface;
};
