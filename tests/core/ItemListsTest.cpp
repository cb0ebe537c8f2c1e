#include "Fixtures.h"

#include "core/Catalogue.h"
#include "core/Errors.h"
#include "core/ItemLists.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>
#include <optional>
#include <set>
#include <sys/stat.h>

namespace layout = core::layout;
using fixtures::Image;
using fixtures::PatternImage;
using fixtures::ReadFile;
using fixtures::SetEntry;
using fixtures::TempFolder;
using fixtures::WriteFile;
using Texts = std::vector<std::string>;

namespace {

struct Lists {
    core::VectorStringList mainNames, mainQuantities, ballNames, ballQuantities;
    core::ItemLists refs() { return {mainNames, mainQuantities, ballNames, ballQuantities}; }
};

void Fill(core::StringList& list, const Texts& texts)
{
    list.clear();
    for (const std::string& text : texts)
        list.add(text);
}

// What loading must produce: per entry of each count, the name of its code
// and its quantity in decimal; the codes in the order they are read.
struct Loaded {
    Texts mainNames, mainQuantities, ballNames, ballQuantities;
    std::vector<int> codes;
};

Loaded ExpectedLoad(const Image& image)
{
    Loaded loaded;
    auto list = [&](std::int64_t countAt, std::int64_t entries, Texts& names, Texts& quantities) {
        for (int k = 0; k < image.at(countAt); ++k) {
            const std::uint8_t code = image.at(layout::codeOffset(entries, k));
            loaded.codes.push_back(code);
            names.emplace_back(core::ItemName(code));
            quantities.push_back(std::to_string(image.at(layout::quantityOffset(entries, k))));
        }
    };
    list(layout::MainCountOffset, layout::MainEntriesOffset, loaded.mainNames, loaded.mainQuantities);
    list(layout::BallCountOffset, layout::BallEntriesOffset, loaded.ballNames, loaded.ballQuantities);
    return loaded;
}

// Loads path into lists that held other texts before; returns the codes seen.
std::vector<int> Load(const std::string& path, Lists& lists)
{
    Fill(lists.mainNames, {"placeholder"});
    Fill(lists.mainQuantities, {"13"});
    Fill(lists.ballNames, {"Master Ball"});
    Fill(lists.ballQuantities, {"13"});
    std::vector<int> codes;
    core::LoadItemLists(path, lists.refs(), [&](std::uint8_t code) { codes.push_back(code); });
    return codes;
}

void ExpectLists(const Lists& lists, const Texts& mainNames, const Texts& mainQuantities,
                 const Texts& ballNames, const Texts& ballQuantities)
{
    EXPECT_EQ(lists.mainNames.texts(), mainNames);
    EXPECT_EQ(lists.mainQuantities.texts(), mainQuantities);
    EXPECT_EQ(lists.ballNames.texts(), ballNames);
    EXPECT_EQ(lists.ballQuantities.texts(), ballQuantities);
}

// Sets the modification time far into the past, so that any write shows.
void Backdate(const std::string& path)
{
    const timespec times[2] = {{1000, 0}, {1000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

bool WrittenSinceBackdate(const std::string& path)
{
    struct stat st;
    EXPECT_EQ(::stat(path.c_str(), &st), 0);
    return st.st_mtim.tv_sec != 1000;
}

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
    Image image = PatternImage(3, 2);
    SetEntry(image, layout::MainEntriesOffset, 0, 255, 0);
    SetEntry(image, layout::MainEntriesOffset, 1, 0, 255);
    SetEntry(image, layout::MainEntriesOffset, 2, 194, 13);
    SetEntry(image, layout::BallEntriesOffset, 0, 5, 99);
    SetEntry(image, layout::BallEntriesOffset, 1, 6, 1);
    return image;
}

// Main count 40: entry 34's code is the ball count (here 5) and the entries
// from 34 on lie on the ball entries.
Image OverlappingImage()
{
    Image image = PatternImage(40, 0);
    SetEntry(image, layout::MainEntriesOffset, 34, 5, 7);
    return image;
}

// Both counts 255 (main entry 34's code is the ball count).
Image FullImage()
{
    Image image = PatternImage(255, 0);
    SetEntry(image, layout::MainEntriesOffset, 34, 255, 1);
    return image;
}

// Main entries hold codes 0 to 33, ball entries 34 to 255: every code once,
// quantities running through every value.
Image EveryCodeImage()
{
    Image image = PatternImage(34, 222);
    for (int code = 0; code < 256; ++code) {
        const auto quantity = static_cast<std::uint8_t>(255 - code);
        if (code < 34)
            SetEntry(image, layout::MainEntriesOffset, code, static_cast<std::uint8_t>(code), quantity);
        else
            SetEntry(image, layout::BallEntriesOffset, code - 34, static_cast<std::uint8_t>(code), quantity);
    }
    return image;
}

TEST(LoadItemLists, TurnsEntriesIntoNamesAndQuantities)
{
    TempFolder folder;
    const std::string path = folder.path("state");
    const Image image = SmallImage();
    WriteFile(path, image);
    Lists lists;
    EXPECT_EQ(Load(path, lists), (std::vector<int>{255, 0, 194, 5, 6}));
    ExpectLists(lists, {"", "?", "TM 04"}, {"0", "255", "13"}, {"Pok\xE9 Ball", "Teru-Sama"}, {"99", "1"});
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
        const std::vector<int> codes = Load(path, lists);
        const Loaded expected = ExpectedLoad(image);
        EXPECT_EQ(codes, expected.codes);
        ExpectLists(lists, expected.mainNames, expected.mainQuantities, expected.ballNames,
                    expected.ballQuantities);
        EXPECT_EQ(ReadFile(path), image);
    }
}

TEST(LoadItemLists, FailureKeepsWhatWasAppended)
{
    auto cut = [](std::int64_t size) { return fixtures::Cut(SmallImage(), size); };
    struct Case {
        const char* what;
        std::optional<Image> image; // none: no file
        int code;
        Texts mainNames, mainQuantities, ballNames, ballQuantities;
    };
    const Texts ballBefore{"Master Ball"}, quantityBefore{"13"};
    const Case cases[] = {
        {"missing file", std::nullopt, core::io::FileNotFound, {}, {}, ballBefore, quantityBefore},
        {"file shorter than the main count", cut(14000), core::io::ReadBeyondEnd, {}, {}, ballBefore, quantityBefore},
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
        EXPECT_EQ(ErrorText([&] { Load(path, lists); }), core::InOutError::textFor(c.code));
        ExpectLists(lists, c.mainNames, c.mainQuantities, c.ballNames, c.ballQuantities);
    }
}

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
        Fill(lists.mainQuantities, {"-1", "256", "+7", "x"});
        Fill(lists.ballNames, {"not an item", "Teru-Sama", "unused"});
        Fill(lists.ballQuantities, {"0", "0255", "x"});
        core::WriteItemLists(path, lists.refs(), money);

        Image expected = image;
        SetEntry(expected, layout::MainEntriesOffset, 0, 255, 255); // empty name, -1
        SetEntry(expected, layout::MainEntriesOffset, 1, 190, 0);   // not a Teru-Sama code before, 256
        SetEntry(expected, layout::MainEntriesOffset, 2, 194, 7);   // TM 04 kept at 194
        SetEntry(expected, layout::BallEntriesOffset, 0, 0, 0);     // no such name
        SetEntry(expected, layout::BallEntriesOffset, 1, 6, 255);   // Teru-Sama kept at 6
        if (money) {
            expected[layout::MoneyOffset] = 0x0F;
            expected[layout::MoneyOffset + 1] = 0x42;
            expected[layout::MoneyOffset + 2] = 0x3F;
        }
        EXPECT_EQ(ReadFile(path), expected);
    }
}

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
        Backdate(path);
        core::WriteItemLists(path, lists.refs(), false);
        EXPECT_EQ(ReadFile(path), image);
        if (image[layout::MainCountOffset] == 0 && image[layout::BallCountOffset] == 0) {
            EXPECT_FALSE(WrittenSinceBackdate(path)) << "nothing is to be written";
        }
    }
}

