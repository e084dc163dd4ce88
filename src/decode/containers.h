#pragma once
// What mail programs wrap answer files in: the text of an HTML body, the files of a zip archive
// and the attachments of a TNEF attachment ("winmail.dat"). All of it comes from strangers:
// every size is bounded, and an archive that unpacks to far more than it holds is refused.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace decode {

// The text of HTML as a reader sees it, fed in pieces of any size: tags left out, <br>, <p>,
// <div>, <tr>, <li> and the like as line ends, entities decoded, the line ends of the source
// kept (so the lines of <pre> stay lines).
class HtmlText {
  public:
    explicit HtmlText(std::function<void(std::string_view)> out) : out_(std::move(out)) {}
    void Feed(std::string_view html);
    void Finish();

  private:
    void Put(char c);
    void Flush();
    void EndTag();
    void EndEntity();

    std::function<void(std::string_view)> out_;
    std::string text_;  // waiting for out_
    enum class State { Text, Tag, Entity } state_ = State::Text;
    std::string name_;  // of the tag or entity being read
    bool nameDone_ = false;
};

// A file found in a container: its name and its bytes, or why it was not read.
struct ContainedFile {
    std::string Name;
    std::string_view Bytes;
    std::string Refused;  // empty when read
};
using ContainedSink = std::function<void(const ContainedFile&)>;

// The kinds of containers, by their first bytes.
bool IsZip(std::string_view head);
bool IsTnef(std::string_view head);

// Limits of a container: of its whole size as received, of one file in it, of all of them, of
// their number, and of how much larger than its compressed size a file may unpack.
inline constexpr std::size_t kMaxContainerBytes = 64 << 20;
inline constexpr std::size_t kMaxContainedBytes = 16 << 20;
inline constexpr std::size_t kMaxContainedTotal = 64 << 20;
inline constexpr int kMaxContainedFiles = 256;
inline constexpr std::uint64_t kMaxZipRatio = 100;

// Every file of a zip archive (not of archives inside it). False when it is no archive that
// can be read; each file is given to sink, or told as refused.
bool ReadZip(std::string_view bytes, const ContainedSink& sink);
// Every attachment of a TNEF stream. False when it is not one.
bool ReadTnef(std::string_view bytes, const ContainedSink& sink);

}  // namespace decode
