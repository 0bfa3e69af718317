#pragma once
// A member that a copied component starts without: the handles of running routines and tweens belong
// to the original, so an instantiated copy must not stop or cancel them.
namespace game {

template <class T>
struct NotCopied {
    T value{};
    NotCopied() = default;
    NotCopied(const NotCopied&) {}
    NotCopied& operator=(const NotCopied&) { return *this; }
    NotCopied& operator=(const T& v) {
        value = v;
        return *this;
    }
    T* operator->() { return &value; }
    const T* operator->() const { return &value; }
    T& operator*() { return value; }
    const T& operator*() const { return value; }
};

}  // namespace game
