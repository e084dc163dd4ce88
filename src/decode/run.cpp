/*
 * Turns a list of paths into a filled data set, and a data set into a folder of output files. For
 * reading, the calling thread lists units into a bounded queue, worker threads scan and decode
 * them without a common lock, and InOrder puts the results back into listing order before they
 * reach the data set. For writing, a pool of threads fills temporary files, which are renamed only
 * after every one of them succeeded. In both halves the first exception of a thread is kept, the
 * threads are joined, and then it is thrown again in the caller.
 */
#include "decode/run.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <streambuf>
#include <system_error>
#include <thread>

#include "decode/columns.h"
#include "decode/inputs.h"
#include "decode/statfiles.h"
#include "decode/syntax.h"
#include "decode/textfiles.h"

namespace decode {

namespace fs = std::filesystem;

namespace {

// Units waiting for a thread; bounded, so that listing the inputs never runs far ahead.
class UnitQueue {
  public:
    explicit UnitQueue(std::size_t capacity) : capacity_(capacity) {}
    // Blocks the listing thread while the queue is full. The index travels with the unit because
    // InOrder needs it to restore the order of listing.
    void Push(long index, Unit u) {
        std::unique_lock lock(m_);
        notFull_.wait(lock, [this] { return q_.size() < capacity_; });
        q_.emplace_back(index, std::move(u));
        notEmpty_.notify_one();
    }
    // False only when the queue is both closed and empty, so units pushed before Close are still
    // handed out. A worker takes false as its sign to end.
    bool Pop(long& index, Unit& u) {
        std::unique_lock lock(m_);
        notEmpty_.wait(lock, [this] { return !q_.empty() || closed_; });
        if (q_.empty()) return false;
        index = q_.front().first;
        u = std::move(q_.front().second);
        q_.pop_front();
        notFull_.notify_one();
        return true;
    }
    void Close() {
        std::lock_guard lock(m_);
        closed_ = true;
        // Several workers may be waiting on the empty queue, and each has to wake to see closed_;
        // waking one would leave the others asleep and the join in Collect hanging.
        notEmpty_.notify_all();
    }

