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
class WindowsByteFile : public ByteFile {
  public:
    // sync: a file written in place is flushed to the disk when it is finished.
    WindowsByteFile(HANDLE handle, std::wstring target, std::wstring temp, bool sync)
        : handle_(handle), target_(std::move(target)), temp_(std::move(temp)), sync_(sync) {}
    ~WindowsByteFile() override {
        if (handle_ != INVALID_HANDLE_VALUE) Finish(true);
    }

    // Reads come from a buffer that is filled a few kilobytes at a time.
    long Read(char* buffer, long count) override {
        long total = 0;
        while (total < count) {
            if (bufferPos_ == bufferEnd_) {
                DWORD got = 0;
                if (!::ReadFile(handle_, readBuffer_, sizeof readBuffer_, &got, nullptr)) return -1;
                if (got == 0) break;
                bufferPos_ = 0;
                bufferEnd_ = got;
            }
            std::size_t n =
                std::min(static_cast<std::size_t>(count - total), bufferEnd_ - bufferPos_);
            std::memcpy(buffer + total, readBuffer_ + bufferPos_, n);
            bufferPos_ += n;
            total += static_cast<long>(n);
        }
        return total;
    }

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
        return total;
    }

    bool Finish(bool abandon) override {
        if (handle_ == INVALID_HANDLE_VALUE) return false;
        HANDLE handle = handle_;
        handle_ = INVALID_HANDLE_VALUE;
        if (temp_.empty()) {
            const bool ok = !abandon && (!sync_ || ::FlushFileBuffers(handle));
            return ::CloseHandle(handle) && ok;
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

  private:
    HANDLE handle_;
    std::wstring target_;
    std::wstring temp_;  // empty: writing straight into the target
    bool sync_;
    char readBuffer_[4096];
    std::size_t bufferPos_ = 0, bufferEnd_ = 0;
};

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
            return std::make_unique<WindowsByteFile>(existing, target, std::wstring(), false);
        ::CloseHandle(existing);
    }
    const std::wstring::size_type end = target.find_last_of(L"\\/:");
    const std::wstring folder =
        end == std::wstring::npos ? std::wstring() : target.substr(0, end + 1);
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::wstring temp = folder + L".quovena-" + std::to_wstring(::GetCurrentProcessId()) +
                                  L"-" + std::to_wstring(++counter) + L".tmp";
        HANDLE handle = ::CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle == INVALID_HANDLE_VALUE) {
            const DWORD error = ::GetLastError();
            if (error == ERROR_FILE_EXISTS) continue;
            if (error == ERROR_ACCESS_DENIED && attributes != INVALID_FILE_ATTRIBUTES) {
                // The folder takes no new file, but the file itself may be written: in place.
                handle = ::CreateFileW(target.c_str(), GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING,
                                       FILE_ATTRIBUTE_NORMAL, nullptr);
                if (handle == INVALID_HANDLE_VALUE) return nullptr;
                return std::make_unique<WindowsByteFile>(handle, target, std::wstring(), true);
            }
            return nullptr;
        }
        return std::make_unique<WindowsByteFile>(handle, target, temp, false);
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
    return std::make_unique<WindowsByteFile>(handle, name, std::wstring(), false);
}

}  // namespace questions

#endif
