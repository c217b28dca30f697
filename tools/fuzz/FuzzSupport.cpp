// The fuzz targets' temporary folder and console capture.
#include "FuzzSupport.h"

#include "Platform.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

std::string TemporaryRoot()
{
    const char* tmp = getenv("TMPDIR");
    return tmp && *tmp ? tmp : "/tmp";
}

}  // namespace

FuzzFolder::FuzzFolder()
{
    std::string pattern = TemporaryRoot() + "/kalvento-fuzz-XXXXXX";
    if (!mkdtemp(pattern.data()))
        abort();  // nothing can be fuzzed without a folder
    path = pattern + "/";
}

FuzzFolder::~FuzzFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

std::string FuzzFolder::Write(const std::string& leaf, const uint8_t* data, size_t size) const
{
    const std::string file = path + leaf;
    WriteFile(file, data, size);
    return file;
}

void FuzzFolder::WriteFile(const std::string& path, const uint8_t* data, size_t size)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out)
        abort();  // the folder is ours: a write that fails is the harness's fault
}

void FuzzFolder::Empty() const
{
    for (const auto& entry : std::filesystem::directory_iterator(path))
        std::filesystem::remove(entry.path());
}

ConsoleCapture::ConsoleCapture()
{
    std::string pattern = TemporaryRoot() + "/kalvento-fuzz-console-XXXXXX";
    file = mkstemp(pattern.data());
    if (file < 0)
        abort();
    unlink(pattern.c_str());  // only the descriptors keep it
    fflush(stdout);
    dup2(file, STDOUT_FILENO);
}

std::string ConsoleCapture::Take()
{
    FlushConsole();  // the console writes on its own thread
    std::string text;
    char buffer[4096];
    lseek(file, 0, SEEK_SET);
    ssize_t got;
    while ((got = read(file, buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<size_t>(got));
    if (ftruncate(file, 0) != 0)
        abort();
    lseek(STDOUT_FILENO, 0, SEEK_SET);
    return text;
}
