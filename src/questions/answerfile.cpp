#include "questions/answerfile.h"

#ifndef _WIN32
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <utility>

#include "texts/texts.h"

namespace questions {

namespace {

constexpr int kLineBytes = 54;   // plain bytes of a full coded line
constexpr int kChunkBytes = 72;  // coded bytes read at once

#ifndef _WIN32
// Writes and reads by POSIX calls. A file that replaces another is written under a temporary
// name in the same folder and renamed over the target only once it is complete, so a failed
// save never damages the file that was there before.
class PosixByteFile : public BufferedByteFile {
  public:
    enum class Kind {
        Plain,    // read, or written straight on (a device)
        Replace,  // a new file under temp, renamed over the target when finished
        InPlace,  // an existing file, overwritten from its start in one write
    };
    PosixByteFile(int fd, Kind kind, std::string target = std::string(),
                  std::string temp = std::string())
        : fd_(fd), kind_(kind), target_(std::move(target)), temp_(std::move(temp)) {}
    ~PosixByteFile() override {
        if (fd_ >= 0) Finish(true);
    }

    bool WholeContentAtOnce() const override { return kind_ == Kind::InPlace; }

    long Write(const char* buffer, long count) override {
        long total = 0;
        while (total < count) {
            const auto rest = static_cast<std::size_t>(count - total);
            const ssize_t r = kind_ == Kind::InPlace
                                  ? ::pwrite(fd_, buffer + total, rest, static_cast<off_t>(offset_))
                                  : ::write(fd_, buffer + total, rest);
            if (r < 0) {
                if (errno == EINTR) continue;
                break;
            }
            if (r == 0) break;
            total += r;
            offset_ += static_cast<std::size_t>(r);
        }
        return total;
    }

    bool Finish(bool abandon) override {
        if (fd_ < 0) return false;
        const int fd = fd_;
        fd_ = -1;
        switch (kind_) {
            case Kind::Plain:
                return ::close(fd) == 0 && !abandon;
            case Kind::InPlace: {
                // The new content is cut to its length and synced. After a short write the file
                // is cut where the new content stops, so that no part of the old one follows it
                // as if it belonged to it; nothing is cut when nothing was written.
                bool ok = !abandon;
                if (ok || offset_ > 0) ok = ::ftruncate(fd, static_cast<off_t>(offset_)) == 0 && ok;
                ok = ok && ::fsync(fd) == 0;
                return ::close(fd) == 0 && ok;
            }
            case Kind::Replace:
                break;
        }
        bool ok = !abandon && ::fsync(fd) == 0;
        ok = ::close(fd) == 0 && ok;
        if (ok) ok = ::rename(temp_.c_str(), target_.c_str()) == 0;
        if (!ok) {
            ::unlink(temp_.c_str());
            return false;
        }
        SyncFolder();
        return true;
    }

  protected:
    long ReadSome(char* buffer, long count) override {
        for (;;) {
            const ssize_t r = ::read(fd_, buffer, static_cast<std::size_t>(count));
            if (r >= 0 || errno != EINTR) return static_cast<long>(r);
        }
    }

  private:
    // Makes the rename durable; a folder that cannot be synced is not an error of the save.
    void SyncFolder() const {
        std::string::size_type slash = target_.rfind('/');
        std::string folder = slash == std::string::npos ? "." : target_.substr(0, slash + 1);
        int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dfd >= 0) {
            ::fsync(dfd);
            ::close(dfd);
        }
    }

    int fd_;
    Kind kind_;
    std::string target_;
    std::string temp_;
    std::size_t offset_ = 0;  // bytes written so far
};

// Makes an opened file wait for its reads and writes again; closes it when that fails.
bool Blocking(int fd) {
    int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) < 0) {
        ::close(fd);
        return false;
    }
    return true;
}

