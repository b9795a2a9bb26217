#pragma once
// Gets the texture cache's pictures ready for the director's renderer before they are first drawn,
// so a screen's first frame has nothing left to decode: every picture the cache holds or is given
// later, oldest first, is decoded on a worker thread (one at a time, so the frame thread keeps its
// core) and handed to the renderer on a later frame, at most one upload a frame. A renderer that
// keeps sizes only gets its handles at once. What is drawn does not change: a picture drawn before
// it is ready is finished at that draw, waiting for its worker if one runs.
//
// Threading: the frame thread (the scheduler's); the decodes run on Texture2D's workers.
// Failure: a picture that does not decode, or whose pixels were let go and would have to be read
// again, is left to its first draw, which logs it as without preparing.

#include <cstdint>
#include <deque>

#include "engine/core/ref.h"
#include "engine/core/ref_ptr.h"
#include "engine/render/texture.h"

namespace engine {

class PicturePreparer : public Ref {
public:
    // Starts a preparer on the director's scheduler, which keeps it until the director is reset.
    static void start();

    // One frame's share: the finished decode uploaded, the next one started.
    void prepareSome(float dt);

private:
    void takeNewPictures();
    // Starts the next picture's decode; the ones ready without decoding are handed over on the way.
    void startNext(Renderer& renderer);

    std::deque<RefPtr<Texture2D>> waiting_;
    RefPtr<Texture2D> decoding_;  // its worker runs or has finished; uploaded on the next frame
    std::uint64_t seenSerial_ = 0;  // the texture cache's newest picture taken into waiting_
};

}  // namespace engine
