/*
 * Holds one value in a union, where kind_ tells which member is live. The kind is set at
 * construction and stays fixed, and copying, reading, printing and destruction all choose the
 * member by it. Text and containers live on the heap and belong to the object, so a new kind needs
 * a case in the copy constructor, the destructor and print.
 */
#include "levels/lh_object.h"

#include <utility>

#include "engine/core/log.h"
#include "levels/lh_array.h"
#include "levels/lh_dictionary.h"

namespace levels {

int LHObject::numberOfObjects = 0;

LHObject::LHObject(int value) : kind_(Int), int_(value) { ++numberOfObjects; }
LHObject::LHObject(float value) : kind_(Float), float_(value) { ++numberOfObjects; }
LHObject::LHObject(bool value) : kind_(Bool), bool_(value) { ++numberOfObjects; }
// The union stores a pointer because a std::string member would need its lifetime managed by hand.
LHObject::LHObject(const std::string& value) : kind_(String), string_(new std::string(value)) { ++numberOfObjects; }
// Without this overload a string literal would convert to bool rather than to std::string. Null
// becomes empty text, so string_ is never null.
LHObject::LHObject(const char* value) : LHObject(std::string(value ? value : "")) {}
LHObject::LHObject(LHDictionary* value) : kind_(Dictionary), dict_(value) { ++numberOfObjects; }
LHObject::LHObject(LHArray* value) : kind_(Array), array_(value) { ++numberOfObjects; }
LHObject::LHObject(void* value) : kind_(Pointer), pointer_(value) { ++numberOfObjects; }

LHObject::LHObject(const LHObject& other) : kind_(other.kind_) {
    ++numberOfObjects;
    switch (other.kind_) {
        case Int: int_ = other.int_; break;
        case Float: float_ = other.float_; break;
        case Bool: bool_ = other.bool_; break;
        case String: string_ = new std::string(*other.string_); break;
        // The container is null after takeDict, and the copy then keeps the Dictionary kind with
        // nothing in it.
        case Dictionary: dict_ = other.dict_ ? new LHDictionary(other.dict_) : nullptr; break;
        case Array: array_ = other.array_ ? new LHArray(other.array_) : nullptr; break;
        case Pointer: pointer_ = other.pointer_; break;
    }
}

// Deleting a container that was taken is harmless, as its pointer is null by then.
LHObject::~LHObject() {
    switch (kind_) {
        case String: delete string_; break;
        case Dictionary: delete dict_; break;
        case Array: delete array_; break;
        case Pointer: engine::logLine("VOID TYPE SHOULD BE RELEASED BY USER"); break;
        default: break;
    }
}

// Guards the union reads, since reading a member that is not live is undefined. Asking a String
// for its int logs kind 3 and returns false, and intValue then gives 0.
bool LHObject::isKind(Kind wanted, const char* name) const {
    if (kind_ == wanted) return true;
    engine::log("ERROR! Object is not a %s. It is a %d", name, static_cast<int>(kind_));
    return false;
}

int LHObject::intValue() const { return isKind(Int, "int") ? int_ : 0; }
float LHObject::floatValue() const { return isKind(Float, "float") ? float_ : 0.0f; }
bool LHObject::boolValue() const { return isKind(Bool, "bool") ? bool_ : false; }
std::string LHObject::stringValue() const { return isKind(String, "string") ? *string_ : std::string(); }
LHDictionary* LHObject::dictValue() const { return isKind(Dictionary, "dictionary") ? dict_ : nullptr; }
LHArray* LHObject::arrayValue() const { return isKind(Array, "array") ? array_ : nullptr; }
void* LHObject::voidValue() const { return isKind(Pointer, "void") ? pointer_ : nullptr; }

std::unique_ptr<LHDictionary> LHObject::takeDict() {
    if (!isKind(Dictionary, "dictionary")) return nullptr;
    // Clearing dict_ keeps the destructor from deleting what the caller now owns. The kind stays
    // Dictionary, so a second call returns null without logging.
    return std::unique_ptr<LHDictionary>(std::exchange(dict_, nullptr));
}

std::unique_ptr<LHArray> LHObject::takeArray() {
    if (!isKind(Array, "array")) return nullptr;
    return std::unique_ptr<LHArray>(std::exchange(array_, nullptr));
}

void LHObject::print() const {
    switch (kind_) {
        case Int: engine::log("Object: %d", int_); break;
        case Bool: engine::log("Object: %d", bool_ ? 1 : 0); break;
        case Float: engine::log("Object: %f", static_cast<double>(float_)); break;
        case String: engine::log("Object: %s", engine::quotedForLog(*string_).c_str()); break;
        case Dictionary:
            engine::logLine("Object: Dict");
            // Nested containers print themselves recursively; one that was taken shows just its
            // heading.
            if (dict_) dict_->print();
            break;
        case Array:
            engine::logLine("Object: Array");
            if (array_) array_->print();
            break;
        case Pointer: engine::logLine("Object: Void"); break;
    }
}

}  // namespace levels
