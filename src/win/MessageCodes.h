// The codes of the window's commands: four readable characters packed into
// 32 bits, the first in the most significant byte, so a code in a log or a
// debugger says which command it is.
#pragma once

#include <cstdint>

/// Packs four characters into a code; avoids multi-character literals,
/// whose value the compiler may choose.
constexpr uint32_t FourCharCode(const char (&code)[5])
{
    return (uint32_t(uint8_t(code[0])) << 24) | (uint32_t(uint8_t(code[1])) << 16) | (uint32_t(uint8_t(code[2])) << 8) |
           uint32_t(uint8_t(code[3]));
}

constexpr uint32_t MSG_NEW_SMALL = FourCharCode("KVns");        ///< "Small (5x4)"
constexpr uint32_t MSG_NEW_MEDIUM = FourCharCode("KVnm");       ///< "Medium (6x6)"
constexpr uint32_t MSG_NEW_LARGE = FourCharCode("KVnl");        ///< "Large (8x8)"
constexpr uint32_t MSG_SPOTLIGHT = FourCharCode("KVos");        ///< "Spotlight"
constexpr uint32_t MSG_WAVES = FourCharCode("KVow");            ///< "Wavy Surface"
constexpr uint32_t MSG_SYNC_TO_DISPLAY = FourCharCode("KVod");  ///< "Sync to Display"
constexpr uint32_t MSG_SHOW_SCORE = FourCharCode("KVoc");       ///< "Show Score"
constexpr uint32_t MSG_TILESET = FourCharCode("KVtm");          ///< every item of the Tileset menu

static_assert(MSG_NEW_SMALL == 0x4B566E73u, "'K' 'V' 'n' 's', first character highest");
