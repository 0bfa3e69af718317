#pragma once
// An advert handle over its service's book of units: the book keeps every unit's state and the handle
// only its id, so a handle that outlives its service reads as not loaded and does nothing.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "platform/AdvertService.h"

namespace platform {

/// Book gives Find(id) (the unit, with its state, or null), Load(id), Show(id) and Release(id), called
/// when the handle goes.
template <class Book>
class BookedAdvert final : public Advert {
public:
    BookedAdvert(std::weak_ptr<Book> book, uint64_t id, AdFormat format, std::string unitId)
        : book(std::move(book)), id(id), format(format), unitId(std::move(unitId)) {}
    ~BookedAdvert() override {
        if (auto b = book.lock()) b->Release(id);
    }
    BookedAdvert(const BookedAdvert&) = delete;
    BookedAdvert& operator=(const BookedAdvert&) = delete;

    [[nodiscard]] AdFormat Format() const override { return format; }
    [[nodiscard]] const std::string& UnitId() const override { return unitId; }
    [[nodiscard]] AdState State() const override {
        auto b = book.lock();
        const auto* unit = b ? b->Find(id) : nullptr;
        return unit ? unit->state : AdState::notLoaded;
    }
    void Load() override {
        if (auto b = book.lock()) b->Load(id);
    }
    bool Show() override {
        auto b = book.lock();
        return b && b->Show(id);
    }

private:
    std::weak_ptr<Book> book;
    uint64_t id;
    AdFormat format;
    std::string unitId;
};

}  // namespace platform
