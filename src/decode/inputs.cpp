#include "decode/inputs.h"

#include <fcntl.h>
#include <gmime/gmime.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <mutex>
#include <system_error>

namespace decode {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kChunk = 64 * 1024;
// Nested messages (a forwarded message in a forwarded message ...) are followed this deep.
constexpr int kMaxDepth = 8;

template <class T>
struct Unref {
    T* p;
    explicit Unref(T* q) : p(q) {}
    ~Unref() {
        if (p) g_object_unref(p);
    }
    Unref(const Unref&) = delete;
    Unref& operator=(const Unref&) = delete;
};

std::int64_t FileTime(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return 0;
    return static_cast<std::int64_t>(st.st_mtime);
}

enum class Form { Plain, Message, Mbox };

// What a file is, from its first bytes: an mbox starts with "From ", a message with header
// lines; everything else is scanned as plain text.
Form Sniff(const std::string& path, std::string_view head) {
    if (head.starts_with("From ")) return Form::Mbox;
    std::string ext = fs::path(path).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    if (ext == ".eml" || ext == ".msg") return Form::Message;
    // A message starts with a header field name and a colon on its first line, and carries
    // one of the fields every mailer writes.
    const std::size_t colon = head.find(':');
    const std::size_t eol = head.find('\n');
    if (colon == std::string_view::npos || colon == 0 ||
        (eol != std::string_view::npos && colon > eol))
        return Form::Plain;
    for (std::size_t i = 0; i < colon; ++i) {
        const unsigned char c = static_cast<unsigned char>(head[i]);
        if (c <= 32 || c >= 127) return Form::Plain;
    }
    static const std::array<std::string_view, 7> kFields = {
        "\nFrom:",         "\nDate:",     "\nSubject:",    "\nMessage-ID:",
        "\nMIME-Version:", "\nReceived:", "\nReturn-Path:"};
    std::string lower = "\n" + std::string(head);
    for (std::string_view f : kFields) {
        auto it = std::search(lower.begin(), lower.end(), f.begin(), f.end(), [](char a, char b) {
            return std::tolower(static_cast<unsigned char>(a)) ==
                   std::tolower(static_cast<unsigned char>(b));
        });
        if (it != lower.end()) return Form::Message;
    }
    return Form::Plain;
}

bool IsMaildir(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p / "cur", ec) && fs::is_directory(p / "new", ec);
}

// The blocks of one input: the sink hears of each, or of none at all.
class InputScan {
  public:
    InputScan(const Source& from, const BlockSink& sink)
        : from_(from), sink_(sink), scanner_([this](Block&& b) { Found(std::move(b)); }) {}

    void Feed(std::string_view bytes) { scanner_.Feed(bytes); }
    // Ends one part; the next part starts a new text.
    void EndPart() {
        scanner_.Finish();
        scanner_ = BlockScanner([this](Block&& b) { Found(std::move(b)); });
    }
    void SetPart(std::string part) { from_.Part = std::move(part); }
    void Finish() {
        scanner_.Finish();
        if (found_ == 0) {
            Block none;
            none.Why = Damage::NoStartMark;
            from_.Part.clear();
            sink_(from_, std::move(none));
        }
    }

  private:
    void Found(Block&& b) {
        ++found_;
        sink_(from_, std::move(b));
    }
    Source from_;
    const BlockSink& sink_;
    BlockScanner scanner_;
    long found_ = 0;
};

// A buffer of one chunk for each thread, made once.
std::vector<char>& ChunkBuffer() {
    static thread_local std::vector<char> buf(kChunk);
    return buf;
}

bool ReadStream(GMimeStream* s, InputScan& scan) {
    std::vector<char>& buf = ChunkBuffer();
    for (;;) {
        const ssize_t n = g_mime_stream_read(s, buf.data(), buf.size());
        if (n < 0) return false;
        if (n == 0) return true;
        scan.Feed(std::string_view(buf.data(), static_cast<std::size_t>(n)));
    }
}

bool IsType(GMimeObject* o, const char* type, const char* subtype) {
    GMimeContentType* ct = g_mime_object_get_content_type(o);
    return ct && g_mime_content_type_is_type(ct, type, subtype);
}