// The write as it goes byte by byte through a file: each count read when its
// list begins, each entry's code then quantity written at once, the file
// extended by writes past its end. Codes whose name is the entry's name stay.
// Returns the file it leaves, or the error text it stops with.
struct Outcome {
    Image image;
    std::string error;
    std::set<std::int64_t> offsets; // the bytes it writes
};

Outcome SequentialWrite(Image image, Lists& lists, bool money)
{
    Outcome outcome;
    auto read = [&](std::int64_t at) -> std::uint8_t {
        if (at >= static_cast<std::int64_t>(image.size()))
            throw core::InOutError(core::io::ReadBeyondEnd);
        return image[static_cast<size_t>(at)];
    };
    auto write = [&](std::int64_t at, std::uint8_t value) {
        if (at >= static_cast<std::int64_t>(image.size()))
            image.resize(static_cast<size_t>(at) + 1, 0);
        image[static_cast<size_t>(at)] = value;
        outcome.offsets.insert(at);
    };
    auto list = [&](std::int64_t countAt, std::int64_t entries, core::StringList& names,
                    core::StringList& quantities) {
        const int count = read(countAt);
        for (int i = 0; i < count; ++i) {
            const std::string name = names.get(i);
            const std::int64_t codeAt = layout::codeOffset(entries, i);
            const bool held = codeAt < static_cast<std::int64_t>(image.size());
            const std::uint8_t code = held && core::ItemName(read(codeAt)) == name ? read(codeAt)
                                                                                  : core::FindItemCode(name);
            write(codeAt, code);
            write(layout::quantityOffset(entries, i),
                  static_cast<std::uint8_t>(static_cast<unsigned>(core::StrToInt(quantities.get(i)))));
        }
    };
    try {
        list(layout::MainCountOffset, layout::MainEntriesOffset, lists.mainNames, lists.mainQuantities);
        list(layout::BallCountOffset, layout::BallEntriesOffset, lists.ballNames, lists.ballQuantities);
        if (money) {
            for (int i = 0; i < 3; ++i)
                write(layout::MoneyOffset + i, layout::MaxMoney[i]);
        }
    } catch (const core::Error& e) {
        outcome.error = e.what();
        return outcome;
    }
    outcome.image = image;
    return outcome;
}

