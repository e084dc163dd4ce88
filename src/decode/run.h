#pragma once
// One run of the decoder: the inputs are listed in one thread while every core reads them (a
// large mbox in parts) and decodes the blocks found; then the outcomes are decided and the
// outputs written.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "decode/dataset.h"
#include "decode/decoder.h"
#include "decode/inputs.h"

namespace decode {

struct RunOptions {
    std::string Output = "decoded";
    bool WithAddresses = false;
    int Threads = 0;                              // 0: one per core
    bool Progress = false;                        // a progress line on standard error
    std::int64_t MboxPartBytes = kMboxPartBytes;  // 0: every mbox read whole by one thread
    std::string KeyFile;                          // the secret of the respondent keys
};

// The secret in the key file, made with mode 600 when the file does not exist. The key file
// must lie outside the output folder, which is handed on. False with a message otherwise.
bool LoadSecret(const std::string& keyFile, const std::string& output, std::string& secret,
                std::string& error);

// Walks and decodes every input into data (which Resolve then completes).
void Collect(const std::vector<std::string>& paths, Dataset& data, const RunOptions& options);

// Writes answers.csv, answers.sav, answers.dta, codebook.md, report.csv and addresses.csv
// into the output folder, made when missing. False with a message when something cannot be
// written; files already there are replaced only by whole new ones.
bool WriteOutputs(const Dataset& data, const RunOptions& options, std::string& error);

}  // namespace decode