void ScanObject(GMimeObject* o, InputScan& scan, int depth, int& index);

void ScanPart(GMimePart* part, InputScan& scan, int& index) {
    GMimeObject* o = GMIME_OBJECT(part);
    // Pictures and sounds never carry a block; HTML repeats the plain text beside it.
    if (IsType(o, "image", "*") || IsType(o, "audio", "*") || IsType(o, "video", "*") ||
        IsType(o, "text", "html"))
        return;
    GMimeDataWrapper* content = g_mime_part_get_content(part);
    if (!content) return;
    ++index;
    const char* name = g_mime_part_get_filename(part);
    if (name && *name)
        scan.SetPart("attachment " + Printable(name, 100));
    else if (g_mime_part_is_attachment(part))
        scan.SetPart("attachment " + std::to_string(index));
    else
        scan.SetPart(index == 1 ? "body" : "part " + std::to_string(index));
    GMimeStream* raw = g_mime_data_wrapper_get_stream(content);
    if (!raw) return;
    g_mime_stream_reset(raw);
    Unref<GMimeStream> filtered(g_mime_stream_filter_new(raw));
    const GMimeContentEncoding enc = g_mime_data_wrapper_get_encoding(content);
    if (enc != GMIME_CONTENT_ENCODING_DEFAULT) {
        Unref<GMimeFilter> f(g_mime_filter_basic_new(enc, FALSE));
        g_mime_stream_filter_add(GMIME_STREAM_FILTER(filtered.p), f.p);
    }
    ReadStream(filtered.p, scan);
    scan.EndPart();
}

void ScanObject(GMimeObject* o, InputScan& scan, int depth, int& index) {
    if (!o || depth > kMaxDepth) return;
    if (GMIME_IS_MULTIPART(o)) {
        GMimeMultipart* m = GMIME_MULTIPART(o);
        const int n = g_mime_multipart_get_count(m);
        for (int i = 0; i < n; ++i)
            ScanObject(g_mime_multipart_get_part(m, i), scan, depth + 1, index);
    } else if (GMIME_IS_MESSAGE_PART(o)) {
        GMimeMessage* inner = g_mime_message_part_get_message(GMIME_MESSAGE_PART(o));
        if (inner) ScanObject(g_mime_message_get_mime_part(inner), scan, depth + 1, index);
    } else if (GMIME_IS_PART(o)) {
        ScanPart(GMIME_PART(o), scan, index);
    }
}

void ScanMessage(GMimeMessage* msg, Source from, const BlockSink& sink) {
    const char* id = g_mime_message_get_message_id(msg);
    from.MessageId = id ? Printable(id, 200) : std::string();
    if (GDateTime* d = g_mime_message_get_date(msg)) {
        from.Received = g_date_time_to_unix(d);
        if (gchar* iso = g_date_time_format_iso8601(d)) {
            from.Date = iso;
            g_free(iso);
        }
    }
    InputScan scan(from, sink);
    int index = 0;
    ScanObject(g_mime_message_get_mime_part(msg), scan, 0, index);
    scan.Finish();
}

void ScanMessages(GMimeStream* stream, bool mbox, const Source& from, const BlockSink& sink) {
    Unref<GMimeParser> parser(g_mime_parser_new_with_stream(stream));
    g_mime_parser_set_format(parser.p, mbox ? GMIME_FORMAT_MBOX : GMIME_FORMAT_MESSAGE);
    long count = 0;
    while (!g_mime_parser_eos(parser.p)) {
        GMimeMessage* msg = g_mime_parser_construct_message(parser.p, nullptr);
        if (!msg) break;
        Unref<GMimeMessage> keep(msg);
        ++count;
        ScanMessage(msg, from, sink);
        if (!mbox) break;
    }
    if (count == 0) {
        Block none;
        none.Why = Damage::NoStartMark;
        none.Detail = "no message";
        sink(from, std::move(none));
    }
}

void Unreadable(const std::string& path, const BlockSink& sink, const std::string& why) {
    Source from;
    from.File = Printable(path, 1000);
    Block b;
    b.Why = Damage::Unreadable;
    b.Detail = why;
    sink(from, std::move(b));
}

