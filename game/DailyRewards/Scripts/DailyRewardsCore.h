#pragma once
// The base of the daily rewards: the reward clock and the class-wide single
// instance, typed as the concrete class T.
#include <cstdint>
#include <cstdio>
#include <string>

#include "game/DailyRewards/Scripts/DailyRewardsEvent.h"
#include "engine/Behaviour.h"
#include "engine/Clock.h"
#include "engine/DateTime.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"

template <class T>
class DailyRewardsCore : public engine::Behaviour {
public:
    bool isSingleton = true;  // the object survives scene changes
    engine::DateTime now;     // the reward clock: device local time, then unscaled frame time
    DailyRewardsEvent<bool, std::string> onInitialize;  // (error, message): the clock is set up
    bool isInitialized = false;  // the clock ticks only once set up

    // The single instance; else an active one among the loaded objects; else
    // a new one on an object of its own that survives scene loads.
    static T* instance() {
        if (T* existing = _instance.get()) return existing;
        for (engine::GameObject* o : engine::Engine::Current().AllObjects())
            if (o->activeInHierarchy())
                if (T* found = o->GetComponent<T>()) {
                    _instance = found;
                    return found;
                }
        engine::GameObject* object = engine::GameObject::Create("DailyRewards");
        engine::GameObject::DontDestroyOnLoad(object);
        T* created = object->AddComponent<T>();  // its Awake makes it the instance
        _instance = created;
        return created;
    }

    // Before anything else of it runs: the first one stays, a later copy goes.
    void Awake() override {
        if (isSingleton) {
            // NOTE: keeping a child would keep its whole root (the menu's
            // canvas) alive in every later scene.
            if (!gameObject()->parent())
                engine::GameObject::DontDestroyOnLoad(gameObject());
            else
                engine::Log::Error("dailyrewards", "isSingleton needs a root object; " + gameObject()->name() +
                                                       " stays with its scene");
        }
        if (!_instance)
            _instance = static_cast<T*>(this);
        else if (_instance.get() != this)
            engine::GameObject::Destroy(gameObject());
    }

    void InitializeDate() {
        now = engine::Clock::Now();
        isInitialized = true;
    }
    void RefreshTime() { now = engine::Clock::Now(); }
    // Once a frame, by the panel: the clock runs on with unscaled time, so a
    // time scale of 0 does not stop it.
    virtual void TickTime() {
        if (isInitialized) now = now + engine::TimeSpan::FromSeconds(engine::Time::unscaledDeltaTime());
    }
    // "hh:mm:ss" of the span; whole days are dropped (26 hours read 02:00:00).
    std::string GetFormattedTime(engine::TimeSpan span) const {
        constexpr std::int64_t second = engine::TimeSpan::kTicksPerSecond;
        const std::int64_t t = span.ticks();
        char text[48];
        std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(t / (3600 * second) % 24),
                      static_cast<long long>(t / (60 * second) % 60), static_cast<long long>(t / second % 60));
        return text;
    }

protected:
    static inline engine::Handle<T> _instance;
};
