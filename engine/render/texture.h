#pragma once
// A picture the renderer can draw. The size is known as soon as the picture is read, with or
// without a renderer; the backend handle is made lazily for whichever renderer draws it, and made
// again after a renderer switch or a reload.
//
// Decoding: a PNG read from a file is checked whole when read (so a missing, truncated or damaged
// file is refused at once) but its pixels are decoded only when a renderer that takes pixels first
// needs them; a renderer that keeps sizes only (the null renderer) never makes it decode. A file
// that passes the check and still fails to decode is logged once at that first draw and never drawn.
// startDecoding decodes it on a worker thread ahead of that draw instead (a preparer of pictures
// does, in idle frames); the first draw takes the worker's pixels, waiting for them if the worker is
// not done, so the pixels drawn are the same either way.
//
// Memory: a picture read from a file holds its share of the PictureBudget while its decoded pixels
// exist, here or in the backend's handle, and gives it back when it drops them. One that would
// pass the budget is not decoded and not drawn (logged once); it is tried again at later draws,
// so it shows once other pictures have let theirs go.
//
// Alpha: pixels are handed to the backend with straight alpha and every backend draws them as
// premultiplied, so the default BlendFunc (ONE, ONE_MINUS_SRC_ALPHA) and vertex colours whose
// RGB is multiplied by their alpha are the consistent choice for textured drawing.

#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/ref.h"
#include "engine/render/picture_budget.h"
#include "engine/render/renderer.h"

namespace engine {

class Texture2D : public Ref {
public:
    // From a resource name resolved through FileAccess; nullptr and one log line when the file is
    // missing, no PNG, damaged or too large. Autoreleased.
    static Texture2D* createWithFile(const std::string& name);
    // From pixels made in code (RGBA, straight alpha); nullptr for an empty or inconsistent image.
    static Texture2D* createWithImage(Image image);

    bool initWithFile(const std::string& name);
    bool initWithImage(Image image);

    int getPixelsWide() const { return wide_; }
    int getPixelsHigh() const { return high_; }
    Size getContentSizeInPixels() const { return {static_cast<float>(wide_), static_cast<float>(high_)}; }
    // Points: pixels divided by the content scale factor the caller draws at (the director's).
    Size getContentSize(float contentScaleFactor) const;
    bool hasPremultipliedAlpha() const { return true; }
    // The resource name the texture was read from; "" for pictures made in code.
    const std::string& getName() const { return name_; }

    // The handle for `renderer`, made on first use. nullptr when the pixels cannot be had (the
    // picture does not decode, would pass the picture budget, or the file vanished after loading;
    // logged once).
    const TextureHandle* handleFor(Renderer& renderer);
    // Drops the backend handle, and the budget share of pixels that only it held; the next draw
    // makes a new one (re-created surfaces, renderer switch).
    void releaseHandle();
    bool hasHandle() const { return handle_ != nullptr; }
    bool hasHandleFor(const Renderer& renderer) const {
        return handle_ && handleRenderer_ == renderer.instanceId();
    }
    // Whether the file's pixels still wait to be decoded (nothing that takes pixels has drawn it).
    bool isAwaitingDecode() const { return !encoded_.empty() || decoding_.valid(); }

    // Starts decoding the kept file's pixels on a worker thread, once its share of the picture
    // budget is taken (where no thread can be started, decodes them at once). False when there is
    // nothing to start: no file waiting to be decoded, a decode already started, or no share left
    // (logged once, as at a draw).
    bool startDecoding();
    // True while a decode started by startDecoding still runs.
    bool isDecoding() const;

private:
    // What a worker's decode gives back: the pixels, or why there are none.
    struct DecodedFile {
        std::optional<Image> image;
        std::string why;
    };

    bool loadPixels();
    bool takePixelShare();
    bool decodeKeptFile();
    bool takeWorkersPixels();
    bool keepDecoded(DecodedFile decoded);
    bool rereadFile();

    std::string name_;
    int wide_ = 0, high_ = 0;
    std::string encoded_;               // a checked PNG file's bytes, until first decoded
    std::future<DecodedFile> decoding_;  // the worker's decode of encoded_, until its pixels are taken
    std::vector<std::uint8_t> pixels_;  // kept until a handle exists for file textures, always otherwise
    std::unique_ptr<TextureHandle> handle_;
    std::uint64_t handleRenderer_ = 0;
    PictureBudget::Share pixelShare_;  // held while a file's decoded pixels exist, here or in handle_
    bool reloadFailureLogged_ = false;
    bool budgetRefusalLogged_ = false;
    bool undecodable_ = false;  // the file's pixels failed to decode (logged); never drawn
};

}  // namespace engine
