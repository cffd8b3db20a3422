#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// The poster grid of the full lists (video list, person's titles): columns
// from the window width, held between 3 and 12; the cells are a little
// taller on a narrow window. Reachable from QML as `VideoGridRules`.
class VideoGridRules : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static constexpr qreal kColumnWidth = 168;
    static constexpr int kMinColumns = 3;
    static constexpr int kMaxColumns = 12;
    static constexpr qreal kSpacing = 8;
    static constexpr qreal kSidePadding = 16;
    static constexpr qreal kBottomPadding = 80;
    static constexpr qreal kAspectWide = 0.48;   // width / height of a cell
    static constexpr qreal kAspectNarrow = 0.52;

    static VideoGridRules *create(QQmlEngine *, QJSEngine *);

    Q_INVOKABLE static int columns(qreal windowWidth);
    Q_INVOKABLE static qreal aspect(qreal windowWidth);
    // The width of one card in a grid `width` wide (its side padding included).
    Q_INVOKABLE static qreal cardWidth(qreal width, int columns);
};
