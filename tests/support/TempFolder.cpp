// The tests' temporary folder: made with mkdtemp, so that no other process
// can have it, and removed by name bytes, so that odd names go with it.
#include "TempFolder.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <system_error>

TempFolder::TempFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "kalvento-temp-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::system_error(errno, std::generic_category(), "no temporary folder in " + pattern);
    folder = pattern;
    path = pattern + "/";
}

TempFolder::~TempFolder()
{
    std::error_code ignored;  // a test that made a folder unremovable has said so itself
    std::filesystem::remove_all(folder, ignored);
}

void TempFolder::Write(const std::string& name, const std::string& contents) const
{
    std::ofstream(path + name, std::ios::binary) << contents;
}
