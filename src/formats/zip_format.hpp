// The zip format's record signatures, fixed header sizes and flags, shared by the reader and the
// writer.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kiv::formats::zip_format {

inline constexpr std::uint32_t kLocalHeader = 0x04034b50;
inline constexpr std::uint32_t kCentralHeader = 0x02014b50;
inline constexpr std::uint32_t kEndOfCentralDirectory = 0x06054b50;
inline constexpr std::uint32_t kEnd64Locator = 0x07064b50;
inline constexpr std::uint32_t kEnd64 = 0x06064b50;
inline constexpr std::size_t kLocalHeaderSize = 30;
inline constexpr std::size_t kCentralHeaderSize = 46;
inline constexpr std::size_t kEndSize = 22;
inline constexpr std::size_t kDataDescriptorMinSize = 12; // CRC and two 32-bit sizes, no signature
inline constexpr std::uint16_t kEncryptedFlag = 0x0001;
inline constexpr std::uint16_t kDataDescriptorFlag = 0x0008;
inline constexpr std::uint16_t kUtf8NameFlag = 0x0800;
inline constexpr std::uint16_t kStored = 0;
inline constexpr std::uint16_t kDeflated = 8;
inline constexpr std::uint16_t kZip64Extra = 0x0001;

} // namespace kiv::formats::zip_format
