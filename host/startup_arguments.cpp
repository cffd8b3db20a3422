#include "startup_arguments.h"

#include "config/app_config.h"

#include <QUrl>

namespace {

// Accepts "--name value" and "--name=value".
bool takeValue(const QStringList &args, int &i, const QString &name, QString &value, QStringList &errors)
{
    const QString &arg = args[i];
    if (arg.startsWith(name + QLatin1Char('='))) {
        value = arg.mid(name.size() + 1);
        return true;
    }
    if (arg != name)
        return false;
    if (i + 1 >= args.size()) {
        errors << QStringLiteral("%1 needs a value").arg(name);
        return true;
    }
    value = args[++i];
    return true;
}

} // namespace

StartupArguments StartupArguments::parse(const QStringList &args)
{
    StartupArguments result;
    for (int i = 0; i < args.size(); ++i) {
        QString value;
        if (takeValue(args, i, QStringLiteral("--origin"), value, result.errors)) {
            if (value.isNull())
                continue;
            const QUrl url(value, QUrl::StrictMode);
            const QString scheme = url.scheme();
            if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
                || (!url.path().isEmpty() && url.path() != QLatin1String("/")) || url.hasQuery()) {
                result.errors << QStringLiteral("--origin must be http(s)://host[:port], got \"%1\"").arg(value);
                continue;
            }
            result.origin = url.toString(QUrl::StripTrailingSlash | QUrl::RemovePath);
        } else if (takeValue(args, i, QStringLiteral("--profile"), value, result.errors)) {
            if (value.isNull())
                continue;
            if (value.isEmpty())
                result.errors << QStringLiteral("--profile needs a folder");
            else
                result.profileDir = value;
        } else if (takeValue(args, i, QStringLiteral("--route"), value, result.errors)) {
            if (!value.isNull())
                result.route = value;
        } else if (args[i] == QLatin1String("--help") || args[i] == QLatin1String("-h")) {
            result.help = true;
        } else if (args[i] == QLatin1String("--version")) {
            result.version = true;
        } else {
            result.errors << QStringLiteral("unknown argument \"%1\"").arg(args[i]);
        }
    }
    return result;
}

QStringList StartupArguments::fromArgv(int argc, char **argv)
{
    QStringList result;
    for (int i = 1; i < argc; ++i)
        result << QString::fromLocal8Bit(argv[i]);
    return result;
}

QString StartupArguments::usage()
{
    return QStringLiteral(
        "Usage: tavelo [--origin URL] [--profile DIR] [--route ROUTE]\n"
        "  --origin URL     catalogue server, http(s)://host[:port] (default: the build setting, else the bundled sample catalogue)\n"
        "  --profile DIR    folder of the preferences and downloads (default: the application-data folder)\n"
        "  --route ROUTE    route opened at start: /detail/<slug>, /search, /library/later, /library/history, /settings\n"
        "  --help           print this help and exit\n"
        "  --version        print the version and exit\n");
}

QString StartupArguments::versionLine()
{
    return QStringLiteral("Tavelo ") + AppConfig::productVersion();
}
