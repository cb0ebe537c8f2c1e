/*
 * Models, byte by byte, the load and the write of the item lists over a save file held in memory.
 * ModelLoad walks each count and its entries and records every read. ModelWrite runs a
 * SequentialWrite over its own copy of the file and gives back the original bytes on any error.
 * ExpectCalls loads, rebuilds the lists from the loaded texts, writes them back unchanged and
 * reports the reads and writes.
 */
#include "Model.h"

#include "ItemNames.h"
#include "Layout.h"

#include <climits>

namespace support {

std::string NameOf(std::uint8_t code)
{
    return ItemNameOf(code);
}

// Scanning upward and overwriting keeps the last match: "TM 04" names both 0xC2 and 0xC3, so it
// gives 0xC3, and the empty name matches only 255.
std::uint8_t LastCodeNamed(const std::string& name)
{
    std::uint8_t found = 0;
    for (int code = 1; code <= 255; ++code)
        if (NameOf(static_cast<std::uint8_t>(code)) == name)
            found = static_cast<std::uint8_t>(code);
    return found;
}

// Accepts only an optional sign and then at least one digit. Leading zeros are dropped down to one
// digit, so "00000000000000000042" gives 42 and "-0" gives 0. The ten-digit limit keeps stoll from
// overflowing, and the range check then rejects "2147483648" but accepts "-2147483648".
std::optional<long long> WholeNumber(const std::string& text)
{
    std::size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (!text.empty() && (text[0] == '-' || text[0] == '+'))
        i = 1;
    if (i == text.size())
        return std::nullopt;
    for (std::size_t j = i; j < text.size(); ++j)
        if (text[j] < '0' || text[j] > '9')
            return std::nullopt;
    while (i + 1 < text.size() && text[i] == '0')
        ++i;
    if (text.size() - i > 10)
        return std::nullopt;
    long long value = std::stoll(text.substr(i));
    if (negative)
        value = -value;
    if (value < INT_MIN || value > INT_MAX)
        return std::nullopt;
    return value;
}

namespace {

// Reads one list; returns false where a read finds no byte.
bool loadList(const Bytes& in, std::size_t countAt, std::size_t entriesAt, Texts& names, Texts& quantities,
              LoadModel& m)
{
    // Counts every attempt, the failing one included, but records only offsets that hold a byte.
    auto read = [&](std::size_t offset) {
        ++m.reads;
        if (offset >= in.size())
            return false;
        m.offsets.push_back(offset);
        return true;
    };
    if (!read(countAt))
        return false;
    const unsigned count = in[countAt];
    for (unsigned k = 0; k < count; ++k) {
        const std::size_t codeAt = layout::codeOffset(entriesAt, k);
        if (!read(codeAt))
            return false;
        m.codes.push_back(in[codeAt]);
        names.push_back(NameOf(in[codeAt]));
        const std::size_t quantityAt = layout::quantityOffset(entriesAt, k);
        if (!read(quantityAt))
            return false;
        quantities.push_back(std::to_string(in[quantityAt]));
    }
    return true;
}

// Works on a private copy of the file; written_ holds the offsets this write has put, so rereading
// them is not counted as a file read.
class SequentialWrite {
public:
    explicit SequentialWrite(const Bytes& file) : file_(file) {}

    WriteModel run(const core::VectorItemLists& lists, bool maxOutMoney)
    {
        // The ball count is read only after the main entries are written. A main count of 35 or
        // more puts the code of entry 34 at 14040 + 68 = 14108, the ball count itself.
        if (list(layout::MainCountOffset, layout::MainEntriesOffset, lists.mainNames.texts(),
                 lists.mainQuantities.texts(), m_.mainCount)
            && list(layout::BallCountOffset, layout::BallEntriesOffset, lists.ballNames.texts(),
                    lists.ballQuantities.texts(), m_.ballCount)) {
            if (maxOutMoney)
                for (std::size_t i = 0; i < layout::MoneySize; ++i)
                    put(layout::MoneyOffset + i, layout::MaxMoney[i]);
            // The bytes are kept only when both lists finish.
            m_.bytes = file_;
        }
        return m_;
    }

private:
    std::optional<std::uint8_t> at(std::size_t offset)
    {
        if (written_.count(offset) == 0)
            ++m_.fileReads;
        if (offset < file_.size())
            return file_[offset];
        return std::nullopt;
    }

