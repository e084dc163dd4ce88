/*
 * Gets text and files out of the wrappers they arrive in. HtmlText is a state machine that turns
 * HTML, fed in pieces of any size, into plain text for its receiver; Finish must follow the last
 * piece, or the rest stays in the buffer. ReadZip and ReadTnef walk through a container and pass
 * its files to a sink, with a reason in Refused where a file breaks a limit or cannot be read.
 * Both return false only when the container itself cannot be opened; refused files do not change
 * the result.
 */
#include "decode/containers.h"

#include <zip.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <vector>

namespace decode {

namespace {

// Checked once per call of Feed, after the whole piece, so the buffer can grow past this with a
// large piece.
constexpr std::size_t kFlushAt = 4096;
constexpr std::size_t kMaxName = 32;  // of a tag or an entity; longer ones are cut

// Tags that end a line where they stand, opening or closing.
bool LineTag(std::string_view name) {
    // Lower case only, as Feed folds the letters of a tag name before it is looked up here.
    static constexpr std::array<std::string_view, 16> kTags = {
        "br", "p",  "div", "tr", "li", "pre",        "table", "h1",
        "h2", "h3", "h4",  "h5", "h6", "blockquote", "hr",    "ul"};
    return std::find(kTags.begin(), kTags.end(), name) != kTags.end();
}

}  // namespace

void HtmlText::Feed(std::string_view html) {
    // The state and the name read so far are members, so a tag or entity may be split between two
    // calls: "&am" followed by "p;" still gives "&".
    for (char c : html) {
        switch (state_) {
            case State::Text:
                if (c == '<') {
                    state_ = State::Tag;
                    name_.clear();
                    nameDone_ = false;
                } else if (c == '&') {
                    state_ = State::Entity;
                    name_.clear();
                } else {
                    Put(c);
                }
                break;
            case State::Tag:
                if (c == '>') {
                    EndTag();
                    state_ = State::Text;
                } else if (!nameDone_) {
                    // Digits belong to the name because of h1 to h6.
                    const bool letter =
                        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
                    // A slash before the name is skipped, so "<p>" and "</p>" both give "p". Any
                    // other character ends the name, which keeps attributes out of it; "<!--" ends
                    // it while still empty and so matches no line tag.
                    if (letter && name_.size() < kMaxName)
                        name_ += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
                    else if (!(c == '/' && name_.empty()))
                        nameDone_ = true;
                }
                break;
            case State::Entity:
                if (c == ';') {
                    EndEntity();
                    state_ = State::Text;
                } else if (name_.size() < kMaxName && c != '<' && c != '&' && c != '\n' &&
                           c != ' ') {
                    name_ += c;
                } else {
                    // No entity after all: the text as it stands.
                    Put('&');
                    for (char n : name_) Put(n);
                    state_ = State::Text;
                    name_.clear();
                    // The character that broke off the entity has a meaning of its own: in
                    // "&x<br>" the "<" must still open a tag after "&x" has been written.
                    if (c == '<') {
                        state_ = State::Tag;
                        nameDone_ = false;
                    } else if (c == '&') {
                        state_ = State::Entity;
                    } else {
                        Put(c);
                    }
                }
                break;
        }
    }
    if (text_.size() >= kFlushAt) Flush();
}

void HtmlText::Finish() {
    // An entity left open at the end is written as it stands, while an unfinished tag is dropped.
    if (state_ == State::Entity) {
        Put('&');
        for (char n : name_) Put(n);
    }
    state_ = State::Text;
    Flush();
}

void HtmlText::Put(char c) {
    text_ += c;
}

void HtmlText::Flush() {
    if (!text_.empty()) out_(text_);
    text_.clear();
}

void HtmlText::EndTag() {
    // Opening and closing tags each break the line, so "<p>a</p>" gives a break before and after
    // the "a".
    if (LineTag(name_)) text_ += "\r\n";
}

void HtmlText::EndEntity() {
    static constexpr std::array<std::pair<std::string_view, char>, 6> kNamed = {
        {{"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}, {"nbsp", ' '}}};
    // Entity names are compared with their case: "&LT;" matches nothing here and is written back
    // unchanged.
    for (const auto& [n, c] : kNamed)
        if (name_ == n) {
            Put(c);
            return;
        }
    if (name_.size() > 1 && name_[0] == '#') {
        const bool hex = name_[1] == 'x' || name_[1] == 'X';
        unsigned long v = 0;
        // At least one digit must follow "#" or "#x"; "&#x;" alone stays text. "&#65;" and
        // "&#x41;" (4 x 16 + 1) both give "A".
        bool ok = name_.size() > (hex ? 2u : 1u);
        for (std::size_t i = hex ? 2 : 1; i < name_.size() && ok; ++i) {
            const char c = name_[i];
            int d = -1;
            if (c >= '0' && c <= '9') d = c - '0';
            if (hex && c >= 'a' && c <= 'f') d = c - 'a' + 10;
            if (hex && c >= 'A' && c <= 'F') d = c - 'A' + 10;
            // The bound is tested before the next digit is added, so v stays far below the range
            // of a 32-bit number however many digits follow.
            ok = d >= 0 && v < 0x110000;
            v = v * (hex ? 16 : 10) + static_cast<unsigned long>(d);
        }
        // The coded lines are ASCII; any other character only has to stay a character.
        if (ok) {
            Put(v < 128 ? static_cast<char>(v) : '?');
            return;
        }
    }
    // An entity not known here, such as "&uuml;", goes out as it came, with its semicolon.
    Put('&');
    for (char n : name_) Put(n);
    Put(';');
}

bool IsZip(std::string_view head) {
    // This is the signature of a first file entry; an archive without entries starts with another
    // one and is not recognised.
    return head.starts_with(std::string_view("PK\x03\x04", 4));
}

bool IsTnef(std::string_view head) {
    return head.starts_with(std::string_view("\x78\x9f\x3e\x22", 4));
}

bool ReadZip(std::string_view bytes, const ContainedSink& sink) {
    zip_error_t error;
    zip_error_init(&error);
    // The 0 leaves the buffer with the caller: libzip reads from it directly, so bytes must stay
    // valid until the archive is closed.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (!source) {
        zip_error_fini(&error);
        return false;
    }
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, &error);
    zip_error_fini(&error);
    if (!archive) {
        // The archive takes over the source only when opening succeeds; after a failure it must be
        // freed here.
        zip_source_free(source);
        return false;
    }
    // Closes the archive on every way out, also when the sink throws, and without trying to write
    // anything back.
    struct Discard {
        zip_t* a;
        ~Discard() { zip_discard(a); }
    } discard{archive};
    const zip_int64_t n = zip_get_num_entries(archive, 0);
    std::size_t total = 0;
    std::string content;
    std::vector<char> buf(64 * 1024);
    for (zip_int64_t i = 0; i < n; ++i) {
        ContainedFile file;
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &st) != 0) continue;
        file.Name = st.name ? st.name : "#" + std::to_string(i);
        if (!file.Name.empty() && file.Name.back() == '/') continue;  // a folder
        // The index counts folders and skipped entries too. One refusal stands for everything from
        // here on.
        if (i >= kMaxContainedFiles) {
            file.Refused = "more than " + std::to_string(kMaxContainedFiles) + " files";
            sink(file);
            break;
        }
        const bool sized = (st.valid & ZIP_STAT_SIZE) && (st.valid & ZIP_STAT_COMP_SIZE);
        // These checks use the directory's figures, so a refused file is never unpacked. The ratio
        // divides the unpacked size, which cannot overflow and also works for a packed size of 0:
        // with a limit of 100, 1,000,000 bytes packed into 5,000 would be refused, as 10,000 is
        // more than 5,000.
        if (sized && st.size > kMaxContainedBytes) {
            file.Refused = "larger than any answer file";
        } else if (sized && st.size > 64 * 1024 && st.size / kMaxZipRatio > st.comp_size) {
            file.Refused = "unpacks to more than " + std::to_string(kMaxZipRatio) +
                           " times its size (a zip bomb)";
        } else if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE) {
            file.Refused = "encrypted";
        }
        if (!file.Refused.empty()) {
            sink(file);
            continue;
        }
        zip_file_t* f = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
        if (!f) {
            file.Refused = "cannot be unpacked";
            sink(file);
            continue;
        }
        content.clear();
        // The sizes in the archive are the sender's word: what is read counts.
        for (;;) {
            const zip_int64_t got = zip_fread(f, buf.data(), buf.size());
            if (got < 0) {
                file.Refused = "cannot be unpacked";
                break;
            }
            if (got == 0) break;
            content.append(buf.data(), static_cast<std::size_t>(got));
            // Tested after each block, so at most one buffer is read beyond the limit.
            if (content.size() > kMaxContainedBytes ||
                total + content.size() > kMaxContainedTotal) {
                file.Refused = "larger than any answer file";
                break;
            }
        }
        zip_fclose(f);
        // What was read of a refused file counts towards the total too, and its bytes are still
        // handed over, so a sink must look at Refused first.
        total += content.size();
        file.Bytes = content;
        sink(file);
        if (total > kMaxContainedTotal) break;
    }
    return true;
}

