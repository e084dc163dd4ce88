/*
 * Turns a pile of decoded answer files into one data set: it marks repeats and resends and gives
 * each kept row a respondent key. Entries are collected first, and their answers may be hashed
 * ahead by Prepare; Resolve then does everything else in a fixed order. It sorts, drops identical
 * answers, links the remaining entries by shared keys, picks the latest of each group and derives
 * its key. Positions in the sorted entry list tie these steps together, so the sort has to come
 * before any index is stored.
 */
#include "decode/dataset.h"

#include <glib.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <set>
#include <unordered_map>

namespace decode {

const char* OutcomeCode(Outcome o) {
    switch (o) {
        case Outcome::Decoded:
            return "decoded";
        case Outcome::Damaged:
            return "damaged";
        case Outcome::Duplicate:
            return "duplicate";
        case Outcome::Resend:
            return "resend";
        case Outcome::NoAnswerFile:
            return "no-answer-file";
    }
    // Reached only by a value that is none of the enumerators.
    return "";
}

// Each thread has its own generator, so calls need no lock. Digits are filled from the right, four
// bits at a time, which keeps leading zeros: 0x1f gives fourteen zeros and then "1f".
std::string RandomKey() {
    static thread_local std::mt19937_64 gen(std::random_device{}());
    static const char* kHex = "0123456789abcdef";
    std::uint64_t v = gen();
    std::string s(16, '0');
    for (int i = 15; i >= 0; --i, v >>= 4) s[static_cast<std::size_t>(i)] = kHex[v & 15];
    return s;
}

std::string RandomSecret() {
    std::random_device rd;
    static const char* kHex = "0123456789abcdef";
    std::string s;
    // Eight draws of 32 bits at eight digits each make the 64 digits.
    for (int i = 0; i < 8; ++i) {
        std::uint32_t v = rd();
        for (int k = 0; k < 8; ++k, v >>= 4) s += kHex[v & 15];
    }
    return s;
}

std::string KeyOf(const std::string& secret, const std::string& identity) {
    GHmac* h = g_hmac_new(G_CHECKSUM_SHA256, reinterpret_cast<const guchar*>(secret.data()),
                          secret.size());
    g_hmac_update(h, reinterpret_cast<const guchar*>(identity.data()),
                  static_cast<gssize>(identity.size()));
    // The string belongs to the HMAC object, so it is copied before the unref frees it.
    std::string key = g_hmac_get_string(h);
    g_hmac_unref(h);
    return key.substr(0, 16);
}

// Outcomes and keys are settled only by Resolve, so it has to run after the last Add.
void Dataset::Add(Entry e) {
    entries_.push_back(std::move(e));
}

long Dataset::Count(Outcome o) const {
    return static_cast<long>(std::count_if(entries_.begin(), entries_.end(),
                                           [o](const Entry& e) { return e.What == o; }));
}

namespace {

// Eight bytes at a time: it only chooses the bucket in which rows are compared whole.
std::uint64_t Hash(const Row& r) {
    std::uint64_t h = 0x9e3779b97f4a7c15ull ^ r.Numbers.size();
    auto mix = [&h](std::uint64_t v) {
        h = (h ^ v) * 0xff51afd7ed558ccdull;
        h ^= h >> 29;
    };
    const std::size_t n = r.Numbers.size();
    std::size_t i = 0;
    // Two numbers share one word, the first in the low half. The cast to unsigned 32 bits matters
    // for negatives: a sign-extended -1 would fill the upper half and hide the second number.
    for (; i + 1 < n; i += 2)
        mix(static_cast<std::uint32_t>(r.Numbers[i]) |
            static_cast<std::uint64_t>(static_cast<std::uint32_t>(r.Numbers[i + 1])) << 32);
    if (i < n) mix(static_cast<std::uint32_t>(r.Numbers[i]));
    for (const std::string& s : r.Strings) {
        // The length goes in first, so that "ab", "c" and "a", "bc" feed different values.
        mix(s.size());
        for (unsigned char c : s) mix(c);
    }
    return h;
}

// Letters compared without regard to case, blanks at either end ignored.
std::string Folded(const std::string& s) {
    std::size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return {};
    std::size_t e = s.find_last_not_of(" \t");
    std::string out = s.substr(b, e - b + 1);
    // Only A to Z change; every other byte, including those of non-ASCII letters, is compared as
    // it stands.
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

struct UnionFind {
    std::vector<std::size_t> parent;
    explicit UnionFind(std::size_t n) : parent(n) { std::iota(parent.begin(), parent.end(), 0); }
    // Each step also hangs x on its grandparent, so later searches are shorter.
    std::size_t Find(std::size_t x) {
        while (parent[x] != x) x = parent[x] = parent[parent[x]];
        return x;
    }
    // The root of a goes under the root of b, so a group's root can change with any join; use
    // roots as map keys only once all joins are done.
    void Join(std::size_t a, std::size_t b) { parent[Find(a)] = Find(b); }
};

}  // namespace

// Resolve trusts the flag and does not hash again, so the answers must not change after this call.
void Dataset::Prepare(Entry& e) {
    e.Hash = Hash(e.Result.Answers);
    e.Prepared = true;
}

namespace {

// The answers as bytes: the identity of a respondent who gave no name and no e-mail.
std::string AnswerIdentity(const Row& r) {
    // The leading "a" keeps these apart from the "n" and "m" keys of Resolve. Each text carries
    // its length, so a tab inside one cannot pass for a separator: numbers 3 and -1 with the text
    // "ab" give a, 3, -1, 2:ab, joined by tabs.
    std::string s = "a";
    for (std::int32_t v : r.Numbers) {
        s += '\t';
        s += std::to_string(v);
    }
    for (const std::string& t : r.Strings) {
        s += '\t';
        s += std::to_string(t.size());
        s += ':';
        s += t;
    }
    return s;
}

}  // namespace

void Dataset::Resolve(const std::string& givenSecret) {
    const std::string secret = givenSecret.empty() ? RandomSecret() : givenSecret;
    auto found = [](const Entry& a, const Entry& b) { return a.Sequence < b.Sequence; };
    if (!std::is_sorted(entries_.begin(), entries_.end(), found))
        std::sort(entries_.begin(), entries_.end(), found);
    kept_.clear();

    // The same answers again: the first copy stands for all.
    std::unordered_map<std::uint64_t, std::vector<std::size_t>> seen;
    std::vector<std::size_t> originals;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        e.Refers = -1;
        if (e.Result.Why != Damage::None) {
            e.What =
                e.Result.Why == Damage::NoAnswerFile ? Outcome::NoAnswerFile : Outcome::Damaged;
            continue;
        }
        e.What = Outcome::Decoded;
        if (!e.Prepared) Prepare(e);
        auto& bucket = seen[e.Hash];
        for (std::size_t j : bucket)
            if (entries_[j].Result.Answers == e.Result.Answers) {
                e.What = Outcome::Duplicate;
                e.Refers = static_cast<long>(j);
                break;
            }
        if (e.What == Outcome::Decoded) {
            // Only first copies enter the bucket, so a duplicate never refers to another
            // duplicate. Its original may still become a resend below.
            bucket.push_back(i);
            originals.push_back(i);
        }
    }

