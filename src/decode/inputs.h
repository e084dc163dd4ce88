#pragma once
// Finding the answer files in what arrived: plain answer and save files, e-mail messages,
// mbox files, Maildir folders and folders searched recursively. Messages are read with GMime;
// every input is streamed, so a mailbox is never held in memory whole.
//
// The inputs are listed as units that threads read on their own: a file, or a part of a large
// mbox from one of its "From " lines to a later one. Reading the parts of an mbox one after
// the other finds what one reading of the whole file finds.

#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "decode/dataset.h"
#include "decode/scanner.h"

namespace decode {

// Told of every block found, and of every input (a file or a message) that holds none, as a
// block whose damage says why.
using BlockSink = std::function<void(const Source& from, Block&& block)>;

// GMime is made ready once for the whole program.
void InitMime();

// An mbox larger than this is read in parts of about this size by several threads.
inline constexpr std::int64_t kMboxPartBytes = 512 * 1024;

struct Unit {
    enum class Kind { File, MboxPart, Missing, Unreadable };
    Kind What = Kind::File;
    std::string Path;
    bool ForceMessage = false;  // a file of a Maildir: a message whatever its name
    // A part of an mbox: the messages whose "From " line starts in [Begin, End), the last one
    // read to its end wherever that is. The last part has End -1.
    std::int64_t Begin = 0, End = -1;
    std::int64_t Received = 0;  // of a part: the file's time
    std::string Why;            // of an unreadable input: why
    bool Last() const { return End < 0; }
};

// Lists the paths in the order given as units; folders in the order of their names. A folder
// that is skip (the output folder, which may lie inside an input folder) is left out. An mbox
// larger than partBytes is listed in parts (0: never).
void ListUnits(const std::vector<std::string>& paths, const std::function<void(Unit&&)>& sink,
               const std::string& skip = {}, std::int64_t partBytes = kMboxPartBytes);

// A regular file larger than this is not read (no answer file, mailbox or message of a survey
// comes near it) and is reported as unreadable.
inline constexpr std::int64_t kMaxInputBytes = std::int64_t{4} << 30;

// The offset of the end of an mbox, for the reading of a part that reached it.
inline constexpr std::int64_t kEndOfMbox = INT64_MAX;

// Reads one unit; of an mbox part it gives the offset at which the reading of the message
// after the part starts: at End when the part's messages end there, which is nearly always,
// later when a message runs on past End (kEndOfMbox: to the end). The parts of an mbox give
// what one reading of the whole file gives when each is read from where the one before it
// ended: a part whose Begin is not that offset is read again from there (or left out when the
// offset lies beyond it), and an mbox whose parts found no block at all is told as one without
// a message (NoMessage, with its last part).
std::int64_t ScanUnit(const Unit& unit, const BlockSink& sink);
void NoMessage(const Unit& last, const BlockSink& sink);

// The blocks of one e-mail message held in memory, or of a whole mbox when mbox is true, read
// in parts of partBytes (0: at once) as a large mbox file is.
void ScanMessageBytes(std::string_view bytes, bool mbox, const Source& from, const BlockSink& sink,
                      std::int64_t partBytes = 0);

// A text from a stranger made fit for a report: printable, without line breaks, not too long.
std::string Printable(std::string_view s, std::size_t max = 200);

}  // namespace decode
