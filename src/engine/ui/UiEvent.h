#pragma once
// A list of listeners (a button's onClick, a toggle's onValueChanged). Adding returns an id for
// RemoveListener; listeners may add or remove listeners while the event runs: added ones wait for
// the next Invoke, removed ones are skipped at once.
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    /// Returns an id (never 0) for RemoveListener.
    int AddListener(Listener fn) {
        int id = nextId++;
        entries.push_back(Entry{id, std::move(fn)});
        return id;
    }
    bool RemoveListener(int id) {
        for (auto& e : entries)
            if (e.id == id) {
                e.id = 0;
                Compact();
                return true;
            }
        return false;
    }
    void RemoveAllListeners() {
        for (auto& e : entries) e.id = 0;
        Compact();
    }
    void Invoke(Args... args) {
        ++depth;
        for (size_t i = 0, n = entries.size(); i < n && i < entries.size(); ++i)
            if (entries[i].id != 0 && entries[i].fn) {
                Listener fn = entries[i].fn;  // the listener may remove itself while it runs
                fn(args...);
            }
        --depth;
        Compact();
    }
    [[nodiscard]] size_t ListenerCount() const {
        size_t n = 0;
        for (auto& e : entries) n += e.id != 0;
        return n;
    }

private:
    struct Entry {
        int id;
        Listener fn;
    };
    void Compact() {
        if (depth == 0) std::erase_if(entries, [](const Entry& e) { return e.id == 0; });
    }
    std::vector<Entry> entries;
    int nextId = 1;
    int depth = 0;
};

}  // namespace engine
