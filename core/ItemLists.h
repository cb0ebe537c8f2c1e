// Loading the two item lists of a save state into string lists, and writing
// them (and, on request, the maximum money) back in place.
#pragma once

#include "StringList.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace core {

// The four lists that hold the edited data: names and quantity texts of the
// main item list and of the ball item list, entry i of a name list beside
// entry i of its quantity list.
struct ItemLists {
    StringList& mainNames;
    StringList& mainQuantities;
    StringList& ballNames;
    StringList& ballQuantities;
};

// Four vector-backed lists and their ItemLists view, for callers that hold
// the lists themselves rather than in windows.
struct VectorItemLists {
    VectorStringList mainNames, mainQuantities, ballNames, ballQuantities;

    ItemLists view() { return {mainNames, mainQuantities, ballNames, ballQuantities}; }

    bool operator==(const VectorItemLists& other) const
    {
        return mainNames.texts() == other.mainNames.texts() && mainQuantities.texts() == other.mainQuantities.texts()
            && ballNames.texts() == other.ballNames.texts() && ballQuantities.texts() == other.ballQuantities.texts();
    }
    bool operator!=(const VectorItemLists& other) const { return !(*this == other); }
};

// Called with every item code that loading turns into a name, in file order.
using CodeLookedUp = std::function<void(std::uint8_t code)>;

// What a load read from the file: every byte (both counts, every code and
// quantity) at its offset, in the order read, up to where the load stopped,
// and whether the load ran to its end. The caller keeps it beside the lists;
// the core keeps nothing between calls.
struct LoadedBytes {
    struct Byte {
        std::int64_t offset;
        std::uint8_t value;
        bool operator==(const Byte& other) const { return offset == other.offset && value == other.value; }
    };
    std::vector<Byte> bytes;
    bool complete = false;
};

// Empties and fills the lists from the file. On an error the lists keep what
// was appended so far and the error propagates. With loaded, it is emptied
// first and records each byte as it is read; complete is set once the file
// is read and closed.
void LoadItemLists(const std::string& path, ItemLists lists, const CodeLookedUp& onCode = {},
                   LoadedBytes* loaded = nullptr);

// Called once a write is planned whole, with the file open, right before its
// first byte goes to disk (the copy of the file as it was is made here);
// false stops the write there, with nothing written and the file closed.
using BeforeWriting = std::function<bool()>;

// Writes every entry of the counts the file holds now, then the money if asked.
// Every list entry and quantity is checked before the first byte is written;
// an entry whose name is that of the code already in the file keeps that code.
// Returns false where beforeWriting stopped it.
bool WriteItemLists(const std::string& path, const ItemLists& lists, bool maxOutMoney,
                    const BeforeWriting& beforeWriting = {});

enum class WriteCheck {
    Written,          // the file held the loaded bytes; written as WriteItemLists does
    LoadIncomplete,   // the load stopped early: nothing written
    ChangedSinceLoad, // a loaded byte differs or is gone: nothing written
    Stopped,          // the file held the loaded bytes; beforeWriting stopped it: nothing written
};

// WriteItemLists for lists that a load filled, as long as the file is still
// the one loaded. Once the file is open, and before anything else is read or
// written, every byte that the load read is read again at its offset, in the
// load's order, until one differs or lies past the end of the file. The write
// goes on only where the load completed and all of them are the same. Bytes
// outside the lists (the money, the rest of the file, its size beyond the
// lists) are not compared. File errors raise as in WriteItemLists.
WriteCheck WriteItemListsIfUnchanged(const std::string& path, const ItemLists& lists, bool maxOutMoney,
                                     const LoadedBytes& loaded, const BeforeWriting& beforeWriting = {});

// Decimal whole number with an optional sign, in the range of a 32-bit int;
// anything else raises ConvertError.
int StrToInt(const std::string& text);

} // namespace core
