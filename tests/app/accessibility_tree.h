#pragma once

// What a screen reader finds in a window, read through QAccessible (the same
// interfaces the platform bridges, AT-SPI and UI Automation, read), and the
// problems it would meet there: controls with no name or no role, icon glyphs
// read out as text, pictures in the tree, and things a mouse can click that the
// reader cannot reach as a control.

#include <QAccessible>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QStringList>

#include <algorithm>

namespace accessibility {

struct Node
{
    QObject *object = nullptr;
    QAccessible::Role role = QAccessible::NoRole;
    QString name;
    bool hasValue = false;
};

inline bool isControl(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::PageTab:
    case QAccessible::Slider:
    case QAccessible::SpinBox:
    case QAccessible::EditableText:
    case QAccessible::ComboBox:
    case QAccessible::Link:
    case QAccessible::ProgressBar:
    case QAccessible::MenuItem:
        return true;
    default:
        return false;
    }
}

// The visible part of the window's tree.
inline void collect(QAccessibleInterface *iface, QList<Node> &nodes, int depth = 0)
{
    if (!iface || !iface->isValid() || depth > 300)
        return;
    auto *item = qobject_cast<QQuickItem *>(iface->object());
    if (item && !item->isVisible())
        return;
    nodes.append({iface->object(), iface->role(), iface->text(QAccessible::Name).trimmed(),
                  iface->valueInterface() != nullptr});
    for (int i = 0; i < iface->childCount(); ++i)
        collect(iface->child(i), nodes, depth + 1);
}

inline QList<Node> tree(QQuickWindow *window)
{
    QList<Node> nodes;
    collect(QAccessible::queryAccessibleInterface(window), nodes);
    return nodes;
}

inline QString describe(QObject *object)
{
    QStringList path;
    for (QObject *o = object; o && path.size() < 4; o = o->parent()) {
        const QString name = o->objectName();
        path.prepend(name.isEmpty() ? QString::fromLatin1(o->metaObject()->className()) : name);
    }
    return path.join(QLatin1Char('/'));
}

inline bool hasGlyph(const QString &text)
{
    for (const QChar c : text)
        if (c.unicode() >= 0xE000 && c.unicode() <= 0xF8FF)
            return true;
    return false;
}

// Everything a user could click (a pointing-hand mouse area, an enabled tap
// handler) or reach with Tab, below `root`.
inline void clickables(QQuickItem *root, QList<QQuickItem *> &found)
{
    if (!root || !root->isVisible() || !root->isEnabled())
        return;
    if (root->activeFocusOnTab() && !root->inherits("QQuickItemView") && !root->inherits("QQuickContainer"))
        found.append(root);
    if (root->inherits("QQuickMouseArea") && root->property("cursorShape").toInt() == Qt::PointingHandCursor)
        found.append(root->parentItem());
    for (QObject *child : root->children())
        if (child->inherits("QQuickTapHandler") && child->property("enabled").toBool())
            found.append(root);
    for (QQuickItem *child : root->childItems())
        clickables(child, found);
}

// The problems in what `window` shows below `scope` (its whole content when null).
inline QStringList problems(QQuickWindow *window, QQuickItem *scope = nullptr)
{
    QStringList found;
    const QList<Node> nodes = tree(window);
    QHash<QObject *, Node> controls;
    for (const Node &node : nodes) {
        const QString where = describe(node.object);
        if (isControl(node.role)) {
            if (node.name.isEmpty())
                found << "control without a name: " + where;
            else
                controls.insert(node.object, node);
            if ((node.role == QAccessible::Slider || node.role == QAccessible::ProgressBar) && !node.hasValue)
                found << "slider or progress bar without a value: " + where;
        }
        if (hasGlyph(node.name))
            found << "icon glyph read as text: " + where;
        if (node.object && node.object->inherits("QQuickImage"))
            found << "picture in the tree: " + where;
    }
    // A clickable is reachable when it lies inside a named control, or when it
    // wraps one (a list row whose click does what its card does).
    const auto wrapsControl = [&](QQuickItem *target) {
        const QList<QQuickItem *> inside = target->findChildren<QQuickItem *>();
        return std::any_of(inside.begin(), inside.end(), [&](QQuickItem *item) { return controls.contains(item); });
    };
    QList<QQuickItem *> targets;
    clickables(scope ? scope : window->contentItem(), targets);
    QSet<QQuickItem *> reported;
    for (QQuickItem *target : targets) {
        QQuickItem *control = target;
        while (control && !controls.contains(control))
            control = control->parentItem();
        if (!control && !wrapsControl(target) && !reported.contains(target)) {
            reported.insert(target);
            found << "clickable or focusable without a named control role: " + describe(target);
        }
    }
    return found;
}

} // namespace accessibility
