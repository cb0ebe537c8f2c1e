// Fuzz target for LoadItemLists: the input is the whole save state. Every run
// compares what the load produced with the tests' plain model of a
// byte-by-byte read of the same bytes, whether the load succeeds or stops at
// the end of the file.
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
using support::Bytes;
namespace layout = support::layout;

// Compares one name list and its quantity list with the model's expected texts. One name more than
// quantities is tolerated; any other difference in length, or any differing text, aborts with a
// message giving the loaded and expected counts.
void checkPair(const char* which, const core::VectorStringList& names, const core::VectorStringList& quantities,
               const std::vector<std::string>& wantNames, const std::vector<std::string>& wantQuantities)
{
    const int n = names.count();
    const int q = quantities.count();
    Check(n == q || n == q + 1, std::string(which) + ": " + std::to_string(n) + " names beside "
                                    + std::to_string(q) + " quantities");
    Check(names.texts() == wantNames, std::string(which) + ": names differ from the bytes of the file ("
                                          + std::to_string(n) + " loaded, " + std::to_string(wantNames.size())
                                          + " expected)");
    Check(quantities.texts() == wantQuantities, std::string(which) + ": quantity texts differ from the bytes of the file ("
                                                    + std::to_string(q) + " loaded, "
                                                    + std::to_string(wantQuantities.size()) + " expected)");
}

} // namespace

// Called by libFuzzer once per input: the input is written to the scratch file and loaded, and
// every observable result of the load is checked against the model; a broken property aborts the
// process.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string& path = fuzz::ScratchPath();
    support::WriteFile(path, data, size);
    // A copy of the input kept for the model and for the byte-level checks below, since the file
    // itself is read back only at the end.
    const Bytes in(data, data + size);

    // Leftovers of an earlier load: the main pair must be emptied, the ball
    // pair only once the main list has been read.
    core::VectorStringList mainNames{"stale"}, mainQuantities{"stale", "stale"};
    // The ball pair is seeded with one entry each so that a load ending inside the main list can
    // be shown to have left it untouched.
    core::VectorStringList ballNames{"old ball"}, ballQuantities{"7"};
    std::vector<std::uint8_t> codes;
    // Seeding a bogus byte and setting complete lets the later checks catch a load that appends to
    // this record instead of replacing it, or that does not clear the flag when it stops early.
    core::LoadedBytes loaded;
    loaded.bytes = {{0, 0}};
    loaded.complete = true;

    bool endOfFile = false;
    // Only the end-of-file I/O error with its exact text is an expected outcome; any other I/O
    // error or core error is a property violation.
    try {
        core::LoadItemLists(path, {mainNames, mainQuantities, ballNames, ballQuantities},
                            [&](std::uint8_t code) { codes.push_back(code); }, &loaded);
    } catch (const core::InOutError& error) {
        if (error.code() != core::io::ReadBeyondEnd)
            Fail("load raised I/O error " + std::to_string(error.code()) + " (" + error.what() + ")");
        if (std::string(error.what()) != "Read beyond end of file")
            Fail(std::string("end of file reported as \"") + error.what() + "\"");
        endOfFile = true;
    } catch (const core::Error& error) {
        Fail(std::string("load raised an unexpected core error: ") + error.what());
    }

    // The model is built from the same bytes and must agree on whether the load ran past the end.
    const support::LoadModel want = support::ModelLoad(in);
    if (endOfFile != want.endOfFile)
        Fail(std::string("load ") + (endOfFile ? "stopped at the end of a " : "succeeded on a ")
             + std::to_string(size) + "-byte file");

    checkPair("main list", mainNames, mainQuantities, want.mainNames, want.mainQuantities);
    // Whether the ball lists should have been replaced depends on whether the model got as far as
    // the ball section.
    if (want.reachedBall) {
        checkPair("ball list", ballNames, ballQuantities, want.ballNames, want.ballQuantities);
    } else {
        Check(ballNames.texts() == std::vector<std::string>{"old ball"}
                  && ballQuantities.texts() == std::vector<std::string>{"7"},
              "a load that stopped in the main list changed the ball lists");
    }
    // The callback must have seen the same codes in the same order as the model.
    Check(codes == want.codes, "the codes reported to the callback differ from the codes in the file");
    // The bytes reported as read: each one the model reads, in its order.
    Check(loaded.complete == !endOfFile, "the load reported itself complete when it was not, or the other way round");
    Check(loaded.bytes.size() == want.offsets.size(), "the load reported " + std::to_string(loaded.bytes.size())
                                                          + " bytes read, expected "
                                                          + std::to_string(want.offsets.size()));
    // Each reported byte must sit at the model's offset for that read and carry the input's byte
    // there; the size check above makes both vectors the same length.
    for (std::size_t i = 0; i < loaded.bytes.size(); ++i) {
        const std::size_t offset = want.offsets[i];
        Check(loaded.bytes[i].offset == static_cast<std::int64_t>(offset) && loaded.bytes[i].value == in[offset],
              "read " + std::to_string(i) + " reported as byte " + fuzz::Hex(loaded.bytes[i].offset)
                  + ", expected " + fuzz::Hex(static_cast<std::int64_t>(offset)));
    }

    // A successful load holds exactly the counts of the file, every quantity
    // as the decimal text of its byte and every name that of its code.
    if (!endOfFile) {
        // These checks index the input directly, relying on the load having succeeded and so
        // having read the count bytes.
        Check(mainNames.count() == in[layout::MainCountOffset], "main list length differs from the main count byte");
        Check(ballNames.count() == in[layout::BallCountOffset], "ball list length differs from the ball count byte");
        for (int k = 0; k < mainNames.count(); ++k) {
            const auto index = static_cast<std::size_t>(k);
            const std::uint8_t code = in[layout::codeOffset(layout::MainEntriesOffset, index)];
            Check(mainNames.get(k) == support::ItemNameOf(code), "main name " + std::to_string(k) + " is not that of its code");
            // A quantity is the decimal text of its byte, so a byte of 9 must load as the text 9.
            Check(mainQuantities.get(k) == std::to_string(in[layout::quantityOffset(layout::MainEntriesOffset, index)]),
                  "main quantity " + std::to_string(k));
        }
        for (int k = 0; k < ballNames.count(); ++k) {
            const auto index = static_cast<std::size_t>(k);
            const std::uint8_t code = in[layout::codeOffset(layout::BallEntriesOffset, index)];
            Check(ballNames.get(k) == support::ItemNameOf(code), "ball name " + std::to_string(k) + " is not that of its code");
            Check(ballQuantities.get(k) == std::to_string(in[layout::quantityOffset(layout::BallEntriesOffset, index)]),
                  "ball quantity " + std::to_string(k));
        }
    }

    // Loading only reads.
    Check(support::ReadFile(path) == in, "load changed the file");
    // libFuzzer expects 0 for a run that did not reject its input.
    return 0;
}
