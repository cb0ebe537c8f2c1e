#include "ItemLists.h"

#include "Catalogue.h"
#include "Errors.h"
#include "SaveStateFile.h"
#include "SaveStateLayout.h"

#include <climits>
#include <map>
#include <optional>
#include <vector>

namespace core {

namespace {

// The load's reads, each byte recorded once it has been read.
class RecordingReader {
public:
    RecordingReader(SaveStateFile& file, LoadedBytes* loaded) : file_(file), loaded_(loaded) {}

    std::uint8_t read(std::int64_t offset)
    {
        const std::uint8_t value = file_.readByte(offset);
        if (loaded_)
            loaded_->bytes.push_back({offset, value});
        return value;
    }

private:
    SaveStateFile& file_;
    LoadedBytes* loaded_;
};

// Reads one item list: the count byte, then code and quantity of each entry,
// appending name and quantity text as it goes.
void loadList(RecordingReader& file, std::int64_t countOffset, std::int64_t entriesOffset,
              StringList& names, StringList& quantities, const CodeLookedUp& onCode)
{
    const int count = file.read(countOffset);
    for (int k = 0; k < count; ++k) {
        const std::uint8_t code = file.read(layout::codeOffset(entriesOffset, k));
        if (onCode)
            onCode(code);
        names.add(std::string(ItemName(code)));
        const std::uint8_t quantity = file.read(layout::quantityOffset(entriesOffset, k));
        quantities.add(std::to_string(quantity));
    }
}

// The file as a byte-by-byte sequential write would find it at the current
// point of that write: the bytes on disk overlaid with the writes planned so
// far. Writing is planned completely before the first byte goes to disk, so
// that a list or conversion error leaves the file untouched, while the counts
// and codes read are still those the sequential write would read (a main
// count above 34 writes over the ball list's count byte and entries).
class PlannedWrite {
public:
    explicit PlannedWrite(SaveStateFile& file) : file_(file) {}

    // The byte at offset; raises InOutError(io::ReadBeyondEnd) where the
    // sequential write would find no byte.
    std::uint8_t read(std::int64_t offset)
    {
        const auto planned = latest_.find(offset);
        if (planned != latest_.end())
            return planned->second;
        try {
            return file_.readByte(offset);
        } catch (const InOutError& error) {
            // Writes past the end extend the file; the gap they leave reads as 0.
            if (error.code() == io::ReadBeyondEnd && offset < plannedEnd_)
                return 0;
            throw;
        }
    }

    // The byte at offset, or nothing where there is none.
    std::optional<std::uint8_t> peek(std::int64_t offset)
    {
        try {
            return read(offset);
        } catch (const InOutError& error) {
            if (error.code() == io::ReadBeyondEnd)
                return std::nullopt;
            throw;
        }
    }

    void write(std::int64_t offset, std::uint8_t value)
    {
        writes_.push_back({offset, value});
        latest_[offset] = value;
        if (offset + 1 > plannedEnd_)
            plannedEnd_ = offset + 1;
    }

    // Puts every planned byte on disk in the order planned. A file error here
    // (a full disk) stops where it arises.
    void commit()
    {
        for (const Write& w : writes_)
            file_.writeByte(w.offset, w.value);
    }

private:
    struct Write {
        std::int64_t offset;
        std::uint8_t value;
    };

