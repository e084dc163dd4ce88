#pragma once
// Finding the answer files in what arrived: plain answer and save files, e-mail messages,
// mbox files, Maildir folders and folders searched recursively. Messages are read with GMime;
// every input is streamed, so a mailbox is never held in memory whole.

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

// Walks the paths in the order given; folders in the order of their names. A folder that is
// skip (the output folder, which may lie inside an input folder) is left out.
void WalkInputs(const std::vector<std::string>& paths, const BlockSink& sink,
                const std::string& skip = {});

// The blocks of one e-mail message held in memory, or of a whole mbox when mbox is true.
void ScanMessageBytes(std::string_view bytes, bool mbox, const Source& from, const BlockSink& sink);

// A text from a stranger made fit for a report: printable, without line breaks, not too long.
std::string Printable(std::string_view s, std::size_t max = 200);

}  // namespace decode
