/*
 * Plays an advertising service from scripts, with no outside world behind it. Service and adverts
 * share one Book, which holds each advert's state, the scripts by unit, the log of calls and the
 * event queue. Load and Show change the state and queue what follows; handlers run only when
 * DeliverEvents passes the queue to Raise. An advert goes from notLoaded through loading, loaded
 * and showing back to notLoaded, so it needs a new load before each show.
 */
#include "platform/ScriptedAdvertService.h"

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <utility>

#include "platform/BookedAdvert.h"

namespace platform {

struct ScriptedAdvertService::Book {
    struct Unit {
        AdFormat format;
        std::string unitId;
        AdvertEvents events;
        AdState state = AdState::notLoaded;
    };
    enum class Kind { initialized, loaded, failedToLoad, shown, clicked, userRewarded, closed };
    struct Event {
        Kind kind;
        uint64_t advert = 0;
        std::string error;
        std::function<void(bool, const std::string&)> done;  // initialized only
    };

    bool initialized = false;
    std::optional<std::string> initFailure;
    bool holdLoads = false;
    std::vector<uint64_t> heldLoads;
    std::map<uint64_t, Unit> units;
    // Identifiers count up and are not reused, so an event queued for a destroyed advert cannot
    // reach a newer one. 0 stays free for the initialized event, which belongs to no advert.
    uint64_t nextAdvert = 1;
    std::map<std::string, std::deque<LoadScript>, std::less<>> loadScripts;
    std::map<std::string, std::deque<ShowScript>, std::less<>> showScripts;
    std::vector<std::string> calls;
    std::vector<Event> queue;

    Unit* Find(uint64_t id) {
        auto it = units.find(id);
        return it == units.end() ? nullptr : &it->second;
    }
    void Release(uint64_t id) { units.erase(id); }

    // Takes the unit's oldest script off its queue. With none left it returns a default Script,
    // whose field defaults are the good outcome: the load fills, the advert is watched to the end.
    template <class Script, class Scripts>
    static Script Next(Scripts& scripts, std::string_view unitId) {
        auto it = scripts.find(unitId);
        if (it == scripts.end() || it->second.empty()) return Script{};
        Script script = std::move(it->second.front());
        it->second.pop_front();
        return script;
    }

    // The script is used up here, when the load's end is decided, not when the load starts. A
    // script added while loads are held therefore still applies to them, and a load refused before
    // initialisation uses none.
    void QueueLoadEnd(uint64_t id, const Unit& unit) {
        const auto script = Next<LoadScript>(loadScripts, unit.unitId);
        if (script.fills)
            queue.push_back({Kind::loaded, id, {}, {}});
        else
            queue.push_back({Kind::failedToLoad, id, script.error, {}});
    }

    void Load(uint64_t id) {
        Unit* unit = Find(id);
        if (!unit) return;
        // Logged before the state check, so a repeated Load while one is under way appears in
        // Calls though it queues nothing.
        calls.push_back("Load " + unit->unitId);
        if (unit->state != AdState::notLoaded) return;
        unit->state = AdState::loading;
        if (!initialized)
            queue.push_back({Kind::failedToLoad, id, "not initialised", {}});
        else if (holdLoads)
            heldLoads.push_back(id);
        else
            QueueLoadEnd(id, *unit);
    }

    // True means the show has begun and closed will follow, even when the script makes it fail. A
    // rewarded advert with a default script queues shown, userRewarded, closed; with clicked set,
    // four events; with failsToShow, closed alone. A refused show is logged but uses no script.
    bool Show(uint64_t id) {
        Unit* unit = Find(id);
        if (!unit) return false;
        calls.push_back("Show " + unit->unitId);
        if (unit->state != AdState::loaded) return false;
        unit->state = AdState::showing;
        const auto script = Next<ShowScript>(showScripts, unit->unitId);
        if (!script.failsToShow) {
            queue.push_back({Kind::shown, id, {}, {}});
            if (script.clicked) queue.push_back({Kind::clicked, id, {}, {}});
            if (script.watchedToEnd && unit->format == AdFormat::rewarded)
                queue.push_back({Kind::userRewarded, id, {}, {}});
        }
        queue.push_back({Kind::closed, id, {}, {}});
        return true;
    }

