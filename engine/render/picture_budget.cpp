/*
 * Counts the bytes of decoded pictures against a limit: take adds to the count and hands out a
 * Share, whose reset subtracts them again.
 */
#include "engine/render/picture_budget.h"

#include <utility>

namespace engine {

InstanceSlot<PictureBudget>& PictureBudget::instanceSlot() {
    static InstanceSlot<PictureBudget> slot("PictureBudget");
    return slot;
}

PictureBudget& PictureBudget::shared() { return instanceSlot().get(); }

PictureBudget::Share PictureBudget::take(std::size_t bytes) {
    // With bytes at most limit_, the subtraction cannot wrap, as inUse_ + bytes could.
    if (bytes == 0 || bytes > limit_ || inUse_ > limit_ - bytes) return Share{};
    inUse_ += bytes;
    return Share{bytes};
}

PictureBudget::Share& PictureBudget::Share::operator=(Share&& other) noexcept {
    if (this != &other) {
        reset();
        bytes_ = std::exchange(other.bytes_, 0);
    }
    return *this;
}

void PictureBudget::Share::reset() {
    shared().inUse_ -= bytes_;
    bytes_ = 0;
}

}  // namespace engine
