/*
 * Tests for the core's item-list load and writes against save-state files: LoadItemLists turns the
 * main and ball entries into name and quantity texts and reports the bytes it read, WriteItemLists
 * turns the texts back into entry bytes and optionally money, and WriteItemListsIfUnchanged writes
 * only when the file still holds what the load read. Each case writes an image built with
 * support::SaveStateImage into a fresh TempFolder, runs the core and compares the file and lists
 * with support's own models, ModelLoad and ModelWrite, byte for byte. The calls run in a fixed
 * order: load, edit the lists, optionally change the file, then write. Backdate and WrittenSince
 * tell a write of identical bytes apart from no write at all.
 */
#include "Fixtures.h"

#include "core/Errors.h"
#include "core/ItemLists.h"
#include "support/ItemNames.h"
#include "support/Model.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>

namespace layout = fixtures::layout;
using fixtures::Image;
using fixtures::Pattern;
using fixtures::PatternImage;
using fixtures::ReadFile;
using fixtures::TempFolder;
using fixtures::WriteFile;
using support::Cut;
using support::Texts;
using Lists = core::VectorItemLists;
using Codes = std::vector<std::uint8_t>;

namespace {

// Clears first, so the list ends holding exactly texts, in order, whatever it held before.
void Fill(core::StringList& list, const Texts& texts)
{
    list.clear();
    for (const std::string& text : texts)
        list.add(text);
}

// Loads path into lists that held other texts before; returns the codes seen.
Codes Load(const std::string& path, Lists& lists, core::LoadedBytes* loaded = nullptr)
{
    // Texts in all four lists before the load show which of them the load empties: after a missing
    // file the main pair is expected empty while the ball pair still holds "Master Ball" and "13".
    Fill(lists.mainNames, {"placeholder"});
    Fill(lists.mainQuantities, {"13"});
    Fill(lists.ballNames, {"Master Ball"});
    Fill(lists.ballQuantities, {"13"});
    Codes codes;
    // The callback records every code in the order the load meets it; loaded, when not null, also
    // receives the offsets and bytes read.
    core::LoadItemLists(path, lists.view(), [&](std::uint8_t code) { codes.push_back(code); }, loaded);
    return codes;
}

// Compares all four lists, so a failing case reports each mismatched list on its own.
void ExpectLists(const Lists& lists, const Texts& mainNames, const Texts& mainQuantities,
                 const Texts& ballNames, const Texts& ballQuantities)
{
    EXPECT_EQ(lists.mainNames.texts(), mainNames);
    EXPECT_EQ(lists.mainQuantities.texts(), mainQuantities);
    EXPECT_EQ(lists.ballNames.texts(), ballNames);
    EXPECT_EQ(lists.ballQuantities.texts(), ballQuantities);
}

// Sets the last-write time ten years into the past, so that any write shows;
// returns the time as the file system keeps it.
std::filesystem::file_time_type Backdate(const std::string& path)
{
    // TempFolder::path returns UTF-8, hence u8path rather than a narrow-string path.
    const auto file = std::filesystem::u8path(path);
    // 24 * 3653 hours is 3653 days, ten years with their leap days; so far back, any later write,
    // even of the same bytes, leaves a different time.
    std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) - std::chrono::hours(24 * 3653));
    // Reads the time back rather than using the computed one, since the file system may store it
    // rounded to its own resolution.
    return std::filesystem::last_write_time(file);
}

bool WrittenSince(const std::string& path, std::filesystem::file_time_type backdated)
{
    // Any difference counts as a write; this holds because a write sets the time to the present,
    // far from the backdated value.
    return std::filesystem::last_write_time(std::filesystem::u8path(path)) != backdated;
}

// Returns what() of a core::Error, or an empty string when the operation returns normally; any
// other exception passes through and fails the test.
std::string ErrorText(const std::function<void()>& operation)
{
    try {
        operation();
    } catch (const core::Error& e) {
        return e.what();
    }
    return {};
}

