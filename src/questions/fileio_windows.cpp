// The byte files of the Windows file system. Names arrive in UTF-8 and reach the system in
// UTF-16, so a name with umlauts is the same name whatever the code page of the computer. The
// files are opened in binary form: the CR LF of the coded lines is written and read as it is.
#ifdef _WIN32

#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "questions/answerfile.h"

namespace questions {

namespace {

// The UTF-16 form of a UTF-8 name; empty when the name is empty or not UTF-8.
std::wstring Wide(const std::string& utf8) {
    if (utf8.empty()) return {};
    int n = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(),
                                  static_cast<int>(utf8.size()), nullptr, 0);
    if (n <= 0) return {};
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()),
                          wide.data(), n);
    // A name cut by a zero byte would name another file.
    if (wide.find(L'\0') != std::wstring::npos) return {};
    return wide;
}

// A new file is written under a temporary name in the target's folder; closing it flushes it to
// the disk and moves it over the target in one step, so a failed save never damages the file
// that was there before.
class WindowsByteFile : public BufferedByteFile {
  public:
    enum class Kind {
        Plain,    // read, or written straight on (a device)
        Replace,  // a new file under temp, moved over the target when finished
        InPlace,  // an existing file, overwritten from its start in one write
    };
    WindowsByteFile(HANDLE handle, Kind kind, std::wstring target = std::wstring(),
                    std::wstring temp = std::wstring())
        : handle_(handle), kind_(kind), target_(std::move(target)), temp_(std::move(temp)) {}
    ~WindowsByteFile() override {
        if (handle_ != INVALID_HANDLE_VALUE) Finish(true);
    }

    bool WholeContentAtOnce() const override { return kind_ == Kind::InPlace; }

    long Write(const char* buffer, long count) override {
        long total = 0;
        while (total < count) {
            DWORD done = 0;
            if (!::WriteFile(handle_, buffer + total, static_cast<DWORD>(count - total), &done,
                             nullptr) ||
                done == 0)
                break;
            total += static_cast<long>(done);
        }
        written_ += total;
        return total;
    }

