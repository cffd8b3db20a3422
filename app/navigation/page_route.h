#pragma once

#include <QString>
#include <QUrl>
#include <QVariantMap>

// One page on the navigator: which screen, with which arguments, and how it
// enters. Routes pushed directly by screens have no name; routes built from a
// route name (an initial route from outside) keep that name.
struct PageRoute
{
    enum class Transition {
        Standard, // ordinary full-screen page
        Expand,   // fade used for the detail screen (350 ms in, 300 ms out)
    };

    QString name;           // route name, e.g. "/settings"; empty for pages pushed directly
    QString screenId;       // key in the screen table, e.g. "detail"
    QString screenClass;    // class name of the screen, e.g. "VideoDetailScreen"
    QUrl component;         // QML file of the page
    QVariantMap properties; // initial properties of the page
    Transition transition = Transition::Standard;
    bool fullPage = true;   // dialogs, menus and sheets are not full pages
};

// Durations of the detail screen's fade.
inline constexpr int kExpandOpenMs = 350;
inline constexpr int kExpandCloseMs = 300;
