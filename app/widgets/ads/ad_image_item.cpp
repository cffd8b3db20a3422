#include "ad_image_item.h"

#include <QPainter>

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
    const QSizeF crop(target.width() / scale, target.height() / scale);
    const QRectF from((_image.width() - crop.width()) / 2, (_image.height() - crop.height()) / 2, crop.width(), crop.height());
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(QRectF(QPointF(0, 0), target), _image, from);
}
