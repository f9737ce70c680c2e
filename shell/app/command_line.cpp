// The command line, read before the application (and any display) exists.
#include "command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

namespace shell {

namespace {

// Qt's own options that apply to this program, each with the name of its value. The others
// (a style, a window geometry, title or icon, right-to-left layout) would be overridden by the
// screens' fixed look and layout, so they are not offered.
struct QtOption
{
    const char *name;
    const char *value;
    const char *description;
};
constexpr QtOption kQtOptions[] = {
    {"platform", "name", "The display platform: xcb (X11), wayland or offscreen."},
    {"platformtheme", "name", "A Qt platform theme to load, such as gtk3 (none by default)."},
    {"platformpluginpath", "path", "Where Qt looks for display platforms."},
    {"plugin", "name", "A Qt input plugin to load."},
    {"display", "name", "The X11 display to use instead of $DISPLAY."},
    {"stylesheet", "file", "A Qt style sheet to apply."},
    {"session", "id", "The session a session manager restores."},
};

void print(std::FILE *to, const QString &text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), to);
    std::fflush(to);
}

} // namespace

CommandLine readCommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    // Qt's options are spelt with one dash (-platform), as Qt documents them; two work as well.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(QStringLiteral(
        "Electronics calculators for hobbyists and students: Ohm's law, the resistor colour\n"
        "code both ways, inverting and non-inverting op-amp gain, 555 monostable and astable\n"
        "timing. It takes no file or other argument; the options below are Qt's."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
        QStringLiteral("Shows this help and ends."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
        QStringLiteral("Shows the version and ends."));
    parser.addOption(help);
    parser.addOption(version);
    for (const QtOption &o : kQtOptions)
        parser.addOption(QCommandLineOption(QString::fromLatin1(o.name),
            QString::fromLatin1(o.description), QString::fromLatin1(o.value)));

    const QString program = QStringLiteral("ohmworks");
    const QString tryHelp = QStringLiteral("Try '%1 --help' for what it takes.").arg(program);
    if (!parser.parse(arguments))
        return {CommandLine::Action::Error,
            QStringLiteral("%1: %2\n%3\n").arg(program, parser.errorText(), tryHelp)};
    if (parser.isSet(help)) {
        // The usage line names the program as it is installed, whatever path started it.
        QString text = parser.helpText();
        const qsizetype endOfUsage = text.indexOf(QLatin1Char('\n'));
        return {CommandLine::Action::Help,
            QStringLiteral("Usage: %1 [options]").arg(program) + text.mid(endOfUsage)};
    }
    if (parser.isSet(version))
        return {CommandLine::Action::Version,
            QStringLiteral("%1 %2\n").arg(program, QStringLiteral(OHM_VERSION))};
    if (!parser.positionalArguments().isEmpty())
        return {CommandLine::Action::Error,
            QStringLiteral("%1: it takes no file or other argument: '%2'\n%3\n")
                .arg(program, parser.positionalArguments().first(), tryHelp)};
    return {};
}

int answerCommandLine(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const CommandLine line = readCommandLine(arguments);
    switch (line.action) {
    case CommandLine::Action::Run:
        return -1;
    case CommandLine::Action::Help:
    case CommandLine::Action::Version:
        print(stdout, line.text);
        return 0;
    case CommandLine::Action::Error:
        print(stderr, line.text);
        return 2;
    }
    return -1;
}

} // namespace shell
