/*
 * Packs a stage and its picture into a short text of letters and digits, and reads such a text
 * back. ShareCode lays the fields out as bytes, and FramedShareCode adds a checksum and spells the
 * bytes five bits to a character. ReadShareCode goes the other way: characters to bytes, checksum,
 * version, then each field through Reader in the order it was written, so the two sides must
 * change together. A stage that does not fit the format gives an empty text, and a bad code gives
 * a failure with one line of reason. Fields are range-checked even after the checksum matches,
 * because a matching sum does not prove that the stage makes sense.
 */
#include "logic/ShareCode.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>

namespace tessera {

namespace {

using Bytes = std::vector<std::uint8_t>;

// Positions and scales far beyond any screen, so that every one read keeps its hundredths
// exactly as a float.
constexpr std::int32_t kMaxHundredths = 10'000'000;

// Crockford's letters: no I, L, O or U, so that a code read aloud or retyped is not misread.
constexpr std::string_view kAlphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";

// The common reflected CRC-32, one bit at a time; the bracketed term is all ones or zero, which
// applies the polynomial only when the low bit is set. `count` lets the reader leave out the
// stored checksum at the end, and must not exceed the size of `bytes`.
std::uint32_t Crc32(const Bytes& bytes, std::size_t count) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < count; ++i) {
        crc ^= bytes[i];
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

// Seven bits a byte, lowest first, with the top bit set while more follow: 300 becomes 0xAC 0x02.
void PutVarint(Bytes& out, std::uint32_t v) {
    while (v >= 0x80) {
        out.push_back(static_cast<std::uint8_t>(v | 0x80));
        v >>= 7;
    }
    out.push_back(static_cast<std::uint8_t>(v));
}

// Folds the sign into the lowest bit so that small negative numbers stay short too: 0, −1, 1, −2
// become 0, 1, 2, 3. Values from −64 to 63 take one byte.
void PutSigned(Bytes& out, std::int32_t v) {
    PutVarint(out, (static_cast<std::uint32_t>(v) << 1) ^ static_cast<std::uint32_t>(v >> 31));
}

// Hundredths, as the catalog writes positions.
std::int32_t Hundredths(float v) {
    // Rounds rather than truncates: 0.29f is slightly below 0.29 and would otherwise become 28.
    return static_cast<std::int32_t>(std::lround(static_cast<double>(v) * 100.0));
}

// At the 100,000 limit neighbouring floats lie 1/128 apart, so the error stays below half a
// hundredth and Hundredths gives the same number back.
float FromHundredths(std::int32_t v) {
    return static_cast<float>(static_cast<double>(v) / 100.0);
}

std::string ToText(const Bytes& bytes) {
    std::string text;
    std::uint32_t buffer = 0;
    int bits = 0;
    for (const std::uint8_t b : bytes) {
        // At most four bits wait here when a byte comes in; older ones drift upward and are masked
        // off on use.
        buffer = (buffer << 8) | b;
        bits += 8;
        while (bits >= 5) {
            bits -= 5;
            text.push_back(kAlphabet[(buffer >> bits) & 31u]);
        }
    }
    if (bits > 0) {
        // Pads the last bits with zeros on the right. The single byte 0xFF gives 31 and then 111
        // padded to 28, so "ZW".
        text.push_back(kAlphabet[(buffer << (5 - bits)) & 31u]);
    }
    return text;
}

// The value of one code character; -1 for a character no code has.
int DigitOf(char c) {
    if (c >= 'a' && c <= 'z') {
        c = static_cast<char>(c - 'a' + 'A');
    }
    // Look-alikes are read as the digit they resemble. U has no such digit and ends up as −1.
    if (c == 'O') {
        c = '0';
    } else if (c == 'I' || c == 'L') {
        c = '1';
    }
    const std::size_t at = kAlphabet.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

// Reads forward up to `end`, which must lie within the bytes. Once a read runs out, failed() stays
// true and byte() gives 0, so a caller may read several fields and test once, provided it can cope
// with zeros until then. It keeps a reference, so the bytes must outlive it.
class Reader {
  public:
    explicit Reader(const Bytes& bytes, std::size_t end) : bytes_(bytes), end_(end) {}

    bool failed() const { return failed_; }
    bool done() const { return at_ == end_; }

    std::uint8_t byte() {
        if (at_ >= end_) {
            failed_ = true;
            return 0;
        }
        return bytes_[at_++];
    }
    std::uint32_t varint() {
        std::uint32_t v = 0;
        // Five bytes are enough for 32 bits; a fifth byte that still announces another is a
        // failure.
        for (int shift = 0; shift < 35; shift += 7) {
            const std::uint8_t b = byte();
            v |= static_cast<std::uint32_t>(b & 0x7F) << shift;
            if ((b & 0x80) == 0 || failed_) {
                return v;
            }
        }
        failed_ = true;
        return 0;
    }
    std::int32_t signedVarint() {
        const std::uint32_t v = varint();
        // Undoes PutSigned: 5 gives 2 with all bits flipped, which is −3.
        return static_cast<std::int32_t>((v >> 1) ^ (0u - (v & 1u)));
    }

  private:
    const Bytes& bytes_;
    std::size_t end_;
    std::size_t at_ = 0;
    bool failed_ = false;
};

// Gives 0 to 3, which fits in two bits. Angles such as 45, −90 or 360 have no place in the format
// and give nothing.
std::optional<int> QuarterTurns(int degrees) {
    if (degrees < 0 || degrees > 270 || degrees % 90 != 0) {
        return std::nullopt;
    }
    return degrees / 90;
}

LoadResult<SharedStage> Damaged(const std::string& why) {
    return LoadResult<SharedStage>::Failure("the code is damaged: " + why);
}

}  // namespace

std::string ShareCode(const SharedStage& shared) {
    const StageData& s = shared.stage;
    // The sides are tested before they are multiplied, so the product is taken only of values in
    // range. Blocks and hints are written in pairs by index, hence the equal sizes, and the tray
    // scale is written unsigned, hence no negative one.
    if (shared.width < 1 || shared.width > kMaxSharedSide || shared.height < 1 ||
        shared.height > kMaxSharedSide ||
        shared.pixels.size() != static_cast<std::size_t>(shared.width * shared.height) ||
        !s.BlockDataSet || !s.hintDataSet || s.BlockDataSet->empty() ||
        s.BlockDataSet->size() != s.hintDataSet->size() || s.BlockDataSet->size() > 255 ||
        s.storageSize < 0) {
        return {};
    }
    // Colours in order of first appearance. Their number goes into a single byte, which sets the
    // limit of 255 below.
    std::vector<Rgba8> palette;
    for (const Rgba8 p : shared.pixels) {
        if (std::find(palette.begin(), palette.end(), p) == palette.end()) {
            palette.push_back(p);
        }
    }
    if (palette.size() > 255) {
        return {};
    }
    Bytes out{static_cast<std::uint8_t>(kShareCodeVersion), static_cast<std::uint8_t>(shared.width),
              static_cast<std::uint8_t>(shared.height), static_cast<std::uint8_t>(palette.size())};
    for (const Rgba8 p : palette) {
        out.insert(out.end(), {p.r, p.g, p.b, p.a});
    }
    // Two pixels a byte while the palette has at most 16 colours.
    const bool nibbles = palette.size() <= 16;
    for (std::size_t i = 0; i < shared.pixels.size(); ++i) {
        const auto index = static_cast<std::uint8_t>(
            std::find(palette.begin(), palette.end(), shared.pixels[i]) - palette.begin());
        // The even pixel opens a byte with its upper half and the odd one fills the lower. Indices
        // 1, 2, 3 become 0x12 0x30, so an odd count leaves the last half zero.
        if (!nibbles) {
            out.push_back(index);
        } else if (i % 2 == 0) {
            out.push_back(static_cast<std::uint8_t>(index << 4));
        } else {
            out.back() |= index;
        }
    }
    out.push_back(s.useSpin ? 1 : 0);
    PutVarint(out, static_cast<std::uint32_t>(Hundredths(s.storageSize)));
    PutVarint(out, static_cast<std::uint32_t>(s.BlockDataSet->size()));
    // Positions follow the block before, so that neighbours cost few bytes.
    std::int32_t last[4] = {0, 0, 0, 0};
    for (std::size_t i = 0; i < s.BlockDataSet->size(); ++i) {
        const StageData::BlockData& b = (*s.BlockDataSet)[i];
        const StageData::BlockData& h = (*s.hintDataSet)[i];
        const auto turn = QuarterTurns(b.rotateNum);
        const auto hintTurn = QuarterTurns(h.rotateNum);
        // Tile and colour are stored once for the block and its hint, so a pair that differs
        // cannot be written.
        if (b.tileNum != h.tileNum || b.colorNum != h.colorNum || !turn || !hintTurn ||
            b.tileNum < 0 || b.tileNum > 255 || b.colorNum < 0 || b.colorNum > 255) {
            return {};
        }
        out.push_back(static_cast<std::uint8_t>(b.tileNum));
        out.push_back(static_cast<std::uint8_t>(b.colorNum));
        // Two bits for each turn: a block at 90 and its hint at 270 give 1 + 3 × 4 = 13.
        out.push_back(static_cast<std::uint8_t>(*turn | (*hintTurn << 2)));
        const std::int32_t now[4] = {Hundredths(b.xPos), Hundredths(b.yPos), Hundredths(h.xPos),
                                     Hundredths(h.yPos)};
        // Block x, block y, hint x and hint y each follow their own predecessor. After x = 120.00,
        // x = 121.50 is written as 150 and takes two bytes, where 12150 would take three.
        for (int k = 0; k < 4; ++k) {
            PutSigned(out, now[k] - last[k]);
            last[k] = now[k];
        }
    }
    // A missing set is written as a count of 0 and comes back as an empty set, not a missing one.
    const std::vector<StageData::EmptyData> empties =
        s.emptyDataSet.value_or(std::vector<StageData::EmptyData>{});
    PutVarint(out, static_cast<std::uint32_t>(empties.size()));
    for (const StageData::EmptyData& e : empties) {
        if (e.xPos < 0 || e.yPos < 0) {
            return {};
        }
        PutVarint(out, static_cast<std::uint32_t>(e.xPos));
        PutVarint(out, static_cast<std::uint32_t>(e.yPos));
    }
    return FramedShareCode(std::move(out));
}

std::string FramedShareCode(std::vector<std::uint8_t> body) {
    // Taken before the loop appends to `body`, so the sum covers the content alone. Its highest
    // byte goes first, the order in which ReadShareCode puts it together.
    const std::uint32_t crc = Crc32(body, body.size());
    for (int shift = 24; shift >= 0; shift -= 8) {
        body.push_back(static_cast<std::uint8_t>(crc >> shift));
    }
    return ToText(body);
}

LoadResult<SharedStage> ReadShareCode(std::string_view code) {
    // Separators count toward this length, as it is tested before anything is decoded.
    if (code.size() > kMaxShareCodeLength) {
        return LoadResult<SharedStage>::Failure("the code is " + std::to_string(code.size()) +
                                                " characters long; a code has at most " +
                                                std::to_string(kMaxShareCodeLength));
    }
    Bytes bytes;
    std::uint32_t buffer = 0;
    int bits = 0;
    for (const char c : code) {
        // Skipped, so a code may be split into groups or lines.
        if (c == ' ' || c == '-' || c == '\n' || c == '\r' || c == '\t') {
            continue;
        }
        const int digit = DigitOf(c);
        if (digit < 0) {
            // Bytes from 0x80 up fail this test whether char is signed or not, so a lone piece of
            // a UTF-8 letter is not quoted in the message.
            const bool printable = c > ' ' && c < 127;
            return LoadResult<SharedStage>::Failure(
                "the code holds " +
                (printable ? "\"" + std::string(1, c) + "\"" : std::string("a strange character")) +
                ", which no code has; a code has only letters and digits");
        }
        // Up to seven bits wait here and five come in, so twelve are kept. The zero bits ToText
        // pads with never fill a byte and are dropped at the end.
        buffer = ((buffer << 5) | static_cast<std::uint32_t>(digit)) & 0xFFFu;
        bits += 5;
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back(static_cast<std::uint8_t>(buffer >> bits));
        }
    }
    if (bytes.empty()) {
        return LoadResult<SharedStage>::Failure("the code is empty");
    }
    // Makes sure the four checksum bytes exist before they are subtracted, and leaves at least
    // five bytes of content.
    if (bytes.size() < 9) {
        return Damaged("it is too short");
    }
    const std::size_t body = bytes.size() - 4;
    const std::uint32_t crc = (std::uint32_t{bytes[body]} << 24) |
                              (std::uint32_t{bytes[body + 1]} << 16) |
                              (std::uint32_t{bytes[body + 2]} << 8) | bytes[body + 3];
    if (crc != Crc32(bytes, body)) {
        return Damaged("its check does not match (a character mistyped, missing or added?)");
    }
    // Comes after the checksum, so that a mistyped first character is reported as damage and not
    // as a newer version.
    if (bytes[0] > kShareCodeVersion) {
        return LoadResult<SharedStage>::Failure(
            "the code is of version " + std::to_string(bytes[0]) +
            ", newer than this game reads (" + std::to_string(kShareCodeVersion) +
            "); a newer Tessera opens it");
    }
    if (bytes[0] == 0) {
        return Damaged("it has no version");
    }
    // Ends at `body`, so the checksum bytes cannot be read as part of the stage.
    Reader in(bytes, body);
    in.byte();  // the version, read above
    SharedStage shared;
    shared.width = in.byte();
    shared.height = in.byte();
    if (shared.width < 1 || shared.width > kMaxSharedSide || shared.height < 1 ||
        shared.height > kMaxSharedSide) {
        return Damaged("its picture is " + std::to_string(shared.width) + "x" +
                       std::to_string(shared.height));
    }
    const int colours = in.byte();
    std::vector<Rgba8> palette;
    for (int i = 0; i < colours; ++i) {
        const std::uint8_t r = in.byte(), g = in.byte(), b = in.byte(), a = in.byte();
        palette.push_back({r, g, b, a});
    }
    // With at least one colour, index 0 is valid. A code that ends within its pixels then reads
    // zeros without harm for the rest of the loop, and the failure is reported at the block count.
    if (colours == 0) {
        return Damaged("its picture has no colours");
    }
    const std::size_t count = static_cast<std::size_t>(shared.width * shared.height);
    std::uint8_t pair = 0;
    for (std::size_t i = 0; i < count; ++i) {
        std::uint8_t index = 0;
        if (colours > 16) {
            index = in.byte();
        } else if (i % 2 == 0) {
            pair = in.byte();
            index = pair >> 4;
        } else {
            index = pair & 15u;
        }
        if (index >= palette.size()) {
            return Damaged("a pixel names colour " + std::to_string(index) + " of " +
                           std::to_string(colours));
        }
        shared.pixels.push_back(palette[index]);
    }
    StageData& s = shared.stage;
    const std::uint8_t flags = in.byte();
    if (flags > 1) {
        return Damaged("it sets switches this game does not know");
    }
    s.useSpin = flags == 1;
    const std::uint32_t storage = in.varint();
    // Within this limit the cast to a signed number cannot change the value.
    if (storage > static_cast<std::uint32_t>(kMaxHundredths)) {
        return Damaged("its tray scale is " + std::to_string(storage / 100));
    }
    s.storageSize = FromHundredths(static_cast<std::int32_t>(storage));
    const std::uint32_t blocks = in.varint();
    // Failure is asked first, because a count read past the end is 0 and would be reported as a
    // stage of no blocks.
    if (in.failed() || blocks == 0 || blocks > 255) {
        return Damaged(in.failed() ? "it ends too soon"
                                   : "it has " + std::to_string(blocks) + " blocks");
    }
    s.BlockDataSet.emplace();
    s.hintDataSet.emplace();
    std::int32_t last[4] = {0, 0, 0, 0};
    for (std::uint32_t i = 0; i < blocks && !in.failed(); ++i) {
        const int tile = in.byte();
        const int colour = in.byte();
        const std::uint8_t turns = in.byte();
        // Two turns of two bits each reach 15 at most.
        if (turns > 15) {
            return Damaged("a block has a turn this game does not know");
        }
        std::int32_t now[4];
        for (int k = 0; k < 4; ++k) {
            // A difference can be any 32-bit number, so the sum is made unsigned, where overflow
            // wraps instead of being undefined. The previous value is within ten million, so a
            // wrapped sum lands far outside the limit and is refused below.
            now[k] = static_cast<std::int32_t>(static_cast<std::uint32_t>(last[k]) +
                                               static_cast<std::uint32_t>(in.signedVarint()));
            last[k] = now[k];
            if (now[k] > kMaxHundredths || now[k] < -kMaxHundredths) {
                return Damaged("a block lies far off the screen");
            }
        }
        s.BlockDataSet->push_back(
            {tile, colour, FromHundredths(now[0]), FromHundredths(now[1]), (turns & 3) * 90});
        s.hintDataSet->push_back(
            {tile, colour, FromHundredths(now[2]), FromHundredths(now[3]), (turns >> 2) * 90});
    }
    const std::uint32_t empties = in.varint();
    // Bounds the loop by the picture's size before it starts: a 10×10 picture allows 900 empty
    // cells.
    if (!in.failed() && empties > count * 9) {
        return Damaged("it has " + std::to_string(empties) + " empty cells");
    }
    s.emptyDataSet.emplace();
    for (std::uint32_t i = 0; i < empties && !in.failed(); ++i) {
        const std::uint32_t col = in.varint();
        const std::uint32_t row = in.varint();
        if (col > 255 || row > 255) {
            return Damaged("an empty cell lies far off the board");
        }
        s.emptyDataSet->push_back({static_cast<int>(col), static_cast<int>(row)});
    }
    // Both loops above stop early on failure and leave a partial stage, which must not get past
    // this point.
    if (in.failed()) {
        return Damaged("it ends too soon");
    }
    // Asked only after failed(), since a reader that ran out of bytes also stands at the end.
    if (!in.done()) {
        return Damaged("it goes on after its stage");
    }
    return LoadResult<SharedStage>::Success(std::move(shared));
}

}  // namespace tessera
