// A real folder under the system's temporary directory for one test, removed
// with everything in it when the test ends.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

class TempFolder {
public:
    TempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "kalvento-shell-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            path = pattern + "/";
    }
    ~TempFolder()
    {
        if (!path.empty())
            std::filesystem::remove_all(path);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    /// The folder, ending in '/'; empty when it could not be made.
    const std::string& Path() const { return path; }

    /// Writes a file of `contents` under `name` in the folder.
    void Write(const std::string& name, const std::string& contents = "") const
    {
        std::ofstream(path + name, std::ios::binary) << contents;
    }

private:
    std::string path;
};
