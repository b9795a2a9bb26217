/*
 * Takes a picture from PNG bytes to a backend handle, doing each step as late as it can. Loading
 * checks the file and keeps its encoded bytes; the first draw, or startDecoding before it, takes a
 * budget share and turns them into pixels. handleFor passes those to the renderer and then drops
 * them for pictures that have a file, so a later handle means reading that file again.
 */
#include "engine/render/texture.h"

#include <chrono>
#include <utility>

#include "engine/core/log.h"
#include "engine/render/image_codec.h"
#include "engine/services/file_access.h"

namespace engine {
namespace {

// A page built without threads (emscripten's default) cannot start one: there a decode asked for
// ahead is done at once, on the frame thread, in the idle frame that asked for it.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kWorkerThreads = false;
#else
constexpr bool kWorkerThreads = true;
#endif

// The file's pixels read again after they were dropped; the caller says what failed.
std::optional<Image> rereadImage(const std::string& name) {
    const std::optional<std::string> bytes = FileAccess::shared().readFile(name);
    return bytes ? decodeImage(*bytes) : std::nullopt;
}

}  // namespace

Texture2D* Texture2D::createWithFile(const std::string& name) {
    auto* texture = new Texture2D();
    if (!texture->initWithFile(name)) {
        delete texture;
        return nullptr;
    }
    texture->autorelease();
    return texture;
}

Texture2D* Texture2D::createWithImage(Image image) {
    auto* texture = new Texture2D();
    if (!texture->initWithImage(std::move(image))) {
        delete texture;
        return nullptr;
    }
    texture->autorelease();
    return texture;
}

bool Texture2D::initWithFile(const std::string& name) {
    std::optional<std::string> bytes = FileAccess::shared().readFile(name);
    if (!bytes) {
        log("Texture: image not found: %s", quotedPathForLog(name).c_str());
        return false;
    }
    std::string why;
    const std::optional<ImageHeader> header = readImageHeader(*bytes, &why);
    if (!header) {
        log("Texture: cannot decode %s: %s", quotedPathForLog(name).c_str(), why.c_str());
        return false;
    }
    wide_ = header->width;
    high_ = header->height;
    encoded_ = std::move(*bytes);
    name_ = name;
    return true;
}

bool Texture2D::initWithImage(Image image) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
        return false;
    }
    wide_ = image.width;
    high_ = image.height;
    pixels_ = std::move(image.rgba);
    handle_.reset();
    return true;
}

// A picture 960 pixels wide at factor 2 is 480 points wide; a factor of zero or less counts as 1.
Size Texture2D::getContentSize(float contentScaleFactor) const {
    const float k = contentScaleFactor > 0 ? 1.0f / contentScaleFactor : 1.0f;
    return {wide_ * k, high_ * k};
}

// Tries the nearest source first: pixels in memory, a worker's decode, the kept bytes, and last
// the file itself.
bool Texture2D::loadPixels() {
    if (!pixels_.empty()) return true;
    if (decoding_.valid()) return takeWorkersPixels();  // its share is held already
    if (name_.empty() || undecodable_ || !takePixelShare()) return false;
    const bool loaded = encoded_.empty() ? rereadFile() : decodeKeptFile();
    // A failed decode leaves no pixels, so its share goes back for other pictures.
    if (!loaded) pixelShare_.reset();
    return loaded;
}

bool Texture2D::takePixelShare() {
    PictureBudget& budget = PictureBudget::shared();
    pixelShare_ = budget.take(static_cast<std::size_t>(wide_) * high_ * 4);
    if (pixelShare_.holds()) return true;
    if (!budgetRefusalLogged_) {
        log("Texture: %s is not drawn: its %d x %d pixels would pass the %zu MB all pictures may hold",
            quotedPathForLog(name_).c_str(), wide_, high_, budget.limit() >> 20);
        budgetRefusalLogged_ = true;
    }
    return false;
}

