#pragma once

#include <functional>

class QQuickView;

// Calls `drawn` once the home screen's first titles (the featured slider, the
// ranking, the latest titles and the rows) have been drawn, and `failed` when
// it shows its error view instead; `ready`, if given, once the titles have come
// in (before they are drawn). False when there is no home screen to wait for.
bool whenHomeTitlesDrawn(QQuickView &view, std::function<void()> drawn, std::function<void()> failed,
                         std::function<void()> ready = {});