    // A write past the end pads with zeros: putting offset 14040 into a 14000-byte file grows it
    // to 14041 bytes.
    void put(std::size_t offset, std::uint8_t value)
    {
        if (offset >= file_.size())
            file_.resize(offset + 1, 0);
        file_[offset] = value;
        m_.writes.push_back(offset);
        written_.insert(offset);
    }

    bool stop(WriteOutcome outcome)
    {
        m_.outcome = outcome;
        return false;
    }

    bool list(std::size_t countAt, std::size_t entriesAt, const Texts& names, const Texts& quantities,
              std::optional<unsigned>& countRead)
    {
        const std::optional<std::uint8_t> count = at(countAt);
        if (!count)
            return stop(WriteOutcome::EndOfFile);
        countRead = *count;
        // Each entry checks the name index, writes the code, and then checks and parses the
        // quantity. A short quantity list therefore still writes that entry's code before the
        // write stops.
        for (unsigned i = 0; i < *count; ++i) {
            if (i >= names.size()) {
                m_.badIndex = static_cast<int>(i);
                return stop(WriteOutcome::ListIndex);
            }
            const std::size_t codeAt = layout::codeOffset(entriesAt, i);
            const std::optional<std::uint8_t> current = at(codeAt);
            // A code already in the file is kept when its name matches, so of two codes sharing a
            // name the file's own survives; otherwise LastCodeNamed gives 0 for an unknown name.
            put(codeAt, current && NameOf(*current) == names[i] ? *current : LastCodeNamed(names[i]));
            if (i >= quantities.size()) {
                m_.badIndex = static_cast<int>(i);
                return stop(WriteOutcome::ListIndex);
            }
            const std::optional<long long> quantity = WholeNumber(quantities[i]);
            if (!quantity) {
                m_.badText = quantities[i];
                return stop(WriteOutcome::NotANumber);
            }
            // Only the low byte is kept: "-1" writes 0xFF and "256" writes 0.
            put(layout::quantityOffset(entriesAt, i), static_cast<std::uint8_t>(*quantity & 0xFF));
        }
        return true;
    }

    WriteModel m_;
    Bytes file_;
    std::set<std::size_t> written_;
};

} // namespace

LoadModel ModelLoad(const Bytes& file)
{
    LoadModel m;
    if (!loadList(file, layout::MainCountOffset, layout::MainEntriesOffset, m.mainNames, m.mainQuantities, m)) {
        m.endOfFile = true;
        return m;
    }
    // The ball pair is read only when the main list was read to its end.
    m.reachedBall = true;
    m.endOfFile = !loadList(file, layout::BallCountOffset, layout::BallEntriesOffset, m.ballNames, m.ballQuantities, m);
    return m;
}

const char* Describe(WriteOutcome outcome)
{
    switch (outcome) {
    case WriteOutcome::Written: return "success";
    case WriteOutcome::EndOfFile: return "Read beyond end of file";
    case WriteOutcome::ListIndex: return "List index out of bounds";
    case WriteOutcome::NotANumber: return "not a valid integer value";
    }
    return "?";
}

WriteModel ModelWrite(const Bytes& file, const core::VectorItemLists& lists, bool maxOutMoney)
{
    WriteModel m = SequentialWrite(file).run(lists, maxOutMoney);
    // On an error the file stays as it was, because the real write checks everything before it
    // writes.
    if (m.outcome != WriteOutcome::Written)
        m.bytes = file;
    return m;
}

ExpectedCalls ExpectCalls(const Bytes& file, bool maxOutMoney)
{
    const LoadModel load = ModelLoad(file);
    core::VectorItemLists lists;
    const auto fill = [](core::StringList& list, const Texts& texts) {
        for (const std::string& text : texts)
            list.add(text);
    };
    fill(lists.mainNames, load.mainNames);
    fill(lists.mainQuantities, load.mainQuantities);
    fill(lists.ballNames, load.ballNames);
    fill(lists.ballQuantities, load.ballQuantities);
    const WriteModel write = ModelWrite(file, lists, maxOutMoney);
    // The check rereads each byte the load got, so checkReads counts the load's successful offsets
    // and leaves out its failing read.
    return {load.reads, static_cast<int>(load.offsets.size()), write.fileReads, write.writes};
}

} // namespace support
