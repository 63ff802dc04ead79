#pragma once
// Little-endian numbers in bytes that a test makes by hand: appended to a
// container, written over bytes already in it, or read back. The one byte
// writer of the tests that make files byte by byte (help files, pictures,
// sound files); what is particular to a format (WinHelp's compressed
// numbers, RIFF chunk names) is built on it where that format's tests are.
//
// Works on any container of byte-sized elements with push_back and [],
// such as std::vector<std::uint8_t> and std::string. Header only.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace discmenu::bytes {

// Appends the `count` low bytes of `value`, lowest first.
template <typename Out>
void appendLittleEndian(Out& out, std::uint64_t value, int count) {
    for (int i = 0; i < count; ++i) out.push_back(static_cast<typename Out::value_type>((value >> (8 * i)) & 0xFF));
}

template <typename Out>
void append16(Out& out, std::uint32_t value) {
    appendLittleEndian(out, value, 2);
}

template <typename Out>
void append32(Out& out, std::uint32_t value) {
    appendLittleEndian(out, value, 4);
}

// Writes the `count` low bytes of `value` over out[at] to out[at + count - 1];
// std::out_of_range where they are not all there.
template <typename Out>
void putLittleEndian(Out& out, std::size_t at, std::uint64_t value, int count) {
    if (at > out.size() || out.size() - at < static_cast<std::size_t>(count)) {
        throw std::out_of_range("no " + std::to_string(count) + " bytes at " + std::to_string(at) + " of " +
                                std::to_string(out.size()));
    }
    for (int i = 0; i < count; ++i) out[at + i] = static_cast<typename Out::value_type>((value >> (8 * i)) & 0xFF);
}

template <typename Out>
void put16At(Out& out, std::size_t at, std::uint32_t value) {
    putLittleEndian(out, at, value, 2);
}

template <typename Out>
void put32At(Out& out, std::size_t at, std::uint32_t value) {
    putLittleEndian(out, at, value, 4);
}

// The number in in[at] to in[at + count - 1]; std::out_of_range where they
// are not all there.
template <typename In>
std::uint64_t readLittleEndian(const In& in, std::size_t at, int count) {
    if (at > in.size() || in.size() - at < static_cast<std::size_t>(count)) {
        throw std::out_of_range("no " + std::to_string(count) + " bytes at " + std::to_string(at) + " of " +
                                std::to_string(in.size()));
    }
    std::uint64_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = value << 8 | static_cast<std::uint8_t>(in[at + i]);
    return value;
}

template <typename In>
std::uint16_t read16At(const In& in, std::size_t at) {
    return static_cast<std::uint16_t>(readLittleEndian(in, at, 2));
}

template <typename In>
std::uint32_t read32At(const In& in, std::size_t at) {
    return static_cast<std::uint32_t>(readLittleEndian(in, at, 4));
}

}  // namespace discmenu::bytes
