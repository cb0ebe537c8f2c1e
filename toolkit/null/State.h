// The null platform's own state, shared by its files.
#pragma once

#include "Peers.h"
#include "Platform.h"

#include <deque>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace toolkit::null {

struct State {
    Rect screen{0, 0, 1024, 768};
    Rect workArea{0, 0, 1024, 768};
    int dpi = 96;
    Margins windowFrame;
    Margins dialogFrame;

    std::string workingFolder = "/home/user";
    std::string homeFolder = "/home/user";
    std::set<std::string> folders{"/", "/home", "/home/user"};
    std::string decimalSeparator = ".";

    long long now = 0;
    std::deque<std::function<void()>> posted;
    std::deque<std::function<void()>> idle;
    std::vector<TimerPeer*> timers;
    TimerPeer* ticking = nullptr; // the timer whose tick is being handled
    long long timersStarted = 0;
    bool loopRunning = false;
    bool quit = false;
    LoopEnd lastLoopEnd = LoopEnd::NotRun;

    std::vector<Native*> natives; // in the order they were made
    Native* focus = nullptr;
    FormPeer* active = nullptr;

    std::string clipboard;
    int beeps = 0;
    std::vector<Box> boxes;
    Answer answer = Answer::No;
    std::optional<std::string> chosenFile;
    std::function<void()> whileABoxIsUp;
};

State& state();
// Records a modal box as it comes up.
void Record(Box box);
// A message, question or error box: recorded, the program's windows
// inactive while it is up and after.
void RunBox(Box box);

} // namespace toolkit::null
