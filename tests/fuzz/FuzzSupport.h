// What both fuzz targets share: one scratch save state in a private temporary
// folder (made on the first run, rewritten on every run, removed at exit),
// whole-file reads and writes, and the failure report.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace fuzz {

using Bytes = std::vector<std::uint8_t>;

// Reports a broken property and aborts, which libFuzzer records as a crash
// together with the input that caused it.
[[noreturn]] inline void Fail(const std::string& what)
{
    std::fprintf(stderr, "\n*** property violated: %s\n", what.c_str());
    std::fflush(stderr);
    std::abort();
}

inline void Check(bool holds, const std::string& what)
{
    if (!holds)
        Fail(what);
}

// The path of the scratch save state. The folder is made under $TMPDIR (or
// /tmp) once per process.
inline const std::string& ScratchPath()
{
    static const std::string path = [] {
        const char* base = std::getenv("TMPDIR");
        std::string folder = std::string(base && *base ? base : "/tmp") + "/marlquill-fuzz-XXXXXX";
        if (!::mkdtemp(folder.data()))
            Fail("cannot make a temporary folder under " + folder);
        static std::string removeAtExit[2] = {folder + "/state.gs0", folder};
        std::atexit([] {
            ::unlink(removeAtExit[0].c_str());
            ::rmdir(removeAtExit[1].c_str());
        });
        return removeAtExit[0];
    }();
    return path;
}

// Replaces the scratch file's contents (truncating it first).
inline void WriteWholeFile(const std::string& path, const std::uint8_t* data, std::size_t size)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        Fail("cannot create " + path);
    if (size && std::fwrite(data, 1, size, f) != size)
        Fail("cannot write " + path);
    if (std::fclose(f) != 0)
        Fail("cannot close " + path);
}

inline Bytes ReadWholeFile(const std::string& path)
{
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        Fail("cannot open " + path);
    Bytes bytes;
    std::uint8_t buffer[4096];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        bytes.insert(bytes.end(), buffer, buffer + got);
    std::fclose(f);
    return bytes;
}

inline std::string Hex(std::int64_t value)
{
    char text[24];
    std::snprintf(text, sizeof text, "0x%llX", static_cast<long long>(value));
    return text;
}

} // namespace fuzz
