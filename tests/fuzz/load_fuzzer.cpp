// Fuzz target for LoadItemLists: the input is the whole save state. Every run
// compares what the load produced with a plain model of a byte-by-byte read
// of the same bytes, whether the load succeeds or stops at the end of the file.
#include "FuzzSupport.h"

#include "core/Catalogue.h"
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

// Where the lists lie, written out here rather than taken from the core's
// layout header so that a wrong constant there shows up as a mismatch.
constexpr std::size_t MainCountAt = 0x36D7;
constexpr std::size_t BallCountAt = 0x371C;

struct ModelList {
    std::vector<std::string> names;
    std::vector<std::string> quantities;
};

struct ModelLoad {
    ModelList main, ball;
    std::vector<std::uint8_t> codes; // every code turned into a name, in file order
    bool reachedBall = false;        // the ball pair is emptied only once the main list is read
    bool endOfFile = false;          // a read found no byte: "Read beyond end of file"
};

// Reads one list the way the load does: count, then code and quantity per
// entry. Returns false where a read falls past the end.
bool modelList(const fuzz::Bytes& in, std::size_t countAt, ModelList& list, std::vector<std::uint8_t>& codes)
{
    if (countAt >= in.size())
        return false;
    const unsigned count = in[countAt];
    for (unsigned k = 0; k < count; ++k) {
        const std::size_t codeAt = countAt + 1 + 2 * k;
        if (codeAt >= in.size())
            return false;
        codes.push_back(in[codeAt]);
        list.names.emplace_back(core::ItemName(in[codeAt]));
        if (codeAt + 1 >= in.size())
            return false;
        list.quantities.push_back(std::to_string(in[codeAt + 1]));
    }
    return true;
}

ModelLoad modelLoad(const fuzz::Bytes& in)
{
    ModelLoad m;
    if (!modelList(in, MainCountAt, m.main, m.codes)) {
        m.endOfFile = true;
        return m;
    }
    m.reachedBall = true;
    m.endOfFile = !modelList(in, BallCountAt, m.ball, m.codes);
    return m;
}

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

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string& path = fuzz::ScratchPath();
    fuzz::WriteWholeFile(path, data, size);
    const fuzz::Bytes in(data, data + size);

    // Leftovers of an earlier load: the main pair must be emptied, the ball
    // pair only once the main list has been read.
    core::VectorStringList mainNames{"stale"}, mainQuantities{"stale", "stale"};
    core::VectorStringList ballNames{"old ball"}, ballQuantities{"7"};
    std::vector<std::uint8_t> codes;

    bool endOfFile = false;
    try {
        core::LoadItemLists(path, {mainNames, mainQuantities, ballNames, ballQuantities},
                            [&](std::uint8_t code) { codes.push_back(code); });
    } catch (const core::InOutError& error) {
        if (error.code() != core::io::ReadBeyondEnd)
            Fail("load raised I/O error " + std::to_string(error.code()) + " (" + error.what() + ")");
        if (std::string(error.what()) != "Read beyond end of file")
            Fail(std::string("end of file reported as \"") + error.what() + "\"");
        endOfFile = true;
    } catch (const core::Error& error) {
        Fail(std::string("load raised an unexpected core error: ") + error.what());
    }

    const ModelLoad want = modelLoad(in);
    if (endOfFile != want.endOfFile)
        Fail(std::string("load ") + (endOfFile ? "stopped at the end of a " : "succeeded on a ")
             + std::to_string(size) + "-byte file");

    checkPair("main list", mainNames, mainQuantities, want.main.names, want.main.quantities);
    if (want.reachedBall) {
        checkPair("ball list", ballNames, ballQuantities, want.ball.names, want.ball.quantities);
    } else {
        Check(ballNames.texts() == std::vector<std::string>{"old ball"}
                  && ballQuantities.texts() == std::vector<std::string>{"7"},
              "a load that stopped in the main list changed the ball lists");
    }
    Check(codes == want.codes, "the codes reported to the callback differ from the codes in the file");

    // A successful load holds exactly the counts of the file, every quantity
    // as the decimal text of its byte and every name that of its code.
    if (!endOfFile) {
        Check(mainNames.count() == in[MainCountAt], "main list length differs from the main count byte");
        Check(ballNames.count() == in[BallCountAt], "ball list length differs from the ball count byte");
        for (int k = 0; k < mainNames.count(); ++k) {
            const std::size_t at = MainCountAt + 1 + 2 * static_cast<std::size_t>(k);
            Check(mainNames.get(k) == core::ItemName(in[at]), "main name " + std::to_string(k) + " is not that of its code");
            Check(mainQuantities.get(k) == std::to_string(in[at + 1]), "main quantity " + std::to_string(k));
        }
        for (int k = 0; k < ballNames.count(); ++k) {
            const std::size_t at = BallCountAt + 1 + 2 * static_cast<std::size_t>(k);
            Check(ballNames.get(k) == core::ItemName(in[at]), "ball name " + std::to_string(k) + " is not that of its code");
            Check(ballQuantities.get(k) == std::to_string(in[at + 1]), "ball quantity " + std::to_string(k));
        }
    }

    // Loading only reads.
    Check(fuzz::ReadWholeFile(path) == in, "load changed the file");
    return 0;
}
