// Runs the window tests on the display the run names: MARLQUILL_UI_RUN is
// "offscreen" (the default, Qt's offscreen platform), "x11" (a bare X server,
// MARLQUILL_X11_DISPLAY) or "openbox" (an X server with the openbox window
// manager, MARLQUILL_OPENBOX_DISPLAY). test.sh starts both X servers.
#include "../Driver.h"
#include "../StateFolder.h"

#include <QByteArray>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace {
driver::Run run = driver::Run::Offscreen;

const std::optional<std::string> startingStateFolder = [] {
    const char* value = std::getenv("XDG_STATE_HOME");
    return value ? std::optional<std::string>(value) : std::nullopt;
}();
} // namespace

void UseStateFolder(const std::string& folder)
{
    ::setenv("XDG_STATE_HOME", folder.c_str(), 1);
}

std::optional<std::string> StartingStateFolder()
{
    return startingStateFolder;
}

namespace driver {
Run CurrentRun()
{
    return run;
}
} // namespace driver

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    const QByteArray name = qgetenv("MARLQUILL_UI_RUN");
    if (name.isEmpty() || name == "offscreen") {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return RUN_ALL_TESTS();
    }
    if (name != "x11" && name != "openbox") {
        std::fprintf(stderr, "MARLQUILL_UI_RUN is '%s'; expected offscreen, x11 or openbox\n", name.constData());
        return 2;
    }
    run = name == "x11" ? driver::Run::X11 : driver::Run::Openbox;
    const char* variable = run == driver::Run::X11 ? "MARLQUILL_X11_DISPLAY" : "MARLQUILL_OPENBOX_DISPLAY";
    const QByteArray display = qgetenv(variable);
    if (display.isEmpty() && !::testing::GTEST_FLAG(list_tests)) {
        std::fprintf(stderr, "%s is not set: the %s run needs an X server (./test.sh starts one)\n", variable,
                     name.constData());
        return 2;
    }
    qputenv("DISPLAY", display);
    qputenv("QT_QPA_PLATFORM", "xcb");
    return RUN_ALL_TESTS();
}
