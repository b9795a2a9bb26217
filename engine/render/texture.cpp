/*
 * Builds textures from files or from pixels made in code, and gives each renderer a handle to draw
 * with. A PNG passes through stages: file bytes kept after the header check, decoded pixels at
 * first need, then the handle alone, with the file read again if another handle must be made.
 * Pixels made in code have no file behind them and stay in memory. An empty or set name tells the
 * two kinds apart.
 */
#include "engine/render/texture.h"

#include "engine/core/log.h"
#include "engine/render/image_codec.h"
#include "engine/scene/director.h"
#include "engine/services/file_access.h"

namespace engine {
namespace {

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
    // Only a texture that initialised reaches the pool; a failed one is deleted directly. The
    // caller must retain the result to keep it past the next drain.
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
        log("Texture: image not found: %s", name.c_str());
        return false;
    }
    std::string why;
    const std::optional<ImageHeader> header = readImageHeader(*bytes, &why);
    if (!header) {
        log("Texture: cannot decode %s: %s", name.c_str(), why.c_str());
        return false;
    }
    if (header->format == ImageFormat::Png) {
        wide_ = header->width;
        high_ = header->height;
        encoded_ = std::move(*bytes);
    } else {
        // No picture of the game is a JPEG; decoding it here keeps a broken one refused at once.
        std::optional<Image> image = decodeImage(*bytes, &why);
        if (!image) log("Texture: cannot decode %s: %s", name.c_str(), why.c_str());
        if (!image || !initWithImage(std::move(*image))) return false;
    }
    // Set last and for both formats: with a name, even a JPEG's decoded pixels can be dropped once
    // a handle exists, as the file can be read again.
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
    // An old handle would go on showing the previous picture.
    handle_.reset();
    return true;
}

Size Texture2D::getContentSize() const {
    const float scale = Director::getInstance()->getContentScaleFactor();
    // At scale 2 a texture 100 pixels wide measures 50 points; a scale of zero or less counts as
    // 1.
    const float k = scale > 0 ? 1.0f / scale : 1.0f;
    return {wide_ * k, high_ * k};
}

bool Texture2D::loadPixels() {
    if (!pixels_.empty()) return true;
    if (name_.empty() || undecodable_) return false;
    // No kept bytes means they were already decoded and the pixels dropped, or the file was a
    // JPEG, so the file itself is the source.
    return encoded_.empty() ? rereadFile() : decodeKeptFile();
}

bool Texture2D::decodeKeptFile() {
    std::string why;
    std::optional<Image> image = decodeImage(encoded_, &why);
    // The bytes go whether or not decoding worked: after a failure undecodable_ stops further
    // tries. Clearing alone would keep the capacity allocated.
    encoded_.clear();
    encoded_.shrink_to_fit();
    if (image && (image->width != wide_ || image->height != high_)) {
        why = "the pixels are not the size the header gives";
        image.reset();
    }
    if (!image) {
        log("Texture: cannot decode %s: %s", name_.c_str(), why.c_str());
        undecodable_ = true;
        return false;
    }
    pixels_ = std::move(image->rgba);
    return true;
}

bool Texture2D::rereadFile() {
    std::optional<Image> image = rereadImage(name_);
    // The backend is given wide_ and high_ with a bare pointer, so pixels of another size must not
    // get through. Unlike undecodable_, the flag here only silences the log; later calls still try
    // the file.
    if (!image || image->width != wide_ || image->height != high_) {
        if (!reloadFailureLogged_) {
            log("Texture: cannot reload %s; it is not drawn", name_.c_str());
            reloadFailureLogged_ = true;
        }
        return false;
    }
    pixels_ = std::move(image->rgba);
    return true;
}

const TextureHandle* Texture2D::handleFor(Renderer& renderer) {
    if (handle_ && handleRenderer_ == renderer.instanceId()) return handle_.get();
    handle_.reset();
    if (!renderer.takesPixels()) {
        // The kept bytes or pixels are left alone, so a later renderer that takes pixels can still
        // be served.
        handle_ = renderer.createTexture(wide_, high_, nullptr);
        handleRenderer_ = renderer.instanceId();
        return handle_.get();
    }
    if (!loadPixels()) return nullptr;
    handle_ = renderer.createTexture(wide_, high_, pixels_.data());
    handleRenderer_ = renderer.instanceId();
    // Pictures read from files come back from the file when needed again; keep memory low.
    if (handle_ && !name_.empty()) {
        // Reached only with a handle made; if the backend returned none, the pixels stay for the
        // next try.
        pixels_.clear();
        pixels_.shrink_to_fit();
    }
    return handle_.get();
}

void Texture2D::releaseHandle() {
    handle_.reset();
    handleRenderer_ = 0;
}

}  // namespace engine