void ScanFile(const std::string& path, const BlockSink& sink, bool forceMessage) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        Unreadable(path, sink, std::error_code(errno, std::generic_category()).message());
        return;
    }
    Source from;
    from.File = Printable(path, 1000);
    from.Received = FileTime(path);
    std::array<char, 4096> head{};
    const ssize_t got = ::pread(fd, head.data(), head.size(), 0);
    const std::string_view first(head.data(), got > 0 ? static_cast<std::size_t>(got) : 0);
    const Form form =
        forceMessage && !first.starts_with("From ") ? Form::Message : Sniff(path, first);
    if (form == Form::Plain) {
        from.Part = "file";
        InputScan scan(from, sink);
        std::vector<char>& buf = ChunkBuffer();
        for (;;) {
            const ssize_t n = ::read(fd, buf.data(), buf.size());
            if (n < 0) {
                ::close(fd);
                Unreadable(path, sink, std::error_code(errno, std::generic_category()).message());
                return;
            }
            if (n == 0) break;
            scan.Feed(std::string_view(buf.data(), static_cast<std::size_t>(n)));
        }
        ::close(fd);
        scan.Finish();
        return;
    }
    GMimeStream* stream = g_mime_stream_fs_new(fd);  // owns the descriptor
    Unref<GMimeStream> keep(stream);
    ScanMessages(stream, form == Form::Mbox, from, sink);
}

std::vector<fs::path> SortedEntries(const fs::path& dir) {
    std::vector<fs::path> out;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        out.push_back(it->path());
    std::sort(out.begin(), out.end());
    return out;
}

bool Same(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    return !b.empty() && fs::equivalent(a, b, ec);
}

void WalkFolder(const fs::path& dir, const BlockSink& sink, int depth, const fs::path& skip) {
    if (depth > 64 || Same(dir, skip)) return;
    if (IsMaildir(dir)) {
        for (const char* sub : {"cur", "new"})
            for (const fs::path& p : SortedEntries(dir / sub)) {
                std::error_code ec;
                if (fs::is_regular_file(fs::symlink_status(p, ec)))
                    ScanFile(p.string(), sink, true);
            }
        // Maildir++ keeps further folders as ".name" beside cur and new.
        for (const fs::path& p : SortedEntries(dir)) {
            std::error_code ec;
            const std::string n = p.filename().string();
            if (n.size() > 1 && n[0] == '.' && fs::is_directory(fs::symlink_status(p, ec)) &&
                IsMaildir(p))
                WalkFolder(p, sink, depth + 1, skip);
        }
        return;
    }
    for (const fs::path& p : SortedEntries(dir)) {
        std::error_code ec;
        const fs::file_status st = fs::symlink_status(p, ec);
        // Links are not followed inside folders, so no loop and no file outside them is read.
        if (fs::is_directory(st))
            WalkFolder(p, sink, depth + 1, skip);
        else if (fs::is_regular_file(st))
            ScanFile(p.string(), sink, false);
    }
}

}  // namespace

std::string Printable(std::string_view s, std::size_t max) {
    std::string out;
    for (unsigned char c : s) {
        if (out.size() >= max) break;
        if (c < 32 || c == 127)
            out += ' ';
        else
            out += static_cast<char>(c);
    }
    return out;
}

void InitMime() {
    static std::once_flag once;
    std::call_once(once, [] { g_mime_init(); });
}

void WalkInputs(const std::vector<std::string>& paths, const BlockSink& sink,
                const std::string& skip) {
    InitMime();
    for (const std::string& path : paths) {
        std::error_code ec;
        const fs::file_status st = fs::status(path, ec);
        if (ec || !fs::exists(st)) {
            Unreadable(path, sink, "no such file or folder");
        } else if (fs::is_directory(st)) {
            WalkFolder(path, sink, 0, skip);
        } else {
            ScanFile(path, sink, false);
        }
    }
}

void ScanMessageBytes(std::string_view bytes, bool mbox, const Source& from,
                      const BlockSink& sink) {
    InitMime();
    Unref<GMimeStream> stream(g_mime_stream_mem_new_with_buffer(bytes.data(), bytes.size()));
    ScanMessages(stream.p, mbox, from, sink);
}

}  // namespace decode
