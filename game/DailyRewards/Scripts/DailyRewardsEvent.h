#pragma once
// An event of the daily rewards that behaviours subscribe to while enabled.
// A listener whose behaviour is destroyed is skipped, never called.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"

template <class... Args>
class DailyRewardsEvent {
public:
    DailyRewardsEvent() = default;
    // A copy of the object that raises it starts with no listeners: the
    // subscriptions belong to the original's listeners.
    DailyRewardsEvent(const DailyRewardsEvent&) {}
    DailyRewardsEvent& operator=(const DailyRewardsEvent&) { return *this; }

    void AddListener(engine::Component* listener, std::function<void(Args...)> fn) {
        m_entries.push_back({m_nextId++, listener, std::move(fn)});
    }
    // Removes every subscription of `listener`.
    void RemoveListener(const engine::Component* listener) {
        std::erase_if(m_entries, [listener](const Entry& e) { return e.listener.get() == listener || !e.listener; });
    }
    // Calls the listeners in the order they subscribed; one removed by an
    // earlier listener during the call is not called.
    void Invoke(Args... args) {
        std::vector<std::uint64_t> ids;
        for (const Entry& e : m_entries) ids.push_back(e.id);
        for (std::uint64_t id : ids) {
            for (const Entry& e : m_entries) {
                if (e.id != id) continue;
                if (e.listener) {
                    auto fn = e.fn;  // the call may change m_entries
                    fn(args...);
                }
                break;
            }
        }
    }
    std::size_t listenerCount() const { return m_entries.size(); }

private:
    struct Entry {
        std::uint64_t id;
        engine::Handle<engine::Component> listener;
        std::function<void(Args...)> fn;
    };
    std::vector<Entry> m_entries;
    std::uint64_t m_nextId = 1;
};
