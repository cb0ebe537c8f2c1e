// Which display the window tests run on.
#pragma once

enum class UiRun {
    Offscreen, // Qt's offscreen platform
    X11,       // a real X server with no window manager
    Openbox,   // a real X server with the openbox window manager
};

UiRun CurrentUiRun();

inline bool OnRealX()
{
    return CurrentUiRun() != UiRun::Offscreen;
}

// Tests that need a window manager carry "UnderOpenbox" in their name; the
// other runs leave them out.
inline bool UnderWindowManager()
{
    return CurrentUiRun() == UiRun::Openbox;
}
