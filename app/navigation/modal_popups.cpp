/*
 * Finds the topmost open modal popup by walking a window's object and item trees, and closes it on
 * a back step if its policy allows. Popups are recognised by class name and properties at run
 * time.
 */
#include "navigation/modal_popups.h"

#include <QQuickItem>
#include <QQuickWindow>

namespace {

// Qt Quick Controls' Popup.CloseOnEscape.
constexpr int kCloseOnEscape = 0x010;

bool isOpenModalPopup(const QObject *object)
{
    return object->inherits("QQuickPopup") && object->property("opened").toBool()
           && object->property("modal").toBool();
}

struct Found
{
    QObject *popup = nullptr;
    double z = 0;
};

// Later popups in declaration order are drawn above earlier ones of the same z.
void consider(QObject *object, Found &found)
{
    if (!isOpenModalPopup(object))
        return;
    const double z = object->property("z").toDouble();
    // For z values 1, 1 the second is taken; for 2, 1 the first stays.
    if (!found.popup || z >= found.z)
        found = {object, z};
}

void visit(QQuickItem *item, Found &found)
{
    // A popup is a QObject but not an item, so it appears in children() and not in childItems();
    // hence the two loops.
    for (QObject *child : item->children())
        consider(child, found);
    for (QQuickItem *child : item->childItems())
        visit(child, found);
}

} // namespace

namespace ModalPopups {

QObject *topOpen(QQuickWindow *window)
{
    if (!window)
        return nullptr;
    Found found;
    for (QObject *child : window->children())
        consider(child, found);
    visit(window->contentItem(), found);
    return found.popup;
}

void back(QObject *popup)
{
    if (popup && (popup->property("closePolicy").toInt() & kCloseOnEscape))
        QMetaObject::invokeMethod(popup, "close");
}

} // namespace ModalPopups
