/*
 * Paints an image to fill the item, scaling by the larger of the two axis ratios and cutting equal
 * strips off the overflowing sides. The setters store the value, signal it and schedule a repaint.
 */
#include "ad_image_item.h"

#include <QPainter>

AdImageItem::AdImageItem(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true); // smooth rounded corners
}

void AdImageItem::setRadius(qreal radius)
{
    // Adding 1.0 keeps the fuzzy comparison meaningful when either radius is 0.
    if (qFuzzyCompare(1.0 + radius, 1.0 + _radius))
        return;
    _radius = radius;
    emit radiusChanged();
    update();
}

void AdImageItem::setImage(const QImage &image)
{
    _image = image;
    emit imageChanged();
    update();
}

void AdImageItem::paint(QPainter *painter)
{
    if (_image.isNull() || width() <= 0 || height() <= 0)
        return;
    const QSizeF target(width(), height());
    QSizeF source = QSizeF(_image.size()).scaled(target, Qt::KeepAspectRatioByExpanding);
    const double scale = source.width() / _image.width();
    // The item's size in image pixels: a 400x200 picture in a 100x100 item gives scale 0.5, so the
    // crop is 200x200 and starts at x = 100.
    const QSizeF crop(target.width() / scale, target.height() / scale);
    const QRectF from((_image.width() - crop.width()) / 2, (_image.height() - crop.height()) / 2, crop.width(), crop.height());
    painter->setRenderHints(QPainter::SmoothPixmapTransform | QPainter::Antialiasing);
    if (_radius > 0) {
        // The rounded shape first, then the picture only where the shape is
        // (a clip path would leave the corners jagged).
        painter->setPen(Qt::NoPen);
        painter->setBrush(Qt::white);
        painter->drawRoundedRect(QRectF(QPointF(0, 0), target), _radius, _radius);
        painter->setCompositionMode(QPainter::CompositionMode_SourceIn);
    }
    painter->drawImage(QRectF(QPointF(0, 0), target), _image, from);
}
