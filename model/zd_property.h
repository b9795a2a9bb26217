#pragma once
// A member with a virtual getter and setter pair named after it (`getPrice` / `setPrice`), the
// accessor style of the game's model and shared-state classes.

#include <utility>

#define ZD_PROPERTY(Type, Name)                                          \
protected:                                                               \
    Type m##Name{};                                                      \
                                                                         \
public:                                                                  \
    virtual Type get##Name() const { return m##Name; }                   \
    virtual void set##Name(Type value) { m##Name = std::move(value); }
