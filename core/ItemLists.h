// Loading the two item lists of a save state into string lists, and writing
// them (and, on request, the maximum money) back in place.
#pragma once

#include "StringList.h"

#include <cstdint>
#include <functional>
#include <string>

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

// Empties and fills the lists from the file. On an error the lists keep what
// was appended so far and the error propagates.
void LoadItemLists(const std::string& path, ItemLists lists, const CodeLookedUp& onCode = {});

// Writes every entry of the counts the file holds now, then the money if asked.
// Every list entry and quantity is checked before the first byte is written;
// an entry whose name is that of the code already in the file keeps that code.
void WriteItemLists(const std::string& path, const ItemLists& lists, bool maxOutMoney);

// Decimal whole number with an optional sign, in the range of a 32-bit int;
// anything else raises ConvertError.
int StrToInt(const std::string& text);

} // namespace core
