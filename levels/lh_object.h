#pragma once
// One typed value of a level file: a number, a flag, a text, a nested container or a program pointer.
// The object owns its value, except a pointer (kind 6), which stays the caller's.

#include <memory>
#include <string>

namespace levels {

class LHDictionary;
class LHArray;

class LHObject {
public:
    enum Kind : int { Int = 0, Float = 1, Bool = 2, String = 3, Dictionary = 4, Array = 5, Pointer = 6 };

    // Counts every construction, copies included; never decremented.
    static int numberOfObjects;

    explicit LHObject(int value);
    explicit LHObject(float value);
    explicit LHObject(bool value);
    explicit LHObject(const std::string& value);
    explicit LHObject(const char* value);
    explicit LHObject(LHDictionary* value);  // takes ownership
    explicit LHObject(LHArray* value);       // takes ownership
    explicit LHObject(void* value);          // not owned
    LHObject(const LHObject& other);         // deep copy; a pointer is shared
    LHObject& operator=(const LHObject&) = delete;
    virtual ~LHObject();

    int kind() const { return kind_; }

    // Each accessor logs a kind mismatch and then returns the neutral value of its kind.
    int intValue() const;
    float floatValue() const;
    bool boolValue() const;
    std::string stringValue() const;
    LHDictionary* dictValue() const;
    LHArray* arrayValue() const;
    void* voidValue() const;
    // Hands the container over to the caller; the object keeps none (its accessor gives null).
    // Another kind is logged as by the accessors and gives null.
    std::unique_ptr<LHDictionary> takeDict();
    std::unique_ptr<LHArray> takeArray();

    void print() const;

private:
    bool isKind(Kind wanted, const char* name) const;

    Kind kind_;
    union {
        int int_;
        float float_;
        bool bool_;
        std::string* string_;
        LHDictionary* dict_;
        LHArray* array_;
        void* pointer_;
    };
};

}  // namespace levels
