// A recorder of the system calls made on one file, linked into a test
// program so that its open, fstat, pread, pwrite, fsync, close (and the other
// calls that could touch a file's bytes) stand in front of the C library's:
// each passes straight through unless it concerns the watched file. It also
// lets a chosen call on that file fail with a chosen error, which is how the
// tests reach failures that a real disk gives only rarely (EIO from fsync).
//
// It is linked in rather than preloaded: a preloaded library would have to
// come after the sanitizer's runtime in the sanitizer build, and a child
// process would be needed to set it up; linked in, the test program's own
// definitions come first in every build and the test drives it directly.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace support::calls {

struct Call {
    std::string name;         // "open", "fstat", "pread", "pwrite", "fsync", "close", ...
    std::int64_t offset = -1; // pread and pwrite: the offset asked for
    int opening = 0;          // which open of the path since Watch() the call belongs to, from 0
    int flags = 0;            // of an open: its flags
};

// Records from now on the calls on every descriptor opened for path (the path
// as passed to open, byte for byte), from the open to its close, each
// descriptor on its own while several are open; forgets the calls recorded
// so far and every failure set.
void Watch(const std::string& path);

// From now on every call of this name on the watched file fails with err,
// without reaching the system (a close still closes the descriptor).
void Fail(const std::string& name, int err);

std::vector<Call> Recorded();
// The calls of one open of the path only.
std::vector<Call> RecordedOf(int opening);

// The names recorded, runs of one name shortened: "open fstat pread*3 close".
std::string Summary(const std::vector<Call>& calls);

// Watches nothing and fails nothing.
void Stop();

} // namespace support::calls
