// PinTestFonts: the runner's fonts, or the same made here by its script.
#include "support/PinnedFonts.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Removes the folder made for a program started by hand when it ends.
struct FontFolder {
    std::filesystem::path path;
    ~FontFolder()
    {
        std::error_code ignored;
        if (!path.empty())
            std::filesystem::remove_all(path, ignored);
    }
};

FontFolder madeHere;

}  // namespace

bool PinTestFonts()
{
    if (getenv("FONTCONFIG_FILE"))
        return true;
    const char* tmp = getenv("TMPDIR");
    std::string folder = std::string(tmp && *tmp ? tmp : "/tmp") + "/kalvento-fonts.XXXXXX";
    if (!mkdtemp(folder.data())) {
        perror("PinTestFonts: mkdtemp");
        return false;
    }
    madeHere.path = folder;
    // Paths of our own build and source tree, quoted for the shell.
    const std::string command = "'" KALVENTO_PIN_FONTS "' '" + folder + "/fonts' '" KALVENTO_TEST_FONT "'";
    FILE* script = popen(command.c_str(), "r");
    char file[4096] = {};
    const bool read = script && fgets(file, sizeof file, script);
    const bool ok = script && pclose(script) == 0 && read;
    if (!ok) {
        fprintf(stderr, "PinTestFonts: %s failed\n", command.c_str());
        return false;
    }
    std::string path = file;
    while (!path.empty() && path.back() == '\n')
        path.pop_back();
    setenv("FONTCONFIG_FILE", path.c_str(), 1);
    return true;
}
