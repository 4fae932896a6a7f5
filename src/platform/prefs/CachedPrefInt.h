#pragma once
#include <cstdint>
#include <string>

#include "platform/prefs/PreferenceRevision.h"
#include "platform/prefs/Prefs.h"

namespace engine {

// An int preference read through Prefs, read again only once some preference has changed: the
// same answer as Prefs::GetInt(key, defaultValue) every time, without looking the key up each frame.
class CachedPrefInt {
public:
    explicit CachedPrefInt(std::string key, std::int32_t defaultValue = 0)
        : key_(std::move(key)), default_(defaultValue) {}

    std::int32_t Get() {
        if (seen_ != PreferenceRevision::count() || !read_) {
            value_ = Prefs::GetInt(key_, default_);
            seen_ = PreferenceRevision::count();
            read_ = true;
        }
        return value_;
    }
    const std::string& key() const { return key_; }

private:
    std::string key_;
    std::int32_t default_;
    std::int32_t value_ = 0;
    uint64_t seen_ = 0;
    bool read_ = false;
};

}  // namespace engine
