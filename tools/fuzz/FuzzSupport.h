// What the fuzz targets share: a private temporary folder for the files an
// input becomes, and a capture of standard output, so that the console lines
// the code under test prints can be compared with what the input asks for.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

/// A fresh folder under $TMPDIR (or /tmp), removed with everything in it
/// when the process ends normally.
class FuzzFolder {
public:
    FuzzFolder();
    ~FuzzFolder();
    FuzzFolder(const FuzzFolder&) = delete;
    FuzzFolder& operator=(const FuzzFolder&) = delete;

    /// The folder, ending in '/'.
    const std::string& Path() const { return path; }
    /// Writes leaf (a name inside the folder) with the given bytes; returns its path.
    std::string Write(const std::string& leaf, const uint8_t* data, size_t size) const;
    /// Writes the file at path with the given bytes.
    static void WriteFile(const std::string& path, const uint8_t* data, size_t size);
    /// Removes every entry of the folder (files and empty sub-folders).
    void Empty() const;

private:
    std::string path;
};

/// Sends standard output (file descriptor 1) into a private file for the
/// life of the process; Take returns what was printed since the last Take.
class ConsoleCapture {
public:
    ConsoleCapture();
    std::string Take();

private:
    int file = -1;
};