// The name a link finally points to, followed link by link; a name that is no link is itself.
// A target that does not exist yet ends the walk with its name. Empty for a loop of links.
std::string FollowLinks(std::string name) {
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(name.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return name;
        std::string target(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
        const ssize_t n = ::readlink(name.c_str(), target.data(), target.size());
        if (n <= 0 || static_cast<std::size_t>(n) >= target.size()) return std::string();
        target.resize(static_cast<std::size_t>(n));
        // A relative target is read from the link's own folder.
        const std::string::size_type slash = name.rfind('/');
        if (target[0] != '/' && slash != std::string::npos)
            target = name.substr(0, slash + 1) + target;
        name = std::move(target);
    }
    return std::string();
}
#endif

}  // namespace

void Base64Tables::Fill() {
    Decode.fill(kSkip);
    int i = 0;
    auto add = [&](char c) {
        Alphabet[static_cast<std::size_t>(i)] = c;
        Decode[static_cast<unsigned char>(c)] = static_cast<std::uint8_t>(i);
        ++i;
    };
    for (char c = 'A'; c <= 'Z'; ++c) add(c);
    for (char c = 'a'; c <= 'z'; ++c) add(c);
    for (char c = '0'; c <= '9'; ++c) add(c);
    add('+');
    add('/');
    Decode[static_cast<unsigned char>('=')] = 0;
}

bool ParseNumber(std::string_view text, std::int32_t& value) {
    value = 0;
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && text[i] == ' ') ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const std::uint64_t limit = negative ? 0x80000000ull : 0x7FFFFFFFull;
    std::uint64_t magnitude = 0;
    bool hex = i < n && text[i] == '$';
    if (hex) ++i;
    if (i == n) return false;
    for (; i < n; ++i) {
        char c = text[i];
        unsigned digit;
        if (c >= '0' && c <= '9') {
            digit = static_cast<unsigned>(c - '0');
        } else if (hex && c >= 'a' && c <= 'f') {
            digit = static_cast<unsigned>(c - 'a' + 10);
        } else if (hex && c >= 'A' && c <= 'F') {
            digit = static_cast<unsigned>(c - 'A' + 10);
        } else {
            return false;
        }
        magnitude = magnitude * (hex ? 16 : 10) + digit;
        if (magnitude > limit) return false;
    }
    value = negative ? static_cast<std::int32_t>(-static_cast<std::int64_t>(magnitude))
                     : static_cast<std::int32_t>(magnitude);
    return true;
}

std::string DecodeCodedLines(std::string_view bytes, const Base64Tables& tables) {
    // Each byte's class: its value in the alphabet, the padding "=", a blank or a line end
    // (skipped wherever it stands), or a byte that ends the coded part.
    constexpr std::uint8_t kPad = 64, kBlank = 65, kOther = Base64Tables::kSkip;
    std::array<std::uint8_t, 256> value = tables.Decode;
    value[static_cast<unsigned char>('=')] = kPad;
    for (unsigned char c : {' ', '\t', '\r', '\n', '\f', '\v'}) value[c] = kBlank;

    std::string plain(bytes.size() / 4 * 3 + 3, '\0');
    char* const first = plain.data();
    char* out = first;
    // Where the last padded group ended: a mark is only found in whole groups after it.
    const char* afterPadding = first;
    const auto* c = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = c + bytes.size();
    // The end mark stands alone on its coded line, at the start of a group and behind a tab or
    // its "_" fill; the coded part ends with it, so that the note after it is never decoded.
    auto endsWithEndMark = [&](const unsigned char* next) {
        if (out[-1] != kEndMark.back() || out - afterPadding < 12) return false;
        if (std::string_view(out - 12, 12) != kEndMark) return false;
        if (out - 12 > first && out[-13] != '\t' && out[-13] != '_') return false;
        return next == end || value[*next] >= kPad;
    };
    for (;;) {
        // Four characters of the alphabet in a row, the usual case.
        if (end - c >= 4) {
            const unsigned a = value[c[0]], b = value[c[1]], d = value[c[2]], e = value[c[3]];
            if ((a | b | d | e) < 64) {
                const unsigned v = a << 18 | b << 12 | d << 6 | e;
                out[0] = static_cast<char>(v >> 16);
                out[1] = static_cast<char>(v >> 8);
                out[2] = static_cast<char>(v);
                out += 3;
                c += 4;
                continue;
            }
        }
        // The end mark is followed by no character of the alphabet, so it is only looked for
        // here, where the run of whole groups ends.
        if (out > first && endsWithEndMark(c)) break;
        // A group with blanks or line ends inside or before it, or with padding.
        unsigned g[4];
        int n = 0;
        while (n < 4 && c < end) {
            const std::uint8_t v = value[*c];
            if (v == kBlank) {
                ++c;
                continue;
            }
            if (v == kOther) break;
            g[n++] = v;
            ++c;
        }
        // The end of the data or of the coded part; a group cut short is not decoded.
        if (n < 4) break;
        if (g[0] >= 64 || g[1] >= 64) break;
        if (g[2] < 64 && g[3] < 64) {
            const unsigned v = g[0] << 18 | g[1] << 12 | g[2] << 6 | g[3];
            out[0] = static_cast<char>(v >> 16);
            out[1] = static_cast<char>(v >> 8);
            out[2] = static_cast<char>(v);
            out += 3;
            if (endsWithEndMark(c)) break;
            continue;
        }
        // Padding: "xx==" gives one byte, "xxx=" two, and the bits it fills are zero, as the
        // writer codes them.
        if (g[3] != kPad) break;
        if (g[2] == kPad) {
            if (g[1] & 15) break;
            *out++ = static_cast<char>(g[0] << 2 | g[1] >> 4);
        } else {
            if (g[2] & 3) break;
            const unsigned v = g[0] << 18 | g[1] << 12 | g[2] << 6;
            *out++ = static_cast<char>(v >> 16);
            *out++ = static_cast<char>(v >> 8);
        }
        afterPadding = out;
    }
    plain.resize(static_cast<std::size_t>(out - first));
    return plain;
}

