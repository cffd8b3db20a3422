// Start-up arguments (one per line) and the named route they carry, as the
// host reads them before the first window.

#include "fuzz_targets.h"

#include "navigation/route_table.h"
#include "startup_arguments.h"

namespace fuzz {

void startup(QByteArrayView input)
{
    QStringList arguments = QString::fromUtf8(input).split(QLatin1Char('\n'));
    const StartupArguments parsed = StartupArguments::parse(arguments);
    for (const QString &error : parsed.errors)
        require(!error.isEmpty(), "every refused argument is described");
    if (!parsed.origin.isEmpty())
        require(parsed.origin.startsWith(QLatin1String("http://")) || parsed.origin.startsWith(QLatin1String("https://")),
                "an accepted origin is an http(s) address");

    // The route as given, and every line on its own as a route name.
    for (const QString &name : arguments + QStringList{parsed.route}) {
        const std::optional<PageRoute> route = RouteTable::resolve(name);
        if (!route)
            continue;
        require(route->name == name, "a resolved route keeps its name");
        require(!route->screenId.isEmpty(), "a resolved route opens a screen");
        if (route->screenId == QLatin1String("detail"))
            require(!route->properties.value(QStringLiteral("slug")).toString().isEmpty(),
                    "a detail route names a title");
    }
}

} // namespace fuzz
