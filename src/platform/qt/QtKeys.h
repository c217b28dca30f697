// Qt's key events in the game's key codes (GLView.h). Shared by the GL window
// and the main window, so both take exactly the same keys. GUI thread.
#pragma once

#include <cstdint>

class QKeyEvent;

/// The game's code for a key press (B_LEFT_ARROW, B_SPACE and the others),
/// or 0 for a key the game leaves alone: any other key, and every key held
/// with Ctrl, Alt, Meta or Shift, so that shortcuts keep theirs.
uint32_t GameKeyOf(const QKeyEvent& event);