    // The same respondent with other answers: linked by name and postal code or by e-mail.
    auto slot = [this](const char* name) -> int {
        const Variable* v = vars_.Find(name);
        return v && v->IsText() ? v->Slot : -1;
    };
    const int last = slot("nachname"), first = slot("vorname"), plz = slot("plz"),
              mail = slot("email");
    auto text = [this](std::size_t i, int s) -> std::string {
        if (s < 0) return {};
        return Folded(entries_[i].Result.Answers.Strings[static_cast<std::size_t>(s)]);
    };
    // Sized for all entries, so that entry indices serve directly, though only originals are ever
    // joined.
    UnionFind groups(entries_.size());
    std::unordered_map<std::string, std::size_t> byKey;
    std::unordered_map<std::size_t, std::vector<std::string>> identities;
    for (std::size_t i : originals) {
        std::vector<std::string>& keys = identities[i];
        const std::string name = text(i, last), code = text(i, plz);
        // A first name may be missing, but a surname or postal code alone links nobody.
        if (!name.empty() && !code.empty())
            keys.push_back("n\t" + name + "\t" + text(i, first) + "\t" + code);
        const std::string address = text(i, mail);
        if (!address.empty()) keys.push_back("m\t" + address);
        // Links carry over: if one entry shares its name key with a second, and that one its
        // e-mail key with a third, all three form one group.
        for (const std::string& k : keys) {
            auto [it, fresh] = byKey.emplace(k, i);
            if (!fresh) groups.Join(i, it->second);
        }
    }
    // Within a group the answers received last stay.
    std::unordered_map<std::size_t, std::size_t> latest;
    auto later = [this](std::size_t a, std::size_t b) {
        const Entry &x = entries_[a], &y = entries_[b];
        // Equal times fall back to the order found, so the higher sequence wins.
        if (x.From.Received != y.From.Received) return x.From.Received > y.From.Received;
        return x.Sequence > y.Sequence;
    };
    for (std::size_t i : originals) {
        auto [it, fresh] = latest.emplace(groups.Find(i), i);
        if (!fresh && later(i, it->second)) it->second = i;
    }
    // A group's identity: its first name key, else its first e-mail key, in the order of the
    // text, so that it stays when further resends join the group.
    std::unordered_map<std::size_t, std::string> identity;
    for (std::size_t i : originals) {
        std::string& id = identity[groups.Find(i)];
        // With "m" keys and "n" keys mixed, id can go from "m x" to "n b" to "n a", but never back
        // to an "m" key.
        for (const std::string& k : identities[i]) {
            const bool better =
                id.empty() || (k[0] == 'n' && id[0] != 'n') || (k[0] == id[0] && k < id);
            if (better) id = k;
        }
    }
    for (std::size_t i : originals) {
        const std::size_t root = groups.Find(i);
        const std::size_t keep = latest[root];
        if (keep != i) {
            entries_[i].What = Outcome::Resend;
            entries_[i].Refers = static_cast<long>(keep);
        } else {
            // The id is empty only for an entry without any key, which therefore is alone in its
            // group; its answers then identify it.
            const std::string& id = identity[root];
            entries_[i].Key =
                KeyOf(secret, id.empty() ? AnswerIdentity(entries_[i].Result.Answers) : id);
            kept_.push_back(i);
        }
    }
    // Two identities with one key are as good as impossible; the later one gets a suffix.
    std::set<std::string> used;
    // Cutting back to 16 digits before each try keeps suffixes from piling up: a third equal key
    // tries "-2", finds it taken and becomes "-3".
    for (std::size_t i : kept_)
        for (int n = 2; !used.insert(entries_[i].Key).second; ++n)
            entries_[i].Key = entries_[i].Key.substr(0, 16) + "-" + std::to_string(n);
}

// The index must be that of an existing entry, counted in the order Resolve leaves behind.
std::string Dataset::Describe(std::size_t i) const {
    const Source& s = entries_[i].From;
    std::string d = s.File;
    if (!s.MessageId.empty()) d += ", message <" + s.MessageId + ">";
    if (!s.Part.empty()) d += ", " + s.Part;
    return d;
}

}  // namespace decode
