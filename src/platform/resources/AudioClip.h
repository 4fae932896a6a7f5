#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "platform/resources/DataAsset.h"

namespace engine {

// A sound loaded by name from a WAV or Ogg Vorbis file in the resources folder. Only its
// length is read; playing is the sound system's business.
class AudioClip : public DataAsset {
    ENGINE_TYPE(AudioClip, DataAsset)
public:
    // Null with `error` set when the file is not a readable sound.
    static std::unique_ptr<AudioClip> FromFile(const std::filesystem::path& file, std::string& error);

    const std::filesystem::path& path() const { return path_; }
    float length() const { return length_; }  // seconds

private:
    AudioClip() = default;  // only from a file
    std::filesystem::path path_;
    float length_ = 0;
};

}  // namespace engine
