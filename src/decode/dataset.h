#pragma once
// Everything that arrived, in the order it was found: where each answer file came from, what
// decoding it gave, and which of the decoded files make up the data set. The same answers
// received again are kept once; a respondent who sent other answers later (the same name and
// postal code, or the same e-mail address) is kept with the answers received last.

#include <cstdint>
#include <string>
#include <vector>

#include "decode/decoder.h"

namespace decode {

// Where one answer file (or an input without one) came from.
struct Source {
    std::string File;           // the input path as given or found
    std::string MessageId;      // of the e-mail message, when it came in one
    std::string Date;           // the message's date, ISO 8601, when it has one
    std::string Part;           // "attachment NAME", "body", "file"; never used as a path
    std::string Sender;         // of the message: its From, printable
    std::string Subject;        // of the message, printable
    std::int64_t Received = 0;  // seconds since 1970: the message's date, else the file's time
};

// A message without any answer file is no damage: it is listed, so that none disappears.
enum class Outcome { Decoded, Damaged, Duplicate, Resend, NoAnswerFile };
const char* OutcomeCode(Outcome o);

struct Entry {
    long Sequence = 0;  // the order in which it was found
    Source From;
    Decoded Result;
    Outcome What = Outcome::Damaged;
    std::string Key;         // the respondent key of a row of the data set
    long Refers = -1;        // a duplicate's original, a resend's replacement (index into entries)
    std::uint64_t Hash = 0;  // of the answers, made by Prepare
    bool Prepared = false;
};

class Dataset {
  public:
    explicit Dataset(const Variables& vars) : vars_(vars) {}

    // Makes what Resolve needs of an entry; the threads that decode call it, so that Resolve
    // does not do it for every entry in one thread.
    static void Prepare(Entry& e);
    void Add(Entry e);
    // Sorts the entries into the order they were found and decides every outcome; kept rows
    // get a respondent key made from the secret and the respondent's identity (the name and
    // postal code, else the e-mail address, else the answers), so that the same secret gives
    // the same keys in every run and wave. Without a secret, a random one for this run.
    void Resolve(const std::string& secret = {});

    const std::vector<Entry>& Entries() const { return entries_; }
    const Variables& Vars() const { return vars_; }
    // Indices of the entries whose answers form the data set, in the order found.
    const std::vector<std::size_t>& Kept() const { return kept_; }
    long Count(Outcome o) const;
    bool AnyDamaged() const { return Count(Outcome::Damaged) > 0; }

    // A text of the source for people: "file" or "file, message <id>, part".
    std::string Describe(std::size_t entry) const;

  private:
    const Variables& vars_;
    std::vector<Entry> entries_;
    std::vector<std::size_t> kept_;
};

// A random key of 16 hexadecimal digits.
std::string RandomKey();
// A random secret of 64 hexadecimal digits.
std::string RandomSecret();
// The respondent key of an identity: 16 hexadecimal digits of its HMAC-SHA-256.
std::string KeyOf(const std::string& secret, const std::string& identity);

}  // namespace decode
