/*
 * Runs file writes and other jobs on a pool of worker threads, and keeps the list of files written
 * and the number of failures. Calls from outside the pool queue a job, waiting while the queue is
 * full; calls made inside a job run at once on the same thread. finishWriting waits until no job
 * is pending and then returns the results. One mutex guards the pool's shared state.
 */
#include "writer.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <thread>

namespace assetgen {

namespace {

// A job that queued more work could wait for space that only the workers can free, so with every
// worker waiting nothing would move.
thread_local bool tOnPool = false;

// Jobs run in any order, but a file asked for twice (an attachment several
// slots share) ends up as the last request drew it, as if written in turn:
// a request overtaken before it starts is dropped, and one for a file being
// written waits until that write is done.
class Pool {
public:
    // Workers leave only once the queue is empty, so jobs still queued are run before the joins
    // return.
    ~Pool() {
        {
            std::lock_guard<std::mutex> lock(m_);
            stopping_ = true;
        }
        work_.notify_all();
        for (auto& t : threads_) t.join();
    }

    void submit(const std::filesystem::path& file, std::function<bool()> write) {
        std::unique_lock<std::mutex> lock(m_);
        // Must come before the wait: capacity_ is 0 until start sets it, and the wait would never
        // end.
        if (threads_.empty()) start();
        space_.wait(lock, [this] { return queue_.size() < capacity_; });
        uint64_t seq = ++seq_;
        if (!file.empty()) latest_[file] = seq;
        queue_.push_back({file, seq, std::move(write)});
        ++pending_;
        work_.notify_one();
    }

    void note(const std::filesystem::path& file, bool ok) {
        std::lock_guard<std::mutex> lock(m_);
        files_.push_back(file);
        if (!ok) ++failed_;
    }

    Written finish() {
        std::unique_lock<std::mutex> lock(m_);
        idle_.wait(lock, [this] { return pending_ == 0; });
        // The results are copied, not cleared, so a later call reports the earlier files and
        // failures too.
        Written w{files_, failed_};
        std::sort(w.files.begin(), w.files.end());
        w.files.erase(std::unique(w.files.begin(), w.files.end()), w.files.end());
        return w;
    }

private:
    struct Job {
        std::filesystem::path file;  // empty: a job that writes its files itself
        uint64_t seq;
        std::function<bool()> write;
    };

    void start() {
        // hardware_concurrency may return 0.
        unsigned n = std::max(1u, std::thread::hardware_concurrency());
        capacity_ = 2 * n;
        for (unsigned i = 0; i < n; ++i) threads_.emplace_back([this] { run(); });
    }

    // Called with the lock held.
    void done() {
        // pending_ covers queued, deferred and running jobs, so each job must get here exactly
        // once, dropped ones included.
        if (--pending_ == 0) idle_.notify_all();
    }

    void run() {
        tOnPool = true;
        std::unique_lock<std::mutex> lock(m_);
        for (;;) {
            work_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) return;
            Job job = std::move(queue_.front());
            queue_.pop_front();
            space_.notify_one();
            const auto& file = job.file;
            if (!file.empty()) {
                // If requests 5 and 8 name one file, 5 is dropped here once 8 is queued.
                if (latest_[file] != job.seq) {
                    done();
                    continue;
                }
                if (busy_.count(file)) {
                    auto [it, fresh] = deferred_.insert_or_assign(file, std::move(job));
                    if (!fresh) done();  // the one it replaced was overtaken
                    continue;
                }
                busy_.insert(file);
            }
            // Jobs may call wrote, which takes this same lock.
            lock.unlock();
            bool ok = job.write();
            lock.lock();
            if (!file.empty()) {
                busy_.erase(file);
                files_.push_back(file);
                if (auto it = deferred_.find(file); it != deferred_.end()) {
                    // Still counted in pending_, and free to run now that the file has left busy_.
                    queue_.push_front(std::move(it->second));
                    deferred_.erase(it);
                    work_.notify_one();
                }
            }
            if (!ok) ++failed_;
            done();
        }
    }

    std::mutex m_;
    std::condition_variable work_, space_, idle_;
    std::deque<Job> queue_;
    std::vector<std::thread> threads_;
    size_t capacity_ = 0;
    int pending_ = 0;
    bool stopping_ = false;
    uint64_t seq_ = 0;
    std::map<std::filesystem::path, uint64_t> latest_;
    std::set<std::filesystem::path> busy_;
    std::map<std::filesystem::path, Job> deferred_;
    std::vector<std::filesystem::path> files_;
    int failed_ = 0;
};

Pool& pool() {
    static Pool p;
    return p;
}

}  // namespace

void writeLater(const std::filesystem::path& file, std::function<bool()> write) {
    if (tOnPool) return wrote(file, write());
    pool().submit(file, std::move(write));
}

void runLater(std::function<void()> job) {
    if (tOnPool) return job();
    // The empty path skips the ordering by file.
    pool().submit({}, [job = std::move(job)] {
        job();
        return true;
    });
}

void wrote(const std::filesystem::path& file, bool ok) { pool().note(file, ok); }

Written finishWriting() { return pool().finish(); }

}  // namespace assetgen
