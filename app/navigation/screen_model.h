#pragma once

#include <QObject>
#include <QQmlParserStatus>

// The one way a screen's view model starts. A view model that has work to do
// when its screen opens derives from ScreenModel and does that work in
// `_start()`. The model is declared in its page's QML
// (`VideoDetailModel { id: vm; slug: page.slug }`); QML completes it once every
// property the page gives it is set, and that starts it. Nothing in QML calls a
// start function. A model built in C++ (a test) starts with `start()`.
class ScreenModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)

public:
    using QObject::QObject;

    // Runs `_start()` once; later calls do nothing.
    void start()
    {
        if (_started)
            return;
        _started = true;
        _start();
    }
    bool started() const { return _started; }

protected:
    virtual void _start() = 0;

private:
    void classBegin() override {}
    void componentComplete() override { start(); }

    bool _started = false;
};
