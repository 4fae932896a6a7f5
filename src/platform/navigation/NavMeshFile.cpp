/*
 * Stores baked nav meshes on disk and gives them back for the same bake input. Encode writes a
 * magic, a version, the input and the tile data, these two each behind a 64-bit size, then a hash
 * of all of it. Decode reads the same parts in the same order, so a change of layout needs a new
 * version number. Load finds the file by the input's hash, and exceptions thrown while reading or
 * decoding end there as a logged error and a null result.
 */
#include "platform/navigation/NavMeshFile.h"

#include <fmt/format.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/core/Debug.h"
#include "platform/resources/ResourceName.h"

namespace engine {
namespace {

constexpr std::string_view kMagic = "STILLNAV";
constexpr uint32_t kVersion = 1;
// 64 MiB; ReadWhole checks it before allocating a buffer of the file's size.
constexpr uintmax_t kLargestFile = uintmax_t(64) << 20;

// FNV-1a: stable across builds and machines, unlike std::hash.
uint64_t Hash(std::string_view bytes) {
    uint64_t hash = 14695981039346656037ull;
    // The cast keeps bytes from 0x80 up from being sign-extended where char is signed, which would
    // change the hash.
    for (const char byte : bytes) hash = (hash ^ uint8_t(byte)) * 1099511628211ull;
    return hash;
}

template <typename T>
void Append(std::string& out, T value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof(value));
}

// Reads the file's parts in order; running past the end is a damaged file.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}
    std::string_view Take(uint64_t size, const char* what) {
        // Subtracting keeps the test from overflowing on a huge size read from the file; at_ never
        // passes the end, so the difference cannot wrap.
        if (size > bytes_.size() - at_) throw std::runtime_error(fmt::format("cut short in its {}", what));
        const std::string_view part = bytes_.substr(at_, size_t(size));
        at_ += size_t(size);
        return part;
    }
    template <typename T>
    T Number(const char* what) {
        T value;
        // Copied because the number may be unaligned: the input size starts at byte 12, after the
        // 8-byte magic and 4-byte version.
        std::memcpy(&value, Take(sizeof(T), what).data(), sizeof(T));
        return value;
    }
    size_t at() const { return at_; }
    bool done() const { return at_ == bytes_.size(); }

private:
    std::string_view bytes_;
    size_t at_ = 0;
};

std::string ReadWhole(const std::filesystem::path& file) {
    std::error_code error;
    const uintmax_t size = std::filesystem::file_size(file, error);
    if (error) throw std::runtime_error("cannot be read: " + error.message());
    if (size > kLargestFile) throw std::runtime_error(fmt::format("is {} bytes, larger than a baked mesh can be", size));
    std::ifstream in(file, std::ios::binary);
    std::string bytes(size_t(size), '\0');
    // A byte left after the expected size means the file grew since it was measured.
    if (!in.read(bytes.data(), std::streamsize(size)) || in.peek() != std::ifstream::traits_type::eof()) {
        throw std::runtime_error("cannot be read whole");
    }
    return bytes;
}

}  // namespace

std::string NavMeshFile::NameOf(std::string_view input) { return fmt::format("{:016x}", Hash(input)); }

std::string NavMeshFile::Encode(std::string_view input, std::string_view tileData) {
    std::string out(kMagic);
    Append(out, kVersion);
    Append(out, uint64_t(input.size()));
    out.append(input);
    Append(out, uint64_t(tileData.size()));
    out.append(tileData);
    // Hash runs before Append adds to out, so the checksum covers everything ahead of itself.
    Append(out, Hash(out));
    return out;
}

std::unique_ptr<NavMesh> NavMeshFile::Decode(std::string_view bytes, std::string_view input,
                                             const NavMeshBuildSettings& settings) {
    Reader reader(bytes);
    if (reader.Take(kMagic.size(), "magic") != kMagic) throw std::runtime_error("not a baked nav mesh (wrong magic)");
    if (const auto version = reader.Number<uint32_t>("version"); version != kVersion) {
        throw std::runtime_error(fmt::format("format version {}, not {}", version, kVersion));
    }
    const std::string_view heldInput = reader.Take(reader.Number<uint64_t>("input size"), "input");
    const std::string_view tile = reader.Take(reader.Number<uint64_t>("tile size"), "tile data");
    const size_t checked = reader.at();
    if (reader.Number<uint64_t>("checksum") != Hash(bytes.substr(0, checked))) {
        throw std::runtime_error("damaged (its checksum does not match)");
    }
    if (!reader.done()) throw std::runtime_error("has bytes after its checksum");
    // Compared in full because two inputs can hash to one file name, and after the checksum so
    // that damage is reported, not taken for another input.
    if (heldInput != input) return nullptr;
    return NavMesh::FromTileData(tile, settings);
}

std::unique_ptr<NavMesh> NavMeshFile::Load(const std::filesystem::path& folder, std::string_view input,
                                           const NavMeshBuildSettings& settings) {
    std::string error;
    const std::string name = NameOf(input);
    const std::filesystem::path file = FindResourceFile(folder, name, kExtension, error);
    try {
        // Checked before the empty path, so that a lookup error is reported like a damaged file
        // while a merely absent one stays silent.
        if (!error.empty()) throw std::runtime_error(error);
        if (file.empty()) return nullptr;
        return Decode(ReadWhole(file), input, settings);
    } catch (const std::exception& failure) {
        const std::filesystem::path named = file.empty() ? folder / (name + std::string(kExtension)) : file;
        Debug::LogError(fmt::format("{}: {}; the nav mesh is baked instead", named.string(), failure.what()));
        return nullptr;
    }
}

}  // namespace engine
