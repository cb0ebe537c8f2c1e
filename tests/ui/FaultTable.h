// The fault table: a file, or an entry of another kind, that the program is
// given or that changes under it, and what the user is told at the load and
// at the write. The rows every platform has and each platform's own rows
// are tables of their own; they share the row's shape and its runner here.
#pragma once

#include "WindowTest.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

inline const std::string ChangedQuestion =
    "The save state has changed on disk since it was loaded, perhaps by the emulator. "
    "Write the lists shown here over it?";
inline const std::string IncompleteQuestion = "The item lists were not loaded completely from the save state. "
                                              "Write the lists shown here into it anyway?";
// The question when no copy of the save state can be made, for a cause.
inline std::string NoCopyQuestion(const std::string& cause)
{
    return "No copy of the save state could be made before writing (" + cause +
           "). Write the lists into it anyway?";
}

// Two main entries and two balls.
SaveStateFixture TwoOfEach();
// Writes a fresh save state of TwoOfEach() as "gold.gs0" in the folder and
// returns its path.
std::string SaveStateIn(const TestFolder& folder);
void SetByte(const std::string& path, std::size_t offset, std::uint8_t value);
// A step of a row that does nothing.
void Nothing(const std::string& path);

struct Fault {
    const char* name;                                        // the row's name in the test's
    std::function<std::string(const TestFolder& folder)> prepare; // makes the file, returns the path
    std::function<void(const std::string&)> beforeLoad;      // right after Next in Step 1
    std::function<void(const std::string&)> beforeWrite;     // after the load
    bool maxOutMoney;
    std::string loadMessage;  // empty: no box
    std::string writeMessage; // empty: the write succeeds
    std::string question = {}; // what Next asks before writing, answered Yes; empty: no question
};

void PrintTo(const Fault& row, std::ostream* out);

// Runs one row through the real windows: the load's box, then Step 2's Next
// and the write's box; the file keeps its bytes wherever the write fails.
class FaultTableTest : public WindowTest, public ::testing::WithParamInterface<Fault> {
protected:
    void runRow();
};

// The test name of a row: its name.
struct FaultName {
    std::string operator()(const ::testing::TestParamInfo<Fault>& row) const { return row.param.name; }
};
