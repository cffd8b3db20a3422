#pragma once

#include <QPainterPath>
#include <QQuickPaintedItem>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// The ranking poster's outline: a top edge that slants down by 20 px across the
// width with rounded corners (radius 8) everywhere.
QPainterPath slantedTopPath(qreal width, qreal height, bool slantLeftHigh, qreal slant = 20, qreal radius = 8);

// Paints the slanted shape filled with a colour, optionally blurred and shifted:
// the shadow under a slanted poster, and the mask that clips the poster.
class SlantedTopShape : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool slantLeftHigh READ slantLeftHigh WRITE setSlantLeftHigh NOTIFY shapeChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY shapeChanged)
    Q_PROPERTY(qreal blur READ blur WRITE setBlur NOTIFY shapeChanged)
    Q_PROPERTY(QPointF offset READ offset WRITE setOffset NOTIFY shapeChanged)

public:
    explicit SlantedTopShape(QQuickItem *parent = nullptr);

    void paint(QPainter *painter) override;

    bool slantLeftHigh() const { return _slantLeftHigh; }
    void setSlantLeftHigh(bool value);
    QColor color() const { return _color; }
    void setColor(const QColor &color);
    qreal blur() const { return _blur; }
    void setBlur(qreal blur);
    QPointF offset() const { return _offset; }
    void setOffset(QPointF offset);

signals:
    void shapeChanged();

private:
    bool _slantLeftHigh = false;
    QColor _color = Qt::black;
    qreal _blur = 0;
    QPointF _offset;
};
