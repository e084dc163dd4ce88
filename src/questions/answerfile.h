#pragma once
// The open answer file: the answers as a stream of tab-separated text fields, stored BASE64
// coded in short lines between a start mark and an end mark, so that the file survives being
// pasted into an e-mail. Save files and the answer file for the institute share this coding.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/str.h"

namespace texts {
class TStandardMessidschbox;
}

namespace questions {

using ui::String;

// The BASE64 alphabet and its decoding table. Start-up fills one set with Fill() and every
// answer file codes with it.
struct Base64Tables {
    static constexpr std::uint8_t kSkip = 255;  // decoding value of bytes outside the alphabet

    std::array<char, 64> Alphabet{};
    std::array<std::uint8_t, 256> Decode{};

    // Every decoding entry "skip"; A-Z, a-z, 0-9 get the values 0..61 in that order, "+" 62,
    // "/" 63, and "=" decodes to 0.
    void Fill();
};

// The number rule of the answer file and of the number boxes: leading blanks, an optional
// "+" or "-", then decimal digits or "$" and hexadecimal digits, nothing after them, within
// the signed 32-bit range. Returns false (and value 0) for anything else, the empty text too.
bool ParseNumber(std::string_view text, std::int32_t& value);

// The texts of the two marks and of the plain note after the end mark.
inline constexpr std::string_view kStartMark = "Z5?>JQv8Z]jb";
inline constexpr std::string_view kEndMark = "Z5?>JQz8Xazy";
inline constexpr std::string_view kUncodedNote =
    "Dies ist durch BASE64-Codierung \"mailfest\" gemachter Text incl. Anfangs- und Endemarke.";

// Byte access to the file behind an AnswerFile. The file system one writes a new file beside
// the target and puts it in the target's place only when everything was written.
class ByteFile {
  public:
    virtual ~ByteFile() = default;
    // The number of bytes read (0 at the end of the data), negative on an error.
    virtual long Read(char* buffer, long count) = 0;
    // The number of bytes written; fewer than count (or negative) when the write failed.
    virtual long Write(const char* buffer, long count) = 0;
    // Finishes the file. After a write failure (abandon true) a new file is dropped and the
    // file it was to replace stays as it was. Returns false when finishing failed.
    virtual bool Finish(bool abandon) = 0;
    // True when the file is to get its whole content in one Write: an existing file written in
    // place, whose old content must stay readable until the new one stands whole.
    virtual bool WholeContentAtOnce() const { return false; }
};

// A byte file whose reads come from a buffer that is filled a few kilobytes at a time, so that
// the small reads of the decoder do not each cost a call into the system.
class BufferedByteFile : public ByteFile {
  public:
    long Read(char* buffer, long count) final;

  protected:
    // One read of the system into buffer: the bytes read, 0 at the end, negative on an error.
    virtual long ReadSome(char* buffer, long count) = 0;

  private:
    char readBuffer_[4096];
    long bufferPos_ = 0, bufferEnd_ = 0;
};

// The file system's byte files, by native UTF-8 path. Nothing when the file cannot be made or
// opened, and nothing for an existing file that may not be written. A link is followed to the
// file it names, also where that file does not exist yet. An existing file is written in place
// only where its folder takes no new file or the new file cannot get the old one's permissions;
// then the new content goes over the old one from its start in one write, the file is cut to
// its length and synced, so that a program stopped at any moment leaves the old content or the
// new one. Before a new file is made, the program's own temporary files beside it that an
// ended process left more than an hour ago are removed.
std::unique_ptr<ByteFile> CreateFileForWriting(const std::string& fileName);
std::unique_ptr<ByteFile> OpenFileForReading(const std::string& fileName);

// The name of the temporary file that process pid makes as its n-th beside a target, and
// whether a name is one of them (then pid is the process that made it). A temporary file is
// stale when its process no longer runs and it has not been written for kStaleSeconds.
std::string TemporaryName(unsigned long pid, unsigned n);
bool IsTemporaryName(std::string_view name, unsigned long& pid);
inline constexpr long kStaleSeconds = 3600;

// The plain stream of a file's coded lines, decoded in one pass. Lines are read without regard
// to their ends or lengths: blanks, tabs, carriage returns and line feeds are skipped wherever
// they stand, so a block that a mail program re-wrapped, joined into one line or gave other line
// ends reads as the writer made it. The characters form groups of four; "=" may only pad the
// last one or two characters of a group (with zero bits before it), after which a new group
// begins. The coded part ends behind the end mark, at the first byte that is none of these, at
// a group that is cut short or wrongly padded, or at the end of bytes; what follows is not
// decoded.
std::string DecodeCodedLines(std::string_view bytes, const Base64Tables& tables);

// Finds the field that starts at pos of a plain stream: it ends at a tab or at a "." followed
// by a line feed, and one line feed after its end is skipped. Sets field (without its end) and
// moves pos behind it; false, with pos unchanged, when the field runs into the end of the data.
bool NextField(std::string_view plain, std::size_t& pos, std::string_view& field);

// The open-file record with its field operations. One record serves one file.
class AnswerFile {
  public:
    // Warnings go to boxes; the coding uses tables, which must outlive the record.
    AnswerFile(texts::TStandardMessidschbox& boxes, const Base64Tables& tables);
    ~AnswerFile();
    AnswerFile(const AnswerFile&) = delete;
    AnswerFile& operator=(const AnswerFile&) = delete;

