#pragma once
// Engine objects by name, in ascending byte order of the names. Holds one reference to each; the
// first object stored under a name stays until it is removed.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref_ptr.h"

namespace levels {

template <class T>
class NamedRefs {
public:
    bool set(const std::string& name, T* object) {
        if (!object) return false;
        return entries_.emplace(name, engine::RefPtr<T>(object)).second;
    }
    T* get(std::string_view name) const {
        const auto found = entries_.find(name);
        return found == entries_.end() ? nullptr : found->second.get();
    }
    bool contains(std::string_view name) const { return entries_.find(name) != entries_.end(); }
    // Drops the entry and its reference, which may free the object at once; a caller that still
    // needs it holds its own RefPtr first (retainedValues() gives one for each entry).
    void remove(std::string_view name) {
        const auto found = entries_.find(name);
        if (found != entries_.end()) entries_.erase(found);
    }
    void clear() { entries_.clear(); }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    std::vector<T*> values() const {
        std::vector<T*> out;
        out.reserve(entries_.size());
        for (const auto& entry : entries_) out.push_back(entry.second.get());
        return out;
    }
    std::vector<engine::RefPtr<T>> retainedValues() const {
        std::vector<engine::RefPtr<T>> out;
        out.reserve(entries_.size());
        for (const auto& entry : entries_) out.push_back(entry.second);
        return out;
    }

private:
    std::map<std::string, engine::RefPtr<T>, std::less<>> entries_;
};

}  // namespace levels
