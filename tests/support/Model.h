// A plain model of the load and the write of the item lists as they go byte
// by byte through a file. It is written apart from the core's own code, its
// names and offsets included (ItemNames.h, Layout.h), so that the tests and
// the fuzzers can hold what the core does against it.
#pragma once

#include "Files.h"

#include "core/ItemLists.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace support {

using Texts = std::vector<std::string>;

// The catalogue's name of a code; the empty name for 255.
std::string NameOf(std::uint8_t code);
// The last code from 1 to 255 whose name is name, 0 when none is.
std::uint8_t LastCodeNamed(const std::string& name);
// A decimal whole number with an optional sign that fits in 32 bits.
std::optional<long long> WholeNumber(const std::string& text);

// The load reads each count and then code and quantity of every entry,
// appending name and quantity text as it goes, and stops at the first read
// that finds no byte.
struct LoadModel {
    Texts mainNames, mainQuantities, ballNames, ballQuantities;
    std::vector<std::uint8_t> codes; // every code turned into a name, in file order
    bool reachedBall = false;        // the ball pair is emptied only once the main list is read
    bool endOfFile = false;          // a read found no byte: "Read beyond end of file"
    int reads = 0;                   // the reads made, the one that found no byte included
    std::vector<std::size_t> offsets; // the offsets of the bytes read, in order (not the one that found none)
};

LoadModel ModelLoad(const Bytes& file);

enum class WriteOutcome { Written, EndOfFile, ListIndex, NotANumber };

// "success", or the start of the error's text.
const char* Describe(WriteOutcome outcome);

// The write reads each count when its list begins (after the writes before
// it, so a long main list can change the ball count), then per entry takes
// the name, writes its code (the code already there when its name is the
// entry's name, else the last code of that name), takes the quantity text and
// writes its low 8 bits; then the money when asked. A write past the end
// extends the file, the gap holding zeros. An error stops it, and since the
// real write checks everything first, the file is then left as it was.
struct WriteModel {
    WriteOutcome outcome = WriteOutcome::Written;
    int badIndex = -1;                 // ListIndex: the index missing from a list
    std::string badText;               // NotANumber: the quantity text
    Bytes bytes;                       // the file afterwards
    std::optional<unsigned> mainCount; // the counts as the write reads them
    std::optional<unsigned> ballCount;
    std::vector<std::size_t> writes;   // the offsets written, in order, up to where it stops
    std::set<std::size_t> written() const { return {writes.begin(), writes.end()}; }
    int fileReads = 0;                 // reads of bytes it has not written itself
};

WriteModel ModelWrite(const Bytes& file, const core::VectorItemLists& lists, bool maxOutMoney);

// The byte reads and writes that a load of file makes, and those of writing
// the loaded lists back unchanged: the write first reads every loaded byte
// again, then reads from the file only the bytes it has not written itself.
struct ExpectedCalls {
    int loadReads = 0;
    int checkReads = 0; // the loaded bytes read again before the write, at the load's offsets
    int writeReads = 0; // the write's own reads, after the check
    std::vector<std::size_t> writes; // the offsets written, in order
};

ExpectedCalls ExpectCalls(const Bytes& file, bool maxOutMoney);

} // namespace support
