/*
 * Works out how long a sound file plays and keeps only that length and the path. FromFile picks
 * the reader by extension: exactly ".ogg" goes to the Vorbis reader, anything else to the WAV one.
 * Either reader fills in the seconds or sets the error, and a clip is created only after success.
 */
#include "platform/resources/AudioClip.h"

#include <cstring>
#include <fstream>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace engine {
namespace {

// The last byte is the most significant, so the loop starts there: bytes 0x44, 0xAC give 0xAC44 =
// 44100. A count above 4 would shift the high bytes out.
uint32_t ReadLittleEndian(const unsigned char* bytes, int count) {
    uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = (value << 8) | bytes[i];
    return value;
}

// Seconds of sound in a RIFF/WAVE file, from its "fmt " and "data" chunk headers.
bool WaveLength(const std::filesystem::path& file, float& seconds, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    unsigned char header[12];
    if (!in.read(reinterpret_cast<char*>(header), 12) || std::memcmp(header, "RIFF", 4) != 0 ||
        std::memcmp(header + 8, "WAVE", 4) != 0) {
        error = "not a WAV file (no RIFF/WAVE header)";
        return false;
    }
    uint32_t byteRate = 0;
    unsigned char chunk[8];
    while (in.read(reinterpret_cast<char*>(chunk), 8)) {
        const uint32_t size = ReadLittleEndian(chunk + 4, 4);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            unsigned char format[16];
            if (size < 16 || !in.read(reinterpret_cast<char*>(format), 16)) break;
            byteRate = ReadLittleEndian(format + 8, 4);
            // Sixteen bytes are already consumed, and RIFF pads chunks to an even length, so a
            // format chunk of 17 bytes skips 1 + 1 = 2 more.
            in.seekg(std::streamoff(size - 16 + (size & 1)), std::ios::cur);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (byteRate == 0) break;
            // At 88200 bytes per second, 176400 bytes last 2 seconds. The rate must come first, so
            // a data chunk ahead of the format chunk is refused.
            seconds = float(double(size) / byteRate);
            return true;
        } else {
            in.seekg(std::streamoff(size + (size & 1)), std::ios::cur);
        }
    }
    error = "damaged WAV file (no format or data chunk)";
    return false;
}

bool VorbisLength(const std::filesystem::path& file, float& seconds, std::string& error) {
    int code = 0;
    stb_vorbis* vorbis = stb_vorbis_open_filename(file.string().c_str(), &code, nullptr);
    if (!vorbis) {
        error = "not a readable Ogg Vorbis file (error " + std::to_string(code) + ")";
        return false;
    }
    seconds = stb_vorbis_stream_length_in_seconds(vorbis);
    stb_vorbis_close(vorbis);
    return true;
}

}  // namespace

ENGINE_DEFINE_TYPE(AudioClip, "AudioClip") {}

std::unique_ptr<AudioClip> AudioClip::FromFile(const std::filesystem::path& file, std::string& error) {
    float seconds = 0;
    const bool read =
        file.extension() == ".ogg" ? VorbisLength(file, seconds, error) : WaveLength(file, seconds, error);
    if (!read) return nullptr;
    std::unique_ptr<AudioClip> clip(new AudioClip());
    clip->path_ = file;
    clip->length_ = seconds;
    return clip;
}

}  // namespace engine
