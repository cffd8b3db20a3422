/*
 * Creates the theme singleton on first use and settles the icon font's family name, which
 * loadFonts() writes and iconFont() reads through one shared string.
 */
#include "theme/app_theme.h"

#include "core/console.h"

#include <QFontDatabase>
#include <QJSEngine>

AppTheme *AppTheme::_instance = nullptr;

namespace {
QString &iconFontFamily()
{
    static QString family = QStringLiteral("Material Icons");
    return family;
}
} // namespace

AppTheme &AppTheme::instance()
{
    if (!_instance)
        _instance = new AppTheme();
    return *_instance;
}

AppTheme *AppTheme::create(QQmlEngine *, QJSEngine *)
{
    auto *theme = &instance();
    // Without this the QML engine could delete the object that _instance still points to.
    QJSEngine::setObjectOwnership(theme, QJSEngine::CppOwnership);
    return theme;
}

void AppTheme::loadFonts()
{
    static bool loaded = false;
    if (loaded)
        return;
    // Set before loading, so a failed load is not retried; the family then stays "Material Icons".
    loaded = true;
    const int id = QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/MaterialIcons-Regular.ttf"));
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty())
        Console::line(QStringLiteral("[AppTheme] icon font missing from the resources; icons fall back to the system font"));
    else
        iconFontFamily() = families.first();
}

QString AppTheme::iconFont() const
{
    return iconFontFamily();
}
