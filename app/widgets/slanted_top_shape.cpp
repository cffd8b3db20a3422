/*
 * Builds the outline as a closed path and fills it, either directly or through a small image
 * stretched back up as a blur. paint() works from the stored properties on each call. Each setter
 * drops an unchanged value, else stores it and emits shapeChanged, which the constructor ties to
 * update(), so the setters need not ask for a repaint.
 */
#include "widgets/slanted_top_shape.h"

#include <QImage>
#include <QPainter>

#include <cmath>

QPainterPath slantedTopPath(qreal w, qreal h, bool slantLeftHigh, qreal s, qreal r)
{
    QPainterPath path;
    if (w <= 0 || h <= 0)
        return path;
    // How far the slanted edge falls over one corner radius, so the corner curves meet the
    // straight edge on its own line. With w 160, s 20 and r 8 it is 1: right side high, the line
    // runs from (8, 19) to (152, 1).
    const qreal a = r / w * s;
    if (!slantLeftHigh) {
        path.moveTo(0, s + r);
        path.quadTo(0, s, r, s - a);
        path.lineTo(w - r, a);
        path.quadTo(w, 0, w, r);
    } else {
        path.moveTo(0, r);
        path.quadTo(0, 0, r, a);
        path.lineTo(w - r, s - a);
        path.quadTo(w, s, w, s + r);
    }
    path.lineTo(w, h - r);
    path.quadTo(w, h, w - r, h);
    path.lineTo(r, h);
    path.quadTo(0, h, 0, h - r);
    path.closeSubpath();
    return path;
}

namespace {

// A cheap blur: draw the shape small, scale it back up smoothly.
QImage blurredShape(const QPainterPath &path, QSizeF size, QColor color, qreal blur)
{
    const qreal factor = std::max<qreal>(1.0, blur / 2.0);
    // The blur margin on both sides is added before shrinking, and the extra 1 covers the fraction
    // cut off by the int conversion. Width 160 with blur 20 gives factor 10 and 200 / 10 + 1 = 21
    // pixels.
    const QSize small((size.width() + 2 * blur) / factor + 1, (size.height() + 2 * blur) / factor + 1);
    QImage image(small, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(1.0 / factor, 1.0 / factor);
    p.translate(blur, blur);
    p.fillPath(path, color);
    p.end();
    return image;
}

} // namespace

SlantedTopShape::SlantedTopShape(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    connect(this, &SlantedTopShape::shapeChanged, this, [this] { update(); });
}

void SlantedTopShape::paint(QPainter *painter)
{
    // The item may be larger than the shape by the blur margin on each side.
    const qreal margin = _blur;
    const qreal w = width() - 2 * margin;
    const qreal h = height() - 2 * margin;
    const QPainterPath path = slantedTopPath(w, h, _slantLeftHigh);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    if (_blur <= 0) {
        painter->translate(margin + _offset.x(), margin + _offset.y());
        painter->fillPath(path, _color);
        return;
    }
    const QImage image = blurredShape(path, QSizeF(w, h), _color, _blur);
    // The image already contains the margin, so only the offset is applied here, unlike the
    // unblurred branch.
    painter->drawImage(QRectF(_offset.x(), _offset.y(), w + 2 * _blur, h + 2 * _blur), image);
}

void SlantedTopShape::setSlantLeftHigh(bool value)
{
    if (_slantLeftHigh == value)
        return;
    _slantLeftHigh = value;
    emit shapeChanged();
}

void SlantedTopShape::setColor(const QColor &color)
{
    if (_color == color)
        return;
    _color = color;
    emit shapeChanged();
}

void SlantedTopShape::setBlur(qreal blur)
{
    if (qFuzzyCompare(_blur, blur))
        return;
    _blur = blur;
    emit shapeChanged();
}

void SlantedTopShape::setOffset(QPointF offset)
{
    if (_offset == offset)
        return;
    _offset = offset;
    emit shapeChanged();
}
