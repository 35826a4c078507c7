// Weak handles to engine objects and components: a handle to something destroyed tests as none.
#pragma once

#include <cassert>
#include <memory>

namespace eng {

// Shared by an object (or component) and every handle to it; cleared when it is destroyed.
struct LifeToken {
    bool alive = true;
};

using LifePtr = std::shared_ptr<LifeToken>;

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target), life_(target ? target->life_token() : nullptr) {}

    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : ptr_(other.get()), life_(other.get() ? other.get()->life_token() : nullptr) {}

    explicit operator bool() const { return ptr_ != nullptr && life_ && life_->alive; }
    T* get() const { return *this ? ptr_ : nullptr; }
    T* operator->() const {
        assert(*this && "use of a destroyed or empty handle");
        return ptr_;
    }
    T& operator*() const { return *operator->(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return !a; }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

    void reset() { *this = Ref(); }

  private:
    T* ptr_ = nullptr;
    std::shared_ptr<const LifeToken> life_;
};

}  // namespace eng
