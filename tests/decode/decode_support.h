/*
 * Turns the bytes of an answer file into mail text and turns what a run writes back into values a
 * test can compare. On the way in, bytes are re-flowed or encoded, set into a message and, where
 * wanted, joined into a mailbox; on the way out, a CSV file becomes rows and then a table looked
 * up by column name. Text is built with CRLF line ends, and the mailbox and some re-flowed forms
 * change them afterwards. One Decoder, kept for the in-process run, lives on between calls.
 */
#pragma once
// Helpers of the decoder's tests: wrapping answer files in the forms they arrive in, running
// the decoder on a folder and reading its CSV outputs back.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "decode/dataset.h"
#include "decode/decoder.h"
#include "decode/run.h"
#include "decode/scanner.h"
#include "support/test_support.h"

namespace decode_test {

// Lines grow by four characters at a time, so a lineLength that is no multiple of four is rounded
// up to the next one. The default of 76 holds 57 input bytes per line. Every line, the last
// included, ends in CRLF; empty input gives an empty string.
inline std::string Base64(const std::string& in, std::size_t lineLength = 76) {
    static const char* a = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out, line;
    for (std::size_t i = 0; i < in.size(); i += 3) {
        // Missing bytes of the last group count as zero and their characters become '='. "Ma"
        // gives the indexes 19, 22 and 4, so "TWE=". The casts keep bytes above 127 from being
        // sign-extended into the other bits.
        const unsigned n = (static_cast<unsigned char>(in[i]) << 16) |
                           (i + 1 < in.size() ? static_cast<unsigned char>(in[i + 1]) << 8 : 0) |
                           (i + 2 < in.size() ? static_cast<unsigned char>(in[i + 2]) : 0);
        line += a[(n >> 18) & 63];
        line += a[(n >> 12) & 63];
        line += i + 1 < in.size() ? a[(n >> 6) & 63] : '=';
        line += i + 2 < in.size() ? a[n & 63] : '=';
        if (line.size() >= lineLength) {
            out += line + "\r\n";
            line.clear();
        }
    }
    if (!line.empty()) out += line + "\r\n";
    return out;
}

inline std::string QuotedPrintable(const std::string& in) {
    std::string out, line;
    auto put = [&](const std::string& piece) {
        // A piece is placed whole, so an escape such as "=3D" is never split between lines. With
        // at most 75 characters before it, the soft break's '=' is at most the 76th.
        if (line.size() + piece.size() > 75) {
            out += line + "=\r\n";
            line.clear();
        }
        line += piece;
    };
    for (std::size_t i = 0; i < in.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(in[i]);
        // Only a CRLF pair becomes a real line break. A lone CR or LF falls to the next branch and
        // is written as =0D or =0A, so it survives the transport.
        if (c == '\r' && i + 1 < in.size() && in[i + 1] == '\n') {
            out += line + "\r\n";
            line.clear();
            ++i;
        } else if (c == '=' || c < 32 || c > 126) {
            char hex[4];
            std::snprintf(hex, sizeof hex, "=%02X", c);
            put(hex);
        } else {
            put(std::string(1, static_cast<char>(c)));
        }
    }
    out += line;
    return out;
}

inline std::string Replace(std::string s, const std::string& from, const std::string& to) {
    // The search goes on behind the inserted text. Otherwise replacing "&" by "&amp;", or CRLF by
    // CR CR LF, would find its own result again and never end. For the same reason from must not
    // be empty.
    for (std::size_t at = 0; (at = s.find(from, at)) != std::string::npos; at += to.size())
        s.replace(at, from.size(), to);
    return s;
}

// Every line of text with a prefix (quoting) and a suffix (trailing blanks).
inline std::string EachLine(const std::string& text, const std::string& prefix,
                            const std::string& suffix) {
    std::string out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        const bool cr = !line.empty() && line.back() == '\r';
        // The CR is taken off first so that the suffix lands before the line end, not between CR
        // and LF.
        if (cr) line.pop_back();
        out += prefix + line + suffix + "\r\n";
    }
    return out;
}

// The coded lines re-flowed as mail programs do: each with the lines between the marks.
inline std::string Reflow(const std::string& file, const std::string& how) {
    // The file must hold both marks. The body begins on the line after the start mark and runs up
    // to the end mark itself.
    const std::size_t start = file.find(decode::CodedStartMark());
    const std::size_t body = file.find('\n', start) + 1;
    const std::size_t end = file.find(decode::CodedEndMark());
    std::string coded;
    for (char c : file.substr(body, end - body))
        if (c != '\r' && c != '\n') coded += c;
    std::string lines;
    // The whole coded stream from the header to the end mark joined into one line, as Load
    // reads it too.
    if (how == "stream joined into one line") {
        // Searching from start - 2 steps over the LF just before the mark, so header is the
        // beginning of the line above it. This expects the mark to open its line.
        const std::size_t header = file.rfind('\n', start - 2) + 1;
        const std::size_t stop = file.find('\n', end) + 1;
        std::string stream;
        for (char c : file.substr(header, stop - header))
            if (c != '\r' && c != '\n') stream += c;
        return file.substr(0, header) + stream + "\r\n" + file.substr(stop);
    }
    if (how == "wrapped at 60" || how == "wrapped at 64, trailing blanks") {
        const std::size_t width = how == "wrapped at 60" ? 60 : 64;
        for (std::size_t i = 0; i < coded.size(); i += width)
            lines += coded.substr(i, width) + (width == 64 ? "  \r\n" : "\r\n");
    } else if (how == "joined") {
        lines = coded + "\r\n";
    } else {
        // The forms that change only line ends keep the body as it is; their replacement below
        // covers the whole file, not just the coded lines. An unknown how returns the file
        // unchanged.
        lines = file.substr(body, end - body);
    }
    std::string out = file.substr(0, body) + lines + file.substr(end);
    if (how == "CR only") out = Replace(out, "\r\n", "\r");
    if (how == "CR CR LF") out = Replace(out, "\r\n", "\r\r\n");
    if (how == "LF only") out = Replace(out, "\r\n", "\n");
    return out;
}

