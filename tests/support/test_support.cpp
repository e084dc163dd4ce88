/*
 * Gives tests a scratch folder and moves whole files between disk and strings. The constructor
 * makes the folder and the destructor deletes it, so files written there last only as long as
 * their TempDir. Both file helpers work in binary mode, which keeps CR LF pairs intact for the
 * line splitter.
 */
#include "support/test_support.h"

#include <algorithm>
#include <fstream>
#include <random>
#include <sstream>

namespace testing_support {

TempDir::TempDir() {
    std::random_device rd;
    for (int i = 0; i < 100; ++i) {
        auto p = std::filesystem::temp_directory_path() /
                 ("quovena-test-" + std::to_string(rd()) + std::to_string(i));
        // False means the name is already taken, so the next number is tried; other errors throw
        // at once.
        if (std::filesystem::create_directory(p)) {
            path_ = p;
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
}

TempDir::~TempDir() {
    std::error_code ec;
    // Restores the owner's rights first, since a folder without them could not be emptied. The
    // error codes keep the destructor from throwing.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
}

std::vector<std::string> TempDir::Names() const {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(path_))
        out.push_back(e.path().filename().string());
    // The directory iterator has no fixed order.
    std::sort(out.begin(), out.end());
    return out;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

std::vector<std::string> CrLfLines(const std::string& file) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        // "a\r\nb" gives "a" and "b", "a\r\n" gives "a" and "", and an empty file gives one empty
        // entry.
        std::size_t end = file.find("\r\n", start);
        if (end == std::string::npos) {
            out.push_back(file.substr(start));
            return out;
        }
        out.push_back(file.substr(start, end - start));
        start = end + 2;
    }
}

}  // namespace testing_support