    SaveStateFile& file_;
    std::vector<Write> writes_;
    std::map<std::int64_t, std::uint8_t> latest_;
    std::int64_t plannedEnd_ = 0;
};

// The code to write for name where the file holds current. Keeping a code
// whose name is the entry's name leaves entries of repeated names
// ("Teru-Sama", "TM 04", "TM 28") as they were, so that an unchanged list
// writes back the same bytes.
std::uint8_t codeToWrite(const std::string& name, std::optional<std::uint8_t> current)
{
    if (current && ItemName(*current) == name)
        return *current;
    return FindItemCode(name);
}

// Plans one item list in the order of a sequential write: per entry the name,
// its code, the quantity text, its value. The count is that of the file now.
void planList(PlannedWrite& plan, std::int64_t countOffset, std::int64_t entriesOffset,
              const StringList& names, const StringList& quantities)
{
    const int count = plan.read(countOffset);
    for (int i = 0; i < count; ++i) {
        const std::string name = names.get(i);
        const std::int64_t codeAt = layout::codeOffset(entriesOffset, i);
        plan.write(codeAt, codeToWrite(name, plan.peek(codeAt)));
        const int quantity = StrToInt(quantities.get(i));
        // The low 8 bits: -1 becomes 255, 256 becomes 0.
        plan.write(layout::quantityOffset(entriesOffset, i),
                   static_cast<std::uint8_t>(static_cast<unsigned>(quantity)));
    }
}

// The write into the open file: planned completely, then committed and synced.
// False where beforeWriting stopped it before the commit.
bool writeLists(SaveStateFile& file, const ItemLists& lists, bool maxOutMoney, const BeforeWriting& beforeWriting)
{
    PlannedWrite plan(file);
    planList(plan, layout::MainCountOffset, layout::MainEntriesOffset,
             lists.mainNames, lists.mainQuantities);
    planList(plan, layout::BallCountOffset, layout::BallEntriesOffset,
             lists.ballNames, lists.ballQuantities);
    if (maxOutMoney) {
        for (std::int64_t i = 0; i < 3; ++i)
            plan.write(layout::MoneyOffset + i, layout::MaxMoney[i]);
    }
    if (beforeWriting && !beforeWriting())
        return false;
    plan.commit();
    file.sync();
    return true;
}

// Reads the loaded bytes again in the load's order; false at the first one
// that differs or that the file no longer reaches.
bool holdsLoadedBytes(SaveStateFile& file, const LoadedBytes& loaded)
{
    for (const LoadedBytes::Byte& byte : loaded.bytes) {
        try {
            if (file.readByte(byte.offset) != byte.value)
                return false;
        } catch (const InOutError& error) {
            if (error.code() == io::ReadBeyondEnd)
                return false;
            throw;
        }
    }
    return true;
}

} // namespace

void LoadItemLists(const std::string& path, ItemLists lists, const CodeLookedUp& onCode, LoadedBytes* loaded)
{
    if (loaded)
        *loaded = LoadedBytes();
    // The main pair is emptied before the file is opened and the ball pair
    // only once the main list is read, so a failure leaves the ball pair as
    // it was and every list keeps what was appended before the failure.
    lists.mainNames.clear();
    lists.mainQuantities.clear();
    SaveStateFile file(path);
    RecordingReader reader(file, loaded);
    loadList(reader, layout::MainCountOffset, layout::MainEntriesOffset,
             lists.mainNames, lists.mainQuantities, onCode);
    lists.ballNames.clear();
    lists.ballQuantities.clear();
    loadList(reader, layout::BallCountOffset, layout::BallEntriesOffset,
             lists.ballNames, lists.ballQuantities, onCode);
    file.close();
    if (loaded)
        loaded->complete = true;
}

bool WriteItemLists(const std::string& path, const ItemLists& lists, bool maxOutMoney,
                    const BeforeWriting& beforeWriting)
{
    SaveStateFile file(path);
    const bool written = writeLists(file, lists, maxOutMoney, beforeWriting);
    file.close();
    return written;
}

WriteCheck WriteItemListsIfUnchanged(const std::string& path, const ItemLists& lists, bool maxOutMoney,
                                     const LoadedBytes& loaded, const BeforeWriting& beforeWriting)
{
    SaveStateFile file(path);
    if (!loaded.complete) {
        file.close();
        return WriteCheck::LoadIncomplete;
    }
    if (!holdsLoadedBytes(file, loaded)) {
        file.close();
        return WriteCheck::ChangedSinceLoad;
    }
    const bool written = writeLists(file, lists, maxOutMoney, beforeWriting);
    file.close();
    return written ? WriteCheck::Written : WriteCheck::Stopped;
}

int StrToInt(const std::string& text)
{
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i == text.size())
        throw ConvertError(text);

    // Accumulated in 64 bits and bounded by 2^31 at every digit, so that
    // neither overflow nor a long run of digits goes unnoticed.
    constexpr long long Bound = -static_cast<long long>(INT_MIN);
    long long magnitude = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            throw ConvertError(text);
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > Bound)
            throw ConvertError(text);
    }
    const long long value = negative ? -magnitude : magnitude;
    if (value > INT_MAX)
        throw ConvertError(text);
    return static_cast<int>(value);
}

} // namespace core