bool NextField(std::string_view plain, std::size_t& pos, std::string_view& field) {
    const char* const begin = plain.data() + pos;
    const char* const end = plain.data() + plain.size();
    for (const char* c = begin; c < end; ++c) {
        // Tab and line feed are the only characters up to 10 that can end a field.
        if (static_cast<unsigned char>(*c) > '\n') continue;
        const char* next;
        if (*c == '\t') {
            field = std::string_view(begin, static_cast<std::size_t>(c - begin));
            next = c + 1;
        } else if (*c == '\n' && c > begin && c[-1] == '.') {
            field = std::string_view(begin, static_cast<std::size_t>(c - 1 - begin));
            next = c + 1;
        } else {
            continue;
        }
        if (next < end && *next == '\n') ++next;
        pos = static_cast<std::size_t>(next - plain.data());
        return true;
    }
    return false;
}

// The Windows file system's byte files are in fileio_windows.cpp.
#ifndef _WIN32
namespace {

// Removes the program's own temporary files in folder that an ended process left more than an
// hour ago. A folder shared by two computers may hold a live file of the other one, whose
// process cannot be seen from here: the hour keeps it.
void RemoveStaleTemporaries(const std::string& folder) {
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return;
    const std::time_t now = std::time(nullptr);
    while (const dirent* entry = ::readdir(dir)) {
        unsigned long pid = 0;
        if (!IsTemporaryName(entry->d_name, pid)) continue;
        const auto process = static_cast<pid_t>(pid);
        // A process of another user answers EPERM: it still runs.
        if (process == ::getpid() || ::kill(process, 0) == 0 || errno != ESRCH) continue;
        const std::string path = folder + entry->d_name;
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        if (now - st.st_mtime < kStaleSeconds) continue;
        ::unlink(path.c_str());
    }
    ::closedir(dir);
}

}  // namespace