// An image with a main list of three entries and a ball list of two.
Image SmallImage()
{
    // Main codes 255, 0 and 194 give "", "?" and "TM 04" (194 is the lower of TM 04's two codes);
    // ball codes 5 and 6 give "Pok\xE9 Ball" and a Teru-Sama; quantities 0 and 255 cover both ends
    // of a byte.
    return Pattern(3, 2).mainList({{255, 0}, {0, 255}, {194, 13}}).ballList({{5, 99}, {6, 1}}).bytes();
}

// Main count 40: entry 34's code is the ball count (here 5) and the entries
// from 34 on lie on the ball entries.
Image OverlappingImage()
{
    // Quantity 7 sits in entry 34's quantity byte; entries 35 to 39 overlay ball entries whose
    // count is now 5.
    return Pattern(40, 0).mainEntry(34, {5, 7}).bytes();
}

// Both counts 255 (main entry 34's code is the ball count).
Image FullImage()
{
    // Setting the ball count through main entry 34 makes both lists 255 entries long.
    return Pattern(255, 0).mainEntry(34, {255, 1}).bytes();
}

// Main entries hold codes 0 to 33, ball entries 34 to 255: every code once,
// quantities running through every value.
Image EveryCodeImage()
{
    // 34 main plus 222 ball entries hold all 256 codes; quantity 255 - code runs from 255 for code
    // 0 down to 0 for code 255.
    support::SaveStateImage image = Pattern(34, 222);
    for (int code = 0; code < 256; ++code) {
        const support::Entry entry{static_cast<std::uint8_t>(code), static_cast<std::uint8_t>(255 - code)};
        // Code 33 is the last main entry; code 34 goes to ball entry 0 and code 255 to ball entry
        // 221.
        if (code < 34)
            image.mainEntry(static_cast<std::size_t>(code), entry);
        else
            image.ballEntry(static_cast<std::size_t>(code - 34), entry);
    }
    return image.bytes();
}

TEST(LoadItemLists, TurnsEntriesIntoNamesAndQuantities)
{
    TempFolder folder;
    const std::string path = folder.path("state");
    const Image image = SmallImage();
    WriteFile(path, image);
    Lists lists;
    // Main codes come first in entry order, then ball codes.
    EXPECT_EQ(Load(path, lists), (Codes{255, 0, 194, 5, 6}));
    ExpectLists(lists, {"", "?", "TM 04"}, {"0", "255", "13"}, {"Pok\xE9 Ball", "Teru-Sama"}, {"99", "1"});
    // A load leaves the file as it was.
    EXPECT_EQ(ReadFile(path), image);
}

TEST(LoadItemLists, ReadsEveryEntryOfTheCounts)
{
    const std::pair<const char*, Image> cases[] = {
        {"both counts 0", PatternImage(0, 0)},
        {"main count 40 over the ball list", OverlappingImage()},
        {"both counts 255", FullImage()},
        {"every code", EveryCodeImage()},
    };
    for (const auto& [what, image] : cases) {
        SCOPED_TRACE(what);
        TempFolder folder;
        const std::string path = folder.path("state");
        WriteFile(path, image);
        Lists lists;
        const Codes codes = Load(path, lists);
        // The model, not hand-written lists, gives the expected result; the ASSERT checks that
        // each case runs to the end of its lists, so a failure there lies in the case rather than
        // in the core.
        const support::LoadModel expected = support::ModelLoad(image);
        ASSERT_FALSE(expected.endOfFile) << "the case itself";
        EXPECT_EQ(codes, expected.codes);
        ExpectLists(lists, expected.mainNames, expected.mainQuantities, expected.ballNames,
                    expected.ballQuantities);
        EXPECT_EQ(ReadFile(path), image);
    }
}