    bool Finish(bool abandon) override {
        if (handle_ == INVALID_HANDLE_VALUE) return false;
        HANDLE handle = handle_;
        handle_ = INVALID_HANDLE_VALUE;
        switch (kind_) {
            case Kind::Plain: {
                const bool closed = ::CloseHandle(handle);
                return closed && !abandon;
            }
            case Kind::InPlace: {
                // The new content is cut to its length and flushed. After a short write the file
                // is cut where the new content stops, so that no part of the old one follows it
                // as if it belonged to it; nothing is cut when nothing was written.
                bool ok = !abandon;
                if (ok || written_ > 0) ok = ::SetEndOfFile(handle) && ok;
                ok = ok && ::FlushFileBuffers(handle);
                const bool closed = ::CloseHandle(handle);
                return closed && ok;
            }
            case Kind::Replace:
                break;
        }
        bool ok = !abandon && ::FlushFileBuffers(handle);
        ok = ::CloseHandle(handle) && ok;
        // The move fails, and the target stays as it is, when another program has opened the
        // target meanwhile or it was made read-only.
        if (ok)
            ok = ::MoveFileExW(temp_.c_str(), target_.c_str(),
                               MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
        if (!ok) {
            ::DeleteFileW(temp_.c_str());
            return false;
        }
        return true;
    }

  protected:
    long ReadSome(char* buffer, long count) override {
        DWORD got = 0;
        if (!::ReadFile(handle_, buffer, static_cast<DWORD>(count), &got, nullptr)) return -1;
        return static_cast<long>(got);
    }

  private:
    HANDLE handle_;
    Kind kind_;
    std::wstring target_;
    std::wstring temp_;
    long written_ = 0;  // bytes written so far
};

// Whether process pid has ended. A process that cannot be asked (another user's) still runs.
bool ProcessEnded(unsigned long pid) {
    HANDLE process =
        ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
    if (!process) return ::GetLastError() == ERROR_INVALID_PARAMETER;
    DWORD code = 0;
    const bool ended = ::GetExitCodeProcess(process, &code) && code != STILL_ACTIVE;
    ::CloseHandle(process);
    return ended;
}

// Removes the program's own temporary files in folder that an ended process left more than an
// hour ago. A folder shared by two computers may hold a live file of the other one, whose
// process cannot be seen from here: the hour keeps it.
void RemoveStaleTemporaries(const std::wstring& folder) {
    WIN32_FIND_DATAW found{};
    HANDLE search = ::FindFirstFileW((folder + L".quovena-*.tmp").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    FILETIME now{};
    ::GetSystemTimeAsFileTime(&now);
    auto ticks = [](const FILETIME& t) {
        return (static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
    };
    constexpr unsigned long long kTicksPerSecond = 10000000ull;
    do {
        if (found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT))
            continue;
        // The names are plain ASCII; any other is not one of the program's.
        std::string name;
        bool ascii = true;
        for (const wchar_t* c = found.cFileName; *c; ++c) {
            if (*c > 127) ascii = false;
            name += static_cast<char>(*c);
        }
        unsigned long pid = 0;
        if (!ascii || !IsTemporaryName(name, pid)) continue;
        if (pid == ::GetCurrentProcessId() || !ProcessEnded(pid)) continue;
        const unsigned long long written = ticks(found.ftLastWriteTime);
        if (ticks(now) < written ||
            ticks(now) - written < static_cast<unsigned long long>(kStaleSeconds) * kTicksPerSecond)
            continue;
        ::DeleteFileW((folder + found.cFileName).c_str());
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
}

}  // namespace

std::unique_ptr<ByteFile> CreateFileForWriting(const std::string& name) {
    const std::wstring target = Wide(name);
    if (target.empty()) return nullptr;
    const DWORD attributes = ::GetFileAttributesW(target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        // A read-only target, or one that another program holds open, is refused before
        // anything is written: it must stay as it is. The attribute is asked for itself, as an
        // administrator may open a read-only file for writing all the same.
        if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) return nullptr;
        HANDLE existing = ::CreateFileW(target.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
        if (existing == INVALID_HANDLE_VALUE) return nullptr;
        // A device or the like cannot be replaced; it is written in place.
        if (::GetFileType(existing) != FILE_TYPE_DISK)
            return std::make_unique<WindowsByteFile>(existing, WindowsByteFile::Kind::Plain);
        ::CloseHandle(existing);
    }
    const std::wstring::size_type end = target.find_last_of(L"\\/:");
    const std::wstring folder =
        end == std::wstring::npos ? std::wstring() : target.substr(0, end + 1);
    RemoveStaleTemporaries(folder);
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = TemporaryName(::GetCurrentProcessId(), ++counter);
        const std::wstring temp = folder + std::wstring(name.begin(), name.end());
        HANDLE handle = ::CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle == INVALID_HANDLE_VALUE) {
            const DWORD error = ::GetLastError();
            if (error == ERROR_FILE_EXISTS) continue;
            if (error == ERROR_ACCESS_DENIED && attributes != INVALID_FILE_ATTRIBUTES) {
                // The folder takes no new file, but the file itself may be written: in place,
                // over the old content, which stays until the new one is written whole.
                handle = ::CreateFileW(target.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                       FILE_ATTRIBUTE_NORMAL, nullptr);
                if (handle == INVALID_HANDLE_VALUE) return nullptr;
                return std::make_unique<WindowsByteFile>(handle, WindowsByteFile::Kind::InPlace);
            }
            return nullptr;
        }
        return std::make_unique<WindowsByteFile>(handle, WindowsByteFile::Kind::Replace, target,
                                                 temp);
    }
    return nullptr;
}

std::unique_ptr<ByteFile> OpenFileForReading(const std::string& fileName) {
    const std::wstring name = Wide(fileName);
    if (name.empty()) return nullptr;
    // Another program may go on writing the file; it is only read here. Only a file on a disk
    // is read: a device such as CON would wait for input.
    HANDLE handle = ::CreateFileW(name.c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return nullptr;
    if (::GetFileType(handle) != FILE_TYPE_DISK) {
        ::CloseHandle(handle);
        return nullptr;
    }
    return std::make_unique<WindowsByteFile>(handle, WindowsByteFile::Kind::Plain);
}

}  // namespace questions

#endif
