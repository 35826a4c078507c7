// The back-key slot's value: the close action of the screen or popup in front, with its name
// (the headless driver shows the name, e.g. "GameManager.ShowPausePopup").
#pragma once

#include <functional>
#include <string>

#include "engine/Ref.h"

struct popupOnDelegate {
    std::string name;
    std::function<void()> action;

    popupOnDelegate() = default;
    popupOnDelegate(std::string n, std::function<void()> a)
        : name(std::move(n)), action(std::move(a)) {}

    // An action of a component that does nothing once the component is gone (a scene change
    // can outlive the popup that installed it).
    template <class T, class F>
    static popupOnDelegate Of(std::string name, T* owner, F method) {
        eng::Ref<T> self(owner);
        return {std::move(name), [self, method] {
                    if (T* o = self.get()) {
                        (o->*method)();
                    }
                }};
    }

    explicit operator bool() const { return static_cast<bool>(action); }
    void operator()() const {
        if (action) {
            action();
        }
    }
};
