// Fonts of the test's own for a test program that shows text: the fontconfig
// file tests/pin-fonts.sh writes (DejaVu Sans alone, with a cache of its
// own), so the machine's fonts and font caches change nothing in it.
#pragma once

/// Main thread, before the first QApplication. Keeps FONTCONFIG_FILE if the
/// test runner (tests/run-private.sh) has set it; otherwise, for a program
/// started by hand, pins the fonts in a temporary folder removed at exit.
/// Returns false (after saying why) when no fonts could be pinned.
bool PinTestFonts();