bool Texture2D::decodeKeptFile() {
    DecodedFile decoded;
    decoded.image = decodeImage(encoded_, &decoded.why);
    encoded_.clear();
    // clear alone may keep the capacity; this asks for the memory back. With encoded_ empty, later
    // loads go to rereadFile.
    encoded_.shrink_to_fit();
    return keepDecoded(std::move(decoded));
}

bool Texture2D::startDecoding() {
    // The share is asked for last, so a call with nothing to start takes none. Once a worker runs,
    // destroying the texture waits for it, as the future of std::async does.
    if (encoded_.empty() || decoding_.valid() || !pixels_.empty() || !takePixelShare()) return false;
    if (!kWorkerThreads) {
        if (!decodeKeptFile()) pixelShare_.reset();
        return true;
    }
    // The worker owns the bytes it decodes; nothing else of this texture is touched off the frame thread.
    decoding_ = std::async(std::launch::async, [bytes = std::exchange(encoded_, {})] {
        DecodedFile decoded;
        decoded.image = decodeImage(bytes, &decoded.why);
        return decoded;
    });
    return true;
}

bool Texture2D::isDecoding() const {
    // A wait of zero only polls, so asking never stalls the frame.
    return decoding_.valid() && decoding_.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
}

bool Texture2D::takeWorkersPixels() {
    // get waits for a worker still running and leaves decoding_ invalid, so the result is taken
    // once.
    const bool kept = keepDecoded(decoding_.get());
    if (!kept) pixelShare_.reset();
    return kept;
}

bool Texture2D::keepDecoded(DecodedFile decoded) {
    std::optional<Image>& image = decoded.image;
    // The share and the upload both go by wide_ and high_, so a buffer of another size must not
    // pass.
    if (image && (image->width != wide_ || image->height != high_)) {
        decoded.why = "the pixels are not the size the header gives";
        image.reset();
    }
    if (!image) {
        log("Texture: cannot decode %s: %s", quotedPathForLog(name_).c_str(), decoded.why.c_str());
        // Stops loadPixels from trying again at every later draw.
        undecodable_ = true;
        return false;
    }
    pixels_ = std::move(image->rgba);
    return true;
}

bool Texture2D::rereadFile() {
    std::optional<Image> image = rereadImage(name_);
    if (!image || image->width != wide_ || image->height != high_) {
        if (!reloadFailureLogged_) {
            log("Texture: cannot reload %s; it is not drawn", quotedPathForLog(name_).c_str());
            reloadFailureLogged_ = true;
        }
        // undecodable_ stays false, so a later draw tries the file again.
        return false;
    }
    pixels_ = std::move(image->rgba);
    return true;
}

const TextureHandle* Texture2D::handleFor(Renderer& renderer) {
    if (handle_ && handleRenderer_ == renderer.instanceId()) return handle_.get();
    // Gives back the share of pixels only the old handle held before loadPixels asks for a new
    // one; otherwise the picture would count twice during that request.
    releaseHandle();
    if (!renderer.takesPixels()) {
        // encoded_ is left alone, so a later renderer that takes pixels can still decode it.
        handle_ = renderer.createTexture(wide_, high_, nullptr);
        handleRenderer_ = renderer.instanceId();
        return handle_.get();
    }
    if (!loadPixels()) return nullptr;
    handle_ = renderer.createTexture(wide_, high_, pixels_.data());
    handleRenderer_ = renderer.instanceId();
    // Pictures read from files come back from the file when needed again; keep memory low.
    if (handle_ && !name_.empty()) {
        // pixelShare_ stays held, now for the handle's pixels. Had no handle been made, the pixels
        // would stay for the next try.
        pixels_.clear();
        pixels_.shrink_to_fit();
    }
    return handle_.get();
}

void Texture2D::releaseHandle() {
    handle_.reset();
    handleRenderer_ = 0;
    // Pixels still here, or coming from a worker, keep their share.
    if (pixels_.empty() && !decoding_.valid()) pixelShare_.reset();
}

}  // namespace engine
