// SPDX-License-Identifier: MIT
#include "engine/PictureFile.h"

#include <array>
#include <fstream>
#include <system_error>

namespace engine {

namespace {

// Judges a PNG by its first 24 bytes, without decoding any pixels. CheckPictureFile tests the
// file's length, reads just those bytes and hands them to ReadPngSize, which checks signature,
// header chunk and dimensions in that order. Each failure leaves through Refuse, which fills in
// the optional reason and returns no size.
constexpr std::array<unsigned char, 8> PNG_SIGNATURE = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// Signature, the IHDR chunk's length and type, then width and height.
constexpr std::size_t HEADER_BYTES = 24;

// Needs four bytes from `at` on; callers check the length first. The cast stops a byte such as
// 0x89 from being sign-extended over the bits already gathered.
std::uint32_t BigEndian32(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

std::optional<PictureSize> Refuse(std::string* problem, std::string why) {
    if (problem) *problem = std::move(why);
    return std::nullopt;
}

}  // namespace

std::optional<PictureSize> ReadPngSize(std::string_view bytes, const PictureLimits& limits,
                                       std::string* problem) {
    if (bytes.size() < HEADER_BYTES) return Refuse(problem, "too short for a PNG");
    for (std::size_t i = 0; i < PNG_SIGNATURE.size(); ++i)
        if (static_cast<unsigned char>(bytes[i]) != PNG_SIGNATURE[i]) return Refuse(problem, "not a PNG");
    // PNG requires IHDR as the first chunk, with 13 bytes of data. Width and height are its first
    // two fields, hence offsets 16 and 20.
    if (BigEndian32(bytes, 8) != 13 || bytes.substr(12, 4) != "IHDR")
        return Refuse(problem, "PNG without a header");
    const std::uint32_t width = BigEndian32(bytes, 16);
    const std::uint32_t height = BigEndian32(bytes, 20);
    const auto side = static_cast<std::uint32_t>(limits.maxSide);
    // Compared while still unsigned: a declared width of 0xFFFFFFFF is refused here, where a cast
    // to int first would make it negative and let it pass the upper limit.
    if (width == 0 || height == 0 || width > side || height > side)
        return Refuse(problem, "PNG of " + std::to_string(width) + " x " + std::to_string(height) +
                                   " pixels is outside the limits");
    return PictureSize{static_cast<int>(width), static_cast<int>(height)};
}

std::optional<PictureSize> CheckPictureFile(const std::filesystem::path& file, const PictureLimits& limits,
                                            std::string* problem) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error) return Refuse(problem, "no such file");
    if (size > limits.maxBytes)
        return Refuse(problem, "file of " + std::to_string(size) + " bytes is too large");
    std::ifstream in(file, std::ios::binary);
    std::string header(HEADER_BYTES, '\0');
    in.read(header.data(), static_cast<std::streamsize>(header.size()));
    // Keeps only the bytes really read. A short file, or one that could not be opened, then fails
    // the length check in ReadPngSize instead of being judged on zero padding.
    header.resize(static_cast<std::size_t>(in.gcount()));
    return ReadPngSize(header, limits, problem);
}

}  // namespace engine
