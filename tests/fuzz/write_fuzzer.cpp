// Fuzz target for WriteItemLists. The input is an edit script followed by the
// save state:
//
//   byte 0       bit 0: tick "Max Out Money"; bit 1: when the load fails, fill
//                the lists from bytes 1 to 3 instead of keeping what it left;
//                bit 2: the save state starts with 0x3680 filler bytes and the
//                input holds only the rest, from just before the money on
//   bytes 1..3   main list length, ball list length, first code of those lists
//   bytes 4..31  seven edits of four bytes: operation, list, index, value
//   bytes 32..   the save state (or its part from 0x3680 on)
//
// The short form keeps inputs small, so that mutations land on the fields
// and the edit script rather than on thousands of bytes no one reads.
//
// Each run loads the file, applies the edits, writes (through the write that
// first checks the file against the bytes loaded), and compares the file
// with the tests' plain model of the sequential byte-by-byte write that plans
// nothing:
// it reads the counts, codes and quantity texts in the order the write goes,
// and either ends with the bytes the file must hold or with the error that
// must stop the write, in which case the file must be left as it was.
#include "FuzzSupport.h"
#include "support/Files.h"
#include "support/ItemNames.h"
#include "support/Layout.h"
#include "support/Model.h"

#include "core/Errors.h"
#include "core/ItemLists.h"
#include "core/StringList.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using fuzz::Check;
using fuzz::Fail;
using fuzz::Hex;
using support::Bytes;
using support::ModelWrite;
using support::WriteModel;
using support::WriteOutcome;
using Lists = core::VectorItemLists;
namespace layout = support::layout;

constexpr std::size_t HeaderSize = 32;
constexpr std::size_t EditsAt = 4;
constexpr std::size_t EditSize = 4;
constexpr std::size_t FillerSize = 0x3680;

const std::vector<std::string> JunkNames = {
    "Master ball", "Poke Ball", "Pok\xE9 Ball ", " Potion", "?", "Teru-Sama", "TM 04", "TM 28", "HM 12",
    "\xFF", std::string("Potion\0", 7), std::string(300, 'x'),
};

const std::vector<std::string> JunkQuantities = {
    "", "abc", "+5", "-1", "99999999999", "+", "-", " 1", "1 ", "1a", "0x10", "007", "-0", "256",
    "2147483647", "2147483648", "-2147483648", "-2147483649", "00000000000000000042", "\xB9", "\xD9\xA1",
};

void assign(core::VectorStringList& list, const std::vector<std::string>& texts)
{
    list.clear();
    for (const std::string& text : texts)
        list.add(text);
}

void removeLast(core::VectorStringList& list)
{
    std::vector<std::string> texts = list.texts();
    if (!texts.empty())
        texts.pop_back();
    assign(list, texts);
}

void applyEdit(Lists& lists, const std::uint8_t* e)
{
    const bool main = (e[1] & 1) == 0;
    core::VectorStringList& names = main ? lists.mainNames : lists.ballNames;
    core::VectorStringList& quantities = main ? lists.mainQuantities : lists.ballQuantities;
    const std::uint8_t value = e[3];
    const unsigned pairPart = (e[1] >> 1) % 3; // both lists, the names only, the quantities only

    switch (e[0] % 8) {
    case 1:
    case 2:
    case 3:
        if (names.count() > 0) {
            const int index = e[2] % names.count();
            const std::string name = e[0] % 8 == 1 ? support::ItemNameOf(value)
                                   : e[0] % 8 == 2 ? std::string()
                                                   : JunkNames[value % JunkNames.size()];
            names.put(index, name);
        }
        break;
    case 4:
    case 5:
        if (quantities.count() > 0) {
            const int index = e[2] % quantities.count();
            const long long v = value;
            const long long variants[4] = {v, v - 128, v * 257, -v * 1000003};
            const std::string text = e[0] % 8 == 4 ? std::to_string(variants[(e[1] >> 1) & 3])
                                                   : JunkQuantities[value % JunkQuantities.size()];
            quantities.put(index, text);
        }
        break;
    case 6:
        if (pairPart != 2)
            removeLast(names);
        if (pairPart != 1)
            removeLast(quantities);
        break;
    case 7:
        if (pairPart != 2)
            names.add(support::ItemNameOf(value));
        if (pairPart != 1)
            quantities.add(std::to_string(value));
        break;
    default:
        break;
    }
}

// Lists that no load produced: the lengths and first code from the script.
void fillFromScript(Lists& lists, const std::uint8_t* header)
{
    const auto fill = [&](core::VectorStringList& names, core::VectorStringList& quantities, int length) {
        names.clear();
        quantities.clear();
        for (int k = 0; k < length; ++k) {
            names.add(support::ItemNameOf(static_cast<std::uint8_t>(header[3] + 3 * k)));
            quantities.add(std::to_string(k));
        }
    };
    fill(lists.mainNames, lists.mainQuantities, header[1]);
    fill(lists.ballNames, lists.ballQuantities, header[2]);
}

