#pragma once

#include <QQuickItem>
#include <QString>

// The first item named `name` in the visual tree below `root` (delegates made by
// repeaters and views are not QObject children, so findChild cannot see them).
inline QQuickItem *findItem(QQuickItem *root, const QString &name)
{
    if (!root)
        return nullptr;
    if (root->objectName() == name)
        return root;
    for (QQuickItem *child : root->childItems())
        if (QQuickItem *found = findItem(child, name))
            return found;
    return nullptr;
}
