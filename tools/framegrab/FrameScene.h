// The board a grabbed frame shows: a real deal, then every tile put into the
// state the scene asks for, with a standing wave when Wavy Surface is on.
#pragma once

#include <string>

class KalventoGame;

/// Deals a columns by rows board with the real game rules and arranges it
/// for `scene` ("down", "up" or "mid"). Takes boardLock itself.
void LayOutScene(KalventoGame& game, int columns, int rows, const std::string& scene, bool waves);