// A failed load keeps the texts it appended up to the failing read: cut just after main entry 1's
// code, entry 0 is complete and entry 1's name "?" is there without its quantity, so the
// quantities hold only "0".
TEST(LoadItemLists, FailureKeepsWhatWasAppended)
{
    // Cut shortens SmallImage to size bytes, so each case ends the file at a chosen offset.
    auto cut = [](std::size_t size) { return Cut(SmallImage(), size); };
    struct Case {
        const char* what;
        std::optional<Image> image; // none: no file
        int code;
        Texts mainNames, mainQuantities, ballNames, ballQuantities;
    };
    const Texts ballBefore{"Master Ball"}, quantityBefore{"13"};
    const Case cases[] = {
        {"missing file", std::nullopt, core::io::FileNotFound, {}, {}, ballBefore, quantityBefore},
        {"file shorter than the main count", cut(layout::MainCountOffset), core::io::ReadBeyondEnd, {}, {}, ballBefore, quantityBefore},
        {"file ending after main entry 1's code", cut(layout::codeOffset(layout::MainEntriesOffset, 1) + 1), core::io::ReadBeyondEnd,
         {"", "?"}, {"0"}, ballBefore, quantityBefore},
        // the ball pair is emptied once the main list is read, before its count
        {"file ending before the ball count", cut(layout::BallCountOffset), core::io::ReadBeyondEnd,
         {"", "?", "TM 04"}, {"0", "255", "13"}, {}, {}},
        {"file ending after ball entry 1's code", cut(layout::codeOffset(layout::BallEntriesOffset, 1) + 1), core::io::ReadBeyondEnd,
         {"", "?", "TM 04"}, {"0", "255", "13"}, {"Pok\xE9 Ball", "Teru-Sama"}, {"99"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const std::string path = folder.path("state");
        if (c.image)
            WriteFile(path, *c.image);
        Lists lists;
        // Compares the full message text, built from the io code by the same InOutError the core
        // throws.
        EXPECT_EQ(ErrorText([&] { Load(path, lists); }), core::InOutError::textFor(c.code));
        ExpectLists(lists, c.mainNames, c.mainQuantities, c.ballNames, c.ballQuantities);
    }
}

// Lists longer than the counts: the "unused" texts past three main and two ball entries must not
// be written anywhere.
TEST(WriteItemLists, SetsEntryBytesAndMoneyOnly)
{
    for (const bool money : {false, true}) {
        SCOPED_TRACE(money);
        TempFolder folder;
        const std::string path = folder.path("state");
        const Image image = SmallImage();
        WriteFile(path, image);
        Lists lists;
        Fill(lists.mainNames, {"", "Teru-Sama", "TM 04", "unused"});
        // Quantities are expected modulo 256: "-1" becomes 255, "256" becomes 0, "+7" becomes 7
        // and "0255" becomes 255, and "x" lies past the count so it is never converted.
        Fill(lists.mainQuantities, {"-1", "256", "+7", "x"});
        Fill(lists.ballNames, {"not an item", "Teru-Sama", "unused"});
        Fill(lists.ballQuantities, {"0", "0255", "x"});
        core::WriteItemLists(path, lists.view(), money);

        support::SaveStateImage expected(image);
        expected.mainEntry(0, {255, 255}) // empty name, -1
            .mainEntry(1, {190, 0})       // not a Teru-Sama code before, 256
            .mainEntry(2, {194, 7})       // TM 04 kept at 194
            .ballEntry(0, {0, 0})         // no such name
            .ballEntry(1, {6, 255});      // Teru-Sama kept at 6
        // Only with money set do the three money bytes change; every other byte outside the
        // written entries must stay as in image.
        if (money)
            expected.money({0x0F, 0x42, 0x3F});
        EXPECT_EQ(ReadFile(path), expected.bytes());
    }
}

// Reading then writing without edits must reproduce every byte, including repeated names kept at
// their loaded codes such as TM 04 at 194 and Teru-Sama at each of its codes.
TEST(WriteItemLists, UnchangedListsWriteBackTheSameBytes)
{
    const std::pair<const char*, Image> cases[] = {
        {"every code", EveryCodeImage()},
        {"main count 40 over the ball list", OverlappingImage()},
        {"both counts 255", FullImage()},
        {"both counts 0", PatternImage(0, 0)},
    };
    for (const auto& [what, image] : cases) {
        SCOPED_TRACE(what);
        TempFolder folder;
        const std::string path = folder.path("state");
        WriteFile(path, image);
        Lists lists;
        Load(path, lists);
        // Backdated after the load, so only the write can move the time.
        const auto backdated = Backdate(path);
        core::WriteItemLists(path, lists.view(), false);
        EXPECT_EQ(ReadFile(path), image);
        // With both counts 0 there is no entry to write, and the file must not even be opened for
        // writing.
        if (image[layout::MainCountOffset] == 0 && image[layout::BallCountOffset] == 0) {
            EXPECT_FALSE(WrittenSince(path, backdated)) << "nothing is to be written";
        }
    }
}

// The error text the model's write stops with, empty when it succeeds.
std::string ErrorTextOf(const support::WriteModel& write)
{
    // Turns the model's outcome into the text the core's error of that kind would carry, so core
    // and model compare as strings.
    switch (write.outcome) {
    case support::WriteOutcome::Written: return {};
    case support::WriteOutcome::EndOfFile: return core::InOutError(core::io::ReadBeyondEnd).what();
    case support::WriteOutcome::ListIndex: return core::ListIndexError(write.badIndex).what();
    case support::WriteOutcome::NotANumber: return core::ConvertError(write.badText).what();
    }
    // Reached by no listed outcome; it gives the function a return on every path.
    return "?";
}

// Raises one count byte by one in the file itself, leaving the lists as loaded; at() throws if
// countAt lies past the file.
void Bump(const std::string& path, std::size_t countAt)
{
    Image image = ReadFile(path);
    ++image.at(countAt);
    WriteFile(path, image);
}

// Each case prepares the file and the lists, then WriteItemLists must leave
// the file exactly as the byte-by-byte write would, and where that write
// stops with an error, raise the same error without writing anything.
TEST(WriteItemLists, EndsLikeTheSequentialWriteButWritesNothingOnError)
{
    using Prepare = std::function<void(const std::string& path, Lists& lists)>;
    // Swallows load failures so a case can prepare lists from a file the load could not finish.
    auto load = [](const std::string& path, Lists& lists) {
        try {
            Load(path, lists);
        } catch (const core::InOutError&) {
        }
    };
    // Names of codes 0, 7, 14, and so on; entry 5's is the name of code 35.
    auto names = [](int count) {
        Texts texts;
        for (int i = 0; i < count; ++i)
            texts.push_back(support::ItemNameOf(static_cast<std::uint8_t>(i * 7 % 256)));
        return texts;
    };
    struct Case {
        const char* what;
        Image image;
        Prepare prepare;
        bool money;
        std::string error; // empty: succeeds
    };
    const Case cases[] = {
        {"edited entries and money", SmallImage(),
         [&](const std::string& path, Lists& lists) {
             load(path, lists);
             lists.mainNames.put(0, "Potion");
             lists.mainQuantities.put(1, "99");
             lists.ballNames.put(1, "Park Ball");
         },
         true, ""},
        {"main entry 34 lowers the ball count", OverlappingImage(),
         [&](const std::string& path, Lists& lists) {
             load(path, lists);
             lists.mainNames.put(34, "Ultra Ball"); // code 2: ball count 2
             lists.ballNames.put(0, "Moon Ball");
             lists.mainQuantities.put(35, "200");
         },
         false, ""},
        {"main entry 34 raises the ball count past the ball list", OverlappingImage(),
         [&](const std::string& path, Lists& lists) {
             load(path, lists);
             lists.mainNames.put(34, "Potion"); // code 18: ball count 18, list of 5
         },
         false, "List index out of bounds (5)"},
        {"both counts 255, edited", FullImage(),
         [&](const std::string& path, Lists& lists) {
             load(path, lists);
             lists.mainNames.put(254, "HM 12");
             lists.ballNames.put(0, "");
             lists.ballQuantities.put(254, "-2");
         },
         true, ""},
        {"writes extend a file ending inside the main list", PatternImage(50, 0, layout::codeOffset(layout::MainEntriesOffset, 20)),
         [&](const std::string&, Lists& lists) {
             Texts main = names(50);
             main[34] = "Great Ball"; // code 3: ball count 3
             Fill(lists.mainNames, main);
             Fill(lists.mainQuantities, Texts(50, "1"));
             Fill(lists.ballNames, {"Lure Ball", "Fast Ball", "Light Ball"});
             Fill(lists.ballQuantities, {"2", "3", "4"});
         },
         true, ""},
        {"ball count past the end of the file", PatternImage(5, 0, layout::codeOffset(layout::MainEntriesOffset, 28)),
         [&](const std::string&, Lists& lists) {
             Fill(lists.mainNames, names(5));
             Fill(lists.mainQuantities, Texts(5, "1"));
         },
         true, "Read beyond end of file"},
        {"load stopped between a code and its quantity",
         Cut(SmallImage(), layout::codeOffset(layout::MainEntriesOffset, 2) + 1), load, false,
         "List index out of bounds (2)"},
        {"names but no quantities", SmallImage(),
         [&](const std::string&, Lists& lists) { Fill(lists.mainNames, names(3)); },
         false, "List index out of bounds (0)"},
        {"empty lists for counts", SmallImage(), [&](const std::string&, Lists&) {}, true,
         "List index out of bounds (0)"},
        {"bad quantity in the ball list after main edits", SmallImage(),
         [&](const std::string& path, Lists& lists) {
             load(path, lists);
             lists.mainNames.put(0, "Potion");
             lists.ballQuantities.put(1, "1x");
         },
         true, "'1x' is not a valid integer value"},
        {"empty quantity text", SmallImage(),
         [&](const std::string& path, Lists& lists) {
             load(path, lists);
             lists.mainQuantities.put(2, "");
         },
         false, "'' is not a valid integer value"},
        {"main count grown since loading", SmallImage(),
         [&](const std::string& path, Lists& lists) {
             // The file's main count is now 4 against three loaded entries, so entry 3 has no
             // text.
             load(path, lists);
             Bump(path, layout::MainCountOffset);
         },
         false, "List index out of bounds (3)"},
        {"ball count grown since loading", SmallImage(),
         [&](const std::string& path, Lists& lists) {
             load(path, lists);
             lists.mainNames.put(0, "Potion");
             Bump(path, layout::BallCountOffset);
         },
         true, "List index out of bounds (2)"},
    };
    // Each case runs the byte-by-byte model first; the ASSERT pins the case to its stated outcome
    // before the core is judged.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const std::string path = folder.path("state");
        WriteFile(path, c.image);
        Lists lists;
        c.prepare(path, lists);
        const Image before = ReadFile(path);
        const support::WriteModel sequential = support::ModelWrite(before, lists, c.money);
        ASSERT_EQ(ErrorTextOf(sequential), c.error) << "the case itself";
        // Backdated after the model has read the file, so only the core's write can change the
        // time.
        const auto backdated = Backdate(path);

        EXPECT_EQ(ErrorText([&] { core::WriteItemLists(path, lists.view(), c.money); }), c.error);
        const Image after = ReadFile(path);
        if (c.error.empty()) {
            EXPECT_EQ(after, sequential.bytes);
            // Apart from the model: a changed byte lies in an entry of the
            // main count, in one of the ball count as the main list left it,
            // or in the money when it is ticked.
            const auto inEntries = [](std::size_t offset, std::size_t entries, unsigned count) {
                return offset >= entries && offset < layout::codeOffset(entries, count);
            };
            for (size_t i = 0; i < after.size(); ++i) {
                // Bytes past before.size() are new, appended by an extending write, and are always
                // checked.
                if (i < before.size() && before[i] == after[i])
                    continue;
                const bool money = c.money && i >= layout::MoneyOffset && i < layout::MoneyOffset + layout::MoneySize;
                // The main range uses the main count before the write; the ball range uses the
                // count after it, since main entry 34 may rewrite the ball count.
                EXPECT_TRUE(inEntries(i, layout::MainEntriesOffset, before[layout::MainCountOffset])
                            || inEntries(i, layout::BallEntriesOffset, after[layout::BallCountOffset]) || money)
                    << "byte " << i;
            }
        } else {
            // An error leaves the file unchanged in content and, by its time, unwritten.
            EXPECT_EQ(after, before);
            EXPECT_FALSE(WrittenSince(path, backdated));
        }
    }
}

// What a load reports it read: the offsets of the model's reads in the
// model's order, each with the file's byte there, and whether it ran through.
TEST(LoadItemLists, ReportsTheBytesItReadInOrder)
{
    const std::pair<const char*, std::optional<Image>> cases[] = {
        {"small lists", SmallImage()},
        {"both counts 0", PatternImage(0, 0)},
        {"main count 40 over the ball list", OverlappingImage()},
        {"both counts 255", FullImage()},
        {"missing file", std::nullopt},
        {"file shorter than the main count", Cut(SmallImage(), layout::MainCountOffset)},
        {"file ending after ball entry 1's code", Cut(SmallImage(), layout::codeOffset(layout::BallEntriesOffset, 1) + 1)},
    };
    for (const auto& [what, image] : cases) {
        SCOPED_TRACE(what);
        TempFolder folder;
        const std::string path = folder.path("state");
        if (image)
            WriteFile(path, *image);
        Lists lists;
        core::LoadedBytes loaded;
        // Stale content from an earlier load must be replaced, not appended to.
        loaded.bytes = {{1, 2}}; // from an earlier load: emptied
        loaded.complete = true;
        try {
            // An empty callback: only the report of bytes read is under test here.
            core::LoadItemLists(path, lists.view(), {}, &loaded);
        } catch (const core::InOutError&) {
        }
        // A missing file is modelled as an empty image; expected then stays empty because no
        // offset is taken.
        const support::LoadModel model = support::ModelLoad(image.value_or(Image()));
        std::vector<core::LoadedBytes::Byte> expected;
        if (image) {
            // Each of the model's offsets, in order, paired with the file's byte at it.
            for (const std::size_t offset : model.offsets)
                expected.push_back({static_cast<std::int64_t>(offset), (*image)[offset]});
        }
        EXPECT_EQ(loaded.bytes, expected);
        // Complete only when the file existed and the model read every entry without reaching the
        // end.
        EXPECT_EQ(loaded.complete, image && !model.endOfFile);
    }
}

// Where the file still holds what the load read, the checked write is the
// plain write; where the load stopped early, or the file changed under the
// lists since, it writes nothing, and the plain write (the user's Yes) then
// does what it does today. Every case edits the lists where they have the
// entries and asks for the money.
TEST(WriteItemListsIfUnchanged, WritesOnlyOverTheFileThatWasLoaded)
{
    using Check = core::WriteCheck;
    using Change = std::function<void(const std::string& path)>;
    const Image small = SmallImage();
    // Each helper returns a Change that rewrites the file at path; setByte throws if offset lies
    // past the file.
    auto setByte = [](std::size_t offset, std::uint8_t value) {
        return [=](const std::string& path) {
            Image image = ReadFile(path);
            image.at(offset) = value;
            WriteFile(path, image);
        };
    };
    auto becomes = [](const Image& image) { return [=](const std::string& path) { WriteFile(path, image); }; };
    auto cutTo = [](std::size_t size) {
        return [=](const std::string& path) { std::filesystem::resize_file(std::filesystem::u8path(path), size); };
    };
    const Change nothing = [](const std::string&) {};
    // The size the small lists need: one past ball entry 1's quantity byte.
    const std::size_t smallEnd = layout::quantityOffset(layout::BallEntriesOffset, 1) + 1; // past the ball list
    struct Case {
        const char* what;
        std::optional<Image> loadedFrom; // the file when it is loaded; none: no file yet
        Change change;                   // what happens to it before Next
        Check check;
    };
    // Only the bytes the load read count: growth past them, bytes outside them and a value changed
    // then restored give Written; a shorter file, a different byte or a failed load gives a
    // refusal.
    const Case cases[] = {
        {"unchanged", small, nothing, Check::Written},
        {"only touched", small, [](const std::string& path) { Backdate(path); }, Check::Written},
        {"main count 40 over the ball list, unchanged", OverlappingImage(), nothing, Check::Written},
        {"both counts 0, unchanged", PatternImage(0, 0), nothing, Check::Written},
        // the placeholder ball entry lands on the file's one ball entry
        {"load failed at the open", std::nullopt, becomes(Pattern(0, 1).ballList({{5, 20}}).bytes()),
         Check::LoadIncomplete},
        {"load stopped part-way, file mended since", Cut(small, layout::codeOffset(layout::MainEntriesOffset, 1) + 1),
         becomes(small), Check::LoadIncomplete},
        {"load stopped before the ball count", Cut(small, layout::BallCountOffset), becomes(small),
         Check::LoadIncomplete},
        {"a main code changed", small, setByte(layout::codeOffset(layout::MainEntriesOffset, 1), 18),
         Check::ChangedSinceLoad},
        {"the last ball quantity changed", small, setByte(layout::quantityOffset(layout::BallEntriesOffset, 1), 2),
         Check::ChangedSinceLoad},
        {"the main count raised", small, setByte(layout::MainCountOffset, 4), Check::ChangedSinceLoad},
        {"the ball count lowered", small, setByte(layout::BallCountOffset, 1), Check::ChangedSinceLoad},
        {"replaced by another file at the same path", small,
         [](const std::string& path) {
             const std::string other = path + ".new";
             WriteFile(other, Pattern(3, 2).mainList({{18, 1}, {0, 255}, {194, 13}}).ballList({{5, 99}, {6, 1}}).bytes());
             std::filesystem::rename(std::filesystem::u8path(other), std::filesystem::u8path(path));
         },
         Check::ChangedSinceLoad},
        {"grown past the lists", small, becomes([&] { Image bigger = small; bigger.resize(small.size() + 4096, 9); return bigger; }()),
         Check::Written},
        {"shrunk to the end of the ball list", small, cutTo(smallEnd), Check::Written},
        {"shrunk into the ball list", small, cutTo(smallEnd - 1), Check::ChangedSinceLoad},
        {"shrunk before the ball count", small, cutTo(layout::BallCountOffset), Check::ChangedSinceLoad},
        {"bytes outside the lists changed", small,
         [&](const std::string& path) {
             setByte(layout::MoneyOffset, 0)(path);
             setByte(layout::MainCountOffset - 1, 0)(path);
             setByte(layout::codeOffset(layout::MainEntriesOffset, 3), 0)(path); // past the main count
             setByte(smallEnd, 0)(path);
         },
         Check::Written},
        {"changed and changed back", small,
         [&](const std::string& path) {
             setByte(layout::MainCountOffset, 9)(path);
             setByte(layout::MainCountOffset, small[layout::MainCountOffset])(path);
         },
         Check::Written},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const std::string path = folder.path("state");
        if (c.loadedFrom)
            WriteFile(path, *c.loadedFrom);
        Lists lists;
        core::LoadedBytes loaded;
        try {
            // A failed load is swallowed; loaded then records what was read up to the failure and
            // is marked incomplete.
            Load(path, lists, &loaded);
        } catch (const core::InOutError&) {
        }
        // Edits only where the lists have entries, so partly loaded lists still give a write to
        // compare.
        if (lists.mainNames.count() > 0)
            lists.mainNames.put(0, "Potion");
        if (lists.ballQuantities.count() > 1)
            lists.ballQuantities.put(1, "42");
        c.change(path);
        const Image before = ReadFile(path);
        // The plain write on the file as it now is: what a Written check must match, and what the
        // later plain write must match after a refusal.
        const support::WriteModel today = support::ModelWrite(before, lists, true);
        const auto backdated = Backdate(path);

        // Set beforehand because a throwing call leaves check untouched; an error is expected only
        // on the Written path, where it must equal the model's.
        core::WriteCheck check = Check::Written;
        const std::string error =
            ErrorText([&] { check = core::WriteItemListsIfUnchanged(path, lists.view(), true, loaded); });
        EXPECT_EQ(check, c.check);
        if (c.check == Check::Written) {
            EXPECT_EQ(error, ErrorTextOf(today));
            EXPECT_EQ(ReadFile(path), today.bytes);
            continue;
        }
        // No: the file as it was, not even written with the same bytes.
        EXPECT_EQ(error, "");
        EXPECT_EQ(ReadFile(path), before);
        EXPECT_FALSE(WrittenSince(path, backdated));
        // Yes: the write of today.
        EXPECT_EQ(ErrorText([&] { core::WriteItemLists(path, lists.view(), true); }), ErrorTextOf(today));
        EXPECT_EQ(ReadFile(path), today.bytes);
    }
}

} // namespace