std::unique_ptr<ByteFile> CreateFileForWriting(const std::string& name) {
    // A link is followed, so that the file it names gets the new content and the link stays;
    // the new file is made beside that file, in its folder.
    const std::string fileName = FollowLinks(name);
    if (fileName.empty()) return nullptr;
    struct stat st {};
    const bool exists = ::stat(fileName.c_str(), &st) == 0;
    if (exists && !S_ISREG(st.st_mode)) {
        // A device or the like cannot be replaced; it is written in place. A pipe that nobody
        // reads fails at once instead of waiting for a reader.
        int fd = ::open(fileName.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0 || !Blocking(fd)) return nullptr;
        return std::make_unique<PosixByteFile>(fd, PosixByteFile::Kind::Plain);
    }
    // A file that may not be written is not replaced either: the new file beside it would
    // take its place although the respondent may not change it.
    int target = -1;
    if (exists) {
        target = ::open(fileName.c_str(), O_WRONLY | O_CLOEXEC);
        if (target < 0) return nullptr;
    }
    // Written in place when the folder takes no new file but the file itself may be written.
    auto inPlace = [&]() -> std::unique_ptr<ByteFile> {
        if (target < 0) return nullptr;
        return std::make_unique<PosixByteFile>(target, PosixByteFile::Kind::InPlace);
    };
    std::string::size_type slash = fileName.rfind('/');
    std::string folder = slash == std::string::npos ? std::string() : fileName.substr(0, slash + 1);
    RemoveStaleTemporaries(folder);
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string temp =
            folder + TemporaryName(static_cast<unsigned long>(::getpid()), ++counter);
        int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            if (errno == EACCES || errno == EPERM || errno == EROFS) return inPlace();
            if (target >= 0) ::close(target);
            return nullptr;
        }
        if (exists && ::fchmod(fd, st.st_mode & 07777) != 0) {
            // The new file would not have the old one's permissions: the old one is written
            // in place instead, which keeps them.
            ::close(fd);
            ::unlink(temp.c_str());
            return inPlace();
        }
        if (target >= 0) ::close(target);
        return std::make_unique<PosixByteFile>(fd, PosixByteFile::Kind::Replace, fileName, temp);
    }
    if (target >= 0) ::close(target);
    return nullptr;
}

std::unique_ptr<ByteFile> OpenFileForReading(const std::string& fileName) {
    // Only a plain file is read: a device such as /dev/zero would give bytes without end, and
    // opening a pipe would wait for a writer.
    int fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return nullptr;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    if (!Blocking(fd)) return nullptr;
    return std::make_unique<PosixByteFile>(fd, PosixByteFile::Kind::Plain);
}
#endif

std::string TemporaryName(unsigned long pid, unsigned n) {
    return ".quovena-" + std::to_string(pid) + "-" + std::to_string(n) + ".tmp";
}

bool IsTemporaryName(std::string_view name, unsigned long& pid) {
    constexpr std::string_view kHead = ".quovena-", kTail = ".tmp";
    if (!name.starts_with(kHead) || !name.ends_with(kTail)) return false;
    name = name.substr(kHead.size(), name.size() - kHead.size() - kTail.size());
    const std::size_t dash = name.find('-');
    if (dash == std::string_view::npos) return false;
    const std::string_view number = name.substr(0, dash), count = name.substr(dash + 1);
    auto digits = [](std::string_view s) {
        return !s.empty() && s.size() <= 9 && s[0] != '0' &&
               s.find_first_not_of("0123456789") == std::string_view::npos;
    };
    if (!digits(number) || !digits(count)) return false;
    pid = std::stoul(std::string(number));
    return true;
}

long BufferedByteFile::Read(char* buffer, long count) {
    constexpr auto kBuffer = static_cast<long>(sizeof readBuffer_);
    long total = 0;
    while (total < count) {
        if (bufferPos_ == bufferEnd_ && count - total >= kBuffer) {
            // A read as large as the buffer goes straight into the caller's memory.
            const long got = ReadSome(buffer + total, count - total);
            if (got < 0) return -1;
            if (got == 0) break;
            total += got;
            continue;
        }
        if (bufferPos_ == bufferEnd_) {
            const long got = ReadSome(readBuffer_, kBuffer);
            if (got < 0) return -1;
            if (got == 0) break;
            bufferPos_ = 0;
            bufferEnd_ = got;
        }
        const long n = std::min(count - total, bufferEnd_ - bufferPos_);
        std::memcpy(buffer + total, readBuffer_ + bufferPos_, static_cast<std::size_t>(n));
        bufferPos_ += n;
        total += n;
    }
    return total;
}

