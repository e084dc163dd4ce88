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

#include "decode/containers.h"

namespace decode {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kChunk = 64 * 1024;
// A part's content is read through GMime's filters in pieces of this size: their buffers grow
// to the size asked for, and a message part is seldom larger.
constexpr std::size_t kStreamRead = 4096;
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
    void Reset(T* q) {
        if (p) g_object_unref(p);
        p = q;
    }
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
    // A message without a block is told as one without an answer file, a file as damaged.
    InputScan(Source from, const BlockSink& sink, bool message = false)
        : from_(std::move(from)),
          sink_(sink),
          message_(message),
          scanner_([this](Block&& b) { Found(std::move(b)); }) {}

    void Feed(std::string_view bytes) { scanner_.Feed(bytes); }
    // Ends one part; the next part starts a new text.
    void EndPart() {
        scanner_.Finish();
        scanner_.Restart();
    }
    void SetPart(std::string part) { from_.Part = std::move(part); }
    // A part that is not read, with why.
    void Refuse(Damage why, std::string detail) {
        Block b;
        b.Why = why;
        b.Detail = std::move(detail);
        Found(std::move(b));
    }
    void Finish() {
        scanner_.Finish();
        if (found_ == 0) {
            Block none;
            none.Why = message_ ? Damage::NoAnswerFile : Damage::NoStartMark;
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
    bool message_;
    BlockScanner scanner_;
    long found_ = 0;
};

// A buffer of one chunk for each thread, made once.
std::vector<char>& ChunkBuffer() {
    static thread_local std::vector<char> buf(kChunk);
    return buf;
}

// One parser for each thread, set to the stream of every message it reads: a parser carries
// its read buffer inside, and making one for each message of a mailbox costs more than many of
// them need for their reading. Setting a stream starts it afresh but for its format.
class Parser {
  public:
    Parser() : p_(Shared().p) {}
    // The last stream is let go, so that a file is closed when its reading ends.
    ~Parser() { g_mime_parser_init_with_stream(p_, Empty().p); }
    Parser(const Parser&) = delete;
    Parser& operator=(const Parser&) = delete;
    GMimeParser* On(GMimeStream* stream, GMimeFormat format) {
        g_mime_parser_init_with_stream(p_, stream);
        g_mime_parser_set_format(p_, format);
        return p_;
    }

  private:
    static Unref<GMimeParser>& Shared() {
        static thread_local Unref<GMimeParser> parser(g_mime_parser_new());
        return parser;
    }
    static Unref<GMimeStream>& Empty() {
        static thread_local Unref<GMimeStream> empty(g_mime_stream_mem_new());
        return empty;
    }
    GMimeParser* p_;
};

bool IsType(GMimeObject* o, const char* type, const char* subtype) {
    GMimeContentType* ct = g_mime_object_get_content_type(o);
    return ct && g_mime_content_type_is_type(ct, type, subtype);
}

// The files of a zip or TNEF attachment held whole, each scanned as a part of its own.
void ScanContained(std::string_view bytes, InputScan& scan, const std::string& part) {
    const ContainedSink each = [&](const ContainedFile& f) {
        scan.SetPart(part + ", file " + Printable(f.Name, 100));
        if (!f.Refused.empty()) {
            scan.Refuse(Damage::TooLarge, f.Refused);
            return;
        }
        scan.Feed(f.Bytes);
        scan.EndPart();
    };
    const bool read = IsZip(bytes) ? ReadZip(bytes, each) : ReadTnef(bytes, each);
    if (!read) {
        // Not an archive after all: its bytes as they are.
        scan.SetPart(part);
        scan.Feed(bytes);
        scan.EndPart();
    }
}

// Reads a part's content into the scanner; HTML through its text. A zip or TNEF attachment,
// known by its first bytes, is held whole (up to a limit) and its files scanned.
bool ReadStream(GMimeStream* s, InputScan& scan, bool html, const std::string& part) {
    std::vector<char>& buf = ChunkBuffer();
    HtmlText text([&scan](std::string_view t) { scan.Feed(t); });
    bool first = true;
    std::string container;
    bool holding = false;
    for (;;) {
        const ssize_t n = g_mime_stream_read(s, buf.data(), kStreamRead);
        if (n < 0) return false;
        const std::string_view piece(buf.data(), static_cast<std::size_t>(std::max<ssize_t>(n, 0)));
        if (first && n > 0) {
            first = false;
            holding = !html && (IsZip(piece) || IsTnef(piece));
        }
        if (holding) {
            if (n == 0) {
                ScanContained(container, scan, part);
                return true;
            }
            if (container.size() + piece.size() > kMaxContainerBytes) {
                scan.Refuse(
                    Damage::TooLarge,
                    "an archive larger than " + std::to_string(kMaxContainerBytes >> 20) + " MiB");
                return true;
            }
            container.append(piece);
            continue;
        }
        if (n == 0) {
            if (html) text.Finish();
            return true;
        }
        if (html)
            text.Feed(piece);
        else
            scan.Feed(piece);
    }
}

void ScanObject(GMimeObject* o, InputScan& scan, int depth, int& index, bool skipHtml);

// Pictures and sounds never carry a block; HTML beside a plain text repeats it, but a message
// in HTML only has its text read.
void ScanPart(GMimePart* part, InputScan& scan, int& index, bool skipHtml) {
    GMimeObject* o = GMIME_OBJECT(part);
    const bool html = IsType(o, "text", "html");
    if (IsType(o, "image", "*") || IsType(o, "audio", "*") || IsType(o, "video", "*") ||
        (html && skipHtml))
        return;
    GMimeDataWrapper* content = g_mime_part_get_content(part);
    if (!content) return;
    ++index;
    const char* name = g_mime_part_get_filename(part);
    std::string where;
    if (name && *name)
        where = "attachment " + Printable(name, 100);
    else if (g_mime_part_is_attachment(part))
        where = "attachment " + std::to_string(index);
    else
        where = index == 1 ? "body" : "part " + std::to_string(index);
    scan.SetPart(where);
    GMimeStream* raw = g_mime_data_wrapper_get_stream(content);
    if (!raw) return;
    g_mime_stream_reset(raw);
    const GMimeContentEncoding enc = g_mime_data_wrapper_get_encoding(content);
    if (enc == GMIME_CONTENT_ENCODING_DEFAULT) {
        // Nothing to decode: the part's own bytes, without a filter stream and its buffer.
        ReadStream(raw, scan, html, where);
    } else {
        Unref<GMimeStream> filtered(g_mime_stream_filter_new(raw));
        Unref<GMimeFilter> f(g_mime_filter_basic_new(enc, FALSE));
        g_mime_stream_filter_add(GMIME_STREAM_FILTER(filtered.p), f.p);
        ReadStream(filtered.p, scan, html, where);
    }
    scan.EndPart();
}

// Whether a multipart/alternative has a plain text among its parts.
bool HasPlainText(GMimeMultipart* m) {
    const int n = g_mime_multipart_get_count(m);
    for (int i = 0; i < n; ++i)
        if (IsType(g_mime_multipart_get_part(m, i), "text", "plain")) return true;
    return false;
}

void ScanObject(GMimeObject* o, InputScan& scan, int depth, int& index, bool skipHtml) {
    if (!o || depth > kMaxDepth) return;
    if (GMIME_IS_MULTIPART(o)) {
        GMimeMultipart* m = GMIME_MULTIPART(o);
        const bool alternative = IsType(o, "multipart", "alternative") && HasPlainText(m);
        const int n = g_mime_multipart_get_count(m);
        for (int i = 0; i < n; ++i)
            ScanObject(g_mime_multipart_get_part(m, i), scan, depth + 1, index,
                       skipHtml || alternative);
    } else if (GMIME_IS_MESSAGE_PART(o)) {
        GMimeMessage* inner = g_mime_message_part_get_message(GMIME_MESSAGE_PART(o));
        if (inner) ScanObject(g_mime_message_get_mime_part(inner), scan, depth + 1, index, false);
    } else if (GMIME_IS_PART(o)) {
        ScanPart(GMIME_PART(o), scan, index, skipHtml);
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
    if (InternetAddressList* list = g_mime_message_get_from(msg))
        if (gchar* who = internet_address_list_to_string(list, nullptr, FALSE)) {
            from.Sender = Printable(who, 200);
            g_free(who);
        }
    if (const char* subject = g_mime_message_get_subject(msg))
        from.Subject = Printable(subject, 200);
    InputScan scan(std::move(from), sink, true);
    int index = 0;
    ScanObject(g_mime_message_get_mime_part(msg), scan, 0, index, false);
    scan.Finish();
}

std::int64_t ScanMbox(GMimeStream* stream, std::int64_t end, const Source& from,
                      const BlockSink& sink);

void NoMessageIn(const Source& from, const BlockSink& sink) {
    Block none;
    none.Why = Damage::NoStartMark;
    none.Detail = "no message";
    sink(from, std::move(none));
}

// Every message finds at least one block (or the lack of one), so an input that finds none
// has no message at all.
class CountingSink {
  public:
    explicit CountingSink(const BlockSink& sink)
        : sink_(sink), counted_([this](const Source& from, Block&& b) {
              ++blocks_;
              sink_(from, std::move(b));
          }) {}
    const BlockSink& Sink() const { return counted_; }
    long Blocks() const { return blocks_; }

  private:
    const BlockSink& sink_;
    BlockSink counted_;
    long blocks_ = 0;
};

void ScanMessages(GMimeStream* stream, bool mbox, const Source& from, const BlockSink& sink) {
    CountingSink counted(sink);
    if (mbox) {
        ScanMbox(stream, -1, from, counted.Sink());
    } else {
        Parser reader;
        GMimeParser* parser = reader.On(stream, GMIME_FORMAT_MESSAGE);
        if (!g_mime_parser_eos(parser))
            if (GMimeMessage* msg = g_mime_parser_construct_message(parser, nullptr)) {
                Unref<GMimeMessage> keep(msg);
                ScanMessage(msg, from, counted.Sink());
            }
    }
    if (counted.Blocks() == 0) NoMessageIn(from, sink);
}

// Up to n bytes at an offset of an input (fewer only at its end), in memory that stays valid
// until the next call.
using ReadAt = std::function<std::string_view(std::int64_t at, std::size_t n)>;

// The offset of the first occurrence of what at or after at, or -1.
std::int64_t FindFrom(const ReadAt& read, std::int64_t at, std::string_view what) {
    for (;;) {
        const std::string_view view = read(at, kChunk);
        if (view.size() < what.size()) return -1;
        const std::size_t i = view.find(what);
        if (i != std::string_view::npos) return at + static_cast<std::int64_t>(i);
        if (view.size() < kChunk) return -1;
        at += static_cast<std::int64_t>(view.size() - what.size() + 1);
    }
}

// Whether the "From " line at lineStart starts a message: the line after it is a header field
// ("Name: value"). A body line such as "From Berlin with love" is none.
bool IsBoundary(const ReadAt& read, std::int64_t lineStart) {
    const std::string_view view = read(lineStart, kChunk);
    if (!view.starts_with("From ")) return false;
    const std::size_t nl = view.find('\n');
    if (nl == std::string_view::npos) return false;
    const std::string_view next = view.substr(nl + 1);
    std::size_t i = 0;
    while (i < next.size() && next[i] > 32 && next[i] < 127 && next[i] != ':') ++i;
    return i > 0 && i < next.size() && next[i] == ':';
}

// The offset of the first message boundary after at, or -1.
std::int64_t NextBoundary(const ReadAt& read, std::int64_t at) {
    for (std::int64_t from = at;;) {
        const std::int64_t nl = FindFrom(read, from, "\nFrom ");
        if (nl < 0) return -1;
        if (IsBoundary(read, nl + 1)) return nl + 1;
        from = nl + 1;
    }
}

// Where the part of an mbox that starts at begin may end: at the first message boundary that
// starts partBytes or more after begin. False when there is none: the part runs to the end.
bool NextPart(const ReadAt& read, std::int64_t begin, std::int64_t partBytes, std::int64_t& end) {
    const std::int64_t next = NextBoundary(read, begin + partBytes - 1);
    if (next < 0) return false;
    end = next;
    return true;
}

// Bytes of a stream that no parser reads at the time.
ReadAt StreamReader(GMimeStream* stream) {
    return [stream](std::int64_t at, std::size_t n) -> std::string_view {
        std::vector<char>& buf = ChunkBuffer();
        n = std::min(n, buf.size());
        if (g_mime_stream_seek(stream, at, GMIME_STREAM_SEEK_SET) != at) return {};
        std::size_t got = 0;
        while (got < n) {
            const ssize_t r = g_mime_stream_read(stream, buf.data() + got, n - got);
            if (r <= 0) break;
            got += static_cast<std::size_t>(r);
        }
        return std::string_view(buf.data(), got);
    };
}

// The blocks of the messages in an mbox stream that start before end (an offset of the stream;
// -1: all of them). A message runs from its "From " line to the next "From " line that a header
// field follows, so a line such as "From Berlin with love" in a body ends nothing, and the
// messages are the same whichever boundary a reading starts at. Each message is parsed on its
// own; one that the parser cannot read is reported and the reading goes on with the next.
// Gives the offset of the next message at or after end (kEndOfMbox: none).
std::int64_t ScanMbox(GMimeStream* stream, std::int64_t end, const Source& from,
                      const BlockSink& sink) {
    std::int64_t at = g_mime_stream_tell(stream);
    const std::int64_t last = stream->bound_end;
    const ReadAt read = StreamReader(stream);
    Parser reader;
    for (;;) {
        if (end >= 0 && at >= end) return at;
        const std::string_view head = read(at, kChunk);
        if (head.empty()) return kEndOfMbox;
        // The message's text starts after its "From " line.
        std::int64_t body = at;
        if (head.starts_with("From ")) {
            const std::int64_t nl = FindFrom(read, at, "\n");
            if (nl < 0) return kEndOfMbox;
            body = nl + 1;
        }
        const std::int64_t next = NextBoundary(read, body > at ? body - 1 : at);
        const std::int64_t stop = next < 0 ? last : next;  // -1: the end of the stream
        bool read_ = false;
        if (stop < 0 || stop > body) {
            Unref<GMimeStream> text(g_mime_stream_substream(stream, body, stop));
            GMimeParser* parser = reader.On(text.p, GMIME_FORMAT_MESSAGE);
            if (GMimeMessage* msg = g_mime_parser_construct_message(parser, nullptr)) {
                Unref<GMimeMessage> keep(msg);
                ScanMessage(msg, from, sink);
                read_ = true;
            }
        }
        if (!read_) {
            Block b;
            b.Why = Damage::Unreadable;
            b.Detail = "the message at byte " + std::to_string(at) + " starts without a header";
            sink(from, std::move(b));
        }
        if (next < 0) return kEndOfMbox;
        at = next;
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

std::string ErrnoText() {
    return std::error_code(errno, std::generic_category()).message();
}

// The form of an open file, from its first bytes.
Form FormOf(int fd, const std::string& path, bool forceMessage) {
    std::array<char, 4096> head{};
    const ssize_t got = ::pread(fd, head.data(), head.size(), 0);
    const std::string_view first(head.data(), got > 0 ? static_cast<std::size_t>(got) : 0);
    return forceMessage && !first.starts_with("From ") ? Form::Message : Sniff(path, first);
}

// Why an input of that mode and size is not read, or "".
std::string NotReadable(mode_t mode, std::int64_t size) {
    if (S_ISDIR(mode)) return {};
    if (!S_ISREG(mode)) return "not a regular file (a device, a pipe or a socket)";
    if (size > kMaxInputBytes) return "larger than 4 GiB";
    return {};
}

void ScanFile(const std::string& path, const BlockSink& sink, bool forceMessage) {
    // Without blocking, so that a pipe put in the file's place cannot stop the reading.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        Unreadable(path, sink, ErrnoText());
        return;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode) ||
        !NotReadable(st.st_mode, static_cast<std::int64_t>(st.st_size)).empty()) {
        const std::string why =
            S_ISDIR(st.st_mode) ? std::string("a folder")
                                : NotReadable(st.st_mode, static_cast<std::int64_t>(st.st_size));
        ::close(fd);
        Unreadable(path, sink, why);
        return;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    Source from;
    from.File = Printable(path, 1000);
    from.Received = FileTime(path);
    const Form form = FormOf(fd, path, forceMessage);
    if (form == Form::Plain) {
        from.Part = "file";
        InputScan scan(from, sink);
        std::vector<char>& buf = ChunkBuffer();
        for (;;) {
            const ssize_t n = ::read(fd, buf.data(), buf.size());
            if (n < 0) {
                const std::string why = ErrnoText();
                ::close(fd);
                Unreadable(path, sink, why);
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

std::int64_t ScanPart(const Unit& u, const BlockSink& sink) {
    const int fd = ::open(u.Path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        Unreadable(u.Path, sink, ErrnoText());
        return kEndOfMbox;
    }
    Source from;
    from.File = Printable(u.Path, 1000);
    from.Received = u.Received;
    Unref<GMimeStream> stream(g_mime_stream_fs_new_with_bounds(fd, u.Begin, -1));
    return ScanMbox(stream.p, u.End, from, sink);
}

using UnitSink = std::function<void(Unit&&)>;

// A file of a folder or given by name; an mbox larger than partBytes in parts.
void ListFile(const std::string& path, std::int64_t size, bool forceMessage, const UnitSink& sink,
              std::int64_t partBytes) {
    Unit u;
    u.Path = path;
    u.ForceMessage = forceMessage;
    int fd = -1;
    if (partBytes <= 0 || size <= partBytes ||
        (fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC)) < 0) {
        sink(std::move(u));  // read whole, where a failure to open it is told
        return;
    }
    if (FormOf(fd, path, forceMessage) != Form::Mbox) {
        ::close(fd);
        sink(std::move(u));
        return;
    }
    u.What = Unit::Kind::MboxPart;
    u.Received = FileTime(path);
    const ReadAt read = [fd](std::int64_t at, std::size_t n) -> std::string_view {
        std::vector<char>& buf = ChunkBuffer();
        n = std::min(n, buf.size());
        std::size_t got = 0;
        while (got < n) {
            const ssize_t r = ::pread(fd, buf.data() + got, n - got, at + static_cast<off_t>(got));
            if (r <= 0) break;
            got += static_cast<std::size_t>(r);
        }
        return std::string_view(buf.data(), got);
    };
    std::int64_t begin = 0, end = 0;
    while (NextPart(read, begin, partBytes, end)) {
        Unit part = u;
        part.Begin = begin;
        part.End = end;
        sink(std::move(part));
        begin = end;
    }
    ::close(fd);
    u.Begin = begin;
    sink(std::move(u));
}

// The entries of a folder in the order of their names; a folder that cannot be read is told
// to the sink as an unreadable input.
std::vector<fs::path> SortedEntries(const fs::path& dir, const UnitSink& sink) {
    std::vector<fs::path> out;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        out.push_back(it->path());
    if (ec) {
        Unit u;
        u.What = Unit::Kind::Unreadable;
        u.Path = dir.string();
        u.Why = "the folder cannot be read: " + ec.message();
        sink(std::move(u));
    }
    std::sort(out.begin(), out.end());
    return out;
}

void UnreadableUnit(const std::string& path, std::string why, const UnitSink& sink) {
    Unit u;
    u.What = Unit::Kind::Unreadable;
    u.Path = path;
    u.Why = std::move(why);
    sink(std::move(u));
}

bool Same(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    return !b.empty() && fs::equivalent(a, b, ec);
}

// A regular file that is not a link, with its size; false for anything else. A device, pipe
// or socket, or a file beyond the size limit, is told to the sink as unreadable.
bool RegularFile(const fs::path& p, std::int64_t& size, const UnitSink& sink) {
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0) {
        UnreadableUnit(p.string(), ErrnoText(), sink);
        return false;
    }
    if (S_ISLNK(st.st_mode) || S_ISDIR(st.st_mode)) return false;
    const std::string why = NotReadable(st.st_mode, static_cast<std::int64_t>(st.st_size));
    if (!why.empty()) {
        UnreadableUnit(p.string(), why, sink);
        return false;
    }
    size = static_cast<std::int64_t>(st.st_size);
    return true;
}

void ListFolder(const fs::path& dir, const UnitSink& sink, int depth, const fs::path& skip,
                std::int64_t partBytes) {
    if (depth > 64 || Same(dir, skip)) return;
    std::int64_t size = 0;
    if (IsMaildir(dir)) {
        for (const char* sub : {"cur", "new"})
            for (const fs::path& p : SortedEntries(dir / sub, sink))
                if (RegularFile(p, size, sink)) ListFile(p.string(), size, true, sink, partBytes);
        // Maildir++ keeps further folders as ".name" beside cur and new.
        for (const fs::path& p : SortedEntries(dir, sink)) {
            std::error_code ec;
            const std::string n = p.filename().string();
            if (n.size() > 1 && n[0] == '.' && fs::is_directory(fs::symlink_status(p, ec)) &&
                IsMaildir(p))
                ListFolder(p, sink, depth + 1, skip, partBytes);
        }
        return;
    }
    for (const fs::path& p : SortedEntries(dir, sink)) {
        std::error_code ec;
        // Links are not followed inside folders, so no loop and no file outside them is read.
        if (RegularFile(p, size, sink))
            ListFile(p.string(), size, false, sink, partBytes);
        else if (fs::is_directory(fs::symlink_status(p, ec)))
            ListFolder(p, sink, depth + 1, skip, partBytes);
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

void ListUnits(const std::vector<std::string>& paths, const std::function<void(Unit&&)>& sink,
               const std::string& skip, std::int64_t partBytes) {
    for (const std::string& path : paths) {
        std::error_code ec;
        const fs::file_status st = fs::status(path, ec);
        if (ec || !fs::exists(st)) {
            Unit u;
            u.What = Unit::Kind::Missing;
            u.Path = path;
            sink(std::move(u));
        } else if (fs::is_directory(st)) {
            ListFolder(path, sink, 0, skip, partBytes);
        } else if (!fs::is_regular_file(st)) {
            UnreadableUnit(path, "not a regular file (a device, a pipe or a socket)", sink);
        } else if (static_cast<std::int64_t>(fs::file_size(path, ec)) > kMaxInputBytes) {
            UnreadableUnit(path, "larger than 4 GiB", sink);
        } else {
            const std::int64_t size = static_cast<std::int64_t>(fs::file_size(path, ec));
            ListFile(path, ec ? 0 : size, false, sink, partBytes);
        }
    }
}

std::int64_t ScanUnit(const Unit& unit, const BlockSink& sink) {
    InitMime();
    switch (unit.What) {
        case Unit::Kind::Missing:
            Unreadable(unit.Path, sink, "no such file or folder");
            break;
        case Unit::Kind::Unreadable:
            Unreadable(unit.Path, sink, unit.Why);
            break;
        case Unit::Kind::File:
            ScanFile(unit.Path, sink, unit.ForceMessage);
            break;
        case Unit::Kind::MboxPart:
            return ScanPart(unit, sink);
    }
    return kEndOfMbox;
}

void NoMessage(const Unit& last, const BlockSink& sink) {
    Source from;
    from.File = Printable(last.Path, 1000);
    from.Received = last.Received;
    NoMessageIn(from, sink);
}

void ScanMessageBytes(std::string_view bytes, bool mbox, const Source& from, const BlockSink& sink,
                      std::int64_t partBytes) {
    InitMime();
    Unref<GMimeStream> stream(g_mime_stream_mem_new_with_buffer(bytes.data(), bytes.size()));
    if (!mbox || partBytes <= 0) {
        ScanMessages(stream.p, mbox, from, sink);
        return;
    }
    // As the parts of a large mbox file are read, one after the other.
    const ReadAt read = [bytes](std::int64_t at, std::size_t n) -> std::string_view {
        if (at < 0 || at >= static_cast<std::int64_t>(bytes.size())) return {};
        return bytes.substr(static_cast<std::size_t>(at), n);
    };
    CountingSink counted(sink);
    for (std::int64_t begin = 0, end = 0; begin != kEndOfMbox;) {
        const bool more = NextPart(read, begin, partBytes, end);
        Unref<GMimeStream> part(
            g_mime_stream_substream(stream.p, begin, static_cast<std::int64_t>(bytes.size())));
        begin = ScanMbox(part.p, more ? end : -1, from, counted.Sink());
    }
    if (counted.Blocks() == 0) NoMessageIn(from, sink);
}

}  // namespace decode
