#include "CommandLine.h"

#include "Widgets.h"

#include <QCoreApplication>

#include <xcb/xcb.h>

#include <cstdio>
#include <string>

namespace toolkit::qt {
namespace {

// The options Qt's application objects take out of the command line
// themselves, and whether each takes a value.
const struct {
    const char* name;
    bool takesValue;
} QtOptions[] = {
    {"platform", true}, {"platformpluginpath", true}, {"platformtheme", true}, {"plugin", true},
    {"qwindowgeometry", true}, {"geometry", true}, {"qwindowicon", true}, {"icon", true},
    {"qwindowtitle", true}, {"title", true}, {"session", true}, {"display", true}, {"name", true},
    {"visual", true}, {"style", true}, {"stylesheet", true}, {"qmljsdebugger", true},
    {"reverse", false}, {"testability", false}, {"nograb", false}, {"dograb", false}, {"widgetcount", false},
};

// Whether an X server answers on the display of that name: the X platform
// plugin would abort the program, with a core dump, when none does.
bool XDisplayAnswers(const QByteArray& name)
{
    xcb_connection_t* connection = xcb_connect(name.constData(), nullptr);
    const bool answers = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return answers;
}

// Why Qt's platform plugin could not start, in words for the user; empty
// when it can. The X and Wayland plugins (Qt's choice when none is named)
// need a display, from the environment or from -display, and X's must
// answer; Qt would abort without one, with a core dump. Any other plugin
// named, by -platform or by QT_QPA_PLATFORM (a list tried in turn, each name
// with its options after a colon), such as offscreen, may run without a
// display, and Qt reports on its own.
std::string WhyPlatformCannotStart(const QString& platformOption, const QString& displayOption, bool displayGiven)
{
    const QByteArray xDisplay = displayGiven ? displayOption.toLocal8Bit() : qgetenv("DISPLAY");
    const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    const auto xStarts = [&] { return !xDisplay.isEmpty() && XDisplayAnswers(xDisplay); };
    const QString named =
        platformOption.isEmpty() ? qEnvironmentVariable("QT_QPA_PLATFORM") : platformOption;
    bool xTried = false;
    bool anyNamed = false;
    for (const QString& entry : named.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString plugin = entry.section(QLatin1Char(':'), 0, 0).trimmed();
        if (plugin.isEmpty())
            continue;
        anyNamed = true;
        if (plugin.startsWith(QLatin1String("wayland"))) {
            if (wayland)
                return {};
        } else if (plugin == QLatin1String("xcb")) {
            xTried = true;
            if (xStarts())
                return {};
        } else {
            return {};
        }
    }
    if (!anyNamed) {
        if (wayland)
            return {};
        xTried = true;
        if (xStarts())
            return {};
    }
    if (xTried && !xDisplay.isEmpty())
        return "cannot open the display " + std::string(xDisplay.constData()) + " (named by " +
               (displayGiven ? "-display" : "DISPLAY") + ")";
    if (xDisplay.isEmpty() && !wayland)
        return "no display found (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    return xTried ? "no X display found (DISPLAY is not set)" : "no Wayland display found (WAYLAND_DISPLAY is not set)";
}

} // namespace

CommandLinePeer::Given CommandLinePeer::Read(int argc, char** argv, const CommandLineSyntax& syntax)
{
    QCoreApplication::setApplicationName(ToQt(syntax.program));
    QCoreApplication::setApplicationVersion(ToQt(syntax.version));
    // The usage line names the program as it was called.
    Given given;
    for (int i = 0; i < argc && argv[i]; ++i) {
        const std::string argument = FromQt(QString::fromLocal8Bit(argv[i]));
        if (i == 0)
            given.calledAs = argument;
        else
            given.arguments.push_back(argument);
    }
    return given;
}

PlatformOptions CommandLinePeer::Options() const
{
    PlatformOptions options;
    for (const auto& qt : QtOptions)
        options.passThrough.push_back({qt.name, qt.takesValue});
    return options;
}

std::string CommandLinePeer::WhyNoWindowCanShow(const std::map<std::string, std::string>& given,
                                                const std::string& program) const
{
    const auto value = [&given](const char* name) {
        const auto found = given.find(name);
        return found == given.end() ? QString() : ToQt(found->second);
    };
    const std::string why = WhyPlatformCannotStart(value("platform"), value("display"), given.count("display") > 0);
    return why.empty() ? why : why + "; to run it on a virtual display: xvfb-run -a " + program;
}

void CommandLinePeer::Write(const std::string& text, bool error)
{
    std::fputs(text.c_str(), error ? stderr : stdout);
}

} // namespace toolkit::qt
