// Runs the window tests on the Win32 half, under Wine on the X server with
// openbox that test.sh starts (MARLQUILL_OPENBOX_DISPLAY); ctest starts each
// test through run-on-display.sh, which hands Wine that display.
#include "../Driver.h"
#include "../StateFolder.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace driver {
Run CurrentRun()
{
    return Run::Wine;
}
} // namespace driver

namespace {

std::string Variable(const wchar_t* name)
{
    wchar_t value[256] = {};
    const DWORD length = GetEnvironmentVariableW(name, value, 256);
    if (length == 0 || length >= 256)
        return {};
    return std::string(value, value + length);
}

// Read before any test points it elsewhere.
const std::optional<std::string> startingStateFolder = []() -> std::optional<std::string> {
    const DWORD size = GetEnvironmentVariableW(L"LOCALAPPDATA", nullptr, 0);
    if (size == 0)
        return std::nullopt;
    std::wstring value(size, L'\0');
    value.resize(GetEnvironmentVariableW(L"LOCALAPPDATA", value.data(), size));
    const auto text = std::filesystem::path(value).u8string();
    return std::string(text.begin(), text.end());
}();

} // namespace

void UseStateFolder(const std::string& folder)
{
    SetEnvironmentVariableW(L"LOCALAPPDATA", std::filesystem::u8path(folder).wstring().c_str());
}

std::optional<std::string> StartingStateFolder()
{
    return startingStateFolder;
}

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (::testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();
    // The windows are laid out at 96 dpi and the toolkit scales them itself,
    // as marlquill.exe does: the toolkit's manifest, which every program
    // linking it carries, declares the process DPI aware.
    if (!IsProcessDPIAware()) {
        std::fprintf(stderr, "ui_tests.exe is not DPI aware: the toolkit's manifest is missing\n");
        return 2;
    }
    const std::string display = Variable(L"MARLQUILL_OPENBOX_DISPLAY");
    if (display.empty()) {
        std::fprintf(stderr, "MARLQUILL_OPENBOX_DISPLAY is not set: the window tests under Wine need an X server "
                             "with openbox (./test.sh starts one)\n");
        return 2;
    }
    if (Variable(L"DISPLAY") != display) {
        std::fprintf(stderr, "Wine runs on DISPLAY '%s', not on MARLQUILL_OPENBOX_DISPLAY '%s': start the tests "
                             "through run-on-display.sh (ctest does)\n",
                     Variable(L"DISPLAY").c_str(), display.c_str());
        return 2;
    }
    return RUN_ALL_TESTS();
}
