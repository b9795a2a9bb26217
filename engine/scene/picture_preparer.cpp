/*
 * Works through the texture cache's pictures in small steps, driven by a scheduler callback. Each
 * step hands over a finished decode, queues pictures new to the cache and starts the next decode,
 * so at most one is in progress.
 */
#include "engine/scene/picture_preparer.h"

#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "engine/scene/scheduler.h"

namespace engine {

void PicturePreparer::start() {
    auto* preparer = autoreleased(new PicturePreparer);
    // Interval 0 means a call on every frame.
    Director::getInstance()->getScheduler()->schedule(preparer, scheduleSelector(&PicturePreparer::prepareSome), 0,
                                                      false);
}

void PicturePreparer::prepareSome(float) {
    Renderer* renderer = Director::getInstance()->getRenderer();
    if (!renderer) return;
    if (decoding_) {
        // Nothing else happens while the worker runs; pictures added meanwhile are found later by
        // their serial.
        if (decoding_->isDecoding()) return;
        decoding_->handleFor(*renderer);
        decoding_ = nullptr;
    }
    takeNewPictures();
    startNext(*renderer);
}

void PicturePreparer::takeNewPictures() {
    const TextureCache& cache = *TextureCache::getInstance();
    if (cache.lastSerial() == seenSerial_) return;
    for (Texture2D* texture : cache.texturesAddedAfter(seenSerial_)) waiting_.emplace_back(texture);
    seenSerial_ = cache.lastSerial();
}

void PicturePreparer::startNext(Renderer& renderer) {
    while (!waiting_.empty()) {
        RefPtr<Texture2D> next = std::move(waiting_.front());
        waiting_.pop_front();
        // A picture drawn while it waited already has its handle.
        if (next->hasHandleFor(renderer)) continue;
        if (!renderer.takesPixels()) {
            next->handleFor(renderer);  // a size only: nothing to decode
            continue;
        }
        // When no decode starts, the picture leaves the queue and the loop tries the next.
        if (next->startDecoding()) {
            decoding_ = std::move(next);
            return;
        }
    }
}

}  // namespace engine
