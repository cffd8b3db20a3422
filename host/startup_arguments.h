#pragma once

#include <QString>
#include <QStringList>

// The command-line arguments after the program name.
struct StartupArguments
{
    QString origin;     // --origin URL: the catalogue server to use
    QString profileDir; // --profile DIR: preferences and documents
    QString route;      // --route /detail/slug: a named route opened at start
    QStringList errors; // unusable arguments, each described for the console

    static StartupArguments parse(const QStringList &arguments);
};
