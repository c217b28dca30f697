// A real folder of the test's own under $TMPDIR (the runner's private one),
// removed with everything in it, whatever its names, when the test is done.
#pragma once

#include <filesystem>
#include <string>

class TempFolder {
public:
    /// Makes the folder; throws std::system_error if it cannot, which fails
    /// the test that wanted it.
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    /// The folder, ending in '/'.
    const std::string& Path() const { return path; }
    /// The folder, without the '/'.
    const std::filesystem::path& Folder() const { return folder; }

    /// Writes a file of `contents` under `name` in the folder.
    void Write(const std::string& name, const std::string& contents = "") const;

private:
    std::filesystem::path folder;
    std::string path;
};
