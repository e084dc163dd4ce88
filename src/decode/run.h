#pragma once
// One run of the decoder: the inputs are walked in one thread while the blocks found are
// decoded on every core; then the outcomes are decided and the outputs written.

#include <functional>
#include <string>
#include <vector>

#include "decode/dataset.h"
#include "decode/decoder.h"

namespace decode {

struct RunOptions {
    std::string Output = "decoded";
    bool WithAddresses = false;
    int Threads = 0;        // 0: one per core
    bool Progress = false;  // a progress line on standard error
};

// Walks and decodes every input into data (which Resolve then completes).
void Collect(const std::vector<std::string>& paths, Dataset& data, const RunOptions& options);

// Writes answers.csv, answers.sav, answers.dta, codebook.md, report.csv and addresses.csv
// into the output folder, made when missing. False with a message when something cannot be
// written; files already there are replaced only by whole new ones.
bool WriteOutputs(const Dataset& data, const RunOptions& options, std::string& error);

}  // namespace decode