long MemoryByteFile::Read(char* buffer, long count) {
    std::size_t n = std::min(static_cast<std::size_t>(count), bytes_->size() - pos_);
    std::memcpy(buffer, bytes_->data() + pos_, n);
    pos_ += n;
    return static_cast<long>(n);
}

long MemoryByteFile::Write(const char* buffer, long count) {
    bytes_->append(buffer, static_cast<std::size_t>(count));
    return count;
}

AnswerFile::AnswerFile(texts::TStandardMessidschbox& boxes, const Base64Tables& tables)
    : boxes_(boxes), tables_(tables) {}

AnswerFile::~AnswerFile() {
    // A record given up without CloseFile replaces nothing.
    if (file_) file_->Finish(mode_ == 2);
}

bool AnswerFile::OpenForWriting(const std::string& fileName) {
    return OpenForWriting(CreateFileForWriting(fileName));
}

bool AnswerFile::OpenForReading(const std::string& fileName) {
    return OpenForReading(OpenFileForReading(fileName));
}

bool AnswerFile::OpenForWriting(std::unique_ptr<ByteFile> file) {
    fieldOpen_ = false;
    if (!file || mode_ != 0) return false;
    file_ = std::move(file);
    used_ = 0;
    tabs_ = 0;
    failed_ = false;
    whole_ = file_->WholeContentAtOnce();
    pending_.clear();
    pieces_.clear();
    mode_ = 2;
    return true;
}

bool AnswerFile::OpenForReading(std::unique_ptr<ByteFile> file) {
    if (!file || mode_ != 0) return false;
    file_ = std::move(file);
    failed_ = false;
    atEnd_ = false;
    numberWarned_ = false;
    mode_ = 1;
    Refill();
    return true;
}

bool AnswerFile::OpenDecodedForReading(std::string plain) {
    if (mode_ != 0) return false;
    plain_ = std::move(plain);
    plainPos_ = 0;
    quickEnd_ = plain_.size();
    fromPlain_ = true;
    failed_ = false;
    numberWarned_ = false;
    mode_ = 1;
    return true;
}

bool AnswerFile::CloseFile() {
    if (mode_ == 0) return !failed_;
    if (mode_ == 2 && used_ > 0) FlushLine();
    if (mode_ == 2 && whole_ && !failed_) {
        // The whole content in one write. Where it fell short, the warning is the one that the
        // first line or note not written whole would have given, written one by one.
        const long written = file_->Write(pending_.data(), static_cast<long>(pending_.size()));
        if (written < static_cast<long>(pending_.size())) {
            Fail();
            const auto done = static_cast<std::size_t>(std::max(written, 0L));
            std::size_t start = 0;
            for (const Piece& piece : pieces_) {
                if (piece.end > done) {
                    const auto part = static_cast<long>(done - std::min(done, start));
                    if (piece.coded)
                        WarnShortLine(static_cast<int>(piece.plain), part);
                    else
                        WarnShortNote(piece.plain, part);
                    break;
                }
                start = piece.end;
            }
        }
        pending_.clear();
        pieces_.clear();
    }
    if (file_) {
        bool finished = file_->Finish(mode_ == 2 && failed_);
        if (!finished && !(mode_ == 2 && failed_)) Fail();
        file_.reset();
    }
    fromPlain_ = false;
    plain_.clear();
    quickEnd_ = 0;
    mode_ = 0;
    return !failed_;
}

void AnswerFile::WriteField(std::string_view text) {
    if (mode_ != 2) return;
    // The tab in front separates; it takes nothing from the field's own 255 characters.
    if (fieldOpen_) Append("\t");
    Append(text.substr(0, ui::kMaxString));
    fieldOpen_ = true;
}

void AnswerFile::Append(std::string_view rest) {
    tabs_ += static_cast<std::size_t>(std::count(rest.begin(), rest.end(), '\t'));
    while (used_ + static_cast<int>(rest.size()) >= kLineBytes) {
        std::size_t take = static_cast<std::size_t>(kLineBytes - used_);
        std::memcpy(line_.data() + used_, rest.data(), take);
        used_ = kLineBytes;
        FlushLine();
        rest.remove_prefix(take);
    }
    std::memcpy(line_.data() + used_, rest.data(), rest.size());
    used_ = static_cast<std::int16_t>(used_ + static_cast<int>(rest.size()));
}

