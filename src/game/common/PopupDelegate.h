// The back-key slot's value: the close action of the screen or popup in front, with its name
// (the headless driver shows the name, e.g. "GameManager.ShowPausePopup").
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/Ref.h"

struct popupOnDelegate {
    std::string name;
    std::function<void()> action;
    // The component whose action this is; once it is destroyed the slot reads as empty, so a
    // scene change never leaves the back key bound to a screen that is gone.
    std::shared_ptr<const eng::LifeToken> owner;

    popupOnDelegate() = default;
    popupOnDelegate(std::string n, std::function<void()> a)
        : name(std::move(n)), action(std::move(a)) {}

    // The action of a component, held only while the component lives.
    template <class T, class F>
    static popupOnDelegate Of(std::string name, T* owner, F method) {
        if (owner == nullptr) {
            return {};
        }
        eng::Ref<T> self(owner);
        popupOnDelegate slot(std::move(name), [self, method] {
            if (T* o = self.get()) {
                (o->*method)();
            }
        });
        slot.owner = owner->life_token();
        return slot;
    }

    bool empty() const { return !action || (owner && !owner->alive); }
    explicit operator bool() const { return !empty(); }
    void operator()() const {
        if (!empty()) {
            action();
        }
    }
};

// A popup's hold on the back-key slot: it keeps what the slot held when the popup took it and
// gives exactly that back when the popup closes, so that a screen below the popup still closes
// by the back key.
struct BackKeyHold {
    popupOnDelegate below;

    void Take(popupOnDelegate& slot, popupOnDelegate mine) {
        // Shown again while it still holds the slot: what lay below stays what it was.
        if (!mine.owner || slot.owner != mine.owner) {
            below = slot;
        }
        slot = std::move(mine);
    }
    // Only while the slot is still the popup's (or empty): a popup opened over this one since
    // keeps its own.
    void GiveBack(popupOnDelegate& slot, const std::shared_ptr<const eng::LifeToken>& mine) {
        if (slot.empty() || (mine && slot.owner == mine)) {
            slot = below;
        }
        below = {};
    }
};
