// Fuzzes the search for answer files: the block scanner over the bytes fed in two pieces, or
// the same bytes read as an e-mail message or an mbox with GMime, or the bytes after the first
// two read as a zip archive or a TNEF attachment (the second byte chooses). Nothing
// may crash, hang or grow without bound, and only a whole block decodes. Decoding a whole block
// costs as much as many scans (the reader has a fuzz target of its own), so the blocks of one
// input in eight, chosen by the input's first byte, are decoded; every block's shape is checked.
// An mbox is read in parts of a size the third byte chooses, as a large mbox file is; for one
// in sixteen it is read whole as well, which must find the same (the decoder's tests compare the
// two readings on every kind of message; here the rest of the time goes to new inputs). Only its
// first eight messages are read: each message gets a parser of its own, starting where the one
// before ended, so further ones repeat what eight show, and GMime takes tens of microseconds
// under the sanitizers for every message, however short.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <utility>
#include <vector>

#include "decode/containers.h"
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

decode::Source From() {
    decode::Source from;
    from.File = "fuzz";
    return from;
}

using Found = std::vector<std::pair<decode::Source, decode::Block>>;

constexpr int kMboxMessages = 8;

// The bytes up to the "From " line after the first kMboxMessages.
std::string_view FirstMessages(std::string_view bytes) {
    int n = bytes.starts_with("From ") ? 1 : 0;
    for (std::size_t at = 0;; ++at) {
        at = bytes.find("\nFrom ", at);
        if (at == std::string_view::npos) return bytes;
        if (++n > kMboxMessages) return bytes.substr(0, at + 1);
    }
}

bool Same(const Found& a, const Found& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const decode::Source &s = a[i].first, &t = b[i].first;
        const decode::Block &x = a[i].second, &y = b[i].second;
        if (s.MessageId != t.MessageId || s.Date != t.Date || s.Part != t.Part ||
            s.Received != t.Received || x.Why != y.Why || x.Coded != y.Coded ||
            x.Detail != y.Detail || x.Line != y.Line)
            return false;
    }
    return true;
}

}  // namespace

// GMime allocates for every header, part and parser: recording the stack of each allocation costs
// about an eighth of the run. A finding still shows where it happened; to see where its memory
// was allocated and freed as well, run the found input with ASAN_OPTIONS=malloc_context_size=30.
extern "C" const char* __asan_default_options() {
    return "malloc_context_size=0";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::size_t split = size ? data[0] % (size + 1) : 0;
    decodeBlocks = size > 0 && (data[0] & 7) == 0;
    const std::uint8_t choice = size > 1 ? data[1] : 0;
    if ((choice & 0x3E) == 0x3E) {
        // A zip archive or a TNEF stream after the two bytes, read as an attachment holds it:
        // every file it gives is bounded and scanned.
        const decode::ContainedSink each = [](const decode::ContainedFile& f) {
            if (f.Refused.empty() && f.Bytes.size() > decode::kMaxContainedBytes) std::abort();
            decode::BlockScanner scanner([](decode::Block&& b) { Check(b); });
            scanner.Feed(f.Bytes);
            scanner.Finish();
        };
        if (choice & 1)
            decode::ReadZip(bytes.substr(2), each);
        else
            decode::ReadTnef(bytes.substr(2), each);
    } else if ((choice & 2) == 0) {
        decode::BlockScanner scanner([](decode::Block&& b) { Check(b); });
        scanner.Feed(bytes.substr(0, split));
        scanner.Feed(bytes.substr(split));
        scanner.Finish();
    } else if ((choice & 1) == 0) {
        decode::ScanMessageBytes(bytes, false, From(),
                                 [](const decode::Source&, decode::Block&& b) { Check(b); });
    } else {
        const std::uint8_t third = size > 2 ? data[2] : 0;
        const std::string_view mbox = FirstMessages(bytes);
        Found parts;
        decode::ScanMessageBytes(
            mbox, true, From(),
            [&parts](const decode::Source& s, decode::Block&& b) {
                Check(b);
                parts.emplace_back(s, std::move(b));
            },
            1 + (third >> 2) * 64);
        if ((third & 3) == 0 && (size < 4 || (data[3] & 3) == 0)) {
            Found whole;
            decode::ScanMessageBytes(mbox, true, From(),
                                     [&whole](const decode::Source& s, decode::Block&& b) {
                                         whole.emplace_back(s, std::move(b));
                                     });
            if (!Same(parts, whole)) std::abort();
        }
    }
    return 0;
}