struct Attachment {
    std::string Bytes;
    std::string Encoding;  // "base64", "quoted-printable" or "7bit"
    std::string Name = "quovena.dat";
};

// A message with a plain text body and attachments.
inline std::string Message(const std::string& id, const std::string& date, const std::string& body,
                           const std::vector<Attachment>& attachments = {}) {
    std::string m =
        "From: Leser <leser@example.org>\r\nTo: umfrage@example.org\r\nSubject: Fragebogen\r\n"
        "Date: " +
        date + "\r\nMessage-ID: <" + id + ">\r\nMIME-Version: 1.0\r\n";
    if (attachments.empty()) {
        m += "Content-Type: text/plain; charset=iso-8859-1\r\nContent-Transfer-Encoding: "
             "8bit\r\n\r\n" +
             body;
        return m;
    }
    m += "Content-Type: multipart/mixed; boundary=\"grenze\"\r\n\r\n--grenze\r\n"
         "Content-Type: text/plain; charset=iso-8859-1\r\n\r\n" +
         body + "\r\n";
    for (const Attachment& a : attachments) {
        m += "--grenze\r\nContent-Type: application/octet-stream; name=\"" + a.Name +
             "\"\r\nContent-Disposition: attachment; filename=\"" + a.Name +
             "\"\r\nContent-Transfer-Encoding: " + a.Encoding + "\r\n\r\n";
        // Base64 ends its last line itself, while the other two forms need a CRLF here; without it
        // the next boundary would not start on a line of its own.
        if (a.Encoding == "base64")
            m += Base64(a.Bytes);
        else if (a.Encoding == "quoted-printable")
            m += QuotedPrintable(a.Bytes) + "\r\n";
        else
            m += a.Bytes + "\r\n";
    }
    m += "--grenze--\r\n";
    return m;
}

// An mbox of messages, with LF line ends as mbox files have them.
inline std::string Mbox(const std::vector<std::string>& messages) {
    std::string out;
    for (const std::string& m : messages)
        out +=
            "From leser@example.org Tue Dec 22 08:00:00 2026\n" + Replace(m, "\r\n", "\n") + "\n";
    return out;
}

// One RFC 4180 file: rows of fields.
inline std::vector<std::vector<std::string>> ReadCsv(const std::string& path) {
    const std::string text = testing_support::ReadFile(path);
    // There is always a current row for back() to refer to. The empty row opened after the last
    // CRLF is dropped at the end, so an empty file gives no rows.
    std::vector<std::vector<std::string>> rows(1);
    std::string field;
    bool quoted = false, any = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"') {
            quoted = true;
            any = true;
        } else if (c == ',') {
            rows.back().push_back(field);
            field.clear();
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            rows.back().push_back(field);
            field.clear();
            rows.emplace_back();
            ++i;
        } else {
            field += c;
            any = true;
        }
    }
    (void)any;
    // A last line without CRLF still counts. For "a," the field is empty but the row is not, so
    // the empty second field is kept.
    if (!field.empty() || !rows.back().empty()) rows.back().push_back(field);
    if (rows.back().empty()) rows.pop_back();
    return rows;
}

// A table by column name.
struct Table {
    std::vector<std::string> Header;
    std::vector<std::vector<std::string>> Rows;
    std::map<std::string, int> Index;
    int Column(const std::string& name) const {
        auto it = Index.find(name);
        return it == Index.end() ? -1 : it->second;
    }
    // An unknown column reads like an empty cell; Column, which gives -1, tells the two apart. The
    // row number and the length of that row are not checked.
    const std::string& At(std::size_t row, const std::string& name) const {
        static const std::string none;
        const int c = Column(name);
        return c < 0 ? none : Rows[row][static_cast<std::size_t>(c)];
    }
};

inline Table ReadTable(const std::string& path) {
    auto rows = ReadCsv(path);
    Table t;
    if (rows.empty()) return t;
    t.Header = rows.front();
    for (std::size_t i = 0; i < t.Header.size(); ++i) t.Index[t.Header[i]] = static_cast<int>(i);
    t.Rows.assign(rows.begin() + 1, rows.end());
    return t;
}

// Runs a whole decode of the paths into out, as the program does.
inline std::unique_ptr<decode::Dataset> RunDecode(const std::vector<std::string>& paths,
                                                  const std::string& out,
                                                  bool withAddresses = false) {
    static decode::Decoder prototype;
    auto data = std::make_unique<decode::Dataset>(prototype.Vars());
    decode::RunOptions o;
    o.Output = out;
    o.WithAddresses = withAddresses;
    o.Threads = 4;
    decode::Collect(paths, *data, o);
    data->Resolve();
    std::string error;
    // A failed write is only printed. The caller gets the Dataset either way, so a test has to
    // check the outputs itself.
    if (!decode::WriteOutputs(*data, o, error)) std::fprintf(stderr, "%s\n", error.c_str());
    return data;
}

}  // namespace decode_test
