// Answer files as mail programs wrap them: an HTML-only body, a zip attachment, a TNEF
// attachment (winmail.dat). Each gives the answers of the plain file; a zip bomb is refused.

#include <gtest/gtest.h>
#include <zip.h>

#include "answer_maker.h"
#include "decode/containers.h"
#include "decode_support.h"

namespace decode_test {
namespace {

using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

using Found = std::vector<std::pair<decode::Source, decode::Decoded>>;

Found Scan(const std::string& message) {
    static decode::Decoder decoder;
    Found out;
    decode::Source from;
    from.File = "test";
    decode::ScanMessageBytes(message, false, from, [&](const decode::Source& s, decode::Block&& b) {
        out.emplace_back(s, decoder.Decode(b));
    });
    return out;
}

// A zip archive of the files, written with libzip; level 9 for every file.
std::string Zip(const TempDir& dir, const std::vector<std::pair<std::string, std::string>>& files) {
    const std::string path = dir.file("archive.zip");
    std::filesystem::remove(path);
    int error = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    EXPECT_TRUE(z);
    for (const auto& [name, bytes] : files) {
        zip_source_t* s = zip_source_buffer(z, bytes.data(), bytes.size(), 0);
        const zip_int64_t i = zip_file_add(z, name.c_str(), s, ZIP_FL_OVERWRITE);
        zip_set_file_compression(z, static_cast<zip_uint64_t>(i), ZIP_CM_DEFLATE, 9);
    }
    EXPECT_EQ(zip_close(z), 0);
    return ReadFile(path);
}

// A TNEF stream with one attachment: its title and its data, as Outlook writes them.
std::string Tnef(const std::string& title, const std::string& data) {
    auto le32 = [](std::uint32_t v) {
        std::string s(4, '\0');
        for (int i = 0; i < 4; ++i)
            s[static_cast<std::size_t>(i)] = static_cast<char>(v >> (8 * i));
        return s;
    };
    auto attribute = [&](char level, std::uint32_t id, const std::string& value) {
        return std::string(1, level) + le32(id) + le32(static_cast<std::uint32_t>(value.size())) +
               value + std::string("\0\0", 2);
    };
    return std::string("\x78\x9f\x3e\x22\x01\x00", 6) +
           attribute(1, 0x00089006, std::string(4, '\0')) +  // a message attribute
           attribute(2, 0x00069002, std::string(14, '\0')) +
           attribute(2, 0x00018010, title + '\0') + attribute(2, 0x0006800F, data);
}

std::string Wrapped(const std::string& contentType, const std::string& name,
                    const std::string& bytes) {
    return "From: Leser <leser@example.org>\r\nSubject: Fragebogen\r\nMessage-ID: <z@x>\r\n"
           "MIME-Version: 1.0\r\nContent-Type: multipart/mixed; boundary=\"g\"\r\n\r\n--g\r\n"
           "Content-Type: text/plain\r\n\r\nAnbei.\r\n--g\r\nContent-Type: " +
           contentType + "; name=\"" + name + "\"\r\nContent-Disposition: attachment; filename=\"" +
           name + "\"\r\nContent-Transfer-Encoding: base64\r\n\r\n" + Base64(bytes) + "--g--\r\n";
}

class Containers : public ::testing::Test {
  protected:
    void SetUp() override {
        Answers a;
        file_ = maker_.Make(9, a);
        const Found plain = Scan(Message("p@x", "Tue, 22 Dec 2026 10:00:00 +0000", file_));
        ASSERT_EQ(plain.size(), 1u);
        ASSERT_EQ(plain[0].second.Why, decode::Damage::None);
        answers_ = plain[0].second.Answers;
    }
    void ExpectAnswers(const Found& found, const std::string& part, const char* how) {
        ASSERT_EQ(found.size(), 1u) << how;
        EXPECT_EQ(found[0].second.Why, decode::Damage::None)
            << how << ": " << decode::DamageText(found[0].second.Why) << " "
            << found[0].second.Detail;
        EXPECT_TRUE(found[0].second.Answers == answers_) << how;
        EXPECT_EQ(found[0].first.Part, part) << how;
    }
    TempDir dir_;
    AnswerMaker maker_;
    std::string file_;
    decode::Row answers_;
};

TEST_F(Containers, AnHtmlOnlyBodyIsReadAsItsText) {
    // <pre> keeps the lines; <br>, <p>, <div> and <tr> end them; entities are decoded.
    const std::string lines = Replace(Replace(file_, "&", "&amp;"), "<", "&lt;");
    const std::string pre = "<html><body><p>Hallo,</p><pre>" + lines + "</pre></body></html>";
    const std::string br = "<div>Hallo</div><div>" + Replace(lines, "\r\n", "<br>") + "</div>";
    std::string table = "<table>";
    for (std::size_t at = 0; at < lines.size();) {
        const std::size_t nl = lines.find("\r\n", at);
        table += "<tr><td>" + lines.substr(at, nl - at) + "</td></tr>";
        at = nl == std::string::npos ? lines.size() : nl + 2;
    }
    table += "</table>";
    const std::string paragraphs = "<p>" + Replace(lines, "\r\n", "</p>\n<p>") + "</p>";
    for (const auto& [how, html] :
         {std::pair{"pre", pre}, {"br", br}, {"table rows", table}, {"paragraphs", paragraphs}}) {
        const std::string message =
            "From: Leser <leser@example.org>\r\nMessage-ID: <h@x>\r\nMIME-Version: 1.0\r\n"
            "Content-Type: text/html; charset=utf-8\r\nContent-Transfer-Encoding: "
            "quoted-printable\r\n\r\n" +
            QuotedPrintable(html) + "\r\n";
        ExpectAnswers(Scan(message), "body", how);
    }
    // Beside a plain text, the HTML says the same and is not read twice.
    const std::string both =
        "From: Leser <leser@example.org>\r\nMessage-ID: <a@x>\r\nMIME-Version: 1.0\r\n"
        "Content-Type: multipart/alternative; boundary=\"a\"\r\n\r\n--a\r\nContent-Type: "
        "text/plain\r\n\r\n" +
        file_ + "\r\n--a\r\nContent-Type: text/html\r\n\r\n" + pre + "\r\n--a--\r\n";
    ExpectAnswers(Scan(both), "body", "alternative");
    // Nor where the HTML stands in a related part of the alternative, with its pictures.
    const std::string related =
        "From: Leser <leser@example.org>\r\nMessage-ID: <r@x>\r\nMIME-Version: 1.0\r\n"
        "Content-Type: multipart/alternative; boundary=\"a\"\r\n\r\n--a\r\nContent-Type: "
        "text/plain\r\n\r\n" +
        file_ +
        "\r\n--a\r\nContent-Type: multipart/related; boundary=\"r\"\r\n\r\n--r\r\n"
        "Content-Type: text/html\r\n\r\n" +
        pre + "\r\n--r--\r\n--a--\r\n";
    ExpectAnswers(Scan(related), "body", "related");
}

TEST_F(Containers, AZipAttachmentIsUnpackedAndAZipBombRefused) {
    const std::string zip = Zip(dir_, {{"quovena.dat", file_}, {"liesmich.txt", "Hallo"}});
    const Found found = Scan(Wrapped("application/zip", "antwort.zip", zip));
    // The text file holds no answer file: the message has one, so nothing else is told.
    ExpectAnswers(found, "attachment antwort.zip, file quovena.dat", "zip");

    // Twenty megabytes of zeros pack into some twenty kilobytes: refused unread.
    const std::string bomb = Zip(dir_, {{"quovena.dat", std::string(20 << 20, '\0')}});
    ASSERT_LT(bomb.size(), 100u * 1024);
    const Found refused = Scan(Wrapped("application/octet-stream", "b.zip", bomb));
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0].second.Why, decode::Damage::TooLarge);
    // A broken archive is read as the bytes it is, and reported as holding no answer file.
    const Found broken = Scan(Wrapped("application/zip", "c.zip", zip.substr(0, 40)));
    ASSERT_EQ(broken.size(), 1u);
    EXPECT_EQ(broken[0].second.Why, decode::Damage::NoAnswerFile);
}

TEST_F(Containers, ATnefAttachmentGivesTheFileItCarries) {
    ExpectAnswers(Scan(Wrapped("application/ms-tnef", "winmail.dat", Tnef("quovena.dat", file_))),
                  "attachment winmail.dat, file quovena.dat", "tnef");
    // Cut short: what was complete is read, nothing beyond the bytes.
    const std::string tnef = Tnef("quovena.dat", file_);
    const Found cut = Scan(Wrapped("application/ms-tnef", "winmail.dat", tnef.substr(0, 200)));
    ASSERT_EQ(cut.size(), 1u);
    EXPECT_NE(cut[0].second.Why, decode::Damage::None);
}

}  // namespace
}  // namespace decode_test
