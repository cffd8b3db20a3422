#pragma once

#include <QString>
#include <QStringList>

// The command-line arguments after the program name.
struct StartupArguments
{
    // The program's exit code for unusable arguments (the usage convention).
    static constexpr int kBadArgumentsExitCode = 2;

    QString origin;     // --origin URL: the catalogue server to use
    QString profileDir; // --profile DIR: preferences and documents
    QString route;      // --route /detail/slug: a named route opened at start
    bool help = false;    // --help, -h: print the usage and exit
    bool version = false; // --version: print the version and exit
    QStringList errors; // unusable arguments, each described for the console

    static StartupArguments parse(const QStringList &arguments);

    // The arguments as the C runtime gives them, before the application object
    // exists (it needs a display; --help and --version must not).
    static QStringList fromArgv(int argc, char **argv);

    // What --help prints: a usage line, then one line per argument.
    static QString usage();
    // What --version prints: "Tavelo <version>+<build number>".
    static QString versionLine();
};