    // Creates the file (an existing one is replaced when the file is closed without error).
    // False when it cannot be created or may not be written, without a message.
    bool OpenForWriting(const std::string& fileName);
    // Opens an existing file and decodes its first chunk. False when it cannot be opened,
    // without a message.
    bool OpenForReading(const std::string& fileName);
    // The same on other byte files (memory, tests).
    bool OpenForWriting(std::unique_ptr<ByteFile> file);
    bool OpenForReading(std::unique_ptr<ByteFile> file);
    // Reads the fields of a plain stream already decoded from a file (DecodeCodedLines).
    bool OpenDecodedForReading(std::string plain);
    // Writes the pending line when writing and closes. Returns false when any write, read or
    // the closing itself failed (see Failed); a failed new file then does not replace anything.
    bool CloseFile();

    // Writing.
    void WriteField(std::string_view text);
    void WriteNumber(std::int32_t n);
    void WriteFlag(bool b);
    void absatz();
    void absatzIfPending();
    void WriteStartMarker();
    void WriteEndMarker();
    void WriteUncoded(std::string_view text);

    // Reading. After a failure (the data end early, a read error) every read gives "" or 0.
    String ReadField();
    // A malformed number reads as 0. Only the first one of a file shows the warning, so that
    // a damaged file cannot bring up a box for each of its numbers.
    std::int32_t ReadNumber() {
        // Most fields of a decoded stream are one digit and a tab (perhaps with the line feed
        // that a field's end swallows): taken at once, here where the call costs nothing.
        if (plainPos_ + 1 < quickEnd_) {
            const char c = plain_[plainPos_];
            if (c >= '0' && c <= '9' && plain_[plainPos_ + 1] == '\t') {
                plainPos_ += 2;
                if (plainPos_ < quickEnd_ && plain_[plainPos_] == '\n') ++plainPos_;
                return c - '0';
            }
        }
        return ReadOtherNumber();
    }
    bool ReadFlag() { return ReadNumber() != 0; }
    // The number rule applied to a field already read, with ReadNumber's warning and the
    // value 0 for a malformed text.
    std::int32_t ToNumber(const String& text);

    // A write failed (the rest is no longer written) or the data ended early while reading.
    bool Failed() const { return failed_; }

    // The resume point of the file being read, taken from its header before the questions are
    // read; the product-group questions set their stage from it while they read.
    std::int32_t ResumePoint = -1;

    // The record's fields.
    std::uint8_t Mode() const { return mode_; }  // 0 closed, 1 reading, 2 writing
    bool FieldOpen() const { return fieldOpen_; }
    // Writing: the tabs written so far, which is the number of fields ended.
    std::size_t TabsWritten() const { return tabs_; }

  private:
    void FlushLine();
    // Writes bytes to the file, or collects them where the file takes its content at once.
    long Put(const char* bytes, long count, int plain, bool coded);
    void WarnShortLine(int plain, long written);
    void WarnShortNote(long size, long written);
    void Refill();
    void WriteMark(std::string_view mark);
    void Append(std::string_view bytes);
    std::int32_t ReadOtherNumber();
    void Fail() {
        failed_ = true;
        quickEnd_ = 0;
    }
    bool ReadByte(char& c);

    texts::TStandardMessidschbox& boxes_;
    const Base64Tables& tables_;
    std::unique_ptr<ByteFile> file_;
    std::array<std::uint8_t, 55> line_{};
    std::int16_t used_ = 0;
    std::int16_t decoded_ = 0;
    std::uint8_t mode_ = 0;
    bool fieldOpen_ = false;
    bool failed_ = false;
    bool atEnd_ = false;  // reading: the file has no more bytes
    bool numberWarned_ = false;
    std::size_t tabs_ = 0;
    // Writing a file that takes its whole content at once: the content so far, and where each
    // coded line or plain text ends in it with its count of plain characters.
    bool whole_ = false;
    std::string pending_;
    struct Piece {
        std::size_t end;
        long plain;
        bool coded;
    };
    std::vector<Piece> pieces_;
    // Reading a decoded plain stream instead of a file.
    bool fromPlain_ = false;
    std::string plain_;
    std::size_t plainPos_ = 0;
    // The end of plain_ while its numbers may be taken at once (reading it, nothing failed).
    std::size_t quickEnd_ = 0;
};

// A byte file in memory: what is written collects in Bytes, reads come from Bytes.
class MemoryByteFile : public ByteFile {
  public:
    explicit MemoryByteFile(std::string* bytes) : bytes_(bytes) {}
    long Read(char* buffer, long count) override;
    long Write(const char* buffer, long count) override;
    bool Finish(bool) override { return true; }

  private:
    std::string* bytes_;
    std::size_t pos_ = 0;
};

}  // namespace questions
