#pragma once
// Shared test helpers: a headless application with scripted boxes, dialogs and a clock that
// tests move, and temporary folders that clean up after themselves.

#include <filesystem>
#include <string>
#include <vector>

#include "ui/application.h"
#include "ui/headless.h"

namespace testing_support {

// An application wired to a headless platform.
struct HeadlessApp {
    HeadlessApp() { platform.Install(app); }
    ui::HeadlessPlatform platform;  // outlives the application's forms
    ui::Application app;
};

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }
    // The names of what the folder holds, sorted: a test sees that no stray file is left.
    std::vector<std::string> Names() const;

  private:
    std::filesystem::path path_;
};

std::string ReadFile(const std::string& path);
// The lines of a file split at CR LF, without their line ends; what follows the last line end
// (the note of an answer file, or nothing) is the last entry.
std::vector<std::string> CrLfLines(const std::string& file);
void WriteFile(const std::string& path, const std::string& bytes);

}  // namespace testing_support
