// What a window test does to the program, in the toolkit's own terms: find
// nothing by platform, read state through the neutral controls, and give
// input as the platform delivers it. Each toolkit half has its own
// implementation (qt/Driver.cpp on Qt, through Gestures on X), so that a test
// written against this header describes the program on every half.
#pragma once

#include "toolkit/Controls.h"
#include "toolkit/Form.h"

#include <functional>
#include <string>

namespace driver {

// Runs the event loop until the condition holds, or the time is up; says
// whether it held.
bool WaitFor(const std::function<bool()>& condition, int timeoutMs = 1000);
// Runs the event loop for a while.
void Wait(int ms);

// The window is on the screen and drawn.
bool WaitUntilShown(const toolkit::TForm* form);
// The window has the keyboard.
bool WaitUntilActive(const toolkit::TForm* form);

// A click of the left button in the middle of a control.
void Click(const toolkit::TControl* control);
// A click and a double-click of the left button on an entry of a list.
void ClickEntry(const toolkit::TListBox* list, int row);
void DoubleClickEntry(const toolkit::TListBox* list, int row);

// Closes a window as its title-bar button does.
void CloseFromFrame(const toolkit::TForm* form);

} // namespace driver
