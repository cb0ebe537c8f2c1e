// What both fuzz targets share beyond the tests' support library: one scratch
// save state in a private temporary folder (made on the first run, rewritten
// on every run, removed at exit), and the failure report.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace fuzz {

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

inline std::string Hex(std::int64_t value)
{
    char text[24];
    std::snprintf(text, sizeof text, "0x%llX", static_cast<long long>(value));
    return text;
}

} // namespace fuzz
