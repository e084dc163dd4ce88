#pragma once
// A check that every source file includes what it uses: for each name of a table that a file
// uses, the file includes the header that declares it. A .cpp file may rely on the includes of
// its own header (the .h of the same name), as that header is part of it.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace includes_check {

struct Use {
    const char* name;    // as written in the code, qualified where the code qualifies it
    const char* header;  // the include that declares it, as written in an #include line
};

// The names this program's sources use and where they come from.
inline const std::vector<Use>& Table() {
    static const std::vector<Use> table = {
        {"std::string_view", "<string_view>"},
        {"std::string", "<string>"},
        {"std::to_string", "<string>"},
        {"std::vector", "<vector>"},
        {"std::array", "<array>"},
        {"std::map", "<map>"},
        {"std::unique_ptr", "<memory>"},
        {"std::make_unique", "<memory>"},
        {"std::function", "<functional>"},
        {"std::optional", "<optional>"},
        {"std::move", "<utility>"},
        {"std::pair", "<utility>"},
        {"std::min", "<algorithm>"},
        {"std::max", "<algorithm>"},
        {"std::clamp", "<algorithm>"},
        {"std::count", "<algorithm>"},
        {"std::replace", "<algorithm>"},
        {"std::find", "<algorithm>"},
        {"std::sort", "<algorithm>"},
        {"std::memcpy", "<cstring>"},
        {"std::strlen", "<cstring>"},
        {"std::free", "<cstdlib>"},
        {"std::snprintf", "<cstdio>"},
        {"std::nearbyint", "<cmath>"},
        {"std::size_t", "<cstddef>"},
        {"std::ptrdiff_t", "<cstddef>"},
        {"std::int16_t", "<cstdint>"},
        {"std::int32_t", "<cstdint>"},
        {"std::int64_t", "<cstdint>"},
        {"std::uint8_t", "<cstdint>"},
        {"std::uint64_t", "<cstdint>"},
        {"int16_t", "<cstdint>"},
        {"int32_t", "<cstdint>"},
        {"uint8_t", "<cstdint>"},
        {"INT32_MIN", "<cstdint>"},
        {"INT32_MAX", "<cstdint>"},
        {"errno", "<cerrno>"},
        {"ui::String", "\"ui/str.h\""},
        {"ui::Cut", "\"ui/str.h\""},
        {"ui::IntToStr", "\"ui/str.h\""},
        {"ui::SameTextAZ", "\"ui/str.h\""},
        {"ui::kMaxString", "\"ui/str.h\""},
        {"ui::ToSerial", "\"ui/services.h\""},
        {"ui::ClockService", "\"ui/services.h\""},
        {"ui::Application", "\"ui/application.h\""},
        {"ui::Cursor", "\"ui/components.h\""},
        {"ui::Component", "\"ui/components.h\""},
        {"ui::Control", "\"ui/components.h\""},
        {"ui::Edit", "\"ui/components.h\""},
        {"ui::CheckBox", "\"ui/components.h\""},
        {"ui::RadioButton", "\"ui/components.h\""},
        {"ui::Label", "\"ui/components.h\""},
        {"ui::Panel", "\"ui/components.h\""},
        {"texts::Texts", "\"texts/texts.h\""},
        {"texts::RunFlags", "\"texts/texts.h\""},
        {"TStandardMessidschbox", "\"texts/texts.h\""},
        {"TripLoopGuard", "\"texts/guard.h\""},
        {"kGuardTail", "\"texts/guard.h\""},
    };
    return table;
}

// The code of a file without its comments, string and character literals and preprocessor lines
// other than includes, so that only real uses are found.
inline std::string Code(const std::string& text) {
    std::string out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        std::size_t first = line.find_first_not_of(' ');
        if (first != std::string::npos && line[first] == '#') continue;
        std::string kept;
        for (std::size_t i = 0; i < line.size(); ++i) {
            const char c = line[i];
            if (c == '/' && i + 1 < line.size() && line[i + 1] == '/') break;
            if (c == '"' || c == '\'') {
                // Skip the literal.
                for (++i; i < line.size() && line[i] != c; ++i)
                    if (line[i] == '\\') ++i;
                kept += ' ';
                continue;
            }
            kept += c;
        }
        out += kept + '\n';
    }
    return out;
}

inline bool IsNamePart(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Whether code uses name as a whole name (not a part of a longer one, nor after "::" unless the
// name itself is qualified).
inline bool Uses(const std::string& code, std::string_view name) {
    const bool qualified = name.find("::") != std::string_view::npos;
    for (std::size_t p = code.find(name); p != std::string::npos; p = code.find(name, p + 1)) {
        const std::size_t end = p + name.size();
        if (end < code.size() && IsNamePart(code[end])) continue;
        if (p > 0 && IsNamePart(code[p - 1])) continue;
        if (!qualified && p > 1 && code[p - 1] == ':' && code[p - 2] == ':') continue;
        if (!qualified && p > 0 && (code[p - 1] == '.' || code[p - 1] == '>')) continue;
        return true;
    }
    return false;
}

inline std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline bool Includes(const std::string& text, std::string_view header) {
    return text.find("#include " + std::string(header)) != std::string::npos;
}

// A class that the file declares itself is enough where only its name is used.
inline bool DeclaresClass(const std::string& text, std::string_view name) {
    const std::size_t colons = name.rfind("::");
    const std::string_view last = colons == std::string_view::npos ? name : name.substr(colons + 2);
    return text.find("class " + std::string(last) + ";") != std::string::npos;
}

// The uses of folder's files whose header is not included, as "file: name (header)".
inline std::vector<std::string> Missing(const std::filesystem::path& folder,
                                        const std::string& folderName) {
    std::vector<std::string> missing;
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
        const auto ext = e.path().extension();
        if (ext == ".h" || ext == ".cpp") files.push_back(e.path());
    }
    for (const auto& file : files) {
        const std::string text = ReadText(file);
        const std::string code = Code(text);
        std::string own;  // the includes of a .cpp file's own header count as its own
        if (file.extension() == ".cpp") {
            auto header = file;
            header.replace_extension(".h");
            if (std::filesystem::exists(header)) own = ReadText(header);
        }
        const std::string self = "\"" + folderName + "/" + file.filename().string() + "\"";
        for (const Use& u : Table()) {
            if (!Uses(code, u.name)) continue;
            if (std::string_view(u.header) == self) continue;
            if (Includes(text, u.header) || Includes(own, u.header) || DeclaresClass(text, u.name))
                continue;
            missing.push_back(file.filename().string() + ": " + u.name + " (" + u.header + ")");
        }
    }
    return missing;
}

}  // namespace includes_check
