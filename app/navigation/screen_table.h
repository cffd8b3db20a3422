#pragma once

#include "navigation/page_route.h"

#include <QString>
#include <QUrl>
#include <QVariantMap>

// Every screen the shell and the named routes can open. A screen that is not
// built yet opens the "not available yet" page with its label; the screen's
// own work fills in its QML file here.
struct ScreenEntry
{
    QString id;
    QString screenClass;
    QString label;  // Vietnamese title shown by the placeholder page
    QUrl component; // empty: not built yet
    // The screen takes every key itself (the players: Space, the arrows, ...):
    // Tab does not move the focus away from it.
    bool ownsKeys = false;
};

namespace ScreenTable {

const ScreenEntry *find(const QString &id);

// A page route for the screen `id` (placeholder when the screen is not built).
// An unknown id yields the placeholder titled with the id itself.
PageRoute route(const QString &id, const QVariantMap &properties = {},
                PageRoute::Transition transition = PageRoute::Transition::Standard);

QUrl placeholderComponent();

} // namespace ScreenTable
