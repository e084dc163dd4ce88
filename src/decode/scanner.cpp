#include "decode/scanner.h"

#include <array>
#include <memory>

#include "questions/answerfile.h"
#include "texts/texts.h"
#include "ui/application.h"

namespace decode {

namespace {

constexpr std::size_t kFullLine = 72;  // the coding of a full line of 54 bytes
constexpr int kForeignLinesEndBlock = 3;
// The coded size of a file without long free texts: room made at once for a block's lines.
constexpr std::size_t kTypicalBlock = 12 * 1024;

const questions::Base64Tables& Tables() {
    static const questions::Base64Tables tables = [] {
        questions::Base64Tables t;
        t.Fill();
        return t;
    }();
    return tables;
}

// The coded line of a mark exactly as the writer puts it into a file.
std::string CodedMark(bool start) {
    ui::Application app;
    texts::TStandardMessidschbox boxes(app);
    std::string bytes;
    questions::AnswerFile f(boxes, Tables());
    f.OpenForWriting(std::make_unique<questions::MemoryByteFile>(&bytes));
    if (start)
        f.WriteStartMarker();
    else
        f.WriteEndMarker();
    f.CloseFile();
    // The writer first ends the (empty) pending line; the mark's line follows.
    std::string_view rest(bytes);
    while (rest.starts_with("\r\n")) rest.remove_prefix(2);
    return std::string(rest.substr(0, rest.find('\r')));
}

// One flag a byte: whether it is a letter of the coding's alphabet ("=" is not).
const std::array<bool, 256>& Alphabet() {
    static const std::array<bool, 256> table = [] {
        std::array<bool, 256> t{};
        for (int c = 0; c < 256; ++c)
            t[static_cast<std::size_t>(c)] =
                Tables().Decode[static_cast<std::size_t>(c)] != questions::Base64Tables::kSkip &&
                c != '=';
        return t;
    }();
    return table;
}

// Every byte of every coded line passes through here: the fuzzing build leaves it out of its
// coverage, which would otherwise trace each of those bytes.
#if defined(__clang__)
#define QUOVENA_HOT_LOOP __attribute__((no_sanitize("coverage")))
#else
#define QUOVENA_HOT_LOOP
#endif

// Only letters of the alphabet, perhaps with one or two "=" at the end.
QUOVENA_HOT_LOOP bool AlphabetOnly(std::string_view s) {
    static const std::array<bool, 256>& alphabet = Alphabet();
    std::size_t n = s.size();
    if (n > 0 && s[n - 1] == '=') --n;
    if (n > 0 && s[n - 1] == '=') --n;
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    bool all = true;
    for (std::size_t i = 0; i < n; ++i) all &= alphabet[p[i]];
    return all;
}

// A line the writer can have made: whole groups of four, at most a full line.
bool CodedLine(std::string_view s) {
    return !s.empty() && s.size() % 4 == 0 && s.size() <= kFullLine && AlphabetOnly(s);
}

// Letters of the alphabet and "=" only, as lines joined by a mail program may hold them.
QUOVENA_HOT_LOOP bool CodedText(std::string_view s) {
    static const std::array<bool, 256>& alphabet = Alphabet();
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    bool all = true;
    for (std::size_t i = 0; i < s.size(); ++i) all &= alphabet[p[i]] || p[i] == '=';
    return all;
}

bool Padded(std::string_view s) {
    return !s.empty() && s.back() == '=';
}

std::string LineDetail(long line) {
    return "line " + std::to_string(line);
}

}  // namespace

const char* DamageCode(Damage d) {
    switch (d) {
        case Damage::None:
            return "";
        case Damage::NoStartMark:
            return "no-start-mark";
        case Damage::NoHeader:
            return "no-header";
        case Damage::NotBase64:
            return "not-base64";
        case Damage::WrongLineLength:
            return "wrong-line-length";
        case Damage::DataEndEarly:
            return "data-end-early";
        case Damage::FieldCountWrong:
            return "field-count-wrong";
        case Damage::EditionUnknown:
            return "edition-unknown";
        case Damage::NotANumber:
            return "not-a-number";
        case Damage::PageOutOfRange:
            return "page-out-of-range";
        case Damage::TooLarge:
            return "too-large";
        case Damage::Unreadable:
            return "unreadable";
        case Damage::NoAnswerFile:
            return "no-answer-file";
    }
    return "";
}

const char* DamageText(Damage d) {
    switch (d) {
        case Damage::None:
            return "";
        case Damage::NoStartMark:
            return "no start mark";
        case Damage::NoHeader:
            return "no coded header line before the start mark";
        case Damage::NotBase64:
            return "a coded line that is not BASE64";
        case Damage::WrongLineLength:
            return "a coded line of the wrong length";
        case Damage::DataEndEarly:
            return "the data end early (no end mark)";
        case Damage::FieldCountWrong:
            return "the number of fields is wrong";
        case Damage::EditionUnknown:
            return "the edition code is unknown";
        case Damage::NotANumber:
            return "a number field holds no number";
        case Damage::PageOutOfRange:
            return "the saved page is not a page of the questionnaire";
        case Damage::TooLarge:
            return "larger than any answer file";
        case Damage::Unreadable:
            return "the input cannot be read";
        case Damage::NoAnswerFile:
            return "a message without an answer file";
    }
    return "";
}

const std::string& CodedStartMark() {
    static const std::string mark = CodedMark(true);
    return mark;
}

const std::string& CodedEndMark() {
    static const std::string mark = CodedMark(false);
    return mark;
}

std::string_view NormalizeLine(std::string_view s) {
    while (!s.empty() &&
           (s.back() == '\r' || s.back() == '\n' || s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    for (;;) {
        while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
        if (s.empty() || s.front() != '>') break;
        s.remove_prefix(1);
    }
    return s;
}

BlockScanner::BlockScanner(std::function<void(Block&&)> onBlock)
    : onBlock_(std::move(onBlock)), start_(&CodedStartMark()), end_(&CodedEndMark()) {
    line_.reserve(256);
    // Made now, so that scanning in several threads never races on the first use.
    Alphabet();
}

void BlockScanner::Feed(std::string_view bytes) {
    // A carriage return that ended the last piece ends its line unless a line feed follows.
    if (!line_.empty() && line_.back() == '\r' && !bytes.empty() && bytes.front() != '\n')
        EndOfLine();
    while (!bytes.empty()) {
        const std::size_t nl = bytes.find('\n');
        const std::string_view part = nl == std::string_view::npos ? bytes : bytes.substr(0, nl);
        // A carriage return alone ends a line too (CR line ends, CR CR LF).
        const std::size_t cr = part.find('\r');
        if (cr != std::string_view::npos && cr + 1 < part.size()) {
            Line(part.substr(0, cr + 1));
            bytes.remove_prefix(cr + 1);
            continue;
        }
        if (nl == std::string_view::npos) {
            Collect(bytes);
            return;
        }
        bytes.remove_prefix(nl + 1);
        Line(part);
    }
}

void BlockScanner::Line(std::string_view part) {
    if (line_.empty() && !overlong_) {
        // A whole line in the piece: taken where it stands.
        ++lineNumber_;
        TakeLine(part.size() > MaxLine() ? std::string_view("\x01") : NormalizeLine(part));
        return;
    }
    Collect(part);
    EndOfLine();
}

std::size_t BlockScanner::MaxLine() const {
    return kMaxBlockLine;
}

void BlockScanner::Collect(std::string_view part) {
    const std::size_t max = MaxLine();
    const std::size_t room = max > line_.size() ? max - line_.size() : 0;
    if (part.size() > room) {
        line_.append(part.substr(0, room));
        overlong_ = true;
    } else {
        line_.append(part);
    }
}

void BlockScanner::Finish() {
    if (!line_.empty() || overlong_) EndOfLine();
    if (inBlock_) Emit(Damage::DataEndEarly, "end of input");
}

void BlockScanner::Restart() {
    // The buffers keep their room; everything else starts as in a new scanner.
    line_.clear();
    overlong_ = false;
    lineNumber_ = 0;
    blocks_ = 0;
    previous_.clear();
    previousLine_ = 0;
    inBlock_ = false;
    block_ = Block();
    body_.clear();
    bodyLines_ = 0;
    firstDamage_ = Damage::None;
    damageDetail_.clear();
    foreignRun_ = 0;
}

void BlockScanner::EndOfLine() {
    ++lineNumber_;
    if (overlong_) {
        // Never a coded line; keep it recognisable as foreign text.
        line_.assign("\x01");
        overlong_ = false;
    }
    TakeLine(NormalizeLine(line_));
    line_.clear();
}

void BlockScanner::TakeLine(std::string_view line) {
    // A mark may stand inside a line where a mail program joined or re-wrapped the coded lines
    // with the header and the marks: the line is taken in its pieces before, at and after each
    // mark, one after the other.
    for (;;) {
        const std::string& mark = inBlock_ ? *end_ : *start_;
        const std::size_t at = line.size() > mark.size() ? line.find(mark) : std::string_view::npos;
        if (at == std::string_view::npos) {
            TakeWhole(line);
            return;
        }
        std::string_view before = line.substr(0, at);
        // Outside a block, the header is the last word before the start mark.
        if (!inBlock_) {
            const std::size_t blank = before.find_last_of(" \t");
            if (blank != std::string_view::npos) before.remove_prefix(blank + 1);
        }
        if (!before.empty()) TakeWhole(before);
        TakeWhole(mark);
        line.remove_prefix(at + mark.size());
        if (line.empty()) return;
    }
}

void BlockScanner::TakeWhole(std::string_view line) {
    if (line == *start_) {
        if (inBlock_) Emit(Damage::DataEndEarly, "a new start mark at " + LineDetail(lineNumber_));
        StartBlock();
        return;
    }
    if (!inBlock_) {
        if (!line.empty()) {
            previous_.assign(line);
            previousLine_ = lineNumber_;
        }
        return;
    }
    if (line == *end_) {
        CloseBlock();
        return;
    }
    if (block_.Why == Damage::TooLarge) return;  // skipping to the end of an oversized block
    if (line.empty()) return;
    // Lines are taken whatever their lengths: a mail program may have re-wrapped or joined
    // them. The reader checks the groups of four and their padding, and the fields.
    if (!CodedText(line)) {
        if (firstDamage_ == Damage::None) {
            firstDamage_ = Damage::NotBase64;
            damageDetail_ = LineDetail(lineNumber_);
        }
        if (++foreignRun_ >= kForeignLinesEndBlock)
            Emit(Damage::DataEndEarly, "text instead of coded lines at " +
                                           LineDetail(lineNumber_ - kForeignLinesEndBlock + 1));
        return;
    }
    foreignRun_ = 0;
    ++bodyLines_;
    if (bodyLines_ > kMaxBlockLines || body_.size() + line.size() > kMaxBlockBytes) {
        block_.Why = Damage::TooLarge;
        body_.clear();
        return;
    }
    body_.append(line);
    body_.append("\r\n");
}

void BlockScanner::StartBlock() {
    inBlock_ = true;
    block_ = Block();
    block_.Line = lineNumber_;
    body_.clear();
    body_.reserve(kTypicalBlock);
    bodyLines_ = 0;
    foreignRun_ = 0;
    firstDamage_ = Damage::None;
    damageDetail_.clear();
    // The header line is the last line with text before the start mark (blank lines between
    // them are line ends that a mail program doubled) and is never padded.
    const bool header = previousLine_ > 0 && CodedLine(previous_) && !Padded(previous_);
    if (header) {
        block_.Coded.assign(previous_);
        block_.Coded.append("\r\n");
        block_.Line = previousLine_;
    } else {
        firstDamage_ = Damage::NoHeader;
        damageDetail_ = LineDetail(lineNumber_);
    }
    block_.Coded.append(CodedStartMark());
    block_.Coded.append("\r\n");
    previous_.clear();
    previousLine_ = 0;
}

void BlockScanner::CloseBlock() {
    if (block_.Why == Damage::TooLarge) {
        Emit(Damage::TooLarge, "more than " + std::to_string(kMaxBlockLines) + " coded lines");
        return;
    }
    block_.Coded.reserve(block_.Coded.size() + body_.size() + end_->size() + 2);
    block_.Coded.append(body_);
    block_.Coded.append(*end_);
    block_.Coded.append("\r\n");
    Emit(firstDamage_, damageDetail_);
}

void BlockScanner::Emit(Damage why, std::string detail) {
    inBlock_ = false;
    block_.Why = why;
    block_.Detail = std::move(detail);
    if (why != Damage::None) block_.Coded.clear();
    body_.clear();
    ++blocks_;
    Block b = std::move(block_);
    block_ = Block();
    onBlock_(std::move(b));
}

}  // namespace decode
