/*
 * Waits for QML to finish building the item before opening the model.
 */
#include "short_player_page.h"

ShortPlayerPage::ShortPlayerPage(QQuickItem *parent) : QQuickItem(parent), _model(new ShortPlayerModel(this)) {}

void ShortPlayerPage::componentComplete()
{
    QQuickItem::componentComplete();
    _model->open();
}
