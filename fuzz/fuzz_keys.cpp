// Fuzz target: the key decoder on any byte stream, handed to it in chunks of any size the way
// the terminal backend does (decode what is there, wait for more when it asks, decide with what
// is left once the input stops). Properties:
// - a call takes between 1 and len bytes, or 0 only without final; it never reads past len;
// - a call that takes 0 bytes holds the start of an escape sequence or of a UTF-8 character;
// - a key is -1 (none), a byte 1..255, or an extended key with a scan code the programs know;
//   0 never comes out, since a 0 would be read as the start of an extended key;
// - Esc (27) comes only from an ESC that is followed by another ESC, or that stands alone at
//   the end of the input with final set: never from the start of a longer sequence;
// - the keys do not depend on how the stream was split.
//
// Input: bytes 0..3 seed the chunk sizes; the rest is the stream.
#include "check.h"
#include "keys.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int knownscans[] = {scanhome, scanup,   scanpgup, scanleft, scanright,
                              scanend,  scandown, scanpgdn, scanins,  scandel};

bool
validkey(int key)
{
    if (key == -1 || (key >= 1 && key <= 255))
        return true;
    if (key >= extkey(scanf1) && key <= extkey(scanf10))
        return true;
    for (int s : knownscans)
        if (key == extkey(s))
            return true;
    if (key == pastestartkey || key == pasteendkey)
        return true;
    // A mouse report: a click or a turn of the wheel, on a cell counted from 1.
    if (key >= mousekey) {
        int rest = key - mousekey;
        int kind = rest / mouseaction, row = rest % mouseaction / mouserowunit,
            col = rest % mouserowunit;
        return kind >= mouseclick && kind <= mousewheeldown && row >= 1 && col >= 1;
    }
    return false;
}

struct decoded {
    int key;
    int used;
    bool operator==(const decoded &o) const { return key == o.key && used == o.used; }
};

// One call on a heap copy of exactly len bytes, so that a read past the end is caught.
int
decodeonce(const std::vector<unsigned char> &pending, bool final, int *key)
{
    int len = static_cast<int>(pending.size());
    std::unique_ptr<unsigned char[]> in(new unsigned char[pending.size()]);
    std::memcpy(in.get(), pending.data(), pending.size());
    *key = -2;
    int used = decodekey(in.get(), len, final, key);
    expect(used >= 0 && used <= len, "took more bytes than it was given");
    if (used == 0) {
        expect(!final, "took nothing with final set");
        expect(in[0] == keyesc || in[0] >= 0x80,
               "waited for more after a byte that starts no sequence");
        return 0;
    }
    expect(validkey(*key), "a key outside the keys the programs know");
    if (*key == keyesc)
        expect(in[0] == keyesc && used == 1 && ((len == 1 && final) || in[1] == keyesc),
               "Esc from the start of a longer sequence");
    return used;
}

// Decodes what is pending; with final, everything.
void
drain(std::vector<unsigned char> &pending, bool final, std::vector<decoded> &out)
{
    while (!pending.empty()) {
        int key;
        int used = decodeonce(pending, final, &key);
        if (used == 0)
            return;
        out.push_back({key, used});
        pending.erase(pending.begin(), pending.begin() + used);
    }
}

std::vector<decoded>
decodesplit(const std::uint8_t *data, std::size_t size, std::uint32_t seed)
{
    std::vector<decoded> out;
    std::vector<unsigned char> pending;
    std::size_t at = 0;
    while (at < size) {
        seed ^= seed << 13;
        seed ^= seed >> 17;
        seed ^= seed << 5;
        std::size_t n = seed % 8 == 0 ? size - at : 1 + seed % 5;
        if (n > size - at)
            n = size - at;
        pending.insert(pending.end(), data + at, data + at + n);
        at += n;
        drain(pending, false, out);
    }
    drain(pending, true, out);
    expect(pending.empty(), "bytes left over after the final decoding");
    return out;
}

} // namespace

extern "C" int
LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    int key = 0;
    expect(decodekey(nullptr, 0, true, &key) == 0, "took bytes from an empty input");
    if (size < 4)
        return 0;
    std::uint32_t seed;
    std::memcpy(&seed, data, 4);
    seed |= 1; // xorshift needs a state other than 0
    const std::uint8_t *stream = data + 4;
    std::size_t n = size - 4;
    std::vector<decoded> split = decodesplit(stream, n, seed);
    std::vector<decoded> whole;
    std::vector<unsigned char> pending(stream, stream + n);
    drain(pending, false, whole);
    drain(pending, true, whole);
    expect(split == whole, "the keys depend on how the stream was split");
    return 0;
}
