/*
 * Checks that a load can tell, after waiting, whether it has been replaced. load() takes a ticket,
 * suspends on a timer and stores its value only while the ticket holds; the other tests let
 * tickets go stale through invalidate() or the owner's deletion, and read one after its
 * LoadGeneration is gone.
 */
#include "core/load_generation.h"

#include <QTest>

#include <QCoro/QCoroTask>
#include <QCoro/QCoroTimer>

#include <chrono>

using namespace std::chrono_literals;

class TestLoadGeneration : public QObject
{
    Q_OBJECT

    // A load that takes `delay` and stores `value` only while it is still the latest.
    QCoro::Task<void> load(LoadGeneration &loads, QObject *owner, std::chrono::milliseconds delay, int value,
                           int &result)
    {
        // Must come before the co_await: a QCoro task runs at once up to its first suspension, so
        // the order of the calls decides which ticket is the latest.
        const auto ticket = loads.next(owner);
        QTimer timer;
        timer.setSingleShot(true);
        timer.start(delay);
        co_await timer;
        if (ticket)
            result = value;
    }

private slots:
    void latestLoadWinsEvenWhenTheOlderAnswersLast()
    {
        LoadGeneration loads;
        QObject owner;
        int result = 0;
        auto slow = load(loads, &owner, 80ms, 1, result);
        auto fast = load(loads, &owner, 10ms, 2, result);
        QCoro::waitFor(std::move(fast));
        QCoro::waitFor(std::move(slow));
        // The second load stores 2 after 10 ms; the first wakes at 80 ms with a stale ticket and
        // leaves it.
        QCOMPARE(result, 2);
    }

    void ticketsGoStale()
    {
        LoadGeneration loads;
        auto owner = std::make_unique<QObject>();
        const auto first = loads.next(owner.get());
        QVERIFY(first.isCurrent());
        const auto same = loads.current(owner.get());
        QVERIFY(same.isCurrent());

        loads.invalidate();
        QVERIFY(!first.isCurrent());
        QVERIFY(!same.isCurrent());

        const auto second = loads.next(owner.get());
        QVERIFY(second.isCurrent());
        owner.reset(); // the screen closed
        QVERIFY(!second.isCurrent());
    }

    void ticketOutlivesItsGuard()
    {
        QObject owner;
        LoadGeneration::Ticket ticket;
        {
            LoadGeneration loads;
            ticket = loads.next(&owner);
        }
        QVERIFY(ticket.isCurrent()); // nothing newer started; reading it is safe
    }
};

QTEST_GUILESS_MAIN(TestLoadGeneration)
#include "test_load_generation.moc"
