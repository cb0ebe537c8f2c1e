// The tests' save-state support for scripts, so that they repeat no offsets:
//
//   save_state_tool layout                  the layout as shell assignments
//                                           (MONEY_OFFSET=13971 ...)
//   save_state_tool fixture NAME FILE       writes a fixture: bench, screenshots
//   save_state_tool expect-calls FILE       "LOAD_READS WRITE_READS WRITES": the
//                                           byte reads of a load, and the reads
//                                           and writes of writing the loaded
//                                           lists back unchanged, money not set;
//                                           the write's reads are the load's
//                                           again (the check that the file is
//                                           unchanged), then the write's own
#include "Files.h"
#include "Layout.h"
#include "Model.h"
#include "SaveStateImage.h"

#include <cstdio>
#include <exception>
#include <string>

namespace {

namespace layout = support::layout;

// Both counts 255 in a 16384-byte file of zeros. Main entries are Potion x1,
// far enough to cover the ball list; main entry 34's code is the ball count,
// so it holds code 255 (the empty name), which writing keeps, and the ball
// count read back while writing is 255 again. Ball entries then read as
// Master Ball x18, and the ball list ends past 14600 bytes.
support::Bytes BenchFixture()
{
    support::SaveStateImage image(16384);
    for (std::size_t k = 0; k < 560; ++k)
        image.mainEntry(k, {0x12, 0x01});
    return image.mainCount(255).ballCount(255).bytes();
}

// Two main items (Potion x5, Antidote x2) and two balls (Master Ball x3,
// Pok\xE9 Ball x10) in 14600 bytes of zeros.
support::Bytes ScreenshotsFixture()
{
    return support::SaveStateImage(14600).mainList({{0x12, 5}, {0x09, 2}}).ballList({{0x01, 3}, {0x05, 10}}).bytes();
}

void PrintLayout()
{
    std::printf("MONEY_OFFSET=%zu\nMAIN_COUNT_OFFSET=%zu\nMAIN_ENTRIES_OFFSET=%zu\n"
                "BALL_COUNT_OFFSET=%zu\nBALL_ENTRIES_OFFSET=%zu\n",
                layout::MoneyOffset, layout::MainCountOffset, layout::MainEntriesOffset, layout::BallCountOffset,
                layout::BallEntriesOffset);
}

void PrintExpectedCalls(const std::string& path)
{
    const support::ExpectedCalls calls = support::ExpectCalls(support::ReadFile(path), false);
    std::printf("%d %d %zu\n", calls.loadReads, calls.checkReads + calls.writeReads, calls.writes.size());
}

int Usage()
{
    std::fprintf(stderr, "usage: save_state_tool layout | fixture bench|screenshots FILE | expect-calls FILE\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    try {
        if (mode == "layout" && argc == 2) {
            PrintLayout();
            return 0;
        }
        if (mode == "fixture" && argc == 4) {
            const std::string name = argv[2];
            if (name != "bench" && name != "screenshots")
                return Usage();
            support::WriteFile(argv[3], name == "bench" ? BenchFixture() : ScreenshotsFixture());
            return 0;
        }
        if (mode == "expect-calls" && argc == 3) {
            PrintExpectedCalls(argv[2]);
            return 0;
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "save_state_tool: %s\n", error.what());
        return 1;
    }
    return Usage();
}
