#pragma once
// The memory that pictures decoded from files may hold all together. A few kilobytes of PNG can
// unpack into hundreds of megabytes, so a texture takes its share of the budget before it
// decodes (its size is known from the file's header) and gives it back when it lets its pixels
// go; a picture that would pass the budget is not decoded. Pictures made in code are not counted:
// the game builds those itself, at sizes it chose.
//
// Threading: the thread that draws (where textures decode). Failure: a share past the budget is
// refused (an empty Share); nothing is allocated here.

#include <cstddef>

#include "engine/core/instance_slot.h"

namespace engine {

// Every decoded picture of the game's screens fits in a small part of this.
inline constexpr std::size_t kPictureBudgetBytes = std::size_t{512} << 20;

class PictureBudget {
public:
    // A part of the budget held until destroyed or reset. Move-only.
    class Share {
    public:
        Share() = default;
        Share(Share&& other) noexcept : bytes_(other.bytes_) { other.bytes_ = 0; }
        Share& operator=(Share&& other) noexcept;
        Share(const Share&) = delete;
        Share& operator=(const Share&) = delete;
        ~Share() { reset(); }

        bool holds() const { return bytes_ != 0; }
        std::size_t bytes() const { return bytes_; }
        // Gives the bytes back to the budget.
        void reset();

    private:
        friend class PictureBudget;
        explicit Share(std::size_t bytes) : bytes_(bytes) {}
        std::size_t bytes_ = 0;
    };

    static PictureBudget& shared();  // the current game root's
    static InstanceSlot<PictureBudget>& instanceSlot();

    // `bytes` (more than zero) of the budget, or an empty Share when they would pass it.
    Share take(std::size_t bytes);
    std::size_t bytesInUse() const { return inUse_; }
    std::size_t limit() const { return limit_; }
    // kPictureBudgetBytes unless changed; tests try small budgets. Shares already taken stay.
    void setLimit(std::size_t bytes) { limit_ = bytes; }

private:
    friend class Installed<PictureBudget>;
    PictureBudget() = default;
    std::size_t limit_ = kPictureBudgetBytes;
    std::size_t inUse_ = 0;
};

}  // namespace engine