// (a) Only entry bytes of the counts read, and the money when ticked, may
// differ from the file before the write; the file may grow only by such bytes
// and never shrinks.
void checkUntouchedBytes(const Bytes& before, const Bytes& after, const WriteModel& m, bool maxOutMoney)
{
    const auto mayChange = [&](std::size_t offset) {
        if (m.mainCount && offset >= layout::MainEntriesOffset
            && offset < layout::codeOffset(layout::MainEntriesOffset, *m.mainCount))
            return true;
        if (m.ballCount && offset >= layout::BallEntriesOffset
            && offset < layout::codeOffset(layout::BallEntriesOffset, *m.ballCount))
            return true;
        return maxOutMoney && offset >= layout::MoneyOffset && offset < layout::MoneyOffset + layout::MoneySize;
    };
    Check(after.size() >= before.size(), "the write shortened the file from " + std::to_string(before.size())
                                             + " to " + std::to_string(after.size()) + " bytes");
    for (std::size_t offset = 0; offset < after.size(); ++offset) {
        if (mayChange(offset))
            continue;
        if (offset >= before.size())
            Fail("the write extended the file with byte " + Hex(offset) + ", which lies in no entry it writes");
        if (after[offset] != before[offset])
            Fail("the write changed byte " + Hex(offset) + " (" + Hex(before[offset]) + " -> " + Hex(after[offset])
                 + "), which lies in no entry it writes");
    }
}

std::string firstDifference(const Bytes& got, const Bytes& want)
{
    if (got.size() != want.size())
        return "file is " + std::to_string(got.size()) + " bytes, expected " + std::to_string(want.size());
    for (std::size_t i = 0; i < got.size(); ++i)
        if (got[i] != want[i])
            return "byte " + Hex(i) + " is " + Hex(got[i]) + ", expected " + Hex(want[i]);
    return "no difference";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::uint8_t header[HeaderSize] = {};
    const std::size_t headerBytes = size < HeaderSize ? size : HeaderSize;
    for (std::size_t i = 0; i < headerBytes; ++i)
        header[i] = data[i];
    Bytes before;
    if (header[0] & 4)
        for (std::size_t i = 0; i < FillerSize; ++i)
            before.push_back(static_cast<std::uint8_t>(i * 7 + 3));
    before.insert(before.end(), data + headerBytes, data + size);
    const bool maxOutMoney = header[0] & 1;

    const std::string& path = fuzz::ScratchPath();
    support::WriteFile(path, before);

    Lists lists;
    core::LoadedBytes loadedBytes;
    bool loadFailed = false;
    try {
        core::LoadItemLists(path, lists.view(), {}, &loadedBytes);
    } catch (const core::Error&) {
        loadFailed = true;
    }
    // Lists as the load left them, even after a failed load, write back the
    // bytes they came from.
    const Lists loaded = lists;
    if (loadFailed && (header[0] & 2))
        fillFromScript(lists, header);
    for (std::size_t e = 0; e < (HeaderSize - EditsAt) / EditSize; ++e)
        applyEdit(lists, header + EditsAt + e * EditSize);
    const bool unchanged = !maxOutMoney && lists == loaded;

    const WriteModel want = ModelWrite(before, lists, maxOutMoney);

    // Nothing changes the file after the load, so the write that checks it
    // against the loaded bytes writes as the plain one does; after a failed
    // load it writes nothing, and the plain write (the user's Yes) follows.
    WriteOutcome got = WriteOutcome::Written;
    try {
        const core::WriteCheck check = core::WriteItemListsIfUnchanged(path, lists.view(), maxOutMoney, loadedBytes);
        Check(check == (loadFailed ? core::WriteCheck::LoadIncomplete : core::WriteCheck::Written),
              "the checked write over the file just loaded asked to be confirmed, or did not after a failed load");
        if (loadFailed) {
            Check(support::ReadFile(path) == before, "a write held back after a failed load changed the file");
            core::WriteItemLists(path, lists.view(), maxOutMoney);
        }
    } catch (const core::ListIndexError& error) {
        got = WriteOutcome::ListIndex;
        Check(error.index() == want.badIndex, "list index error at " + std::to_string(error.index()) + ", expected at "
                                                  + std::to_string(want.badIndex));
    } catch (const core::ConvertError& error) {
        got = WriteOutcome::NotANumber;
        Check(std::string(error.what()) == "'" + want.badText + "' is not a valid integer value",
              std::string("conversion error \"") + error.what() + "\", expected for \"" + want.badText + "\"");
    } catch (const core::InOutError& error) {
        if (error.code() != core::io::ReadBeyondEnd)
            Fail("write raised I/O error " + std::to_string(error.code()) + " (" + error.what() + ")");
        got = WriteOutcome::EndOfFile;
    } catch (const core::Error& error) {
        Fail(std::string("write raised an unexpected core error: ") + error.what());
    }

    const Bytes after = support::ReadFile(path);
    checkUntouchedBytes(before, after, want, maxOutMoney);                                       // (a)
    if (got == WriteOutcome::ListIndex || got == WriteOutcome::NotANumber || got == WriteOutcome::EndOfFile)    // (b)
        Check(after == before, std::string("a write that failed (") + support::Describe(got) + ") changed the file: "
                                   + firstDifference(after, before));
    if (unchanged)                                                                               // (c)
        Check(after == before, "an unchanged load and write changed the file: " + firstDifference(after, before));
    Check(got == want.outcome, std::string("write ended with \"") + support::Describe(got) + "\", expected \""  // (d)
                                   + support::Describe(want.outcome) + "\"");
    Check(after == want.bytes, "written file differs from the sequential write: " + firstDifference(after, want.bytes));
    return 0;
}
