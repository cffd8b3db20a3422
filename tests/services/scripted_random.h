#pragma once

#include "core/clock.h"

#include <QList>
#include <QtTest>

// Returns scripted draws in order and records each bound it was asked for.
class ScriptedRandom final : public Random
{
public:
    QList<int> draws;
    QList<int> bounds;

    int nextInt(int bound) override
    {
        bounds.append(bound);
        if (draws.isEmpty()) {
            qWarning("ScriptedRandom: no draw left");
            return 0;
        }
        return draws.takeFirst();
    }
};
