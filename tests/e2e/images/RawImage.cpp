// Writes an ISO 9660 image as a raw CD track: 2352-byte sectors, each with
// its sync pattern, its header (address and mode) and, for mode 2 form 1,
// its subheader, then the 2048 bytes of user data; the error detection
// and correction bytes are left zero (no reader of images checks them).
//
//   discmenu-raw-image ISO BIN MODE      MODE: 1 or 2 (mode 2 form 1)

#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

unsigned char bcd(unsigned value) { return static_cast<unsigned char>((value / 10) << 4 | (value % 10)); }

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4 || (std::strcmp(argv[3], "1") != 0 && std::strcmp(argv[3], "2") != 0)) {
        std::fprintf(stderr, "usage: discmenu-raw-image ISO BIN 1|2\n");
        return 2;
    }
    const unsigned mode = argv[3][0] - '0';
    std::ifstream in(argv[1], std::ios::binary);
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    if (!in || !out) {
        std::fprintf(stderr, "discmenu-raw-image: cannot open %s or %s\n", argv[1], argv[2]);
        return 1;
    }
    std::array<char, 2048> data{};
    // A data track's first sector lies 2 seconds (150 sectors) into the disc.
    for (unsigned sector = 150; in.read(data.data(), data.size()); ++sector) {
        std::array<unsigned char, 2352> raw{};
        raw[0] = 0x00;
        std::memset(raw.data() + 1, 0xFF, 10);
        raw[11] = 0x00;
        raw[12] = bcd(sector / (75 * 60));
        raw[13] = bcd(sector / 75 % 60);
        raw[14] = bcd(sector % 75);
        raw[15] = static_cast<unsigned char>(mode);
        std::size_t at = 16;
        if (mode == 2) {
            // Subheader, twice: file, channel, submode (data), coding.
            const unsigned char subheader[4] = {0, 0, 0x08, 0};
            std::memcpy(raw.data() + 16, subheader, 4);
            std::memcpy(raw.data() + 20, subheader, 4);
            at = 24;
        }
        std::memcpy(raw.data() + at, data.data(), data.size());
        out.write(reinterpret_cast<const char*>(raw.data()), raw.size());
    }
    return out ? 0 : 1;
}
