// The file layer's behaviour that only Windows has: sharing, devices and
// pipes, the characters that no file name may hold, and Step 1's search with
// wildcards and dates.
#include "Fixtures.h"
#include "HostFiles.h"

#include "core/Errors.h"
#include "core/SaveStateFile.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <string>

using fixtures::TempFolder;
using fixtures::WriteFile;

namespace {

std::wstring Wide(const std::string& path)
{
    return std::filesystem::u8path(path).wstring();
}

// Opens path as another program might; INVALID_HANDLE_VALUE when it cannot.
HANDLE OpenShared(const std::string& path, DWORD share)
{
    return ::CreateFileW(Wide(path).c_str(), GENERIC_READ | GENERIC_WRITE, share, nullptr, OPEN_EXISTING,
                         FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

// Runs operations while another handle holds path open without sharing.
std::function<void(const std::function<void()>&)> HeldWithoutSharing(const std::string& path)
{
    return [path](const std::function<void()>& operations) {
        const HANDLE held = OpenShared(path, 0);
        ASSERT_NE(held, INVALID_HANDLE_VALUE) << ::GetLastError();
        operations();
        ::CloseHandle(held);
    };
}

// Runs operations while a server offers the named pipe, one instance for
// each of the load and the write.
std::function<void(const std::function<void()>&)> PipeServed(const std::string& name)
{
    return [name](const std::function<void()>& operations) {
        HANDLE instances[2];
        for (HANDLE& instance : instances) {
            instance = ::CreateNamedPipeW(Wide(name).c_str(), PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE,
                                          PIPE_UNLIMITED_INSTANCES, 512, 512, 0, nullptr);
            ASSERT_NE(instance, INVALID_HANDLE_VALUE) << ::GetLastError();
        }
        operations();
        for (HANDLE instance : instances)
            ::CloseHandle(instance);
    };
}

// Sets the last-write time to the first of July of year, local time.
void SetLastWriteYear(const std::string& path, WORD year)
{
    SYSTEMTIME when{};
    when.wYear = year;
    when.wMonth = 7;
    when.wDay = 1;
    when.wHour = 12;
    FILETIME local, utc;
    ASSERT_TRUE(::SystemTimeToFileTime(&when, &local));
    ASSERT_TRUE(::LocalFileTimeToFileTime(&local, &utc));
    const HANDLE file = OpenShared(path, FILE_SHARE_READ | FILE_SHARE_WRITE);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << ::GetLastError();
    EXPECT_TRUE(::SetFileTime(file, nullptr, nullptr, &utc));
    ::CloseHandle(file);
}

} // namespace

namespace hostfiles {

std::optional<std::string> EnvironmentValue(const std::string& name)
{
    const std::wstring wide = std::filesystem::u8path(name).wstring();
    const DWORD size = GetEnvironmentVariableW(wide.c_str(), nullptr, 0);
    if (size == 0)
        return std::nullopt;
    std::wstring value(size, L'\0');
    value.resize(GetEnvironmentVariableW(wide.c_str(), value.data(), size));
    return std::filesystem::path(value).u8string();
}

void SetEnvironmentValue(const std::string& name, const std::optional<std::string>& value)
{
    SetEnvironmentVariableW(std::filesystem::u8path(name).wstring().c_str(),
                            value ? std::filesystem::u8path(*value).wstring().c_str() : nullptr);
}

OpenFilesMark MarkOpenFiles()
{
    return {};
}

// A handle left open on path keeps an open without sharing from succeeding.
bool NoFileLeftOpen(const OpenFilesMark&, const std::string& path)
{
    std::error_code ignored;
    if (path.empty() || path.find('\0') != std::string::npos ||
        !std::filesystem::is_regular_file(std::filesystem::u8path(path), ignored))
        return true;
    const HANDLE file = OpenShared(path, 0);
    if (file == INVALID_HANDLE_VALUE)
        return ::GetLastError() != ERROR_SHARING_VIOLATION;
    ::CloseHandle(file);
    return true;
}

struct HostFaults::Held {
};

HostFaults::HostFaults(const TempFolder& folder)
{
    WriteFile(folder.path("xzy"), {0}); // Step 1 finds it for "x?y"
    const std::string pipe = "\\\\.\\pipe\\marlquill-core-" + std::to_string(::GetCurrentProcessId());
    namespace io = core::io;
    rows_ = {
        {"file held open without sharing", folder.path("state"), 32, HeldWithoutSharing(folder.path("state"))},
        {"wildcard ? in the name", folder.path("x?y"), io::InvalidFilename},
        {"wildcard * in the name", folder.path("st*"), io::InvalidFilename},
        {"< in the name", folder.path("a<b"), io::InvalidFilename},
        {"| in the name", folder.path("a|b"), io::InvalidFilename},
        {"long-path prefix alone", "\\\\?\\", io::InvalidFilename},
        {"device NUL", "NUL", io::FileAccessDenied},
        {"named pipe", pipe, io::FileAccessDenied, PipeServed(pipe)},
    };
}

HostFaults::~HostFaults() = default;

} // namespace hostfiles

namespace {

// Step 1's test answers as FindFirstFileW searches: wildcards match (also
// the DOS wildcard ">"), and the first entry found must be a file with a
// last-write year from 1980 to 2107. A path without wildcards, whose
// attributes are read instead, gets the same answers.
TEST(SaveStateFileWin32, FileExistsSearchesWithWildcardsAndDates)
{
    TempFolder folder;
    WriteFile(folder.path("state"), {0});
    std::filesystem::create_directory(std::filesystem::u8path(folder.path("dir")));
    const std::pair<const char*, WORD> dated[] = {{"y1979", 1979}, {"y1980", 1980}, {"y2107", 2107}, {"y2108", 2108}};
    for (const auto& [name, year] : dated) {
        WriteFile(folder.path(name), {0});
        SetLastWriteYear(folder.path(name), year);
    }

    const std::pair<std::string, bool> cases[] = {
        {folder.path("st*"), true},
        {folder.path("stat?"), true},
        {folder.path("?tate"), true},
        {folder.path("STATE"), true}, // names match with case ignored
        {folder.path("d?r"), false},  // only a folder matches
        {folder.path("nothing*"), false},
        {folder.path("stat>"), true},
        {folder.path("y1979"), false},
        {folder.path("y1980"), true},
        {folder.path("y2107"), true},
        {folder.path("y2108"), false},
        {folder.path("y197?"), false},
        {folder.path("y198?"), true},
        {folder.path("dir") + "\\", false},
        {folder.path("state") + "\\", false},
        {folder.path("dir") + "\\..\\state", true},
        {"\\\\?\\" + folder.path("state"), true},
        {folder.path("state") + "\\x", false},
        {"NUL", false}, // a device, whose attributes Wine does not read
        {folder.path("") + "st\xFF", false}, // no UTF-8 text
    };
    for (const auto& [path, exists] : cases)
        EXPECT_EQ(core::FileExists(path), exists) << path;
}

} // namespace

namespace {

// Another program that holds the save state open, sharing reading and
// writing, does not keep the load and the write out, and sees the bytes.
TEST(SaveStateFileWin32, OpensBesideAProgramThatSharesTheFile)
{
    TempFolder folder;
    const std::string path = folder.path("state");
    WriteFile(path, {1, 2, 3});
    const HANDLE other = OpenShared(path, FILE_SHARE_READ | FILE_SHARE_WRITE);
    ASSERT_NE(other, INVALID_HANDLE_VALUE) << ::GetLastError();
    {
        core::SaveStateFile file(path);
        EXPECT_EQ(file.readByte(2), 3);
        file.writeByte(1, 0x42);
        file.sync();
        file.close();
    }
    unsigned char seen[3] = {};
    DWORD got = 0;
    EXPECT_TRUE(::ReadFile(other, seen, sizeof seen, &got, nullptr));
    EXPECT_EQ(got, 3u);
    EXPECT_EQ(seen[1], 0x42);
    ::CloseHandle(other);
}

} // namespace
