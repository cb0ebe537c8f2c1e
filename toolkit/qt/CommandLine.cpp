#include "Widgets.h"

#include "toolkit/CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>
#include <memory>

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
    const QCommandLineOption help = parser.addHelpOption();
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
        return {CommandLineMistake(syntax.program, qt::FromQt(parser.errorText())), {}};
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        // The help names the program as it was called, which the parser
        // takes from an application object; a plain one needs no display.
        int scratchArgc = 1;
        char* scratchArgv[] = {argv[0], nullptr};
        std::unique_ptr<QCoreApplication> scratch;
        if (!QCoreApplication::instance())
            scratch = std::make_unique<QCoreApplication>(scratchArgc, scratchArgv);
        std::fputs(qPrintable(parser.helpText()), stdout);
        return {0, {}};
    }
    if (parser.isSet(version)) {
        std::fputs(syntax.versionText.c_str(), stdout);
        return {0, {}};
    }
    CommandLine line;
    for (const QString& argument : parser.positionalArguments())
        line.arguments.push_back(qt::FromQt(argument));
    return line;
}

} // namespace toolkit
