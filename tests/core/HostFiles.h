// What the file tests need of the host beside the core: the rows of the
// fault table that only one host has, and a check that an operation left no
// file open. SaveStateFilePosixTest.cpp and SaveStateFileWin32Test.cpp each
// provide them; CMake builds the one of the host.
#pragma once

#include "Fixtures.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hostfiles {

// What this process holds open before an operation.
struct OpenFilesMark {
    std::intptr_t value = 0;
};
OpenFilesMark MarkOpenFiles();

// Whether the operations since the mark left no file open. POSIX compares
// the lowest free descriptor; Windows opens path without sharing, which fails
// while any handle on it is open.
bool NoFileLeftOpen(const OpenFilesMark& mark, const std::string& path);

// The process's environment variables, in UTF-8, as the core reads them
// (the folder of the user's own that holds the copies of save states).
std::optional<std::string> EnvironmentValue(const std::string& name);
// Sets a variable, or removes it for nothing.
void SetEnvironmentValue(const std::string& name, const std::optional<std::string>& value);

// A fault that the load and the write meet alike.
struct FaultRow {
    std::string what;
    std::string path;
    int code;
    // Runs the load and the write in the state that the row needs (few
    // descriptors, a handle held elsewhere); when empty, they simply run.
    std::function<void(const std::function<void()>& operations)> around = {};
};

// This host's own rows, with the entries they name made in folder; holds
// what must stay open for them (a listening socket) while it lives.
class HostFaults {
public:
    explicit HostFaults(const fixtures::TempFolder& folder);
    ~HostFaults();
    HostFaults(const HostFaults&) = delete;
    HostFaults& operator=(const HostFaults&) = delete;

    const std::vector<FaultRow>& rows() const { return rows_; }

private:
    struct Held;
    std::unique_ptr<Held> held_;
    std::vector<FaultRow> rows_;
};

} // namespace hostfiles