void AnswerFile::WriteNumber(std::int32_t n) {
    WriteField(ui::IntToStr(n));
}

void AnswerFile::WriteFlag(bool b) {
    WriteNumber(b ? 1 : 0);
}

void AnswerFile::absatz() {
    fieldOpen_ = false;
    if (mode_ == 2)
        WriteField("\t");
    else
        boxes_.Warn("Programmfehler: Falscher Aufruf von absatz");
    fieldOpen_ = false;
}

void AnswerFile::absatzIfPending() {
    if (fieldOpen_) absatz();
}

void AnswerFile::WriteMark(std::string_view mark) {
    if (mode_ != 2) return;
    while (used_ % 3 != 0) {
        WriteField("_");
        fieldOpen_ = false;
    }
    FlushLine();
    WriteField(mark);
    while (used_ % 3 != 0) {
        fieldOpen_ = false;
        WriteField("_");
    }
    FlushLine();
}

void AnswerFile::WriteStartMarker() {
    WriteMark(kStartMark);
}

void AnswerFile::WriteEndMarker() {
    WriteMark(kEndMark);
}

void AnswerFile::WriteUncoded(std::string_view text) {
    if (mode_ != 2) return;
    FlushLine();
    if (failed_) return;
    const auto size = static_cast<long>(text.size());
    const long written = Put(text.data(), size, static_cast<int>(size), false);
    if (written < size) {
        Fail();
        WarnShortNote(size, written);
    }
}

long AnswerFile::Put(const char* bytes, long count, int plain, bool coded) {
    if (!whole_) return file_->Write(bytes, count);
    pending_.append(bytes, static_cast<std::size_t>(count));
    pieces_.push_back(Piece{pending_.size(), plain, coded});
    return count;
}

void AnswerFile::WarnShortLine(int plain, long written) {
    // Every four coded characters on the disk carry three plain ones; what the line held
    // beyond them is lost.
    const long kept = std::min<long>(plain, std::max(written, 0L) / 4 * 3);
    boxes_.Warn("Fehler beim Schreiben auf die Platte! " + ui::IntToStr(plain - kept) +
                " Zeichen verlorengegengen");
}

void AnswerFile::WarnShortNote(long size, long written) {
    boxes_.Warn("Fehler beim Schreiben (unkodierten Textes) auf die Platte! " +
                ui::IntToStr(static_cast<long long>(size) - std::max(written, 0L)) +
                " Zeichen verlorengegengen");
}

void AnswerFile::FlushLine() {
    const int n = used_;
    used_ = 0;
    if (mode_ != 2 || failed_) return;
    for (int i = n; i < n + 2 && i < static_cast<int>(line_.size()); ++i)
        line_[static_cast<std::size_t>(i)] = 0;
    char out[kLineBytes / 3 * 4 + 2];
    int k = 0;
    for (int g = 0; g < n; g += 3) {
        unsigned v = static_cast<unsigned>(line_[static_cast<std::size_t>(g)]) << 16 |
                     static_cast<unsigned>(line_[static_cast<std::size_t>(g + 1)]) << 8 |
                     static_cast<unsigned>(line_[static_cast<std::size_t>(g + 2)]);
        for (int shift = 18; shift >= 0; shift -= 6) out[k++] = tables_.Alphabet[(v >> shift) & 63];
    }
    if (n % 3 == 1) out[k - 2] = '=';
    if (n % 3 != 0) out[k - 1] = '=';
    out[k] = '\r';
    out[k + 1] = '\n';
    const long written = Put(out, k + 2, n, true);
    if (written < k + 2) {
        Fail();
        WarnShortLine(n, written);
    }
}

bool AnswerFile::ReadByte(char& c) {
    long r = file_->Read(&c, 1);
    if (r < 0) Fail();
    return r == 1;
}

