// What the fuzz targets share: the entry point every target defines, the
// check that stops the run when a promise is broken, and a folder for the
// files a target writes.
//
// A broken promise prints what was expected and aborts, so libFuzzer keeps
// the input as a crash and the corpus replay of the test build fails.
#pragma once

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size);

namespace tevo::fuzz {

// The input as Latin-1 text, one byte a character.
inline std::string_view textOf(const std::uint8_t *data, std::size_t size)
{
    return {reinterpret_cast<const char *>(data), size};
}

// Stops with `what` unless `ok`.
inline void require(bool ok, const char *what)
{
    if (ok)
        return;
    std::fprintf(stderr, "broken promise: %s\n", what);
    std::abort();
}

// A folder of this process (in memory where the machine has /dev/shm, as
// the targets write a file for every input), removed at exit.
inline const std::string &scratchFolder()
{
    // Never destroyed: the exit handler that removes the folder runs after
    // the statics are gone.
    static const std::string *folder = [] {
        namespace fs = std::filesystem;
        std::string pattern = (fs::is_directory("/dev/shm") ? fs::path("/dev/shm")
                                                            : fs::temp_directory_path())
                              / "tevo-fuzz-XXXXXX";
        require(mkdtemp(pattern.data()) != nullptr, "a scratch folder can be made");
        std::atexit([] { std::filesystem::remove_all(scratchFolder()); });
        return new std::string(pattern);
    }();
    return *folder;
}

// The path of a file `name` in the scratch folder, holding `bytes`.
inline std::string scratchFile(const char *name, std::string_view bytes)
{
    const std::string path = scratchFolder() + "/" + name;
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

} // namespace tevo::fuzz