  private:
    std::mutex m_;
    std::condition_variable notEmpty_, notFull_;
    std::deque<std::pair<long, Unit>> q_;
    std::size_t capacity_;
    bool closed_ = false;
};

// Has no lock of its own: the ticks come from InOrder::Done, which holds its mutex at that point.
class Progress {
  public:
    explicit Progress(bool on) : on_(on) {}
    ~Progress() {
        // Goes back to the start of the line and clears it, so that what is printed next does not
        // run into the remains of the counter. Skipped when nothing was shown.
        if (on_ && shown_) std::fprintf(stderr, "\r\033[K");
    }
    void Tick(long inputs, long decoded) {
        if (!on_) return;
        const auto now = std::chrono::steady_clock::now();
        // At most four updates a second, however fast the units come in.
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

namespace {

// What one unit found: its entries in the order found, not yet numbered.
struct UnitDone {
    Unit From;
    std::vector<Entry> Entries;
    std::int64_t Next = kEndOfMbox;  // of an mbox part: where the next message starts
};

using Rescan = std::function<UnitDone(Unit)>;

// Takes the units' entries into the data set in the order of the units, whichever thread
// finishes first, and numbers them in that order. The parts of an mbox count as one reading of
// the whole file: a file without any message is told once.
class InOrder {
  public:
    InOrder(Dataset& data, Progress& progress) : data_(data), progress_(progress) {}

    // The rescan reads a part again from another start, in the thread that calls.
    void Done(long index, UnitDone&& done, const Rescan& rescan) {
        // Units can finish in any order. If unit 1 is done before unit 0, it waits in the map;
        // when unit 0 arrives, the loop takes 0 and then 1, and next_ becomes 2. The lock is held
        // throughout, also during a rescan, so other threads wait here with their finished units
        // meanwhile.
        std::lock_guard lock(m_);
        waiting_.emplace(index, std::move(done));
        for (auto it = waiting_.find(next_); it != waiting_.end(); it = waiting_.find(next_)) {
            Take(it->second, rescan);
            waiting_.erase(it);
            ++next_;
        }
        progress_.Tick(sequence_, decoded_);
    }

  private:
    // Relies on the parts of one mbox arriving one after the other, which the order of the indexes
    // gives. fileNext_ carries the place where the next message starts from part to part.
    void Take(UnitDone& d, const Rescan& rescan) {
        const bool part = d.From.What == Unit::Kind::MboxPart;
        if (part && d.From.Begin == 0) {
            fileBlocks_ = 0;
            fileNext_ = 0;
        }
        // Take parts that begin at 0, 1000 and 2000. If the first one ends with fileNext_ at 1000,
        // the second fits as it is. If its last message ran on to 1200, the second part is read
        // again from 1200. If it ran on to 2300, the second part holds no start of its own: its
        // entries are dropped, 2300 is passed on, and the third part is read again from there.
        if (part && d.From.Begin != fileNext_) {
            // The part before ran on into this one: what this one read from its own start is
            // not what the whole file gives.
            if (fileNext_ == kEndOfMbox || (!d.From.Last() && fileNext_ >= d.From.End)) {
                d.Entries.clear();
                d.Next = fileNext_;
            } else {
                Unit again = d.From;
                again.Begin = fileNext_;
                d = rescan(std::move(again));
            }
        }
        if (part) fileNext_ = d.Next;
        fileBlocks_ += static_cast<long>(d.Entries.size());
        for (Entry& e : d.Entries) Add(std::move(e));
        // Only the last part can tell that the whole file gave no block, since an empty part in
        // the middle is normal.
        if (part && d.From.Last() && fileBlocks_ == 0)
            NoMessage(d.From, [this](const Source& from, Block&& b) {
                Entry e;
                e.From = from;
                e.Result.Why = b.Why;
                e.Result.Detail = std::move(b.Detail);
                Add(std::move(e));
            });
    }
    void Add(Entry&& e) {
        // Numbers start at 0 and follow the order of listing, so they do not depend on the number
        // of threads or on their timing.
        e.Sequence = sequence_++;
        if (e.Result.Why == Damage::None) ++decoded_;
        data_.Add(std::move(e));
    }

    // Guards all the members below, and with them the data set and the progress line, which the
    // workers reach only through this class.
    std::mutex m_;
    Dataset& data_;
    Progress& progress_;
    std::map<long, UnitDone> waiting_;
    long next_ = 0;
    long sequence_ = 0;
    long decoded_ = 0;
    // Of the mbox whose parts are taken: the blocks so far, where the next message starts.
    long fileBlocks_ = 0;
    std::int64_t fileNext_ = 0;
};

}  // namespace

void Collect(const std::vector<std::string>& paths, Dataset& data, const RunOptions& options) {
    int threads = options.Threads > 0 ? options.Threads
                                      : static_cast<int>(std::thread::hardware_concurrency());
    // hardware_concurrency may return 0 when the number of cores is unknown, which becomes 1 here.
    // The upper bound also holds for a number asked for: 200 threads become 64.
    threads = std::clamp(threads, 1, 64);
    // Called once here, before the first worker exists.
    InitMime();
    // Four waiting units for each thread: with 8 threads the listing pauses at 32.
    UnitQueue queue(static_cast<std::size_t>(threads) * 4);
    Progress progress(options.Progress);
    InOrder inOrder(data, progress);
    std::vector<std::thread> workers;
    // The first fault of any thread ends the run once every thread has stopped.
    std::atomic<bool> failed = false;
    std::mutex faultMutex;
    std::exception_ptr fault;
    auto work = [&] {
        // Linux takes thread names of at most 15 characters; this one has 13.
        pthread_setname_np(pthread_self(), "decode-worker");
        // Made for the first block that needs it, so that a thread that only finds damaged
        // inputs makes none.
        std::optional<Decoder> decoder;
        // Reads one unit into a result of its own, so no lock is needed while scanning and
        // decoding. Intact blocks go through the decoder; damaged ones only pass on their reason
        // and detail.
        auto scan = [&](Unit u) {
            UnitDone done;
            done.Next = ScanUnit(u, [&](const Source& from, Block&& b) {
                Entry& e = done.Entries.emplace_back();
                e.From = from;
                if (b.Why == Damage::None) {
                    if (!decoder) decoder.emplace(false);
                    e.Result = decoder->Decode(b);
                } else {
                    e.Result.Why = b.Why;
                    e.Result.Detail = std::move(b.Detail);
                }
                Dataset::Prepare(e);
            });
            // Moved only now, because ScanUnit works on u until it returns.
            done.From = std::move(u);
            return done;
        };
        // The copy inside the std::function still refers to this thread's decoder, so a rescan
        // uses the same one as the first reading.
        const Rescan rescan = scan;
        long index = 0;
        Unit u;
        while (queue.Pop(index, u)) {
            // After a fault the units are only taken off the queue, so that listing ends.
            if (failed.load()) continue;
            try {
                // The scan is an argument and therefore complete before Done takes its lock; only
                // the handing over is serialised.
                inOrder.Done(index, scan(std::move(u)), rescan);
            } catch (...) {
                // An exception that left the thread function would end the whole process, so it is
                // stored for the caller. Later ones are dropped in favour of the first.
                std::lock_guard lock(faultMutex);
                if (!fault) fault = std::current_exception();
                failed = true;
            }
        }
    };
    long units = 0;
    // A fault while listing must not skip the lines after this block: destroying a thread that was
    // not joined ends the process.
    try {
        ListUnits(
            paths,
            [&](Unit&& u) {
                // A thread starts with a unit that waits for it, so a small run makes few.
                if (static_cast<int>(workers.size()) < threads) workers.emplace_back(work);
                queue.Push(units++, std::move(u));
            },
            options.Output, options.MboxPartBytes);
    } catch (...) {
        std::lock_guard lock(faultMutex);
        if (!fault) fault = std::current_exception();
        failed = true;
    }
    // Has to come before the joins, or the workers would wait in Pop for units that no longer
    // come.
    queue.Close();
    for (std::thread& w : workers) w.join();
    if (fault) std::rethrow_exception(fault);
}

namespace {

// A new file beside the target that takes the target's place only when it and every other
// output is whole: Finish closes it, Commit renames it.
class NewFile {
  public:
    // For answers.csv the temporary name is .answers.csv.part in the same folder, so the later
    // rename stays within one directory. A leftover of that name is removed first, because O_EXCL
    // refuses a name that exists. When the open fails, fd_ stays negative and the writers test for
    // that.
    NewFile(const fs::path& folder, const char* name)
        : target_(folder / name), temp_(folder / (std::string(".") + name + ".part")) {
        ::unlink(temp_.c_str());
        fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    }
    ~NewFile() {
        if (fd_ >= 0) ::close(fd_);
        // Without a successful Commit the temporary file goes away with the object, which is how
        // each early return in WriteOutputs cleans up.
        if (!done_) ::unlink(temp_.c_str());
    }
    int Fd() const { return fd_; }
    bool WriteAll(const std::string& bytes) {
        std::size_t done = 0;
        // write may take fewer bytes than offered: if 40000 of 65536 go out, the next round offers
        // the remaining 25536.
        while (done < bytes.size()) {
            const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
            if (n <= 0) return false;
            done += static_cast<std::size_t>(n);
        }
        return true;
    }
    bool Finish() {
        if (fd_ < 0) return false;
        // The bytes are forced to the disk before Commit can rename the file, so that the final
        // name does not come to stand for data not yet stored.
        const bool ok = ::fsync(fd_) == 0 && ::close(fd_) == 0;
        fd_ = -1;
        return ok;
    }
    bool Commit() {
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
    // Hands the buffered bytes to the file and empties the buffer. After one failed write ok_
    // stays false, and nothing more is written.
    int sync() override {
        if (pbase() != pptr()) {
            ok_ = ok_ && f_.WriteAll(std::string(pbase(), pptr()));
            setp(buf_, buf_ + sizeof buf_);
        }
        return ok_ ? 0 : -1;
    }
    // Called when the 65536 bytes are full. sync has just emptied the buffer, so there is room for
    // c.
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

using Outputs = std::vector<std::unique_ptr<NewFile>>;

std::string ErrnoText() {
    return std::error_code(errno, std::generic_category()).message();
}

bool WriteText(NewFile& f, const std::function<void(std::ostream&)>& fill, std::string& why) {
    bool ok = f.Fd() >= 0;
    if (ok) {
        // The inner block destroys the stream and its buffer before Finish closes the descriptor
        // they write to.
        FdBuf buf(f);
        std::ostream out(&buf);
        fill(out);
        out.flush();
        ok = buf.Ok() && out.good();
    }
    if (!ok || !f.Finish()) {
        why = ErrnoText();
        return false;
    }
    return true;
}

}  // namespace

// Tries to create the file first and reads it only when that fails because it exists, so there is
// no gap between a test for the file and its creation.
bool LoadSecret(const std::string& keyFile, const std::string& output, std::string& secret,
                std::string& error) {
    std::error_code ec;
    const fs::path key = fs::absolute(keyFile, ec);
    // weakly_canonical resolves links and dots and accepts a folder that does not exist yet, so
    // two spellings of the same place compare equal below.
    const fs::path out = fs::weakly_canonical(fs::absolute(output.empty() ? "." : output, ec), ec);
    const fs::path folder = fs::weakly_canonical(key.parent_path(), ec);
    // Climbs from the key's folder to the root. With the output /data/out and a key in
    // /data/out/sub, the second step meets the output folder and the key is refused. The root is
    // its own parent, which ends the loop.
    for (fs::path p = folder; !p.empty(); p = p.parent_path()) {
        if (p == out) {
            error = "the key file " + keyFile + " must lie outside the output folder " + output;
            return false;
        }
        if (p == p.parent_path()) break;
    }
    int fd = ::open(key.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) {
        secret = RandomSecret();
        const std::string line = secret + "\n";
        const bool ok =
            ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size()) &&
            ::fsync(fd) == 0;
        ::close(fd);
        if (!ok) {
            error = "cannot write the key file " + keyFile;
            ::unlink(key.c_str());
            return false;
        }
        return true;
    }
    if (errno != EEXIST) {
        error = "cannot make the key file " + keyFile + ": " +
                std::error_code(errno, std::generic_category()).message();
        return false;
    }
    // O_NONBLOCK keeps the open from waiting for a writer when the name is a pipe; the test for a
    // regular file then turns it away.
    fd = ::open(key.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = "cannot read the key file " + keyFile;
        if (fd >= 0) ::close(fd);
        return false;
    }
    char buf[256];
    const ssize_t n = ::read(fd, buf, sizeof buf);
    ::close(fd);
    secret.assign(buf, n > 0 ? static_cast<std::size_t>(n) : 0);
    // Takes off the line end that was added when the file was made, so later runs get exactly the
    // secret of the first.
    while (!secret.empty() &&
           (secret.back() == '\n' || secret.back() == '\r' || secret.back() == ' '))
        secret.pop_back();
    if (secret.size() < 32) {
        error = "the key file " + keyFile + " holds no key (at least 32 characters)";
        return false;
    }
    return true;
}

bool WriteOutputs(const Dataset& data, const RunOptions& options, std::string& error) {
    const fs::path folder(options.Output.empty() ? "." : options.Output);
    std::error_code ec;
    // Returns false also when the folder already exists, so ec is tested and not the result.
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder)) {
        error = "cannot make the output folder " + folder.string() + ": " + ec.message();
        return false;
    }
    const Columns columns(data.Vars(), options.WithAddresses);
    // Each output is written by a task of its own, the tasks on as many threads as the run may
    // use; the statistics files and the codebook take the longest and go first.
    struct Task {
        const char* Name;
        std::function<bool(NewFile&, std::string&)> Write;
    };
    auto text = [&](const char* name, std::function<void(std::ostream&)> fill) {
        return Task{name, [fill = std::move(fill)](NewFile& f, std::string& why) {
                        return WriteText(f, fill, why);
                    }};
    };
    auto stat = [&](const char* name, StatFormat format) {
        return Task{name, [&data, &columns, format](NewFile& f, std::string& why) {
                        if (f.Fd() < 0 || !WriteStatFile(f.Fd(), format, data, columns, why) ||
                            !f.Finish()) {
                            // The statistics writer may have given its own reason; the text of
                            // errno only fills in when it gave none.
                            if (why.empty()) why = ErrnoText();
                            return false;
                        }
                        return true;
                    }};
    };
    const std::vector<Task> tasks = {
        stat("answers.sav", StatFormat::Sav),
        stat("answers.dta", StatFormat::Dta),
        text("codebook.md",
             [&](std::ostream& o) { WriteCodebook(o, data, columns, options.WithAddresses); }),
        text("answers.csv", [&](std::ostream& o) { WriteAnswersCsv(o, data, columns); }),
        text("variables.csv", [&](std::ostream& o) { WriteVariables(o, columns); }),
        text("answers.sps", [&](std::ostream& o) { WriteSpssSyntax(o, data, columns); }),
        text("answers.R", [&](std::ostream& o) { WriteRScript(o, columns); }),
        text("report.csv", [&](std::ostream& o) { WriteReport(o, data); }),
        text("addresses.csv", [&](std::ostream& o) { WriteAddresses(o, data); }),
    };
    Outputs outputs;
    for (const Task& t : tasks) outputs.push_back(std::make_unique<NewFile>(folder, t.Name));
    std::vector<std::string> why(tasks.size());
    // One char each and not vector<bool>, which packs its flags into shared words: threads setting
    // neighbouring flags there would race.
    std::vector<char> ok(tasks.size(), 0);
    std::atomic<std::size_t> next = 0;
    std::mutex faultMutex;
    std::exception_ptr fault;
    auto work = [&] {
        // The atomic increment gives each index to exactly one thread, so a task's slots in ok and
        // why have a single writer.
        for (std::size_t i; (i = next++) < tasks.size();) {
            try {
                ok[i] = tasks[i].Write(*outputs[i], why[i]);
            } catch (...) {
                std::lock_guard lock(faultMutex);
                if (!fault) fault = std::current_exception();
            }
        }
    };
    // More threads than the nine tasks would have nothing to do.
    const int threads =
        std::clamp(options.Threads > 0 ? options.Threads
                                       : static_cast<int>(std::thread::hardware_concurrency()),
                   1, static_cast<int>(tasks.size()));
    {
        std::vector<std::thread> pool;
        // Starts at 1 because the calling thread works as well: 4 threads mean 3 in the pool.
        for (int t = 1; t < threads; ++t) pool.emplace_back(work);
        work();
        for (std::thread& t : pool) t.join();
    }
    if (fault) std::rethrow_exception(fault);
    // No file is renamed before all the flags are checked. The failure reported is the first in
    // the order of the tasks, not in time.
    for (std::size_t i = 0; i < tasks.size(); ++i)
        if (!ok[i]) {
            error = "cannot write " + outputs[i]->Name() + (why[i].empty() ? "" : ": " + why[i]);
            return false;
        }
    // Every output is whole: now they take the places of the old ones.
    for (auto& f : outputs)
        if (!f->Commit()) {
            error = "cannot write " + f->Name() + ": " +
                    std::error_code(errno, std::generic_category()).message();
            return false;
        }
    return true;
}

}  // namespace decode