    void Raise(Event& event) {
        if (event.kind == Kind::initialized) {
            // Once initialised the service stays so: a later failed Initialize reports its error
            // but does not undo it.
            initialized = initialized || event.error.empty();
            if (event.done) event.done(event.error.empty(), event.error);
            return;
        }
        Unit* unit = Find(event.advert);
        if (!unit) return;  // destroyed since: its events go with it
        // Handlers are copied first: one may destroy its own advert.
        switch (event.kind) {
            case Kind::loaded:
                // The state changes before the handler runs, here and in the cases below, so a
                // handler may show the advert or load it again straight away. After the handler
                // returns, unit may dangle and must not be touched.
                unit->state = AdState::loaded;
                if (auto handler = unit->events.loaded) handler();
                break;
            case Kind::failedToLoad:
                unit->state = AdState::notLoaded;
                if (auto handler = unit->events.failedToLoad) handler(event.error);
                break;
            case Kind::shown:
                if (auto handler = unit->events.shown) handler();
                break;
            case Kind::clicked:
                if (auto handler = unit->events.clicked) handler();
                break;
            case Kind::userRewarded:
                if (auto handler = unit->events.userRewarded) handler();
                break;
            case Kind::closed:
                unit->state = AdState::notLoaded;
                if (auto handler = unit->events.closed) handler();
                break;
            case Kind::initialized:
                break;
        }
    }
};

ScriptedAdvertService::ScriptedAdvertService() : book(std::make_shared<Book>()) {}
ScriptedAdvertService::~ScriptedAdvertService() = default;

void ScriptedAdvertService::FailInitialize(std::string error) {
    // An empty error means success in Raise, so a failure must carry some text.
    book->initFailure = error.empty() ? std::string("initialisation failed") : std::move(error);
}

void ScriptedAdvertService::ScriptLoad(std::string_view unitId, LoadScript script) {
    book->loadScripts[std::string(unitId)].push_back(std::move(script));
}

void ScriptedAdvertService::ScriptShow(std::string_view unitId, ShowScript script) {
    book->showScripts[std::string(unitId)].push_back(script);
}

void ScriptedAdvertService::HoldLoads(bool hold) {
    book->holdLoads = hold;
    if (hold) return;
    auto held = std::move(book->heldLoads);
    book->heldLoads.clear();
    // Ends are queued in the order the loads started, which is also the order in which loads of
    // one unit take their scripts. Adverts destroyed while held are skipped and use none.
    for (uint64_t id : held) {
        const auto* unit = book->Find(id);
        if (unit && unit->state == AdState::loading) book->QueueLoadEnd(id, *unit);
    }
}

const std::vector<std::string>& ScriptedAdvertService::Calls() const { return book->calls; }
size_t ScriptedAdvertService::AdvertCount() const { return book->units.size(); }
size_t ScriptedAdvertService::PendingEvents() const { return book->queue.size(); }

void ScriptedAdvertService::Initialize(std::string_view gameId,
                                       std::function<void(bool ok, const std::string& error)> done) {
    book->calls.push_back("Initialize " + std::string(gameId));
    std::string error;
    // The failure is spent by this call, so the next Initialize succeeds unless another is set.
    if (book->initFailure) {
        error = std::move(*book->initFailure);
        book->initFailure.reset();
    }
    book->queue.push_back({Book::Kind::initialized, 0, std::move(error), std::move(done)});
}

bool ScriptedAdvertService::IsInitialized() const { return book->initialized; }

std::unique_ptr<Advert> ScriptedAdvertService::CreateAdvert(AdFormat format, std::string_view unitId,
                                                            AdvertEvents events) {
    const uint64_t id = book->nextAdvert++;
    book->units.emplace(id, Book::Unit{format, std::string(unitId), std::move(events)});
    return std::make_unique<BookedAdvert<Book>>(book, id, format, std::string(unitId));
}

void ScriptedAdvertService::DeliverEvents() {
    auto keep = book;  // a handler may destroy the service
    // The queue is emptied before any handler runs, so events that handlers cause wait for the
    // next DeliverEvents. If a loaded handler shows a rewarded advert with a default script, three
    // events are pending afterwards. It also keeps the loop clear of a vector that grows under it.
    auto events = std::move(keep->queue);
    keep->queue.clear();
    for (auto& event : events) keep->Raise(event);
}

}  // namespace platform
