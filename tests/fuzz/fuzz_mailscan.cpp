// Fuzzes the search for answer files: the block scanner over the bytes fed in two pieces, or
// the same bytes read as an e-mail message or an mbox with GMime (the second byte chooses). Nothing
// may crash, hang or grow without bound, and only a whole block decodes. Decoding a whole block
// costs as much as many scans (the reader has a fuzz target of its own), so the blocks of one
// input in eight, chosen by the input's first byte, are decoded; every block's shape is checked.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "decode/decoder.h"
#include "decode/inputs.h"
#include "decode/scanner.h"

namespace {

decode::Decoder& TheDecoder() {
    static decode::Decoder d;
    return d;
}

bool decodeBlocks = false;

void Check(const decode::Block& b) {
    const std::string& start = decode::CodedStartMark();
    if (b.Why == decode::Damage::None ? b.Coded.find(start) == std::string::npos : !b.Coded.empty())
        std::abort();
    if (!decodeBlocks) return;
    const decode::Decoded r = TheDecoder().Decode(b);
    const auto& vars = TheDecoder().Vars();
    if (r.Why == decode::Damage::None) {
        if (b.Coded.empty() ||
            r.Answers.Numbers.size() != static_cast<std::size_t>(vars.NumberCount()) ||
            r.Answers.Strings.size() != static_cast<std::size_t>(vars.StringCount()))
            std::abort();
        for (const auto& s : r.Answers.Strings)
            if (s.size() > 255) std::abort();
    } else if (!r.Answers.Numbers.empty()) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::size_t split = size ? data[0] % (size + 1) : 0;
    decodeBlocks = size > 0 && (data[0] & 7) == 0;
    const std::uint8_t choice = size > 1 ? data[1] : 0;
    if ((choice & 2) == 0) {
        decode::BlockScanner scanner([](decode::Block&& b) { Check(b); });
        scanner.Feed(bytes.substr(0, split));
        scanner.Feed(bytes.substr(split));
        scanner.Finish();
    } else {
        decode::Source from;
        from.File = "fuzz";
        decode::ScanMessageBytes(bytes, choice & 1, from,
                                 [](const decode::Source&, decode::Block&& b) { Check(b); });
    }
    return 0;
}