namespace {

std::uint32_t Le32(const unsigned char* p) {
    // Put together byte by byte, so it depends neither on alignment nor on the machine's byte
    // order: 02 90 06 00 gives 0x00069002.
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// The TNEF attributes of an attachment that matter here.
constexpr std::uint32_t kAttachRendData = 0x00069002;  // starts an attachment
constexpr std::uint32_t kAttachTitle = 0x00018010;     // its file name
constexpr std::uint32_t kAttachData = 0x0006800F;      // its bytes
constexpr unsigned char kLevelAttachment = 2;

}  // namespace

bool ReadTnef(std::string_view bytes, const ContainedSink& sink) {
    if (!IsTnef(bytes) || bytes.size() < 6) return false;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    std::size_t at = 6;  // signature and key
    std::string name;
    std::string_view data;
    bool haveData = false;
    int files = 0;
    // Title and data come as separate attributes in either order, so a file is passed on only when
    // the next attachment starts or the input ends. An attachment without data is not reported.
    auto emit = [&] {
        if (!haveData) return;
        ContainedFile f;
        f.Name = name.empty() ? "#" + std::to_string(files + 1) : name;
        f.Bytes = data;
        if (files >= kMaxContainedFiles)
            f.Refused = "more than " + std::to_string(kMaxContainedFiles) + " files";
        else if (data.size() > kMaxContainedBytes)
            f.Refused = "larger than any answer file";
        // The first file past the limit is reported as refused; later ones are only counted.
        if (files <= kMaxContainedFiles) sink(f);
        ++files;
        haveData = false;
        name.clear();
    };
    // Each attribute: level (1 byte), id (4), length (4), the data, a checksum (2).
    while (at + 9 <= bytes.size()) {
        const unsigned char level = p[at];
        const std::uint32_t id = Le32(p + at + 1);
        const std::uint32_t length = Le32(p + at + 5);
        at += 9;
        // Compared with what is left instead of adding length to at, a sum that could wrap where
        // size_t has 32 bits.
        if (length > bytes.size() - at) break;  // cut short: what came before still counts
        const std::string_view value = bytes.substr(at, length);
        at += length;
        // The checksum is skipped without being compared, and at stays within the input if the
        // last one is missing.
        at = std::min(at + 2, bytes.size());
        if (level != kLevelAttachment) continue;
        if (id == kAttachRendData) {
            emit();
        } else if (id == kAttachTitle) {
            // The name ends at its first zero byte and is cut to 255 bytes; without a zero byte,
            // find returns npos and the 255 applies.
            name.assign(value.substr(0, std::min<std::size_t>(value.find('\0'), 255)));
        } else if (id == kAttachData) {
            data = value;
            haveData = true;
        }
    }
    // No further attachment follows to trigger the last one.
    emit();
    return true;
}

}  // namespace decode
