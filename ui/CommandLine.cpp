#include "CommandLine.h"

#include "Unit1.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>
#include <memory>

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

StartRequest Mistake(const QString& text)
{
    std::fprintf(stderr, "marlquill: %s\n", qPrintable(text));
    return {2, {}};
}

} // namespace

StartRequest ReadCommandLine(int argc, char** argv)
{
    QCoreApplication::setApplicationName(QStringLiteral("marlquill"));
    QCoreApplication::setApplicationVersion(QStringLiteral(MARLQUILL_VERSION));

    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Edits the items and the money of a HelloGB save state."));
    // "-style" is one option, as Qt reads it, not the letters s, t, y, l, e.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The save state to open in Step 1."),
                                 QStringLiteral("[FILE]"));
    for (const auto& qt : QtOptions) {
        QCommandLineOption option(QString::fromLatin1(qt.name));
        if (qt.takesValue)
            option.setValueName(QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }

    if (!parser.parse(arguments))
        return Mistake(parser.errorText());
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
        std::printf("marlquill %s\n"
                    "Copyright (C) 2026 The Marlquill developers\n"
                    "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
                    "This is free software: you are free to change and redistribute it.\n"
                    "There is NO WARRANTY, to the extent permitted by law.\n",
                    MARLQUILL_VERSION);
        return {0, {}};
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1)
        return Mistake(QStringLiteral("more than one file given (%1); it opens one save state at a time")
                           .arg(files.join(QStringLiteral(", "))));
    StartRequest request;
    if (!files.isEmpty())
        request.file = QFileInfo(files.front()).absoluteFilePath();
    return request;
}

void OpenAtStart(const StartRequest& request)
{
    if (!request.file.isEmpty())
        Form1->Edit1->setText(request.file);
}
