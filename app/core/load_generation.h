#pragma once

#include <QObject>
#include <QPointer>

#include <memory>

// Latest-wins guard for a screen's awaited loads. Each load takes a ticket
// before its first co_await and checks it after every one: the ticket is
// stale once its owner is destroyed or a newer load of the same thing has
// started (or the loads were invalidated).
//
//     const auto ticket = _detailLoads.next(this);
//     auto detail = co_await repo.getVideoDetail(slug);
//     if (!ticket.isCurrent())
//         co_return;
class LoadGeneration
{
public:
    class Ticket
    {
    public:
        bool isCurrent() const { return !_owner.isNull() && _counter && *_counter == _value; }
        explicit operator bool() const { return isCurrent(); }

    private:
        friend class LoadGeneration;
        QPointer<QObject> _owner;
        std::shared_ptr<const int> _counter;
        int _value = 0;
    };

    // Starts a new load: every earlier ticket becomes stale.
    Ticket next(QObject *owner)
    {
        ++*_counter;
        return current(owner);
    }
    // A ticket for the load in flight, for a step that must not supersede it
    // (a further page of the same list).
    Ticket current(QObject *owner) const
    {
        Ticket ticket;
        ticket._owner = owner;
        ticket._counter = _counter;
        ticket._value = *_counter;
        return ticket;
    }
    // Drops every load in flight.
    void invalidate() { ++*_counter; }

private:
    // Shared with the tickets so that a ticket outliving its guard stays safe.
    std::shared_ptr<int> _counter = std::make_shared<int>(0);
};
