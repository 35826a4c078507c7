/*
 * Loads files on one background thread and hands the chunks to callers, with one mutex guarding
 * the state map, the queue and the stop flag. A path enters map and queue together, becomes
 * Reading when the thread picks it up and Read when the load ends, successful or not. The loads
 * themselves run with the mutex released, and finish makes later additions do nothing.
 */
#include "engine/sdl/SoundReader.h"

#include <algorithm>

#include "engine/Platform.h"

namespace eng::sdl {

SoundReader::~SoundReader() {
    finish();
}

void SoundReader::add(const std::string& path) {
    const std::lock_guard lock(mutex_);
    if (stopping_ || !files_.emplace(path, File{}).second) {
        return;
    }
    queue_.push_back(path);
    if (!thread_.joinable()) {
        thread_ = std::thread([this] { work(); });
    }
    changed_.notify_all();
}

bool SoundReader::has(const std::string& path) const {
    const std::lock_guard lock(mutex_);
    return files_.count(path) != 0;
}

bool SoundReader::ready(const std::string& path) {
    const std::lock_guard lock(mutex_);
    const auto it = files_.find(path);
    if (it == files_.end()) {
        return false;
    }
    if (it->second.state == State::Queued) {
        // With a, b, c waiting, asking for c makes the order c, a, b.
        queue_.erase(std::remove(queue_.begin(), queue_.end(), path), queue_.end());
        queue_.push_front(path);
    }
    return it->second.state == State::Read;
}

Mix_Chunk* SoundReader::take(const std::string& path) {
    std::unique_lock lock(mutex_);
    const auto it = files_.find(path);
    if (it == files_.end()) {
        return nullptr;
    }
    if (it->second.state == State::Queued) {
        // Leaving both the queue and the map before the unlock keeps the thread from loading the
        // same file too.
        queue_.erase(std::remove(queue_.begin(), queue_.end(), path), queue_.end());
        files_.erase(it);
        lock.unlock();
        return load_(path.c_str());  // a short effect is read sooner here than behind a track
    }
    // Waiting releases the mutex so the thread can store its result; the map iterator survives
    // insertions of other paths meanwhile.
    changed_.wait(lock, [&] { return it->second.state == State::Read; });
    Mix_Chunk* chunk = it->second.chunk;
    files_.erase(it);
    return chunk;
}

std::vector<Mix_Chunk*> SoundReader::finish() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    changed_.notify_all();
    if (thread_.joinable()) {
        thread_.join();
    }
    // After the join, a load that was in progress has stored its chunk and is collected here;
    // failed reads are null and left out.
    const std::lock_guard lock(mutex_);
    std::vector<Mix_Chunk*> read;
    for (const auto& [path, file] : files_) {
        if (file.state == State::Read && file.chunk != nullptr) {
            read.push_back(file.chunk);
        }
    }
    files_.clear();
    return read;
}

void SoundReader::work() {
    lower_this_thread_priority();
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        // An empty queue here means the wait ended because of stopping.
        if (queue_.empty()) {
            return;
        }
        const std::string path = queue_.front();
        queue_.pop_front();
        files_[path].state = State::Reading;
        lock.unlock();
        Mix_Chunk* chunk = load_(path.c_str());
        lock.lock();
        files_[path] = {State::Read, chunk};
        changed_.notify_all();
    }
}

}  // namespace eng::sdl
