#include "Widgets.h"

#include "toolkit/CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <xcb/xcb.h>

#include <cstdio>
#include <memory>
#include <string>

namespace toolkit {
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

// A command line that ends the program at once with this status.
CommandLine Ending(int status)
{
    CommandLine line;
    line.exitStatus = status;
    return line;
}

} // namespace

int CommandLineMistake(const std::string& program, const std::string& text)
{
    std::fprintf(stderr, "%s: %s\n", program.c_str(), text.c_str());
    return 2;
}

CommandLine ReadCommandLine(int argc, char** argv, const CommandLineSyntax& syntax)
{
    QCoreApplication::setApplicationName(qt::ToQt(syntax.program));
    QCoreApplication::setApplicationVersion(qt::ToQt(syntax.version));

    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    QCommandLineParser parser;
    parser.setApplicationDescription(qt::ToQt(syntax.description));
    // "-style" is one option, as Qt reads it, not the letters s, t, y, l, e.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // Only -h and --help: Qt's own options are taken but not described, so
    // there is no --help-all to list them.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Displays help on commandline options."));
    parser.addOption(help);
    const QCommandLineOption version = parser.addVersionOption();
    parser.addPositionalArgument(qt::ToQt(syntax.argument), qt::ToQt(syntax.argumentHelp),
                                 qt::ToQt(syntax.argumentSyntax));
    for (const auto& qt : QtOptions) {
        QCommandLineOption option(QString::fromLatin1(qt.name));
        if (qt.takesValue)
            option.setValueName(QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }

    if (!parser.parse(arguments))
        return Ending(CommandLineMistake(syntax.program, qt::FromQt(parser.errorText())));
    if (parser.isSet(help)) {
        // The help names the program as it was called, which the parser
        // takes from an application object; a plain one needs no display.
        int scratchArgc = 1;
        char* scratchArgv[] = {argv[0], nullptr};
        std::unique_ptr<QCoreApplication> scratch;
        if (!QCoreApplication::instance())
            scratch = std::make_unique<QCoreApplication>(scratchArgc, scratchArgv);
        std::fputs(qPrintable(parser.helpText()), stdout);
        return Ending(0);
    }
    if (parser.isSet(version)) {
        std::fputs(syntax.versionText.c_str(), stdout);
        return Ending(0);
    }
    CommandLine line;
    for (const QString& argument : parser.positionalArguments())
        line.arguments.push_back(qt::FromQt(argument));
    const std::string why = WhyPlatformCannotStart(parser.value(QStringLiteral("platform")),
                                                   parser.value(QStringLiteral("display")),
                                                   parser.isSet(QStringLiteral("display")));
    if (!why.empty())
        line.cannotShowWindows = why + "; to run it on a virtual display: xvfb-run -a " + syntax.program;
    return line;
}

} // namespace toolkit