void AnswerFile::Refill() {
    used_ = 0;
    decoded_ = 0;
    line_[0] = 0;
    if (mode_ != 1 || failed_ || atEnd_) return;
    char chunk[kChunkBytes];
    long got = file_->Read(chunk, kChunkBytes);
    if (got < 0) {
        Fail();
        return;
    }
    if (got < kChunkBytes) atEnd_ = true;
    unsigned acc = 0;
    int shift = 18;
    int count = 0;
    auto decode = [&](char c) {
        std::uint8_t v = tables_.Decode[static_cast<unsigned char>(c)];
        if (v == Base64Tables::kSkip) return;
        acc |= static_cast<unsigned>(v) << shift;
        if (shift == 0) {
            line_[static_cast<std::size_t>(count++)] = static_cast<std::uint8_t>(acc >> 16);
            line_[static_cast<std::size_t>(count++)] = static_cast<std::uint8_t>(acc >> 8);
            line_[static_cast<std::size_t>(count++)] = static_cast<std::uint8_t>(acc);
            acc = 0;
            shift = 18;
        } else {
            shift -= 6;
        }
    };
    for (long i = 0; i < got; ++i) decode(chunk[i]);
    while (shift < 18) {
        char c;
        if (atEnd_ || !ReadByte(c)) {
            // The data end inside a group: the file is cut short.
            atEnd_ = true;
            Fail();
            return;
        }
        decode(c);
    }
    while (count > 0 && line_[static_cast<std::size_t>(count - 1)] == 0) --count;
    line_[static_cast<std::size_t>(count)] = 0;
    decoded_ = static_cast<std::int16_t>(count);
}

String AnswerFile::ReadField() {
    String out;
    if (mode_ != 1 || failed_) return out;
    if (fromPlain_) {
        std::string_view field;
        if (!NextField(plain_, plainPos_, field)) {
            Fail();
            return out;
        }
        return ui::Cut(field);
    }
    bool lastWasDot = false;  // the last collected character, stored or not, is a "."
    bool overlong = false;
    for (;;) {
        if (used_ >= decoded_) {
            if (atEnd_) {
                // The field runs into the end of the data.
                Fail();
                return String();
            }
            Refill();
            if (failed_) return String();
            if (decoded_ > 0 && line_[0] == '\n' && lastWasDot) {
                if (!overlong) out.pop_back();
                used_ = 1;
                break;
            }
            continue;
        }
        char c = static_cast<char>(line_[static_cast<std::size_t>(used_)]);
        if (c == '\t') {
            ++used_;
            break;
        }
        if (c == '.' && used_ + 1 < decoded_ &&
            line_[static_cast<std::size_t>(used_ + 1)] == '\n') {
            used_ = static_cast<std::int16_t>(used_ + 2);
            break;
        }
        if (out.size() < ui::kMaxString)
            out += c;
        else
            overlong = true;
        lastWasDot = c == '.';
        ++used_;
    }
    if (used_ < decoded_ && line_[static_cast<std::size_t>(used_)] == '\n') ++used_;
    if (used_ >= decoded_) Refill();
    return out;
}

std::int32_t AnswerFile::ReadOtherNumber() {
    if (fromPlain_ && mode_ == 1 && !failed_) {
        // Straight from the decoded stream, without a copy of the field.
        std::string_view field;
        if (!NextField(plain_, plainPos_, field)) {
            Fail();
            return 0;
        }
        if (field.size() == 1 && field[0] >= '0' && field[0] <= '9') return field[0] - '0';
        std::int32_t v;
        if (ParseNumber(field, v)) return v;
        return ToNumber(ui::Cut(field));
    }
    String t = ReadField();
    if (failed_) return 0;
    return ToNumber(t);
}

std::int32_t AnswerFile::ToNumber(const String& text) {
    std::int32_t v;
    if (!ParseNumber(text, v)) {
        if (!numberWarned_) {
            numberWarned_ = true;
            // The text is cut, not the message, so that the box still shows where it ends.
            static constexpr std::string_view kHead =
                "Programmfehler beim Lesen einer Zahl, Text lautet >>";
            static constexpr std::string_view kTail = "<<.";
            boxes_.Warn(String(kHead) +
                        ui::Cut(text, ui::kMaxString - kHead.size() - kTail.size()) +
                        String(kTail));
        }
        return 0;
    }
    return v;
}

}  // namespace questions
