#include "decode/run.h"

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <ostream>
#include <streambuf>
#include <system_error>
#include <thread>

#include "decode/columns.h"
#include "decode/inputs.h"
#include "decode/statfiles.h"
#include "decode/textfiles.h"

namespace decode {

namespace fs = std::filesystem;

namespace {

struct Task {
    long Sequence;
    Source From;
    Block Found;
};

// Blocks waiting for a decoder; bounded, so that walking a mailbox never runs far ahead.
class TaskQueue {
  public:
    explicit TaskQueue(std::size_t capacity) : capacity_(capacity) {}
    void Push(Task t) {
        std::unique_lock lock(m_);
        notFull_.wait(lock, [this] { return q_.size() < capacity_; });
        q_.push_back(std::move(t));
        notEmpty_.notify_one();
    }
    bool Pop(Task& t) {
        std::unique_lock lock(m_);
        notEmpty_.wait(lock, [this] { return !q_.empty() || closed_; });
        if (q_.empty()) return false;
        t = std::move(q_.front());
        q_.pop_front();
        notFull_.notify_one();
        return true;
    }
    void Close() {
        std::lock_guard lock(m_);
        closed_ = true;
        notEmpty_.notify_all();
    }

  private:
    std::mutex m_;
    std::condition_variable notEmpty_, notFull_;
    std::deque<Task> q_;
    std::size_t capacity_;
    bool closed_ = false;
};

class Progress {
  public:
    explicit Progress(bool on) : on_(on) {}
    ~Progress() {
        if (on_ && shown_) std::fprintf(stderr, "\r\033[K");
    }
    void Tick(long inputs, long decoded) {
        if (!on_) return;
        const auto now = std::chrono::steady_clock::now();
        if (now - last_ < std::chrono::milliseconds(250)) return;
        last_ = now;
        shown_ = true;
        std::fprintf(stderr, "\r%ld answer files found, %ld decoded", inputs, decoded);
        std::fflush(stderr);
    }

  private:
    bool on_;
    bool shown_ = false;
    std::chrono::steady_clock::time_point last_{};
};

}  // namespace

void Collect(const std::vector<std::string>& paths, Dataset& data, const RunOptions& options) {
    int threads = options.Threads > 0 ? options.Threads
                                      : static_cast<int>(std::thread::hardware_concurrency());
    threads = std::clamp(threads, 1, 64);
    TaskQueue queue(static_cast<std::size_t>(threads) * 16);
    std::mutex resultsLock;
    std::atomic<long> decoded = 0;
    std::vector<std::thread> workers;
    // A worker starts with the block that first needs it, so a small run makes few decoders.
    auto spawn = [&] {
        workers.emplace_back([&] {
            pthread_setname_np(pthread_self(), "decode-worker");
            Decoder decoder(false);
            Task t;
            while (queue.Pop(t)) {
                Entry e;
                e.Sequence = t.Sequence;
                e.From = std::move(t.From);
                e.Result = decoder.Decode(t.Found);
                std::lock_guard lock(resultsLock);
                data.Add(std::move(e));
                ++decoded;
            }
        });
    };
    Progress progress(options.Progress);
    long sequence = 0;
    WalkInputs(
        paths,
        [&](const Source& from, Block&& b) {
            if (static_cast<int>(workers.size()) < threads && b.Why == Damage::None) spawn();
            queue.Push({sequence++, from, std::move(b)});
            if (options.Progress) progress.Tick(sequence, decoded.load());
        },
        options.Output);
    if (workers.empty()) spawn();
    queue.Close();
    for (std::thread& w : workers) w.join();
}

namespace {

// A new file beside the target that takes the target's place only when it is whole.
class NewFile {
  public:
    NewFile(const fs::path& folder, const char* name)
        : target_(folder / name), temp_(folder / (std::string(".") + name + ".part")) {
        ::unlink(temp_.c_str());
        fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    }
    ~NewFile() {
        if (fd_ >= 0) ::close(fd_);
        if (!done_) ::unlink(temp_.c_str());
    }
    int Fd() const { return fd_; }
    bool WriteAll(const std::string& bytes) {
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
            if (n <= 0) return false;
            done += static_cast<std::size_t>(n);
        }
        return true;
    }
    bool Commit() {
        if (fd_ < 0) return false;
        const bool ok = ::fsync(fd_) == 0 && ::close(fd_) == 0;
        fd_ = -1;
        if (!ok) return false;
        if (std::rename(temp_.c_str(), target_.c_str()) != 0) return false;
        done_ = true;
        return true;
    }
    std::string Name() const { return target_.string(); }

  private:
    fs::path target_, temp_;
    int fd_ = -1;
    bool done_ = false;
};

// An output stream into a file descriptor, so that large outputs are never held whole.
class FdBuf : public std::streambuf {
  public:
    explicit FdBuf(NewFile& f) : f_(f) { setp(buf_, buf_ + sizeof buf_); }
    ~FdBuf() override { sync(); }
    bool Ok() const { return ok_; }
    int sync() override {
        if (pbase() != pptr()) {
            ok_ = ok_ && f_.WriteAll(std::string(pbase(), pptr()));
            setp(buf_, buf_ + sizeof buf_);
        }
        return ok_ ? 0 : -1;
    }
    int_type overflow(int_type c) override {
        if (sync() != 0) return traits_type::eof();
        if (c != traits_type::eof()) {
            *pptr() = static_cast<char>(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }

  private:
    NewFile& f_;
    char buf_[1 << 16];
    bool ok_ = true;
};

template <class Fill>
bool WriteText(const fs::path& folder, const char* name, const Fill& fill, std::string& error) {
    NewFile f(folder, name);
    bool ok = f.Fd() >= 0;
    if (ok) {
        FdBuf buf(f);
        std::ostream out(&buf);
        fill(out);
        out.flush();
        ok = buf.Ok() && out.good();
    }
    if (!ok || !f.Commit()) {
        error = "cannot write " + f.Name() + ": " +
                std::error_code(errno, std::generic_category()).message();
        return false;
    }
    return true;
}

}  // namespace

bool WriteOutputs(const Dataset& data, const RunOptions& options, std::string& error) {
    const fs::path folder(options.Output.empty() ? "." : options.Output);
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder)) {
        error = "cannot make the output folder " + folder.string() + ": " + ec.message();
        return false;
    }
    const Columns columns(data.Vars(), options.WithAddresses);
    const bool ok =
        WriteText(
            folder, "answers.csv", [&](std::ostream& o) { WriteAnswersCsv(o, data, columns); },
            error) &&
        WriteText(
            folder, "codebook.md",
            [&](std::ostream& o) { WriteCodebook(o, columns, options.WithAddresses); }, error) &&
        WriteText(
            folder, "report.csv", [&](std::ostream& o) { WriteReport(o, data); }, error) &&
        WriteText(
            folder, "addresses.csv", [&](std::ostream& o) { WriteAddresses(o, data); }, error);
    if (!ok) return false;
    for (auto [name, format] :
         {std::pair{"answers.sav", StatFormat::Sav}, std::pair{"answers.dta", StatFormat::Dta}}) {
        NewFile f(folder, name);
        std::string why;
        if (f.Fd() < 0 || !WriteStatFile(f.Fd(), format, data, columns, why) || !f.Commit()) {
            error = "cannot write " + f.Name() + (why.empty() ? "" : ": " + why);
            return false;
        }
    }
    return true;
}

}  // namespace decode