void Bump(const std::string& path, std::int64_t countAt)
{
    Image image = ReadFile(path);
    ++image.at(static_cast<size_t>(countAt));
    WriteFile(path, image);
}

// Each case prepares the file and the lists, then WriteItemLists must leave
// the file exactly as the byte-by-byte write would, and where that write
// stops with an error, raise the same error without writing anything.
TEST(WriteItemLists, EndsLikeTheSequentialWriteButWritesNothingOnError)
{
    using Prepare = std::function<void(const std::string& path, Lists& lists)>;
    auto load = [](const std::string& path, Lists& lists) {
        try {
            Load(path, lists);
        } catch (const core::InOutError&) {
        }
    };
    auto names = [](int count) {
        Texts texts;
        for (int i = 0; i < count; ++i)
            texts.emplace_back(core::ItemName(static_cast<std::uint8_t>(i * 7 % 256)));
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
        {"writes extend a file ending inside the main list", PatternImage(50, 0, 0x3700),
         [&](const std::string&, Lists& lists) {
             Texts main = names(50);
             main[34] = "Great Ball"; // code 3: ball count 3
             Fill(lists.mainNames, main);
             Fill(lists.mainQuantities, Texts(50, "1"));
             Fill(lists.ballNames, {"Lure Ball", "Fast Ball", "Light Ball"});
             Fill(lists.ballQuantities, {"2", "3", "4"});
         },
         true, ""},
        {"ball count past the end of the file", PatternImage(5, 0, 0x3710),
         [&](const std::string&, Lists& lists) {
             Fill(lists.mainNames, names(5));
             Fill(lists.mainQuantities, Texts(5, "1"));
         },
         true, "Read beyond end of file"},
        {"load stopped between a code and its quantity",
         fixtures::Cut(SmallImage(), layout::codeOffset(layout::MainEntriesOffset, 2) + 1), load, false,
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
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const std::string path = folder.path("state");
        WriteFile(path, c.image);
        Lists lists;
        c.prepare(path, lists);
        const Image before = ReadFile(path);
        const Outcome sequential = SequentialWrite(before, lists, c.money);
        ASSERT_EQ(sequential.error, c.error) << "the case itself";
        Backdate(path);

        EXPECT_EQ(ErrorText([&] { core::WriteItemLists(path, lists.refs(), c.money); }), c.error);
        const Image after = ReadFile(path);
        if (c.error.empty()) {
            EXPECT_EQ(after, sequential.image);
            for (size_t i = 0; i < before.size(); ++i) {
                if (before[i] != after[i]) {
                    EXPECT_EQ(sequential.offsets.count(static_cast<std::int64_t>(i)), 1u) << "byte " << i;
                }
            }
        } else {
            EXPECT_EQ(after, before);
            EXPECT_FALSE(WrittenSinceBackdate(path));
        }
    }
}

} // namespace
