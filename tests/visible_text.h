#pragma once

#include <QQuickItem>
#include <QString>

// The first item, anywhere under `root`, whose "text" property is `text` and that
// a user would see (visible, not transparent, with a width). Popups live in the
// window's overlay: pass the window's content item to search them too.
inline QQuickItem *findVisibleText(QQuickItem *root, const QString &text)
{
    if (!root || !root->isVisible() || root->opacity() <= 0)
        return nullptr;
    if (root->property("text").toString() == text && root->width() > 0)
        return root;
    for (QQuickItem *child : root->childItems())
        if (QQuickItem *found = findVisibleText(child, text))
            return found;
    return nullptr;
}
