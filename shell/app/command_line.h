// The program's command line: --help, --version, and the options of Qt's that apply to it.
#pragma once

#include <QString>
#include <QStringList>

namespace shell {

/** What a command line asks of the program. */
struct CommandLine
{
    enum class Action { Run, Help, Version, Error };
    Action action = Action::Run;
    QString text; ///< the usage text, the version line, or what is wrong
};

/**
 * Reads the arguments, the program's name first. The program takes no file or argument of its
 * own; of Qt's options it accepts those that mean something here (the display platform and its
 * theme, the X display, a style sheet, a session manager's session), which Qt then acts on, and
 * refuses the rest as unknown.
 */
CommandLine readCommandLine(const QStringList &arguments);

/**
 * Answers --help and --version on standard output (status 0) and a wrong command line on
 * standard error (status 2), before any display is opened; -1 when the program is to run.
 */
int answerCommandLine(int argc, char **argv);

} // namespace shell
