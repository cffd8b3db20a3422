#pragma once

#include <QImage>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

// Draws an image fetched in C++ so that it covers the item, centred and cropped.
class AdImageItem : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QImage image READ image WRITE setImage NOTIFY imageChanged)

public:
    explicit AdImageItem(QQuickItem *parent = nullptr) : QQuickPaintedItem(parent) {}

    QImage image() const { return _image; }
    void setImage(const QImage &image);
    void paint(QPainter *painter) override;

signals:
    void imageChanged();

private:
    QImage _image;
};
